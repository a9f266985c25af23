#pragma once

// The chart's canvas picCanbus: a white drawing surface addressed in its own
// units, x from 0 (left) to Width (right), y from 0 (top) to Height
// (bottom), whatever its size in pixels. What is drawn stays until the
// canvas is cleared.
//
// The drawing lives in a backing image at the widget's own pixel size; a
// Painter draws into it through pixelOf, the one mapping of canvas units
// onto its pixels, so that a sample and a grid line at the same height
// share a pixel row, whatever the size. The widget paints itself from that
// image. A resize carries the drawing over, scaled to the new size.

#include <QImage>
#include <QRect>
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

    // The pixel of the backing image that shows the canvas point (x, y):
    // every line and sample is drawn through it.
    QPoint pixelOf(int x, int y) const;

    // Draws in canvas units with 1-pixel lines, without smoothing. The
    // widget repaints what was drawn once the painter is gone.
    class Painter
    {
    public:
        explicit Painter(ChartCanvas &canvas);
        ~Painter();
        Painter(const Painter &) = delete;
        Painter &operator=(const Painter &) = delete;

        // Colours are 0x00BBGGRR. A level or upright line covers the
        // pixels from the one of its first end to the one of its second.
        void line(int x1, int y1, int x2, int y2, quint32 colour);
        // A sample: the dot at (x, y) and the vertical stroke to it from
        // (x, y0), in the one pixel column of x.
        void stroke(int x, int y0, int y, quint32 colour);

    private:
        // Fills the pixels from..to (both included, cut at the image's
        // edges) with the colour.
        void fill(QPoint from, QPoint to, quint32 colour);

        ChartCanvas &m_canvas;
        QRect m_dirty;   // in pixels
    };

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void ensureImage();

    QImage m_image;
};
