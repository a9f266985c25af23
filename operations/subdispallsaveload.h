#pragma once

// The all-channels settings window SubDisp_AllSaveLoad: saves the settings
// sets of all 80 channels into one all-channels settings file, and loads
// such a file into Para and has it written to the controllers, channel
// after channel (one ReqLoadsetWrite each, each once the link has finished
// the one before). Modeless; Exit or the close box unloads it, but while
// Save or Load waits in a box or file dialog of its own, Exit and the close
// box only beep.
//
// While Load sends, its buttons are disabled, Label1(1) shows "Loading..."
// and Label2 the name of the channel waited for; the close box is refused
// until the last channel has been written.

#include "plainwindow.h"

class LinkView;
class QLabel;
class QPushButton;
struct MainControls;

class SubDisp_AllSaveLoad : public PlainWindow
{
    Q_OBJECT
public:
    // The window, created hidden on first use (its load handler runs).
    static SubDisp_AllSaveLoad *instance(MainControls &controls, LinkView &view, QWidget *parent = nullptr);
    // The window when it is loaded, else null.
    static SubDisp_AllSaveLoad *existing();
    ~SubDisp_AllSaveLoad() override;

    // The main window's menu entry mnuSave_ALL: shows the window modeless.
    static void mnuSave_ALL_Click(MainControls &controls, LinkView &view, QWidget *parent = nullptr);

    // 0 Save, 1 Load, 2 Exit; any other index does nothing.
    void Command1_Click(int index);

    // True while Load reads the file or posts the channels' writes.
    bool isLoading() const { return m_loading; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    SubDisp_AllSaveLoad(MainControls &controls, LinkView &view, QWidget *parent);
    void Form_Load();
    void save();
    void loadFile();
    void exit();
    // True, after a beep, while a command runs: the window may not close.
    bool refuseClosing();
    // The phases of Load: the buttons disabled while it reads and sends.
    void setLoading(bool loading);
    // A channel in auto-tuning: message id is shown, true returned.
    bool refuseDuringAutoTuning(int id);

    MainControls &m_controls;
    LinkView &m_view;
    QLabel *m_Label1[2] = {};
    QLabel *m_Label2 = nullptr;
    QPushButton *m_buttons[3] = {};
    bool m_loading = false;
    bool m_commandRunning = false;   // Save or Load runs (and may wait in a box)
};
