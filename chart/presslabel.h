#pragma once

// A label that opens something when pressed (the chart's Y-limit values,
// which open the Y-limit dialog): a mouse button released over it, or, while
// it has the focus, Return, Enter or Space. It takes the focus by the
// keyboard and by a click, and shows it with a focus frame. Disabled, it
// does nothing.
//
// Assistive technology reads it as a button with a Press action, named after
// its caption (the label that tells what it is) followed by the text it
// shows.

#include <QLabel>
#include <QPointer>

class PressLabel : public QLabel
{
    Q_OBJECT
public:
    explicit PressLabel(QWidget *parent = nullptr);

    void setCaption(QLabel *caption) { m_caption = caption; }
    const QLabel *caption() const { return m_caption; }

    // clicked, when enabled.
    void press();

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<QLabel> m_caption;
};
