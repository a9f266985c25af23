#pragma once

// The channel names dialog: one box per channel, four columns of 20, each
// beside its instrument number (the channel counted from 0). A name holds
// at most 12 bytes in the system's code page; a box whose text grows past
// that falls back to the channel's stored name. OK stores all 80 names and
// refreshes every display of names; Cancel or closing the window stores
// nothing. Modeless; created on first use, deleted when it closes. While
// the notice of OK stands, Cancel, Escape and the close box only beep: OK
// stores the boxes' names once it is answered.

#include "frame/datamodel.h"

#include <QDialog>

struct MainControls;
class QLabel;
class QLineEdit;
class QPushButton;

class SubDisp_Chname : public QDialog
{
    Q_OBJECT

public:
    // The dialog when it exists, else null.
    static SubDisp_Chname *existing();

    // The menu entry: fills every box from the store (dropping unsaved
    // edits) and shows the dialog modeless. controls are the displays of
    // names that OK and Cancel refresh.
    static void mnuCHname_Click(MainControls &controls, QWidget *parent = nullptr);

    ~SubDisp_Chname() override;

    // The length check of box index.
    void ChName_Change(int index);
    // OK: stores the 80 names, refreshes the displays, closes.
    void Command1_Click();
    // Cancel: refreshes the displays, closes; nothing is stored.
    void Command2_Click();

    QLineEdit *ChName[ChannelCount] = {};
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;

protected:
    // Escape, and closing the window (close box, Cancel, OK), which runs it.
    void reject() override;

private:
    SubDisp_Chname(MainControls &controls, QWidget *parent);
    void Form_Load();
    // True, after a beep, while the notice of OK stands: the dialog may not
    // close.
    bool refuseClosing();

    MainControls &m_controls;
    QLabel *Label1[ChannelCount] = {};
    QLabel *Label_channel[5] = {};
    bool m_noticeOpen = false;
};
