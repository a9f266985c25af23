#include "labeltext.h"

#include <QLabel>

void LabelText::set(const QString &text)
{
    if (m_known && isSameText(text, m_shown))
        return;
    // Equal characters made anew: the label already shows them. The new
    // text is kept, so that it costs a glance when it comes again.
    const bool shown = m_known && text == m_shown;
    m_shown = text;
    if (shown)
        return;
    m_known = true;
    m_label->setText(text);
}

QString LabelText::text() const
{
    return m_known ? m_shown : m_label->text();
}
