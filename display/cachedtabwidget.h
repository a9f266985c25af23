#pragma once

// A tab widget that keeps the drawing of its page frame. Every repaint of a
// control on a page that lets the page show through (a label with a new
// text) paints the frame beneath it again, and laying out the tab bar's
// texts for that cost more than the label itself. The frame is drawn once
// into a pixmap by the tab widget's own painting, and a repaint copies the
// part it needs; the frame is drawn again when anything it is drawn from
// changes (size, tabs, current tab, palette, font, state).

#include <QBasicTimer>
#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QTabWidget>

class QStyle;

class CachedTabWidget : public QTabWidget
{
public:
    explicit CachedTabWidget(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    struct DrawnFrom
    {
        QSize size;
        QRect tabBar;
        QRect currentTab;
        int current = -1;
        int count = 0;
        int position = 0;
        int shape = 0;
        bool documentMode = false;
        bool enabled = false;
        bool active = false;
        bool focus = false;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        qint64 palette = 0;
        QFont font;
        qreal ratio = 1;
        const QStyle *style = nullptr;

        bool operator==(const DrawnFrom &o) const;
    };
    DrawnFrom drawnFrom() const;

    QPixmap m_drawing;
    DrawnFrom m_drawnFrom;
    QBasicTimer m_redraw;
    bool m_drawingFrame = false;   // the drawing is being made
};
