#include "lamp.h"

#include "bgrcolour.h"

Lamp::Lamp(QWidget *parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setAutoFillBackground(true);
    setFillColor(m_fillColor);
}

void Lamp::setFillColor(quint32 bgr)
{
    m_fillColor = bgr;
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(rgbFromBgr(bgr)));
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);
}
