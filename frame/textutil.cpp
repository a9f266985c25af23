#include "textutil.h"

#include <QLocale>

#include <cmath>
#include <limits>

qint16 NonNeg(qint16 &v)
{
    if (v < 0)
        v = 0;
    return v;
}

qint16 Over300(qint64 n)
{
    return n > 300 ? 1 : 0;
}

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Reads the text without its blanks, one character at a time.
class Reader
{
public:
    explicit Reader(const QString &text) : m_text(text) { skip(); }
    // Past the end this gives a null character, which is neither digit, sign nor point, so the
    // reading loops stop without a length test of their own.
    QChar peek() const { return m_pos < m_text.size() ? m_text.at(m_pos) : QChar(); }
    void next() { ++m_pos; skip(); }
    int position() const { return m_pos; }
    void reset(int pos) { m_pos = pos; }

private:
    void skip()
    {
        while (m_pos < m_text.size() && isBlank(m_text.at(m_pos)))
            ++m_pos;
    }
    // A reference, not a copy: the text must outlive the Reader.
    const QString &m_text;
    int m_pos = 0;
};

} // namespace

double textValue(const QString &text)
{
    const QString separator = QLocale().decimalPoint();
    // A separator that is not exactly one character falls back to the point. Group separators are
    // not known: with a comma as the local separator, "1.234,5" reads as 1.234 and stops at the
    // comma.
    const QChar localPoint = separator.size() == 1 ? separator.at(0) : QLatin1Char('.');
    auto isPoint = [localPoint](QChar c) { return c == QLatin1Char('.') || c == localPoint; };

    Reader r(text);
    QByteArray number;
    if (r.peek() == QLatin1Char('+') || r.peek() == QLatin1Char('-')) {
        number += char(r.peek().unicode());
        r.next();
    }
    bool digits = false;
    while (isDigit(r.peek())) {
        number += char(r.peek().unicode());
        digits = true;
        r.next();
    }
    if (isPoint(r.peek())) {
        number += '.';
        r.next();
        while (isDigit(r.peek())) {
            number += char(r.peek().unicode());
            digits = true;
            r.next();
        }
    }
    if (!digits)
        return 0;
    if (r.peek() == QLatin1Char('e') || r.peek() == QLatin1Char('E')) {
        // An exponent counts only with at least one digit.
        const int mark = r.position();
        QByteArray exponent("e");
        r.next();
        if (r.peek() == QLatin1Char('+') || r.peek() == QLatin1Char('-')) {
            exponent += char(r.peek().unicode());
            r.next();
        }
        bool expDigits = false;
        while (isDigit(r.peek())) {
            exponent += char(r.peek().unicode());
            expDigits = true;
            r.next();
        }
        if (expDigits)
            number += exponent;
        else
            r.reset(mark);
    }
    bool ok = false;
    const double v = number.toDouble(&ok);
    // toDouble refuses an overflowing exponent; keep its sign and size.
    if (!ok)
        return number.startsWith('-') ? -std::numeric_limits<double>::infinity()
                                      : std::numeric_limits<double>::infinity();
    return v;
}

namespace {

template<typename T>
T nearest(double v, bool *ok)
{
    // rint rounds to the nearest integer, halfway cases to even.
    const double r = std::isfinite(v) ? std::rint(v) : v;
    // Tested after rounding: for 16 bits, 32767.5 becomes 32768 and fails, while -32768.5 becomes
    // -32768 and passes. The cast is made only in range, since outside it the result is undefined.
    const bool inRange = std::isfinite(r) && r >= double(std::numeric_limits<T>::min())
            && r <= double(std::numeric_limits<T>::max());
    if (ok)
        *ok = inRange;
    return inRange ? T(r) : T(0);
}

} // namespace

qint16 nearest16(double v, bool *ok)
{
    return nearest<qint16>(v, ok);
}

qint32 nearest32(double v, bool *ok)
{
    return nearest<qint32>(v, ok);
}
