// End to end against tkv500-sim: logging started by the operator keeps
// running across a quit and a restart. The second run resumes by itself
// after its start-up read and appends a new header block to the same file.

#include "app/maindisp.h"
#include "app/startup.h"
#include "frame/datamodel.h"
#include "frame/settingsstore.h"
#include "link/controllerlink.h"
#include "operations/pvlogging.h"
#include "support/framefixture.h"
#include "support/simprocess.h"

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

QTEST_MAIN(TestLoggingResume)
#include "tst_loggingresume.moc"
