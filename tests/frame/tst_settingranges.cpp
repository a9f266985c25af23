/*
 * Checks how the permitted range of a setting is worked out by SetRange(), InputRange_get() and
 * AlarmRange_get(). These take neither channel nor limits as arguments: they read the selected
 * channel, the item number and that channel's parameters from the single model behind shared(),
 * and leave the minimum, the maximum and the tenths flag there. So a test first fills the model,
 * then calls, then reads the model back. SetRange() also returns texts, whose decimal separator
 * follows the locale set before the call.
 */
#include "frame/datamodel.h"
#include "frame/settingranges.h"
#include "support/decimallocale.h"

#include <QtTest>

namespace {

// Not channel 0, so code that read the first channel instead of the selected one would miss the
// parameters set by the tests.
constexpr int Ch = 5;

// One table row: the model's input for a single edited item, then the expected result. ranges()
// narrows the input numbers to qint16, so a row has to keep them within -32768 to 32767.
struct RangeCase
{
    const char *tag;
    int item;
    // Stored as item 51. The codes 30 to 35 are DC inputs, whose limits come from the scaling
    // items; codes 0 to 29 have fixed limits, listed in inputTypeLimits_data().
    int inputType;
    // Stored as item 30 and used for DC inputs: with 2, the number 9999 reads 99.99. The rows with
    // -1, 7 and 9 expect plain numbers without a separator. Items with a fixed tenth, such as 12,
    // ignore it, so 1100 reads 110.0 even with 3 here.
    int decPoint;
    // High less low is the span used for alarms: 1370 and 200 give 1170. A span beyond 16 bits is
    // held at the nearest end, so -32768 less 32767, which is -65535, counts as -32768.
    int scaleHigh;  // item 28
    // The scaling items bound each other. Editing item 28 on a DC input with -500 here allows -500
    // to 9999; editing item 29 on input type 2 with a high limit of 800 allows -200 to 800, the
    // -200 coming from the type.
    int scaleLow;   // item 29
    // The top of the range while item 33 is edited, just as outLow is the bottom while item 32 is
    // edited: 20 there allows 20 to 105 or 20 to 100.
    int outHigh;    // item 32
    int outLow;     // item 33
    // Bit 0x0010 selects the wide output range, up to 105 and down to -5. Without it the range
    // ends at 100 and 0, also when 0x0008 is set.
    int outType;    // ChOutType
    // Actions 1, 2, 7 and 8 allow the span on both sides of 0, as -1370 to 1370. Actions 3 and 4
    // allow 0 up to the span, and 5, 6 and 10 the scaling limits themselves. The result is then
    // cut to -1999 at the bottom and 9999 at the top.
    int alarm1;     // item 39
    // Item 19 goes by this action and not by alarm1. The row with 3 and 1 tells them apart: 3
    // would give 0 to 1370, 1 gives -1370 to 1370.
    int alarm2;     // item 40
    // Chooses between 0 to 99 and 0 to 59 for the step time items 60, 68 and 76; the input type
    // has no influence there.
    bool hours;     // TimeEditHours
    int min;
    int max;
    // The expected flag, which is not the same as a decimal in the text. DC values with no decimal
    // place still expect true, as in "-1000 to 1000", and input type 36 expects false beside "0.0
    // to 100.0".
    bool tenths;
    // Plain numbers carry a blank in place of a plus sign, hence the two blanks in " 0 to  1000".
    // Numbers written with fixed decimals, and the step times, have no such blank. The difference
    // is part of the check.
    const char *limit;  // with a point for the decimal separator
};

const RangeCase rangeCases[] = {
    // item, type, dp, high, low, out high, out low, out type, a1, a2, hours -> min, max, tenths
    { "integral time", 14, 0, 0, 1370, 0, 100, 0, 0, 0, 0, false, 0, 1000, false, " 0 to  1000" },
    { "integral time on DC", 14, 31, 2, 1000, 0, 100, 0, 0, 0, 0, false, 0, 1000, false, " 0 to  1000" },
    { "derivative time", 15, 0, 0, 0, 0, 100, 0, 0, 0, 0, false, 0, 300, false, " 0 to  300" },
    { "proportional band", 12, 0, 0, 0, 0, 100, 0, 0, 0, 0, false, 0, 1100, true, "0.0 to 110.0" },
    { "proportional band on DC", 12, 31, 3, 0, 0, 100, 0, 0, 0, 0, false, 0, 1100, true, "0.0 to 110.0" },
    { "cooling band", 13, 0, 0, 0, 0, 100, 0, 0, 0, 0, false, 0, 100, true, "0.0 to 10.0" },
    { "main cycle", 16, 0, 0, 0, 0, 100, 0, 0, 0, 0, false, 1, 120, false, " 1 to  120" },
    { "cooling cycle", 17, 0, 0, 0, 0, 100, 0, 0, 0, 0, false, 1, 120, false, " 1 to  120" },
    { "sensor correction K", 26, 0, 0, 0, 0, 100, 0, 0, 0, 0, false, -1000, 1000, true, "-100.0 to 100.0" },
    { "sensor correction DC dp 2", 26, 31, 2, 0, 0, 100, 0, 0, 0, 0, false, -1000, 1000, true, "-10.00 to 10.00" },
    { "overlap DC dp 0", 27, 30, 0, 0, 0, 100, 0, 0, 0, 0, false, -1000, 1000, true, "-1000 to 1000" },
    { "overlap DC dp 9 plain", 27, 30, 9, 0, 0, 100, 0, 0, 0, 0, false, -1000, 1000, true, "-1000 to  1000" },
    { "PV filter", 31, 0, 0, 0, 0, 100, 0, 0, 0, 0, false, 0, 100, true, "0.0 to 10.0" },
    { "output high wide", 32, 0, 0, 0, 0, 100, 20, 0x0010, 0, 0, false, 20, 105, false, " 20 to  105" },
    { "output high narrow", 32, 0, 0, 0, 0, 100, 20, 0x0008, 0, 0, false, 20, 100, false, " 20 to  100" },
    { "output low wide", 33, 0, 0, 0, 0, 80, 0, 0x0018, 0, 0, false, -5, 80, false, "-5 to  80" },
    { "output low narrow", 33, 0, 0, 0, 0, 80, 0, 0, 0, 0, false, 0, 80, false, " 0 to  80" },
    { "hysteresis", 34, 0, 0, 0, 0, 100, 0, 0, 0, 0, false, 1, 1000, true, "0.1 to 100.0" },
    { "cooling hysteresis on DC", 38, 31, 3, 0, 0, 100, 0, 0, 0, 0, false, 1, 1000, true, "0.1 to 100.0" },
    { "alarm 1 hysteresis", 41, 0, 0, 0, 0, 100, 0, 0, 0, 0, false, 1, 1000, true, "0.1 to 100.0" },
    { "alarm 2 hysteresis", 42, 0, 0, 0, 0, 100, 0, 0, 0, 0, false, 1, 1000, true, "0.1 to 100.0" },
    { "alarm 1 delay", 43, 0, 0, 0, 0, 100, 0, 0, 0, 0, false, 0, 9999, false, " 0 to  9999" },
    { "alarm 2 delay", 44, 0, 0, 0, 0, 100, 0, 0, 0, 0, false, 0, 9999, false, " 0 to  9999" },
    { "anti-reset windup", 54, 0, 0, 0, 0, 100, 0, 0, 0, 0, false, 0, 100, false, " 0 to  100" },
    { "AT bias K", 53, 0, 0, 0, 0, 100, 0, 0, 0, 0, false, 0, 50, false, " 0 to  50" },
    { "AT bias JPt100", 53, 14, 0, 0, 0, 100, 0, 0, 0, 0, false, 0, 50, false, " 0 to  50" },
    { "AT bias K 0.1", 53, 1, 0, 0, 0, 100, 0, 0, 0, 0, false, 0, 500, true, "0.0 to 50.0" },
    { "AT bias Fahrenheit", 53, 15, 0, 0, 0, 100, 0, 0, 0, 0, false, 0, 100, false, " 0 to  100" },
    { "AT bias Fahrenheit 0.1", 53, 16, 0, 0, 0, 100, 0, 0, 0, 0, false, 0, 1000, true, "0.0 to 100.0" },
    { "AT bias DC", 53, 31, 1, 0, 0, 100, 0, 0, 0, 0, false, 0, 0, false, " 0 to  0" },
    { "set value K 0.1", 10, 1, 0, 4000, -1999, 100, 0, 0, 0, 0, false, -1999, 4000, true, "-199.9 to 400.0" },
    { "set value K", 10, 0, 0, 1370, 0, 100, 0, 0, 0, 0, false, 0, 1370, false, " 0 to  1370" },
    { "set value DC dp 2", 10, 33, 2, 9999, -1999, 100, 0, 0, 0, 0, false, -1999, 9999, true, "-19.99 to 99.99" },
    { "set value DC dp 1", 10, 31, 1, 1000, 0, 100, 0, 0, 0, 0, false, 0, 1000, true, "0.0 to 100.0" },
    { "set value DC dp 7 plain", 10, 31, 7, 9999, -1999, 100, 0, 0, 0, 0, false, -1999, 9999, true, "-1999 to  9999" },
    { "set value DC dp -1 plain", 10, 35, -1, 500, 0, 100, 0, 0, 0, 0, false, 0, 500, true, " 0 to  500" },
    { "set value type above DC", 10, 36, 1, 1000, 0, 100, 0, 0, 0, 0, false, 0, 1000, false, "0.0 to 100.0" },
    { "alarm 1 action 1", 18, 0, 0, 1370, 0, 100, 0, 0, 1, 0, false, -1370, 1370, false, "-1370 to  1370" },
    { "alarm 1 action 2", 18, 0, 0, 1370, 0, 100, 0, 0, 2, 0, false, -1370, 1370, false, "-1370 to  1370" },
    { "alarm 1 action 7", 18, 0, 0, 1370, 0, 100, 0, 0, 7, 0, false, -1370, 1370, false, "-1370 to  1370" },
    { "alarm 1 action 8", 18, 0, 0, 1370, 0, 100, 0, 0, 8, 0, false, -1370, 1370, false, "-1370 to  1370" },
    { "alarm 1 action 3", 18, 0, 0, 1370, 0, 100, 0, 0, 3, 0, false, 0, 1370, false, " 0 to  1370" },
    { "alarm 1 action 4", 18, 0, 0, 1370, 200, 100, 0, 0, 4, 0, false, 0, 1170, false, " 0 to  1170" },
    { "alarm 1 action 9", 18, 0, 0, 1370, 0, 100, 0, 0, 9, 0, false, 0, 1370, false, " 0 to  1370" },
    { "alarm 1 action 5", 18, 0, 0, 1370, 0, 100, 0, 0, 5, 0, false, 0, 1370, false, " 0 to  1370" },
    { "alarm 1 action 6", 18, 0, 0, 1370, -200, 100, 0, 0, 6, 0, false, -200, 1370, false, "-200 to  1370" },
    { "alarm 1 action 0", 18, 0, 0, 1370, 0, 100, 0, 0, 0, 0, false, 0, 1370, false, " 0 to  1370" },
    { "alarm 1 action 12", 18, 0, 0, 1370, 0, 100, 0, 0, 12, 0, false, 0, 1370, false, " 0 to  1370" },
    { "alarm 2 uses its own action", 19, 0, 0, 1370, 0, 100, 0, 0, 3, 1, false, -1370, 1370, false, "-1370 to  1370" },
    { "alarm span limited", 18, 0, 0, 9999, -1999, 100, 0, 0, 1, 0, false, -1999, 9999, false, "-1999 to  9999" },
    { "alarm limits limited", 19, 0, 0, 20000, -5000, 100, 0, 0, 1, 10, false, -1999, 9999, false, "-1999 to  9999" },
    { "alarm span wider than 16 bits", 18, 0, 0, 32767, -32768, 100, 0, 0, 1, 0, false, -1999, 9999, false, "-1999 to  9999" },
    { "alarm span of 16 bits, range", 18, 0, 0, 32767, -32768, 100, 0, 0, 3, 0, false, 0, 9999, false, " 0 to  9999" },
    { "alarm span below 16 bits", 18, 0, 0, -32768, 32767, 100, 0, 0, 1, 0, false, 32767, -32768, false, " 32767 to -32768" },
    { "alarm negative span, range", 18, 0, 0, -32768, 32767, 100, 0, 0, 4, 0, false, 0, -32768, false, " 0 to -32768" },
    { "alarm K 0.1", 18, 1, 0, 4000, -1999, 100, 0, 0, 5, 0, false, -1999, 4000, true, "-199.9 to 400.0" },
    { "alarm DC dp 1", 19, 31, 1, 1000, 0, 100, 0, 0, 0, 1, false, -1000, 1000, true, "-100.0 to 100.0" },
    { "scaling high DC", 28, 31, 0, 1000, -500, 100, 0, 0, 0, 0, false, -500, 9999, true, "-500 to 9999" },
    { "scaling high K", 28, 0, 0, 1000, 0, 100, 0, 0, 0, 0, false, 0, 1370, false, " 0 to  1370" },
    { "scaling high K 0.1", 28, 1, 0, 4000, -1999, 100, 0, 0, 0, 0, false, -1999, 4000, true, "-199.9 to 400.0" },
    { "scaling low DC dp 3", 29, 32, 3, 1000, 0, 100, 0, 0, 0, 0, false, -1999, 1000, true, "-1.999 to 1.000" },
    { "scaling low J", 29, 2, 0, 800, 0, 100, 0, 0, 0, 0, false, -200, 800, false, "-200 to  800" },
    { "scaling low unknown type", 29, 40, 0, 800, 0, 100, 0, 0, 0, 0, false, -1999, 800, false, "-1999 to 800" },
    { "step 1 value Pt100 0.1", 59, 11, 0, 8500, -1999, 100, 0, 0, 0, 0, false, -1999, 8500, true, "-199.9 to 850.0" },
    { "step 9 value DC dp 3", 75, 34, 3, 1000, 0, 100, 0, 0, 0, 0, false, 0, 1000, true, "0.000 to 1.000" },
    { "step 5 value R", 67, 3, 0, 1760, 0, 100, 0, 0, 0, 0, false, 0, 1760, false, " 0 to  1760" },
    { "step time hours", 60, 0, 0, 0, 0, 100, 0, 0, 0, 0, true, 0, 99, false, "0 to 99" },
    { "step time minutes", 76, 0, 0, 0, 0, 100, 0, 0, 0, 0, false, 0, 59, false, "0 to 59" },
    { "step time hours on DC", 68, 31, 2, 1000, 0, 100, 0, 0, 0, 0, true, 0, 99, false, "0 to 99" },
};

} // namespace

class TestSettingRanges : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void ranges_data();
    void ranges();
    void inputTypeLimits_data();
    void inputTypeLimits();
    void alarmLimitingOnly();
    void codedItemKeepsRange();
    void channelOutOfRangeChangesNothing();
};

// The tests set just the fields they need, so values from the row before must not linger in the
// shared model.
void TestSettingRanges::init()
{
    resetShared();
}

void TestSettingRanges::cleanup()
{
    restoreDecimalLocale();
}

// Runs the whole table once per locale. The row's index travels as test data, since a plain struct
// would first have to be declared to Qt's meta-type system.
void TestSettingRanges::ranges_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("index");
    for (const QString &locale : decimalLocaleNames()) {
        for (int i = 0; i < int(std::size(rangeCases)); ++i)
            QTest::addRow("%s %s", rangeCases[i].tag, qPrintable(locale)) << locale << i;
    }
}

void TestSettingRanges::ranges()
{
    QFETCH(QString, locale);
    QFETCH(int, index);
    const RangeCase &c = rangeCases[index];

    // Has to come before SetRange(), which formats the limits in the locale valid at that moment.
    useDecimalLocale(locale);
    DataModel &d = shared();
    d.SelCh = Ch;
    d.ItemNo = qint16(c.item);
    d.TimeEditHours = c.hours;
    d.RangeTenths = !c.tenths;  // step 1 must set it either way
    // A start value that has to be replaced by the item's own parameter.
    d.RangeNow = -12345;
    d.Para[Ch][51] = qint16(c.inputType);
    d.Para[Ch][30] = qint16(c.decPoint);
    // Where the edited item is itself one of these parameters, such as 28, the number stored here
    // is both an input to the range and the present value expected in RangeNow.
    d.Para[Ch][28] = qint16(c.scaleHigh);
    d.Para[Ch][29] = qint16(c.scaleLow);
    d.Para[Ch][32] = qint16(c.outHigh);
    d.Para[Ch][33] = qint16(c.outLow);
    d.Para[Ch][39] = qint16(c.alarm1);
    d.Para[Ch][40] = qint16(c.alarm2);
    d.ChOutType[Ch] = qint16(c.outType);

    // Not a number in any locale, so it comes back unchanged only if SetRange() hands the text
    // through without parsing it.
    const QString now = QStringLiteral("12,5 x");
    const RangeTexts texts = SetRange(now);

    QCOMPARE(int(d.RangeMin), c.min);
    QCOMPARE(int(d.RangeMax), c.max);
    QCOMPARE(d.RangeTenths, c.tenths);
    QCOMPARE(d.RangeNow, d.Para[Ch][c.item]);
    QCOMPARE(texts.Now_data, now);
    // The table writes a point; it is turned into the separator of the row's locale before
    // comparing.
    QCOMPARE(texts.Limit_data, withDecimalSeparator(QString::fromLatin1(c.limit)));
}

void TestSettingRanges::inputTypeLimits_data()
{
    QTest::addColumn<int>("inputType");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("min");
    // The index is the input type and each pair runs maximum, minimum, like the columns. Types
    // with a tenth hold ten times the displayed number: 4000 of type 1 reads 400.0. A new type
    // needs both this size and the loop bound raised.
    const int limits[30][2] = {
        { 1370, -200 }, { 4000, -1999 }, { 1000, -200 }, { 1760, 0 }, { 1760, 0 },
        { 1820, 0 }, { 800, -200 }, { 4000, -1999 }, { 1300, -200 }, { 1390, 0 },
        { 2315, 0 }, { 8500, -1999 }, { 5000, -1999 }, { 850, -200 }, { 500, -200 },
        { 2500, -320 }, { 7500, -1999 }, { 1800, -320 }, { 3200, 0 }, { 3200, 0 },
        { 3300, 0 }, { 1500, -320 }, { 7500, -1999 }, { 2300, -320 }, { 2500, 0 },
        { 4200, 0 }, { 9999, -1999 }, { 9000, -1999 }, { 1500, -300 }, { 900, -300 },
    };
    for (int t = 0; t < 30; ++t)
        QTest::addRow("type %d", t) << t << 10 << limits[t][0] << limits[t][1];
    // DC inputs and unknown codes: the scaling limits (800 and -50 here), or
    // -1999 to 9999 while a scaling limit is edited.
    QTest::newRow("DC, set value") << 30 << 10 << 800 << -50;
    // If the high limit were held to its own present 800, it could never be raised, so the scaling
    // items get the full range.
    QTest::newRow("DC, scaling high") << 35 << 28 << 9999 << -1999;
    QTest::newRow("DC, scaling low") << 33 << 29 << 9999 << -1999;
    QTest::newRow("type 36") << 36 << 53 << 800 << -50;
    QTest::newRow("type -1, scaling low") << -1 << 29 << 9999 << -1999;
}

void TestSettingRanges::inputTypeLimits()
{
    QFETCH(int, inputType);
    QFETCH(int, item);
    QFETCH(int, max);
    QFETCH(int, min);
    DataModel &d = shared();
    d.SelCh = Ch;
    d.ItemNo = qint16(item);
    d.Para[Ch][51] = qint16(inputType);
    d.Para[Ch][28] = 800;
    d.Para[Ch][29] = -50;
    // No row expects 1234, so a call that sets just the maximum fails.
    d.RangeMin = 1234;
    // Called directly, this gives the bare limits of the input type. SetRange() narrows them
    // further for items 28 and 29 by the opposite scaling limit.
    InputRange_get();
    QCOMPARE(int(d.RangeMax), max);
    QCOMPARE(int(d.RangeMin), min);
}

void TestSettingRanges::alarmLimitingOnly()
{
    DataModel &d = shared();
    d.SelCh = Ch;
    // Item 10 is no alarm value, so no span may be worked out. The scaling of 0 to 100 would show
    // in the result if it were; what remains is the cut to -1999 and 9999.
    d.ItemNo = 10;
    d.Para[Ch][28] = 100;
    d.Para[Ch][29] = 0;
    d.RangeMin = -5000;
    d.RangeMax = 20000;
    AlarmRange_get();
    QCOMPARE(int(d.RangeMin), -1999);
    QCOMPARE(int(d.RangeMax), 9999);
}

void TestSettingRanges::codedItemKeepsRange()
{
    DataModel &d = shared();
    d.SelCh = Ch;
    d.RangeMin = 7;
    d.RangeMax = 8;
    d.RangeTenths = true;
    // For these items SetRange() works out no limits: the 7 and 8 stored before stay and even
    // appear in the limit text, while the tenths flag is cleared.
    for (int item : { 11, 23, 30, 39, 40, 45, 50, 51, 52, 55, 20 }) {
        d.ItemNo = qint16(item);
        const RangeTexts texts = SetRange(QStringLiteral("Lock 1"));
        QCOMPARE(int(d.RangeMin), 7);
        QCOMPARE(int(d.RangeMax), 8);
        QCOMPARE(d.RangeTenths, false);
        QCOMPARE(texts.Now_data, QStringLiteral("Lock 1"));
        QCOMPARE(texts.Limit_data, QStringLiteral(" 7 to  8"));
    }
}

void TestSettingRanges::channelOutOfRangeChangesNothing()
{
    DataModel &d = shared();
    d.ItemNo = 12;
    d.RangeMin = 3;
    d.RangeMax = 4;
    d.RangeTenths = true;
    // The first number past the 80 channels and the first below 0. All three functions have to
    // turn back before they use it as an index into the parameters.
    for (int ch : { 80, -1 }) {
        d.SelCh = qint16(ch);
        const RangeTexts texts = SetRange(QStringLiteral("1.0"));
        InputRange_get();
        AlarmRange_get();
        QCOMPARE(int(d.RangeMin), 3);
        QCOMPARE(int(d.RangeMax), 4);
        // Still true, unlike for the coded items, so SetRange() must leave before it touches the
        // flag.
        QCOMPARE(d.RangeTenths, true);
        // Not even the text handed in is returned.
        QCOMPARE(texts.Now_data, QString());
        QCOMPARE(texts.Limit_data, QString());
    }
}

QTEST_APPLESS_MAIN(TestSettingRanges)
#include "tst_settingranges.moc"
