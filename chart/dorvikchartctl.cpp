/*
 * Samples the latest PV and SV texts at a timer's pace, draws them as strokes on the canvas and
 * lets the operator choose pens, colours and axes. Texts arrive through setPvCaption and
 * setSvCaption, which keep them for plotSample and show those of the legend page in view. A
 * changed scale control stores its value in ChartValues and in both chart files, then calls
 * ScaleSet, which takes the axes from the labels and buttons and redraws the grid. A run goes from
 * cmdRUN_Click through repeated timChart_Timer calls to cmdStop_Click or endOfSweep, with
 * m_Running as their shared state.
 */
#include "dorvikchartctl.h"

#include "chartcanvas.h"
#include "chartfile.h"
#include "chartvalues.h"
#include "penbutton.h"
#include "presslabel.h"
#include "setting3disp.h"
#include "updown.h"

#include "display/bgrcolour.h"
#include "display/placement.h"
#include "frame/channelnames.h"
#include "frame/numbertexts.h"
#include "frame/prompt.h"
#include "frame/restext.h"
#include "frame/settingsstore.h"
#include "frame/textutil.h"

#include <QSignalBlocker>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTimer>

#include <algorithm>
#include <cmath>

using Placement::indexed;

namespace {

// Places of the control, in pixels (the canvas stands at 720, 120 twips and
// measures 9000 x 3800 twips).
constexpr QRect CanvasPlace(48, 8, 600, 253);
// The grid lines stand 900 canvas units apart and 600 pixels show 9000 units, so a division is 900
// * 600 / 9000 = 60 pixels. The X scale texts are placed by this step and must move with the grid.
constexpr int GridStep = 60;   // one vertical grid division of the canvas
constexpr int RightLeft = 680;
constexpr int RightWidth = 296;
constexpr int LegendTop = 298;
constexpr int LegendRows = 10;
// A page of 40 channels fills four columns of LegendRows rows: 4 * 242 = 968 pixels, the width of
// the legend frame.
constexpr int LegendColumnWidth = 242;
constexpr int RowHeight = 17;
constexpr int ControlWidth = 984;
constexpr int ControlHeight = 540;
constexpr int ButtonColumns = 5;
constexpr int ButtonLines = 8;

// How long a second of the sampling timer lasts (tests shorten it).
int s_secondLength = 1000;

const QStringList PageTabs{ QStringLiteral("1 to 40"), QStringLiteral("41 to 80") };

// A colour value as the screen shows it: 0x00BBGGRR, or with the high bit
// set a system colour (15 the button face).
QColor screenColour(quint32 colour, const QPalette &system)
{
    if (colour & 0x80000000u)
        return (colour & 0xFF) == 15 ? system.color(QPalette::Button) : system.color(QPalette::WindowText);
    return QColor(rgbFromBgr(colour));
}

QTabBar *pageTabs(QWidget *parent, const QString &name, const QRect &where)
{
    auto *tabs = Placement::place(new QTabBar(parent), name, where);
    for (const QString &caption : PageTabs)
        tabs->addTab(caption);
    tabs->setDrawBase(false);
    return tabs;
}

QLabel *whiteLabel(QWidget *parent, const QString &name, const QRect &where, const QString &text)
{
    QLabel *label = Placement::valueLabel(parent, name, where);
    label->setText(text);
    return label;
}

PressLabel *pressLabel(QWidget *parent, const QString &name, const QRect &where, const QString &text)
{
    auto *label = Placement::valueLabel(Placement::place(new PressLabel(parent), name, where));
    label->setText(text);
    return label;
}

void setTextColour(QLabel *label, quint32 colour)
{
    // Set on every poll: an unchanged colour touches nothing.
    const QColor c = screenColour(colour, QPalette());
    if (label->palette().color(QPalette::WindowText) == c)
        return;
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, c);
    label->setPalette(p);
}

// The whole text as a number, blanks around it aside, in the system's form
// or with a decimal point.
bool wholeTextNumber(const QString &text, double *value)
{
    const QString t = text.trimmed();
    bool ok = false;
    *value = QLocale().toDouble(t, &ok);
    // The system's form is tried first; a text with a decimal point that this form refuses gets a
    // second reading here.
    if (!ok)
        *value = QLocale::c().toDouble(t, &ok);
    return ok;
}

bool toInt16(const QString &text, qint16 *value)
{
    // The target is written after both checks, so setYScaleLow and setYScaleHigh can pass the last
    // accepted limit itself: a text that is no number, or a number beyond 16 bits, leaves it as it
    // was.
    double v = 0;
    if (!wholeTextNumber(text, &v))
        return false;
    bool ok = false;
    const qint16 n = nearest16(v, &ok);
    if (ok)
        *value = n;
    return ok;
}

} // namespace

Dorvik_ChartCtl::Dorvik_ChartCtl(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Dorvik_ChartCtl1"));
    QFont f = font();
    f.setPointSizeF(9.75);
    // The font is set before the controls are made, because createControls copies font() for its
    // bold texts. ReadProperties comes last because it puts captions on those controls.
    setFont(f);
    setMinimumSize(ControlWidth, ControlHeight);
    createControls();
    ReadProperties();
}

Dorvik_ChartCtl::~Dorvik_ChartCtl() = default;

// --- Construction ------------------------------------------------------

void Dorvik_ChartCtl::createControls()
{
    m_picCanbus = Placement::place(new ChartCanvas(this), QStringLiteral("picCanbus"), CanvasPlace);

    // Created idle: cmdRUN_Click starts it, cmdStop_Click and endOfSweep stop it. The interval
    // given here lasts until setCharttime accepts a period.
    m_timChart = new QTimer(this);
    m_timChart->setObjectName(QStringLiteral("timChart"));
    m_timChart->setInterval(1000);
    connect(m_timChart, &QTimer::timeout, this, &Dorvik_ChartCtl::timChart_Timer);

    // Scale texts: Y at the canvas's left edge, X under the vertical grid.
    const int yTops[YScaleTexts] = { CanvasPlace.top() - 2, CanvasPlace.center().y() - 8,
                                     CanvasPlace.bottom() - 14 };
    for (int i = 0; i < YScaleTexts; ++i) {
        m_lblYscal[i] = Placement::label(this, indexed("lblYscal", i), QRect(0, yTops[i], 44, 16),
                                         QStringLiteral("****"), Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int i = 0; i < XScaleTexts; ++i) {
        // Text i is 48 pixels wide and centred on grid line i: for i = 3 the line is at 48 + 180 =
        // 228 and the text begins at 204.
        const int x = CanvasPlace.left() + GridStep * i;
        m_lblXscal[i] = Placement::label(this, indexed("lblXscal", i),
                                         QRect(x - 24, CanvasPlace.bottom() + 3, 48, 16), QStringLiteral("***"),
                                         Qt::AlignCenter);
    }
    // The array holds one label more than XScaleTexts. This last one is the unit, which ScaleSet
    // leaves alone because its loop stops before it.
    m_lblXscal[XScaleTexts] = Placement::label(this, indexed("lblXscal", XScaleTexts),
                                               QRect(CanvasPlace.right() - 47, CanvasPlace.bottom() + 19, 48, 16),
                                               QStringLiteral("Min"), Qt::AlignRight | Qt::AlignVCenter);

    createScaleControls();

    QFont bold = font();
    bold.setBold(true);
    m_lblMsg = whiteLabel(this, QStringLiteral("lblMsg"), QRect(RightLeft, 234, RightWidth, 26),
                          QStringLiteral("Chart stanby"));
    m_lblMsg->setAlignment(Qt::AlignCenter);
    m_lblMsg->setFont(bold);
    m_cmdRUN = Placement::button(this, QStringLiteral("cmdRUN"), QRect(RightLeft, 266, 144, 30),
                                 QStringLiteral("Start"));
    m_cmdStop = Placement::button(this, QStringLiteral("cmdStop"), QRect(RightLeft + 152, 266, 144, 30),
                                  QStringLiteral("Stop"));
    for (QPushButton *button : { m_cmdRUN, m_cmdStop })
        button->setFont(bold);
    connect(m_cmdRUN, &QPushButton::clicked, this, &Dorvik_ChartCtl::cmdRUN_Click);
    connect(m_cmdStop, &QPushButton::clicked, this, &Dorvik_ChartCtl::cmdStop_Click);

    createLegend();

    m_cmdChartsel = Placement::button(this, QStringLiteral("cmdChartsel"), QRect(8, 506, 968, 28),
                                      QStringLiteral("It chooses the item and the channel which executes a chart."));
    connect(m_cmdChartsel, &QPushButton::clicked, this, &Dorvik_ChartCtl::cmdChartsel_Click);

    // Last, so that it lies over the canvas and the legend.
    createSelectionFrame();
}

void Dorvik_ChartCtl::createScaleControls()
{
    m_frmXScale = Placement::place(new QGroupBox(QStringLiteral("X scal"), this), QStringLiteral("frmXScale"),
                                   QRect(RightLeft, 0, RightWidth, 104));
    m_optShort = Placement::place(new QRadioButton(QStringLiteral("600 samples"), m_frmXScale),
                                  QStringLiteral("optShort"), QRect(10, 22, 136, 22));
    m_optLong = Placement::place(new QRadioButton(QStringLiteral("9000 samples"), m_frmXScale),
                                 QStringLiteral("optLong"), QRect(150, 22, 136, 22));
    // Checked before the toggled signals are connected below, so building the control writes no
    // file and does not run ScaleSet, which reads Y labels that do not exist yet.
    m_optLong->setChecked(true);
    m_lblChartSpeed = Placement::label(m_frmXScale, QStringLiteral("lblChartSpeed"), QRect(10, 60, 136, 22),
                                       QStringLiteral("Record period"));
    m_lblChartitv = whiteLabel(m_frmXScale, QStringLiteral("lblChartitv"), QRect(150, 60, 54, 24), QStringLiteral("5"));
    m_updChartitv = Placement::place(new UpDown(5, 1, 1, 60, m_frmXScale), QStringLiteral("updChartitv"),
                                     QRect(205, 60, 18, 24));
    m_lblSec = Placement::label(m_frmXScale, QStringLiteral("lblSec"), QRect(228, 60, 62, 22), QStringLiteral("(sec)"));

    m_frmYScale = Placement::place(new QGroupBox(QStringLiteral("Y scal"), this), QStringLiteral("frmYScale"),
                                   QRect(RightLeft, 108, RightWidth, 120));
    m_lblHi = Placement::label(m_frmYScale, QStringLiteral("lblHi"), QRect(10, 22, 136, 24), QStringLiteral("High"));
    m_lblSH = pressLabel(m_frmYScale, QStringLiteral("lblSH"), QRect(150, 22, 54, 24), QStringLiteral("400"));
    m_updSH = Placement::place(new UpDown(400, 50, -200, 2000, m_frmYScale), QStringLiteral("updSH"),
                               QRect(205, 22, 18, 24));
    m_lblLo = Placement::label(m_frmYScale, QStringLiteral("lblLo"), QRect(10, 54, 136, 24), QStringLiteral("Low"));
    m_lblSL = pressLabel(m_frmYScale, QStringLiteral("lblSL"), QRect(150, 54, 54, 24), QStringLiteral("0"));
    m_updSL = Placement::place(new UpDown(0, 50, -200, 2000, m_frmYScale), QStringLiteral("updSL"),
                               QRect(205, 54, 18, 24));
    m_Label2 = Placement::label(m_frmYScale, QStringLiteral("Label2"), QRect(10, 86, 136, 24),
                                QStringLiteral("Division"));
    m_Lbl_Y = whiteLabel(m_frmYScale, QStringLiteral("Lbl_Y"), QRect(150, 86, 54, 24), QStringLiteral("4"));
    m_UpDown1 = Placement::place(new UpDown(2, 1, 2, 10, m_frmYScale), QStringLiteral("UpDown1"),
                                 QRect(205, 86, 18, 24));

    // Each spinner is named after its scale's label.
    m_lblChartSpeed->setBuddy(m_updChartitv);
    m_lblHi->setBuddy(m_updSH);
    m_lblLo->setBuddy(m_updSL);
    m_Label2->setBuddy(m_UpDown1);

    // A spinner writes its value into its label, then its change handler runs.
    const struct
    {
        UpDown *spinner;
        QLabel *label;
        void (Dorvik_ChartCtl::*handler)();
    } bound[] = {
        { m_updChartitv, m_lblChartitv, &Dorvik_ChartCtl::updChartitv_Change },
        { m_updSH, m_lblSH, &Dorvik_ChartCtl::updSH_Change },
        { m_updSL, m_lblSL, &Dorvik_ChartCtl::updSL_Change },
        { m_UpDown1, m_Lbl_Y, &Dorvik_ChartCtl::UpDown1_Change },
    };
    for (const auto &b : bound) {
        // The label is written first because the handlers read the label, not the spinner. Label
        // and handler are captured by value, as the table they come from ends with this function.
        connect(b.spinner, &UpDown::valueChanged, this, [this, label = b.label, handler = b.handler](int value) {
            label->setText(QString::number(value));
            (this->*handler)();
        });
    }
    // The values of the Y limits open the Y-limit dialog; each is named
    // after its scale's label.
    m_lblSH->setCaption(m_lblHi);
    m_lblSL->setCaption(m_lblLo);
    connect(m_lblSH, &PressLabel::clicked, this, &Dorvik_ChartCtl::lblSH_Click);
    connect(m_lblSL, &PressLabel::clicked, this, &Dorvik_ChartCtl::lblSL_Click);
    // Selecting an option, by the operator or through XScaleLong and
    // XScaleShort, runs its click handler.
    connect(m_optLong, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optLong_Click();
    });
    connect(m_optShort, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optShort_Click();
    });
}

void Dorvik_ChartCtl::createLegend()
{
    m_TabStrip1 = pageTabs(this, QStringLiteral("TabStrip1"), QRect(8, LegendTop, 220, 24));
    // The legend page shown, kept at hand: all 160 texts ask for it after
    // every poll.
    m_legendPage = m_TabStrip1->currentIndex();
    // A page change only records the page. Names, colours and visibility follow at the next
    // setChartMaxCh, whose comparison includes the page's base, and the value texts at the next
    // setPvCaption and setSvCaption.
    connect(m_TabStrip1, &QTabBar::currentChanged, this, [this](int index) { m_legendPage = index; });
    m_Frame1 = Placement::place(new QFrame(this), QStringLiteral("Frame1"),
                                QRect(8, LegendTop + 24, 968, LegendRows * RowHeight + 8));
    m_Frame1->setFrameStyle(QFrame::Box | QFrame::Plain);
    for (int i = 0; i < PageSize; ++i) {
        // Rows fill a column downwards before the next one begins: i = 13 is column 1, row 3, at x
        // = 4 + 242 = 246 and y = 4 + 51 = 55.
        const int x = 4 + LegendColumnWidth * (i / LegendRows);
        const int y = 4 + RowHeight * (i % LegendRows);
        m_lblName[i] = Placement::label(m_Frame1, indexed("lblName", i), QRect(x, y, 100, RowHeight - 1),
                                        QStringLiteral("Dev%1").arg(i));
        m_lblPv[i] = whiteLabel(m_Frame1, indexed("lblPv", i), QRect(x + 102, y, 66, RowHeight - 1),
                                QStringLiteral("xxxxx"));
        m_lblSv[i] = whiteLabel(m_Frame1, indexed("lblSv", i), QRect(x + 170, y, 66, RowHeight - 1),
                                QStringLiteral("xxxxx"));
        // The polled value texts reach the labels through these wrappers, which setValueText
        // indexes by the channel's row on its page.
        m_pvRow[i] = LabelText(m_lblPv[i]);
        m_svRow[i] = LabelText(m_lblSv[i]);
    }
}

void Dorvik_ChartCtl::createSelectionFrame()
{
    m_frmChartsel = Placement::place(new QGroupBox(QStringLiteral("The channel selection to execute a chart"), this),
                                     QStringLiteral("frmChartsel"), QRect(8, 0, 968, 500));
    // A child widget paints no background of its own by default; without this the canvas and the
    // legend would show through the frame.
    m_frmChartsel->setAutoFillBackground(true);
    m_TabStrip2 = pageTabs(m_frmChartsel, QStringLiteral("TabStrip2"), QRect(10, 22, 220, 24));
    // Connected after the tabs were added: adding the first tab already emits currentChanged, and
    // TabStrip2_Click needs the pen buttons that are made below.
    connect(m_TabStrip2, &QTabBar::currentChanged, this, &Dorvik_ChartCtl::TabStrip2_Click);

    m_Frame2 = Placement::place(new QFrame(m_frmChartsel), QStringLiteral("Frame2"), QRect(10, 48, 948, 392));
    m_Frame2->setFrameStyle(QFrame::Box | QFrame::Plain);
    constexpr int ButtonWidth = 184;
    constexpr int ButtonPitch = 188;
    constexpr int LinePitch = 21;
    const int blockTop[2] = { 22, 216 };
    m_Label1[0] = Placement::label(m_Frame2, indexed("Label1", 0), QRect(6, 2, 400, 18),
                                   QStringLiteral("PV chart selection"));
    m_Label1[1] = Placement::label(m_Frame2, indexed("Label1", 1), QRect(6, 196, 400, 18),
                                   QStringLiteral("SV chart selection"));
    for (int kind = 0; kind < 2; ++kind) {
        PenButton **buttons = kind == 0 ? m_cmdDev : m_cmdDev1;
        for (int i = 0; i < PageSize; ++i) {
            const QRect where(6 + ButtonPitch * (i / ButtonLines), blockTop[kind] + LinePitch * (i % ButtonLines),
                              ButtonWidth, LinePitch - 1);
            buttons[i] = Placement::place(new PenButton(QStringLiteral("Dev%1").arg(i), m_Frame2),
                                          indexed(kind == 0 ? "cmdDev" : "cmdDev1", i), where);
            // Tab reaches the button, but a click switches the pen without moving the keyboard
            // focus to it.
            buttons[i]->setFocusPolicy(Qt::TabFocus);
            connect(buttons[i], &QPushButton::clicked, this, [this, kind, i] {
                if (kind == 0)
                    cmdDev_Click(i);
                else
                    cmdDev1_Click(i);
            });
        }
    }
    static_assert(ButtonColumns * ButtonLines == PageSize, "one button per channel of a page");

    m_cmdColor = Placement::button(
        m_frmChartsel, QStringLiteral("cmdColor"), QRect(10, 448, 700, 40),
        QStringLiteral("Select the device number of which color you want to change first, then click this button."));
    // switchPen enables it when a pen goes on and disables it when one goes off, so the pen picked
    // last is the one to be coloured.
    m_cmdColor->setEnabled(false);
    connect(m_cmdColor, &QPushButton::clicked, this, &Dorvik_ChartCtl::cmdColor_Click);
    m_cmdSelend = Placement::button(m_frmChartsel, QStringLiteral("cmdSelend"), QRect(720, 448, 238, 40),
                                    QStringLiteral("Selection completed"));
    connect(m_cmdSelend, &QPushButton::clicked, this, &Dorvik_ChartCtl::cmdSelend_Click);
    m_frmChartsel->hide();
}

void Dorvik_ChartCtl::ReadProperties()
{
    // Captions in the user's language.
    m_frmXScale->setTitle(ResText(658));
    m_optShort->setText(ResText(659));
    m_optLong->setText(ResText(660));
    m_lblChartSpeed->setText(ResText(661));
    m_lblSec->setText(ResText(662));
    m_frmYScale->setTitle(ResText(663));
    m_lblHi->setText(ResText(664));
    m_lblLo->setText(ResText(665));
    m_Label2->setText(ResText(674));
    m_cmdRUN->setText(ResText(666));
    m_cmdStop->setText(ResText(667));
    m_lblXscal[XScaleTexts]->setText(ResText(700));
    m_cmdChartsel->setText(ResText(668));
    m_frmChartsel->setTitle(ResText(669));
    m_Label1[0]->setText(ResText(670));
    m_Label1[1]->setText(ResText(671));
    m_cmdColor->setText(ResText(672));
    m_cmdSelend->setText(ResText(673));
    m_lblMsg->setText(ResText(m_Running != 0 ? 21 : 20));

    // Every property at its default; the window keeps no stored chart
    // property, so nothing else is read.
    for (int n = 0; n < ChannelCount; ++n) {
        m_PvCaption[n] = QStringLiteral("0");
        m_SvCaption[n] = QStringLiteral("0");
        m_StatCaption[n] = 0;
    }
    m_ChartMaxCh = 0;
    m_Charttime = 0;
}

// --- Properties --------------------------------------------------------

QString Dorvik_ChartCtl::PvCaption(int n) const
{
    return n >= 0 && n < ChannelCount ? m_PvCaption[n] : QString();
}

void Dorvik_ChartCtl::setPvCaption(int n, const QString &text)
{
    setValueText(n, text, m_PvCaption, m_pvRow, m_PvVal);
}

// Common to the PV and SV texts. A text is held twice: stored backs the caption property, and
// values is what plotSample draws from, so both are updated for channels off the legend page too.
// A channel number outside the table is ignored.
void Dorvik_ChartCtl::setValueText(int n, const QString &text, QString *stored, LabelText *row, QString *values)
{
    if (n < 0 || n >= ChannelCount)
        return;
    // Every text arrives after every poll, and nearly all of them are the
    // very texts already held (the refresh hands on a text it made earlier
    // when its numbers did not change): those cost a pointer comparison.
    if (!LabelText::isSameText(stored[n], text))
        stored[n] = text;
    if (!LabelText::isSameText(values[n], text))
        values[n] = text;
    // Channel 57 is page 1, row 17; with page 0 in view its text is kept but no label is touched.
    if (m_legendPage == n / PageSize)
        row[n % PageSize].set(text);
}

QString Dorvik_ChartCtl::SvCaption(int n) const
{
    return n >= 0 && n < ChannelCount ? m_SvCaption[n] : QString();
}

void Dorvik_ChartCtl::setSvCaption(int n, const QString &text)
{
    setValueText(n, text, m_SvCaption, m_svRow, m_SvVal);
}

qint16 Dorvik_ChartCtl::ChartMaxCh() const
{
    return m_ChartMaxCh;
}

// Compares what the legend rows depend on, with the settings store's generation number compared in
// place of the channel names. An input added to setChartMaxCh has to be compared here too, or a
// change of it alone would not reach the labels.
bool Dorvik_ChartCtl::LegendShown::operator==(const LegendShown &o) const
{
    return count == o.count && base == o.base && names == o.names && std::equal(pv, pv + PageSize, o.pv)
        && std::equal(sv, sv + PageSize, o.sv) && std::equal(noResp, noResp + PageSize, o.noResp);
}

// Shows the legend rows of the answering channels below count and hides the others. It first
// gathers what the rows depend on and returns when nothing differs from the rows last laid out, so
// repeated calls do not touch the widgets.
void Dorvik_ChartCtl::setChartMaxCh(qint16 count)
{
    m_ChartMaxCh = count;
    const DataModel &d = shared();
    const ChartValues &v = chartValues();
    const int base = legendBase();
    LegendShown rows;
    rows.count = count;
    rows.base = base;
    rows.names = SettingsStore::generation();
    for (int i = 0; i < PageSize; ++i) {
        rows.pv[i] = v.ChartPvColor[base + i];
        rows.sv[i] = v.ChartSvColor[base + i];
        rows.noResp[i] = d.ChNoResp[base + i];
    }
    if (rows == m_legendShown)
        return;
    m_legendShown = rows;
    for (int i = 0; i < PageSize; ++i) {
        const int c = base + i;
        // With 45 channels and the second page in view, base is 40 and rows 0 to 4 can show. A row
        // that stays hidden keeps its old name and colours, which are set anew before it is shown
        // again.
        const bool shown = c < count && d.ChNoResp[c] == 0;
        if (shown) {
            m_lblName[i]->setText(ChannelNames::name(c));
            setTextColour(m_lblPv[i], v.ChartPvColor[c]);
            setTextColour(m_lblSv[i], v.ChartSvColor[c]);
        }
        m_lblPv[i]->setVisible(shown);
        m_lblSv[i]->setVisible(shown);
        m_lblName[i]->setVisible(shown);
    }
}

qint32 Dorvik_ChartCtl::Charttime() const
{
    return m_Charttime;
}

bool Dorvik_ChartCtl::setCharttime(qint32 ms)
{
    // Kept even when the period is refused, so Charttime returns what was last asked for, while
    // m_interval holds the last period the timer took.
    m_Charttime = ms;
    // A damaged period can bring an interval the timer cannot take; the
    // timer then keeps the interval it has.
    if (ms <= 0)
        return false;
    m_interval = ms;
    // 5000 ms with a second shortened to 10 ms gives 50 ms. The product is formed in 64 bits
    // because it can exceed 32, and a result of 0, which would make the timer fire without pause,
    // is raised to 1.
    m_timChart->setInterval(int(qMax<qint64>(1, qint64(ms) * s_secondLength / 1000)));
    return true;
}

bool Dorvik_ChartCtl::XScaleLong() const
{
    return m_optLong->isChecked();
}

// One option is switched off by checking the other, as an exclusive group keeps one button
// checked. Checking an option that is already checked emits nothing, so no handler runs and no
// file is written.
void Dorvik_ChartCtl::setXScaleLong(bool on)
{
    (on ? m_optLong : m_optShort)->setChecked(true);
}

bool Dorvik_ChartCtl::XScaleShort() const
{
    return m_optShort->isChecked();
}

void Dorvik_ChartCtl::setXScaleShort(bool on)
{
    (on ? m_optShort : m_optLong)->setChecked(true);
}

QString Dorvik_ChartCtl::YScaleLow() const
{
    return m_lblSL->text();
}

bool Dorvik_ChartCtl::setYScaleLow(const QString &text)
{
    // The label shows the text even when it is refused. An accepted limit moves the spinner and
    // the axes, but ChartLow and the files stay as they are; updSL_Change is what changes those.
    m_lblSL->setText(text);
    if (!toInt16(text, &chartValues().ChartLowLast))
        return false;
    followLabel(m_updSL, m_lblSL);
    ScaleSet();
    return true;
}

QString Dorvik_ChartCtl::YScaleHigh() const
{
    return m_lblSH->text();
}

bool Dorvik_ChartCtl::setYScaleHigh(const QString &text)
{
    // Same rules as for the low limit: the refused text stays visible, and ChartHigh and the files
    // are left to updSH_Change.
    m_lblSH->setText(text);
    if (!toInt16(text, &chartValues().ChartHighLast))
        return false;
    followLabel(m_updSH, m_lblSH);
    ScaleSet();
    return true;
}

QString Dorvik_ChartCtl::YScaleDivision() const
{
    return m_Lbl_Y->text();
}

void Dorvik_ChartCtl::setYScaleDivision(const QString &text)
{
    // Nothing is drawn or stored here: the grid follows at the next ScaleSet, which reads this
    // label.
    m_Lbl_Y->setText(text);
    followLabel(m_UpDown1, m_Lbl_Y);
}

QString Dorvik_ChartCtl::XScaleTime() const
{
    return m_lblChartitv->text();
}

void Dorvik_ChartCtl::setXScaleTime(const QString &text)
{
    // The timer keeps its interval until ScaleSet or a start reads this label.
    m_lblChartitv->setText(text);
    followLabel(m_updChartitv, m_lblChartitv);
}

qint16 Dorvik_ChartCtl::StatCaption(int n) const
{
    return n >= 0 && n < ChannelCount ? m_StatCaption[n] : 0;
}

void Dorvik_ChartCtl::setStatCaption(int n, qint16 value)
{
    if (n >= 0 && n < ChannelCount)
        m_StatCaption[n] = value;
}

// --- Pens and legend ---------------------------------------------------

int Dorvik_ChartCtl::legendBase() const
{
    return m_legendPage * PageSize;
}

int Dorvik_ChartCtl::selectionBase() const
{
    return m_TabStrip2->currentIndex() * PageSize;
}

void Dorvik_ChartCtl::paintButton(PenButton *button, quint32 colour)
{
    // ButtonFace marks a pen that is off; the button then gets no pen colour at all.
    if (colour == ButtonFace)
        button->setColour(std::nullopt);
    else
        button->setColour(screenColour(colour, QPalette()));
}

void Dorvik_ChartCtl::paintPenButtons(int base)
{
    const ChartValues &v = chartValues();
    for (int i = 0; i < PageSize; ++i) {
        const int c = base + i;
        paintButton(m_cmdDev[i], m_PvSel[c] != 0 ? v.ChartPvColor[c] : ButtonFace);
        paintButton(m_cmdDev1[i], m_SvSel[c] != 0 ? v.ChartSvColor[c] : ButtonFace);
    }
}

// Fills the buttons for the selection page in view. Buttons of channels that do not answer are
// hidden, but the flags of their pens stay as they are and still count in pensOn.
void Dorvik_ChartCtl::showPenButtons()
{
    const int base = selectionBase();
    const DataModel &d = shared();
    for (int i = 0; i < PageSize; ++i) {
        const int c = base + i;
        const bool answering = d.ChNoResp[c] == 0;
        if (answering) {
            const QString name = ChannelNames::name(c);
            m_cmdDev[i]->setText(name);
            m_cmdDev1[i]->setText(name);
            // Named after their block's heading (PV or SV) and their channel.
            m_cmdDev[i]->setAccessibleName(m_Label1[0]->text() + QLatin1Char(' ') + name);
            m_cmdDev1[i]->setAccessibleName(m_Label1[1]->text() + QLatin1Char(' ') + name);
        }
        m_cmdDev[i]->setVisible(answering);
        m_cmdDev1[i]->setVisible(answering);
    }
    paintPenButtons(base);
}

// Recolours the legend texts of the pens that are on; a pen that is off leaves its text in the
// colour it has.
void Dorvik_ChartCtl::text_color_ref()
{
    const ChartValues &v = chartValues();
    const int base = legendBase();
    for (int i = 0; i < PageSize; ++i) {
        const int c = base + i;
        if (m_PvSel[c] != 0)
            setTextColour(m_lblPv[i], v.ChartPvColor[c]);
        if (m_SvSel[c] != 0)
            setTextColour(m_lblSv[i], v.ChartSvColor[c]);
    }
}

// Loads the pen flags from the two files. The colours it then paints come from ChartValues, so
// those have to be loaded before. A missing or unreadable file leaves the records empty, and the
// fallback of 0 switches all pens of that kind off.
void Dorvik_ChartCtl::color_set()
{
    for (int kind = 0; kind < 2; ++kind) {
        ChartFile::Records records;
        ChartFile::read(ChartFile::Kind(kind), &records);
        qint16 *flags = kind == 0 ? m_PvSel : m_SvSel;
        // Any value but 0 is taken as on, so that every reader agrees.
        for (int c = 0; c < ChannelCount; ++c)
            flags[c] = records.value16(ChartFile::flagRecord(c)) != 0 ? 1 : 0;
    }
    paintPenButtons(selectionBase());
    text_color_ref();
}

void Dorvik_ChartCtl::cmdChartsel_Click()
{
    // Done before the run test, so a call during a run refreshes the buttons without opening the
    // frame.
    showPenButtons();
    if (m_Running != 0)
        return;
    m_frmChartsel->show();
    m_frmChartsel->raise();
    coverControls(true);
    m_cmdRUN->setEnabled(false);
    m_cmdStop->setEnabled(false);
}

// Takes the controls outside the open selection frame out of the Tab order and gives them back
// when it closes. Each changed control is remembered with its own focus policy, so that it gets
// exactly that one back.
void Dorvik_ChartCtl::coverControls(bool covered)
{
    if (!covered) {
        for (const auto &c : std::as_const(m_covered)) {
            if (c.first)
                c.first->setFocusPolicy(c.second);
        }
        m_covered.clear();
        return;
    }
    if (!m_covered.isEmpty())
        return;
    for (QWidget *w : findChildren<QWidget *>()) {
        // Left alone are the frame and all inside it, the button that opens it, and controls that
        // Tab does not reach anyway.
        if (w == m_frmChartsel || m_frmChartsel->isAncestorOf(w) || w == m_cmdChartsel
            || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        m_covered.append({ w, w->focusPolicy() });
        w->setFocusPolicy(Qt::NoFocus);
    }
}

void Dorvik_ChartCtl::TabStrip2_Click()
{
    showPenButtons();
}

void Dorvik_ChartCtl::cmdDev_Click(int index)
{
    switchPen(0, index);
}

void Dorvik_ChartCtl::cmdDev1_Click(int index)
{
    switchPen(1, index);
}

// Flips one pen in memory; cmdSelend_Click is what writes the flags. Kind and channel are
// remembered for cmdColor_Click whether the pen goes on or off. Button 5 on the second page is
// channel 45.
void Dorvik_ChartCtl::switchPen(int kind, int index)
{
    m_ColorTarget = qint16(kind);
    const int c = selectionBase() + index;
    qint16 &flag = kind == 0 ? m_PvSel[c] : m_SvSel[c];
    PenButton *button = kind == 0 ? m_cmdDev[index] : m_cmdDev1[index];
    m_SelDev = qint16(c);
    if (flag == 0) {
        flag = 1;
        m_cmdColor->setEnabled(true);
        paintButton(button, kind == 0 ? chartValues().ChartPvColor[c] : chartValues().ChartSvColor[c]);
    } else {
        flag = 0;
        paintButton(button, ButtonFace);
        m_cmdColor->setEnabled(false);
    }
}

void Dorvik_ChartCtl::cmdColor_Click()
{
    const int base = selectionBase();
    const int kind = m_ColorTarget;
    const int c = m_SelDev;
    // m_SelDev indexes the colour tables below, so a value that names no channel ends here.
    if (c < 0 || c >= ChannelCount)
        return;
    quint32 &entry = kind == 0 ? chartValues().ChartPvColor[c] : chartValues().ChartSvColor[c];
    const QColor chosen = Prompt::color(this, screenColour(entry, palette()));
    if (!chosen.isValid())
        return;   // cancelled: colour, button and record stay
    // Red goes into the low byte: red 255, green 128, blue 0 gives 0x000080FF. The high byte stays
    // 0, so screenColour does not take the value for a system colour.
    entry = quint32(chosen.red()) | quint32(chosen.green()) << 8 | quint32(chosen.blue()) << 16;
    // The page can have been changed since the pen was picked, so its button is repainted only
    // when the page in view holds its channel.
    if (c >= base && c < base + PageSize)
        paintButton(kind == 0 ? m_cmdDev[c - base] : m_cmdDev1[c - base], entry);
    // The colour is saved at once, without waiting for the selection to be completed, and only in
    // the file of its own kind.
    ChartFile::write(ChartFile::Kind(kind), { ChartFile::put32(ChartFile::colourRecord(c), qint32(entry)) });
}

void Dorvik_ChartCtl::cmdSelend_Click()
{
    m_frmChartsel->hide();
    coverControls(false);
    m_cmdRUN->setEnabled(true);
    m_cmdStop->setEnabled(true);
    const ChartValues &v = chartValues();
    for (int kind = 0; kind < 2; ++kind) {
        const quint32 *colours = kind == 0 ? v.ChartPvColor : v.ChartSvColor;
        const qint16 *flags = kind == 0 ? m_PvSel : m_SvSel;
        // All 160 records of a kind go into one list, because write() replaces the whole file at
        // each call. Pens are not shared records: PV pens go to the first file and SV pens to the
        // second, so writeBoth does not fit here.
        QList<ChartFile::Put> records;
        for (int c = 0; c < ChannelCount; ++c)
            records << ChartFile::put32(ChartFile::colourRecord(c), qint32(colours[c]));
        for (int c = 0; c < ChannelCount; ++c)
            records << ChartFile::put16(ChartFile::flagRecord(c), flags[c]);
        ChartFile::write(ChartFile::Kind(kind), records);
    }
    text_color_ref();
}

// --- Axes, sweep and scale controls --------------------------------------

namespace {

constexpr quint32 GridGrey = 0xC0C0C0;
constexpr quint32 GridBlack = 0x000000;
constexpr int VerticalGridStep = 900;
constexpr int VerticalGridEnd = 4000;   // beyond the bottom edge: the canvas cuts it
// The last pixel column at the standard width: 8992 * 600 / 9000 = 599.47, cut to 599. A line at
// 9000 would fall on column 600, outside the image.
constexpr int BlackRight = 8992;
constexpr int ShortStep = 15;           // x per sample on the short axis: 600 samples
constexpr int ShortSamples = 600;

} // namespace

void Dorvik_ChartCtl::setSecondLength(int ms)
{
    // Takes effect at the next setCharttime; the timer keeps its present interval until then.
    s_secondLength = qMax(1, ms);
}

bool Dorvik_ChartCtl::Axes::operator==(const Axes &o) const
{
    return high == o.high && low == o.low && divisions == o.divisions && interval == o.interval
        && shortAxis == o.shortAxis;
}

// Reads the axes that ScaleSet is about to draw, with the value in force in place of one that
// cannot be used. Labels 5, 400, 0 and 4 on the long axis give an interval of 5000 ms, high 400,
// low 0 and 4 divisions.
Dorvik_ChartCtl::Axes Dorvik_ChartCtl::axesFromLabels() const
{
    const ChartValues &v = chartValues();
    Axes a;
    bool ok = false;
    // A period the timer cannot take leaves the interval it has.
    const qint32 ms = nearest32(textValue(m_lblChartitv->text()) * 1000, &ok);
    a.interval = ok && ms > 0 ? ms : m_interval;
    // A limit that does not fit 16 bits leaves the last accepted one.
    const qint16 high = nearest16(textValue(m_lblSH->text()), &ok);
    a.high = ok ? high : v.ChartHighLast;
    const qint16 low = nearest16(textValue(m_lblSL->text()), &ok);
    a.low = ok ? low : v.ChartLowLast;
    a.divisions = textValue(m_Lbl_Y->text());
    a.shortAxis = m_optShort->isChecked();
    return a;
}

// Brings the timer, the sweep's scale, the grid and the scale texts into line with the labels and
// option buttons, so callers change those first. It records the last accepted limits but writes no
// file.
void Dorvik_ChartCtl::ScaleSet()
{
    ChartValues &v = chartValues();
    const Axes axes = axesFromLabels();
    bool ok = false;
    // The period is handed to setCharttime as it stands, so Charttime reports a refused one too,
    // while the axes above already fell back to the interval in use.
    const qint32 ms = nearest32(textValue(m_lblChartitv->text()) * 1000, &ok);
    if (ok)
        setCharttime(ms);

    v.ChartHighLast = axes.high;
    v.ChartLowLast = axes.low;
    m_sweep.setScale(v.ChartHighLast, v.ChartLowLast);
    const double yHigh = m_sweep.yHigh();
    const double yLow = m_sweep.yLow();
    m_lblYscal[0]->setText(QString::number(m_sweep.yHigh()));
    // The middle is worked out in floating point so that a half survives: limits 25 and 0 give
    // 12.5, limits 400 and -100 give 150.
    m_lblYscal[1]->setText(shortestNumberText((yHigh - yLow) / 2 + yLow));
    m_lblYscal[2]->setText(QString::number(m_sweep.yLow()));

    // What was drawn on other axes goes with them.
    if (m_drawnAxes && !(*m_drawnAxes == axes))
        m_picCanbus->clear();
    m_drawnAxes = axes;
    {
        constexpr int W = ChartCanvas::Width;
        constexpr int H = ChartCanvas::Height;
        // The inner block ends the painter's life right after the last line; its destructor then
        // asks for one repaint that takes in all of them.
        ChartCanvas::Painter painter(*m_picCanbus);
        // N - 1 grey lines for N divisions; fewer than one division, or one
        // so fine that its step is below a unit, draws none.
        const double n = axes.divisions;
        if (n >= 1 && n <= H) {
            // Four divisions give a step of 950 and lines at 950, 1900 and 2850; one division
            // gives last = 0 and no line. The step is rounded down: for seven divisions it is 542,
            // and the sixth line lies at 3252, still within last = 3257.
            const int step = int(std::floor(H / n));
            const int last = int(std::floor(H / n * (n - 1)));
            for (int y = step; y <= last; y += step)
                painter.line(0, y, W, y, GridGrey);
        }
        // Drawn at 3792 because a line at 3800, the full height, would fall just below the image.
        // Samples below the scale land on this line as well.
        painter.line(0, ChartSweep::Bottom, W, ChartSweep::Bottom, GridBlack);
        for (int x = VerticalGridStep; x < W; x += VerticalGridStep) {
            if (x < BlackRight)
                painter.line(x, 0, x, VerticalGridEnd, GridGrey);
        }
        painter.line(BlackRight, 0, BlackRight, VerticalGridEnd, GridBlack);
    }

    // Minutes from the start of the sweep at the vertical grid lines.
    const double period = axes.interval / 1000.0;
    const bool shortAxis = axes.shortAxis;
    for (int i = 0; i < XScaleTexts; ++i) {
        // A grid step on the short axis is 900 / 15 = 60 samples, so the period in seconds is also
        // the minutes per step: 5 s gives 5. The long axis has 900 samples per step, 15 times as
        // many, which makes 75 minutes at 5 s.
        const double minutes = shortAxis ? period * (i * ChartCanvas::Width / 9000.0)
                                         : period * (ChartCanvas::Width * i / double(ShortSamples));
        m_lblXscal[i]->setText(QString::number(nearest32(minutes)));
    }
}

void Dorvik_ChartCtl::auto_run()
{
    // Cleared first for both ways out: saveStopped writes this value into the run record, and
    // cmdRUN_Click starts nothing unless it is 0. The pen flags have to be loaded by then, or the
    // start is refused.
    m_Running = 0;
    if (pensOn() == 0) {
        // Called inside a step of the request pump, maybe with nobody at
        // the screen: the box waits until the step has returned, and the
        // stopped state is stored so that the next start does not try again.
        saveStopped();
        Prompt::later(this, [this] { Prompt::message(this, QMessageBox::NoIcon, ResText(1), ResText(714)); });
        return;
    }
    cmdRUN_Click();
}

// Adds up the flags of all channels, whether they answer or not. A result of 0 is what auto_run
// and cmdRUN_Click refuse to start with.
int Dorvik_ChartCtl::pensOn() const
{
    int pens = 0;
    for (int c = 0; c < ChannelCount; ++c)
        pens += m_PvSel[c] + m_SvSel[c];
    return pens;
}

void Dorvik_ChartCtl::cmdRUN_Click()
{
    if (m_Running == 0) {
        if (pensOn() == 0) {
            Prompt::message(this, QMessageBox::NoIcon, ResText(1), ResText(714));
        } else {
            bool ok = false;
            const qint32 ms = nearest32(textValue(m_lblChartitv->text()) * 1000, &ok);
            if (ok)
                setCharttime(ms);
            m_timChart->start();
            // Has to be 1 before the call at the end of this method, since timChart_Timer returns
            // for any other value.
            m_Running = 1;
            ChartFile::writeBoth({ ChartFile::put16(ChartFile::RunRecord, 1) });
            showRunState(21);
            lockForRun(true);
            // Cleared before ScaleSet draws the grid on it. ScaleSet clears by itself only when
            // the axes have changed, so the curves of the last sweep would otherwise stay.
            m_picCanbus->clear();
            ScaleSet();
            m_sweep.XPos = 0;
            m_sweep.SampleCount = 0;
            m_cmdRUN->setEnabled(false);
        }
    }
    // Takes the first sample now rather than one period later. After a refused start m_Running is
    // still 0 and the call does nothing.
    timChart_Timer();
}

void Dorvik_ChartCtl::cmdStop_Click()
{
    if (m_Running == 0)
        return;
    // Comes before saveStopped, which writes m_Running as the run record; with the order reversed
    // the file would still say that the chart runs.
    m_Running = 0;
    // Makes the next tick after a new start begin at x 0 instead of going on from the old
    // position.
    m_sweep.Started = false;
    saveStopped();
    showRunState(20);
    lockForRun(false);
    m_timChart->stop();
    m_cmdRUN->setEnabled(true);
    m_cmdChartsel->setEnabled(true);
}

void Dorvik_ChartCtl::timChart_Timer()
{
    if (m_Running != 1)
        return;
    ChartSweep &s = m_sweep;
    if (s.Started) {
        // On the short axis samples lie at 0, 15 and so on to 8985, 600 in all; the next step
        // reaches 9000 and ends the sweep. The long axis takes 9000 samples, at 0 to 8999.
        s.XPos += m_optShort->isChecked() ? ShortStep : 1;
        s.SampleCount += 1;
    } else {
        s.XPos = 0;
        // ChartSweep::plot draws no stroke from an earlier level while this is 0, so a new sweep
        // does not join up with the pens' values from the last one.
        s.SampleCount = 0;
        s.Started = true;
    }
    if (s.XPos < ChartCanvas::Width)
        plotSample();
    else
        endOfSweep();
}

void Dorvik_ChartCtl::plotSample()
{
    const DataModel &d = shared();
    const ChartValues &v = chartValues();
    const int x = m_sweep.XPos;
    // One painter serves all pens of the tick, so their strokes are joined into a single repaint
    // request.
    ChartCanvas::Painter painter(*m_picCanbus);
    auto plot = [&](const QString &latest, ChartSweep::Pen &pen, quint32 colour) {
        const ChartSweep::Sample sample = m_sweep.plot(latest, pen);
        if (!sample.drawn)
            return;
        painter.stroke(x, sample.y0, sample.y, colour);
    };
    // PV, then SV, channel by channel: later pens cover earlier ones.
    for (int c = 0; c < ChannelCount; ++c) {
        // A skipped channel keeps its pen memory: when it answers again within the sweep, its
        // stroke starts from the last level plotted. An empty text, by contrast, reaches plot()
        // and wipes that memory.
        if (d.ChNoResp[c] != 0)
            continue;
        if (m_PvSel[c] == 1)
            plot(m_PvVal[c], m_sweep.PvPrev[c], v.ChartPvColor[c]);
        if (m_SvSel[c] == 1)
            plot(m_SvVal[c], m_sweep.SvPrev[c], v.ChartSvColor[c]);
    }
}

void Dorvik_ChartCtl::endOfSweep()
{
    // Timer, state, file and buttons are settled before the message, so events handled while the
    // box is open find a stopped chart. The finished drawing is left on the canvas.
    m_timChart->stop();
    m_sweep.Started = false;
    showRunState(20);
    m_Running = 0;
    saveStopped();
    lockForRun(false);
    m_cmdRUN->setEnabled(true);
    m_cmdChartsel->setEnabled(true);
    Prompt::message(this, QMessageBox::NoIcon, ResText(1), ResText(333));
    Prompt::beep();
}

// Writes m_Running as it stands, so callers set it to 0 beforehand. The axis and the period go
// along in the same write and come from ChartValues, not from the controls.
void Dorvik_ChartCtl::saveStopped()
{
    const ChartValues &v = chartValues();
    ChartFile::writeBoth({ ChartFile::put32(ChartFile::XLongRecord, v.ChartXLong),
                           ChartFile::put32(ChartFile::PeriodRecord, v.ChartPeriod),
                           ChartFile::put16(ChartFile::RunRecord, m_Running) });
}

// Switches the scale and selection controls together at the start and the end of a run, which
// keeps the axes and pens from being changed by hand in mid-sweep. The Start and Stop buttons are
// not in the list; the callers set them.
void Dorvik_ChartCtl::lockForRun(bool running)
{
    QWidget *const locked[] = { m_frmXScale,   m_optShort,    m_optLong, m_lblChartSpeed, m_lblSec,
                                m_lblChartitv, m_updChartitv, m_frmYScale, m_lblHi,     m_lblLo,
                                m_updSH,       m_updSL,       m_lblSH,     m_lblSL,     m_Lbl_Y,
                                m_UpDown1,     m_Label2,      m_frmChartsel, m_cmdChartsel };
    for (QWidget *w : locked)
        w->setEnabled(!running);
    // A Y limit typed before the start does not change the running scale.
    if (running && m_Setting3_Disp && m_Setting3_Disp->isVisible())
        m_Setting3_Disp->Command4_Click();
}

// Message 21 goes with a running chart and 20 with a stopped one, as in ReadProperties. The signal
// carries the same text as the label.
void Dorvik_ChartCtl::showRunState(int message)
{
    m_lblMsg->setText(ResText(message));
    emit runStateChanged(ResText(message));
}

void Dorvik_ChartCtl::followLabel(UpDown *spinner, const QLabel *label)
{
    // Without the blocker a changed value would emit valueChanged and run the spinner's handler,
    // which writes the files and, for a Y limit, can come back here.
    const QSignalBlocker quiet(spinner);
    spinner->setValue(nearest32(textValue(label->text())));
}

void Dorvik_ChartCtl::optLong_Click()
{
    // The sweep and the axes read the option button itself; this value is what saveStopped writes,
    // so it has to change together with the button.
    chartValues().ChartXLong = 1;
    ChartFile::writeBoth({ ChartFile::put32(ChartFile::XLongRecord, 1) });
    ScaleSet();
}

void Dorvik_ChartCtl::optShort_Click()
{
    chartValues().ChartXLong = 0;
    ChartFile::writeBoth({ ChartFile::put32(ChartFile::XLongRecord, 0) });
    ScaleSet();
}

void Dorvik_ChartCtl::updChartitv_Change()
{
    ChartValues &v = chartValues();
    // Held in seconds, as in the file; ScaleSet turns the label into milliseconds for the timer.
    v.ChartPeriod = nearest32(textValue(m_lblChartitv->text()));
    ChartFile::writeBoth({ ChartFile::put32(ChartFile::PeriodRecord, v.ChartPeriod) });
    ScaleSet();
}

void Dorvik_ChartCtl::UpDown1_Change()
{
    ChartValues &v = chartValues();
    v.ChartDivision = nearest16(textValue(m_Lbl_Y->text()));
    ChartFile::writeBoth({ ChartFile::put16(ChartFile::DivisionRecord, v.ChartDivision) });
    // The curves are wiped together with the old division lines, and ScaleSet then draws the new
    // ones.
    m_picCanbus->clear();
    ScaleSet();
}

void Dorvik_ChartCtl::updSH_Change()
{
    // The references let yLimitChange update the fields of the high limit; updSL_Change passes
    // those of the low one.
    ChartValues &v = chartValues();
    yLimitChange(m_lblSH, m_updSH, v.ChartHighLast, v.ChartHigh, ChartFile::HighRecord);
}

void Dorvik_ChartCtl::updSL_Change()
{
    ChartValues &v = chartValues();
    yLimitChange(m_lblSL, m_updSL, v.ChartLowLast, v.ChartLow, ChartFile::LowRecord);
}

void Dorvik_ChartCtl::yLimitChange(QLabel *label, UpDown *spinner, qint16 &last, qint32 &stored, int record)
{
    // A high not above the low is refused silently: the label (and its
    // spinner) go back to the last accepted limit.
    const qint16 high = nearest16(textValue(m_lblSH->text()));
    const qint16 low = nearest16(textValue(m_lblSL->text()));
    // Raising the low from 350 to 400 under a high of 400 is refused, and the label returns to
    // 350. The lines below run in both cases: after a refusal they store the last accepted limit
    // again and redraw.
    if (low >= high) {
        label->setText(QString::number(last));
        followLabel(spinner, label);
    }
    last = nearest16(textValue(label->text()));
    stored = nearest32(textValue(label->text()));
    ChartFile::writeBoth({ ChartFile::put32(record, stored) });
    m_picCanbus->clear();
    ScaleSet();
}

void Dorvik_ChartCtl::openYLimit(int limit, const QLabel *label)
{
    // Made on first use and reused afterwards, which is why lockForRun tests the pointer before
    // asking whether the dialog is visible.
    if (!m_Setting3_Disp)
        m_Setting3_Disp = new Setting3_Disp(*this, this);
    m_Setting3_Disp->openFor(Setting3_Disp::Limit(limit), label->text());
}

void Dorvik_ChartCtl::lblSH_Click()
{
    openYLimit(Setting3_Disp::High, m_lblSH);
}

void Dorvik_ChartCtl::lblSL_Click()
{
    openYLimit(Setting3_Disp::Low, m_lblSL);
}
