/*
 * Checks the message table behind ResText, which gives the text for an id in a named language or,
 * with no language named, in the one set for the process. The table tests compare the texts with a
 * fixture and with each other. How the default language follows the system locale is tested by
 * running this same program again as a child with a changed environment and reading what it
 * prints.
 */
#include "frame/restext.h"
#include "support/quotedmessages.h"

#include <QtTest>

#include <QProcess>

class TestResText : public QObject
{
    Q_OBJECT
private slots:
    // Needed when languageOverride fails half way, as it then never reaches its own return to
    // System.
    void cleanup() { setResTextLanguage(ResLanguage::System); }
    void everyQuotedMessage_data();
    void everyQuotedMessage();
    void addedMessages_data();
    void addedMessages();
    void makerNameDiffersInJapanese();
    void unknownIdIsEmpty();
    void languageOverride();
    void languageFollowsEnvironment_data();
    void languageFollowsEnvironment();
    void childPrintTexts();
};

void TestResText::everyQuotedMessage_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("english");
    const auto list = quotedMessages();
    // A missing or cut-off fixture has to fail here; otherwise only the rows it still holds would
    // be tested and the run would pass.
    QVERIFY2(list.size() > 200, "fixture of quoted messages missing");
    for (const auto &entry : list)
        QTest::addRow("%d", entry.first) << entry.first << entry.second;
}

void TestResText::everyQuotedMessage()
{
    QFETCH(int, id);
    QFETCH(QString, english);
    QCOMPARE(ResText(id, ResLanguage::English), english);
    // The fixture has only the English wording, so for Japanese the test asks just that there is
    // some text.
    QVERIFY(!ResText(id, ResLanguage::Japanese).trimmed().isEmpty());
}

void TestResText::addedMessages_data()
{
    // The texts the program adds beyond the quoted table, from id 800 up:
    // each in both languages, with the same places for what is put in.
    QTest::addColumn<int>("id");
    // The upper bound is written out: a message added after 812 is not tested until it is raised.
    for (int id = 800; id <= 812; ++id)
        QTest::addRow("%d", id) << id;
}

void TestResText::addedMessages()
{
    QFETCH(int, id);
    const QString english = ResText(id, ResLanguage::English);
    const QString japanese = ResText(id, ResLanguage::Japanese);
    QVERIFY(!english.trimmed().isEmpty());
    QVERIFY(!japanese.trimmed().isEmpty());
    QVERIFY(english != japanese);
    // A place found in only one language would lose the value put in, or show a bare %1 to the
    // user.
    for (const QString &place : { QStringLiteral("%1"), QStringLiteral("%2") })
        QCOMPARE(japanese.contains(place), english.contains(place));
}

void TestResText::makerNameDiffersInJapanese()
{
    QCOMPARE(ResText(2, ResLanguage::English), QStringLiteral("DORVIK KELTRAN"));
    QVERIFY(ResText(2, ResLanguage::Japanese) != ResText(2, ResLanguage::English));
    // Accelerators and trailing blanks are part of the texts.
    QCOMPARE(ResText(3, ResLanguage::English), QStringLiteral("File(&F)"));
    QCOMPARE(ResText(550, ResLanguage::English), QStringLiteral("Data logging conditions "));
}

void TestResText::unknownIdIsEmpty()
{
    // isNull is stricter than isEmpty: an unknown id must give a null string, not merely a text of
    // no length.
    QVERIFY(ResText(0).isNull());
    QVERIFY(ResText(791).isNull());
    QVERIFY(ResText(-1, ResLanguage::Japanese).isNull());
}

void TestResText::languageOverride()
{
    setResTextLanguage(ResLanguage::Japanese);
    QCOMPARE(resTextLanguage(), ResLanguage::Japanese);
    QCOMPARE(ResText(1), QStringLiteral("TKV-500 モニタソフトウェア"));
    QCOMPARE(ResText(16), QStringLiteral("しばらくお待ちください"));
    setResTextLanguage(ResLanguage::English);
    QCOMPARE(ResText(1), QStringLiteral("TKV-500 Monitoring software"));
    setResTextLanguage(ResLanguage::System);
    // The expected language comes from the machine the test runs on. resTextLanguage must answer
    // with the language in effect, not with System.
    const bool japanese = QLocale::system().language() == QLocale::Japanese;
    QCOMPARE(resTextLanguage(), japanese ? ResLanguage::Japanese : ResLanguage::English);
}

void TestResText::languageFollowsEnvironment_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("japanese");
    QTest::newRow("ja_JP") << "ja_JP.UTF-8" << true;
    QTest::newRow("en_US") << "en_US.UTF-8" << false;
    QTest::newRow("de_DE") << "de_DE.UTF-8" << false;
    QTest::newRow("C") << "C" << false;
}

void TestResText::languageFollowsEnvironment()
{
    QFETCH(QString, locale);
    QFETCH(bool, japanese);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TKV500_RESTEXT_CHILD"), QStringLiteral("1"));
    // LC_ALL outranks LANG and the other locale variables. LANGUAGE is removed since it could
    // bring in a preference of the caller's own.
    env.insert(QStringLiteral("LC_ALL"), locale);
    env.insert(QStringLiteral("LANG"), locale);
    env.remove(QStringLiteral("LANGUAGE"));
    QProcess child;
    child.setProcessEnvironment(env);
    // A QtTest program runs only the functions named as arguments, so the child does not come back
    // here and start children of its own.
    child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("childPrintTexts") });
    QVERIFY(child.waitForFinished(30000));
    QList<QByteArray> out;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        // QtTest's own report is on the same output, so only the marked line counts; 6 is the
        // length of "TEXTS ".
        if (line.startsWith("TEXTS "))
            out = line.mid(6).trimmed().split(' ');
    }
    // Without a marked line the list is empty, and this check stops the test before at() is called
    // on it.
    QCOMPARE(out.size(), 2);
    const ResLanguage language = japanese ? ResLanguage::Japanese : ResLanguage::English;
    QCOMPARE(QString::fromUtf8(QByteArray::fromHex(out.at(0))), ResText(2, language));
    QCOMPARE(QString::fromUtf8(QByteArray::fromHex(out.at(1))), ResText(16, language));
}

// Run by languageFollowsEnvironment in a child process with a given
// environment: prints what the table serves there. Does nothing otherwise.
void TestResText::childPrintTexts()
{
    if (!qEnvironmentVariableIsSet("TKV500_RESTEXT_CHILD"))
        return;
    // Hex keeps the texts independent of the child's output encoding and free of blanks, so the
    // one blank between them is a sure separator.
    QTextStream out(stdout);
    out << "TEXTS " << QString::fromLatin1(ResText(2).toUtf8().toHex()) << ' '
        << QString::fromLatin1(ResText(16).toUtf8().toHex()) << Qt::endl;
}

QTEST_MAIN(TestResText)

#include "tst_restext.moc"
