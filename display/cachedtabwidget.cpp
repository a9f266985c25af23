/*
 * Keeps the tab widget's frame in a pixmap and copies the exposed parts from it while nothing it
 * depends on has changed. When drawnFrom() differs from the record, paintEvent paints directly and
 * starts a zero timer; timerEvent then renders the frame into a new pixmap, with m_drawingFrame
 * set, and stores it with its record.
 */
#include "cachedtabwidget.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTimerEvent>
#include <QTabBar>

CachedTabWidget::CachedTabWidget(QWidget *parent) : QTabWidget(parent) {}

bool CachedTabWidget::DrawnFrom::operator==(const DrawnFrom &o) const
{
    return size == o.size && tabBar == o.tabBar && currentTab == o.currentTab && current == o.current
            && count == o.count && position == o.position && shape == o.shape && documentMode == o.documentMode
            && enabled == o.enabled && active == o.active && focus == o.focus && direction == o.direction
            && palette == o.palette && font == o.font && ratio == o.ratio && style == o.style;
}

CachedTabWidget::DrawnFrom CachedTabWidget::drawnFrom() const
{
    DrawnFrom d;
    d.size = size();
    d.tabBar = tabBar()->geometry();
    d.current = currentIndex();
    // Without a current tab there is no tab rectangle to ask for.
    d.currentTab = d.current >= 0 ? tabBar()->tabRect(d.current) : QRect();
    d.count = count();
    d.position = int(tabPosition());
    d.shape = int(tabShape());
    d.documentMode = documentMode();
    d.enabled = isEnabled();
    d.active = isActiveWindow();
    d.focus = hasFocus();
    d.direction = layoutDirection();
    d.palette = palette().cacheKey();
    d.font = font();
    d.ratio = devicePixelRatio();
    d.style = style();
    return d;
}

void CachedTabWidget::paintEvent(QPaintEvent *event)
{
    // render() in timerEvent comes back through this function; the flag sends it to the real
    // painting instead of the old pixmap.
    if (m_drawingFrame || documentMode()) {
        QTabWidget::paintEvent(event);
        return;
    }
    if (m_drawing.isNull() || !(drawnFrom() == m_drawnFrom)) {
        // Painted as it is this once; the drawing is made again once the
        // painting is over (a widget is not drawn into a pixmap while it
        // paints).
        QTabWidget::paintEvent(event);
        // Several paints before the timer fires lead to one new drawing.
        if (!m_redraw.isActive())
            m_redraw.start(0, this);
        return;
    }
    const qreal ratio = m_drawing.devicePixelRatio();
    QPainter painter(this);
    for (const QRect &r : event->region())
        painter.drawPixmap(QRectF(r), m_drawing, QRectF(QPointF(r.topLeft()) * ratio, QSizeF(r.size()) * ratio));
}

void CachedTabWidget::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_redraw.timerId()) {
        QTabWidget::timerEvent(event);
        return;
    }
    // A QBasicTimer repeats until it is stopped.
    m_redraw.stop();
    const DrawnFrom now = drawnFrom();
    QPixmap drawing(size() * now.ratio);
    drawing.setDevicePixelRatio(now.ratio);
    drawing.fill(Qt::transparent);
    // The tab widget alone, by its own painting: no background, no children.
    m_drawingFrame = true;
    render(&drawing, QPoint(), QRegion(rect()), QWidget::RenderFlags());
    m_drawingFrame = false;
    // No update is asked for: the paint that started the timer has already shown the frame, and
    // the pixmap serves later ones.
    m_drawing = drawing;
    m_drawnFrom = now;
}
