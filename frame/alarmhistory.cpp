/*
 * Turns changes of a channel's status bits into alarm history entries. AlarmChk compares ChStatus
 * with the states remembered in AlarmMem and calls History_Write for each alarm or scale bit that
 * changed. History_Write puts the entry into the grid and HistText at HistRow, moves HistRow on
 * and appends a line to HistFile. The ring, the remembered states and the file name live in the
 * shared data model, while the grid and the failure flag are kept here.
 */
#include "alarmhistory.h"

#include "channelnames.h"
#include "datamodel.h"
#include "historygrid.h"
#include "lineappender.h"
#include "prompt.h"
#include "restext.h"

#include <QLocale>
#include <QStringList>

namespace {

// A write failure has been told and no line has been written since.
bool &failureTold()
{
    static bool told = false;
    return told;
}

void tellFailure()
{
    const auto show = [] {
        Prompt::message(nullptr, QMessageBox::NoIcon, QString(), ResText(414), QMessageBox::Ok);
    };
    // The entry is made inside a reply's handling; the operator's answer
    // must not hold the link up.
    Prompt::later(nullptr, show);
}

// The file's text of lines: UTF-8, each line ended by CR LF.
QByteArray fileText(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

} // namespace

QString AlarmHistory::runFileName(const QString &programFolder, const QDateTime &start)
{
    // Numbers are not padded: month 3, day 5 at 9:07 ends in _3_5_9_7.txt.
    return programFolder + QStringLiteral("/History/His_%1_%2_%3_%4_%5.txt")
            .arg(start.date().year()).arg(start.date().month()).arg(start.date().day())
            .arg(start.time().hour()).arg(start.time().minute());
}

bool AlarmHistory::writeHeader(const QString &path, const QDateTime &start)
{
    return LineAppender::append(path, fileText({ fileLine({ QStringLiteral("TKV-500 Alarm history"),
                                                            QStringLiteral("    Data  : "), dateText(start.date()) }),
                                                 fileLine({ QStringLiteral("Time"), QStringLiteral("Channel"),
                                                            QStringLiteral("Contain") }) }));
}

void AlarmHistory::AlarmChk(int ch)
{
    if (ch < 0 || ch >= ChannelCount)
        return;
    struct Watch
    {
        int bit;
        int flag;
        const char *kind;
    };
    // The flag is the row of AlarmMem that remembers the bit; several changes in one status word
    // are entered in this table's order.
    static const Watch watched[] = {
        { StAlarm1, 0, "Alarm1" },
        { StAlarm2, 1, "Alarm2" },
        { StOverscale, 4, "UPS" },
        { StUnderscale, 5, "DOWNS" },
    };
    DataModel &d = shared();
    for (const Watch &w : watched) {
        // With nothing remembered, status 0x0104 enters Alarm1 and UPS as on; a following 0x0100
        // enters only Alarm1 as off.
        const bool set = d.ChStatus[ch] & w.bit;
        bool &mem = d.AlarmMem[w.flag][ch];
        if (set != mem) {
            // The flag first, so that a failed entry is not made again.
            mem = set;
            History_Write(QString::fromLatin1(w.kind), ch, set);
        }
    }
    bool &atRun = d.AlarmMem[6][ch];
    // Auto-tuning makes no history entry: its start is only remembered, so that its end can be
    // recognised.
    const bool atSet = d.ChStatus[ch] & StATRun;
    if (atSet && !atRun) {
        atRun = true;
    } else if (!atSet && atRun) {
        atRun = false;
        // Auto-tuning has ended: show it off without waiting for item 11.
        d.Para[ch][11] = 0;
    }
}

void AlarmHistory::History_Write(const QString &kind, int ch, bool on)
{
    DataModel &d = shared();
    // HistRow indexes HistText directly, so a value outside 1 to 100 starts the ring again at row
    // 1.
    if (d.HistRow < 1 || d.HistRow > HistRows)
        d.HistRow = 1;
    const int row = d.HistRow;
    const QDateTime now = QDateTime::currentDateTime();
    const QString texts[HistoryGrid::Cols] = { dateText(now.date()), timeText(now.time()),
                                               ChannelNames::name(ch), eventText(kind, on) };

    HistoryGrid *g = grid();
    g->setRow(row);
    for (int c = 0; c < HistoryGrid::Cols; ++c) {
        g->setCol(c);
        g->setText(texts[c]);
        // Read back from the grid, so HistText holds the text as the grid keeps it; the current
        // row and column must be set before this.
        d.HistText[c][row] = g->text();
    }
    // The row after the newest entry is always blank.
    g->setRow(row + 1);
    // After row 100 this blanks grid row 101, which HistText does not have, so only the grid is
    // cleared.
    for (int c = 0; c < HistoryGrid::Cols; ++c) {
        g->setCol(c);
        g->setText(QString());
    }
    // Row 99 is followed by 100, and 100 by 1, where the next entry replaces the oldest.
    d.HistRow = row + 1 > HistRows ? 1 : row + 1;

    // The date, texts[0], is left out of the line; the file's header carries the date of the
    // start.
    if (LineAppender::append(d.HistFile, fileText({ fileLine({ texts[1], texts[2], texts[3] }) }))) {
        failureTold() = false;
    } else if (!failureTold()) {
        failureTold() = true;
        tellFailure();
    }
}

HistoryGrid *AlarmHistory::grid()
{
    // Lives to the very end, after any view still showing it.
    static HistoryGrid *const model = new HistoryGrid;
    return model;
}

QString AlarmHistory::eventText(const QString &kind, bool on)
{
    // The four alarm and scale kinds have separate texts for on and off; NAK and CHKSUM ignore the
    // flag.
    if (kind == QLatin1String("Alarm1"))
        return ResText(on ? 400 : 401);
    if (kind == QLatin1String("Alarm2"))
        return ResText(on ? 402 : 403);
    if (kind == QLatin1String("UPS"))
        return ResText(on ? 408 : 409);
    if (kind == QLatin1String("DOWNS"))
        return ResText(on ? 410 : 411);
    if (kind == QLatin1String("NAK"))
        return ResText(412);
    if (kind == QLatin1String("CHKSUM"))
        return ResText(413);
    return QString();
}

QString AlarmHistory::dateText(const QDate &date)
{
    return QLocale::c().toString(date, QStringLiteral("yyyy/MM/dd"));
}

QString AlarmHistory::timeText(const QTime &time)
{
    // AP makes hh a 12-hour value: 15:04:05 becomes 03:04:05 PM.
    return QLocale::c().toString(time, QStringLiteral("hh:mm:ss AP"));
}

QString AlarmHistory::fileLine(const QStringList &fields)
{
    QStringList quoted;
    quoted.reserve(fields.size());
    // Each field is taken by value because replace changes it in place; a"b comes out as "a""b".
    for (QString f : fields)
        quoted << QLatin1Char('"') + f.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
    return quoted.join(QLatin1Char(','));
}

void AlarmHistory::reset()
{
    // HistRow, HistText and AlarmMem are not touched here; they return to their start values
    // through resetShared.
    grid()->clear();
    failureTold() = false;
}
