/*
 * Gives chart tests a clean, isolated state: the shared values are reset, the program folder and
 * settings store point into a temporary directory, and message boxes and colour dialogs are
 * answered by code and recorded. The destructor takes the redirections back. The remaining
 * functions build chart files from records and read them from disk, so that a test can compare
 * what was saved.
 */
#include "chartfixture.h"

#include "chart/chartvalues.h"
#include "frame/datamodel.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "frame/settingsstore.h"

#include <QFile>
#include <QtEndian>

ChartFixture::ChartFixture()
{
    resetShared();
    resetChartValues();
    setResTextLanguage(ResLanguage::English);
    Program::setFolder(m_dir.path());
    SettingsStore::setFileName(m_dir.filePath(QStringLiteral("store.ini")));
    ChartFile::resetFailureReport();
    // The handlers capture this, so the destructor has to remove them before the fixture is gone.
    Prompt::answerMessages([this](const Prompt::Message &m) {
        messages.append(m);
        return QMessageBox::Ok;
    });
    Prompt::answerColors([this](const QColor &initial) {
        dialogOpenedOn.append(initial);
        // Colours are handed out in the order queued. With none left the result is an invalid
        // QColor, as from a cancelled dialog.
        return colours.isEmpty() ? QColor() : colours.takeFirst();
    });
}

ChartFixture::~ChartFixture()
{
    Prompt::answerMessages({});
    Prompt::answerColors({});
    Program::setFolder(QString());
    setResTextLanguage(ResLanguage::System);
    SettingsStore::setFileName(m_dir.filePath(QStringLiteral("unused.ini")));
}

// Records count from 1 and gaps are filled with zeros: a map holding only record 3 gives three
// records, the first two all zero. Keys must be at least 1, and an empty map gives no bytes.
QByteArray ChartFixture::fileBytes(const QMap<int, qint32> &records)
{
    const int last = records.isEmpty() ? 0 : records.lastKey();
    QByteArray bytes(last * ChartFile::RecordSize, '\0');
    for (auto it = records.cbegin(); it != records.cend(); ++it)
        qToLittleEndian<qint32>(it.value(), bytes.data() + (it.key() - 1) * ChartFile::RecordSize);
    return bytes;
}

void ChartFixture::writeFile(ChartFile::Kind kind, const QByteArray &bytes) const
{
    QFile file(ChartFile::path(kind));
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

QByteArray ChartFixture::fileBytes(ChartFile::Kind kind) const
{
    QFile file(ChartFile::path(kind));
    // A file that cannot be opened reads as empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

qint32 ChartFixture::record32(ChartFile::Kind kind, int record) const
{
    // Reads the file anew at each call, so it sees what was last saved.
    return ChartFile::Records(fileBytes(kind)).value32(record);
}

qint16 ChartFixture::record16(ChartFile::Kind kind, int record) const
{
    return ChartFile::Records(fileBytes(kind)).value16(record);
}
