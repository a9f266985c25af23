#pragma once

// The main window's commands that change one channel's settings: the row
// buttons of the settings page (change a numeric or a coded item, switch
// auto-tuning or the control output) and the buttons of the one-channel
// page (set value, a program step's set value, hours and minutes,
// auto-tuning, output OUT/OFF or program run/stop).
//
// Each handler works out the channel (the settings page: the group's first
// channel plus the row; the one-channel page: tb3_CHName's position) and the
// item, refuses what the channel's state forbids, and then opens the value
// entry dialog Setting_Disp, hands over to the option dialog, or switches
// the item in Para itself and posts its one-item write. The openers and the
// switches of the settings page refuse silently while the channel's
// auto-tuning item is 1 (those that beep still beep). With no channel chosen
// in tb3_CHName the openers take channel 0, and Cmd_AT and tb3_OUTOFF do
// nothing after their beep.

#include <QObject>
#include <QPointer>

#include <functional>

class OneChannelPage;
class QLabel;
class QWidget;
class Setting_Disp;
class SettingsPage;

class SettingCommands : public QObject
{
    Q_OBJECT
public:
    // Connects the buttons of both pages; dialogParent owns the dialog.
    SettingCommands(SettingsPage *settingsPage, OneChannelPage *oneChannelPage, QWidget *dialogParent);

    // Opens the option dialog for ItemNo of SelCh, set by Command_change2
    // before it is called (the dialog's own part fills it in).
    std::function<void()> openOptionDialog;

    // The value entry dialog, null until first opened.
    Setting_Disp *settingDisp() const;

    // Settings page rows 0 to 19.
    void Command_change_Click(int index);
    void Command_change2_Click(int index);
    void Command_AT_Click(int index);
    void Command_OUT_Click(int index);

    // One-channel page; steps 0 to 8.
    void Command_1channe_sv_Click();
    void Pro_SV_Set_Click(int index);
    void Pro_Time_Set_H_Click(int index);
    void Pro_Time_Set_M_Click(int index);
    void Cmd_AT_Click();
    void tb3_OUTOFF_Click();

private:
    // SelCh from the settings page's group and row; kept when no group is set.
    int rowChannel(int index) const;
    // tb3_CHName's position, -1 when none is chosen.
    int listChannel() const;
    // SelCh from tb3_CHName, 0 when none is chosen.
    void selectListChannel() const;
    bool autoTuningOn(int ch) const;
    // Sets ItemNo, shows SetRange's texts for the caption of label and opens
    // Setting_Disp.
    void openSettingDisp(int item, const QLabel *label);
    // A step time's hours or minutes; TimeEditHours is set even when refused.
    void openStepTime(int index, bool hours);
    // Auto-tuning on or off, refused in a stopped program or with the
    // output off.
    void switchAutoTuning(int ch);
    // Stores value as item of ch and posts its write.
    void postSwitch(int ch, int item, qint16 value);
    void message(int id);

    QPointer<SettingsPage> m_settingsPage;
    QPointer<OneChannelPage> m_oneChannelPage;
    QPointer<QWidget> m_dialogParent;
    QPointer<Setting_Disp> m_settingDisp;
};
