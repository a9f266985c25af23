#pragma once

// The number texts of controller values. A raw value is shown with 0 to 3
// decimals ("#####0", "###0.0", "##0.00", "#0.000" on the value divided by
// 1, 10, 100 or 1000), with the system's decimal separator (QLocale()),
// a minus sign when negative and no thousands separators. The digits are
// made from the integer itself, so no rounding ever enters a text.

#include <QString>
#include <QtGlobal>

// The value v / 10^decimals with exactly that many decimals (0 to 3) and at
// least one digit before the separator: numberText(-1999, 1) is "-199.9",
// numberText(-5, 0) is "-5".
QString numberText(qint32 v, int decimals);

// The system's decimal separator (that of QLocale()).
QString decimalSeparator();
// A number that changes each time decimalSeparator() finds that the
// separator changed.
int decimalSeparatorGeneration();

// v rounded to decimals places (0 to 5), a value exactly halfway going away
// from zero; never a negative zero.
double roundedTo(double v, int decimals);

// The same form for a measured number: v rounded to decimals places (0 to 5,
// as roundedTo) with exactly that many decimals: decimalText(-0.05, 2) is
// "-0.05", decimalText(-0.04, 1) is "0.0".
QString decimalText(double v, int decimals);

// The same form with up to 7 significant digits, no trailing zeros and no
// separator for a whole number: 1370 gives "1370", 12.5 gives "12.5".
QString generalText(double v);

// "#00": at least two digits, a leading zero when needed (5 gives "05").
QString twoDigitText(qint32 v);

// The DC form of a raw value by the channel's decimal point 0 to 3; any other
// decimal point gives the empty text.
QString dcText(qint32 v, int decPoint);

// The number-to-text form of a whole number: a leading blank when 0 or
// more, a minus sign when negative (" 1000", "-1999", " 0").
QString plainNumberText(qint64 v);

// The shortest decimal form of v, with the system's decimal separator and
// no group separators: 200, 212.5, -75.
QString shortestNumberText(double v);

// Input types whose values carry one implied decimal: 1, 7, 11, 12, 16, 22,
// 26 and 27.
bool isTenthsInputType(int type);
// The DC inputs, 30 to 35.
bool isDcInputType(int type);
