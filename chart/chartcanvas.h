#pragma once

// The chart's canvas picCanbus: a white drawing surface addressed in its own
// units, x from 0 (left) to Width (right), y from 0 (top) to Height
// (bottom), whatever its size in pixels. What is drawn stays until the
// canvas is cleared.

#include <QImage>
#include <QWidget>

class ChartCanvas : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Width = 9000;
    static constexpr int Height = 3800;

    explicit ChartCanvas(QWidget *parent = nullptr);

    // Fills the canvas with white.
    void clear();

    // What the canvas shows, in pixels of the widget.
    const QImage &image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QImage m_image;
};
