/*
 * Exercises SerialCommControl over a real pseudo-terminal, with PtyPeer as the controller on the
 * other end. init opens the port on the peer's slave path and sets Active; a test then queues
 * replies with answer, runs a transaction, mostly through read, and compares the returned text and
 * the bytes the peer received. Transact blocks the calling thread, so replies are queued before
 * the call. The returned text begins with the control character that tells the kind of reply, and
 * an empty string means that no usable reply came in time. Further tests cover closed, missing,
 * lost and blocked lines, the terminal settings and the helper functions.
 */
#include "link/lineframe.h"
#include "link/serialcommcontrol.h"
#include "support/ptypeer.h"

#include <QElapsedTimer>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <thread>

namespace {

QByteArray bytes(const char *hexText)
{
    // fromHex skips characters that are not hex digits, so the frames can be written with a space
    // between bytes.
    return QByteArray::fromHex(QByteArray(hexText));
}

QString address(int channel)
{
    // Channel numbers are sent as one printable character starting at the space: 0 gives ' ', 5
    // gives '%' (37) and 12 gives ','.
    return QString(QChar(channel + 32));
}

// A blank command with no data is a read; the write tests pass "P" and a value instead.
QString read(SerialCommControl &com, int channel, const QString &code)
{
    return com.Transact(address(channel), QStringLiteral(" "), QStringLiteral(" "), code, QString(), 3);
}

// The time-out of a read that the peer answers: its reply arrives well
// within it even on a machine at full load. Reads meant to go unanswered
// keep the short ones they measure.
constexpr int AnsweredMs = 5000;

// Sleeps without handling events, unlike QTest::qWait.
void pause(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace

class TestSerialCommControl : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void acknowledged_data();
    void acknowledged();
    void replyClasses_data();
    void replyClasses();
    void silentAddress_data();
    void silentAddress();
    void lateReplyNotTaken();
    void lateAckOfOtherKindNotTaken_data();
    void lateAckOfOtherKindNotTaken();
    void noEventsWhileWaiting();
    void staleInputDiscarded();
    void inactiveSendsNothing();
    void closedPort();
    void missingDevice();
    void lostLineTakesTimeOutAndReopens();
    void unwritableLine();
    void lineSettings_data();
    void lineSettings();
    void prepare();
    void replyField_data();
    void replyField();
    void devicePath_data();
    void devicePath();

private:
    std::unique_ptr<PtyPeer> m_peer;
    std::unique_ptr<SerialCommControl> m_com;
};

void TestSerialCommControl::init()
{
    m_peer = std::make_unique<PtyPeer>();
    QVERIFY(m_peer->isOpen());
    m_com = std::make_unique<SerialCommControl>();
    // The name must be set before PortOpen, which reports success as 0. Active comes last; without
    // it a transaction sends nothing.
    m_com->PortName = m_peer->slavePath();
    QCOMPARE(m_com->PortOpen(), qint16(0));
    m_com->Active = true;
}

void TestSerialCommControl::cleanup()
{
    // The port goes first, while the peer still holds the other end, so that closing does not run
    // on a line already hung up.
    m_com.reset();
    m_peer.reset();
}

// Whole frames are written out in hex here rather than built with LineFrame, so an error in its
// encoding could not cancel itself out.
void TestSerialCommControl::acknowledged_data()
{
    QTest::addColumn<QString>("addr");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");

    QTest::newRow("read PV ch 0") << " " << " " << "0080" << ""
                                  << bytes("02 20 20 20 33 30 30 38 30 03 35 45")
                                  << bytes("06 20 20 30 30 38 30 30 30 46 41 03 46 32")
                                  << "\x06  008000FA" << "00FA";
    // The value is sent as 16-bit two's complement: 65536 - 200 = 65336, which is FF38. The
    // acknowledgement of a write carries no data, hence the empty field.
    QTest::newRow("write SV -200 ch 5") << "%" << "P" << "0001" << "FF38"
                                        << bytes("02 25 20 50 33 30 30 30 31 46 46 33 38 03 38 33")
                                        << bytes("06 25 20 30 30 30 31 03 30 39") << "\x06% 0001" << "";
}

void TestSerialCommControl::acknowledged()
{
    QFETCH(QString, addr);
    QFETCH(QString, command);
    QFETCH(QString, code);
    QFETCH(QString, data);
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, reply);
    QFETCH(QString, text);
    QFETCH(QString, field);

    m_com->TimeOut = AnsweredMs;
    m_peer->answer(reply);
    const QString answer = m_com->Transact(addr, QStringLiteral(" "), command, code, data, 3);
    QCOMPARE(answer, text);
    QCOMPARE(CommControl::ReplyField(answer, 1), field);
    QCOMPARE(m_peer->received(), request);
}

// Four outcomes are told apart: a refusal gives 0x15 with address and reason, a checksum error
// reported by the peer gives 0x1B with the address, a reply damaged on its way here gives a bare
// 0x1B, and frames from another address count as no reply.
void TestSerialCommControl::replyClasses_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("text");

    // Every row answers a read of code 0080 from channel 5 (address '%').
    const QByteArray ack = LineFrame::ackRead('%', ' ', "0080", "0123");
    QByteArray badBcc = ack;
    // Swaps the last character for one that is sure to differ: '0' becomes '1', anything else
    // becomes '0'.
    badBcc[badBcc.size() - 1] = badBcc.at(badBcc.size() - 1) == '0' ? '1' : '0';

    QTest::newRow("refusal, keys") << LineFrame::refusal('%', '5') << "\x15%5";
    QTest::newRow("refusal, range") << LineFrame::refusal('%', '2') << "\x15%2";
    QTest::newRow("checksum error sent") << LineFrame::checksumError('%') << "\x1B%";
    QTest::newRow("bad BCC") << badBcc << "\x1B";
    QTest::newRow("data not hex") << LineFrame::ackRead('%', ' ', "0080", "01Z3") << "\x1B";
    // A lone ACK must not be taken as the start of the frame in a way that swallows the real one
    // behind it.
    QTest::newRow("stray ACK before the reply") << QByteArray(1, LineFrame::Ack) + ack << "\x06% 00800123";
    // The literal is split before the 4 because a hex escape takes as many hex digits as follow,
    // so "\x034" would be a single character.
    QTest::newRow("garbage before ACK") << QByteArray("\x7F" "zz 12\x03" "4") + ack << "\x06% 00800123";
    // '&' is channel 6. Its complete and valid reply is skipped, and the wait goes on for the one
    // from channel 5.
    QTest::newRow("other address first") << LineFrame::ackRead('&', ' ', "0080", "0999") + ack
                                         << "\x06% 00800123";
    QTest::newRow("other address only") << LineFrame::refusal('&', '5') << "";
    QTest::newRow("incomplete reply") << ack.left(6) << "";   // nothing complete by the deadline
}

void TestSerialCommControl::replyClasses()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, text);

    // Rows that expect no text keep the default time-out, since they wait until it has run out.
    if (!text.isEmpty())
        m_com->TimeOut = AnsweredMs;
    m_peer->answer(reply);
    const QString answer = read(*m_com, 5, QStringLiteral("0080"));
    QCOMPARE(answer, text);
    // Only an acknowledgement has a data field, so the reason character of a refusal can never be
    // read as a value.
    if (!answer.startsWith(QChar(0x06)))
        QCOMPARE(CommControl::ReplyField(answer, 1), QString());
}

void TestSerialCommControl::silentAddress_data()
{
    QTest::addColumn<int>("timeOut");
    QTest::newRow("100 ms") << 100;
    // 0 stands for leaving TimeOut untouched; the test then expects the default of 200 ms.
    QTest::newRow("default") << 0;
}

void TestSerialCommControl::silentAddress()
{
    QFETCH(int, timeOut);
    if (timeOut > 0)
        m_com->TimeOut = timeOut;
    else
        timeOut = 200;
    QCOMPARE(m_com->TimeOut, timeOut);

    m_peer->stayQuiet();
    QElapsedTimer clock;
    clock.start();
    const QString answer = read(*m_com, 12, QStringLiteral("0080"));
    const qint64 elapsed = clock.elapsed();

    QCOMPARE(answer, QString());
    // A single request shows that Transact does not repeat an unanswered read by itself.
    QCOMPARE(m_peer->requests().size(), 1);
    QVERIFY2(elapsed >= timeOut, qPrintable(QString::number(elapsed)));
    // Allows 150 ms of scheduling delay, so the default row must end between 200 and 350 ms.
    QVERIFY2(elapsed < timeOut + 150, qPrintable(QString::number(elapsed)));
}

void TestSerialCommControl::lateReplyNotTaken()
{
    // The reply to the first read comes after its time-out, while the
    // second read of the same channel waits for its own.
    m_peer->answer(LineFrame::ackRead('%', ' ', "0080", "0111"), 300);
    m_peer->answer(LineFrame::ackRead('%', ' ', "0085", "0003"));

    QCOMPARE(read(*m_com, 5, QStringLiteral("0080")), QString());
    m_com->TimeOut = AnsweredMs;
    QCOMPARE(read(*m_com, 5, QStringLiteral("0085")), QStringLiteral("\x06% 00850003"));
    QCOMPARE(m_peer->requests().size(), 2);
}

void TestSerialCommControl::lateAckOfOtherKindNotTaken_data()
{
    QTest::addColumn<bool>("writeFirst");
    QTest::newRow("the write's, during the read-back") << true;
    QTest::newRow("a read's, during a write") << false;
}

// Here address and code of the late reply both match the waiting transaction. What is left to tell
// them apart is the data field: "0064" in the answer to a read, none in the answer to a write.
void TestSerialCommControl::lateAckOfOtherKindNotTaken()
{
    // A one-item write and its read-back use the same code: the late
    // acknowledgement of the one is not the other's answer (an empty data
    // field would read as 0, a read's as a written value).
    QFETCH(bool, writeFirst);
    const QByteArray writeAck = LineFrame::ackWrite('%', ' ', "0001");
    const QByteArray readAck = LineFrame::ackRead('%', ' ', "0001", "0064");
    m_peer->answer(writeFirst ? writeAck : readAck, 300);
    m_peer->answer(writeFirst ? readAck : writeAck, 50);
    const auto write = [this] {
        return m_com->Transact(address(5), QStringLiteral(" "), QStringLiteral("P"), QStringLiteral("0001"),
                               QStringLiteral("0064"), 3);
    };

    // Runs at the default 200 ms, so it times out before its reply, due after 300 ms. Only then is
    // the time-out raised for the second transaction.
    QCOMPARE(writeFirst ? write() : read(*m_com, 5, QStringLiteral("0001")), QString());
    m_com->TimeOut = AnsweredMs;
    if (writeFirst)
        QCOMPARE(read(*m_com, 5, QStringLiteral("0001")), QStringLiteral("\x06% 00010064"));
    else
        QCOMPARE(write(), QStringLiteral("\x06% 0001"));
    QCOMPARE(m_peer->requests().size(), 2);
}

void TestSerialCommControl::noEventsWhileWaiting()
{
    bool posted = false;
    int ticks = 0;
    // The queued call and the 5 ms timer are probes: either would fire if Transact ran an event
    // loop while waiting. The two reads block for about 250 ms, time enough for dozens of ticks.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&posted] { posted = true; }, Qt::QueuedConnection);
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(5);

    m_peer->answer(LineFrame::ackRead('%', ' ', "0080", "0001"), 50);
    m_com->TimeOut = AnsweredMs;
    QCOMPARE(read(*m_com, 5, QStringLiteral("0080")), QStringLiteral("\x06% 00800001"));
    m_com->TimeOut = 200;
    m_peer->stayQuiet();
    QCOMPARE(read(*m_com, 5, QStringLiteral("0080")), QString());
    QVERIFY(!posted);
    QCOMPARE(ticks, 0);

    // Shows that the queued call was pending throughout and had not simply been lost.
    QCoreApplication::processEvents();
    QVERIFY(posted);
}

// Address, code and kind all match here, so comparing the reply with the request cannot help; what
// arrived earlier has to be dropped before the new request goes out. The values 0001 and 0002 show
// which reply was taken.
void TestSerialCommControl::staleInputDiscarded()
{
    // A late reply that arrived between two reads of the same item waits
    // in the input buffer; the second read must not take it for its own.
    m_peer->answer(LineFrame::ackRead('%', ' ', "0080", "0001"), 250);
    m_peer->answer(LineFrame::ackRead('%', ' ', "0080", "0002"), 20);

    QCOMPARE(read(*m_com, 5, QStringLiteral("0080")), QString());
    // The second read may start only after the late reply has been sent, or the case would become
    // that of lateReplyNotTaken. The minute is just an upper bound.
    QTRY_COMPARE_WITH_TIMEOUT(m_peer->replies(), 1, 60000);
    m_com->TimeOut = AnsweredMs;
    QCOMPARE(read(*m_com, 5, QStringLiteral("0080")), QStringLiteral("\x06% 00800002"));
}

void TestSerialCommControl::inactiveSendsNothing()
{
    m_com->Active = false;
    m_peer->answer(LineFrame::ackRead('%', ' ', "0080", "0001"));
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(read(*m_com, 5, QStringLiteral("0080")), QString());
    // An inactive control returns without waiting out its time-out.
    QVERIFY(clock.elapsed() < m_com->TimeOut);
    // Gives bytes sent by mistake time to reach the peer before it is checked for silence.
    pause(100);
    QCOMPARE(m_peer->received(), QByteArray());

    m_com->Active = true;
    m_com->TimeOut = AnsweredMs;
    // The reply queued at the start is still unused, because no request had reached the peer until
    // now.
    QCOMPARE(read(*m_com, 5, QStringLiteral("0080")), QStringLiteral("\x06% 00800001"));
}

void TestSerialCommControl::closedPort()
{
    SerialCommControl neverOpened;
    // Closing must be harmless on a port that was never opened, and again when repeated.
    neverOpened.PortClose();
    neverOpened.PortClose();
    neverOpened.Active = true;
    QCOMPARE(read(neverOpened, 5, QStringLiteral("0080")), QString());

    m_com->PortClose();
    m_com->PortClose();
    QCOMPARE(read(*m_com, 5, QStringLiteral("0080")), QString());
    pause(100);
    QCOMPARE(m_peer->received(), QByteArray());

    // Every connection attempt closes and opens the port again.
    QCOMPARE(m_com->PortOpen(), qint16(0));
    m_peer->answer(LineFrame::refusal('%', '4'));
    m_com->TimeOut = AnsweredMs;
    QCOMPARE(read(*m_com, 5, QStringLiteral("0080")), QStringLiteral("\x15%4"));
}

void TestSerialCommControl::missingDevice()
{
    SerialCommControl com;
    com.PortName = QDir::temp().filePath(QStringLiteral("tkv500-no-such-device"));
    com.Active = true;
    QVERIFY(com.PortOpen() != 0);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(read(com, 5, QStringLiteral("0080")), QString());
    // A port that never opened fails at once, whereas a line lost after opening takes the full
    // time-out, as the next test shows.
    QVERIFY(clock.elapsed() < com.TimeOut);
    com.PortClose();
}

void TestSerialCommControl::lostLineTakesTimeOutAndReopens()
{
    // The line behind a link, as the simulator makes it: the peer goes
    // away (its side of the pseudo-terminal closed, the link removed) and
    // a new one comes up behind the same link.
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("tty"));
    const auto linkTo = [&link](const PtyPeer &peer) {
        // QFile::link does not replace an existing file, so the old link has to go first.
        QFile::remove(link);
        return QFile::link(peer.slavePath(), link);
    };
    auto peer = std::make_unique<PtyPeer>();
    QVERIFY(linkTo(*peer));
    SerialCommControl com;
    com.PortName = link;
    com.TimeOut = AnsweredMs;
    com.Active = true;
    QCOMPARE(com.PortOpen(), qint16(0));
    peer->answer(LineFrame::ackRead('%', ' ', "0080", "0001"));
    QCOMPARE(read(com, 5, QStringLiteral("0080")), QStringLiteral("\x06% 00800001"));
    // Short from here on, as the transactions on the lost line wait it out in full.
    com.TimeOut = 100;

    // Held open so that the pseudo-terminal's number is not given to
    // another program while the link still points at it (other tests make
    // pseudo-terminals at the same time).
    const int held = ::open(peer->slavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    QVERIFY(held >= 0);
    peer.reset();
    // Runs three reads on the dead line and checks both their duration and the processor time
    // used. Polling a hung-up terminal returns at once, so a careless wait would spin; over 300 ms
    // elapsed, no more than 60 ms of processor time is accepted.
    const auto lostTransactions = [&com](const char *when) {
        QElapsedTimer clock;
        clock.start();
        const std::clock_t cpu = std::clock();
        for (int i = 0; i < 3; ++i)
            QCOMPARE(read(com, 5, QStringLiteral("0080")), QString());
        const qint64 elapsed = clock.elapsed();
        const double cpuMs = 1000.0 * double(std::clock() - cpu) / CLOCKS_PER_SEC;
        // Each one waits out its time-out, near idle.
        QVERIFY2(elapsed >= 3 * 100 && elapsed < 3 * 100 + 600, qPrintable(QString::number(elapsed)));
        QVERIFY2(cpuMs < 0.2 * double(elapsed), qPrintable(QStringLiteral("%1: %2 ms CPU in %3 ms")
                                                             .arg(QLatin1String(when)).arg(cpuMs).arg(elapsed)));
    };
    // The link still leads to the old device here; in the second round the path itself no longer
    // exists, so an attempt to reopen it fails in a different way.
    lostTransactions("line hung up");
    // Removed before the held descriptor is closed, so the link never points to a number that may
    // already belong to someone else.
    QFile::remove(link);
    ::close(held);
    lostTransactions("link gone");

    // The test does not call PortOpen again: the next read has to find the new device behind the
    // same link by itself.
    peer = std::make_unique<PtyPeer>();
    QVERIFY(linkTo(*peer));
    com.TimeOut = AnsweredMs;
    peer->answer(LineFrame::ackRead('%', ' ', "0080", "0002"));
    QCOMPARE(read(com, 5, QStringLiteral("0080")), QStringLiteral("\x06% 00800002"));
    // Only the one request: nothing held back while the line was gone.
    QCOMPARE(peer->received(), LineFrame::encodeRequest({ '%', ' ', ' ', 3, "0080", {} }));
}

void TestSerialCommControl::unwritableLine()
{
    // A line whose output is held back takes no byte of the request: the
    // transaction gives up after the port's write limit of one second, as
    // one without a reply, and the request is not sent when the line moves
    // again; the next transaction goes out as usual.
    const int tty = ::open(m_peer->slavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    QVERIFY(tty >= 0);
    // TCOOFF suspends output on the terminal, so written bytes are not passed on to the peer.
    QCOMPARE(tcflow(tty, TCOOFF), 0);
    m_com->TimeOut = 100;
    // Queued before the blocked read but used by the later one, since the first request never
    // reaches the peer.
    m_peer->answer(LineFrame::ackRead('%', ' ', "0080", "0001"));
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(read(*m_com, 5, QStringLiteral("0080")), QString());
    const qint64 elapsed = clock.elapsed();
    // The lower bound is the one-second write limit and not the 100 ms time-out, which covers
    // waiting for a reply.
    QVERIFY2(elapsed >= 1000 && elapsed < 1000 + 600, qPrintable(QString::number(elapsed)));

    // Bytes left over from the abandoned request would go out at this moment and show up as a
    // second request below.
    QCOMPARE(tcflow(tty, TCOON), 0);
    ::close(tty);
    m_com->TimeOut = AnsweredMs;
    QCOMPARE(read(*m_com, 5, QStringLiteral("0080")), QStringLiteral("\x06% 00800001"));
    QCOMPARE(m_peer->requests().size(), 1);
}

void TestSerialCommControl::lineSettings_data()
{
    QTest::addColumn<QString>("lineSpeed");
    QTest::addColumn<int>("speed");
    QTest::newRow("9600") << "9600" << int(B9600);
    QTest::newRow("19200") << "19200" << int(B19200);
    // Text that is not a number falls back to 9600, and so does an empty setting.
    QTest::newRow("not a number") << "fast" << int(B9600);
    QTest::newRow("empty") << "" << int(B9600);
}

void TestSerialCommControl::lineSettings()
{
    QFETCH(QString, lineSpeed);
    QFETCH(int, speed);

    m_com->LineSpeed = lineSpeed;
    // The port is already open from init; opening it again has to apply the new speed.
    QCOMPARE(m_com->PortOpen(), qint16(0));
    termios settings{};
    QVERIFY(m_peer->lineSettings(&settings));
    QCOMPARE(int(cfgetospeed(&settings)), speed);
    QCOMPARE(int(cfgetispeed(&settings)), speed);
    // CSIZE covers several bits, so the masked value is compared with CS8. Together with the next
    // two checks this means 8 data bits, no parity, one stop bit and neither hardware nor software
    // flow control.
    QCOMPARE(settings.c_cflag & CSIZE, tcflag_t(CS8));
    QCOMPARE(settings.c_cflag & (PARENB | CSTOPB | CRTSCTS), tcflag_t(0));
    QCOMPARE(settings.c_iflag & (IXON | IXOFF), tcflag_t(0));
}

void TestSerialCommControl::prepare()
{
    SerialCommControl closed;
    // Both calls must be harmless on a port that is not open.
    closed.Prepare1();
    closed.Prepare2();

    // Three idle character times at 9600 bit/s are 3.1 ms.
    m_com->Prepare1();
    QElapsedTimer clock;
    clock.start();
    m_com->Prepare2();
    // With start bit, 8 data bits and stop bit a character takes 10 bits, so three are 30 / 9600 s
    // = 3.125 ms. The check asks for 3 ms.
    QVERIFY(clock.nsecsElapsed() >= 3'000'000);
    m_com->TimeOut = AnsweredMs;
    m_peer->answer(LineFrame::ackRead('%', ' ', "0080", "0002"));
    QCOMPARE(read(*m_com, 5, QStringLiteral("0080")), QStringLiteral("\x06% 00800002"));
}

void TestSerialCommControl::replyField_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("field");

    // Field 1 is what follows the control character, the address, the blank and the four-character
    // code: in this reply it begins at offset 7. Other kinds of reply, and the index 2 tried
    // below, give an empty string.
    QTest::newRow("ack read") << "\x06% 0080FF38" << 1 << "FF38";
    QTest::newRow("ack write") << "\x06% 0001" << 1 << "";
    QTest::newRow("refusal") << "\x15%5" << 1 << "";
    QTest::newRow("checksum error") << "\x1B%" << 1 << "";
    QTest::newRow("bad reply") << "\x1B" << 1 << "";
    QTest::newRow("no reply") << "" << 1 << "";
    QTest::newRow("index 2") << "\x06% 0080FF38" << 2 << "";
}

void TestSerialCommControl::replyField()
{
    QFETCH(QString, reply);
    QFETCH(int, index);
    QFETCH(QString, field);
    QCOMPARE(CommControl::ReplyField(reply, index), field);
}

// COM1 to COM8 map to the serial device numbered one lower. Names outside that range, and plain
// paths, pass through unchanged; COM10 must not be read as COM1 with something behind it.
void TestSerialCommControl::devicePath_data()
{
    QTest::addColumn<QString>("portName");
    QTest::addColumn<QString>("path");

    QTest::newRow("COM1") << "COM1" << "/dev/ttyS0";
    QTest::newRow("COM8") << "COM8" << "/dev/ttyS7";
    QTest::newRow("COM9") << "COM9" << "COM9";
    QTest::newRow("COM10") << "COM10" << "COM10";
    QTest::newRow("COM0") << "COM0" << "COM0";
    QTest::newRow("USB adapter") << "/dev/ttyUSB0" << "/dev/ttyUSB0";
    QTest::newRow("simulator link") << "/tmp/sim/tty" << "/tmp/sim/tty";
}

void TestSerialCommControl::devicePath()
{
    QFETCH(QString, portName);
    QFETCH(QString, path);
    QCOMPARE(SerialCommControl::devicePath(portName), path);
}

// An application object without a GUI is enough: the tests need only its event queue and timers.
QTEST_GUILESS_MAIN(TestSerialCommControl)
#include "tst_serialcommcontrol.moc"
