#pragma once

// The alarm history: edges of the alarm and scale bits of each channel,
// refusals and checksum errors, kept as the last 100 entries (a ring in
// HistText and in the history grid) and as lines of this run's history file.
//
// The file is text in UTF-8, one line per entry, every line ending in CR LF,
// every field in double quotes (a double quote inside a field is doubled),
// fields separated by a comma. Dates are "yyyy/MM/dd", times "hh:mm:ss AM"
// (12-hour clock), whatever the user's locale.

#include <QDateTime>
#include <QString>

class HistoryGrid;

class AlarmHistory
{
public:
    // This run's history file: <programFolder>/History/His_<y>_<m>_<d>_<h>_<min>.txt
    static QString runFileName(const QString &programFolder, const QDateTime &start);
    // Writes the file's two header lines, creating the file when missing and
    // appending to a file of the same name (a second start within the same
    // minute). False when the file cannot be written; reports nothing.
    static bool writeHeader(const QString &path, const QDateTime &start);

    // Edge check of ChStatus(ch), after every status word received.
    static void AlarmChk(int ch);
    // One entry: kind "Alarm1", "Alarm2", "UPS", "DOWNS", "NAK" or "CHKSUM".
    // When HistFile cannot be written the operator is told once (message
    // 414, shown after the caller has returned); the next failure is told
    // again only after a line has been written in between.
    static void History_Write(const QString &kind, int ch, bool on);

    // The history grid: header row 0 and rows 1 to 101, four columns.
    static HistoryGrid *grid();

    // The event text of kind; empty for a kind not in the table.
    static QString eventText(const QString &kind, bool on);
    // Date and time texts of an entry.
    static QString dateText(const QDate &date);
    static QString timeText(const QTime &time);
    // One line of the file: the fields quoted, without the line end.
    static QString fileLine(const QStringList &fields);

    // Back to the start of a run: grid rows blank, write failures told again.
    static void reset();
};
