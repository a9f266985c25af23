#pragma once

// A folder on a filesystem of its own, a few pages small, that a test can
// fill up and free again: a tmpfs mounted in a temporary folder (needs the
// right to mount, as root has; isMounted() says whether it worked).
//
//     FullDisk disk;
//     if (!disk.isMounted())
//         QSKIP("cannot mount a small filesystem here");
//     ... create files under disk.path() ...
//     QVERIFY(disk.fill());   // no free block left
//     ...
//     disk.release();         // room again

#include <QString>
#include <QTemporaryDir>

class FullDisk
{
public:
    explicit FullDisk(int kiB = 16);
    ~FullDisk();
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    bool isMounted() const { return m_mounted; }
    QString path() const { return m_dir.path(); }

    // Takes every free block with a filler file but room bytes (rounded up
    // to whole blocks); true when nothing more fits.
    bool fill(qint64 room = 0);
    // Removes the filler.
    void release();

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};
