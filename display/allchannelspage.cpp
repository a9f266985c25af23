/*
 * Builds one row of controls for each entry of StoredOptions::pageIndices() and keeps the row's
 * pointers in arrays under one shared slot number, so a slot without an item stays null. Later
 * calls go through those arrays, and the lookups give null for a slot that is out of range or has
 * no item. A tick, by the operator or by code, enables its row, while button clicks leave the page
 * as signals carrying the slot or command number. Value texts pass through a LabelText beside each
 * label.
 */
#include "allchannelspage.h"

#include "placement.h"
#include "settingspage.h"

#include "frame/maincontrols.h"
#include "frame/restext.h"
#include "frame/storedoptions.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int RowsPerColumn = 15;
constexpr int FirstItem = 10;

// The item's name: the settings page's list entry for it.
QString itemName(int item)
{
    // Ends only at a match or at a negative number from itemAtPosition: an item found at position
    // 3 is named by text 104, and an unlisted one gets an empty name.
    for (int position = 0;; ++position) {
        const int listed = SettingsPage::itemAtPosition(position);
        if (listed < 0)
            return QString();
        if (listed == item)
            return ResText(101 + position);
    }
}

} // namespace

AllChannelsPage::AllChannelsPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AllChannelsPage"));

    // Two columns of 15 items in item order, each row: tick box with the
    // item's name, value, change button.
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    const auto &indices = StoredOptions::pageIndices();
    // The grid place comes from n but the slot from the entry itself, so gaps between slots leave
    // no gap on the page: n = 17 goes to grid row 2, column 1.
    for (int n = 0; n < int(indices.size()); ++n)
        buildRow(indices[n] + FirstItem, grid, n % RowsPerColumn, n / RowsPerColumn);
    grid->setColumnMinimumWidth(3, 32);   // between the two columns
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(4, 1);

    // The commands together at the lower right; the auto-tuning notice
    // beside them.
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setStyleSheet(QStringLiteral("QLabel { color: #C00000; font-weight: bold; }"));
    auto *commands = new QHBoxLayout;
    commands->addWidget(Label2, 1);
    constexpr int Captions[3] = { 562, 563, 564 };
    for (int i = 0; i < 3; ++i) {
        Command2[i] = new QPushButton(ResText(Captions[i]), this);
        Command2[i]->setObjectName(Placement::indexed("Command2", i));
        Command2[i]->setMinimumWidth(100);
        connect(Command2[i], &QPushButton::clicked, this, [this, i] { emit command2Clicked(i); });
        commands->addWidget(Command2[i]);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(commands);
}

void AllChannelsPage::buildRow(int item, QGridLayout *grid, int row, int column)
{
    const int k = item - FirstItem;
    auto *check = new QCheckBox(itemName(item), this);
    check->setObjectName(Placement::indexed("Option_Check", k));
    auto *value = Placement::valueLabel(this, Placement::indexed("Setdata_Para2", k), QRect());
    // Room for the longest option text, in either language.
    value->setFixedWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 22);
    auto *button = new QPushButton(QStringLiteral("..."), this);
    button->setObjectName(Placement::indexed("Cmd_change2", k));
    button->setFixedWidth(32);
    // Named after its item, as assistive technology reads it.
    button->setAccessibleName(check->text() + QLatin1Char(' ') + button->text());
    value->setEnabled(false);
    button->setEnabled(false);
    connect(button, &QPushButton::clicked, this, [this, k] { emit cmdChange2Clicked(k); });
    // stateChanged also fires when code sets the box, which clicked would not, so a restored tick
    // enables its row too. Value and button are disabled by hand above because a box that stays
    // unticked sends nothing.
    connect(check, &QCheckBox::stateChanged, this, [this, k] { Option_Check_Click(k); });

    // Each block takes three grid columns and a spacer parts them: column 1 starts at 4 and fills
    // 4 to 6, leaving 3 empty.
    const int first = column * 4;
    grid->addWidget(check, row, first);
    grid->addWidget(value, row, first + 1);
    grid->addWidget(button, row, first + 2);
    Option_Check[k] = check;
    Setdata_Para2[k] = value;
    m_valueShown[k] = LabelText(value);
    Cmd_change2[k] = button;
}

void AllChannelsPage::attach(MainControls &controls)
{
    for (int k = 0; k < Slots; ++k)
        controls.Option_Check[k] = Option_Check[k];
}

QLabel *AllChannelsPage::valueLabel(int k) const
{
    return k >= 0 && k < Slots ? Setdata_Para2[k] : nullptr;
}

void AllChannelsPage::showValueText(int k, const QString &text)
{
    if (k >= 0 && k < Slots && Setdata_Para2[k])
        m_valueShown[k].set(text);
}

void AllChannelsPage::valueTextWritten(int k)
{
    // A fresh LabelText knows no last text. With the old one, a refresh that last wrote 5 would
    // skip 5 again and leave a 7 written from outside standing.
    if (k >= 0 && k < Slots && Setdata_Para2[k])
        m_valueShown[k] = LabelText(Setdata_Para2[k]);
}

QPushButton *AllChannelsPage::changeButton(int k) const
{
    return k >= 0 && k < Slots ? Cmd_change2[k] : nullptr;
}

QCheckBox *AllChannelsPage::optionCheck(int k) const
{
    return k >= 0 && k < Slots ? Option_Check[k] : nullptr;
}

QPushButton *AllChannelsPage::command2(int index) const
{
    return index >= 0 && index < 3 ? Command2[index] : nullptr;
}

void AllChannelsPage::Option_Check_Click(int k)
{
    // buildRow fills the arrays together, so a tick box in the slot means its button and label
    // exist too.
    if (!optionCheck(k))
        return;
    const bool ticked = Option_Check[k]->checkState() == Qt::Checked;
    Cmd_change2[k]->setEnabled(ticked);
    Setdata_Para2[k]->setEnabled(ticked);
}
