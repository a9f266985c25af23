/*
 * Feeds status words and direct writes to the alarm history, then compares what lands in the grid,
 * in the ring copy in the shared data model and in the quoted text file. These stores are global,
 * so init() resets them and sets HistFile before each test; tests that need another file change
 * HistFile afterwards. Messages go to a handler installed once, which collects them in m_messages.
 * A failed write is told from the event loop, so tests run processEvents() before they count.
 * fileLines() and fields() parse the file back strictly, so a damaged line shows up as a failed
 * comparison.
 */
#include "frame/alarmhistory.h"
#include "frame/channelnames.h"
#include "frame/datamodel.h"
#include "frame/historygrid.h"
#include "frame/prompt.h"
#include "frame/restext.h"
#include "frame/settingsstore.h"
#include "support/fulldisk.h"
#include "support/quotedmessages.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// Qt Test calls init() and cleanup() around every data row as well as every plain test, so the
// rows of a table do not build on each other's entries.
class TestAlarmHistory : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void alarmEdges_data();
    void alarmEdges();
    void autoTuningEnd();
    void eventTexts_data();
    void eventTexts();
    void entryDateAndTime();
    void ringWraps();
    void unwritableFileToldOnce();
    void fullDiskLeavesNoPartialLine();
    void quoteInNameDoubled();
    void channelNames();
    void headerOfNewFileAndAppend();
    void runFileName_data();
    void runFileName();
    void textsIgnoreLocale_data();
    void textsIgnoreLocale();

private:
    // initTestCase() makes the History folder but not the file, and init() deletes the file, so it
    // exists only once a test has written to it.
    QString historyPath() const { return m_dir.path() + QStringLiteral("/History/His_test.txt"); }
    // The file's lines; every line must end in CR LF.
    QStringList fileLines() const { return fileLines(historyPath()); }
    static QStringList fileLines(const QString &path);
    static QStringList fields(const QString &line);

    QTemporaryDir m_dir;
    // In order of arrival; emptied by init().
    QList<Prompt::Message> m_messages;
};

void TestAlarmHistory::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("History")));
    setResTextLanguage(ResLanguage::English);
    // The handler stays in place for the whole run, so it collects into a member and not into
    // anything local to one test.
    Prompt::answerMessages([this](const Prompt::Message &m) {
        m_messages << m;
        return QMessageBox::Ok;
    });
}

void TestAlarmHistory::init()
{
    // HistFile is part of the shared data, so it is set after this reset.
    resetShared();
    AlarmHistory::reset();
    QFile::remove(historyPath());
    // Channel names stored by one test would otherwise turn up in the entries of the next.
    QFile::remove(m_dir.path() + QStringLiteral("/settings.ini"));
    SettingsStore::setFileName(m_dir.path() + QStringLiteral("/settings.ini"));
    shared().HistFile = historyPath();
    m_messages.clear();
}

void TestAlarmHistory::cleanup()
{
    // A message still waiting must not reach the next test.
    QCoreApplication::processEvents();
}

// A file that cannot be opened and an empty one both give an empty list. A last line without its
// CR LF gives a single marker text, which makes the line counts and field checks of the callers
// fail.
QStringList TestAlarmHistory::fileLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    if (text.isEmpty())
        return {};
    if (!text.endsWith(QLatin1String("\r\n")))
        return { QStringLiteral("<no CR LF at the end>") };
    // The text ends in CR LF, so the split leaves an empty piece at the end: "a\r\nb\r\n" gives
    // "a", "b" and "". That piece is no line and is dropped.
    QStringList lines = text.split(QLatin1String("\r\n"));
    lines.removeLast();
    return lines;
}

// Splits a line of quoted fields, undoing doubled quotes; an invalid line
// gives an empty list.
QStringList TestAlarmHistory::fields(const QString &line)
{
    // Group 1 is the field's content with its quotes still doubled; group 2 is the comma after it,
    // or empty at the end of the line. A comma between the quotes belongs to group 1 and does not
    // split the field.
    static const QRegularExpression field(QStringLiteral("^\"((?:[^\"]|\"\")*)\"(,|$)"));
    QStringList result;
    QString rest = line;
    while (!rest.isEmpty()) {
        const QRegularExpressionMatch m = field.match(rest);
        if (!m.hasMatch())
            return {};
        result << m.captured(1).replace(QLatin1String("\"\""), QLatin1String("\""));
        rest = rest.mid(m.capturedLength());
        // The $ also matches just before a final line feed, so an end was found here although a
        // character is left over; such a line is invalid.
        if (m.captured(2).isEmpty() && !rest.isEmpty())
            return {};
    }
    return result;
}

void TestAlarmHistory::alarmEdges_data()
{
    // Each word is one read of the channel's status, starting from the state after the reset;
    // texts holds the numbers of the expected entries in order.
    QTest::addColumn<QList<int>>("words");
    QTest::addColumn<QList<int>>("texts");

    const int a1 = StAlarm1, a2 = StAlarm2, over = StOverscale, under = StUnderscale;
    QTest::newRow("alarm 1 on, then off") << QList<int>{ a1, 0 } << QList<int>{ 400, 401 };
    QTest::newRow("steady alarm 2 makes one entry") << QList<int>{ a2, a2, a2 } << QList<int>{ 402 };
    // An alarm that comes and goes between two reads leaves two equal words, so there is no edge
    // to record.
    QTest::newRow("on and off between reads") << QList<int>{ 0, 0 } << QList<int>{};
    QTest::newRow("alarm 1 and overscale at once")
            << QList<int>{ a1 | over } << QList<int>{ 400, 408 };
    // Within one read the entries follow a fixed order: alarm 1, alarm 2, overscale, underscale.
    // The text for off is one number above the text for on.
    QTest::newRow("all four on, then all off")
            << QList<int>{ a1 | a2 | over | under, 0 }
            << QList<int>{ 400, 402, 408, 410, 401, 403, 409, 411 };
    // The second read changes two bits. Overscale comes first in the order, so its on entry (408)
    // stands before the off entry of underscale (411).
    QTest::newRow("underscale to overscale")
            << QList<int>{ under, over } << QList<int>{ 410, 408, 411 };
    // The second word, 0, checks that these bits make no entry when they go off either.
    QTest::newRow("other bits make none")
            << QList<int>{ StOut1 | StOut2 | 0x0040 | 0x0080 | StProgRun | StProgMode | StReread, 0 }
            << QList<int>{};
}

void TestAlarmHistory::alarmEdges()
{
    QFETCH(QList<int>, words);
    QFETCH(QList<int>, texts);
    // Channels count from 0 and their default names from 1, so channel 3 appears as Ch04.
    const int ch = 3;
    DataModel &d = shared();
    for (int word : words) {
        d.ChStatus[ch] = qint16(word);
        AlarmHistory::AlarmChk(ch);
    }

    const HistoryGrid *g = AlarmHistory::grid();
    const QStringList lines = fileLines();
    QCOMPARE(lines.size(), texts.size());
    // HistRow is the row the next entry will take. It starts at 1, so two entries leave it at 3.
    QCOMPARE(int(d.HistRow), texts.size() + 1);
    for (int i = 0; i < texts.size(); ++i) {
        const int row = i + 1;
        QCOMPARE(g->cell(row, 2), QStringLiteral("Ch04"));
        QCOMPARE(g->cell(row, 3), quotedEnglish(texts.at(i)));
        // The ring copy is indexed column first, the grid row first.
        for (int c = 0; c < 4; ++c)
            QCOMPARE(d.HistText[c][row], g->cell(row, c));
        // Column 0, the date, is not in the file, so its three fields match columns 1 to 3.
        QCOMPARE(fields(lines.at(i)), (QStringList{ g->cell(row, 1), g->cell(row, 2), g->cell(row, 3) }));
    }
    QVERIFY(g->cell(texts.size() + 1, 0).isEmpty());
    QVERIFY(m_messages.isEmpty());
}

// AlarmChk() also watches the StATRun bit. When the bit goes from set to clear, item 11 of that
// channel becomes 0, with no history entry.
void TestAlarmHistory::autoTuningEnd()
{
    const int ch = 7;
    DataModel &d = shared();
    d.ChStatus[ch] = StATRun;
    AlarmHistory::AlarmChk(ch);
    QCOMPARE(d.Para[ch][11], qint16(0));   // starting changes nothing

    // Set by hand, so that the 0 expected further down can only come from the falling edge.
    d.Para[ch][11] = 1;
    AlarmHistory::AlarmChk(ch);
    QCOMPARE(d.Para[ch][11], qint16(1));   // still running

    d.ChStatus[ch] = 0;
    AlarmHistory::AlarmChk(ch);
    QCOMPARE(d.Para[ch][11], qint16(0));
    QCOMPARE(d.Para[ch - 1][11], qint16(0));
    QCOMPARE(d.HistRow, qint16(1));
    QVERIFY(fileLines().isEmpty());

    d.Para[ch][11] = 1;   // no edge: stays
    AlarmHistory::AlarmChk(ch);
    QCOMPARE(d.Para[ch][11], qint16(1));
}

void TestAlarmHistory::eventTexts_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("text");   // 0: the empty text

    QTest::newRow("Alarm1 on") << "Alarm1" << true << 400;
    QTest::newRow("Alarm1 off") << "Alarm1" << false << 401;
    QTest::newRow("Alarm2 on") << "Alarm2" << true << 402;
    QTest::newRow("Alarm2 off") << "Alarm2" << false << 403;
    QTest::newRow("UPS on") << "UPS" << true << 408;
    QTest::newRow("UPS off") << "UPS" << false << 409;
    QTest::newRow("DOWNS on") << "DOWNS" << true << 410;
    QTest::newRow("DOWNS off") << "DOWNS" << false << 411;
    // NAK and CHKSUM have one text each, whatever the on flag says.
    QTest::newRow("NAK on") << "NAK" << true << 412;
    QTest::newRow("NAK off") << "NAK" << false << 412;
    QTest::newRow("CHKSUM on") << "CHKSUM" << true << 413;
    QTest::newRow("CHKSUM off") << "CHKSUM" << false << 413;
    QTest::newRow("letter case counts") << "nak" << false << 0;
    QTest::newRow("unknown kind") << "Other" << true << 0;
}

// A kind that is not known still makes a full entry with the channel's name; just its text is
// empty.
void TestAlarmHistory::eventTexts()
{
    QFETCH(QString, kind);
    QFETCH(bool, on);
    QFETCH(int, text);
    const QString expected = text ? quotedEnglish(text) : QString();

    AlarmHistory::History_Write(kind, 5, on);
    QCOMPARE(AlarmHistory::grid()->cell(1, 2), QStringLiteral("Ch06"));
    QCOMPARE(AlarmHistory::grid()->cell(1, 3), expected);
    const QStringList lines = fileLines();
    QCOMPARE(lines.size(), 1);
    // The fallback keeps a line that could not be parsed from passing as one with an empty text.
    QCOMPARE(fields(lines.at(0)).value(2, QStringLiteral("<missing>")), expected);
    // Checked on the raw line: an empty text still gets its pair of quotes, so the line keeps
    // three fields.
    if (!text)
        QVERIFY(lines.at(0).endsWith(QLatin1String(",\"\"")));
}

void TestAlarmHistory::entryDateAndTime()
{
    // Two clock readings enclose the entry, whose own time the test cannot know. If midnight falls
    // between them, either date is right.
    const QDateTime before = QDateTime::currentDateTime();
    AlarmHistory::History_Write(QStringLiteral("CHKSUM"), 0, false);
    const QDateTime after = QDateTime::currentDateTime();

    const HistoryGrid *g = AlarmHistory::grid();
    const QString date = g->cell(1, 0);
    QVERIFY2(date == AlarmHistory::dateText(before.date()) || date == AlarmHistory::dateText(after.date()),
             qPrintable(date));
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}/\\d\\d/\\d\\d$")).match(date).hasMatch(),
             qPrintable(date));
    const QString time = g->cell(1, 1);
    QVERIFY2(QRegularExpression(QStringLiteral("^(0[1-9]|1[0-2]):[0-5]\\d:[0-5]\\d (AM|PM)$"))
                     .match(time).hasMatch(), qPrintable(time));
    // Parsed with the C locale, so that AM and PM are understood whatever the machine's language.
    const QTime parsed = QLocale::c().toTime(time, QStringLiteral("hh:mm:ss AP"));
    // The entry shows whole seconds. Started at 10:00:00.700, it reads 10:00:00 and would seem to
    // lie before the start, so the milliseconds are taken off.
    const QTime from = before.time().addMSecs(-before.time().msec());
    // After a change of day the times cannot be compared, so the range is checked just within one
    // day.
    QVERIFY(after.date() != before.date() || (parsed >= from && parsed <= after.time()));
    // The file carries the time, not the date.
    QCOMPARE(fields(fileLines().value(0)).value(0), time);
}

// The ring has 100 rows, numbered from 1, and the grid blanks the row after the newest entry.
// Entry 100 therefore clears row 101 and sends HistRow back to 1, and entry 101 overwrites row 1
// and blanks row 2.
void TestAlarmHistory::ringWraps()
{
    DataModel &d = shared();
    HistoryGrid *g = AlarmHistory::grid();
    // Without this text the row would be empty anyway, and the check below would not show that
    // entry 100 clears it.
    g->setCell(101, 0, QStringLiteral("stale"));
    for (int i = 0; i < 100; ++i)
        AlarmHistory::History_Write(QStringLiteral("NAK"), i % 80, false);
    QCOMPARE(g->cell(100, 2), QStringLiteral("Ch20"));   // entry 100: channel 19
    for (int c = 0; c < 4; ++c)
        QVERIFY(g->cell(101, c).isEmpty());
    QCOMPARE(d.HistRow, qint16(1));

    AlarmHistory::History_Write(QStringLiteral("NAK"), 100 % 80, false);
    QCOMPARE(g->cell(1, 2), QStringLiteral("Ch21"));
    QCOMPARE(d.HistText[2][1], QStringLiteral("Ch21"));
    for (int c = 0; c < 4; ++c)
        QVERIFY(g->cell(2, c).isEmpty());
    // The ring copy keeps entry 2, the oldest still kept.
    QCOMPARE(d.HistText[2][2], QStringLiteral("Ch02"));
    // The blanking stops after one row: entry 3 is still in the grid.
    QCOMPARE(g->cell(3, 2), QStringLiteral("Ch03"));
    QCOMPARE(d.HistRow, qint16(2));

    const QStringList lines = fileLines();
    // The file is no ring; it keeps all 101 entries.
    QCOMPARE(lines.size(), 101);
    for (int i = 0; i < 101; ++i)
        QCOMPARE(fields(lines.at(i)).value(1), ChannelNames::name(i % 80));
}

void TestAlarmHistory::unwritableFileToldOnce()
{
    DataModel &d = shared();
    // Nothing creates this folder, so every write to the file fails.
    const QString missing = m_dir.path() + QStringLiteral("/NoFolder/His_test.txt");
    d.HistFile = missing;
    for (int i = 0; i < 3; ++i)
        AlarmHistory::History_Write(QStringLiteral("Alarm1"), i, true);
    // The entry returns at once; the message follows from the event loop.
    QVERIFY(m_messages.isEmpty());
    QCoreApplication::processEvents();
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages.at(0).text, quotedEnglish(414));
    QCOMPARE(m_messages.at(0).buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // A failed file write does not hold up the rest: three entries took rows 1 to 3.
    QCOMPARE(d.HistRow, qint16(4));
    QCOMPARE(AlarmHistory::grid()->cell(3, 2), QStringLiteral("Ch03"));
    QCOMPARE(d.HistText[2][3], QStringLiteral("Ch03"));

    // The failure has been told already, so a further one stays silent even after the event loop
    // has run.
    AlarmHistory::History_Write(QStringLiteral("Alarm1"), 3, true);
    QCoreApplication::processEvents();
    QCOMPARE(m_messages.size(), 1);

    // A line written in between makes the next failure told again.
    d.HistFile = historyPath();
    AlarmHistory::History_Write(QStringLiteral("Alarm1"), 4, true);
    d.HistFile = missing;
    AlarmHistory::History_Write(QStringLiteral("Alarm1"), 5, true);
    AlarmHistory::History_Write(QStringLiteral("Alarm1"), 6, true);
    QCoreApplication::processEvents();
    QCOMPARE(m_messages.size(), 2);
    QCOMPARE(fileLines().size(), 1);
    // All seven entries took a row, 3 + 1 + 1 + 2, although one alone reached a file.
    QCOMPARE(d.HistRow, qint16(8));
    QVERIFY(!QFile::exists(missing));
}

void TestAlarmHistory::fullDiskLeavesNoPartialLine()
{
    FullDisk disk;
    if (!disk.isMounted())
        QSKIP("cannot mount a small filesystem here (needs root)");
    DataModel &d = shared();
    d.HistFile = disk.path() + QStringLiteral("/His_test.txt");
    // Written while there is still room, so that the file exists with its two header lines before
    // the disk fills up.
    QVERIFY(AlarmHistory::writeHeader(d.HistFile, QDateTime::currentDateTime()));
    QVERIFY(disk.fill());

    // Alarms until the disk takes no more: told once, every line whole.
    int entries = 0;
    // The entry that fails is counted too, as the condition is tested after the increment. If the
    // third one fails, entries is 3 and two lines were written. The limit of 1000 ends the loop if
    // no failure is ever told.
    for (; entries < 1000 && m_messages.isEmpty(); ++entries) {
        AlarmHistory::History_Write(QStringLiteral("Alarm1"), entries % ChannelCount, entries % 2 == 0);
        QCoreApplication::processEvents();
    }
    // Fails as well, on the same full disk, and must not bring a second message.
    AlarmHistory::History_Write(QStringLiteral("Alarm2"), 1, true);
    QCoreApplication::processEvents();
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages.at(0).text, quotedEnglish(414));

    // Two header lines and every entry before the one that failed.
    const auto checkLines = [&d](int expected) {
        // A failed check leaves the lambda but not the test, which goes on and still counts as
        // failed.
        const QStringList lines = fileLines(d.HistFile);
        QCOMPARE(lines.size(), expected);
        for (const QString &line : lines)
            QVERIFY2(fields(line).size() == 3, qPrintable(line));
    };
    checkLines(2 + entries - 1);

    // Room again: the next line is written whole, on a line of its own.
    disk.release();
    // Adds one line to the 2 + entries - 1 that were there. Had the failed write left a part
    // behind, this line would be joined to it and would not parse into three fields.
    AlarmHistory::History_Write(QStringLiteral("DOWNS"), 2, true);
    checkLines(2 + entries);
    QVERIFY(fileLines(d.HistFile).last().endsWith(QLatin1String(",\"PV is in underscale.\"")));
}

void TestAlarmHistory::quoteInNameDoubled()
{
    AlarmHistory::History_Write(QStringLiteral("UPS"), 2, true);
    // The key carries the channel number from 1 in two digits, so Chname03 is channel 2. The name
    // has quotes and a comma, the two characters that could break up a line.
    SettingsStore::setValue(QStringLiteral("Chname03"), QStringLiteral("Tank \"B\","));
    AlarmHistory::History_Write(QStringLiteral("UPS"), 2, false);

    const HistoryGrid *g = AlarmHistory::grid();
    QCOMPARE(g->cell(1, 2), QStringLiteral("Ch03"));   // earlier rows keep the old name
    QCOMPARE(g->cell(2, 2), QStringLiteral("Tank \"B\","));
    const QStringList lines = fileLines();
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines.at(1).contains(QLatin1String(",\"Tank \"\"B\"\",\",")), qPrintable(lines.at(1)));
    QCOMPARE(fields(lines.at(1)).value(1), QStringLiteral("Tank \"B\","));
}

void TestAlarmHistory::channelNames()
{
    // Entries take the channel's name by the channel-name rule: the default
    // name, or the stored text whatever the key's letter case.
    AlarmHistory::History_Write(QStringLiteral("NAK"), 9, false);
    SettingsStore::setValue(QStringLiteral("CHNAME10"), QStringLiteral("Oven"));
    AlarmHistory::History_Write(QStringLiteral("NAK"), 9, false);
    // The last channel, index 79.
    AlarmHistory::History_Write(QStringLiteral("NAK"), 79, false);

    const HistoryGrid *g = AlarmHistory::grid();
    const QStringList expected = { QStringLiteral("Ch10"), QStringLiteral("Oven"), QStringLiteral("Ch80") };
    const QStringList lines = fileLines();
    QCOMPARE(lines.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(g->cell(i + 1, 2), expected.at(i));
        QCOMPARE(fields(lines.at(i)).value(1), expected.at(i));
    }
}

void TestAlarmHistory::headerOfNewFileAndAppend()
{
    const QDateTime start(QDate(2006, 3, 7), QTime(9, 5));
    // Compared byte for byte, which also fixes the spaces and the CR LF ends.
    const QByteArray header = "\"TKV-500 Alarm history\",\"    Data  : \",\"2006/03/07\"\r\n"
                              "\"Time\",\"Channel\",\"Contain\"\r\n";
    QVERIFY(AlarmHistory::writeHeader(historyPath(), start));
    QFile file(historyPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), header);
    file.close();

    AlarmHistory::History_Write(QStringLiteral("NAK"), 0, false);
    // A second start within the same minute keeps what the first wrote.
    QVERIFY(AlarmHistory::writeHeader(historyPath(), start));
    const QStringList lines = fileLines();
    // writeHeader() appends to a file that exists: 2 header lines, 1 entry and 2 header lines
    // again.
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines.mid(3).join(QLatin1String("\r\n")).toUtf8() + "\r\n", header);

    // Unlike a failed entry, a failed header is reported by the return value alone, with no
    // message.
    QVERIFY(!AlarmHistory::writeHeader(m_dir.path() + QStringLiteral("/NoFolder/His.txt"), start));
    QCoreApplication::processEvents();
    QVERIFY(m_messages.isEmpty());
}

void TestAlarmHistory::runFileName_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QString>("name");
    QTest::newRow("no leading zeros") << QDateTime(QDate(2006, 3, 7), QTime(9, 5))
                                      << "/prog/History/His_2006_3_7_9_5.txt";
    // The seconds are not part of the name, so runs started within the same minute share a file.
    QTest::newRow("two digits") << QDateTime(QDate(2006, 12, 25), QTime(23, 59, 59))
                                << "/prog/History/His_2006_12_25_23_59.txt";
    QTest::newRow("midnight") << QDateTime(QDate(2010, 1, 1), QTime(0, 0))
                              << "/prog/History/His_2010_1_1_0_0.txt";
}

void TestAlarmHistory::runFileName()
{
    QFETCH(QDateTime, start);
    QFETCH(QString, name);
    QCOMPARE(AlarmHistory::runFileName(QStringLiteral("/prog"), start), name);
}

void TestAlarmHistory::textsIgnoreLocale_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("text");
    // The 12-hour clock has no hour 0: five past midnight is 12:05 AM, and noon is 12 PM.
    QTest::newRow("morning") << QTime(9, 12, 44) << "09:12:44 AM";
    QTest::newRow("after midnight") << QTime(0, 5, 0) << "12:05:00 AM";
    QTest::newRow("noon") << QTime(12, 0, 0) << "12:00:00 PM";
    QTest::newRow("evening") << QTime(23, 59, 59) << "11:59:59 PM";
}

void TestAlarmHistory::textsIgnoreLocale()
{
    QFETCH(QTime, time);
    QFETCH(QString, text);
    // A default-constructed QLocale is a copy of the current default, which the loop replaces and
    // the last line puts back.
    const QLocale saved;
    for (const QLocale &locale : { QLocale(QLocale::German), QLocale(QLocale::Japanese), QLocale::c() }) {
        QLocale::setDefault(locale);
        QCOMPARE(AlarmHistory::timeText(time), text);
        QCOMPARE(AlarmHistory::dateText(QDate(2006, 3, 7)), QStringLiteral("2006/03/07"));
    }
    QLocale::setDefault(saved);
}

QTEST_MAIN(TestAlarmHistory)
#include "tst_alarmhistory.moc"
