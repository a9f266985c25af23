// The settings page's coded-item change as an operator uses it, against
// tkv500-sim: a new input type chosen in the channel option dialog reaches
// the controller, the whole channel is read again, and the page shows the
// channel's new range text.

#include "app/maindisp.h"
#include "app/startup.h"
#include "display/settingspage.h"
#include "frame/datamodel.h"
#include "frame/itemtable.h"
#include "frame/settingsstore.h"
#include "link/controllerlink.h"
#include "operations/selectdisp.h"
#include "support/framefixture.h"
#include "support/simprocess.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

// One timer drives the dialog and the page while Startup::Main runs the real link. The texts seen
// on the way are gathered in order and compared once the program has ended.
class TestMainOptions : public QObject
{
    Q_OBJECT
private slots:
    void inputTypeChangeShowsTheNewRange();
};

// Goes in three steps, each waiting for the result of the one before: choose the item once polling
// runs, open the dialog once row 3 has its text, and quit once the new range text has come back
// through the link.
void TestMainOptions::inputTypeChangeShowsTheNewRange()
{
    FrameFixture fx;
    SimProcess sim;
    QVERIFY(sim.start(QStringLiteral(R"({"channels": [{"channel": 3, "inputType": 0}]})")));
    SettingsStore::setValue(QStringLiteral("Port"), sim.link());
    SettingsStore::setValue(QStringLiteral("Time_Count"), QStringLiteral("1"));
    // Takes the beeps during the run; the handler is removed again after Main returns.
    Prompt::hearBeeps([] {});

    constexpr int InputTypePosition = 28;   // the item list's entry of the input type
    const QString dcRange = QStringLiteral("0.0 to 100.0 DC 4 to 20mA");
    QStringList seen;
    int step = 0;
    int ticks = 0;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // The loaded test comes first so that the window is not asked for before the start routine
        // has made it.
        if (!MainDisp::isLoaded() || !MainDisp::instance().isVisible())
            return;
        MainDisp &w = MainDisp::instance();
        auto *page = qobject_cast<SettingsPage *>(w.page(2));
        // Row 3's text of the coded value.
        auto *value = page->findChild<QLabel *>(QStringLiteral("Select_comand_3"));
        // 500 ticks of 20 ms are about 10 s, counted from the first tick that finds the window
        // visible. After that, steps 1 and 2 go ahead with whatever the row shows, and the final
        // comparison reports the wrong text.
        const bool late = ++ticks > 500;
        // The page is touched only once polling runs, when the start-up read is over.
        if (step == 0 && shared().ReqState == ReqPoll) {
            w.SSTab2()->setCurrentIndex(2);
            page->selectCommand()->setCurrentIndex(InputTypePosition);
            step = 1;
        } else if (step == 1 && (!value->text().isEmpty() || late)) {
            seen << QStringLiteral("row 3 shows %1").arg(value->text());
            page->findChild<QPushButton *>(QStringLiteral("Command_change2_3"))->click();
            // The click comes back with the dialog still open, so the same tick can inspect and
            // operate it.
            Select_Disp *dialog = Select_Disp::instance();
            seen << QStringLiteral("dialog for channel %1 item %2, K on %3")
                            .arg(dialog->channel())
                            .arg(dialog->item())
                            .arg(dialog->findChild<QRadioButton *>(QStringLiteral("Option_sensor_0"))->isChecked());
            // Option number 30 is the value sent, 001E in hexadecimal in the list of writes below.
            dialog->findChild<QRadioButton *>(QStringLiteral("Option_sensor_30"))->click();
            dialog->okButton()->click();
            step = 2;
        } else if (step == 2 && (value->text() == dcRange || late)) {
            seen << QStringLiteral("row 3 shows %1").arg(value->text());
            watch.stop();
            fx.answers = { QMessageBox::Yes };
            w.close();
        }
    });
    watch.start();
    Startup::Hooks hooks;
    hooks.communicate = [] { MainDisp::instance().link()->communicate(); };
    Startup::Main(hooks);
    Prompt::hearBeeps(nullptr);

    // The inner parentheses keep the commas of the braces from splitting the macro's arguments.
    QCOMPARE(seen, (QStringList{ "row 3 shows -200 to 1370 deg.C K", "dialog for channel 3 item 51, K on 1",
                                 "row 3 shows " + dcRange }));
    QStringList writes;
    for (const QJsonObject &o : sim.requests()) {
        // Only the P commands count as writes; the many other requests of the start-up and of
        // polling are passed over.
        if (o.value("command").toString() == QLatin1String("P"))
            writes << o.value("code").toString() + QLatin1Char(' ') + o.value("data").toString();
    }
    // The input type, then the preparation of the full re-read.
    QCOMPARE(writes, (QStringList{ "0044 001E", "0070 0001" }));
}

QTEST_MAIN(TestMainOptions)
#include "tst_mainoptions.moc"
