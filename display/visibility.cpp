/*
 * Calls setVisible only for a changed state, and never without a widget.
 */
#include "visibility.h"

#include <QWidget>

void Visibility::set(bool visible)
{
    if (m_widget && m_shown.changes(visible))
        m_widget->setVisible(visible);
}
