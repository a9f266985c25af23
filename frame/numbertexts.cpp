#include "numbertexts.h"

#include <QLocale>

#include <cmath>
namespace {

// The decimal digits of magnitude into the end of buffer, at least minDigits
// of them (leading zeros); returns where they start. The display refresh
// makes these texts for every control after every poll, so they are built
// without the temporary strings of the general number functions.
char *digitsInto(char *end, quint64 magnitude, int minDigits)
{
    char *p = end;
    do {
        *--p = char('0' + magnitude % 10);
        magnitude /= 10;
        --minDigits;
    } while (magnitude != 0 || minDigits > 0);
    return p;
}

} // namespace

// The decimal separator of the locale in use. Asking the system locale
// for it costs more than making the whole text, and the refresh makes
// hundreds of texts after every poll: the answer is kept for as long as the
// default locale stays the same.
namespace {
int separatorGeneration = 0;
} // namespace

QString decimalSeparator()
{
    static QLocale asked = QLocale::c();
    static QString point = asked.decimalPoint();
    const QLocale now;
    if (now != asked) {
        asked = now;
        const QString nowPoint = now.decimalPoint();
        if (nowPoint != point)
            ++separatorGeneration;
        point = nowPoint;
    }
    return point;
}

int decimalSeparatorGeneration()
{
    return separatorGeneration;
}

QString numberText(qint32 v, int decimals)
{
    decimals = qBound(0, decimals, 9);
    char buffer[24];
    char *end = buffer + sizeof buffer;
    const quint64 magnitude = v < 0 ? quint64(-qint64(v)) : quint64(v);
    char *first = digitsInto(end, magnitude, decimals + 1);
    if (v < 0)
        *--first = '-';
    if (decimals == 0)
        return QString::fromLatin1(first, end - first);
    const QString point = decimalSeparator();
    char *fraction = end - decimals;
    QChar text[32];
    QChar *out = text;
    for (const char *p = first; p != fraction; ++p)
        *out++ = QLatin1Char(*p);
    for (QChar c : point.left(4))
        *out++ = c;
    for (const char *p = fraction; p != end; ++p)
        *out++ = QLatin1Char(*p);
    return QString(text, out - text);
}

namespace {

// A number text of the C locale ("-", ASCII digits, "." and no grouping)
// with the system's decimal separator in place of the point.
QString withSystemSeparator(QString text)
{
    return text.replace(QLatin1Char('.'), decimalSeparator());
}

} // namespace

double roundedTo(double v, int decimals)
{
    static const double power[] = { 1, 10, 100, 1000, 10000, 100000 };
    const double p = power[qBound(0, decimals, 5)];
    const double r = std::round(v * p) / p;
    return r == 0 ? 0.0 : r;
}

QString decimalText(double v, int decimals)
{
    decimals = qBound(0, decimals, 5);
    return withSystemSeparator(QString::number(roundedTo(v, decimals), 'f', decimals));
}

QString generalText(double v)
{
    return withSystemSeparator(QString::number(v == 0 ? 0.0 : v, 'g', 7));
}

QString twoDigitText(qint32 v)
{
    char buffer[16];
    char *end = buffer + sizeof buffer;
    char *first = digitsInto(end, v < 0 ? quint64(-qint64(v)) : quint64(v), 2);
    if (v < 0)
        *--first = '-';
    return QString::fromLatin1(first, end - first);
}

QString dcText(qint32 v, int decPoint)
{
    if (decPoint < 0 || decPoint > 3)
        return QString();
    return numberText(v, decPoint);
}

QString plainNumberText(qint64 v)
{
    return v < 0 ? QString::number(v) : QLatin1Char(' ') + QString::number(v);
}

QString shortestNumberText(double v)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(v, 'f', QLocale::FloatingPointShortest);
}

bool isTenthsInputType(int type)
{
    switch (type) {
    case 1: case 7: case 11: case 12: case 16: case 22: case 26: case 27:
        return true;
    default:
        return false;
    }
}

bool isDcInputType(int type)
{
    return type >= 30 && type <= 35;
}
