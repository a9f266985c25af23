/*
 * Paints the whole label in its palette's window colour, nothing else.
 */
#include "barfill.h"

#include <QPainter>

BarFill::BarFill(QWidget *parent) : QLabel(parent) {}

void BarFill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
}
