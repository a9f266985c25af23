/*
 * Mounts a small tmpfs over a temporary folder and later remounts it read-only, which binds root
 * too.
 */
#include "readonlyfolder.h"

#include <QFile>

#include <sys/mount.h>
#include <unistd.h>

ReadOnlyFolder::ReadOnlyFolder()
{
    if (!m_dir.isValid())
        return;
    m_mounted = ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                        "size=1m,mode=0755")
                == 0;
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

bool ReadOnlyFolder::makeReadOnly()
{
    if (!m_mounted)
        return false;
    const QByteArray path = QFile::encodeName(m_dir.path());
    // A remount replaces the mount's flags, so those to keep are given again.
    if (::mount("tmpfs", path.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) != 0)
        return false;
    // Confirms the result: on a read-only filesystem the write check fails even for root.
    return ::access(path.constData(), W_OK) != 0;
}
