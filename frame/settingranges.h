#pragma once

// The settable range of the item being edited, worked out before a numeric
// entry dialog opens: RangeMin and RangeMax in raw units of the item and
// RangeTenths (the value carries one implied decimal), in shared(), for the
// item ItemNo of the channel SelCh; and the two information lines of the
// entry dialogs, the current value and the range text.

#include <QString>

// The two information lines of the numeric entry dialogs. Both dialogs (one
// channel's setting and the all-channels page's value) show the same pair:
// the opener calls SetRange and puts Now_data and Limit_data into the labels
// of the same names of the dialog it shows.
struct RangeTexts
{
    QString Now_data;    // the current value as the opener shows it
    QString Limit_data;  // the range text, e.g. " 0 to  1000", "-199.9 to 400.0"
};

// Sets RangeNow (the item's raw value), RangeMax, RangeMin and RangeTenths
// for ItemNo and SelCh (step times by TimeEditHours) and returns nowText unchanged with the range text. Every
// range is computed from raw values, never read back from a text. Coded
// items leave the range as it was. A SelCh outside 0 to 79 changes nothing
// and gives empty texts.
RangeTexts SetRange(const QString &nowText);

// Whether a DC input shows item in its decimal-point form: the items
// measured in the input's scaled units (set values, alarm values, scaling
// limits, step set values), the sensor correction and the overlap band.
bool followsDecimalPoint(int item);

// RangeMin and RangeMax from the limits of the input type Para(SelCh, 51);
// a DC input gives the scaling limits, or -1999 to 9999 while a scaling
// limit (item 28 or 29) is edited.
void InputRange_get();

// RangeMin and RangeMax of the alarm value item 18 or 19 by its alarm action
// and the scaling limits, then limited to at most 9999 and at least -1999;
// for any other ItemNo only the limiting is applied.
void AlarmRange_get();
