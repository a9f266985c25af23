#include "numbertexts.h"

#include <QLocale>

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
