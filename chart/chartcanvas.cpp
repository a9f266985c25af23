#include "chartcanvas.h"

#include <QPainter>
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

void ChartCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_image);
}

void ChartCanvas::resizeEvent(QResizeEvent *event)
{
    QImage image(event->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    if (!m_image.isNull()) {
        QPainter painter(&image);
        painter.drawImage(0, 0, m_image);
    }
    m_image = image;
    QWidget::resizeEvent(event);
}
