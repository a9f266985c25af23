#pragma once

// The alarm history: edges of the alarm and scale bits of each channel,
// refusals and checksum errors, kept as the last 100 entries (a ring in
// HistText and in the history grid) and as lines of this run's history file.

#include <QDateTime>
#include <QString>

class QAbstractItemModel;

class AlarmHistory
{
public:
    // This run's history file: <programFolder>/History/His_<y>_<m>_<d>_<h>_<min>.txt
    static QString runFileName(const QString &programFolder, const QDateTime &start);
    // Writes the file's two header lines; false when the file cannot be written.
    static bool writeHeader(const QString &path, const QDateTime &start);

    // Edge check of ChStatus(ch), after every status word received.
    static void AlarmChk(int ch);
    // One entry: kind "Alarm1", "Alarm2", "UPS", "DOWNS", "NAK" or "CHKSUM".
    static void History_Write(const QString &kind, int ch, bool on);

    // The history grid: header row 0 and rows 1 to 101, four columns.
    static QAbstractItemModel *grid();
};
