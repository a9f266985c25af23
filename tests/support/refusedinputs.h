#pragma once

// What the loaders of settings files are given that is no whole file of
// theirs: each case made at a path, for a table of refused inputs.

#include <QByteArray>
#include <QString>

namespace RefusedInputs {

enum Kind {
    Bytes,       // a regular file holding the given bytes
    Fifo,        // a named pipe with no writer: opening it would wait for good
    Device,      // a link to /dev/zero, which reports no size and never ends
    Directory,   // a folder
};

// Makes kind at path (bytes for Bytes); false when it could not be made.
bool make(Kind kind, const QString &path, const QByteArray &bytes = QByteArray());

// The bytes of a whole file followed by blank lines up to over 1 MiB.
QByteArray overOneMiB(const QByteArray &whole);

// whole with its last value cut inside and no line end ("-102" of "-1020").
QByteArray lastValueCut(const QByteArray &whole);

} // namespace RefusedInputs
