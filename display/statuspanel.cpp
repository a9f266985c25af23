/*
 * Repaints a line of text only when it differs from what was last painted. setText stores the text
 * and starts a zero-time timer; timerEvent then compares it with m_shown and asks for a repaint
 * when they differ. paintEvent draws the text and is the one place that records it in m_shown, so
 * the comparison is always with what was really drawn.
 */
#include "statuspanel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QStyle>
#include <QTimerEvent>

namespace {
constexpr int MinimumWidth = 60;
constexpr int TextMargin = 2;
// What assistive technology reads of a panel: its text.
class PanelInterface : public QAccessibleWidget
{
public:
    explicit PanelInterface(StatusPanel *panel)
        : QAccessibleWidget(panel, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        // A name given to the widget explicitly wins; the panel's text stands in only while that
        // name is empty.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const StatusPanel *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *panelInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("StatusPanel") && object && object->isWidgetType())
        return new PanelInterface(static_cast<StatusPanel *>(object));
    return nullptr;
}

} // namespace

StatusPanel::StatusPanel(QWidget *parent)
    : QFrame(parent)
{
    // The static's initialiser runs once, so the factory is registered with the first panel and
    // not again for later ones.
    static const bool installed = [] {
        QAccessible::installFactory(panelInterface);
        return true;
    }();
    Q_UNUSED(installed);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setAutoFillBackground(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void StatusPanel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    // A check already waiting is left to run: started again, it would queue
    // behind the link's always-due step timer at every poll and never run.
    if (!m_check.isActive())
        m_check.start(0, Qt::PreciseTimer, this);
}

void StatusPanel::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_check.timerId()) {
        QFrame::timerEvent(event);
        return;
    }
    // A basic timer repeats until stopped; left running at zero time it would fire on every pass
    // of the event loop.
    m_check.stop();
    if (m_text == m_shown)
        return;
    update(contentsRect());
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

QSize StatusPanel::sizeHint() const
{
    return minimumSizeHint();
}

QSize StatusPanel::minimumSizeHint() const
{
    const int frame = 2 * frameWidth();
    return QSize(MinimumWidth, fontMetrics().height() + frame);
}

void StatusPanel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    // With a frame of 1 pixel, a panel 60 wide leaves 60 - 2 - 4 = 54 pixels; a longer text is
    // shortened with an ellipsis.
    const QRect room = contentsRect().adjusted(TextMargin, 0, -TextMargin, 0);
    const QString shown = fontMetrics().elidedText(m_text, Qt::ElideRight, room.width());
    style()->drawItemText(&painter, room, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(), shown,
                          foregroundRole());
    m_shown = m_text;
}
