/*
 * Builds the text of an input type from two tables that follow each other in the numbering: a type
 * first indexes the sensor rows and, past them, less SensorTypes, the DC signals. MakeRange takes
 * the channel's type from the shared Para array and hands it to InputTypeCaption, putting the two
 * scaling limits in front for a DC type. Nothing is kept between calls, so a text follows the
 * values held when it is asked for.
 */
#include "inputrange.h"

#include "datamodel.h"
#include "itemtable.h"
#include "restext.h"
#include "valuetexts.h"

#include <iterator>

namespace {

constexpr int MsgCelsius = 215;  // "deg.C"
constexpr int MsgFahrenheit = 216;  // "deg.F"
constexpr int MsgPl2 = 565;  // "PL-2"

struct SensorRange
{
    const char *range;   // ends with one blank
    const char *sensor;  // begins with one blank; null for PL-2
};

// Input types 0 to 14 in degrees Celsius, 15 to 29 the same sensors in
// degrees Fahrenheit.
const SensorRange sensorRanges[] = {
    { "-200 to 1370 ", " K" },
    { "-199.9 to 400.0 ", " K" },
    { "-200 to 1000 ", " J" },
    { "0 to 1760 ", " R" },
    { "0 to 1760 ", " S" },
    { "0 to 1820 ", " B" },
    { "-200 to 800 ", " E" },
    { "-199.9 to 400.0 ", " T" },
    { "-200 to 1300 ", " N" },
    { "0 to 1390 ", nullptr },
    { "0 to 2315 ", " C(W/Re5-26)" },
    { "-199.9 to 850.0 ", " Pt100" },
    { "-199.9 to 500.0 ", " JPt100" },
    { "-200 to 850 ", " Pt100" },
    { "-200 to 500 ", " JPt100" },
    { "-320 to 2500 ", " K" },
    { "-199.9 to 750.0 ", " K" },
    { "-320 to 1800 ", " J" },
    { "0 to 3200 ", " R" },
    { "0 to 3200 ", " S" },
    { "0 to 3300 ", " B" },
    { "-320 to 1500 ", " E" },
    { "-199.9 to 750.0 ", " T" },
    { "-320 to 2300 ", " N" },
    { "0 to 2500 ", nullptr },
    { "0 to 4200 ", " C(W/Re5-26)" },
    { "-199.9 to 999.9 ", " Pt100" },
    { "-199.9 to 900.0 ", " JPt100" },
    { "-300 to 1500 ", " Pt100" },
    { "-300 to 900 ", " JPt100" },
};

// Input types 30 to 35, the signals of the DC inputs.
const char *const dcSignals[] = {
    "DC 4 to 20mA",
    "DC 0 to 20mA",
    "DC 0 to 1V",
    "DC 0 to 5V",
    "DC 1 to 5V",
    "DC 0 to 10V",
};

// The table lengths set the type limits: a row added to sensorRanges would move the first DC type,
// now 30.
constexpr int SensorTypes = int(std::size(sensorRanges));
constexpr int DcTypes = int(std::size(dcSignals));

} // namespace

QString InputTypeCaption(int type)
{
    if (type >= 0 && type < SensorTypes) {
        const SensorRange &row = sensorRanges[type];
        const QString sensor = row.sensor ? QString::fromLatin1(row.sensor)
                                          : QLatin1Char(' ') + ResText(MsgPl2);
        // The blanks stored in the table do the joining: type 9 gives "0 to 1390 ", the Celsius
        // unit, then a blank and the PL-2 text.
        return QString::fromLatin1(row.range) + ResText(type < 15 ? MsgCelsius : MsgFahrenheit)
                + sensor;
    }
    // Type 31 picks dcSignals[31 - 30], "DC 0 to 20mA".
    if (type >= SensorTypes && type < SensorTypes + DcTypes)
        return QString::fromLatin1(dcSignals[type - SensorTypes]);
    return QString();
}

QString MakeRange(int ch)
{
    // Tested before Para is read, because ch is used as an array index.
    if (ch < 0 || ch >= ChannelCount)
        return QString();
    const int type = shared().Para[ch][ItemInputType];
    if (type >= SensorTypes && type < SensorTypes + DcTypes)
        return DispData(ItemScaleLow, ch) + QStringLiteral(" to ") + DispData(ItemScaleHigh, ch)
                + QLatin1Char(' ') + InputTypeCaption(type);
    // A type outside both tables also ends here and gives the empty text.
    return InputTypeCaption(type);
}
