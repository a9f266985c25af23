#include "settingranges.h"

#include "datamodel.h"
#include "numbertexts.h"

#include <iterator>

namespace {

bool validChannel(int ch)
{
    return ch >= 0 && ch < ChannelCount;
}

bool isStepSetValue(int item)
{
    return item >= 59 && item <= 75 && item % 2 == 1;
}

bool isStepTime(int item)
{
    return item >= 60 && item <= 76 && item % 2 == 0;
}

// Items measured in the input's scaled units: the set values, the alarm
// values and the scaling limits.
bool followsScaling(int item)
{
    return item == 10 || item == 18 || item == 19 || item == 28 || item == 29
            || isStepSetValue(item);
}

// Items that a DC input shows in its decimal-point form.
bool followsDecimalPoint(int item)
{
    return followsScaling(item) || item == 26 || item == 27;
}

// Sums and differences of two 16-bit values are made in 32 bits; what goes
// into a 16-bit range limit is held at the ends of that width.
qint16 saturated(qint32 v)
{
    return qint16(qBound<qint32>(-32768, v, 32767));
}

void setRange(qint32 min, qint32 max)
{
    shared().RangeMin = saturated(min);
    shared().RangeMax = saturated(max);
}

struct TypeLimits
{
    qint16 max;
    qint16 min;
};

// Limits of the sensor input types 0 to 29 in raw units; a one-decimal
// type's limits are in tenths.
const TypeLimits typeLimits[] = {
    { 1370, -200 }, { 4000, -1999 }, { 1000, -200 }, { 1760, 0 }, { 1760, 0 },
    { 1820, 0 }, { 800, -200 }, { 4000, -1999 }, { 1300, -200 }, { 1390, 0 },
    { 2315, 0 }, { 8500, -1999 }, { 5000, -1999 }, { 850, -200 }, { 500, -200 },
    { 2500, -320 }, { 7500, -1999 }, { 1800, -320 }, { 3200, 0 }, { 3200, 0 },
    { 3300, 0 }, { 1500, -320 }, { 7500, -1999 }, { 2300, -320 }, { 2500, 0 },
    { 4200, 0 }, { 9999, -1999 }, { 9000, -1999 }, { 1500, -300 }, { 900, -300 },
};

QString limitText(int ch)
{
    const DataModel &d = shared();
    const int item = d.ItemNo;
    if (isStepTime(item))
        return d.TimeEditHours ? QStringLiteral("0 to 99") : QStringLiteral("0 to 59");
    const QString to = QStringLiteral(" to ");
    const int decPoint = d.Para[ch][30];
    const bool dcForm = d.Para[ch][51] >= 30 && followsDecimalPoint(item);
    if (dcForm && decPoint >= 0 && decPoint <= 3)
        return dcText(d.RangeMin, decPoint) + to + dcText(d.RangeMax, decPoint);
    // A DC decimal point outside 0 to 3 has no form of its own: the plain
    // limits are shown rather than nothing.
    if (!dcForm && d.RangeTenths)
        return numberText(d.RangeMin, 1) + to + numberText(d.RangeMax, 1);
    return plainNumberText(d.RangeMin) + to + plainNumberText(d.RangeMax);
}

} // namespace

void InputRange_get()
{
    DataModel &d = shared();
    if (!validChannel(d.SelCh))
        return;
    const int ch = d.SelCh;
    const int type = d.Para[ch][51];
    d.RangeMin = 0;
    if (type >= 0 && type < int(std::size(typeLimits))) {
        d.RangeMax = typeLimits[type].max;
        d.RangeMin = typeLimits[type].min;
    } else if (d.ItemNo == 28 || d.ItemNo == 29) {
        d.RangeMax = 9999;
        d.RangeMin = -1999;
    } else {
        d.RangeMax = d.Para[ch][28];
        d.RangeMin = d.Para[ch][29];
    }
}

void AlarmRange_get()
{
    DataModel &d = shared();
    if (!validChannel(d.SelCh))
        return;
    const int ch = d.SelCh;
    qint32 min = d.RangeMin;
    qint32 max = d.RangeMax;
    if (d.ItemNo == 18 || d.ItemNo == 19) {
        const qint32 high = d.Para[ch][28];
        const qint32 low = d.Para[ch][29];
        const qint32 span = high - low;
        switch (d.Para[ch][d.ItemNo == 18 ? 39 : 40]) {
        case 1: case 2: case 7: case 8:  // high or low limit, with or without standby
            min = -span;
            max = span;
            break;
        case 3: case 4: case 9:  // high/low limits, limit range, limits with standby
            min = 0;
            max = span;
            break;
        default:  // process alarms and the actions without a deviation
            min = low;
            max = high;
            break;
        }
    }
    if (max > 9999)
        max = 9999;
    if (min < -1999)
        min = -1999;
    setRange(min, max);
}

RangeTexts SetRange(const QString &nowText)
{
    DataModel &d = shared();
    if (!validChannel(d.SelCh))
        return {};
    const int ch = d.SelCh;
    const int item = d.ItemNo;
    const int type = d.Para[ch][51];
    const bool tenthsType = isTenthsInputType(type);
    const qint16 scaleHigh = d.Para[ch][28];
    const qint16 scaleLow = d.Para[ch][29];
    const bool wideOutput = d.ChOutType[ch] & OutTypeWide;

    d.RangeTenths = followsScaling(item) && (tenthsType || isDcInputType(type));

    if (item == 10 || isStepSetValue(item)) {
        setRange(scaleLow, scaleHigh);
    } else if (isStepTime(item)) {
        setRange(0, d.TimeEditHours ? 99 : 59);
    } else {
        switch (item) {
        case 12: setRange(0, 1100); d.RangeTenths = true; break;
        case 13: setRange(0, 100); d.RangeTenths = true; break;
        case 14: setRange(0, 1000); break;
        case 15: setRange(0, 300); break;
        case 16: case 17: setRange(1, 120); break;
        case 18: case 19: AlarmRange_get(); break;
        case 26: case 27: setRange(-1000, 1000); d.RangeTenths = true; break;
        case 28:
            InputRange_get();
            d.RangeMin = scaleLow;
            break;
        case 29:
            InputRange_get();
            d.RangeMax = scaleHigh;
            break;
        case 31: setRange(0, 100); d.RangeTenths = true; break;
        case 32: setRange(d.Para[ch][33], wideOutput ? 105 : 100); break;
        case 33: setRange(wideOutput ? -5 : 0, d.Para[ch][32]); break;
        case 34: case 38: case 41: case 42: setRange(1, 1000); d.RangeTenths = true; break;
        case 43: case 44: setRange(0, 9999); break;
        case 53: {
            qint32 max = 0;
            if (type >= 0 && type <= 14)
                max = 50;
            else if (type >= 15 && type <= 29)
                max = 100;
            if (tenthsType)
                max *= 10;
            setRange(0, max);
            d.RangeTenths = tenthsType;
            break;
        }
        case 54: setRange(0, 100); break;
        default:
            break;  // coded items: the selection dialogs use no range
        }
    }

    return { nowText, limitText(ch) };
}
