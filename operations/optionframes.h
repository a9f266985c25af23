#pragma once

// The option frames of the selection dialogs: one group box for each coded
// setting, holding one option button per raw value (a button's index is the
// value the controller keeps for the item). A dialog builds the frames it
// uses; they all stand at one place in area() and take one size, the size
// of the largest, and the dialog shows the one frame of the item it edits.
//
//   frame       options      item(s)
//   Select_lock  Option_lock   0-3          23 setting value lock
//   Select_dp    Option_dp     0-3          30 decimal point place
//   Select_alarm Option_alarm  0-9, 11      39, 40 alarm actions (no 10)
//   Select_out   Option_out    0-1          45 OUT/OFF key function
//   Select_keep  Option_keep   0-1          50 alarm HOLD
//   Select_sensor Option_sensor 0-35        51 input type
//   Select_hc    Option_hc     0-1          52 direct/reverse action

#include <QList>

class QGroupBox;
class QRadioButton;
class QWidget;

class OptionFrames
{
public:
    enum Frame { Lock, DecPoint, Alarm, Out, Keep, Sensor, DirRev };
    static constexpr int FrameCount = 7;
    static constexpr int NoFrame = -1;

    // Builds the frames given, hidden, in a new area() on parent, with every
    // option off. The captions come with loadTexts().
    OptionFrames(QWidget *parent, const QList<Frame> &frames);

    // The frame that edits item, NoFrame for an item that has none.
    static int frameOf(int item);

    // The widget that holds the frames, for the dialog's layout.
    QWidget *area() const { return m_area; }
    // The frame, null when this dialog has not built it.
    QGroupBox *frame(Frame f) const { return m_frames[f].box; }
    // Option index of frame f; null for an index the frame has no button for.
    QRadioButton *option(Frame f, int index) const;

    // Frame and option captions from the message table (the OUT/OFF key
    // frame keeps its fixed caption); every frame takes the largest size.
    void loadTexts();
    // Every option of every frame off.
    void clearAll();
    // Hides every frame.
    void hideAll();
    // Shows item's frame alone, with the option whose index is value on and
    // the frame's other options off (none on for a value without a button).
    // False, with every frame hidden, when item has no frame here.
    bool showItem(int item, int value);
    // The index of the first option on in item's frame, tested in ascending
    // order; -1 when none is on or item has no frame here.
    int chosenIndex(int item) const;

private:
    struct Built
    {
        QGroupBox *box = nullptr;
        QList<QRadioButton *> options;   // by index; null where there is no button
    };

    void build(Frame f);
    static void clear(const Built &built);

    QWidget *m_area = nullptr;
    Built m_frames[FrameCount];
};
