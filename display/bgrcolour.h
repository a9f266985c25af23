#pragma once

// Colours of the window layout are written as 24-bit values with red in the
// low byte and blue in the high byte (0x0000FF red, 0xFF0000 blue).

#include <QRgb>
#include <QtGlobal>

constexpr QRgb rgbFromBgr(quint32 bgr)
{
    return qRgb(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}
