#pragma once

// The channel option dialog: the value of one coded setting of one channel
// (setting value lock, decimal point place, alarm 1 and 2 actions, OUT/OFF
// key function, alarm HOLD, input type, direct/reverse action), chosen
// among option buttons whose index is the raw value.
//
// OK stores the chosen index in Para(channel, item) (nothing when no option
// is on), asks for a full re-read of the channel after the write for the
// alarm actions and the input type (also when no option is on), and posts
// the one-item write, also when the value is unchanged.

#include "optiondialog.h"

class Select_Disp : public OptionDialog
{
    Q_OBJECT
public:
    explicit Select_Disp(QWidget *parent = nullptr);
    // The main window's dialog, created on first use.
    static Select_Disp *instance(QWidget *parent = nullptr);

    // The settings page's coded-item change, once the channel and the item
    // are chosen: binds the dialog to channel ch and item, shows the item's
    // frame alone with the option of Para(ch, item) on, and shows the
    // dialog modeless. An item without a frame shows none.
    void openFor(int ch, int item);

    // The channel the dialog was opened for.
    int channel() const { return m_ch; }

    void Command1_Click() override;

private:
    int m_ch = 0;
};
