// End to end against tkv500-sim: logging started by the operator keeps
// running across a quit and a restart. The second run resumes by itself
// after its start-up read and appends a new header block to the same file.
// A restart with nobody at the screen, whose log folder is not there yet and
// whose chart cannot run, goes on polling behind its boxes and logs once the
// folder is there.

#include "app/maindisp.h"
#include "chart/chartfile.h"
#include "chart/chartvalues.h"
#include "chart/dorvikchartctl.h"
#include "frame/datamodel.h"
#include "frame/restext.h"
#include "frame/settingsstore.h"
#include "operations/pvlogging.h"
#include "support/chartfixture.h"
#include "support/programfixture.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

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
    ProgramFixture fx;
    QVERIFY(fx.start(QStringLiteral(R"({"channels": [{"channel": 0}, {"channel": 3}]})")));
    SettingsStore::setValue(QStringLiteral("Speed"), QStringLiteral("19200"));
    SettingsStore::setValue(QStringLiteral("Chname04"), QStringLiteral("Kiln"));
    QDateTime now(QDate(2003, 5, 7), QTime(9, 5, 3));
    PvLogging::setClock([&now] { return now; });

    // First run: Start on the logging page; continue-saving is ticked and no
    // file chosen, so the file gets its generated name.
    QString path;
    bool started = false;
    QVERIFY(fx.runUntilPolling([&] {
        MainDisp &w = MainDisp::instance();
        w.findChild<QPushButton *>(QStringLiteral("Command1_0"))->click();
        started = w.pvLogging()->logging() && w.panelText(2) == QLatin1String("Logging");
        path = w.controls().Savename_text->text();
    }));
    QVERIFY(started);
    QCOMPARE(path, fx.folder() + QStringLiteral("/Logging/2003_5_7_9_5_3.csv"));
    QCOMPARE(SettingsStore::value(QStringLiteral("log_start")), QStringLiteral("1"));

    // Second run: nothing pressed.
    now = now.addSecs(3600);
    bool resumed = false;
    QString shownPath;
    QVERIFY(fx.runUntilPolling([&] {
        MainDisp &w = MainDisp::instance();
        resumed = w.pvLogging()->logging() && w.panelText(2) == QLatin1String("Logging")
                  && !w.findChild<QPushButton *>(QStringLiteral("Command1_0"))->isEnabled();
        shownPath = w.controls().Savename_text->text();
    }));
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
    ProgramFixture fx;
    QVERIFY(fx.sim.start(QStringLiteral(R"({"channels": [{"channel": 0}, {"channel": 3}]})")));
    const QByteArray handWritten = "Chname01=\xe6\xb8\xa9\xe5\xba\xa6\\tOfen\xc3\xa9\nChname04=Oven,Left\n";
    {
        QFile store(fx.settingsFile());
        QVERIFY(QDir().mkpath(QFileInfo(store).absolutePath()));
        QVERIFY(store.open(QIODevice::WriteOnly));
        store.write("[TKV-500%20Monitor]\n" + handWritten + "Port=" + fx.sim.link().toUtf8()
                    + "\nSpeed=19200\nTime_Count=1\n");
    }
    SettingsStore::setFileName(fx.folder() + QStringLiteral("/other.ini"));
    SettingsStore::setFileName(fx.settingsFile());
    PvLogging::setClock([] { return QDateTime(QDate(2003, 5, 7), QTime(9, 5, 3)); });

    QString path;
    QVERIFY(fx.runUntilPolling([&] {
        MainDisp &w = MainDisp::instance();
        w.findChild<QPushButton *>(QStringLiteral("Command1_0"))->click();
        path = w.controls().Savename_text->text();
    }));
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
    ProgramFixture fx;
    resetChartValues();
    QVERIFY(fx.start(QStringLiteral(R"({"channels": [{"channel": 0}, {"channel": 3}]})")));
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
        const qsizetype before = fx.sim.requests().size();
        // The count is checked once the run is over.
        (void)QTest::qWaitFor([&] { return fx.sim.requests().size() >= before + 20; }, ProgramFixture::DeadlineMs);
        requestsBehind[id] = fx.sim.requests().size() - before;
        answering = false;
    };

    enum class Phase { Boxes, Mounted } phase = Phase::Boxes;
    QStringList stateWhileBoxes;
    const bool done = fx.run([&] {
        if (answering)
            return false;
        if (phase == Phase::Boxes) {
            if (requestsBehind.size() < 2)
                return false;
            MainDisp &w = MainDisp::instance();
            stateWhileBoxes << (w.pvLogging()->logging() ? "logging" : "standby") << w.panelText(2)
                            << (w.findChild<QPushButton *>(QStringLiteral("Command1_0"))->isEnabled() ? "Start enabled"
                                                                                                        : "Start disabled")
                            << QStringLiteral("log_start %1").arg(SettingsStore::value(QStringLiteral("log_start")))
                            << QStringLiteral("chart %1").arg(w.Dorvik_ChartCtl1()->Running());
            QDir().mkpath(share);
            now = now.addSecs(10);
            phase = Phase::Mounted;
            return false;
        }
        return fileLines(path).size() >= 3;
    });
    FrameFixture::unloadWindows();
    resetShared();
    PvLogging::setClock({});

    QCOMPARE(requestsBehind.keys(), QList<int>({ 714, 812 }));
    for (qsizetype n : requestsBehind)
        QVERIFY2(n >= 20, qPrintable(QString::number(n)));
    QCOMPARE(stateWhileBoxes,
             QStringList({ "logging", "Logging", "Start disabled", "log_start 1", "chart 0" }));
    QVERIFY(done);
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
