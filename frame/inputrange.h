#pragma once

// The input-range text of a channel: the measuring range, unit and sensor
// of its input type (-200 to 1370 deg.C K), or for a DC input the scaling
// range in the channel's decimal-point form and the signal (0.0 to 100.0
// DC 0 to 20mA). It is also the value text of the input type item.

#include <QString>

// Text of the input type Para(ch, 51) of channel ch (0 to 79); the empty
// text for an input type outside 0 to 35 or a channel outside 0 to 79.
QString MakeRange(int ch);

// The name of input type 0 to 35 alone, as the input type selection offers
// it: range, unit and sensor of a sensor input (-200 to 1370 deg.C K), the
// signal of a DC input (DC 4 to 20mA); the empty text outside 0 to 35.
QString InputTypeCaption(int type);
