// The trend chart on the main window, against tkv500-sim: the start-up
// reads its settings files into it, and every poll refreshes its legend
// with the answering channels' names, PV and SV texts in the pen colours.

#include "app/maindisp.h"
#include "chart/chartfile.h"
#include "chart/chartvalues.h"
#include "chart/dorvikchartctl.h"
#include "display/bgrcolour.h"
#include "frame/datamodel.h"
#include "frame/settingsstore.h"
#include "support/chartfixture.h"
#include "support/programfixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

// Checks the legend of the trend chart after a real start-up and poll. The test prepares the
// simulator scenario, one stored channel name and an SV chart file, then runs the program until
// the polled values reach the chart. What the legend shows is copied into strings during the run
// and compared once the run is over.
class TestChartPage : public QObject
{
    Q_OBJECT
private slots:
    void legendFollowsThePoll();
};

void TestChartPage::legendFollowsThePoll()
{
    ProgramFixture fx;
    resetChartValues();
    QVERIFY(fx.start(QStringLiteral(R"({"defaults": false, "channels": [
        {"channel": 0, "holdPv": true, "items": {"0080": 250, "0001": 300}},
        {"channel": 3, "holdPv": true, "items": {"0080": 123, "0001": 150}},
        {"channel": 5, "holdPv": true, "items": {"0080": -15, "0001": 40}}]})"), 2));
    // Names count from one, so Chname04 belongs to channel 3. Channels 0 and 5 get no name here
    // and are expected as Ch01 and Ch06.
    SettingsStore::setValue(QStringLiteral("Chname04"), QStringLiteral("Oven 4"));

    // The SV pen of channel 5 is on, in its own colour.
    QMap<int, qint32> sv;
    // Every channel first gets its default colour, because the rows of channels 0 and 3 are
    // compared with those defaults. Only channel 5 is then changed.
    for (int c = 0; c < ChannelCount; ++c)
        sv[ChartFile::colourRecord(c)] = qint32(ChartValues::defaultColour(c));
    sv[ChartFile::colourRecord(5)] = 0x00AA00;
    sv[ChartFile::flagRecord(5)] = 1;
    sv[ChartFile::PeriodRecord] = 10;
    sv[ChartFile::HighRecord] = 400;
    sv[ChartFile::DivisionRecord] = 4;
    QFile file(ChartFile::path(ChartFile::Sv));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(ChartFixture::fileBytes(sv));
    // Closing flushes the records to disk before the run below, whose start-up reads them.
    file.close();

    QStringList legend;
    QString page;
    QVERIFY(fx.run([&] {
        Dorvik_ChartCtl *chart = MainDisp::instance().Dorvik_ChartCtl1();
        // Returning false makes the run call this again later, so nothing is captured until
        // channel 5's values of -15 and 40 have arrived.
        const bool polled = chart && chart->PvCaption(5) == QLatin1String("-15")
                            && chart->SvCaption(5) == QLatin1String("40") && chart->ChartMaxCh() == 80;
        if (!polled)
            return false;
        page = MainDisp::instance().SSTab2()->widget(3) == chart ? QStringLiteral("page 3") : QString();
        page += QStringLiteral(", period ") + chart->XScaleTime();
        const DataModel &d = shared();
        // ChNoResp is 0 for a channel that answers, so three answering channels give "111".
        page += QStringLiteral(", answered %1%2%3").arg(!d.ChNoResp[0]).arg(!d.ChNoResp[3]).arg(!d.ChNoResp[5]);
        for (int i = 0; i < 8; ++i) {
            auto *name = chart->findChild<QLabel *>(QStringLiteral("lblName_%1").arg(i));
            auto *pv = chart->findChild<QLabel *>(QStringLiteral("lblPv_%1").arg(i));
            auto *svText = chart->findChild<QLabel *>(QStringLiteral("lblSv_%1").arg(i));
            // isHidden() looks at the label's own flag, not at whether its page is showing. A row
            // with only some labels hidden falls through and fails the comparison as text.
            if (name->isHidden() && pv->isHidden() && svText->isHidden()) {
                legend << QStringLiteral("%1 hidden").arg(i);
                continue;
            }
            legend << QStringLiteral("%1 %2 %3 %4 %5 %6")
                          .arg(i)
                          .arg(name->text(), pv->text(), svText->text(),
                               pv->palette().color(QPalette::WindowText).name(),
                               svText->palette().color(QPalette::WindowText).name());
        }
        return true;
    }));

    const auto colour = [](int c) { return QColor(rgbFromBgr(ChartValues::defaultColour(c))).name(); };
    QCOMPARE(page, QStringLiteral("page 3, period 10, answered 111"));
    // A repeated %1 takes the same colour twice, so channel 0 must show PV and SV alike. Channel 5
    // differs: its PV keeps the default while its SV takes the colour from the file.
    QCOMPARE(legend, (QStringList{
                         QStringLiteral("0 Ch01 250 300 %1 %1").arg(colour(0)),
                         QStringLiteral("1 hidden"),
                         QStringLiteral("2 hidden"),
                         QStringLiteral("3 Oven 4 123 150 %1 %2").arg(colour(3), colour(3)),
                         QStringLiteral("4 hidden"),
                         QStringLiteral("5 Ch06 -15 40 %1 %2").arg(colour(5), QColor(rgbFromBgr(0x00AA00)).name()),
                         QStringLiteral("6 hidden"),
                         QStringLiteral("7 hidden"),
                     }));
    // The start-up created the missing PV file beside the SV file it read.
    QVERIFY(ChartFile::exists(ChartFile::Pv));
}

QTEST_MAIN(TestChartPage)
#include "tst_chartpage.moc"
