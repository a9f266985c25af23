#include "labeltext.h"

#include <QLabel>

void LabelText::set(const QString &text)
{
    if (m_known && isSameText(text, m_shown))
        return;
    m_shown = text;
    m_known = true;
    m_label->setText(text);
}
