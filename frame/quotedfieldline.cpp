/*
 * Builds one comma-separated line as bytes: both add methods hand a finished field to addField,
 * the one place that sets commas, and bytes() appends the line end to a copy, so m_line stays open
 * for more fields.
 */
#include "quotedfieldline.h"

#include "systemcodepage.h"

QuotedFieldLine::QuotedFieldLine(Ending ending)
    : m_ending(ending)
{
}

QuotedFieldLine &QuotedFieldLine::addText(const QString &text)
{
    QByteArray field = SystemCodePage::encode(text);
    field.replace('"', "\"\"");
    addField('"' + field + '"');
    return *this;
}

QuotedFieldLine &QuotedFieldLine::addInteger(qint32 value)
{
    addField(QByteArray::number(value));
    return *this;
}

void QuotedFieldLine::addField(const QByteArray &field)
{
    if (!m_empty && m_ending == CommaBetween)
        m_line += ',';
    m_line += field;
    if (m_ending == CommaAfterEach)
        m_line += ',';
    m_empty = false;
}

QByteArray QuotedFieldLine::bytes() const
{
    return m_line + "\r\n";
}
