// The simulator's answers on the line, without a line: request bytes in,
// reply bytes out.

#include "sim/simcommand.h"
#include "sim/simframeassembler.h"
#include "sim/siminstallation.h"
#include "sim/simscenario.h"

#include "link/lineframe.h"

#include <QtTest>

// Requests go to an SimInstallation through transact(), which keeps the whole exchange in m_last,
// so that a test can look at the logged answer and the delay as well as at the reply bytes. The
// tables examples, refusals and faults pass whole frames; frames() puts SimFrameAssembler in front
// to cut them out of a byte stream.
class TestSimProtocol : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void examples_data();
    void examples();
    void refusals_data();
    void refusals();
    void keysRefuseWritesOnly();
    void faults_data();
    void faults();
    void frames_data();
    void frames();

private:
    QByteArray transact(const QByteArray &frame);
    void command(const QByteArray &line);

    SimInstallation m_inst;
    SimExchange m_last;
};

static QByteArray hex(const char *spaced)
{
    return QByteArray::fromHex(QByteArray(spaced).replace(' ', ""));
}

// Builds a well-formed request with its checksum, to channel 5 unless told otherwise. The address
// is the channel plus 32: 5 gives 37, the character '%' that the expected replies carry.
static QByteArray request(char command, const QByteArray &code, const QByteArray &data, int ch = 5)
{
    LineFrame::Request r;
    r.addr = char(ch + 32);
    r.command = command;
    r.code = code;
    r.data = data;
    return LineFrame::encodeRequest(r);
}

// Qt Test calls this before each data row, so faults and written values of one row do not reach
// the next.
void TestSimProtocol::init()
{
    // Channel 0 holds PV 250; channels 3, 5 and 79 answer; 5 is a K input.
    m_inst = SimInstallation();
    QString error;
    // In the items a string is read as hex and a number as decimal: "00FA" is 250, and 200 is what
    // a read returns as "00C8".
    const QByteArray scenario = R"({"channels": [
        {"channel": 0, "inputType": 0, "holdPv": true, "items": {"0080": "00FA"}},
        {"channel": 3, "inputType": 11},
        {"channel": 5, "inputType": 0, "option": "0006", "items": {"0001": 200}},
        {"channel": 79, "instrument": "0001"}]})";
    QVERIFY2(SimScenario::load(scenario, &m_inst, &error), qPrintable(error));
}

QByteArray TestSimProtocol::transact(const QByteArray &frame)
{
    m_last = m_inst.handle(frame);
    return m_last.reply;
}

void TestSimProtocol::command(const QByteArray &line)
{
    QString error;
    // A failure here marks the test as failed but returns only from this helper; the caller goes
    // on.
    QVERIFY2(SimCommand::apply(line, &m_inst, &error), qPrintable(error));
}

void TestSimProtocol::examples_data()
{
    QTest::addColumn<QByteArray>("setup");
    QTest::addColumn<QByteArray>("requestBytes");
    QTest::addColumn<QByteArray>("replyBytes");
    QTest::newRow("read PV of channel 0")
        << QByteArray() << hex("02 20 20 20 33 30 30 38 30 03 35 45")
        << hex("06 20 20 30 30 38 30 30 30 46 41 03 46 32");
    // The reply to a write repeats the code without the data, unlike the reply to a read. -200 is
    // the lowest value the K input scaling allows and is still accepted.
    QTest::newRow("write SV -200 to channel 5")
        << QByteArray() << hex("02 25 20 50 33 30 30 30 31 46 46 33 38 03 38 33")
        << hex("06 25 20 30 30 30 31 03 30 39");
    QTest::newRow("refusal, operated with keys")
        << QByteArray("keys 5 on") << hex("02 25 20 50 33 30 30 30 31 46 46 33 38 03 38 33")
        << hex("15 25 35 03 35 44");
    // The bytes add up to 251 hex, so the checksum should read "51" but is sent as "52". Apart
    // from that digit this is the request of the last row, which is accepted.
    QTest::newRow("checksum error, channel 3")
        << QByteArray() << hex("02 23 20 50 33 30 30 37 30 30 30 30 31 03 35 32")
        << hex("1B 23 03 32 36");
    // 6F hex is 111, channel 79 plus 32. This request has mode '1' where the others have '3', and
    // is answered too.
    QTest::newRow("identification of channel 79")
        << QByteArray() << hex("02 6F 20 20 31 30 30 30 30 03 41 33")
        << hex("06 6F 20 30 30 30 30 30 30 30 31 03 31 33");
    QTest::newRow("re-read preparation of channel 3")
        << QByteArray() << hex("02 23 20 50 33 30 30 37 30 30 30 30 31 03 35 31")
        << hex("06 23 20 30 30 37 30 03 30 44");
}

void TestSimProtocol::examples()
{
    QFETCH(QByteArray, setup);
    QFETCH(QByteArray, requestBytes);
    QFETCH(QByteArray, replyBytes);
    if (!setup.isEmpty())
        command(setup);
    QCOMPARE(transact(requestBytes).toHex(' '), replyBytes.toHex(' '));
}

void TestSimProtocol::refusals_data()
{
    QTest::addColumn<char>("command");
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("answer");
    // Channel 5: K input, scaling -200 to 1370.
    QTest::newRow("SV at scaling high") << 'P' << QByteArray("0001") << 1370 << QByteArray("ack");
    // The limits themselves are allowed: 1370 passes in the row above and 1371 is the first value
    // refused.
    QTest::newRow("SV above scaling high") << 'P' << QByteArray("0001") << 1371 << QByteArray("nak2");
    QTest::newRow("SV below scaling low") << 'P' << QByteArray("0001") << -201 << QByteArray("nak2");
    // P is counted in tenths of a percent, so 1101 stands for 110.1 %.
    QTest::newRow("P above 110.0 %") << 'P' << QByteArray("0004") << 1101 << QByteArray("nak2");
    QTest::newRow("alarm type 12") << 'P' << QByteArray("0023") << 12 << QByteArray("nak2");
    QTest::newRow("scaling high above K range") << 'P' << QByteArray("0018") << 1371 << QByteArray("nak2");
    QTest::newRow("hysteresis 0") << 'P' << QByteArray("001E") << 0 << QByteArray("nak2");
    // Step times are in minutes: 99:59 is 99 * 60 + 59 = 5999, the highest accepted, and 6000 is
    // 100:00.
    QTest::newRow("step 9 time 99:59") << 'P' << QByteArray("1191") << 5999 << QByteArray("ack");
    QTest::newRow("step 9 time 100:00") << 'P' << QByteArray("1191") << 6000 << QByteArray("nak2");
    QTest::newRow("input type 36") << 'P' << QByteArray("0044") << 36 << QByteArray("nak2");
    QTest::newRow("re-read preparation 2") << 'P' << QByteArray("0070") << 2 << QByteArray("nak2");
    // From here on the code decides and not the value: nak1 for a code the channel does not know,
    // nak3 for one that can only be read.
    QTest::newRow("write unknown code") << 'P' << QByteArray("0099") << 0 << QByteArray("nak1");
    QTest::newRow("read unknown code") << ' ' << QByteArray("0002") << 0 << QByteArray("nak1");
    QTest::newRow("write PV") << 'P' << QByteArray("0080") << 0 << QByteArray("nak3");
    QTest::newRow("write status") << 'P' << QByteArray("0085") << 0 << QByteArray("nak3");
    QTest::newRow("write option word") << 'P' << QByteArray("00A1") << 0 << QByteArray("nak3");
    QTest::newRow("write identification") << 'P' << QByteArray("0000") << 0 << QByteArray("nak3");
}

void TestSimProtocol::refusals()
{
    QFETCH(char, command);
    QFETCH(QByteArray, code);
    QFETCH(int, value);
    QFETCH(QByteArray, answer);
    // Taken before the request, to show below that a refused write leaves the item as it was.
    const qint16 before = m_inst.channel(5).value(code);
    // A read carries no data, so the value column has no effect in a row with the command ' '.
    const QByteArray reply = transact(request(command, code, command == 'P' ? LineFrame::hex4(value) : QByteArray()));
    QCOMPARE(m_last.answer, answer);
    if (answer.startsWith("nak")) {
        // The error digit is the fourth character of the answer: "nak2" gives '2'.
        QCOMPARE(reply, LineFrame::refusal('%', answer.at(3)));
        QCOMPARE(m_inst.channel(5).value(code), before);
    } else {
        QCOMPARE(m_inst.channel(5).value(code), qint16(value));
    }
}

void TestSimProtocol::keysRefuseWritesOnly()
{
    command("keys 5 on");
    QCOMPARE(transact(request('P', "0001", "0064")), LineFrame::refusal('%', '5'));
    // The re-read preparation is a write as well and is refused like the others.
    QCOMPARE(transact(request('P', "0070", "0001")), LineFrame::refusal('%', '5'));
    // Reads still work, and 00C8 is the 200 set by init(), so the refused 0064 was not stored.
    QCOMPARE(transact(request(' ', "0001", "")), LineFrame::ackRead('%', ' ', "0001", "00C8"));
    command("keys 5 off");
    QCOMPARE(transact(request('P', "0001", "0064")), LineFrame::ackWrite('%', ' ', "0001"));
}

void TestSimProtocol::faults_data()
{
    QTest::addColumn<QByteArray>("setup");   // commands, separated by ';'
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("delayMs");
    // The normal reply to the read that faults() sends. Faults that do not touch this read have to
    // leave it unchanged.
    const QByteArray ack = LineFrame::ackRead('%', ' ', "0001", "00C8");
    QTest::newRow("none") << QByteArray() << ack << QByteArray("ack") << 0;
    QTest::newRow("silent") << QByteArray("silent 5") << QByteArray() << QByteArray("silent") << 0;
    QTest::newRow("not answering") << QByteArray("answer 5 off") << QByteArray() << QByteArray("silent") << 0;
    // The request is correct, but the channel answers as if its checksum were wrong: ESC, address,
    // ETX and the sum 25 + 03 = 28.
    QTest::newRow("checksum") << QByteArray("checksum 5") << hex("1B 25 03 32 38") << QByteArray("esc") << 0;
    QTest::newRow("refused item") << QByteArray("refuse 5 0001 4") << LineFrame::refusal('%', '4')
                                  << QByteArray("nak4") << 0;
    // A refusal is bound to one code, so refusing 0004 does not affect the read of 0001.
    QTest::newRow("other item refused") << QByteArray("refuse 5 0004 4") << ack << QByteArray("ack") << 0;
    // The reply is whole but for its checksum: the bytes add up to 1E4 hex, so E4 would be right
    // and E5 is sent.
    QTest::newRow("bad BCC") << QByteArray("badbcc 5") << hex("06 25 20 30 30 30 31 30 30 43 38 03 45 35")
                             << QByteArray("badbcc") << 0;
    // The delay is only reported in the exchange and not waited for here; the reply itself is the
    // normal one.
    QTest::newRow("late") << QByteArray("late 5 300") << ack << QByteArray("ack") << 300;
    // One clear has to undo several faults set one after another.
    QTest::newRow("cleared") << QByteArray("late 5 300;keys 5;checksum 5;clear 5") << ack
                             << QByteArray("ack") << 0;
}

void TestSimProtocol::faults()
{
    QFETCH(QByteArray, setup);
    QFETCH(QByteArray, reply);
    QFETCH(QByteArray, answer);
    QFETCH(int, delayMs);
    for (const QByteArray &line : setup.split(';')) {
        if (!line.isEmpty())
            command(line);
    }
    QCOMPARE(transact(request(' ', "0001", "")), reply);
    QCOMPARE(m_last.answer, answer);
    QCOMPARE(m_last.delayMs, delayMs);
}

void TestSimProtocol::frames_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("replies");   // concatenated
    QTest::addColumn<QByteArray>("answers");   // comma-separated

    const QByteArray pv = hex("02 20 20 20 33 30 30 38 30 03 35 45");
    const QByteArray pvReply = hex("06 20 20 30 30 38 30 30 30 46 41 03 46 32");
    // The right checksum would be 63.
    const QByteArray bad = hex("02 25 20 20 33 30 30 38 30 03 30 30");   // BCC 00
    QTest::newRow("garbage before STX") << QByteArray("xyz\x06") + pv << pvReply << QByteArray("ack");
    QTest::newRow("two frames at once") << pv + pv << pvReply + pvReply << QByteArray("ack,ack");
    // The second STX starts a new frame, and the six bytes before it are dropped without an
    // answer.
    QTest::newRow("unfinished frame, then a whole one") << pv.left(6) + pv << pvReply << QByteArray("ack");
    QTest::newRow("bad BCC") << bad << hex("1B 25 03 32 38") << QByteArray("esc");
    // The checksum 48 is right here, so the length alone causes the ESC reply.
    QTest::newRow("too short") << hex("02 25 20 03 34 38") << hex("1B 25 03 32 38") << QByteArray("esc");
    QTest::newRow("write without data")
        << request('P', "0001", "") << hex("1B 25 03 32 38") << QByteArray("esc");
    // The checksum 65 is right as well; what is rejected is the mode.
    QTest::newRow("mode 5") << hex("02 25 20 20 35 30 30 38 30 03 36 35")
                            << hex("1B 25 03 32 38") << QByteArray("esc");
    // Channel 6 is not in the scenario, so its request is logged as silent and brings no reply.
    QTest::newRow("silent address") << request(' ', "0080", "", 6) << QByteArray() << QByteArray("silent");
    QTest::newRow("address above 79") << request(' ', "0080", "", 90) << QByteArray() << QByteArray("silent");
    // Without STX no frame is ever formed, so there is no answer at all, not even "silent".
    QTest::newRow("no STX") << pv.mid(1) << QByteArray() << QByteArray();
}

void TestSimProtocol::frames()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, replies);
    QFETCH(QByteArray, answers);
    // Made anew for each row. It has to keep an unfinished frame between calls, as each call
    // brings a single byte.
    SimFrameAssembler assembler;
    QByteArray sent;
    QList<QByteArray> got;
    // Byte by byte, as a slow line delivers them.
    for (char c : bytes) {
        // Most bytes complete no frame and give an empty list.
        for (const QByteArray &frame : assembler.feed(QByteArray(1, c))) {
            sent += transact(frame);
            got << m_last.answer;
        }
    }
    QCOMPARE(sent.toHex(' '), replies.toHex(' '));
    QCOMPARE(got.join(','), answers);
}

QTEST_APPLESS_MAIN(TestSimProtocol)
#include "tst_simprotocol.moc"
