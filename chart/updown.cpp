/*
 * Keeps a number within fixed limits and moves it by one step per arrow click. Clicks and outside
 * calls all end in setValue, which clamps first and signals only a real change.
 */
#include "updown.h"

#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

UpDown::UpDown(int value, int step, int minimum, int maximum, QWidget *parent)
    : QWidget(parent)
    , m_value(std::clamp(value, minimum, maximum))
    , m_step(step)
    , m_minimum(minimum)
    , m_maximum(maximum)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_up = new QToolButton;
    m_up->setArrowType(Qt::UpArrow);
    m_down = new QToolButton;
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton *button : { m_up, m_down }) {
        // Holding an arrow down repeats its clicked signal, so the value keeps stepping.
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(button);
    }
    connect(m_up, &QToolButton::clicked, this, &UpDown::stepUp);
    connect(m_down, &QToolButton::clicked, this, &UpDown::stepDown);
}

void UpDown::setValue(int value)
{
    value = std::clamp(value, m_minimum, m_maximum);
    // At 1995 with step 10 and maximum 2000, one step gives 2000 and the next returns here without
    // a signal.
    if (value == m_value)
        return;
    m_value = value;
    emit valueChanged(m_value);
}

void UpDown::stepUp()
{
    setValue(m_value + m_step);
}

void UpDown::stepDown()
{
    setValue(m_value - m_step);
}
