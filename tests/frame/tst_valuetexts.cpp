/*
 * Checks the texts that DispData, DispAllData and AlarmTypeText give for raw item values. The
 * cases stand in tables, and the _data methods turn them into rows; all but the alarm table are
 * repeated for each decimal locale. A test method then fills the shared data model, writes the raw
 * value after the settings it depends on and compares the text. Model, default locale and text
 * language are shared state, so init resets the model and sets English before a row, and cleanup
 * puts locale and language back.
 */
#include "frame/inputrange.h"
#include "frame/datamodel.h"
#include "frame/restext.h"
#include "frame/valuetexts.h"
#include "support/decimallocale.h"

#include <QtTest>

namespace {

// A channel other than 0: code that ignored its channel argument and read channel 0 would miss the
// values the tests put here.
constexpr int Ch = 3;

// Puts raw value v of item into the place that DispData reads it from.
void setRaw(int item, qint16 v)
{
    DataModel &d = shared();
    // The items with a case of their own live in separate arrays indexed by channel; the rest go
    // to Para, indexed by channel and then item. A value put into Para for item 0, say, would not
    // reach DispData, and the text would be made from the reset model.
    switch (item) {
    case 0: d.PvRaw[Ch] = v; break;
    case 1: d.Mv1Raw[Ch] = v; break;
    case 2: d.Mv2Raw[Ch] = v; break;
    case 4: d.ChStatus[Ch] = v; break;
    case 5: d.ProStep[Ch] = v; break;
    case 7: d.ChOption[Ch] = v; break;
    case 8: d.ChOutType[Ch] = v; break;
    case 58: d.ProTime[Ch] = v; break;
    default: d.Para[Ch][item] = v; break;
    }
}

// One row for numbers(): a raw value with the channel settings that decide how it is scaled or
// whether it shows at all. The int fields are narrowed to qint16 when stored, so they have to stay
// within -32768 to 32767.
struct NumberCase
{
    const char *tag;
    int item;
    int inputType;
    int decPoint;
    // Items 13, 17, 38, 41 and 42 show "0" while their option bit is clear, whatever the raw
    // value. Item 42 without OptAlarm2 still gives "0" with decPoint 9, not an empty text.
    int option;   // ChOption
    // Either 0x0008 or 0x0010 makes item 16 show "0"; 0x0021 contains neither bit and leaves 20 as
    // it is.
    int outType;  // ChOutType
    int raw;
    const char *expected;  // with a point for the decimal separator
};

// PV 1234 reads "1234" for type 0, "123.4" for type 1 and "12.34" for type 31 with two decimals; 5
// or -1 decimals give an empty text. Types outside 30 to 35 differ by item: type 36 leaves PV
// whole, but item 27 still applies decPoint and turns 25 into "0.025". Times are split by 60:
// 32767 = 546 * 60 + 7 gives "546:07". For -32768 the magnitude 32768 does not fit a qint16, so
// "-546:08" needs a wider type.
const NumberCase numberCases[] = {
    { "PV K 0.1", 0, 1, 0, 0, 0, 1234, "123.4" },
    { "PV K", 0, 0, 0, 0, 0, 1234, "1234" },
    { "PV DC dp 2", 0, 31, 2, 0, 0, 1234, "12.34" },
    { "PV DC dp 5", 0, 31, 5, 0, 0, 1234, "" },
    { "PV DC dp -1", 0, 30, -1, 0, 0, 1234, "" },
    { "PV negative tenths", 0, 7, 0, 0, 0, -5, "-0.5" },
    { "PV negative DC dp 3", 0, 30, 3, 0, 0, -5, "-0.005" },
    { "PV DC dp 3 low end", 0, 35, 3, 0, 0, -1999, "-1.999" },
    { "PV DC dp 0", 0, 32, 0, 0, 0, -15, "-15" },
    { "PV DC dp 2 small", 0, 33, 2, 0, 0, 5, "0.05" },
    { "PV DC dp 1 zero", 0, 34, 1, 0, 0, 0, "0.0" },
    { "PV tenths top", 0, 26, 0, 0, 0, 4000, "400.0" },
    { "PV K lowest", 0, 0, 0, 0, 0, -32768, "-32768" },
    { "PV tenths lowest", 0, 11, 0, 0, 0, -32768, "-3276.8" },
    { "PV DC dp 3 highest", 0, 30, 3, 0, 0, 32767, "32.767" },
    { "PV type above DC", 0, 36, 2, 0, 0, 1234, "1234" },
    { "PV negative type", 0, -1, 2, 0, 0, 1234, "1234" },
    { "PV Fahrenheit", 0, 15, 0, 0, 0, -320, "-320" },
    { "MV1", 1, 0, 0, 0, 0, 555, "55.5" },
    { "MV2 negative", 2, 31, 3, 0, 0, -50, "-5.0" },
    { "PV filter", 31, 0, 0, 0, 0, 5, "0.5" },
    { "prop band on DC", 12, 31, 2, 0, 0, 25, "2.5" },
    { "cooling band with cooling", 13, 0, 0, OptCool, 0, 25, "2.5" },
    { "cooling band without cooling", 13, 0, 0, OptAlarm1, 0, 25, "0" },
    { "integral time on tenths", 14, 1, 0, 0, 0, 1234, "1234" },
    { "program step", 5, 1, 0, 0, 0, 3, "3" },
    { "AT", 11, 31, 2, 0, 0, 1, "1" },
    { "output low negative", 33, 0, 0, 0, 0, -5, "-5" },
    { "cycle with 0x0008", 16, 0, 0, 0, 0x0008, 20, "0" },
    { "cycle with 0x0010", 16, 0, 0, 0, 0x0010, 20, "0" },
    { "cycle with other bits", 16, 0, 0, 0, 0x0021, 20, "20" },
    { "cooling cycle with cooling", 17, 0, 0, OptCool, 0, 20, "20" },
    { "cooling cycle without cooling", 17, 0, 0, 0, 0, 20, "0" },
    { "sensor correction K", 26, 0, 0, 0, 0, 25, "2.5" },
    { "sensor correction Fahrenheit", 26, 29, 3, 0, 0, -25, "-2.5" },
    { "sensor correction DC dp 2", 26, 31, 2, 0, 0, 25, "0.25" },
    { "overlap DC dp 0", 27, 30, 0, 0, 0, 25, "25" },
    { "overlap DC dp 9", 27, 30, 9, 0, 0, 25, "" },
    { "overlap type above DC", 27, 36, 3, 0, 0, 25, "0.025" },
    { "overlap negative type", 27, -1, 1, 0, 0, 25, "2.5" },
    { "hysteresis K", 34, 0, 0, 0, 0, 25, "2.5" },
    { "cooling hysteresis with cooling", 38, 0, 0, OptCool, 0, 25, "2.5" },
    { "cooling hysteresis without cooling", 38, 0, 0, OptAlarm1 | OptAlarm2, 0, 25, "0" },
    { "alarm 1 hysteresis with alarm 1", 41, 31, 1, OptAlarm1, 0, 25, "2.5" },
    { "alarm 1 hysteresis without alarm 1", 41, 31, 1, OptAlarm2, 0, 25, "0" },
    { "alarm 2 hysteresis with alarm 2", 42, 0, 0, OptAlarm2, 0, 25, "2.5" },
    { "alarm 2 hysteresis without alarm 2", 42, 31, 9, OptAlarm1, 0, 25, "0" },
    { "set value K", 10, 0, 1, 0, 0, 1234, "1234" },
    { "set value JPt100 0.1", 10, 12, 0, 0, 0, 1234, "123.4" },
    { "set value DC dp 1", 10, 30, 1, 0, 0, 1234, "123.4" },
    { "alarm 1 value T 0.1", 18, 7, 0, 0, 0, -1999, "-199.9" },
    { "scaling high DC dp 3", 28, 35, 3, 0, 0, 9999, "9.999" },
    { "AT bias Pt100 0.1", 53, 27, 0, 0, 0, 500, "50.0" },
    { "step 1 set value", 59, 22, 0, 0, 0, -1999, "-199.9" },
    { "step 9 set value DC", 75, 33, 2, 0, 0, 100, "1.00" },
    { "status word", 4, 0, 0, 0, 0, 0x1000, "4096" },
    { "item without a code", 20, 16, 0, 0, 0, 77, "7.7" },
    { "remaining time 0", 58, 0, 0, 0, 0, 0, "00:00" },
    { "remaining time 599", 58, 1, 0, 0, 0, 599, "09:59" },
    { "remaining time 6000", 58, 0, 0, 0, 0, 6000, "100:00" },
    { "step 1 time 90", 60, 31, 2, 0, 0, 90, "01:30" },
    { "step 5 time 5", 68, 0, 0, 0, 0, 5, "00:05" },
    { "step 9 time highest", 76, 0, 0, 0, 0, 32767, "546:07" },
    { "negative time", 62, 0, 0, 0, 0, -90, "-01:30" },
    { "negative time under an hour", 74, 0, 0, 0, 0, -30, "-00:30" },
    { "lowest time", 64, 0, 0, 0, 0, -32768, "-546:08" },
};

// One row for codedItems(), where the raw value selects a text instead of being scaled. The text
// is compared as it stands, so "XXX.X" has to keep its point under a locale with a decimal comma
// too.
struct CodedCase
{
    const char *tag;
    int item;
    int raw;
    int status;        // ChStatus
    const char *text;  // the English text, or the literal
};

// Lock, decimal point, alarm action and output values outside their lists give an empty text,
// whereas items 50 and 52 show their second text for every value tried other than 0, so 7 and -1
// both read as used. Item 45 has two sets of texts: StProgMode selects the program set, while
// StProgRun alone leaves "Control output OFF".
const CodedCase codedCases[] = {
    { "lock 0", 23, 0, 0, "Unlock" },
    { "lock 1", 23, 1, 0, "Lock 1" },
    { "lock 2", 23, 2, 0, "Lock 2" },
    { "lock 3", 23, 3, 0, "Lock 3" },
    { "lock 4", 23, 4, 0, "" },
    { "lock -1", 23, -1, 0, "" },
    { "decimal point 0", 30, 0, 0, "XXXX." },
    { "decimal point 1", 30, 1, 0, "XXX.X" },
    { "decimal point 2", 30, 2, 0, "XX.XX" },
    { "decimal point 3", 30, 3, 0, "X.XXX" },
    { "decimal point 4", 30, 4, 0, "" },
    { "decimal point -1", 30, -1, 0, "" },
    { "alarm 1 action 3", 39, 3, 0, "High/Low limits alarm" },
    { "alarm 2 action 7", 40, 7, 0, "High limit alarm with standby" },
    { "alarm 2 action 12", 40, 12, 0, "" },
    { "output 0", 45, 0, 0, "Control output ON" },
    { "output 1", 45, 1, StProgRun, "Control output OFF" },
    { "output 2", 45, 2, 0, "" },
    { "program output 0", 45, 0, StProgMode, "Programmable controller function" },
    { "program output 1", 45, 1, StProgMode | StProgRun, "OUT/OFF function" },
    { "program output -1", 45, -1, StProgMode, "" },
    { "alarm hold 0", 50, 0, 0, "Alarm HOLD [Not used]" },
    { "alarm hold 1", 50, 1, 0, "Alarm HOLD [Used]" },
    { "alarm hold 7", 50, 7, 0, "Alarm HOLD [Used]" },
    { "alarm hold -1", 50, -1, 0, "Alarm HOLD [Used]" },
    { "action 0", 52, 0, 0, "Heating(reverse)" },
    { "action 1", 52, 1, 0, "Cooling(direct)" },
    { "action 5", 52, 5, 0, "Cooling(direct)" },
};

struct AllCase
{
    const char *tag;
    int item;
    // The test also stores raw + 1 in each channel as a qint16, so a row with 32767 would wrap
    // there to -32768.
    int raw;
    const char *text;  // the English text, a literal or a number text
};

// Numbers come out unscaled here: item 12 shows -5 as "-5", where DispData turns 25 into "2.5" for
// a single channel. Item 45 keeps the control output texts although the test puts the channels in
// program mode.
const AllCase allCases[] = {
    { "set value unscaled", 10, 1234, "1234" },
    { "proportional band unscaled", 12, -5, "-5" },
    { "scaling high unscaled", 28, 9999, "9999" },
    { "AT unscaled", 11, 1, "1" },
    { "step value", 57, -32768, "-32768" },
    { "lock 2", 23, 2, "Lock 2" },
    { "lock 5", 23, 5, "" },
    { "decimal point 1", 30, 1, "XXX.X" },
    { "alarm action 3", 39, 3, "High/Low limits alarm" },
    { "alarm action 10", 40, 10, "Unsettable: Pattern end output" },
    { "output 0 never program texts", 45, 0, "Control output ON" },
    { "output 1 never program texts", 45, 1, "Control output OFF" },
    { "output 3", 45, 3, "" },
    { "alarm hold 0", 50, 0, "Alarm HOLD [Not used]" },
    { "alarm hold 2", 50, 2, "Alarm HOLD [Used]" },
    { "action 1", 52, 1, "Cooling(direct)" },
};

struct AlarmCase
{
    int code;
    const char *text;  // the English text
};

// Codes 0 to 11 have a text. 12 is the first past the end, and -1 and 32767 lie where a lookup
// without a range check would read outside its table.
const AlarmCase alarmCases[] = {
    { 0, "No alarm action" },
    { 1, "High limit alarm" },
    { 2, "Low limit alarm" },
    { 3, "High/Low limits alarm" },
    { 4, "High/Low limit range alarm" },
    { 5, "Process high alarm" },
    { 6, "Process low alarm" },
    { 7, "High limit alarm with standby" },
    { 8, "Low limit alarm with standby" },
    { 9, "High/Low limits alarm with standby" },
    { 10, "Unsettable: Pattern end output" },
    { 11, "Pattern end output" },
    { 12, "" },
    { -1, "" },
    { 32767, "" },
};

} // namespace

class TestValueTexts : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void numbers_data();
    void numbers();
    void codedItems_data();
    void codedItems();
    void allChannelsSet_data();
    void allChannelsSet();
    void alarmTypes_data();
    void alarmTypes();

    void unitAndInputType();
    void outOfRangeGivesEmptyText_data();
    void outOfRangeGivesEmptyText();
};

// Qt Test calls this before each data row, so nothing a row writes into the shared model reaches
// the next one. English is fixed because the tables hold the English texts.
void TestValueTexts::init()
{
    resetShared();
    setResTextLanguage(ResLanguage::English);
}

// Runs after a failed row as well, so neither a decimal comma nor the forced language leaks into
// later tests.
void TestValueTexts::cleanup()
{
    restoreDecimalLocale();
    setResTextLanguage(ResLanguage::System);
}

void TestValueTexts::numbers_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("inputType");
    QTest::addColumn<int>("decPoint");
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("outType");
    QTest::addColumn<int>("raw");
    QTest::addColumn<QString>("expected");
    for (const QString &locale : decimalLocaleNames()) {
        for (const NumberCase &c : numberCases) {
            QTest::addRow("%s %s", c.tag, qPrintable(locale))
                    << locale << c.item << c.inputType << c.decPoint << c.option << c.outType
                    << c.raw << QString::fromUtf8(c.expected);
        }
    }
}

void TestValueTexts::numbers()
{
    QFETCH(QString, locale);
    QFETCH(int, item);
    QFETCH(int, inputType);
    QFETCH(int, decPoint);
    QFETCH(int, option);
    QFETCH(int, outType);
    QFETCH(int, raw);
    QFETCH(QString, expected);

    useDecimalLocale(locale);
    // Confirms that the locale is really in force. Without this, a switch that did nothing could
    // let the de_DE rows pass while they still compare points.
    QCOMPARE(QLocale().decimalPoint(),
             locale == QLatin1String("de_DE") ? QStringLiteral(",") : QStringLiteral("."));
    DataModel &d = shared();
    d.Para[Ch][51] = qint16(inputType);
    d.Para[Ch][30] = qint16(decPoint);
    d.ChOption[Ch] = qint16(option);
    d.ChOutType[Ch] = qint16(outType);
    setRaw(item, qint16(raw));

    QCOMPARE(DispData(item, Ch), withDecimalSeparator(expected));
}

void TestValueTexts::codedItems_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("raw");
    QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
    for (const QString &locale : decimalLocaleNames()) {
        for (const CodedCase &c : codedCases) {
            QTest::addRow("%s %s", c.tag, qPrintable(locale))
                    << locale << c.item << c.raw << c.status
                    << QString::fromUtf8(c.text);
        }
    }
}

void TestValueTexts::codedItems()
{
    QFETCH(QString, locale);
    QFETCH(int, item);
    QFETCH(int, raw);
    QFETCH(int, status);
    QFETCH(QString, text);

    useDecimalLocale(locale);
    DataModel &d = shared();
    d.Para[Ch][51] = 31;  // DC with one decimal: coded items ignore it
    d.Para[Ch][30] = 1;
    d.ChStatus[Ch] = qint16(status);
    // Has to follow the settings above: the rows of item 30 share Para[Ch][30] with the decimal
    // point, and their raw value must replace the 1.
    setRaw(item, qint16(raw));

    QCOMPARE(DispData(item, Ch), text);
}

void TestValueTexts::allChannelsSet_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("raw");
        QTest::addColumn<QString>("text");
    for (const QString &locale : decimalLocaleNames()) {
        for (const AllCase &c : allCases) {
            QTest::addRow("%s %s", c.tag, qPrintable(locale))
                    << locale << c.item << c.raw << QString::fromUtf8(c.text);
        }
    }
}

void TestValueTexts::allChannelsSet()
{
    QFETCH(QString, locale);
    QFETCH(int, item);
    QFETCH(int, raw);
    QFETCH(QString, text);

    useDecimalLocale(locale);
    DataModel &d = shared();
    // Every channel a tenths input in program mode: the page set follows none.
    for (int ch = 0; ch < ChannelCount; ++ch) {
        d.Para[ch][51] = 1;
        d.ChStatus[ch] = StProgMode;
        // One more than the page set's value, so that reading a channel by mistake shows: with
        // 1234 in AllPara the channels hold 1235, which as tenths would read "123.5".
        d.Para[ch][item] = qint16(raw + 1);
    }
    d.AllPara[item] = qint16(raw);

    QCOMPARE(DispAllData(item), text);
}

void TestValueTexts::alarmTypes_data()
{
    QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
    for (const AlarmCase &c : alarmCases)
        QTest::addRow("code %d", c.code) << c.code << QString::fromUtf8(c.text);
}

void TestValueTexts::alarmTypes()
{
    QFETCH(int, code);
    QFETCH(QString, text);

    QCOMPARE(AlarmTypeText(code), text);
    // Both alarm action items show the same texts.
    shared().Para[Ch][39] = qint16(code);
    shared().Para[Ch][40] = qint16(code);
    QCOMPARE(DispData(39, Ch), text);
    QCOMPARE(DispData(40, Ch), text);
}

void TestValueTexts::unitAndInputType()
{
    DataModel &d = shared();
    d.UnitText[Ch] = QStringLiteral("kPa");
    d.Para[Ch][51] = 31;
    QCOMPARE(DispData(55, Ch), QStringLiteral("kPa"));
    d.Para[Ch][51] = 9;
    // This comparison would also hold if both calls gave an empty text, so the next check pins the
    // start of the range for type 9.
    QCOMPARE(DispData(51, Ch), MakeRange(Ch));
    QVERIFY(DispData(51, Ch).startsWith(QLatin1String("0 to 1390 ")));
}

void TestValueTexts::outOfRangeGivesEmptyText_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("ch");
    QTest::newRow("item 77") << 77 << 0;
    QTest::newRow("item -1") << -1 << 0;
    QTest::newRow("channel 80") << 0 << 80;
    QTest::newRow("channel -1") << 10 << -1;
    QTest::newRow("both") << 32767 << -32768;
}

void TestValueTexts::outOfRangeGivesEmptyText()
{
    QFETCH(int, item);
    QFETCH(int, ch);
    // Gives item 0 a visible value on each channel, so a bad channel number that was clamped to a
    // real one would show a number instead of the empty text.
    for (int c = 0; c < ChannelCount; ++c)
        shared().PvRaw[c] = 5;
    QCOMPARE(DispData(item, ch), QString());
    // The rows with a bad channel use items 0 and 10, which DispAllData accepts, so it is asked
    // only when the item itself is out of range.
    if (item < 0 || item >= ItemCount)
        QCOMPARE(DispAllData(item), QString());
}

QTEST_APPLESS_MAIN(TestValueTexts)
#include "tst_valuetexts.moc"
