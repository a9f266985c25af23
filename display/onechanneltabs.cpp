/*
 * Builds two tabs of channel details, the alarms on the first and the control, cooling and scaling
 * values on the second, and refreshes the rows of the selected one. The builders place the labels
 * by member number, with tables that map the numbers to rows and units; some rows share one place,
 * and the proportional band decides which of them is visible. keepShownStates wraps the finished
 * controls, and Disp_SStab1 writes through these wrappers. Fixed unit texts come from
 * loadCaptions, while those that depend on the channel are written from outside through unitLabel.
 */
#include "onechanneltabs.h"

#include "bgrcolour.h"
#include "cachedgroupbox.h"
#include "lamp.h"
#include "placement.h"

#include "frame/datamodel.h"
#include "frame/itemtable.h"
#include "frame/restext.h"
#include "frame/valuetexts.h"

#include <QGroupBox>
#include <QLabel>

using namespace Bgr;
using namespace Placement;

namespace {


// Rows of a frame, in pixels.
constexpr int RowTop = 20;
// Leaves 4 pixels between the 21 pixel rows; the sixth row of an alarm frame ends at 20 + 25 * 5 +
// 21 = 166 of its 176 pixels.
constexpr int RowPitch = 25;
constexpr int RowHeight = 21;
// Equal to the row height, so the rows touch. Eight of them end at 20 + 21 * 7 + 21 = 188 and just
// fit the 194 pixel frame.
constexpr int OtherPitch = 21;

// Counts rows from 0 and positions from the frame's own corner: row(3, 8, 150) is 8 across, 95
// down, 150 wide and 21 high.
QRect row(int r, int x, int w, int pitch = RowPitch)
{
    return QRect(x, RowTop + pitch * r, w, RowHeight);
}

QGroupBox *frame(QWidget *parent, const char *name, const QRect &where)
{
    return place(new CachedGroupBox(parent), QString::fromLatin1(name), where);
}

// What differs between the two alarm frames, so that buildAlarm serves both. The frame and lamp
// names are complete; the caption and value names get the row number added.
struct AlarmNames
{
    const char *frame;
    const char *lamp;
    const char *caption;
    const char *value;
    int unitCF[2];   // Label_CF members of the value and hysteresis rows
    int unitSec;     // Label1 member of the delay row
};

// The unit numbers do not simply run on: alarm 2 has label 4 beside its value and 3 beside its
// hysteresis. Anyone who asks unitLabel for a number relies on this assignment.
const AlarmNames alarmNames[2] = {
    {"Frame_Alarm1", "Lamp_Alm1", "Label_Alm1", "Label_A1val", {1, 2}, 0},
    {"Frame_Alarm2", "Lamp_Alm2", "Label_Alm2", "Label_A2val", {4, 3}, 1},
};

} // namespace

OneChannelTabs::OneChannelTabs(QWidget *parent)
    : CachedTabWidget(parent)
{
    setObjectName(QStringLiteral("SSTab1"));
    // The order of these two calls fixes the tab numbers, 0 for alarms and 1 for the other values,
    // which loadCaptions and Disp_SStab1 count on. The titles stay empty until loadCaptions.
    addTab(buildAlarmTab(), QString());
    addTab(buildOtherTab(), QString());
    keepShownStates();
    loadCaptions();
}

// Wrapper numbers equal member numbers, so the loops also pass over slots that no builder fills,
// such as value 3 of an alarm, Label_oth 6 and 7 or Label_cool 0. The refresh must not write to
// those.
void OneChannelTabs::keepShownStates()
{
    for (Alarm &al : m_alarm) {
        al.frameShown = Visibility(al.frame);
        for (int r = 0; r < 6; ++r) {
            al.captionShown[r] = Visibility(al.caption[r]);
            al.valueShown[r] = Visibility(al.value[r]);
            al.valueText[r] = LabelText(al.value[r]);
        }
        // These labels get a second wrapper below, in m_cfShown or m_label1Shown. Their visibility
        // has to go through this one alone, as showAlarm does, because neither wrapper learns of a
        // change made by the other.
        for (int u = 0; u < 3; ++u)
            al.unitShown[u] = Visibility(al.unit[u]);
    }
    for (int m = 0; m < 11; ++m) {
        m_othShown[m] = Visibility(Label_oth[m]);
        m_othvalShown[m] = Visibility(Label_othval[m]);
        m_othvalText[m] = LabelText(Label_othval[m]);
    }
    for (int m = 0; m < 4; ++m) {
        m_coolShown[m] = Visibility(Label_cool[m]);
        m_coolvalShown[m] = Visibility(Label_coolval[m]);
        m_coolvalText[m] = LabelText(Label_coolval[m]);
    }
    for (int m = 0; m < 3; ++m) {
        m_dcShown[m] = Visibility(Label_dc[m]);
        m_dcvalShown[m] = Visibility(Label_dcval[m]);
        m_dcvalText[m] = LabelText(Label_dcval[m]);
    }
    for (int m = 0; m < 14; ++m)
        m_label1Shown[m] = Visibility(Label1[m]);
    for (int m = 0; m < UnitLabelCount; ++m)
        m_cfShown[m] = Visibility(Label_CF[m]);
    m_frameCoolShown = Visibility(Frame_Cool);
    m_frameDcShown = Visibility(Frame_DC);
}

void OneChannelTabs::buildAlarm(int a, QWidget *tab)
{
    const AlarmNames &n = alarmNames[a];
    Alarm &al = m_alarm[a];
    // The frames stand at 4 and 410, with 6 pixels between them; the second ends at 810, just
    // before Frame_Alarm3 at 816.
    al.frame = frame(tab, n.frame, QRect(4 + 406 * a, 4, 400, 176));
    QWidget *f = al.frame;
    // Rows: 0 value, 1 hysteresis, 2 delay, 3 the alarm lamp, 4 action, 5 HOLD.
    for (int r : {0, 1, 2}) {
        al.caption[r] = label(f, indexed(n.caption, r), row(r, 8, 222));
        al.value[r] = valueLabel(f, indexed(n.value, r), row(r, 232, 110));
    }
    // Row 3 has a lamp where the others have a value label, so al.value[3] is not created.
    al.caption[3] = label(f, indexed(n.caption, 3), row(3, 8, 150));
    al.lamp = place(new Lamp(f), QString::fromLatin1(n.lamp), QRect(162, RowTop + RowPitch * 3 + 2, 36, 17));
    // A lamp is named after its caption beside it.
    al.caption[3]->setBuddy(al.lamp);
    // Action and HOLD show words rather than numbers, hence the wider field and the alignment to
    // the left.
    for (int r : {4, 5}) {
        al.caption[r] = label(f, indexed(n.caption, r), row(r, 8, 150));
        al.value[r] = valueLabel(f, indexed(n.value, r), row(r, 162, 230));
        al.value[r]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    // Each unit label is kept twice: in Label_CF, through which its text is set, and in al.unit,
    // through which showAlarm hides it.
    for (int k = 0; k < 2; ++k) {
        const int m = n.unitCF[k];
        Label_CF[m] = label(f, indexed("Label_CF", m), row(k, 346, 50));
        al.unit[k] = Label_CF[m];
    }
    // The delay's unit does not depend on the channel, so it belongs to Label1 and gets its text
    // once from loadCaptions.
    Label1[n.unitSec] = label(f, indexed("Label1", n.unitSec), row(2, 346, 50));
    al.unit[2] = Label1[n.unitSec];
}

QWidget *OneChannelTabs::buildAlarmTab()
{
    // Created without a parent; addTab in the constructor hands it to the tab widget, which then
    // owns it.
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("SSTab1_Tab_0"));
    buildAlarm(0, tab);
    buildAlarm(1, tab);

    Frame_Alarm3 = frame(tab, "Frame_Alarm3", QRect(816, 4, 160, 176));
    QWidget *f = Frame_Alarm3;
    Label4 = label(f, QStringLiteral("Label4"), QRect(8, 20, 144, 21));
    Label11 = label(f, QStringLiteral("Label11"), QRect(8, 42, 144, 42), QString(),
                    Qt::AlignLeft | Qt::AlignTop);
    Label11->setWordWrap(true);
    Label12 = label(f, QStringLiteral("Label12"), QRect(8, 100, 100, 21));
    Lamp_up = place(new Lamp(f), QStringLiteral("Lamp_up"), QRect(112, 102, 36, 17));
    Label13 = label(f, QStringLiteral("Label13"), QRect(8, 125, 100, 21));
    Lamp_down = place(new Lamp(f), QStringLiteral("Lamp_down"), QRect(112, 127, 36, 17));
    Label12->setBuddy(Lamp_up);
    Label13->setBuddy(Lamp_down);
    return tab;
}

QWidget *OneChannelTabs::buildOtherTab()
{
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("SSTab1_Tab_1"));

    // Control parameters. The ON/OFF hysteresis row stands in place of the
    // integral time row, as it replaces the rows I, D, cycle and ARW.
    Frame_Other = frame(tab, "Frame_Other", QRect(4, 4, 470, 194));
    // Each entry gives the member number, its row and the number of its unit label in Label_CF or
    // Label1, with -1 for none. Members 2 and 10 lie on the same row 2, so just one of them may be
    // visible. Numbers 6 and 7 do not exist, which is why 8 and 9 stand in rows 6 and 7.
    const struct { int member; int row; int unitCF; int unitLabel1; } otherRows[] = {
        {0, 0, -1, -1}, {1, 1, 13, -1}, {2, 2, -1, 4}, {3, 3, -1, 5}, {4, 4, -1, 6},
        {5, 5, -1, 7}, {8, 6, 8, -1}, {9, 7, -1, 8}, {10, 2, 9, -1},
    };
    for (const auto &r : otherRows) {
        Label_oth[r.member] = label(Frame_Other, indexed("Label_oth", r.member), row(r.row, 8, 300, OtherPitch));
        Label_othval[r.member] = valueLabel(Frame_Other, indexed("Label_othval", r.member),
                                            row(r.row, 312, 100, OtherPitch));
        const QRect unit = row(r.row, 416, 48, OtherPitch);
        if (r.unitCF >= 0)
            Label_CF[r.unitCF] = label(Frame_Other, indexed("Label_CF", r.unitCF), unit);
        if (r.unitLabel1 >= 0)
            Label1[r.unitLabel1] = label(Frame_Other, indexed("Label1", r.unitLabel1), unit);
    }
    Label_othval[0]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // Cooling output; the cooling hysteresis row in place of cooling P.
    Frame_Cool = frame(tab, "Frame_Cool", QRect(480, 4, 496, 72));
    // Members 1 and 3 share row 0, so showOther must hide one whenever it shows the other.
    const struct { int member; int row; } coolRows[] = {{1, 0}, {2, 1}, {3, 0}};
    for (const auto &r : coolRows) {
        Label_cool[r.member] = label(Frame_Cool, indexed("Label_cool", r.member), row(r.row, 8, 320, OtherPitch));
        Label_coolval[r.member] = valueLabel(Frame_Cool, indexed("Label_coolval", r.member),
                                             row(r.row, 332, 100, OtherPitch));
    }
    // This unit is for the cooling cycle in row 1 and goes with the PID rows; the next one, in row
    // 0, is for the cooling hysteresis and goes with ON/OFF control.
    Label1[13] = label(Frame_Cool, indexed("Label1", 13), row(1, 436, 52, OtherPitch));
    Label_CF[10] = label(Frame_Cool, indexed("Label_CF", 10), row(0, 436, 52, OtherPitch));

    // Scaling.
    Frame_DC = frame(tab, "Frame_DC", QRect(480, 82, 496, 92));
    // The first two rows, scale high and low, get a unit label below; the decimal point in the
    // third has none.
    for (int r = 0; r < 3; ++r) {
        Label_dc[r] = label(Frame_DC, indexed("Label_dc", r), row(r, 8, 320, OtherPitch));
        Label_dcval[r] = valueLabel(Frame_DC, indexed("Label_dcval", r), row(r, 332, 100, OtherPitch));
    }
    Label_CF[11] = label(Frame_DC, indexed("Label_CF", 11), row(0, 436, 52, OtherPitch));
    Label_CF[12] = label(Frame_DC, indexed("Label_CF", 12), row(1, 436, 52, OtherPitch));

    // Until the first refresh the PID rows are shown.
    for (QWidget *w : {Label_oth[10], Label_othval[10], Label_CF[9], Label_cool[3], Label_coolval[3], Label_CF[10]})
        w->hide();
    return tab;
}

void OneChannelTabs::loadCaptions()
{
    setTabText(0, ResText(321));
    setTabText(1, ResText(322));

    // The columns follow the caption rows 0 to 5 of buildAlarm. HOLD uses message 276 for both
    // alarms, as there is a single hold item.
    const int alarmCaptions[2][6] = {{109, 124, 126, 140, 122, 276}, {110, 125, 127, 141, 123, 276}};
    for (int a = 0; a < 2; ++a) {
        m_alarm[a].frame->setTitle(ResText(a == 0 ? 323 : 324));
        for (int r = 0; r < 6; ++r)
            m_alarm[a].caption[r]->setText(ResText(alarmCaptions[a][r]));
    }
    Frame_Alarm3->setTitle(ResText(335));
    Label4->setText(ResText(100));
    Label12->setText(ResText(307));
    Label13->setText(ResText(308));

    Frame_Other->setTitle(ResText(322));
    // Pairs of member and message. A member listed here must also be in otherRows of
    // buildOtherTab, because its label is used without a test.
    const struct { int member; int message; } other[] = {
        {0, 111}, {1, 103}, {2, 105}, {3, 106}, {4, 107}, {5, 132}, {8, 112}, {9, 117}, {10, 120},
    };
    for (const auto &o : other)
        Label_oth[o.member]->setText(ResText(o.message));
    Frame_Cool->setTitle(ResText(327));
    Label_cool[1]->setText(ResText(104));
    Label_cool[2]->setText(ResText(108));
    Label_cool[3]->setText(ResText(121));
    Frame_DC->setTitle(ResText(328));
    Label_dc[0]->setText(ResText(114));
    Label_dc[1]->setText(ResText(115));
    Label_dc[2]->setText(ResText(116));

    // One message serves all these units: the alarm delays (0, 1), integral and derivative time
    // (4, 5), cycle (6), filter (8) and cooling cycle (13). Number 7, beside the ARW row, is a
    // percentage instead.
    for (int m : {0, 1, 4, 5, 6, 8, 13})
        Label1[m]->setText(ResText(374));
    Label1[7]->setText(QStringLiteral("%"));
}

// Returns null outside the range. Inside it, the numbers 0 and 5 to 7 have no label here, so
// callers must leave them out.
QLabel *OneChannelTabs::unitLabel(int n) const
{
    return n >= 0 && n < UnitLabelCount ? Label_CF[n] : nullptr;
}

void OneChannelTabs::Disp_SStab1(int tab, int ch)
{
    if (ch < 0 || ch >= ChannelCount)
        return;
    // Any number other than 0 is treated as the second tab.
    if (tab == 0) {
        showAlarm(0, ch);
        showAlarm(1, ch);
    } else {
        showOther(ch);
    }
    // The two scale lamps belong to the alarm tab but are set whichever tab is selected, so they
    // are already right when the operator changes tabs.
    const qint16 status = shared().ChStatus[ch];
    Lamp_up->setFillColor((status & StOverscale) ? Red : White);
    Lamp_down->setFillColor((status & StUnderscale) ? Red : White);
}

void OneChannelTabs::showAlarm(int a, int ch)
{
    const DataModel &d = shared();
    Alarm &al = m_alarm[a];
    const int option = a == 0 ? OptAlarm1 : OptAlarm2;
    const int statusBit = a == 0 ? StAlarm1 : StAlarm2;
    const int actionItem = a == 0 ? ItemA1Type : ItemA2Type;
    // In the order of rows 0 to 2, so that the loop below can use the row number as the index.
    const int valueItems[3] = {a == 0 ? ItemA1 : ItemA2, a == 0 ? ItemA1Hys : ItemA2Hys,
                               a == 0 ? ItemA1Delay : ItemA2Delay};

    // A channel without this alarm loses the whole frame, and the labels inside are not touched
    // until a channel that has the alarm is shown.
    if (!(d.ChOption[ch] & option)) {
        al.frameShown.set(false);
        return;
    }
    al.frameShown.set(true);
    // Set before the action is examined, because the lamp row stays visible for pattern end too.
    al.lamp->setFillColor((d.ChStatus[ch] & statusBit) ? Red : White);

    // The action code decides the rows, as its text ("Pattern end output",
    // "Unsettable: Pattern end output", "No alarm action") would.
    const qint16 action = d.Para[ch][actionItem];
    if (action == AlarmActionPatternEnd || action == AlarmActionPatternEndUnsettable) {
        // Only the action row stays.
        for (int r : {0, 1, 2, 5}) {
            // The caption and value of each row are hidden separately; nothing else in the frame
            // moves up to fill the gap.
            al.valueShown[r].set(false);
            al.captionShown[r].set(false);
        }
        for (Visibility &unit : al.unitShown)
            unit.set(false);
        al.valueText[4].set(m_texts(actionItem, ch));
        return;
    }
    // The texts are written before the rows are shown, so a row that was hidden for another
    // channel comes back with this channel's values.
    for (int r = 0; r < 3; ++r)
        al.valueText[r].set(m_texts(valueItems[r], ch));
    al.valueText[4].set(m_texts(actionItem, ch));
    for (int r = 0; r < 3; ++r)
        al.valueShown[r].set(true);
    // With no alarm action just the HOLD row goes; value, hysteresis and delay stay on view.
    const bool hold = action != AlarmActionNone;
    al.valueShown[5].set(hold);
    al.captionShown[5].set(hold);
    if (hold)
        al.valueText[5].set(m_texts(ItemAlarmHold, ch));
    for (int r = 0; r < 3; ++r)
        al.captionShown[r].set(true);
    for (Visibility &unit : al.unitShown)
        unit.set(true);
}

void OneChannelTabs::showOther(int ch)
{
    const DataModel &d = shared();
    m_othvalText[0].set(m_texts(ItemLock, ch));
    m_othvalText[1].set(m_texts(ItemP, ch));

    // PID control while the main proportional band is not 0, else ON/OFF.
    const bool pid = d.Para[ch][ItemP] != 0;
    // Members 2 to 5 are integral time, derivative time, cycle and ARW. Their units are Label1 4
    // to 7, hence the offset of 2.
    for (int m = 2; m <= 5; ++m) {
        m_othShown[m].set(pid);
        m_othvalShown[m].set(pid);
        m_label1Shown[m + 2].set(pid);
    }
    // Exactly the opposite of the rows above, since the hysteresis occupies the place of the
    // integral time.
    m_othShown[10].set(!pid);
    m_othvalShown[10].set(!pid);
    m_cfShown[9].set(!pid);
    // Only the visible set gets its texts; the other is written when the proportional band changes
    // between zero and another value.
    if (pid) {
        m_othvalText[2].set(m_texts(ItemI, ch));
        m_othvalText[3].set(m_texts(ItemD, ch));
        m_othvalText[4].set(m_texts(ItemCycle, ch));
        m_othvalText[5].set(m_texts(ItemARW, ch));
    } else {
        m_othvalText[10].set(m_texts(ItemHys, ch));
    }
    m_othvalText[8].set(m_texts(ItemSensorCorr, ch));
    m_othvalText[9].set(m_texts(ItemPvFilter, ch));

    // Cooling output: its rows follow the main proportional band.
    if (!(d.ChOption[ch] & OptCool)) {
        m_frameCoolShown.set(false);
    } else {
        m_frameCoolShown.set(true);
        // Cooling proportional band and cycle. They follow the main band and not the cooling band,
        // so a cooling band of 0 alone does not bring up the hysteresis row.
        for (int m : {1, 2}) {
            m_coolShown[m].set(pid);
            m_coolvalShown[m].set(pid);
        }
        m_coolShown[3].set(!pid);
        m_coolvalShown[3].set(!pid);
        m_label1Shown[13].set(pid);
        m_cfShown[10].set(!pid);
        if (pid) {
            m_coolvalText[1].set(m_texts(ItemCoolP, ch));
            m_coolvalText[2].set(m_texts(ItemCoolCycle, ch));
        } else {
            m_coolvalText[3].set(m_texts(ItemCoolHys, ch));
        }
    }

    // Scaling; the decimal point only for a DC input.
    m_frameDcShown.set(true);
    m_dcvalText[0].set(m_texts(ItemScaleHigh, ch));
    m_dcvalText[1].set(m_texts(ItemScaleLow, ch));
    // Types 0 to 29 are the temperature inputs, so 29 hides the decimal point row and 30 shows it.
    const bool dc = d.Para[ch][ItemInputType] >= 30;
    m_dcShown[2].set(dc);
    m_dcvalShown[2].set(dc);
    if (dc)
        m_dcvalText[2].set(m_texts(ItemDecPoint, ch));
}
