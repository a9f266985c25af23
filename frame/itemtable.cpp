/*
 * Answers for an item number its line code and its name message, from a table for the irregular
 * items and by arithmetic for the program steps. Both lookups try find first and stepOf second,
 * which works because the table holds no step item. fillItemCodes runs code over the whole item
 * range and stores the results in the shared model.
 */
#include "itemtable.h"

#include "datamodel.h"
#include "restext.h"

namespace {

struct Entry
{
    int item;
    const char *code;
    // 0 stands for an item without a name.
    int nameMessage;
};

// Items 0 to 58 that have a code; the program steps follow a rule.
constexpr Entry Table[] = {
    { ItemPV, "0080", 0 },           { ItemMV1, "0081", 0 },
    { ItemMV2, "0082", 0 },          { Item0083, "0083", 0 },
    { ItemStatus, "0085", 0 },       { ItemStep, "0086", 0 },
    { Item00A0, "00A0", 0 },         { ItemOption, "00A1", 0 },
    { ItemOutType, "00A2", 0 },      { Item00A3, "00A3", 0 },
    { ItemSV, "0001", 101 },         { ItemAT, "0003", 102 },
    { ItemP, "0004", 103 },          { ItemCoolP, "0005", 104 },
    { ItemI, "0006", 105 },          { ItemD, "0007", 106 },
    { ItemCycle, "0008", 107 },      { ItemCoolCycle, "0009", 108 },
    { ItemA1, "000B", 109 },         { ItemA2, "000C", 110 },
    { ItemLock, "0012", 111 },       { ItemSensorCorr, "0015", 112 },
    { ItemOverlap, "0016", 113 },    { ItemScaleHigh, "0018", 114 },
    { ItemScaleLow, "0019", 115 },   { ItemDecPoint, "001A", 116 },
    { ItemPvFilter, "001B", 117 },   { ItemOutHigh, "001C", 118 },
    { ItemOutLow, "001D", 119 },     { ItemHys, "001E", 120 },
    { ItemCoolHys, "0022", 121 },    { ItemA1Type, "0023", 122 },
    { ItemA2Type, "0024", 123 },     { ItemA1Hys, "0025", 124 },
    { ItemA2Hys, "0026", 125 },      { ItemA1Delay, "0029", 126 },
    { ItemA2Delay, "002A", 127 },    { ItemOutOff, "0037", 313 },
    { ItemAlarmHold, "0042", 128 },  { ItemInputType, "0044", 129 },
    { ItemDirRev, "0045", 130 },     { ItemATBias, "0047", 131 },
    { ItemARW, "0048", 132 },        { Item000A, "000A", 0 },
    { Item006F, "006F", 0 },         { ItemProTime, "0084", 0 },
};

// A linear search, so the order of the table rows does not matter; null when the item has no row.
const Entry *find(int item)
{
    for (const Entry &e : Table) {
        if (e.item == item)
            return &e;
    }
    return nullptr;
}

// Step k (1 to 9) of a program step item, or 0.
int stepOf(int item)
{
    if (item < ItemStepSV(1) || item > ItemStepTime(StepCount))
        return 0;
    // Set value and time of a step are neighbours, so halving the distance from the first one
    // joins each pair: 61 and 62 both give step 2, 76 gives (76 - 59) / 2 + 1 = 9.
    return (item - ItemStepSV(1)) / 2 + 1;
}

} // namespace

QString ItemTable::code(int item)
{
    if (const Entry *e = find(item))
        return QString::fromLatin1(e->code);
    if (const int step = stepOf(item)) {
        // "11" + step + "0" for the set value ("1110" to "1190"), "11" + step
        // + "1" for the time ("1111" to "1191").
        const int last = item == ItemStepTime(step) ? 1 : 0;
        // Item 64 is the time of step 3 and becomes "1131"; its set value, item 63, becomes
        // "1130".
        return QStringLiteral("11%1%2").arg(step).arg(last);
    }
    return QString();
}

void ItemTable::fillItemCodes()
{
    DataModel &d = shared();
    // Items without a code get the empty text, which overwrites whatever the entry held.
    for (int item = 0; item < ItemCount; ++item)
        d.ItemCode[item] = code(item);
}

int ItemTable::nameMessage(int item)
{
    if (const Entry *e = find(item))
        return e->nameMessage;
    // A table row with message 0 has already returned above, so only items without a row come this
    // far.
    if (const int step = stepOf(item))
        return 567 + step;
    return 0;
}

QString ItemTable::name(int item)
{
    const int id = nameMessage(item);
    // Message 0 means no name and is not looked up.
    return id ? ResText(id) : QString();
}
