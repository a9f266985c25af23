/*
 * Shows a lamp through its palette's window colour and presents the same colour to assistive
 * technology as checked or unchecked. A new colour comes in by setFillColor, which stores it,
 * applies it to the palette and announces it only if the lamp went on or off. The accessible
 * interface keeps no state of its own and reads the lamp at each query.
 */
#include "lamp.h"

#include "bgrcolour.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// A lamp as assistive technology reads it: a static text, checked while lit.
class LampInterface : public QAccessibleWidget
{
public:
    explicit LampInterface(Lamp *lamp)
        : QAccessibleWidget(lamp, QAccessible::StaticText)
    {
    }

    const Lamp *lamp() const { return static_cast<const Lamp *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            if (!lamp()->text().isEmpty())
                return lamp()->text();
            if (const QWidget *parent = widget()->parentWidget()) {
                // The caption must share the lamp's parent; the first label whose buddy is this
                // lamp gives the name, and "&Run" is read as "Run".
                for (const QLabel *caption : parent->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
                    if (caption->buddy() == widget())
                        return caption->text().remove(QLatin1Char('&'));
                }
            }
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = lamp()->isLit();
        return s;
    }
};

QAccessibleInterface *lampInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("Lamp") && object && object->isWidgetType())
        return new LampInterface(static_cast<Lamp *>(object));
    return nullptr;
}

} // namespace

Lamp::Lamp(QWidget *parent)
    : QLabel(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(lampInterface);
        return true;
    }();
    Q_UNUSED(installed);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setAutoFillBackground(true);
    // Called directly because setFillColor would return at once for white, the colour a lamp
    // starts with.
    applyFillColor();
}

Lamp::Lamp(const QString &text, QWidget *parent)
    : Lamp(parent)
{
    setText(text);
    setAlignment(Qt::AlignCenter);
}

void Lamp::setFillColor(quint32 bgr)
{
    if (bgr == m_fillColor)
        return;
    // Taken before the colour is replaced: white to red sends an event, red to green does not, as
    // the lamp stays lit.
    const bool wasLit = isLit();
    m_fillColor = bgr;
    applyFillColor();
    if (isLit() != wasLit && QAccessible::isActive()) {
        // Marks which state changed, not its new value, so it is set for a lamp going off too.
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void Lamp::applyFillColor()
{
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(rgbFromBgr(m_fillColor)));
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);
}
