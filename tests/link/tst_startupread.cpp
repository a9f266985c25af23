#include "link/controllerlink.h"
#include "link/lateread.h"
#include "link/lineframe.h"
#include "link/serialcommcontrol.h"
#include "link/startupread.h"

#include "frame/datamodel.h"
#include "frame/itemtable.h"
#include "frame/restext.h"
#include "frame/settingsstore.h"
#include "support/fakelinkview.h"
#include "support/ptypeer.h"
#include "support/scriptedcommcontrol.h"
#include "support/scriptedinstallation.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {
// A link view that keeps every progress bar value in order.
class ProgressView : public FakeLinkView
{
public:
    // The base class still gets the value, so its progress member holds the latest one while the
    // list keeps the whole sequence.
    void setProgressBar1Value(int value) override
    {
        FakeLinkView::setProgressBar1Value(value);
        values << value;
    }
    QList<int> values;
};

// The 56 settings of the start-up read, in the order they are read.
QStringList settingsCodes()
{
    // The groups add up to 2 + 10 + 1 + 9 + 8 + 5 + 21 = 56 items. Their order matters, since
    // requestOrder() compares it with the calls made.
    QList<int> items{ 0, 3 };
    for (int n = 10; n <= 19; ++n)
        items << n;
    items << 23;
    for (int n = 26; n <= 34; ++n)
        items << n;
    for (int n = 38; n <= 45; ++n)
        items << n;
    for (int n = 50; n <= 54; ++n)
        items << n;
    for (int n = 56; n <= 76; ++n)
        items << n;
    QStringList codes;
    // The codes come from the item table, which init() fills before each test.
    for (int n : items)
        codes << ItemTable::code(n);
    return codes;
}

// A link view that runs a hook at every progress step of the start-up read.
class HookedView : public FakeLinkView
{
public:
    void setProgressBar1Value(int value) override
    {
        FakeLinkView::setProgressBar1Value(value);
        if (onProgress)
            onProgress();
    }
    std::function<void()> onProgress;
};

// Controllers on a pseudo-terminal: the answering channels acknowledge
// every read with 0001; the others are silent.
QByteArray controllersAnswer(const QByteArray &frame, const QSet<int> &answering)
{
    LineFrame::Request r;
    if (!LineFrame::decodeRequest(frame, &r) || !answering.contains(r.addr - 32))
        return QByteArray();
    return LineFrame::ackRead(r.addr, r.subAddr, r.code, "0001");
}

QList<int> foundChannels(const QStringList &events)
{
    QList<int> found;
    for (const QString &e : events) {
        if (e.startsWith(QLatin1String("channelFound(")))
            found << e.mid(13).chopped(1).toInt();
    }
    return found;
}

// Counts the events posted to it that have been delivered.
class EventCounter : public QObject
{
public:
    bool event(QEvent *e) override
    {
        // Only the events posted by the test are counted; the rest go to QObject as usual.
        if (e->type() == QEvent::User) {
            ++delivered;
            return true;
        }
        return QObject::event(e);
    }
    int delivered = 0;
};
} // namespace

class TestStartupRead : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void requestOrder_data();
    void requestOrder();
    void presenceAndValues();
    void progressBar_data();
    void progressBar();
    void eventsRunBetweenTransactions();
    void settingsReadsSkipPanelIndicator();
    void unitTexts();
    void pumpStartsPollingAfterTheRead_data();
    void pumpStartsPollingAfterTheRead();
    void lostLineLeavesChannelsToReadLater_data();
    void lostLineLeavesChannelsToReadLater();
    void peerHangsUpAtChannelOneAndComesBack();
    void loggingResumeWaitsForTheLateRead_data();
    void loggingResumeWaitsForTheLateRead();

private:
    QTemporaryDir m_dir;
    ScriptedInstallation m_inst;
    // The link refers to the control and the view. With this order of members it is destroyed
    // first.
    std::unique_ptr<ScriptedCommControl> m_com;
    std::unique_ptr<ProgressView> m_view;
    std::unique_ptr<ControllerLink> m_link;
};

void TestStartupRead::initTestCase()
{
    setResTextLanguage(ResLanguage::English);
    QVERIFY(m_dir.isValid());
    // Only the count is checked here, since init(), which fills the item codes, has not run yet.
    QCOMPARE(settingsCodes().size(), 56);
}

void TestStartupRead::init()
{
    resetShared();
    ItemTable::fillItemCodes();
    // A new store file for each run keeps the unit texts written by unitTexts() out of the other
    // tests.
    static int run = 0;
    SettingsStore::setFileName(m_dir.filePath(QStringLiteral("store%1.ini").arg(++run)));
    shared().HistFile = m_dir.filePath(QStringLiteral("history.txt"));
    // Drops the set of answering channels that an earlier test chose with setAnswering().
    m_inst = ScriptedInstallation();
    m_com = std::make_unique<ScriptedCommControl>();
    m_com->Active = true;
    // This is the default; many tests replace it with an answer function of their own.
    m_com->setAnswer(m_inst.answer());
    m_view = std::make_unique<ProgressView>();
    m_link = std::make_unique<ControllerLink>(*m_com, *m_view);
    m_link->setProgramEnd([] {});
}

void TestStartupRead::cleanup()
{
    // The link must go first, because the next init() replaces the control and the view it refers
    // to.
    m_link.reset();
}

void TestStartupRead::requestOrder_data()
{
    QTest::addColumn<QList<int>>("answering");
    QTest::newRow("only channel 3") << QList<int>{ 3 };
    // Includes both ends of the address range, 0 and 79.
    QTest::newRow("0, 1, 5 and 79") << QList<int>{ 0, 1, 5, 79 };
    QTest::newRow("none") << QList<int>{};
}

void TestStartupRead::requestOrder()
{
    QFETCH(QList<int>, answering);
    const QSet<int> answers(answering.begin(), answering.end());
    m_com->setAnswer([answers](const ScriptedCommControl::Call &c) {
        // Every code gets the same value, because this test looks only at the order of the
        // requests.
        return answers.contains(c.channel()) ? ScriptedCommControl::ack(c.channel(), c.code, QStringLiteral("0001"))
                                             : QString();
    });

    Setdata_read(*m_link);

    // The two preparing calls come once, before the first address.
    QStringList expected{ "Prepare1", "Prepare2" };
    for (int ch = 0; ch < ChannelCount; ++ch) {
        expected << QStringLiteral("%1 0000 mode 1").arg(ch);
        if (!answers.contains(ch))
            continue;
        // The two words are read before the settings, 00A2 ahead of 00A1.
        QStringList codes{ "00A2", "00A1" };
        codes << settingsCodes();
        for (const QString &code : codes)
            expected << QStringLiteral("%1 %2 mode 3").arg(ch).arg(code);
    }
    QStringList actual;
    for (const ScriptedCommControl::Call &c : m_com->calls) {
        // Calls other than transactions are listed by name, so an unexpected one among the
        // requests also fails the comparison.
        if (c.op != QLatin1String("Transact")) {
            actual << c.op;
            continue;
        }
        // Every request of the read is a read with a blank sub-address and no data.
        QCOMPARE(c.subAddr, QStringLiteral(" "));
        QCOMPARE(c.command, QStringLiteral(" "));
        QCOMPARE(c.data, QString());
        actual << QStringLiteral("%1 %2 mode %3").arg(c.channel()).arg(c.code).arg(c.mode);
    }
    QCOMPARE(actual, expected);
    // Channels 0, 1, 5 and 79, for example, give 80 + 58 * 4 = 312 transactions.
    QCOMPARE(m_com->transactions().size(), 80 + 58 * answering.size());
    QVERIFY(!actual.join(QLatin1Char(',')).contains(QLatin1String("0085")));   // no status read
}

void TestStartupRead::presenceAndValues()
{
    // Channel 2 answers normally, 6 refuses the identification, 9 answers it
    // with a checksum error, 11 has an instrument word of FFFF.
    const QSet<int> answering{ 2, 6, 9, 11 };
    m_com->setAnswer([answering](const ScriptedCommControl::Call &c) {
        const int ch = c.channel();
        if (!answering.contains(ch))
            return QString();
        if (c.code == QLatin1String("0000")) {
            switch (ch) {
            // A refusal or a checksum error is still a sign of life: the channel counts as present
            // and its settings are read, but its instrument word stays 0.
            case 6:
                return ScriptedCommControl::refusal(ch, '1');
            case 9:
                return ScriptedCommControl::checksumError(ch);
            case 11:
                // FFFF is stored as -1 in the signed 16-bit field.
                return ScriptedCommControl::ack(ch, c.code, QStringLiteral("FFFF"));
            default:
                return ScriptedCommControl::ack(ch, c.code, QStringLiteral("0005"));
            }
        }
        if (c.code == QLatin1String("00A2"))
            return ScriptedCommControl::ack(ch, c.code, QStringLiteral("0018"));
        if (c.code == QLatin1String("00A1"))
            return ScriptedCommControl::ack(ch, c.code, QStringLiteral("0102"));
        if (c.code == QLatin1String("0080"))
            return ScriptedCommControl::ack(ch, c.code, QStringLiteral("00FA"));
        if (c.code == QLatin1String("0001"))
            return ScriptedCommControl::ack(ch, c.code, QStringLiteral("FF38"));
        if (c.code == QLatin1String("1191"))   // item 76, the last one read
            return ScriptedCommControl::ack(ch, c.code, QStringLiteral("0010"));
        if (c.code == QLatin1String("0003"))   // auto-tuning: refused
            return ScriptedCommControl::refusal(ch, '4');
        return ScriptedCommControl::ack(ch, c.code, QStringLiteral("0000"));
    });

    Setdata_read(*m_link);

    const DataModel &d = shared();
    // Presence depends on whether a reply came at all, not on what it says.
    for (int ch = 0; ch < ChannelCount; ++ch)
        QCOMPARE(d.ChNoResp[ch], qint16(answering.contains(ch) ? 0 : 1));
    QCOMPARE(d.ChUsed[2], qint16(5));
    QCOMPARE(d.ChUsed[6], qint16(0));
    QCOMPARE(d.ChUsed[9], qint16(0));
    QCOMPARE(d.ChUsed[11], qint16(-1));
    for (int ch : answering) {
        QCOMPARE(d.ChOutType[ch], qint16(0x18));
        QCOMPARE(d.ChOption[ch], qint16(0x102));
        // 00FA is 250. The reply to code 0080 ends up in PvRaw, while code 0001 belongs to item 10
        // and fills Para with FF38, that is -200.
        QCOMPARE(d.PvRaw[ch], qint16(250));
        QCOMPARE(d.Para[ch][10], qint16(-200));
        QCOMPARE(d.Para[ch][76], qint16(16));
        QCOMPARE(d.Para[ch][11], qint16(0));
    }
    // Still 0 from the reset, as the read makes no status request.
    QCOMPARE(d.ChStatus[2], qint16(0));
    // The silent channels 12 to 79 come after the last answer, yet the text remains "OK".
    QCOMPARE(m_view->status[1], QStringLiteral("OK"));
    // The refused auto-tuning read of each channel made a history entry.
    int naks = 0;
    // HistRow is the next free row and entries begin at row 1, so an empty history gives no pass
    // through the loop.
    for (int row = 1; row < d.HistRow; ++row)
        naks += d.HistText[3][row] == ResText(412) ? 1 : 0;
    // One entry for each of the four channels. The refused identification of channel 6 adds none
    // with this text.
    QCOMPARE(naks, 4);
}

void TestStartupRead::progressBar_data()
{
    QTest::addColumn<QList<int>>("answering");
    QTest::newRow("only channel 3") << QList<int>{ 3 };
    QTest::newRow("channels 0 and 79") << QList<int>{ 0, 79 };
    QTest::newRow("none") << QList<int>{};
}

void TestStartupRead::progressBar()
{
    QFETCH(QList<int>, answering);
    const QSet<int> answers(answering.begin(), answering.end());
    m_com->setAnswer([answers](const ScriptedCommControl::Call &c) {
        return answers.contains(c.channel()) ? ScriptedCommControl::ack(c.channel(), c.code, QStringLiteral("0000"))
                                             : QString();
    });

    Setdata_read(*m_link);

    QList<int> expected;
    int p = 0;
    for (int ch = 0; ch < ChannelCount; ++ch) {
        if (answers.contains(ch)) {
            // An answering channel moves the bar by one for each of the 77 item numbers, including
            // those that are not read.
            for (int n = 0; n < ItemCount; ++n)
                expected << ++p;
        } else {
            // A silent channel moves it by 77 in one step. With only channel 3 answering the
            // values are 77, 154, 231, then 232 to 308 singly, then 385.
            expected << (p += 77);
        }
    }
    // The end value 80 * 77 = 6160 is set once more after the last channel, so it appears twice.
    expected << 6160;
    QCOMPARE(m_view->values, expected);
    QCOMPARE(m_view->progress, 6160);
}

void TestStartupRead::eventsRunBetweenTransactions()
{
    // Each transaction posts an event; a transaction made before that event
    // has run shows where no events ran in between. They run after every
    // item number and after every channel, so only the two words and the
    // first settings read follow their predecessor without events between.
    m_inst.setAnswering({ 1, 4 });
    EventCounter counter;
    int posted = 0;
    QStringList late;
    // The installation's own answers are kept and wrapped, so the read runs as it would without
    // the counter.
    const auto answer = m_inst.answer();
    m_com->setAnswer([&](const ScriptedCommControl::Call &c) {
        // The check comes before this transaction posts its own event; afterwards the two counts
        // would always differ.
        if (counter.delivered != posted)
            late << QStringLiteral("%1 %2").arg(c.channel()).arg(c.code);
        QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
        ++posted;
        return answer(c);
    });

    Setdata_read(*m_link);

    // For each channel these are the two words and item 0. Item 3, the next setting read, already
    // finds the events delivered.
    QCOMPARE(late, (QStringList{ "1 00A2", "1 00A1", "1 0080", "4 00A2", "4 00A1", "4 0080" }));
    QCOMPARE(posted, 80 + 2 * 58);
    // Nothing is left waiting, so events also ran after the last address.
    QCOMPARE(counter.delivered, posted);
}

void TestStartupRead::settingsReadsSkipPanelIndicator()
{
    // Channel 2 (panel 2 of the shown group) answers only the identification.
    m_com->setAnswer([](const ScriptedCommControl::Call &c) {
        // The channel counts as present, but then each of its settings reads times out.
        if (c.channel() == 2 && c.code == QLatin1String("0000"))
            return ScriptedCommControl::ack(2, c.code, QStringLiteral("0001"));
        return QString();
    });

    Setdata_read(*m_link);

    QCOMPARE(shared().ChNoResp[2], qint16(0));
    // The failed reads do set the error flag, which shows that the untouched panels below are not
    // due to a lack of errors.
    QVERIFY(shared().CommErr);
    // Every panel is checked, not just that of channel 2, so a message on the wrong panel is found
    // too.
    for (int panel = 0; panel < 20; ++panel)
        QCOMPARE(m_view->textReadmsg2[panel], FakeLinkView::Shown::Untouched);
}

void TestStartupRead::unitTexts()
{
    // The key holds the channel number plus one in three digits: UNIT002 is channel 1 and unit080
    // is channel 79. The second key is in small letters to show that case does not matter.
    SettingsStore::setValue(QStringLiteral("UNIT002"), QStringLiteral("mm"));
    SettingsStore::setValue(QStringLiteral("unit080"), QStringLiteral("kPa"));
    // With a text already in place, the "%" expected below proves that a channel without a stored
    // unit is given the default and does not keep its old text.
    for (int ch = 0; ch < ChannelCount; ++ch)
        shared().UnitText[ch] = QStringLiteral("old");

    Setdata_read(*m_link);

    const DataModel &d = shared();
    QCOMPARE(d.UnitText[0], QStringLiteral("%"));
    QCOMPARE(d.UnitText[1], QStringLiteral("mm"));
    QCOMPARE(d.UnitText[78], QStringLiteral("%"));
    QCOMPARE(d.UnitText[79], QStringLiteral("kPa"));
}

void TestStartupRead::pumpStartsPollingAfterTheRead_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<bool>("polled");   // the first poll sends a request
    QTest::addColumn<int>("cursor");    // PollCh afterwards
    // After the poll of channel 0 the cursor goes on to channel 7, the next one that answers.
    QTest::newRow("channel 0 answers") << 0 << true << 7;
    QTest::newRow("channel 0 silent") << 4 << false << 4;
}

void TestStartupRead::pumpStartsPollingAfterTheRead()
{
    // The start-up step of the request pump, with the link's own steps: the
    // first poll follows the read in the same tick. When channel 0 is silent
    // it sends nothing and only moves the cursor to the first answering channel.
    QFETCH(int, first);
    QFETCH(bool, polled);
    QFETCH(int, cursor);
    // Two channels answer in both rows, so the number of start-up requests is the same and only
    // the poll makes a difference.
    m_inst.setAnswering({ first, 7 });
    shared().ReqState = ReqStartRead;

    // A single tick does the read, the change to the main display and the first poll.
    m_link->Timer4_Timer();

    const QList<ScriptedCommControl::Call> t = m_com->transactions();
    // 196 requests for the read, and 197 when the first poll sends one.
    QCOMPARE(t.size(), 80 + 2 * 58 + (polled ? 1 : 0));
    if (polled) {
        QCOMPARE(t.last().channel(), 0);
        QCOMPARE(t.last().code, QStringLiteral("0080"));
    }
    QCOMPARE(m_view->events.mid(0, 3), (QStringList{ "unloadOpuningDisp", "showMainDisp", "SelectDispItem" }));
    QCOMPARE(m_view->chartMaxCh, 80);
    // The pump has left the start-up state, so later ticks go on polling and do not repeat the
    // read.
    QCOMPARE(shared().ReqState, qint16(ReqPoll));
    QCOMPARE(shared().PollCh, qint16(cursor));
    QCOMPARE(shared().PollKind, qint16(0));
}

void TestStartupRead::lostLineLeavesChannelsToReadLater_data()
{
    QTest::addColumn<int>("lostAt");   // requests to channel 1 before the line goes
    QTest::newRow("at channel 1's identification") << 0;
    QTest::newRow("amid channel 1's settings") << 20;
}

void TestStartupRead::lostLineLeavesChannelsToReadLater()
{
    // Channels 0 to 3 answer; the line goes while the read is at channel 1.
    QFETCH(int, lostAt);
    DataModel &d = shared();
    m_inst.setAnswering({ 0, 1, 2, 3 });
    const QString lastSetting = ItemTable::code(76);
    for (int ch = 0; ch < 4; ++ch)
        m_inst.setValue(ch, lastSetting, 100 + ch);
    int toChannel1 = 0;
    const ScriptedCommControl::Answer installation = m_inst.answer();
    m_com->setAnswer([&](const ScriptedCommControl::Call &c) {
        if (c.channel() == 1 && toChannel1++ == lostAt)
            m_com->lost = true;
        return m_com->lost ? QString() : installation(c);
    });
    d.ReqState = ReqStartRead;
    m_link->Timer4_Timer();

    QCOMPARE(d.ChNoResp[0], qint16(0));
    for (int ch = 1; ch < ChannelCount; ++ch)
        QCOMPARE(d.ChNoResp[ch], ChNotRead);
    QCOMPARE(d.ChUsed[1], qint16(0));
    QVERIFY(!m_view->logEnabled[1]);
    QVERIFY(m_view->events.contains(QStringLiteral("showMainDisp")));

    // While the line stays lost the channels wait, shown as a communication error.
    for (int i = 0; i < 6; ++i)
        m_link->Timer4_Timer();
    QVERIFY(d.CommErr);
    QCOMPARE(d.ChNoResp[1], ChNotRead);

    // Replies again: one transaction a step between polls, from the
    // identification on, as the start-up read takes them.
    m_com->lost = false;
    m_com->calls.clear();
    m_view->events.clear();
    for (int i = 0; i < 2000 && LateRead::pending(); ++i)
        m_link->Timer4_Timer();
    QVERIFY(!LateRead::pending());
    for (int ch = 0; ch < ChannelCount; ++ch)
        QCOMPARE(d.ChNoResp[ch], qint16(ch < 4 ? 0 : 1));
    for (int ch = 1; ch < 4; ++ch) {
        QCOMPARE(d.Para[ch][76], qint16(100 + ch));
        QCOMPARE(d.ChUsed[ch], qint16(0));   // the scripted identification answers 0
    }
    QCOMPARE(foundChannels(m_view->events), QList<int>({ 1, 2, 3 }));

    QStringList channel2;
    for (const ScriptedCommControl::Call &c : m_com->transactions()) {
        if (c.channel() == 2 && channel2.size() < 3 + 56)
            channel2 << c.code;
    }
    QCOMPARE(channel2, QStringList({ QString(CodeIdentify), ItemTable::code(ItemOutType), ItemTable::code(ItemOption) })
                           + settingsCodes());
    const int polls = int(m_view->events.count(QStringLiteral("SelectDispItem")));
    const int lateReads = int(m_com->transactions().size()) - polls;
    QCOMPARE(lateReads, 3 * (3 + 56) + 76);
    QVERIFY2(qAbs(polls - lateReads) <= 1, qPrintable(QStringLiteral("%1 polls, %2 late reads").arg(polls).arg(lateReads)));

    // From then on the found channels are polled.
    m_com->calls.clear();
    for (int i = 0; i < 40; ++i)
        m_link->Timer4_Timer();
    QSet<int> polled;
    for (const ScriptedCommControl::Call &c : m_com->transactions())
        polled << c.channel();
    QCOMPARE(polled, QSet<int>({ 0, 1, 2, 3 }));
}

void TestStartupRead::peerHangsUpAtChannelOneAndComesBack()
{
    // The adapter unplugged while the start-up read is at channel 1 of 4
    // (the line hangs up, its device goes away), plugged in again later.
    QTemporaryDir dir;
    const QString port = dir.filePath(QStringLiteral("tty"));
    const QSet<int> answering{ 0, 1, 2, 3 };
    auto peer = std::make_unique<PtyPeer>();
    QVERIFY(peer->isOpen());
    QVERIFY(QFile::link(peer->slavePath(), port));
    PtyPeer *first = peer.get();
    peer->setResponder([&port, &answering, first](const QByteArray &frame) {
        LineFrame::Request r;
        if (LineFrame::decodeRequest(frame, &r) && r.addr == ControllerLink::addressOf(1).at(0).toLatin1()) {
            QFile::remove(port);
            first->hangUp();
            return QByteArray();
        }
        return controllersAnswer(frame, answering);
    });

    SerialCommControl com;
    com.PortName = port;
    com.TimeOut = 2000;   // time enough for the peer's thread on a loaded machine
    com.Active = true;
    QCOMPARE(com.PortOpen(), qint16(0));
    HookedView view;
    // Once the line is gone each request waits out its time-out: a short
    // one keeps the rest of the read short.
    view.onProgress = [&] {
        if (first->hungUp())
            com.TimeOut = 20;
    };
    ControllerLink link(com, view);
    link.setProgramEnd([] {});
    DataModel &d = shared();
    d.ReqState = ReqStartRead;
    link.Timer4_Timer();

    QVERIFY(first->hungUp());
    QVERIFY(com.lineLost());
    QCOMPARE(d.ChNoResp[0], qint16(0));
    for (int ch = 1; ch < ChannelCount; ++ch)
        QCOMPARE(d.ChNoResp[ch], ChNotRead);
    link.Timer4_Timer();
    link.Timer4_Timer();
    QVERIFY(d.CommErr);

    // Back behind the same name.
    view.onProgress = nullptr;
    peer = std::make_unique<PtyPeer>();
    QVERIFY(QFile::link(peer->slavePath(), port));
    peer->setResponder([&answering](const QByteArray &frame) { return controllersAnswer(frame, answering); });
    com.TimeOut = 2000;

    const char channel3 = ControllerLink::addressOf(3).at(0).toLatin1();
    const auto requestsTo3 = [&] {
        int n = 0;
        for (const QByteArray &request : peer->requests()) {
            LineFrame::Request r;
            if (LineFrame::decodeRequest(request, &r) && r.addr == channel3)
                ++n;
        }
        return n;
    };
    int readOf3 = -1;   // requests to channel 3 when its read was done
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 60000 && (readOf3 < 0 || requestsTo3() <= readOf3)) {
        link.Timer4_Timer();
        if (readOf3 < 0 && d.ChNoResp[3] == 0)
            readOf3 = requestsTo3();
    }
    QCOMPARE(readOf3, 3 + 56);
    QVERIFY(requestsTo3() > readOf3);   // polled since
    for (int ch = 0; ch < 4; ++ch) {
        QCOMPARE(d.ChNoResp[ch], qint16(0));
        QCOMPARE(d.ChUsed[ch], qint16(1));
        QCOMPARE(d.Para[ch][76], qint16(1));
    }
    QCOMPARE(foundChannels(view.events), QList<int>({ 1, 2, 3 }));
}

void TestStartupRead::loggingResumeWaitsForTheLateRead_data()
{
    QTest::addColumn<int>("lostAt");         // the channel whose identification meets the lost line
    QTest::addColumn<bool>("stoppedMeanwhile");   // "log_start" 0 stored before the late read ends
    QTest::newRow("lost at channel 0") << 0 << false;
    QTest::newRow("lost at channel 1") << 1 << false;
    QTest::newRow("logging stopped meanwhile") << 1 << true;
}

void TestStartupRead::loggingResumeWaitsForTheLateRead()
{
    // A run that was logging; channels 0 to 3 answer.
    QFETCH(int, lostAt);
    QFETCH(bool, stoppedMeanwhile);
    DataModel &d = shared();
    SettingsStore::setValue(QStringLiteral("log_start"), QStringLiteral("1"));
    SettingsStore::setValue(QStringLiteral("Log_Filename"), QStringLiteral("/tmp/plant.csv"));
    m_inst.setAnswering({ 0, 1, 2, 3 });
    const ScriptedCommControl::Answer installation = m_inst.answer();
    bool pulled = false;
    m_com->setAnswer([&](const ScriptedCommControl::Call &c) {
        if (!pulled && c.channel() == lostAt && c.code == QLatin1String(CodeIdentify))
            m_com->lost = pulled = true;
        return m_com->lost ? QString() : installation(c);
    });
    d.ReqState = ReqStartRead;
    m_link->Timer4_Timer();
    for (int i = 0; i < 6; ++i)
        m_link->Timer4_Timer();

    // The boxes of the channels read so far are set at once, and the file
    // named; Start waits.
    QVERIFY(LateRead::pending());
    QCOMPARE(m_view->savename, QStringLiteral("/tmp/plant.csv"));
    for (int ch = 0; ch < 4; ++ch)
        QCOMPARE(m_view->logTicked[ch], ch < lostAt);
    QVERIFY(!m_view->events.contains(QStringLiteral("resumeLogging")));

    m_com->lost = false;
    if (stoppedMeanwhile)
        SettingsStore::setValue(QStringLiteral("log_start"), QStringLiteral("0"));
    for (int i = 0; i < 5000 && LateRead::pending(); ++i) {
        QVERIFY(!m_view->events.contains(QStringLiteral("resumeLogging")));
        m_link->Timer4_Timer();
    }
    QVERIFY(!LateRead::pending());
    for (int i = 0; i < 10; ++i)
        m_link->Timer4_Timer();

    // Once, right after the last channel was settled (channels 4 to 79
    // found absent after channel 3 was read).
    const qsizetype lastFound = m_view->events.lastIndexOf(QStringLiteral("channelFound(3)"));
    QVERIFY(lastFound >= 0);
    if (stoppedMeanwhile) {
        QVERIFY(!m_view->events.contains(QStringLiteral("resumeLogging")));
    } else {
        QCOMPARE(m_view->events.count(QStringLiteral("resumeLogging")), 1);
        QVERIFY(m_view->events.indexOf(QStringLiteral("resumeLogging")) > lastFound);
        QCOMPARE(m_view->savenameAtStart, QStringLiteral("/tmp/plant.csv"));
    }
}

QTEST_MAIN(TestStartupRead)
#include "tst_startupread.moc"
