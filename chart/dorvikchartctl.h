#pragma once

// The trend chart Dorvik_ChartCtl: one instance, Dorvik_ChartCtl1, on the
// main window's chart page. It plots the PV and SV texts handed to it on
// every display refresh on its canvas picCanbus, with a PV pen and an SV pen
// per channel (flag and colour), X and Y scale controls at its right, a
// legend of 40 channels below the canvas and the pen-selection frame
// frmChartsel laid over both when opened.
//
// The rest of the program drives it by its public members, in this order of
// the interface: the methods ScaleSet, text_color_ref, color_set, auto_run,
// and the properties Pv<N>Caption, ChartMaxCh, Charttime, XScaleLong,
// YScaleLow, YScaleHigh, YScaleDivision, XScaleShort, XScaleTime,
// Sv<N>Caption and Stat<N>Caption (N = 0 to 79). The start-up sets the scale
// properties and calls color_set; every refresh sets the 160 value texts;
// every poll step sets ChartMaxCh to 80, which refreshes the legend.
//
// Every constituent control carries its name as objectName, the members of
// a control array with their index as suffix ("cmdDev_3", "lblPv_12").

#include "chartsweep.h"

#include "display/chartcaptions.h"
#include "display/labeltext.h"

#include "frame/datamodel.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class ChartCanvas;
class PenButton;
class PressLabel;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTimer;
class Setting3_Disp;
class UpDown;

class Dorvik_ChartCtl : public QWidget, public ChartCaptions
{
    Q_OBJECT
public:
    static constexpr int PageSize = 40;   // channels per legend and selection page
    static constexpr int XScaleTexts = 11;
    static constexpr int YScaleTexts = 3;
    // The colour value of a pen button that is off: the system's button face.
    static constexpr quint32 ButtonFace = 0x8000000F;

    explicit Dorvik_ChartCtl(QWidget *parent = nullptr);
    ~Dorvik_ChartCtl() override;

    // --- Methods -------------------------------------------------------
    // Draws the grid and the scale texts from the scale labels and sets the
    // sampling interval. When these axes differ from the ones the canvas
    // was drawn on (Y limits, divisions, record period or X axis), the
    // canvas is cleared first, so that a kept trace never stands under
    // texts it was not drawn to; the same axes draw over what is there.
    void ScaleSet();
    // Legend texts of the pens that are on take their pen colours.
    void text_color_ref();
    // Loads the pen flags from the two chart settings files, paints the pen
    // buttons of the selection page shown and the legend colours.
    void color_set();
    // Forced start, as the Start button; once after the start-up read when
    // the chart was running at its last save. With no pen on it stays
    // stopped, stores the stopped state as Stop does and shows message 714
    // after the caller has returned.
    void auto_run();

    // --- Properties ----------------------------------------------------
    // Channel n's latest PV text: kept, shown in its legend row when that
    // row's page is shown, and sampled by the sweep.
    QString PvCaption(int n) const;
    void setPvCaption(int n, const QString &text) override;
    // Legend rows are shown for channels below it; each set refreshes the
    // legend.
    qint16 ChartMaxCh() const;
    void setChartMaxCh(qint16 count);
    // Sampling interval in milliseconds (the timer's interval follows; a
    // running timer keeps running). False, with the interval unchanged,
    // when the timer cannot take it.
    qint32 Charttime() const;
    bool setCharttime(qint32 ms);
    // The X axis options; selecting one that was not selected runs its
    // click handler.
    bool XScaleLong() const;
    void setXScaleLong(bool on);
    bool XScaleShort() const;
    void setXScaleShort(bool on);
    // The Y limit labels: the label shows the text, the last accepted limit
    // takes its value and the axes are redrawn (ScaleSet: the trace goes
    // when the limit changed). False, with only the label changed, when the
    // text is not a 16-bit number.
    QString YScaleLow() const;
    bool setYScaleLow(const QString &text);
    QString YScaleHigh() const;
    bool setYScaleHigh(const QString &text);
    // The divisions and record-period labels; drawn at the next ScaleSet.
    QString YScaleDivision() const;
    void setYScaleDivision(const QString &text);
    QString XScaleTime() const;
    void setXScaleTime(const QString &text);
    // Channel n's latest SV text, as PvCaption.
    QString SvCaption(int n) const;
    void setSvCaption(int n, const QString &text) override;
    // Kept values that show nowhere.
    qint16 StatCaption(int n) const;
    void setStatCaption(int n, qint16 value);

    // --- Pen state -----------------------------------------------------
    // Flags (1 plotted, 0 not) and the latest value texts of channel ch.
    qint16 PvSel(int ch) const { return m_PvSel[ch]; }
    qint16 SvSel(int ch) const { return m_SvSel[ch]; }
    QString PvVal(int ch) const { return m_PvVal[ch]; }
    QString SvVal(int ch) const { return m_SvVal[ch]; }
    // The pen last switched: its channel and kind (0 PV, 1 SV).
    qint16 SelDev() const { return m_SelDev; }
    qint16 ColorTarget() const { return m_ColorTarget; }

    // 1 while the chart runs.
    qint16 Running() const { return m_Running; }

    // The canvas.
    ChartCanvas *picCanbus() const { return m_picCanbus; }

    // The sweep: where it stands and each pen's last plotted value.
    const ChartSweep &sweep() const { return m_sweep; }
    // The Y-limit dialog, once a Y limit label has opened it.
    Setting3_Disp *yLimitDialog() const { return m_Setting3_Disp; }

    // How long a second of the record period lasts on the sampling timer,
    // in milliseconds (1000). Tests shorten it to sweep without waiting.
    static void setSecondLength(int ms);

signals:
    // The run state text ("Chart run", "Chart standby") for the status bar.
    void runStateChanged(const QString &text);

private:
    void createControls();
    void createScaleControls();
    void createLegend();
    void createSelectionFrame();
    // What the control does when the window creates it: the message-table
    // captions, every property at its default.
    void ReadProperties();

    // A value text of channel n: stored, shown in its legend row when the
    // row's page is shown, and kept for the sweep.
    void setValueText(int n, const QString &text, QString *stored, LabelText *row, QString *values);
    int legendBase() const;
    int selectionBase() const;
    void paintPenButtons(int base);
    // Captions and visibility of the pen buttons of the selection page
    // shown, then their colours.
    void showPenButtons();
    void paintButton(PenButton *button, quint32 colour);

    // Event handlers.
    void cmdChartsel_Click();
    void TabStrip2_Click();
    void cmdDev_Click(int index);
    void cmdDev1_Click(int index);
    void switchPen(int kind, int index);
    void cmdColor_Click();
    void cmdSelend_Click();
    // While the selection frame lies over the chart, the controls it covers
    // are not reached by the Tab key; uncovered, they are again.
    void coverControls(bool covered);
    void optLong_Click();
    void optShort_Click();
    // Each spinner has written its value into its label before these run.
    void updChartitv_Change();
    void UpDown1_Change();
    void updSH_Change();
    void updSL_Change();
    // The change of one Y limit label by its spinner: the limit, its
    // variables and its record.
    void yLimitChange(QLabel *label, UpDown *spinner, qint16 &last, qint32 &stored, int record);
    // The Y limit labels, clicked while enabled.
    void lblSH_Click();
    void lblSL_Click();
    void cmdRUN_Click();
    void cmdStop_Click();
    void timChart_Timer();
    void plotSample();
    void endOfSweep();
    // The run-locked controls disabled (running) or enabled again.
    void lockForRun(bool running);
    void showRunState(int message);
    // Records 81, 82 and 166 = 0 in both files, as Stop and the end of a
    // sweep leave them.
    void saveStopped();
    // How many PV and SV pens are on.
    int pensOn() const;
    // A spinner takes the value its label shows, without running its
    // handler.
    static void followLabel(UpDown *spinner, const QLabel *label);
    void openYLimit(int limit, const QLabel *label);

    // The axes ScaleSet draws, as the scale labels give them now: a label
    // that gives no number keeps the value in use.
    struct Axes
    {
        qint16 high = 0;
        qint16 low = 0;
        double divisions = 0;
        qint32 interval = 0;   // the record period in milliseconds
        bool shortAxis = false;
        bool operator==(const Axes &o) const;
    };
    Axes axesFromLabels() const;

    // The axes the canvas was last drawn on; none before the first ScaleSet.
    std::optional<Axes> m_drawnAxes;

    // Stored property values.
    int m_legendPage = 0;   // TabStrip1's current index
    QString m_PvCaption[ChannelCount];
    QString m_SvCaption[ChannelCount];
    qint16 m_StatCaption[ChannelCount] = {};
    qint16 m_ChartMaxCh = 0;
    // What the legend rows show, so that the refresh on every poll step
    // touches them only when something changed.
    struct LegendShown
    {
        qint16 count = -1;
        int base = -1;
        quint64 names = 0;
        quint32 pv[PageSize] = {};
        quint32 sv[PageSize] = {};
        qint16 noResp[PageSize] = {};
        bool operator==(const LegendShown &o) const;
    };
    LegendShown m_legendShown;
    qint32 m_Charttime = 0;

    // Pens.
    qint16 m_PvSel[ChannelCount] = {};
    qint16 m_SvSel[ChannelCount] = {};
    QString m_PvVal[ChannelCount];
    QString m_SvVal[ChannelCount];
    qint16 m_SelDev = 0;
    qint16 m_ColorTarget = 0;

    // Sweep.
    qint16 m_Running = 0;
    ChartSweep m_sweep;
    qint32 m_interval = 1000;   // timChart's interval in the program's milliseconds
    Setting3_Disp *m_Setting3_Disp = nullptr;   // a child of the chart, created on first use
    // The covered controls and the focus each takes when uncovered.
    QList<QPair<QPointer<QWidget>, Qt::FocusPolicy>> m_covered;

    // Constituent controls.
    ChartCanvas *m_picCanbus = nullptr;
    QTimer *m_timChart = nullptr;
    QGroupBox *m_frmXScale = nullptr;
    QRadioButton *m_optShort = nullptr;
    QRadioButton *m_optLong = nullptr;
    QLabel *m_lblChartSpeed = nullptr;
    QLabel *m_lblChartitv = nullptr;
    UpDown *m_updChartitv = nullptr;
    QLabel *m_lblSec = nullptr;
    QGroupBox *m_frmYScale = nullptr;
    QLabel *m_lblHi = nullptr;
    PressLabel *m_lblSH = nullptr;
    UpDown *m_updSH = nullptr;
    QLabel *m_lblLo = nullptr;
    PressLabel *m_lblSL = nullptr;
    UpDown *m_updSL = nullptr;
    QLabel *m_Label2 = nullptr;
    QLabel *m_Lbl_Y = nullptr;
    UpDown *m_UpDown1 = nullptr;
    QPushButton *m_cmdRUN = nullptr;
    QPushButton *m_cmdStop = nullptr;
    QLabel *m_lblMsg = nullptr;
    QLabel *m_lblXscal[XScaleTexts + 1] = {};
    QLabel *m_lblYscal[YScaleTexts] = {};
    QPushButton *m_cmdChartsel = nullptr;
    QGroupBox *m_frmChartsel = nullptr;
    QFrame *m_Frame2 = nullptr;
    QLabel *m_Label1[2] = {};
    PenButton *m_cmdDev[PageSize] = {};
    PenButton *m_cmdDev1[PageSize] = {};
    QTabBar *m_TabStrip2 = nullptr;
    QPushButton *m_cmdColor = nullptr;
    QPushButton *m_cmdSelend = nullptr;
    QFrame *m_Frame1 = nullptr;
    QLabel *m_lblName[PageSize] = {};
    QLabel *m_lblPv[PageSize] = {};
    QLabel *m_lblSv[PageSize] = {};
    LabelText m_pvRow[PageSize];   // the value texts written to the rows
    LabelText m_svRow[PageSize];
    QTabBar *m_TabStrip1 = nullptr;
};
