/*
 * Builds a page of controls at fixed pixel positions and redraws it for one channel from the
 * shared data model. The build functions create the controls; keepShownStates then wraps them in
 * objects that remember what was last written, so it has to run after them and before the first
 * refresh. refreshChannel works out program mode, run state, units and cooling for the channel,
 * writes texts and visibility through those wrappers, and finally passes the channel on to the
 * tabs. A new choice in the channel list is stored at once, except while the options are being
 * restored.
 */
#include "onechannelpage.h"

#include "bgrcolour.h"
#include "cachedgroupbox.h"
#include "coveredlabel.h"
#include "lamp.h"
#include "mvbergraph.h"
#include "onechanneltabs.h"
#include "placement.h"

#include "frame/datamodel.h"
#include "frame/inputrange.h"
#include "frame/maincontrols.h"
#include "frame/restext.h"
#include "frame/settingsstore.h"
#include "frame/storedoptions.h"
#include "frame/valuetexts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <initializer_list>

using namespace Bgr;
using namespace Placement;

namespace {

// Unit of a channel's temperatures by its input type: 0 to 14 deg.C, 15 to
// 29 deg.F, any other type `other`.
QString unitByInputType(qint16 type, const QString &other)
{
    // The type is signed, so the lower bound matters: a negative type takes the fallback text
    // instead of passing for deg.C. Type 14 gives message 215, 15 gives 216 and 30 gives the
    // fallback.
    if (type >= 0 && type <= 14)
        return ResText(215);
    if (type >= 15 && type <= 29)
        return ResText(216);
    return other;
}

// Doubles whatever size the label has now, so a second call on the same label would give four
// times the size. It needs a font set in points, as QFont::pointSize returns -1 for one set in
// pixels.
void setBig(QLabel *l)
{
    QFont f = l->font();
    f.setPointSize(f.pointSize() * 2);
    f.setBold(true);
    l->setFont(f);
}

} // namespace

OneChannelPage::OneChannelPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("OneChannelPage"));

    Label15 = label(this, QStringLiteral("Label15"), QRect(8, 8, 200, 24));
    tb3_CHName = place(new QComboBox(this), QStringLiteral("tb3_CHName"), QRect(212, 8, 180, 24));
    Label15->setBuddy(tb3_CHName);

    // The not-connected line lies under Frame1: it is seen while the
    // refresh hides the frames for a channel without an instrument.
    Label_notConnect = place(new CoveredLabel(this), QStringLiteral("Label_notConnect"), QRect(8, 40, 560, 160));
    Label_notConnect->setAlignment(Qt::AlignCenter);
    Label_notConnect->setWordWrap(true);

    buildFrame1();
    buildFrame2();
    buildFrame5();

    SSTab1 = new OneChannelTabs(this);
    // As tall as the page allows: the other-information frame needs its eight rows.
    SSTab1->setGeometry(8, 402, 984, 230);

    // The tabs end at 402 + 230 = 632 pixels down and 8 + 984 = 992 across, which leaves the 8
    // pixel margin on the right. Moving or enlarging them means changing this size too.
    setMinimumSize(1000, 632);
    // Needs the three frames and SSTab1 complete, because the wrappers are made from the pointers
    // these members hold now.
    keepShownStates();
    loadCaptions();

    // An index changed by code emits this signal just as the operator's choice does, which is why
    // the handler has to test for a restore.
    connect(tb3_CHName, &QComboBox::currentIndexChanged, this, &OneChannelPage::tb3_CHName_Click);
}

void OneChannelPage::buildFrame1()
{
    Frame1 = place(new CachedGroupBox(this), QStringLiteral("Frame1"), QRect(8, 40, 560, 160));
    // The frame has the same rectangle as Label_notConnect; without a filled background that text
    // would show through between the controls.
    Frame1->setAutoFillBackground(true);  // covers the not-connected line
    QWidget *f = Frame1;
    Label3[5] = label(f, indexed("Label3", 5), QRect(12, 24, 30, 38), QStringLiteral("PV"));
    Text_PV = valueLabel(f, QStringLiteral("Text_PV"), QRect(46, 22, 170, 42));
    Label3[6] = label(f, indexed("Label3", 6), QRect(12, 70, 30, 38), QStringLiteral("SV"));
    Text_SV = valueLabel(f, QStringLiteral("Text_SV"), QRect(46, 68, 170, 42));
    setBig(Text_PV);
    setBig(Text_SV);
    Label_CF0 = label(f, indexed("Label_CF", 0), QRect(222, 22, 70, 42));
    Command_1channe_sv = button(f, QStringLiteral("Command_1channe_sv"), QRect(222, 74, 56, 32),
                                QStringLiteral("SV"));

    Label3[0] = label(f, indexed("Label3", 0), QRect(12, 122, 40, 24), QStringLiteral("STEP"));
    Text_STEP = valueLabel(f, QStringLiteral("Text_STEP"), QRect(56, 122, 50, 24));
    Label3[1] = label(f, indexed("Label3", 1), QRect(116, 122, 110, 24));
    Text_Time = valueLabel(f, QStringLiteral("Text_Time"), QRect(230, 122, 70, 24));

    Label_HEETCOOL = valueLabel(f, QStringLiteral("Label_HEETCOOL"), QRect(310, 24, 238, 26));
    Label_OUTOFF = valueLabel(f, QStringLiteral("Label_OUTOFF"), QRect(310, 56, 238, 26));
    Label_HEETCOOL->setAlignment(Qt::AlignCenter);
    Label_OUTOFF->setAlignment(Qt::AlignCenter);
    tb3_OUTOFF = button(f, QStringLiteral("tb3_OUTOFF"), QRect(310, 90, 160, 30));
}

// One loop builds both output rows, k = 0 for the main output and k = 1 for the cooling output;
// the auto-tuning lamp and the two output limits follow below.
void OneChannelPage::buildFrame2()
{
    Frame2 = place(new CachedGroupBox(this), QStringLiteral("Frame2"), QRect(8, 206, 560, 190));
    QWidget *f = Frame2;
    Label18 = label(f, QStringLiteral("Label18"), QRect(138, 16, 60, 16), QStringLiteral("%"), Qt::AlignCenter);

    const char *captionNames[2] = {"Label_mv", "Label_mvb"};
    const char *controlNames[2] = {"Label23", "Label58"};
    // Addresses of the member pointers, so that the loop can fill members that have names of their
    // own instead of an index.
    QLabel **captions[2] = {&Label_mv, &Label_mvb};
    QLabel **controls[2] = {&Label23, &Label58};
    MV_BerGraph **bars[2] = {&MV_BerGraph1, &MV_BerGraph2};
    for (int k = 0; k < 2; ++k) {
        // Gives 34 and 92. The bars are moved to y - 14, so to 20 and 78; at their design height
        // of 825 twips, 55 pixels, the first ends at 75 and leaves 3 pixels before the second.
        const int y = 34 + 58 * k;
        *captions[k] = label(f, QString::fromLatin1(captionNames[k]), QRect(10, y, 124, 24));
        Text_MV[k] = valueLabel(f, indexed("Text_MV", k), QRect(138, y, 60, 24));
        *bars[k] = new MV_BerGraph(f);
        (*bars[k])->setObjectName(QStringLiteral("MV_BerGraph%1").arg(k + 1));
        (*bars[k])->move(204, y - 14);
        *controls[k] = label(f, QString::fromLatin1(controlNames[k]), QRect(392, y, 56, 24),
                             QStringLiteral("Control"));
        // The 3 pixels centre an 18 pixel lamp in its 24 pixel row.
        Lamp_CONT[k] = place(new Lamp(f), indexed("Lamp_CONT", k), QRect(452, y + 3, 36, 18));
        // A lamp is named after its caption beside it.
        (*controls[k])->setBuddy(Lamp_CONT[k]);
    }

    Label_atm = label(f, QStringLiteral("Label_atm"), QRect(10, 148, 124, 24));
    Lamp_AT = place(new Lamp(f), QStringLiteral("Lamp_AT"), QRect(138, 151, 36, 18));
    Label_atm->setBuddy(Lamp_AT);
    Cmd_AT = button(f, QStringLiteral("Cmd_AT"), QRect(180, 145, 100, 30), QStringLiteral("AT ON/OFF"));

    QLabel **limits[2] = {&Text_ohl, &Text_oll};
    const char *limitNames[2] = {"Text_ohl", "Text_oll"};
    for (int k = 0; k < 2; ++k) {
        const int y = 140 + 23 * k;
        Label19[k] = label(f, indexed("Label19", k), QRect(290, y, 196, 21));
        *limits[k] = valueLabel(f, QString::fromLatin1(limitNames[k]), QRect(488, y, 48, 21));
        Label21[k] = label(f, indexed("Label21", k), QRect(538, y, 18, 21), QStringLiteral("%"));
    }
}

// Array index s is step s + 1. The rows are 37 pixels apart, so the ninth starts at 44 + 37 * 8 =
// 340 and ends at 368, inside the frame's height of 388.
void OneChannelPage::buildFrame5()
{
    Frame5 = place(new CachedGroupBox(this), QStringLiteral("Frame5"), QRect(576, 8, 416, 388));
    QWidget *f = Frame5;
    Label6 = label(f, QStringLiteral("Label6"), QRect(76, 20, 144, 20), QStringLiteral("SV"), Qt::AlignCenter);
    Label7 = label(f, QStringLiteral("Label7"), QRect(232, 20, 170, 20), QString(), Qt::AlignCenter);
    for (int s = 0; s < StepCount; ++s) {
        const int y = 44 + 37 * s;
        Label5[s] = label(f, indexed("Label5", s), QRect(10, y, 62, 28));
        Pro_SV[s] = valueLabel(f, indexed("Pro_SV", s), QRect(76, y, 100, 28));
        Pro_SV_Set[s] = button(f, indexed("Pro_SV_Set", s), QRect(180, y, 40, 28), QStringLiteral("SV"));
        Pro_Time_H[s] = valueLabel(f, indexed("Pro_Time_H", s), QRect(232, y, 74, 28));
        Pro_Time_Set_H[s] = button(f, indexed("Pro_Time_Set_H", s), QRect(312, y, 38, 28), QStringLiteral("H"));
        Label8[s] = label(f, indexed("Label8", s), QRect(350, y, 12, 28), QStringLiteral(":"), Qt::AlignCenter);
        Pro_Time_Set_M[s] = button(f, indexed("Pro_Time_Set_M", s), QRect(362, y, 38, 28), QStringLiteral("M"));
    }
}

// Gives each control that the refresh writes through a memo its wrapper. From then on its text or
// visibility should change through that wrapper alone, since a direct change would leave the
// remembered state wrong and a later write could be skipped.
void OneChannelPage::keepShownStates()
{
    for (int s = 0; s < StepCount; ++s) {
        m_proSvShown[s] = LabelText(Pro_SV[s]);
        m_proTimeShown[s] = LabelText(Pro_Time_H[s]);
    }
    m_timeShown = LabelText(Text_Time);
    m_stepShown = LabelText(Text_STEP);
    // The wrapper array is indexed by the label's own number, so its entries 5 to 7, which
    // UnitLabels leaves out, stay without a label.
    for (int n : UnitLabels)
        m_unitShown[n] = LabelText(unitLabel(n));
    m_rangeShown = LabelText(SSTab1->rangeLabel());
    m_pvShown = LabelText(Text_PV);
    m_svShown = LabelText(Text_SV);
    m_heatCoolShown = LabelText(Label_HEETCOOL);
    m_outOffShown = LabelText(Label_OUTOFF);
    m_mvShown[0] = LabelText(Text_MV[0]);
    m_mvShown[1] = LabelText(Text_MV[1]);
    m_outHighShown = LabelText(Text_ohl);
    m_outLowShown = LabelText(Text_oll);

    // The loop bounds here and below are written out, so adding a control means raising both the
    // bound and the size of the member array.
    QWidget *const programControls[] = {Frame5, Label3[0], Label3[1], Text_STEP, Text_Time};
    for (int i = 0; i < 5; ++i)
        m_programShown[i] = Visibility(programControls[i]);
    m_svButtonShown = Visibility(Command_1channe_sv);
    QWidget *const instrumentControls[] = {Frame1, Frame2, SSTab1};
    for (int i = 0; i < 3; ++i)
        m_instrumentShown[i] = Visibility(instrumentControls[i]);
    m_outOffLabelVisible = Visibility(Label_OUTOFF);
    m_outOffButtonVisible = Visibility(tb3_OUTOFF);
    QWidget *const coolingControls[] = {Label58, Label_mvb, Text_MV[1], Lamp_CONT[1], MV_BerGraph2};
    for (int i = 0; i < 5; ++i)
        m_coolingShown[i] = Visibility(coolingControls[i]);
}

// Does for the button what LabelText does for labels. The button's text must be set here and
// nowhere else, or the early return would compare with a text that is no longer on it.
void OneChannelPage::setOutOffButtonText(const QString &text)
{
    if (text == m_outOffButtonText)
        return;
    m_outOffButtonText = text;
    tb3_OUTOFF->setText(text);
}

void OneChannelPage::loadCaptions()
{
    Label15->setText(ResText(305));
    Label3[1]->setText(ResText(636));
    Frame1->setTitle(ResText(306));
    Frame2->setTitle(ResText(309));
    Label_mv->setText(ResText(310));
    Label_mvb->setText(ResText(311));
    Label_atm->setText(ResText(312));
    // Goes through the setter so that the remembered text matches the button; the refresh later
    // switches between messages 313 and 314 by program mode.
    setOutOffButtonText(ResText(313));
    Label19[0]->setText(ResText(118));
    Label19[1]->setText(ResText(119));
    Frame5->setTitle(ResText(566));
    for (int s = 0; s < StepCount; ++s) {
        // The step names are consecutive messages, 568 for step 1 up to 576 for step 9.
        Label5[s]->setText(ResText(568 + s));
        // A step's buttons are named after their step.
        for (QPushButton *set : { Pro_SV_Set[s], Pro_Time_Set_H[s], Pro_Time_Set_M[s] })
            set->setAccessibleName(Label5[s]->text() + QLatin1Char(' ') + set->text());
    }
    Label7->setText(ResText(567));
    Label_notConnect->setText(ResText(329));
    SSTab1->loadCaptions();
}

int OneChannelPage::channelListIndex() const
{
    return tb3_CHName->currentIndex();
}

// Passes plain pointers: the page remains the parent of both controls, so they are valid only as
// long as the page exists.
void OneChannelPage::attach(MainControls &controls)
{
    controls.tb3_CHName = tb3_CHName;
    controls.SSTab1 = SSTab1;
}

void OneChannelPage::tb3_CHName_Click()
{
    // Restoring selects a position by code and so arrives here too; without this test the restore
    // would write to the settings it is reading.
    if (StoredOptions::restoring())
        return;
    SettingsStore::setValue(QStringLiteral("tab3name"), QString::number(tb3_CHName->currentIndex()));
}

// Unit label 0 sits in Frame1 and the others in the tabs, which create no label under number 0.
// Ask only for numbers listed in UnitLabels.
QLabel *OneChannelPage::unitLabel(int n) const
{
    return n == 0 ? Label_CF0 : SSTab1->unitLabel(n);
}

// Works from top to bottom in one pass. Several later branches depend on the program mode and
// running flags taken at the start, and texts that the current mode hides are simply left until
// the pass that shows them again.
void OneChannelPage::refreshChannel(int ch)
{
    // The channel indexes the model's arrays directly from here on, so -1 from an empty selection
    // must not get further.
    if (ch < 0 || ch >= ChannelCount)
        return;
    const DataModel &d = shared();
    const qint16 status = d.ChStatus[ch];
    const bool programMode = status & StProgMode;
    const bool running = status & StProgRun;

    // Program steps, in every mode.
    for (int s = 1; s <= StepCount; ++s) {
        // Steps count from 1 in the item numbers but from 0 in the arrays: step 1 goes to entry 0,
        // step 9 to entry 8.
        m_proSvShown[s - 1].set(m_texts(ItemStepSV(s), ch));
        m_proTimeShown[s - 1].set(m_texts(ItemStepTime(s), ch));
    }

    // Program-mode controls.
    for (Visibility &shown : m_programShown)
        shown.set(programMode);
    // The reverse of the program controls: the button for the single set value gives way when the
    // steps supply the set value.
    m_svButtonShown.set(!programMode);
    if (programMode) {
        m_timeShown.set(running ? m_texts(ItemProTime, ch) : DispTexts::none());
        m_stepShown.set(running ? m_texts(ItemStep, ch) : DispTexts::none());
    }

    // Instrument present.
    const bool used = d.ChUsed[ch] != 0;
    // Hiding Frame1 uncovers Label_notConnect beneath it. The rest of the pass still runs for an
    // unused channel.
    for (Visibility &shown : m_instrumentShown)
        shown.set(used);

    // Units.
    const qint16 inputType = d.Para[ch][ItemInputType];
    // The option bit puts the channel's own unit text before the input type. Type 3 shows message
    // 215 without the bit and UnitText with it; type 31 shows UnitText either way.
    const QString unit = (d.ChOption[ch] & OptUnitText) ? d.UnitText[ch]
                                                         : unitByInputType(inputType, d.UnitText[ch]);
    for (int n : UnitLabels) {
        if (n != 13)
            m_unitShown[n].set(unit);
    }
    // Label 13 stands beside the proportional band, so it is kept out of the loop above: it
    // ignores the unit option and falls back to a percent sign, for example with type 31.
    m_unitShown[13].set(unitByInputType(inputType, QStringLiteral("%")));

    m_rangeShown.set(MakeRange(ch));
    m_pvShown.set(m_texts(ItemPV, ch));

    // Set value: in program mode the set value of the current step (step 1
    // only while the program runs); a step without a set value shows none.
    if (!programMode) {
        m_svShown.set(m_texts(ItemSV, ch));
    } else {
        // Steps 2 to 9 show their set value whether or not the program runs. The range test also
        // keeps a step number such as 0 or 10 from selecting an item that belongs to no step.
        const qint16 step = d.ProStep[ch];
        if (step == 1)
            m_svShown.set(running ? m_texts(ItemStepSV(1), ch) : DispTexts::none());
        else if (step >= 2 && step <= StepCount)
            m_svShown.set(m_texts(ItemStepSV(step), ch));
        else
            m_svShown.set(DispTexts::none());
    }

    m_heatCoolShown.set(ResText(d.Para[ch][ItemDirRev] == 0 ? 315 : 316));

    // Control output, or the program's run state.
    m_outOffLabelVisible.set(true);
    m_outOffButtonVisible.set(true);
    if (programMode) {
        setOutOffButtonText(ResText(314));
        // An alarm's status bit means pattern end only if that alarm's action is set to it; with
        // another action the same bit is an ordinary alarm. Either alarm is enough.
        const bool patternEnd = (d.Para[ch][ItemA1Type] == AlarmActionPatternEnd && (status & StAlarm1))
                || (d.Para[ch][ItemA2Type] == AlarmActionPatternEnd && (status & StAlarm2));
        // Running is tested first, so a pattern-end bit that is still set does not hide a program
        // in progress.
        if (running)
            m_outOffShown.set(ResText(319));
        else if (patternEnd)
            m_outOffShown.set(ResText(210));
        else
            m_outOffShown.set(ResText(320));
    } else {
        // In fixed-value control the program-run bit means output off.
        setOutOffButtonText(ResText(313));
        m_outOffShown.set(ResText(running ? 317 : 318));
    }

    // Main output.
    m_mvShown[0].set(m_texts(ItemMV1, ch));
    MV_BerGraph1->setMvColor(Blue);
    // The bar takes the raw number in tenths of a percent, not the text shown beside it: 500 is 50
    // % and gives a width of (500 + 50) x 2 = 1100 twips.
    MV_BerGraph1->setMvValue(d.Mv1Raw[ch]);
    m_outHighShown.set(m_texts(ItemOutHigh, ch));
    m_outLowShown.set(m_texts(ItemOutLow, ch));
    Lamp_CONT[0]->setFillColor((status & StOut1) ? Green : White);
    Lamp_AT->setFillColor(d.Para[ch][ItemAT] == 1 ? Yellow : White);

    // Cooling output, for channels that have one.
    const bool cooling = d.ChOption[ch] & OptCool;
    for (Visibility &shown : m_coolingShown)
        shown.set(cooling);
    // Without a cooling output the hidden row keeps its old contents; they are written again in
    // the same pass that shows it.
    if (cooling) {
        m_mvShown[1].set(m_texts(ItemMV2, ch));
        Lamp_CONT[1]->setFillColor((status & StOut2) ? Yellow : White);
        MV_BerGraph2->setMvColor(Yellow);
        MV_BerGraph2->setMvValue(d.Mv2Raw[ch]);
    }

    // Passes the selected tab, so the rows of the other tab wait until a refresh finds that tab
    // selected.
    SSTab1->Disp_SStab1(SSTab1->currentIndex(), ch);
}
