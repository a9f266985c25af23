#pragma once

// Replaces a whole file with new bytes, or leaves it as it was: the bytes
// go to a new file beside it, every write is checked, and only when every
// byte has reached that file does it take the old one's name. On any
// failure (a full disk included) the new file is removed and the old one
// stays byte for byte. Every file the program replaces goes through it.

#include <QByteArray>
#include <QString>

class FileReplacer
{
public:
    // Writes bytes as the file at path (created when missing; a symbolic
    // link is followed, and an existing file keeps its permissions). False
    // when not every byte could be written or the file could not be
    // replaced; error, when given, then holds the reason.
    static bool replace(const QString &path, const QByteArray &bytes, QString *error = nullptr);
};
