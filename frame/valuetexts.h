#pragma once

// Display texts of controller values: the right decimals for the channel's
// input type and decimal point, message texts for coded items, hours and
// minutes for times. They keep no state and change nothing.

#include <QString>

// Text of item (0 to 76) of channel ch (0 to 79).
QString DispData(int item, int ch);

// Everything a text of DispData is made of when it is made of numbers
// alone: two equal keys give equal texts (with the same decimal separator),
// whatever the channel.
struct DispKey
{
    qint16 item = -1;
    qint16 raw = 0;
    qint16 inputType = 0;
    qint16 decPoint = 0;
    qint16 option = 0;
    qint16 outType = 0;
    qint16 progMode = 0;
    int separator = 0;   // decimalSeparatorGeneration()

    bool operator==(const DispKey &o) const
    {
        return separator == o.separator && item == o.item && raw == o.raw && inputType == o.inputType && decPoint == o.decPoint
            && option == o.option && outType == o.outType && progMode == o.progMode;
    }
    bool operator!=(const DispKey &o) const { return !(*this == o); }
};
// The key of DispData(item, ch); false for a text that is more than
// numbers (a message, a stored unit text, the input type's range) and for
// an item or channel out of range.
bool DispDataKey(int item, int ch, DispKey *key);
// Text of item of the all-channels page's value set AllPara.
QString DispAllData(int item);
// Text of an alarm action code (items 39 and 40).
QString AlarmTypeText(int code);
// Text of a decimal point place 0 to 3 (item 30): "XXXX." to "X.XXX".
QString DecPointText(int places);
