#pragma once

// The one-channel page's information tabs SSTab1: tab 0 "Alarm information"
// (both alarms with their lamps, the input range and the scale lamps), tab 1
// "Other information" (control parameters, cooling output, scaling).
// Disp_SStab1 fills the tab that is shown; a tab chosen by the operator is
// filled by the next refresh. The chosen tab is stored and restored by the
// main window ("SSTab1").

#include "cachedtabwidget.h"
#include "disptexts.h"
#include "labeltext.h"
#include "visibility.h"

class Lamp;
class QGroupBox;
class QLabel;

class OneChannelTabs : public CachedTabWidget
{
    Q_OBJECT

public:
    // Members of the unit label array Label_CF; 0 stands on the page itself
    // and there are no members 5 to 7.
    static constexpr int UnitLabelCount = 14;

    explicit OneChannelTabs(QWidget *parent = nullptr);

    // Captions from the message table.
    void loadCaptions();

    // Fills tab `tab` (0 alarm information, any other value other
    // information) with the settings of channel ch (0 to 79), then sets the
    // over-scale and under-scale lamps whatever the tab.
    void Disp_SStab1(int tab, int ch);

    // The input-range text, written by the page.
    QLabel *rangeLabel() const { return Label11; }
    // Unit label Label_CF(n) on these tabs (n = 1 to 4, 8 to 13), else null.
    QLabel *unitLabel(int n) const;

private:
    struct Alarm
    {
        QGroupBox *frame = nullptr;
        Lamp *lamp = nullptr;
        QLabel *caption[6] = {};  // Label_Alm1 / Label_Alm2 (0 to 5)
        QLabel *value[6] = {};    // Label_A1val / Label_A2val (0, 1, 2, 4, 5)
        QLabel *unit[3] = {};     // units of the value, hysteresis and delay rows
        // What the refresh wrote last to each of them.
        Visibility frameShown;
        Visibility captionShown[6];
        Visibility valueShown[6];
        LabelText valueText[6];
        Visibility unitShown[3];
    };

    QWidget *buildAlarmTab();
    QWidget *buildOtherTab();
    void buildAlarm(int a, QWidget *tab);
    void showAlarm(int a, int ch);
    void showOther(int ch);
    void keepShownStates();

    Alarm m_alarm[2];
    QGroupBox *Frame_Alarm3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label11 = nullptr;
    QLabel *Label12 = nullptr;
    QLabel *Label13 = nullptr;
    Lamp *Lamp_up = nullptr;
    Lamp *Lamp_down = nullptr;

    QGroupBox *Frame_Other = nullptr;
    QLabel *Label_oth[11] = {};      // 0 to 5, 8 to 10
    QLabel *Label_othval[11] = {};
    QGroupBox *Frame_Cool = nullptr;
    QLabel *Label_cool[4] = {};      // 1 to 3
    QLabel *Label_coolval[4] = {};
    QGroupBox *Frame_DC = nullptr;
    QLabel *Label_dc[3] = {};
    QLabel *Label_dcval[3] = {};

    QLabel *Label1[14] = {};         // 0, 1, 4 to 8, 13
    QLabel *Label_CF[UnitLabelCount] = {};
    DispTexts m_texts;   // the item texts shown, made again only when changed

    // What the refresh wrote last to the other-information controls, so
    // that an unchanged text or state does not visit the control.
    Visibility m_othShown[11], m_othvalShown[11];
    LabelText m_othvalText[11];
    Visibility m_coolShown[4], m_coolvalShown[4];
    LabelText m_coolvalText[4];
    Visibility m_dcShown[3], m_dcvalShown[3];
    LabelText m_dcvalText[3];
    Visibility m_label1Shown[14], m_cfShown[UnitLabelCount];
    Visibility m_frameCoolShown, m_frameDcShown;
};
