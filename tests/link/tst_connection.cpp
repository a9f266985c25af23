/*
 * Tests how the link finds its controller and what the connection dialog does when it cannot.
 * Comm_open closes and opens the port with the stored settings, probes channel 0 and, if that
 * stays silent, scans the further addresses; a failure leads to the dialog, and a later timer tick
 * tries again. Port and answers are scripted through m_fx, while handlers installed with Prompt
 * answer message boxes and dialogs. init installs default handlers and stub steps that a test may
 * replace, and cleanup removes the handlers, which may refer to the test object.
 */
#include "link/controllerlink.h"
#include "link/subdispcomm.h"

#include "frame/datamodel.h"
#include "frame/prompt.h"
#include "frame/restext.h"
#include "frame/settingsstore.h"
#include "support/linkfixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using Call = ScriptedCommControl::Call;

// A check inside a dialog answer (which returns a value): failures are kept
// and verified after the answer has returned.
#define EXPECT_IN_ANSWER(cond) \
    do { \
        if (!(cond)) \
            m_failures << QStringLiteral(#cond); \
    } while (0)

class TestConnection : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void timeOutMs_data();
    void timeOutMs();
    void probeAnswered();
    void foundOnChannel5AfterFiveScanReads();
    void noControllerScansEveryAddress();
    void timeOutIndex12MarksOnlyEntry12();
    void timeOutIndexOutsideKeepsTimeOutAndMarks();
    void storedSpeed4800Becomes9600();
    void refusedProbeOpensDialogAndSendsNothingWhileOpen();
    void okWithCorrectedPortConnectsOnLaterTick();
    void refusedScanReplyFailsAndScansAgain();
    void titleBarCloseCountsAsOk();
    void dialogLoad_data();
    void dialogLoad();
    void typedTimeOut_data();
    void typedTimeOut();
    void shutDown();
    void dialogBeforeMainWindow();
    void portBoxShowsADevicePathWhole();

private:
    QPushButton *button(QDialog *dialog, const char *name);
    QComboBox *combo(QDialog *dialog, const char *name);

    std::unique_ptr<LinkFixture> m_fx;
    // Counts the calls of the program-end hook, which here does not end the process.
    int m_ends = 0;
    QList<Prompt::Message> m_messages;
    // Conditions that failed in EXPECT_IN_ANSWER. A test that uses the macro has to check that
    // this list is empty once the dialog has returned, or the failures go unnoticed.
    QStringList m_failures;
};

void TestConnection::initTestCase()
{
    setResTextLanguage(ResLanguage::English);
}

// The steps after the connection become stubs: Setdata_read only leaves an event and Poll_next
// returns true at once, so no items are read. Messages are kept and answered with OK. A dialog the
// test did not prepare for aborts the run through qFatal instead of waiting for a user; the return
// after it only gives the lambda its int result.
void TestConnection::init()
{
    m_fx = std::make_unique<LinkFixture>();
    m_ends = 0;
    m_fx->link.setProgramEnd([this] { ++m_ends; });
    auto steps = ControllerLink::Steps::standard();
    steps.Setdata_read = [this](ControllerLink &) { m_fx->view.events << QStringLiteral("Setdata_read"); };
    steps.Poll_next = [](ControllerLink &) { return true; };
    m_fx->link.setSteps(steps);
    m_messages.clear();
    m_failures.clear();
    Prompt::answerMessages([this](const Prompt::Message &m) {
        m_messages << m;
        return QMessageBox::Ok;
    });
    Prompt::answerDialogs([](QDialog *) -> int {
        qFatal("unexpected dialog");
        return 0;
    });
}

// The fixture goes first, while the handlers are still in place, so a prompt raised during its
// destruction would still get an answer.
void TestConnection::cleanup()
{
    m_fx.reset();
    Prompt::answerDialogs(nullptr);
    Prompt::answerMessages(nullptr);
}

// Looks the button up by object name through all levels of children. A name that does not exist
// stops at the assertion in debug builds.
QPushButton *TestConnection::button(QDialog *dialog, const char *name)
{
    auto *b = dialog->findChild<QPushButton *>(QLatin1String(name));
    Q_ASSERT(b);
    return b;
}

QComboBox *TestConnection::combo(QDialog *dialog, const char *name)
{
    auto *c = dialog->findChild<QComboBox *>(QLatin1String(name));
    Q_ASSERT(c);
    return c;
}

// Indexes 1 to 10 give hundreds of milliseconds, 11 to 14 go on in larger steps, and the values
// tried outside 1 to 14 give 0.
void TestConnection::timeOutMs_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("ms");
    for (int i = 1; i <= 10; ++i)
        QTest::addRow("%d", i) << i << 100 * i;
    QTest::newRow("11") << 11 << 1500;
    QTest::newRow("12") << 12 << 2000;
    QTest::newRow("13") << 13 << 3000;
    QTest::newRow("14") << 14 << 4000;
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("15") << 15 << 0;
    QTest::newRow("-1") << -1 << 0;
}

void TestConnection::timeOutMs()
{
    QFETCH(int, index);
    QFETCH(int, ms);
    QCOMPARE(ControllerLink::timeOutMs(index), ms);
}

void TestConnection::probeAnswered()
{
    // Index 3 stands for 300 ms, which the PortOpen call below has to carry.
    SettingsStore::setValue(QStringLiteral("Time_Count"), QStringLiteral("3"));
    SettingsStore::setValue(QStringLiteral("Port"), QStringLiteral("/dev/ttyX"));
    SettingsStore::setValue(QStringLiteral("Speed"), QStringLiteral("19200"));
    m_fx->com.queueReply(ScriptedCommControl::ack(0, "0080", "00FA"));
    QCOMPARE(m_fx->link.Comm_open(), QStringLiteral("ok"));

    QCOMPARE(m_fx->com.ops(), (QStringList{ "PortClose", "PortOpen", "Transact" }));
    const Call open = m_fx->com.calls.at(1);
    QCOMPARE(open.portName, QStringLiteral("/dev/ttyX"));
    QCOMPARE(open.lineSpeed, QStringLiteral("19200"));
    QCOMPARE(open.timeOut, 300);
    const Call probe = m_fx->com.calls.at(2);
    // A space is character 32, the address of channel 0.
    QCOMPARE(probe.addr, QStringLiteral(" "));
    QCOMPARE(probe.subAddr, QStringLiteral(" "));
    QCOMPARE(probe.command, QStringLiteral(" "));
    QCOMPARE(probe.code, QStringLiteral("0080"));
    QCOMPARE(probe.data, QString());
    QCOMPARE(probe.mode, 2);
    // The first probe was answered, so there was no scan and ScanFound stays 0.
    QCOMPARE(shared().ScanFound, qint16(0));
    QCOMPARE(SettingsStore::value(QStringLiteral("Port")), QStringLiteral("/dev/ttyX"));
    QCOMPARE(m_fx->link.commDialog()->portText(), QStringLiteral("/dev/ttyX"));
}

void TestConnection::foundOnChannel5AfterFiveScanReads()
{
    // Only channel 5 answers. The first transaction is the probe of channel 0 and the scan then
    // reads channels 1 to 5, so t holds six calls whose channel equals their index.
    m_fx->com.setAnswer([](const Call &c) {
        return c.channel() == 5 ? ScriptedCommControl::ack(5, c.code, "0100") : QString();
    });
    QCOMPARE(m_fx->link.Comm_open(), QStringLiteral("ok"));
    const QList<Call> t = m_fx->com.transactions();
    QCOMPARE(t.size(), 6);
    for (int i = 0; i < t.size(); ++i) {
        QCOMPARE(t.at(i).channel(), i);
        QCOMPARE(t.at(i).mode, 2);
        QCOMPARE(t.at(i).code, QStringLiteral("0080"));
        QCOMPARE(t.at(i).command, QStringLiteral(" "));
    }
    QCOMPARE(shared().ScanFound, qint16(1));
    QVERIFY(!shared().CommDlgOpen);
}

void TestConnection::noControllerScansEveryAddress()
{
    Prompt::answerDialogs([](QDialog *) { return int(QDialog::Accepted); });
    QCOMPARE(m_fx->link.Comm_open(), QString());
    const QList<Call> t = m_fx->com.transactions();
    // One transaction for each address from 32 to 126: 126 - 32 + 1 = 95, with the probe of
    // channel 0 as the first.
    QCOMPARE(t.size(), 95);
    QCOMPARE(t.first().addr.at(0).unicode(), ushort(32));
    QCOMPARE(t.last().addr.at(0).unicode(), ushort(126));
}

void TestConnection::timeOutIndex12MarksOnlyEntry12()
{
    m_fx->view.mnuTime1[3] = true;
    m_fx->view.mnuTime1[14] = true;
    // Loading the dialog sets TimeOutIdx from the stored Time_Count, so it has to happen before
    // the 12 is written. Loaded later, it would overwrite the 12.
    m_fx->link.commDialog();      // loaded at start-up by the options restore
    shared().TimeOutIdx = 12;  // then chosen, say, in the time-out menu
    m_fx->com.queueReply(ScriptedCommControl::ack(0, "0080", "0000"));
    m_fx->link.Comm_open();
    QCOMPARE(m_fx->com.TimeOut, 2000);
    for (int k = 1; k <= 14; ++k)
        QCOMPARE(m_fx->view.mnuTime1[k], k == 12);
}

void TestConnection::timeOutIndexOutsideKeepsTimeOutAndMarks()
{
    m_fx->view.mnuTime1[4] = true;
    m_fx->com.TimeOut = 400;
    m_fx->link.commDialog();
    // The values just outside 1 to 14 on either side. Both the port's time-out of 400 and the mark
    // at entry 4 have to survive the attempt.
    for (int index : { 0, 15 }) {
        shared().TimeOutIdx = qint16(index);
        m_fx->com.queueReply(ScriptedCommControl::ack(0, "0080", "0000"));
        m_fx->link.Comm_open();
        QCOMPARE(m_fx->com.TimeOut, 400);
        for (int k = 1; k <= 14; ++k)
            QCOMPARE(m_fx->view.mnuTime1[k], k == 4);
    }
}

void TestConnection::storedSpeed4800Becomes9600()
{
    SettingsStore::setValue(QStringLiteral("Speed"), QStringLiteral("4800"));
    QString shown;
    Prompt::answerDialogs([&shown](QDialog *dialog) {
        shown = static_cast<SubDisp_comm *>(dialog)->rateText();
        return int(QDialog::Accepted);
    });
    m_fx->com.queueReply(QString());   // nobody answers the probe: the scan follows, then the dialog
    m_fx->link.Comm_open();
    // The stored rate is replaced before the port opens, so the setting, the open call and the
    // dialog's box all have to show 9600.
    QCOMPARE(SettingsStore::value(QStringLiteral("Speed")), QStringLiteral("9600"));
    QCOMPARE(m_fx->com.calls.at(1).op, QStringLiteral("PortOpen"));
    QCOMPARE(m_fx->com.calls.at(1).lineSpeed, QStringLiteral("9600"));
    QCOMPARE(shown, QStringLiteral("9600"));
}

void TestConnection::refusedProbeOpensDialogAndSendsNothingWhileOpen()
{
    // Every address would answer with a refusal, so a scan started by mistake would show as extra
    // transactions.
    m_fx->com.setAnswer([](const Call &c) { return ScriptedCommControl::refusal(c.channel(), '1'); });
    postState(ReqConnect);
    int dialogs = 0;
    int callsWhenShown = -1;
    // This runs inside the outer Timer4_Timer call, so the tick made here is a nested one.
    // callsWhenShown marks where the call list stood when the dialog came up; only the operations
    // after it are searched for PortOpen.
    Prompt::answerDialogs([&](QDialog *dialog) {
        ++dialogs;
        callsWhenShown = m_fx->com.calls.size();
        // The port is closed and the flag set before the dialog shows.
        EXPECT_IN_ANSWER(m_fx->com.calls.last().op == QLatin1String("PortClose"));
        EXPECT_IN_ANSWER(shared().CommDlgOpen);
        EXPECT_IN_ANSWER(dialog->objectName() == QLatin1String("SubDisp_comm"));
        // Ticks while the dialog is open: the running step holds them back,
        // and a direct attempt neither opens the port, nor sends, nor opens
        // a second dialog.
        m_fx->link.Timer4_Timer();
        m_fx->link.Comm_connect(QStringLiteral("COM2"), QStringLiteral("9600"));
        EXPECT_IN_ANSWER(m_fx->com.transactions().size() == 1);
        const QStringList ops = m_fx->com.ops();
        EXPECT_IN_ANSWER(!ops.mid(callsWhenShown).contains(QStringLiteral("PortOpen")));
        button(dialog, "Command1")->click();
        return int(QDialog::Accepted);
    });
    m_fx->link.Timer4_Timer();
    QVERIFY2(m_failures.isEmpty(), qPrintable(m_failures.join(QStringLiteral("; "))));
    QCOMPARE(dialogs, 1);
    QCOMPARE(m_fx->com.transactions().size(), 1);   // the refused probe; no scan
    // The request stays posted, so the next tick makes a new attempt.
    QCOMPARE(shared().ReqState, qint16(ReqConnect));
    QVERIFY(!shared().CommDlgOpen);
}

void TestConnection::okWithCorrectedPortConnectsOnLaterTick()
{
    SettingsStore::setValue(QStringLiteral("Port"), QStringLiteral("COM9"));
    // The answer depends on the port name: silence on COM9, and on COM3 an answer from channel 0
    // alone.
    m_fx->com.setAnswer([](const Call &c) {
        return c.portName == QLatin1String("COM3") && c.channel() == 0
                ? ScriptedCommControl::ack(0, c.code, "0000") : QString();
    });
    Prompt::answerDialogs([this](QDialog *dialog) {
        combo(dialog, "Combo_Port")->setEditText(QStringLiteral("COM3"));
        button(dialog, "Command1")->click();
        return int(QDialog::Accepted);
    });
    postState(ReqConnect);
    m_fx->link.Timer4_Timer();
    QCOMPARE(shared().ReqState, qint16(ReqConnect));
    QCOMPARE(SettingsStore::value(QStringLiteral("Port")), QStringLiteral("COM3"));

    // Drops the calls of the failed attempt, so the count below covers the second tick only. The
    // pump then moves one state per tick: from ReqConnect to ReqStartRead, and on the next tick
    // through Setdata_read to ReqPoll.
    m_fx->com.calls.clear();
    m_fx->link.Timer4_Timer();
    QCOMPARE(m_fx->com.transactions().size(), 1);
    QCOMPARE(m_fx->com.transactions().first().portName, QStringLiteral("COM3"));
    QCOMPARE(shared().ReqState, qint16(ReqStartRead));
    m_fx->link.Timer4_Timer();
    QCOMPARE(shared().ReqState, qint16(ReqPoll));
    QCOMPARE(m_fx->view.events.first(), QStringLiteral("Setdata_read"));
}

void TestConnection::refusedScanReplyFailsAndScansAgain()
{
    // Channel 5 refuses the scan read; channel 0 is silent.
    m_fx->com.setAnswer([](const Call &c) {
        return c.channel() == 5 ? ScriptedCommControl::refusal(5, '1') : QString();
    });
    Prompt::answerDialogs([this](QDialog *dialog) {
        button(dialog, "Command1")->click();
        return int(QDialog::Accepted);
    });
    QCOMPARE(m_fx->link.Comm_open(), QString());
    // The probe of channel 0 and the scan reads of channels 1 to 5. A refusal ends the scan there,
    // whereas silence would carry it on to 95 transactions.
    QCOMPARE(m_fx->com.transactions().size(), 6);
    // A failed attempt forgets the scan's answer, so the next attempt scans again.
    QCOMPARE(shared().ScanFound, qint16(0));
    m_fx->com.calls.clear();
    m_fx->link.Comm_open();
    QCOMPARE(m_fx->com.transactions().size(), 6);
}

void TestConnection::titleBarCloseCountsAsOk()
{
    SettingsStore::setValue(QStringLiteral("Time_Count"), QStringLiteral("5"));
    Prompt::answerDialogs([this](QDialog *dialog) {
        combo(dialog, "Combo_Port")->setEditText(QStringLiteral("COM4"));
        // Position 11 in the box is index 12, because indexes count from 1; TimeOutIdx and the
        // stored setting both hold the index.
        combo(dialog, "Combo1")->setCurrentIndex(11);
        dialog->reject();   // the title bar's close button, or Escape
        return int(QDialog::Rejected);
    });
    m_fx->link.Comm_open();
    QVERIFY(!shared().CommDlgOpen);
    QCOMPARE(SettingsStore::value(QStringLiteral("Port")), QStringLiteral("COM4"));
    QCOMPARE(SettingsStore::value(QStringLiteral("Time_Count")), QStringLiteral("12"));
    QCOMPARE(shared().TimeOutIdx, qint16(12));
    QCOMPARE(m_ends, 0);

    // A dialog closed without any of its handlers also counts as OK.
    Prompt::answerDialogs([](QDialog *) { return int(QDialog::Rejected); });
    m_fx->link.Comm_open();
    QVERIFY(!shared().CommDlgOpen);
    // The call list is not cleared between the attempts, so this is one PortOpen for each of the
    // two.
    QCOMPARE(m_fx->com.ops().count(QStringLiteral("PortOpen")), 2);
}

// For 1 to 14 the box position is the index minus 1; for 0 and 20 it is -1, no selection. Such an
// index is still kept as stored, while a missing value or one that is not a number becomes 2.
void TestConnection::dialogLoad_data()
{
    QTest::addColumn<QString>("stored");   // "" not stored
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("position");
    QTest::newRow("not stored") << "" << 2 << 1;
    QTest::newRow("1") << "1" << 1 << 0;
    QTest::newRow("14") << "14" << 14 << 13;
    QTest::newRow("0 (typed)") << "0" << 0 << -1;
    QTest::newRow("20") << "20" << 20 << -1;
    QTest::newRow("not a number") << "x" << 2 << 1;
}

void TestConnection::dialogLoad()
{
    QFETCH(QString, stored);
    QFETCH(int, index);
    QFETCH(int, position);
    if (!stored.isEmpty())
        SettingsStore::setValue(QStringLiteral("Time_Count"), stored);
    SubDisp_comm *dialog = m_fx->link.commDialog();
    QCOMPARE(int(shared().TimeOutIdx), index);
    QCOMPARE(dialog->timeOutPosition(), position);
    QCOMPARE(combo(dialog, "Combo1")->currentIndex(), position);

    QCOMPARE(dialog->windowTitle(), ResText(252));
    QCOMPARE(dialog->findChild<QLabel *>("Label1")->text(), ResText(253));
    QCOMPARE(dialog->findChild<QLabel *>("Label2")->text(), ResText(254));
    QCOMPARE(dialog->findChild<QLabel *>("Label4")->text(), ResText(49));
    QCOMPARE(button(dialog, "Command1")->text(), QStringLiteral("OK"));
    QCOMPARE(button(dialog, "Command3")->text(), ResText(255));
    QCOMPARE(ResText(255), QStringLiteral("Shut down"));
    QComboBox *port = combo(dialog, "Combo_Port");
    QCOMPARE(port->count(), 8);
    QCOMPARE(port->itemText(0), QStringLiteral("COM1"));
    QCOMPARE(port->itemText(7), QStringLiteral("COM8"));
    QVERIFY(port->isEditable());
    QComboBox *rate = combo(dialog, "Combo_Rate");
    QCOMPARE(rate->count(), 2);
    QCOMPARE(rate->itemText(1), QStringLiteral("19200"));
    QComboBox *timeOut = combo(dialog, "Combo1");
    QCOMPARE(timeOut->count(), 14);
    // The list has to agree with timeOutMs(): position 10 is index 11, which means 1500 ms.
    QCOMPARE(timeOut->itemText(10), QStringLiteral("1500"));
    QCOMPARE(timeOut->itemText(13), QStringLiteral("4000"));
    QVERIFY(timeOut->isEditable());
}

void TestConnection::typedTimeOut_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("index");
    QTest::newRow("an entry of the list") << "2000" << 12;
    QTest::newRow("not in the list") << "250" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestConnection::typedTimeOut()
{
    QFETCH(QString, typed);
    QFETCH(int, index);
    SubDisp_comm *dialog = m_fx->link.commDialog();
    // setEditText changes the text without moving currentIndex, so the index has to come from the
    // text: "2000" stands at position 11 and gives 12, while "250" is not in the list and gives 0.
    combo(dialog, "Combo1")->setEditText(typed);
    dialog->setRateText(QStringLiteral("4800"));
    dialog->Command1_Click();
    QCOMPARE(int(shared().TimeOutIdx), index);
    QCOMPARE(SettingsStore::value(QStringLiteral("Time_Count")), QString::number(index));
    // Stored as typed; the next attempt replaces it.
    QCOMPARE(SettingsStore::value(QStringLiteral("Speed")), QStringLiteral("4800"));
}

void TestConnection::shutDown()
{
    Prompt::answerDialogs([this](QDialog *dialog) {
        // The dialog returns Rejected just as it does for the title bar, but here the handler of
        // Command3 has run, so the result does not count as OK: the program ends and the settings
        // stay unwritten.
        button(dialog, "Command3")->click();
        return int(QDialog::Rejected);
    });
    QCOMPARE(m_fx->link.Comm_open(), QString());
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages.first().text, ResText(22));
    QCOMPARE(m_messages.first().title, ResText(1));
    QCOMPARE(m_messages.first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(m_ends, 1);
    QVERIFY(shared().EndFlag);
    // Nothing stored.
    QCOMPARE(SettingsStore::value(QStringLiteral("Time_Count"), QStringLiteral("none")), QStringLiteral("none"));
}

void TestConnection::dialogBeforeMainWindow()
{
    // No controller at the first connection: the dialog is shown before the
    // main window; after its OK the link tries again on each tick, and each
    // failed try shows the dialog again.
    int attempts = 0;
    // Both lambdas share attempts by reference. Each dialog raises it by one, so the first three
    // tries find nobody, and after the third dialog channel 0 answers the fourth.
    m_fx->com.setAnswer([&attempts](const Call &c) {
        return attempts >= 3 && c.channel() == 0 ? ScriptedCommControl::ack(0, c.code, "0000") : QString();
    });
    QStringList eventsAtDialog;
    Prompt::answerDialogs([&](QDialog *dialog) {
        ++attempts;
        eventsAtDialog << m_fx->view.events.join(',');
        button(dialog, "Command1")->click();
        return int(QDialog::Accepted);
    });
    // Replaces the whole set installed by init, so Setdata_read has to be given again or its event
    // would be missing below.
    auto steps = ControllerLink::Steps::standard();
    steps.Setdata_read = [this](ControllerLink &) { m_fx->view.events << QStringLiteral("Setdata_read"); };
    // Sets EndFlag at the first poll after the connection, which lets communicate() return.
    steps.Poll_next = [](ControllerLink &) {
        shared().EndFlag = true;
        return true;
    };
    m_fx->link.setSteps(steps);
    m_fx->link.communicate();

    QCOMPARE(attempts, 3);
    // Three empty strings: no view event had happened when any of the dialogs came up, so the main
    // window was not shown yet.
    QCOMPARE(eventsAtDialog, (QStringList{ "", "", "" }));
    QCOMPARE(m_fx->view.events.mid(0, 3), (QStringList{ "Setdata_read", "unloadOpuningDisp", "showMainDisp" }));
    QCOMPARE(m_ends, 1);
}

void TestConnection::portBoxShowsADevicePathWhole()
{
    SubDisp_comm *dialog = m_fx->link.commDialog();
    const QString path = QStringLiteral("/dev/ttyUSB0");
    dialog->setPortText(path);
    dialog->show();
    // The edit field has its real width only once the dialog has been laid out and shown, so
    // measuring it earlier would prove nothing.
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    const QLineEdit *edit = combo(dialog, "Combo_Port")->lineEdit();
    QVERIFY(edit);
    QVERIFY2(edit->fontMetrics().horizontalAdvance(path) < edit->width(),
             qPrintable(QString::number(edit->width())));
    dialog->hide();
}

QTEST_MAIN(TestConnection)
#include "tst_connection.moc"
