#pragma once

// A spinner: two small arrow buttons beside a label, with a value, a step
// and limits. It shows no number of its own; valueChanged tells the new
// value after every step that moved it. A step never goes past a limit.
// Assistive technology reads it as a spin box named after the label whose
// buddy it is.

#include <QWidget>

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

private:
    int m_value;
    int m_step;
    int m_minimum;
    int m_maximum;
    QToolButton *m_up = nullptr;
    QToolButton *m_down = nullptr;
};
