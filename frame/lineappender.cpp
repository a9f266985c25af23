#include "lineappender.h"

#include <QFile>

bool LineAppender::append(const QString &path, const QByteArray &lines)
{
    if (path.isEmpty())
        return false;

    // Unbuffered: write() hands every byte to the system at once, so none
    // is left over to reach the file after it has been cut back.
    const bool existed = QFile::exists(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    const qint64 before = file.size();
    bool whole = file.write(lines) == lines.size();
    file.close();
    whole = whole && file.error() == QFileDevice::NoError;
    if (!whole) {
        if (existed)
            QFile::resize(path, before);
        else
            QFile::remove(path);
    }
    return whole;
}
