/*
 * Hands reply texts built in memory straight to ReplyHandling, with no port or timer involved, and
 * checks what comes of them: the returned outcome, the values in the shared data model, the fake
 * view's panel and indicators, and the history entries. init() resets the shared data and notes
 * the current history row, and newHistoryTexts() later reads from that row onwards. The two static
 * functions, which convert a data field and store a value by item, are also tested alone.
 */
#include "link/replyhandling.h"

#include "frame/datamodel.h"
#include "frame/prompt.h"
#include "frame/restext.h"
#include "support/fakelinkview.h"
#include "support/scriptedcommcontrol.h"

#include <QTemporaryDir>
#include <QtTest>

using Outcome = ReplyHandling::Outcome;
using Form = ReplyHandling::Form;
using Shown = FakeLinkView::Shown;
// QVariant carries the values of the test table, so both enumerations must be known to the
// meta-type system before addColumn() and QFETCH can use them. The macro has to stand outside any
// class or function.
Q_DECLARE_METATYPE(ReplyHandling::Outcome)
Q_DECLARE_METATYPE(FakeLinkView::Shown)

class TestReplyHandling : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void replyClasses_data();
    void replyClasses();
    void keyRefusalLeftToCaller();
    void otherGroupAndStartupForm();
    void storesByItem_data();
    void storesByItem();
    void statusReadRunsAlarmCheck();
    void fieldValue_data();
    void fieldValue();

private:
    // The history entries made since init(): event texts of the new rows.
    QStringList newHistoryTexts() const;

    QTemporaryDir m_dir;
    int m_historyRowAtStart = 1;
    // Texts of the message boxes asked for since init(), collected by the handler that
    // initTestCase() installs for the whole run.
    QStringList m_messages;
};

void TestReplyHandling::initTestCase()
{
    setResTextLanguage(ResLanguage::English);
    QVERIFY(m_dir.isValid());
    // Every message box is answered with OK at once, so none can block the run, and its text is
    // kept so that a case can require that there was none.
    Prompt::answerMessages([this](const Prompt::Message &m) {
        m_messages << m.text;
        return QMessageBox::Ok;
    });
}

void TestReplyHandling::init()
{
    resetShared();
    shared().HistFile = m_dir.filePath(QStringLiteral("history.txt"));
    // Read after resetShared(), so that it marks the first row this case can write.
    m_historyRowAtStart = shared().HistRow;
    m_messages.clear();
}

QStringList TestReplyHandling::newHistoryTexts() const
{
    QStringList texts;
    const DataModel &d = shared();
    // Rows count from 1 to HistRows and then start again: at row HistRows the remainder is 0 and
    // the next row is 1. HistRow is the next row to be written, so the loop stops before it, and
    // with no new entry it does not run.
    for (int row = m_historyRowAtStart; row != d.HistRow; row = row % HistRows + 1)
        texts << d.HistText[3][row];
    return texts;
}

void TestReplyHandling::replyClasses_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("isRead");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<qint16>("pv");          // PvRaw(3) afterwards, 77 before
    QTest::addColumn<bool>("commErr");
    QTest::addColumn<QString>("panel1");     // "-" before
    QTest::addColumn<Shown>("indicator");    // Text_readmsg2(3)
    QTest::addColumn<int>("historyText");    // message id of the one entry, 0: none

    const int ch = 3;
    QTest::newRow("acknowledged read") << ScriptedCommControl::ack(ch, "0080", "00FA") << true
                                       << Outcome::Acknowledged << qint16(250) << false << "OK"
                                       << Shown::Hidden << 0;
    // The acknowledgement of a write carries no value to store, so the PV keeps its 77.
    QTest::newRow("acknowledged write") << ScriptedCommControl::ack(ch, "0001") << false
                                        << Outcome::Acknowledged << qint16(77) << false << "OK"
                                        << Shown::Hidden << 0;
    QTest::newRow("refused") << ScriptedCommControl::refusal(ch, '2') << true << Outcome::Refused
                             << qint16(77) << false << "NG" << Shown::Hidden << 412;
    // Refusal code 5 has an outcome of its own, but without a further argument it is recorded in
    // the history like any other refusal.
    QTest::newRow("refused by keys, recorded") << ScriptedCommControl::refusal(ch, '5') << false
                                               << Outcome::RefusedByKeys << qint16(77) << false << "NG"
                                               << Shown::Hidden << 412;
    QTest::newRow("checksum error") << ScriptedCommControl::checksumError(ch) << true
                                    << Outcome::ChecksumError << qint16(77) << false << "-"
                                    << Shown::Hidden << 413;
    QTest::newRow("no reply") << QString() << true << Outcome::NoReply << qint16(77) << true << "-"
                              << Shown::Visible << 0;
    // A reply that cannot be understood counts as no reply and sets CommErr, yet the channel's
    // indicator is hidden: it appears only when nothing at all was received. The two rows below
    // behave in the same way.
    QTest::newRow("unexpected first character") << QStringLiteral("X# 008000FA") << true
                                                << Outcome::NoReply << qint16(77) << true << "-"
                                                << Shown::Hidden << 0;
    QTest::newRow("data field of five digits") << ScriptedCommControl::ack(ch, "0080", "000FA") << true
                                               << Outcome::NoReply << qint16(77) << true << "-"
                                               << Shown::Hidden << 0;
    QTest::newRow("data field not hexadecimal") << ScriptedCommControl::ack(ch, "0080", "00G1") << true
                                                << Outcome::NoReply << qint16(77) << true << "-"
                                                << Shown::Hidden << 0;
}

void TestReplyHandling::replyClasses()
{
    QFETCH(QString, reply);
    QFETCH(bool, isRead);
    QFETCH(Outcome, outcome);
    QFETCH(qint16, pv);
    QFETCH(bool, commErr);
    QFETCH(QString, panel1);
    QFETCH(Shown, indicator);
    QFETCH(int, historyText);

    FakeLinkView view;
    view.status[1] = QStringLiteral("-");
    view.textReadmsg = true;
    DataModel &d = shared();
    d.PvRaw[3] = 77;
    // Starting from the opposite of the expected value shows that handleReply() writes the flag
    // for every class of reply, both setting and clearing it.
    d.CommErr = !commErr;

    ReplyHandling replies(view);
    QCOMPARE(replies.handleReply(reply, 3, 0, isRead), outcome);

    QCOMPARE(d.PvRaw[3], pv);
    QCOMPARE(d.CommErr, commErr);
    QCOMPARE(view.textReadmsg, false);   // hidden by every reply; the main loop shows it
    QCOMPARE(view.status[1], panel1);
    QCOMPARE(view.textReadmsg2[3], indicator);
    const QStringList expected = historyText ? QStringList{ ResText(historyText) } : QStringList();
    QCOMPARE(newHistoryTexts(), expected);
    QVERIFY(m_messages.isEmpty());
}

void TestReplyHandling::keyRefusalLeftToCaller()
{
    FakeLinkView view;
    ReplyHandling replies(view);
    // With KeyRefusal::Caller the panel still shows NG, but the history entry for code 5 is left
    // to the code that made the write.
    QCOMPARE(replies.handleReply(ScriptedCommControl::refusal(3, '5'), 3, 10, false, Form::Full,
                                 ReplyHandling::KeyRefusal::Caller),
             Outcome::RefusedByKeys);
    QCOMPARE(view.status[1], QStringLiteral("NG"));
    QVERIFY(newHistoryTexts().isEmpty());

    // Any other refusal is recorded all the same.
    QCOMPARE(replies.handleReply(ScriptedCommControl::refusal(3, '4'), 3, 10, false, Form::Full,
                                 ReplyHandling::KeyRefusal::Caller),
             Outcome::Refused);
    QCOMPARE(newHistoryTexts(), QStringList{ ResText(412) });
}

void TestReplyHandling::otherGroupAndStartupForm()
{
    FakeLinkView view;
    view.tab = 2;   // channels 20 to 39
    ReplyHandling replies(view);

    // Channel 5 is outside the shown group: the communication error is noted for the whole link,
    // but no indicator is touched, as it would belong to another channel.
    replies.handleReply(QString(), 5, 0, true);
    QCOMPARE(shared().CommErr, true);
    for (Shown s : view.textReadmsg2)
        QCOMPARE(s, Shown::Untouched);

    // The indicators are numbered within the shown group: channel 25 in the group from 20 has
    // number 25 - 20 = 5.
    replies.handleReply(QString(), 25, 0, true);
    QCOMPARE(view.textReadmsg2[5], Shown::Visible);
    replies.handleReply(ScriptedCommControl::ack(25, "0080", "0001"), 25, 0, true);
    QCOMPARE(view.textReadmsg2[5], Shown::Hidden);

    // The settings reads of the start-up read leave the indicators alone.
    replies.handleReply(QString(), 26, 0, true, Form::WithoutPanel);
    QCOMPARE(view.textReadmsg2[6], Shown::Untouched);
    // The acknowledgement from channel 25 had cleared the flag, so this form of reply handling
    // must have set it again.
    QCOMPARE(shared().CommErr, true);
}

// Some items have an array of their own and the others go to Para under their item number. The
// rows 57 and 58 lie on either side of such a change.
void TestReplyHandling::storesByItem_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("where");
    QTest::newRow("0 PV") << 0 << "PvRaw";
    QTest::newRow("1 MV1") << 1 << "Mv1Raw";
    QTest::newRow("2 MV2") << 2 << "Mv2Raw";
    QTest::newRow("5 step") << 5 << "ProStep";
    QTest::newRow("7 option") << 7 << "ChOption";
    QTest::newRow("8 output type") << 8 << "ChOutType";
    QTest::newRow("58 time") << 58 << "ProTime";
    QTest::newRow("3") << 3 << "Para";
    QTest::newRow("10 set value") << 10 << "Para";
    QTest::newRow("57") << 57 << "Para";
    QTest::newRow("76") << 76 << "Para";
}

void TestReplyHandling::storesByItem()
{
    QFETCH(int, item);
    QFETCH(QString, where);
    const int ch = 79;
    // The code in the reply is deliberately no real one: the item argument alone decides where the
    // value goes. FF38 is 65336, and as a signed 16-bit number 65336 - 65536 = -200.
    QVERIFY(ReplyHandling::ReadDataSet(ScriptedCommControl::ack(ch, "XXXX", "FF38"), ch, item));

    const DataModel &d = shared();
    const QMap<QString, qint16> stored = {
        { "PvRaw", d.PvRaw[ch] },     { "Mv1Raw", d.Mv1Raw[ch] },       { "Mv2Raw", d.Mv2Raw[ch] },
        { "ProStep", d.ProStep[ch] }, { "ChOption", d.ChOption[ch] },   { "ChOutType", d.ChOutType[ch] },
        { "ProTime", d.ProTime[ch] }, { "ChStatus", d.ChStatus[ch] },   { "Para", d.Para[ch][item] },
    };
    // Exactly one place may hold -200. For an item with its own array this also checks that
    // nothing was written to Para under the same number.
    for (auto it = stored.begin(); it != stored.end(); ++it)
        QCOMPARE(it.value(), qint16(it.key() == where ? -200 : 0));
    // Nothing else of the row, nor another channel.
    for (int n = 0; n < ItemCount; ++n) {
        if (n != item || where != QLatin1String("Para"))
            QCOMPARE(d.Para[ch][n], qint16(0));
    }
    QCOMPARE(d.PvRaw[ch - 1], qint16(0));
}

void TestReplyHandling::statusReadRunsAlarmCheck()
{
    FakeLinkView view;
    ReplyHandling replies(view);
    // The reply field has four digits, so the number is filled up with zeros on the left.
    const QString word = QString::number(StAlarm1 | StOverscale, 16).rightJustified(4, QLatin1Char('0'));
    replies.handleReply(ScriptedCommControl::ack(6, "0085", word), 6, 4, true);
    // The status was 0 after the reset, so both bits are new and each gives one history entry.
    QCOMPARE(shared().ChStatus[6], qint16(StAlarm1 | StOverscale));
    // The edges are recorded in the same step, alarm 1 before overscale.
    QCOMPARE(newHistoryTexts(), (QStringList{ ResText(400), ResText(408) }));
}

void TestReplyHandling::fieldValue_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint16>("value");
    // The four digits are taken as a signed 16-bit number: FFFF is -1, 8000 is the lowest value
    // and 7FFF the highest.
    QTest::newRow("FFFF") << "FFFF" << true << qint16(-1);
    QTest::newRow("8000") << "8000" << true << qint16(-32768);
    QTest::newRow("7FFF") << "7FFF" << true << qint16(32767);
    QTest::newRow("FF") << "FF" << true << qint16(255);
    // An empty field is valid and gives 0, unlike a field with a wrong character.
    QTest::newRow("empty") << "" << true << qint16(0);
    QTest::newRow("lower case") << "ff38" << true << qint16(-200);
    QTest::newRow("five digits") << "10000" << false << qint16(0);
    // Qt's own conversion to a number skips leading blanks and, in base 16, accepts 0x. These rows
    // would therefore fail if the field were simply passed on to it.
    QTest::newRow("blank") << " 1" << false << qint16(0);
    QTest::newRow("sign") << "-1" << false << qint16(0);
    QTest::newRow("prefix") << "0x1" << false << qint16(0);
}

void TestReplyHandling::fieldValue()
{
    QFETCH(QString, field);
    QFETCH(bool, ok);
    QFETCH(qint16, value);
    qint16 v = 0;
    QCOMPARE(ReplyHandling::fieldValue(field, &v), ok);
    QCOMPARE(v, value);
}

QTEST_MAIN(TestReplyHandling)
#include "tst_replyhandling.moc"
