// The trend chart control on its own: its controls and defaults at
// creation, its properties, the legend that ChartMaxCh refreshes, and the
// pen-selection frame.

#include "chart/chartvalues.h"
#include "chart/dorvikchartctl.h"
#include "chart/setting3disp.h"
#include "chart/updown.h"
#include "display/bgrcolour.h"
#include "frame/datamodel.h"
#include "frame/settingsstore.h"
#include "support/chartfixture.h"

#include <QAccessible>
#include <QApplication>
#include <QFocusFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTimer>
#include <QtTest>

namespace {

// Looks a control up by object name and by type, so a control of another class counts as missing
// too. qFatal ends the whole run, which lets callers use the result without a null check.
template <typename T = QWidget>
T *child(const Dorvik_ChartCtl &chart, const QString &name)
{
    T *w = chart.findChild<T *>(name);
    if (!w)
        qFatal("no control %s", qPrintable(name));
    return w;
}

// Reads what the user sees, by kind of widget: a label's or button's text (radio buttons count as
// buttons), otherwise the title of a group box. The last cast is not checked, so pass only names
// of these three kinds.
QString text(const Dorvik_ChartCtl &chart, const QString &name)
{
    QWidget *w = child(chart, name);
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return button->text();
    return qobject_cast<QGroupBox *>(w)->title();
}

// Reads the colour from the palette, not from the screen, so it works on a chart that was never
// shown. penButtonsShowTheirColour() checks the pixels themselves.
QColor buttonColour(const Dorvik_ChartCtl &chart, const QString &name)
{
    return child<QPushButton>(chart, name)->palette().color(QPalette::Button);
}

QColor textColour(const Dorvik_ChartCtl &chart, const QString &name)
{
    return child<QLabel>(chart, name)->palette().color(QPalette::WindowText);
}

// Builds the name of one control in a row of like controls: indexed("lblPv", 5) gives "lblPv_5".
QString indexed(const char *name, int i)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i);
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data supplies the rows
// for the slot of the same name without the ending. Each test builds its own fixture and chart, so
// none depends on what another left behind.
class TestChartCtl : public QObject
{
    Q_OBJECT
private slots:
    void creation();
    void properties();
    void valueTexts();
    void legend_data();
    void legend();
    void penSelection();
    void penButtonsShowTheirColour_data();
    void penButtonsShowTheirColour();
    void spinnersStepByKey_data();
    void spinnersStepByKey();
    void yLimitDialogOpensByKey_data();
    void yLimitDialogOpensByKey();
    void tabSkipsWhatTheSelectionCovers();
};

namespace {

// Gives the focus to control by the Tab key alone, from wherever the shown
// chart has it.
bool tabTo(Dorvik_ChartCtl &chart, QWidget *control)
{
    // The focus is read again on each pass because every Tab moves it. The bound ends the search
    // when control is not in the tab order, and the caller then gets false. If control already has
    // the focus, no key is sent.
    for (int i = 0; i < 400 && QApplication::focusWidget() != control; ++i) {
        QWidget *from = QApplication::focusWidget();
        // Before any control has the focus the key goes to the chart itself, which starts the
        // walk.
        QTest::keyClick(from ? from : &chart, Qt::Key_Tab);
    }
    return QApplication::focusWidget() == control;
}

} // namespace

void TestChartCtl::creation()
{
    // Declared before the chart, so it is destroyed after it and outlives the chart.
    ChartFixture fx;
    Dorvik_ChartCtl chart;

    const QStringList names{
        "picCanbus",   "frmXScale", "optShort", "optLong",    "lblChartSpeed", "lblChartitv", "updChartitv",
        "lblSec",      "frmYScale", "lblHi",    "lblSH",      "updSH",         "lblLo",       "lblSL",
        "updSL",       "Label2",    "Lbl_Y",    "UpDown1",    "cmdRUN",        "cmdStop",     "lblMsg",
        "cmdChartsel", "frmChartsel", "Frame2", "TabStrip2",  "cmdColor",      "cmdSelend",   "Frame1",
        "TabStrip1",   "Label1_0",  "Label1_1", "lblXscal_11", "lblYscal_2",
    };
    // Uses findChild directly instead of child(), so a missing control fails this test by name and
    // does not abort the run.
    for (const QString &name : names)
        QVERIFY2(chart.findChild<QWidget *>(name), qPrintable(name));
    // The timer is no QWidget, so the list above could not have found it.
    QVERIFY(chart.findChild<QTimer *>(QStringLiteral("timChart")));
    for (int i = 0; i < Dorvik_ChartCtl::PageSize; ++i) {
        for (const char *array : { "cmdDev", "cmdDev1", "lblName", "lblPv", "lblSv" })
            QVERIFY2(chart.findChild<QWidget *>(indexed(array, i)), array);
    }

    // Captions in the user's language; the rest as created.
    const QList<QPair<QString, QString>> captions{
        { "frmXScale", "Trace time setting" },
        { "optShort", "X 600" },
        { "optLong", "X 9000" },
        { "lblChartSpeed", "Recording cycle" },
        { "lblSec", "Sec." },
        { "frmYScale", "Scale setting" },
        { "Label2", "Division" },
        { "cmdRUN", "Start" },
        { "lblXscal_11", "Min." },
        { "lblMsg", "Chart standby" },
        { "cmdChartsel", "Select channels and items to be plotted on chart." },
        { "frmChartsel", "The channel selection to plot a chart" },
        { "Label1_1", "SV chart selection" },
        { "cmdSelend", "Selection completed" },
        { "lblXscal_0", "***" },
        { "lblYscal_1", "****" },
        { "lblName_39", "Dev39" },
        { "lblPv_0", "xxxxx" },
        { "cmdDev1_7", "Dev7" },
    };
    for (const auto &c : captions)
        QCOMPARE(text(chart, c.first), c.second);
    // TabStrip1 turns the pages of the legend, TabStrip2 those of the pen selection. Both start on
    // the first page, and later tests rely on that.
    for (const char *tabs : { "TabStrip1", "TabStrip2" }) {
        auto *bar = child<QTabBar>(chart, tabs);
        QCOMPARE(bar->count(), 2);
        QCOMPARE(bar->tabText(0), QStringLiteral("1 to 40"));
        QCOMPARE(bar->tabText(1), QStringLiteral("41 to 80"));
        QCOMPARE(bar->currentIndex(), 0);
    }

    // Channels count from 0, so 0 and 79 are the first and the last of the 80.
    QCOMPARE(chart.PvCaption(0), QStringLiteral("0"));
    QCOMPARE(chart.SvCaption(79), QStringLiteral("0"));
    QCOMPARE(chart.ChartMaxCh(), qint16(0));
    QCOMPARE(chart.Charttime(), 0);
    auto *timer = chart.findChild<QTimer *>(QStringLiteral("timChart"));
    QVERIFY(!timer->isActive());
    // The timer has an interval of its own from the start, although Charttime still reads 0 above:
    // the property is not read back from the timer.
    QCOMPARE(timer->interval(), 1000);
    QVERIFY(chart.XScaleLong());
    QVERIFY(!chart.XScaleShort());
    QCOMPARE(chart.YScaleLow(), QStringLiteral("0"));
    QCOMPARE(chart.YScaleHigh(), QStringLiteral("400"));
    QCOMPARE(chart.YScaleDivision(), QStringLiteral("4"));
    QCOMPARE(chart.XScaleTime(), QStringLiteral("5"));
    QCOMPARE(chart.StatCaption(79), qint16(0));
    // isHidden() tells whether a control was itself hidden. isVisible() would be false for every
    // control here, since the chart is never shown.
    QVERIFY(child(chart, "frmChartsel")->isHidden());
    QVERIFY(!child(chart, "cmdColor")->isEnabled());
    // PvVal is empty until a value is set, while PvCaption already reads "0" and the label shows
    // "xxxxx". The three must not be taken for one another at creation.
    QCOMPARE(chart.PvVal(0), QString());
}

void TestChartCtl::properties()
{
    ChartFixture fx;
    Dorvik_ChartCtl chart;
    ChartValues &v = chartValues();

    // Y limits: the label shows the text; the last accepted limit is the
    // nearest 16-bit value, halfway to the even neighbour.
    QVERIFY(chart.setYScaleHigh(QStringLiteral("600")));
    QCOMPARE(text(chart, "lblSH"), QStringLiteral("600"));
    QCOMPARE(v.ChartHighLast, qint16(600));
    QVERIFY(chart.setYScaleLow(QStringLiteral("-12.5")));
    QCOMPARE(text(chart, "lblSL"), QStringLiteral("-12.5"));
    // -12.5 lies halfway between -13 and -12 and goes to -12, the even one. The label keeps the
    // fraction, so label and stored limit may differ.
    QCOMPARE(v.ChartLowLast, qint16(-12));
    // Not a number, or beyond 16 bits: shown, refused, the last limit stays.
    QVERIFY(!chart.setYScaleLow(QStringLiteral("abc")));
    QCOMPARE(chart.YScaleLow(), QStringLiteral("abc"));
    QCOMPARE(v.ChartLowLast, qint16(-12));
    QVERIFY(!chart.setYScaleHigh(QStringLiteral("40000")));
    // 40000 is above 32767, the largest qint16, so the 600 accepted earlier is still the last
    // limit.
    QCOMPARE(v.ChartHighLast, qint16(600));

    // Divisions and period only change their labels.
    chart.setYScaleDivision(QStringLiteral("8"));
    chart.setXScaleTime(QStringLiteral("10"));
    QCOMPARE(text(chart, "Lbl_Y"), QStringLiteral("8"));
    QCOMPARE(text(chart, "lblChartitv"), QStringLiteral("10"));
    // The period the Y limits' redraw took.
    QCOMPARE(chart.Charttime(), 5000);

    // The axis options form one group.
    chart.setXScaleShort(true);
    QVERIFY(chart.XScaleShort());
    QVERIFY(!chart.XScaleLong());
    chart.setXScaleLong(true);
    QVERIFY(child<QRadioButton>(chart, "optLong")->isChecked());
    QVERIFY(!child<QRadioButton>(chart, "optShort")->isChecked());

    // Charttime sets the timer's interval and leaves it stopped; an
    // interval the timer cannot take is kept out of the timer.
    auto *timer = chart.findChild<QTimer *>(QStringLiteral("timChart"));
    QVERIFY(chart.setCharttime(6000));
    QCOMPARE(chart.Charttime(), 6000);
    QCOMPARE(timer->interval(), 6000);
    QVERIFY(!timer->isActive());
    // Refused by the return value, yet the property takes the 0 while the timer keeps 6000. A
    // QTimer with interval 0 would fire on every pass of the event loop.
    QVERIFY(!chart.setCharttime(0));
    QCOMPARE(chart.Charttime(), 0);
    QCOMPARE(timer->interval(), 6000);

    chart.setStatCaption(7, 3);
    QCOMPARE(chart.StatCaption(7), qint16(3));
    // The neighbour is read to show that only the one channel was written.
    QCOMPARE(chart.StatCaption(8), qint16(0));
}

void TestChartCtl::valueTexts()
{
    ChartFixture fx;
    Dorvik_ChartCtl chart;

    // Legend page "1 to 40": channel N writes row N mod 40 of its own page only.
    chart.setPvCaption(5, QStringLiteral("123.4"));
    chart.setSvCaption(5, QStringLiteral("150.0"));
    // Channel 45 also belongs to row 5 (45 mod 40), but of the second page. With the first page
    // showing, its text is stored and the row keeps channel 5's "123.4".
    chart.setPvCaption(45, QStringLiteral("-5"));
    QCOMPARE(text(chart, "lblPv_5"), QStringLiteral("123.4"));
    QCOMPARE(text(chart, "lblSv_5"), QStringLiteral("150.0"));
    QCOMPARE(chart.PvCaption(45), QStringLiteral("-5"));
    QCOMPARE(chart.PvVal(45), QStringLiteral("-5"));
    QCOMPARE(chart.SvVal(5), QStringLiteral("150.0"));

    // Page "41 to 80": rows show the other page's texts until they are set.
    child<QTabBar>(chart, "TabStrip1")->setCurrentIndex(1);
    // Turning the page does not rewrite the value texts: the row still shows channel 5's text
    // although channel 45 already has "-5" stored.
    QCOMPARE(text(chart, "lblPv_5"), QStringLiteral("123.4"));
    chart.setSvCaption(45, QStringLiteral("any text"));
    // Now channel 5 is the one off the page, so its new value is stored and the label stays as it
    // was.
    chart.setPvCaption(5, QStringLiteral("7"));
    QCOMPARE(text(chart, "lblSv_5"), QStringLiteral("any text"));
    QCOMPARE(text(chart, "lblPv_5"), QStringLiteral("123.4"));
    QCOMPARE(chart.PvVal(5), QStringLiteral("7"));

    // Beyond the 80 channels nothing happens.
    chart.setPvCaption(80, QStringLiteral("x"));
    chart.setSvCaption(-1, QStringLiteral("x"));
    // Reading outside the range gives an empty string, not the "0" that a valid channel starts
    // with.
    QCOMPARE(chart.PvCaption(80), QString());
}

void TestChartCtl::legend_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("shown");   // channels with their row shown

    // Channels 2 and 43 did not answer.
    QList<int> firstPage, secondPage;
    // Leaves each page with 39 of its 40 channels. The gaps fall on different rows, row 2 on the
    // first page and row 3 on the second, so a mix-up of pages shows.
    for (int c = 0; c < 40; ++c) {
        if (c != 2)
            firstPage << c;
        if (c + 40 != 43)
            secondPage << c + 40;
    }
    QTest::newRow("80, page 1 to 40") << 0 << 80 << firstPage;
    QTest::newRow("80, page 41 to 80") << 1 << 80 << secondPage;
    QTest::newRow("40, page 41 to 80") << 1 << 40 << QList<int>();
    // One channel beyond the first page: only row 0 of the second page, channel 40, may appear.
    QTest::newRow("41, page 41 to 80") << 1 << 41 << QList<int>{ 40 };
    QTest::newRow("0, page 1 to 40") << 0 << 0 << QList<int>();
}

void TestChartCtl::legend()
{
    QFETCH(int, page);
    QFETCH(int, count);
    QFETCH(QList<int>, shown);

    ChartFixture fx;
    shared().ChNoResp[2] = 1;
    shared().ChNoResp[43] = 1;
    // The settings keys count from 1 and the channels from 0, so Chname01 names channel 0 and
    // Chname42 channel 41. The quotes in the second name have to come back from the settings
    // unchanged.
    SettingsStore::setValue(QStringLiteral("Chname01"), QStringLiteral("Furnace A"));
    SettingsStore::setValue(QStringLiteral("Chname42"), QStringLiteral("Kiln \"B\""));
    // The default palette starts again at channel 40, so PV colours alone cannot tell a row of one
    // page from the same row of the other. The SV greys differ for every channel: 5 gives
    // 0x050505, 45 gives 0x2D2D2D.
    for (int c = 0; c < ChannelCount; ++c) {
        chartValues().ChartPvColor[c] = ChartValues::defaultColour(c);
        chartValues().ChartSvColor[c] = 0x010101u * quint32(c);
    }
    Dorvik_ChartCtl chart;
    chart.setChartMaxCh(80);   // the other page first: nothing of it may stay
    child<QTabBar>(chart, "TabStrip1")->setCurrentIndex(page);
    // Set after the page is chosen, so that the refresh under test works on the page being
    // checked.
    chart.setChartMaxCh(qint16(count));

    QCOMPARE(chart.ChartMaxCh(), qint16(count));
    for (int i = 0; i < Dorvik_ChartCtl::PageSize; ++i) {
        // Row 3 on the second page is 1 * 40 + 3 = 43, the channel that did not answer.
        const int c = page * 40 + i;
        const bool expected = shown.contains(c);
        for (const char *row : { "lblName", "lblPv", "lblSv" })
            QCOMPARE(!child(chart, indexed(row, i))->isHidden(), expected);
        // What a hidden row holds does not matter, so its texts and colours are not compared.
        if (!expected)
            continue;
        // A channel without a stored name is called "Ch" and its number from 1 in at least two
        // digits: channel 1 is "Ch02", channel 42 is "Ch43".
        const QString name = c == 0 ? QStringLiteral("Furnace A")
                             : c == 41 ? QStringLiteral("Kiln \"B\"")
                                       : QStringLiteral("Ch%1").arg(c + 1, 2, 10, QLatin1Char('0'));
        QCOMPARE(text(chart, indexed("lblName", i)), name);
        // Both pen colours, whether the pens are on or off.
        QCOMPARE(textColour(chart, indexed("lblPv", i)), QColor(rgbFromBgr(ChartValues::defaultColour(c))));
        QCOMPARE(textColour(chart, indexed("lblSv", i)), QColor(rgbFromBgr(0x010101u * quint32(c))));
    }
}

void TestChartCtl::penSelection()
{
    ChartFixture fx;
    shared().ChNoResp[3] = 1;
    shared().ChNoResp[44] = 1;
    SettingsStore::setValue(QStringLiteral("Chname02"), QStringLiteral("Zone 2"));
    // SV colours are shifted by one palette entry, so a button or label that took the PV colour of
    // the same channel would fail the comparisons below.
    for (int c = 0; c < ChannelCount; ++c) {
        chartValues().ChartPvColor[c] = ChartValues::defaultColour(c);
        chartValues().ChartSvColor[c] = ChartValues::defaultColour(c + 1);
    }
    Dorvik_ChartCtl chart;
    // The button colour of the application's palette, which a pen button must show while its pen
    // is off.
    const QColor face = QPalette().color(QPalette::Button);
    // click() does nothing on a disabled button, so a press takes effect only where a user's
    // would.
    auto press = [&](const QString &name) { child<QPushButton>(chart, name)->click(); };

    press("cmdChartsel");
    QVERIFY(!child(chart, "frmChartsel")->isHidden());
    QVERIFY(!child(chart, "cmdRUN")->isEnabled());
    QVERIFY(!child(chart, "cmdStop")->isEnabled());
    QCOMPARE(text(chart, "cmdDev_1"), QStringLiteral("Zone 2"));
    QCOMPARE(text(chart, "cmdDev1_1"), QStringLiteral("Zone 2"));
    // A channel that did not answer loses both its buttons, PV (cmdDev) and SV (cmdDev1).
    QVERIFY(child(chart, "cmdDev_3")->isHidden());
    QVERIFY(child(chart, "cmdDev1_3")->isHidden());
    QVERIFY(!child(chart, "cmdDev_4")->isHidden());

    // On: its colour, the colour command enabled; off: the face, disabled,
    // whatever other pens are on.
    press("cmdDev_1");
    QCOMPARE(chart.PvSel(1), qint16(1));
    QCOMPARE(buttonColour(chart, "cmdDev_1"), QColor(rgbFromBgr(ChartValues::defaultColour(1))));
    QVERIFY(child(chart, "cmdColor")->isEnabled());
    press("cmdDev1_6");
    QCOMPARE(chart.SvSel(6), qint16(1));
    QCOMPARE(buttonColour(chart, "cmdDev1_6"), QColor(rgbFromBgr(ChartValues::defaultColour(7))));
    // The last pen pressed is held as a channel and a target. The target is 1 here, after an SV
    // pen.
    QCOMPARE(chart.SelDev(), qint16(6));
    QCOMPARE(chart.ColorTarget(), qint16(1));
    press("cmdDev1_6");
    QCOMPARE(chart.SvSel(6), qint16(0));
    QCOMPARE(buttonColour(chart, "cmdDev1_6"), face);
    QVERIFY(!child(chart, "cmdColor")->isEnabled());
    // Switched on again because the steps below need it: as the last pen that survives the page
    // change, and as the SV pen whose colour reaches the legend.
    press("cmdDev1_6");

    // Another page: its names, visibility and flags; the last pen and the
    // colour command stay.
    child<QTabBar>(chart, "TabStrip2")->setCurrentIndex(1);
    QCOMPARE(text(chart, "cmdDev_1"), QStringLiteral("Ch42"));
    // Row 1 now stands for channel 41. Channel 1's pen is still on, but its colour must not stay
    // on the shared button.
    QCOMPARE(buttonColour(chart, "cmdDev_1"), face);
    // Row 4 is now channel 44, which did not answer, and row 3 is channel 43, which did. Both are
    // the reverse of the first page.
    QVERIFY(child(chart, "cmdDev_4")->isHidden());
    QVERIFY(!child(chart, "cmdDev_3")->isHidden());
    QCOMPARE(chart.SelDev(), qint16(6));
    QVERIFY(child(chart, "cmdColor")->isEnabled());
    press("cmdDev_0");
    // The channel comes from the page as well as the row: row 0 of the second page is 40.
    QCOMPARE(chart.PvSel(40), qint16(1));
    QCOMPARE(chart.SelDev(), qint16(40));

    // Nothing reaches the legend before the selection is completed.
    QCOMPARE(textColour(chart, "lblPv_1"), QPalette().color(QPalette::WindowText));
    // Completing the selection closes the frame, frees Start and Stop again and carries the
    // colours to the legend. The legend is still on its own first page, whatever page the
    // selection shows, so rows 1 and 6 are channels 1 and 6.
    press("cmdSelend");
    QVERIFY(child(chart, "frmChartsel")->isHidden());
    QVERIFY(child(chart, "cmdRUN")->isEnabled());
    QVERIFY(child(chart, "cmdStop")->isEnabled());
    QCOMPARE(textColour(chart, "lblPv_1"), QColor(rgbFromBgr(ChartValues::defaultColour(1))));
    QCOMPARE(textColour(chart, "lblSv_6"), QColor(rgbFromBgr(ChartValues::defaultColour(7))));
    // Channel 6 has only its SV pen on, so its PV text keeps the default colour.
    QCOMPARE(textColour(chart, "lblPv_6"), QPalette().color(QPalette::WindowText));
}

void TestChartCtl::penButtonsShowTheirColour_data()
{
    QTest::addColumn<quint32>("colour");   // 0x00BBGGRR

    // Palette neighbours among them: red and light red, blue and light blue.
    QTest::newRow("red") << quint32(0x0000FF);
    QTest::newRow("light red") << quint32(0x8080FF);
    QTest::newRow("blue") << quint32(0xFF0000);
    QTest::newRow("light blue") << quint32(0xFF8080);
    QTest::newRow("black") << quint32(0x000000);
    QTest::newRow("light grey") << quint32(0xE0E0E0);
}

void TestChartCtl::penButtonsShowTheirColour()
{
    QFETCH(quint32, colour);

    ChartFixture fx;
    chartValues().ChartPvColor[2] = colour;
    chartValues().ChartSvColor[2] = colour;
    Dorvik_ChartCtl chart;
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    child<QPushButton>(chart, "cmdChartsel")->click();
    auto *pv = child<QPushButton>(chart, "cmdDev_2");
    auto *sv = child<QPushButton>(chart, "cmdDev1_2");
    pv->click();
    sv->click();

    // On: every pixel inside the frame is the pen colour itself or the
    // channel name's text; most of the face is the colour.
    const QRgb rgb = rgbFromBgr(colour) | 0xFF000000u;
    for (QPushButton *button : { pv, sv }) {
        // In this format pixel() returns an alpha of 0xFF, which is why the expected value has it
        // set too. Without that no pixel would compare equal.
        const QImage face = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Drops two pixels on each side to leave out the frame: a 60 by 20 button would leave 56
        // by 16.
        const QRect inside = QRect(QPoint(0, 0), button->size()).adjusted(2, 2, -2, -2);
        int exact = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x)
                exact += face.pixel(x, y) == rgb ? 1 : 0;
        }
        // The quarter left over is room for the name's text. Of 56 by 16 pixels, 896 in all, more
        // than 672 must match exactly.
        QVERIFY2(exact > inside.width() * inside.height() * 3 / 4, qPrintable(button->objectName()));
        // Two spots at the rim, the middle of the left side and the top right corner, so a shaded
        // edge does not pass for a flat colour.
        QCOMPARE(face.pixel(inside.left(), inside.center().y()), rgb);
        QCOMPARE(face.pixel(inside.right(), inside.top()), rgb);
    }

    // Off: the button face, drawn as a plain button of the page.
    pv->click();
    // Same parent, text, geometry and focus policy, so that only a leftover of the pen colour
    // could make the two images differ. It is declared after the chart and so destroyed first,
    // removing itself from its parent before the chart deletes its children.
    QPushButton plain(pv->text(), pv->parentWidget());
    plain.setGeometry(pv->geometry());
    plain.setFocusPolicy(pv->focusPolicy());
    QCOMPARE(pv->grab().toImage(), plain.grab().toImage());
}

void TestChartCtl::spinnersStepByKey_data()
{
    QTest::addColumn<QString>("spinner");
    QTest::addColumn<QString>("label");   // the value label it writes
    QTest::addColumn<int>("step");

    QTest::newRow("recording cycle") << "updChartitv" << "lblChartitv" << 1;
    QTest::newRow("high") << "updSH" << "lblSH" << 50;
    QTest::newRow("low") << "updSL" << "lblSL" << 50;
    QTest::newRow("division") << "UpDown1" << "Lbl_Y" << 1;
}

// Each spinner is reached by Tab and steps with the arrow keys.
void TestChartCtl::spinnersStepByKey()
{
    QFETCH(QString, spinner);
    QFETCH(QString, label);
    QFETCH(int, step);

    ChartFixture fx;
    Dorvik_ChartCtl chart;
    chart.show();
    // Only an active window has a focus widget, so tabTo() could not work before this.
    QVERIFY(QTest::qWaitForWindowActive(&chart));
    auto *updown = child<UpDown>(chart, spinner);
    // A focus frame shows around the one spinner that has the focus.
    const auto framed = [&chart] {
        QList<QWidget *> around;
        for (QFocusFrame *frame : chart.findChildren<QFocusFrame *>()) {
            if (frame->isVisible())
                around << frame->widget();
        }
        return around;
    };
    QVERIFY(framed().isEmpty());
    QVERIFY(tabTo(chart, updown));
    QCOMPARE(framed(), QList<QWidget *>{ updown });
    // Read from the control instead of written as a number, so the test holds for any default: a
    // high limit of 400 would go to 450.
    const int before = updown->value();
    QTest::keyClick(updown, Qt::Key_Up);
    QCOMPARE(updown->value(), before + step);
    QCOMPARE(text(chart, label), QString::number(before + step));
    // Up and Down must cancel each other, which leaves the value one step above the start.
    QTest::keyClick(updown, Qt::Key_Up);
    QTest::keyClick(updown, Qt::Key_Down);
    QCOMPARE(updown->value(), before + step);
    QCOMPARE(text(chart, label), QString::number(before + step));
}

void TestChartCtl::yLimitDialogOpensByKey_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("key");      // 0: the Press action of assistive technology
    QTest::addColumn<int>("limit");

    QTest::newRow("high, Return") << "lblSH" << int(Qt::Key_Return) << int(Setting3_Disp::High);
    QTest::newRow("low, Space") << "lblSL" << int(Qt::Key_Space) << int(Setting3_Disp::Low);
    QTest::newRow("low, Enter") << "lblSL" << int(Qt::Key_Enter) << int(Setting3_Disp::Low);
    QTest::newRow("high, Press action") << "lblSH" << 0 << int(Setting3_Disp::High);
    QTest::newRow("low, Press action") << "lblSL" << 0 << int(Setting3_Disp::Low);
}

// The value labels of the Y limits are reached by Tab and open the Y-limit
// dialog on their limit by key, or through the Press action of the button
// that assistive technology reads them as; an other key opens nothing.
void TestChartCtl::yLimitDialogOpensByKey()
{
    QFETCH(QString, label);
    QFETCH(int, key);
    QFETCH(int, limit);

    ChartFixture fx;
    Dorvik_ChartCtl chart;
    chart.show();
    QVERIFY(QTest::qWaitForWindowActive(&chart));
    QWidget *value = child(chart, label);
    QVERIFY(tabTo(chart, value));
    QTest::keyClick(value, Qt::Key_A);
    // The dialog pointer is null until a dialog has been opened, so this shows that the letter key
    // opened none.
    QVERIFY(!chart.yLimitDialog());
    if (key != 0) {
        QTest::keyClick(value, Qt::Key(key));
    } else {
        // Turns accessibility on by hand, since no assistive technology need be running to ask for
        // it.
        QAccessible::setActive(true);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(value);
        QCOMPARE(iface->role(), QAccessible::Button);
        const QString caption = text(chart, label == QLatin1String("lblSH") ? "lblHi" : "lblLo");
        // The spoken name joins the caption beside the label and the value, because the number
        // alone would not tell which limit it is.
        QCOMPARE(iface->text(QAccessible::Name), caption + QLatin1Char(' ') + text(chart, label));
        QAccessibleActionInterface *actions = iface->actionInterface();
        // Tests the pointer first, so a label without an action interface fails here and does not
        // crash.
        QVERIFY(actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        actions->doAction(QAccessibleActionInterface::pressAction());
    }
    Setting3_Disp *dialog = chart.yLimitDialog();
    QVERIFY(dialog);
    // Keeps the event loop running until the dialog appears or the wait times out, as it need not
    // be visible at once.
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(int(dialog->limit()), limit);
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("Now_data"))->text(), text(chart, label));
}

// While the pen selection lies over the chart, Tab stays on what is seen:
// the selection's controls and the button that opened it. Once the selection
// is completed the scale controls are reached again.
void TestChartCtl::tabSkipsWhatTheSelectionCovers()
{
    ChartFixture fx;
    Dorvik_ChartCtl chart;
    chart.show();
    QVERIFY(QTest::qWaitForWindowActive(&chart));
    QWidget *frame = child(chart, "frmChartsel");
    QWidget *open = child(chart, "cmdChartsel");
    child<QPushButton>(chart, "cmdChartsel")->click();
    // Brings the focus into the selection first. The loop below sends its keys to the focus widget
    // without a null check and expects every stop to be allowed.
    QVERIFY(tabTo(chart, child(chart, "cmdSelend")));
    QSet<QString> seen;
    // The page has 80 pen buttons, 40 PV and 40 SV, so 100 presses pass both ends of them, which
    // the checks after the loop confirm.
    for (int i = 0; i < 100; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *now = QApplication::focusWidget();
        // cmdChartsel lies outside the frame but stays reachable, so it is allowed by name.
        QVERIFY2(now == open || frame->isAncestorOf(now), qPrintable(now->objectName()));
        seen << now->objectName();
    }
    QVERIFY(seen.contains(QStringLiteral("cmdDev_0")));
    QVERIFY(seen.contains(QStringLiteral("cmdDev1_39")));

    child<QPushButton>(chart, "cmdSelend")->click();
    QVERIFY(tabTo(chart, child(chart, "updSH")));
    QVERIFY(tabTo(chart, child(chart, "optShort")));
}

// Creates the application object and runs the test slots. The moc file is included below because
// the Q_OBJECT class is declared in this source file, not in a header.
QTEST_MAIN(TestChartCtl)
#include "tst_chartctl.moc"
