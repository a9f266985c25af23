/*
 * Runs the request pump against a scripted controller and checks what one posted re-read sends,
 * stores and shows. A test sets flags and old values in shared(), posts a request and calls
 * Timer4_Timer() once, or twice when a write comes first. It then compares the logged transactions
 * with the data model, the view and the history. The answer hook runs inside the tick, which lets
 * a test sample state in the middle of a pass.
 */
#include "link/reread.h"

#include "frame/datamodel.h"
#include "frame/itemtable.h"
#include "frame/restext.h"
#include "support/linkbench.h"

#include <QtTest>

#include <memory>

using Fault = ControllerScript::Fault;
using Rule = ControllerScript::Rule;

// The full re-read of one channel, as the request pump runs it.
class TestReread : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void readsEveryItem();
    void preparationOutcomes_data();
    void preparationOutcomes();
    void failedReadsKeepValues();
    void silentChannelIsNotAddressed();

private:
    // Serves a posted re-read of ch; records panel 4 at every read.
    void reread(int ch);

    std::unique_ptr<LinkBench> m_bench;
    QStringList m_panel4AtReads;
};

void TestReread::initTestCase()
{
    setResTextLanguage(ResLanguage::English);
}

void TestReread::init()
{
    // cleanup() has already released the old bench; otherwise the new one would be built before
    // the assignment dropped it, and two would exist at once. Qt Test runs all functions on one
    // object, so the recorded texts must be emptied too.
    m_bench = std::make_unique<LinkBench>();
    m_panel4AtReads.clear();
}

void TestReread::cleanup()
{
    m_bench.reset();
}

void TestReread::reread(int ch)
{
    auto answer = m_bench->controller.answer();
    // The hook stays installed after this helper returns, so it holds answer by value. It samples
    // panel 4 before passing a read on and leaves out the preparation, which has command P.
    m_bench->com.setAnswer([this, answer](const ScriptedCommControl::Call &c) {
        if (c.command != QLatin1String("P"))
            m_panel4AtReads << m_bench->view.status[4];
        return answer(c);
    });
    postReread(ch);
    m_bench->link.Timer4_Timer();
    QCOMPARE(int(shared().ReqState), int(ReqPoll));
}

void TestReread::readsEveryItem()
{
    const int ch = 12;
    ControllerScript &controller = m_bench->controller;
    // The value is 1000 plus the item number, so one stored under the wrong item shows up: item 57
    // must end up as 1057.
    for (int item = 0; item < ItemCount; ++item) {
        if (!ItemTable::code(item).isEmpty())
            controller.setValue(ch, ItemTable::code(item), qint16(1000 + item));
    }
    controller.setValue(ch, ItemTable::code(ItemSV), -200);
    shared().RereadAfterWrite = true;
    reread(ch);

    QCOMPARE(m_bench->com.ops().mid(0, 3), (QStringList{ "Prepare1", "Prepare2", "Transact" }));
    const auto t = m_bench->com.transactions();
    QCOMPARE(t.size(), 55);
    QCOMPARE(t[0].command, QStringLiteral("P"));
    QCOMPARE(t[0].code, QStringLiteral("0070"));
    QCOMPARE(t[0].data, QStringLiteral("0001"));
    QCOMPARE(t[0].mode, 3);

    // Turns the sent codes back into item numbers in sending order. An unknown code adds nothing
    // and a code shared by two items adds both, so either one breaks the comparison below.
    QList<int> read;
    for (int i = 1; i < t.size(); ++i) {
        QCOMPARE(t[i].command, QStringLiteral(" "));
        QCOMPARE(t[i].data, QString());
        QCOMPARE(t[i].mode, 3);
        for (int item = 0; item < ItemCount; ++item) {
            if (ItemTable::code(item) == t[i].code)
                read << item;
        }
    }
    // Items 10 to 76 are 67 numbers; without the 13 listed, 54 reads remain, and the preparation
    // makes 55 transactions.
    QList<int> expected;
    for (int item = 10; item <= 76; ++item) {
        if (!QList<int>{ 20, 21, 22, 24, 25, 35, 36, 37, 46, 47, 48, 49, 55 }.contains(item))
            expected << item;
    }
    QCOMPARE(read, expected);
    for (const auto &c : t) {
        QCOMPARE(c.addr, QStringLiteral(",")); // channel 12: code 44
        QCOMPARE(c.subAddr, QStringLiteral(" "));
    }

    const DataModel &d = shared();
    QCOMPARE(d.Para[ch][ItemSV], qint16(-200));
    QCOMPARE(d.Para[ch][ItemA2Delay], qint16(1000 + ItemA2Delay));
    QCOMPARE(d.Para[ch][ItemStepTime(9)], qint16(1076));
    QCOMPARE(d.Para[ch][Item006F], qint16(1057));
    // The value read for ItemProTime goes to ProTime, not to Para, whose own slot stays 0.
    QCOMPARE(d.ProTime[ch], qint16(1058));
    QCOMPARE(d.Para[ch][ItemProTime], qint16(0));

    QCOMPARE(m_panel4AtReads, QStringList(QList<QString>(54, ResText(454))));
    QCOMPARE(m_bench->view.status[4], QString());
    QCOMPARE(m_bench->view.status[1], QStringLiteral("OK"));
    QVERIFY(!d.RereadAfterWrite);
    QVERIFY(m_bench->newHistoryTexts().isEmpty());
}

void TestReread::preparationOutcomes_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("reads");
    QTest::addColumn<QString>("history");     // event text of the one entry
    QTest::addColumn<bool>("commErrAtFirstRead");
    QTest::addColumn<bool>("rereadAfterWrite");
    QTest::addColumn<QString>("panel1");

    const int ch = 3;
    // Of these four replies, just the refusal with third character 5 ends the pass: no reads, the
    // flag still set, NG shown. After the other three the 54 reads follow all the same.
    QTest::newRow("refused by keys") << ScriptedCommControl::refusal(ch, '5') << 0 << QString() << false << true
                                     << "NG";
    QTest::newRow("refused otherwise") << ScriptedCommControl::refusal(ch, '4') << 54 << ResText(412) << false
                                       << false << "OK";
    QTest::newRow("checksum error") << ScriptedCommControl::checksumError(ch) << 54 << ResText(413) << false
                                    << false << "OK";
    QTest::newRow("unanswered") << QString() << 54 << QString() << true << false << "OK";
}

void TestReread::preparationOutcomes()
{
    QFETCH(QString, reply);
    QFETCH(int, reads);
    QFETCH(QString, history);
    QFETCH(bool, commErrAtFirstRead);
    QFETCH(bool, rereadAfterWrite);
    QFETCH(QString, panel1);

    const int ch = 3;
    shared().RereadAfterWrite = true;
    m_bench->view.status[4] = QStringLiteral("before");
    bool commErrSeen = false;
    auto answer = m_bench->controller.answer();
    // The hook borrows locals by reference and stays installed until cleanup(), so no transaction
    // may run once this function has returned. CommErr is sampled in mid-pass because the checks
    // below could see only its final value.
    m_bench->com.setAnswer([&](const ScriptedCommControl::Call &c) {
        if (c.command == QLatin1String("P"))
            return reply;
        if (m_bench->com.transactions().size() == 2)
            commErrSeen = shared().CommErr;
        return answer(c);
    });
    postReread(ch);
    m_bench->link.Timer4_Timer();

    QCOMPARE(m_bench->com.transactions().size(), 1 + reads);
    QCOMPARE(m_bench->newHistoryTexts(), history.isEmpty() ? QStringList() : QStringList{ history });
    QCOMPARE(commErrSeen, commErrAtFirstRead);
    QCOMPARE(shared().RereadAfterWrite, rereadAfterWrite);
    QCOMPARE(m_bench->view.status[1], panel1);
    QCOMPARE(m_bench->view.status[4], reads ? QString() : QStringLiteral("before"));
    QCOMPARE(m_bench->view.textReadmsg3, false);
    QCOMPARE(m_bench->view.beeps, 0);
}

void TestReread::failedReadsKeepValues()
{
    const int ch = 0;
    DataModel &d = shared();
    d.Para[ch][ItemP] = 30;
    d.Para[ch][ItemI] = 40;
    d.Para[ch][ItemD] = 50;
    d.ProTime[ch] = 9;
    ControllerScript &controller = m_bench->controller;
    // Third character 5 stops the pass when it answers the preparation, but not when it answers a
    // single read. The two silent items leave no history entry, hence two texts for four failures.
    controller.setRule(ItemTable::code(ItemP), Rule{ Fault::Refuse, '5', false });
    controller.setRule(ItemTable::code(ItemI), Rule{ Fault::Checksum, ' ', false });
    controller.setRule(ItemTable::code(ItemD), Rule{ Fault::Silent, ' ', false });
    controller.setRule(ItemTable::code(ItemProTime), Rule{ Fault::Silent, ' ', false });
    controller.setValue(ch, ItemTable::code(ItemSV), 77);
    reread(ch);

    // A refused read is recorded whatever its third character; the reads go on.
    QCOMPARE(m_bench->com.transactions().size(), 55);
    QCOMPARE(m_bench->newHistoryTexts(), (QStringList{ ResText(412), ResText(413) }));
    QCOMPARE(d.Para[ch][ItemP], qint16(30));
    QCOMPARE(d.Para[ch][ItemI], qint16(40));
    QCOMPARE(d.Para[ch][ItemD], qint16(50));
    QCOMPARE(d.ProTime[ch], qint16(9));
    QCOMPARE(d.Para[ch][ItemSV], qint16(77));
}

void TestReread::silentChannelIsNotAddressed()
{
    // The write to a channel that never answered was consumed without a
    // transaction; its re-read sends nothing either.
    const int ch = 40;
    DataModel &d = shared();
    d.ChNoResp[ch] = 1;
    d.RereadAfterWrite = true;
    m_bench->view.status[4] = QStringLiteral("before");
    d.SelCh = ch;
    d.ItemNo = ItemInputType;
    postItemWrite(ch, ItemInputType);
    // Two ticks are needed: the first takes the write and leaves ReqReread behind, the second
    // takes the re-read and returns to ReqPoll.
    m_bench->link.Timer4_Timer();
    QCOMPARE(int(d.ReqState), int(ReqReread));
    m_bench->link.Timer4_Timer();

    QVERIFY(m_bench->com.calls.isEmpty());
    QCOMPARE(m_bench->view.status[4], QStringLiteral("before"));
    QVERIFY(!d.RereadAfterWrite);
    QCOMPARE(int(d.ReqState), int(ReqPoll));
}

QTEST_MAIN(TestReread)
#include "tst_reread.moc"
