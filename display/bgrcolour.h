#pragma once

// Colours of the window layout are written as 24-bit values with red in the
// low byte and blue in the high byte (0x0000FF red, 0xFF0000 blue).

#include <QRgb>
#include <QtGlobal>

constexpr QRgb rgbFromBgr(quint32 bgr)
{
    return qRgb(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// The colours the pages use; lamps are white when off.
namespace Bgr {
constexpr quint32 White = 0xFFFFFF;
constexpr quint32 Red = 0x0000FF;
constexpr quint32 Green = 0x00C000;
constexpr quint32 Yellow = 0x00FFFF;
constexpr quint32 LightYellow = 0x80FFFF;
constexpr quint32 Blue = 0xFF0000;
} // namespace Bgr
