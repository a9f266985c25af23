// The setting commands of the settings page and the one-channel page: the
// channel and item each one takes, its refusals, its beep, and the write it
// posts; and a posted write meeting a multi-channel transfer waiting for the
// link.

#include "display/onechannelpage.h"
#include "display/settingspage.h"
#include "frame/datamodel.h"
#include "frame/itemtable.h"
#include "frame/prompt.h"
#include "frame/restext.h"
#include "frame/settingsstore.h"
#include "link/requestslot.h"
#include "operations/settingcommands.h"
#include "operations/settingdisp.h"
#include "support/commandpages.h"
#include "support/quotedmessages.h"
#include "support/simlinkfixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <memory>

namespace {
// The group starts at channel 40, and 40 + 3 = 43. The button names ending in _3 and the
// option1(2) in init rest on the same sum, so all three have to change together.
constexpr int Ch = 43;    // row 3 of the group "41 to 60"
constexpr int Row = 3;
} // namespace

// Builds both pages anew for each test, sets up channel 43, clicks a button by its object name and
// sums up the effects as one string. The table in commands_data gives the state before the click
// and the string expected after it. Message and beep handlers are installed once for the run and
// write into the members, which init clears. Only the last test uses the link and the simulator.
class TestSettingCommands : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void commands_data();
    void commands();
    void noChannelChosen();
    void optionDialogSeam();
    void writeMeetsWaitingTransfer();

private:
    void press(const QString &button);
    // What the command did: "dialog ITEM", "option", "write ITEM VALUE",
    // "message ID" or "nothing".
    QString outcome() const;

    QTemporaryDir m_dir;
    std::unique_ptr<CommandPages> m_pages;
    // The three plain pointers are taken again from the new m_pages before each test.
    SettingsPage *m_settingsPage = nullptr;
    OneChannelPage *m_oneChannelPage = nullptr;
    SettingCommands *m_commands = nullptr;
    QList<int> m_messages;
    int m_beeps = 0;
    int m_optionOpenings = 0;
};

void TestSettingCommands::initTestCase()
{
    setResTextLanguage(ResLanguage::English);
    QVERIFY(m_dir.isValid());
    SettingsStore::setFileName(m_dir.filePath(QStringLiteral("store.ini")));
    // Answers each message with OK so that no box waits for a user, and notes the id when the text
    // is one of the four refusals. Another message would be answered but not recorded. The
    // comparison needs the English texts chosen above.
    Prompt::answerMessages([this](const Prompt::Message &m) {
        for (const int id : { 272, 273, 274, 275 }) {
            if (m.text == quotedEnglish(id))
                m_messages << id;
        }
        return QMessageBox::Ok;
    });
    Prompt::hearBeeps([this] { ++m_beeps; });
}

void TestSettingCommands::cleanupTestCase()
{
    // The handlers capture this, so they have to be gone before the test object is.
    Prompt::answerMessages(nullptr);
    Prompt::hearBeeps(nullptr);
}

void TestSettingCommands::init()
{
    resetShared();
    ItemTable::fillItemCodes();
    m_pages = std::make_unique<CommandPages>();
    m_settingsPage = m_pages->settingsPage;
    m_oneChannelPage = m_pages->oneChannelPage;
    m_commands = m_pages->commands;
    // Counts the openings without showing an option dialog, so outcome can report "option". A test
    // may put its own function here, since init sets this one again.
    m_commands->openOptionDialog = [this] { ++m_optionOpenings; };

    // Both pages are set to channel 43, the settings page through its group and the one-channel
    // page through its list. One table can then serve the buttons of both.
    m_settingsPage->option1(2)->setChecked(true);
    m_oneChannelPage->tb3_CHName->setCurrentIndex(Ch);
    DataModel &d = shared();
    d.ReqState = ReqPoll;
    // Differs from 43 on purpose: afterwards 7 shows that a command left SelCh alone, and 43 that
    // it set it.
    d.SelCh = 7;
    // A channel that can be set: inside a scaling of 0 to 400.
    d.Para[Ch][ItemScaleHigh] = 400;
    // Cleared last, so that nothing caused by setting up the pages is counted for the command.
    m_messages.clear();
    m_beeps = 0;
    m_optionOpenings = 0;
}

void TestSettingCommands::cleanup()
{
    m_pages.reset();
}

// Finds the button anywhere in the window by its object name. click() does nothing on a disabled
// button, so an outcome of "nothing" covers a disabled button as well as a refused command.
void TestSettingCommands::press(const QString &button)
{
    QWidget *w = m_pages->window->findChild<QPushButton *>(button);
    QVERIFY2(w, qPrintable(button));
    static_cast<QPushButton *>(w)->click();
}

// Joins all effects in a fixed order: messages, option dialog, entry dialog, write. A command that
// does two things gives a longer string, such as "message 272, write 11 1", and fails its row
// instead of hiding the second effect.
QString TestSettingCommands::outcome() const
{
    const DataModel &d = shared();
    QStringList seen;
    for (const int id : m_messages)
        seen << QStringLiteral("message %1").arg(id);
    if (m_optionOpenings)
        seen << QStringLiteral("option");
    // The entry dialog pointer may be null, so it is tested before its visibility.
    if (Setting_Disp *dialog = m_commands->settingDisp(); dialog && dialog->isVisible())
        seen << QStringLiteral("dialog %1").arg(dialog->binding().item);
    // The value comes from Para and not from the request, so "write 45 1" also proves that 1 was
    // stored for the channel when the write was posted.
    if (d.ReqState == ReqItemWrite)
        seen << QStringLiteral("write %1 %2").arg(d.ReqItem).arg(d.Para[d.ReqCh][d.ReqItem]);
    return seen.isEmpty() ? QStringLiteral("nothing") : seen.join(QLatin1String(", "));
}

void TestSettingCommands::commands_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("listPosition");   // of the settings page's item list
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("at");             // Para(ch, 11)
    QTest::addColumn<int>("outOff");         // Para(ch, 45)
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("beeps");

    // Program mode alone counts as stopped; the run bit on top makes it running.
    const int programStopped = StProgMode;
    const int programRunning = StProgMode | StProgRun;

    QTest::newRow("change") << "Command_change_3" << 4 << 0 << 0 << 0 << "dialog 14" << 1;
    // With AT on the opener refuses without a message, but this button still beeps. Its rows
    // expect one beep whether or not the dialog opens.
    QTest::newRow("change, AT on") << "Command_change_3" << 4 << 0 << 1 << 0 << "nothing" << 1;
    QTest::newRow("coded change") << "Command_change2_3" << 10 << 0 << 0 << 0 << "option" << 1;
    QTest::newRow("coded change, AT on") << "Command_change2_3" << 10 << 0 << 1 << 0 << "nothing" << 1;
    QTest::newRow("set value") << "Command_1channe_sv" << 4 << 0 << 0 << 0 << "dialog 10" << 1;
    QTest::newRow("set value, AT on") << "Command_1channe_sv" << 4 << 0 << 1 << 0 << "nothing" << 1;
    // The number in the button's name counts from 0, so _2 is step 3 and _8 in the rows below is
    // step 9. These step buttons do not beep.
    QTest::newRow("step 3 set value") << "Pro_SV_Set_2" << 4 << 0 << 0 << 0 << "dialog 63" << 0;
    QTest::newRow("step set value, AT on") << "Pro_SV_Set_2" << 4 << 0 << 1 << 0 << "nothing" << 0;
    QTest::newRow("step 9 hours") << "Pro_Time_Set_H_8" << 4 << 0 << 0 << 0 << "dialog 76" << 0;
    QTest::newRow("step hours, AT on") << "Pro_Time_Set_H_8" << 4 << 0 << 1 << 0 << "nothing" << 0;
    QTest::newRow("step minutes, AT on") << "Pro_Time_Set_M_4" << 4 << 0 << 1 << 0 << "nothing" << 0;

    // The switch turns the stored value round: 0 gives a write of 1, and the next row goes from 1
    // to 0 with the program stopped.
    QTest::newRow("output off") << "Command_OUT_3" << 1 << 0 << 0 << 0 << "write 45 1" << 0;
    QTest::newRow("output on") << "Command_OUT_3" << 1 << programStopped << 0 << 1 << "write 45 0" << 0;
    QTest::newRow("output, AT on") << "Command_OUT_3" << 1 << 0 << 1 << 0 << "nothing" << 0;

    QTest::newRow("row AT on") << "Command_AT_3" << 1 << 0 << 0 << 0 << "write 11 1" << 0;
    QTest::newRow("row AT off") << "Command_AT_3" << 1 << programRunning << 1 << 0 << "write 11 0" << 0;
    // A stopped program refuses AT whether it is on or off, with message 272. Output off has a
    // message of its own, 273.
    QTest::newRow("row AT, program stopped") << "Command_AT_3" << 1 << programStopped << 0 << 0 << "message 272"
                                             << 0;
    QTest::newRow("row AT off, program stopped") << "Command_AT_3" << 1 << programStopped << 1 << 0
                                                 << "message 272" << 0;
    QTest::newRow("row AT, output off") << "Command_AT_3" << 1 << 0 << 1 << 1 << "message 273" << 0;
    QTest::newRow("page AT on") << "Cmd_AT" << 4 << 0 << 0 << 0 << "write 11 1" << 1;
    QTest::newRow("page AT, program stopped") << "Cmd_AT" << 4 << programStopped << 1 << 0 << "message 272" << 1;
    QTest::newRow("page AT, output off") << "Cmd_AT" << 4 << 0 << 0 << 1 << "message 273" << 1;

    QTest::newRow("OUT/OFF, fixed value, on") << "tb3_OUTOFF" << 4 << 0 << 0 << 0 << "write 45 1" << 1;
    QTest::newRow("OUT/OFF, fixed value, off") << "tb3_OUTOFF" << 4 << 0 << 0 << 1 << "write 45 0" << 1;
    // A running AT refuses the switch, and the program state picks the message: 275 with a fixed
    // value, 274 with the program running.
    QTest::newRow("OUT/OFF, AT running") << "tb3_OUTOFF" << 4 << StATRun << 1 << 0 << "message 275" << 1;
    QTest::newRow("OUT/OFF, AT running, program running") << "tb3_OUTOFF" << 4 << (programRunning | StATRun) << 1
                                                          << 0 << "message 274" << 1;
    // Not a simple turn-round: item 45 is 0 before and 0 is written. The stopped row goes from 0
    // to 1, and the two alarm rows from 1 to 0.
    QTest::newRow("run/stop, running") << "tb3_OUTOFF" << 4 << programRunning << 0 << 0 << "write 45 0" << 1;
    QTest::newRow("run/stop, stopped") << "tb3_OUTOFF" << 4 << programStopped << 0 << 0 << "write 45 1" << 1;
    QTest::newRow("run/stop, stopped, alarm 1") << "tb3_OUTOFF" << 4 << (programStopped | StAlarm1) << 0 << 1
                                                << "write 45 0" << 1;
    QTest::newRow("run/stop, stopped, alarm 2") << "tb3_OUTOFF" << 4 << (programStopped | StAlarm2) << 0 << 1
                                                << "write 45 0" << 1;
}

void TestSettingCommands::commands()
{
    QFETCH(QString, button);
    QFETCH(int, listPosition);
    QFETCH(int, status);
    QFETCH(int, at);
    QFETCH(int, outOff);
    QFETCH(QString, result);
    QFETCH(int, beeps);

    DataModel &d = shared();
    m_settingsPage->selectCommand()->setCurrentIndex(listPosition);
    d.ChStatus[Ch] = qint16(status);
    d.Para[Ch][ItemAT] = qint16(at);
    d.Para[Ch][ItemOutOff] = qint16(outOff);
    const bool stepTimeHours = button.startsWith(QLatin1String("Pro_Time_Set_H"));
    // Set to the opposite of what the button should leave, so the check at the end cannot pass
    // just because the value was right before. For an hours button it starts false and must end
    // true.
    d.TimeEditHours = !stepTimeHours;

    press(button);

    QCOMPARE(outcome(), result);
    QCOMPARE(m_beeps, beeps);
    // These two buttons act on the one-channel page's channel without moving SelCh, which stays at
    // the 7 from init. The other buttons in the table move it to 43.
    const bool keepsSelCh = button == QLatin1String("Cmd_AT") || button == QLatin1String("tb3_OUTOFF");
    QCOMPARE(int(d.SelCh), keepsSelCh ? 7 : Ch);
    // Only rows that post a write go in here; the fields of the request must name the same channel
    // and item that outcome reported.
    if (d.ReqState == ReqItemWrite) {
        QCOMPARE(int(d.ReqCh), Ch);
        QCOMPARE(d.ReqCode, ItemTable::code(d.ReqItem));
        QCOMPARE(d.ItemNo, d.ReqItem);
    }
    // The step time buttons set the half they edit even when refused.
    if (button.startsWith(QLatin1String("Pro_Time_Set")))
        QCOMPARE(d.TimeEditHours, stepTimeHours);
}

void TestSettingCommands::noChannelChosen()
{
    DataModel &d = shared();
    // -1 leaves the list without a selection. Used as it is, it would be no valid index into Para.
    m_oneChannelPage->tb3_CHName->setCurrentIndex(-1);
    d.Para[Ch][ItemAT] = 0;

    press(QStringLiteral("Cmd_AT"));
    press(QStringLiteral("tb3_OUTOFF"));
    QCOMPARE(outcome(), QStringLiteral("nothing"));
    // Each of the two buttons beeps even though it then does nothing.
    QCOMPARE(m_beeps, 2);
    QCOMPARE(d.Para[0][ItemAT], qint16(0));
    QCOMPARE(d.Para[0][ItemOutOff], qint16(0));

    // The dialog openers take channel 0.
    press(QStringLiteral("Command_1channe_sv"));
    // Moves from 7 to 0, unlike the two buttons above, which leave everything as it was.
    QCOMPARE(int(d.SelCh), 0);
    QCOMPARE(m_commands->settingDisp()->binding().ch, 0);
}

void TestSettingCommands::optionDialogSeam()
{
    // Input type of row 3's channel: the opener finds channel and item set.
    m_settingsPage->selectCommand()->setCurrentIndex(28);
    // Choosing in the item list sets ItemNo at once, before any change button is pressed.
    QCOMPARE(int(shared().ItemNo), int(ItemInputType));
    int seenCh = -1;
    int seenItem = -1;
    // Replaces the counter with a function that copies channel and item at the moment of the call.
    // Reading them after the click would not show that they were set before the opener ran. It
    // refers to locals, so it must not be called after this test.
    m_commands->openOptionDialog = [&] {
        seenCh = shared().SelCh;
        seenItem = shared().ItemNo;
    };
    press(QStringLiteral("Command_change2_3"));
    QCOMPARE(seenCh, Ch);
    QCOMPARE(seenItem, int(ItemInputType));
    QCOMPARE(shared().ReqState, qint16(ReqPoll));
}

void TestSettingCommands::writeMeetsWaitingTransfer()
{
    // A transfer posting whole-channel writes waits for the link; the
    // operator's output switch replaces its request before the link took it
    // up. The switch is served, the transfer learns that its channel was
    // not and posts it again: nothing is lost.
    SimLinkFixture fx;
    QVERIFY(fx.start(QStringLiteral(R"({"channels": [{"channel": 42}, {"channel": 43}]})")));
    // From here requests are served only when the test asks for it, which fixes the order of the
    // two postings below.
    fx.stopPolling();
    DataModel &d = shared();
    d.HistFile = m_dir.filePath(QStringLiteral("history.txt"));
    for (int ch = 0; ch < ChannelCount; ++ch)
        d.ChNoResp[ch] = ch == 42 || ch == 43 ? 0 : 1;
    m_settingsPage->selectCommand()->setCurrentIndex(1);
    // The transfer sends what channel 42 holds, so that no item is refused.
    postReread(42);
    fx.serve();
    // Back to ReqPoll means that the re-read is finished. Only then is the log cleared, so it
    // holds nothing but the writes under test and their reads.
    QCOMPARE(d.ReqState, qint16(ReqPoll));
    fx.sim.clearRequests();

    d.ReqBusy = true;
    postChannelWrite(ReqSendsetWrite, 42);
    // Kept before the click, because the switch posts a request of its own with a newer serial.
    // Waiting for the old serial is how the transfer learns that it was replaced.
    quint32 serial = d.ReqSerial;
    press(QStringLiteral("Command_OUT_3"));
    // Started only after both postings, so the link cannot take up the transfer's first request
    // before the switch replaces it.
    fx.link.Timer4().start();
    const bool firstServed = RequestSlot::waitForSlot(serial);
    d.ReqBusy = true;
    postChannelWrite(ReqSendsetWrite, 42);
    // The second posting has a new serial; waiting for the old one would fail again.
    serial = d.ReqSerial;
    const bool againServed = RequestSlot::waitForSlot(serial);
    fx.link.Timer4().stop();

    QVERIFY(!firstServed);
    QVERIFY(againServed);
    QStringList writes;
    for (const QJsonObject &o : fx.sim.requests()) {
        if (o.value("command").toString() == QLatin1String("P"))
            writes << QStringLiteral("%1 %2").arg(o.value("channel").toInt()).arg(o.value("code").toString());
    }
    // The switch comes first and on its own. A write for channel 42 here would mean that the
    // replaced request had been sent after all.
    QCOMPARE(writes.value(0), QStringLiteral("43 0037"));
    // One whole-channel write makes 30 writes, so 31 in all with the switch. Parts of the first
    // posting would raise the count.
    QVERIFY2(writes.mid(1).size() == 30, qPrintable(writes.join(QLatin1Char(' '))));
    for (const QString &w : writes.mid(1))
        QVERIFY2(w.startsWith(QLatin1String("42 ")), qPrintable(w));
    QCOMPARE(d.Para[43][ItemOutOff], qint16(1));
}

QTEST_MAIN(TestSettingCommands)
#include "tst_settingcommands.moc"
