// The ends that nobody answers. A real SIGTERM, SIGHUP or SIGINT sent to
// the built program, running in a program folder and a settings folder of
// its own against tkv500-sim: it ends orderly, and the store then holds
// what Quit stores (or, during the start-up, what the splash's End leaves).
// In the test's own process: the session manager's end and a signal that
// comes while a box is open end the program as Quit answered Yes, asking
// nothing.

#include "app/maindisp.h"
#include "app/shutdownwatcher.h"
#include "frame/datamodel.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "frame/settingsstore.h"
#include "frame/storedoptions.h"
#include "support/programfixture.h"
#include "support/simprocess.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <csignal>

#include <sys/prctl.h>

namespace {

// How far the program has come when the signal is sent.
enum class Moment {
    StartupRead,         // the splash stands, the start-up read runs
    Polling,             // the main window shows and polls
    BehindOverwriteBox,  // polling, the resumed logging's overwrite question open
};

// The keys that Quit stores and nothing else writes during a run.
QStringList quitKeys()
{
    QStringList keys = { "Logtim", "SSTab1", "SSTab2", "Check2", "Check3", "Time_Count" };
    for (int ch : { 0, 5, 79 })
        keys << QStringLiteral("LogName %1").arg(ch);
    for (int i : StoredOptions::pageIndices())
        keys << QStringLiteral("LogSetting %1").arg(i) << QStringLiteral("LogSetting_data %1").arg(i);
    return keys;
}

// The index of the first request to channel ch at or after from; -1 when none.
int requestTo(const QList<QJsonObject> &requests, int ch, int from = 0)
{
    for (int i = from; i < requests.size(); ++i) {
        if (requests.at(i).value(QStringLiteral("channel")).toInt(-1) == ch)
            return i;
    }
    return -1;
}

// Requests to channel ch after the start-up read (which ends at channel 79).
int pollsAfterStartupRead(const QList<QJsonObject> &requests, int ch)
{
    const int last = requestTo(requests, 79);
    if (last < 0)
        return 0;
    int n = 0;
    for (int i = requestTo(requests, ch, last); i >= 0; i = requestTo(requests, ch, i + 1))
        ++n;
    return n;
}

} // namespace

class TestShutdown : public QObject
{
    Q_OBJECT
private slots:
    void endSignalStoresWhatQuitStores_data();
    void endSignalStoresWhatQuitStores();
    void endInsideTheProgram_data();
    void endInsideTheProgram();
};

void TestShutdown::endSignalStoresWhatQuitStores_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<Moment>("moment");

    QTest::newRow("SIGTERM while polling") << int(SIGTERM) << Moment::Polling;
    QTest::newRow("SIGHUP while polling") << int(SIGHUP) << Moment::Polling;
    QTest::newRow("SIGINT while polling") << int(SIGINT) << Moment::Polling;
    QTest::newRow("SIGTERM behind a box") << int(SIGTERM) << Moment::BehindOverwriteBox;
    QTest::newRow("SIGTERM during the start-up read") << int(SIGTERM) << Moment::StartupRead;
}

void TestShutdown::endSignalStoresWhatQuitStores()
{
    QFETCH(int, signal);
    QFETCH(Moment, moment);

    SimProcess sim;
    QVERIFY(sim.start(R"({"channels": [{"channel": 0}]})"));

    // The program in a folder of its own (its folder is the executable's).
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("bin")));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("config")));
    const QString program = dir.filePath(QStringLiteral("bin/tkv500-monitor"));
    QVERIFY(QFile::copy(QStringLiteral(TKV500_MONITOR_PATH), program));

    // The store as a run finds it: the boxes of channel 0 (answering) and 5
    // (absent) the other way round from what the start-up read sets them.
    const QString seed = dir.filePath(QStringLiteral("seed.ini"));
    SettingsStore::setFileName(seed);
    SettingsStore::setValue(QStringLiteral("Port"), sim.link());
    SettingsStore::setValue(QStringLiteral("Time_Count"), QStringLiteral("1"));
    SettingsStore::setValue(QStringLiteral("LogName 0"), QStringLiteral("0"));
    SettingsStore::setValue(QStringLiteral("LogName 5"), QStringLiteral("1"));
    const QString logFile = dir.filePath(QStringLiteral("bin/Logging/kept.csv"));
    if (moment == Moment::BehindOverwriteBox) {
        // Logging resumes into a file that "continue saving" unticked would
        // overwrite: the question waits for an answer that never comes.
        SettingsStore::setValue(QStringLiteral("log_start"), QStringLiteral("1"));
        SettingsStore::setValue(QStringLiteral("Check1"), QStringLiteral("0"));
        SettingsStore::setValue(QStringLiteral("Log_Filename"), logFile);
    }
    SettingsStore::sync();
    const QString store = dir.filePath(QStringLiteral("config/DORVIK KELTRAN.ini"));
    QVERIFY(QFile::copy(seed, store));

    QProcess monitor;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    monitor.setProcessEnvironment(env);
    monitor.setProcessChannelMode(QProcess::ForwardedChannels);
    // A test that crashes takes its program along.
    monitor.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    monitor.start(program, QStringList());
    QVERIFY(monitor.waitForStarted(30000));

    constexpr int DeadlineMs = ProgramFixture::DeadlineMs;
    switch (moment) {
    case Moment::StartupRead:
        // Channel 0 read; the absent addresses after it take their time-outs.
        QTRY_VERIFY_WITH_TIMEOUT(requestTo(sim.requests(), 1) >= 0, DeadlineMs);
        QCOMPARE(requestTo(sim.requests(), 79), -1);
        break;
    case Moment::Polling:
        QTRY_VERIFY_WITH_TIMEOUT(pollsAfterStartupRead(sim.requests(), 0) >= 1, DeadlineMs);
        break;
    case Moment::BehindOverwriteBox:
        // The question opens once the start-up step has returned; polling
        // goes on behind it.
        QTRY_VERIFY_WITH_TIMEOUT(pollsAfterStartupRead(sim.requests(), 0) >= 5, DeadlineMs);
        break;
    }
    QCOMPARE(monitor.state(), QProcess::Running);

    QCOMPARE(::kill(monitor.processId(), signal), 0);
    QTRY_VERIFY_WITH_TIMEOUT(monitor.state() == QProcess::NotRunning, DeadlineMs);
    QCOMPARE(monitor.exitStatus(), QProcess::NormalExit);
    QCOMPARE(monitor.exitCode(), 0);

    // Read afresh from disk: this process never opened that file.
    SettingsStore::setFileName(store);
    if (moment == Moment::StartupRead) {
        // The splash's End stores nothing: the store is as it was.
        QCOMPARE(SettingsStore::value(QStringLiteral("LogName 0")), QStringLiteral("0"));
        QCOMPARE(SettingsStore::value(QStringLiteral("LogName 5")), QStringLiteral("1"));
        QCOMPARE(SettingsStore::value(QStringLiteral("Logtim"), QStringLiteral("absent")), QStringLiteral("absent"));
        return;
    }
    for (const QString &key : quitKeys())
        QVERIFY2(SettingsStore::value(key, QStringLiteral("absent")) != QLatin1String("absent"), qPrintable(key));
    QCOMPARE(SettingsStore::value(QStringLiteral("LogName 0")), QStringLiteral("1"));
    QCOMPARE(SettingsStore::value(QStringLiteral("LogName 5")), QStringLiteral("0"));
    QCOMPARE(SettingsStore::value(QStringLiteral("Logtim")), QStringLiteral("0"));
    QCOMPARE(SettingsStore::value(QStringLiteral("Time_Count")), QStringLiteral("1"));
    if (moment == Moment::BehindOverwriteBox) {
        // The question was never answered: no file was begun, and the
        // logging stays to be resumed as Quit leaves it.
        QCOMPARE(SettingsStore::value(QStringLiteral("Check1")), QStringLiteral("0"));
        QCOMPARE(SettingsStore::value(QStringLiteral("log_start")), QStringLiteral("1"));
        QVERIFY(!QFile::exists(logFile));
    }
}

void TestShutdown::endInsideTheProgram_data()
{
    QTest::addColumn<bool>("sessionEnd");

    // The session manager's end reaches the application as its Quit event.
    QTest::newRow("the session manager's end") << true;
    QTest::newRow("SIGTERM while a box is open") << false;
}

void TestShutdown::endInsideTheProgram()
{
    QFETCH(bool, sessionEnd);

    ProgramFixture fx;
    QVERIFY(fx.start(R"({"channels": [{"channel": 0}]})"));
    ShutdownWatcher watcher;

    bool asked = false;
    int exitsAtEnd = -1;
    QString logtimAtEnd;
    QVERIFY(fx.run([&] {
        if (shared().ReqState != ReqPoll)
            return false;
        if (sessionEnd) {
            QEvent quit(QEvent::Quit);
            QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
        } else {
            // A box that stands until the program has ended; the signal comes
            // while its loop runs.
            fx.onMessage = [&](const Prompt::Message &m) {
                if (m.text != QLatin1String("a box"))
                    return;
                QTimer::singleShot(0, [] { std::raise(SIGTERM); });
                const QDeadlineTimer deadline(ProgramFixture::DeadlineMs);
                QEventLoop box;
                while (fx.exits == 0 && !deadline.hasExpired())
                    box.processEvents(QEventLoop::WaitForMoreEvents, 20);
            };
            Prompt::message(&MainDisp::instance(), QMessageBox::NoIcon, ResText(1), QStringLiteral("a box"));
            fx.onMessage = {};
        }
        exitsAtEnd = fx.exits;
        for (const Prompt::Message &m : fx.messages)
            asked = asked || m.text == ResText(17);
        logtimAtEnd = SettingsStore::value(QStringLiteral("Logtim"), QStringLiteral("absent"));
        return true;
    }));
    QCOMPARE(exitsAtEnd, 1);
    QVERIFY2(!asked, "the end asked something");
    QCOMPARE(logtimAtEnd, QStringLiteral("0"));
    QVERIFY(shared().EndFlag);
}

QTEST_MAIN(TestShutdown)
#include "tst_shutdown.moc"
