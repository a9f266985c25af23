#pragma once

// The system's code page, in which the settings and logging files hold
// their text and in which a channel name is limited to 12 bytes:
// Shift_JIS in a Japanese environment, Windows-1252 otherwise. A
// character the code page cannot hold becomes one "?", never the
// converter's own filler (a control byte in Windows-1252, which a reader
// in text mode takes for the end of the file).

#include <QByteArray>
#include <QString>

class SystemCodePage
{
public:
    static QByteArray encode(const QString &text);
    static QString decode(const QByteArray &bytes);
    // Whether the code page holds every character of text.
    static bool holds(const QString &text);
    // The code page's name for QStringEncoder / QStringDecoder.
    static const char *name();
};
