/*
 * Builds a page that shows and edits one setting, the item, for one group of 20 channels at a
 * time. The item list writes the chosen item to shared().ItemNo and shows the column set that
 * suits it: numeric, coded or switches. refreshGroup then reads ItemNo and the data model, and for
 * each row puts the value and the explanatory texts together in a RowText before it touches the
 * labels. Channel names take a separate path: a group button writes them, and the refresh only
 * carries them on into the accessible names. Clicks on a row's buttons leave the page as signals
 * with the row number, not the channel number.
 */
#include "settingspage.h"

#include "bgrcolour.h"
#include "cachedgroupbox.h"
#include "lamp.h"
#include "placement.h"

#include "frame/channelnames.h"
#include "frame/datamodel.h"
#include "frame/itemtable.h"
#include "frame/maincontrols.h"
#include "frame/restext.h"
#include "frame/valuetexts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using Placement::indexed;

namespace {

// Window positions are laid out in twips, 15 to a pixel.
constexpr int px(int twips)
{
    // Integer division drops a remainder, so positions should be multiples of 15 to stay exact:
    // 5640 gives 376 pixels and 4335 gives 289.
    return twips / 15;
}

QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

// The captions count channels from 1, while the code counts from 0: "41 to 60" is k = 2 and stands
// for channels 40 to 59.
const char *const GroupCaptions[SettingsPage::GroupCount] = {
    "1 to 20", "21 to 40", "41 to 60", "61 to 80"
};

constexpr int ListEntries = 32;   // entries of the item list, messages 101 to 132

} // namespace

// The explanatory texts of a row as the rules decide them: text(id) gives
// both labels message id, empty() clears settin_inf. The rules may decide
// more than once; only the last decision is written, once, so that a row
// whose texts stay the same is not touched.
struct SettingsPage::RowText
{
    // The flags tell "leave the label alone" from "write an empty text"; an empty string by itself
    // could mean either.
    QString info;
    QString select;
    bool infoDecided = false;
    bool selectDecided = false;

    void text(int id)
    {
        info = select = ResText(id);
        infoDecided = selectDecided = true;
    }
    void empty()
    {
        // select stays as it is, so a coded value that refreshGroup put there beforehand survives
        // when the item can be set.
        info.clear();
        infoDecided = true;
    }
    void textOrEmpty(bool unsettable, int id)
    {
        if (unsettable)
            text(id);
        else
            empty();
    }
    void write(LabelText &settin_inf, LabelText &Select_comand) const
    {
        // For a numeric item that ends in empty(), only settin_inf is written and Select_comand
        // keeps its earlier text, which is in a hidden frame at that time.
        if (infoDecided)
            settin_inf.set(info);
        if (selectDecided)
            Select_comand.set(select);
    }
};

SettingsPage::SettingsPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SettingsPage"));

    for (int k = 0; k < GroupCount; ++k) {
        // None is set in the layout: start-up sets the first one.
        Option1[k] = new QRadioButton(QString::fromLatin1(GroupCaptions[k]), this);
        Option1[k]->setObjectName(indexed("Option1", k));
        Option1[k]->setGeometry(twipsRect(120 + 1320 * k, 120, 1215, 315));
        // toggled is also emitted by the button that goes off; without the test the names would be
        // written twice for one change of group.
        connect(Option1[k], &QRadioButton::toggled, this, [this, k](bool on) {
            if (on)
                Option1_Click(k);
        });
    }

    Select_Command = new QComboBox(this);
    Select_Command->setObjectName(QStringLiteral("Select_Command"));
    Select_Command->setGeometry(twipsRect(5640, 90, 6180, 375));
    Select_Command->setMaxVisibleItems(ListEntries);

    Frame_main = new CachedGroupBox(this);
    Frame_main->setObjectName(QStringLiteral("Frame_main"));
    Frame_main->setGeometry(twipsRect(120, 540, 11700, 5520));

    // The frames must exist before the rows, which take them as parents, and before the list is
    // filled, because the list's handler sets the title of Frame_main and shows or hides the
    // sub-frames.
    buildFrames();
    for (int i = 0; i < RowCount; ++i)
        buildRow(i);

    // Frame_main ends at 120 + 11700 = 11820 across and 540 + 5520 = 6060 down; 120 twips more on
    // each side give this size, 796 by 412 pixels.
    setMinimumSize(px(11940), px(6180));

    // The refresh asks for the list's position after every poll: it is kept at hand.
    connect(Select_Command, &QComboBox::currentIndexChanged, this, [this](int index) { m_listIndex = index; });
    // The load handler's texts: the item names, the first one chosen, which
    // runs the list's handler.
    connect(Select_Command, &QComboBox::currentIndexChanged, this, &SettingsPage::Select_Command_Click);
    // QComboBox makes the first item added to an empty list current, so both connected handlers
    // already run inside this loop. The connections therefore have to come first, with the one
    // that stores m_listIndex ahead of the page's handler.
    for (int id = 101; id < 101 + ListEntries; ++id)
        Select_Command->addItem(ResText(id));
    Select_Command->setCurrentIndex(0);
}

void SettingsPage::buildFrames()
{
    // The three sets lie over each other and Select_Command_Click shows one of them. The coded
    // frames start 60 twips lower but are 60 shorter, so all end at 5385.
    for (int k = 0; k < 3; ++k) {
        const int top = k == CodedSet ? 420 : 360;
        const int height = k == CodedSet ? 4965 : 5025;
        Frame_sub1[k] = new CachedGroupBox(Frame_main);
        Frame_sub1[k]->setObjectName(indexed("Frame_sub1", k));
        Frame_sub1[k]->setGeometry(twipsRect(1440, top, 4335, height));
        Frame_sub2[k] = new CachedGroupBox(Frame_main);
        Frame_sub2[k]->setObjectName(indexed("Frame_sub2", k));
        Frame_sub2[k]->setGeometry(twipsRect(7200, top, 4335, height));
    }
}

QGroupBox *SettingsPage::frameOf(int set, int i) const
{
    return i < 10 ? Frame_sub1[set] : Frame_sub2[set];
}

void SettingsPage::buildRow(int i)
{
    Row &row = m_rows[i];
    // Position within the column: row 13 has r = 3 and stands in the right-hand frames at top =
    // 180 + 480 * 3 = 1620 twips, level with row 3 on the left.
    const int r = i % 10;
    const int top = 180 + 480 * r;

    auto label = [i](const char *name, QWidget *frame, const QRect &rect) {
        auto *l = new QLabel(frame);
        l->setObjectName(indexed(name, i));
        l->setGeometry(rect);
        return l;
    };
    auto button = [i](const char *name, const QString &caption, QWidget *frame, const QRect &rect) {
        auto *b = new QPushButton(caption, frame);
        b->setObjectName(indexed(name, i));
        b->setGeometry(rect);
        return b;
    };
    auto valueBox = [](QLabel *l, Qt::Alignment alignment) {
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setAlignment(alignment | Qt::AlignVCenter);
        l->setAutoFillBackground(true);
        QPalette palette = l->palette();
        palette.setColor(QPalette::Window, Qt::white);
        palette.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(palette);
        l->setIndent(3);
    };
    auto lamp = [i](const char *name, QWidget *frame, const QRect &rect) {
        auto *l = new Lamp(frame);
        l->setObjectName(indexed(name, i));
        l->setGeometry(rect);
        return l;
    };

    row.label_setdata = label("label_setdata", Frame_main,
                              twipsRect(i < 10 ? 120 : 5880, 630 + 480 * r, 1215, 255));
    row.label_setdata->setText(QStringLiteral("Name"));

    // Each row gets its controls in all three sets at once, so a change of item only switches
    // frames and creates nothing.
    QGroupBox *numeric = frameOf(NumericSet, i);
    row.Setdata_Para = label("Setdata_Para", numeric, twipsRect(60, top, 975, 375));
    valueBox(row.Setdata_Para, Qt::AlignRight);
    row.Command_change = button("Command_change", QStringLiteral("..."), numeric,
                                twipsRect(1050, top, 255, 375));
    row.settin_inf = label("settin_inf", numeric, twipsRect(1350, 210 + 480 * r, 2925, 315));

    QGroupBox *coded = frameOf(CodedSet, i);
    row.Select_comand = label("Select_comand", coded, twipsRect(60, top, 3915, 315));
    valueBox(row.Select_comand, Qt::AlignLeft);
    row.Command_change2 = button("Command_change2", QStringLiteral("..."), coded,
                                 twipsRect(3990, top, 255, 375));

    QGroupBox *switches = frameOf(SwitchSet, i);
    row.Shape_OUT = lamp("Shape_OUT", switches, twipsRect(120, top, 255, 255));
    row.Command_OUT = button("Command_OUT", ResText(313), switches, twipsRect(480, top, 1815, 255));
    row.Shape_AT = lamp("Shape_AT", switches, twipsRect(2520, top, 255, 255));
    row.Command_AT = button("Command_AT", QStringLiteral("AT ON/OFF"), switches,
                            twipsRect(2880, top, 1335, 255));

    // The refresh writes these controls through the wrappers, which can be bound only now that the
    // controls exist. Writing a control directly would bypass what its wrapper remembers, and
    // refreshRow relies on infoShown.text() to decide whether a row can be set.
    row.valueShown = LabelText(row.Setdata_Para);
    row.infoShown = LabelText(row.settin_inf);
    row.selectShown = LabelText(row.Select_comand);
    row.changeShown = Visibility(row.Command_change);
    row.change2Shown = Visibility(row.Command_change2);
    row.outLampShown = Visibility(row.Shape_OUT);
    row.outButtonShown = Visibility(row.Command_OUT);
    row.atLampShown = Visibility(row.Shape_AT);
    row.atButtonShown = Visibility(row.Command_AT);

    // i is captured by value because the slots run long after buildRow has returned.
    connect(row.Command_change, &QPushButton::clicked, this, [this, i] { emit commandChangeClicked(i); });
    connect(row.Command_change2, &QPushButton::clicked, this, [this, i] { emit commandChange2Clicked(i); });
    connect(row.Command_OUT, &QPushButton::clicked, this, [this, i] { emit commandOUTClicked(i); });
    connect(row.Command_AT, &QPushButton::clicked, this, [this, i] { emit commandATClicked(i); });
}

void SettingsPage::attach(MainControls &controls)
{
    // Only pointers are handed over: the controls remain Qt children of this page and are deleted
    // with it, so controls must not use them after that.
    for (int k = 0; k < GroupCount; ++k)
        controls.Option1[k] = Option1[k];
    for (int i = 0; i < RowCount; ++i)
        controls.label_setdata[i] = m_rows[i].label_setdata;
}

bool SettingsPage::groupOptionSet(int k) const
{
    return k >= 0 && k < GroupCount && Option1[k]->isChecked();
}

int SettingsPage::groupBase(int fallback) const
{
    for (int k = 0; k < GroupCount; ++k) {
        if (Option1[k]->isChecked())
            return 20 * k;
    }
    // Reached when no button is checked, as is the case right after construction; the caller
    // decides which group counts then.
    return fallback;
}

bool SettingsPage::isCodedItem(int item)
{
    // columnSetOf and refreshGroup both rely on this list. It decides which frame is visible as
    // well as which label receives the value, so a new coded item has to be added here to appear
    // in the right place.
    switch (item) {
    case ItemLock:
    case ItemDecPoint:
    case ItemA1Type:
    case ItemA2Type:
    case ItemOutOff:
    case ItemAlarmHold:
    case ItemInputType:
    case ItemDirRev:
    case ItemUnit:
        return true;
    default:
        return false;
    }
}

int SettingsPage::itemAtPosition(int position)
{
    // The list skips some item numbers, so each run of positions has its own offset: position 9
    // gives item 19, 11 gives 26, 20 gives 38 and 31 gives 54. The runs cover the 32 list entries
    // without a gap, and their order must match messages 101 to 132.
    if (position >= 0 && position <= 9)
        return position + 10;
    if (position == 10)
        return ItemLock;
    if (position >= 11 && position <= 19)
        return position + 15;
    if (position >= 20 && position <= 26)
        return position + 18;
    if (position >= 27 && position <= 31)
        return position + 23;
    return -1;
}

SettingsPage::ColumnSet SettingsPage::columnSetOf(int item)
{
    // The switch set serves ItemAT alone; ItemOutOff is a coded item and is shown in the coded
    // set, although refreshRow updates the switches for it too.
    if (item == ItemAT)
        return SwitchSet;
    return isCodedItem(item) ? CodedSet : NumericSet;
}

void SettingsPage::Select_Command_Click()
{
    const int position = Select_Command->currentIndex();
    const int item = itemAtPosition(position);
    // Position 12, for example, stores item 27 and takes message 113 as title, the same text as
    // the list entry. With position -1 both the stored item and the title stay as they were.
    if (item >= 0) {
        shared().ItemNo = qint16(item);
        Frame_main->setTitle(ResText(101 + position));
    }
    // Nothing chosen: the column set still follows the item being edited.
    const int shown = columnSetOf(shared().ItemNo);
    for (int k = 0; k < 3; ++k) {
        Frame_sub1[k]->setVisible(k == shown);
        Frame_sub2[k]->setVisible(k == shown);
    }
}

void SettingsPage::Option1_Click(int index)
{
    // The index is not needed because the button is already checked when toggled is emitted, so
    // groupBase finds the new group itself.
    Q_UNUSED(index);
    setChannelNames(groupBase(0));
}

void SettingsPage::setChannelNames(int base)
{
    for (int i = 0; i < RowCount; ++i) {
        const int ch = base + i;
        // A row without a valid channel keeps the name it had; with base 60 the last row is
        // channel 79, and anything beyond is skipped.
        if (ch < 0 || ch >= ChannelCount)
            continue;
        Row &row = m_rows[i];
        row.label_setdata->setText(ChannelNames::boxText(ch));
        nameRow(row);
    }
}

void SettingsPage::nameRow(Row &row)
{
    // The names follow a channel renamed outside the page as well (the
    // channel-name routine writes the row's label itself).
    const QString channel = row.label_setdata->text();
    // The refresh comes here for each row every time, so the accessible names are built again only
    // when the label's text has changed.
    if (channel == row.namedAfter)
        return;
    row.namedAfter = channel;
    for (QPushButton *button : { row.Command_change, row.Command_change2, row.Command_OUT, row.Command_AT })
        button->setAccessibleName(channel + QLatin1Char(' ') + button->text());
    // The lamps copy the names of their buttons, so this has to follow the loop.
    row.Shape_OUT->setAccessibleName(row.Command_OUT->accessibleName());
    row.Shape_AT->setAccessibleName(row.Command_AT->accessibleName());
}

void SettingsPage::refreshGroup(int base)
{
    const int item = shared().ItemNo;
    const bool coded = isCodedItem(item);

    // Every value, then the rules row by row. A coded item's value and a
    // rule's text share Select_comand: the rule's text, when there is one,
    // is what the row shows.
    const int listIndex = m_listIndex;
    for (int i = 0; i < RowCount; ++i) {
        const int ch = base + i;
        if (ch < 0 || ch >= ChannelCount)
            continue;
        // Made new for each row, so no decision carries over from the row before.
        RowText rowText;
        if (coded) {
            // The value goes in as a first decision, which a later text(id) replaces and empty()
            // leaves standing. The label is thus written once with the final text instead of
            // changing from value to message on each refresh.
            rowText.select = DispData(item, ch);
            rowText.selectDecided = true;
        } else {
            m_rows[i].valueShown.set(m_rows[i].valueText.dispData(item, ch));
        }
        refreshRow(i, ch, item, listIndex, rowText);
        nameRow(m_rows[i]);
    }
}

void SettingsPage::refreshRow(int i, int ch, int item, int listIndex, RowText &rowText)
{
    const DataModel &d = shared();
    Row &row = m_rows[i];
    // Alarm actions are set per channel, so the same item can be open to change in one row and
    // closed in the next.
    const qint16 alarm1 = d.Para[ch][ItemA1Type];
    const qint16 alarm2 = d.Para[ch][ItemA2Type];

    // Whether the item applies to this channel.
    switch (item) {
    case ItemAT:
    case ItemOutOff:
        refreshSwitches(row, ch);
        break;
    case ItemCycle:
        // Here a set bit closes the item, while for the ChOption tests below it is a missing bit
        // that does.
        rowText.textOrEmpty((d.ChOutType[ch] & OutTypeNoCycle) != 0, 271);
        break;
    case ItemA1:
    case ItemA1Hys:
    case ItemA1Delay:
        if (alarm1 == AlarmActionNone)
            rowText.text(222);
        else if (alarm1 == AlarmActionPatternEnd)
            rowText.text(199);
        else
            rowText.empty();
        break;
    case ItemA1Type:
        rowText.textOrEmpty((d.ChOption[ch] & OptAlarm1) == 0, 222);
        break;
    case ItemA2:
    case ItemA2Hys:
    case ItemA2Delay:
        if (alarm2 == AlarmActionNone)
            rowText.text(267);
        else if (alarm2 == AlarmActionPatternEnd)
            rowText.text(199);
        else
            rowText.empty();
        break;
    case ItemA2Type:
        rowText.textOrEmpty((d.ChOption[ch] & OptAlarm2) == 0, 267);
        break;
    case ItemAlarmHold: {
        // Neither alarm can hold: no alarm action or the pattern end output.
        const bool noHold1 = alarm1 == AlarmActionNone || alarm1 == AlarmActionPatternEnd;
        const bool noHold2 = alarm2 == AlarmActionNone || alarm2 == AlarmActionPatternEnd;
        // One alarm that can hold is enough to keep the item settable: with alarm 1 at no action
        // and alarm 2 at some other type than pattern end, the row stays open.
        rowText.textOrEmpty(noHold1 && noHold2, 270);
        break;
    }
    case ItemCoolP:
    case ItemCoolCycle:
    case ItemOverlap:
    case ItemCoolHys:
        rowText.textOrEmpty((d.ChOption[ch] & OptCool) == 0, 225);
        break;
    case ItemDecPoint:
    case ItemUnit:
        // An input type of 29 gives message 226, while 30 leaves the item settable.
        rowText.textOrEmpty(d.Para[ch][ItemInputType] < 30, 226);
        break;
    default:   // the main set value and every other item
        rowText.empty();
        break;
    }

    // The last decision wins, so the order of these two tests is a ranking: auto-tuning overrides
    // the item's own rule, and an unused channel overrides both. An unused channel with ItemAT at
    // 1 shows message 228, not 227.
    if (d.Para[ch][ItemAT] == 1)
        rowText.text(227);

    if (d.ChUsed[ch] == 0)
        rowText.text(228);
    // This has to come before the buttons are decided, since settable below is read back from the
    // text just written: an empty settin_inf means that the row can be changed.
    rowText.write(row.infoShown, row.selectShown);

    // Applies to every item, also to those that do not pass through refreshSwitches.
    if (d.ChUsed[ch] == 0) {
        row.outButtonShown.set(false);
        row.outLampShown.set(false);
        row.atButtonShown.set(false);
        row.atLampShown.set(false);
    }

    // The main set value of a channel in program mode cannot be changed.
    if ((d.ChStatus[ch] & StProgMode) != 0 && listIndex == 0) {
        row.changeShown.set(false);
    } else {
        const bool settable = row.infoShown.text().isEmpty();
        row.changeShown.set(settable);
        row.change2Shown.set(settable);
    }
}

void SettingsPage::refreshSwitches(Row &row, int ch)
{
    // Program mode takes away only the output button and lamp; the auto-tuning pair depends on the
    // proportional band instead. The lamp colours are set even while the lamps are hidden, so they
    // are right as soon as they appear.
    const DataModel &d = shared();
    // A channel without an instrument shows no switches (refreshRow hides
    // them too); deciding it here keeps them from being shown and hidden
    // again on every refresh.
    const bool used = d.ChUsed[ch] != 0;
    const bool programMode = (d.ChStatus[ch] & StProgMode) != 0;
    row.outButtonShown.set(used && !programMode);
    row.outLampShown.set(used && !programMode);
    // Green while the control output is on.
    row.Shape_OUT->setFillColor((d.ChStatus[ch] & StProgRun) != 0 ? Bgr::White : Bgr::Green);
    // ON/OFF control (no proportional band) has no auto-tuning.
    const bool proportional = d.Para[ch][ItemP] != 0;
    row.atButtonShown.set(used && proportional);
    row.atLampShown.set(used && proportional);
    row.Shape_AT->setFillColor(d.Para[ch][ItemAT] == 1 ? Bgr::Yellow : Bgr::White);
}
