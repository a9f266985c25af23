#pragma once

// A lamp of the window layout: a small framed area filled with one colour,
// white when off. A lamp may carry a short text ("AT", "A1").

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

private:
    void applyFillColor();

    quint32 m_fillColor = Bgr::White;
};
