#include "numbertexts.h"

#include <QLocale>

#include <cmath>

QString numberText(qint32 v, int decimals)
{
    if (decimals <= 0)
        return QString::number(v);
    qint64 scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    const qint64 magnitude = v < 0 ? -qint64(v) : qint64(v);
    QString text = v < 0 ? QStringLiteral("-") : QString();
    text += QString::number(magnitude / scale);
    text += QLocale().decimalPoint();
    text += QString::number(magnitude % scale).rightJustified(decimals, QLatin1Char('0'));
    return text;
}

namespace {

// A number text of the C locale ("-", ASCII digits, "." and no grouping)
// with the system's decimal separator in place of the point.
QString withSystemSeparator(QString text)
{
    return text.replace(QLatin1Char('.'), QLocale().decimalPoint());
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
    const qint64 magnitude = v < 0 ? -qint64(v) : qint64(v);
    const QString digits = QString::number(magnitude).rightJustified(2, QLatin1Char('0'));
    return v < 0 ? QLatin1Char('-') + digits : digits;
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
