#pragma once

// A folder that a test fills and then makes read-only for every user, root
// too: a tmpfs mounted in a temporary folder, mounted again read-only once
// filled (needs the right to mount, as root has; isMounted() says whether
// it worked).
//
//     ReadOnlyFolder folder;
//     if (!folder.isMounted())
//         QSKIP("cannot mount a filesystem here");
//     ... create files under folder.path() ...
//     QVERIFY(folder.makeReadOnly());

#include <QString>
#include <QTemporaryDir>

class ReadOnlyFolder
{
public:
    ReadOnlyFolder();
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

    bool isMounted() const { return m_mounted; }
    QString path() const { return m_dir.path(); }

    // True when nothing can be created or changed in the folder any more.
    bool makeReadOnly();

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};
