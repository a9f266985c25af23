#pragma once

// The all-channels page (page 5 of the main window's page tabs): one value
// set for 30 setting items, kept for every channel at once. Each item has a
// tick box that chooses it for Transmit (Option_Check, with the item's name),
// its value (Setdata_Para2) and a change button (Cmd_change2); the item's
// value and button are usable only while its box is ticked. Below them the
// page's commands Save, Load and Transmit (Command2) and the notice Label2.
//
// Controls are indexed by item number - 10, present for the 30 page items
// (StoredOptions::pageIndices()) only. The display refresh writes the
// values; the buttons only report their index, the commands that act on
// them are connected by the main window.

#include "allchannelsview.h"
#include "labeltext.h"

#include <QWidget>

struct MainControls;
class QCheckBox;
class QLabel;
class QPushButton;

class AllChannelsPage : public QWidget, public AllChannelsView
{
    Q_OBJECT

public:
    static constexpr int Slots = 45;   // indices 0 to 44: items 10 to 54

    explicit AllChannelsPage(QWidget *parent = nullptr);

    // Hands the tick boxes to the options restore and store; a restored tick
    // runs Option_Check_Click like the operator's.
    void attach(MainControls &controls);

    QLabel *valueLabel(int k) const override;
    void showValueText(int k, const QString &text) override;
    // Item k + 10's label was written from outside the refresh (the value
    // dialog's OK): the next refresh sets its text again.
    void valueTextWritten(int k);
    QPushButton *changeButton(int k) const;
    QCheckBox *optionCheck(int k) const;
    QPushButton *command2(int index) const;
    QLabel *label2() const { return Label2; }

    // The tick box handler: the item's button and value usable exactly
    // while its box is ticked.
    void Option_Check_Click(int k);

signals:
    void cmdChange2Clicked(int k);
    void command2Clicked(int index);

private:
    void buildRow(int item, class QGridLayout *grid, int row, int column);

    QCheckBox *Option_Check[Slots] = {};
    QLabel *Setdata_Para2[Slots] = {};
    LabelText m_valueShown[Slots];   // what the refresh wrote to Setdata_Para2
    QPushButton *Cmd_change2[Slots] = {};
    QPushButton *Command2[3] = {};
    QLabel *Label2 = nullptr;
};
