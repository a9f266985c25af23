#include "regularfile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

RegularFile::Result RegularFile::read(const QString &path, qint64 maxBytes, QByteArray *bytes, QString *error)
{
    bytes->clear();
    const QFileInfo info(path);
    if (!info.exists()) {
        if (error)
            *error = qt_error_string(ENOENT);
        return Missing;
    }
    if (!info.isFile())
        return NotRegular;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        *bytes = file.read(maxBytes);
        if (file.error() == QFileDevice::NoError)
            return Read;
        bytes->clear();
    }
    if (error)
        *error = file.errorString();
    return Unreadable;
}
