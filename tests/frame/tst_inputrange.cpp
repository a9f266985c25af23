/*
 * Checks the range text that MakeRange builds for a channel from its parameters in the shared
 * data. Input types 0 to 29 give fixed sensor texts, types 30 to 35 give the channel's own scale
 * limits followed by the DC signal, and other types give an empty text. The table-driven tests
 * repeat their rows for each decimal locale, since scaled limits follow the locale's separator and
 * sensor texts don't. Parameters, language and locale have to be in place before MakeRange is
 * called.
 */
#include "frame/inputrange.h"
#include "frame/datamodel.h"
#include "frame/restext.h"
#include "support/decimallocale.h"

#include <QtTest>

namespace {

// The last valid channel, so the sensor and DC rows also exercise the upper end of the parameter
// table.
constexpr int Ch = 79;

// The input-range texts in English.
const char *const sensorTexts[30] = {
    "-200 to 1370 deg.C K",
    "-199.9 to 400.0 deg.C K",
    "-200 to 1000 deg.C J",
    "0 to 1760 deg.C R",
    "0 to 1760 deg.C S",
    "0 to 1820 deg.C B",
    "-200 to 800 deg.C E",
    "-199.9 to 400.0 deg.C T",
    "-200 to 1300 deg.C N",
    "0 to 1390 deg.C PL-2",
    "0 to 2315 deg.C C(W/Re5-26)",
    "-199.9 to 850.0 deg.C Pt100",
    "-199.9 to 500.0 deg.C JPt100",
    "-200 to 850 deg.C Pt100",
    "-200 to 500 deg.C JPt100",
    "-320 to 2500 deg.F K",
    "-199.9 to 750.0 deg.F K",
    "-320 to 1800 deg.F J",
    "0 to 3200 deg.F R",
    "0 to 3200 deg.F S",
    "0 to 3300 deg.F B",
    "-320 to 1500 deg.F E",
    "-199.9 to 750.0 deg.F T",
    "-320 to 2300 deg.F N",
    "0 to 2500 deg.F PL-2",
    "0 to 4200 deg.F C(W/Re5-26)",
    "-199.9 to 999.9 deg.F Pt100",
    "-199.9 to 900.0 deg.F JPt100",
    "-300 to 1500 deg.F Pt100",
    "-300 to 900 deg.F JPt100",
};

} // namespace

class TestInputRange : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void sensorInputs_data();
    void sensorInputs();
    void dcInputs_data();
    void dcInputs();
    void japaneseUnit();
    void channelOutOfRange();
};

// Runs before every data row, so no parameter of one row is left for the next.
void TestInputRange::init()
{
    resetShared();
    setResTextLanguage(ResLanguage::English);
}

// Runs even when a comparison has failed, so a changed locale or language doesn't reach the
// following row.
void TestInputRange::cleanup()
{
    restoreDecimalLocale();
    setResTextLanguage(ResLanguage::System);
}

void TestInputRange::sensorInputs_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("inputType");
    QTest::addColumn<QString>("expected");
    for (const QString &locale : decimalLocaleNames()) {
        // The sensor ranges are fixed texts, with a point whatever the locale.
        for (int t = 0; t < 30; ++t)
            QTest::addRow("type %d %s", t, qPrintable(locale))
                    << locale << t << QString::fromLatin1(sensorTexts[t]);
        // Types outside the table give an empty text: 36 is the first after the DC types, -1 lies
        // below the first sensor, and 32767 is the largest value the 16-bit parameter can hold.
        QTest::addRow("type 36 %s", qPrintable(locale)) << locale << 36 << QString();
        QTest::addRow("type -1 %s", qPrintable(locale)) << locale << -1 << QString();
        QTest::addRow("type 32767 %s", qPrintable(locale)) << locale << 32767 << QString();
    }
}

void TestInputRange::sensorInputs()
{
    QFETCH(QString, locale);
    QFETCH(int, inputType);
    QFETCH(QString, expected);
    useDecimalLocale(locale);
    shared().Para[Ch][51] = qint16(inputType);
    shared().Para[Ch][30] = 2;  // the decimal point plays no part for sensors
    QCOMPARE(MakeRange(Ch), expected);
}

void TestInputRange::dcInputs_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("inputType");
    QTest::addColumn<int>("decPoint");
    QTest::addColumn<int>("scaleLow");
    QTest::addColumn<int>("scaleHigh");
    QTest::addColumn<QString>("expected");  // with a point for the decimal separator
    for (const QString &locale : decimalLocaleNames()) {
        auto row = [&](const char *tag, int type, int dp, int low, int high, const char *text) {
            QTest::addRow("%s %s", tag, qPrintable(locale))
                    << locale << type << dp << low << high << QString::fromLatin1(text);
        };
        row("4 to 20mA dp 0", 30, 0, -1999, 9999, "-1999 to 9999 DC 4 to 20mA");
        // The decimal point only moves the separator in the stored integer: 1000 with one decimal
        // reads 100.0, and 0 still shows its decimal as 0.0.
        row("0 to 20mA dp 1", 31, 1, 0, 1000, "0.0 to 100.0 DC 0 to 20mA");
        // Only 0 to 3 decimals are known. With 4, or with -1 below, both limits come out empty
        // while the words around them stay, hence the leading space and the two spaces after "to".
        row("0 to 20mA dp 4", 31, 4, 0, 1000, " to  DC 0 to 20mA");
        row("0 to 1V dp 3", 32, 3, 0, 1000, "0.000 to 1.000 DC 0 to 1V");
        row("0 to 5V dp 2", 33, 2, -1999, 9999, "-19.99 to 99.99 DC 0 to 5V");
        // Values smaller than one unit keep a leading zero: -5 with one decimal reads -0.5.
        row("1 to 5V dp 1", 34, 1, -5, 5, "-0.5 to 0.5 DC 1 to 5V");
        row("0 to 10V dp -1", 35, -1, 0, 100, " to  DC 0 to 10V");
        row("0 to 10V dp 0", 35, 0, 0, 100, "0 to 100 DC 0 to 10V");
    }
}

void TestInputRange::dcInputs()
{
    QFETCH(QString, locale);
    QFETCH(int, inputType);
    QFETCH(int, decPoint);
    QFETCH(int, scaleLow);
    QFETCH(int, scaleHigh);
    QFETCH(QString, expected);
    useDecimalLocale(locale);
    DataModel &d = shared();
    d.Para[Ch][51] = qint16(inputType);
    d.Para[Ch][30] = qint16(decPoint);
    // Parameter 29 is the low limit and 28 the high one, the reverse of their order in the text.
    d.Para[Ch][29] = qint16(scaleLow);
    d.Para[Ch][28] = qint16(scaleHigh);
    // The expected texts are written with a point; it is replaced by the separator of the row's
    // locale just before the comparison.
    QCOMPARE(MakeRange(Ch), withDecimalSeparator(expected));
}

void TestInputRange::japaneseUnit()
{
    setResTextLanguage(ResLanguage::Japanese);
    // The expected text below is built from this same message, so an empty message would match
    // itself; this check rules that out.
    QVERIFY(!ResText(215, ResLanguage::Japanese).isEmpty());
    shared().Para[Ch][51] = 0;
    QCOMPARE(MakeRange(Ch), QStringLiteral("-200 to 1370 ") + ResText(215, ResLanguage::Japanese)
             + QStringLiteral(" K"));
    // Type 24 also takes its sensor name from a message, 565, while the "K" of type 0 is the same
    // letter in both languages.
    shared().Para[Ch][51] = 24;
    QCOMPARE(MakeRange(Ch), QStringLiteral("0 to 2500 ") + ResText(216, ResLanguage::Japanese)
             + QStringLiteral(" ") + ResText(565, ResLanguage::Japanese));
}

void TestInputRange::channelOutOfRange()
{
    // Every real channel gets a type with a non-empty text, so an index wrongly mapped to one of
    // them would show up. The empty results come from the channel check alone.
    for (int ch = 0; ch < ChannelCount; ++ch)
        shared().Para[ch][51] = 0;
    QCOMPARE(MakeRange(80), QString());
    QCOMPARE(MakeRange(-1), QString());
}

QTEST_APPLESS_MAIN(TestInputRange)
#include "tst_inputrange.moc"
