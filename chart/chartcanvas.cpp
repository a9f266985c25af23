#include "chartcanvas.h"

#include "display/bgrcolour.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QResizeEvent>

#include <algorithm>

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

namespace {

// The pixel among count across span units that holds the unit position p:
// each pixel covers its own share of the units, so the positions 0 to
// span - 1 fall on the pixels 0 to count - 1.
int pixelAt(int p, int count, int span)
{
    const qint64 scaled = qint64(p) * count;
    return int(scaled >= 0 ? scaled / span : -((-scaled + span - 1) / span));
}

} // namespace

QPoint ChartCanvas::pixelOf(int x, int y) const
{
    return QPoint(pixelAt(x, m_image.width(), Width), pixelAt(y, m_image.height(), Height));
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
    if (!m_dirty.isNull())
        m_canvas.update(m_dirty);
}

void ChartCanvas::Painter::fill(QPoint from, QPoint to, quint32 colour)
{
    QImage &image = m_canvas.m_image;
    const QRect r = QRect(from, to).normalized() & image.rect();
    if (r.isEmpty())
        return;
    const QRgb rgb = rgbFromBgr(colour) | 0xFF000000u;
    uchar *bits = image.bits();
    const qsizetype pitch = image.bytesPerLine();
    for (int row = r.top(); row <= r.bottom(); ++row) {
        QRgb *line = reinterpret_cast<QRgb *>(bits + row * pitch);
        std::fill(line + r.left(), line + r.right() + 1, rgb);
    }
    m_dirty |= r;
}

void ChartCanvas::Painter::line(int x1, int y1, int x2, int y2, quint32 colour)
{
    const QPoint from = m_canvas.pixelOf(x1, y1);
    const QPoint to = m_canvas.pixelOf(x2, y2);
    if (from.x() == to.x() || from.y() == to.y()) {
        fill(from, to, colour);
        return;
    }
    // A slanting line, between the same two pixels.
    QPainter painter(&m_canvas.m_image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(QColor(rgbFromBgr(colour)));
    pen.setWidth(0);
    painter.setPen(pen);
    painter.drawLine(from, to);
    m_dirty |= QRect(from, to).normalized().adjusted(-1, -1, 1, 1);
}

void ChartCanvas::Painter::stroke(int x, int y0, int y, quint32 colour)
{
    // Straight into the pixels: the sweep draws 160 of these a tick.
    fill(m_canvas.pixelOf(x, y0), m_canvas.pixelOf(x, y), colour);
}
