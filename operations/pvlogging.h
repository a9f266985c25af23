#pragma once

// PV logging: the commands of the logging page (Start, Stop, Browse), the
// continue-saving box's handler and the 200 ms logging tick that appends
// one row to the logging file at each logging instant.
//
// The logging file is CSV in the system's code page, every field quoted,
// every line but the first ended by a comma and CR LF:
//
//     "Process variable data"
//     "Date  : ","Time  :","Ch01","Ch03",
//     "2003/05/07","9:05:03","123.4","25",
//     "2003/05/07","9:05:13","123.5","25",
//
// Start writes the title, the names of the logged channels and the first
// row; the following rows fall on Start + 1, 2, 3 ... intervals as times of
// day, wrapping at midnight. A tick that comes late (a busy window thread,
// a clock step) still writes the row and moves the next instant past now.
// Each row is appended whole and handed to the system (flushed, not synced
// to the device) before the tick returns. A row about to go to a file that
// is missing or empty (deleted or renamed while logging) is preceded by the
// title and the names line, as at Start. A row that cannot be written is
// reported once, until a row is written again or logging stops; the box
// opens after the tick has returned, and the rows go on behind it.
//
// "log_start" in the settings store is "1" exactly while logging runs, so
// that the next run resumes logging after its start-up read. The resume
// runs inside a step of the request pump and nobody may be at the screen:
// whatever it asks or reports is opened after the step has returned, and a
// file it cannot open keeps logging on, tried again at every logging
// instant; the first row that succeeds brings the header with it.

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>

class LoggingPage;
class QTimer;

class PvLogging : public QObject
{
    Q_OBJECT

public:
    static constexpr int TickMs = 200;

    // The clock the logging reads (date, time, file names). Tests set a
    // fake one; an empty function is the system clock.
    using Clock = std::function<QDateTime()>;
    static void setClock(Clock clock);
    static QDateTime now();

    // setLoggingStatus shows the logging state (panel 2 of the status bar).
    PvLogging(LoggingPage &page, std::function<void(const QString &)> setLoggingStatus,
              QObject *parent = nullptr);

    // 0 Start, 1 Stop, 2 Browse; any other index does nothing.
    void Command1_Click(int index);
    // The Start that the link makes after the start-up read of a run that
    // was logging; see above. With no channel to log it tells so and stays
    // in standby for this run, keeping "log_start" for the next.
    void resume();
    // Stores "Check1" and, while it is ticked, the shown path as
    // "log_Filename" (nothing while the options are being restored).
    void Check1_Click();
    // The logging tick.
    void Timer1_Timer();
    // <program folder>/Logging/<year>_<month>_<day>_<hour>_<minute>_<second>.csv,
    // the numbers without leading zeros; makes the program's folder the
    // current folder.
    static QString LogFileName_make();
    // The interval from Logging_time (the first entry when none is
    // selected) and the next logging instant from now.
    void LogTime_set();

    bool logging() const;
    QTimer *Timer1() const { return m_timer; }
    // Times of day in seconds since midnight; the interval in seconds.
    int LogInterval() const { return m_logInterval; }
    int LogNext() const { return m_logNext; }

    // The interval of list position index (0 to 7) in seconds; 10 for any
    // other index.
    static int intervalSeconds(int index);

    // The logged channels in ascending order: box ticked and the channel
    // answered the start-up identification.
    QList<int> loggedChannels() const;

    // The file's lines, each with its CR LF.
    static QByteArray titleLine();
    QByteArray namesLine() const;
    QByteArray rowLine(const QDateTime &at) const;

    // The system's date and time forms as the rows carry them: the short
    // date form with a four-digit year, the short time form with seconds
    // ("5/7/2003", "9:05:03 AM"; "2003/05/07", "9:05:03").
    static QString dateText(const QDate &date);
    static QString timeText(const QTime &time);

private:
    enum class Origin { Operator, Resume };

    void start();
    void stop();
    void browse();
    // The file dialog; false when it was cancelled (the path stays).
    bool chooseFile();
    // The resume's questions, each opened after the caller has returned:
    // 516, and 508 with the file dialog. Logging begins once answered.
    void askOverwriteLater();
    void askFileLater();
    // From the check of the running timer on: "log_start", the state, the
    // header and the first row, and the timer.
    void begin(Origin origin);
    // Appends the row of at, after the header when the file is missing or
    // empty or a Start's header is still owed (emptying the file first when
    // that Start replaces it).
    bool writeRow(const QDateTime &at);
    // A Start that does not end in logging leaves the standby state;
    // storeStopped false keeps "log_start" as it is.
    void standby(bool storeStopped = true);
    // Tells the operator that path could not be written; later: after the
    // caller has returned.
    void reportWriteFailure(const QString &path, bool denied, bool later = false);
    QWidget *dialogParent() const;
    bool continueTicked() const;

    LoggingPage &m_page;
    std::function<void(const QString &)> m_setLoggingStatus;
    QTimer *m_timer = nullptr;
    int m_logInterval = 10;
    int m_logNow = 0;
    int m_logNext = 0;
    // A failing row is reported once, until a row is written again or
    // logging is stopped.
    bool m_failureReported = false;
    // The header of the last Start is not in the file yet; replace: that
    // Start empties the file.
    bool m_headerOwed = false;
    bool m_replaceOwed = false;
};
