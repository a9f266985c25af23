/*
 * Checks a text format of quoted strings and bare integers from both ends: QuotedFieldLine builds
 * one finished line of bytes and QuotedFieldReader takes fields back out of such bytes. Each
 * table-driven test gets its rows from the function of the same name ending in _data, and the last
 * test feeds written lines straight to the reader. Text is encoded by SystemCodePage, which
 * follows the process-wide language of restext, so that setting is the one state the tests share.
 */
#include "frame/quotedfieldline.h"
#include "frame/quotedfieldreader.h"
#include "frame/restext.h"
#include "frame/systemcodepage.h"

#include <QtTest>

class TestQuotedField : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this after every test row, also when a comparison has failed and left the test
    // early, so the language writeCodePage sets cannot leak into the next row.
    void cleanup() { setResTextLanguage(ResLanguage::System); }
    void writeLine_data();
    void writeLine();
    void writeCodePage_data();
    void writeCodePage();
    void readFields_data();
    void readFields();
    void readInt16_data();
    void readInt16();
    void fieldCount_data();
    void fieldCount();
    void roundTrip();
};

void TestQuotedField::writeLine_data()
{
    QTest::addColumn<int>("ending");
    QTest::addColumn<QStringList>("fields");   // "t:" text, "i:" integer
    QTest::addColumn<QByteArray>("bytes");
    // The column holds a plain int, which writeLine casts back to QuotedFieldLine::Ending.
    const int between = QuotedFieldLine::CommaBetween;
    const int after = QuotedFieldLine::CommaAfterEach;
    QTest::newRow("header") << between << QStringList { "t:TKV-500" } << QByteArray("\"TKV-500\"\r\n");
    QTest::newRow("zero") << between << QStringList { "i:0" } << QByteArray("0\r\n");
    QTest::newRow("negative") << between << QStringList { "i:-32768" } << QByteArray("-32768\r\n");
    QTest::newRow("positive, no blank") << between << QStringList { "i:1370" } << QByteArray("1370\r\n");
    QTest::newRow("two fields") << between << QStringList { "t:a", "i:5" } << QByteArray("\"a\",5\r\n");
    // With CommaAfterEach the last field gets its comma too: three fields, three commas. A line
    // without fields, as in the next row, is the bare line end.
    QTest::newRow("logging row") << after << QStringList { "t:2025/01/31", "t:10:00:00", "t:25.0" }
                                 << QByteArray("\"2025/01/31\",\"10:00:00\",\"25.0\",\r\n");
    QTest::newRow("empty logging line") << after << QStringList {} << QByteArray("\r\n");
    // A quote inside a text is written twice, so Oven "A" has two quotes on each side of the A,
    // besides the pair around the field.
    QTest::newRow("quote doubled") << after << QStringList { "t:Oven \"A\"" } << QByteArray("\"Oven \"\"A\"\"\",\r\n");
    QTest::newRow("empty text") << between << QStringList { "t:" } << QByteArray("\"\"\r\n");
}

void TestQuotedField::writeLine()
{
    QFETCH(int, ending);
    QFETCH(QStringList, fields);
    QFETCH(QByteArray, bytes);
    QuotedFieldLine line { QuotedFieldLine::Ending(ending) };
    for (const QString &f : fields) {
        // The prefix picks the call: "i:-32768" becomes addInteger(-32768), while a bare "t:"
        // becomes addText with an empty text, which must still give a pair of quotes.
        if (f.startsWith(QLatin1String("t:")))
            line.addText(f.mid(2));
        else
            line.addInteger(f.mid(2).toInt());
    }
    QCOMPARE(line.bytes(), bytes);
}

void TestQuotedField::writeCodePage_data()
{
    QTest::addColumn<bool>("japanese");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // A character the code page cannot hold is one "?", never a control byte
    // (0x1A ends a file for a reader in text mode) nor filler bytes.
    QTest::newRow("Windows-1252: accented") << false << QString::fromUtf8("Ofené") << QByteArray("Ofen\xe9");
    QTest::newRow("Windows-1252: kanji") << false << QString::fromUtf8("炉温度") << QByteArray("???");
    QTest::newRow("Windows-1252: mixed") << false << QString::fromUtf8("温度 Ofené") << QByteArray("?? Ofen\xe9");
    // The character takes two UTF-16 units in a QString, yet it must give one "?" and not two.
    QTest::newRow("Windows-1252: outside the plane") << false << QString::fromUtf8("a\U0001F525b") << QByteArray("a?b");
    // The literal is split because a hex escape takes in every hex digit that follows; joined, the
    // 12 would become part of \x46.
    QTest::newRow("Shift_JIS: kanji") << true << QString::fromUtf8("炉12") << QByteArray("\x98\x46" "12");
    QTest::newRow("Shift_JIS: accented") << true << QString::fromUtf8("Ofené") << QByteArray("Ofen?");
    QTest::newRow("Shift_JIS: outside the plane") << true << QString::fromUtf8("炉\U0001F525") << QByteArray("\x98\x46?");
}

void TestQuotedField::writeCodePage()
{
    QFETCH(bool, japanese);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    // Rows of both languages run in one process, so a code page kept from the first row would fail
    // the Japanese ones.
    setResTextLanguage(japanese ? ResLanguage::Japanese : ResLanguage::English);
    QCOMPARE(SystemCodePage::encode(text), bytes);
    // The expected bytes tell whether the text fits, which works only while no row has a real
    // question mark in its text.
    QCOMPARE(SystemCodePage::holds(text), !bytes.contains('?'));
    // A line made without an ending has no comma after its only field.
    QCOMPARE(QuotedFieldLine().addText(text).bytes(), '"' + bytes + "\"\r\n");
}

void TestQuotedField::readFields_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("one per line") << QByteArray("\"TKV-500\"\r\n12\r\n-3\r\n")
                                  << QStringList { "TKV-500", "12", "-3" };
    QTest::newRow("blanks before fields") << QByteArray("  \"TKV-500\"\r\n   12\r\n\t-3\r\n")
                                          << QStringList { "TKV-500", "12", "-3" };
    QTest::newRow("commas on one line") << QByteArray("\"a\",1,2\r\n3") << QStringList { "a", "1", "2", "3" };
    QTest::newRow("comma inside quotes") << QByteArray("\"a,b\",1\r\n") << QStringList { "a,b", "1" };
    QTest::newRow("LF only") << QByteArray("1\n2\n") << QStringList { "1", "2" };
    QTest::newRow("blank line between") << QByteArray("1\r\n\r\n2\r\n") << QStringList { "1", "2" };
    QTest::newRow("no final line end") << QByteArray("1\r\n2") << QStringList { "1", "2" };
    // Line ends inside quotes belong to the text, so without a closing quote the 1 on the next
    // line is swallowed as well.
    QTest::newRow("unclosed quote runs to the end") << QByteArray("\"abc\r\n1") << QStringList { "abc\r\n1" };
    QTest::newRow("empty") << QByteArray() << QStringList {};
}

void TestQuotedField::readFields()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, fields);
    QuotedFieldReader reader(bytes);
    QStringList read;
    QString text;
    while (reader.readText(&text))
        read.append(text);
    QCOMPARE(read, fields);
    QVERIFY(reader.atEnd());
    // Reading past the end keeps failing rather than starting over or giving an empty field.
    QVERIFY(!reader.readText(&text));
}

void TestQuotedField::readInt16_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << QByteArray("250\r\n") << int(QuotedFieldReader::Ok) << 250;
    QTest::newRow("negative") << QByteArray("-32768\r\n") << int(QuotedFieldReader::Ok) << -32768;
    QTest::newRow("padded") << QByteArray("   42  \r\n") << int(QuotedFieldReader::Ok) << 42;
    QTest::newRow("quoted number") << QByteArray("\"7\"\r\n") << int(QuotedFieldReader::Ok) << 7;
    QTest::newRow("above range") << QByteArray("32768\r\n") << int(QuotedFieldReader::OutOfRange) << 0;
    QTest::newRow("below range") << QByteArray("-40000\r\n") << int(QuotedFieldReader::OutOfRange) << 0;
    QTest::newRow("text") << QByteArray("abc\r\n") << int(QuotedFieldReader::NotInteger) << 0;
    // The digits before the first wrong character are still handed out: 12 here, and 2 for "2.5"
    // below. The status alone says that the field was no integer.
    QTest::newRow("leading number") << QByteArray("12abc\r\n") << int(QuotedFieldReader::NotInteger) << 12;
    QTest::newRow("decimal") << QByteArray("2.5\r\n") << int(QuotedFieldReader::NotInteger) << 2;
    // The comma makes this a field that is there but empty, so it is NotInteger; blanks and a line
    // end alone, as in the next row, are no field and give Missing.
    QTest::newRow("empty field") << QByteArray(",\r\n") << int(QuotedFieldReader::NotInteger) << 0;
    QTest::newRow("none left") << QByteArray("  \r\n") << int(QuotedFieldReader::Missing) << 0;
}

void TestQuotedField::readInt16()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, status);
    QFETCH(int, value);
    QuotedFieldReader reader(bytes);
    // No row expects 99, so an expected 0 can only come from the reader. For Missing the test says
    // nothing about v.
    qint16 v = 99;
    QCOMPARE(int(reader.readInt16(&v)), status);
    if (status != QuotedFieldReader::Missing)
        QCOMPARE(int(v), value);
}

void TestQuotedField::fieldCount_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("count");
    QByteArray channelFile = "\"TKV-500\"\r\n";
    for (int i = 0; i < 51; ++i)
        channelFile += "0\r\n";
    QTest::newRow("channel file") << channelFile << 52;
    // One header and 51 numbers make 52 fields, and 80 such blocks 80 * 52 = 4160.
    QTest::newRow("all-channels file") << channelFile.repeated(80) << 4160;
    // The three bytes cut off are the last "0\r\n", so one field goes: 52 - 1 = 51.
    QTest::newRow("truncated in a line") << channelFile.left(channelFile.size() - 3) << 51;
    QTest::newRow("empty") << QByteArray() << 0;
}

void TestQuotedField::fieldCount()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, count);
    QuotedFieldReader reader(bytes);
    QCOMPARE(reader.fieldCount(), count);
    QString first;
    if (count > 0) {
        // Counting does not move the reader.
        QVERIFY(reader.readText(&first));
    }
}

void TestQuotedField::roundTrip()
{
    QByteArray file = QuotedFieldLine().addText(QStringLiteral("TKV-500")).bytes();
    // Both ends of the 16-bit range are in the list, so a limit off by one on either side shows.
    const QList<qint16> values { 0, -1, 32767, -32768, 1370, -199 };
    for (qint16 v : values)
        file += QuotedFieldLine().addInteger(v).bytes();
    QuotedFieldReader reader(file);
    QString header;
    QVERIFY(reader.readText(&header));
    QCOMPARE(header, QStringLiteral("TKV-500"));
    for (qint16 v : values) {
        qint16 read = 0;
        QCOMPARE(reader.readInt16(&read), QuotedFieldReader::Ok);
        QCOMPARE(read, v);
    }
    // The line end after the last number is still part of the file, and must not count as
    // something left to read.
    QVERIFY(reader.atEnd());
}

QTEST_GUILESS_MAIN(TestQuotedField)
#include "tst_quotedfield.moc"
