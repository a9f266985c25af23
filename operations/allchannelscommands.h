#pragma once

// The all-channels page's commands: each item's change button (the value
// entry dialog Setting2_Disp or the option dialog Select2_Disp, with the
// range of the channel SelCh; nothing while SelCh's auto-tuning item is 1),
// and Save, Load and Transmit (Command2_Click 0, 1, 2).
//
// Save writes the page file (CommonSetFile), asking before it replaces one.
// Load asks, parses the whole chosen file and stores it in AllPara only when
// it is a complete page file of 16-bit values (otherwise a message and
// nothing changed), then rewrites every channel's settings from Para, one
// channel after the other. Transmit asks, refuses the whole command while
// any answering channel runs auto-tuning (Label2 names it, with message
// 503), copies the ticked items whose condition holds into every answering
// channel's Para and sends each of them its page items. A cancelled file
// dialog ends the command. While Load or Transmit posts its channels, both
// are disabled and refused.

#include <QObject>
#include <QPointer>

class AllChannelsPage;
class LinkView;
class QWidget;
class Setting2_Disp;

class AllChannelsCommands : public QObject
{
    Q_OBJECT
public:
    // Connects the page's buttons; dialogParent owns the dialogs.
    AllChannelsCommands(AllChannelsPage *page, LinkView &view, QWidget *dialogParent);

    // The item's transmit condition for a channel with the option word
    // option: the cooling items need a cooling output, the alarm items
    // their alarm.
    static bool transmitCondition(int item, int option);

    // The value entry dialog, null until first opened.
    Setting2_Disp *setting2Disp() const;
    // True while Load or Transmit posts its channels.
    bool posting() const { return m_posting; }

    void Cmd_change2_Click(int index);
    void Command2_Click(int index);

private:
    void save();
    void load();
    void transmit();
    // When ch runs auto-tuning: Label2 names it while message 503 is shown.
    bool refuseDuringAutoTuning(int ch);
    void setPosting(bool posting);

    QPointer<AllChannelsPage> m_page;
    LinkView &m_view;
    QPointer<QWidget> m_dialogParent;
    QPointer<Setting2_Disp> m_setting2Disp;
    bool m_posting = false;
};
