/*
 * Paints a label's background in a colour given as 0xBBGGRR and touches the palette again only
 * when that colour changes.
 */
#include "lamp.h"

#include "bgrcolour.h"

Lamp::Lamp(QWidget *parent)
    : QLabel(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    // Without this the palette's Window colour would not be painted.
    setAutoFillBackground(true);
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
    m_fillColor = bgr;
    applyFillColor();
}

void Lamp::applyFillColor()
{
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(rgbFromBgr(m_fillColor)));
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);
}
