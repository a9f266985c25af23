/*
 * Checks that LineAppender::append adds text to the end of a file as a whole or not at all, and
 * reports which by its result. The first test covers normal appends and paths that can't be
 * opened; the second fills a small mounted disk and compares the file's bytes after each refused
 * append.
 */
#include "frame/lineappender.h"
#include "support/fulldisk.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
QByteArray contents(const QString &path)
{
    QFile file(path);
    // The marker keeps a file that can't be opened apart from one that is merely empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<absent>");
}
} // namespace

class TestLineAppender : public QObject
{
    Q_OBJECT
private slots:
    void appendsWholeLines();
    void fullDiskWritesWholeLinesOrNothing();
};

void TestLineAppender::appendsWholeLines()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    QVERIFY(LineAppender::append(path, "one\r\ntwo\r\n"));
    QVERIFY(LineAppender::append(path, "three\r\n"));
    QCOMPARE(contents(path), QByteArray("one\r\ntwo\r\nthree\r\n"));

    // A missing directory is not created; the append just fails.
    QVERIFY(!LineAppender::append(dir.filePath(QStringLiteral("missing/a.txt")), "x\r\n"));
    QVERIFY(!LineAppender::append(QString(), "x\r\n"));
}

void TestLineAppender::fullDiskWritesWholeLinesOrNothing()
{
    FullDisk disk;
    if (!disk.isMounted())
        QSKIP("cannot mount a small filesystem here (needs root)");
    const QString path = disk.path() + QStringLiteral("/log.txt");
    QVERIFY(LineAppender::append(path, "header\r\n"));
    // The header is written before the disk is filled, so the file already owns a block with free
    // space in it.
    QVERIFY(disk.fill());

    // The file's last block has room for some lines; the line that needs a
    // new block fails and leaves the file as it was.
    const QByteArray line = "\"04:36:37 AM\",\"Ch01\",\"Alarm 1 was turned on.\"\r\n";
    int written = 0;
    // The bound ends the loop if the disk never refuses a line, and the check after it then fails.
    while (written < 1000 && LineAppender::append(path, line))
        ++written;
    QVERIFY2(written > 0 && written < 1000, qPrintable(QString::number(written)));
    const QByteArray whole = "header\r\n" + line.repeated(written);
    QCOMPARE(contents(path), whole);
    // Two lines in one call are refused together, with no part of the first left in the file.
    QVERIFY(!LineAppender::append(path, line + line));
    QCOMPARE(contents(path), whole);
    // A file that could not take a byte is not left behind empty.
    QVERIFY(!LineAppender::append(disk.path() + QStringLiteral("/new.txt"), line.repeated(200)));
    QVERIFY(!QFile::exists(disk.path() + QStringLiteral("/new.txt")));

    disk.release();
    // An earlier refusal has no lasting effect: once space is free, the next text follows directly
    // after the last whole line.
    QVERIFY(LineAppender::append(path, "next\r\n"));
    QCOMPARE(contents(path), whole + "next\r\n");
}

QTEST_APPLESS_MAIN(TestLineAppender)
#include "tst_lineappender.moc"
