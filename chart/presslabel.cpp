/*
 * Turns a label into something that can be pressed by mouse, keyboard or assistive technology. The
 * three ways meet in press(), which holds the enabled check and emits clicked. An accessibility
 * interface, supplied by a factory that the first label installs, presents the label as a button.
 */
#include "presslabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {

class PressLabelInterface : public QAccessibleWidget
{
public:
    explicit PressLabelInterface(PressLabel *label)
        : QAccessibleWidget(label, QAccessible::Button)
    {
    }

    PressLabel *label() const { return static_cast<PressLabel *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        // An accessible name set on the widget wins. Otherwise a caption "&Hi" and the text "200"
        // read as "Hi 200"; without a caption, or once it has been deleted, the text stands alone.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            const QLabel *caption = label()->caption();
            return caption ? caption->text().remove(QLatin1Char('&')) + QLatin1Char(' ') + label()->text()
                           : label()->text();
        }
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        return QStringList(pressAction()) + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        // Other actions, such as setting the focus, stay with the base class, whose names are
        // listed after the press action.
        if (action == pressAction())
            label()->press();
        else
            QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface *pressLabelInterface(const QString &className, QObject *object)
{
    // Qt asks the installed factories for each class name up the object's inheritance chain. Null
    // lets it go on to other factories and base classes, so every other widget keeps its usual
    // interface.
    if (className == QLatin1String("PressLabel") && object && object->isWidgetType())
        return new PressLabelInterface(static_cast<PressLabel *>(object));
    return nullptr;
}

} // namespace

PressLabel::PressLabel(QWidget *parent)
    : QLabel(parent)
{
    // A static local's initialiser runs once, so the factory is registered a single time however
    // many labels are created.
    static const bool installed = [] {
        QAccessible::installFactory(pressLabelInterface);
        return true;
    }();
    Q_UNUSED(installed);
    setFocusPolicy(Qt::StrongFocus);
}

void PressLabel::press()
{
    if (isEnabled())
        emit clicked();
}

void PressLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    press();
}

void PressLabel::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // A held key presses once. Its repeats are still accepted below, so they do not travel on
        // to the parent widget.
        if (!event->isAutoRepeat())
            press();
        event->accept();
        break;
    default:
        QLabel::keyPressEvent(event);
        break;
    }
}

void PressLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // Painted after the base class, so that the frame lies on top of the label's text.
    QPainter painter(this);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = contentsRect();
    focus.backgroundColor = palette().color(QPalette::Window);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}
