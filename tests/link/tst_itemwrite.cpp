/*
 * Checks that a write posted with Item_request goes out on the next Timer4 tick as a "P"
 * transaction followed by a read of the same item, and that an acknowledged read-back decides what
 * Para holds. The tests fill the shared data model, post, run the tick by hand and compare the
 * recorded transactions, the fake view and the history. The shared state has one request slot, so
 * a second post replaces the first, while a unit text goes to the settings store and leaves the
 * slot alone. Posting must come before the tick, which serves whatever is pending at that moment.
 */
#include "link/itemwrite.h"

#include "frame/datamodel.h"
#include "frame/itemtable.h"
#include "frame/restext.h"
#include "frame/settingsstore.h"
#include "support/linkbench.h"

#include <QtTest>

#include <memory>

using Fault = ControllerScript::Fault;
using Rule = ControllerScript::Rule;

// The one-item write: its posting half Item_request and its serving half
// Item_write with the read-back, as the request pump runs them.
class TestItemWrite : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void writesAndReadsBack_data();
    void writesAndReadsBack();
    void postedItemIsWritten();
    void laterRequestReplaces();
    void replyOutcomes_data();
    void replyOutcomes();
    void keyNoticeHidesAfterTwoSeconds();
    void silentChannelSendsNothing();
    void unitTextIsStoredNotSent_data();
    void unitTextIsStoredNotSent();
    void rereadAfterWrite_data();
    void rereadAfterWrite();

private:
    // Posts a write of item of ch as a setting dialog's OK does.
    void request(int ch, int item, qint16 value);

    // Rebuilt for each test and each data row, so recorded transactions and view state do not
    // carry over.
    std::unique_ptr<LinkBench> m_bench;
};

void TestItemWrite::initTestCase()
{
    setResTextLanguage(ResLanguage::English);
}

void TestItemWrite::init()
{
    m_bench = std::make_unique<LinkBench>();
    // Set after the bench is built, so it overrides whatever state the construction left; a tick
    // with nothing posted then polls.
    shared().ReqState = ReqPoll;
}

void TestItemWrite::cleanup()
{
    // Destroyed here because the assignment in init() would otherwise construct the new bench
    // while the old one was still alive.
    m_bench.reset();
}

// Item_request takes no arguments, so channel, item and value have to be in SelCh, ItemNo and Para
// before the call. Nothing is sent here; the write waits for the next Timer4 tick.
void TestItemWrite::request(int ch, int item, qint16 value)
{
    DataModel &d = shared();
    d.SelCh = qint16(ch);
    d.ItemNo = qint16(item);
    d.Para[ch][item] = value;
    Item_request();
}

void TestItemWrite::writesAndReadsBack_data()
{
    QTest::addColumn<int>("ch");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("data");

    // The data is the 16-bit two's complement in four hex digits: 65536 - 200 = 65336 = FF38.
    QTest::newRow("SV -200") << 5 << int(ItemSV) << -200 << "FF38";
    QTest::newRow("10") << 0 << int(ItemP) << 10 << "000A";
    QTest::newRow("1000") << 79 << int(ItemA1) << 1000 << "03E8";
    QTest::newRow("-1") << 1 << int(ItemSensorCorr) << -1 << "FFFF";
    QTest::newRow("255") << 2 << int(ItemLock) << 255 << "00FF";
    // This row and the next are the two ends of the qint16 range, 7FFF and 8000.
    QTest::newRow("32767") << 3 << int(ItemScaleHigh) << 32767 << "7FFF";
    QTest::newRow("-32768") << 4 << int(ItemScaleLow) << -32768 << "8000";
    QTest::newRow("auto-tuning switch") << 6 << int(ItemAT) << 1 << "0001";
    QTest::newRow("step 9 time") << 7 << ItemStepTime(9) << 90 << "005A";
}

void TestItemWrite::writesAndReadsBack()
{
    QFETCH(int, ch);
    QFETCH(int, item);
    QFETCH(int, value);
    QFETCH(QString, data);

    request(ch, item, qint16(value));
    // One tick does both the write and the read-back, hence the two transactions below.
    m_bench->link.Timer4_Timer();

    const auto t = m_bench->com.transactions();
    QCOMPARE(t.size(), 2);
    const QString code = ItemTable::code(item);
    // The address is a single character, the channel plus 32: channel 0 gives a blank, channel 5
    // gives '%' (37) and channel 79 gives 'o' (111).
    const QString addr(QChar(ch + 32));
    QCOMPARE(t[0].addr, addr);
    QCOMPARE(t[0].subAddr, QStringLiteral(" "));
    QCOMPARE(t[0].command, QStringLiteral("P"));
    QCOMPARE(t[0].code, code);
    QCOMPARE(t[0].data, data);
    QCOMPARE(t[0].mode, 3);
    QCOMPARE(t[1].addr, addr);
    QCOMPARE(t[1].subAddr, QStringLiteral(" "));
    QCOMPARE(t[1].command, QStringLiteral(" "));
    QCOMPARE(t[1].code, code);
    QCOMPARE(t[1].data, QString());
    QCOMPARE(t[1].mode, 3);

    QCOMPARE(int(shared().Para[ch][item]), value);
    QCOMPARE(m_bench->view.status[1], QStringLiteral("OK"));
    QCOMPARE(int(shared().ReqState), int(ReqPoll));
    QVERIFY(m_bench->newHistoryTexts().isEmpty());
    QCOMPARE(m_bench->view.beeps, 0);
}

void TestItemWrite::postedItemIsWritten()
{
    // The settings page's item list moves ItemNo on before the pump serves
    // the write: the posted item is written and read back all the same.
    DataModel &d = shared();
    // 7 differs from the 44 the controller holds for ItemA2, so a read-back that followed ItemNo
    // instead of the posted item would show up as 44 here.
    d.Para[2][ItemA2] = 7;
    request(2, ItemA1, 300);
    d.ItemNo = ItemA2;
    // The controller starts at 0 for ItemA1, so the 300 expected in Para after the read-back also
    // proves that it took the write.
    m_bench->controller.setValue(2, ItemTable::code(ItemA1), 0);
    m_bench->controller.setValue(2, ItemTable::code(ItemA2), 44);
    m_bench->link.Timer4_Timer();

    QCOMPARE(m_bench->transactionCodes(), (QStringList{ "P000B", "000B" }));
    // 300 = 256 + 44 = 012C.
    QCOMPARE(m_bench->com.transactions().at(0).data, QStringLiteral("012C"));
    QCOMPARE(d.Para[2][ItemA1], qint16(300));
    QCOMPARE(d.Para[2][ItemA2], qint16(7));
}

void TestItemWrite::laterRequestReplaces()
{
    // Both posts come before any tick, so the first one, channel 1's SV, is overwritten in the
    // slot and does not reach the line.
    request(1, ItemSV, 100);
    request(3, ItemP, 25);
    m_bench->link.Timer4_Timer();
    QCOMPARE(m_bench->transactionCodes(), (QStringList{ "P0004", "0004" }));
    QCOMPARE(m_bench->com.transactions().at(0).channel(), 3);

    // The slot is consumed: the next tick polls (the PV of channel 0).
    m_bench->link.Timer4_Timer();
    // The recorded codes accumulate over the ticks, so the first two appear again before the
    // poll's 0080.
    QCOMPARE(m_bench->transactionCodes(), (QStringList{ "P0004", "0004", "0080" }));
}

void TestItemWrite::replyOutcomes_data()
{
    QTest::addColumn<QString>("writeReply");
    QTest::addColumn<QString>("readReply");
    QTest::addColumn<QString>("panel1");          // afterwards; "-" before
    // CommErr at the moment the read-back is sent, which shows the effect of the write's reply
    // alone; the next column is the value after both.
    QTest::addColumn<bool>("commErrAtReadBack");
    QTest::addColumn<bool>("commErr");
    QTest::addColumn<bool>("notice");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<QList<int>>("history");      // message ids of the entries
    QTest::addColumn<int>("para");                // Para afterwards; the dialog stored 250

    const int ch = 4;
    const QString ackWrite = ScriptedCommControl::ack(ch, "0001");
    // 00C8 is 200, unlike the 250 written, so Para tells whether the read-back was stored.
    const QString ackRead = ScriptedCommControl::ack(ch, "0001", "00C8");   // the controller keeps 200
    // A write refused with '5' shows the notice and beeps but makes no history entry. The
    // acknowledged read-back then turns panel 1 to "OK" and puts the controller's 200 back into
    // Para.
    QTest::newRow("refused by keys")
        << ScriptedCommControl::refusal(ch, '5') << ackRead << "OK" << false << false << true << 1
        << QList<int>{} << 200;
    // An unanswered read-back does not touch panel 1, so the "NG" of the refused write stays, and
    // Para keeps the 250 that was never accepted.
    QTest::newRow("refused by keys, read-back unanswered")
        << ScriptedCommControl::refusal(ch, '5') << QString() << "NG" << false << true << true << 1
        << QList<int>{} << 250;
    QTest::newRow("refused out of range")
        << ScriptedCommControl::refusal(ch, '2') << ackRead << "OK" << false << false << false << 0
        << QList<int>{ 412 } << 200;
    // The same '5' in answer to a read gets no notice and no beep; it is recorded as 412 like
    // other refusals. The special treatment belongs to the write only.
    QTest::newRow("read-back refused by keys is recorded")
        << ackWrite << ScriptedCommControl::refusal(ch, '5') << "NG" << false << false << false << 0
        << QList<int>{ 412 } << 250;
    // Each checksum error adds its own entry, hence 413 twice, and neither touches panel 1 or
    // CommErr.
    QTest::newRow("checksum errors") << ScriptedCommControl::checksumError(ch)
                                     << ScriptedCommControl::checksumError(ch) << "-" << false << false
                                     << false << 0 << QList<int>{ 413, 413 } << 250;
    // The missing write reply sets CommErr and the acknowledged read-back clears it again.
    QTest::newRow("write unanswered") << QString() << ackRead << "OK" << true << false << false << 0
                                      << QList<int>{} << 200;
    QTest::newRow("nothing answered") << QString() << QString() << "-" << true << true << false << 0
                                      << QList<int>{} << 250;
}

void TestItemWrite::replyOutcomes()
{
    QFETCH(QString, writeReply);
    QFETCH(QString, readReply);
    QFETCH(QString, panel1);
    QFETCH(bool, commErrAtReadBack);
    QFETCH(bool, commErr);
    QFETCH(bool, notice);
    QFETCH(int, beeps);
    QFETCH(QList<int>, history);
    QFETCH(int, para);

    const int ch = 4;
    // A marker that no reply produces, so an untouched panel can be told from one set to "OK" or
    // "NG".
    m_bench->view.status[1] = QStringLiteral("-");
    bool commErrSeen = false;
    // The lambda refers to locals of this method, so the tick that calls it has to run before the
    // method returns.
    m_bench->com.setAnswer([&](const ScriptedCommControl::Call &c) {
        if (c.command == QLatin1String("P"))
            return writeReply;
        // Sampled before the read reply is handed back, so only the write can have changed it.
        commErrSeen = shared().CommErr;
        return readReply;
    });
    request(ch, ItemSV, 250);
    m_bench->link.Timer4_Timer();

    // The read-back follows whatever became of the write.
    QCOMPARE(m_bench->transactionCodes(), (QStringList{ "P0001", "0001" }));
    QCOMPARE(commErrSeen, commErrAtReadBack);
    QCOMPARE(shared().CommErr, commErr);
    QCOMPARE(m_bench->view.status[1], panel1);
    QCOMPARE(m_bench->view.textReadmsg3, notice);
    // Timer3 is what hides the notice, so it has to run exactly when the notice is shown.
    QCOMPARE(m_bench->link.Timer3().isActive(), notice);
    QCOMPARE(m_bench->view.beeps, beeps);
    QStringList texts;
    for (int id : history)
        texts << ResText(id);
    QCOMPARE(m_bench->newHistoryTexts(), texts);
    QCOMPARE(int(shared().Para[ch][ItemSV]), para);
    QVERIFY(m_bench->messages.isEmpty());
}

void TestItemWrite::keyNoticeHidesAfterTwoSeconds()
{
    m_bench->controller.setKeys(true);
    request(0, ItemSV, 100);
    // Started before the tick, so the measured time covers the whole showing of the notice.
    QElapsedTimer shown;
    shown.start();
    m_bench->link.Timer4_Timer();
    QVERIFY(m_bench->view.textReadmsg3);

    // Shown until its two seconds are up (not hidden early), then hidden.
    QTRY_VERIFY_WITH_TIMEOUT(!m_bench->view.textReadmsg3, 60000);
    // The 100 ms below two seconds are the 5 percent by which a coarse Qt timer may fire early.
    // The long timeout above only bounds a slow machine.
    QVERIFY(shown.elapsed() >= 1900);
    QVERIFY(!m_bench->link.Timer3().isActive());
    QVERIFY(m_bench->newHistoryTexts().isEmpty());
}

void TestItemWrite::silentChannelSendsNothing()
{
    // Marks channel 9 as not answering; its request is dropped without a transaction, a beep or a
    // change in the view.
    shared().ChNoResp[9] = 1;
    m_bench->view.status[1] = QStringLiteral("-");
    request(9, ItemSV, 100);
    m_bench->link.Timer4_Timer();

    QVERIFY(m_bench->com.calls.isEmpty());
    QCOMPARE(m_bench->view.status[1], QStringLiteral("-"));
    QCOMPARE(m_bench->view.textReadmsg2[9], FakeLinkView::Shown::Untouched);
    QCOMPARE(m_bench->view.beeps, 0);
    QCOMPARE(int(shared().ReqState), int(ReqPoll));   // the request is consumed
}

void TestItemWrite::unitTextIsStoredNotSent_data()
{
    QTest::addColumn<int>("ch");
    QTest::addColumn<QString>("key");
    // The key holds the channel plus one in three digits: 0 gives UNIT001, 9 gives UNIT010.
    QTest::newRow("channel 0") << 0 << "UNIT001";
    QTest::newRow("channel 9") << 9 << "UNIT010";
    QTest::newRow("channel 79") << 79 << "UNIT080";
}

void TestItemWrite::unitTextIsStoredNotSent()
{
    QFETCH(int, ch);
    QFETCH(QString, key);

    // A write posted before stays pending, untouched.
    request(3, ItemP, 25);
    DataModel &d = shared();
    // Taken after the first post, so an equal serial later means that the unit text posted
    // nothing.
    const quint32 serial = d.ReqSerial;

    d.SelCh = qint16(ch);
    d.ItemNo = ItemUnit;
    d.UnitText[ch] = QStringLiteral("kPa");
    Item_request();

    QCOMPARE(unitKey(ch), key);
    QCOMPARE(SettingsStore::value(key, QString()), QStringLiteral("kPa"));
    QCOMPARE(d.ReqSerial, serial);
    QCOMPARE(int(d.ReqState), int(ReqItemWrite));
    QCOMPARE(int(d.ReqCh), 3);
    QCOMPARE(int(d.ReqItem), int(ItemP));
    QCOMPARE(d.ReqCode, QStringLiteral("0004"));

    m_bench->link.Timer4_Timer();
    QCOMPARE(m_bench->transactionCodes(), (QStringList{ "P0004", "0004" }));
}

void TestItemWrite::rereadAfterWrite_data()
{
    QTest::addColumn<QString>("writeReply");
    // Here a count of new entries, not a message id as in replyOutcomes.
    QTest::addColumn<int>("history");

    const int ch = 6;
    QTest::newRow("acknowledged") << ScriptedCommControl::ack(ch, "0044") << 0;
    QTest::newRow("refused") << ScriptedCommControl::refusal(ch, '2') << 1;
    QTest::newRow("refused by keys") << ScriptedCommControl::refusal(ch, '5') << 0;
    QTest::newRow("unanswered") << QString() << 0;
}

void TestItemWrite::rereadAfterWrite()
{
    QFETCH(QString, writeReply);
    QFETCH(int, history);

    const int ch = 6;
    auto &controller = m_bench->controller;
    // Only the write of 0044 is scripted; its read-back and the whole re-read get the controller's
    // own answers.
    m_bench->com.setAnswer([&](const ScriptedCommControl::Call &c) {
        if (c.command == QLatin1String("P") && c.code == QLatin1String("0044"))
            return writeReply;
        return controller.answer()(c);
    });
    // Makes the tick that serves the write end in ReqReread instead of ReqPoll, whatever the
    // write's reply was. The flag is used up by then or by the re-read, as checked at the end.
    shared().RereadAfterWrite = true;   // the input type changes others
    request(ch, ItemInputType, 17);
    m_bench->link.Timer4_Timer();
    QCOMPARE(int(shared().ReqState), int(ReqReread));
    QCOMPARE(int(shared().RereadCh), ch);
    m_bench->link.Timer4_Timer();

    // The write and its read-back, then the re-read, which sends P0070 first and then reads the
    // items in table order. Items without a code are skipped.
    QStringList expected{ "P0044", "0044", "P0070" };
    for (int item = ItemSV; item < ItemCount; ++item) {
        const QString code = ItemTable::code(item);
        if (!code.isEmpty())
            expected << code;
    }
    // Pins the number of coded items at 54. Without it, codes missing from ItemTable would shorten
    // both lists alike and the comparison would still pass.
    QCOMPARE(expected.size(), 2 + 1 + 54);
    QCOMPARE(m_bench->transactionCodes(), expected);
    for (const auto &c : m_bench->com.transactions())
        QCOMPARE(c.channel(), ch);
    QCOMPARE(m_bench->newHistoryTexts().size(), history);
    QVERIFY(!shared().RereadAfterWrite);
    QCOMPARE(int(shared().ReqState), int(ReqPoll));
}

// Creates the application object whose event loop Timer3 needs. The .moc include has to follow
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestItemWrite)
#include "tst_itemwrite.moc"
