/*
 * Creates the bad inputs on disk, or derives them from the bytes of a good file.
 */
#include "refusedinputs.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace RefusedInputs {

bool make(Kind kind, const QString &path, const QByteArray &bytes)
{
    switch (kind) {
    case Bytes: {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    case Fifo:
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    case Device:
        return QFile::link(QStringLiteral("/dev/zero"), path);
    case Directory:
        // Creates missing parent folders too, and succeeds when the folder already exists.
        return QDir().mkpath(path);
    }
    return false;
}

QByteArray overOneMiB(const QByteArray &whole)
{
    QByteArray bytes = whole;
    // Pads to (1 << 20) + 2 = 1048578 bytes in total, for any whole no longer than that.
    bytes += QByteArray((1 << 20) + 2 - whole.size(), '\n');
    return bytes;
}

QByteArray lastValueCut(const QByteArray &whole)
{
    // "...\r\n-1020\r\n" becomes "...\r\n-102": the last value loses its
    // last digit and its line end.
    QByteArray bytes = whole;
    // Line ends go first, or the last chop would remove one of them instead of a digit.
    while (bytes.endsWith('\n') || bytes.endsWith('\r'))
        bytes.chop(1);
    bytes.chop(1);
    return bytes;
}

} // namespace RefusedInputs
