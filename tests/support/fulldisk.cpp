/*
 * Mounts a size-limited tmpfs over the temporary folder, then uses up its space by appending to
 * one filler file. Deleting that file gives the space back.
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
}

FullDisk::FullDisk(int kiB)
{
    if (!m_dir.isValid())
        return;
    // For 16 this gives "size=16k,mode=0700".
    const QByteArray options = "size=" + QByteArray::number(kiB) + "k,mode=0700";
    m_mounted = ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                        options.constData()) == 0;
}

FullDisk::~FullDisk()
{
    // A detaching unmount works even while a file there is still open, and it comes before m_dir
    // removes the folder.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

bool FullDisk::fill()
{
    if (!m_mounted)
        return false;
    const int fd = ::open(QFile::encodeName(m_dir.path() + QLatin1String(FillerName)).constData(),
                          O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0)
        return false;
    const QByteArray block(512, 'x');
    ssize_t n = 0;
    // Short writes and interrupted calls go on; any other error ends the loop.
    do {
        n = ::write(fd, block.constData(), size_t(block.size()));
    } while (n > 0 || (n < 0 && errno == EINTR));
    // Only running out of space counts as full, not another write error.
    const bool full = n < 0 && errno == ENOSPC;
    ::close(fd);
    return full;
}

void FullDisk::release()
{
    QFile::remove(m_dir.path() + QLatin1String(FillerName));
}
