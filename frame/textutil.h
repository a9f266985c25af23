#pragma once

// Small routines shared by the pages, dialogs and files: list positions as
// channel numbers, the settings-file size test, and the number conversions
// of entry buffers, labels and settings keys.

#include <QString>
#include <QtGlobal>

// v, or 0 when v is negative; a negative v is also set to 0. Callers pass a
// list's selected position (-1 when nothing is selected).
qint16 NonNeg(qint16 &v);

// 1 when the file length n is above 300 bytes, else 0 (an all-channels
// settings file is longer than 300 bytes, a one-channel file is not).
qint16 Over300(qint64 n);

// The numeric value of a text: blanks, tabs and line feeds are skipped
// wherever they stand; then an optional sign, decimal digits with at most one
// decimal point (a "." or the system's decimal separator) and an optional
// exponent; reading stops at the first other character. A text that does not
// begin with a number gives 0.
double textValue(const QString &text);

// The nearest 16-bit or 32-bit integer, a value exactly halfway going to the
// even neighbour (2.5 gives 2, 3.5 gives 4). A value outside the width's
// range (or not a number) is an overflow: *ok becomes false and 0 is returned.
qint16 nearest16(double v, bool *ok = nullptr);
qint32 nearest32(double v, bool *ok = nullptr);
