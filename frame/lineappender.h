#pragma once

// Appends whole lines to a text file, or nothing: when the disk fills up
// part way, the file is cut back to its length before the call, so that it
// never ends in a partial line and the next line written is not glued onto
// one. Every text file the program appends to goes through it.

#include <QByteArray>
#include <QString>

class LineAppender
{
public:
    // Appends lines (one or more, each with its line end, in the file's
    // encoding) to the file at path, creating it when missing. False when
    // the file cannot be opened or not every byte could be written; the
    // file is then as it was.
    static bool append(const QString &path, const QByteArray &lines);
};
