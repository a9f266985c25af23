/*
 * Builds the main window and keeps it until unload() or the quit. The constructor lays out menus
 * and frame; then Form_Load() creates the communication control, sets the texts and lets
 * attachParts() put the real pages into the tabs. The pages fill the shared m_controls, on which
 * menu commands, link and stored options then work. A close or File > End goes through
 * Form_Unload(), a forced end through endUnasked(), and a confirmed or forced end finishes in
 * quitNow().
 */
#include "maindisp.h"

#include "mainlinkview.h"
#include "display/allchannelspage.h"
#include "display/cachedtabwidget.h"
#include "display/displayrefresh.h"
#include "display/loggingpage.h"
#include "display/mainpage.h"
#include "chart/chartstartup.h"
#include "chart/dorvikchartctl.h"
#include "display/onechannelpage.h"
#include "display/settingspage.h"
#include "display/statuspanel.h"
#include "frame/datamodel.h"
#include "frame/itemtable.h"
#include "frame/program.h"
#include "frame/prompt.h"
#include "frame/restext.h"
#include "frame/storedoptions.h"
#include "link/controllerlink.h"
#include "link/serialcommcontrol.h"
#include "link/subdispcomm.h"
#include "operations/aboutdialog.h"
#include "operations/allchannelscommands.h"
#include "operations/helpmenu.h"
#include "operations/historyviewer.h"
#include "operations/pvlogging.h"
#include "operations/selectdisp.h"
#include "operations/settingcommands.h"
#include "operations/subdispchname.h"
#include "operations/subdispallsaveload.h"
#include "operations/subdispsaveload.h"
#include "operations/timeoutmenu.h"
#include "operations/windowprint.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// The pointer is set only after the constructor has returned, so code run during the load must use
// the window handed to it: instance() called from there would still find null and build another
// one.
MainDisp *&theWindow()
{
    static MainDisp *w = nullptr;
    return w;
}

MainDisp::AttachHook &attachHook()
{
    // Empty until a test sets it, and Form_Load() skips an empty one. Set it before the window is
    // created, since the load runs once for each window.
    static MainDisp::AttachHook h;
    return h;
}

constexpr int PageCaptions[MainDisp::PageCount] = { 300, 301, 302, 303, 304, 560 };

// Menu entries with a text from the message table: objectName and id.
struct MenuText
{
    const char *name;
    int id;
};

constexpr MenuText MenuTexts[] = {
    { "mnuFile", 3 },     { "mnupsel", 25 },    { "mnuFilePrint", 26 },   { "mnuEnd", 4 },
    { "mnuSetting", 5 },  { "mnuCHname", 6 },   { "mnuTime", 48 },        { "mnuUser", 7 },
    { "mnuSave", 8 },     { "mnuSave_CH", 9 },  { "mnuSave_ALL", 10 },    { "numhyst", 15 },
    { "numhelp", 11 },    { "numhelp2", 12 },   { "numabout", 13 },
};

// The name goes on the menu's action too, because menuAction() searches for QAction objects and
// setTexts() changes a menu's title through that action.
QMenu *addMenu(QWidget *parent, const char *name)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    return menu;
}

QAction *addEntry(QMenu *menu, const char *name)
{
    QAction *action = menu->addAction(QString());
    action->setObjectName(QLatin1String(name));
    return action;
}

} // namespace

MainDisp &MainDisp::instance()
{
    if (!theWindow())
        theWindow() = new MainDisp;
    return *theWindow();
}

bool MainDisp::isLoaded()
{
    return theWindow() != nullptr;
}

void MainDisp::unload()
{
    delete theWindow();
}

void MainDisp::setAttachHook(AttachHook hook)
{
    attachHook() = std::move(hook);
}

MainDisp::MainDisp()
{
    setObjectName(QStringLiteral("MainDisp"));
    createMenus();
    createFrame();
    resize(1024, 740);
    Form_Load();
    // Sized and centred on its screen with the pages in place.
    m_content->installEventFilter(this);
    placeOnScreen();
}

MainDisp::~MainDisp()
{
    // Program was given the bare address of the control, so it is withdrawn before TK500Com is
    // destroyed. After quitNow() TK500Com is already null and this is passed over.
    if (TK500Com && Program::commControl() == TK500Com.get())
        Program::setCommControl(nullptr);
    if (theWindow() == this)
        theWindow() = nullptr;
}

void MainDisp::createMenus()
{
    QMenuBar *bar = menuBar();

    QMenu *mnuFile = addMenu(bar, "mnuFile");
    addEntry(mnuFile, "mnupsel");
    addEntry(mnuFile, "mnuFilePrint");
    mnuFile->addSeparator();
    QAction *mnuEnd = addEntry(mnuFile, "mnuEnd");
    connect(mnuEnd, &QAction::triggered, this, &MainDisp::mnuEnd_Click);
    bar->addMenu(mnuFile);

    QMenu *mnuSetting = addMenu(bar, "mnuSetting");
    addEntry(mnuSetting, "mnuCHname");
    QMenu *mnuTime = addMenu(mnuSetting, "mnuTime");
    // Entries count from 1, as k in mnuTime1(k) does, and slot 0 of m_mnuTime1 stays null. The
    // lambda copies k, so each entry passes on its own number.
    for (int k = 1; k <= TimeOutMenu::Entries; ++k) {
        QAction *entry = addEntry(mnuTime, "");
        entry->setObjectName(QStringLiteral("mnuTime1_%1").arg(k));
        entry->setText(TimeOutMenu::caption(k));
        entry->setCheckable(true);
        connect(entry, &QAction::triggered, this, [this, k] { TimeOutMenu::mnuTime1_Click(*this, k); });
        m_mnuTime1[k] = entry;
    }
    mnuSetting->addMenu(mnuTime);
    bar->addMenu(mnuSetting);

    QMenu *mnuUser = addMenu(bar, "mnuUser");
    QMenu *mnuSave = addMenu(mnuUser, "mnuSave");
    addEntry(mnuSave, "mnuSave_CH");
    addEntry(mnuSave, "mnuSave_ALL");
    mnuUser->addMenu(mnuSave);
    mnuUser->addSeparator();
    addEntry(mnuUser, "numhyst");
    bar->addMenu(mnuUser);

    QMenu *numhelp = addMenu(bar, "numhelp");
    QAction *numhelp2 = addEntry(numhelp, "numhelp2");
    connect(numhelp2, &QAction::triggered, this, [this] { HelpMenu::numhelp2_Click(this); });
    numhelp->addSeparator();
    QAction *numabout = addEntry(numhelp, "numabout");
    connect(numabout, &QAction::triggered, this, [this] { SubDisp_About::numabout_Click(this); });
    bar->addMenu(numhelp);
}

void MainDisp::createFrame()
{
    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);

    // The two notices of the link, above the pages.
    auto *notices = new QWidget;
    auto *row = new QHBoxLayout(notices);
    row->setContentsMargins(0, 0, 0, 0);
    m_Text_readmsg = new QLineEdit;
    m_Text_readmsg->setObjectName(QStringLiteral("Text_readmsg"));
    m_Text_readmsg3 = new QLineEdit;
    m_Text_readmsg3->setObjectName(QStringLiteral("Text_readmsg3"));
    for (QLineEdit *text : { m_Text_readmsg, m_Text_readmsg3 }) {
        text->setReadOnly(true);
        text->setFocusPolicy(Qt::NoFocus);
        text->setStyleSheet(QStringLiteral("QLineEdit { color: white; background: #C00000; font-weight: bold; }"));
        text->hide();
    }
    m_Text_readmsg->setMaximumWidth(220);
    row->addWidget(m_Text_readmsg);
    row->addWidget(m_Text_readmsg3, 1);
    row->addStretch();
    // The row keeps its height while both notices are hidden, so the pages do not move when one
    // appears.
    notices->setFixedHeight(m_Text_readmsg->sizeHint().height());
    layout->addWidget(notices);

    m_SSTab2 = new CachedTabWidget;
    m_SSTab2->setObjectName(QStringLiteral("SSTab2"));
    for (int i = 0; i < PageCount; ++i) {
        // Empty pages give every index a tab at once, so setPage() can replace them in any order,
        // as attachParts() does with 5 before 3 and 4.
        auto *placeholder = new QWidget;
        placeholder->setObjectName(QStringLiteral("SSTab2_Page_%1").arg(i));
        m_SSTab2->addTab(placeholder, QString());
    }
    layout->addWidget(m_SSTab2, 1);
    // The pages scroll only on a screen too small for them (see
    // fitToScreen); the scroll area itself takes no part in the tab order.
    m_content = central;
    m_scroll = new QScrollArea;
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setWidgetResizable(true);
    m_scroll->setWidget(central);
    setCentralWidget(m_scroll);
    m_controls.SSTab2 = m_SSTab2;

    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    constexpr int Stretch[PanelCount] = { 1, 3, 3, 5 };
    for (int i = 0; i < PanelCount; ++i) {
        m_panels[i] = new StatusPanel;
        m_panels[i]->setObjectName(QStringLiteral("StatusBar1_%1").arg(i + 1));
        bar->addWidget(m_panels[i], Stretch[i]);
    }
}

void MainDisp::Form_Load()
{
    DataModel &d = shared();
    // 1. The communication control, for the whole run.
    TK500Com = std::make_unique<SerialCommControl>();
    Program::setCommControl(TK500Com.get());
    // 2. The item codes.
    ItemTable::fillItemCodes();
    // 3. Polling cursor.
    d.PollCh = 0;
    d.PollKind = 0;
    // 4. Captions, then the pages with their own captions and lists.
    setTexts();
    // Needs the menus and tabs made by the constructor. It follows setTexts(), which would
    // otherwise overwrite panel texts that the parts have set.
    attachParts();
    if (attachHook())
        attachHook()(*this);
}

void MainDisp::setTexts()
{
    setWindowTitle(ResText(1));
    for (const MenuText &entry : MenuTexts) {
        if (QAction *action = menuAction(QLatin1String(entry.name)))
            action->setText(ResText(entry.id));
    }
    for (int i = 0; i < PageCount; ++i)
        m_SSTab2->setTabText(i, ResText(PageCaptions[i]));
    setPanelText(2, ResText(18));
    setPanelText(3, ResText(20));
    m_Text_readmsg->setText(ResText(451));
    m_Text_readmsg3->setText(ResText(452));
}

void MainDisp::attachParts()
{
    // The pages and forms of the other parts attach here, in page order:
    // setPage(n, new ...Page(controls())) and their menu commands.
    m_mainPage = new MainPage;
    m_mainPage->attachControls(m_controls);
    setPage(0, m_mainPage);
    auto *oneChannel = new OneChannelPage;
    oneChannel->attach(m_controls);
    setPage(1, oneChannel);
    auto *settingsPage = new SettingsPage;
    settingsPage->attach(m_controls);
    setPage(2, settingsPage);
    auto *allChannels = new AllChannelsPage;
    allChannels->attach(m_controls);
    setPage(5, allChannels);
    m_chart = new Dorvik_ChartCtl;
    setPage(3, m_chart);
    connect(m_chart, &Dorvik_ChartCtl::runStateChanged, this, [this](const QString &text) { setPanelText(3, text); });
    m_displayRefresh = new DisplayRefresh(this);
    m_displayRefresh->setCommErrorText(m_Text_readmsg);
    m_displayRefresh->setPageTabs(m_SSTab2);
    m_displayRefresh->setMainPage(m_mainPage);
    m_displayRefresh->setOneChannelPage(oneChannel);
    m_displayRefresh->setSettingsPage(settingsPage);
    m_displayRefresh->setAllChannelsPage(allChannels);
    m_displayRefresh->setChart(m_chart);
    // A page put in its place later (tests) must not leave the refresh
    // with a page that is gone.
    connect(oneChannel, &QObject::destroyed, m_displayRefresh,
            [refresh = m_displayRefresh] { refresh->setOneChannelPage(nullptr); });
    connect(settingsPage, &QObject::destroyed, m_displayRefresh,
            [refresh = m_displayRefresh] { refresh->setSettingsPage(nullptr); });
    connect(allChannels, &QObject::destroyed, m_displayRefresh,
            [refresh = m_displayRefresh] { refresh->setAllChannelsPage(nullptr); });
    connect(m_chart, &QObject::destroyed, m_displayRefresh, [refresh = m_displayRefresh] { refresh->setChart(nullptr); });

    auto *loggingPage = new LoggingPage;
    loggingPage->attach(m_controls);
    setPage(4, loggingPage);
    // The logging goes with loggingPage: once page 4 is replaced, m_pvLogging, a QPointer, reads
    // null.
    m_pvLogging = new PvLogging(*loggingPage, [this](const QString &text) { setPanelText(2, text); }, loggingPage);
    m_settingCommands = new SettingCommands(settingsPage, oneChannel, this);
    m_settingCommands->openOptionDialog = [this] {
        Select_Disp::instance(this)->openFor(shared().SelCh, shared().ItemNo);
    };

    connect(menuAction(QStringLiteral("numhyst")), &QAction::triggered, this,
            [this] { SubDisp_History::numhyst_Click(this); });
    connect(menuAction(QStringLiteral("mnuCHname")), &QAction::triggered, this,
            [this] { SubDisp_Chname::mnuCHname_Click(m_controls, this); });
    connect(menuAction(QStringLiteral("mnupsel")), &QAction::triggered, this,
            [this] { WindowPrint::mnupsel_Click(this); });
    connect(menuAction(QStringLiteral("mnuFilePrint")), &QAction::triggered, this,
            [this] { WindowPrint::mnuFilePrint_Click(this); });

    // The controller link and its communication-settings dialog, whose two
    // lists the options restore fills.
    m_linkView = std::make_unique<MainLinkView>(*this);
    // The link gets a function and not the pointer, so a call of it after quitNow() returns null
    // instead of a stale address. The view is declared before the link, so the link is destroyed
    // first.
    m_link = std::make_unique<ControllerLink>([this] { return TK500Com.get(); }, *m_linkView);
    new AllChannelsCommands(allChannels, *m_linkView, this);
    // The two list pointers are set when this hook is called, not during the load, so code that
    // needs the lists has to call it first.
    m_controls.loadSubDispComm = [this] {
        SubDisp_comm *dialog = m_link->commDialog();
        m_controls.Combo_Port = dialog->Combo_Port();
        m_controls.Combo_Rate = dialog->Combo_Rate();
    };

    // The settings-file windows.
    m_controls.loadSubDispSaveLoad = [this] { SubDisp_SaveLoad::load(m_controls, m_link->view(), this); };
    connect(menuAction(QStringLiteral("mnuSave_CH")), &QAction::triggered, this,
            [this] { SubDisp_SaveLoad::mnuSave_CH_Click(m_controls, m_link->view(), this); });
    connect(menuAction(QStringLiteral("mnuSave_ALL")), &QAction::triggered, this,
            [this] { SubDisp_AllSaveLoad::mnuSave_ALL_Click(m_controls, m_link->view(), this); });
}

// Swaps the tab's widget and deletes the old one, so page must be a widget that is not yet in the
// tabs. An index outside 0 to 5 or a null page changes nothing.
void MainDisp::setPage(int index, QWidget *page)
{
    if (index < 0 || index >= PageCount || !page)
        return;
    // Removing and inserting tabs can change the current index, which would run the change handler
    // in the middle of the swap. The blocker lasts to the end of the method, past
    // setCurrentIndex().
    const QSignalBlocker blocker(m_SSTab2);
    const int current = m_SSTab2->currentIndex();
    const QString caption = m_SSTab2->tabText(index);
    QWidget *old = m_SSTab2->widget(index);
    m_SSTab2->removeTab(index);
    m_SSTab2->insertTab(index, page, caption);
    // removeTab() does not delete the widget. Its destroyed signal still goes out, since only the
    // tab widget is blocked, and so the refresh lets go of a page connected in attachParts().
    delete old;
    m_SSTab2->setCurrentIndex(current);
}

Dorvik_ChartCtl *MainDisp::Dorvik_ChartCtl1() const
{
    return m_chart.data();
}

void MainDisp::system_init()
{
    if (m_chart)
        ChartStartup::system_init(*m_chart);
}

MainPage *MainDisp::mainPage() const
{
    return m_mainPage.data();
}

PvLogging *MainDisp::pvLogging() const
{
    return m_pvLogging.data();
}

void MainDisp::SelectDispItem()
{
    m_displayRefresh->SelectDispItem();
}

QWidget *MainDisp::page(int index) const
{
    return m_SSTab2->widget(index);
}

void MainDisp::setPanelText(int panel, const QString &text)
{
    // Panels count from 1 and the array from 0, so panel 4 is m_panels[3]. Other numbers are
    // ignored.
    if (panel >= 1 && panel <= PanelCount)
        m_panels[panel - 1]->setText(text);
}

QString MainDisp::panelText(int panel) const
{
    if (panel >= 1 && panel <= PanelCount)
        return m_panels[panel - 1]->text();
    return QString();
}

QAction *MainDisp::menuAction(const QString &objectName) const
{
    // Searches the whole tree below the window, so entries of submenus are found too; an unknown
    // name gives null.
    return findChild<QAction *>(objectName);
}

QAction *MainDisp::mnuTime1(int k) const
{
    return (k >= 1 && k <= TimeOutMenu::Entries) ? m_mnuTime1[k] : nullptr;
}

void MainDisp::regRead()
{
    StoredOptions::restore(m_controls);
}

// The flag is only changed to true, on any answer but Yes, so the caller has to start it at false.
void MainDisp::Form_Unload(bool &cancel)
{
    // The options are stored before the question, whatever the answer.
    StoredOptions::store(m_controls);
    if (Prompt::message(this, QMessageBox::Warning, ResText(1), ResText(17), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes) {
        cancel = true;
        return;
    }
    quitNow();
}

void MainDisp::endUnasked()
{
    StoredOptions::store(m_controls);
    quitNow();
}

// The control is closed, then withdrawn from Program and only then destroyed, so Program does not
// keep the address of a dead object. TK500Com is tested because an earlier quit may have released
// it already.
void MainDisp::quitNow()
{
    shared().EndFlag = true;
    if (TK500Com)
        TK500Com->PortClose();
    Program::setCommControl(nullptr);
    TK500Com.reset();
    Program::endNow();
}

void MainDisp::mnuEnd_Click()
{
    bool cancel = false;
    Form_Unload(cancel);
}

// With a minimum of 800 x 600, a window made 700 x 650 is noted in m_refusedSize and grows to 800
// x 650: expandedTo() raises only the side that is too short.
void MainDisp::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    const QSize size = event->size();
    const QSize least = minimumSize();
    if (size.width() >= least.width() && size.height() >= least.height()) {
        // A size that is large enough clears the note, so the next shrink is answered again, even
        // one to the same size.
        m_refusedSize = QSize();
        return;
    }
    if (size == m_refusedSize || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    m_refusedSize = size;
    resize(size.expandedTo(least));
}

QSize MainDisp::room() const
{
    const QScreen *s = screen();
    if (!s)
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return s->availableGeometry().size().shrunkBy(Prompt::frameMargins(this));
}

void MainDisp::fitToScreen(bool again)
{
    const QSize content = m_content->minimumSizeHint();
    // An unchanged minimum needs no work, unless the caller knows that the screen or the frame may
    // have changed, as placeOnScreen() does.
    if (content == m_contentMinimum && !again)
        return;
    m_contentMinimum = content;
    m_scroll->setMinimumSize(content);
    if (QLayout *l = this->layout()) {
        // The window's minimumSize() follows its layout, which would otherwise be redone later
        // from the event loop; the subtraction below would then use the old value.
        l->invalidate();
        l->activate();
    }
    // Say pages of 1000 x 800 give the window a minimum of 1010 x 870 and the room is 1280 x 820.
    // The difference (-270, 50) becomes (0, 50), and the scroll area's minimum drops to 1000 x
    // 750.
    const QSize over = (minimumSize() - room()).expandedTo(QSize(0, 0));
    if (!over.isNull())
        m_scroll->setMinimumSize(content - over);
}

// A scroll area minimum other than m_contentMinimum shows that fitToScreen() had to cut it.
// Otherwise the size, 1024 x 740 at the load, is first raised to the minimum and then cut to the
// room, so the room has the last word.
void MainDisp::placeOnScreen()
{
    Prompt::placeFrame(this, nullptr, [this](const QMargins &frame) {
        const QScreen *s = screen();
        if (!s)
            return frameGeometry().topLeft();
        const QRect area = s->availableGeometry();
        fitToScreen(true);
        // fitToScreen() may have cut the scroll area's minimum after its own activation, so the
        // window's minimum is worked out once more before the size is taken from it.
        if (QLayout *l = this->layout())
            l->activate();
        // On a screen too small for the pages the window takes the whole
        // room.
        if (m_scroll->minimumSize() != m_contentMinimum)
            resize(room());
        else
            resize(size().expandedTo(minimumSize()).boundedTo(room()));
        return Prompt::placement(size(), frame, area, area);
    });
}

// A layout request on m_content means that the pages' least size may have changed. The event is
// passed on, so the layout still handles it.
bool MainDisp::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_content && event->type() == QEvent::LayoutRequest)
        fitToScreen(false);
    return QMainWindow::eventFilter(watched, event);
}

// Here, unlike in mnuEnd_Click(), the answer has to go back to Qt: an ignored close event keeps
// the window open.
void MainDisp::closeEvent(QCloseEvent *event)
{
    bool cancel = false;
    Form_Unload(cancel);
    if (cancel)
        event->ignore();
    else
        event->accept();
}
