// The connection and the reply handling against tkv500-sim on a
// pseudo-terminal, through the serial communication control.

#include "link/subdispcomm.h"

#include "frame/datamodel.h"
#include "frame/prompt.h"
#include "frame/restext.h"
#include "frame/settingsstore.h"
#include "support/simlinkfixture.h"

#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// Each test starts its own simulator with a JSON scenario and then compares the simulator's
// request log with the shared state and the fake view.
class TestLinkSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void foundOnChannel5AfterFiveScanReads();
    void refusedProbeThenCorrectedPort();
    void replyClasses_data();
    void replyClasses();

private:
    // Starts the simulator with scenario and stores its port; the link
    // connects by itself.
    bool startLink(const QString &scenario);

    // Outlives the single tests: the stores and the history file are put here and removed together
    // at the end.
    QTemporaryDir m_dir;
    std::unique_ptr<SimLinkFixture> m_fx;
};

void TestLinkSim::initTestCase()
{
    setResTextLanguage(ResLanguage::English);
    QVERIFY(m_dir.isValid());
}

void TestLinkSim::init()
{
    resetShared();
    static int run = 0;
    // The counter runs over all tests and data rows, giving store1.ini, store2.ini and so on, so a
    // port stored by one run is not found by the next.
    SettingsStore::setFileName(m_dir.filePath(QStringLiteral("store%1.ini").arg(++run)));
    SettingsStore::setValue(QStringLiteral("Time_Count"), QStringLiteral("1"));   // 100 ms
    shared().HistFile = m_dir.filePath(QStringLiteral("history.txt"));
    // Built last, when the shared state, the settings and the history path are already in place.
    m_fx = std::make_unique<SimLinkFixture>();
}

void TestLinkSim::cleanup()
{
    m_fx.reset();
    // Drops the handler, which may refer to locals of the test that has just returned.
    Prompt::answerDialogs(nullptr);
}

bool TestLinkSim::startLink(const QString &scenario)
{
    if (!m_fx->start(scenario))
        return false;
    // Closed again so that the link has to open the port itself, from the stored setting.
    m_fx->com.PortClose();
    SettingsStore::setValue(QStringLiteral("Port"), m_fx->sim.link());
    // QFAIL records the failure but returns only from the lambda, so the calling code runs on.
    m_fx->link.setProgramEnd([] { QFAIL("the program ended"); });
    auto steps = ControllerLink::Steps::standard();
    // The start-up read and the polling are replaced by steps that send nothing. Otherwise their
    // requests would join the simulator's log and the exact request counts in the tests would not
    // hold.
    steps.Setdata_read = [](ControllerLink &) {};
    steps.Poll_next = [](ControllerLink &) { return true; };
    m_fx->link.setSteps(steps);
    return true;
}

void TestLinkSim::foundOnChannel5AfterFiveScanReads()
{
    QVERIFY(startLink(QStringLiteral(R"({"channels": [{"channel": 5}]})")));
    // No dialog is expected, and waiting on one would block the test, so the handler aborts the
    // process. The return only satisfies the signature.
    Prompt::answerDialogs([](QDialog *) -> int {
        qFatal("the dialog opened");
        return 0;
    });
    QCOMPARE(m_fx->link.Comm_open(), QStringLiteral("ok"));

    const QList<QJsonObject> requests = m_fx->sim.requests();
    // One probe of channel 0 and five scan reads of channels 1 to 5, the last being the first one
    // answered.
    QCOMPARE(requests.size(), 6);
    for (int i = 0; i < requests.size(); ++i) {
        // The default of -1 keeps a missing channel field from passing as channel 0.
        QCOMPARE(requests.at(i).value("channel").toInt(-1), i);
        QCOMPARE(requests.at(i).value("mode").toInt(), 2);
        QCOMPARE(requests.at(i).value("command").toString(), QStringLiteral(" "));
        QCOMPARE(requests.at(i).value("code").toString(), QStringLiteral("0080"));
    }
    QCOMPARE(requests.last().value("answer").toString(), QStringLiteral("ack"));
    QCOMPARE(shared().ScanFound, qint16(1));
}

void TestLinkSim::refusedProbeThenCorrectedPort()
{
    // Channel 0 refuses its PV; the stored port is wrong at first.
    QVERIFY(startLink(QStringLiteral(R"({"channels": [{"channel": 0, "faults": {"refuse": {"0080": "1"}}}]})")));
    QStringList log;
    int dialogs = 0;
    bool simOk = false;
    // Stands in for the user. The first dialog follows the refused probe and the second follows
    // the wrong port.
    Prompt::answerDialogs([&](QDialog *dialog) {
        ++dialogs;
        const int sent = m_fx->sim.requests().size();
        // While the dialog is open the pump's ticks send nothing.
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        log << QStringLiteral("dialog %1: %2 -> %3").arg(dialogs).arg(sent).arg(m_fx->sim.requests().size());
        if (dialogs == 1) {
            // The refusal is lifted before any port is entered, so the later attempt on the right
            // port is acknowledged. The result is kept for the test body, since QVERIFY cannot be
            // used in a lambda that returns a value.
            simOk = m_fx->sim.command(QStringLiteral("refuse 0 0080 off"));
            dialog->findChild<QComboBox *>(QStringLiteral("Combo_Port"))->setEditText(m_dir.filePath("none"));
        } else {
            dialog->findChild<QComboBox *>(QStringLiteral("Combo_Port"))->setEditText(m_fx->sim.link());
        }
        // The click has to come after the port is entered and before the handler returns, as the
        // dialog's own OK code works on the text in the box.
        dialog->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        return int(QDialog::Accepted);
    });

    postState(ReqConnect);
    m_fx->link.Timer4().start();
    // The wrong port fails without a transaction reaching the controller and
    // opens the dialog again; its OK gives the right port, and a later tick
    // connects.
    QTRY_COMPARE_WITH_TIMEOUT(shared().ReqState, qint16(ReqPoll), 120000);
    // Stopped before the checks so that no further tick changes what they look at.
    m_fx->link.Timer4().stop();

    QCOMPARE(dialogs, 2);
    QVERIFY(simOk);
    // The refused probe, then nothing while the dialogs stood open; then the
    // acknowledged probe of the last attempt.
    QCOMPARE(log, (QStringList{ "dialog 1: 1 -> 1", "dialog 2: 1 -> 1" }));
    const QList<QJsonObject> requests = m_fx->sim.requests();
    QCOMPARE(requests.size(), 2);
    // The scenario refuses 0080 with "1", which the simulator logs as nak1.
    QCOMPARE(requests.at(0).value("answer").toString(), QStringLiteral("nak1"));
    QCOMPARE(requests.at(1).value("answer").toString(), QStringLiteral("ack"));
    // The stored port is the one from the second dialog; the wrong one has been replaced.
    QCOMPARE(SettingsStore::value(QStringLiteral("Port")), m_fx->sim.link());
}

void TestLinkSim::replyClasses_data()
{
    QTest::addColumn<QString>("fault");      // simulator command before the read
    QTest::addColumn<qint16>("pv");          // PvRaw(5) afterwards, 77 before
    QTest::addColumn<bool>("commErr");
    QTest::addColumn<QString>("panel1");     // "-" before
    QTest::addColumn<int>("historyText");    // message id of the one entry, 0: none

    // The simulator holds 00FA, which is 250; rows that keep 77 are those whose reply was not
    // stored.
    QTest::newRow("acknowledged") << "" << qint16(250) << false << "OK" << 0;
    QTest::newRow("refused") << "refuse 5 0080 1" << qint16(77) << false << "NG" << 412;
    // This row and the next take the same path: whether the controller reports a bad checksum or
    // its reply arrives damaged, the entry is 413 and panel 1 stays as it was.
    QTest::newRow("checksum error") << "checksum 5 on" << qint16(77) << false << "-" << 413;
    QTest::newRow("corrupted reply") << "badbcc 5 on" << qint16(77) << false << "-" << 413;
    // Silence sets CommErr but makes no history entry.
    QTest::newRow("no reply") << "silent 5 on" << qint16(77) << true << "-" << 0;
}

void TestLinkSim::replyClasses()
{
    QFETCH(QString, fault);
    QFETCH(qint16, pv);
    QFETCH(bool, commErr);
    QFETCH(QString, panel1);
    QFETCH(int, historyText);

    QVERIFY(startLink(QStringLiteral(R"({"channels": [{"channel": 5, "holdPv": true,
                                             "items": {"0080": "00FA"}}]})")));
    Prompt::answerDialogs([](QDialog *) { return int(QDialog::Accepted); });
    QCOMPARE(m_fx->link.Comm_open(), QStringLiteral("ok"));
    // Applied only after Comm_open, because the connection itself needs an acknowledged read from
    // channel 5.
    if (!fault.isEmpty())
        QVERIFY(m_fx->sim.command(fault));

    DataModel &d = shared();
    d.PvRaw[5] = 77;
    m_fx->view.status[1] = QStringLiteral("-");
    // The row index before the reply, which is also where a new entry is written.
    const int row = d.HistRow;
    const QString reply = m_fx->com.Transact(ControllerLink::addressOf(5), " ", " ", "0080", QString(), 3);
    // The reply is handed over directly, without a pump tick, so it is the only one behind the
    // results below.
    m_fx->link.handleReply(reply, 5, 0, true);

    QCOMPARE(d.PvRaw[5], pv);
    QCOMPARE(d.CommErr, commErr);
    QCOMPARE(m_fx->view.status[1], panel1);
    // The channel's indicator shows only when no reply came; refusals and checksum errors hide it,
    // as the controller did answer.
    QCOMPARE(m_fx->view.textReadmsg2[5], commErr ? FakeLinkView::Shown::Visible : FakeLinkView::Shown::Hidden);
    QCOMPARE(int(d.HistRow), historyText ? row + 1 : row);
    if (historyText)
        QCOMPARE(d.HistText[3][row], ResText(historyText));
}

QTEST_MAIN(TestLinkSim)
#include "tst_linksim.moc"
