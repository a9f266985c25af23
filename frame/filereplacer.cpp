#include "filereplacer.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

namespace {

bool failed(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

// The file a path names, its symbolic links followed (the target need not
// exist yet).
QString finalName(const QString &path)
{
    QFileInfo info(path);
    for (int depth = 0; info.isSymLink() && depth < 128; ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}

} // namespace

bool FileReplacer::replace(const QString &path, const QByteArray &bytes, QString *error)
{
    const QString target = finalName(path);
    const QFileInfo info(target);
    if (info.isDir())
        return failed(error, qt_error_string(EISDIR));
    if (info.exists() && !info.isWritable())
        return failed(error, qt_error_string(EACCES));

    // A new file of its own beside the target, so that taking its name is
    // one step on the same filesystem.
    static int made = 0;
    QFile file;
    for (int attempt = 0; attempt < 16 && !file.isOpen(); ++attempt) {
        file.setFileName(target + QStringLiteral(".new%1-%2").arg(QCoreApplication::applicationPid()).arg(++made));
        // Unbuffered: every write reaches the system at once and its failure
        // is seen there, none is left over for a flush that nobody checks.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered) && !file.exists())
            break;
    }
    if (!file.isOpen())
        return failed(error, file.errorString());
    if (info.exists())
        file.setPermissions(QFile::permissions(target));

    // A write cut short is followed by one for the rest, which fails with
    // the reason (no room).
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0)
            break;
        written += n;
    }
    bool whole = written == bytes.size();
    QString reason = file.errorString();
    // Some filesystems (shares among them) report a failed write only when
    // the file is closed.
    file.close();
    if (whole && file.error() != QFileDevice::NoError) {
        whole = false;
        reason = file.errorString();
    }
    if (whole
        && std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(target).constData()) != 0) {
        whole = false;
        reason = qt_error_string(errno);
    }
    if (!whole) {
        QFile::remove(file.fileName());
        return failed(error, reason);
    }
    return true;
}
