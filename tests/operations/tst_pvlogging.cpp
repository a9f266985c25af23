/*
 * Drives the PV logging through its page and checks the files it writes, the status text, the
 * stored settings and the messages shown. Time comes from a clock the tests set, and answers to
 * message boxes and file dialogs come from queues, so a test can play hours of logging without
 * waiting or an operator. The fixture builds a new page, logging object and temporary folder
 * before each test function or data row and takes them down afterwards. Written files are compared
 * byte for byte or read back through Python as an independent CSV reader.
 */
#include "display/loggingpage.h"
#include "frame/datamodel.h"
#include "frame/program.h"
#include "frame/prompt.h"
#include "frame/restext.h"
#include "frame/settingsstore.h"
#include "operations/pvlogging.h"
#include "support/quotedmessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

#include <unistd.h>

namespace {

// Day, month, hour, minute and second are single digits, so a form that pads with zeros gives
// other text than one that does not.
const QDateTime Start(QDate(2003, 5, 7), QTime(9, 5, 3));

// A missing file and an empty one both give an empty array. A test that must tell them apart has
// to check for existence as well.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QVERIFY leaves only this helper on failure: the test is marked failed, but its body runs on. The
// file is closed on return, so the bytes are on disk before the logging opens it.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The file as Python's strict CSV reader sees it.
QList<QStringList> readWithPython(const QString &path, const char *encoding = "cp1252")
{
    QProcess python;
    // The script gets the path and the encoding as arguments and prints the rows as a JSON array
    // of arrays of strings, which is turned back into lists below.
    python.start(QStringLiteral("python3"),
                 { QStringLiteral(TKV500_SOURCE_DIR "/tests/operations/data/readcsv.py"), path,
                   QLatin1String(encoding) });
    // Any failure gives an empty list, which the callers notice because they compare the number of
    // rows before they index into them.
    if (!python.waitForFinished(30000) || python.exitCode() != 0) {
        qWarning("python3: %s", python.readAllStandardError().constData());
        return {};
    }
    QList<QStringList> rows;
    for (const QJsonValue &row : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        QStringList fields;
        for (const QJsonValue &field : row.toArray())
            fields.append(field.toString());
        rows.append(fields);
    }
    return rows;
}

// A path the system refuses to write to, as the user running the tests.
QString deniedPath(const QString &folder)
{
    // Permission bits do not hold root back, so the locked folder below would accept the file when
    // the tests run as root.
    if (::geteuid() == 0)
        return QStringLiteral("/sys/tkv500-log.csv");   // not even root may create files there
    const QString locked = folder + QStringLiteral("/locked");
    QDir().mkpath(locked);
    // Execute permission lets the path be entered, while the absent write permission stops a file
    // from being created in it. cleanup() gives the permission back.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    return locked + QStringLiteral("/log.csv");
}

} // namespace

// Qt Test runs the private slots in the order declared, and a slot ending in _data supplies the
// rows for the one of the same name. init() and cleanup() surround each row, so no test can count
// on what an earlier one left in these members.
class TestPvLogging : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startAppendsHeaderAndFirstRow();
    void nameStep_data();
    void nameStep();
    void noLoggedChannel();
    void schedule_data();
    void schedule();
    void startFailureReturnsToStandby_data();
    void startFailureReturnsToStandby();
    void failingRowsAreReportedOnceAndLoggingGoesOn();
    void fileCreatedAnewGetsItsHeader_data();
    void fileCreatedAnewGetsItsHeader();
    void resumeAsksOnceReturned_data();
    void resumeAsksOnceReturned();
    void resumeKeepsLoggingUntilTheFolderAppears();
    void stopAndCheck1();
    void dateAndTimeForms_data();
    void dateAndTimeForms();

private:
    void tickAt(qint64 msAfterStart);
    QString logFolder() const { return m_dir->path() + QStringLiteral("/Logging"); }
    QList<int> messageIds() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    // What the logging takes for the current time, unless a test installs its own clock.
    QDateTime m_now;
    LoggingPage *m_page = nullptr;
    // Goes with the page: cleanup() deletes just m_page, which the constructor of the logging gets
    // as its last argument.
    PvLogging *m_logging = nullptr;
    QString m_status;
    QList<Prompt::Message> m_messages;
    // Taken from the front, one for each message. An empty queue answers Ok, so tests need to fill
    // it only where Yes or No matters.
    QList<QMessageBox::StandardButton> m_answers;
    // Taken from the front like m_answers. An empty queue gives an empty path, which stands for a
    // cancelled dialog.
    QStringList m_fileAnswers;
    int m_fileDialogs = 0;
};

void TestPvLogging::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The shared data lives outside the fixture, so values such as ChNoResp set by one test would
    // otherwise reach the next.
    resetShared();
    setResTextLanguage(ResLanguage::English);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));   // M/d/yy, h:mm:ss AP
    // The program folder and the settings file are set before the page and the logging exist, so
    // that these find the temporary folder from their construction on.
    Program::setFolder(m_dir->path());
    QDir().mkpath(logFolder());
    SettingsStore::setFileName(m_dir->path() + QStringLiteral("/config/settings.ini"));
    m_now = Start;
    // The lambda reads m_now at each call, so assigning m_now is enough to move the time.
    PvLogging::setClock([this] { return m_now; });
    m_messages.clear();
    m_answers.clear();
    m_fileAnswers.clear();
    m_fileDialogs = 0;
    // Records the message before answering it, so that a test can check both what was asked and in
    // which order.
    Prompt::answerMessages([this](const Prompt::Message &m) {
        m_messages.append(m);
        return m_answers.isEmpty() ? QMessageBox::Ok : m_answers.takeFirst();
    });
    // A dialog with another mode, filter or folder is reported as a warning, because QVERIFY
    // returns without a value and cannot be used in a lambda that returns a string.
    Prompt::answerFiles([this](const Prompt::File &f) {
        ++m_fileDialogs;
        if (f.mode != Prompt::FileMode::Choose || f.filter != QLatin1String("*.csv") || f.folder != logFolder())
            qWarning("unexpected file dialog");
        return m_fileAnswers.isEmpty() ? QString() : m_fileAnswers.takeFirst();
    });

    m_page = new LoggingPage;
    // Start value for tests that stay in standby: they compare m_status with text 18 even if the
    // callback was not called.
    m_status = ResText(18);
    m_logging = new PvLogging(*m_page, [this](const QString &text) { m_status = text; }, m_page);
    // Channels 0 and 1 logged; 0 shows one decimal, 1 whole numbers.
    for (int ch = 0; ch < ChannelCount; ++ch)
        m_page->log_Check1[ch]->setChecked(ch < 2);
    shared().Para[0][51] = 1;
    // Raw values count in units of the last digit shown: 1234 with one decimal is logged as 123.4,
    // while the 25 of channel 1 is logged as 25.
    shared().PvRaw[0] = 1234;
    shared().PvRaw[1] = 25;
}

void TestPvLogging::cleanup()
{
    delete m_page;
    m_page = nullptr;
    // The clock and the message handler may hold references to locals of the finished test, as in
    // failingRowsAreReportedOnceAndLoggingGoesOn(), so they are dropped before the next test can
    // call them.
    PvLogging::setClock({});
    Prompt::answerMessages({});
    Prompt::answerFiles({});
    QLocale::setDefault(QLocale::system());
    // Undoes deniedPath() before the temporary folder is removed. For tests that did not make this
    // folder the call merely returns false.
    QFile::setPermissions(m_dir->path() + QStringLiteral("/locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_dir.reset();
}

// Moves the clock and runs the timer handler directly, without waiting for the real timer. That
// timer may also fire while a test runs the event loop, but the clock then stands still at m_now,
// so no new instant comes due. With Start at 9:05:03, tickAt(10000) is the tick at 9:05:13.
void TestPvLogging::tickAt(qint64 msAfterStart)
{
    m_now = Start.addMSecs(msAfterStart);
    m_logging->Timer1_Timer();
}

// Finds the number of each recorded message by its text. The whole text must match: a message with
// a path added to it gives 0, which is why tests of such messages compare the text with
// startsWith() instead.
QList<int> TestPvLogging::messageIds() const
{
    QList<int> ids;
    for (const Prompt::Message &m : m_messages) {
        int id = 0;
        for (const auto &entry : quotedMessages()) {
            if (entry.second == m.text)
                id = entry.first;
        }
        ids.append(id);
    }
    return ids;
}

void TestPvLogging::startAppendsHeaderAndFirstRow()
{
    // A ticked channel that did not answer is left out; a name with a
    // quote is doubled; a longer name keeps its first 12 characters.
    SettingsStore::setValue(QStringLiteral("Chname02"), QStringLiteral("Oven \"A\""));
    // The keys count channels from 1, so this names the channel with index 3. Its 15 characters
    // are cut to ABCDEFGHIJKL in the header.
    SettingsStore::setValue(QStringLiteral("Chname04"), QStringLiteral("ABCDEFGHIJKLMNO"));
    m_page->log_Check1[2]->setChecked(true);
    // The channel with index 2 gets no column at all, not an empty one: the header goes from the
    // name of index 1 straight to that of index 3.
    shared().ChNoResp[2] = 1;
    m_page->log_Check1[3]->setChecked(true);
    shared().Para[3][51] = 1;
    // Checks the sign together with the decimal: -15 with one decimal must be logged as -1.5.
    shared().PvRaw[3] = -15;

    const QString path = logFolder() + QStringLiteral("/kept.csv");
    // The earlier line has to survive. Check1 stays as a new page has it, and the absence of
    // messages below shows that Start then appends without asking.
    writeFile(path, "\"earlier\"\r\n");
    m_page->Savename_text->setText(path);
    m_page->Command1[0]->click();

    QVERIFY(m_messages.isEmpty());
    // Header and data rows end with a comma before the line break, so a CSV reader sees one more,
    // empty field. That is the closing empty string in the lists compared below.
    QCOMPARE(fileBytes(path), QByteArray("\"earlier\"\r\n"
                                         "\"Process variable data\"\r\n"
                                         "\"Date  : \",\"Time  :\",\"Ch01\",\"Oven \"\"A\"\"\",\"ABCDEFGHIJKL\",\r\n"
                                         "\"5/7/2003\",\"9:05:03 AM\",\"123.4\",\"25\",\"-1.5\",\r\n"));
    const QList<QStringList> rows = readWithPython(path);
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows[1], QStringList({ quotedEnglish(556) }));
    QCOMPARE(rows[2], QStringList({ quotedEnglish(557), quotedEnglish(558), "Ch01", "Oven \"A\"", "ABCDEFGHIJKL", "" }));
    QCOMPARE(rows[3], QStringList({ "5/7/2003", "9:05:03 AM", "123.4", "25", "-1.5", "" }));

    QVERIFY(m_logging->logging());
    QCOMPARE(m_logging->Timer1()->interval(), 200);
    QCOMPARE(m_status, quotedEnglish(19));
    QCOMPARE(SettingsStore::value(QStringLiteral("log_start")), QStringLiteral("1"));
    QVERIFY(!m_page->Command1[0]->isEnabled());
    QVERIFY(!m_page->Frame_logging->isEnabled());
    QVERIFY(m_page->Command1[1]->isEnabled());
}

// Covers how Start settles on a file. Message 516 asks whether the path shown may be overwritten,
// and message 508 comes with the file dialog.
void TestPvLogging::nameStep_data()
{
    QTest::addColumn<bool>("pathShown");
    QTest::addColumn<bool>("continueTicked");
    QTest::addColumn<QList<QMessageBox::StandardButton>>("answers");
    QTest::addColumn<QString>("chosen");          // the file dialog's answer, empty: cancelled
    QTest::addColumn<QList<int>>("messages");
    QTest::addColumn<QString>("loggedTo");        // the file written from its start, empty: none

    using B = QList<QMessageBox::StandardButton>;
    QTest::newRow("no path, continue: generated name") << false << true << B() << "" << QList<int>() << "generated";
    // Without a path there is nothing to overwrite, so 516 is left out and the dialog comes at
    // once.
    QTest::newRow("no path, overwrite: dialog") << false << false << B() << "chosen.csv" << QList<int>({ 508 }) << "chosen";
    QTest::newRow("no path, overwrite: dialog cancelled") << false << false << B() << "" << QList<int>({ 508 }) << "";
    QTest::newRow("path, overwrite: Yes") << true << false << B({ QMessageBox::Yes }) << "" << QList<int>({ 516 })
                                          << "shown";
    // The name is given without its extension and must still end up in chosen.csv.
    QTest::newRow("path, overwrite: No, dialog") << true << false << B({ QMessageBox::No }) << "chosen"
                                                 << QList<int>({ 516, 508 }) << "chosen";
    QTest::newRow("path, overwrite: No, cancelled") << true << false << B({ QMessageBox::No }) << ""
                                                    << QList<int>({ 516, 508 }) << "";
}

// Both files hold an old line beforehand. A file that begins with the title line was therefore
// written from its start, and one that still holds the old line was left alone.
void TestPvLogging::nameStep()
{
    QFETCH(bool, pathShown);
    QFETCH(bool, continueTicked);
    QFETCH(QList<QMessageBox::StandardButton>, answers);
    QFETCH(QString, chosen);
    QFETCH(QList<int>, messages);
    QFETCH(QString, loggedTo);

    const QString shown = logFolder() + QStringLiteral("/shown.csv");
    const QString chosenPath = logFolder() + QStringLiteral("/chosen.csv");
    writeFile(shown, "\"old\"\r\n");
    writeFile(chosenPath, "\"old\"\r\n");
    const QString before = pathShown ? shown : QString();
    m_page->Savename_text->setText(before);
    m_page->Check1->setChecked(continueTicked);
    m_answers = answers;
    if (!chosen.isEmpty())
        m_fileAnswers = { logFolder() + QLatin1Char('/') + chosen };   // without ".csv": the extension is added

    m_logging->Command1_Click(0);

    QCOMPARE(messageIds(), messages);
    // The dialog is opened once if message 508 was told and not at all otherwise.
    QCOMPARE(m_fileDialogs, messages.contains(508) ? 1 : 0);
    if (loggedTo.isEmpty()) {
        // Cancelled: the path stays, nothing is written, standby.
        QCOMPARE(m_page->Savename_text->text(), before);
        QVERIFY(!m_logging->logging());
        QCOMPARE(m_status, quotedEnglish(18));
        // The key may not have been written at all in this case, hence the default of 0.
        QCOMPARE(SettingsStore::value(QStringLiteral("log_start"), QStringLiteral("0")), QStringLiteral("0"));
        QCOMPARE(fileBytes(shown), QByteArray("\"old\"\r\n"));
        QCOMPARE(fileBytes(chosenPath), QByteArray("\"old\"\r\n"));
        return;
    }
    // The generated name is built from the clock without leading zeros: 7 May 2003, 9:05:03 gives
    // 2003_5_7_9_5_3.csv in the log folder.
    const QString expected = loggedTo == QLatin1String("generated")
                                 ? logFolder() + QStringLiteral("/2003_5_7_9_5_3.csv")
                                 : loggedTo == QLatin1String("shown") ? shown : chosenPath;
    QCOMPARE(m_page->Savename_text->text(), expected);
    QVERIFY(m_logging->logging());
    QVERIFY(fileBytes(expected).startsWith("\"Process variable data\"\r\n"));
    if (expected != shown)
        QCOMPARE(fileBytes(shown), QByteArray("\"old\"\r\n"));
}

// A channel counts as logged only if it is ticked and answers. Here each of the two channels meets
// one condition, so Start has nothing to log.
void TestPvLogging::noLoggedChannel()
{
    // Channel 1 ticked but silent, channel 0 answering but not ticked.
    m_page->log_Check1[0]->setChecked(false);
    shared().ChNoResp[1] = 1;
    // With Continue ticked and no path, Start would generate a name. The path still being empty
    // below shows that the channels are checked before a name is made.
    m_page->Check1->setChecked(true);
    m_logging->Command1_Click(0);

    QCOMPARE(messageIds(), QList<int>({ 621 }));
    QCOMPARE(m_messages.first().icon, QMessageBox::NoIcon);
    QVERIFY(!m_logging->logging());
    QVERIFY(m_page->Savename_text->text().isEmpty());
    QVERIFY(QDir(logFolder()).isEmpty());
    QCOMPARE(m_status, quotedEnglish(18));
}

void TestPvLogging::schedule_data()
{
    QTest::addColumn<int>("interval");           // list position of Logging_time
    QTest::addColumn<QTime>("startTime");
    QTest::addColumn<QList<qint64>>("ticks");    // ms after Start
    QTest::addColumn<QStringList>("rows");       // date and time of each row, "M/d H:mm:ss"

    // Both ends are included: every(3000, 3000, 30000) gives 3000, 6000 and so on up to 30000, ten
    // ticks.
    const auto every = [](qint64 step, qint64 from, qint64 to) {
        QList<qint64> list;
        for (qint64 t = from; t <= to; t += step)
            list.append(t);
        return list;
    };
    QTest::newRow("10 s") << 0 << QTime(12, 0, 0) << every(200, 200, 31000)
                          << QStringList({ "5/7 12:00:00", "5/7 12:00:10", "5/7 12:00:20", "5/7 12:00:30" });
    // The tick due at 10 s comes at 11.4 s, so its row shows 12:00:11. The next row is still due
    // at 20 s and not at 21.4 s: a late tick does not shift the later instants.
    QTest::newRow("late tick still writes")
        << 0 << QTime(12, 0, 0) << every(200, 200, 9800) + QList<qint64>({ 11400 }) + every(200, 11600, 21000)
        << QStringList({ "5/7 12:00:00", "5/7 12:00:11", "5/7 12:00:20" });
    // The instants at 10, 20 and 30 s are met by the first tick at or after them, which are those
    // at 12, 21 and 30 s.
    QTest::newRow("busy thread: a tick every 3 s")
        << 0 << QTime(12, 0, 0) << every(3000, 3000, 30000)
        << QStringList({ "5/7 12:00:00", "5/7 12:00:12", "5/7 12:00:21", "5/7 12:00:30" });
    // 10 s after 23:59:55 is 0:00:05 on the next day. The further tick at 10200 ms must not add a
    // second row.
    QTest::newRow("midnight") << 0 << QTime(23, 59, 55) << every(200, 200, 10200)
                              << QStringList({ "5/7 23:59:55", "5/8 0:00:05" });
    // The tick 200 ms before the hour writes nothing, the one on the hour writes the row, and the
    // one 200 ms after it does not repeat it.
    QTest::newRow("1 h across midnight") << 7 << QTime(23, 30, 0) << QList<qint64>({ 200, 3599800, 3600000, 3600200 })
                                         << QStringList({ "5/7 23:30:00", "5/8 0:30:00" });
    QTest::newRow("30 min") << 6 << QTime(12, 45, 10) << QList<qint64>({ 1799800, 1800000 })
                            << QStringList({ "5/7 12:45:10", "5/7 13:15:10" });
    // At 5 s nothing is due. Once the clock is back at 11:59:00 a row is written at once and the
    // interval counts from there: nothing at 11:59:05, the next row at 11:59:10. Otherwise the log
    // would pause until the old instant came round again.
    QTest::newRow("clock set back a minute") << 0 << QTime(12, 0, 0) << QList<qint64>({ 5000, -60000, -55000, -50000 })
                                             << QStringList({ "5/7 12:00:00", "5/7 11:59:00", "5/7 11:59:10" });
}

void TestPvLogging::schedule()
{
    QFETCH(int, interval);
    QFETCH(QTime, startTime);
    QFETCH(QList<qint64>, ticks);
    QFETCH(QStringList, rows);

    const QDateTime start(Start.date(), startTime);
    const QString path = logFolder() + QStringLiteral("/schedule.csv");
    m_page->Savename_text->setText(path);
    m_page->Logging_time->setCurrentIndex(interval);
    m_now = start;
    m_logging->Command1_Click(0);
    QVERIFY(m_logging->logging());
    for (qint64 t : ticks) {
        m_now = start.addMSecs(t);
        m_logging->Timer1_Timer();
    }

    const QList<QStringList> read = readWithPython(path);
    // The title line and the header come before the data, so the rows to compare begin at index 2.
    QCOMPARE(read.size(), 2 + rows.size());
    QStringList shown;
    for (int i = 2; i < read.size(); ++i) {
        // The date and time are parsed in the en_US forms that the logging wrote under the locale
        // set by init(), then printed in the shorter form used by the data table.
        const QDate date = QDate::fromString(read[i][0], QStringLiteral("M/d/yyyy"));
        const QTime time = QTime::fromString(read[i][1], QStringLiteral("h:mm:ss AP"));
        shown.append(date.toString(QStringLiteral("M/d ")) + time.toString(QStringLiteral("H:mm:ss")));
    }
    QCOMPARE(shown, rows);
    QVERIFY(m_logging->logging());
    QVERIFY(m_messages.isEmpty());
}

void TestPvLogging::startFailureReturnsToStandby_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("access denied") << "denied";
    QTest::newRow("disk full") << "full";
    QTest::newRow("folder gone") << "gone";
}

// A Start that cannot write its first row must undo itself: one message, standby text, log_start
// back to 0 and the controls enabled again. The path stays shown so that the operator can correct
// it.
void TestPvLogging::startFailureReturnsToStandby()
{
    QFETCH(QString, kind);
    // /dev/full can be opened, but writing to it fails for lack of space, so this kind gets past
    // the opening and fails at the write.
    const QString path = kind == QLatin1String("denied") ? deniedPath(m_dir->path())
                         : kind == QLatin1String("full") ? QStringLiteral("/dev/full")
                                                         : m_dir->path() + QStringLiteral("/gone/log.csv");
    m_page->Savename_text->setText(path);
    m_logging->Command1_Click(0);

    QCOMPARE(m_messages.size(), 1);
    // A refused access gives the bare text 555, whereas the other two kinds add the path to their
    // text.
    if (kind == QLatin1String("denied")) {
        QCOMPARE(m_messages.first().text, quotedEnglish(555));
    } else {
        // A folder that is not there is told as such, not as a file left open.
        const QString told = kind == QLatin1String("gone") ? ResText(812, ResLanguage::English) : quotedEnglish(555);
        QVERIFY(m_messages.first().text.startsWith(told));
        QVERIFY(m_messages.first().text.contains(path));
    }
    QVERIFY(!m_logging->logging());
    QCOMPARE(m_status, quotedEnglish(18));
    QCOMPARE(SettingsStore::value(QStringLiteral("log_start")), QStringLiteral("0"));
    QVERIFY(m_page->Command1[0]->isEnabled());
    QVERIFY(m_page->Frame_logging->isEnabled());
    QCOMPARE(m_page->Savename_text->text(), path);
    // A failed Start must not leave an empty file behind. /dev/full is a device that exists in any
    // case.
    QVERIFY(!QFileInfo::exists(path) || kind == QLatin1String("full"));
}

void TestPvLogging::failingRowsAreReportedOnceAndLoggingGoesOn()
{
    // The logging timer runs as in the program; the clock runs 50 times as
    // fast, so that each tick of 200 ms falls on an instant of the 10 s
    // interval. The log folder is on a share that drops away for a while.
    QElapsedTimer real;
    real.start();
    // 200 ms of real time become 10 s on this clock. It replaces the one from init(), so m_now has
    // no effect in this test.
    PvLogging::setClock([&real] { return Start.addMSecs(real.elapsed() * 50); });
    const QString share = m_dir->path() + QStringLiteral("/share");
    const QString away = m_dir->path() + QStringLiteral("/away");
    const QString path = share + QStringLiteral("/rows.csv");
    QVERIFY(QDir().mkpath(share));
    // Counts line breaks and takes off the title and the header. While the share is away the file
    // cannot be read and the result is -2, so a count to compare with must be taken after the
    // share is back.
    const auto rows = [&path] { return int(fileBytes(path).count("\r\n")) - 2; };
    // Instants that the logging has dealt with, written or not.
    const auto instantsPass = [this](int count) {
        // LogNext() changes when an instant has been dealt with. The set starts with the present
        // value, so more than count entries means that count further instants have passed: with 3,
        // the wait ends at four different values.
        QSet<int> instants{ m_logging->LogNext() };
        return QTest::qWaitFor([&] {
            instants.insert(m_logging->LogNext());
            return instants.size() > count;
        }, 30000);
    };

    // The operator reads the box for a while: the share stays away for some
    // instants, then comes back, and rows are written before the answer.
    bool failedOnBehind = false;
    bool rowsWentOn = false;
    int messagesWhileAsked = 0;
    // Waiting in here runs the event loop, so the logging timer goes on ticking while the box
    // counts as open. Only the first message waits; later ones are answered at once.
    Prompt::answerMessages([&](const Prompt::Message &m) {
        m_messages.append(m);
        if (m_messages.size() == 1) {
            failedOnBehind = instantsPass(3);
            // The share is brought back only after three further instants failed behind the open
            // box, so that repeated messages would have had their chance to appear.
            const bool back = failedOnBehind && QDir().rename(away, share);
            const int before = rows();
            rowsWentOn = back && QTest::qWaitFor([&] { return rows() >= before + 3; }, 30000);
            // Set as the last step, so a value above 0 tells the test below that the handler has
            // finished its waiting.
            messagesWhileAsked = m_messages.size();
        }
        return QMessageBox::Ok;
    });

    m_page->Savename_text->setText(path);
    m_logging->Command1_Click(0);
    QVERIFY(m_logging->logging());
    QCOMPARE(rows(), 1);
    QVERIFY(QDir().rename(share, away));
    // The limit leaves room for the two waits of up to 30 s inside the handler.
    QTRY_VERIFY_WITH_TIMEOUT(messagesWhileAsked > 0, 120000);
    QVERIFY(failedOnBehind);
    QVERIFY(rowsWentOn);
    QCOMPARE(messagesWhileAsked, 1);
    QVERIFY(m_messages.first().text.startsWith(ResText(812, ResLanguage::English)));
    QVERIFY(m_messages.first().text.contains(path));
    QVERIFY(m_logging->logging());
    QCOMPARE(m_status, quotedEnglish(19));

    // A row was written since: the next failure is told again.
    QVERIFY(QDir().rename(share, away));
    QTRY_COMPARE_WITH_TIMEOUT(m_messages.size(), 2, 30000);
    QVERIFY(m_logging->logging());
    QVERIFY(QDir().rename(away, share));
    // Taken once the share is back, so that it counts the rows really in the file.
    const int before = rows();
    QTRY_VERIFY_WITH_TIMEOUT(rows() > before, 30000);
    QCOMPARE(m_messages.size(), 2);
}

void TestPvLogging::fileCreatedAnewGetsItsHeader_data()
{
    QTest::addColumn<bool>("deleted");   // else emptied
    QTest::newRow("deleted") << true;
    QTest::newRow("emptied") << false;
}

// The title and the header depend on the file being new or empty at the time of a row, not on
// Start having written them once. Otherwise the rows after a deletion would stand without column
// names.
void TestPvLogging::fileCreatedAnewGetsItsHeader()
{
    QFETCH(bool, deleted);
    const QString path = logFolder() + QStringLiteral("/anew.csv");
    m_page->Savename_text->setText(path);
    m_logging->Command1_Click(0);
    tickAt(10000);
    // Title, header, the row from Start and the one at 10 s.
    QCOMPARE(readWithPython(path).size(), 4);

    if (deleted)
        QVERIFY(QFile::remove(path));
    else
        writeFile(path, QByteArray());
    tickAt(20000);
    tickAt(30000);
    const QList<QStringList> rows = readWithPython(path);
    // Again four lines, but from the new file: title, header and the rows at 20 and 30 s, which
    // are 9:05:23 and 9:05:33.
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows[0], QStringList({ quotedEnglish(556) }));
    QCOMPARE(rows[1], QStringList({ quotedEnglish(557), quotedEnglish(558), "Ch01", "Ch02", "" }));
    QCOMPARE(rows[2].mid(1, 1), QStringList({ "9:05:23 AM" }));
    QCOMPARE(rows[3].mid(1, 1), QStringList({ "9:05:33 AM" }));
    QVERIFY(m_messages.isEmpty());
}

void TestPvLogging::resumeAsksOnceReturned_data()
{
    // What the resume asks or tells, each only after it has returned to
    // the event loop (it runs inside a step of the request pump).
    QTest::addColumn<bool>("channel");      // a logged channel answers
    QTest::addColumn<bool>("pathShown");
    QTest::addColumn<bool>("continueTicked");
    QTest::addColumn<QList<QMessageBox::StandardButton>>("answers");
    QTest::addColumn<QList<int>>("messages");
    QTest::addColumn<bool>("logs");
    QTest::addColumn<QString>("logStart");  // afterwards

    const QList<QMessageBox::StandardButton> none;
    // Nothing is logged, yet log_start stays 1, unlike after a cancelled or failed Start.
    QTest::newRow("no channel to log") << false << true << true << none << QList<int>{ 621 } << false << "1";
    QTest::newRow("overwrite, yes") << true << true << false << QList{ QMessageBox::Yes } << QList<int>{ 516 }
                                    << true << "1";
    // The second answer, Ok, goes to message 508, which is told before the dialog opens.
    QTest::newRow("overwrite, no, file chosen")
        << true << true << false << QList{ QMessageBox::No, QMessageBox::Ok } << QList<int>{ 516, 508 } << true << "1";
    QTest::newRow("no file, chosen") << true << false << false << none << QList<int>{ 508 } << true << "1";
}

void TestPvLogging::resumeAsksOnceReturned()
{
    QFETCH(bool, channel);
    QFETCH(bool, pathShown);
    QFETCH(bool, continueTicked);
    QFETCH(QList<QMessageBox::StandardButton>, answers);
    QFETCH(QList<int>, messages);
    QFETCH(bool, logs);
    QFETCH(QString, logStart);

    if (!channel) {
        shared().ChNoResp[0] = 1;
        shared().ChNoResp[1] = 1;
    }
    const QString shown = logFolder() + QStringLiteral("/shown.csv");
    const QString chosen = logFolder() + QStringLiteral("/chosen.csv");
    writeFile(shown, "\"old\"\r\n");
    m_page->Savename_text->setText(pathShown ? shown : QString());
    m_page->Check1->setChecked(continueTicked);
    SettingsStore::setValue(QStringLiteral("log_start"), QStringLiteral("1"));
    m_answers = answers;
    // Supplied for all rows, but taken only by those that open the dialog.
    m_fileAnswers = { chosen };

    m_logging->resume();
    // Checked before the event loop runs again: at this point a question already asked would show
    // that resume() did not put it off.
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(m_fileDialogs, 0);
    QVERIFY(!m_logging->logging());

    // QTRY_COMPARE runs the event loop while it waits, which lets the postponed question be asked
    // and answered.
    QTRY_COMPARE(messageIds(), messages);
    QTRY_COMPARE(m_logging->logging(), logs);
    QCOMPARE(m_fileDialogs, messages.contains(508) ? 1 : 0);
    QCOMPARE(SettingsStore::value(QStringLiteral("log_start")), logStart);
    QCOMPARE(m_status, quotedEnglish(logs ? 19 : 18));
    QCOMPARE(m_page->Command1[0]->isEnabled(), !logs);
    if (logs) {
        const QString path = messages.contains(508) ? chosen : shown;
        QVERIFY(fileBytes(path).startsWith("\"Process variable data\"\r\n"));
    }
    // The old line is gone only if this very file was overwritten, that is, if logging began
    // without the file dialog.
    QCOMPARE(fileBytes(shown).startsWith("\"old\""), !logs || messages.contains(508));
}

void TestPvLogging::resumeKeepsLoggingUntilTheFolderAppears()
{
    // The log folder is on a share that is not mounted yet.
    const QString folder = m_dir->path() + QStringLiteral("/share");
    const QString path = folder + QStringLiteral("/resumed.csv");
    m_page->Savename_text->setText(path);
    m_page->Check1->setChecked(true);
    SettingsStore::setValue(QStringLiteral("log_start"), QStringLiteral("1"));

    // Unlike a Start with its folder gone, a resume stays in logging and keeps log_start at 1, so
    // that it can go on by itself once the folder is there.
    m_logging->resume();
    QVERIFY(m_messages.isEmpty());
    QVERIFY(m_logging->logging());
    QCOMPARE(m_status, quotedEnglish(19));
    QVERIFY(!m_page->Command1[0]->isEnabled());
    QCOMPARE(SettingsStore::value(QStringLiteral("log_start")), QStringLiteral("1"));
    QTRY_COMPARE(m_messages.size(), 1);
    QVERIFY(m_messages.first().text.startsWith(quotedEnglish(812)));
    QVERIFY(m_messages.first().text.contains(path));

    // Every instant tries again, without telling it again.
    for (qint64 t = 200; t <= 30000; t += 200)
        tickAt(t);
    // Messages are told from the event loop, so a further one that is already queued has to come
    // out before the count is checked.
    QCoreApplication::processEvents();
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(m_logging->logging());

    // Mounted: the next instant writes the header and its row.
    QVERIFY(QDir().mkpath(folder));
    for (qint64 t = 30200; t <= 50000; t += 200)
        tickAt(t);
    const QList<QStringList> rows = readWithPython(path);
    // The instants that failed are not made up for. After the one at 30 s come those at 40 and 50
    // s, giving title, header and the rows of 9:05:43 and 9:05:53.
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows[0], QStringList({ quotedEnglish(556) }));
    QCOMPARE(rows[1].mid(2, 2), QStringList({ "Ch01", "Ch02" }));
    QCOMPARE(rows[2].mid(1, 1), QStringList({ "9:05:43 AM" }));
    QCOMPARE(rows[3].mid(1, 1), QStringList({ "9:05:53 AM" }));
    QCOMPARE(SettingsStore::value(QStringLiteral("log_start")), QStringLiteral("1"));

    // Stop ends the streak: after a Start whose first row is written, the
    // next failing row is told again.
    QVERIFY(QDir(folder).removeRecursively());
    // Fails at the next instant, and since rows were written in between, the failure is told a
    // second time.
    tickAt(60000);
    QTRY_COMPARE(m_messages.size(), 2);
    m_logging->Command1_Click(1);
    QVERIFY(QDir().mkpath(folder));
    // The clock still stands at 60 s, so this Start writes its first row there and the next is due
    // at 70 s. Continue is ticked, so no overwrite question adds to the message count.
    m_logging->Command1_Click(0);
    QVERIFY(m_logging->logging());
    QVERIFY(QDir(folder).removeRecursively());
    tickAt(70000);
    QTRY_COMPARE(m_messages.size(), 3);
    QVERIFY(m_messages.last().text.startsWith(quotedEnglish(812)));
}

void TestPvLogging::stopAndCheck1()
{
    // Stop in standby does nothing.
    SettingsStore::setValue(QStringLiteral("log_start"), QStringLiteral("7"));
    m_status = QStringLiteral("untouched");
    m_logging->Command1_Click(1);
    // Neither Start nor Stop stores a 7, so finding it unchanged shows that Stop did not write the
    // key at all.
    QCOMPARE(SettingsStore::value(QStringLiteral("log_start")), QStringLiteral("7"));
    QCOMPARE(m_status, QStringLiteral("untouched"));

    // No interval chosen: Start takes the first, 10 s.
    m_page->Logging_time->setCurrentIndex(-1);
    m_page->Savename_text->setText(logFolder() + QStringLiteral("/stop.csv"));
    m_logging->Command1_Click(0);
    QCOMPARE(m_page->Logging_time->currentIndex(), 0);
    // In seconds, while the ticks of the timer are in milliseconds.
    QCOMPARE(m_logging->LogInterval(), 10);

    m_logging->Command1_Click(1);
    QVERIFY(!m_logging->logging());
    QCOMPARE(m_status, quotedEnglish(18));
    QCOMPARE(SettingsStore::value(QStringLiteral("log_start")), QStringLiteral("0"));
    QVERIFY(m_page->Command1[0]->isEnabled());
    QVERIFY(m_page->Frame_logging->isEnabled());

    // Check1 stores its value, and the shown path while ticked, under the
    // path's one key whatever its spelling.
    SettingsStore::setValue(QStringLiteral("Log_Filename"), QStringLiteral("stored"));
    // setChecked() signals only a change of state. Unticking first therefore also makes the tick
    // further down a change that is stored.
    m_page->Check1->setChecked(false);
    QCOMPARE(SettingsStore::value(QStringLiteral("Check1")), QStringLiteral("0"));
    // Unticking leaves the stored path alone, even though another one is shown on the page.
    QCOMPARE(SettingsStore::value(QStringLiteral("Log_Filename")), QStringLiteral("stored"));
    m_page->Check1->setChecked(true);
    QCOMPARE(SettingsStore::value(QStringLiteral("Check1")), QStringLiteral("1"));
    QCOMPARE(SettingsStore::value(QStringLiteral("Log_Filename")), logFolder() + QStringLiteral("/stop.csv"));
}

void TestPvLogging::dateAndTimeForms_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    // Four-digit years and seconds, whatever the system's short forms hold.
    QTest::newRow("en_US") << "en_US" << "5/7/2003" << "9:05:03 AM";
    // The date is padded but the hour is not, so the two forms have to follow the locale
    // separately.
    QTest::newRow("ja_JP") << "ja_JP" << "2003/05/07" << "9:05:03";
    QTest::newRow("de_DE") << "de_DE" << "07.05.2003" << "09:05:03";
}

void TestPvLogging::dateAndTimeForms()
{
    QFETCH(QString, locale);
    QFETCH(QString, date);
    QFETCH(QString, time);
    // Both functions are static and get no locale, so they can only follow the default one.
    // cleanup() sets it back for the tests that follow.
    QLocale::setDefault(QLocale(locale));
    QCOMPARE(PvLogging::dateText(Start.date()), date);
    QCOMPARE(PvLogging::timeText(Start.time()), time);
}

// Makes a main() with the application object that the widgets of the page need. The moc output is
// included after it because the class with Q_OBJECT is declared in a source file and not in a
// header.
QTEST_MAIN(TestPvLogging)
#include "tst_pvlogging.moc"
