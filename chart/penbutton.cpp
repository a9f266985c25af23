/*
 * Draws a push button whose face is filled with its pen colour and keeps the checked state tied to
 * that colour. The optional colour is the one state everything follows: setting it updates the
 * check mark, the palette and the painting. A toggle that disagrees with it is undone and passed
 * on as a click, so whoever handles clicks decides on the colour.
 */
#include "penbutton.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

PenButton::PenButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{
    setCheckable(true);
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        // The nested setChecked emits toggled again, and this test ends that second call. With no
        // colour set, toggled(true) is reverted to unchecked and then becomes one click.
        if (on == m_colour.has_value())
            return;
        setChecked(m_colour.has_value());
        click();
    });
}

void PenButton::setColour(const std::optional<QColor> &colour)
{
    if (colour == m_colour)
        return;
    // Stored before setChecked, because the toggled handler compares against it and would
    // otherwise revert the change and send a click.
    m_colour = colour;
    setChecked(colour.has_value());
    if (!colour) {
        setPalette(QPalette());
    } else {
        // Lightness runs from 0 to 255: a dark blue (0, 0, 128) gives about 64 and white text,
        // pure red about 127 and black text.
        QPalette p = palette();
        p.setColor(QPalette::Button, *colour);
        // The channel name stays readable on a dark pen colour.
        p.setColor(QPalette::ButtonText, colour->lightness() < 110 ? Qt::white : Qt::black);
        setPalette(p);
    }
    update();
}

void PenButton::paintEvent(QPaintEvent *event)
{
    if (!m_colour) {
        QPushButton::paintEvent(event);
        return;
    }
    // The style's bevel and gradient would tint the colour: the face is
    // filled flat, inside a one-pixel frame (two while pressed).
    QStylePainter painter(this);
    const QRect r = rect();
    painter.fillRect(r, *m_colour);
    painter.setPen(palette().color(QPalette::Shadow));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size, so
    // it is shrunk to stay inside the widget.
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    if (isDown())
        painter.drawRect(r.adjusted(1, 1, -2, -2));

    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawItemText(r, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(), text(),
                         QPalette::ButtonText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        focus.backgroundColor = *m_colour;
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
