/*
 * Picks, for an item and a channel, the form in which its raw 16-bit value is shown. DispData
 * fetches the value with rawValue, then tries the coded texts, the step times and the items with a
 * rule of their own, and leaves the rest to the channel's input type. DispDataKey gathers the
 * inputs of a number text without making it, so that a caller can tell whether the text would
 * change. DispAllData works on the all-channels set, which has no channel and so no input type to
 * go by.
 */
#include "valuetexts.h"

#include "datamodel.h"
#include "inputrange.h"
#include "itemtable.h"
#include "numbertexts.h"
#include "restext.h"

#include <iterator>

namespace {

bool validItem(int item)
{
    return item >= 0 && item < ItemCount;
}

bool validChannel(int ch)
{
    return ch >= 0 && ch < ChannelCount;
}

bool isStepTime(int item)
{
    // Inside the step range the times are the even items; the parity test keeps out the odd ones
    // between them.
    return item == ItemProTime || (item >= ItemStepTime(1) && item <= ItemStepTime(StepCount)
                                   && item % 2 == 0);
}

// The raw value of item of channel ch: the per-channel arrays for the items
// kept there, the parameter table for every other one.
qint16 rawValue(const DataModel &d, int item, int ch)
{
    switch (item) {
    case ItemPV: return d.PvRaw[ch];
    case ItemMV1: return d.Mv1Raw[ch];
    case ItemMV2: return d.Mv2Raw[ch];
    case ItemStatus: return d.ChStatus[ch];
    case ItemStep: return d.ProStep[ch];
    case ItemOption: return d.ChOption[ch];
    case ItemOutType: return d.ChOutType[ch];
    case ItemProTime: return d.ProTime[ch];
    default: return d.Para[ch][item];
    }
}

// Minutes as hours and minutes, "#00:#00"; a negative time carries one sign.
QString timeText(qint16 minutes)
{
    // Held in 32 bits because 16 cannot hold the 32768 that -32768 turns into.
    const qint32 magnitude = minutes < 0 ? -qint32(minutes) : qint32(minutes);
    QString text;
    text.reserve(8);
    if (minutes < 0)
        text += QLatin1Char('-');
    // For -75 the magnitude is 75: hour 1 and minute 15, after the minus sign already written.
    text += twoDigitText(magnitude / 60);
    text += QLatin1Char(':');
    text += twoDigitText(magnitude % 60);
    return text;
}

QString lockText(qint16 v)
{
    if (v < 0 || v > 3)
        return QString();
    return ResText(244 + v);
}

QString outputText(qint16 v)
{
    switch (v) {
    case 0: return ResText(318); // "Control output ON"
    case 1: return ResText(317); // "Control output OFF"
    default: return QString();
    }
}

QString programOutputText(qint16 v)
{
    switch (v) {
    case 0: return ResText(336); // "Programmable controller function"
    case 1: return ResText(337); // "OUT/OFF function"
    default: return QString();
    }
}

QString alarmHoldText(qint16 v)
{
    // Every value but 0 takes the second message, unlike lockText, which gives an empty text for a
    // value outside its codes.
    return ResText(v == 0 ? 268 : 269);
}

QString actionText(qint16 v)
{
    return ResText(v == 0 ? 213 : 214);
}

// The texts that the channel's items and the all-channels set share.
bool codedText(int item, qint16 v, QString *text)
{
    switch (item) {
    case ItemLock: *text = lockText(v); return true;
    case ItemDecPoint: *text = DecPointText(v); return true;
    case ItemA1Type: case ItemA2Type: *text = AlarmTypeText(v); return true;
    case ItemAlarmHold: *text = alarmHoldText(v); return true;
    case ItemDirRev: *text = actionText(v); return true;
    default: return false;
    }
}

} // namespace

QString DispData(int item, int ch)
{
    if (!validItem(item) || !validChannel(ch))
        return QString();
    const DataModel &d = shared();
    const qint16 v = rawValue(d, item, ch);
    const int inputType = d.Para[ch][ItemInputType];
    const int decPoint = d.Para[ch][ItemDecPoint];
    const bool cool = d.ChOption[ch] & OptCool;

    QString coded;
    // Coded items leave here, before the input type and decimal point can affect them.
    if (codedText(item, v, &coded))
        return coded;
    if (isStepTime(item))
        return timeText(v);

    switch (item) {
    case ItemMV1: case ItemMV2: case ItemP: case ItemPvFilter:
        return numberText(v, 1);
    case ItemCoolP:
        // Without the cooling option the item shows 0 whatever raw value is stored; the cooling
        // cycle and hysteresis below do the same.
        return cool ? numberText(v, 1) : QStringLiteral("0");
    case ItemStep: case ItemAT: case ItemI: case ItemD: case ItemOutHigh: case ItemOutLow:
    case ItemA1Delay: case ItemA2Delay: case ItemARW:
        return numberText(v, 0);
    case ItemCycle:
        return (d.ChOutType[ch] & OutTypeNoCycle) ? QStringLiteral("0") : numberText(v, 0);
    case ItemCoolCycle:
        return cool ? numberText(v, 0) : QStringLiteral("0");
    case ItemSensorCorr: case ItemOverlap: case ItemHys:
    case ItemCoolHys: case ItemA1Hys: case ItemA2Hys: {
        // Each of these three hysteresis items depends on its own option bit; the other items of
        // this case are shown whatever the options are.
        if ((item == ItemCoolHys && !cool) || (item == ItemA1Hys && !(d.ChOption[ch] & OptAlarm1))
                || (item == ItemA2Hys && !(d.ChOption[ch] & OptAlarm2)))
            return QStringLiteral("0");
        // Input types 0 to 29 show tenths, so a raw 15 is one and a half; the others place the
        // point by the channel's decimal point item.
        if (inputType >= 0 && inputType <= 29)
            return numberText(v, 1);
        return dcText(v, decPoint);
    }
    case ItemOutOff:
        // The same raw value has two meanings: in program mode it selects a function, otherwise it
        // tells whether the control output is on.
        return (d.ChStatus[ch] & StProgMode) ? programOutputText(v) : outputText(v);
    case ItemInputType:
        return MakeRange(ch);
    case ItemUnit:
        return d.UnitText[ch];
    default:
        // PV, set values, alarm values, scaling limits, AT bias, step set
        // values and the items without a code follow the input type.
        if (isTenthsInputType(inputType))
            return numberText(v, 1);
        if (isDcInputType(inputType))
            return dcText(v, decPoint);
        return numberText(v, 0);
    }
}

bool DispDataKey(int item, int ch, DispKey *key)
{
    if (!validItem(item) || !validChannel(ch))
        return false;
    switch (item) {
    // Must list every item to which DispData gives a message, range or unit text. An item missing
    // here would get a key that leaves out part of what its text depends on.
    case ItemLock: case ItemDecPoint: case ItemA1Type: case ItemA2Type: case ItemAlarmHold:
    case ItemDirRev: case ItemOutOff: case ItemInputType: case ItemUnit:
        return false;
    default:
        break;
    }
    const DataModel &d = shared();
    // key is written only from here on; a false return leaves it as the caller had it.
    key->item = qint16(item);
    key->raw = rawValue(d, item, ch);
    key->inputType = d.Para[ch][ItemInputType];
    key->decPoint = d.Para[ch][ItemDecPoint];
    key->option = d.ChOption[ch];
    key->outType = d.ChOutType[ch];
    // Only the program mode bit goes in, so changes of the other status bits do not alter this
    // field.
    key->progMode = qint16(d.ChStatus[ch] & StProgMode);
    key->separator = decimalSeparatorGeneration();
    return true;
}

QString DispAllData(int item)
{
    if (!validItem(item))
        return QString();
    const qint16 v = shared().AllPara[item];
    QString coded;
    if (codedText(item, v, &coded))
        return coded;
    if (item == ItemOutOff)
        return outputText(v);
    // The raw number is shown without decimals, as there is no channel to take a decimal point
    // from.
    return numberText(v, 0);
}

QString AlarmTypeText(int code)
{
    // Message of each alarm action code 0 to 11.
    static const int messages[] = { 200, 201, 203, 205, 207, 209, 211, 202, 204, 206, 199, 210 };
    // Code 2, for example, selects message 203 and code 7 message 202; the message numbers do not
    // rise with the codes, so the table cannot be replaced by a sum.
    if (code < 0 || code >= int(std::size(messages)))
        return QString();
    return ResText(messages[code]);
}

QString DecPointText(int places)
{
    switch (places) {
    case 0: return QStringLiteral("XXXX.");
    case 1: return QStringLiteral("XXX.X");
    case 2: return QStringLiteral("XX.XX");
    case 3: return QStringLiteral("X.XXX");
    default: return QString();
    }
}
