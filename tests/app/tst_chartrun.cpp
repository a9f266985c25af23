// The trend chart running in the program against tkv500-sim: a chart that
// was running at the last save starts by itself after the start-up read,
// plots the simulator's PV where the scale puts it, draws the stroke of a
// step, and Stop keeps the trace and saves the stopped state.

#include "app/maindisp.h"
#include "chart/chartcanvas.h"
#include "chart/chartfile.h"
#include "chart/chartvalues.h"
#include "chart/dorvikchartctl.h"
#include "display/bgrcolour.h"
#include "frame/datamodel.h"
#include "frame/restext.h"
#include "support/chartfixture.h"
#include "support/programfixture.h"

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

} // namespace

class TestChartRun : public QObject
{
    Q_OBJECT
private slots:
    void restartRunsTheChartOnTheSimulatorsPv();
};

void TestChartRun::restartRunsTheChartOnTheSimulatorsPv()
{
    ProgramFixture fx;
    resetChartValues();
    QVERIFY(fx.start(QStringLiteral(R"({"defaults": false, "channels": [
        {"channel": 0, "holdPv": true, "items": {"0080": 250, "0001": 300}}]})"), 2));

    // Saved while running: channel 0's PV pen, Y 400 to 0, 4 divisions, the
    // short axis, 1 s.
    QMap<int, qint32> records{ { ChartFile::XLongRecord, 0 },   { ChartFile::PeriodRecord, 1 },
                               { ChartFile::HighRecord, 400 },  { ChartFile::LowRecord, 0 },
                               { ChartFile::RunRecord, 1 },     { ChartFile::DivisionRecord, 4 } };
    for (int c = 0; c < ChannelCount; ++c)
        records[ChartFile::colourRecord(c)] = qint32(ChartValues::defaultColour(c));
    writeChartFile(ChartFile::Sv, ChartFixture::fileBytes(records));
    records[ChartFile::flagRecord(0)] = 1;
    writeChartFile(ChartFile::Pv, ChartFixture::fileBytes(records));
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

QTEST_MAIN(TestChartRun)
#include "tst_chartrun.moc"
