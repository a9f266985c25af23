#include "chartcanvas.h"

#include "display/bgrcolour.h"

#include <QPaintEvent>
#include <QResizeEvent>

ChartCanvas::ChartCanvas(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ChartCanvas::clear()
{
    m_image.fill(Qt::white);
    update();
}

QPoint ChartCanvas::pixelOf(int x, int y) const
{
    // The painter's mapping, the same arithmetic for the tests to check.
    return QTransform::fromScale(qreal(m_image.width()) / Width, qreal(m_image.height()) / Height)
        .map(QPointF(x, y))
        .toPoint();
}

void ChartCanvas::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect r = event->rect();
    painter.drawImage(r.topLeft(), m_image, r);
}

void ChartCanvas::resizeEvent(QResizeEvent *event)
{
    const QSize size = event->size().expandedTo(QSize(1, 1));
    if (m_image.isNull()) {
        m_image = QImage(size, QImage::Format_RGB32);
        m_image.fill(Qt::white);
    } else if (m_image.size() != size) {
        // Nearest pixels, so that every pen keeps its own colour.
        m_image = m_image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                      .convertToFormat(QImage::Format_RGB32);
    }
    QWidget::resizeEvent(event);
}

// --- Painter -----------------------------------------------------------

ChartCanvas::Painter::Painter(ChartCanvas &canvas)
    : m_canvas(canvas)
{
    if (canvas.m_image.isNull()) {
        canvas.m_image = QImage(canvas.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        canvas.m_image.fill(Qt::white);
    }
    m_painter.begin(&canvas.m_image);
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setWindow(0, 0, Width, Height);
    m_painter.setViewport(canvas.m_image.rect());
}

ChartCanvas::Painter::~Painter()
{
    m_painter.end();
    if (!m_dirty.isNull())
        m_canvas.update(m_dirty);
}

void ChartCanvas::Painter::setColour(quint32 colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    QPen pen(QColor(rgbFromBgr(colour)));
    pen.setWidth(0);   // one pixel, whatever the scale
    m_painter.setPen(pen);
}

void ChartCanvas::Painter::touch(int x1, int y1, int x2, int y2)
{
    const QRect r = m_painter.transform().mapRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized()).toAlignedRect();
    m_dirty |= r.adjusted(-1, -1, 1, 1);
}

void ChartCanvas::Painter::line(int x1, int y1, int x2, int y2, quint32 colour)
{
    setColour(colour);
    m_painter.drawLine(x1, y1, x2, y2);
    touch(x1, y1, x2, y2);
}

void ChartCanvas::Painter::point(int x, int y, quint32 colour)
{
    setColour(colour);
    m_painter.drawPoint(x, y);
    touch(x, y, x, y);
}
