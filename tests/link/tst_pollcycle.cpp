#include "link/controllerlink.h"
#include "link/pollcycle.h"

#include "frame/datamodel.h"
#include "frame/itemtable.h"
#include "frame/restext.h"
#include "frame/settingsstore.h"
#include "support/fakelinkview.h"
#include "support/scriptedcommcontrol.h"
#include "support/scriptedinstallation.h"

#include <QTemporaryDir>
#include <QtTest>

class TestPollCycle : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pollOrderAndWrap();
    void itemOfKind_data();
    void itemOfKind();
    void eachPollPanelAndChart();
    void autoTuningEndRequestsOneReread();
    void rereadBitAfterEveryStatusRead();
    void noAnsweringChannel();

private:
    // Marks the channels that answered the start-up read.
    void answering(std::initializer_list<int> channels);
    // "ch code" of every transaction since the last call.
    QStringList takeRequests();

    QTemporaryDir m_dir;
    ScriptedInstallation m_inst;
    std::unique_ptr<ScriptedCommControl> m_com;
    std::unique_ptr<FakeLinkView> m_view;
    std::unique_ptr<ControllerLink> m_link;
};

void TestPollCycle::initTestCase()
{
    setResTextLanguage(ResLanguage::English);
    QVERIFY(m_dir.isValid());
}

void TestPollCycle::init()
{
    resetShared();
    ItemTable::fillItemCodes();
    static int run = 0;
    SettingsStore::setFileName(m_dir.filePath(QStringLiteral("store%1.ini").arg(++run)));
    shared().HistFile = m_dir.filePath(QStringLiteral("history.txt"));
    shared().ReqState = ReqPoll;
    m_inst = ScriptedInstallation();
    m_com = std::make_unique<ScriptedCommControl>();
    m_com->Active = true;
    m_com->setAnswer(m_inst.answer());
    m_view = std::make_unique<FakeLinkView>();
    m_link = std::make_unique<ControllerLink>(*m_com, *m_view);
    m_link->setProgramEnd([] {});
}

void TestPollCycle::cleanup()
{
    m_link.reset();
}

void TestPollCycle::answering(std::initializer_list<int> channels)
{
    m_inst.setAnswering(channels);
    for (int ch = 0; ch < ChannelCount; ++ch)
        shared().ChNoResp[ch] = m_inst.answers(ch) ? 0 : 1;
}

QStringList TestPollCycle::takeRequests()
{
    QStringList r;
    for (const ScriptedCommControl::Call &c : m_com->transactions()) {
        r << QStringLiteral("%1 %2").arg(c.channel()).arg(c.code);
        // Every poll is a read, mode 3, with a blank sub-address.
        if (c.mode != 3 || c.command != QLatin1String(" ") || c.subAddr != QLatin1String(" ") || !c.data.isEmpty())
            r << QStringLiteral("bad request");
    }
    m_com->calls.clear();
    return r;
}

void TestPollCycle::pollOrderAndWrap()
{
    // Channels 0, 1 and 5 answer, without cooling and not in program mode;
    // channel 2 is silent. One request per poll; each kind goes over all
    // three channels before the next kind, and kind 7 of channel 5 wraps to
    // kind 0 of channel 0.
    answering({ 0, 1, 5 });
    const QStringList kinds{ "0080", "0085", "0003", "0081", "0080", "0085", "0001", "0085" };
    QStringList expected;
    for (const QString &code : kinds) {
        for (int ch : { 0, 1, 5 })
            expected << QStringLiteral("%1 %2").arg(ch).arg(code);
    }
    expected << "0 0080" << "1 0080";

    for (int i = 0; i < expected.size(); ++i) {
        Poll_next(*m_link);
        QCOMPARE(m_com->transactions().size(), i + 1);
    }
    QCOMPARE(takeRequests(), expected);
    QCOMPARE(shared().PollCh, qint16(5));
    QCOMPARE(shared().PollKind, qint16(0));
}

void TestPollCycle::itemOfKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("code");

    const int prog = StProgMode;
    QTest::newRow("4 without cooling: PV") << 4 << 0 << 0 << 0 << "0080";
    QTest::newRow("4 with cooling: MV2") << 4 << 0 << int(OptCool) << 0 << "0082";
    QTest::newRow("5 fixed value: status") << 5 << 0 << 0 << 0 << "0085";
    QTest::newRow("5 program mode: step") << 5 << prog << 0 << 3 << "0086";
    QTest::newRow("6 fixed value: SV") << 6 << 0 << 0 << 3 << "0001";
    QTest::newRow("6 program step 1") << 6 << prog << 0 << 1 << "1110";
    QTest::newRow("6 program step 3") << 6 << prog << 0 << 3 << "1130";
    QTest::newRow("6 program step 9") << 6 << prog << 0 << 9 << "1190";
    QTest::newRow("6 program step 0: PV") << 6 << prog << 0 << 0 << "0080";
    QTest::newRow("6 program step 10: PV") << 6 << prog << 0 << 10 << "0080";
    QTest::newRow("7 fixed value: status") << 7 << 0 << 0 << 0 << "0085";
    QTest::newRow("7 program mode: time") << 7 << prog << 0 << 3 << "0084";
    QTest::newRow("1 program mode: status") << 1 << prog << int(OptCool) << 3 << "0085";
}

void TestPollCycle::itemOfKind()
{
    QFETCH(int, kind);
    QFETCH(int, status);
    QFETCH(int, option);
    QFETCH(int, step);
    QFETCH(QString, code);

    answering({ 6 });
    DataModel &d = shared();
    d.PollCh = 6;
    d.PollKind = qint16(kind);
    d.ChStatus[6] = qint16(status);
    d.ChOption[6] = qint16(option);
    d.ProStep[6] = qint16(step);
    m_inst.setValue(6, code, 0x1234);

    Poll_next(*m_link);

    QCOMPARE(takeRequests(), QStringList{ QStringLiteral("6 ") + code });
    // The reply went where the item belongs (a status word of 0x1234 keeps program mode).
    const int stored = code == QLatin1String("0080")   ? d.PvRaw[6]
                       : code == QLatin1String("0082") ? d.Mv2Raw[6]
                       : code == QLatin1String("0085") ? d.ChStatus[6]
                       : code == QLatin1String("0086") ? d.ProStep[6]
                       : code == QLatin1String("0084") ? d.ProTime[6]
                       : code == QLatin1String("0001") ? d.Para[6][10]
                                                        : d.Para[6][57 + 2 * step];
    QCOMPARE(stored, 0x1234);
}

void TestPollCycle::eachPollPanelAndChart()
{
    // Channel 3 is in the shown group: a missing reply shows its panel's
    // indicator (full reply handling), panel 1 is emptied at every poll and
    // ChartMaxCh is 80 afterwards.
    answering({ 3 });
    shared().PollCh = 3;
    m_view->status[1] = QStringLiteral("NG");
    m_view->chartMaxCh = 40;
    m_com->queueReply(QString());

    Poll_next(*m_link);
    QCOMPARE(m_view->status[1], QString());
    QCOMPARE(m_view->textReadmsg2[3], FakeLinkView::Shown::Visible);
    QVERIFY(shared().CommErr);
    QCOMPARE(m_view->chartMaxCh, 80);

    m_view->chartMaxCh = 40;
    Poll_next(*m_link);
    QCOMPARE(m_view->status[1], QStringLiteral("OK"));
    QCOMPARE(m_view->textReadmsg2[3], FakeLinkView::Shown::Hidden);
    QVERIFY(!shared().CommErr);
    QCOMPARE(m_view->chartMaxCh, 80);
}

void TestPollCycle::autoTuningEndRequestsOneReread()
{
    // Channel 2 reports auto-tuning running in the first cycle and not in
    // the later ones; channel 4's auto-tuning never runs. The auto-tuning
    // read of channel 2 in cycle 2 fails: the stored value still says
    // running, so nothing is requested until the read of cycle 3.
    answering({ 2, 4 });
    DataModel &d = shared();
    d.PollCh = 2;
    QStringList rereads;   // "cycle: channel" of every re-read request
    for (int cycle = 1; cycle <= 4; ++cycle) {
        m_inst.setValue(2, QStringLiteral("0003"), cycle == 1 ? 1 : 0);
        for (int poll = 0; poll < 8 * 2; ++poll) {
            if (cycle == 2 && d.PollKind == 2 && d.PollCh == 2)
                m_com->queueReply(QString());
            Poll_next(*m_link);
            if (d.ReqState == ReqReread) {
                rereads << QStringLiteral("%1: %2").arg(cycle).arg(d.RereadCh);
                d.ReqState = ReqPoll;
            }
        }
    }
    QCOMPARE(rereads, QStringList{ "3: 2" });
}

void TestPollCycle::rereadBitAfterEveryStatusRead()
{
    // Channel 1 sets the re-read bit for two cycles, then clears it. A
    // channel not in program mode has its status read by kinds 1, 5 and 7,
    // and the check follows the auto-tuning read (kind 2) as well: four
    // requests per cycle, the failed read of cycle 2 included, as the stored
    // word still carries the bit.
    answering({ 1 });
    DataModel &d = shared();
    d.PollCh = 1;
    QStringList rereads;   // "cycle kind" of every re-read request
    for (int cycle = 1; cycle <= 3; ++cycle) {
        m_inst.setValue(1, QStringLiteral("0085"), cycle <= 2 ? (StReread | StAlarm1) : 0);
        for (int poll = 0; poll < 8; ++poll) {
            const int kind = d.PollKind;
            if (cycle == 2 && kind == 5)
                m_com->queueReply(QString());
            Poll_next(*m_link);
            if (d.ReqState == ReqReread) {
                rereads << QStringLiteral("%1 %2").arg(cycle).arg(kind);
                QCOMPARE(d.RereadCh, qint16(1));
                d.ReqState = ReqPoll;
            }
        }
    }
    QCOMPARE(rereads, (QStringList{ "1 1", "1 2", "1 5", "1 7", "2 1", "2 2", "2 5", "2 7" }));
}

void TestPollCycle::noAnsweringChannel()
{
    // Nothing answered the start-up read: the poll step sends nothing,
    // leaves the cursor and returns at once, and the pump does not refresh.
    answering({});
    DataModel &d = shared();
    d.PollCh = 0;
    d.PollKind = 0;
    m_view->status[1] = QStringLiteral("OK");

    QVERIFY(!Poll_next(*m_link));
    QCOMPARE(m_com->calls.size(), 0);
    QCOMPARE(m_view->status[1], QStringLiteral("OK"));
    QCOMPARE(d.PollCh, qint16(0));
    QCOMPARE(d.PollKind, qint16(0));

    for (int tick = 0; tick < 3; ++tick)
        m_link->Timer4_Timer();
    QCOMPARE(m_com->calls.size(), 0);
    QCOMPARE(m_view->events, QStringList());
    QCOMPARE(d.ReqState, qint16(ReqPoll));

    // With a channel present the same tick polls and refreshes.
    answering({ 9 });
    QVERIFY(Poll_next(*m_link));   // channel 0 is silent: sends nothing, moves on
    QCOMPARE(m_com->calls.size(), 0);
    QCOMPARE(d.PollCh, qint16(9));
    m_link->Timer4_Timer();
    QCOMPARE(m_com->transactions().size(), 1);
    QCOMPARE(m_view->events, QStringList{ "SelectDispItem" });
}

QTEST_MAIN(TestPollCycle)
#include "tst_pollcycle.moc"
