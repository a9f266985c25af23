#pragma once

// The one-channel settings window SubDisp_SaveLoad: copies a channel's
// settings set to another channel (Move), saves it to a channel settings
// file (Save) or loads such a file into the channel (Load). Move and Load
// put the values into Para and post one settings write of the channel
// (ReqLoadsetWrite) without waiting for it. Modeless; Exit or the close
// box unloads it, but while Move, Save or Load waits in a box or file
// dialog of its own, Exit and the close box only beep.
//
// Its two lists SaveLoad_CHname(0) (the channel Move copies from, Save
// saves and Load loads into) and SaveLoad_CHname(1) (the channel Move
// copies to) are filled by ChannelNames::ChName_set with the names of the
// answering channels: entry n stands for the n-th answering channel.

#include "plainwindow.h"

class LinkView;
class QComboBox;
class QLabel;
class QPushButton;
struct MainControls;

class SubDisp_SaveLoad : public PlainWindow
{
    Q_OBJECT
public:
    // Creates the window, hidden, when it is not loaded (its load handler
    // runs) and attaches its two lists to controls. view shows the status
    // bar text of a posted write.
    static SubDisp_SaveLoad *load(MainControls &controls, LinkView &view, QWidget *parent = nullptr);
    // The window when it is loaded, else null.
    static SubDisp_SaveLoad *existing();
    ~SubDisp_SaveLoad() override;

    // The main window's menu entry mnuSave_CH: refills the lists, selects
    // the first entry of each and shows the window modeless.
    static void mnuSave_CH_Click(MainControls &controls, LinkView &view, QWidget *parent = nullptr);

    // 0 Move, 1 Exit, 2 Save, 3 Load; any other index does nothing.
    void Command1_Click(int index);

    QComboBox *SaveLoad_CHname(int index) const { return m_lists[index]; }

    // The channel that list entry entry stands for: the entry-th answering
    // channel; -1 for no entry.
    static int channelOfEntry(int entry);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    SubDisp_SaveLoad(MainControls &controls, LinkView &view, QWidget *parent);
    void Form_Load();
    void move();
    void save();
    void loadFile();
    void exit();
    // True, after a beep, while a command runs: the window may not close.
    bool refuseClosing();
    // The channel of the selected entry of list index; -1 when none.
    int selectedChannel(int index) const;
    void postWrite(int ch);

    MainControls &m_controls;
    LinkView &m_view;
    QComboBox *m_lists[2] = {};
    QLabel *m_labels[4] = {};
    QPushButton *m_buttons[4] = {};
    bool m_commandRunning = false;   // Move, Save or Load runs (and may wait in a box)
};
