#pragma once

// A lamp of the window layout: a small framed area filled with one colour,
// white when off. A lamp may carry a short text ("AT", "A1").
//
// Assistive technology reads a lamp as a static text that is checked while
// the lamp is lit (any colour but white), told of each change. Its name is
// its text; a lamp without a text is named after the label whose buddy it
// is (its caption beside it), unless it is given a name of its own.

#include "bgrcolour.h"

#include <QLabel>

class Lamp : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(uint FillColor READ fillColor WRITE setFillColor)

public:
    explicit Lamp(QWidget *parent = nullptr);
    // A lamp with a centred text.
    Lamp(const QString &text, QWidget *parent);

    // 0xBBGGRR.
    quint32 fillColor() const { return m_fillColor; }
    void setFillColor(quint32 bgr);
    // Lit: filled with any colour but white.
    bool isLit() const { return m_fillColor != Bgr::White; }

private:
    void applyFillColor();

    quint32 m_fillColor = Bgr::White;
};
