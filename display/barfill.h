#pragma once

// The fill of a bar graph: a label that paints its palette's window colour
// over the whole of itself. It does not fill its background the way an
// opaque control does: the window then keeps no region of opaque controls
// to bring up to date whenever a fill grows or shrinks, which, with the
// bars of a whole view, cost more than painting the bars.

#include <QLabel>

class BarFill : public QLabel
{
public:
    explicit BarFill(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
