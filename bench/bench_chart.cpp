// The trend chart with all 160 pens on: the median time of one sampling
// tick (every pen plotted) and of one repaint of the canvas, at the chart's
// own size and at the size of a full-screen window; then the resident
// memory after a long-axis sweep of all pens has drawn for a while.
// Targets: a tick within 0.25 ms, the memory under 80 MB.
//
//   bench_chart [ticks]      (default 3000)

#include "chart/chartcanvas.h"
#include "chart/chartfile.h"
#include "chart/chartstartup.h"
#include "chart/dorvikchartctl.h"
#include "frame/datamodel.h"
#include "frame/program.h"
#include "frame/prompt.h"
#include "frame/restext.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Both chart files with every pen on and the given axis.
void writeFiles(bool longAxis)
{
    QByteArray bytes(ChartFile::RecordCount * ChartFile::RecordSize, '\0');
    auto put = [&](int record, qint32 value) {
        qToLittleEndian<qint32>(value, bytes.data() + (record - 1) * ChartFile::RecordSize);
    };
    for (int c = 0; c < ChannelCount; ++c) {
        put(ChartFile::colourRecord(c), qint32(0x102030 * (c + 1) & 0xFFFFFF));
        put(ChartFile::flagRecord(c), 1);
    }
    put(ChartFile::XLongRecord, longAxis ? 1 : 0);
    put(ChartFile::PeriodRecord, 1);
    put(ChartFile::HighRecord, 400);
    put(ChartFile::LowRecord, 0);
    put(ChartFile::DivisionRecord, 4);
    for (ChartFile::Kind kind : { ChartFile::Pv, ChartFile::Sv }) {
        QFile file(ChartFile::path(kind));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
}

// The values of one refresh: every channel moves a little each sample.
void feed(Dorvik_ChartCtl &chart, int sample)
{
    for (int c = 0; c < ChannelCount; ++c) {
        chart.setPvCaption(c, QString::number(20 + (c * 7 + sample * 3) % 380) + QStringLiteral(".5"));
        chart.setSvCaption(c, QString::number(30 + (c * 11 + sample) % 360));
    }
}

void tick(Dorvik_ChartCtl &chart)
{
    QMetaObject::invokeMethod(chart.findChild<QTimer *>(QStringLiteral("timChart")), "timeout",
                              Qt::DirectConnection);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int ticks = argc > 1 ? std::max(10, atoi(argv[1])) : 3000;
    QTemporaryDir dir;
    Program::setFolder(dir.path());
    setResTextLanguage(ResLanguage::English);
    Prompt::answerMessages([](const Prompt::Message &) { return QMessageBox::Ok; });
    Prompt::hearBeeps([] {});

    const long before = residentKb();
    writeFiles(true);
    Dorvik_ChartCtl chart;
    chart.show();
    ChartStartup::system_init(chart);
    app.processEvents();

    chart.auto_run();
    std::vector<double> tickMs;
    QElapsedTimer t;
    for (int i = 0; i < ticks; ++i) {
        feed(chart, i);
        t.start();
        tick(chart);
        tickMs.push_back(t.nsecsElapsed() / 1e6);
        if (i % 50 == 0)
            app.processEvents();   // the window paints now and then, as it would
    }
    app.processEvents();
    const long running = residentKb();

    ChartCanvas *canvas = chart.picCanbus();
    auto repaintMs = [&](const QSize &size) {
        canvas->resize(size);
        app.processEvents();
        std::vector<double> ms;
        for (int i = 0; i < 200; ++i) {
            t.start();
            canvas->repaint();
            ms.push_back(t.nsecsElapsed() / 1e6);
        }
        return median(ms);
    };
    const QSize own = canvas->size();
    const double repaintOwn = repaintMs(own);
    const QSize screen(1880, 800);   // the canvas of a window filling a 1920 x 1080 screen
    const double repaintScreen = repaintMs(screen);
    canvas->resize(own);

    std::printf("chart tick, 160 pens, long axis:  median %.4f ms over %d ticks (target <= 0.25 ms)\n",
                median(tickMs), ticks);
    std::printf("canvas repaint %dx%d:             median %.4f ms\n", own.width(), own.height(), repaintOwn);
    std::printf("canvas repaint %dx%d:            median %.4f ms\n", screen.width(), screen.height(),
                repaintScreen);
    std::printf("resident memory: %.1f MB before the chart, %.1f MB with the chart running (target < 80 MB)\n",
                before / 1024.0, running / 1024.0);
    return 0;
}
