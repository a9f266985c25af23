/*
 * Runs the logging from Start or resume to Stop. Both ways in settle the file name and end in
 * begin, which writes the first row and starts the timer; each tick then compares the time of day
 * with m_logNext and writes through writeRow when it is due. The active timer is the sole record
 * that logging runs, and begin, standby and stop test it first. m_headerOwed and m_replaceOwed
 * carry a Start's header and emptying over to the first write that succeeds.
 */
#include "pvlogging.h"

#include "display/loggingpage.h"
#include "frame/channelnames.h"
#include "frame/datamodel.h"
#include "frame/lineappender.h"
#include "frame/program.h"
#include "frame/prompt.h"
#include "frame/quotedfieldline.h"
#include "frame/restext.h"
#include "frame/settingsstore.h"
#include "frame/storedoptions.h"
#include "frame/valuetexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int Day = 24 * 60 * 60;
constexpr int NameChars = 12;   // characters of a name in the names line

// Indexed by the position in Logging_time, so the order must match that list. No entry may be 0,
// since Timer1_Timer divides by the interval. Each value divides a day evenly, which keeps the
// instants on the same grid across midnight.
constexpr int Intervals[LoggingPage::IntervalCount] = { 10, 30, 60, 5 * 60, 10 * 60, 15 * 60, 30 * 60, 60 * 60 };

PvLogging::Clock &clockOverride()
{
    static PvLogging::Clock clock;
    return clock;
}

int secondsOfDay(const QTime &t)
{
    return t.hour() * 3600 + t.minute() * 60 + t.second();
}

// a mod Day, never negative.
int wrapped(int a)
{
    // C++ keeps the sign of the dividend in %, hence the second step: -86390 stays -86390, plus
    // 86400 is 10. That is the distance from 86395 (23:59:55) to 5 (00:00:05).
    return ((a % Day) + Day) % Day;
}

// The first characters of a name, a character outside the basic plane kept whole.
QString firstCharacters(const QString &name, int count)
{
    QString cut = name.left(count);
    // The cut counts UTF-16 units, so it can fall inside a surrogate pair. Eleven plain characters
    // followed by an emoji leave half of the emoji as the twelfth unit; it is dropped and eleven
    // remain.
    if (!cut.isEmpty() && cut.back().isHighSurrogate())
        cut.chop(1);
    return cut;
}

// Whether writing to path is refused by the system (no right to the file or
// its folder, a read-only file system) rather than failing on the way.
bool accessDenied(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const bool existed = QFileInfo::exists(path);
    // Probes by opening for writing without O_TRUNC, so an existing file keeps its contents.
    // O_CREAT is added just for a missing file, to test the right to create one in the folder.
    const int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CLOEXEC | (existed ? 0 : O_CREAT), 0666);
    if (fd >= 0) {
        ::close(fd);
        // The probe itself created this file, so it is removed again.
        if (!existed)
            ::unlink(name.constData());
        return false;
    }
    // A full disk or a missing folder gives another errno and returns false, which makes
    // reportWriteFailure add the path to its text.
    return errno == EACCES || errno == EPERM || errno == EROFS || errno == ETXTBSY;
}

// Writes whole lines to the logging file at path, after emptying it when
// replace is true; the file never ends in a partial line.
bool writeLines(const QString &path, const QByteArray &lines, bool replace)
{
    // If the file cannot be emptied nothing is appended, so new lines never land behind contents
    // that were to be replaced.
    if (replace) {
        QFile file(path);
        if (path.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        file.close();
    }
    return LineAppender::append(path, lines);
}

void toProgramFolder()
{
    // The current folder belongs to the whole process, and a relative path is resolved against it.
    QDir::setCurrent(Program::folder());
}

} // namespace

void PvLogging::setClock(Clock clock)
{
    clockOverride() = std::move(clock);
}

QDateTime PvLogging::now()
{
    return clockOverride() ? clockOverride()() : QDateTime::currentDateTime();
}

PvLogging::PvLogging(LoggingPage &page, std::function<void(const QString &)> setLoggingStatus, QObject *parent)
    : QObject(parent)
    , m_page(page)
    , m_setLoggingStatus(std::move(setLoggingStatus))
    , m_timer(new QTimer(this))
{
    m_timer->setObjectName(QStringLiteral("Timer1"));
    // The timer is set up here but starts in begin, after the first row has been tried.
    m_timer->setInterval(TickMs);
    connect(m_timer, &QTimer::timeout, this, &PvLogging::Timer1_Timer);
    connect(&m_page, &LoggingPage::command1Clicked, this, &PvLogging::Command1_Click);
    // toggled: also when the program sets the box (the options restore).
    connect(m_page.Check1, &QCheckBox::toggled, this, &PvLogging::Check1_Click);
}

bool PvLogging::logging() const
{
    return m_timer->isActive();
}

void PvLogging::Command1_Click(int index)
{
    switch (index) {
    case 0:
        start();
        break;
    case 1:
        stop();
        break;
    case 2:
        browse();
        break;
    default:
        break;
    }
}

void PvLogging::Check1_Click()
{
    // The restore sets the box and so raises toggled; storing then would write settings back while
    // they are still being read.
    if (StoredOptions::restoring())
        return;
    SettingsStore::setValue(QStringLiteral("Check1"),
                            QString::number(StoredOptions::checkValue(m_page.Check1->checkState())));
    if (continueTicked())
        SettingsStore::setValue(QStringLiteral("log_Filename"), m_page.Savename_text->text());
}

bool PvLogging::continueTicked() const
{
    return m_page.Check1->checkState() == Qt::Checked;
}

QWidget *PvLogging::dialogParent() const
{
    return m_page.window();
}

int PvLogging::intervalSeconds(int index)
{
    return (index >= 0 && index < LoggingPage::IntervalCount) ? Intervals[index] : Intervals[0];
}

void PvLogging::LogTime_set()
{
    const int index = m_page.Logging_time->currentIndex();
    if (index < 0 || index >= LoggingPage::IntervalCount)
        m_page.Logging_time->setCurrentIndex(0);
    // With nothing selected, index is still -1 here. intervalSeconds maps it to the first
    // interval, the same entry that was just selected in the list.
    m_logInterval = intervalSeconds(index);
    m_logNow = secondsOfDay(now().time());
    // A Start at 23:59:55 (86395) with 10 seconds gives 86405, wrapped to 5, which is 00:00:05.
    m_logNext = wrapped(m_logNow + m_logInterval);
}

QString PvLogging::LogFileName_make()
{
    // One reading serves both date and time, so midnight cannot fall between the two parts of the
    // name.
    const QDateTime at = now();
    const QDate d = at.date();
    const QTime t = at.time();
    toProgramFolder();
    return Program::folder() + QStringLiteral("/Logging/")
           + QStringLiteral("%1_%2_%3_%4_%5_%6.csv")
                 .arg(d.year())
                 .arg(d.month())
                 .arg(d.day())
                 .arg(t.hour())
                 .arg(t.minute())
                 .arg(t.second());
}

QList<int> PvLogging::loggedChannels() const
{
    QList<int> channels;
    for (int ch = 0; ch < ChannelCount; ++ch) {
        // Evaluated afresh on each call. namesLine and rowLine both walk this list in this order,
        // and the columns line up only while the result stays the same between header and rows.
        if (m_page.log_Check1[ch]->checkState() == Qt::Checked && shared().ChNoResp[ch] == 0)
            channels.append(ch);
    }
    return channels;
}

QByteArray PvLogging::titleLine()
{
    return QuotedFieldLine().addText(ResText(556)).bytes();
}

QByteArray PvLogging::namesLine() const
{
    QuotedFieldLine line(QuotedFieldLine::CommaAfterEach);
    line.addText(ResText(557)).addText(ResText(558));
    for (int ch : loggedChannels())
        line.addText(firstCharacters(ChannelNames::name(ch), NameChars));
    return line.bytes();
}

QByteArray PvLogging::rowLine(const QDateTime &at) const
{
    QuotedFieldLine line(QuotedFieldLine::CommaAfterEach);
    line.addText(dateText(at.date())).addText(timeText(at.time()));
    for (int ch : loggedChannels())
        line.addText(DispData(0, ch));
    return line.bytes();
}

QString PvLogging::dateText(const QDate &date)
{
    const QLocale locale;
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // Matches exactly two y's: "M/d/yy" becomes "M/d/yyyy", while "yyyy/MM/dd" is left alone.
    static const QRegularExpression shortYear(QStringLiteral("(?<!y)yy(?!y)"));
    format.replace(shortYear, QStringLiteral("yyyy"));
    return locale.toString(date, format);
}

QString PvLogging::timeText(const QTime &time)
{
    // The short form in figures, with the seconds added where it has none.
    const QLocale locale;
    QString format = locale.timeFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1Char('s'))) {
        // The seconds go right behind the first run of m, not at the end, so an AM/PM mark stays
        // last: "h:mm AP" becomes "h:mm:ss AP".
        static const QRegularExpression minutes(QStringLiteral("m+"));
        const QRegularExpressionMatch m = minutes.match(format);
        if (m.hasMatch())
            format.insert(m.capturedEnd(), QStringLiteral(":ss"));
    }
    return locale.toString(time, format);
}

bool PvLogging::chooseFile()
{
    Prompt::File dialog;
    dialog.mode = Prompt::FileMode::Choose;
    dialog.folder = Program::folder() + QStringLiteral("/Logging");
    dialog.filter = QStringLiteral("*.csv");
    QString name = Prompt::fileName(dialogParent(), dialog);
    // Done before the test for an empty name, so a cancelled dialog also leaves the program's
    // folder current.
    toProgramFolder();
    if (name.isEmpty())
        return false;
    // "run1" becomes "run1.csv"; a name with another extension, such as "run1.txt", is kept.
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".csv");
    m_page.Savename_text->setText(name);
    return true;
}

void PvLogging::start()
{
    if (loggedChannels().isEmpty()) {
        Prompt::message(dialogParent(), QMessageBox::NoIcon, ResText(1), ResText(621));
        standby();
        return;
    }

    const bool append = continueTicked();
    // Ticked and no name: one is made from the clock. Not ticked and no name: the operator must
    // choose. Not ticked with a name: overwriting must be confirmed, or another file chosen.
    // Ticked with a name: appends without a question.
    if (m_page.Savename_text->text().isEmpty()) {
        if (append) {
            m_page.Savename_text->setText(LogFileName_make());
        } else {
            Prompt::message(dialogParent(), QMessageBox::NoIcon, ResText(1), ResText(508));
            if (!chooseFile()) {
                standby();
                return;
            }
        }
    } else if (!append) {
        if (Prompt::message(dialogParent(), QMessageBox::Question, ResText(1), ResText(516),
                            QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes) {
            Prompt::message(dialogParent(), QMessageBox::NoIcon, ResText(1), ResText(508));
            if (!chooseFile()) {
                standby();
                return;
            }
        }
    }
    begin(Origin::Operator);
}

void PvLogging::resume()
{
    if (loggedChannels().isEmpty()) {
        standby(false);
        Prompt::later(this, [this] {
            Prompt::message(dialogParent(), QMessageBox::NoIcon, ResText(1), ResText(621));
        });
        return;
    }

    // Sorts the same cases as start, but the two that need an answer are put off, and begin is
    // called from their prompts instead.
    const bool append = continueTicked();
    if (m_page.Savename_text->text().isEmpty()) {
        if (append) {
            m_page.Savename_text->setText(LogFileName_make());
            begin(Origin::Resume);
        } else {
            askFileLater();
        }
    } else if (!append) {
        askOverwriteLater();
    } else {
        begin(Origin::Resume);
    }
}

void PvLogging::askOverwriteLater()
{
    Prompt::later(this, [this] {
        if (logging())
            return;   // the operator started meanwhile
        if (Prompt::message(dialogParent(), QMessageBox::Question, ResText(1), ResText(516),
                            QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::Yes)
            begin(Origin::Resume);
        else
            askFileLater();
    });
}

void PvLogging::askFileLater()
{
    Prompt::later(this, [this] {
        if (logging())
            return;
        Prompt::message(dialogParent(), QMessageBox::NoIcon, ResText(1), ResText(508));
        // Asked a second time because the operator may have pressed Start while the message stood
        // open.
        if (logging())
            return;
        if (chooseFile())
            begin(Origin::Resume);
        else
            standby();
    });
}

void PvLogging::begin(Origin origin)
{
    if (logging())
        return;

    // Stored before the first write. A failed Start by the operator takes it back through standby;
    // a failed resume leaves it at "1", as logging goes on.
    SettingsStore::setValue(QStringLiteral("log_start"), QStringLiteral("1"));
    m_setLoggingStatus(ResText(19));
    LogTime_set();

    // Both flags must be set before writeRow, which reads them and clears them once the write
    // succeeds.
    m_headerOwed = true;
    m_replaceOwed = !continueTicked();
    if (!writeRow(now())) {
        const QString path = m_page.Savename_text->text();
        toProgramFolder();
        if (origin == Origin::Operator) {
            m_headerOwed = false;
            reportWriteFailure(path, accessDenied(path));
            LogTime_set();
            // Takes effect because the timer has not been started yet; standby returns at once
            // while logging runs.
            standby();
            return;
        }
        // Unattended: logging goes on and tries the file at every instant.
        m_failureReported = true;
        // The box is put off so that the timer below is started without waiting for an answer.
        reportWriteFailure(path, accessDenied(path), true);
        LogTime_set();
    }

    m_page.Command1[0]->setEnabled(false);
    m_page.Frame_logging->setEnabled(false);
    m_timer->start();
}

bool PvLogging::writeRow(const QDateTime &at)
{
    const QString path = m_page.Savename_text->text();
    // A file deleted or renamed while logging is created anew with its header.
    const bool header = m_headerOwed || QFileInfo(path).size() == 0;
    QByteArray lines;
    if (header)
        lines = titleLine() + namesLine();
    // Header and row go out in a single append, and the flags are cleared only after it. A failed
    // write therefore leaves the header owed to the next try.
    lines += rowLine(at);
    if (!writeLines(path, lines, header && m_replaceOwed))
        return false;
    m_headerOwed = false;
    m_replaceOwed = false;
    return true;
}

void PvLogging::standby(bool storeStopped)
{
    if (logging())
        return;
    // A missing key reads as "0", so nothing is written when the store already means stopped.
    if (storeStopped
        && SettingsStore::value(QStringLiteral("log_start"), QStringLiteral("0")) != QLatin1String("0"))
        SettingsStore::setValue(QStringLiteral("log_start"), QStringLiteral("0"));
    m_setLoggingStatus(ResText(18));
    m_page.Command1[0]->setEnabled(true);
    m_page.Frame_logging->setEnabled(true);
}

void PvLogging::stop()
{
    if (!logging())
        return;
    // Stopped first, so logging() is false for whatever the following calls set off.
    m_timer->stop();
    // The end of a streak of failures, and of a header still owed.
    m_failureReported = false;
    m_headerOwed = false;
    m_replaceOwed = false;
    SettingsStore::setValue(QStringLiteral("log_start"), QStringLiteral("0"));
    m_setLoggingStatus(ResText(18));
    m_page.Command1[0]->setEnabled(true);
    m_page.Frame_logging->setEnabled(true);
}

void PvLogging::browse()
{
    chooseFile();
}

void PvLogging::Timer1_Timer()
{
    const QDateTime at = now();
    m_logNow = secondsOfDay(at.time());
    // Waiting: the next instant lies at most one interval ahead. Anything
    // else means the instant has passed (a late tick) or the clock went
    // back: write now.
    const int ahead = wrapped(m_logNext - m_logNow);
    // With interval 10 and m_logNext 100: at 95 ahead is 5 and the tick waits; at 100 it is 0 and
    // the row is written; at 103 it wraps to 86397, more than the interval, and the row is written
    // late.
    if (ahead != 0 && ahead <= m_logInterval)
        return;
    const int late = wrapped(m_logNow - m_logNext);
    // Keeps to the original grid and skips missed instants: at 103 late is 3 and the next is 110;
    // at 125 late is 25, the remainder 5, and the next is 130. With the clock set back to 50, late
    // is 86350, the remainder 0, and the next is 60.
    m_logNext = wrapped(m_logNow + m_logInterval - late % m_logInterval);

    if (writeRow(at)) {
        m_failureReported = false;
        return;
    }
    const QString path = m_page.Savename_text->text();
    if (!m_failureReported) {
        // The box opens after the tick has returned: the timer fires again
        // while it stands, and the rows go on once the file takes them.
        m_failureReported = true;
        reportWriteFailure(path, accessDenied(path), true);
    }
    // After a failure the count starts again from the present time, so the next try is a full
    // interval away and the grid shifts to this moment.
    LogTime_set();
}

void PvLogging::reportWriteFailure(const QString &path, bool denied, bool later)
{
    // Other failures (disk full, folder gone) name the file; a folder that
    // is not there is told as such.
    const bool noFolder = !path.isEmpty() && !QFileInfo(QFileInfo(path).absolutePath()).isDir();
    // The missing folder is tested now, not when the box opens, so a delayed box tells the state
    // at the time of the failure.
    QString text = ResText(noFolder ? 812 : 555);
    if (!denied)
        text += QStringLiteral("\n\n") + QDir::toNativeSeparators(path);
    // Holds its own copy of text, because a delayed call runs after this function has returned.
    const auto show = [this, text] { Prompt::message(dialogParent(), QMessageBox::NoIcon, ResText(1), text); };
    if (later)
        Prompt::later(this, show);
    else
        show();
}
