#pragma once

// A lamp of the window layout: a small framed area filled with one colour,
// white when off.

#include <QFrame>

class Lamp : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(uint FillColor READ fillColor WRITE setFillColor)

public:
    explicit Lamp(QWidget *parent = nullptr);

    // 0xBBGGRR.
    quint32 fillColor() const { return m_fillColor; }
    void setFillColor(quint32 bgr);

private:
    quint32 m_fillColor = 0xFFFFFF;
};
