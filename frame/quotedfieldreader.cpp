/*
 * Walks m_pos through a byte buffer and hands out one field per call. readText and readInt16 both
 * go through nextField, which skips blanks, cuts out the field and steps over the separator behind
 * it; the first then decodes the bytes, the second turns them into a number and grades it. atEnd
 * and fieldCount look ahead without moving m_pos.
 */
#include "quotedfieldreader.h"

#include "systemcodepage.h"
#include "textutil.h"

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

// A plain decimal integer: optional blanks, an optional sign, digits,
// optional blanks.
bool isPlainInteger(const QByteArray &field)
{
    // An unquoted field keeps the blanks before its comma, as in "5 ,", so they are dropped here
    // before the digits are checked.
    const QByteArray t = field.trimmed();
    int i = 0;
    if (i < t.size() && (t.at(i) == '-' || t.at(i) == '+'))
        ++i;
    // Nothing left after the sign: an empty field or a lone sign is not an integer.
    if (i == t.size())
        return false;
    for (; i < t.size(); ++i) {
        if (t.at(i) < '0' || t.at(i) > '9')
            return false;
    }
    return true;
}

} // namespace

QuotedFieldReader::QuotedFieldReader(const QByteArray &bytes)
    : m_bytes(bytes)
{
}

void QuotedFieldReader::skipBlanks(int &pos) const
{
    // Blank lines between fields count as blanks too.
    while (pos < m_bytes.size() && (isBlank(m_bytes.at(pos)) || isLineEnd(m_bytes.at(pos))))
        ++pos;
}

bool QuotedFieldReader::atEnd() const
{
    int pos = m_pos;
    skipBlanks(pos);
    return pos >= m_bytes.size();
}

int QuotedFieldReader::fieldCount() const
{
    // A second reader starts at position 0 and leaves m_pos alone. Each nextField call that
    // succeeds consumes at least one byte, so the loop ends.
    QuotedFieldReader counter(m_bytes);
    int count = 0;
    QByteArray field;
    while (counter.nextField(&field))
        ++count;
    return count;
}

bool QuotedFieldReader::nextField(QByteArray *field)
{
    skipBlanks(m_pos);
    if (m_pos >= m_bytes.size())
        return false;
    const int size = int(m_bytes.size());
    if (m_bytes.at(m_pos) == '"') {
        const int close = int(m_bytes.indexOf('"', m_pos + 1));
        // Without a closing quote the field takes the rest of the buffer, line ends included.
        const int end = close < 0 ? size : close;
        *field = m_bytes.mid(m_pos + 1, end - m_pos - 1);
        m_pos = close < 0 ? size : close + 1;
        while (m_pos < size && isBlank(m_bytes.at(m_pos)))
            ++m_pos;
        if (m_pos < size && m_bytes.at(m_pos) == ',') {
            // A comma at the end of a line adds no empty field: in "1,\r\n2" the next call skips
            // the line end as blanks and finds 2, giving two fields. Two commas in a row do give
            // an empty one.
            ++m_pos;
            return true;
        }
    } else {
        int end = m_pos;
        while (end < size && m_bytes.at(end) != ',' && !isLineEnd(m_bytes.at(end)))
            ++end;
        *field = m_bytes.mid(m_pos, end - m_pos);
        m_pos = end;
        if (m_pos < size && m_bytes.at(m_pos) == ',') {
            ++m_pos;
            return true;
        }
    }
    // The line end after the field: CR LF, CR or LF.
    if (m_pos < size && m_bytes.at(m_pos) == '\r')
        ++m_pos;
    if (m_pos < size && m_bytes.at(m_pos) == '\n')
        ++m_pos;
    return true;
}

bool QuotedFieldReader::readText(QString *text)
{
    QByteArray field;
    if (!nextField(&field))
        return false;
    *text = SystemCodePage::decode(field);
    return true;
}

QuotedFieldReader::Status QuotedFieldReader::readInt16(qint16 *value)
{
    QByteArray field;
    if (!nextField(&field))
        return Missing;
    bool ok = true;
    const qint16 v = nearest16(textValue(QString::fromLatin1(field)), &ok);
    // Range is tested before form, so 40000 is OutOfRange although it is a plain integer, while
    // "12abc" stores 12 and returns NotInteger.
    if (!ok) {
        *value = 0;
        return OutOfRange;
    }
    *value = v;
    return isPlainInteger(field) ? Ok : NotInteger;
}
