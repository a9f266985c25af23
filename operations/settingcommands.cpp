/*
 * Turns button clicks on two pages into either a dialog opening or an immediate switch of one Para
 * item. A handler settles the channel through rowChannel or the tb3_CHName list before it tests
 * auto-tuning or the channel status. Numeric edits meet in openSettingDisp, which passes channel,
 * item and range to the dialog through the shared DataModel, so SelCh has to be right before it is
 * called. The on/off commands meet in postSwitch, which changes Para and posts the write at once.
 */
#include "settingcommands.h"

#include "settingdisp.h"

#include "display/onechannelpage.h"
#include "display/settingspage.h"
#include "frame/datamodel.h"
#include "frame/itemtable.h"
#include "frame/prompt.h"
#include "frame/restext.h"
#include "frame/settingranges.h"
#include "frame/textutil.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

SettingCommands::SettingCommands(SettingsPage *settingsPage, OneChannelPage *oneChannelPage,
                                 QWidget *dialogParent)
    : QObject(dialogParent)
    , m_settingsPage(settingsPage)
    , m_oneChannelPage(oneChannelPage)
    , m_dialogParent(dialogParent)
{
    // Either page may be null; its buttons are then simply not connected.
    if (settingsPage) {
        connect(settingsPage, &SettingsPage::commandChangeClicked, this, &SettingCommands::Command_change_Click);
        connect(settingsPage, &SettingsPage::commandChange2Clicked, this, &SettingCommands::Command_change2_Click);
        connect(settingsPage, &SettingsPage::commandATClicked, this, &SettingCommands::Command_AT_Click);
        connect(settingsPage, &SettingsPage::commandOUTClicked, this, &SettingCommands::Command_OUT_Click);
    }
    if (OneChannelPage *p = oneChannelPage) {
        connect(p->Command_1channe_sv, &QPushButton::clicked, this, &SettingCommands::Command_1channe_sv_Click);
        connect(p->Cmd_AT, &QPushButton::clicked, this, &SettingCommands::Cmd_AT_Click);
        connect(p->tb3_OUTOFF, &QPushButton::clicked, this, &SettingCommands::tb3_OUTOFF_Click);
        for (int i = 0; i < StepCount; ++i) {
            // The lambda copies i, so each button reports its own step; a reference would dangle
            // once the loop has ended.
            connect(p->Pro_SV_Set[i], &QPushButton::clicked, this, [this, i] { Pro_SV_Set_Click(i); });
            connect(p->Pro_Time_Set_H[i], &QPushButton::clicked, this, [this, i] { Pro_Time_Set_H_Click(i); });
            connect(p->Pro_Time_Set_M[i], &QPushButton::clicked, this, [this, i] { Pro_Time_Set_M_Click(i); });
        }
    }
}

Setting_Disp *SettingCommands::settingDisp() const
{
    return m_settingDisp;
}

int SettingCommands::rowChannel(int index) const
{
    DataModel &d = shared();
    const int base = m_settingsPage ? m_settingsPage->groupBase(-1) : -1;
    // With a group base of 40, row 3 makes SelCh 43. A row out of range or a negative base leaves
    // SelCh alone, and the channel selected earlier is returned.
    if (base >= 0 && index >= 0 && index < SettingsPage::RowCount)
        d.SelCh = qint16(base + index);
    return d.SelCh;
}

int SettingCommands::listChannel() const
{
    if (!m_oneChannelPage)
        return -1;
    const int position = m_oneChannelPage->channelListIndex();
    // A position at or beyond ChannelCount counts as no choice, since callers use the result as an
    // index into Para.
    return position < ChannelCount ? position : -1;
}

void SettingCommands::selectListChannel() const
{
    qint16 position = qint16(listChannel());
    shared().SelCh = NonNeg(position);
}

bool SettingCommands::autoTuningOn(int ch) const
{
    return shared().Para[ch][ItemAT] == 1;
}

void SettingCommands::message(int id)
{
    Prompt::message(m_dialogParent, QMessageBox::NoIcon, ResText(1), ResText(id));
}

void SettingCommands::openSettingDisp(int item, const QLabel *label)
{
    // ItemNo must be in place before SetRange, and SetRange must run before openFor, which copies
    // the limits it leaves in the shared model.
    shared().ItemNo = qint16(item);
    const RangeTexts texts = SetRange(label ? label->text() : QString());
    if (!m_settingDisp)
        m_settingDisp = new Setting_Disp(m_dialogParent);
    m_settingDisp->openFor(texts);
}

void SettingCommands::Command_change_Click(int index)
{
    Prompt::beep();
    const int ch = rowChannel(index);
    if (autoTuningOn(ch) || !m_settingsPage || index < 0 || index >= SettingsPage::RowCount)
        return;
    // ItemNo already holds the item to edit, so it is passed through unchanged.
    openSettingDisp(shared().ItemNo, m_settingsPage->setdataPara(index));
}

void SettingCommands::Command_change2_Click(int index)
{
    Prompt::beep();
    const int ch = rowChannel(index);
    if (autoTuningOn(ch))
        return;
    if (openOptionDialog)
        openOptionDialog();
}

void SettingCommands::Command_AT_Click(int index)
{
    // There is no autoTuningOn test here, unlike in the other row commands: it would make it
    // impossible to switch auto-tuning off from the row.
    switchAutoTuning(rowChannel(index));
}

void SettingCommands::Command_OUT_Click(int index)
{
    const int ch = rowChannel(index);
    if (autoTuningOn(ch))
        return;
    // Only a stored 1 becomes 0; any other value becomes 1.
    postSwitch(ch, ItemOutOff, shared().Para[ch][ItemOutOff] == 1 ? 0 : 1);
}

void SettingCommands::Command_1channe_sv_Click()
{
    Prompt::beep();
    selectListChannel();
    if (autoTuningOn(shared().SelCh) || !m_oneChannelPage)
        return;
    openSettingDisp(ItemSV, m_oneChannelPage->textSV());
}

void SettingCommands::Pro_SV_Set_Click(int index)
{
    selectListChannel();
    if (autoTuningOn(shared().SelCh) || !m_oneChannelPage || index < 0 || index >= StepCount)
        return;
    // Buttons count from 0 and steps from 1, so the first button edits ItemStepSV(1).
    openSettingDisp(ItemStepSV(index + 1), m_oneChannelPage->proSV(index));
}

void SettingCommands::Pro_Time_Set_H_Click(int index)
{
    openStepTime(index, true);
}

void SettingCommands::Pro_Time_Set_M_Click(int index)
{
    openStepTime(index, false);
}

void SettingCommands::openStepTime(int index, bool hours)
{
    selectListChannel();
    // Set before the opening, because Setting_Disp copies the flag then to know which half of the
    // step time to replace.
    shared().TimeEditHours = hours;
    if (autoTuningOn(shared().SelCh) || !m_oneChannelPage || index < 0 || index >= StepCount)
        return;
    // The hours and the minutes show the same step time as the current value.
    openSettingDisp(ItemStepTime(index + 1), m_oneChannelPage->proTimeH(index));
}

void SettingCommands::Cmd_AT_Click()
{
    Prompt::beep();
    // The channel is passed on directly and SelCh keeps its value. The test below stops -1 before
    // it can index ChStatus or Para.
    const int ch = listChannel();
    if (ch >= 0)
        switchAutoTuning(ch);
}

void SettingCommands::switchAutoTuning(int ch)
{
    const DataModel &d = shared();
    const qint16 status = d.ChStatus[ch];
    // In program mode the run bit alone decides and ItemOutOff is not looked at; otherwise
    // ItemOutOff decides. Both refusals apply to switching off as well as on, since the new value
    // is worked out only afterwards.
    if (status & StProgMode) {
        if (!(status & StProgRun)) {
            message(272);
            return;
        }
    } else if (d.Para[ch][ItemOutOff] == 1) {
        message(273);
        return;
    }
    postSwitch(ch, ItemAT, d.Para[ch][ItemAT] == 1 ? 0 : 1);
}

void SettingCommands::tb3_OUTOFF_Click()
{
    Prompt::beep();
    const int ch = listChannel();
    if (ch < 0)
        return;
    const DataModel &d = shared();
    const qint16 status = d.ChStatus[ch];
    // This tests the status bit StATRun, whereas the row command for the same item tests ItemAT in
    // Para.
    if (status & StATRun) {
        message(status & StProgRun ? 274 : 275);
        return;
    }
    // The 0 stands for a running program. A stopped one with an alarm bit set also posts 0; the
    // click is not dropped.
    qint16 value = 0;
    if (status & StProgMode) {
        // Program control: a running program stops; a stopped one runs
        // unless an alarm is active.
        if (!(status & StProgRun))
            value = (status & (StAlarm1 | StAlarm2)) ? 0 : 1;
    } else {
        value = d.Para[ch][ItemOutOff] == 1 ? 0 : 1;
    }
    postSwitch(ch, ItemOutOff, value);
}

void SettingCommands::postSwitch(int ch, int item, qint16 value)
{
    DataModel &d = shared();
    // The post is given only channel and item, so Para has to hold the new value first. Changing
    // ItemNo does not disturb an open Setting_Disp, which works from its own binding.
    d.Para[ch][item] = value;
    d.ItemNo = qint16(item);
    postItemWrite(ch, item);
}
