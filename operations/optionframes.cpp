/*
 * Builds frames of radio buttons from one static table and translates between item numbers, raw
 * values and buttons. frameOf() picks the frame of an item, showItem() turns a value into the
 * checked button, and chosenIndex() reads the choice back. Position in a frame's option list
 * equals the raw value, with null holding the place of a value that has no button. Frames the
 * dialog did not ask for keep a null box and an empty list, which the loops and lookups pass over.
 */
#include "optionframes.h"

#include "display/placement.h"
#include "frame/inputrange.h"
#include "frame/itemtable.h"
#include "frame/restext.h"
#include "frame/valuetexts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPoint>
#include <QRadioButton>

namespace {

struct FrameSpec
{
    const char *name;      // the frame's name
    const char *options;   // the option array's name
    int caption;           // message of the caption; 0: the fixed caption
    int count;             // indices 0 to count - 1 ...
    int missing;           // ... except this one (-1: none)
};

// Rows stand in the order of the Frame enum, because build() and loadTexts() use the frame as
// index. The count covers the missing index too: Select_alarm counts 12 for indices 0 to 11 but
// gets 11 buttons.
const FrameSpec specs[OptionFrames::FrameCount] = {
    { "Select_lock", "Option_lock", 111, 4, -1 },
    { "Select_dp", "Option_dp", 116, 4, -1 },
    { "Select_alarm", "Option_alarm", 234, 12, AlarmActionPatternEndUnsettable },
    { "Select_out", "Option_out", 0, 2, -1 },
    { "Select_keep", "Option_keep", 128, 2, -1 },
    { "Select_sensor", "Option_sensor", 129, 36, -1 },
    { "Select_hc", "Option_hc", 130, 2, -1 },
};

// The OUT/OFF key frame's caption, the same in every language.
const QString OutCaption = QStringLiteral("OUT/OFFｷｰ機能選択");

constexpr int SensorRows = 12;   // the input types stand in three columns of 12
constexpr int AlarmRows = 7;     // actions 0 to 6 on the left, the rest on the right

// Where a message number is computed, the captions of a frame are consecutive messages and index
// is added to the first: Lock 2 takes message 246.
QString optionText(OptionFrames::Frame f, int index)
{
    switch (f) {
    case OptionFrames::Lock: return ResText(244 + index);     // "Unlock", "Lock 1" ...
    case OptionFrames::DecPoint: return DecPointText(index);
    case OptionFrames::Alarm: return AlarmTypeText(index);
    case OptionFrames::Out: return ResText(336 + index);      // "Programmable controller function", "OUT/OFF function"
    case OptionFrames::Keep: return ResText(268 + index);     // "Alarm HOLD [Not used]", "... [Used]"
    case OptionFrames::Sensor: return InputTypeCaption(index);
    case OptionFrames::DirRev: return ResText(236 + index);   // "Heating(reverse)", "Cooling(direct)"
    }
    return QString();
}

// Row and column of an option within its frame.
QPoint cellOf(OptionFrames::Frame f, int index)
{
    switch (f) {
    case OptionFrames::Lock:
    case OptionFrames::DecPoint:
        return { index, 0 };
    case OptionFrames::Alarm:
        if (index < AlarmRows)
            return { index, 0 };
        // Index 7 starts the right column at row 0 and index 9 stands at row 2. The pattern end
        // option is put at row 3 directly, which closes the gap left by the index without a
        // button.
        return { index == AlarmActionPatternEnd ? 3 : index - AlarmRows, 1 };
    case OptionFrames::Sensor:
        // Fills downwards, then to the right: index 25 gives row 1, column 2.
        return { index % SensorRows, index / SensorRows };
    case OptionFrames::Out:
    case OptionFrames::Keep:
    case OptionFrames::DirRev:
        break;
    }
    // The frames with two options put them side by side in one row.
    return { 0, index };
}

} // namespace

OptionFrames::OptionFrames(QWidget *parent, const QList<Frame> &frames)
    : m_area(new QWidget(parent))
{
    m_area->setObjectName(QStringLiteral("OptionFrames"));
    auto *stack = new QGridLayout(m_area);
    stack->setContentsMargins(0, 0, 0, 0);
    for (Frame f : frames) {
        build(f);
        // All frames share cell 0, 0 and would overlap, so at most one may be visible at a time;
        // showItem() sees to that.
        stack->addWidget(m_frames[f].box, 0, 0);
    }
}

void OptionFrames::build(Frame f)
{
    const FrameSpec &spec = specs[f];
    Built &built = m_frames[f];
    built.box = new QGroupBox(m_area);
    built.box->setObjectName(QString::fromLatin1(spec.name));
    // Hidden explicitly, so that showing the dialog does not show the frame along with its parent.
    built.box->hide();
    auto *grid = new QGridLayout(built.box);
    int rows = 0;
    int columns = 0;
    for (int i = 0; i < spec.count; ++i) {
        if (i == spec.missing) {
            // Without this placeholder each later button would move down one position and stand
            // for the wrong raw value.
            built.options.append(nullptr);
            continue;
        }
        auto *option = new QRadioButton(built.box);
        option->setObjectName(Placement::indexed(spec.options, i));
        const QPoint cell = cellOf(f, i);
        // The point carries the row in x and the column in y, the order addWidget() takes them in.
        grid->addWidget(option, cell.x(), cell.y());
        rows = qMax(rows, cell.x() + 1);
        columns = qMax(columns, cell.y() + 1);
        built.options.append(option);
    }
    // The options keep to the upper left of a frame sized for a larger one.
    grid->setRowStretch(rows, 1);
    grid->setColumnStretch(columns, 1);
}

int OptionFrames::frameOf(int item)
{
    switch (item) {
    case ItemLock: return Lock;
    case ItemDecPoint: return DecPoint;
    // Both alarm items share one frame, so the frame alone does not tell which item is being
    // edited; the caller has to keep the item.
    case ItemA1Type:
    case ItemA2Type: return Alarm;
    case ItemOutOff: return Out;
    case ItemAlarmHold: return Keep;
    case ItemInputType: return Sensor;
    case ItemDirRev: return DirRev;
    default: return NoFrame;
    }
}

QRadioButton *OptionFrames::option(Frame f, int index) const
{
    const QList<QRadioButton *> &options = m_frames[f].options;
    // The range test also covers a frame that was not built: its list is empty, so every index
    // gives null.
    return index >= 0 && index < options.size() ? options.at(index) : nullptr;
}

void OptionFrames::loadTexts()
{
    QSize largest;
    for (int f = 0; f < FrameCount; ++f) {
        const Built &built = m_frames[f];
        if (!built.box)
            continue;
        const FrameSpec &spec = specs[f];
        built.box->setTitle(spec.caption ? ResText(spec.caption) : OutCaption);
        for (int i = 0; i < built.options.size(); ++i) {
            if (built.options.at(i))
                built.options.at(i)->setText(optionText(Frame(f), i));
        }
        built.box->setMinimumSize(0, 0);
        // Width and height grow separately: hints of 300 x 200 and 180 x 260 give 300 x 260. The
        // result is known only after every frame has its texts, hence the second loop.
        largest = largest.expandedTo(built.box->sizeHint());
    }
    for (const Built &built : m_frames) {
        if (built.box)
            built.box->setMinimumSize(largest);
    }
}

void OptionFrames::clear(const Built &built)
{
    // A radio button that is on cannot be switched off while it excludes
    // the others.
    for (QRadioButton *option : built.options) {
        if (!option || !option->isChecked())
            continue;
        option->setAutoExclusive(false);
        option->setChecked(false);
        // Exclusion comes back at once; without it a later choice in this frame would leave the
        // earlier button on as well.
        option->setAutoExclusive(true);
    }
}

void OptionFrames::clearAll()
{
    for (const Built &built : m_frames)
        clear(built);
}

void OptionFrames::hideAll()
{
    for (const Built &built : m_frames) {
        if (built.box)
            built.box->hide();
    }
}

bool OptionFrames::showItem(int item, int value)
{
    // Comes before the test below, so that an item without a frame does not leave the previous
    // item's frame on display.
    hideAll();
    const int f = frameOf(item);
    if (f == NoFrame || !m_frames[f].box)
        return false;
    const Built &built = m_frames[f];
    // Needed for a value without a button: nothing is checked then, and the old choice would
    // otherwise stay on.
    clear(built);
    if (QRadioButton *on = option(Frame(f), value))
        on->setChecked(true);
    built.box->show();
    return true;
}

int OptionFrames::chosenIndex(int item) const
{
    const int f = frameOf(item);
    if (f == NoFrame)
        return -1;
    const QList<QRadioButton *> &options = m_frames[f].options;
    for (int i = 0; i < options.size(); ++i) {
        if (options.at(i) && options.at(i)->isChecked())
            return i;
    }
    return -1;
}
