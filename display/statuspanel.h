#pragma once

// A panel of the main window's status bar: a sunken frame with one line of
// text. Its size does not follow its text (the status bar shares its width
// out by stretch), so a new text never lays the status bar out again, and
// it fills its own background, so only the panel itself is repainted.
//
// A text set several times before the window is next painted is compared
// with what the panel shows then: a panel whose text went back to what it
// shows (a poll clears "OK" and sets it again) is not repainted at all.
// The comparison waits on a zero-time timer, not on a posted call: a posted
// event wakes the event loop through a pipe, two system calls a poll.
//
// Assistive technology reads the panel as a static text whose name is the
// panel's text, told of a change when the panel is repainted for it.

#include <QBasicTimer>
#include <QFrame>
#include <QString>

class StatusPanel : public QFrame
{
    Q_OBJECT

public:
    explicit StatusPanel(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    QString m_text;
    QString m_shown;              // the text the panel was last painted with
    QBasicTimer m_check;          // runs while a new text waits to be compared
};
