/*
 * Switches the process-wide default QLocale between test rows, so a row that sets it must also
 * restore it.
 */
#include "decimallocale.h"

QStringList decimalLocaleNames()
{
    return { QStringLiteral("en_US"), QStringLiteral("de_DE") };
}

void useDecimalLocale(const QString &name)
{
    QLocale::setDefault(QLocale(name));
}

void restoreDecimalLocale()
{
    QLocale::setDefault(QLocale::system());
}

QString withDecimalSeparator(QString text)
{
    return text.replace(QLatin1Char('.'), QLocale().decimalPoint());
}
