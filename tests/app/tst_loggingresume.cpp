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
    void namesOutsideTheCodePage();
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

QTEST_MAIN(TestLoggingResume)
#include "tst_loggingresume.moc"
