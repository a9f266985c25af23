#pragma once

// The chart's Y-limit entry dialog: a new Y high or Y low (-200 to 2000)
// typed on the keypad, applied to the chart through YScaleHigh or
// YScaleLow and stored in its record of both chart settings files.
//
// - Each opening empties the buffer and the entry field, so that OK checks
//   and applies the one value the field shows.
// - A value outside -200 to 2000 is refused with message 229. A low at or
//   above the chart's high, or a high at or below its low, is refused with
//   a text of its own that names the other limit, as the spinners refuse
//   such a pair.
// - The chart closes the dialog when it starts: a running chart's scale
//   does not change.

#include "operations/keypaddialog.h"

class Dorvik_ChartCtl;

class Setting3_Disp : public KeypadDialog
{
    Q_OBJECT
public:
    enum Limit { High = 0, Low = 1 };
    static constexpr qint32 Minimum = -200;
    static constexpr qint32 Maximum = 2000;

    explicit Setting3_Disp(Dorvik_ChartCtl &chart, QWidget *parent = nullptr);

    // Opens (or, open already, switches) the dialog on one limit, whose
    // label shows current.
    void openFor(Limit limit, const QString &current);

    // ChartLimitSel: the limit being edited.
    Limit limit() const { return m_limit; }

protected:
    Range entryRange() const override;
    // A beep, then message 559.
    void emptyEntry() override;
    std::optional<QString> refusal(qint32 value) const override;
    void accepted(qint32 value) override;

private:
    Dorvik_ChartCtl &m_chart;
    Limit m_limit = High;
};
