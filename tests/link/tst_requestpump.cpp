/*
 * Ticks ControllerLink's request pump and checks which step a tick runs for a given ReqState,
 * which state follows, and what happens when events or new requests arrive inside a step. QtTest
 * calls init before each data row, which builds a new LinkFixture and installs recording steps, so
 * a step leaves its name in m_steps instead of using the port. Requests travel through the shared
 * DataModel: a test posts a state, calls Timer4_Timer or starts Timer4, then reads ReqState, ReqCh
 * and RereadCh back. The slot-waiting tests install steps of their own, and the last test runs a
 * whole communicate session until EndFlag is set.
 */
#include "link/controllerlink.h"
#include "link/requestslot.h"

#include "frame/datamodel.h"
#include "frame/prompt.h"
#include "frame/restext.h"
#include "frame/settingsstore.h"
#include "support/handshakerequester.h"
#include "support/linkfixture.h"

#include <QtTest>

// The request pump with its steps replaced by recorders.
class TestRequestPump : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void oneStepPerTick_data();
    void oneStepPerTick();
    void startupStepOrder();
    void refreshOnlyAfterAPoll();
    void successorOnlyWhenSlotUnchanged_data();
    void successorOnlyWhenSlotUnchanged();
    void tickDuringStepStartsNothing();
    void nestedTicksFromRunningTimer();
    void statecomchk_data();
    void statecomchk();
    void autoTuningEndRequestsOneReread();
    void reportWaitsForTheStepToReturn_data();
    void reportWaitsForTheStepToReturn();
    void loggingResume_data();
    void loggingResume();
    void keyNoticeTimer();
    void waitForSlotServed();
    void waitForSlotReplaced();
    void communicateRunsUntilEndFlag();

private:
    ControllerLink::Steps recordingSteps();

    // Replaced by init and dropped by cleanup, so link, view and scripted port do not carry over
    // from one data row to the next.
    std::unique_ptr<LinkFixture> m_fx;
    QStringList m_steps;                        // steps run, in order
    std::function<void(const QString &)> m_during;   // runs inside every step
    bool m_pollFinds = true;                         // what Poll_next returns
};

void TestRequestPump::initTestCase()
{
    setResTextLanguage(ResLanguage::English);
}

void TestRequestPump::init()
{
    // The new fixture is complete before the assignment destroys the previous one. When a test
    // calls init a second time, two fixtures therefore exist together for a moment.
    m_fx = std::make_unique<LinkFixture>();
    // The program end goes into the same list as the steps, so a test can check that it comes
    // after the last of them.
    m_fx->link.setProgramEnd([this] { m_steps << QStringLiteral("end"); });
    m_steps.clear();
    // A hook may hold references to locals of a test that has returned, so it must be gone before
    // another step can run.
    m_during = nullptr;
    m_pollFinds = true;
    m_fx->link.setSteps(recordingSteps());
}

void TestRequestPump::cleanup()
{
    // The prompt handlers are set through static calls and do not go away with the fixture.
    // Clearing them keeps one test's answers from reaching the next.
    m_fx.reset();
    Prompt::answerDialogs(nullptr);
    Prompt::answerMessages(nullptr);
}

ControllerLink::Steps TestRequestPump::recordingSteps()
{
    // Builds one recorder per step name. The inner lambda keeps its own copy of the name because
    // it runs long after this call has returned. The name is recorded before the hook runs, so a
    // hook finds its own step already in m_steps; successorOnlyWhenSlotUnchanged counts on that.
    const auto step = [this](const QString &name) {
        return [this, name](ControllerLink &) {
            m_steps << name;
            if (m_during)
                m_during(name);
        };
    };
    const auto poll = [this](ControllerLink &) {
        m_steps << QStringLiteral("Poll_next");
        if (m_during)
            m_during(QStringLiteral("Poll_next"));
        // Read after the hook has run, so a hook could still change the result of the poll it is
        // called from.
        return m_pollFinds;
    };
    ControllerLink::Steps s;
    s.Setdata_read = step(QStringLiteral("Setdata_read"));
    s.Poll_next = poll;
    s.Item_write = step(QStringLiteral("Item_write"));
    s.Loadset_write = step(QStringLiteral("Loadset_write"));
    s.Sendset_write = step(QStringLiteral("Sendset_write"));
    s.ReadPara_setflg = step(QStringLiteral("ReadPara_setflg"));
    return s;
}

void TestRequestPump::oneStepPerTick_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("rereadAfterWrite");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("next");

    // The start-up state is the one row where a single tick runs two steps: the read and, straight
    // after it, a first poll.
    QTest::newRow("77 start-up read") << 77 << false << QStringList{ "Setdata_read", "Poll_next" } << 78;
    QTest::newRow("78 poll") << 78 << false << QStringList{ "Poll_next" } << 78;
    QTest::newRow("79 item write") << 79 << false << QStringList{ "Item_write" } << 78;
    // With the re-read flag set, an item write is followed by 82 instead of 78, and the channel
    // just written becomes the one to re-read.
    QTest::newRow("79 item write, re-read after") << 79 << true << QStringList{ "Item_write" } << 82;
    QTest::newRow("80 load set") << 80 << false << QStringList{ "Loadset_write" } << 78;
    QTest::newRow("81 send set") << 81 << false << QStringList{ "Sendset_write" } << 78;
    QTest::newRow("82 re-read") << 82 << true << QStringList{ "ReadPara_setflg" } << 78;
    // A state without a step of its own runs nothing but still moves on to 78, so the pump cannot
    // stay stuck in it.
    QTest::newRow("0 before start") << 0 << false << QStringList{} << 78;
    QTest::newRow("76 unknown") << 76 << false << QStringList{} << 78;
    QTest::newRow("84 unknown") << 84 << false << QStringList{} << 78;
}

void TestRequestPump::oneStepPerTick()
{
    QFETCH(int, state);
    QFETCH(bool, rereadAfterWrite);
    QFETCH(QStringList, steps);
    QFETCH(int, next);

    DataModel &d = shared();
    d.ReqState = qint16(state);
    // The two channels differ so that a copy shows. State 79 with the flag set must turn RereadCh
    // from 3 into 12; the row for 82 also has the flag set but must leave the 3 alone.
    d.ReqCh = 12;
    d.RereadCh = 3;
    d.RereadAfterWrite = rereadAfterWrite;
    m_fx->link.Timer4_Timer();

    QCOMPARE(m_steps, steps);
    QCOMPARE(int(d.ReqState), next);
    QCOMPARE(int(d.RereadCh), state == 79 && rereadAfterWrite ? 12 : 3);
    // The recorders do not use the port, so a call seen here would come from the pump itself.
    QCOMPARE(m_fx->com.calls.size(), 0);
    QVERIFY(!m_fx->link.stepRunning());
}

void TestRequestPump::startupStepOrder()
{
    shared().ChartRunFlag = 1;
    // Step names go into the view's own event list, which puts steps and view calls in one
    // sequence and lets their relative order be compared.
    m_during = [this](const QString &name) { m_fx->view.events << name; };
    postState(ReqStartRead);
    m_fx->link.Timer4_Timer();
    QCOMPARE(m_fx->view.events, (QStringList{ "Setdata_read", "unloadOpuningDisp", "showMainDisp", "Poll_next",
                                           "SelectDispItem", "auto_run" }));

    // Without the chart running, no auto_run.
    init();
    postState(ReqStartRead);
    m_fx->link.Timer4_Timer();
    // init has dropped the hook as well, so the list now holds view calls only. The check also
    // needs the new fixture to start with ChartRunFlag unset.
    QVERIFY(!m_fx->view.events.contains(QStringLiteral("auto_run")));
    QCOMPARE(m_fx->view.events.count(QStringLiteral("SelectDispItem")), 1);
}

void TestRequestPump::refreshOnlyAfterAPoll()
{
    postState(ReqPoll);
    m_fx->link.Timer4_Timer();
    // SelectDispItem is the refresh of the display; in the poll state it depends on what Poll_next
    // returned.
    QCOMPARE(m_fx->view.events, QStringList{ "SelectDispItem" });

    // No channel to poll: no refresh either, in the poll state; the start-up
    // step refreshes once all the same.
    m_pollFinds = false;
    m_fx->view.events.clear();
    m_fx->link.Timer4_Timer();
    m_fx->link.Timer4_Timer();
    QVERIFY(m_fx->view.events.isEmpty());
    postState(ReqStartRead);
    m_fx->link.Timer4_Timer();
    QCOMPARE(m_fx->view.events.count(QStringLiteral("SelectDispItem")), 1);
}

void TestRequestPump::successorOnlyWhenSlotUnchanged_data()
{
    // State 78 has no row because its only step is Poll_next, from which the hook below posts
    // nothing.
    QTest::addColumn<int>("state");
    QTest::newRow("77") << 77;
    QTest::newRow("79") << 79;
    QTest::newRow("80") << 80;
    QTest::newRow("81") << 81;
    QTest::newRow("82") << 82;
}

// Checks that a request posted from inside a step is not overwritten by the state that would
// normally follow that step. Row 79 is the hard one: the new request has the same state number as
// the running one, so ReqState alone cannot show that the slot has changed.
void TestRequestPump::successorOnlyWhenSlotUnchanged()
{
    QFETCH(int, state);
    DataModel &d = shared();
    d.ItemCode[10] = QStringLiteral("0001");
    d.RereadAfterWrite = true;
    postState(qint16(state));
    // An operator posts a one-item write while the step runs (a modal box
    // inside the step lets window events run).
    m_during = [this](const QString &name) {
        // The recorder has already added the step, so a size of 1 means the first step of this
        // tick. In row 77 a Poll_next in the same tick therefore posts no second write.
        if (m_steps.size() == 1 && name != QLatin1String("Poll_next"))
            postItemWrite(7, 10);
    };
    m_fx->link.Timer4_Timer();
    QCOMPARE(d.ReqState, qint16(ReqItemWrite));
    QCOMPARE(d.ReqCh, qint16(7));

    // It is served on the next tick, and then the pump goes on as usual.
    m_steps.clear();
    m_during = nullptr;
    m_fx->link.Timer4_Timer();
    QCOMPARE(m_steps, QStringList{ "Item_write" });
    // RereadAfterWrite is set, so serving the posted write leads to the re-read state with channel
    // 7 copied from ReqCh.
    QCOMPARE(d.ReqState, qint16(ReqReread));
    QCOMPARE(d.RereadCh, qint16(7));
}

void TestRequestPump::tickDuringStepStartsNothing()
{
    postState(ReqReread);
    int nested = 0;
    // If a nested tick did start a step, its recorder would call this hook again and nested would
    // go past 1.
    m_during = [this, &nested](const QString &) {
        ++nested;
        QVERIFY(m_fx->link.stepRunning());
        m_fx->link.Timer4_Timer();
        m_fx->link.Timer4_Timer();
    };
    m_fx->link.Timer4_Timer();
    QCOMPARE(nested, 1);
    QCOMPARE(m_steps, QStringList{ "ReadPara_setflg" });
    QVERIFY(!m_fx->link.stepRunning());

    // After the step has returned, the next tick runs the next step.
    m_during = nullptr;
    m_fx->link.Timer4_Timer();
    // The re-read was followed by the poll state, so the refused ticks neither lost the successor
    // nor queued an extra step.
    QCOMPARE(m_steps, (QStringList{ "ReadPara_setflg", "Poll_next" }));
}

void TestRequestPump::nestedTicksFromRunningTimer()
{
    // A step that lets events run for a while with the 1 ms timer running:
    // the timer's ticks inside it start no second step.
    postState(ReqStartRead);
    int depth = 0;
    int maxDepth = 0;
    // depth counts the hooks in progress. It would reach 2 if a timer tick inside processEvents
    // started another step before the first had returned.
    m_during = [&](const QString &name) {
        ++depth;
        maxDepth = qMax(maxDepth, depth);
        if (name == QLatin1String("Setdata_read")) {
            QElapsedTimer t;
            t.start();
            // Fifty milliseconds of event handling against a 1 ms timer gives ticks ample chance
            // to arrive while the start-up step is still open.
            while (t.elapsed() < 50)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        --depth;
    };
    QCOMPARE(m_fx->link.Timer4().interval(), 1);
    QCOMPARE(m_fx->link.Timer4().timerType(), Qt::PreciseTimer);
    m_fx->link.Timer4().start();
    // Waiting for three polls shows that the pump goes on after the long step and is not left
    // blocked by it.
    QTRY_VERIFY(m_steps.count(QStringLiteral("Poll_next")) >= 3);
    // Stopped before the counts are read, and before the locals that the hook refers to go out of
    // scope.
    m_fx->link.Timer4().stop();
    QCOMPARE(maxDepth, 1);
    QCOMPARE(m_steps.count(QStringLiteral("Setdata_read")), 1);
    QCOMPARE(m_steps.mid(0, 2), (QStringList{ "Setdata_read", "Poll_next" }));
}

// A re-read is requested in two cases: the StReread bit is set, or auto-tuning was seen running
// earlier and now reads 0. The second case needs the memory kept in ChAtOn, which the last column
// checks.
void TestRequestPump::statecomchk_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("at");
    QTest::addColumn<bool>("atSeenBefore");
    QTest::addColumn<bool>("reread");
    QTest::addColumn<bool>("atSeenAfter");

    QTest::newRow("nothing") << 0 << 0 << false << false << false;
    QTest::newRow("re-read bit") << int(StReread) << 0 << false << true << false;
    // The bit must be tested by mask: comparing the whole status with StReread would miss it when
    // an alarm bit is set too.
    QTest::newRow("re-read bit with others") << (int(StReread) | StAlarm1) << 0 << false << true << false;
    QTest::newRow("auto-tuning running") << 0 << 1 << false << false << true;
    QTest::newRow("auto-tuning still running") << 0 << 1 << true << false << true;
    // The flag is cleared along with the request, so the next poll that reads 0 is no longer an
    // end of auto-tuning.
    QTest::newRow("auto-tuning ended") << 0 << 0 << true << true << false;
}

void TestRequestPump::statecomchk()
{
    QFETCH(int, status);
    QFETCH(int, at);
    QFETCH(bool, atSeenBefore);
    QFETCH(bool, reread);
    QFETCH(bool, atSeenAfter);

    DataModel &d = shared();
    const int ch = 9;
    d.ReqState = ReqPoll;
    // Starts at 0, not at the tested channel 9, so that RereadCh shows whether it was written.
    d.RereadCh = 0;
    d.ChStatus[ch] = qint16(status);
    d.Para[ch][11] = qint16(at);
    d.ChAtOn[ch] = atSeenBefore;
    m_fx->link.statecomchk(ch);
    QCOMPARE(d.ReqState, qint16(reread ? ReqReread : ReqPoll));
    QCOMPARE(d.RereadCh, qint16(reread ? ch : 0));
    QCOMPARE(d.ChAtOn[ch], atSeenAfter);
}

void TestRequestPump::autoTuningEndRequestsOneReread()
{
    // Polls of the auto-tuning item: running, running, ended, ended.
    DataModel &d = shared();
    const int ch = 4;
    int rereads = 0;
    for (int at : { 1, 1, 0, 0 }) {
        // Put back on each pass so that a request counts once. Otherwise the ReqReread left by the
        // third pass would be counted again in the fourth, giving 2 instead of 1.
        d.ReqState = ReqPoll;
        d.Para[ch][11] = qint16(at);
        m_fx->link.statecomchk(ch);
        if (d.ReqState == ReqReread)
            ++rereads;
    }
    QCOMPARE(rereads, 1);
}

void TestRequestPump::reportWaitsForTheStepToReturn_data()
{
    // Another link made and ended beside this one (a program run again in
    // the same process, a test's second link) changes nothing.
    QTest::addColumn<QString>("other");
    QTest::newRow("this link alone") << "";
    QTest::newRow("an older link ended") << "older";
    QTest::newRow("a newer link ended") << "newer";
}

void TestRequestPump::reportWaitsForTheStepToReturn()
{
    QFETCH(QString, other);
    if (other == QLatin1String("older")) {
        // Moving the first fixture aside lets init build the link under test while the older one
        // still exists. The older link then ends second, so whatever it undoes on its way out must
        // not touch its successor.
        auto older = std::move(m_fx);
        init();
        older.reset();
    } else if (other == QLatin1String("newer")) {
        // Made after the link under test and destroyed at the end of this block, before the tick
        // below.
        LinkFixture newer;
    }

    // A box that the start-up read's reply handling reports (a history file
    // that cannot be written) opens only once the start-up step has
    // returned, though the read lets events run meanwhile.
    bool asked = false;
    bool askedInStep = false;
    m_during = [&](const QString &name) {
        if (name != QLatin1String("Setdata_read"))
            return;
        // Queues the box from inside the step. The processEvents calls that follow would open it
        // early if only the event loop held it back.
        Prompt::later(nullptr, [&] {
            asked = true;
            askedInStep = m_fx->link.stepRunning();
        });
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    };
    postState(ReqStartRead);
    m_fx->link.Timer4_Timer();
    // Returning from the step does not open the box by itself; it takes the event handling of the
    // wait below.
    QVERIFY(!asked);
    QTRY_VERIFY(asked);
    QVERIFY(!askedInStep);
}

// A stored file name is used whatever Check1 says. Without a name, a missing Check1 counts as
// continue and gives a new file, while "0" starts logging with an empty name. When logging does
// not start, the restored name stays as it was.
void TestRequestPump::loggingResume_data()
{
    QTest::addColumn<QString>("logStart");    // "" not stored
    QTest::addColumn<QString>("check1");
    QTest::addColumn<QString>("logFilename");
    QTest::addColumn<bool>("started");
    QTest::addColumn<QString>("savename");

    QTest::newRow("not stored") << "" << "" << "" << false << "(restored)";
    QTest::newRow("stopped") << "0" << "1" << "/data/a.csv" << false << "(restored)";
    QTest::newRow("running, name stored") << "1" << "1" << "/data/a.csv" << true << "/data/a.csv";
    QTest::newRow("running, no name, continue") << "1" << "" << "" << true << "/tmp/Logging/new.csv";
    QTest::newRow("running, no name, no continue") << "1" << "0" << "" << true << "";
    QTest::newRow("running, name stored, no continue") << "1" << "0" << "/data/b.csv" << true << "/data/b.csv";
}

void TestRequestPump::loggingResume()
{
    QFETCH(QString, logStart);
    QFETCH(QString, check1);
    QFETCH(QString, logFilename);
    QFETCH(bool, started);
    QFETCH(QString, savename);

    // Empty columns leave their key unset, because an absent key is a case of its own: an absent
    // Check1 continues, a stored "0" does not.
    if (!logStart.isEmpty())
        SettingsStore::setValue(QStringLiteral("log_start"), logStart);
    if (!check1.isEmpty())
        SettingsStore::setValue(QStringLiteral("Check1"), check1);
    if (!logFilename.isEmpty())
        SettingsStore::setValue(QStringLiteral("Log_Filename"), logFilename);

    DataModel &d = shared();
    for (int ch = 0; ch < ChannelCount; ++ch) {
        // Channels 0, 3, 6 and so on respond, while the restored ticks are on the even ones.
        // Channel 2 must lose its tick and channel 3 must gain one, so neither ticks left as
        // restored nor ticks combined with presence would pass.
        d.ChNoResp[ch] = ch % 3 == 0 ? 0 : 1;
        // What the stored options restored.
        m_fx->view.logEnabled[ch] = true;
        m_fx->view.logTicked[ch] = ch % 2 == 0;
    }
    m_fx->view.savename = QStringLiteral("(restored)");
    postState(ReqStartRead);
    m_fx->link.Timer4_Timer();

    QCOMPARE(m_fx->view.events.contains(QStringLiteral("resumeLogging")), started);
    QCOMPARE(m_fx->view.savename, savename);
    if (started)
        QCOMPARE(m_fx->view.savenameAtStart, savename);
    // The boxes are set before the logging starts, from presence alone.
    for (int ch = 0; ch < ChannelCount; ++ch) {
        QCOMPARE(m_fx->view.logEnabled[ch], ch % 3 == 0);
        QCOMPARE(m_fx->view.logTicked[ch], ch % 3 == 0);
    }
}

void TestRequestPump::keyNoticeTimer()
{
    QCOMPARE(m_fx->link.Timer3().interval(), 2000);
    m_fx->view.textReadmsg3 = true;
    m_fx->link.startTimer3();
    QVERIFY(m_fx->link.Timer3().isActive());
    // Called directly instead of waiting two seconds. The handler both hides the notice and stops
    // its timer, so the notice is taken down once per start.
    m_fx->link.Timer3_Timer();
    QVERIFY(!m_fx->view.textReadmsg3);
    QVERIFY(!m_fx->link.Timer3().isActive());
}

void TestRequestPump::waitForSlotServed()
{
    // A requester posting whole-channel writes for three channels.
    DataModel &d = shared();
    d.ReqState = ReqPoll;
    QList<int> served;
    auto steps = ControllerLink::Steps::standard();
    steps.Poll_next = [](ControllerLink &) { return true; };
    // Clearing ReqBusy is how a step reports a whole-channel write as served; waitForSlotReplaced
    // shows the flag staying set when the write is lost.
    steps.Loadset_write = [&served](ControllerLink &) {
        served << shared().ReqCh;
        shared().ReqBusy = false;
    };
    m_fx->link.setSteps(steps);
    // Must run before the writes are posted, because the posting call waits for the slot and
    // relies on ticks arriving meanwhile. Posting over a write not yet taken up would drop a
    // channel from the list.
    m_fx->link.Timer4().start();
    QVERIFY(HandshakeRequester::postChannelWrites(ReqLoadsetWrite, { 0, 1, 2 }));
    m_fx->link.Timer4().stop();
    QCOMPARE(served, (QList<int>{ 0, 1, 2 }));
}

void TestRequestPump::waitForSlotReplaced()
{
    // The operator's one-item write replaces a whole-channel write before the
    // link took it up: the requester stops waiting once the link has served
    // the one-item write and the re-read after it, which are not overwritten.
    DataModel &d = shared();
    d.ItemCode[10] = QStringLiteral("0001");
    d.RereadAfterWrite = true;
    d.ReqState = ReqPoll;
    d.ReqBusy = true;
    postChannelWrite(ReqLoadsetWrite, 5);
    // Taken between the two posts, so it identifies the whole-channel write and not the item write
    // that replaces it.
    const quint32 serial = d.ReqSerial;
    postItemWrite(6, 10);

    auto steps = ControllerLink::Steps::standard();
    QStringList served;
    steps.Poll_next = [](ControllerLink &) { return true; };
    steps.Item_write = [&served](ControllerLink &) { served << QStringLiteral("item %1").arg(shared().ReqCh); };
    steps.Loadset_write = [&served](ControllerLink &) { served << QStringLiteral("load %1").arg(shared().ReqCh); };
    steps.ReadPara_setflg = [&served](ControllerLink &) {
        served << QStringLiteral("reread %1").arg(shared().RereadCh);
        shared().RereadAfterWrite = false;
    };
    m_fx->link.setSteps(steps);
    // The timer starts 20 ms later, once waitForSlot is already waiting, so both requests are in
    // place before the first tick. The link as context object cancels the start if the link is
    // destroyed first.
    QTimer::singleShot(20, &m_fx->link, [this] { m_fx->link.Timer4().start(); });
    QVERIFY(!RequestSlot::waitForSlot(serial));
    m_fx->link.Timer4().stop();
    // Channel 5 never appears, as its request was replaced. A wait that ended right after the item
    // write would leave "reread 6" out.
    QCOMPARE(served, (QStringList{ "item 6", "reread 6" }));
    QCOMPARE(d.ReqState, qint16(ReqPoll));
    QVERIFY(d.ReqBusy);   // the caller knows its write was not served and may post it again
}

void TestRequestPump::communicateRunsUntilEndFlag()
{
    // Probe acknowledged: the start-up read, then polls; the fifth poll
    // finds no reply and a handler later sets EndFlag.
    m_fx->com.setAnswer([](const ScriptedCommControl::Call &c) {
        return ScriptedCommControl::ack(c.channel(), c.code, QStringLiteral("0000"));
    });
    int polls = 0;
    m_during = [&polls](const QString &name) {
        if (name != QLatin1String("Poll_next"))
            return;
        // True once only, though polls may go on. The 30 ms before EndFlag leave the main loop
        // time to notice CommErr and show the message checked at the end.
        if (++polls == 5) {
            shared().CommErr = true;
            QTimer::singleShot(30, [] { shared().EndFlag = true; });
        }
    };
    // Left set, the flag would end the session before a single poll.
    shared().EndFlag = true;   // cleared by communicate
    m_fx->link.communicate();

    QVERIFY(m_fx->com.calls.first().op == QLatin1String("PortClose"));
    QVERIFY(m_fx->com.transactions().first().active);
    QCOMPARE(m_steps.first(), QStringLiteral("Setdata_read"));
    // More than five are allowed, since the pump may still tick until EndFlag is set.
    QVERIFY(polls >= 5);
    QCOMPARE(m_steps.last(), QStringLiteral("end"));
    QCOMPARE(m_fx->com.calls.last().op, QStringLiteral("PortClose"));
    QVERIFY(m_fx->view.textReadmsg);   // the main loop showed the communication error
}

QTEST_MAIN(TestRequestPump)
#include "tst_requestpump.moc"
