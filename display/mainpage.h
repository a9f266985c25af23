#pragma once

// The main page (page 0 of the main window's page tabs): the channels in
// one of three views. Twenty panels Frame_All(0..19) of the group chosen in
// the tab strip TabStrip1, or the bar graphs of channels 1 to 40 (Frame3)
// or 41 to 80 (Frame4), chosen with the check boxes Check2 and Check3.
// The display refresh redraws it through refreshPanel and refreshBar.

#include "frame/datamodel.h"

#include "labeltext.h"
#include "textmemo.h"
#include "visibility.h"
#include "written.h"

#include <QWidget>

class BarGr;
class Lamp;
struct MainControls;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabBar;

class MainPage : public QWidget
{
    Q_OBJECT

public:
    static constexpr int PanelCount = 20;

    explicit MainPage(QWidget *parent = nullptr);

    // First channel of the group chosen in TabStrip1: 0, 20, 40 or 60.
    int groupBase() const;
    // Values of the bar view check boxes: 0 clear, 1 ticked, 2 grayed.
    int check2Value() const;
    int check3Value() const;

    // Panel i (0 to 19) shows channel ch: one row of the panel refresh.
    void refreshPanel(int i, int ch);
    // Brings the bar of channel ch up to date: one channel of a bar view.
    void refreshBar(int ch);

    // Hands the controls that the options restore and store and the
    // channel-name refresh work on (TabStrip1, Frame_All, Check2, Check3,
    // BarGr1) to the main window's list.
    void attachControls(MainControls &controls);

    // The selected tab of TabStrip1, 1 to 4 (channels 20 (k - 1) to 20 k - 1).
    int tabStrip1Index() const;
    // Text_readmsg2(panel), panel 0 to 19: the communication error of that
    // panel's channel, shown and hidden by the link's reply handling.
    void setTextReadmsg2Visible(int panel, bool visible);

    QTabBar *tabStrip() const { return TabStrip1; }
    QCheckBox *check2() const { return Check2; }
    QCheckBox *check3() const { return Check3; }
    BarGr *bar(int ch) const { return BarGr1[ch]; }

public slots:
    void TabStrip1_Click();
    void Check2_Click();
    void Check3_Click();

private:
    struct Panel
    {
        QGroupBox *Frame_All = nullptr;
        QLabel *Label_PV = nullptr;
        QLabel *DispPv = nullptr;
        QLabel *Label_SV = nullptr;
        QLabel *DispSv = nullptr;
        QLabel *Label_Unit = nullptr;
        QLabel *Label_STEP = nullptr;
        QLabel *DispStep = nullptr;
        QLabel *Label_TIME = nullptr;
        QLabel *DispTime = nullptr;
        Lamp *Label_at = nullptr;
        Lamp *Label_A1 = nullptr;
        Lamp *Label_A2 = nullptr;
        Lamp *Label_SB = nullptr;
        QLineEdit *Text_readmsg2 = nullptr;

        // The texts the refresh wrote last, beside the labels it writes.
        LabelText pvShown, svShown, unitShown, stepShown, timeShown;
        TextMemo pvText, svText, stepText, timeText;
        Written<bool> programShown;        // the STEP and TIME rows
        Written<quint32> lampColour[4];    // AT, A1, A2, SB
        Visibility frameShown;             // Frame_All
        Visibility readmsg2Shown;          // Text_readmsg2
    };

    void buildPanel(int i);
    void buildBars(QGroupBox *frame, int first);
    void showPanelsAfterBarView();

    QTabBar *TabStrip1 = nullptr;
    int m_tabStrip1Current = -1;   // TabStrip1's current index
    QCheckBox *Check2 = nullptr;
    QCheckBox *Check3 = nullptr;
    Qt::CheckState m_check2State = Qt::Unchecked;   // Check2's and Check3's states
    Qt::CheckState m_check3State = Qt::Unchecked;
    QGroupBox *Frame3 = nullptr;
    QGroupBox *Frame4 = nullptr;
    Panel m_panels[PanelCount];
    BarGr *BarGr1[ChannelCount] = {};

    struct BarInputs
    {
        int used, noResp, inputType, decPoint, high, low, status, pv, separator;
        bool operator==(const BarInputs &o) const
        {
            return separator == o.separator && used == o.used && noResp == o.noResp && inputType == o.inputType && decPoint == o.decPoint
                && high == o.high && low == o.low && status == o.status && pv == o.pv;
        }
    };
    Written<BarInputs> m_barWritten[ChannelCount];
};
