#pragma once

// The one way the program asks the operator something: message boxes,
// modal dialogs and file dialogs all pass through here, so that tests can
// answer them without a real modal wait. The operator's beep goes through
// here too, so that tests can hear it.
//
// Every window the program opens passes through one placement: message
// boxes, dialogs and file dialogs shown here, and the modeless windows shown
// through present. A window is made wide enough for its title (with room for
// the title bar's icon and buttons) and centred, with its final size, on the
// window it belongs to: its parent's window while that is shown, else the
// splash window while that is shown (the main window is still hidden then),
// else the screen. It is then moved wholly inside the available area of the
// screen it stands on; a window larger than that area takes its top-left
// corner. All of this holds for the window's frame, its title bar and
// borders included (see frameMargins).

#include <QColor>
#include <QMargins>
#include <QMessageBox>
#include <QString>

#include <functional>

class QDialog;
class QObject;
class QWidget;

class Prompt
{
public:
    struct Message
    {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    };
    // Choose: an open dialog that also takes a name not on disk yet.
    enum class FileMode { Open, Save, Choose };
    struct File
    {
        FileMode mode = FileMode::Open;
        QString caption;
        QString folder;
        QString filter;
        QString defaultSuffix;          // appended to a name typed without one
        bool confirmOverwrite = true;   // a save dialog asks before choosing an existing file
    };

    // A message box; returns the button pressed.
    static QMessageBox::StandardButton message(QWidget *parent, const Message &message);
    static QMessageBox::StandardButton message(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                               const QString &text,
                                               QMessageBox::StandardButtons buttons = QMessageBox::Ok);
    // Runs a modal dialog; returns its result code. The dialog is sized and
    // placed before a test answer sees it.
    static int exec(QDialog *dialog);
    // A file dialog; returns the chosen path, empty when cancelled.
    static QString fileName(QWidget *parent, const File &file);
    // The colour dialog, opening on initial; returns the colour chosen, an
    // invalid colour when cancelled.
    static QColor color(QWidget *parent, const QColor &initial);
    // The system's beep.
    static void beep();

    // Runs ask (which opens a box or a dialog) once the caller has returned
    // to the event loop and no LaterHold is alive, unless context is gone
    // by then. What a step of the request pump, a timer or the start-up
    // reports goes through here: the pump runs its next steps while the box
    // waits for an answer. Without an application ask runs at once.
    static void later(const QObject *context, std::function<void()> ask);
    // While a hold lives (a step of the request pump runs, and may let
    // events run; the start-up has not reached its polling yet) a later ask
    // waits. When the last hold ends, the asks that waited run, in the
    // order they were made, once the event loop is reached again.
    class LaterHold
    {
    public:
        LaterHold();
        ~LaterHold();
        LaterHold(const LaterHold &) = delete;
        LaterHold &operator=(const LaterHold &) = delete;
    };

    // The window that a dialog of parent belongs to (see above); null for
    // the screen.
    static QWidget *owner(QWidget *parent);
    // The width a window needs to show title in its title bar.
    static int titleWidth(const QWidget *window, const QString &title);
    // Makes dialog at least as wide as its title needs, gives it the size
    // its contents ask for (unless it was given a size of its own) and
    // places it on owner(parent) (or on the screen).
    static void place(QWidget *dialog, QWidget *parent);
    // Shows a modeless window in front. A window that opens is placed as a
    // dialog of its parent; one already shown stays where it stands.
    static void present(QWidget *window);
    // The top-left corner of the frame of a window of size (its client
    // area) whose frame adds frame around it: the frame centred on the
    // rectangle on, then moved wholly inside available (the top-left of
    // available for a frame larger than it).
    static QPoint placement(const QSize &size, const QMargins &frame, const QRect &on, const QRect &available);
    // The frame (title bar and borders) around window: as the window manager
    // reports it once window has been framed; before that the frame of owner
    // once that is known (the window manager frames the program's windows
    // alike), else room for a title bar and borders as the style draws them.
    static QMargins frameMargins(const QWidget *window, const QWidget *owner = nullptr);
    // Moves the frame of window, title bar and borders included, to
    // where(frame), with frame its frame (frameMargins; where may also size
    // the window), whether or not the window manager has framed it yet. A
    // window placed with a frame only expected is placed so again, once,
    // when the window manager frames it otherwise.
    static void placeFrame(QWidget *window, const QWidget *owner,
                           const std::function<QPoint(const QMargins &)> &where);

    // Test answers. Unset (empty function) means the real dialog.
    using MessageAnswer = std::function<QMessageBox::StandardButton(const Message &)>;
    using DialogAnswer = std::function<int(QDialog *)>;
    using FileAnswer = std::function<QString(const File &)>;
    using ColorAnswer = std::function<QColor(const QColor &initial)>;
    static void answerMessages(MessageAnswer answer);
    static void answerDialogs(DialogAnswer answer);
    static void answerFiles(FileAnswer answer);
    static void answerColors(ColorAnswer answer);
    static void hearBeeps(std::function<void()> listener);
};
