/*
 * Checks SettingsStore, a key and text store kept in one INI file and used through static calls,
 * so the current file name is state shared by all tests. Before each row a fresh temporary folder
 * is made and the store is pointed at a file in it. Tests then set values or write the file by
 * hand, sync, switch to another file name and back or to a copy, and compare what the store, the
 * raw bytes and QSettings' own INI reader say. Raw reads and copies come after a sync, as the file
 * need not hold the values before it.
 */
#include "frame/settingsstore.h"
#include "support/fulldisk.h"

#include <QtTest>

#include <QSettings>
#include <QTemporaryDir>

class TestSettingsStore : public QObject
{
    Q_OBJECT
private slots:
    // QtTest knows this name and calls it before every test function and every data row; if it
    // fails, that row's test is not run.
    void init();
    void absentKeyGivesDefault();
    void keysIgnoreCase();
    void keysWithBlanks_data();
    void keysWithBlanks();
    void valuesAreTexts();
    void fileLayout();
    void handWrittenComma_data();
    void handWrittenComma();
    void handWrittenKeptAsRead_data();
    void handWrittenKeptAsRead();
    void everyValueReadsBackExactly_data();
    void everyValueReadsBackExactly();
    void handWrittenReadsAsQSettingsReadsIt_data();
    void handWrittenReadsAsQSettingsReadsIt();
    void fullDiskKeepsTheFileWhole_data();
    void fullDiskKeepsTheFileWhole();

private:
    // These helpers stay out of the slots section, as QtTest would run a private slot as a test.
    void reopen();
    QString readFile();
    // Replacing the pointer deletes the previous row's folder with every file in it.
    std::unique_ptr<QTemporaryDir> dir;
    // The file the store is using now. reopen moves it to a new copy, so code after a reopen must
    // use path and not a name kept from before.
    QString path;
};

void TestSettingsStore::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    path = dir->filePath(QStringLiteral("store.ini"));
    SettingsStore::setFileName(path);
}

// Reads the file afresh, as the next start does: from a copy under a new
// name, which nothing can have read before.
void TestSettingsStore::reopen()
{
    // Static, so the number goes on over all rows and a name like start3.ini comes up once in the
    // whole run.
    static int starts = 0;
    // Values set but not yet written would be missing from the copy.
    SettingsStore::sync();
    const QString copy = QFileInfo(path).absolutePath() + QStringLiteral("/start%1.ini").arg(++starts);
    QVERIFY(QFile::copy(path, copy));
    path = copy;
    SettingsStore::setFileName(path);
}

QString TestSettingsStore::readFile()
{
    // The caller sees the file as it is after pending changes are written. A file that cannot be
    // opened gives the same empty result as an empty file.
    SettingsStore::sync();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

void TestSettingsStore::absentKeyGivesDefault()
{
    QCOMPARE(SettingsStore::fileName(), path);
    QCOMPARE(SettingsStore::value(QStringLiteral("Port"), QStringLiteral("COM1")), QStringLiteral("COM1"));
    QCOMPARE(SettingsStore::value(QStringLiteral("Log_Filename")), QString());
    // A stored empty text is a value, not an absent key.
    SettingsStore::setValue(QStringLiteral("Log_Filename"), QString());
    // The default "x" would come back if the store took an empty text for an absent key.
    QCOMPARE(SettingsStore::value(QStringLiteral("Log_Filename"), QStringLiteral("x")), QString());
}

void TestSettingsStore::keysIgnoreCase()
{
    SettingsStore::setValue(QStringLiteral("Log_Filename"), QStringLiteral("C:/a.csv"));
    SettingsStore::setValue(QStringLiteral("log_Filename"), QStringLiteral("C:/b.csv"));
    QCOMPARE(SettingsStore::value(QStringLiteral("Log_Filename")), QStringLiteral("C:/b.csv"));
    QCOMPARE(SettingsStore::value(QStringLiteral("LOG_FILENAME")), QStringLiteral("C:/b.csv"));
    const QString text = readFile();
    // Two spellings of the key must leave one entry in the file; a second one would make the value
    // depend on which is read first.
    QCOMPARE(text.count(QStringLiteral("filename"), Qt::CaseInsensitive), 1);

    // Survives a fresh start on the same file.
    SettingsStore::setFileName(dir->filePath(QStringLiteral("other.ini")));
    // The other file has no such key, so nothing of the first file may show through after the
    // switch.
    QCOMPARE(SettingsStore::value(QStringLiteral("log_filename")), QString());
    SettingsStore::setFileName(path);
    QCOMPARE(SettingsStore::value(QStringLiteral("log_filename")), QStringLiteral("C:/b.csv"));
}

void TestSettingsStore::keysWithBlanks_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("otherCase");
    QTest::newRow("LogName 0") << "LogName 0" << "logname 0";
    QTest::newRow("LogName 79") << "LogName 79" << "LOGNAME 79";
    QTest::newRow("LogSetting_data 44") << "LogSetting_data 44" << "logsetting_DATA 44";
    QTest::newRow("Chname01") << "Chname01" << "CHNAME01";
}

void TestSettingsStore::keysWithBlanks()
{
    QFETCH(QString, key);
    QFETCH(QString, otherCase);
    SettingsStore::setValue(key, QStringLiteral("1"));
    SettingsStore::setValue(otherCase, QStringLiteral("0"));
    // The write under the other spelling must have replaced the first: "1" would mean two separate
    // entries, "9" that the key was not found.
    QCOMPARE(SettingsStore::value(key, QStringLiteral("9")), QStringLiteral("0"));
    // "LogName 0" is not "LogName 07" nor "LogName0".
    QCOMPARE(SettingsStore::value(key + QLatin1Char('7'), QStringLiteral("9")), QStringLiteral("9"));
    // Without its blank, "LogName 0" becomes "LogName0", a key never set, and the default "9"
    // comes back. "Chname01" has no blank to lose, so it is still the same key and gives the
    // stored "0".
    QCOMPARE(SettingsStore::value(QString(key).remove(QLatin1Char(' ')), QStringLiteral("9")),
             key.contains(QLatin1Char(' ')) ? QStringLiteral("9") : QStringLiteral("0"));
}

void TestSettingsStore::valuesAreTexts()
{
    // Texts come back exactly, whatever characters they hold.
    const QStringList values = { QStringLiteral("12"), QStringLiteral("-5"), QStringLiteral(" 1"),
                                 QStringLiteral("a, b"), QStringLiteral("@x"), QStringLiteral("C:\\Logging\\1.csv"),
                                 QStringLiteral("炉1号機"), QStringLiteral("\"q\""), QStringLiteral("a;b=c"),
                                 QStringLiteral("tab\there"), QStringLiteral("line\nend"), QStringLiteral("\x01" "1a"),
                                 QStringLiteral("") };
    // The number is padded to three digits, giving UNIT001 to UNIT013; the read below uses lower
    // case. The text of a control character followed by "1a" is a trap for hex escapes: written as
    // \x1 and then 1a, it would read back as one longer escape.
    for (int i = 0; i < values.size(); ++i)
        SettingsStore::setValue(QStringLiteral("UNIT%1").arg(i + 1, 3, 10, QLatin1Char('0')), values.at(i));
    // The values must be in the file before the store leaves it, since the loop after the switch
    // expects them there.
    SettingsStore::sync();
    SettingsStore::setFileName(dir->filePath(QStringLiteral("other.ini")));
    SettingsStore::setFileName(path);
    for (int i = 0; i < values.size(); ++i)
        QCOMPARE(SettingsStore::value(QStringLiteral("unit%1").arg(i + 1, 3, 10, QLatin1Char('0'))), values.at(i));
    // The file reads the same through QSettings' own INI format (from a
    // copy: QSettings shares what it parsed of one file between formats).
    const QString copy = dir->filePath(QStringLiteral("copy.ini"));
    QVERIFY(QFile::copy(path, copy));
    QSettings ini(copy, QSettings::IniFormat);
    for (int i = 0; i < values.size(); ++i)
        QCOMPARE(ini.value(QStringLiteral("TKV-500 Monitor/UNIT%1").arg(i + 1, 3, 10, QLatin1Char('0'))).toString(),
                 values.at(i));
}

void TestSettingsStore::fileLayout()
{
    // One INI file, the values in section "TKV-500 Monitor".
    SettingsStore::setValue(QStringLiteral("Port"), QStringLiteral("COM3"));
    SettingsStore::setValue(QStringLiteral("LogName 5"), QStringLiteral("0"));
    // QSettings opens the file by itself and sees only what has been written.
    SettingsStore::sync();
    QSettings ini(path, QSettings::IniFormat);
    // Comparing the whole list also catches values that land in a second section.
    QCOMPARE(ini.childGroups(), QStringList{ QStringLiteral("TKV-500 Monitor") });
    QCOMPARE(ini.value(QStringLiteral("TKV-500 Monitor/Port")).toString(), QStringLiteral("COM3"));
    QCOMPARE(ini.value(QStringLiteral("TKV-500 Monitor/LogName 5")).toString(), QStringLiteral("0"));
}

void TestSettingsStore::handWrittenComma_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("text");

    // QSettings' INI format takes an unquoted comma as a list separator, so "Oven,Left" would be
    // two strings there; the store has to give the text as one.
    QTest::newRow("comma") << QByteArray("Chname02=Oven,Left") << "Oven,Left";
    // Blanks around the equals sign and at the end of the line go, the one after the comma stays.
    QTest::newRow("comma and blank") << QByteArray("Chname02 = Oven, Left ") << "Oven, Left";
    QTest::newRow("trailing comma") << QByteArray("Chname02=Oven,") << "Oven,";
    QTest::newRow("key in other case") << QByteArray("CHNAME02=Oven,Left") << "Oven,Left";
    QTest::newRow("quoted") << QByteArray("Chname02=\"Oven,Left\"") << "Oven,Left";
}

void TestSettingsStore::handWrittenComma()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, text);
    {
        // The block ends the file object, which flushes and closes it, before the store is told to
        // read.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The same key stands in another section with another value, and a neighbour has a comma
        // of its own, so a search that ignores the section or the exact key finds the wrong text.
        file.write("[Other]\r\nChname02=a,b\r\n[TKV-500%20Monitor]\r\nChname01=Ch01\r\n" + line
                   + "\r\nChname03=x,y\r\n");
    }
    // init has already set this path, before the file was written. Leaving and coming back makes
    // the store take up the new content.
    SettingsStore::setFileName(dir->filePath(QStringLiteral("other.ini")));
    SettingsStore::setFileName(path);
    QCOMPARE(SettingsStore::value(QStringLiteral("Chname02")), text);
    QCOMPARE(SettingsStore::value(QStringLiteral("Chname01")), QStringLiteral("Ch01"));

    // Written back by the program, it round-trips as the same text.
    SettingsStore::setValue(QStringLiteral("Chname02"), SettingsStore::value(QStringLiteral("chname02")));
    SettingsStore::sync();
    SettingsStore::setFileName(dir->filePath(QStringLiteral("other.ini")));
    SettingsStore::setFileName(path);
    QCOMPARE(SettingsStore::value(QStringLiteral("Chname02")), text);
}

void TestSettingsStore::handWrittenKeptAsRead_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("text");

    QTest::newRow("comma") << QByteArray("Chname02=Oven,Left") << "Oven,Left";
    QTest::newRow("comma and blanks") << QByteArray("Chname02=Oven , Left") << "Oven , Left";
    QTest::newRow("quoted without need") << QByteArray("Chname02=\"Oven\"") << "Oven";
    // The file itself holds a backslash, x41, which the INI rules read as the letter A.
    QTest::newRow("hex escape") << QByteArray("Chname02=Ofen\\x41") << "OfenA";
    QTest::newRow("tab escape") << QByteArray("Chname02=Oven\\tLeft") << "Oven\tLeft";
    // This is QSettings' own marked form of a string: the text is what stands between the
    // parentheses.
    QTest::newRow("string form") << QByteArray("Chname02=@String(Oven)") << "Oven";
    QTest::newRow("UTF-8") << QByteArray("Chname02=温度 Ofené") << QString::fromUtf8("温度 Ofené");
}

void TestSettingsStore::handWrittenKeptAsRead()
{
    // A value the program did not change goes back to the file as the very
    // text it was read as, however the store would spell it itself.
    QFETCH(QByteArray, line);
    QFETCH(QString, text);
    // This section is foreign to the store. Its unquoted comma and blank line show whether it is
    // copied through or parsed and spelled anew.
    const QByteArray other = "[Other]\nA=x,y\n\n";
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(other + "[TKV-500%20Monitor]\n" + line + "\nPort=COM1\n");
    }
    SettingsStore::setFileName(dir->filePath(QStringLiteral("other.ini")));
    SettingsStore::setFileName(path);
    QCOMPARE(SettingsStore::value(QStringLiteral("Chname02")), text);
    // Another value changes and the file is written; the same text set
    // again is no change.
    SettingsStore::setValue(QStringLiteral("Port"), QStringLiteral("COM2"));
    SettingsStore::setValue(QStringLiteral("Chname02"), text);
    const QString written = readFile();
    // The check is on bytes, not on meaning: Chname02="Oven" must keep its needless quotes, and
    // Ofen\x41 must not turn into OfenA.
    QVERIFY2(written.contains(QString::fromUtf8(line + "\n")), qPrintable(written));
    QVERIFY(written.contains(QStringLiteral("Port=COM2\n")));
    QVERIFY(written.contains(QString::fromUtf8(other)));
    SettingsStore::setFileName(dir->filePath(QStringLiteral("other.ini")));
    SettingsStore::setFileName(path);
    QCOMPARE(SettingsStore::value(QStringLiteral("Chname02")), text);
}

void TestSettingsStore::everyValueReadsBackExactly_data()
{
    QTest::addColumn<QString>("text");
    // Unicode counts this character as a space, so QString::trimmed would remove it. Only blanks
    // and tabs of plain ASCII may be dropped around an INI value, and a stored text must protect
    // even those.
    QTest::newRow("full-width space at the end") << QStringLiteral("炉1号機\u3000");
    QTest::newRow("Japanese padded with full-width spaces") << QStringLiteral("\u3000温度\u3000");
    QTest::newRow("no-break spaces around") << QStringLiteral("\u00a0Oven\u00a0");
    QTest::newRow("em space and ideographic space") << QStringLiteral("\u2003Ofen\u3000\u2003");
    QTest::newRow("blanks around") << QStringLiteral("  Oven  ");
    QTest::newRow("tabs around") << QStringLiteral("\tOven\t");
    QTest::newRow("semicolon") << QStringLiteral("a;b");
    // At the start of an unquoted value a semicolon opens a comment, so the text must be quoted or
    // escaped to survive.
    QTest::newRow("leading semicolon") << QStringLiteral("; not a comment");
    QTest::newRow("hash") << QStringLiteral("#1 oven");
    QTest::newRow("equals") << QStringLiteral("a=b");
    // The backslash at the end matters most: left single, it would join the next line to this one.
    QTest::newRow("backslashes") << QStringLiteral("C:\\Logging\\1.csv\\");
    QTest::newRow("quotes") << QStringLiteral("\"Oven\" 'Left'");
    QTest::newRow("brackets") << QStringLiteral("[TKV-500 Monitor]");
    QTest::newRow("comma") << QStringLiteral("Oven, Left");
    // QSettings writes an invalid value in just this form, so a text that looks like it must be
    // escaped or it reads back as no value.
    QTest::newRow("at sign") << QStringLiteral("@Invalid()");
    QTest::newRow("Cyrillic and Greek") << QStringLiteral("Печь Ω");
    QTest::newRow("empty") << QString();
}

void TestSettingsStore::everyValueReadsBackExactly()
{
    // What the program stores reads back as it was, after a new start and
    // through QSettings' own INI reader, and a start that stores it again
    // changes no byte of the file.
    QFETCH(QString, text);
    SettingsStore::setValue(QStringLiteral("Chname01"), text);
    SettingsStore::setValue(QStringLiteral("Port"), QStringLiteral("COM1"));
    SettingsStore::sync();
    reopen();
    // The default is not empty, so the empty row fails if its key was not stored at all.
    QCOMPARE(SettingsStore::value(QStringLiteral("Chname01"), QStringLiteral("default")), text);
    const QString written = readFile();

    // Setting a value to what it already is, and Port to another and back, ends in the state the
    // file was in. Equal bytes then show that the store spells and orders its entries the same way
    // each time.
    SettingsStore::setValue(QStringLiteral("Chname01"), SettingsStore::value(QStringLiteral("Chname01")));
    SettingsStore::setValue(QStringLiteral("Port"), QStringLiteral("COM2"));
    SettingsStore::setValue(QStringLiteral("Port"), QStringLiteral("COM1"));
    QCOMPARE(readFile(), written);

    // From a copy: QSettings shares what it parsed of one file.
    const QString copy = dir->filePath(QStringLiteral("copy.ini"));
    // QFile::copy does not overwrite, which is no trouble here as each row has a new folder.
    QVERIFY(QFile::copy(path, copy));
    QSettings ini(copy, QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("TKV-500 Monitor/Chname01"), QStringLiteral("default")).toString(), text);
}

void TestSettingsStore::handWrittenReadsAsQSettingsReadsIt_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("text");

    // The blank in the section name is written as %20 in the file, while QSettings and the checks
    // use the plain name.
    const QByteArray section = "[TKV-500%20Monitor]\n";
    // Whatever follows the closing bracket must not spoil the section name, or the keys below
    // would fall into another section.
    QTest::newRow("header with a comment") << QByteArray("[TKV-500%20Monitor] ; main\nChname01=Oven\n") << "Oven";
    QTest::newRow("header with blanks") << QByteArray("  [TKV-500%20Monitor]\t\nChname01=Oven\n") << "Oven";
    QTest::newRow("CR LF") << QByteArray("[TKV-500%20Monitor]\r\nChname01=Oven\r\n") << "Oven";
    // Blanks and tabs go at both ends, the blank inside the text stays.
    QTest::newRow("blanks and tabs around") << section + "Chname01 \t= \t Oven Left \t\n" << "Oven Left";
    QTest::newRow("full-width space at the end") << section + "Chname01=炉1号機\u3000\n"
                                                  << QStringLiteral("炉1号機\u3000");
    // Trimming from the right has to stop at the full-width space: the ASCII blank, the tab and
    // the line end go, the wide one is part of the text.
    QTest::newRow("full-width space, then blanks") << section + "Chname01 = \u3000温度\u3000 \t\n"
                                                    << QStringLiteral("\u3000温度\u3000");
    QTest::newRow("no-break spaces") << section + "Chname01=\u00a0Oven\u00a0\n" << QStringLiteral("\u00a0Oven\u00a0");
    QTest::newRow("quoted blanks") << section + "Chname01=\" Oven \"\n" << " Oven ";
    QTest::newRow("hash") << section + "Chname01=#1\n" << "#1";
    QTest::newRow("bracket") << section + "Chname01=[x\n" << "[x";
}

void TestSettingsStore::handWrittenReadsAsQSettingsReadsIt()
{
    // A hand-written file reads to the store as it reads to QSettings' own
    // INI reader; once the store has written it, it still does, the values
    // in their section.
    QFETCH(QByteArray, file);
    QFETCH(QString, text);
    // The first pass reads the file as written by hand. The second changes Port, so that the store
    // writes the file itself, and asks the same questions again.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 0) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Port goes after the row's bytes and so into its section; a row must therefore end
            // inside that section and with a line end.
            f.write("[Other]\nChname01=other\n" + file + "Port=COM3\n");
        } else {
            SettingsStore::setValue(QStringLiteral("Port"), QStringLiteral("COM4"));
            SettingsStore::sync();
        }
        // In the first pass nothing has been set, so the test relies on the sync inside reopen
        // leaving the hand-written file alone.
        reopen();
        QCOMPARE(SettingsStore::value(QStringLiteral("Chname01")), text);
        QCOMPARE(SettingsStore::value(QStringLiteral("Port")), pass == 0 ? "COM3" : "COM4");
        // Each pass needs its own name, as QFile::copy refuses one that exists.
        const QString copy = dir->filePath(QStringLiteral("copy%1.ini").arg(pass));
        QVERIFY(QFile::copy(path, copy));
        QSettings ini(copy, QSettings::IniFormat);
        QCOMPARE(ini.value(QStringLiteral("TKV-500 Monitor/Chname01")).toString(), text);
        QCOMPARE(ini.value(QStringLiteral("Other/Chname01")).toString(), QStringLiteral("other"));
        // A header that was not recognised would leave its keys without a section, and QSettings
        // would list them there.
        QVERIFY(!ini.contains(QStringLiteral("General/Chname01")) && !ini.contains(QStringLiteral("Chname01")));
    }
}

void TestSettingsStore::fullDiskKeepsTheFileWhole_data()
{
    QTest::addColumn<qint64>("room");
    // The rows go from no space at all to two pages of 4096 bytes, so a write can fail at its
    // first byte or after part of the file is out.
    QTest::newRow("no room") << qint64(0);
    QTest::newRow("one free page") << qint64(4096);
    QTest::newRow("room for part of the file") << qint64(2 * 4096);
}

void TestSettingsStore::fullDiskKeepsTheFileWhole()
{
    // The settings folder fills up: the file stays whole and byte for byte,
    // what was set still reads as set, and it is written once there is
    // room again.
    QFETCH(qint64, room);
    FullDisk disk(64);
    // The skip leaves the function here, before the store has been given a path on the disk.
    if (!disk.isMounted())
        QSKIP("cannot mount a small filesystem here (needs root)");
    // From here on path is on the small disk and not in the temporary folder, so readFile and
    // reopen work there too.
    path = disk.path() + QStringLiteral("/DORVIK KELTRAN.ini");
    SettingsStore::setFileName(path);
    SettingsStore::setValue(QStringLiteral("Port"), QStringLiteral("COM3"));
    for (int ch = 1; ch <= 80; ++ch) {
        // Keys come in two countings: Chname01 to Chname80 and UNIT001 to UNIT080 from one,
        // LogName 0 to LogName 79 from zero.
        const QString number = QStringLiteral("%1").arg(ch, 2, 10, QLatin1Char('0'));
        SettingsStore::setValue(QStringLiteral("Chname") + number, QStringLiteral("Oven %1").arg(number));
        SettingsStore::setValue(QStringLiteral("LogName %1").arg(ch - 1), QStringLiteral("1"));
        SettingsStore::setValue(QStringLiteral("UNIT0") + number, QStringLiteral("%"));
        SettingsStore::setValue(QStringLiteral("LogSetting_data %1").arg(ch - 1), QStringLiteral("-1999"));
    }
    // A file larger than the room left.
    for (int i = 0; i < 150; ++i)
        SettingsStore::setValue(QStringLiteral("Other key %1").arg(i), QStringLiteral("a value of some length"));
    SettingsStore::setValue(QStringLiteral("Time_Count"), QStringLiteral("2"));
    const QString whole = readFile();
    // The file must exceed the free room with some margin, or the write would succeed and the test
    // prove nothing. For the largest row that is more than 8192 + 1024 = 9216 bytes.
    QVERIFY2(whole.toUtf8().size() > room + 1024, qPrintable(QString::number(whole.toUtf8().size())));
    // The disk is filled only after the first complete write, which gives the state that must
    // survive.
    QVERIFY(disk.fill(room));

    SettingsStore::setValue(QStringLiteral("Port"), QStringLiteral("COM5"));
    SettingsStore::setValue(QStringLiteral("Chname80"), QStringLiteral("Oven"));
    // readFile syncs first, so this is where the write fails. A store that emptied the file and
    // then wrote into it would leave a shortened one.
    QCOMPARE(readFile(), whole);
    // Hidden files are listed as well, so a temporary file left by the failed write shows up as a
    // third name.
    QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{ QStringLiteral("DORVIK KELTRAN.ini"), QStringLiteral("filler") }));

    // The change that could not be written is still held by the store and must be what it answers.
    QCOMPARE(SettingsStore::value(QStringLiteral("Port")), QStringLiteral("COM5"));
    // A new start on the full disk reads every value as stored.
    SettingsStore::setFileName(dir->filePath(QStringLiteral("other.ini")));
    // Leaving the file is another chance for a write to go wrong, so the bytes are compared once
    // more; readFile reads path, not the store's current file.
    QCOMPARE(readFile(), whole);
    SettingsStore::setFileName(path);
    // Only values left alone since the disk was filled are checked here. Time_Count was the last
    // one set before that.
    QCOMPARE(SettingsStore::value(QStringLiteral("Time_Count")), QStringLiteral("2"));
    QCOMPARE(SettingsStore::value(QStringLiteral("Chname79")), QStringLiteral("Oven 79"));

    // Room has to come first: the sync writes the whole file, and reopen puts its copy on the same
    // disk.
    disk.release();
    SettingsStore::setValue(QStringLiteral("Port"), QStringLiteral("COM6"));
    SettingsStore::sync();
    reopen();
    QCOMPARE(SettingsStore::value(QStringLiteral("Port")), QStringLiteral("COM6"));
    QCOMPARE(SettingsStore::value(QStringLiteral("Time_Count")), QStringLiteral("2"));
    // The store must stop using a file on the small disk before disk is destroyed at the end of
    // this function.
    SettingsStore::setFileName(dir->filePath(QStringLiteral("other.ini")));
}

// No application object is made, so there is no event loop to write later; the tests depend on
// sync doing the work at once.
QTEST_APPLESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
