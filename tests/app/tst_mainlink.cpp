// The program's start-up handing over to the controller link, against
// tkv500-sim on a pseudo-terminal: the main window's link view, the options
// restore filling the communication dialog, and the program's end.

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

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {
void runProgram()
{
    Startup::Hooks hooks;
    hooks.communicate = [] { MainDisp::instance().link()->communicate(); };
    Startup::Main(hooks);
}
} // namespace

class TestMainLink : public QObject
{
    Q_OBJECT
private slots:
    void connectsShowsMainWindowAndQuits();
    void noControllerShowsDialogBeforeMainWindow();
};

void TestMainLink::connectsShowsMainWindowAndQuits()
{
    FrameFixture fx;
    SimProcess sim;
    QVERIFY(sim.start(QStringLiteral(R"({"channels": [{"channel": 0}, {"channel": 3}]})")));
    SettingsStore::setValue(QStringLiteral("Port"), sim.link());
    SettingsStore::setValue(QStringLiteral("Time_Count"), QStringLiteral("1"));
    SettingsStore::setValue(QStringLiteral("Speed"), QStringLiteral("19200"));

    bool polling = false;
    bool splashGone = false;
    int ticks = 0;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (++ticks > 250 || (MainDisp::isLoaded() && MainDisp::instance().isVisible()
                              && shared().ReqState == ReqPoll)) {
            watch.stop();
            polling = shared().ReqState == ReqPoll;
            splashGone = !OpuningDisp::isLoaded();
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
    QCOMPARE(requests.first().value("channel").toInt(-1), 0);
    QCOMPARE(requests.first().value("mode").toInt(), 2);
    QCOMPARE(requests.first().value("answer").toString(), QStringLiteral("ack"));
}

void TestMainLink::noControllerShowsDialogBeforeMainWindow()
{
    FrameFixture fx;
    SimProcess sim;
    QVERIFY(sim.start(QStringLiteral(R"({"channels": [{"channel": 0, "faults": {"refuse": {"0080": "1"}}}]})")));
    SettingsStore::setValue(QStringLiteral("Port"), sim.link());
    SettingsStore::setValue(QStringLiteral("Time_Count"), QStringLiteral("12"));

    QStringList seen;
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
    Prompt::answerDialogs({});

    QCOMPARE(seen, QStringList{ "splash 1, main 0, port 1, time-out 11, marked 1" });
    QCOMPARE(fx.messages.size(), 1);
    QCOMPARE(fx.messages.first().text, ResText(22));
    QVERIFY(fx.exits >= 1);
    QCOMPARE(sim.requests().size(), 1);
}

QTEST_MAIN(TestMainLink)
#include "tst_mainlink.moc"
