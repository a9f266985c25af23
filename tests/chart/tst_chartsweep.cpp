// The chart's axes and sweep: the grid and scale texts, where a value is
// plotted, Start, Stop and the end of a sweep with their records, the scale
// controls and the Y-limit dialog.

#include "chart/chartcanvas.h"
#include "chart/chartstartup.h"
#include "chart/chartsweep.h"
#include "chart/chartvalues.h"
#include "chart/dorvikchartctl.h"
#include "chart/setting3disp.h"
#include "chart/updown.h"
#include "display/bgrcolour.h"
#include "frame/datamodel.h"
#include "frame/restext.h"
#include "support/chartfixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

using Records = QMap<int, qint32>;

// Colours are held in BGR order, red in the low byte, so 0x0000FF is red. rgbFromBgr must turn
// them round before they are compared with an image pixel; Grey reads the same in either order.
constexpr quint32 Red = 0x0000FF;     // palette entry 0: channel 0's pens
constexpr quint32 Grey = 0xC0C0C0;

// Finds a descendant of the parent by type and object name, at any depth. A missing name ends the
// whole run through qFatal instead of failing one check, so callers use the result without a null
// check. Without a type argument the match is on any QWidget.
template <typename T = QWidget>
T *child(const QObject &parent, const QString &name)
{
    T *w = parent.findChild<T *>(name);
    if (!w)
        qFatal("no control %s", qPrintable(name));
    return w;
}

QString label(const Dorvik_ChartCtl &chart, const QString &name)
{
    return child<QLabel>(chart, name)->text();
}

// Reads a numbered row of labels: "lblYscal" with count 3 gives the texts of lblYscal_0,
// lblYscal_1 and lblYscal_2, in that order.
QStringList texts(const Dorvik_ChartCtl &chart, const char *name, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << label(chart, QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
    return list;
}

// The pixel at a canvas point. The position is clamped to the image, because QImage::pixel gives
// no valid colour outside it.
QRgb pixel(const ChartCanvas &canvas, int x, int y)
{
    const QPoint p = canvas.pixelOf(x, y);
    return canvas.image().pixel(qBound(0, p.x(), canvas.image().width() - 1),
                                qBound(0, p.y(), canvas.image().height() - 1));
}

// Whether the colour shows within one pixel of the canvas point (in its
// own pixel column when across is 0: neighbouring samples of the short
// axis lie one pixel apart at the chart's size).
bool showsNear(const ChartCanvas &canvas, int x, int y, quint32 bgr, int across = 1)
{
    const QPoint p = canvas.pixelOf(x, y);
    // The colour is compared with full alpha set, since QImage::pixel returns it for an opaque
    // image. Neighbours that fall outside the image are skipped, so a point on the edge is tested
    // with the pixels that exist.
    const QImage &image = canvas.image();
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -across; dx <= across; ++dx) {
            const QPoint q = p + QPoint(dx, dy);
            if (image.rect().contains(q) && image.pixel(q) == (rgbFromBgr(bgr) | 0xFF000000u))
                return true;
        }
    }
    return false;
}

// Whether the colour shows anywhere from pixel column x on.
bool showsFrom(const ChartCanvas &canvas, int column, quint32 bgr)
{
    // A negative column counts as 0, and a column past the right edge leaves nothing to scan and
    // gives false. Any one matching pixel is enough, so a test that expects false proves the whole
    // area free of that colour.
    const QImage &image = canvas.image();
    for (int y = 0; y < image.height(); ++y)
        for (int x = qMax(0, column); x < image.width(); ++x)
            if (image.pixel(x, y) == (rgbFromBgr(bgr) | 0xFF000000u))
                return true;
    return false;
}

// A chart made by the start-up from files with the pens given on, the
// shared records as given; the canvas at the chart's size.
struct Chart
{
    // The fixture must be declared before the Chart, so that it outlives it. The control is
    // already constructed when this body runs; the files are written next, and system_init comes
    // last to set the control up from them. QVERIFY returns from the constructor on failure, which
    // would leave the start-up undone.
    explicit Chart(ChartFixture &fx, const QList<int> &pvPens = { 0 }, const QMap<int, qint32> &shared = {})
    {
        // The defaults behind the tests: short axis (81), period 1 s (82), Y from 400 (83) down to
        // 0 (84) and 4 divisions (170). Entries of the shared map replace these or add to them.
        QMap<int, qint32> records{ { 81, 0 }, { 82, 1 }, { 83, 400 }, { 84, 0 }, { 170, 4 } };
        for (auto it = shared.cbegin(); it != shared.cend(); ++it)
            records[it.key()] = it.value();
        // The channel colours go in after the shared records, so a test cannot change them through
        // the map.
        for (int c = 0; c < ChannelCount; ++c)
            records[c + 1] = qint32(ChartValues::defaultColour(c));
        // The PV file is the common records plus a 1 for each pen that is on, channel 0 at record
        // 85. The SV file gets no pens; a test that needs one selects it through the controls.
        QMap<int, qint32> pv = records;
        for (int c : pvPens)
            pv[c + 85] = 1;
        fx.writeFile(ChartFile::Pv, ChartFixture::fileBytes(pv));
        fx.writeFile(ChartFile::Sv, ChartFixture::fileBytes(records));
        ctl.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ctl));
        // Messages from before the start-up are dropped, so the counts in the tests cover the
        // start-up and what follows it.
        fx.messages.clear();
        ChartStartup::system_init(ctl);
    }
    ChartCanvas &canvas() { return *ctl.picCanbus(); }
    // QPushButton::click does nothing on a disabled button, so a click while the button is locked
    // has no effect and reports no error.
    void click(const char *name) { child<QPushButton>(ctl, QLatin1String(name))->click(); }
    Dorvik_ChartCtl ctl;
};

} // namespace

// Qt Test runs a function once for each row of its _data partner. The chart tests build their own
// fixture and control, so rows share no records; positions and emptyTextBreaksTheTrace use a bare
// ChartSweep. The length of a second and the beep hook are static and outlive a test, so a test
// that changes them sets them back.
class TestChartSweep : public QObject
{
    Q_OBJECT
private slots:
    void positions_data();
    void positions();
    void emptyTextBreaksTheTrace();
    void scaleSet_data();
    void scaleSet();
    void samplesLieOnTheirGridLines_data();
    void samplesLieOnTheirGridLines();
    void newAxesClearTheTrace_data();
    void newAxesClearTheTrace();
    void startPlotsAndStopKeepsTheTrace();
    void startWithoutPens();
    void sweepEndsByItself();
    void autoRunRestartsASweep();
    void autoRunWithoutPensStaysStopped();
    void scaleControls_data();
    void scaleControls();
    void spinnersFollowTheirLabels();
    void yLimitDialog_data();
    void yLimitDialog();
    void yLimitDialogAtStart();
};

void TestChartSweep::positions_data()
{
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("low");
    QTest::addColumn<QString>("previous");   // empty: the first sample
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("y0");
    QTest::addColumn<int>("y");

    // The scale is 3800 units high with 0 at the top. For 400 to 0 one value unit is 9.5 canvas
    // units, so 200 lies at 3800 - 1900 = 1900.
    QTest::newRow("middle") << 400 << 0 << "" << "200" << 1900 << 1900;
    QTest::newRow("at the high") << 400 << 0 << "" << "400" << 0 << 0;
    // Off the scale, the two ends of a stroke are limited differently: y0 stops just outside the
    // canvas at -1 or 3801, while y is brought inside to 1 or 3792. For a first sample both come
    // from the same value.
    QTest::newRow("above the high") << 400 << 0 << "" << "401" << -1 << 1;
    // The exact position of the low is 3800; it is moved up to 3792, where the black bottom line
    // is drawn.
    QTest::newRow("at the low moves up") << 400 << 0 << "" << "0" << 3792 << 3792;
    QTest::newRow("below the low") << 400 << 0 << "" << "-5" << 3801 << 3792;
    QTest::newRow("stroke from the previous") << 400 << 0 << "250" << "350" << 1425 << 475;
    // 212.5 gives 3800 - 2018.75 = 1781.25, and the fraction is dropped.
    QTest::newRow("decimal text") << 400 << 0 << "" << "212.5" << 1781 << 1781;
    QTest::newRow("not a number is 0") << 400 << 0 << "" << "abc" << 3792 << 3792;
    // With the high at or below the low there is no usable span to divide by. The value is then
    // only compared with the high: above it the sample goes to 1, otherwise to 3792.
    QTest::newRow("high below low, above") << 0 << 400 << "" << "200" << 1 << 1;
    QTest::newRow("high below low, not above") << 0 << 400 << "" << "-10" << 3792 << 3792;
    QTest::newRow("high equal to low, at it") << 100 << 100 << "" << "100" << 3792 << 3792;
    QTest::newRow("high equal to low, above") << 100 << 100 << "50" << "150" << 3792 << 1;
    // A huge previous value must be limited before it becomes an integer, since 1e300 fits in
    // none. It ends at -1 like any other value above the high.
    QTest::newRow("previous far off the scale") << 400 << 0 << "1e300" << "200" << -1 << 1900;
}

void TestChartSweep::positions()
{
    QFETCH(int, high);
    QFETCH(int, low);
    QFETCH(QString, previous);
    QFETCH(QString, value);
    QFETCH(int, y0);
    QFETCH(int, y);

    ChartSweep sweep;
    sweep.setScale(qint16(high), qint16(low));
    ChartSweep::Pen pen;
    // A stroke needs a sample before it. The first plot leaves its text in the pen, and the count
    // is set by hand to mark that a sample has passed; with the count at 0 the stroke would start
    // at the value itself.
    if (!previous.isEmpty()) {
        sweep.plot(previous, pen);
        sweep.SampleCount = 1;
    }
    const ChartSweep::Sample s = sweep.plot(value, pen);
    QVERIFY(s.drawn);
    QCOMPARE(s.y0, y0);
    QCOMPARE(s.y, y);
    // The pen keeps the text and not the position, so the stroke's start is worked out again from
    // the text at the next sample.
    QCOMPARE(pen.previous, value);
}

void TestChartSweep::emptyTextBreaksTheTrace()
{
    ChartSweep sweep;
    sweep.setScale(400, 0);
    ChartSweep::Pen pen;
    sweep.plot(QStringLiteral("100"), pen);
    sweep.SampleCount = 1;
    // No set value now: nothing drawn, no stroke from 0 or to it.
    QVERIFY(!sweep.plot(QString(), pen).drawn);
    sweep.SampleCount = 2;
    // The empty text took the place of 100 in the pen, so 300 starts afresh at 3800 - 2850 = 950
    // for both ends. A stroke from the older 100 would have given y0 = 2850.
    const ChartSweep::Sample s = sweep.plot(QStringLiteral("300"), pen);
    QVERIFY(s.drawn);
    QCOMPARE(s.y, 950);
    QCOMPARE(s.y0, 950);
}

void TestChartSweep::scaleSet_data()
{
    QTest::addColumn<Records>("records");
    QTest::addColumn<QStringList>("yTexts");
    QTest::addColumn<QStringList>("xTexts");
    QTest::addColumn<QList<int>>("greyLines");
    QTest::addColumn<int>("interval");

    // A vertical grid line stands every 900 units, which is 60 samples of 15 units on the short
    // axis. At 5 s that is 300 s, shown as 5, so the texts count minutes.
    QTest::newRow("short, 5 s, 4 divisions")
        << QMap<int, qint32>{ { 81, 0 }, { 82, 5 } } << QStringList{ "400", "200", "0" }
        << QStringList{ "0", "5", "10", "15", "20", "25", "30", "35", "40", "45", "50" }
        << QList<int>{ 950, 1900, 2850 } << 5000;
    // The long axis shows 15 times the short one's texts: 5 becomes 75. The grid step is 3800 / 3
    // cut to 1266, and the second line is twice that, 2532.
    QTest::newRow("long, 5 s, 3 divisions")
        << QMap<int, qint32>{ { 81, 1 }, { 82, 5 }, { 170, 3 } } << QStringList{ "400", "200", "0" }
        << QStringList{ "0", "75", "150", "225", "300", "375", "450", "525", "600", "675", "750" }
        << QList<int>{ 1266, 2532 } << 5000;
    // The step is cut to a whole number before it is multiplied: 3800 / 7 gives 542, so the sixth
    // line is at 3252 and not at 3257. The middle text is the mean of the limits, (450 - 200) / 2
    // = 125.
    QTest::newRow("450 to -200, 7 divisions")
        << QMap<int, qint32>{ { 83, 450 }, { 84, -200 }, { 170, 7 } } << QStringList{ "450", "125", "-200" }
        << QStringList{ "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10" }
        << QList<int>{ 542, 1084, 1626, 2168, 2710, 3252 } << 1000;
    QTest::newRow("middle with a half") << QMap<int, qint32>{ { 83, 425 }, { 84, 0 } }
                                        << QStringList{ "425", "212.5", "0" }
                                        << QStringList{ "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10" }
                                        << QList<int>{ 950, 1900, 2850 } << 1000;
}

void TestChartSweep::scaleSet()
{
    // The alias is needed here: the comma in QMap<int, qint32> would split the macro's argument in
    // two.
    QFETCH(Records, records);
    QFETCH(QStringList, yTexts);
    QFETCH(QStringList, xTexts);
    QFETCH(QList<int>, greyLines);
    QFETCH(int, interval);

    ChartFixture fx;
    Chart chart(fx, {}, records);
    QCOMPARE(texts(chart.ctl, "lblYscal", 3), yTexts);
    QCOMPARE(texts(chart.ctl, "lblXscal", 11), xTexts);
    QCOMPARE(chart.ctl.Charttime(), interval);
    QCOMPARE(chart.ctl.findChild<QTimer *>(QStringLiteral("timChart"))->interval(), interval);

    ChartCanvas &canvas = chart.canvas();
    // Grey lines at their heights, white between them, the black frame.
    for (int y : greyLines)
        QVERIFY2(showsNear(canvas, 450, y, Grey), qPrintable(QString::number(y)));
    // x = 450 is midway between two vertical lines, and half the first height is midway between
    // the top and the first grey line, so this point should be bare background.
    QCOMPARE(pixel(canvas, 450, greyLines.first() / 2), qRgb(255, 255, 255));
    QVERIFY(showsNear(canvas, 450, 3792, 0x000000));
    QVERIFY(showsNear(canvas, 8992, 400, 0x000000));
    // The nine inner vertical lines. y = 300 lies above the first horizontal line of every row,
    // the highest being at 542, so a grey pixel found here belongs to a vertical line.
    for (int x = 900; x <= 8100; x += 900)
        QVERIFY2(showsNear(canvas, x, 300, Grey), qPrintable(QString::number(x)));
}

void TestChartSweep::samplesLieOnTheirGridLines_data()
{
    QTest::addColumn<int>("divisions");
    QTest::addColumn<QSize>("size");

    // Grid and samples are scaled to pixels by the same canvas, and a difference in rounding would
    // show only at some sizes. Hence sizes above and below the default, some of them odd, each
    // with each number of divisions.
    const QList<QSize> sizes{ QSize(600, 253), QSize(300, 120), QSize(997, 411), QSize(1600, 900) };
    for (int n : { 3, 4, 7, 10 }) {
        for (const QSize &size : sizes)
            QTest::addRow("%d divisions, %dx%d", n, size.width(), size.height()) << n << size;
    }
}

void TestChartSweep::samplesLieOnTheirGridLines()
{
    QFETCH(int, divisions);
    QFETCH(QSize, size);

    // Y 3800 to 0: one value unit per canvas unit, so the value 3800 - y
    // lies at y. Pen c (in its palette colour) stands at grey level c + 1;
    // the last pen at 0 lies on the black line.
    const int step = 3800 / divisions;
    QList<int> levels;
    for (int k = 1; k < divisions; ++k)
        levels << step * k;
    levels << ChartSweep::Bottom;
    Records records{ { 83, 3800 }, { 84, 0 }, { 170, divisions } };
    QList<int> pens;
    for (int c = 0; c < levels.size(); ++c)
        pens << c;
    ChartFixture fx;
    Chart chart(fx, pens, records);
    chart.canvas().resize(size);
    // For the level 542 the caption is 3258, and 3800 - 3258 is 542 again. The bottom level gets
    // 0, which plots at 3800 and is moved to the black line.
    for (int c = 0; c < levels.size(); ++c)
        chart.ctl.setPvCaption(c, QString::number(levels[c] == ChartSweep::Bottom ? 0 : 3800 - levels[c]));
    chart.click("cmdRUN");   // the first sample at x = 0
    chart.click("cmdStop");

    // The rows of the grid, read where no sample lies, against the rows of
    // the samples in the first pixel column.
    const QImage &image = chart.canvas().image();
    QCOMPARE(image.size(), size);
    // The column is half-way to the first vertical line. The only sample is at x = 0, so grey and
    // black pixels here come from the horizontal lines alone.
    const int gridColumn = chart.canvas().pixelOf(450, 0).x();
    QList<int> gridRows;
    for (int row = 0; row < image.height(); ++row) {
        const QRgb p = image.pixel(gridColumn, row);
        if (p == (rgbFromBgr(Grey) | 0xFF000000u) || p == qRgb(0, 0, 0))
            gridRows << row;
    }
    // One row per level is expected, so a line two pixels thick or two merged lines fail here. The
    // check also keeps gridRows[c] in range below. Both lists run from top to bottom, which lets
    // the index pair them.
    QCOMPARE(gridRows.size(), levels.size());
    for (int c = 0; c < levels.size(); ++c) {
        QList<int> sampleRows;
        for (int row = 0; row < image.height(); ++row) {
            if (image.pixel(0, row) == (rgbFromBgr(chartValues().ChartPvColor[c]) | 0xFF000000u))
                sampleRows << row;
        }
        // The match is exact: a sample that is one row off, covers two rows or is missing fails.
        QVERIFY2(sampleRows == QList<int>{ gridRows[c] },
                 qPrintable(QStringLiteral("level %1: sample rows %2, grid row %3")
                                .arg(levels[c])
                                .arg(sampleRows.isEmpty() ? QStringLiteral("none") : QString::number(sampleRows.first()))
                                .arg(gridRows[c])));
    }
}

void TestChartSweep::newAxesClearTheTrace_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("traceKept");
    QTest::addColumn<QStringList>("yTexts");
    QTest::addColumn<QString>("xText1");   // under the first vertical grid line

    // The chart: Y 400 to 0, 4 divisions, the short axis, 1 s.
    const QStringList same{ "400", "200", "0" };
    // The first word picks the call and the last word is its value; traceKept is false where the
    // axes end up different from those the trace was drawn on.
    QTest::newRow("YScaleHigh 600") << "high 600" << false << QStringList{ "600", "300", "0" } << "1";
    QTest::newRow("YScaleHigh unchanged") << "high 400" << true << same << "1";
    QTest::newRow("YScaleLow 100") << "low 100" << false << QStringList{ "400", "250", "100" } << "1";
    QTest::newRow("Y-limit dialog, low 100") << "dialog low 100" << false << QStringList{ "400", "250", "100" }
                                             << "1";
    QTest::newRow("Y-limit dialog, refused") << "dialog low 500" << true << same << "1";
    QTest::newRow("long axis") << "long" << false << same << "15";
    QTest::newRow("short axis again") << "short" << true << same << "1";
    QTest::newRow("record period, then a redraw") << "period 2" << false << same << "2";
    QTest::newRow("divisions, then a redraw") << "divisions 5" << false << same << "1";
}

void TestChartSweep::newAxesClearTheTrace()
{
    QFETCH(QString, change);
    QFETCH(bool, traceKept);
    QFETCH(QStringList, yTexts);
    QFETCH(QString, xText1);

    ChartFixture fx;
    Chart chart(fx);
    Dorvik_ChartCtl &ctl = chart.ctl;
    ctl.setPvCaption(0, QStringLiteral("250"));
    chart.click("cmdRUN");
    chart.click("cmdStop");
    // Without this check, a trace that was not drawn at all would pass the rows that expect it
    // gone. 250 lies at 3800 - 2375 = 1425.
    QVERIFY(showsNear(chart.canvas(), 0, 1425, Red));

    const QStringList words = change.split(QLatin1Char(' '));
    const QString value = words.last();
    if (words.first() == QLatin1String("high")) {
        QVERIFY(ctl.setYScaleHigh(value));
    } else if (words.first() == QLatin1String("low")) {
        QVERIFY(ctl.setYScaleLow(value));
    } else if (words.first() == QLatin1String("dialog")) {
        QTest::mouseClick(child(ctl, QStringLiteral("lblSL")), Qt::LeftButton);
        for (QChar k : value)
            ctl.yLimitDialog()->Ten_key_Click(k.digitValue());
        ctl.yLimitDialog()->Command3_Click();
    } else if (change == QLatin1String("long")) {
        ctl.setXScaleLong(true);
    } else if (change == QLatin1String("short")) {
        ctl.setXScaleShort(true);
    } else if (words.first() == QLatin1String("period")) {
        // Only the label until something redraws the axes.
        ctl.setXScaleTime(value);
        QVERIFY(showsNear(chart.canvas(), 0, 1425, Red));
        // The high is the one already set, which by itself keeps the trace (row "YScaleHigh
        // unchanged"). Here it makes the chart redraw its axes, and the new period is what clears
        // the trace.
        ctl.setYScaleHigh(QStringLiteral("400"));
    } else if (words.first() == QLatin1String("divisions")) {
        ctl.setYScaleDivision(value);
        QVERIFY(showsNear(chart.canvas(), 0, 1425, Red));
        ctl.setYScaleHigh(QStringLiteral("400"));
    }

    QCOMPARE(showsFrom(chart.canvas(), 0, Red), traceKept);
    QCOMPARE(texts(ctl, "lblYscal", 3), yTexts);
    QCOMPARE(label(ctl, "lblXscal_1"), xText1);
    // The grid of the axes shown, whether the trace went or stayed.
    QVERIFY(showsNear(chart.canvas(), 450, 3792, 0x000000));
    QVERIFY(showsNear(chart.canvas(), 900, 300, Grey));
    // The first grey line shows which number of divisions was drawn: 3800 / 5 = 760, or 3800 / 4 =
    // 950.
    QVERIFY(showsNear(chart.canvas(), 450, change == QLatin1String("divisions 5") ? 760 : 950, Grey));
}

void TestChartSweep::startPlotsAndStopKeepsTheTrace()
{
    ChartFixture fx;
    Chart chart(fx);
    Dorvik_ChartCtl &ctl = chart.ctl;
    QStringList runStates;
    connect(&ctl, &Dorvik_ChartCtl::runStateChanged, [&](const QString &t) { runStates << t; });
    int beeps = 0;
    // The hook is static and refers to the local counter, so it is taken off again at the end of
    // the test.
    Prompt::hearBeeps([&] { ++beeps; });

    ctl.setPvCaption(0, QStringLiteral("250"));
    chart.click("cmdRUN");
    QCOMPARE(ctl.Running(), qint16(1));
    QCOMPARE(label(ctl, "lblMsg"), ResText(21));
    QCOMPARE(runStates, QStringList{ ResText(21) });
    QCOMPARE(fx.record16(ChartFile::Pv, 166), qint16(1));
    QCOMPARE(fx.record16(ChartFile::Sv, 166), qint16(1));
    // What a running sweep locks. The same list is checked again after Stop, so each control must
    // come back. isEnabled is also false for a control inside a disabled frame.
    const QStringList locked{ "frmXScale", "optShort", "optLong",  "lblChartSpeed", "lblSec",
                              "lblChartitv", "updChartitv", "frmYScale", "lblHi", "lblLo",
                              "updSH", "updSL", "lblSH", "lblSL", "Lbl_Y",
                              "UpDown1", "Label2", "frmChartsel", "cmdChartsel", "cmdRUN" };
    for (const QString &name : locked)
        QVERIFY2(!child(ctl, name)->isEnabled(), qPrintable(name));
    QVERIFY(child(ctl, QStringLiteral("cmdStop"))->isEnabled());

    // The immediate tick at x = 0, then the timer's (a second lasting
    // 20 ms here): x = 15, 30, ...
    QCOMPARE(ctl.sweep().XPos, qint16(0));
    Dorvik_ChartCtl::setSecondLength(20);
    // The sweep is already running, so the period is set again after the second was shortened.
    // sweepEndsByItself shortens it before Start and needs no such call.
    ctl.setCharttime(1000);
    QTRY_VERIFY_WITH_TIMEOUT(ctl.sweep().XPos >= 60, 5000);
    const int reached = ctl.sweep().XPos;
    for (int x = 0; x <= reached; x += 15)
        QVERIFY2(showsNear(chart.canvas(), x, 1425, Red), qPrintable(QString::number(x)));
    QVERIFY(!showsNear(chart.canvas(), 0, 1900, Red));
    // Nothing may be drawn right of the last sample; the two extra pixels leave room for the
    // sample's own column and rounding.
    QVERIFY(!showsFrom(chart.canvas(), chart.canvas().pixelOf(reached, 0).x() + 2, Red));

    // A step of the PV: a stroke from 250 up to 350 at the next sample.
    const int before = ctl.sweep().XPos;
    ctl.setPvCaption(0, QStringLiteral("350"));
    QTRY_VERIFY_WITH_TIMEOUT(ctl.sweep().XPos > before, 3000);
    // The column is fixed from the old position and not read from XPos, because several ticks may
    // have passed by the time the wait ends.
    const int x = before + 15;
    for (int y : { 475, 800, 1200, 1425 })
        QVERIFY2(showsNear(chart.canvas(), x, y, Red), qPrintable(QString::number(y)));
    // Across is 0 here: the columns of x - 15 and x are neighbours, and a tolerance of one pixel
    // would find the new stroke itself.
    QVERIFY(!showsNear(chart.canvas(), x - 15, 800, Red, 0));
    // The length is static, so it is put back for the tests that follow.
    Dorvik_ChartCtl::setSecondLength(1000);

    chart.click("cmdStop");
    QCOMPARE(ctl.Running(), qint16(0));
    QCOMPARE(label(ctl, "lblMsg"), ResText(20));
    for (ChartFile::Kind kind : { ChartFile::Pv, ChartFile::Sv }) {
        // Stop stores the axis and the period in both files and sets the run record back to 0.
        QCOMPARE(fx.record32(kind, 81), 0);
        QCOMPARE(fx.record32(kind, 82), 1);
        QCOMPARE(fx.record16(kind, 166), qint16(0));
    }
    for (const QString &name : locked)
        QVERIFY2(child(ctl, name)->isEnabled(), qPrintable(name));
    QVERIFY(fx.messages.isEmpty());
    QCOMPARE(beeps, 0);
    // The trace stays, across a resize too, and nothing more is drawn.
    const int stoppedAt = ctl.sweep().XPos;
    // Longer than one full period of 1 s, so a timer still running would have moved XPos.
    QTest::qWait(1200);
    QCOMPARE(ctl.sweep().XPos, stoppedAt);
    QVERIFY(showsNear(chart.canvas(), 0, 1425, Red));
    chart.canvas().resize(chart.canvas().size() * 2);
    QVERIFY(showsNear(chart.canvas(), 0, 1425, Red));
    QVERIFY(showsNear(chart.canvas(), x, 800, Red));

    // A second Stop does nothing.
    fx.writeFile(ChartFile::Pv, QByteArray());
    chart.click("cmdStop");
    // The file was emptied just before the click, so a Stop that stored its records again would
    // leave bytes in it.
    QVERIFY(fx.fileBytes(ChartFile::Pv).isEmpty());
    Prompt::hearBeeps({});
}

void TestChartSweep::startWithoutPens()
{
    ChartFixture fx;
    // The empty list is given on purpose: leaving the argument out would turn channel 0's pen on.
    Chart chart(fx, {});
    const QByteArray before = fx.fileBytes(ChartFile::Pv);
    chart.click("cmdRUN");
    QCOMPARE(chart.ctl.Running(), qint16(0));
    QCOMPARE(fx.messages.size(), 1);
    QCOMPARE(fx.messages.first().text, ResText(714));
    // The file is compared byte for byte, so a refused Start must not even store the run record.
    QCOMPARE(fx.fileBytes(ChartFile::Pv), before);
    QCOMPARE(label(chart.ctl, "lblMsg"), ResText(20));
    QVERIFY(child(chart.ctl, QStringLiteral("cmdRUN"))->isEnabled());
    QVERIFY(!showsFrom(chart.canvas(), 0, Red));
}

void TestChartSweep::sweepEndsByItself()
{
    ChartFixture fx;
    // Only an SV pen, on channel 3, which answers; channel 0's PV pen does
    // not answer.
    Chart chart(fx, { 0 });
    // Set after the start-up. Channel 0's pen stays selected but must draw nothing, although its
    // caption holds a value.
    shared().ChNoResp[0] = 1;
    chart.ctl.findChild<QPushButton *>(QStringLiteral("cmdChartsel"))->click();
    chart.click("cmdDev1_3");
    chart.click("cmdSelend");
    chart.ctl.setSvCaption(3, QStringLiteral("100"));
    chart.ctl.setPvCaption(0, QStringLiteral("100"));
    int beeps = 0;
    Prompt::hearBeeps([&] { ++beeps; });
    // A second of 1 ms brings the 600 periods of a full sweep well within the 20 s allowed.
    Dorvik_ChartCtl::setSecondLength(1);

    chart.click("cmdRUN");
    QTRY_COMPARE_WITH_TIMEOUT(chart.ctl.Running(), qint16(0), 20000);
    Dorvik_ChartCtl::setSecondLength(1000);
    Prompt::hearBeeps({});

    // 600 samples, x = 0 to 8985; the 601st tick ends the sweep.
    QCOMPARE(chart.ctl.sweep().XPos, qint16(9000));
    QCOMPARE(chart.ctl.sweep().SampleCount, qint16(600));
    QCOMPARE(fx.messages.size(), 1);
    QCOMPARE(fx.messages.first().text, ResText(333));
    QCOMPARE(beeps, 1);
    QCOMPARE(label(chart.ctl, "lblMsg"), ResText(20));
    const quint32 svColour = chartValues().ChartSvColor[3];
    // 100 on the scale 400 to 0 lies at 3800 - 950 = 2850. The first and the last sample are
    // checked, so the SV trace spans the whole width.
    QVERIFY(showsNear(chart.canvas(), 0, 2850, svColour));
    QVERIFY(showsNear(chart.canvas(), 8985, 2850, svColour));
    QVERIFY(!showsFrom(chart.canvas(), 0, Red));   // the silent channel's pen
    for (ChartFile::Kind kind : { ChartFile::Pv, ChartFile::Sv }) {
        QCOMPARE(fx.record32(kind, 81), 0);
        QCOMPARE(fx.record16(kind, 166), qint16(0));
    }
    QVERIFY(child(chart.ctl, QStringLiteral("cmdRUN"))->isEnabled());
    QVERIFY(child(chart.ctl, QStringLiteral("UpDown1"))->isEnabled());
}

void TestChartSweep::autoRunRestartsASweep()
{
    ChartFixture fx;
    Chart chart(fx);
    chart.ctl.setPvCaption(0, QStringLiteral("200"));
    chart.ctl.auto_run();
    QCOMPARE(chart.ctl.Running(), qint16(1));
    QCOMPARE(chart.ctl.sweep().XPos, qint16(0));
    QCOMPARE(fx.record16(ChartFile::Sv, 166), qint16(1));

    // Again while sweeping: a cleared canvas, the first sample at x = 15.
    chart.ctl.auto_run();
    QCOMPARE(chart.ctl.sweep().XPos, qint16(15));
    // Across is 0 in both checks, because x = 0 and x = 15 are one pixel apart and the new sample
    // would otherwise be taken for the old one.
    QVERIFY(!showsNear(chart.canvas(), 0, 1900, Red, 0));
    QVERIFY(showsNear(chart.canvas(), 15, 1900, Red, 0));
    chart.click("cmdStop");
}

void TestChartSweep::autoRunWithoutPensStaysStopped()
{
    // Saved while running, then the pens file emptied: the start-up step's
    // auto_run stays stopped, stores it, and tells it once it has returned.
    ChartFixture fx;
    Chart chart(fx, {}, { { ChartFile::RunRecord, 1 } });
    // The flag was read from the files, so the case really starts from a chart saved while
    // running.
    QCOMPARE(shared().ChartRunFlag, qint16(1));
    chart.ctl.auto_run();
    // Checked before any events are handled. The message comes later, and QTRY_COMPARE below runs
    // the event loop until it does.
    QVERIFY(fx.messages.isEmpty());
    QCOMPARE(chart.ctl.Running(), qint16(0));
    for (ChartFile::Kind kind : { ChartFile::Pv, ChartFile::Sv })
        QCOMPARE(fx.record16(kind, ChartFile::RunRecord), qint16(0));
    QVERIFY(child(chart.ctl, QStringLiteral("cmdRUN"))->isEnabled());
    QTRY_COMPARE(fx.messages.size(), 1);
    QCOMPARE(fx.messages.first().text, ResText(714));
}

void TestChartSweep::scaleControls_data()
{
    QTest::addColumn<QString>("spinner");
    QTest::addColumn<int>("steps");           // up (+) or down (-)
    QTest::addColumn<Records>("records");   // start values
    QTest::addColumn<int>("record");
    QTest::addColumn<qint32>("stored");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("traceKept");

    using R = QMap<int, qint32>;
    // The limits move in steps of 50, so with the low at 350 one step down takes the high to 350,
    // equal to the low, and it is put back to 400. The trace is expected to go in each row, after
    // a refused step too.
    QTest::newRow("high down onto the low: refused")
        << "updSH" << -1 << R{ { 84, 350 } } << 83 << 400 << "lblSH" << "400" << false;
    QTest::newRow("high up") << "updSH" << 1 << R{} << 83 << 450 << "lblSH" << "450" << false;
    QTest::newRow("low up onto the high: refused")
        << "updSL" << 1 << R{ { 84, 350 } } << 84 << 350 << "lblSL" << "350" << false;
    QTest::newRow("low down") << "updSL" << -1 << R{} << 84 << -50 << "lblSL" << "-50" << false;
    // The spinner clears the trace at once, unlike setXScaleTime, which leaves it until the next
    // redraw.
    QTest::newRow("period") << "updChartitv" << 5 << R{} << 82 << 6 << "lblChartitv" << "6" << false;
    QTest::newRow("divisions") << "UpDown1" << 1 << R{} << 170 << 5 << "Lbl_Y" << "5" << false;
}

void TestChartSweep::scaleControls()
{
    QFETCH(QString, spinner);
    QFETCH(int, steps);
    QFETCH(Records, records);
    QFETCH(int, record);
    QFETCH(qint32, stored);
    QFETCH(QString, label);
    QFETCH(QString, shown);
    QFETCH(bool, traceKept);

    ChartFixture fx;
    Chart chart(fx, { 0 }, records);
    // A finished trace on the canvas.
    chart.ctl.setPvCaption(0, QStringLiteral("380"));
    chart.click("cmdRUN");
    chart.click("cmdStop");
    QVERIFY(showsFrom(chart.canvas(), 0, Red));

    UpDown *updown = child<UpDown>(chart.ctl, spinner);
    for (int i = 0; i < qAbs(steps); ++i)
        steps > 0 ? updown->stepUp() : updown->stepDown();
    // The qualifier is needed because the fetched variable label hides the function of that name.
    QCOMPARE(::label(chart.ctl, label), shown);
    // The divisions record is read as 16 bits, the records 82 to 84 as 32 bits.
    const bool wide = record != 170;
    for (ChartFile::Kind kind : { ChartFile::Pv, ChartFile::Sv })
        QCOMPARE(wide ? fx.record32(kind, record) : qint32(fx.record16(kind, record)), stored);
    QCOMPARE(showsFrom(chart.canvas(), 0, Red), traceKept);
}

void TestChartSweep::spinnersFollowTheirLabels()
{
    ChartFixture fx;
    // All three start values differ from the usual 400, 1 and 4. A spinner that counted from its
    // own value and not from the loaded one would show 450 in place of 1050.
    Chart chart(fx, { 0 }, { { 83, 1000 }, { 82, 10 }, { 170, 8 } });
    child<UpDown>(chart.ctl, QStringLiteral("updSH"))->stepUp();
    QCOMPARE(label(chart.ctl, "lblSH"), QStringLiteral("1050"));
    child<UpDown>(chart.ctl, QStringLiteral("updChartitv"))->stepDown();
    QCOMPARE(label(chart.ctl, "lblChartitv"), QStringLiteral("9"));
    child<UpDown>(chart.ctl, QStringLiteral("UpDown1"))->stepUp();
    QCOMPARE(label(chart.ctl, "Lbl_Y"), QStringLiteral("9"));

    // The short axis: record 81 = 0, the X texts of the short axis.
    child<QRadioButton>(chart.ctl, QStringLiteral("optLong"))->click();
    QCOMPARE(fx.record32(ChartFile::Sv, 81), 1);
    // The period is now 9, so the long axis shows 9 * 15 = 135 under its first grid line and the
    // short one 9.
    QCOMPARE(label(chart.ctl, "lblXscal_1"), QStringLiteral("135"));
    child<QRadioButton>(chart.ctl, QStringLiteral("optShort"))->click();
    QCOMPARE(fx.record32(ChartFile::Pv, 81), 0);
    QCOMPARE(label(chart.ctl, "lblXscal_1"), QStringLiteral("9"));

    // A high set back after a refusal: the spinner follows it too.
    chart.ctl.setYScaleLow(QStringLiteral("1000"));
    child<UpDown>(chart.ctl, QStringLiteral("updSH"))->stepDown();   // 1000: refused
    QCOMPARE(label(chart.ctl, "lblSH"), QStringLiteral("1050"));
    // A spinner left at the refused 1000 would step to 1050 here; one that followed the label back
    // to 1050 gives 1100.
    child<UpDown>(chart.ctl, QStringLiteral("updSH"))->stepUp();
    QCOMPARE(label(chart.ctl, "lblSH"), QStringLiteral("1100"));
}

void TestChartSweep::yLimitDialog_data()
{
    QTest::addColumn<QString>("clicked");   // lblSH or lblSL
    QTest::addColumn<QString>("keys");      // digits, S for "+/-"
    QTest::addColumn<int>("message");       // 0: accepted
    QTest::addColumn<QString>("shown");     // the message's text, when it names a value
    QTest::addColumn<QString>("high");
    QTest::addColumn<QString>("low");

    // These two messages name the other limit's current value, so the whole text is compared. Rows
    // with an empty shown text are compared with the resource text of the message number.
    const QString lowRefused = QStringLiteral("The low limit must be below the high limit (400).");
    const QString highRefused = QStringLiteral("The high limit must be above the low limit (0).");
    QTest::newRow("high 2000") << "lblSH" << "2000" << 0 << "" << "2000" << "0";
    QTest::newRow("high 2001") << "lblSH" << "2001" << 229 << "" << "400" << "0";
    QTest::newRow("low -200") << "lblSL" << "200S" << 0 << "" << "400" << "-200";
    QTest::newRow("low -1500") << "lblSL" << "1500S" << 229 << "" << "400" << "0";
    QTest::newRow("low above the high") << "lblSL" << "500" << 840 << lowRefused << "400" << "0";
    QTest::newRow("low equal to the high") << "lblSL" << "400" << 840 << lowRefused << "400" << "0";
    // 2500 breaks both rules, and the range message wins: the range is checked before the order of
    // the limits.
    QTest::newRow("low above the high and the range") << "lblSL" << "2500" << 229 << "" << "400" << "0";
    QTest::newRow("high equal to the low") << "lblSH" << "0" << 841 << highRefused << "400" << "0";
    // The sign key is pressed after the digits, so "50S" enters -50, which is within the range but
    // below the low.
    QTest::newRow("high below the low") << "lblSH" << "50S" << 841 << highRefused << "400" << "0";
    QTest::newRow("low just below the high") << "lblSL" << "399" << 0 << "" << "400" << "399";
    QTest::newRow("empty") << "lblSH" << "" << 559 << "" << "400" << "0";
}

void TestChartSweep::yLimitDialog()
{
    QFETCH(QString, clicked);
    QFETCH(QString, keys);
    QFETCH(int, message);
    QFETCH(QString, shown);
    QFETCH(QString, high);
    QFETCH(QString, low);

    ChartFixture fx;
    Chart chart(fx);
    QTest::mouseClick(child(chart.ctl, clicked), Qt::LeftButton);
    Setting3_Disp *dialog = chart.ctl.yLimitDialog();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(child<QLabel>(*dialog, QStringLiteral("Now_data"))->text(), label(chart.ctl, clicked));
    QCOMPARE(child<QLabel>(*dialog, QStringLiteral("Limit_data"))->text(), QStringLiteral("-200 to 2000"));
    for (QChar k : keys) {
        if (k == QLatin1Char('S'))
            dialog->Command1_Click();
        else
            dialog->Ten_key_Click(k.digitValue());
    }
    // Taken after the keys and before the entry is confirmed, so the comparison below covers just
    // what the confirmation writes.
    const QByteArray before = fx.fileBytes(ChartFile::Pv);
    dialog->Command3_Click();

    QCOMPARE(label(chart.ctl, "lblSH"), high);
    QCOMPARE(label(chart.ctl, "lblSL"), low);
    // An accepted entry closes the dialog; a refused one leaves it open for another try.
    QCOMPARE(dialog->isVisible(), message != 0);
    if (message == 0) {
        QVERIFY(fx.messages.isEmpty());
        for (ChartFile::Kind kind : { ChartFile::Pv, ChartFile::Sv }) {
            QCOMPARE(fx.record32(kind, 83), high.toInt());
            QCOMPARE(fx.record32(kind, 84), low.toInt());
        }
        QCOMPARE(chartValues().ChartHigh, high.toInt());
        QCOMPARE(chartValues().ChartLow, low.toInt());
        QCOMPARE(texts(chart.ctl, "lblYscal", 3).first(), high);
    } else {
        QCOMPARE(fx.messages.size(), 1);
        QCOMPARE(fx.messages.first().text, shown.isEmpty() ? ResText(message) : shown);
        QCOMPARE(fx.fileBytes(ChartFile::Pv), before);
        // A refused entry is cleared. With 559 nothing was entered, so the field is not checked.
        QVERIFY(dialog->entryField()->text().isEmpty() || message == 559);
    }
}

void TestChartSweep::yLimitDialogAtStart()
{
    ChartFixture fx;
    Chart chart(fx);
    QTest::mouseClick(child(chart.ctl, QStringLiteral("lblSH")), Qt::LeftButton);
    Setting3_Disp *dialog = chart.ctl.yLimitDialog();
    dialog->Ten_key_Click(5);
    // The other label while it is open: the low, with an empty entry.
    QTest::mouseClick(child(chart.ctl, QStringLiteral("lblSL")), Qt::LeftButton);
    QCOMPARE(dialog->limit(), Setting3_Disp::Low);
    QVERIFY(dialog->entryField()->text().isEmpty());
    QCOMPARE(child<QLabel>(*dialog, QStringLiteral("Now_data"))->text(), QStringLiteral("0"));
    // A pending 5 that would be a valid low; if Start accepted it instead of dropping it, lblSL
    // would show 5 below.
    dialog->Ten_key_Click(5);
    // Start closes it: the running chart keeps its scale.
    chart.click("cmdRUN");
    QVERIFY(!dialog->isVisible());
    QCOMPARE(label(chart.ctl, "lblSL"), QStringLiteral("0"));
    chart.click("cmdStop");
}

// Supplies main with the application object the widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestChartSweep)
#include "tst_chartsweep.moc"
