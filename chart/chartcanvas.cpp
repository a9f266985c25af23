/*
 * Keeps the chart's drawing in an image of the widget's pixel size, and paints the widget by
 * copying from it. Drawing goes through a Painter, which makes sure the image exists, draws lines
 * with a QPainter scaled to canvas units and writes strokes straight into the pixels. It collects
 * the touched area and asks for a repaint when it is destroyed, so it should be short-lived and
 * must not outlive its canvas.
 */
#include "chartcanvas.h"

#include "display/bgrcolour.h"

#include <QPaintEvent>
#include <QResizeEvent>

ChartCanvas::ChartCanvas(QWidget *parent)
    : QWidget(parent)
{
    // Qt then skips erasing the background, so paintEvent has to cover all of its area; it can
    // because resizeEvent keeps the image as large as the widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ChartCanvas::clear()
{
    m_image.fill(Qt::white);
    update();
}

QPoint ChartCanvas::pixelOf(int x, int y) const
{
    // The far edges map one past the last pixel: on an image 900 wide, x = 4500 gives 450 and x =
    // 9000 gives 900, while the last column is 899. Callers that index pixels have to check for
    // this.
    return QPoint(qRound(qreal(x) * m_image.width() / Width), qRound(qreal(y) * m_image.height() / Height));
}

// Needed when something is drawn before the first resize event. The size is at least 1 by 1, since
// an image without pixels would be null and could not be painted on.
void ChartCanvas::ensureImage()
{
    if (m_image.isNull()) {
        m_image = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        m_image.fill(Qt::white);
    }
}

void ChartCanvas::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect r = event->rect();
    painter.drawImage(r.topLeft(), m_image, r);
}

void ChartCanvas::resizeEvent(QResizeEvent *event)
{
    // The new image is scaled from the present one, so detail lost by shrinking does not return
    // when the widget grows again.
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
    canvas.ensureImage();
}

ChartCanvas::Painter::~Painter()
{
    if (m_painter.isActive())
        m_painter.end();
    if (!m_dirty.isNull())
        m_canvas.update(m_dirty);
}

void ChartCanvas::Painter::begin()
{
    if (m_painter.isActive())
        return;
    m_painter.begin(&m_canvas.m_image);
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setWindow(0, 0, Width, Height);
    m_painter.setViewport(m_canvas.m_image.rect());
    // A new QPainter session starts with the default pen. This value has its top byte set, which
    // no 0x00BBGGRR colour has, so the next setColour is sure to set a pen.
    m_colour = 0xFFFFFFFFu;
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

void ChartCanvas::Painter::line(int x1, int y1, int x2, int y2, quint32 colour)
{
    begin();
    setColour(colour);
    m_painter.drawLine(x1, y1, x2, y2);
    const QRect r = m_painter.transform().mapRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized()).toAlignedRect();
    m_dirty |= r.adjusted(-1, -1, 1, 1);
}

// Takes y0 and y in either order. An open QPainter session is ended first, since the pixels are
// changed behind its back; the next line() opens a new one through begin().
void ChartCanvas::Painter::stroke(int x, int y0, int y, quint32 colour)
{
    // Straight into the pixels: the sweep draws 160 of these a tick.
    if (m_painter.isActive())
        m_painter.end();
    QImage &image = m_canvas.m_image;
    const QPoint top = m_canvas.pixelOf(x, qMin(y0, y));
    const QPoint bottom = m_canvas.pixelOf(x, qMax(y0, y));
    const int px = top.x();
    if (px < 0 || px >= image.width())
        return;
    // Cuts the stroke to the image. On a height of 380, a stroke from y0 = 3800 to y = 1900 covers
    // rows 190 to 380 and is cut to 190 to 379. One wholly outside leaves from > to and draws
    // nothing.
    const int from = qMax(0, top.y());
    const int to = qMin(image.height() - 1, bottom.y());
    if (from > to)
        return;
    const QRgb rgb = rgbFromBgr(colour) | 0xFF000000u;
    // bits() makes the image's data its own if a copy still shares it, so the pointer is fetched
    // once, before the loop.
    uchar *bits = image.bits();
    const qsizetype pitch = image.bytesPerLine();
    for (int row = from; row <= to; ++row)
        reinterpret_cast<QRgb *>(bits + row * pitch)[px] = rgb;
    m_dirty |= QRect(px, from, 1, to - from + 1);
}
