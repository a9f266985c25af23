// The multi-channel posting loop against the request pump running on its
// timer, with the write steps replaced by recorders.

#include "operations/channelwriteloop.h"

#include "frame/datamodel.h"
#include "support/linkfixture.h"

#include <QtTest>

#include <functional>
#include <memory>

class TestChannelWriteLoop : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void postsEachAfterThePreviousEnded();
    void replacedRequestIsPostedAgain_data();
    void replacedRequestIsPostedAgain();
    void requestPostedAfterAServedOneIsNotReplaced();
    void workInTheSlotGoesFirst();
    void admitSkipsAChannel();
    void endsWhenTheProgramEnds();

private:
    // Runs the loop for channels with the pump's timer running.
    bool run(ChannelWriteLoop &loop, const QList<int> &channels);

    std::unique_ptr<LinkFixture> m_fx;
    QStringList m_served;                        // "load 3", "send 3", "item 6", "reread 6"
    std::function<void(int ch)> m_duringWrite;   // runs inside every whole-channel write
};

void TestChannelWriteLoop::init()
{
    m_fx = std::make_unique<LinkFixture>();
    m_served.clear();
    m_duringWrite = nullptr;
    DataModel &d = shared();
    d.ItemCode[10] = QStringLiteral("0001");
    d.ReqState = ReqPoll;

    auto steps = ControllerLink::Steps::standard();
    steps.Poll_next = [](ControllerLink &) { return true; };
    const auto channelWrite = [this](const QString &name) {
        return [this, name](ControllerLink &) {
            const int ch = shared().ReqCh;
            m_served << QStringLiteral("%1 %2").arg(name).arg(ch);
            if (m_duringWrite)
                m_duringWrite(ch);
            shared().ReqBusy = false;
        };
    };
    steps.Loadset_write = channelWrite(QStringLiteral("load"));
    steps.Sendset_write = channelWrite(QStringLiteral("send"));
    steps.Item_write = [this](ControllerLink &) { m_served << QStringLiteral("item %1").arg(shared().ReqCh); };
    steps.ReadPara_setflg = [this](ControllerLink &) {
        m_served << QStringLiteral("reread %1").arg(shared().RereadCh);
        shared().RereadAfterWrite = false;
    };
    m_fx->link.setSteps(steps);
}

void TestChannelWriteLoop::cleanup()
{
    m_fx.reset();
}

bool TestChannelWriteLoop::run(ChannelWriteLoop &loop, const QList<int> &channels)
{
    m_fx->link.Timer4().start();
    const bool done = loop.run(channels);
    m_fx->link.Timer4().stop();
    return done;
}

void TestChannelWriteLoop::postsEachAfterThePreviousEnded()
{
    ChannelWriteLoop loop(ReqSendsetWrite);
    int waitingFor = -1;
    QStringList seen;   // while the link writes a channel: the channel waited for
    QList<int> posted;
    loop.onWaiting = [&](int ch) { waitingFor = ch; };
    loop.onPosted = [&](int ch) {
        posted << ch;
        QVERIFY(shared().ReqBusy);
    };
    m_duringWrite = [&](int ch) { seen << QStringLiteral("%1:%2").arg(ch).arg(waitingFor); };

    QVERIFY(run(loop, { 0, 1, 5, 79 }));
    QCOMPARE(m_served, (QStringList{ "send 0", "send 1", "send 5", "send 79" }));
    QCOMPARE(posted, (QList<int>{ 0, 1, 5, 79 }));
    QCOMPARE(seen, (QStringList{ "0:1", "1:5", "5:79", "79:79" }));
    // It returns once the last write has ended.
    QCOMPARE(loop.written(), (QList<int>{ 0, 1, 5, 79 }));
    QVERIFY(!shared().ReqBusy);
}

void TestChannelWriteLoop::replacedRequestIsPostedAgain_data()
{
    QTest::addColumn<bool>("wholeChannel");
    QTest::addColumn<QStringList>("served");
    // A one-item write (with its re-read) and another channel's settings
    // write replace the pending request of channel 1 before the link takes
    // it up; either is served, and channel 1 after it.
    QTest::newRow("one-item write") << false
                                    << QStringList{ "load 0", "item 6", "reread 6", "load 1", "load 2" };
    QTest::newRow("whole-channel write") << true << QStringList{ "load 0", "load 6", "load 1", "load 2" };
}

void TestChannelWriteLoop::replacedRequestIsPostedAgain()
{
    QFETCH(bool, wholeChannel);
    QFETCH(QStringList, served);
    ChannelWriteLoop loop(ReqLoadsetWrite);
    bool replaced = false;
    loop.onPosted = [&](int ch) {
        if (ch != 1 || replaced)
            return;
        replaced = true;
        // An operator's command, posted before the link takes the request up.
        if (wholeChannel) {
            postChannelWrite(ReqLoadsetWrite, 6);
        } else {
            shared().RereadAfterWrite = true;
            postItemWrite(6, 10);
        }
    };
    QVERIFY(run(loop, { 0, 1, 2 }));
    QCOMPARE(m_served, served);
    QCOMPARE(loop.written(), (QList<int>{ 0, 1, 2 }));
}

void TestChannelWriteLoop::requestPostedAfterAServedOneIsNotReplaced()
{
    // A write posted after channel 0's ended but before the loop posts
    // again is served before channel 1 is posted.
    ChannelWriteLoop loop(ReqLoadsetWrite);
    m_duringWrite = [](int ch) {
        if (ch == 0)
            postItemWrite(7, 10);
    };
    QVERIFY(run(loop, { 0, 1 }));
    QCOMPARE(m_served, (QStringList{ "load 0", "item 7", "load 1" }));
}

void TestChannelWriteLoop::workInTheSlotGoesFirst()
{
    postItemWrite(4, 10);
    ChannelWriteLoop loop(ReqLoadsetWrite);
    QVERIFY(run(loop, { 0 }));
    QCOMPARE(m_served, (QStringList{ "item 4", "load 0" }));
}

void TestChannelWriteLoop::admitSkipsAChannel()
{
    ChannelWriteLoop loop(ReqSendsetWrite);
    QList<int> asked;
    loop.admit = [&](int ch) {
        asked << ch;
        return ch != 1;
    };
    QVERIFY(run(loop, { 0, 1, 2 }));
    QCOMPARE(asked, (QList<int>{ 0, 1, 2 }));
    QCOMPARE(m_served, (QStringList{ "send 0", "send 2" }));
    QCOMPARE(loop.written(), (QList<int>{ 0, 2 }));
}

void TestChannelWriteLoop::endsWhenTheProgramEnds()
{
    // The link stops serving (its write never ends), then the program is
    // told to end: the loop returns instead of waiting for ever.
    ChannelWriteLoop loop(ReqLoadsetWrite);
    auto steps = ControllerLink::Steps::standard();
    steps.Poll_next = [](ControllerLink &) { return true; };
    steps.Loadset_write = [this](ControllerLink &) {
        m_served << QStringLiteral("load %1").arg(shared().ReqCh);
        if (shared().ReqCh == 1)
            QTimer::singleShot(50, [] { shared().EndFlag = true; });
        else
            shared().ReqBusy = false;
    };
    m_fx->link.setSteps(steps);
    QVERIFY(!run(loop, { 0, 1, 2 }));
    QCOMPARE(m_served, (QStringList{ "load 0", "load 1" }));
    QCOMPARE(loop.written(), (QList<int>{ 0 }));
}

QTEST_MAIN(TestChannelWriteLoop)
#include "tst_channelwriteloop.moc"
