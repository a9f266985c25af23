// The serial communication control against tkv500-sim on its pseudo-terminal.

#include "link/serialcommcontrol.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Runs the serial control against a simulator process over a pseudo-terminal and compares the raw
// reply strings. command() writes fault lines to the simulator's standard input and waits for its
// ok, while transact() sends a request through the port and returns the reply. One process and one
// open port serve the whole run, so init() clears channel 5 before each test row. An address is
// the channel number plus 32: a space is channel 0, and % (37) is channel 5.
class TestSimLink : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void exampleExchanges();
    void faults_data();
    void faults();
    void silentAddress_data();
    void silentAddress();
    void lateReplyNotTaken();

private:
    bool command(const QByteArray &line);
    QString transact(const QString &addr, const QString &command, const QString &code, const QString &data,
                     int mode = 3);

    QTemporaryDir m_dir;
    QProcess m_sim;
    SerialCommControl m_com;
};

void TestSimLink::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString scenario = m_dir.filePath(QStringLiteral("scenario.json"));
    QFile file(scenario);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"channels": [{"channel": 0, "holdPv": true, "items": {"0080": "00FA"}},
                                {"channel": 5}]})");
    // Closing flushes the scenario to disk before the simulator is started on it.
    file.close();

    const QString link = m_dir.filePath(QStringLiteral("tty"));
    m_sim.start(QStringLiteral(TKV500_SIM_PATH), {"--link", link, "--scenario", scenario});
    QVERIFY(m_sim.waitForStarted());
    // The first output line is taken as the sign that the link is there. Reading it here also
    // keeps it from being mistaken for the answer to the first command.
    QVERIFY(m_sim.waitForReadyRead(30000));
    QCOMPARE(QString::fromLocal8Bit(m_sim.readLine()).trimmed(), link);

    m_com.PortName = link;
    m_com.LineSpeed = QStringLiteral("9600");
    QCOMPARE(m_com.PortOpen(), qint16(0));
    m_com.Active = true;
}

void TestSimLink::cleanupTestCase()
{
    m_com.PortClose();
    if (m_sim.state() != QProcess::NotRunning) {
        m_sim.terminate();
        if (!m_sim.waitForFinished(5000))
            m_sim.kill();
    }
}

void TestSimLink::init()
{
    QVERIFY(command("clear 5"));
    // Time enough for a reply that comes, on a machine at full load; the
    // reads meant to go unanswered set their own.
    m_com.TimeOut = 5000;
}

// A QVERIFY in here would leave only this helper, so the outcome is returned for the caller to
// check. One line is read per command, which keeps commands and answers in step.
bool TestSimLink::command(const QByteArray &line)
{
    m_sim.write(line + '\n');
    return m_sim.waitForReadyRead(30000) && m_sim.readLine().trimmed() == "ok";
}

QString TestSimLink::transact(const QString &addr, const QString &command, const QString &code,
                              const QString &data, int mode)
{
    return m_com.Transact(addr, QStringLiteral(" "), command, code, data, mode);
}

void TestSimLink::exampleExchanges()
{
    const QString pv = transact(QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("0080"), QString());
    // Acknowledge byte 06, address, blank sub-address, item code 0080, then the data 00FA set in
    // the scenario.
    QCOMPARE(pv, QStringLiteral("\x06  008000FA"));
    QCOMPARE(CommControl::ReplyField(pv, 1), QStringLiteral("00FA"));

    // FF38 is -200 as a 16-bit two's complement number. The reply to a write ends after the item
    // code, so it is compared whole; the read that follows shows the value was stored.
    QCOMPARE(transact(QStringLiteral("%"), QStringLiteral("P"), QStringLiteral("0001"), QStringLiteral("FF38")),
             QStringLiteral("\x06% 0001"));
    const QString sv = transact(QStringLiteral("%"), QStringLiteral(" "), QStringLiteral("0001"), QString());
    QCOMPARE(CommControl::ReplyField(sv, 1), QStringLiteral("FF38"));
}

void TestSimLink::faults_data()
{
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("text");

    QTest::newRow("operated with keys") << QByteArray("keys 5 on") << "P" << "0001" << "0064" << "\x15%5";
    QTest::newRow("keys, read answered") << QByteArray("keys 5 on") << " " << "0001" << "" << "\x06% 0001";
    QTest::newRow("item refused") << QByteArray("refuse 5 0080 1") << " " << "0080" << "" << "\x15%1";
    QTest::newRow("checksum error sent") << QByteArray("checksum 5 on") << " " << "0080" << "" << "\x1B%";
    // Here the reply is the lone byte 1B, without the address that follows it in the row above.
    QTest::newRow("bad BCC") << QByteArray("badbcc 5 on") << " " << "0080" << "" << "\x1B";
}

void TestSimLink::faults()
{
    QFETCH(QByteArray, fault);
    QFETCH(QString, command);
    QFETCH(QString, code);
    QFETCH(QString, data);
    QFETCH(QString, text);

    QVERIFY(this->command(fault));
    const QString reply = transact(QStringLiteral("%"), command, code, data);
    // A read's data follows the item code; only the start is fixed here.
    QCOMPARE(reply.left(text.size()), text);
    // Other replies must match in full: by prefix alone, the 1B expected for the bad BCC row would
    // also accept the 1B% of the checksum row.
    if (!reply.startsWith(QChar(0x06)))
        QCOMPARE(reply, text);
}

void TestSimLink::silentAddress_data()
{
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<QString>("addr");
    QTest::addColumn<int>("mode");

    QTest::newRow("no controller, identification") << QByteArray() << QString(QChar(79 + 32)) << 1;
    QTest::newRow("silenced channel") << QByteArray("silent 5 on") << QStringLiteral("%") << 3;
}

void TestSimLink::silentAddress()
{
    QFETCH(QByteArray, fault);
    QFETCH(QString, addr);
    QFETCH(int, mode);

    if (!fault.isEmpty())
        QVERIFY(command(fault));
    m_com.TimeOut = 200;
    QElapsedTimer clock;
    clock.start();
    const QString reply = transact(addr, QStringLiteral(" "), QStringLiteral("0000"), QString(), mode);
    const qint64 elapsed = clock.elapsed();
    QCOMPARE(reply, QString());
    QVERIFY2(elapsed >= m_com.TimeOut, qPrintable(QString::number(elapsed)));
    // With the time-out at 200 ms the call must take at least 200 and less than 350 ms, so it
    // neither gives up early nor hangs on.
    QVERIFY2(elapsed < m_com.TimeOut + 150, qPrintable(QString::number(elapsed)));
}

void TestSimLink::lateReplyNotTaken()
{
    // Every reply of channel 5 leaves 300 ms late: the first read times out
    // and its reply arrives while the second read of another item waits.
    QVERIFY(command("late 5 300"));
    m_com.TimeOut = 200;
    QCOMPARE(transact(QStringLiteral("%"), QStringLiteral(" "), QStringLiteral("0080"), QString()), QString());
    m_com.TimeOut = 5000;
    // Sent at about 200 ms, this read meets the reply for 0080 at about 300 ms and its own at
    // about 500 ms. The differing item codes tell the two apart.
    const QString reply = transact(QStringLiteral("%"), QStringLiteral(" "), QStringLiteral("0000"), QString());
    QCOMPARE(reply.left(7), QStringLiteral("\x06% 0000"));
}

QTEST_GUILESS_MAIN(TestSimLink)
#include "tst_simlink.moc"
