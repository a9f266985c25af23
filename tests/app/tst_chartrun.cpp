// The trend chart running in the program against tkv500-sim: a chart that
// was running at the last save starts by itself after the start-up read,
// plots the simulator's PV where the scale puts it, draws the stroke of a
// step, and Stop keeps the trace and saves the stopped state; a new Y low
// entered after Stop clears the trace under the new scale texts.

#include "app/maindisp.h"
#include "chart/chartcanvas.h"
#include "chart/chartfile.h"
#include "chart/chartvalues.h"
#include "chart/dorvikchartctl.h"
#include "chart/setting3disp.h"
#include "display/bgrcolour.h"
#include "frame/datamodel.h"
#include "frame/restext.h"
#include "support/chartfixture.h"
#include "support/programfixture.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

constexpr quint32 Red = 0x0000FF;   // channel 0's pen

// Whether the pen colour shows within one pixel of the height y, in the
// pixel column of canvas x.
bool showsAt(const ChartCanvas &canvas, int x, int y)
{
    const QPoint p = canvas.pixelOf(x, y);
    for (int dy = -1; dy <= 1; ++dy) {
        const QPoint q(p.x(), p.y() + dy);
        if (canvas.image().rect().contains(q) && canvas.image().pixel(q) == (rgbFromBgr(Red) | 0xFF000000u))
            return true;
    }
    return false;
}

void writeChartFile(ChartFile::Kind kind, const QByteArray &bytes)
{
    QFile file(ChartFile::path(kind));
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

ChartFile::Records readChartFile(ChartFile::Kind kind)
{
    QFile file(ChartFile::path(kind));
    return ChartFile::Records(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
}

// Chart files saved while running: channel 0's PV pen, Y 400 to 0, 4
// divisions, the short axis, 1 s.
void saveRunningChart()
{
    QMap<int, qint32> records{ { ChartFile::XLongRecord, 0 },   { ChartFile::PeriodRecord, 1 },
                               { ChartFile::HighRecord, 400 },  { ChartFile::LowRecord, 0 },
                               { ChartFile::RunRecord, 1 },     { ChartFile::DivisionRecord, 4 } };
    for (int c = 0; c < ChannelCount; ++c)
        records[ChartFile::colourRecord(c)] = qint32(ChartValues::defaultColour(c));
    writeChartFile(ChartFile::Sv, ChartFixture::fileBytes(records));
    records[ChartFile::flagRecord(0)] = 1;
    writeChartFile(ChartFile::Pv, ChartFixture::fileBytes(records));
}

// What the canvas holds: channel 0's trace, the grey grid, the black frame.
QString canvasHolds(const Dorvik_ChartCtl &chart)
{
    const QImage &image = chart.picCanbus()->image();
    int pen = 0, grey = 0, black = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            pen += p == (rgbFromBgr(Red) | 0xFF000000u) ? 1 : 0;
            grey += p == qRgb(0xC0, 0xC0, 0xC0) ? 1 : 0;
            black += p == qRgb(0, 0, 0) ? 1 : 0;
        }
    }
    return QStringLiteral("%1, %2, %3")
        .arg(pen > 0 ? "trace" : "no trace", grey > 0 ? "grid" : "no grid", black > 0 ? "frame" : "no frame");
}

} // namespace

class TestChartRun : public QObject
{
    Q_OBJECT
private slots:
    void restartRunsTheChartOnTheSimulatorsPv();
    void newLowAfterStopClearsTheTrace();
};

void TestChartRun::restartRunsTheChartOnTheSimulatorsPv()
{
    ProgramFixture fx;
    resetChartValues();
    QVERIFY(fx.start(QStringLiteral(R"({"defaults": false, "channels": [
        {"channel": 0, "holdPv": true, "items": {"0080": 250, "0001": 300}}]})"), 2));

    saveRunningChart();
    // A second of the record period lasts 50 ms here.
    Dorvik_ChartCtl::setSecondLength(50);

    enum Step { Starting, Plotting, Stepped } step = Starting;
    QString runPanel, stopPanel, result;
    int steppedAt = 0;
    const bool done = fx.run([&] {
        Dorvik_ChartCtl *chart = MainDisp::instance().Dorvik_ChartCtl1();
        if (step == Starting) {
            if (!chart || chart->Running() == 0)
                return false;
            runPanel = MainDisp::instance().panelText(3);
            step = Plotting;
        }
        if (step == Plotting) {
            if (chart->sweep().XPos < 150)
                return false;
            fx.sim.command(QStringLiteral("set 0 0080 015E"));   // PV 350
            steppedAt = chart->sweep().XPos;
            step = Stepped;
            return false;
        }
        if (chart->PvVal(0) != QLatin1String("350") || chart->sweep().XPos < steppedAt + 20 * 15)
            return false;
        chart->findChild<QPushButton *>(QStringLiteral("cmdStop"))->click();
        stopPanel = MainDisp::instance().panelText(3);
        const ChartCanvas &canvas = *chart->picCanbus();
        const int reached = chart->sweep().XPos;
        // 250 at y 1425 up to the step, 350 at y 475 after it, one
        // stroke between them, nothing beyond the last sample.
        QStringList found;
        found << (showsAt(canvas, 0, 1425) && showsAt(canvas, 90, 1425) ? "250" : "no 250");
        found << (showsAt(canvas, reached, 475) ? "350" : "no 350");
        int strokes = 0;
        for (int x = 0; x <= reached; x += 15)
            strokes += showsAt(canvas, x, 950) && showsAt(canvas, x, 1200) ? 1 : 0;
        found << QStringLiteral("%1 stroke").arg(strokes);
        bool beyond = false;
        for (int x = reached + 30; x < ChartCanvas::Width; x += 15)
            beyond = beyond || showsAt(canvas, x, 475) || showsAt(canvas, x, 1425);
        found << (beyond ? "beyond" : "nothing beyond");
        result = found.join(QLatin1String(", "));
        return true;
    });
    Dorvik_ChartCtl::setSecondLength(1000);
    QVERIFY(done);

    QCOMPARE(runPanel, ResText(21));
    QCOMPARE(result, QStringLiteral("250, 350, 1 stroke, nothing beyond"));
    QCOMPARE(stopPanel, ResText(20));
    for (ChartFile::Kind kind : { ChartFile::Pv, ChartFile::Sv }) {
        const ChartFile::Records r = readChartFile(kind);
        QCOMPARE(r.value32(ChartFile::XLongRecord), 0);
        QCOMPARE(r.value32(ChartFile::PeriodRecord), 1);
        QCOMPARE(r.value16(ChartFile::RunRecord), qint16(0));
    }
}

void TestChartRun::newLowAfterStopClearsTheTrace()
{
    ProgramFixture fx;
    resetChartValues();
    QVERIFY(fx.start(QStringLiteral(R"({"defaults": false, "channels": [
        {"channel": 0, "holdPv": true, "items": {"0080": 250, "0001": 300}}]})"), 2));
    saveRunningChart();
    Dorvik_ChartCtl::setSecondLength(50);

    // Seen while running, then after Stop, then after the new low.
    QString traced, stopped, lowered;
    QStringList scaleTexts;
    const bool done = fx.run([&] {
        Dorvik_ChartCtl *chart = MainDisp::instance().Dorvik_ChartCtl1();
        if (!chart || chart->Running() == 0 || chart->PvVal(0) != QLatin1String("250")
            || chart->sweep().XPos < 150)
            return false;
        traced = canvasHolds(*chart);
        chart->findChild<QPushButton *>(QStringLiteral("cmdStop"))->click();
        stopped = canvasHolds(*chart);
        // Low 100 in the Y-limit dialog, as the operator enters it.
        QTest::mouseClick(chart->findChild<QLabel *>(QStringLiteral("lblSL")), Qt::LeftButton);
        if (Setting3_Disp *dialog = chart->yLimitDialog()) {
            for (int digit : { 1, 0, 0 })
                dialog->Ten_key_Click(digit);
            dialog->Command3_Click();
        }
        lowered = canvasHolds(*chart);
        for (int i = 0; i < Dorvik_ChartCtl::YScaleTexts; ++i)
            scaleTexts << chart->findChild<QLabel *>(QStringLiteral("lblYscal_%1").arg(i))->text();
        return true;
    });
    Dorvik_ChartCtl::setSecondLength(1000);
    QVERIFY(done);

    QCOMPARE(traced, QStringLiteral("trace, grid, frame"));
    QCOMPARE(stopped, QStringLiteral("trace, grid, frame"));
    QCOMPARE(scaleTexts, (QStringList{ "400", "250", "100" }));
    QCOMPARE(lowered, QStringLiteral("no trace, grid, frame"));
    for (ChartFile::Kind kind : { ChartFile::Pv, ChartFile::Sv })
        QCOMPARE(readChartFile(kind).value32(ChartFile::LowRecord), 100);
}

QTEST_MAIN(TestChartRun)
#include "tst_chartrun.moc"
