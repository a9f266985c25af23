#pragma once

// The item table: the number of every data item a controller holds (the
// second index of Para, the index of ItemCode and the value of ItemNo), the
// four-character code that names it on the line, and the message that names
// it on the pages.

#include <QLatin1String>
#include <QString>

enum ItemNumber : int {
    ItemPV = 0,          // process value, raw
    ItemMV1 = 1,         // main output MV, tenths of a percent
    ItemMV2 = 2,         // cooling output MV, tenths of a percent
    Item0083 = 3,        // read at start-up, kept in Para, not shown
    ItemStatus = 4,      // status word (ChStatus)
    ItemStep = 5,        // current program step 1 to 9
    Item00A0 = 6,        // never requested
    ItemOption = 7,      // option word (ChOption)
    ItemOutType = 8,     // output-type word (ChOutType)
    Item00A3 = 9,        // never requested
    ItemSV = 10,         // main setting value
    ItemAT = 11,         // auto-tuning: 1 running, 0 not
    ItemP = 12,          // main proportional band
    ItemCoolP = 13,      // cooling proportional band
    ItemI = 14,          // integral time
    ItemD = 15,          // derivative time
    ItemCycle = 16,      // main proportional cycle
    ItemCoolCycle = 17,  // cooling proportional cycle
    ItemA1 = 18,         // alarm 1 setting value
    ItemA2 = 19,         // alarm 2 setting value
    ItemLock = 23,       // setting value lock, 0 to 3
    ItemSensorCorr = 26, // sensor correction
    ItemOverlap = 27,    // overlap band / dead band
    ItemScaleHigh = 28,  // scaling high limit
    ItemScaleLow = 29,   // scaling low limit
    ItemDecPoint = 30,   // decimal point place, 0 to 3 decimals
    ItemPvFilter = 31,   // PV filter time constant
    ItemOutHigh = 32,    // main output high limit
    ItemOutLow = 33,     // main output low limit
    ItemHys = 34,        // main output ON/OFF action hysteresis
    ItemCoolHys = 38,    // cooling output ON/OFF action hysteresis
    ItemA1Type = 39,     // alarm 1 action type, 0 to 11
    ItemA2Type = 40,     // alarm 2 action type, 0 to 11
    ItemA1Hys = 41,      // alarm 1 hysteresis
    ItemA2Hys = 42,      // alarm 2 hysteresis
    ItemA1Delay = 43,    // alarm 1 action delay timer
    ItemA2Delay = 44,    // alarm 2 action delay timer
    ItemOutOff = 45,     // control output OUT/OFF (program run/stop in program mode)
    ItemAlarmHold = 50,  // alarm HOLD, 0 or 1
    ItemInputType = 51,  // input type, 0 to 35
    ItemDirRev = 52,     // direct or reverse action, 0 or 1
    ItemATBias = 53,     // AT bias
    ItemARW = 54,        // anti-reset windup
    ItemUnit = 55,       // unit text of a DC channel; UnitText, never sent
    Item000A = 56,       // read at start-up and by every re-read, not shown
    Item006F = 57,       // as Item000A
    ItemProTime = 58     // remaining time of the running step, minutes
};

constexpr int StepCount = 9;

// Alarm action codes of items 39 and 40 with a meaning of their own.
constexpr qint16 AlarmActionNone = 0;
constexpr qint16 AlarmActionPatternEndUnsettable = 10;
constexpr qint16 AlarmActionPatternEnd = 11;

// Set value and time (minutes) of program step 1 to 9.
constexpr int ItemStepSV(int step) { return 57 + 2 * step; }
constexpr int ItemStepTime(int step) { return 58 + 2 * step; }
// Whether item is a program step's set value (59, 61 .. 75) or time (60, 62 .. 76).
constexpr bool isStepSetValueItem(int item)
{
    return item >= ItemStepSV(1) && item <= ItemStepSV(StepCount) && item % 2 == 1;
}
constexpr bool isStepTimeItem(int item)
{
    return item >= ItemStepTime(1) && item <= ItemStepTime(StepCount) && item % 2 == 0;
}

// Codes sent outside the table: the identification request of the start-up
// read, and the preparation written with "0001" before a full re-read.
constexpr QLatin1String CodeIdentify("0000");
constexpr QLatin1String CodeRereadPrepare("0070");

class ItemTable
{
public:
    // The code of item (0 to 76); the empty text for the 13 items without one.
    static QString code(int item);
    // Fills shared().ItemCode with the codes of every item (the main
    // window's load handler does this once).
    static void fillItemCodes();
    // The message that names item: 101 to 132 for the settings items, 313
    // for the OUT/OFF switch, "Step1" to "Step9" (568 to 576) for the
    // program steps; 0 for an item without a name.
    static int nameMessage(int item);
    // That message's text in the user's language; empty without a name.
    static QString name(int item);
};
