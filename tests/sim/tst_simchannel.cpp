// A simulated channel as a controller: control, status word, program,
// auto-tuning and the re-read request, on a clock the test steps.

#include "sim/simchannel.h"
#include "sim/simitemtable.h"

#include "frame/datamodel.h"

#include <QtTest>

// Each test builds its own SimChannel, so none depends on another. Items are addressed by their
// four-digit codes: write() goes through the checks a request meets and reports Done or NotNow,
// while force() sets items that a request may not write, such as the option word 00A1 or the PV
// 0080. Time passes only through advance(), in milliseconds.
class TestSimChannel : public QObject
{
    Q_OBJECT
private slots:
    void pvMovesTowardsSv_data();
    void pvMovesTowardsSv();
    void statusBits_data();
    void statusBits();
    void rereadBitClearedByPreparation();
    void programRunsItsSteps();
    void autoTuningEndsAndClearsItself();
};

static constexpr qint64 Minute = 60000;

void TestSimChannel::pvMovesTowardsSv_data()
{
    QTest::addColumn<int>("proportional");   // 0: ON/OFF
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("sv");
    QTest::newRow("PID heating") << 30 << 0 << 200;
    QTest::newRow("ON/OFF heating") << 0 << 0 << 200;
    // An SV below the ambient 25 is out of reach for heating alone, so this row needs the cooling
    // option.
    QTest::newRow("PID cooling below ambient") << 30 << OptCool << -20;
}

void TestSimChannel::pvMovesTowardsSv()
{
    QFETCH(int, proportional);
    QFETCH(int, option);
    QFETCH(int, sv);
    SimChannel ch;   // K input, PV at ambient 25
    ch.force("00A1", qint16(option));
    QCOMPARE(ch.write("0004", qint16(proportional)), SimChannel::Done);
    QCOMPARE(ch.write("0001", qint16(sv)), SimChannel::Done);
    const int start = ch.value("0080");
    QCOMPARE(start, 25);
    ch.advance(Minute / 2);
    const int half = ch.value("0080");
    QVERIFY2(std::abs(half - sv) < std::abs(start - sv), qPrintable(QString::number(half)));
    // Heating and cooling have separate output items, and the side of the start value on which SV
    // lies decides which one must be working.
    const QByteArray output = sv > start ? "0081" : "0082";
    QVERIFY(ch.value(output) > 0);
    for (int i = 0; i < 20; ++i) {
        ch.advance(Minute / 2);
        // ON/OFF control knows just the two output values 0 and 1000, with nothing between them at
        // any step.
        if (proportional == 0)
            QVERIFY(ch.value("0081") == 0 || ch.value("0081") == 1000);
    }
    // By now 10.5 minutes have passed: the first half minute and 20 more. The margin of 3 leaves
    // room for a PV that swings around SV.
    QVERIFY2(std::abs(ch.value("0080") - sv) <= 3, qPrintable(QString::number(ch.value("0080"))));
}

void TestSimChannel::statusBits_data()
{
    QTest::addColumn<int>("alarmType");
    QTest::addColumn<int>("alarmValue");
    QTest::addColumn<int>("pv");
    QTest::addColumn<int>("expected");   // within StAlarm1 | StOverscale | StUnderscale
    // SV 200 on a K input (-200 to 1370), alarm 1 fitted.
    QTest::newRow("high limit, above") << 1 << 20 << 221 << StAlarm1;
    // The limit types 1 to 4 count from SV: with a value of 20 the high limit is 220, so 221
    // raises the alarm and 219 does not. The low limit is 180 in the same way.
    QTest::newRow("high limit, below") << 1 << 20 << 219 << 0;
    QTest::newRow("low limit, below") << 2 << 20 << 179 << StAlarm1;
    QTest::newRow("high/low limits, below") << 3 << 20 << 179 << StAlarm1;
    QTest::newRow("high/low limits, inside") << 3 << 20 << 210 << 0;
    QTest::newRow("limit range, inside") << 4 << 20 << 210 << StAlarm1;
    // The process types compare PV with the alarm value itself, whatever SV is: 301 lies above
    // 300.
    QTest::newRow("process high") << 5 << 300 << 301 << StAlarm1;
    QTest::newRow("process low") << 6 << 100 << 99 << StAlarm1;
    // Same numbers as the first row, which does raise the alarm; only the standby type makes the
    // difference.
    QTest::newRow("standby holds off the first alarm") << 7 << 20 << 221 << 0;
    QTest::newRow("no alarm action") << 0 << 20 << 221 << 0;
    // One step outside the input range at either end; alarm type 0 keeps the alarm bit out of the
    // result.
    QTest::newRow("overscale") << 0 << 0 << 1371 << StOverscale;
    QTest::newRow("underscale") << 0 << 0 << -201 << StUnderscale;
}

void TestSimChannel::statusBits()
{
    QFETCH(int, alarmType);
    QFETCH(int, alarmValue);
    QFETCH(int, pv);
    QFETCH(int, expected);
    SimChannel ch;
    ch.force("00A1", OptAlarm1);
    ch.write("0001", 200);
    QCOMPARE(ch.write("0023", qint16(alarmType)), SimChannel::Done);
    QCOMPARE(ch.write("000B", qint16(alarmValue)), SimChannel::Done);
    // Without the hold, advance() would move PV towards SV and away from the value under test.
    ch.setPvHeld(true);
    ch.force("0080", qint16(pv));
    ch.advance(1000);
    QCOMPARE(ch.value("0080"), qint16(pv));
    // The mask leaves out the other status bits, which are not the subject here.
    QCOMPARE(ch.status() & (StAlarm1 | StOverscale | StUnderscale), expected);
}

void TestSimChannel::rereadBitClearedByPreparation()
{
    SimChannel ch;
    QVERIFY(!(ch.status() & StReread));
    // A new input type changes the scaling: the controller asks for a re-read.
    QCOMPARE(ch.write("0044", 1), SimChannel::Done);
    // Scaling high was not written: it followed the new input type by itself.
    QCOMPARE(ch.value("0018"), qint16(4000));
    QVERIFY(ch.status() & StReread);
    // Writing 0 is accepted but leaves the request standing; only the value 1 clears it.
    QCOMPARE(ch.write("0070", 0), SimChannel::Done);
    QVERIFY(ch.status() & StReread);
    QCOMPARE(ch.write("0070", 1), SimChannel::Done);
    QVERIFY(!(ch.status() & StReread));
    // The request can also be raised through the status word itself, and the same preparation
    // clears it.
    ch.force("0085", qint16(StReread));
    QVERIFY(ch.status() & StReread);
    QCOMPARE(ch.write("0070", 1), SimChannel::Done);
    QVERIFY(!(ch.status() & StReread));
}

void TestSimChannel::programRunsItsSteps()
{
    SimChannel ch;
    ch.force("00A1", OptAlarm1);
    ch.force("0023", 11);   // pattern end output
    ch.setProgramMode(true);
    // Step 1: 2 min at 100, step 2: none, step 3: 3 min at 150.
    ch.write(SimItemTable::stepSvCode(1), 100);
    ch.write(SimItemTable::stepTimeCode(1), 2);
    ch.write(SimItemTable::stepSvCode(3), 150);
    ch.write(SimItemTable::stepTimeCode(3), 3);
    QCOMPARE(ch.status() & (StProgMode | StProgRun), StProgMode);
    QCOMPARE(ch.value("0081"), qint16(0));

    // In program mode 0037 starts and resets the program; outside it, as in
    // autoTuningEndsAndClearsItself, the value 1 switches the output off.
    QCOMPARE(ch.write("0037", 1), SimChannel::Done);
    QCOMPARE(ch.status() & (StProgMode | StProgRun), StProgMode | StProgRun);
    QCOMPARE(ch.value("0086"), qint16(1));
    QCOMPARE(ch.value("0084"), qint16(2));
    // 61 of 120 seconds are gone and 59 remain, which 0084 shows as 1: the remaining minutes are
    // rounded up.
    ch.advance(Minute + 1000);
    QCOMPARE(ch.value("0086"), qint16(1));
    QCOMPARE(ch.value("0084"), qint16(1));
    QVERIFY(ch.value("0081") > 0);
    // Exactly 2 minutes in all. Step 2 has no time and is passed over, so the step number goes
    // from 1 straight to 3.
    ch.advance(Minute - 1000);
    QCOMPARE(ch.value("0086"), qint16(3));
    QCOMPARE(ch.value("0084"), qint16(3));
    ch.advance(3 * Minute);
    // The pattern end: stopped, its output on until the program is reset.
    QCOMPARE(ch.status() & (StProgRun | StAlarm1), StAlarm1);
    QCOMPARE(ch.value("0037"), qint16(0));
    QCOMPARE(ch.value("0084"), qint16(0));
    // 0037 already reads 0 after the pattern end, yet writing 0 again is what resets the program
    // and drops its output.
    QCOMPARE(ch.write("0037", 0), SimChannel::Done);
    ch.advance(100);
    QCOMPARE(ch.status() & (StProgRun | StAlarm1), 0);
}

void TestSimChannel::autoTuningEndsAndClearsItself()
{
    SimChannel ch;
    ch.setAutoTuningMs(20000);
    ch.write("0001", 200);
    ch.write("0037", 1);   // output off: no auto-tuning
    QCOMPARE(ch.write("0003", 1), SimChannel::NotNow);
    ch.write("0037", 0);
    // The constants before tuning, kept to show at the end that tuning has replaced them.
    const qint16 p = ch.value("0004");
    const qint16 i = ch.value("0006");
    const qint16 d = ch.value("0007");
    QCOMPARE(ch.write("0003", 1), SimChannel::Done);
    QCOMPARE(ch.value("0003"), qint16(1));
    QVERIFY(ch.status() & StATRun);
    // While tuning runs, the output cannot be switched off.
    QCOMPARE(ch.write("0037", 1), SimChannel::NotNow);
    // Stops 100 ms short of the 20000 set above, so that the next step hits the end exactly.
    ch.advance(19900);
    QVERIFY(ch.status() & StATRun);
    ch.advance(100);
    QCOMPARE(ch.value("0003"), qint16(0));
    QVERIFY(!(ch.status() & StATRun));
    QVERIFY(ch.value("0004") != p);
    QVERIFY(ch.value("0006") != i);
    QVERIFY(ch.value("0007") != d);
    // A proportional band of 0 would mean ON/OFF control, which tuning must not leave behind.
    QVERIFY(ch.value("0004") > 0);
}

QTEST_APPLESS_MAIN(TestSimChannel)
#include "tst_simchannel.moc"
