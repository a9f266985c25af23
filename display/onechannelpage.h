#pragma once

// The one-channel page (page 1 of the main window's page tabs): one channel
// in detail. The operator picks the channel in tb3_CHName (list position =
// channel number); the choice is stored as "tab3name" at once. The display
// refresh redraws the page with refreshChannel(NonNeg(channelListIndex())).
// The channel names come from ChName_set, the choice back from the
// stored-options restore; see attach().
//
// The page's buttons only have their names and places here; the command
// handlers connect to their clicked signals.

#include "disptexts.h"
#include "labeltext.h"
#include "onechannelview.h"
#include "visibility.h"

#include "frame/itemtable.h"

#include <QWidget>

class Lamp;
struct MainControls;
class MV_BerGraph;
class OneChannelTabs;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

class OneChannelPage : public QWidget, public OneChannelView
{
    Q_OBJECT

public:
    explicit OneChannelPage(QWidget *parent = nullptr);

    // Captions from the message table (the main window's load handler).
    void loadCaptions();

    // Selected position of tb3_CHName, -1 when nothing is selected.
    int channelListIndex() const override;

    // The page's part of the display refresh: redraws every text, colour
    // and visibility for channel ch (0 to 79) from the data model, the
    // information tabs last. Another ch changes nothing.
    void refreshChannel(int ch) override;

    // Hands tb3_CHName and SSTab1 to the main window's routines that fill,
    // restore and store them: the channel names (ChName_set refills the list
    // without running its handler and selects the remembered position again,
    // which runs the handler), the stored-options restore ("SSTab1",
    // "tab3name") and the unload's store ("SSTab1").
    void attach(MainControls &controls);

    // Controls that other parts of the main window use.
    QComboBox *tb3_CHName = nullptr;
    OneChannelTabs *SSTab1 = nullptr;
    QPushButton *Command_1channe_sv = nullptr;
    QPushButton *tb3_OUTOFF = nullptr;
    QPushButton *Cmd_AT = nullptr;
    QPushButton *Pro_SV_Set[StepCount] = {};
    QPushButton *Pro_Time_Set_H[StepCount] = {};
    QPushButton *Pro_Time_Set_M[StepCount] = {};

    // The value labels beside the buttons: the set value, and step i's set
    // value and time (i = 0 to 8).
    QLabel *textSV() const { return Text_SV; }
    QLabel *proSV(int i) const { return Pro_SV[i]; }
    QLabel *proTimeH(int i) const { return Pro_Time_H[i]; }

public slots:
    // Stores the list position as "tab3name"; the page follows the new
    // channel at the next refresh. While the stored options are being
    // restored it stores nothing.
    void tb3_CHName_Click();

private:
    void buildFrame1();
    void buildFrame2();
    void buildFrame5();
    QLabel *unitLabel(int n) const;
    void keepShownStates();
    void setOutOffButtonText(const QString &text);

    QLabel *Label15 = nullptr;
    QLabel *Label_notConnect = nullptr;

    QGroupBox *Frame1 = nullptr;
    QLabel *Label3[7] = {};      // 0 "STEP", 1 remaining time, 5 "PV", 6 "SV"
    QLabel *Text_PV = nullptr;
    QLabel *Text_SV = nullptr;
    QLabel *Label_CF0 = nullptr; // Label_CF(0), unit of PV and SV
    QLabel *Text_STEP = nullptr;
    QLabel *Text_Time = nullptr;
    QLabel *Label_HEETCOOL = nullptr;
    QLabel *Label_OUTOFF = nullptr;

    QGroupBox *Frame2 = nullptr;
    QLabel *Label_mv = nullptr;
    QLabel *Label_mvb = nullptr;
    QLabel *Text_MV[2] = {};
    MV_BerGraph *MV_BerGraph1 = nullptr;
    MV_BerGraph *MV_BerGraph2 = nullptr;
    QLabel *Label23 = nullptr;
    QLabel *Label58 = nullptr;
    Lamp *Lamp_CONT[2] = {};
    QLabel *Label_atm = nullptr;
    Lamp *Lamp_AT = nullptr;
    QLabel *Label18 = nullptr;
    QLabel *Label19[2] = {};
    QLabel *Text_ohl = nullptr;
    QLabel *Text_oll = nullptr;
    QLabel *Label21[2] = {};

    QGroupBox *Frame5 = nullptr;
    QLabel *Label5[StepCount] = {};
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Pro_SV[StepCount] = {};
    QLabel *Pro_Time_H[StepCount] = {};
    QLabel *Label8[StepCount] = {};
    DispTexts m_texts;   // the item texts shown, made again only when changed

    // What the refresh wrote last to each control it writes, so that an
    // unchanged text or state does not visit the control.
    static constexpr int UnitLabels[] = {0, 1, 2, 3, 4, 8, 9, 10, 11, 12, 13};
    LabelText m_proSvShown[StepCount];
    LabelText m_proTimeShown[StepCount];
    LabelText m_timeShown, m_stepShown;
    LabelText m_unitShown[14];
    LabelText m_rangeShown, m_pvShown, m_svShown, m_heatCoolShown, m_outOffShown;
    LabelText m_mvShown[2];
    LabelText m_outHighShown, m_outLowShown;
    QString m_outOffButtonText;
    Visibility m_programShown[5];     // Frame5, Label3(0), Label3(1), Text_STEP, Text_Time
    Visibility m_svButtonShown;
    Visibility m_instrumentShown[3];  // Frame1, Frame2, SSTab1
    Visibility m_outOffLabelVisible, m_outOffButtonVisible;
    Visibility m_coolingShown[5];     // Label58, Label_mvb, Text_MV(1), Lamp_CONT(1), MV_BerGraph2
};
