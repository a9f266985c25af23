#pragma once

// Table tests of number texts run every row twice: once with a point and
// once with a comma as the system's decimal separator.

#include <QLocale>
#include <QString>
#include <QStringList>

// The locale names of the two runs: "en_US" (point) and "de_DE" (comma).
QStringList decimalLocaleNames();

// Makes name the default locale (QLocale()) for the row being run.
void useDecimalLocale(const QString &name);

// Puts the system's default locale back (call from cleanup()).
void restoreDecimalLocale();

// text with every point replaced by the decimal separator of QLocale().
QString withDecimalSeparator(QString text);
