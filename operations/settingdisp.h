#pragma once

// The channel value entry dialog: a new value for one numeric item of one
// channel, typed on the keypad, checked against the item's settable range,
// stored in Para and posted as a one-item write.
//
// The dialog binds, when it opens, everything its OK needs: the channel
// SelCh and item ItemNo, the range RangeMin / RangeMax / RangeTenths that
// SetRange has just set, TimeEditHours for a step time, and the channel's
// input type and decimal point. A later command or opener that rewrites
// those shared values does not change what this opening writes; opening it
// again binds afresh and empties the entry.
//
// Display rule: on a DC input (input type 30 or more) the items measured in
// the input's scaled units and the sensor correction and overlap band show
// the buffer with the channel's decimal point (an unknown decimal point
// leaves the field as it is); otherwise an item kept in tenths shows one
// decimal, any other item the buffer text itself.

#include "keypaddialog.h"

#include <QtGlobal>

struct RangeTexts;

class Setting_Disp : public KeypadDialog
{
    Q_OBJECT
public:
    // What an opening is bound to.
    struct Binding
    {
        int ch = 0;
        int item = 0;
        qint16 rangeMin = 0;
        qint16 rangeMax = 0;
        bool rangeTenths = false;
        bool timeEditHours = false;
        qint16 inputType = 0;
        qint16 decPoint = 0;
    };

    explicit Setting_Disp(QWidget *parent = nullptr);

    // Binds the shared edit values as they stand now (the opener has set
    // SelCh, ItemNo, TimeEditHours and called SetRange), shows the texts
    // SetRange gave in Now_data and Limit_data, empties the buffer and the
    // entry field and shows the dialog modeless.
    void openFor(const RangeTexts &texts);

    const Binding &binding() const { return m_binding; }

protected:
    std::optional<QString> displayText() const override;
    Range signRange() const override;
    Range entryRange() const override;
    // Stores the value in Para (a step time keeps its other half), sets
    // RereadAfterWrite for the scaling low limit and the step set values,
    // beeps, posts the write and ends the time editing.
    void accepted(qint32 value) override;

private:
    Binding m_binding;
};
