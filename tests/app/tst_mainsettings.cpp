// The main window's setting buttons against tkv500-sim, as an operator uses
// them: the one-channel page's set value typed on the keypad and its output
// switch reach the simulated controller, and the page shows what the
// controller then holds.

#include "app/maindisp.h"
#include "display/onechannelpage.h"
#include "frame/datamodel.h"
#include "frame/settingsstore.h"
#include "operations/settingcommands.h"
#include "operations/settingdisp.h"
#include "support/programfixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// One run of the program is driven by a callback that acts as a small state machine: a call takes
// at most one operator step and returns false, and a later call looks for that step's effect
// before taking the next. What the steps saw is gathered as text and compared after the run,
// together with the writes the simulator recorded.
class TestMainSettings : public QObject
{
    Q_OBJECT
private slots:
    void setValueAndOutputSwitch();
};

void TestMainSettings::setValueAndOutputSwitch()
{
    ProgramFixture fx;
    // Item 0001 starts at 200, so a later 275 on the page can only come from the typed entry.
    QVERIFY(fx.start(QStringLiteral(R"({"channels": [{"channel": 3, "inputType": 0, "items": {"0001": 200}}]})")));
    Prompt::hearBeeps([] {});

    QStringList seen;
    int step = 0;
    const bool done = fx.run([&] {
        // Checked on every call, not just the first, so no step acts or reads values outside
        // polling.
        if (shared().ReqState != ReqPoll)
            return false;
        MainDisp &w = MainDisp::instance();
        auto *page = qobject_cast<OneChannelPage *>(w.page(1));
        if (step == 0) {
            w.SSTab2()->setCurrentIndex(1);
            page->tb3_CHName->setCurrentIndex(3);
            page->Command_1channe_sv->click();
            Setting_Disp *dialog = w.settingCommands()->settingDisp();
            // Without a dialog the text ends in -1 and the typing is skipped, so the final
            // comparison shows the cause.
            seen << QStringLiteral("dialog for channel %1").arg(dialog ? dialog->binding().ch : -1);
            if (dialog) {
                QTest::keyClicks(dialog->entryField(), QStringLiteral("275"));
                QTest::keyClick(dialog->entryField(), Qt::Key_Return);
            }
            step = 1;
            return false;
        }
        if (step == 1) {
            if (page->textSV()->text() != QLatin1String("275"))
                return false;
            seen << QStringLiteral("SV %1").arg(page->textSV()->text());
            page->tb3_OUTOFF->click();
            step = 2;
            return false;
        }
        // Waits for the status bit, not for the click, before the item's value is read.
        if (!(shared().ChStatus[3] & StProgRun))
            return false;
        // In fixed-value control the status bit tells that the output is off.
        seen << QStringLiteral("output off %1").arg(shared().Para[3][45]);
        return true;
    });
    Prompt::hearBeeps(nullptr);

    QCOMPARE(seen, (QStringList{ "dialog for channel 3", "SV 275", "output off 1" }));
    QVERIFY(done);
    QStringList writes;
    for (const QJsonObject &o : fx.sim.requests()) {
        if (o.value("command").toString() == QLatin1String("P"))
            writes << o.value("code").toString() + QLatin1Char(' ') + o.value("data").toString()
                            + QLatin1Char(' ') + o.value("answer").toString();
    }
    // The data is hexadecimal: 275 = 256 + 19 = 0113. Comparing the whole list also rules out
    // extra or repeated writes.
    QCOMPARE(writes, (QStringList{ "0001 0113 ack", "0037 0001 ack" }));
}

QTEST_MAIN(TestMainSettings)
#include "tst_mainsettings.moc"
