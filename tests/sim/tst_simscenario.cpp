// Setting up the simulated installation: the built-in one, scenario files
// and the commands on standard input.

#include "sim/simcommand.h"
#include "sim/siminstallation.h"
#include "sim/simscenario.h"

#include "frame/datamodel.h"

#include <QSet>
#include <QtTest>

// Each test starts from a fresh SimInstallation and fills it through applyDefaults(), a JSON
// scenario or a command line. The two tables of bad input expect the call to return false with an
// error text.
class TestSimScenario : public QObject
{
    Q_OBJECT
private slots:
    void defaultInstallation();
    void scenarioSetsChannels();
    void badScenario_data();
    void badScenario();
    void badCommand_data();
    void badCommand();
};

void TestSimScenario::defaultInstallation()
{
    SimInstallation inst;
    SimScenario::applyDefaults(&inst);
    int answering = 0;
    int cooling = 0;
    int alarms = 0;
    int program = 0;
    QSet<int> inputTypes;
    for (int ch = 0; ch < SimInstallation::AddressCount; ++ch) {
        if (!inst.isAnswering(ch))
            continue;
        ++answering;
        const SimChannel &c = inst.channel(ch);
        // An identification of 0 stands for a channel that is not fitted, which the built-in
        // installation must not contain among its answering channels.
        QVERIFY(c.value("0000") != 0);
        inputTypes.insert(c.value("0044"));
        // The comparison yields 0 or 1, so the sum counts the channels that have the option.
        cooling += (c.value("00A1") & OptCool) != 0;
        // A channel with both alarms counts once.
        alarms += (c.value("00A1") & (OptAlarm1 | OptAlarm2)) != 0;
        program += (c.status() & StProgMode) != 0;
        const qint16 sv = c.value("0001");
        // The SV has to lie within the scaling, 0019 being its low end and 0018 its high end, as a
        // written SV outside it would be refused.
        QVERIFY(sv >= c.value("0019") && sv <= c.value("0018"));
    }
    QCOMPARE(answering, 16);
    // A set keeps each input type once, so this asks for eight different types among the 16
    // channels.
    QVERIFY(inputTypes.size() >= 8);
    QVERIFY(inputTypes.contains(30) || inputTypes.contains(35));
    QVERIFY(cooling >= 2);
    QVERIFY(alarms >= 4);
    QCOMPARE(program, 1);
}

void TestSimScenario::scenarioSetsChannels()
{
    SimInstallation inst;
    QString error;
    // Channel 2 is listed but not fitted, as its instrument is 0. Channel 7 mixes the notations: a
    // code in small letters, a hex string and plain numbers, one of them negative.
    const QByteArray json = R"({"autoTuningSeconds": 1, "channels": [
        {"channel": 2, "instrument": 0},
        {"channel": 7, "inputType": 31, "option": "0102", "outputType": 16, "programMode": true,
         "items": {"001a": 2, "0018": "07D0", "0001": 1500, "0080": -5},
         "faults": {"keys": true, "lateMs": 40, "refuse": {"0083": "1"}}}]})";
    QVERIFY2(SimScenario::load(json, &inst, &error), qPrintable(error));
    QVERIFY(inst.isAnswering(2));
    QVERIFY(inst.isAnswering(7));
    // A channel that the scenario does not list stays silent.
    QVERIFY(!inst.isAnswering(0));
    QCOMPARE(inst.channel(2).value("0000"), qint16(0));
    const SimChannel &c = inst.channel(7);
    QCOMPARE(c.value("0044"), qint16(31));
    QCOMPARE(c.value("00A1"), qint16(0x0102));
    QCOMPARE(c.value("00A2"), qint16(16));
    // Given as "001a" above and found under the code in capitals.
    QCOMPARE(c.value("001A"), qint16(2));
    // "07D0" is hex for 2000, while 1500 in the next line was given as a decimal number.
    QCOMPARE(c.value("0018"), qint16(2000));
    QCOMPARE(c.value("0001"), qint16(1500));
    QCOMPARE(c.value("0080"), qint16(-5));
    QVERIFY(c.status() & StProgMode);
    QVERIFY(inst.faults(7).keys);
    QCOMPARE(inst.faults(7).lateMs, 40);
    QCOMPARE(inst.faults(7).refuse.value("0083"), '1');
    // A channel not fitted answers its identification with 0 and every
    // other read with 0.
    LineFrame::Request r;
    // Channel 2 plus 32 is 34, the character '"' in the expected reply. The command is left at its
    // default, which is a read.
    r.addr = char(2 + 32);
    r.code = "0001";
    QCOMPARE(inst.handle(LineFrame::encodeRequest(r)).reply, LineFrame::ackRead('"', ' ', "0001", "0000"));
}

void TestSimScenario::badScenario_data()
{
    QTest::addColumn<QByteArray>("json");
    // Each row expects the error to name the offending key, code or value, so that the user can
    // find the place in the scenario.
    QTest::addColumn<QString>("message");   // part of the error
    QTest::newRow("not JSON") << QByteArray("{\"channels\": [") << "not JSON";
    QTest::newRow("not an object") << QByteArray("[]") << "JSON object";
    // A misspelt key has to be an error; if it were ignored, the channels would silently be
    // missing.
    QTest::newRow("unknown key") << QByteArray(R"({"chanels": []})") << "chanels";
    // Channels run from 0 to 79, so 80 is the first number out of range.
    QTest::newRow("channel 80") << QByteArray(R"({"channels": [{"channel": 80}]})") << "80";
    QTest::newRow("no channel number") << QByteArray(R"({"channels": [{"inputType": 1}]})") << "channel";
    QTest::newRow("unknown item") << QByteArray(R"({"channels": [{"channel": 1, "items": {"0099": 1}}]})") << "0099";
    QTest::newRow("value not hex") << QByteArray(R"({"channels": [{"channel": 1, "items": {"0001": "12G4"}}]})") << "0001";
    // An item holds 16 bits, and 70000 does not fit even as an unsigned value, whose highest is
    // 65535.
    QTest::newRow("value too wide") << QByteArray(R"({"channels": [{"channel": 1, "items": {"0001": 70000}}]})") << "0001";
    QTest::newRow("input type 36") << QByteArray(R"({"channels": [{"channel": 1, "inputType": 36}]})") << "36";
    QTest::newRow("unknown fault") << QByteArray(R"({"channels": [{"channel": 1, "faults": {"slow": true}}]})") << "slow";
    // A flag must be a JSON true or false; the number 1 is not taken for true.
    QTest::newRow("flag not bool") << QByteArray(R"({"channels": [{"channel": 1, "faults": {"keys": 1}}]})") << "keys";
}

void TestSimScenario::badScenario()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, message);
    SimInstallation inst;
    QString error;
    QVERIFY(!SimScenario::load(json, &inst, &error));
    // Looks for a part of the text only, so the wording around it is free to change.
    QVERIFY2(error.contains(message), qPrintable(error));
}

void TestSimScenario::badCommand_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("unknown command") << QByteArray("mute 5");
    QTest::newRow("no channel") << QByteArray("silent");
    QTest::newRow("channel 80") << QByteArray("keys 80 on");
    // The state may be left out, as "keys 5" in the fault tests shows, but a word other than on or
    // off is an error.
    QTest::newRow("neither on nor off") << QByteArray("keys 5 yes");
    QTest::newRow("late without ms") << QByteArray("late 5");
    // The code is there, but not the error digit that the refusal should carry.
    QTest::newRow("refuse without error") << QByteArray("refuse 5 0001");
    QTest::newRow("set unknown code") << QByteArray("set 5 0099 0001");
    QTest::newRow("set value not hex") << QByteArray("set 5 0001 XYZ");
}

void TestSimScenario::badCommand()
{
    QFETCH(QByteArray, line);
    SimInstallation inst;
    QString error;
    QVERIFY(!SimCommand::apply(line, &inst, &error));
    QVERIFY(!error.isEmpty());
}

QTEST_APPLESS_MAIN(TestSimScenario)
#include "tst_simscenario.moc"
