/*
 * Runs whole-channel writes against a scripted controller and checks what goes over the line and
 * what remains in the model, on the panels and in the history. Most tests go through serve(),
 * which posts a write, calls the pump's timer handler directly and returns when the run is
 * complete; writes() then picks the item writes out of the recorded transactions. The last test
 * lets the timer run instead and posts several channels through a waiting requester.
 */
#include "link/bulkwrite.h"

#include "frame/datamodel.h"
#include "frame/itemtable.h"
#include "frame/restext.h"
#include "link/reread.h"
#include "support/handshakerequester.h"
#include "support/linkbench.h"

#include <QtTest>

#include <memory>

using Fault = ControllerScript::Fault;
using Rule = ControllerScript::Rule;

// The whole-channel writes Loadset_write and Sendset_write, as the request
// pump runs them for a requester that put message 453 into panel 4.
class TestBulkWrite : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void writesInOrder_data();
    void writesInOrder();
    void silentChannel_data();
    void silentChannel();
    void refusedItemsEndWithReread_data();
    void refusedItemsEndWithReread();
    void unansweredItems_data();
    void unansweredItems();
    void requesterForSeveralChannels();

private:
    // Posts the write of ch as a requester does, serves it, and records
    // panel 4 at every write.
    void serve(qint16 state, int ch);
    QList<ScriptedCommControl::Call> writes() const;

    std::unique_ptr<LinkBench> m_bench;
    QStringList m_panel4AtWrites;
};

void TestBulkWrite::initTestCase()
{
    setResTextLanguage(ResLanguage::English);
}

void TestBulkWrite::init()
{
    m_bench = std::make_unique<LinkBench>();
    m_panel4AtWrites.clear();
}

void TestBulkWrite::cleanup()
{
    m_bench.reset();
}

// The controller's answer function is fetched first and then wrapped, so the wrapper can note
// panel 4 at each item write and still pass the call on. The checks at the end hold for every
// outcome tested, a silent channel included: panel 4 cleared, ReqBusy released, state back at
// ReqPoll. A failed check returns from serve() only, so the calling test runs on, though it is
// marked as failed.
void TestBulkWrite::serve(qint16 state, int ch)
{
    auto answer = m_bench->controller.answer();
    m_bench->com.setAnswer([this, answer](const ScriptedCommControl::Call &c) {
        if (c.command == QLatin1String("P") && c.code != QLatin1String("0070"))
            m_panel4AtWrites << m_bench->view.status[4];
        return answer(c);
    });
    shared().ReqBusy = true;
    postChannelWrite(state, ch);
    m_bench->view.setStatusText(4, ResText(453));
    m_bench->link.Timer4_Timer();

    QCOMPARE(m_bench->view.status[4], QString());
    QVERIFY(!shared().ReqBusy);
    QCOMPARE(int(shared().ReqState), int(ReqPoll));
}

// Item writes carry the command "P", but so does the 0070 transaction that precedes a reread.
// Leaving that one out keeps the count equal to the number of items sent.
QList<ScriptedCommControl::Call> TestBulkWrite::writes() const
{
    QList<ScriptedCommControl::Call> w;
    for (const auto &c : m_bench->com.transactions()) {
        if (c.command == QLatin1String("P") && c.code != QLatin1String("0070"))
            w << c;
    }
    return w;
}

void TestBulkWrite::writesInOrder_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QList<int>>("items");
    QTest::addColumn<int>("mode");

    // These are 30 items. The load set puts 51 in front and appends 59 to 76, which makes 1 + 30 +
    // 18 = 49.
    QList<int> sendset{ 28, 29, 39, 40, 10, 12, 13, 14, 15, 16, 17, 18, 19, 23, 26,
                        27, 30, 31, 32, 33, 34, 38, 41, 42, 43, 44, 50, 52, 53, 54 };
    QList<int> loadset{ 51 };
    loadset << sendset;
    for (int item = 59; item <= 76; ++item)
        loadset << item;
    QTest::newRow("load set") << int(ReqLoadsetWrite) << loadset << 3;
    QTest::newRow("send set") << int(ReqSendsetWrite) << sendset << 4;
}

void TestBulkWrite::writesInOrder()
{
    QFETCH(int, state);
    QFETCH(QList<int>, items);
    QFETCH(int, mode);

    // Channel 79 goes out as the character 32 + 79 = 111, the "o" expected as address below.
    const int ch = 79;
    DataModel &d = shared();
    // Gives each item its own value, so a swapped pair shows. Item 13 gets -1700, which the 16-bit
    // mask below turns into F95C; item 31 gets 100, hex 64, padded to 0064.
    for (int item = 0; item < ItemCount; ++item)
        d.Para[ch][item] = qint16(item * 100 - 3000);
    d.Para[ch][ItemSV] = -1;
    serve(qint16(state), ch);

    const auto w = writes();
    QCOMPARE(w.size(), items.size());
    QCOMPARE(m_bench->com.transactions().size(), items.size());   // nothing read back
    for (int i = 0; i < w.size(); ++i) {
        QCOMPARE(w[i].code, ItemTable::code(items[i]));
        QCOMPARE(w[i].data, QString::fromLatin1(QByteArray::number(d.Para[ch][items[i]] & 0xFFFF, 16)
                                                     .toUpper()
                                                     .rightJustified(4, '0')));
        QCOMPARE(w[i].mode, mode);
        QCOMPARE(w[i].addr, QStringLiteral("o"));
        QCOMPARE(w[i].subAddr, QStringLiteral(" "));
    }
    if (state == ReqLoadsetWrite) {
        QCOMPARE(w.first().code, QStringLiteral("0044"));
        QCOMPARE(w.last().code, QStringLiteral("1191"));
    } else {
        QCOMPARE(w.first().code, QStringLiteral("0018"));
        QCOMPARE(w.last().code, QStringLiteral("0048"));
    }
    QCOMPARE(m_bench->controller.value(ch, ItemTable::code(ItemSV)), qint16(-1));
    // Drops the leading 51 and the 18 step items at the end of the load set, which leaves exactly
    // the send set.
    QCOMPARE(SendsetItems(), items.mid(state == ReqLoadsetWrite ? 1 : 0, 30));
    // The requester's text stands while the run blocks.
    QCOMPARE(m_panel4AtWrites, QStringList(QList<QString>(items.size(), ResText(453))));
    QCOMPARE(m_bench->view.status[1], QStringLiteral("OK"));
    QVERIFY(m_bench->newHistoryTexts().isEmpty());
}

void TestBulkWrite::silentChannel_data()
{
    QTest::addColumn<int>("state");
    QTest::newRow("load set") << int(ReqLoadsetWrite);
    QTest::newRow("send set") << int(ReqSendsetWrite);
}

void TestBulkWrite::silentChannel()
{
    QFETCH(int, state);
    // Not one port operation is expected, yet the checks in serve() still demand that the request
    // is finished and ReqBusy released.
    shared().ChNoResp[20] = 1;
    serve(qint16(state), 20);
    QVERIFY(m_bench->com.calls.isEmpty());
}

void TestBulkWrite::refusedItemsEndWithReread_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("keys");     // every write refused with "5"
    QTest::addColumn<int>("refusals");

    QTest::newRow("load set, one item refused") << int(ReqLoadsetWrite) << false << 1;
    QTest::newRow("send set, one item refused") << int(ReqSendsetWrite) << false << 1;
    QTest::newRow("load set, operated with keys") << int(ReqLoadsetWrite) << true << 49;
    QTest::newRow("send set, operated with keys") << int(ReqSendsetWrite) << true << 30;
}

void TestBulkWrite::refusedItemsEndWithReread()
{
    QFETCH(int, state);
    QFETCH(bool, keys);
    QFETCH(int, refusals);

    const int ch = 7;
    DataModel &d = shared();
    ControllerScript &controller = m_bench->controller;
    // Controller and model start with different values, so the end state tells which one won. SV
    // is refused in every row and falls back to 150; P ends as 45 when it was accepted and as 30
    // when the keys made the controller refuse it.
    controller.setValue(ch, ItemTable::code(ItemSV), 150);
    controller.setValue(ch, ItemTable::code(ItemP), 30);
    d.Para[ch][ItemSV] = 9999;   // out of range: refused
    d.Para[ch][ItemP] = 45;
    controller.setRule(ItemTable::code(ItemSV), Rule{ Fault::Refuse, '2', true });
    controller.setKeys(keys);
    serve(qint16(state), ch);

    // Every item is still sent; each refusal is recorded, also those with "5".
    QCOMPARE(writes().size(), state == ReqLoadsetWrite ? 49 : 30);
    QCOMPARE(m_bench->newHistoryTexts(), QStringList(QList<QString>(refusals, ResText(412))));
    QCOMPARE(m_bench->view.textReadmsg3, false);
    QCOMPARE(m_bench->view.beeps, 0);

    // Then the channel is read again in full, even when its keys are in use.
    const QStringList codes = m_bench->transactionCodes();
    const int runLength = writes().size();
    // The reread takes 55 transactions: P0070 first, then 54 item reads in the order of
    // rereadItems().
    QCOMPARE(codes.size(), runLength + 55);
    QCOMPARE(codes.at(runLength), QStringLiteral("P0070"));
    QStringList rereadCodes;
    for (int item : rereadItems())
        rereadCodes << ItemTable::code(item);
    QCOMPARE(codes.mid(runLength + 1), rereadCodes);

    // The pages show what the controller holds; panel 1 tells the refusal.
    QCOMPARE(d.Para[ch][ItemSV], qint16(150));
    QCOMPARE(d.Para[ch][ItemP], qint16(keys ? 30 : 45));
    QCOMPARE(m_bench->view.status[1], QStringLiteral("NG"));
    QVERIFY(!d.RereadAfterWrite);
}

void TestBulkWrite::unansweredItems_data()
{
    QTest::addColumn<bool>("controllerSilent");
    QTest::addColumn<bool>("commErr");
    QTest::addColumn<QString>("panel1");   // "-" before

    QTest::newRow("one item unanswered") << false << false << "OK";
    QTest::newRow("controller stopped answering") << true << true << "-";
}

void TestBulkWrite::unansweredItems()
{
    QFETCH(bool, controllerSilent);
    QFETCH(bool, commErr);
    QFETCH(QString, panel1);

    const int ch = 2;
    m_bench->view.status[1] = QStringLiteral("-");
    m_bench->controller.setRule(ItemTable::code(ItemA1), Rule{ Fault::Silent, ' ', true });
    // The model will hold 50 and the controller holds 12. With one silent item the reread brings
    // the 12 into the model; a controller that answers nothing leaves the 50.
    m_bench->controller.setValue(ch, ItemTable::code(ItemA1), 12);
    m_bench->controller.setSilent(controllerSilent);
    shared().Para[ch][ItemA1] = 50;
    serve(ReqSendsetWrite, ch);

    // Neither case cuts the run short: the 30 writes and the full reread are sent even when
    // nothing is answered.
    QCOMPARE(m_bench->com.transactions().size(), 30 + 55);
    QCOMPARE(shared().CommErr, commErr);
    QCOMPARE(m_bench->view.status[1], panel1);
    QCOMPARE(shared().Para[ch][ItemA1], qint16(controllerSilent ? 50 : 12));
    // Unlike a refusal, an unanswered item leaves no entry in the history.
    QVERIFY(m_bench->newHistoryTexts().isEmpty());
}

void TestBulkWrite::requesterForSeveralChannels()
{
    // A requester posting the load set for channels 0 to 2 with the ReqBusy
    // handshake, the pump running on its timer; channel 1 is silent.
    DataModel &d = shared();
    d.ChNoResp[1] = 1;
    d.ReqState = ReqPoll;
    m_bench->link.Timer4().start();
    QVERIFY(HandshakeRequester::postChannelWrites(ReqLoadsetWrite, { 0, 1, 2 }));
    m_bench->link.Timer4().stop();

    QList<int> channels;
    for (const auto &c : writes())
        channels << c.channel();
    // Two blocks of 49: channel 0 is finished before channel 2 begins, and silent channel 1 adds
    // nothing.
    QCOMPARE(channels, QList<int>(49, 0) + QList<int>(49, 2));
}

QTEST_MAIN(TestBulkWrite)
#include "tst_bulkwrite.moc"
