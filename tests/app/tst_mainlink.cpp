// The program's start-up handing over to the controller link, against
// tkv500-sim on a pseudo-terminal: the main window's link view, the options
// restore filling the communication dialog, the program's end, and a line
// that goes away and comes back.

#include "frame/datamodel.h"
#include "app/maindisp.h"
#include "frame/opuningdisp.h"
#include "frame/restext.h"
#include "frame/settingsstore.h"
#include "link/subdispcomm.h"
#include "frame/program.h"
#include "support/chartfixture.h"
#include "support/programfixture.h"
#include "support/readonlyfolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <ctime>

class TestMainLink : public QObject
{
    Q_OBJECT
private slots:
    void connectsShowsMainWindowAndQuits();
    void noControllerShowsDialogBeforeMainWindow();
    void boxAtStartHoldsNothingUp();
    void lostLineResumesPolling();
};

void TestMainLink::connectsShowsMainWindowAndQuits()
{
    ProgramFixture fx;
    QVERIFY(fx.start(QStringLiteral(R"({"channels": [{"channel": 0}, {"channel": 3}]})")));
    SettingsStore::setValue(QStringLiteral("Speed"), QStringLiteral("19200"));

    bool splashGone = false;
    QVERIFY(fx.runUntilPolling([&] { splashGone = !OpuningDisp::isLoaded(); }));

    QVERIFY(splashGone);
    QVERIFY(shared().EndFlag);
    QVERIFY(fx.exits >= 1);
    const QList<QJsonObject> requests = fx.sim.requests();
    QVERIFY(!requests.isEmpty());
    QCOMPARE(requests.first().value("channel").toInt(-1), 0);
    QCOMPARE(requests.first().value("mode").toInt(), 2);
    QCOMPARE(requests.first().value("answer").toString(), QStringLiteral("ack"));
}

void TestMainLink::noControllerShowsDialogBeforeMainWindow()
{
    ProgramFixture fx;
    QVERIFY(fx.start(QStringLiteral(R"({"channels": [{"channel": 0, "faults": {"refuse": {"0080": "1"}}}]})"), 12));

    QStringList seen;
    Prompt::answerDialogs([&](QDialog *dialog) {
        auto *comm = qobject_cast<SubDisp_comm *>(dialog);
        seen << QStringLiteral("splash %1, main %2, port %3, time-out %4, marked %5")
                        .arg(OpuningDisp::isLoaded() && OpuningDisp::instance().isVisible())
                        .arg(MainDisp::instance().isVisible())
                        .arg(comm && comm->portText() == fx.sim.link())
                        .arg(comm ? comm->timeOutPosition() : -2)
                        .arg(MainDisp::instance().mnuTime1(12)->isChecked());
        dialog->findChild<QPushButton *>(QStringLiteral("Command3"))->click();
        return int(QDialog::Rejected);
    });
    QVERIFY(fx.run({}));
    Prompt::answerDialogs({});

    QCOMPARE(seen, QStringList{ "splash 1, main 0, port 1, time-out 11, marked 1" });
    QCOMPARE(fx.messages.size(), 1);
    QCOMPARE(fx.messages.first().text, ResText(22));
    QVERIFY(fx.exits >= 1);
    QCOMPARE(fx.sim.requests().size(), 1);
}

void TestMainLink::boxAtStartHoldsNothingUp()
{
    // The chart files are there, with a pen on, but the program's folder
    // cannot be written: the chart's start-up cannot store its settings and
    // tells so (808). That box opens only once the start-up read has
    // returned, on the main window, and the polling goes on while it stands.
    ReadOnlyFolder programFolder;
    if (!programFolder.isMounted())
        QSKIP("cannot mount a filesystem here");
    ProgramFixture fx;
    QVERIFY(fx.start(QStringLiteral(R"({"channels": [{"channel": 0}, {"channel": 3}]})")));
    Program::setFolder(programFolder.path());
    const QByteArray chart = ChartFixture::fileBytes({ { ChartFile::PeriodRecord, 2 },
                                                       { ChartFile::HighRecord, 300 },
                                                       { ChartFile::LowRecord, 0 },
                                                       { ChartFile::flagRecord(0), 1 },
                                                       { ChartFile::DivisionRecord, 5 } });
    for (ChartFile::Kind kind : { ChartFile::Pv, ChartFile::Sv }) {
        QFile file(ChartFile::path(kind));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(chart), chart.size());
    }
    for (const char *folder : { "Logging", "History", "Setdata" })
        QVERIFY(QDir(programFolder.path()).mkdir(QLatin1String(folder)));
    QVERIFY(programFolder.makeReadOnly());

    const QString told = ResText(808).section(QLatin1Char('%'), 0, 0);
    int boxes = 0;
    bool mainShown = false;
    bool polledWhileAsked = false;
    bool answered = false;
    fx.onMessage = [&](const Prompt::Message &m) {
        if (!m.text.startsWith(told))
            return;
        ++boxes;
        mainShown = MainDisp::instance().isVisible() && shared().ReqState == ReqPoll;
        const qsizetype before = fx.sim.requests().size();
        polledWhileAsked = QTest::qWaitFor([&] { return fx.sim.requests().size() >= before + 10; }, 30000);
        answered = true;
    };
    QVERIFY(fx.run([&] { return answered; }));

    QCOMPARE(boxes, 1);
    QVERIFY(mainShown);
    QVERIFY(polledWhileAsked);
}

void TestMainLink::lostLineResumesPolling()
{
    // The simulator killed while the program polls, as a pulled cable, and
    // started again on the same link a little later.
    ProgramFixture fx;
    QStringList channels;
    for (int ch = 0; ch < 60; ++ch)
        channels << QStringLiteral(R"({"channel": %1})").arg(ch);
    const QString scenario = QStringLiteral(R"({"channels": [%1]})").arg(channels.join(QLatin1Char(',')));
    QVERIFY(fx.start(scenario));   // 100 ms

    enum class Phase { Starting, Lost, Back } phase = Phase::Starting;
    constexpr int LostMs = 1500;
    QElapsedTimer clock;
    clock.start();
    std::clock_t cpuAtPull = 0;
    double cpuShareLost = -1;
    int ticksLost = 0;
    bool commErrShown = false;
    bool wentOnAfterNo = false;
    bool restarted = false;
    QList<QJsonObject> afterReturn;

    const bool done = fx.run([&] {
        MainDisp &main = MainDisp::instance();
        switch (phase) {
        case Phase::Starting:
            if (shared().ReqState == ReqPoll) {
                fx.sim.kill();
                fx.sim.clearRequests();
                phase = Phase::Lost;
                clock.restart();
                cpuAtPull = std::clock();
            }
            return false;
        case Phase::Lost:
            ++ticksLost;
            if (clock.elapsed() < LostMs)
                return false;
            cpuShareLost = 1000.0 * double(std::clock() - cpuAtPull) / CLOCKS_PER_SEC / double(clock.elapsed());
            commErrShown = shared().CommErr && main.findChild<QWidget *>(QStringLiteral("Text_readmsg"))->isVisible();
            // The quit question, answered No: the program goes on.
            fx.answers = { QMessageBox::No };
            main.close();
            wentOnAfterNo = fx.messages.size() == 1 && !shared().EndFlag;
            restarted = fx.sim.start(scenario);
            phase = Phase::Back;
            return false;
        case Phase::Back:
            afterReturn = fx.sim.requests();
            return !afterReturn.isEmpty() && afterReturn.last().value("answer").toString() == QLatin1String("ack");
        }
        return false;
    });

    QVERIFY(done);
    QVERIFY(restarted);
    // Each transaction waited out its time-out near idle, and the window
    // went on between them, showing the communication error.
    QVERIFY2(cpuShareLost >= 0 && cpuShareLost < 0.25, qPrintable(QString::number(cpuShareLost)));
    QVERIFY2(ticksLost >= 5, qPrintable(QString::number(ticksLost)));
    QVERIFY(commErrShown);
    QVERIFY(wentOnAfterNo);
    // Polling went on by itself, with the channels found at start-up: no
    // new address scan and no new start-up read.
    QVERIFY(!afterReturn.isEmpty());
    QCOMPARE(afterReturn.last().value("answer").toString(), QStringLiteral("ack"));
    for (const QJsonObject &request : afterReturn) {
        QCOMPARE(request.value("mode").toInt(), 3);
        QVERIFY(request.value("channel").toInt(-1) >= 0 && request.value("channel").toInt() < 60);
    }
    QVERIFY(shared().EndFlag);
}

QTEST_MAIN(TestMainLink)
#include "tst_mainlink.moc"
