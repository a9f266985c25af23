/*
 * Supplies the default pen palette, which repeats after its 40 entries, and the one settings
 * object that the run shares.
 */
#include "chartvalues.h"

namespace {

// The default palette, 0x00BBGGRR.
constexpr quint32 Palette[ChartValues::PaletteSize] = {
    0x0000FF, 0x0080FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF, 0x808080,
    0x0000C0, 0x0040C0, 0x00C0C0, 0x00C000, 0xC0C000, 0xC00000, 0xC000C0, 0x404040,
    0x000080, 0x004080, 0x008080, 0x008000, 0x808000, 0x800000, 0x800080, 0x000000,
    0x000040, 0x404080, 0x004040, 0x004000, 0x404000, 0x400000, 0x400040, 0xE0E0E0,
    0x8080FF, 0x80C0FF, 0x80FFFF, 0x80FF80, 0xFFFF80, 0xFF8080, 0xFF80FF, 0xC0C0C0,
};

} // namespace

quint32 ChartValues::defaultColour(int ch)
{
    // The second modulo keeps a negative channel inside the table: -1 gives 39, while 45 gives 5.
    return Palette[((ch % PaletteSize) + PaletteSize) % PaletteSize];
}

ChartValues &chartValues()
{
    static ChartValues values;
    return values;
}

void resetChartValues()
{
    chartValues() = ChartValues();
}
