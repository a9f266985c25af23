// The program's start-up handing over to the controller link, against
// tkv500-sim on a pseudo-terminal: the main window's link view, the options
// restore filling the communication dialog, the program's end, and a line
// that goes away and comes back.

#include "frame/datamodel.h"
#include "app/maindisp.h"
#include "frame/opuningdisp.h"
#include "frame/restext.h"
#include "frame/settingsstore.h"
#include "app/startup.h"
#include "link/controllerlink.h"
#include "link/subdispcomm.h"
#include "support/framefixture.h"
#include "support/simprocess.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <ctime>

namespace {
// Starts the program as its own main would, with the main window's real link as the communicate
// step. The window is looked up only when the hook runs, and Main comes back only when the link
// has ended, so a test must set up everything that acts on the running program beforehand.
void runProgram()
{
    Startup::Hooks hooks;
    hooks.communicate = [] { MainDisp::instance().link()->communicate(); };
    Startup::Main(hooks);
}
} // namespace

// The tests block in runProgram, so a timer or a dialog answerer plays the operator and notes what
// it sees in local variables. The checks follow after the return, where a failed one leaves the
// test itself and not just a lambda.
class TestMainLink : public QObject
{
    Q_OBJECT
private slots:
    void connectsShowsMainWindowAndQuits();
    void noControllerShowsDialogBeforeMainWindow();
    void lostLineResumesPolling();
};

void TestMainLink::connectsShowsMainWindowAndQuits()
{
    FrameFixture fx;
    SimProcess sim;
    QVERIFY(sim.start(QStringLiteral(R"({"channels": [{"channel": 0}, {"channel": 3}]})")));
    // The options restore reads the settings during the start, so the port has to be stored before
    // runProgram.
    SettingsStore::setValue(QStringLiteral("Port"), sim.link());
    SettingsStore::setValue(QStringLiteral("Time_Count"), QStringLiteral("1"));
    SettingsStore::setValue(QStringLiteral("Speed"), QStringLiteral("19200"));

    bool polling = false;
    bool splashGone = false;
    int ticks = 0;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // 250 ticks of 20 ms give the program about 5 s to reach polling. After that the window is
        // closed all the same, so a failed connection ends as a failed check and not as a hang.
        if (++ticks > 250 || (MainDisp::isLoaded() && MainDisp::instance().isVisible()
                              && shared().ReqState == ReqPoll)) {
            watch.stop();
            // Read again here because the branch is also entered when the time has run out.
            polling = shared().ReqState == ReqPoll;
            splashGone = !OpuningDisp::isLoaded();
            // The close asks the quit question at once, so the answer has to be waiting.
            fx.answers = { QMessageBox::Yes };
            MainDisp::instance().close();
        }
    });
    watch.start();
    runProgram();

    QVERIFY(polling);
    QVERIFY(splashGone);
    QVERIFY(shared().EndFlag);
    QVERIFY(fx.exits >= 1);
    const QList<QJsonObject> requests = sim.requests();
    QVERIFY(!requests.isEmpty());
    // A request without a channel gives -1 and cannot pass for channel 0.
    QCOMPARE(requests.first().value("channel").toInt(-1), 0);
    QCOMPARE(requests.first().value("mode").toInt(), 2);
    QCOMPARE(requests.first().value("answer").toString(), QStringLiteral("ack"));
}

void TestMainLink::noControllerShowsDialogBeforeMainWindow()
{
    FrameFixture fx;
    SimProcess sim;
    // The only channel refuses 0080, so the start-up gets no answer it can go on with and turns to
    // the communication dialog.
    QVERIFY(sim.start(QStringLiteral(R"({"channels": [{"channel": 0, "faults": {"refuse": {"0080": "1"}}}]})")));
    SettingsStore::setValue(QStringLiteral("Port"), sim.link());
    SettingsStore::setValue(QStringLiteral("Time_Count"), QStringLiteral("12"));

    QStringList seen;
    // The answerer runs while the dialog is up, so the visibility of both windows is taken at that
    // moment. One string for each dialog lets a single comparison check the state and the number
    // of dialogs.
    Prompt::answerDialogs([&](QDialog *dialog) {
        auto *comm = qobject_cast<SubDisp_comm *>(dialog);
        seen << QStringLiteral("splash %1, main %2, port %3, time-out %4, marked %5")
                        .arg(OpuningDisp::isLoaded() && OpuningDisp::instance().isVisible())
                        .arg(MainDisp::instance().isVisible())
                        .arg(comm && comm->portText() == sim.link())
                        .arg(comm ? comm->timeOutPosition() : -2)
                        .arg(MainDisp::instance().mnuTime1(12)->isChecked());
        dialog->findChild<QPushButton *>(QStringLiteral("Command3"))->click();
        return int(QDialog::Rejected);
    });
    runProgram();
    // The answerer holds references to this function's locals and must not outlive them.
    Prompt::answerDialogs({});

    QCOMPARE(seen, QStringList{ "splash 1, main 0, port 1, time-out 11, marked 1" });
    QCOMPARE(fx.messages.size(), 1);
    QCOMPARE(fx.messages.first().text, ResText(22));
    QVERIFY(fx.exits >= 1);
    // A single request shows that the refused one was not repeated and no other channel was tried.
    QCOMPARE(sim.requests().size(), 1);
}

void TestMainLink::lostLineResumesPolling()
{
    // The simulator killed while the program polls, as a pulled cable, and
    // started again on the same link a little later.
    FrameFixture fx;
    SimProcess sim;
    QStringList channels;
    // Channels 0 to 59 are declared, which is the range that the requests after the return are
    // checked against.
    for (int ch = 0; ch < 60; ++ch)
        channels << QStringLiteral(R"({"channel": %1})").arg(ch);
    const QString scenario = QStringLiteral(R"({"channels": [%1]})").arg(channels.join(QLatin1Char(',')));
    QVERIFY(sim.start(scenario));
    SettingsStore::setValue(QStringLiteral("Port"), sim.link());
    SettingsStore::setValue(QStringLiteral("Time_Count"), QStringLiteral("1"));   // 100 ms

    // The timer walks through these phases: Starting waits for polling and pulls the line, Lost
    // lets 1500 ms pass and measures, Back waits for an acknowledged request, and Done closes the
    // program. A time limit in Starting and in Back also leads to Done, so the run ends in any
    // case.
    enum class Phase { Starting, Lost, Back, Done } phase = Phase::Starting;
    constexpr int LostMs = 1500;
    QElapsedTimer clock;
    clock.start();
    std::clock_t cpuAtPull = 0;
    // Stays negative if the line was never pulled, which the range check at the end turns into a
    // failure.
    double cpuShareLost = -1;
    int ticksLost = 0;
    bool commErrShown = false;
    bool wentOnAfterNo = false;
    bool restarted = false;
    QList<QJsonObject> afterReturn;

    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        MainDisp &main = MainDisp::instance();
        switch (phase) {
        case Phase::Starting:
            if (MainDisp::isLoaded() && main.isVisible() && shared().ReqState == ReqPoll) {
                sim.kill();
                // Cleared after the kill, when no further request can arrive, so that the list
                // later holds only what came after the restart.
                sim.clearRequests();
                phase = Phase::Lost;
                clock.restart();
                cpuAtPull = std::clock();
            } else if (clock.elapsed() > 15000) {
                phase = Phase::Done;
            }
            break;
        case Phase::Lost:
            ++ticksLost;
            if (clock.elapsed() < LostMs)
                break;
            // Processor time as a share of real time, both in milliseconds: 0.15 s of work during
            // 1500 ms gives 150 / 1500 = 0.1. A link that spins while it waits would come near 1.
            cpuShareLost = 1000.0 * double(std::clock() - cpuAtPull) / CLOCKS_PER_SEC / double(clock.elapsed());
            commErrShown = shared().CommErr && main.findChild<QWidget *>(QStringLiteral("Text_readmsg"))->isVisible();
            // The quit question, answered No: the program goes on.
            fx.answers = { QMessageBox::No };
            main.close();
            // Exactly one message means that the lost line itself raised no message box; only the
            // quit question was asked.
            wentOnAfterNo = fx.messages.size() == 1 && !shared().EndFlag;
            restarted = sim.start(scenario);
            phase = Phase::Back;
            clock.restart();
            break;
        case Phase::Back:
            afterReturn = sim.requests();
            // The last request must be acknowledged, since a request alone shows that the program
            // sends but not that the exchange works again.
            if (!afterReturn.isEmpty() && afterReturn.last().value("answer").toString() == QLatin1String("ack"))
                phase = Phase::Done;
            else if (clock.elapsed() > 5000)
                phase = Phase::Done;
            break;
        case Phase::Done:
            watch.stop();
            fx.answers = { QMessageBox::Yes };
            main.close();
            break;
        }
    });
    watch.start();
    runProgram();

    QVERIFY(restarted);
    // Each transaction waited out its time-out near idle, and the window
    // went on between them, showing the communication error.
    QVERIFY2(cpuShareLost >= 0 && cpuShareLost < 0.25, qPrintable(QString::number(cpuShareLost)));
    // At 20 ms about 75 ticks would fit into the 1500 ms. Five are enough to show that events were
    // still handled between the time-outs.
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
