#pragma once

// Whether a control that only the refresh shows or hides is shown, kept
// beside the page: after every poll an unchanged state costs a comparison,
// not a visit to the control.

#include "written.h"

class QWidget;

class Visibility
{
public:
    explicit Visibility(QWidget *widget = nullptr) : m_widget(widget) {}

    void set(bool visible);

private:
    QWidget *m_widget;
    Written<bool> m_shown;
};
