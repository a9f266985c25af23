#pragma once

// The all-channels value entry dialog: a new value for one numeric item of
// the all-channels page's value set AllPara, typed on the keypad in the
// item's raw units (no decimal point is shown) and checked against the range
// SetRange gave for the channel SelCh.
//
// The dialog binds, when it opens, the item, the range and the page's value
// label; a later opener that rewrites ItemNo, RangeMin or RangeMax does not
// change what this opening stores, and opening it again binds afresh and
// empties the entry. An accepted OK beeps, puts the entry field's text into
// the value label and stores the value in AllPara(item); it sends nothing to
// the controllers (the page's Transmit does that later).

#include "keypaddialog.h"

#include <QPointer>

class QLabel;
struct RangeTexts;

class Setting2_Disp : public KeypadDialog
{
    Q_OBJECT
public:
    struct Binding
    {
        int item = 0;
        qint16 rangeMin = 0;
        qint16 rangeMax = 0;
        QPointer<QLabel> valueLabel;
    };

    explicit Setting2_Disp(QWidget *parent = nullptr);

    // Binds ItemNo and the range SetRange has just set, with the page's
    // value label of the item, shows SetRange's texts, empties the entry and
    // shows the dialog modeless.
    void openFor(const RangeTexts &texts, QLabel *valueLabel);

    const Binding &binding() const { return m_binding; }

signals:
    // An OK stored a value in AllPara(item).
    void allParaChanged(int item);

protected:
    Range entryRange() const override;
    void accepted(qint32 value) override;

private:
    Binding m_binding;
};
