// End to end: the start routine in a temporary program folder with its own
// settings file, the options restore and store across a quit and a restart,
// and the quit question.

#include "frame/alarmhistory.h"
#include "frame/channelnames.h"
#include "frame/datamodel.h"
#include "app/maindisp.h"
#include "frame/opuningdisp.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "frame/settingsstore.h"
#include "app/startup.h"
#include "frame/storedoptions.h"
#include "support/framefixture.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

namespace {

// One run up to the link: Main with a communicate that returns at once.
void startOnce(const std::function<void()> &atCommunicate = {})
{
    // Main returns as soon as communicate does, so the caller finds the windows loaded and the
    // options restored, with no link running. The splash is still up and the main window still
    // hidden at that point.
    Startup::Hooks hooks;
    // The hook keeps its own copy of the function. It is tested before the call because calling an
    // empty std::function throws.
    hooks.communicate = [atCommunicate] {
        if (atCommunicate)
            atCommunicate();
    };
    Startup::Main(hooks);
}

// Quits the running main window with Yes and unloads the windows, as the
// end of a run does.
void quitWithYes(FrameFixture &fx)
{
    // The answer is set before the close that asks for it. The windows are unloaded afterwards so
    // that the next start builds new ones and has to fill them from the settings.
    fx.answers = { QMessageBox::Yes };
    MainDisp::instance().close();
    FrameFixture::unloadWindows();
}

} // namespace

// The tests take the start routine without a controller: most stop it at communicate and inspect
// the windows, the shared model and the settings. A fixture in each test gives it its own folder
// and settings file, so the order of the tests does not matter.
class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void firstStartCreatesFoldersAndRunsStepsInOrder();
    void firstStartWritesHistoryHeader();
    void plainFileHistoryDoesNotStopStartup();
    void firstRunShowsDefaults();
    void optionsSurviveQuitAndRestart();
    void restoreStoresNothing();
    void unusableValueFallsBackAndRestoreGoesOn_data();
    void unusableValueFallsBackAndRestoreGoesOn();
    void quitNoKeepsRunningWithOptionsStored();
    void quitYesEndsWithPortClosed();
    void splashEndMenu();
    void defaultLinkStandInRunsUntilQuit();
    void screenshots();
};

// The two hooks write their names into one list, which gives the order of the steps, while the
// first one also notes the working folder and that the splash is already visible.
void TestStartup::firstStartCreatesFoldersAndRunsStepsInOrder()
{
    FrameFixture fx;
    QStringList steps;
    QString folderAtChart;
    Startup::Hooks hooks;
    hooks.system_init = [&] {
        steps << QStringLiteral("system_init");
        folderAtChart = QDir::currentPath();
        QVERIFY(OpuningDisp::isLoaded() && OpuningDisp::instance().isVisible());
    };
    hooks.communicate = [&] { steps << QStringLiteral("communicate"); };
    // Taken right before the start, because the history file is named after the time of the run
    // and the expected name is worked out from this value.
    const QDateTime before = QDateTime::currentDateTime();
    Startup::Main(hooks);

    QCOMPARE(steps, QStringList({ "system_init", "communicate" }));
    // Canonical paths are compared because a temporary folder may be reached through a symbolic
    // link, which would make equal folders differ as text.
    QCOMPARE(QFileInfo(folderAtChart).canonicalFilePath(), QFileInfo(fx.folder()).canonicalFilePath());
    for (const char *name : { "Logging", "History", "Setdata" })
        QVERIFY2(QFileInfo(fx.folder() + QLatin1Char('/') + QLatin1String(name)).isDir(), name);

    const DataModel &d = shared();
    QCOMPARE(d.ItemNo, qint16(10));
    QCOMPARE(d.ItemCode[10], QStringLiteral("0001"));
    QCOMPARE(d.HistRow, qint16(1));
    QVERIFY(!d.CommDlgOpen);
    QCOMPARE(d.HistFile, AlarmHistory::runFileName(fx.folder(), before));
    QVERIFY(d.HistFile.startsWith(fx.folder() + QStringLiteral("/History/His_")));

    // The main window is loaded but hidden until the link shows it.
    QVERIFY(MainDisp::isLoaded());
    QVERIFY(!MainDisp::instance().isVisible());
    QVERIFY(MainDisp::instance().TK500Com);
    QCOMPARE(OpuningDisp::instance().ProgressBar1()->minimum(), 0);
    QCOMPARE(OpuningDisp::instance().ProgressBar1()->maximum(), 6250);
}

// Checks the file itself and not only its name: a start writes two header lines, each ended by a
// carriage return and a line feed.
void TestStartup::firstStartWritesHistoryHeader()
{
    FrameFixture fx;
    startOnce();
    const QString first = shared().HistFile;
    QFile file(first);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    file.close();
    QCOMPARE(text.count("\r\n"), 2);
    QVERIFY(text.endsWith("\r\n"));
    QCOMPARE(QDir(fx.folder() + QStringLiteral("/History")).entryList(QDir::Files).size(), 1);

    // A second start: within the same minute the earlier run's lines stay
    // and a fresh header follows them; a minute later it has its own file.
    FrameFixture::unloadWindows();
    // With the windows unloaded and the shared model reset, the second start finds only what is on
    // disk, as a new process would.
    resetShared();
    startOnce();
    // The file object still carries the first run's name, so this reads the earlier file even if
    // the second run has opened another.
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray after = file.readAll();
    QVERIFY(after.startsWith(text));
    // Both outcomes are right, depending on the clock. In the same minute the file grows from two
    // header lines to four; otherwise it stays as it was and a second file lies beside it.
    if (shared().HistFile == first) {
        QCOMPARE(after.count("\r\n"), 4);
    } else {
        QCOMPARE(after, text);
        QCOMPARE(QDir(fx.folder() + QStringLiteral("/History")).entryList(QDir::Files).size(), 2);
    }
}

// A plain file takes the name of the History folder, so the folder cannot be made. The start must
// still reach the link, create the other two folders and leave the file in place.
void TestStartup::plainFileHistoryDoesNotStopStartup()
{
    FrameFixture fx;
    QFile plain(fx.folder() + QStringLiteral("/History"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.write("not a folder");
    plain.close();

    bool linked = false;
    // Set only inside communicate, so it proves both that the start got that far and that the
    // splash was still showing.
    startOnce([&] { linked = OpuningDisp::isLoaded() && OpuningDisp::instance().isVisible(); });
    QVERIFY(linked);
    QVERIFY(QFileInfo(plain.fileName()).isFile());
    QVERIFY(QFileInfo(fx.folder() + QStringLiteral("/Logging")).isDir());
    QVERIFY(QFileInfo(fx.folder() + QStringLiteral("/Setdata")).isDir());
    // The run still has a history file name, but nothing can exist below a plain file.
    QVERIFY(!QFileInfo::exists(shared().HistFile));
}

void TestStartup::firstRunShowsDefaults()
{
    FrameFixture fx;
    PageLog log;
    // The hook has to be in place before the start, since the pages are attached while the main
    // window loads.
    MainDisp::setAttachHook([&log](MainDisp &w) { FakePages::attach(w, &log); });
    startOnce();
    const MainControls &c = MainDisp::instance().controls();
    QCOMPARE(log.commDialogLoads, 1);
    QCOMPARE(c.Combo_Port->currentText(), QStringLiteral("COM1"));
    QCOMPARE(c.Combo_Rate->currentText(), QStringLiteral("9600"));
    QCOMPARE(c.SSTab1->currentIndex(), 0);
    QCOMPARE(c.SSTab2->currentIndex(), 0);
    QCOMPARE(c.Logging_time->currentIndex(), 0);
    QCOMPARE(c.Check1->checkState(), Qt::Checked);
    QCOMPARE(c.Savename_text->text(), QString());
    for (int i = 0; i < ChannelCount; ++i)
        QCOMPARE(c.log_Check1[i]->checkState(), Qt::Checked);
    for (int i : StoredOptions::pageIndices()) {
        QCOMPARE(c.Option_Check[i]->checkState(), Qt::Unchecked);
        // The value of option i lies ten places further on in AllPara, so that of option 44 is
        // AllPara[54].
        QCOMPARE(shared().AllPara[i + 10], qint16(0));
    }
    // The time-out falls back to 2, not to zero as the tab and list positions do.
    QCOMPARE(shared().TimeOutIdx, qint16(2));
    QCOMPARE(c.Check2->checkState(), Qt::Unchecked);
    QCOMPARE(c.Check3->checkState(), Qt::Unchecked);
    QCOMPARE(c.tb3_CHName->count(), ChannelCount);
    QCOMPARE(c.tb3_CHName->currentIndex(), 0);
    QCOMPARE(c.tb3_CHName->itemText(0), QStringLiteral("Ch01"));
    // Main step 2 chose the first group of the settings page.
    QVERIFY(c.Option1[0]->isChecked());
    QCOMPARE(c.label_setdata[0]->text(), QStringLiteral("Ch01"));
}

// The first run gets its options from the settings and from changes made in the window, the quit
// stores them, and a second start with fresh windows and a fresh model must bring them all back.
void TestStartup::optionsSurviveQuitAndRestart()
{
    FrameFixture fx;
    PageLog log;
    MainDisp::setAttachHook([&log](MainDisp &w) { FakePages::attach(w, &log); });
    // The port is not one of the COM names; the box has to show the stored text as it is.
    SettingsStore::setValue(QStringLiteral("Port"), QStringLiteral("/tmp/ttyTKV500"));
    SettingsStore::setValue(QStringLiteral("Speed"), QStringLiteral("19200"));
    SettingsStore::setValue(ChannelNames::key(6), QStringLiteral("Oven 7"));
    startOnce();

    // The operator's choices during the first run.
    {
        MainControls &c = MainDisp::instance().controls();
        c.SSTab1->setCurrentIndex(1);
        c.SSTab2->setCurrentIndex(4);
        c.Logging_time->setCurrentIndex(5);
        c.Savename_text->setText(QStringLiteral("/data/run.csv"));
        // The box is checked by default and Qt signals only a change, so it is cleared first to
        // make its handler run for both states.
        c.Check1->setCheckState(Qt::Unchecked);
        c.Check1->setCheckState(Qt::Checked);
        c.log_Check1[0]->setCheckState(Qt::Unchecked);
        c.log_Check1[79]->setCheckState(Qt::Unchecked);
        c.Option_Check[13]->setCheckState(Qt::Checked);
        c.Option_Check[44]->setCheckState(Qt::Checked);
        // These two are the values of options 0 and 44, stored under LogSetting_data 0 and 44. The
        // negative one shows that the sign survives the way through the text.
        shared().AllPara[10] = 250;
        shared().AllPara[54] = -12;
        shared().TimeOutIdx = 11;
        c.Check3->setCheckState(Qt::Checked);
        c.tb3_CHName->setCurrentIndex(6);
    }
    quitWithYes(fx);
    QCOMPARE(fx.exits, 1);

    // Without the reset, the values 250, -12 and 11 would still be in memory, and the checks below
    // would pass without any restore.
    resetShared();
    startOnce();
    // Taken anew after the second start, because the first run's controls went away with their
    // window.
    const MainControls &c = MainDisp::instance().controls();
    QCOMPARE(c.Combo_Port->currentText(), QStringLiteral("/tmp/ttyTKV500"));
    QCOMPARE(c.Combo_Rate->currentText(), QStringLiteral("19200"));
    QCOMPARE(c.SSTab1->currentIndex(), 1);
    QCOMPARE(c.SSTab2->currentIndex(), 4);
    QCOMPARE(c.Logging_time->currentIndex(), 5);
    QCOMPARE(c.Check1->checkState(), Qt::Checked);
    QCOMPARE(c.Savename_text->text(), QStringLiteral("/data/run.csv"));
    for (int i = 0; i < ChannelCount; ++i)
        QCOMPARE(c.log_Check1[i]->checkState(), (i == 0 || i == 79) ? Qt::Unchecked : Qt::Checked);
    for (int i : StoredOptions::pageIndices())
        QCOMPARE(c.Option_Check[i]->checkState(), (i == 13 || i == 44) ? Qt::Checked : Qt::Unchecked);
    QCOMPARE(shared().AllPara[10], qint16(250));
    QCOMPARE(shared().AllPara[54], qint16(-12));
    QCOMPARE(shared().TimeOutIdx, qint16(11));
    QCOMPARE(c.Check2->checkState(), Qt::Unchecked);
    QCOMPARE(c.Check3->checkState(), Qt::Checked);
    QCOMPARE(c.tb3_CHName->currentIndex(), 6);
    QCOMPARE(c.tb3_CHName->currentText(), QStringLiteral("Oven 7"));
    QCOMPARE(c.log_Check1[6]->text(), QStringLiteral("Oven 7"));

    // Stored as plain decimal texts.
    QCOMPARE(SettingsStore::value(QStringLiteral("SSTab2")), QStringLiteral("4"));
    QCOMPARE(SettingsStore::value(QStringLiteral("LogName 79")), QStringLiteral("0"));
    QCOMPARE(SettingsStore::value(QStringLiteral("LogSetting_data 44")), QStringLiteral("-12"));
    QCOMPARE(SettingsStore::value(QStringLiteral("Time_Count")), QStringLiteral("11"));
}

// Filling the controls runs the same handlers as an operator's choice. While the restore is going
// on they must not write back, or a half-filled window would overwrite settings that have not been
// read yet.
void TestStartup::restoreStoresNothing()
{
    FrameFixture fx;
    PageLog log;
    MainDisp::setAttachHook([&log](MainDisp &w) { FakePages::attach(w, &log); });
    // Continue-saving off: the restore changes the box (its handler runs)
    // and does not show the stored file name.
    SettingsStore::setValue(QStringLiteral("Check1"), QStringLiteral("0"));
    SettingsStore::setValue(QStringLiteral("Log_Filename"), QStringLiteral("/data/kept.csv"));
    SettingsStore::setValue(QStringLiteral("tab3name"), QStringLiteral("5"));
    startOnce();

    const MainControls &c = MainDisp::instance().controls();
    QCOMPARE(c.Check1->checkState(), Qt::Unchecked);
    QCOMPARE(c.Savename_text->text(), QString());
    // The handler ran exactly once, and it could see that the restore was in progress.
    QCOMPARE(log.check1Restoring, QList<bool>({ true }));
    // Filling the channel list reports no position; choosing the stored one
    // reports it once, during the restore.
    QCOMPARE(log.tb3Positions, QList<int>({ 5 }));
    QCOMPARE(log.tb3Restoring, QList<bool>({ true }));
    // Read with another capitalisation than it was stored with; both spellings reach the same
    // entry. The name is kept in the settings although the window does not show it.
    QCOMPARE(SettingsStore::value(QStringLiteral("log_Filename")), QStringLiteral("/data/kept.csv"));
    QCOMPARE(SettingsStore::value(QStringLiteral("tab3name")), QStringLiteral("5"));
    QCOMPARE(SettingsStore::value(QStringLiteral("Check1")), QStringLiteral("0"));
    QVERIFY(!StoredOptions::restoring());

    // After the restore the handlers store again.
    MainDisp::instance().controls().tb3_CHName->setCurrentIndex(9);
    QCOMPARE(SettingsStore::value(QStringLiteral("tab3name")), QStringLiteral("9"));
}

// Each row spoils a single key, by text that is no number, an empty text, a number without a
// matching position, or one that does not fit. Position 7 of Logtim is usable and 8 is not, and
// 70000 is beyond a 16-bit integer.
void TestStartup::unusableValueFallsBackAndRestoreGoesOn_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");

    QTest::newRow("SSTab1 not a number") << "SSTab1" << "x";
    QTest::newRow("SSTab1 no such tab") << "SSTab1" << "2";
    QTest::newRow("SSTab2 no such page") << "SSTab2" << "6";
    QTest::newRow("SSTab2 negative") << "SSTab2" << "-1";
    QTest::newRow("Logtim not a number") << "Logtim" << "abc";
    QTest::newRow("Logtim no such position") << "Logtim" << "8";
    QTest::newRow("Check1 empty") << "Check1" << "";
    QTest::newRow("Check1 out of range") << "Check1" << "3";
    QTest::newRow("LogName 0 not a number") << "LogName 0" << "yes";
    QTest::newRow("LogSetting 0 too big") << "LogSetting 0" << "70000";
    QTest::newRow("LogSetting_data 0 not a number") << "LogSetting_data 0" << "1.5";
    QTest::newRow("Time_Count not a number") << "Time_Count" << "fast";
    QTest::newRow("Check2 not a number") << "Check2" << "on";
}

// Shows that one bad value costs only itself: its own control gets the default while the others
// get their stored values.
void TestStartup::unusableValueFallsBackAndRestoreGoesOn()
{
    QFETCH(QString, key);
    QFETCH(QString, stored);

    FrameFixture fx;
    PageLog log;
    MainDisp::setAttachHook([&log](MainDisp &w) { FakePages::attach(w, &log); });
    // Usable values of every key, then the one under test spoilt.
    const QList<QPair<QString, QString>> good = {
        { "SSTab1", "1" }, { "SSTab2", "3" }, { "Logtim", "7" }, { "Check1", "1" },
        { "Log_Filename", "/data/a.csv" }, { "LogName 0", "0" }, { "LogName 79", "0" },
        { "LogSetting 0", "1" }, { "LogSetting_data 0", "300" }, { "LogSetting 44", "1" },
        { "LogSetting_data 44", "7" }, { "Time_Count", "5" }, { "Check2", "1" }, { "Check3", "1" },
        { "tab3name", "12" },
    };
    for (const auto &kv : good)
        SettingsStore::setValue(kv.first, kv.second);
    // Written after the usable values so that it replaces the one under the same key.
    SettingsStore::setValue(key, stored);
    startOnce();

    const MainControls &c = MainDisp::instance().controls();
    const DataModel &d = shared();
    // Gives the default for the key under test and the stored value for the rest. In the row with
    // Time_Count as "fast" the time-out must be 2; in the other rows it must be 5. Letter case is
    // ignored, as the settings do.
    auto expected = [&](const QString &k, int usable, int defaultValue) {
        return k.compare(key, Qt::CaseInsensitive) == 0 ? defaultValue : usable;
    };
    QCOMPARE(c.SSTab1->currentIndex(), expected("SSTab1", 1, 0));
    QCOMPARE(c.SSTab2->currentIndex(), expected("SSTab2", 3, 0));
    QCOMPARE(c.Logging_time->currentIndex(), expected("Logtim", 7, 0));
    // The usable value and the default are both 1, so the box ends checked in every row. The file
    // name below therefore shows in every row too, as it depends on this box.
    QCOMPARE(StoredOptions::checkValue(c.Check1->checkState()), expected("Check1", 1, 1));
    QCOMPARE(c.Savename_text->text(), QStringLiteral("/data/a.csv"));
    QCOMPARE(StoredOptions::checkValue(c.log_Check1[0]->checkState()), expected("LogName 0", 0, 1));
    // No row spoils this key. Like the other fixed expectations here, it shows that the restore
    // goes on past a bad value.
    QCOMPARE(StoredOptions::checkValue(c.log_Check1[79]->checkState()), 0);
    QCOMPARE(StoredOptions::checkValue(c.Option_Check[0]->checkState()), expected("LogSetting 0", 1, 0));
    QCOMPARE(int(d.AllPara[10]), expected("LogSetting_data 0", 300, 0));
    QCOMPARE(StoredOptions::checkValue(c.Option_Check[44]->checkState()), 1);
    QCOMPARE(int(d.AllPara[54]), 7);
    QCOMPARE(int(d.TimeOutIdx), expected("Time_Count", 5, 2));
    QCOMPARE(StoredOptions::checkValue(c.Check2->checkState()), expected("Check2", 1, 0));
    QCOMPARE(StoredOptions::checkValue(c.Check3->checkState()), 1);
    QCOMPARE(c.tb3_CHName->currentIndex(), 12);
}

// The options are stored before the question is asked, so they are kept even when the answer is No
// and the program goes on.
void TestStartup::quitNoKeepsRunningWithOptionsStored()
{
    FrameFixture fx;
    startOnce();
    MainDisp &w = MainDisp::instance();
    // The start leaves the window hidden, and the check that it stays visible after No needs it
    // shown first.
    w.show();
    w.SSTab2()->setCurrentIndex(3);
    shared().TimeOutIdx = 9;

    QString storedAtQuestion;
    // Runs while the question is pending, so the value read here was stored before any answer was
    // given.
    fx.onMessage = [&](const Prompt::Message &) {
        storedAtQuestion = SettingsStore::value(QStringLiteral("SSTab2"));
    };
    fx.answers = { QMessageBox::No };
    // A No makes the window refuse the close event, which close() reports as false.
    QVERIFY(!w.close());

    QCOMPARE(fx.messages.size(), 1);
    const Prompt::Message &m = fx.messages.first();
    QCOMPARE(m.icon, QMessageBox::Warning);
    QCOMPARE(m.title, ResText(1));
    QCOMPARE(m.text, ResText(17));
    QCOMPARE(m.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(storedAtQuestion, QStringLiteral("3"));

    QVERIFY(w.isVisible());
    QVERIFY(!shared().EndFlag);
    QVERIFY(w.TK500Com);
    QCOMPARE(fx.exits, 0);
    // Stored on disk, not only in memory.
    QSettings file(fx.settingsFile(), QSettings::IniFormat);
    QCOMPARE(file.value(QStringLiteral("TKV-500 Monitor/Time_Count")).toString(), QStringLiteral("9"));

    // File > End passes through the same handler.
    fx.answers = { QMessageBox::No };
    w.menuAction(QStringLiteral("mnuEnd"))->trigger();
    QCOMPARE(fx.messages.size(), 2);
    QVERIFY(w.isVisible());
    QCOMPARE(fx.exits, 0);
}

// The order at the end matters: the port is closed and its control released before the exit is
// reached, because nothing after a real exit would do it.
void TestStartup::quitYesEndsWithPortClosed()
{
    FrameFixture fx;
    startOnce();
    MainDisp &w = MainDisp::instance();
    // The counter lives outside the fake, which is already gone when the count is checked.
    int closes = 0;
    auto *fake = new FakeComm;
    fake->closeCounter = &closes;
    // The window takes ownership of the fake, while Program gets a plain pointer to the same
    // object. Both have to be cleared at the end, or one would be left pointing at a deleted
    // control.
    w.TK500Com.reset(fake);
    Program::setCommControl(fake);

    int closesAtExit = -1;
    bool releasedAtExit = false;
    // This hook replaces the counting one, so it has to count the exit itself. It also freezes the
    // state at that moment, since later changes would hide a wrong order.
    Program::setExitHook([&](int) {
        ++fx.exits;
        closesAtExit = closes;
        releasedAtExit = !w.TK500Com && !Program::commControl();
    });
    fx.answers = { QMessageBox::Yes };
    w.menuAction(QStringLiteral("mnuEnd"))->trigger();
    QCOMPARE(fx.exits, 1);
    // Exactly one close, and already done at the exit; -1 would mean that the hook never ran.
    QCOMPARE(closesAtExit, 1);
    QVERIFY(releasedAtExit);
    QVERIFY(shared().EndFlag);
}

// The splash has its own End entry for the time before the main window shows. It asks the same
// question with a question icon instead of the warning icon, and closes the port only after Yes.
void TestStartup::splashEndMenu()
{
    FrameFixture fx;
    startOnce();
    int closes = 0;
    // This fake lives on the stack and is known only to Program, which does not own it.
    FakeComm fake;
    fake.closeCounter = &closes;
    Program::setCommControl(&fake);
    OpuningDisp &splash = OpuningDisp::instance();
    QAction *mnuEnd = splash.findChild<QAction *>(QStringLiteral("mnuEnd"));
    QVERIFY(mnuEnd);
    QCOMPARE(mnuEnd->text(), ResText(4));

    fx.answers = { QMessageBox::No };
    mnuEnd->trigger();
    QCOMPARE(fx.messages.size(), 1);
    QCOMPARE(fx.messages.first().icon, QMessageBox::Question);
    QCOMPARE(fx.messages.first().text, ResText(17));
    QCOMPARE(fx.messages.first().title, ResText(1));
    QCOMPARE(closes, 0);
    QCOMPARE(fx.exits, 0);

    fx.answers = { QMessageBox::Yes };
    mnuEnd->trigger();
    QCOMPARE(closes, 1);
    QCOMPARE(fx.exits, 1);
    // Taken back before the fake goes out of scope, so that Program keeps no pointer to it.
    Program::setCommControl(nullptr);
}

void TestStartup::defaultLinkStandInRunsUntilQuit()
{
    FrameFixture fx;
    bool shownWhenAsked = false;
    // Set anew at each question, so the final value belongs to the second one. The window was thus
    // still up after the No.
    fx.onMessage = [&](const Prompt::Message &) {
        shownWhenAsked = MainDisp::instance().isVisible() && !OpuningDisp::isLoaded();
    };
    // A zero timer fires only when events are handled, so the two closes happen inside Main and
    // not before it.
    QTimer::singleShot(0, [&fx] {
        // One answer is used for each question, in this order.
        fx.answers = { QMessageBox::No, QMessageBox::Yes };
        MainDisp::instance().close();   // No: goes on
        MainDisp::instance().close();   // Yes: ends
    });
    Startup::Main(Startup::Hooks());
    QVERIFY(shownWhenAsked);
    QCOMPARE(fx.messages.size(), 2);
    QVERIFY(fx.exits >= 1);
}

// Leaves pictures of both windows in the build folder for a look by eye; the test itself checks
// only that they could be saved.
void TestStartup::screenshots()
{
    FrameFixture fx;
    startOnce();
    const QString folder = QStringLiteral(TKV500_BUILD_DIR "/screenshots");
    QDir().mkpath(folder);
    MainDisp &w = MainDisp::instance();
    // Text_readmsg and the panel text are set only so that they appear in the picture.
    w.Text_readmsg()->show();
    w.setPanelText(1, QStringLiteral("OK"));
    // The window was never shown, but grab() also renders a hidden widget.
    QVERIFY(w.grab().save(folder + QStringLiteral("/maindisp.png")));
    QVERIFY(OpuningDisp::instance().grab().save(folder + QStringLiteral("/opuningdisp.png")));
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
