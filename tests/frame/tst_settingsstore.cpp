#include "frame/settingsstore.h"

#include <QtTest>

#include <QSettings>
#include <QTemporaryDir>

class TestSettingsStore : public QObject
{
    Q_OBJECT
private slots:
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

private:
    QString readFile();
    std::unique_ptr<QTemporaryDir> dir;
    QString path;
};

void TestSettingsStore::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    path = dir->filePath(QStringLiteral("store.ini"));
    SettingsStore::setFileName(path);
}

QString TestSettingsStore::readFile()
{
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
    QCOMPARE(SettingsStore::value(QStringLiteral("Log_Filename"), QStringLiteral("x")), QString());
}

void TestSettingsStore::keysIgnoreCase()
{
    SettingsStore::setValue(QStringLiteral("Log_Filename"), QStringLiteral("C:/a.csv"));
    SettingsStore::setValue(QStringLiteral("log_Filename"), QStringLiteral("C:/b.csv"));
    QCOMPARE(SettingsStore::value(QStringLiteral("Log_Filename")), QStringLiteral("C:/b.csv"));
    QCOMPARE(SettingsStore::value(QStringLiteral("LOG_FILENAME")), QStringLiteral("C:/b.csv"));
    const QString text = readFile();
    QCOMPARE(text.count(QStringLiteral("filename"), Qt::CaseInsensitive), 1);

    // Survives a fresh start on the same file.
    SettingsStore::setFileName(dir->filePath(QStringLiteral("other.ini")));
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
    QCOMPARE(SettingsStore::value(key, QStringLiteral("9")), QStringLiteral("0"));
    // "LogName 0" is not "LogName 07" nor "LogName0".
    QCOMPARE(SettingsStore::value(key + QLatin1Char('7'), QStringLiteral("9")), QStringLiteral("9"));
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
    for (int i = 0; i < values.size(); ++i)
        SettingsStore::setValue(QStringLiteral("UNIT%1").arg(i + 1, 3, 10, QLatin1Char('0')), values.at(i));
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
    SettingsStore::sync();
    QSettings ini(path, QSettings::IniFormat);
    QCOMPARE(ini.childGroups(), QStringList{ QStringLiteral("TKV-500 Monitor") });
    QCOMPARE(ini.value(QStringLiteral("TKV-500 Monitor/Port")).toString(), QStringLiteral("COM3"));
    QCOMPARE(ini.value(QStringLiteral("TKV-500 Monitor/LogName 5")).toString(), QStringLiteral("0"));
}

void TestSettingsStore::handWrittenComma_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("text");

    QTest::newRow("comma") << QByteArray("Chname02=Oven,Left") << "Oven,Left";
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
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Other]\r\nChname02=a,b\r\n[TKV-500%20Monitor]\r\nChname01=Ch01\r\n" + line
                   + "\r\nChname03=x,y\r\n");
    }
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
    QTest::newRow("hex escape") << QByteArray("Chname02=Ofen\\x41") << "OfenA";
    QTest::newRow("tab escape") << QByteArray("Chname02=Oven\\tLeft") << "Oven\tLeft";
    QTest::newRow("string form") << QByteArray("Chname02=@String(Oven)") << "Oven";
    QTest::newRow("UTF-8") << QByteArray("Chname02=温度 Ofené") << QString::fromUtf8("温度 Ofené");
}

void TestSettingsStore::handWrittenKeptAsRead()
{
    // A value the program did not change goes back to the file as the very
    // text it was read as, however the store would spell it itself.
    QFETCH(QByteArray, line);
    QFETCH(QString, text);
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
    QVERIFY2(written.contains(QString::fromUtf8(line + "\n")), qPrintable(written));
    QVERIFY(written.contains(QStringLiteral("Port=COM2\n")));
    QVERIFY(written.contains(QString::fromUtf8(other)));
    SettingsStore::setFileName(dir->filePath(QStringLiteral("other.ini")));
    SettingsStore::setFileName(path);
    QCOMPARE(SettingsStore::value(QStringLiteral("Chname02")), text);
}

QTEST_APPLESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
