#pragma once

// Input types of a channel: 0 to 14 sensors in degrees Celsius, 15 to 29 the
// same sensors in degrees Fahrenheit, 30 to 35 DC inputs scaled to
// engineering units.

class SimInputType
{
public:
    static constexpr int Count = 36;

    static bool isValid(int type) { return type >= 0 && type < Count; }
    static bool isDc(int type) { return type >= 30; }
    static bool isFahrenheit(int type) { return type >= 15 && type <= 29; }
    // One implied decimal in every value of the channel.
    static bool isTenths(int type);
    // Measuring range of a sensor type in raw units (DC: the widest
    // scaling, -1999 to 9999).
    static int rangeMax(int type);
    static int rangeMin(int type);
};
