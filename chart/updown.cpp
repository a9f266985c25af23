/*
 * Provides a spinner of two stacked arrow buttons that holds an integer within fixed bounds.
 * Clicks, arrow keys and accessibility actions become steps, and every change after construction
 * passes through setValue, which clamps, stores, notifies assistive technology and then emits
 * valueChanged. The widget itself holds the keyboard focus, not its arrows.
 */
#include "updown.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusFrame>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A spinner reads as one spin box with a value and the increase and
// decrease actions, as the toolkit's own spin boxes do; its two arrow
// buttons are its parts, not controls of their own. Its name is that of the
// label whose buddy it is.
class UpDownInterface : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit UpDownInterface(UpDown *spinner)
        : QAccessibleWidget(spinner, QAccessible::SpinBox)
    {
    }

    UpDown *spinner() const { return static_cast<UpDown *>(widget()); }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        // The caller gets an untyped pointer and treats it as the value interface. With two base
        // classes that part may lie at another address than the object, so the cast must be made
        // before the type is lost.
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return QString::number(spinner()->value());
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        return { increaseAction(), decreaseAction() };
    }
    void doAction(const QString &action) override
    {
        // Actions arrive here without passing through the widget's input handling, so a disabled
        // spinner has to be tested for explicitly.
        if (!spinner()->isEnabled())
            return;
        if (action == increaseAction())
            spinner()->stepUp();
        else if (action == decreaseAction())
            spinner()->stepDown();
    }

    QVariant currentValue() const override { return spinner()->value(); }
    void setCurrentValue(const QVariant &value) override
    {
        // A variant that holds no number converts to 0, which setValue then clamps into the range.
        if (spinner()->isEnabled())
            spinner()->setValue(value.toInt());
    }
    QVariant maximumValue() const override { return spinner()->maximum(); }
    QVariant minimumValue() const override { return spinner()->minimum(); }
    QVariant minimumStepSize() const override { return spinner()->singleStep(); }
};

QAccessibleInterface *upDownInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("UpDown") && object && object->isWidgetType())
        return new UpDownInterface(static_cast<UpDown *>(object));
    return nullptr;
}

} // namespace

// The minimum must not exceed the maximum, as std::clamp requires. The starting value is clamped
// without emitting valueChanged.
UpDown::UpDown(int value, int step, int minimum, int maximum, QWidget *parent)
    : QWidget(parent)
    , m_value(std::clamp(value, minimum, maximum))
    , m_step(step)
    , m_minimum(minimum)
    , m_maximum(maximum)
{
    static const bool installed = [] {
        QAccessible::installFactory(upDownInterface);
        return true;
    }();
    Q_UNUSED(installed);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_up = new QToolButton;
    m_up->setArrowType(Qt::UpArrow);
    m_down = new QToolButton;
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton *button : { m_up, m_down }) {
        // Holding an arrow down keeps emitting clicked, so the value goes on stepping.
        button->setAutoRepeat(true);
        // The arrows never take the focus, so the Up and Down keys reach this widget's
        // keyPressEvent even after a click on an arrow.
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // The layout gives each button this widget as parent, which then owns and deletes it.
        layout->addWidget(button);
    }
    connect(m_up, &QToolButton::clicked, this, &UpDown::stepUp);
    connect(m_down, &QToolButton::clicked, this, &UpDown::stepDown);
    setFocusPolicy(Qt::StrongFocus);
    // The arrows cover the whole spinner: the focus is drawn around them.
    m_focusFrame = new QFocusFrame(this);
    m_focusFrame->hide();
}

void UpDown::focusInEvent(QFocusEvent *event)
{
    m_focusFrame->setWidget(this);
    QWidget::focusInEvent(event);
}

void UpDown::focusOutEvent(QFocusEvent *event)
{
    // Without a widget to follow, the focus frame hides itself.
    m_focusFrame->setWidget(nullptr);
    QWidget::focusOutEvent(event);
}

void UpDown::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        stepUp();
        break;
    case Qt::Key_Down:
        stepDown();
        break;
    default:
        QWidget::keyPressEvent(event);
        // Leaves before accept(), so that keys not used here, such as Tab or Return, can still be
        // handled by the parent.
        return;
    }
    event->accept();
}

// Emits for changes made by code as well as by the user; a caller that wants silence has to block
// signals. A value that clamps to the present one emits nothing, so a handler that writes the same
// value back does not loop.
void UpDown::setValue(int value)
{
    value = std::clamp(value, m_minimum, m_maximum);
    if (value == m_value)
        return;
    // Stored before anything is notified, so that handlers reading value() already see the new
    // number.
    m_value = value;
    // The event is built only while assistive technology is in use.
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent changed(this, m_value);
        QAccessible::updateAccessibility(&changed);
    }
    emit valueChanged(m_value);
}

void UpDown::stepUp()
{
    // The last step may be shorter: with step 10 and maximum 100, 95 goes to 100 and a further
    // step changes nothing. Stepping down from there gives 90, not 95.
    setValue(m_value + m_step);
}

void UpDown::stepDown()
{
    setValue(m_value - m_step);
}
