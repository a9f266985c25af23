// The settings page's coded-item change as an operator uses it, against
// tkv500-sim: a new input type chosen in the channel option dialog reaches
// the controller, the whole channel is read again, and the page shows the
// channel's new range text.

#include "app/maindisp.h"
#include "display/settingspage.h"
#include "frame/datamodel.h"
#include "frame/itemtable.h"
#include "frame/settingsstore.h"
#include "operations/selectdisp.h"
#include "support/programfixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

// One timer drives the dialog and the page while Startup::Main runs the real link. The texts seen
// on the way are gathered in order and compared once the program has ended.
class TestMainOptions : public QObject
{
    Q_OBJECT
private slots:
    void inputTypeChangeShowsTheNewRange();
};

void TestMainOptions::inputTypeChangeShowsTheNewRange()
{
    ProgramFixture fx;
    QVERIFY(fx.start(QStringLiteral(R"({"channels": [{"channel": 3, "inputType": 0}]})")));
    Prompt::hearBeeps([] {});

    constexpr int InputTypePosition = 28;   // the item list's entry of the input type
    const QString dcRange = QStringLiteral("0.0 to 100.0 DC 4 to 20mA");
    QStringList seen;
    int step = 0;
    const bool done = fx.run([&] {
        MainDisp &w = MainDisp::instance();
        auto *page = qobject_cast<SettingsPage *>(w.page(2));
        // Row 3's text of the coded value.
        auto *value = page->findChild<QLabel *>(QStringLiteral("Select_comand_3"));
        if (step == 0) {
            if (shared().ReqState != ReqPoll)
                return false;
            w.SSTab2()->setCurrentIndex(2);
            page->selectCommand()->setCurrentIndex(InputTypePosition);
            step = 1;
            return false;
        }
        if (step == 1) {
            if (value->text().isEmpty())
                return false;
            seen << QStringLiteral("row 3 shows %1").arg(value->text());
            page->findChild<QPushButton *>(QStringLiteral("Command_change2_3"))->click();
            Select_Disp *dialog = Select_Disp::instance();
            seen << QStringLiteral("dialog for channel %1 item %2, K on %3")
                            .arg(dialog->channel())
                            .arg(dialog->item())
                            .arg(dialog->findChild<QRadioButton *>(QStringLiteral("Option_sensor_0"))->isChecked());
            dialog->findChild<QRadioButton *>(QStringLiteral("Option_sensor_30"))->click();
            dialog->okButton()->click();
            step = 2;
            return false;
        }
        if (value->text() != dcRange)
            return false;
        seen << QStringLiteral("row 3 shows %1").arg(value->text());
        return true;
    });
    Prompt::hearBeeps(nullptr);

    QCOMPARE(seen, (QStringList{ "row 3 shows -200 to 1370 deg.C K", "dialog for channel 3 item 51, K on 1",
                                 "row 3 shows " + dcRange }));
    QVERIFY(done);
    QStringList writes;
    for (const QJsonObject &o : fx.sim.requests()) {
        if (o.value("command").toString() == QLatin1String("P"))
            writes << o.value("code").toString() + QLatin1Char(' ') + o.value("data").toString();
    }
    // The input type, then the preparation of the full re-read.
    QCOMPARE(writes, (QStringList{ "0044 001E", "0070 0001" }));
}

QTEST_MAIN(TestMainOptions)
#include "tst_mainoptions.moc"
