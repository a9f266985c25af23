// End to end against tkv500-sim: logging started by the operator keeps
// running across a quit and a restart. The second run resumes by itself
// after its start-up read and appends a new header block to the same file.
// A restart with nobody at the screen, whose log folder is not there yet and
// whose chart cannot run, goes on polling behind its boxes and logs once the
// folder is there.

#include "app/maindisp.h"
#include "app/startup.h"
#include "chart/chartfile.h"
#include "chart/chartvalues.h"
#include "chart/dorvikchartctl.h"
#include "frame/datamodel.h"
#include "frame/restext.h"
#include "frame/settingsstore.h"
#include "link/controllerlink.h"
#include "operations/pvlogging.h"
#include "support/chartfixture.h"
#include "support/framefixture.h"
#include "support/simprocess.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// One run of the program; whilePolling runs once the main window polls,
// then the window is closed with Yes.
void runUntilPolling(FrameFixture &fx, const std::function<void()> &whilePolling)
{
    int ticks = 0;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const bool polling = MainDisp::isLoaded() && MainDisp::instance().isVisible() && shared().ReqState == ReqPoll;
        if (++ticks > 500 || polling) {
            watch.stop();
            if (polling)
                whilePolling();
            fx.answers = { QMessageBox::Yes };
            MainDisp::instance().close();
        }
    });
    watch.start();
    Startup::Hooks hooks;
    hooks.communicate = [] { MainDisp::instance().link()->communicate(); };
    Startup::Main(hooks);
    FrameFixture::unloadWindows();
    resetShared();
}

QList<QByteArray> fileLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> lines = f.readAll().split('\n');
    lines.removeLast();   // after the last CR LF
    return lines;
}

} // namespace

class TestLoggingResume : public QObject
{
    Q_OBJECT
private slots:
    void resumesAfterRestart();
    void namesOutsideTheCodePage();
    void unattendedRestartPollsBehindItsBoxes();
};

void TestLoggingResume::resumesAfterRestart()
{
    FrameFixture fx;
    SimProcess sim;
    QVERIFY(sim.start(QStringLiteral(R"({"channels": [{"channel": 0}, {"channel": 3}]})")));
    SettingsStore::setValue(QStringLiteral("Port"), sim.link());
    SettingsStore::setValue(QStringLiteral("Time_Count"), QStringLiteral("1"));
    SettingsStore::setValue(QStringLiteral("Speed"), QStringLiteral("19200"));
    SettingsStore::setValue(QStringLiteral("Chname04"), QStringLiteral("Kiln"));
    QDateTime now(QDate(2003, 5, 7), QTime(9, 5, 3));
    PvLogging::setClock([&now] { return now; });

    // First run: Start on the logging page; continue-saving is ticked and no
    // file chosen, so the file gets its generated name.
    QString path;
    bool started = false;
    runUntilPolling(fx, [&] {
        MainDisp &w = MainDisp::instance();
        w.findChild<QPushButton *>(QStringLiteral("Command1_0"))->click();
        started = w.pvLogging()->logging() && w.panelText(2) == QLatin1String("Logging");
        path = w.controls().Savename_text->text();
    });
    QVERIFY(started);
    QCOMPARE(path, fx.folder() + QStringLiteral("/Logging/2003_5_7_9_5_3.csv"));
    QCOMPARE(SettingsStore::value(QStringLiteral("log_start")), QStringLiteral("1"));

    // Second run: nothing pressed.
    now = now.addSecs(3600);
    bool resumed = false;
    QString shownPath;
    runUntilPolling(fx, [&] {
        MainDisp &w = MainDisp::instance();
        resumed = w.pvLogging()->logging() && w.panelText(2) == QLatin1String("Logging")
                  && !w.findChild<QPushButton *>(QStringLiteral("Command1_0"))->isEnabled();
        shownPath = w.controls().Savename_text->text();
    });
    PvLogging::setClock({});
    QVERIFY(resumed);
    QCOMPARE(shownPath, path);

    const QList<QByteArray> lines = fileLines(path);
    QCOMPARE(lines.size(), 6);
    for (int block : { 0, 3 }) {
        QCOMPARE(lines[block], QByteArray("\"Process variable data\"\r"));
        QCOMPARE(lines[block + 1], QByteArray("\"Date  : \",\"Time  :\",\"Ch01\",\"Kiln\",\r"));
        QCOMPARE(lines[block + 2].count(','), 4);
    }
    QVERIFY(lines[2].contains("9:05:03"));
    QVERIFY(lines[5].contains("10:05:03"));
}

void TestLoggingResume::namesOutsideTheCodePage()
{
    // Names written into the store by hand, English environment: kanji with
    // a tab (outside Windows-1252), and a comma. The names line holds "?"
    // and a blank where they were, never the converter's 0x1A, which a
    // reader in text mode takes for the end of the file; the store keeps
    // the hand-written texts as they were written.
    FrameFixture fx;
    SimProcess sim;
    QVERIFY(sim.start(QStringLiteral(R"({"channels": [{"channel": 0}, {"channel": 3}]})")));
    const QByteArray handWritten = "Chname01=\xe6\xb8\xa9\xe5\xba\xa6\\tOfen\xc3\xa9\nChname04=Oven,Left\n";
    {
        QFile store(fx.settingsFile());
        QVERIFY(QDir().mkpath(QFileInfo(store).absolutePath()));
        QVERIFY(store.open(QIODevice::WriteOnly));
        store.write("[TKV-500%20Monitor]\n" + handWritten + "Port=" + sim.link().toUtf8()
                    + "\nSpeed=19200\nTime_Count=1\n");
    }
    SettingsStore::setFileName(fx.folder() + QStringLiteral("/other.ini"));
    SettingsStore::setFileName(fx.settingsFile());
    PvLogging::setClock([] { return QDateTime(QDate(2003, 5, 7), QTime(9, 5, 3)); });

    QString path;
    runUntilPolling(fx, [&] {
        MainDisp &w = MainDisp::instance();
        w.findChild<QPushButton *>(QStringLiteral("Command1_0"))->click();
        path = w.controls().Savename_text->text();
    });
    PvLogging::setClock({});

    QFile log(path);
    QVERIFY2(log.open(QIODevice::ReadOnly), qPrintable(path));
    const QByteArray bytes = log.readAll();
    QVERIFY(!bytes.contains('\x1a'));
    const QList<QByteArray> lines = bytes.split('\n');
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[1], QByteArray("\"Date  : \",\"Time  :\",\"?? Ofen\xe9\",\"Oven,Left\",\r"));
    QCOMPARE(lines[2].count(','), 4);

    SettingsStore::sync();
    QFile store(fx.settingsFile());
    QVERIFY(store.open(QIODevice::ReadOnly));
    const QByteArray stored = store.readAll();
    for (const QByteArray &line : handWritten.split('\n'))
        QVERIFY2(stored.contains(line + '\n'), stored.constData());
}

void TestLoggingResume::unattendedRestartPollsBehindItsBoxes()
{
    // Quit while logging to a share and while the chart ran; at the restart
    // the share is not mounted yet and the pens file has been emptied.
    FrameFixture fx;
    resetChartValues();
    SimProcess sim;
    QVERIFY(sim.start(QStringLiteral(R"({"channels": [{"channel": 0}, {"channel": 3}]})")));
    SettingsStore::setValue(QStringLiteral("Port"), sim.link());
    SettingsStore::setValue(QStringLiteral("Time_Count"), QStringLiteral("1"));
    SettingsStore::setValue(QStringLiteral("Speed"), QStringLiteral("19200"));
    const QString share = fx.folder() + QStringLiteral("/share");
    const QString path = share + QStringLiteral("/plant.csv");
    SettingsStore::setValue(QStringLiteral("log_start"), QStringLiteral("1"));
    SettingsStore::setValue(QStringLiteral("Check1"), QStringLiteral("1"));
    SettingsStore::setValue(QStringLiteral("Log_Filename"), path);
    const auto writeChartFile = [](ChartFile::Kind kind, const QByteArray &bytes) {
        QFile file(ChartFile::path(kind));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };
    writeChartFile(ChartFile::Sv, ChartFixture::fileBytes({ { ChartFile::RunRecord, 1 } }));
    writeChartFile(ChartFile::Pv, QByteArray());
    QDateTime now(QDate(2003, 5, 7), QTime(9, 5, 3));
    PvLogging::setClock([&now] { return now; });

    // Nobody answers a box for a while: the requests that the simulator
    // takes meanwhile show whether polling goes on behind it.
    QMap<int, qsizetype> requestsBehind;
    bool answering = false;
    fx.onMessage = [&](const Prompt::Message &m) {
        const int id = m.text.startsWith(ResText(812)) ? 812 : m.text == ResText(714) ? 714 : 0;
        if (id == 0)
            return;
        answering = true;
        const qsizetype before = sim.requests().size();
        // The count is checked once the run is over.
        (void)QTest::qWaitFor([&] { return sim.requests().size() >= before + 20; }, 20000);
        requestsBehind[id] = sim.requests().size() - before;
        answering = false;
    };

    enum class Phase { Boxes, Mounted, Done } phase = Phase::Boxes;
    QStringList stateWhileBoxes;
    int ticks = 0;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (answering)
            return;
        const bool late = ++ticks > 4000;
        if (phase == Phase::Boxes && !late) {
            if (requestsBehind.size() < 2)
                return;
            MainDisp &w = MainDisp::instance();
            stateWhileBoxes << (w.pvLogging()->logging() ? "logging" : "standby") << w.panelText(2)
                            << (w.findChild<QPushButton *>(QStringLiteral("Command1_0"))->isEnabled() ? "Start enabled"
                                                                                                        : "Start disabled")
                            << QStringLiteral("log_start %1").arg(SettingsStore::value(QStringLiteral("log_start")))
                            << QStringLiteral("chart %1").arg(w.Dorvik_ChartCtl1()->Running());
            QVERIFY(QDir().mkpath(share));
            now = now.addSecs(10);
            phase = Phase::Mounted;
            return;
        }
        if (phase == Phase::Mounted && !late && fileLines(path).size() < 3)
            return;
        watch.stop();
        phase = Phase::Done;
        fx.answers = { QMessageBox::Yes };
        MainDisp::instance().close();
    });
    watch.start();
    Startup::Hooks hooks;
    hooks.system_init = [] { MainDisp::instance().system_init(); };
    hooks.communicate = [] { MainDisp::instance().link()->communicate(); };
    Startup::Main(hooks);
    FrameFixture::unloadWindows();
    resetShared();
    PvLogging::setClock({});

    QCOMPARE(requestsBehind.keys(), QList<int>({ 714, 812 }));
    for (qsizetype n : requestsBehind)
        QVERIFY2(n >= 20, qPrintable(QString::number(n)));
    QCOMPARE(stateWhileBoxes,
             QStringList({ "logging", "Logging", "Start disabled", "log_start 1", "chart 0" }));
    const QList<QByteArray> lines = fileLines(path);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], QByteArray("\"Process variable data\"\r"));
    QCOMPARE(lines[1], QByteArray("\"Date  : \",\"Time  :\",\"Ch01\",\"Ch04\",\r"));
    QVERIFY(lines[2].contains("9:05:13"));
    QCOMPARE(SettingsStore::value(QStringLiteral("log_start")), QStringLiteral("1"));
    // The chart's stopped state is stored: the next start does not try again.
    for (ChartFile::Kind kind : { ChartFile::Pv, ChartFile::Sv }) {
        QFile file(ChartFile::path(kind));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(ChartFile::Records(file.readAll()).value16(ChartFile::RunRecord, -1), qint16(0));
    }
}

QTEST_MAIN(TestLoggingResume)
#include "tst_loggingresume.moc"
