#include "prompt.h"

#include "opuningdisp.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include <utility>

namespace {
Prompt::MessageAnswer &messageAnswer()
{
    static Prompt::MessageAnswer a;
    return a;
}
Prompt::DialogAnswer &dialogAnswer()
{
    static Prompt::DialogAnswer a;
    return a;
}
Prompt::FileAnswer &fileAnswer()
{
    static Prompt::FileAnswer a;
    return a;
}
Prompt::ColorAnswer &colorAnswer()
{
    static Prompt::ColorAnswer a;
    return a;
}
// The later asks: how many holds are alive, and the asks that wait for
// the last one to end.
struct LaterAsk
{
    bool bound = false;              // made with a context
    QPointer<QObject> context;
    std::function<void()> ask;
};
struct LaterAsks
{
    int holds = 0;
    QList<LaterAsk> waiting;
};
LaterAsks &laterAsks()
{
    static LaterAsks a;
    return a;
}

// Asks once the event loop is reached, or waits while a hold lives.
void askWhenFree(const LaterAsk &later)
{
    QObject *receiver = later.bound ? later.context.data() : QCoreApplication::instance();
    if (!receiver)
        return;
    QTimer::singleShot(0, receiver, [later] {
        if (laterAsks().holds > 0)
            laterAsks().waiting.append(later);
        else
            later.ask();
    });
}

std::function<void()> &beepListener()
{
    static std::function<void()> l;
    return l;
}

// Whether the window manager has told the frame around window, and which:
// a framed window reports its frame, one shown without a frame (no window
// manager) none.
bool frameKnown(const QWidget *window, QMargins *frame)
{
    const QWindow *handle = window->windowHandle();
    if (!handle || !handle->handle())
        return false;
    *frame = handle->frameMargins();
    return !frame->isNull() || handle->isExposed();
}

// The frame around window, and whether it is known rather than expected.
QMargins frameOf(const QWidget *window, const QWidget *owner, bool *known)
{
    QMargins frame;
    *known = true;
    if (window->windowFlags() & Qt::FramelessWindowHint)
        return frame;
    if (frameKnown(window, &frame) || (owner && frameKnown(owner, &frame)))
        return frame;
    *known = false;
    const QStyle *style = window->style();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window);
    const int title = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    return QMargins(border, title, border, border);
}

// Moves the frame of window to topLeft, frame being the frame expected.
void moveFrame(QWidget *window, const QPoint &topLeft, const QMargins &frame)
{
    // Before a window is created its position is that of its frame, which
    // the window manager then puts there whatever its size. Once created it
    // is that of its frame as far as the frame has been reported: until
    // then that of its client area.
    if (!window->testAttribute(Qt::WA_WState_Created)) {
        window->move(topLeft);
        return;
    }
    const QPoint reported = window->geometry().topLeft() - window->frameGeometry().topLeft();
    window->move(topLeft + QPoint(frame.left(), frame.top()) - reported);
}

// Places a window again, once, when the window manager frames it otherwise
// than expected: as it is shown, or by its first exposure.
class PlaceWhenFramed : public QObject
{
public:
    PlaceWhenFramed(QWidget *window, const QWidget *owner, const QMargins &expected,
                    std::function<QPoint(const QMargins &)> where)
        : QObject(window), m_window(window), m_owner(owner), m_expected(expected), m_where(std::move(where))
    {
        setObjectName(name());
        window->installEventFilter(this);
        watchHandle();
    }

    // The one that window may have.
    static QString name() { return QStringLiteral("PlaceWhenFramed"); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Show)
            watchHandle();
        else if (watched == m_window->windowHandle() && event->type() == QEvent::Expose)
            check();
        return false;
    }

private:
    void watchHandle()
    {
        if (QWindow *handle = m_window->windowHandle()) {
            handle->installEventFilter(this);
            check();
        }
    }
    void check()
    {
        QMargins frame;
        if (!frameKnown(m_window, &frame))
            return;
        m_window->removeEventFilter(this);
        m_window->windowHandle()->removeEventFilter(this);
        setParent(nullptr);
        deleteLater();
        if (frame != m_expected)
            Prompt::placeFrame(m_window, m_owner, m_where);
    }

    QWidget *m_window;
    QPointer<const QWidget> m_owner;
    QMargins m_expected;
    std::function<QPoint(const QMargins &)> m_where;
};

// The rectangle a window of parent is centred on: owner(parent)'s frame,
// else the available area of the screen; null without a screen.
QRect centreOf(QWidget *parent, QScreen **screen)
{
    *screen = nullptr;
    if (QWidget *on = Prompt::owner(parent)) {
        const QRect area = on->frameGeometry();
        *screen = QGuiApplication::screenAt(area.center());
        if (!*screen)
            *screen = on->screen();
        return *screen ? area : QRect();
    }
    *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    return *screen ? (*screen)->availableGeometry() : QRect();
}

// Centres the frame of window, with its present size, on owner(parent), or
// on the screen, and keeps it inside the screen's available area.
void moveOnto(QWidget *window, QWidget *parent)
{
    QScreen *screen = nullptr;
    if (!centreOf(parent, &screen).isValid())
        return;
    Prompt::placeFrame(window, Prompt::owner(parent), [window, parent = QPointer<QWidget>(parent)](const QMargins &frame) {
        QScreen *screen = nullptr;
        const QRect area = centreOf(parent, &screen);
        if (!area.isValid())
            return window->frameGeometry().topLeft();
        return Prompt::placement(window->size(), frame, area, screen->availableGeometry());
    });
}

// A message box settles its size as it is shown: it is placed then, before
// it appears on the screen.
class PlacedMessageBox : public QMessageBox
{
public:
    PlacedMessageBox(const Prompt::Message &m, QWidget *owner, QWidget *parent)
        : QMessageBox(m.icon, m.title, m.text, m.buttons, owner ? owner : parent), m_parent(parent)
    {
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);
        if (!event->spontaneous())
            moveOnto(this, m_parent);
    }

private:
    QWidget *m_parent;
};

} // namespace

QWidget *Prompt::owner(QWidget *parent)
{
    // A hidden parent is passed over, since a dialog centred on it would seem to stand nowhere;
    // the splash, when visible, comes next, and null leaves the choice to the caller.
    if (parent && parent->window()->isVisible())
        return parent->window();
    if (OpuningDisp::isLoaded() && OpuningDisp::instance().isVisible())
        return &OpuningDisp::instance();
    return nullptr;
}

int Prompt::titleWidth(const QWidget *window, const QString &title)
{
    // Title bars commonly show their text in bold; the icon and the
    // minimise, maximise and close buttons need about eight lines' height.
    QFont font = window->font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    // With a line height of 16 pixels the allowance beside the text is 8 * 16 = 128 pixels.
    return metrics.horizontalAdvance(title) + 8 * metrics.height();
}

QPoint Prompt::placement(const QSize &size, const QMargins &frame, const QRect &on, const QRect &available)
{
    QRect r(QPoint(), size.grownBy(frame));
    r.moveCenter(on.center());
    if (r.right() > available.right())
        r.moveRight(available.right());
    if (r.bottom() > available.bottom())
        r.moveBottom(available.bottom());
    if (r.left() < available.left())
        r.moveLeft(available.left());
    if (r.top() < available.top())
        r.moveTop(available.top());
    return r.topLeft();
}

QMargins Prompt::frameMargins(const QWidget *window, const QWidget *owner)
{
    bool known = false;
    return frameOf(window, owner, &known);
}

void Prompt::placeFrame(QWidget *window, const QWidget *owner, const std::function<QPoint(const QMargins &)> &where)
{
    bool known = false;
    const QMargins frame = frameOf(window, owner, &known);
    delete window->findChild<QObject *>(PlaceWhenFramed::name(), Qt::FindDirectChildrenOnly);
    moveFrame(window, where(frame), frame);
    if (!known)
        new PlaceWhenFramed(window, owner, frame, where);
}

void Prompt::place(QWidget *dialog, QWidget *parent)
{
    dialog->ensurePolished();
    if (QLayout *layout = dialog->layout())
        layout->activate();
    const int width = titleWidth(dialog, dialog->windowTitle());
    if (dialog->minimumWidth() < width)
        dialog->setMinimumWidth(width);
    if (!dialog->testAttribute(Qt::WA_Resized))
        dialog->adjustSize();
    moveOnto(dialog, parent);
}

void Prompt::present(QWidget *window)
{
    if (!window->isVisible())
        place(window, window->parentWidget());
    window->show();
    window->raise();
    window->activateWindow();
}

QMessageBox::StandardButton Prompt::message(QWidget *parent, const Message &m)
{
    if (messageAnswer())
        return messageAnswer()(m);
    PlacedMessageBox box(m, owner(parent), parent);
    // A message box sets its own size when it is shown: a row as wide as the
    // title keeps it from being narrower.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout())) {
        grid->addItem(new QSpacerItem(titleWidth(&box, m.title), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    place(&box, parent);
    return QMessageBox::StandardButton(box.exec());
}

QMessageBox::StandardButton Prompt::message(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                            const QString &text, QMessageBox::StandardButtons buttons)
{
    return message(parent, Message{ icon, title, text, buttons });
}

int Prompt::exec(QDialog *dialog)
{
    // Done before the hook is asked, so an answering function receives the dialog already sized
    // and placed, unlike message, which builds no box at all in that case.
    place(dialog, dialog->parentWidget());
    if (dialogAnswer())
        return dialogAnswer()(dialog);
    return dialog->exec();
}

QString Prompt::fileName(QWidget *parent, const File &f)
{
    if (fileAnswer())
        return fileAnswer()(f);
    QFileDialog dialog(parent, f.caption, f.folder, f.filter);
    if (f.mode == FileMode::Open) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else if (f.mode == FileMode::Choose) {
        // An open dialog that also takes a name not yet on disk.
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !f.confirmOverwrite);
    }
    dialog.setDefaultSuffix(f.defaultSuffix);
    place(&dialog, parent);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QColor Prompt::color(QWidget *parent, const QColor &initial)
{
    if (colorAnswer())
        return colorAnswer()(initial);
    QColorDialog dialog(initial, parent);
    place(&dialog, parent);
    if (dialog.exec() != QDialog::Accepted)
        return QColor();
    return dialog.selectedColor();
}

void Prompt::beep()
{
    if (beepListener())
        beepListener()();
    else
        QApplication::beep();
}

void Prompt::later(const QObject *context, std::function<void()> ask)
{
    if (QCoreApplication::instance())
        askWhenFree(LaterAsk{ context != nullptr, const_cast<QObject *>(context), std::move(ask) });
    else
        ask();
}

Prompt::LaterHold::LaterHold()
{
    ++laterAsks().holds;
}

Prompt::LaterHold::~LaterHold()
{
    LaterAsks &asks = laterAsks();
    if (--asks.holds > 0)
        return;
    const QList<LaterAsk> waiting = std::exchange(asks.waiting, {});
    for (const LaterAsk &later : waiting)
        askWhenFree(later);
}

void Prompt::answerMessages(MessageAnswer answer)
{
    // An empty function passed here brings the real message boxes back; the setters below work the
    // same way.
    messageAnswer() = std::move(answer);
}

void Prompt::answerDialogs(DialogAnswer answer)
{
    dialogAnswer() = std::move(answer);
}

void Prompt::answerFiles(FileAnswer answer)
{
    fileAnswer() = std::move(answer);
}

void Prompt::answerColors(ColorAnswer answer)
{
    colorAnswer() = std::move(answer);
}

void Prompt::hearBeeps(std::function<void()> listener)
{
    beepListener() = std::move(listener);
}
