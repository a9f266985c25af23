#pragma once

// A group box that keeps its own drawing. A label inside a page repaints
// whatever lies beneath it, the group boxes around it among them; drawing a
// group box's frame and title again for every changed value cost more than
// the value itself. The box is drawn once into a pixmap, and a repaint
// copies the part it needs. Whatever the style draws it from (size, title,
// state, palette, font) is compared at each paint, so a new title or a new
// size draws it again.

#include <QFont>
#include <QGroupBox>
#include <QPixmap>
#include <QStyleOptionGroupBox>

class QStyle;

class CachedGroupBox : public QGroupBox
{
public:
    explicit CachedGroupBox(QWidget *parent = nullptr);
    explicit CachedGroupBox(const QString &title, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool drawnFrom(const QStyleOptionGroupBox &option) const;

    QPixmap m_drawing;
    QStyleOptionGroupBox m_drawnFrom;
    qint64 m_paletteKey = 0;
    QFont m_font;
    const QStyle *m_style = nullptr;
};
