/*
 * Moves settings between files and lists of 16-bit integers, with the dialogs and messages that go
 * with it. A save runs chooseSave, block and write; a load runs chooseOpen, read and parse, then
 * report when parse finds a problem. No state is kept here between calls, so the caller carries
 * the path, bytes and values from one step to the next. parse shows nothing itself: its caller
 * must look at the problem's kind before using the values.
 */
#include "settingsfile.h"

#include "frame/filereplacer.h"
#include "frame/program.h"
#include "frame/prompt.h"
#include "frame/quotedfieldline.h"
#include "frame/quotedfieldreader.h"
#include "frame/regularfile.h"
#include "frame/restext.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Far more than the largest settings file (33,520 bytes); nothing beyond it
// is read.
constexpr qint64 LargestRead = 1 << 20;

Prompt::File dialogSettings(Prompt::FileMode mode)
{
    Prompt::File f;
    f.mode = mode;
    f.folder = QDir(Program::folder()).filePath(QStringLiteral("Setdata"));
    f.filter = QStringLiteral("*.dat(data file) (*.dat)");
    f.defaultSuffix = QStringLiteral("dat");
    // With the dialog's own question left on, an existing file could be asked about twice, since
    // chooseSave asks with text 507.
    f.confirmOverwrite = false;   // the command asks itself
    return f;
}

QString chosen(QWidget *parent, Prompt::FileMode mode)
{
    // The path is held in a variable because the folder has to be set after the dialog has closed,
    // on cancel too: a system file dialog may leave another folder current.
    const QString path = Prompt::fileName(parent, dialogSettings(mode));
    // Names without a folder rely on the program's folder being current.
    QDir::setCurrent(Program::folder());
    return path;
}

void warn(QWidget *parent, const QString &text)
{
    Prompt::message(parent, QMessageBox::Warning, ResText(1), text);
}

// Matches 49, 52 or 4160 fields. The count of the kind being parsed is among them, but parse asks
// only after a mismatch, so a match there means one of the other kinds.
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
    // A path that does not exist yet skips the question. After a No the caller gets the same empty
    // text as after a cancel, so it needs one test for both.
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
    QString error;
    // One byte more than the limit tells a file that is too large.
    switch (RegularFile::read(path, LargestRead + 1, bytes, &error)) {
    case RegularFile::Read:
        // A file of 1,048,576 bytes passes; one of 1,048,577 or more fills the extra byte and is
        // refused.
        if (bytes->size() <= LargestRead)
            return true;
        // Drops the part already read, so the caller is not left holding the start of a cut file.
        bytes->clear();
        warn(parent, ResText(805).arg(QDir::toNativeSeparators(path)));
        return false;
    case RegularFile::NotRegular:
        warn(parent, ResText(806).arg(QDir::toNativeSeparators(path)));
        return false;
    case RegularFile::Missing:
    case RegularFile::Unreadable:
        break;
    }
    // Both texts go into one arg call, which fills the places in a single pass: a "%2" inside the
    // path stays as it is and does not take the error text.
    warn(parent, ResText(800).arg(QDir::toNativeSeparators(path), error));
    return false;
}

bool SettingsFile::write(QWidget *parent, const QString &path, const QByteArray &bytes)
{
    QString error;
    if (FileReplacer::replace(path, bytes, &error))
        return true;
    warn(parent, ResText(801).arg(QDir::toNativeSeparators(path), error));
    return false;
}

// A block of n values gives n + 1 fields, the count parse expects: 51 values make the 52 fields of
// one channel.
QByteArray SettingsFile::block(const QList<qint16> &values)
{
    QByteArray bytes = QuotedFieldLine().addText(QLatin1String(Header)).bytes();
    for (const qint16 v : values)
        bytes += QuotedFieldLine().addInteger(v).bytes();
    return bytes;
}

// The caller's list is assigned only after every value has been read, so any problem leaves it as
// it was.
SettingsFile::Problem SettingsFile::parse(const QByteArray &bytes, int blocks, int perBlock,
                                          QList<qint16> *values)
{
    Problem problem;
    QuotedFieldReader reader(bytes);
    const int fields = reader.fieldCount();
    // The 1 is the header of each block: 1 block of 51 values needs 52 fields, 80 such blocks need
    // 4160.
    const int expected = blocks * (perBlock + 1);
    // With 4160 expected, 52 fields are another kind, 51 are incomplete, and 0 or 4161 are another
    // kind again.
    if (fields != expected) {
        // Fewer fields than a whole file: a file of this window cut short or
        // damaged; more, or those of another settings file: another file.
        problem.kind = isKnownKind(fields) || fields == 0 || fields > expected ? Problem::OtherKind
                                                                               : Problem::Incomplete;
        problem.fields = fields;
        problem.expected = expected;
        return problem;
    }
    // Every file the program writes ends its last value with a line end: a
    // last value without one may have been cut inside ("-10" of "-1020").
    const char last = bytes.at(bytes.size() - 1);
    // The count check must come before this one: it turns away an empty file, which has no last
    // byte. Either character is accepted, so "\n", "\r\n" and "\r" all pass.
    if (last != '\n' && last != '\r') {
        problem.kind = Problem::CutShort;
        return problem;
    }

    QList<qint16> read;
    read.reserve(blocks * perBlock);
    int field = 0;
    for (int b = 0; b < blocks; ++b) {
        QString header;
        // Read only to move the reader on to the block's first value.
        reader.readText(&header);
        ++field;
        for (int i = 0; i < perBlock; ++i) {
            qint16 v = 0;
            // Counted before the read, so a failure reports the field's own number. Headers count
            // too: with 51 values a block, the second block's first value is field 54.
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
        tell(parent, otherKindMessage);
        break;
    case Problem::Incomplete:
        warn(parent, ResText(802).arg(problem.fields).arg(problem.expected));
        break;
    case Problem::NotInteger:
        warn(parent, ResText(803).arg(problem.field));
        break;
    case Problem::CutShort:
        warn(parent, ResText(804));
        break;
    }
}

void SettingsFile::tell(QWidget *parent, int id)
{
    Prompt::message(parent, QMessageBox::NoIcon, ResText(1), ResText(id), QMessageBox::Ok);
}

// Only Yes gives true, so any other way out of the box counts as No.
bool SettingsFile::ask(QWidget *parent, int id, QMessageBox::Icon icon)
{
    return Prompt::message(parent, icon, ResText(1), ResText(id), QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::Yes;
}
