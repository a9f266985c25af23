/*
 * Mounts a size-limited tmpfs over a temporary folder, so a test can run out of space without
 * filling the real disk. The destructor detaches the mount before m_dir removes the folder beneath
 * it.
 */
#include "fulldisk.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {
const char FillerName[] = "/filler";
const char SpacerName[] = "/spacer";
}

FullDisk::FullDisk(int kiB)
{
    if (!m_dir.isValid())
        return;
    const QByteArray options = "size=" + QByteArray::number(kiB) + "k,mode=0700";
    m_mounted = ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                        options.constData()) == 0;
}

FullDisk::~FullDisk()
{
    // A lazy detach succeeds even while a file in the folder is still open.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

bool FullDisk::fill(qint64 room)
{
    if (!m_mounted)
        return false;
    // The room is held by a spacer while the filler takes the rest.
    const QString spacer = m_dir.path() + QLatin1String(SpacerName);
    if (room > 0) {
        QFile file(spacer);
        // Without flush() the bytes could still sit in QFile's buffer and reserve no blocks.
        if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(room, 's')) != room || !file.flush())
            return false;
    }
    const int fd = ::open(QFile::encodeName(m_dir.path() + QLatin1String(FillerName)).constData(),
                          O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0)
        return false;
    const QByteArray block(512, 'x');
    ssize_t n = 0;
    // A short write counts as progress and an interrupted one is retried.
    do {
        n = ::write(fd, block.constData(), size_t(block.size()));
    } while (n > 0 || (n < 0 && errno == EINTR));
    // Another error also ends the loop, but does not prove the disk full.
    const bool full = n < 0 && errno == ENOSPC;
    ::close(fd);
    QFile::remove(spacer);
    return full;
}

void FullDisk::release()
{
    QFile::remove(m_dir.path() + QLatin1String(FillerName));
}
