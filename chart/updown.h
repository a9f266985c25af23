#pragma once

// A spinner: two small arrow buttons beside a label, with a value, a step
// and limits. It shows no number of its own; valueChanged tells the new
// value after every step that moved it. A step never goes past a limit.
// Assistive technology reads it as a spin box named after the label whose
// buddy it is.
//
// It takes the focus by the keyboard and by a click on an arrow, shows it
// with a focus frame around both arrows, and steps with the Up and Down
// keys while it has it.

#include <QWidget>

class QFocusFrame;
class QToolButton;

class UpDown : public QWidget
{
    Q_OBJECT
public:
    UpDown(int value, int step, int minimum, int maximum, QWidget *parent = nullptr);

    int value() const { return m_value; }
    int singleStep() const { return m_step; }
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }

    // Sets the value (kept within the limits); valueChanged when it moved.
    void setValue(int value);
    void stepUp();
    void stepDown();

signals:
    void valueChanged(int value);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    int m_value;
    int m_step;
    int m_minimum;
    int m_maximum;
    QToolButton *m_up = nullptr;
    QToolButton *m_down = nullptr;
    QFocusFrame *m_focusFrame = nullptr;   // shown around the spinner while it has the focus
};
