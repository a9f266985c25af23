/*
 * Works out the limits a numeric entry may take for the item and channel selected in shared(), and
 * words them as a text. SetRange stores the current raw value, presets RangeTenths and picks the
 * limits by item, calling InputRange_get or AlarmRange_get where they depend on the sensor type or
 * the alarm action. The results stay in shared(), from which limitText builds the text last. All
 * three range functions return early, changing nothing, when the selected channel is out of range.
 */
#include "settingranges.h"

#include "datamodel.h"
#include "itemtable.h"
#include "numbertexts.h"

#include <iterator>

namespace {

bool validChannel(int ch)
{
    return ch >= 0 && ch < ChannelCount;
}

// Items measured in the input's scaled units: the set values, the alarm
// values and the scaling limits.
bool followsScaling(int item)
{
    return item == ItemSV || item == ItemA1 || item == ItemA2 || item == ItemScaleHigh
            || item == ItemScaleLow || isStepSetValueItem(item);
}

// Sums and differences of two 16-bit values are made in 32 bits; what goes
// into a 16-bit range limit is held at the ends of that width.
qint16 saturated(qint32 v)
{
    // Held at the ends instead of wrapped: 40000 becomes 32767, where a bare cast would give a
    // negative limit.
    return qint16(qBound<qint32>(-32768, v, 32767));
}

void setRange(qint32 min, qint32 max)
{
    shared().RangeMin = saturated(min);
    shared().RangeMax = saturated(max);
}

// The maximum comes first, so an entry { 1370, -200 } means -200 to 1370. The position in the
// table below is the input type.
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

// Reads the range left in shared(), so it must run after the limits and RangeTenths are set. Step
// times come first because they have fixed texts; then a DC input's own decimal point goes before
// RangeTenths, which SetRange also sets for DC inputs.
QString limitText(int ch)
{
    const DataModel &d = shared();
    const int item = d.ItemNo;
    if (isStepTimeItem(item))
        return d.TimeEditHours ? QStringLiteral("0 to 99") : QStringLiteral("0 to 59");
    const QString to = QStringLiteral(" to ");
    const int decPoint = d.Para[ch][ItemDecPoint];
    // Only items that follow the decimal point take the DC form. Another item on a DC input, such
    // as ItemP, still shows tenths through RangeTenths.
    const bool dcForm = d.Para[ch][ItemInputType] >= 30 && followsDecimalPoint(item);
    if (dcForm && decPoint >= 0 && decPoint <= 3)
        return dcText(d.RangeMin, decPoint) + to + dcText(d.RangeMax, decPoint);
    // A DC decimal point outside 0 to 3 has no form of its own: the plain
    // limits are shown rather than nothing.
    if (!dcForm && d.RangeTenths)
        return numberText(d.RangeMin, 1) + to + numberText(d.RangeMax, 1);
    return plainNumberText(d.RangeMin) + to + plainNumberText(d.RangeMax);
}

} // namespace

bool followsDecimalPoint(int item)
{
    return followsScaling(item) || item == ItemSensorCorr || item == ItemOverlap;
}

void InputRange_get()
{
    DataModel &d = shared();
    if (!validChannel(d.SelCh))
        return;
    const int ch = d.SelCh;
    const int type = d.Para[ch][ItemInputType];
    d.RangeMin = 0;
    if (type >= 0 && type < int(std::size(typeLimits))) {
        d.RangeMax = typeLimits[type].max;
        // A scaling limit being edited cannot be bounded by the scaling itself, so it gets the
        // full span here.
        d.RangeMin = typeLimits[type].min;
    } else if (d.ItemNo == ItemScaleHigh || d.ItemNo == ItemScaleLow) {
        d.RangeMax = 9999;
        d.RangeMin = -1999;
    } else {
        d.RangeMax = d.Para[ch][ItemScaleHigh];
        d.RangeMin = d.Para[ch][ItemScaleLow];
    }
}

void AlarmRange_get()
{
    DataModel &d = shared();
    if (!validChannel(d.SelCh))
        return;
    const int ch = d.SelCh;
    // For an item other than the two alarm values, the range already in shared() is the starting
    // point and is only clamped below.
    qint32 min = d.RangeMin;
    qint32 max = d.RangeMax;
    if (d.ItemNo == ItemA1 || d.ItemNo == ItemA2) {
        const qint32 high = d.Para[ch][ItemScaleHigh];
        const qint32 low = d.Para[ch][ItemScaleLow];
        // With scaling -200 to 1370 the span is 1570: a deviation alarm on one side gets -1570 to
        // 1570, a two-sided one 0 to 1570, and the default case -200 to 1370.
        const qint32 span = high - low;
        switch (d.Para[ch][d.ItemNo == ItemA1 ? ItemA1Type : ItemA2Type]) {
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
    // The clamp works on the 32-bit values: scaling -1999 to 9999 has a span of 11998, and -11998
    // to 11998 is cut to -1999 to 9999.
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
    const int type = d.Para[ch][ItemInputType];
    const bool tenthsType = isTenthsInputType(type);
    const qint16 scaleHigh = d.Para[ch][ItemScaleHigh];
    const qint16 scaleLow = d.Para[ch][ItemScaleLow];
    const bool wideOutput = d.ChOutType[ch] & OutTypeWide;

    d.RangeNow = d.Para[ch][item];
    // A preset for the items measured in scaled units; the cases below override it for items with
    // a fixed decimal of their own.
    d.RangeTenths = followsScaling(item) && (tenthsType || isDcInputType(type));

    if (item == ItemSV || isStepSetValueItem(item)) {
        setRange(scaleLow, scaleHigh);
    } else if (isStepTimeItem(item)) {
        setRange(0, d.TimeEditHours ? 99 : 59);
    } else {
        switch (item) {
        case ItemP: setRange(0, 1100); d.RangeTenths = true; break;
        case ItemCoolP: setRange(0, 100); d.RangeTenths = true; break;
        case ItemI: setRange(0, 1000); break;
        case ItemD: setRange(0, 300); break;
        case ItemCycle: case ItemCoolCycle: setRange(1, 120); break;
        case ItemA1: case ItemA2: AlarmRange_get(); break;
        case ItemSensorCorr: case ItemOverlap:
            setRange(-1000, 1000);
            d.RangeTenths = true;
            break;
        // The type's range comes first, then its lower end is replaced by the present low limit,
        // so that high cannot be set below low. Type 0 with a low limit of 0 gives 0 to 1370.
        // ItemScaleLow mirrors this.
        case ItemScaleHigh:
            InputRange_get();
            d.RangeMin = scaleLow;
            break;
        case ItemScaleLow:
            InputRange_get();
            d.RangeMax = scaleHigh;
            break;
        case ItemPvFilter: setRange(0, 100); d.RangeTenths = true; break;
        // Each output limit is bounded by the other one's present value, which keeps the pair in
        // order; a wide output type adds 5 at the outer end.
        case ItemOutHigh: setRange(d.Para[ch][ItemOutLow], wideOutput ? 105 : 100); break;
        case ItemOutLow: setRange(wideOutput ? -5 : 0, d.Para[ch][ItemOutHigh]); break;
        case ItemHys: case ItemCoolHys: case ItemA1Hys: case ItemA2Hys:
            setRange(1, 1000);
            d.RangeTenths = true;
            break;
        case ItemA1Delay: case ItemA2Delay: setRange(0, 9999); break;
        // The limit is 50 or 100 whole units by type, and ten times that in raw units for a type
        // in tenths: 50 becomes 500, shown as 50.0. A type outside 0 to 29 keeps 0 to 0.
        case ItemATBias: {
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
        case ItemARW: setRange(0, 100); break;
        // RangeMin and RangeMax keep the previous item's values here, but RangeNow and RangeTenths
        // were already replaced above.
        default:
            break;  // coded items: the selection dialogs use no range
        }
    }

    return { nowText, limitText(ch) };
}
