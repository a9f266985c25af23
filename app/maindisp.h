#pragma once

// The main window: the menus, the page container SSTab2 with its six
// pages, the status bar StatusBar1 and the two link notices outside the
// pages. It owns the communication control TK500Com for the whole run.
//
// The pages arrive with their own parts. Each part attaches its page and
// its controls in MainDisp::attachParts() (maindisp.cpp), during the load
// handler, before the start-up touches any of them:
//
//     setPage(2, new SettingsPage(controls()));   // fills controls().Option1 ...
//
// and connects its own menu commands (mnupsel, mnuFilePrint, mnuCHname,
// mnuSave_CH, mnuSave_ALL, numhyst) to the actions found by menuAction().
// See MainControls for the pointers a page fills.

#include "frame/maincontrols.h"
#include "link/commcontrol.h"
#include "operations/timeoutwindow.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

class ControllerLink;
class DisplayRefresh;
class MainLinkView;
class Dorvik_ChartCtl;
class MainPage;
class PvLogging;
class QLabel;
class QLineEdit;
class QScrollArea;
class SettingCommands;
class StatusPanel;

class MainDisp : public QMainWindow, public TimeOutWindow
{
    Q_OBJECT
public:
    static constexpr int PageCount = 6;
    static constexpr int PanelCount = 4;

    // The one main window; the first touch creates it, hidden, and runs its
    // load handler.
    static MainDisp &instance();
    static bool isLoaded();
    // Deletes the window (tests); the next touch loads it again.
    static void unload();

    // Tests attach controls of their own after attachParts().
    using AttachHook = std::function<void(MainDisp &)>;
    static void setAttachHook(AttachHook hook);

    // The communication control, created by the load handler, released by
    // a confirmed quit.
    std::unique_ptr<CommControl> TK500Com;

    MainControls &controls() { return m_controls; }

    // The controller link over TK500Com, for the whole run; the start-up
    // hands over to its communicate.
    ControllerLink *link() const { return m_link.get(); }

    // Page container: pages 0 to 5 with captions 300, 301, 302, 303, 304
    // and 560. setPage replaces the page at index, keeping its caption and
    // the selected page, without running the container's change handler.
    QTabWidget *SSTab2() const { return m_SSTab2; }
    void setPage(int index, QWidget *page);
    QWidget *page(int index) const;

    // "Communication error" and the key-operation notice; hidden at start.
    QLineEdit *Text_readmsg() const { return m_Text_readmsg; }
    QLineEdit *Text_readmsg3() const { return m_Text_readmsg3; }

    // The main page (page 0) and the display refresh of the shown page and
    // the chart texts; later pages attach their views to the refresh.
    MainPage *mainPage() const;
    DisplayRefresh *displayRefresh() const { return m_displayRefresh; }
    // The logging on page 4 (null when a test replaced that page).
    PvLogging *pvLogging() const;
    // The handlers of the settings and one-channel pages' setting buttons.
    SettingCommands *settingCommands() const { return m_settingCommands; }
    void SelectDispItem();

    // The trend chart on the chart page (page 3), and the start-up's reading
    // of its settings files into it.
    Dorvik_ChartCtl *Dorvik_ChartCtl1() const;
    void system_init();

    // StatusBar1, panels 1 to 4.
    void setPanelText(int panel, const QString &text);
    QString panelText(int panel) const;

    // Menu entries by objectName ("mnuFile", "numhyst", ...); mnuTime1(k)
    // for k 1 to 14.
    QAction *menuAction(const QString &objectName) const;
    QAction *mnuTime1(int k) const override;
    // TK500Com, for the time-out menu.
    CommControl *commControl() const override { return TK500Com.get(); }

    // Restores the stored options (start-up).
    void regRead();
    // The unload handler: stores the options, then asks; Yes ends the
    // program at once, No sets cancel and everything goes on.
    void Form_Unload(bool &cancel);
    // File > End.
    void mnuEnd_Click();
    // The end that nobody answers (a system shutdown, the end of the
    // session): as the unload handler answered Yes, without the question.
    void endUnasked();

protected:
    void closeEvent(QCloseEvent *event) override;
    // The pages' least size followed (fitToScreen).
    bool eventFilter(QObject *watched, QEvent *event) override;
    // A window made smaller than its minimum size from outside (a screen
    // without a window manager honours no size hints) grows back to it.
    void resizeEvent(QResizeEvent *event) override;

private:
    MainDisp();
    ~MainDisp() override;

    void createMenus();
    void createFrame();
    void Form_Load();
    void setTexts();
    void attachParts();
    // The confirmed quit: the quit flag, the port closed and released, the
    // program ended at once.
    void quitNow();
    // The room the window's screen leaves it: the available area less the
    // window's frame.
    QSize room() const;
    // The window's least size is the one its pages need, unless that is
    // more than room(): it is then room() and the pages scroll. Again when
    // the pages' own least size may not have changed.
    void fitToScreen(bool again);
    // Sizes the window within room() (the whole room on a screen too small
    // for the pages) and centres its frame on its screen's available area.
    void placeOnScreen();

    MainControls m_controls;
    QTabWidget *m_SSTab2 = nullptr;
    QLineEdit *m_Text_readmsg = nullptr;
    QLineEdit *m_Text_readmsg3 = nullptr;
    StatusPanel *m_panels[PanelCount] = {};
    QPointer<MainPage> m_mainPage;
    // The last size grown back from: one that comes back at once is left
    // as it is (a window manager that insists on it), not fought.
    QSize m_refusedSize;
    // The pages and the scroll area around them; the pages' least size.
    QWidget *m_content = nullptr;
    QScrollArea *m_scroll = nullptr;
    QSize m_contentMinimum;
    QPointer<Dorvik_ChartCtl> m_chart;
    DisplayRefresh *m_displayRefresh = nullptr;
    QPointer<PvLogging> m_pvLogging;
    SettingCommands *m_settingCommands = nullptr;
    QAction *m_mnuTime1[15] = {};
    std::unique_ptr<MainLinkView> m_linkView;
    std::unique_ptr<ControllerLink> m_link;
};
