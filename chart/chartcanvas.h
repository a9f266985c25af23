#pragma once

// The chart's canvas picCanbus: a white drawing surface addressed in its own
// units, x from 0 (left) to Width (right), y from 0 (top) to Height
// (bottom), whatever its size in pixels. What is drawn stays until the
// canvas is cleared.
//
// The drawing lives in a backing image at the widget's own pixel size; a
// Painter draws into it with the canvas units mapped onto its pixels, and
// the widget paints itself from that image. A resize carries the drawing
// over, scaled to the new size.

#include <QImage>
#include <QPainter>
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

    // The pixel of the backing image that shows the canvas point (x, y).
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

        // Colours are 0x00BBGGRR.
        void line(int x1, int y1, int x2, int y2, quint32 colour);
        // A sample: the dot at (x, y) and the vertical stroke to it from
        // (x, y0), in the one pixel column of x.
        void stroke(int x, int y0, int y, quint32 colour);

    private:
        void begin();
        void setColour(quint32 colour);

        ChartCanvas &m_canvas;
        QPainter m_painter;
        quint32 m_colour = 0xFFFFFFFFu;
        QRect m_dirty;   // in pixels
    };

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void ensureImage();

    QImage m_image;
};
