// The one-item write through the serial communication control against
// tkv500-sim on its pseudo-terminal, checked in the simulator's request log.

#include "link/controllerlink.h"
#include "link/itemwrite.h"
#include "link/serialcommcontrol.h"

#include "frame/datamodel.h"
#include "frame/itemtable.h"
#include "frame/prompt.h"
#include "frame/restext.h"
#include "frame/settingsstore.h"
#include "support/fakelinkview.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Checks that posting an item write makes the controller link send the write and then read the
// item back, judged by the shared model, the fake view and the simulator's request log.
// initTestCase() starts one simulator and opens one port for the run; init() gives each test fresh
// shared data, view and link, with only channel 3 marked as answering. writeItem() drives one tick
// of the link and returns the log entries that tick added.
class TestSimWrites : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void writeAndReadBack();
    void keyOperatedRefusal();

private:
    bool command(const QByteArray &line);
    // Posts a write of item of channel 3 as a setting dialog's OK does and
    // serves it; returns the request-log entries it made as
    // "command code data answer".
    QStringList writeItem(int item, qint16 value);

    QTemporaryDir m_dir;
    QString m_logPath;
    // Offset in the request log up to which entries were taken. The log spans the whole run, so
    // this must carry over from test to test.
    qint64 m_logRead = 0;
    QProcess m_sim;
    SerialCommControl m_com;
    std::unique_ptr<FakeLinkView> m_view;
    std::unique_ptr<ControllerLink> m_link;
    int m_historyRowAtStart = 1;
};

void TestSimWrites::initTestCase()
{
    setResTextLanguage(ResLanguage::English);
    QVERIFY(m_dir.isValid());
    const QString scenario = m_dir.filePath(QStringLiteral("scenario.json"));
    QFile file(scenario);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"channels": [{"channel": 3, "inputType": 0, "items": {"0001": 100}}]})");
    file.close();

    m_logPath = m_dir.filePath(QStringLiteral("requests.log"));
    const QString link = m_dir.filePath(QStringLiteral("tty"));
    m_sim.start(QStringLiteral(TKV500_SIM_PATH), { "--link", link, "--scenario", scenario, "--log", m_logPath });
    QVERIFY(m_sim.waitForStarted());
    QVERIFY(m_sim.waitForReadyRead(30000));
    QCOMPARE(QString::fromLocal8Bit(m_sim.readLine()).trimmed(), link);

    m_com.PortName = link;
    m_com.TimeOut = 5000;   // every request here is answered; only a hang waits it out
    QCOMPARE(m_com.PortOpen(), qint16(0));
    m_com.Active = true;

    // Messages are answered with OK at once, so no box waits for a user.
    Prompt::answerMessages([](const Prompt::Message &) { return QMessageBox::Ok; });
}

void TestSimWrites::cleanupTestCase()
{
    m_link.reset();
    m_com.PortClose();
    if (m_sim.state() != QProcess::NotRunning) {
        m_sim.terminate();
        if (!m_sim.waitForFinished(5000))
            m_sim.kill();
    }
    Prompt::answerMessages(nullptr);
}

void TestSimWrites::init()
{
    QVERIFY(command("clear 3"));
    resetShared();
    ItemTable::fillItemCodes();
    DataModel &d = shared();
    for (int ch = 0; ch < ChannelCount; ++ch)
        d.ChNoResp[ch] = ch == 3 ? 0 : 1;
    // History and settings go to the temporary directory, away from the user's own files.
    d.HistFile = m_dir.filePath(QStringLiteral("history.txt"));
    SettingsStore::setFileName(m_dir.filePath(QStringLiteral("store.ini")));
    m_historyRowAtStart = d.HistRow;
    m_view = std::make_unique<FakeLinkView>();
    m_link = std::make_unique<ControllerLink>(m_com, *m_view);
    m_link->setProgramEnd([] {});
    // Starts in the polling state, so the tick in writeItem() does not begin with the start-up
    // read.
    d.ReqState = ReqPoll;
}

bool TestSimWrites::command(const QByteArray &line)
{
    m_sim.write(line + '\n');
    return m_sim.waitForReadyRead(30000) && m_sim.readLine().trimmed() == "ok";
}

QStringList TestSimWrites::writeItem(int item, qint16 value)
{
    DataModel &d = shared();
    d.SelCh = 3;
    d.ItemNo = qint16(item);
    d.Para[3][item] = value;
    Item_request();
    // One tick serves both the posted write and its read-back; the log is read straight after it,
    // with no further wait.
    m_link->Timer4_Timer();

    QStringList entries;
    QFile log(m_logPath);
    if (!log.open(QIODevice::ReadOnly))
        return entries;
    log.seek(m_logRead);
    while (!log.atEnd()) {
        const QJsonObject o = QJsonDocument::fromJson(log.readLine()).object();
        // An entry for another channel or mode adds an extra element, so the caller's comparison
        // fails.
        if (o.value("channel").toInt() != 3 || o.value("mode").toInt() != 3)
            entries << QStringLiteral("unexpected");
        // A read has a space as its command and empty data, which gives the doubled spaces in "
        // 0001  ack".
        entries << QStringLiteral("%1 %2 %3 %4")
                       .arg(o.value("command").toString(), o.value("code").toString(),
                            o.value("data").toString(), o.value("answer").toString());
    }
    m_logRead = log.pos();
    return entries;
}

void TestSimWrites::writeAndReadBack()
{
    // -200 travels as FF38. The scenario starts the item at 100, so a write that did not take
    // would show in the read-back.
    QCOMPARE(writeItem(ItemSV, -200), (QStringList{ "P 0001 FF38 ack", "  0001  ack" }));
    QCOMPARE(shared().Para[3][ItemSV], qint16(-200));
    QCOMPARE(m_view->status[1], QStringLiteral("OK"));
    QVERIFY(!shared().CommErr);
}

void TestSimWrites::keyOperatedRefusal()
{
    // Stores a known value first: 250 (00FA) is what the refused 300 (012C) must leave in place.
    QCOMPARE(writeItem(ItemSV, 250), (QStringList{ "P 0001 00FA ack", "  0001  ack" }));
    QVERIFY(command("keys 3 on"));
    QCOMPARE(writeItem(ItemSV, 300), (QStringList{ "P 0001 012C nak5", "  0001  ack" }));

    // The read-back puts back what the controller holds.
    QCOMPARE(shared().Para[3][ItemSV], qint16(250));
    QVERIFY(m_view->textReadmsg3);
    QCOMPARE(m_view->beeps, 1);
    // The refusal must leave the history as init() found it, without a new row.
    QCOMPARE(shared().HistRow, qint16(m_historyRowAtStart));
    // The wait keeps the event loop running, so the message can go by itself, and ends as soon as
    // it has.
    QTRY_VERIFY_WITH_TIMEOUT(!m_view->textReadmsg3, 60000);
}

QTEST_MAIN(TestSimWrites)
#include "tst_simwrites.moc"
