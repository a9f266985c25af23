#pragma once

// The settings page (page 2 of the main window's page tabs): one setting
// item, chosen in the item list Select_Command, for the 20 channels of the
// group chosen with the options Option1(0..3). Each row shows the channel's
// name, the item's value, a text where the item cannot be set on that
// channel, and a change button; for auto-tuning a row holds instead the
// control-output OUT/OFF and AT switches with their lamps.
//
// The display refresh redraws the page through refreshGroup after every
// poll. The page's buttons only report their row; the commands that act on
// them are connected by the main window.

#include "labeltext.h"
#include "settingsview.h"
#include "textmemo.h"
#include "visibility.h"

#include <QWidget>

class Lamp;
struct MainControls;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class SettingsPage : public QWidget, public SettingsView
{
    Q_OBJECT

public:
    static constexpr int RowCount = 20;
    static constexpr int GroupCount = 4;

    // Column sets, the k of Frame_sub1(k) and Frame_sub2(k).
    enum ColumnSet { NumericSet = 0, CodedSet = 1, SwitchSet = 2 };

    explicit SettingsPage(QWidget *parent = nullptr);

    // Hands the group options and the row names to the main window's
    // start-up and channel-name routine.
    void attach(MainControls &controls);

    // Whether the group option Option1(k), k = 0 to 3, is set.
    bool groupOptionSet(int k) const override;
    // The first channel of the group: 0, 20, 40 or 60 for the first option
    // that is set, tested in order; fallback when none is set.
    int groupBase(int fallback) const;

    // The page's part of the display refresh: rows 0 to 19 show channels
    // base to base + 19.
    void refreshGroup(int base) override;

    // The page tabs' handler runs the item list's handler.
    void selectCommandClick() override { Select_Command_Click(); }

    // Names the rows after channels base to base + 19.
    void setChannelNames(int base);

    // Whether item is edited with the selection dialog (a coded item).
    static bool isCodedItem(int item);
    // The item number of list position L; -1 for a position off the list.
    static int itemAtPosition(int position);
    // The column set that shows item.
    static ColumnSet columnSetOf(int item);

    QRadioButton *option1(int k) const { return Option1[k]; }
    QComboBox *selectCommand() const { return Select_Command; }
    QGroupBox *frameMain() const { return Frame_main; }
    QLabel *setdataPara(int i) const { return m_rows[i].Setdata_Para; }

public slots:
    // The item list's selection handler: sets ItemNo from the list, names
    // the item on Frame_main and shows the column set of ItemNo. The page
    // tabs' handler calls it on every change of page.
    void Select_Command_Click();
    // The group options' handler: names the rows after the new group.
    void Option1_Click(int index);

signals:
    // A row's button was pressed; index is the row 0 to 19.
    void commandChangeClicked(int index);
    void commandChange2Clicked(int index);
    void commandATClicked(int index);
    void commandOUTClicked(int index);

private:
    struct Row
    {
        QLabel *label_setdata = nullptr;
        QLabel *Setdata_Para = nullptr;
        QPushButton *Command_change = nullptr;
        QLabel *settin_inf = nullptr;
        QLabel *Select_comand = nullptr;
        QPushButton *Command_change2 = nullptr;
        Lamp *Shape_OUT = nullptr;
        QPushButton *Command_OUT = nullptr;
        Lamp *Shape_AT = nullptr;
        QPushButton *Command_AT = nullptr;
        TextMemo valueText;   // the text of Setdata_Para, made again only when changed
        // What the refresh wrote last to the row's controls.
        LabelText valueShown, infoShown, selectShown;
        Visibility changeShown, change2Shown, outLampShown, outButtonShown, atLampShown, atButtonShown;
        QString namedAfter;   // the channel name the row's buttons and lamps are named after
    };

    struct RowText;

    void buildFrames();
    void buildRow(int i);
    // Names the row's buttons after its channel, and each lamp after its
    // button beside it, when its channel name is not the one they carry.
    static void nameRow(Row &row);
    void refreshRow(int i, int ch, int item, int listIndex, RowText &rowText);
    void refreshSwitches(Row &row, int ch);

    QGroupBox *frameOf(int set, int i) const;

    QRadioButton *Option1[GroupCount] = {};
    QComboBox *Select_Command = nullptr;
    int m_listIndex = -1;   // Select_Command's current index
    QGroupBox *Frame_main = nullptr;
    QGroupBox *Frame_sub1[3] = {};
    QGroupBox *Frame_sub2[3] = {};
    Row m_rows[RowCount];
};
