/*
 * Moves lists of 16-bit values to and from text files and shows the dialogs and messages this
 * needs. Saving goes through chooseSave, block and write; loading goes through chooseOpen, read
 * and parse, with report turning a Problem into a message. The settings themselves are not touched
 * here: a loader gets a plain list and stores it itself. The functions keep no state between
 * calls, but choosing a file also sets the process's current folder.
 */
#include "settingsfile.h"

#include "frame/program.h"
#include "frame/prompt.h"
#include "frame/quotedfieldline.h"
#include "frame/quotedfieldreader.h"
#include "frame/restext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Far more than the largest settings file (33,520 bytes).
constexpr qint64 LargestRead = 1 << 20;

bool japanese()
{
    return resTextLanguage() == ResLanguage::Japanese;
}

Prompt::File dialogSettings(Prompt::FileMode mode)
{
    Prompt::File f;
    f.mode = mode;
    f.folder = QDir(Program::folder()).filePath(QStringLiteral("Setdata"));
    f.filter = QStringLiteral("*.dat(data file) (*.dat)");
    f.defaultSuffix = QStringLiteral("dat");
    f.confirmOverwrite = false;   // the command asks itself
    return f;
}

QString chosen(QWidget *parent, Prompt::FileMode mode)
{
    // The path is not tested here, so the current folder is set after a cancelled dialog too.
    const QString path = Prompt::fileName(parent, dialogSettings(mode));
    // Names without a folder rely on the program's folder being current.
    QDir::setCurrent(Program::folder());
    return path;
}

void warn(QWidget *parent, const QString &text)
{
    Prompt::message(parent, QMessageBox::Warning, ResText(1), text);
}

// Separates a whole file of the wrong sort from a damaged one: where 49 fields are expected, 52 is
// another kind and 50 is incomplete.
bool isKnownKind(int fields)
{
    return fields == SettingsFile::PageFields || fields == SettingsFile::ChannelFields
            || fields == SettingsFile::AllChannelsFields;
}

} // namespace

QString SettingsFile::chooseSave(QWidget *parent)
{
    const QString path = chosen(parent, Prompt::FileMode::Save);
    if (path.isEmpty())
        return QString();
    // The dialog's own overwrite question is switched off, so this is the only one asked; write
    // replaces an existing file without asking.
    if (QFileInfo::exists(path) && !ask(parent, 507, QMessageBox::Question)) {
        tell(parent, 508);
        return QString();
    }
    return path;
}

QString SettingsFile::chooseOpen(QWidget *parent)
{
    return chosen(parent, Prompt::FileMode::Open);
}

bool SettingsFile::read(QWidget *parent, const QString &path, QByteArray *bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        warn(parent, (japanese() ? QStringLiteral("ファイルを読み込めません:\n%1\n%2")
                                 : QStringLiteral("The file cannot be read:\n%1\n%2"))
                             .arg(QDir::toNativeSeparators(path), file.errorString()));
        return false;
    }
    *bytes = file.size() > LargestRead ? QByteArray() : file.readAll();
    return true;
}

bool SettingsFile::write(QWidget *parent, const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // The new contents take the old file's place only in commit. A failed open or a short write
    // stops the chain before it, and the unfinished file is discarded when file goes out of scope.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    warn(parent, (japanese() ? QStringLiteral("ファイルを書き込めません:\n%1\n%2")
                             : QStringLiteral("The file cannot be written:\n%1\n%2"))
                         .arg(QDir::toNativeSeparators(path), file.errorString()));
    return false;
}

QByteArray SettingsFile::block(const QList<qint16> &values)
{
    // The header makes the block one field longer than its values: 51 values give the 52 of
    // ChannelFields.
    QByteArray bytes = QuotedFieldLine().addText(QLatin1String(Header)).bytes();
    for (const qint16 v : values)
        bytes += QuotedFieldLine().addInteger(v).bytes();
    return bytes;
}

SettingsFile::Problem SettingsFile::parse(const QByteArray &bytes, int blocks, int perBlock,
                                          QList<qint16> *values)
{
    Problem problem;
    QuotedFieldReader reader(bytes);
    const int fields = reader.fieldCount();
    // Each block counts its header as well: 80 blocks of 51 values make 80 * 52 = 4160 fields.
    const int expected = blocks * (perBlock + 1);
    if (fields != expected) {
        // A count of 0 is reported as another kind of file, not as a damaged one.
        problem.kind = isKnownKind(fields) || fields == 0 ? Problem::OtherKind : Problem::Incomplete;
        problem.fields = fields;
        problem.expected = expected;
        return problem;
    }

    // Values gather in a local list and reach the caller only after the last one has parsed, so a
    // failure leaves the caller's list unchanged.
    QList<qint16> read;
    read.reserve(blocks * perBlock);
    int field = 0;
    for (int b = 0; b < blocks; ++b) {
        QString header;
        // The header has to be read to bring the reader to the block's first value.
        reader.readText(&header);
        // Headers are counted too, so a reported number is the field's place in the file: the
        // first value of the first block is field 2.
        ++field;
        for (int i = 0; i < perBlock; ++i) {
            qint16 v = 0;
            ++field;
            if (reader.readInt16(&v) != QuotedFieldReader::Ok) {
                problem.kind = Problem::NotInteger;
                problem.field = field;
                return problem;
            }
            read.append(v);
        }
    }
    *values = read;
    return problem;
}

void SettingsFile::report(QWidget *parent, const Problem &problem, int otherKindMessage)
{
    switch (problem.kind) {
    case Problem::None:
        break;
    case Problem::OtherKind:
        // The caller supplies this id, as the wording depends on which kind of file it wanted.
        tell(parent, otherKindMessage);
        break;
    case Problem::Incomplete:
        warn(parent, (japanese() ? QStringLiteral("ファイルが不完全か壊れています（項目数 %1、正しくは %2）。"
                                                  "何も読み込んでいません。")
                                 : QStringLiteral("The file is incomplete or damaged: it holds %1 fields "
                                                  "where %2 are expected. Nothing was loaded."))
                             .arg(problem.fields)
                             .arg(problem.expected));
        break;
    case Problem::NotInteger:
        warn(parent, (japanese() ? QStringLiteral("ファイルが壊れています: %1 番目の項目が -32768～32767 の"
                                                  "整数ではありません。何も読み込んでいません。")
                                 : QStringLiteral("The file is damaged: field %1 is not a whole number from "
                                                  "-32768 to 32767. Nothing was loaded."))
                             .arg(problem.field));
        break;
    }
}

void SettingsFile::tell(QWidget *parent, int id)
{
    Prompt::message(parent, QMessageBox::NoIcon, ResText(1), ResText(id), QMessageBox::Ok);
}

bool SettingsFile::ask(QWidget *parent, int id, QMessageBox::Icon icon)
{
    // Any answer other than Yes counts as a refusal.
    return Prompt::message(parent, icon, ResText(1), ResText(id), QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::Yes;
}
