#pragma once

// The system's code page, in which the settings and logging files hold
// their text and in which a channel name is limited to 12 bytes:
// Shift_JIS in a Japanese environment, Windows-1252 otherwise. A
// character the code page cannot hold becomes "?".

#include <QByteArray>
#include <QString>

class SystemCodePage
{
public:
    static QByteArray encode(const QString &text);
    static QString decode(const QByteArray &bytes);
    // The code page's name for QStringEncoder / QStringDecoder.
    static const char *name();
};
