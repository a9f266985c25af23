#pragma once

// The all-channels option dialog: the value of one coded item of the
// all-channels page's value set AllPara (setting value lock, decimal point
// place, alarm 1 and 2 actions, alarm HOLD, direct/reverse action), with
// the frames and options of the channel option dialog.
//
// OK beeps and stores the chosen index in AllPara(item) (nothing when no
// option is on); it sends nothing to the controllers: the page's Transmit
// does that later.

#include "optiondialog.h"

class Select2_Disp : public OptionDialog
{
    Q_OBJECT
public:
    explicit Select2_Disp(QWidget *parent = nullptr);
    // The main window's dialog, created on first use.
    static Select2_Disp *instance(QWidget *parent = nullptr);

    // The all-channels page's coded-item change: binds the dialog to item,
    // shows the item's frame alone with the option of AllPara(item) on, and
    // shows the dialog modeless. An item without a frame here shows none.
    void openFor(int item);

    void Command1_Click() override;

signals:
    // An OK stored a value in AllPara(item).
    void allParaChanged(int item);
};
