// The main window's setting buttons against tkv500-sim, as an operator uses
// them: the one-channel page's set value typed on the keypad and its output
// switch reach the simulated controller, and the page shows what the
// controller then holds.

#include "app/maindisp.h"
#include "app/startup.h"
#include "display/onechannelpage.h"
#include "frame/datamodel.h"
#include "frame/settingsstore.h"
#include "link/controllerlink.h"
#include "operations/settingcommands.h"
#include "operations/settingdisp.h"
#include "support/framefixture.h"
#include "support/simprocess.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// The checks look at both ends of the link: what the window shows during the run, and which writes
// the simulator recorded with their answers.
class TestMainSettings : public QObject
{
    Q_OBJECT
private slots:
    void setValueAndOutputSwitch();
};

// Step 0 opens the keypad and enters 275, step 1 waits for that value on the page and clicks the
// output switch, and step 2 waits for the status bit before it quits.
void TestMainSettings::setValueAndOutputSwitch()
{
    FrameFixture fx;
    SimProcess sim;
    // The set value starts at 200, so 275 on the page can only come from the entry made here.
    QVERIFY(sim.start(QStringLiteral(R"({"channels": [{"channel": 3, "inputType": 0, "items": {"0001": 200}}]})")));
    SettingsStore::setValue(QStringLiteral("Port"), sim.link());
    SettingsStore::setValue(QStringLiteral("Time_Count"), QStringLiteral("1"));
    Prompt::hearBeeps([] {});

    QStringList seen;
    int step = 0;
    int ticks = 0;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // Steps and ticks advance only while the link is polling, so nothing is clicked during the
        // start-up or while a write is being handled in another state.
        if (!MainDisp::isLoaded() || !MainDisp::instance().isVisible() || shared().ReqState != ReqPoll)
            return;
        MainDisp &w = MainDisp::instance();
        auto *page = qobject_cast<OneChannelPage *>(w.page(1));
        // About 10 s of polling ticks, 500 times 20 ms. The waiting steps then go on and record
        // what they find, so the test ends with a readable difference.
        const bool late = ++ticks > 500;
        if (step == 0) {
            w.SSTab2()->setCurrentIndex(1);
            // The list counts from zero like the channel numbers, so position 3 is channel 3.
            page->tb3_CHName->setCurrentIndex(3);
            page->Command_1channe_sv->click();
            // If no keypad opened, -1 is recorded and the typing is left out; the run still goes
            // on to its end and the comparison fails.
            Setting_Disp *dialog = w.settingCommands()->settingDisp();
            seen << QStringLiteral("dialog for channel %1").arg(dialog ? dialog->binding().ch : -1);
            if (dialog) {
                QTest::keyClicks(dialog->entryField(), QStringLiteral("275"));
                QTest::keyClick(dialog->entryField(), Qt::Key_Return);
            }
            step = 1;
        } else if (step == 1 && (page->textSV()->text() == QLatin1String("275") || late)) {
            seen << QStringLiteral("SV %1").arg(page->textSV()->text());
            page->tb3_OUTOFF->click();
            // The bit test binds tighter than the or, so either the status bit or the time limit
            // lets this step run.
            step = 2;
        } else if (step == 2 && (shared().ChStatus[3] & StProgRun || late)) {
            // In fixed-value control the status bit tells that the output is off.
            seen << QStringLiteral("output off %1").arg(shared().Para[3][45]);
            watch.stop();
            fx.answers = { QMessageBox::Yes };
            w.close();
        }
    });
    watch.start();
    Startup::Hooks hooks;
    hooks.communicate = [] { MainDisp::instance().link()->communicate(); };
    Startup::Main(hooks);
    // Takes the empty beep handler away again, so that it does not reach beyond this test.
    Prompt::hearBeeps(nullptr);

    QCOMPARE(seen, (QStringList{ "dialog for channel 3", "SV 275", "output off 1" }));
    QStringList writes;
    for (const QJsonObject &o : sim.requests()) {
        if (o.value("command").toString() == QLatin1String("P"))
            writes << o.value("code").toString() + QLatin1Char(' ') + o.value("data").toString()
                            + QLatin1Char(' ') + o.value("answer").toString();
    }
    // 275 is 256 + 19, hexadecimal 0113, and the switch writes 1 for output off. The exact list
    // also shows that each click caused one write and that both were acknowledged.
    QCOMPARE(writes, (QStringList{ "0001 0113 ack", "0037 0001 ack" }));
}

QTEST_MAIN(TestMainSettings)
#include "tst_mainsettings.moc"
