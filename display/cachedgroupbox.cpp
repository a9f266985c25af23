/*
 * Draws the frame and title into a pixmap and answers each paint by copying the exposed rectangles
 * from it. paintEvent fills a fresh style option, drawnFrom compares it with what the last drawing
 * was made from, and on a difference the pixmap and that record are renewed together.
 */
#include "cachedgroupbox.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

CachedGroupBox::CachedGroupBox(QWidget *parent) : QGroupBox(parent) {}

CachedGroupBox::CachedGroupBox(const QString &title, QWidget *parent) : QGroupBox(title, parent) {}

bool CachedGroupBox::drawnFrom(const QStyleOptionGroupBox &option) const
{
    const QStyleOptionGroupBox &was = m_drawnFrom;
    // The palette is compared by its cache key, which is quick; a new key with equal colours only
    // costs one more drawing.
    return !m_drawing.isNull() && m_drawing.devicePixelRatio() == devicePixelRatio()
            && option.rect == was.rect && option.state == was.state && option.direction == was.direction
            && option.text == was.text && option.textAlignment == was.textAlignment
            && option.textColor == was.textColor && option.lineWidth == was.lineWidth
            && option.midLineWidth == was.midLineWidth && option.features == was.features
            && option.subControls == was.subControls && option.activeSubControls == was.activeSubControls
            && option.palette.cacheKey() == m_paletteKey && font() == m_font && style() == m_style;
}

void CachedGroupBox::paintEvent(QPaintEvent *event)
{
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    if (!drawnFrom(option)) {
        const qreal ratio = devicePixelRatio();
        m_drawing = QPixmap(size() * ratio);
        m_drawing.setDevicePixelRatio(ratio);
        // A new pixmap has undefined content, and the page must show through around the frame.
        m_drawing.fill(Qt::transparent);
        QPainter painter(&m_drawing);
        // What painting on the widget itself would start with.
        painter.setFont(font());
        painter.setPen(palette().color(foregroundRole()));
        painter.setBrush(palette().brush(backgroundRole()));
        style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
        m_drawnFrom = option;
        m_paletteKey = option.palette.cacheKey();
        m_font = font();
        m_style = style();
    }
    const qreal ratio = m_drawing.devicePixelRatio();
    QPainter painter(this);
    // The source is in pixmap pixels: at ratio 1.5 a part at (10, 20) is copied from (15, 30).
    for (const QRect &r : event->region())
        painter.drawPixmap(QRectF(r), m_drawing, QRectF(QPointF(r.topLeft()) * ratio, QSizeF(r.size()) * ratio));
}
