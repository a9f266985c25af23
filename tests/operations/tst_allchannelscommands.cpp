// The all-channels page's commands on the page itself: the page file
// written and read by Save and Load, Load's rewrite of every channel and
// Transmit's copy and send, with the link's request pump running on its
// timer and its whole-channel writes replaced by recorders.

#include "display/allchannelspage.h"
#include "frame/channelnames.h"
#include "frame/datamodel.h"
#include "frame/itemtable.h"
#include "frame/program.h"
#include "frame/prompt.h"
#include "frame/restext.h"
#include "frame/valuetexts.h"
#include "operations/allchannelscommands.h"
#include "operations/setting2disp.h"
#include "support/fulldisk.h"
#include "support/linkfixture.h"
#include "support/recordingsteps.h"
#include "support/refusedinputs.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// A page set with negative values, each item its own value.
void fillPageSet()
{
    // Odd items get item * -7 and even ones item * 100, so item 11 holds -77 and item 12 holds
    // 1200. Two swapped or shifted lines in the file would therefore show up in a comparison.
    for (int item = 10; item <= 57; ++item)
        shared().AllPara[item] = qint16(item % 2 ? -(item * 7) : item * 100);
    // The two ends of qint16, written after the loop because it would otherwise overwrite them.
    shared().AllPara[20] = -32768;
    shared().AllPara[21] = 32767;
}

// Builds the file from AllPara as it stands at the call, so it has to be called before a test
// changes the page set again.
QByteArray expectedFile()
{
    QByteArray bytes = "\"TKV-500\"\r\n";
    for (int item = 10; item <= 57; ++item)
        bytes += QByteArray::number(shared().AllPara[item]) + "\r\n";
    return bytes;
}

// The end pointer is one past item 57, which gives 48 values. The list is a copy, so a later
// change to AllPara does not alter it.
QList<qint16> pageSet()
{
    return QList<qint16>(shared().AllPara + 10, shared().AllPara + 58);
}

} // namespace

class TestAllChannelsCommands : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void saveWritesThePageFile_data();
    void saveWritesThePageFile();
    void saveAsksBeforeReplacing();
    void saveOnAFullDiskKeepsTheFile();
    void cancelledDialogEndsTheCommand();
    void loadRewritesEveryChannelInOrder();
    void refusedFileChangesNothing_data();
    void refusedFileChangesNothing();
    void operatorWriteDuringLoad();
    void transmitCopiesTickedItemsByCondition();
    void autoTuningRefusesTheWholeTransmit();
    void autoTuningStartedDuringTheSendSkipsTheChannel();
    void changeButtonOpensTheItemsDialog_data();
    void changeButtonOpensTheItemsDialog();
    void refreshRewritesTheEntryText();

private:
    void click(int index);
    void tick(int item);
    // Needs m_fx, so it can be used only between init() and cleanup().
    QString path(const QString &name) const { return m_fx->dir.filePath(name); }

    // Declared in the order they are built. The commands object holds a raw pointer to the page
    // and works on the fixture's view, so both have to outlive it.
    std::unique_ptr<LinkFixture> m_fx;
    std::unique_ptr<AllChannelsPage> m_page;
    std::unique_ptr<AllChannelsCommands> m_commands;
    QStringList m_messages;
    QList<int> m_messageIds;
    // The reply to messages that offer a Yes button; the others are answered with Ok.
    QMessageBox::StandardButton m_answer = QMessageBox::Yes;
    // The path the file dialog returns; cleared, it stands for a cancelled dialog. init() leaves
    // it alone, so a test that opens the dialog sets it first.
    QString m_chosen;
    Prompt::File m_dialog;
    RecordingSteps m_recorder;
    // This reference and the next are bound once to members of m_recorder, which therefore has to
    // be declared before them. init() assigns a new value into the same object, so they stay valid
    // from test to test.
    QStringList &m_served = m_recorder.served;
    std::function<void(int ch)> &m_duringWrite = m_recorder.duringWrite;
    // Runs while a message is being answered, so a test can read what the page shows at that
    // moment.
    std::function<void()> m_onMessage;
    int m_beeps = 0;
};

void TestAllChannelsCommands::initTestCase()
{
    // The tests compare with English literals such as "Nothing was loaded", so the language is
    // fixed before any text is fetched.
    setResTextLanguage(ResLanguage::English);
}

// Runs before each test function and each data row, so every row starts with a new fixture, page
// and commands object.
void TestAllChannelsCommands::init()
{
    m_fx = std::make_unique<LinkFixture>();
    Program::setFolder(m_fx->dir.path());
    QDir(m_fx->dir.path()).mkdir(QStringLiteral("Setdata"));
    ItemTable::fillItemCodes();
    m_messages.clear();
    m_messageIds.clear();
    m_onMessage = nullptr;
    m_answer = QMessageBox::Yes;
    m_beeps = 0;
    shared().ReqState = ReqPoll;

    Prompt::answerMessages([this](const Prompt::Message &m) {
        m_messages << m.text;
        // Only these ids are recognised. Any other message is found in m_messages alone, so the
        // two lists can differ in length and position.
        for (int id : { 227, 453, 503, 507, 508, 534, 535 }) {
            if (m.text == ResText(id))
                m_messageIds << id;
        }
        // Called after the text has been appended, so that m_messages.last() in the hook is the
        // message now being shown.
        if (m_onMessage)
            m_onMessage();
        return m.buttons & QMessageBox::Yes ? m_answer : QMessageBox::Ok;
    });
    Prompt::answerFiles([this](const Prompt::File &f) {
        m_dialog = f;
        return m_chosen;
    });
    Prompt::hearBeeps([this] { ++m_beeps; });

    // Assigned in place, which also empties the served list and drops the hook left by the
    // previous test.
    m_recorder = RecordingSteps();
    // The recording steps go in before the timer starts, so the pump has no chance to run a real
    // whole-channel write.
    m_fx->link.setSteps(m_recorder.steps());
    m_fx->link.Timer4().start();

    m_page = std::make_unique<AllChannelsPage>();
    m_commands = std::make_unique<AllChannelsCommands>(m_page.get(), m_fx->view, nullptr);
}

void TestAllChannelsCommands::cleanup()
{
    // The reverse of the order in init(): the commands go before the page they point to, and the
    // fixture goes last.
    m_commands.reset();
    m_page.reset();
    m_fx.reset();
    // The handlers capture this object and the state of one test, so they are taken out until the
    // next init() installs them again.
    Prompt::answerMessages(nullptr);
    Prompt::answerFiles(nullptr);
    Prompt::hearBeeps(nullptr);
}

// Button 0 is Save, 1 is Load and 2 is Transmit. The command has run to its end when click()
// returns, which is why the tests can check results on the next line.
void TestAllChannelsCommands::click(int index)
{
    m_page->command2(index)->click();
}

// The boxes count from item 10, so item 13 is box 3.
void TestAllChannelsCommands::tick(int item)
{
    m_page->optionCheck(item - 10)->setChecked(true);
}

void TestAllChannelsCommands::saveWritesThePageFile_data()
{
    QTest::addColumn<bool>("zeros");
    QTest::newRow("all zeros") << true;
    QTest::newRow("negative and extreme values") << false;
}

void TestAllChannelsCommands::saveWritesThePageFile()
{
    QFETCH(bool, zeros);
    if (!zeros)
        fillPageSet();
    m_chosen = path(QStringLiteral("Setdata/page.dat"));
    click(0);

    QFile file(m_chosen);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(bytes, expectedFile());
    // The header line takes 11 bytes with its CRLF, and 48 lines of "0" plus CRLF take 3 each: 11
    // + 144 = 155.
    if (zeros)
        QCOMPARE(bytes.size(), 155);
    // The dialog: in Setdata, the one filter, "dat" appended, and no
    // question of its own.
    QCOMPARE(QDir::cleanPath(m_dialog.folder), QDir::cleanPath(path(QStringLiteral("Setdata"))));
    QVERIFY(m_dialog.filter.startsWith(QStringLiteral("*.dat(data file)")));
    QCOMPARE(m_dialog.defaultSuffix, QStringLiteral("dat"));
    QVERIFY(!m_dialog.confirmOverwrite);
    QCOMPARE(m_dialog.mode, Prompt::FileMode::Save);
    // One click gives one beep, and Save sends nothing to the channels.
    QCOMPARE(m_beeps, 1);
    QVERIFY(m_served.isEmpty());
}

void TestAllChannelsCommands::saveAsksBeforeReplacing()
{
    m_chosen = path(QStringLiteral("Setdata/old.dat"));
    QFile old(m_chosen);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old contents\r\n");
    old.close();
    fillPageSet();

    m_answer = QMessageBox::No;
    click(0);
    // 507 is asked because the file exists, and 508 follows only the answer No.
    QCOMPARE(m_messageIds, (QList<int>{ 507, 508 }));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old contents\r\n"));
    old.close();

    m_answer = QMessageBox::Yes;
    // The same path again, now answered Yes, so the old contents have to be replaced completely.
    click(0);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), expectedFile());
}

void TestAllChannelsCommands::saveOnAFullDiskKeepsTheFile()
{
    FullDisk disk;
    // Skipped rather than failed, since mounting depends on the rights of the user who runs the
    // test.
    if (!disk.isMounted())
        QSKIP("cannot mount a small filesystem here (needs root)");
    m_chosen = disk.path() + QStringLiteral("/page.dat");
    QFile old(m_chosen);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old contents\r\n");
    old.close();
    fillPageSet();
    // Filled only after the old file has been written; otherwise there would be nothing to keep.
    QVERIFY(disk.fill());

    click(0);
    // The failure text, 801, is not among the ids that init() recognises, so it is checked by its
    // place in m_messages, after the question.
    QCOMPARE(m_messageIds, (QList<int>{ 507 }));
    QCOMPARE(m_messages.value(1), ResText(801).arg(QDir::toNativeSeparators(m_chosen), qt_error_string(ENOSPC)));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old contents\r\n"));
    old.close();

    // With space free again the same command succeeds, so the failed attempt left nothing behind
    // that blocks a later save.
    disk.release();
    click(0);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), expectedFile());
}

void TestAllChannelsCommands::cancelledDialogEndsTheCommand()
{
    // A file chosen before is not taken again by a cancelled dialog.
    m_chosen = path(QStringLiteral("Setdata/first.dat"));
    // Saves once so that the command has had a path. If the cancelled Save below reused it, the
    // removed file would appear again.
    click(0);
    QVERIFY(QFile::remove(m_chosen));
    m_chosen.clear();
    click(0);
    click(1);
    QVERIFY(!QFile::exists(path(QStringLiteral("Setdata/first.dat"))));
    QVERIFY(m_served.isEmpty());
    // The one question comes from Load, which asks before its dialog opens. Save had no existing
    // file to ask about.
    QCOMPARE(m_messageIds, (QList<int>{ 535 }));
}

void TestAllChannelsCommands::loadRewritesEveryChannelInOrder()
{
    fillPageSet();
    // Copied before the array is cleared below, so that Load has to bring the values back from the
    // file.
    const QList<qint16> saved = pageSet();
    m_chosen = path(QStringLiteral("Setdata/page.dat"));
    click(0);
    std::fill(shared().AllPara, shared().AllPara + ItemCount, qint16(0));
    // Differs from the 1000 that the page set holds for item 10. It shows later that Load rewrites
    // a channel's own settings and does not copy the page set into them.
    shared().Para[4][10] = 123;
    // Only one channel answers; every channel is still rewritten, each
    // posted once the one before has ended.
    for (int ch = 0; ch < ChannelCount; ++ch)
        shared().ChNoResp[ch] = ch == 4 ? 0 : 1;
    QList<int> postedWhileWriting;
    // Notes the serial number of the current request during each write. Numbers that rise by
    // exactly one show that nothing was posted in between.
    m_duringWrite = [&](int) { postedWhileWriting << int(shared().ReqSerial); };

    m_answer = QMessageBox::Yes;
    click(1);
    QCOMPARE(m_messageIds, (QList<int>{ 535 }));
    QCOMPARE(m_dialog.mode, Prompt::FileMode::Open);
    QCOMPARE(pageSet(), saved);
    QStringList expected;
    for (int ch = 0; ch < ChannelCount; ++ch)
        expected << QStringLiteral("load %1").arg(ch);
    QCOMPARE(m_served, expected);
    // Each write ran with the request the loop had just posted: no post
    // came before the previous channel's write had ended.
    for (int i = 1; i < postedWhileWriting.size(); ++i)
        QCOMPARE(postedWhileWriting.at(i), postedWhileWriting.at(i - 1) + 1);
    QCOMPARE(shared().Para[4][10], qint16(123));
    // After the last channel the link is free and the Load button can be used again.
    QVERIFY(!shared().ReqBusy);
    QVERIFY(m_page->command2(1)->isEnabled());

    // No answers No: nothing happens.
    m_served.clear();
    // Clearing the served list first makes any write after this answer visible.
    m_answer = QMessageBox::No;
    click(1);
    QVERIFY(m_served.isEmpty());
}

void TestAllChannelsCommands::refusedFileChangesNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("message");   // its id; 0: another text that says nothing was loaded
    QTest::addColumn<int>("kind");      // RefusedInputs::Kind
    QByteArray whole = "\"TKV-500\"\r\n";
    // The values 1 to 48 each occur once, so the rows below can replace the line "17" and touch no
    // other.
    for (int i = 0; i < 48; ++i)
        whole += QByteArray::number(i + 1) + "\r\n";

    QByteArray thirty = "\"TKV-500\"\r\n";
    for (int i = 0; i < 30; ++i)
        thirty += "5\r\n";
    // Held as an int because the test data column is declared int, and Qt checks that the type
    // streamed into a row matches its column.
    const int bytes = RefusedInputs::Bytes;
    QTest::newRow("only 30 values") << thirty << 0 << bytes;
    // Cuts from the digits of the last value on, leaving 47 complete lines. The row "last value
    // cut" damages the value itself and has its own message.
    QTest::newRow("last line missing") << whole.left(whole.lastIndexOf("48\r\n")) << 0 << bytes;
    QTest::newRow("a value that is no number") << QByteArray(whole).replace("\r\n17\r\n", "\r\nabc\r\n") << 0 << bytes;
    // 40000 is a valid number but lies above 32767, the largest qint16.
    QTest::newRow("a value beyond 16 bits") << QByteArray(whole).replace("\r\n17\r\n", "\r\n40000\r\n") << 0 << bytes;
    QTest::newRow("empty file") << QByteArray() << 807 << bytes;
    QTest::newRow("garbage") << QByteArray("\x01\x02 not, a, settings\r\n file\r\n") << 0 << bytes;

    QByteArray channelFile = "\"TKV-500\"\r\n";
    for (int i = 0; i < 51; ++i)
        channelFile += "7\r\n";
    // 51 values instead of 48: the header is the same, so only the number of lines tells the two
    // kinds of file apart.
    QTest::newRow("a channel settings file") << channelFile << 807 << bytes;
    QTest::newRow("a field too many") << whole + "5\r\n" << 807 << bytes;
    QTest::newRow("last value cut") << RefusedInputs::lastValueCut(whole) << 804 << bytes;
    QTest::newRow("over 1 MiB") << RefusedInputs::overOneMiB(whole) << 805 << bytes;
    QTest::newRow("pipe") << QByteArray() << 806 << int(RefusedInputs::Fifo);
    QTest::newRow("device") << QByteArray() << 806 << int(RefusedInputs::Device);
    QTest::newRow("folder") << QByteArray() << 806 << int(RefusedInputs::Directory);
}

void TestAllChannelsCommands::refusedFileChangesNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, message);
    QFETCH(int, kind);
    m_chosen = path(QStringLiteral("Setdata/bad.dat"));
    QVERIFY(RefusedInputs::make(RefusedInputs::Kind(kind), m_chosen, bytes));
    // Nonzero values, so a load that stored some items before it met the bad line would be
    // noticed.
    fillPageSet();
    const QList<qint16> before = pageSet();

    click(1);
    QCOMPARE(pageSet(), before);
    QVERIFY(m_served.isEmpty());
    // The question, then a message that says why.
    QCOMPARE(m_messages.size(), 2);
    QVERIFY(m_messages.at(1).contains(QStringLiteral("Nothing was loaded")));
    // These two texts name the file, so the path has to be filled in before comparing. Rows with
    // message 0 are held only to the "Nothing was loaded" check above.
    if (message == 805 || message == 806)
        QCOMPARE(m_messages.at(1), ResText(message).arg(QDir::toNativeSeparators(m_chosen)));
    else if (message != 0)
        QCOMPARE(m_messages.at(1), ResText(message));
}

void TestAllChannelsCommands::operatorWriteDuringLoad()
{
    // Save first, so that Load has a valid file to read.
    m_chosen = path(QStringLiteral("Setdata/page.dat"));
    click(0);
    // While channel 10 is written, the operator's one-item write arrives;
    // it may replace channel 11's request before the link takes it up.
    m_duringWrite = [](int ch) {
        // The zero timer posts the write from the event loop once channel 10's step has returned,
        // not from inside that step.
        if (ch == 10)
            QTimer::singleShot(0, [] { postItemWrite(6, 10); });
    };
    QTimer::singleShot(20000, [] { shared().EndFlag = true; });   // a hang fails, not blocks
    click(1);
    QVERIFY(!shared().EndFlag);
    QCOMPARE(m_served.count(QStringLiteral("item 6")), 1);
    m_served.removeAll(QStringLiteral("item 6"));
    // Keeps the first of equal entries, so the order of the channels can still be compared after a
    // repeat has been dropped.
    m_served.removeDuplicates();   // a replaced channel may be written twice, never skipped
    QStringList expected;
    for (int ch = 0; ch < ChannelCount; ++ch)
        expected << QStringLiteral("load %1").arg(ch);
    QCOMPARE(m_served, expected);
}

void TestAllChannelsCommands::transmitCopiesTickedItemsByCondition()
{
    DataModel &d = shared();
    for (int ch = 0; ch < ChannelCount; ++ch)
        d.ChNoResp[ch] = (ch == 1 || ch == 2 || ch == 5) ? 0 : 1;
    // Three different option sets: cooling with alarm 1, alarm 2 alone, and none. Each ticked item
    // should reach only the channels whose options include it.
    d.ChOption[1] = OptCool | OptAlarm1;
    d.ChOption[2] = OptAlarm2;
    d.ChOption[5] = 0;
    for (int item : { 10, 13, 17, 18, 19, 27, 38, 40, 54 }) {
        // The page's value is 1000 + item and the channel's own is its number, so a result shows
        // at once whether it was copied. Item 13 reads 1013 if taken and 1 if channel 1 kept its
        // own.
        d.AllPara[item] = qint16(1000 + item);
        for (int ch : { 1, 2, 3, 5 })
            d.Para[ch][item] = qint16(ch);
    }
    for (int item : { 10, 13, 18, 19, 40 })
        tick(item);
    QStringList panel4;   // while each channel is written
    m_duringWrite = [&](int) { panel4 << m_fx->view.status[4]; };

    click(2);
    QCOMPARE(m_messageIds, (QList<int>{ 534 }));
    QCOMPARE(m_served, (QStringList{ "send 1", "send 2", "send 5" }));
    struct Expect
    {
        int ch;
        int item;
        qint16 value;
    };
    // Item 10 goes to every answering channel. Items 13 and 18 go to channel 1 but not 2, and
    // items 19 and 40 to channel 2 but not 1. Channel 5, without options, takes item 10 alone.
    const Expect expected[] = {
        { 1, 10, 1010 }, { 1, 13, 1013 }, { 1, 18, 1018 }, { 1, 19, 1 },    { 1, 40, 1 },
        { 2, 10, 1010 }, { 2, 13, 2 },    { 2, 18, 2 },    { 2, 19, 1019 }, { 2, 40, 1040 },
        { 5, 10, 1010 }, { 5, 13, 5 },    { 5, 19, 5 },    { 5, 40, 5 },
        // Unticked items keep the channel's value; a silent channel gets nothing.
        { 1, 17, 1 },    { 1, 27, 1 },    { 1, 54, 1 },    { 3, 10, 3 },
    };
    for (const Expect &e : expected)
        QVERIFY2(d.Para[e.ch][e.item] == e.value, qPrintable(QStringLiteral("ch %1 item %2").arg(e.ch).arg(e.item)));
    // One entry per channel written, each with the same status text; the label is empty again once
    // the command ends.
    QCOMPARE(panel4, QStringList(3, ResText(453)));
    QVERIFY(m_page->label2()->text().isEmpty());

    // No box ticked: still one send for every answering channel.
    m_served.clear();
    for (int k = 0; k < AllChannelsPage::Slots; ++k) {
        // Not every slot has a check box, so the pointer is tested before use.
        if (QCheckBox *check = m_page->optionCheck(k))
            check->setChecked(false);
    }
    click(2);
    QCOMPARE(m_served, (QStringList{ "send 1", "send 2", "send 5" }));
}

void TestAllChannelsCommands::autoTuningRefusesTheWholeTransmit()
{
    DataModel &d = shared();
    for (int ch = 0; ch < ChannelCount; ++ch)
        d.ChNoResp[ch] = ch < 4 ? 0 : 1;
    // Channels 0 to 3 answer, and only channel 2 is tuning.
    d.ChStatus[2] = StATRun;
    d.AllPara[10] = 777;
    tick(10);
    QString shownWith503;
    // The label is blank again when the command returns, so its text has to be caught while
    // message 503 is being shown.
    m_onMessage = [&] {
        if (m_messages.last() == ResText(503))
            shownWith503 = m_page->label2()->text();
    };

    click(2);
    QCOMPARE(m_messageIds, (QList<int>{ 534, 503 }));
    QCOMPARE(shownWith503, QStringLiteral("Unsettable: During auto-tuning ") + ChannelNames::name(2));
    QVERIFY(m_page->label2()->text().isEmpty());
    // Channels 0 and 1 come before the tuning one and are unchanged too, so the check covers all
    // channels before the first value is copied.
    for (int ch = 0; ch < ChannelCount; ++ch)
        QCOMPARE(d.Para[ch][10], qint16(0));
    QVERIFY(m_served.isEmpty());
}

void TestAllChannelsCommands::autoTuningStartedDuringTheSendSkipsTheChannel()
{
    DataModel &d = shared();
    for (int ch = 0; ch < ChannelCount; ++ch)
        d.ChNoResp[ch] = ch < 4 ? 0 : 1;
    // Tuning starts while channel 0 is written, after the check at the start has passed. Channel 2
    // then has to be caught when its own turn comes.
    m_duringWrite = [](int ch) {
        if (ch == 0)
            shared().ChStatus[2] = StATRun;
    };
    QString shownWith503;
    m_onMessage = [&] {
        if (m_messages.last() == ResText(503))
            shownWith503 = m_page->label2()->text();
    };
    click(2);
    // Only the tuning channel is left out; channel 3 after it is still sent, and the message
    // appears once.
    QCOMPARE(m_served, (QStringList{ "send 0", "send 1", "send 3" }));
    QCOMPARE(m_messageIds, (QList<int>{ 534, 503 }));
    QCOMPARE(shownWith503, QStringLiteral("Unsettable: During auto-tuning ") + ChannelNames::name(2));
    QVERIFY(m_page->label2()->text().isEmpty());
}

void TestAllChannelsCommands::changeButtonOpensTheItemsDialog_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("autoTuning");
    QTest::addColumn<QString>("opened");
    QTest::newRow("numeric item") << 12 << false << "Setting2_Disp";
    QTest::newRow("coded item") << 39 << false << "Select2_Disp";
    // An empty name means that neither dialog may open.
    QTest::newRow("numeric item, SelCh in auto-tuning") << 12 << true << "";
    QTest::newRow("coded item, SelCh in auto-tuning") << 52 << true << "";
}

void TestAllChannelsCommands::changeButtonOpensTheItemsDialog()
{
    QFETCH(int, item);
    QFETCH(bool, autoTuning);
    QFETCH(QString, opened);
    DataModel &d = shared();
    // Whether the dialog may open depends on the ItemAT value of the channel in SelCh, here 7.
    d.SelCh = 7;
    d.Para[7][ItemAT] = autoTuning ? 1 : 0;
    // Differs from every item in the rows, so the check on ItemNo below proves that the click set
    // it.
    d.ItemNo = 10;
    tick(item);
    m_page->valueLabel(item - 10)->setText(QStringLiteral("42"));

    m_page->changeButton(item - 10)->click();
    // The beep and the new ItemNo come even when auto-tuning keeps the dialog shut.
    QCOMPARE(m_beeps, 1);
    QCOMPARE(int(d.ItemNo), item);
    QStringList visible;
    // The dialogs are looked up by object name among the visible top-level windows, then hidden so
    // that they do not count in the next row.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && (w->objectName() == "Setting2_Disp" || w->objectName() == "Select2_Disp")) {
            visible << w->objectName();
            w->hide();
        }
    }
    QCOMPARE(visible, opened.isEmpty() ? QStringList() : QStringList{ opened });
    QVERIFY(m_served.isEmpty());
}

// The entry dialog's OK shows the entry as typed; the next refresh shows the
// item's value text again, even when the value itself did not change.
void TestAllChannelsCommands::refreshRewritesTheEntryText()
{
    DataModel &d = shared();
    d.SelCh = 0;
    d.Para[0][ItemAT] = 0;
    d.AllPara[12] = 125;
    tick(12);
    // Slot 2 belongs to item 12, as slots count from item 10.
    m_page->showValueText(2, DispAllData(12));
    QCOMPARE(m_page->valueLabel(2)->text(), QStringLiteral("125"));

    m_page->changeButton(2)->click();
    Setting2_Disp *dialog = m_commands->setting2Disp();
    QVERIFY(dialog);
    // Types 1, 2, 5 and then presses OK, which enters the value the item already has.
    for (const char *key : { "Ten_key_1", "Ten_key_2", "Ten_key_5", "Command3" })
        dialog->findChild<QPushButton *>(QLatin1String(key))->click();
    QCOMPARE(int(d.AllPara[12]), 125);
    // The leading space marks the text as the typed entry, not the item's value text.
    QCOMPARE(m_page->valueLabel(2)->text(), QStringLiteral(" 125"));

    // The same text as in the first call. If showValueText skipped a text it had already been
    // given, the label would keep " 125".
    m_page->showValueText(2, DispAllData(12));
    QCOMPARE(m_page->valueLabel(2)->text(), QStringLiteral("125"));
}

// Runs all the tests on one object of the class, so members that init() does not reset carry over
// from one test to the next.
QTEST_MAIN(TestAllChannelsCommands)
#include "tst_allchannelscommands.moc"
