#pragma once

// Reads a file the program loads only when it is a regular file (a link is
// followed), and never more than a limit, whatever size the file reports:
// a pipe, a device or a folder named as a file is refused before it is
// opened, so it can neither hold up the window (a pipe waits for a writer)
// nor fill the memory (/dev/zero reports no size and never ends).

#include <QByteArray>
#include <QString>

class RegularFile
{
public:
    enum Result { Read, Missing, NotRegular, Unreadable };

    // At most maxBytes of path into *bytes; *error: the system's text when
    // Missing or Unreadable.
    static Result read(const QString &path, qint64 maxBytes, QByteArray *bytes, QString *error = nullptr);
};
