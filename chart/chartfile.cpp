/*
 * Reads and rewrites the two chart settings files as 4-byte little-endian records found by number
 * alone. Readers get a Records copy that answers a fallback for a record the file is too short to
 * hold. A write merges its puts into what read() returned and hands the whole new content to
 * FileReplacer, so records not named in the puts keep their bytes. Failed writes share one flag
 * for the run, which lets just the first of them reach the operator.
 */
#include "chartfile.h"

#include "frame/filereplacer.h"
#include "frame/program.h"
#include "frame/prompt.h"
#include "frame/regularfile.h"
#include "frame/restext.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

namespace {

bool &failureReported()
{
    static bool reported = false;
    return reported;
}

void reportFailure(const QString &path)
{
    if (failureReported())
        return;
    failureReported() = true;
    // Writers run at the start-up, inside a step of the request pump (the
    // chart's automatic run) and in the chart's timer: the box opens after
    // they have returned.
    const QString text = ResText(808).arg(QDir::toNativeSeparators(path));
    Prompt::later(nullptr, [text] { Prompt::message(nullptr, QMessageBox::Warning, ResText(1), text); });
}

int offset(int record)
{
    // Record numbers start at 1: record 1 lies at byte 0, record 82 at 324, record 170 at 676.
    return (record - 1) * ChartFile::RecordSize;
}

bool validRecord(int record)
{
    return record >= 1 && record <= ChartFile::RecordCount;
}

} // namespace

bool ChartFile::Records::has32(int record) const
{
    return validRecord(record) && offset(record) + 4 <= m_bytes.size();
}

bool ChartFile::Records::has16(int record) const
{
    // Two bytes are enough here: a file of 326 bytes holds record 82 as a 16-bit value but not as
    // a 32-bit one.
    return validRecord(record) && offset(record) + 2 <= m_bytes.size();
}

qint32 ChartFile::Records::value32(int record, qint32 fallback) const
{
    if (!has32(record))
        return fallback;
    return qFromLittleEndian<qint32>(m_bytes.constData() + offset(record));
}

qint16 ChartFile::Records::value16(int record, qint16 fallback) const
{
    if (!has16(record))
        return fallback;
    return qFromLittleEndian<qint16>(m_bytes.constData() + offset(record));
}

QString ChartFile::fileName(Kind kind)
{
    return kind == Pv ? QStringLiteral("TKCHART1.DAT") : QStringLiteral("TKCHART2.DAT");
}

QString ChartFile::path(Kind kind)
{
    return QDir(Program::folder()).filePath(fileName(kind));
}

bool ChartFile::exists(Kind kind)
{
    return QFileInfo(path(kind)).isFile();
}

ChartFile::ReadResult ChartFile::read(Kind kind, Records *records)
{
    *records = Records();
    // Nothing past the last record is ever read.
    QByteArray bytes;
    switch (RegularFile::read(path(kind), qint64(RecordCount) * RecordSize, &bytes)) {
    case RegularFile::Missing:
        return ReadResult::Missing;
    case RegularFile::NotRegular:
    case RegularFile::Unreadable:
        return ReadResult::Unreadable;
    case RegularFile::Read:
        break;
    }
    *records = Records(bytes);
    return ReadResult::Read;
}

bool ChartFile::write(Kind kind, const QList<Put> &puts)
{
    const QString target = path(kind);
    Records old;
    // An unreadable file is not replaced, as its other records would be lost; a missing one starts
    // as empty bytes.
    if (read(kind, &old) == ReadResult::Unreadable) {
        reportFailure(target);
        return false;
    }
    QByteArray bytes = old.bytes();
    for (const Put &put : puts) {
        if (!validRecord(put.record))
            continue;
        const int at = offset(put.record);
        // A put beyond the end fills the gap with zeros: record 166 put into an empty file makes
        // it 664 bytes, and the records before it then read as 0 rather than absent.
        if (bytes.size() < at + RecordSize)
            bytes.append(at + RecordSize - bytes.size(), '\0');
        char *record = bytes.data() + at;
        if (put.wide) {
            qToLittleEndian<qint32>(put.value, record);
        } else {
            qToLittleEndian<qint16>(qint16(put.value), record);
            record[2] = record[3] = '\0';
        }
    }
    if (!FileReplacer::replace(target, bytes)) {
        reportFailure(target);
        return false;
    }
    return true;
}

bool ChartFile::writeBoth(const QList<Put> &records)
{
    const bool first = write(Pv, records);
    // The second file is written even when the first one failed.
    const bool second = write(Sv, records);
    return first && second;
}

void ChartFile::resetFailureReport()
{
    failureReported() = false;
}
