#include "labeltext.h"

#include <QLabel>

void LabelText::set(const QString &text)
{
    if (m_known && text.constData() == m_shown.constData() && text.size() == m_shown.size())
        return;
    m_shown = text;
    m_known = true;
    m_label->setText(text);
}
