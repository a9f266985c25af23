/*
 * Shows the channels either as twenty panels or as one of two sets of forty bars. The constructor
 * builds every control up front at fixed places. After that refreshPanel and refreshBar read the
 * shared data model and compare it with what was last written, so that an unchanged channel costs
 * little. The click handlers switch between the views, and they and refreshPanel set panel
 * visibility through the same frameShown records. Tab and check box states are copied when their
 * signals arrive, and the index and value getters read those copies.
 */
#include "mainpage.h"

#include "bargr.h"
#include "bgrcolour.h"
#include "cachedgroupbox.h"
#include "placement.h"
#include "displayrefresh.h"
#include "lamp.h"
#include "refreshguard.h"

#include "frame/channelnames.h"
#include "frame/datamodel.h"
#include "frame/itemtable.h"
#include "frame/numbertexts.h"
#include "frame/restext.h"
#include "frame/maincontrols.h"
#include "frame/storedoptions.h"
#include "frame/valuetexts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>

using RefreshGuard::channel;

static_assert(MainPage::PanelCount == GroupSize, "one panel per channel of a group");

using Placement::indexed;

namespace {

// Places of the page, in pixels.
constexpr int Margin = 8;
constexpr int ViewTop = 36;
constexpr int PanelWidth = 152;
constexpr int PanelHeight = 120;
constexpr int PanelGap = 4;
constexpr int PanelColumns = 5;
// Five panels of 152 and four gaps of 4 make 776 pixels. The 4 rows in the height below are
// PanelCount / PanelColumns and must follow if either changes.
constexpr int ViewWidth = PanelColumns * PanelWidth + (PanelColumns - 1) * PanelGap;
constexpr int ViewHeight = 4 * PanelHeight + 3 * PanelGap;

// Places of the bars in their frame, in twips.
constexpr int BarWidth = 585;
constexpr int BarHeight = 3105;
// The first row ends at 360 + 3105 = 3465, 15 twips above the second.
constexpr int BarRowTop[2] = {360, 3480};
constexpr int BarLeft = 90;
// 15 twips less than BarWidth, so neighbouring bars overlap by that much.
constexpr int BarPitch = 570;

} // namespace

MainPage::MainPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MainPage"));

    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    for (const char *text : {"1 to 20", "21 to 40", "41 to 60", "61 to 80"})
        TabStrip1->addTab(QString::fromLatin1(text));
    TabStrip1->setDrawBase(false);
    TabStrip1->move(Margin, Margin);
    // No layout manages this page. The strip is sized by hand, and only after its tabs exist,
    // because they decide the size hint.
    TabStrip1->resize(TabStrip1->sizeHint());

    Check2 = new QCheckBox(ResText(23), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check2->setGeometry(Margin + ViewWidth - 300, Margin + 2, 150, 22);
    Check3 = new QCheckBox(ResText(24), this);
    Check3->setObjectName(QStringLiteral("Check3"));
    Check3->setGeometry(Margin + ViewWidth - 150, Margin + 2, 150, 22);

    for (int i = 0; i < PanelCount; ++i)
        buildPanel(i);

    Frame3 = new CachedGroupBox(QStringLiteral("1 to 40"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Frame4 = new CachedGroupBox(QStringLiteral("41 to 80"), this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    // Both bar frames cover the area of the panels and start hidden; the click handlers show at
    // most one of them at a time.
    for (QGroupBox *frame : {Frame3, Frame4}) {
        frame->setGeometry(Margin, ViewTop, ViewWidth, ViewHeight);
        frame->hide();
    }
    buildBars(Frame3, 0);
    buildBars(Frame4, 40);

    // Controls at fixed places do not shrink with the page, so the minimum covers them all: 792 by
    // 536 pixels.
    setMinimumSize(2 * Margin + ViewWidth, ViewTop + ViewHeight + Margin);

    // The link asks for the tab after every poll: it is kept at hand.
    m_tabStrip1Current = TabStrip1->currentIndex();
    connect(TabStrip1, &QTabBar::currentChanged, this, [this](int index) { m_tabStrip1Current = index; });
    // Must be connected after the lambda that copies the index: Qt calls receivers in the order of
    // connection, and TabStrip1_Click works out its channels from that copy. The other way round
    // the panels would get the titles of the previous group.
    connect(TabStrip1, &QTabBar::currentChanged, this, &MainPage::TabStrip1_Click);
    // The refresh asks for the boxes' states after every poll: they are kept at hand.
    m_check2State = Check2->checkState();
    m_check3State = Check3->checkState();
    connect(Check2, &QCheckBox::stateChanged, this, [this](int state) { m_check2State = Qt::CheckState(state); });
    connect(Check3, &QCheckBox::stateChanged, this, [this](int state) { m_check3State = Qt::CheckState(state); });
    // toggled also comes when code changes the tick with setChecked; the two handlers rely on that
    // to close each other's view.
    connect(Check2, &QCheckBox::toggled, this, &MainPage::Check2_Click);
    connect(Check3, &QCheckBox::toggled, this, &MainPage::Check3_Click);
}

void MainPage::buildPanel(int i)
{
    Panel &p = m_panels[i];
    p.Frame_All = new CachedGroupBox(this);
    p.Frame_All->setObjectName(indexed("Frame_All", i));
    // Panels fill row by row: i = 7 is column 2, row 1, so it stands at x = 8 + 2 * 156 = 320 and
    // y = 36 + 124 = 160.
    p.Frame_All->setGeometry(Margin + (i % PanelColumns) * (PanelWidth + PanelGap),
                             ViewTop + (i / PanelColumns) * (PanelHeight + PanelGap), PanelWidth,
                             PanelHeight);

    auto label = [&](const char *name, const QString &text, const QRect &place) {
        auto *l = new QLabel(text, p.Frame_All);
        l->setObjectName(indexed(name, i));
        l->setGeometry(place);
        return l;
    };
    QFont valueFont = font();
    valueFont.setPointSize(valueFont.pointSize() + 3);
    valueFont.setBold(true);

    p.Label_PV = label("Label_PV", QStringLiteral("PV"), {6, 18, 24, 22});
    p.DispPv = label("DispPv", QString(), {30, 18, 80, 22});
    p.Label_SV = label("Label_SV", QStringLiteral("SV"), {6, 42, 24, 22});
    p.DispSv = label("DispSv", QString(), {30, 42, 80, 22});
    p.Label_Unit = label("Label_Unit", QString(), {112, 30, 38, 22});
    for (QLabel *value : {p.DispPv, p.DispSv}) {
        value->setFont(valueFont);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    p.Label_STEP = label("Label_STEP", QStringLiteral("STEP"), {6, 66, 32, 16});
    p.DispStep = label("DispStep", QString(), {38, 66, 20, 16});
    p.Label_TIME = label("Label_TIME", QStringLiteral("TIME"), {66, 66, 32, 16});
    p.DispTime = label("DispTime", QString(), {98, 66, 48, 16});
    p.DispStep->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    p.DispTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The LabelText members start without a label, and set would write through a null pointer;
    // they are bound here, once the labels exist.
    p.pvShown = LabelText(p.DispPv);
    p.svShown = LabelText(p.DispSv);
    p.unitShown = LabelText(p.Label_Unit);
    p.stepShown = LabelText(p.DispStep);
    p.timeShown = LabelText(p.DispTime);

    const char *lampNames[] = {"Label_at", "Label_A1", "Label_A2", "Label_SB"};
    const char *lampTexts[] = {"AT", "A1", "A2", "SB"};
    // Addresses of the Panel fields, so that the loop can store each new lamp in its own one. The
    // order AT, A1, A2, SB is also the index order of lampColour.
    Lamp **lamps[] = {&p.Label_at, &p.Label_A1, &p.Label_A2, &p.Label_SB};
    for (int k = 0; k < 4; ++k) {
        auto *lamp = new Lamp(QString::fromLatin1(lampTexts[k]), p.Frame_All);
        lamp->setObjectName(indexed(lampNames[k], i));
        lamp->setGeometry(6 + k * 36, 84, 32, 16);
        *lamps[k] = lamp;
    }

    p.Text_readmsg2 = new QLineEdit(ResText(451), p.Frame_All);
    p.Text_readmsg2->setObjectName(indexed("Text_readmsg2", i));
    p.Text_readmsg2->setReadOnly(true);
    p.Text_readmsg2->setFocusPolicy(Qt::NoFocus);
    p.Text_readmsg2->setGeometry(6, 101, PanelWidth - 12, 17);
    QPalette warn = p.Text_readmsg2->palette();
    warn.setColor(QPalette::Text, Qt::red);
    p.Text_readmsg2->setPalette(warn);
    p.Text_readmsg2->hide();
    p.frameShown = Visibility(p.Frame_All);
    p.readmsg2Shown = Visibility(p.Text_readmsg2);
}

void MainPage::buildBars(QGroupBox *frame, int first)
{
    for (int k = 0; k < 40; ++k) {
        auto *bar = new BarGr(frame);
        bar->setObjectName(indexed("BarGr1", first + k));
        const int row = k / 20;
        // For k = 23 this gives row 1 and left = 90 + 570 * 3 = 1800 twips. Each place is
        // converted to pixels from its own twips value, so rounding does not add up along the row.
        const int left = BarLeft + BarPitch * (k % 20);
        const int top = BarRowTop[row];
        const int t = BarGr::TwipsPerPixel;
        bar->setGeometry(qRound(double(left) / t), qRound(double(top) / t), qRound(double(BarWidth) / t),
                         qRound(double(BarHeight) / t));
        // Loaded with the window's stored defaults, as every bar of the page.
        bar->load({});
        BarGr1[first + k] = bar;
    }
}

int MainPage::groupBase() const
{
    // The third tab gives (3 - 1) * 20 = 40. With no current tab, tabStrip1Index still returns 1
    // and the base is 0.
    return (tabStrip1Index() - 1) * 20;
}

int MainPage::check2Value() const
{
    return StoredOptions::checkValue(m_check2State);
}

int MainPage::check3Value() const
{
    return StoredOptions::checkValue(m_check3State);
}

// Each step has its own run or test, so that a failing statement is skipped and the following ones
// still happen. The panel index is checked outside them: a wrong one throws to the caller.
void MainPage::refreshPanel(int i, int ch)
{
    if (i < 0 || i >= PanelCount)
        throw std::out_of_range("panel index");
    Panel &p = m_panels[i];
    const DataModel &d = shared();
    using RefreshGuard::run;
    using RefreshGuard::test;

    // Program step and time: shown only in program mode, empty while the
    // program stands.
    const bool program = test([&] { return (d.ChStatus[channel(ch)] & StProgMode) != 0; }, true);
    const bool programChanged = p.programShown.changes(program);
    if (program) {
        // The four labels are shown only on a change of mode. The texts are set on every pass,
        // because step and time move on while the program runs.
        if (programChanged) {
            run([&] { p.Label_STEP->setVisible(true); });
            run([&] { p.DispStep->setVisible(true); });
            run([&] { p.Label_TIME->setVisible(true); });
            run([&] { p.DispTime->setVisible(true); });
        }
        if (test([&] { return (d.ChStatus[channel(ch)] & StProgRun) != 0; }, false)) {
            run([&] { p.timeShown.set(p.timeText.dispData(ItemProTime, channel(ch))); });
            run([&] { p.stepShown.set(p.stepText.dispData(ItemStep, channel(ch))); });
        } else {
            run([&] { p.timeShown.set(QString()); });
            run([&] { p.stepShown.set(QString()); });
        }
    } else if (programChanged) {
        // The hidden labels may keep their old texts: a return to program mode sets both again in
        // the same pass.
        run([&] { p.Label_STEP->setVisible(false); });
        run([&] { p.DispStep->setVisible(false); });
        run([&] { p.Label_TIME->setVisible(false); });
        run([&] { p.DispTime->setVisible(false); });
    }

    // No instrument at that address: no panel.
    if (!test([&] { return d.ChUsed[channel(ch)] != 0; }, false)) {
        // Nothing further is written for a hidden panel; unit, values and lamps keep their last
        // state until the channel is in use again.
        run([&] { p.frameShown.set(false); });
        return;
    }

    run([&] {
        const int c = channel(ch);
        QString unit;
        const int type = d.Para[c][ItemInputType];
        // The option bit wins over the input type. Without it, types 0 to 14 take message 215 and
        // types 15 to 29 message 216; a type outside both ranges, such as 30, falls back to the
        // channel's own text.
        if (test([&] { return (d.ChOption[c] & OptUnitText) != 0; }, true))
            unit = d.UnitText[c];
        else if (type >= 0 && type <= 14)
            unit = ResText(215);
        else if (type >= 15 && type <= 29)
            unit = ResText(216);
        else
            unit = d.UnitText[c];
        p.unitShown.set(unit);
    });
    run([&] { p.frameShown.set(true); });
    run([&] { p.pvShown.set(p.pvText.dispData(ItemPV, channel(ch))); });
    // A step without a set value shows no SV rather than an earlier text.
    run([&] { p.svShown.set(p.svText.dispData(DisplayRefresh::chartSvItem(ch), ch)); });

    using namespace Bgr;
    // The colour is compared with the one last recorded for this place in the panel, whichever
    // channel it belonged to, so a change of group repaints only the lamps that differ.
    const auto lamp = [&p](int k, Lamp *label, quint32 colour) {
        if (p.lampColour[k].changes(colour))
            label->setFillColor(colour);
    };
    run([&] { lamp(0, p.Label_at, test([&] { return d.Para[channel(ch)][ItemAT] == 1; }, true) ? LightYellow : White); });
    run([&] { lamp(1, p.Label_A1, test([&] { return (d.ChStatus[channel(ch)] & StAlarm1) != 0; }, true) ? Red : White); });
    run([&] { lamp(2, p.Label_A2, test([&] { return (d.ChStatus[channel(ch)] & StAlarm2) != 0; }, true) ? Red : White); });
    run([&] {
        // Either bit is enough to light the lamp.
        const bool scale = test([&] {
            return (d.ChStatus[channel(ch)] & (StOverscale | StUnderscale)) != 0;
        }, true);
        lamp(3, p.Label_SB, scale ? Red : White);
    });
}

void MainPage::refreshBar(int ch)
{
    BarGr *bar = BarGr1[channel(ch)];
    const DataModel &d = shared();
    using RefreshGuard::run;

    // A bar is drawn from these numbers alone: when none changed, it shows
    // them already.
    const BarInputs inputs{ d.ChUsed[ch], d.ChNoResp[ch], d.Para[ch][ItemInputType], d.Para[ch][ItemDecPoint],
                            d.Para[ch][ItemScaleHigh], d.Para[ch][ItemScaleLow], d.ChStatus[ch], d.PvRaw[ch],
                            decimalSeparatorGeneration() };
    // Every number read below has to be in BarInputs, in its operator== and in the list above in
    // the same order; one left out would go stale on the screen. The separator generation is
    // included so that a change there updates the bars even when no channel data moved.
    if (!m_barWritten[ch].changes(inputs))
        return;

    if (d.ChUsed[ch] == 0) {
        bar->setVisible(false);
        return;
    }
    // A channel in use that does not respond keeps the bar's visibility, decimals and scale, but
    // still gets its alarm state and value below.
    if (d.ChNoResp[ch] == 0) {
        run([&] { bar->setVisible(true); });
        // The return inside this lambda ends only the scale step; alarm state and value still
        // follow.
        run([&] {
            const int t = d.Para[ch][ItemInputType];
            const int decPoint = d.Para[ch][ItemDecPoint];
            const double high = d.Para[ch][ItemScaleHigh];
            const double low = d.Para[ch][ItemScaleLow];
            // Stays 0 for types that are neither tenths nor DC. A DC type with decimal point 2 and
            // a stored high of 1000 gets the maximum 1000 / 100 = 10.
            int decimals = 0;
            if (isTenthsInputType(t))
                decimals = 1;
            else if (isDcInputType(t) && decPoint >= 0 && decPoint <= 3)
                decimals = decPoint;
            else if (isDcInputType(t))
                return;   // a decimal point place out of range leaves the scale as it is
            static const double divisor[] = {1, 10, 100, 1000};
            bar->setNumDecimals(decimals);
            bar->setMax(float(high / divisor[decimals]));
            bar->setMin(float(low / divisor[decimals]));
        });
    }
    run([&] { bar->setAlarmstatas(d.ChStatus[ch]); });
    run([&] {
        // The divisor follows the decimals the bar reports, not the input type, so that the value
        // matches the scale in place even when the scale step was left early. With one decimal a
        // raw 1234 becomes 123.4.
        const int n = bar->NumDecimals();
        static const double divisor[] = {1, 10, 100, 1000, 10000};
        if (n >= 0 && n <= 4)
            bar->setValue(float(d.PvRaw[ch] / divisor[n]));
    });
}

// Only the titles change here; the values of the new group arrive with the next refreshPanel
// calls.
void MainPage::TabStrip1_Click()
{
    const int base = groupBase();
    for (int i = 0; i < PanelCount; ++i)
        m_panels[i].Frame_All->setTitle(ChannelNames::boxText(base + i));
}

// The two boxes exclude each other. Unticking the other one runs its handler to the end inside
// setChecked, before the lines that follow it here.
void MainPage::Check2_Click()
{
    if (Check2->checkState() == Qt::Checked) {
        if (Check3->checkState() == Qt::Checked)
            Check3->setChecked(false);   // runs Check3_Click's clearing branch first
        // Has to come after the unticking above: Check3_Click has by then shown the tab strip and
        // panels again, and these lines hide them.
        TabStrip1->hide();
        for (Panel &p : m_panels)
            p.frameShown.set(false);
        Frame3->show();
        Frame4->hide();
    } else {
        showPanelsAfterBarView();
    }
}

// Mirror of Check2_Click for Frame4. The clearing branches touch neither box, so the two handlers
// cannot call each other without end.
void MainPage::Check3_Click()
{
    if (Check3->checkState() == Qt::Checked) {
        if (Check2->checkState() == Qt::Checked)
            Check2->setChecked(false);   // runs Check2_Click's clearing branch first
        TabStrip1->hide();
        for (Panel &p : m_panels)
            p.frameShown.set(false);
        Frame3->hide();
        Frame4->show();
    } else {
        showPanelsAfterBarView();
    }
}

// Back to the panels: those of the channels that answered at start-up; the
// next refresh keeps exactly those with an instrument.
void MainPage::showPanelsAfterBarView()
{
    TabStrip1->show();
    const int base = groupBase();
    for (int i = 0; i < PanelCount; ++i)
        m_panels[i].frameShown.set(shared().ChNoResp[base + i] == 0);
    // Either bar view may have been the open one, so both frames are hidden.
    Frame3->hide();
    Frame4->hide();
}

// The pointers handed over are set in the constructor and not replaced later, so one call is
// enough.
void MainPage::attachControls(MainControls &c)
{
    c.TabStrip1 = TabStrip1;
    c.Check2 = Check2;
    c.Check3 = Check3;
    for (int i = 0; i < PanelCount; ++i)
        c.Frame_All[i] = m_panels[i].Frame_All;
    for (int ch = 0; ch < ChannelCount; ++ch)
        c.BarGr1[ch] = BarGr1[ch];
}

int MainPage::tabStrip1Index() const
{
    // The copied index is -1 when the strip has no current tab; the bound turns that into the
    // first tab, and index 2 gives 3.
    return qBound(0, m_tabStrip1Current, 3) + 1;
}

void MainPage::setTextReadmsg2Visible(int panel, bool visible)
{
    // A panel number out of range is ignored here, whereas refreshPanel throws for one.
    if (panel >= 0 && panel < PanelCount)
        m_panels[panel].readmsg2Shown.set(visible);
}
