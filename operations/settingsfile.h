#pragma once

// What the settings-file commands share: the file dialogs (in the folder
// Setdata under the program's folder, the one filter "*.dat", the default
// extension "dat"), the question before a file is replaced, a file read or
// written whole, and the parse of a file made of blocks, each a text header
// followed by integer values, one field a line.
//
// A loader parses the whole file first and stores nothing unless it is
// complete: the kind of a file is told by its number of fields, every value
// must be a 16-bit integer, and the last one must end with a line end.
//
//     const QString path = SettingsFile::chooseOpen(this);
//     QByteArray bytes;
//     if (path.isEmpty() || !SettingsFile::read(this, path, &bytes))
//         return;
//     QList<qint16> values;
//     const auto problem = SettingsFile::parse(bytes, 1, 51, &values);
//     if (problem.kind != SettingsFile::Problem::None) ...

#include <QByteArray>
#include <QList>
#include <QMessageBox>
#include <QString>

class QWidget;

class SettingsFile
{
public:
    static constexpr char Header[] = "TKV-500";
    // Fields of the three settings files: the all-channels page set, one
    // channel, all 80 channels.
    static constexpr int PageFields = 49;
    static constexpr int ChannelFields = 52;
    static constexpr int AllChannelsFields = 80 * 52;

    struct Problem
    {
        enum Kind {
            None,
            OtherKind,     // the field count of another settings file, more fields than
                           // this kind has, or none: not a file of this window
            Incomplete,    // fewer fields than this kind has (no settings file has that many)
            NotInteger,    // a value that is not a 16-bit integer
            CutShort,      // the whole count, but the last value has no line end after it
        };
        Kind kind = None;
        int fields = 0;    // Incomplete: fields found
        int expected = 0;  // Incomplete: fields a whole file has
        int field = 0;     // NotInteger: its number, counted from 1
    };

    // The save dialog. When the chosen file exists, asks whether to replace
    // it (a No is answered with "Designate a new file name."). The chosen
    // path, or the empty text when the dialog was cancelled or the answer
    // was No.
    static QString chooseSave(QWidget *parent);
    // The open dialog; the chosen path, empty when cancelled.
    static QString chooseOpen(QWidget *parent);

    // Reads the whole file; false (and a message naming it) when it cannot
    // be read, is no regular file (a folder, a device, a pipe) or is over
    // 1 MiB, far larger than any settings file.
    static bool read(QWidget *parent, const QString &path, QByteArray *bytes);
    // Replaces the file with bytes in one step, so that a failure leaves the
    // old file as it was; false (and a message) when it cannot be written.
    static bool write(QWidget *parent, const QString &path, const QByteArray &bytes);

    // The lines of one block: the header, then the values one a line.
    static QByteArray block(const QList<qint16> &values);

    // Parses bytes as blocks blocks of a header and perBlock values; the
    // values in file order (headers left out). The header's text is not
    // looked at.
    static Problem parse(const QByteArray &bytes, int blocks, int perBlock, QList<qint16> *values);

    // Shows the message for problem: otherKindMessage (a message id) for a
    // file of another kind, a text of its own for a damaged one.
    static void report(QWidget *parent, const Problem &problem, int otherKindMessage);

    // An OK message box with the message table's text id.
    static void tell(QWidget *parent, int id);
    // A Yes/No question with the message table's text id; true for Yes.
    static bool ask(QWidget *parent, int id, QMessageBox::Icon icon);
};
