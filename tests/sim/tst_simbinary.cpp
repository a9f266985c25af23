// tkv500-sim as a program: its pseudo-terminal behind --link, raw request
// bytes from a serial device opened here, the request log, the commands on
// standard input and the end on SIGTERM.

#include "link/lineframe.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

// The tests build on each other in the order declared: the line opened in answersOnItsLine serves
// takesCommands, logsEveryRequest counts the requests sent by both, and sigtermRemovesLink ends
// the process.
class TestSimBinary : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void answersOnItsLine();
    void takesCommands();
    void logsEveryRequest();
    void sigtermRemovesLink();
    void cleanupTestCase();

private:
    QByteArray transact(const QByteArray &request);
    bool openLine();
    void closeLine();

    QTemporaryDir m_dir;
    QProcess m_sim;
    QString m_link;
    QString m_log;
    // -1 means closed, which lets closeLine be called more than once.
    int m_fd = -1;
};

static QByteArray hex(const char *spaced)
{
    return QByteArray::fromHex(QByteArray(spaced).replace(' ', ""));
}

// logsEveryRequest shows how the simulator reads these frames: this one as mode 3, code 0080 on
// channel 0, the next as command P with data FF38 on channel 5.
static const QByteArray ReadPv = hex("02 20 20 20 33 30 30 38 30 03 35 45");
static const QByteArray WriteSv = hex("02 25 20 50 33 30 30 30 31 46 46 33 38 03 38 33");

void TestSimBinary::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_link = m_dir.filePath("ttySIM");
    m_log = m_dir.filePath("requests.jsonl");
    const QString scenario = m_dir.filePath("scenario.json");
    QFile file(scenario);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"channels": [{"channel": 0, "holdPv": true, "items": {"0080": "00FA"}},
                                {"channel": 5}]})");
    // Closing flushes the scenario to disk before the program that reads it starts.
    file.close();
    m_sim.start(QStringLiteral(TKV500_SIM_PATH),
                {"--link", m_link, "--log", m_log, "--scenario", scenario, "--baud", "9600"});
    QVERIFY(m_sim.waitForStarted());
    // The first line of output is the link's path. Waiting for it makes sure the link exists
    // before a test opens it.
    QVERIFY(m_sim.waitForReadyRead(30000));
    QCOMPARE(QString::fromLocal8Bit(m_sim.readLine()).trimmed(), m_link);
    QVERIFY(QFileInfo(m_link).isSymLink());
}

bool TestSimBinary::openLine()
{
    // O_NOCTTY keeps the terminal from becoming the controlling one of this process, and
    // O_NONBLOCK keeps a read from hanging the test.
    m_fd = ::open(m_link.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_fd < 0)
        return false;
    termios t;
    if (tcgetattr(m_fd, &t) != 0)
        return false;
    // Without raw mode the terminal layer could echo, hold back or change control bytes, and the
    // frames are full of them.
    cfmakeraw(&t);
    cfsetspeed(&t, B9600);
    tcsetattr(m_fd, TCSANOW, &t);
    // Drops input left from an earlier connection, which would otherwise be taken for the start of
    // the next reply.
    tcflush(m_fd, TCIFLUSH);
    return true;
}

void TestSimBinary::closeLine()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

// Sends request and returns the reply frame, or what came before a limit
// that only a hang reaches.
QByteArray TestSimBinary::transact(const QByteArray &request)
{
    if (::write(m_fd, request.constData(), size_t(request.size())) != request.size())
        return QByteArray();
    QByteArray reply;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 30000) {
        // The reply is complete when the frame length found in it equals the bytes received, so a
        // partial frame goes on waiting.
        if (!reply.isEmpty() && LineFrame::frameLength(reply, 0) == reply.size())
            break;
        pollfd p = {m_fd, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0)
            continue;
        char buffer[64];
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n > 0)
            reply.append(buffer, int(n));
    }
    return reply;
}

void TestSimBinary::answersOnItsLine()
{
    QVERIFY(openLine());
    // The request has 12 bytes and the reply 14, together 260 bits or 27.08 ms at 9600 bit/s.
    // elapsed counts whole milliseconds, hence the bound of 27.
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(transact(ReadPv).toHex(' '), hex("06 20 20 30 30 38 30 30 30 46 41 03 46 32").toHex(' '));
    // 26 bytes of 10 bits at 9600 bit/s.
    QVERIFY2(timer.elapsed() >= 27, qPrintable(QString::number(timer.elapsed())));
    // The port closed and opened again, as the monitor does at each connection.
    closeLine();
    QVERIFY(openLine());
    QCOMPARE(transact(WriteSv).toHex(' '), hex("06 25 20 30 30 30 31 03 30 39").toHex(' '));
}

void TestSimBinary::takesCommands()
{
    m_sim.write("keys 5 on\n");
    QVERIFY(m_sim.waitForReadyRead(30000));
    QCOMPARE(m_sim.readLine().trimmed(), QByteArray("ok"));
    // The same write was acknowledged in the test before; with the keys on for channel 5 it is
    // refused, and the log records nak5.
    QCOMPARE(transact(WriteSv).toHex(' '), hex("15 25 35 03 35 44").toHex(' '));
    m_sim.write("keys 5 maybe\n");
    QVERIFY(m_sim.waitForReadyRead(30000));
    QVERIFY(m_sim.readLine().startsWith("error: "));
}

void TestSimBinary::logsEveryRequest()
{
    QFile file(m_log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Trimming removes the last line break, which would otherwise add an empty fourth entry.
    const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
    QCOMPARE(lines.size(), 3);
    const QJsonObject first = QJsonDocument::fromJson(lines.at(0)).object();
    // The default of -1 keeps a missing channel field from passing as channel 0.
    QCOMPARE(first.value("channel").toInt(-1), 0);
    QCOMPARE(first.value("mode").toInt(), 3);
    QCOMPARE(first.value("command").toString(), QString(" "));
    QCOMPARE(first.value("code").toString(), QString("0080"));
    QCOMPARE(first.value("data").toString(), QString(""));
    QCOMPARE(first.value("answer").toString(), QString("ack"));
    QVERIFY(QDateTime::fromString(first.value("time").toString(), Qt::ISODateWithMs).isValid());
    const QJsonObject last = QJsonDocument::fromJson(lines.at(2)).object();
    QCOMPARE(last.value("channel").toInt(-1), 5);
    QCOMPARE(last.value("command").toString(), QString("P"));
    QCOMPARE(last.value("data").toString(), QString("FF38"));
    QCOMPARE(last.value("answer").toString(), QString("nak5"));
}

void TestSimBinary::sigtermRemovesLink()
{
    closeLine();
    ::kill(pid_t(m_sim.processId()), SIGTERM);
    QVERIFY(m_sim.waitForFinished(5000));
    // A normal exit with code 0 means the program handled the signal and ended by itself; dying
    // from the signal would count as a crash exit.
    QCOMPARE(m_sim.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_sim.exitCode(), 0);
    // exists follows the link and is also false for one left dangling, so isSymLink checks the
    // link itself.
    QVERIFY(!QFileInfo::exists(m_link) && !QFileInfo(m_link).isSymLink());
}

void TestSimBinary::cleanupTestCase()
{
    closeLine();
    // Still running here if a failed test kept the run from ending it with SIGTERM.
    if (m_sim.state() != QProcess::NotRunning) {
        m_sim.kill();
        m_sim.waitForFinished();
    }
}

QTEST_MAIN(TestSimBinary)
#include "tst_simbinary.moc"
