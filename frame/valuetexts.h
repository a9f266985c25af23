#pragma once

// Display texts of controller values: the right decimals for the channel's
// input type and decimal point, message texts for coded items, hours and
// minutes for times. They keep no state and change nothing.

#include <QString>

// Text of item (0 to 76) of channel ch (0 to 79).
QString DispData(int item, int ch);
// Text of item of the all-channels page's value set AllPara.
QString DispAllData(int item);
// Text of an alarm action code (items 39 and 40).
QString AlarmTypeText(int code);
// Text of a decimal point place 0 to 3 (item 30): "XXXX." to "X.XXX".
QString DecPointText(int places);
