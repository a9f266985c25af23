/*
 * Opens the channel names window from its menu handler and checks what it shows, what its boxes
 * accept while typing, and what reaches the settings store. Each test runs with a new temporary
 * folder and an empty store, so names not set by the test appear as defaults such as Ch01. The
 * name limit is 12 bytes in the code page of the chosen language, so the language must be set
 * before the window opens. Message boxes are recorded and answered OK, and the window is deleted
 * before the folder goes.
 */
#include "display/loggingpage.h"
#include "frame/datamodel.h"
#include "frame/maincontrols.h"
#include "frame/prompt.h"
#include "frame/restext.h"
#include "frame/settingsstore.h"
#include "operations/pvlogging.h"
#include "operations/subdispchname.h"
#include "support/quotedmessages.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class TestSubDispChname : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opensWithStoredNames();
    void byteLimit_data();
    void byteLimit();
    void storedNameOutsideTheCodePage();
    void okStoresAndRefreshesNames();
    void cancelAndClosingStoreNothing();

private:
    // Returns the window the menu handler left. When one is already open, the same window comes
    // back with its boxes filled from the store again.
    static SubDisp_Chname *open(MainControls &controls);
    static void unload();

    // Held by pointer so that init can replace the folder, and with it the store, for each test.
    std::unique_ptr<QTemporaryDir> m_dir;
    QList<Prompt::Message> m_messages;
};

void TestSubDispChname::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    resetShared();
    setResTextLanguage(ResLanguage::English);
    SettingsStore::setFileName(m_dir->path() + QStringLiteral("/settings.ini"));
    m_messages.clear();
    Prompt::answerMessages([this](const Prompt::Message &m) {
        m_messages.append(m);
        return QMessageBox::Ok;
    });
}

// The window goes first, while its store and language are still in place. The message answer
// captures this and is removed too.
void TestSubDispChname::cleanup()
{
    unload();
    Prompt::answerMessages({});
    setResTextLanguage(ResLanguage::System);
    m_dir.reset();
}

SubDisp_Chname *TestSubDispChname::open(MainControls &controls)
{
    SubDisp_Chname::mnuCHname_Click(controls);
    return SubDisp_Chname::existing();
}

// A test may have closed its window already, so there may be nothing to delete.
void TestSubDispChname::unload()
{
    if (SubDisp_Chname *d = SubDisp_Chname::existing())
        delete d;
}

// Numbering differs by place: box index 79 is labelled No.79 but belongs to the key Chname80, and
// box 0 shows the default Ch01.
void TestSubDispChname::opensWithStoredNames()
{
    // A stored name longer than 12 bytes (edited by hand) is put in cut,
    // so its box's own check does not keep firing.
    SettingsStore::setValue(QStringLiteral("Chname80"), QStringLiteral("ABCDEFGHIJKLMNO"));
    MainControls controls;
    SubDisp_Chname *d = open(controls);
    // The window must not be modal, so the main window stays usable beside it.
    QVERIFY(d && d->isVisible() && !d->isModal());
    QCOMPARE(d->windowTitle(), quotedEnglish(248));
    QCOMPARE(d->findChild<QLabel *>(QStringLiteral("Label_channel_0"))->text(), quotedEnglish(249));
    for (int k = 1; k <= 4; ++k)
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("Label_channel_%1").arg(k))->text(), quotedEnglish(250));
    QCOMPARE(d->findChild<QLabel *>(QStringLiteral("Label1_0"))->text(), QStringLiteral("No.00"));
    QCOMPARE(d->ChName[0]->text(), QStringLiteral("Ch01"));
    QCOMPARE(d->findChild<QLabel *>(QStringLiteral("Label1_79"))->text(), QStringLiteral("No.79"));
    QCOMPARE(d->ChName[79]->text(), QStringLiteral("ABCDEFGHIJKL"));
    // Four columns of 20: channel 21 starts the second column, beside channel 1.
    QCOMPARE(d->ChName[20]->y(), d->ChName[0]->y());
    QVERIFY(d->ChName[20]->x() > d->ChName[19]->x());
    // Index 60 is 3 times 20, the top of the fourth column.
    QCOMPARE(d->ChName[60]->y(), d->ChName[0]->y());
}

// Each row gives the language, the text typed and the text the box must end with. Where the stored
// name comes back, the offending character is the last one, or each character offends; an
// acceptable one after it would be typed into the restored name.
void TestSubDispChname::byteLimit_data()
{
    QTest::addColumn<bool>("japanese");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    // The 13th letter is simply not taken, and the first 12 stay. This differs from the
    // double-byte rows, where passing the limit brings the stored name back.
    QTest::newRow("12 single bytes") << false << "ABCDEFGHIJKLM" << "ABCDEFGHIJKL";
    QTest::newRow("6 double bytes") << true << QString::fromUtf8("温度計測制御") << QString::fromUtf8("温度計測制御");
    // Seven characters of 2 bytes make 14, over the limit of 12, though the count of characters is
    // well below it.
    QTest::newRow("7th double byte: stored name back")
        << true << QString::fromUtf8("温度計測制御盤") << QString::fromUtf8("Oven");
    // 2 single bytes and 5 double ones: 2 + 10 = 12, just within the limit. One more letter in the
    // next row makes 13.
    QTest::newRow("mixed 12 bytes") << true << QString::fromUtf8("AB温度計測制") << QString::fromUtf8("AB温度計測制");
    QTest::newRow("mixed 13 bytes: stored name back") << true << QString::fromUtf8("ABC温度計測制") << "Oven";
    // Twelve characters at one byte each in Shift_JIS. Counted in UTF-8 they would take 36 bytes,
    // so the row also shows which encoding is measured.
    QTest::newRow("half-width katakana are single bytes")
        << true << QString::fromUtf8("ｱｲｳｴｵｶｷｸｹｺｻｼ") << QString::fromUtf8("ｱｲｳｴｵｶｷｸｹｺｻｼ");
    // A character the files' code page cannot hold is over the limit, however
    // short the name: it would reach the logging file as filler.
    QTest::newRow("Windows-1252: accented letters held") << false << QString::fromUtf8("Ofené") << QString::fromUtf8("Ofené");
    QTest::newRow("Windows-1252: kanji: stored name back") << false << QString::fromUtf8("炉温度") << "Oven";
    QTest::newRow("Windows-1252: Greek: stored name back") << false << QString::fromUtf8("Ofen Ω") << "Oven";
    // The same name passes in the Windows-1252 row above, as that code page has the accented
    // letter and Shift_JIS does not.
    QTest::newRow("Shift_JIS: accented letter: stored name back") << true << QString::fromUtf8("Ofené") << "Oven";
    QTest::newRow("Shift_JIS: outside the plane: stored name back")
        << true << QString::fromUtf8("炉\U0001F525") << "Oven";
}

void TestSubDispChname::byteLimit()
{
    QFETCH(bool, japanese);
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    setResTextLanguage(japanese ? ResLanguage::Japanese : ResLanguage::English);
    // Chname05 belongs to box index 4. Clearing the box below leaves this stored value alone, and
    // it is what the box falls back to.
    SettingsStore::setValue(QStringLiteral("Chname05"), QStringLiteral("Oven"));
    MainControls controls;
    SubDisp_Chname *d = open(controls);
    QLineEdit *box = d->ChName[4];
    box->clear();
    // Typed one character at a time, as a keyboard or an input method does.
    for (qsizetype i = 0; i < typed.size(); ++i) {
        // A character outside the basic plane is two UTF-16 units. They go in one key event, as
        // half a pair is no character; the loop then steps over the second unit.
        const qsizetype length = typed.at(i).isHighSurrogate() ? 2 : 1;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed.mid(i, length));
        // sendEvent delivers at once, so the box has checked each character before the next one is
        // typed.
        QApplication::sendEvent(box, &press);
        i += length - 1;
    }
    QCOMPARE(box->text(), shown);
}

void TestSubDispChname::storedNameOutsideTheCodePage()
{
    // Written into the store by hand: the box shows it as the files hold
    // it, and typing into it keeps to that (no endless fall-back).
    setResTextLanguage(ResLanguage::English);
    SettingsStore::setValue(QStringLiteral("Chname03"), QString::fromUtf8("温度 Ofené"));
    MainControls controls;
    SubDisp_Chname *d = open(controls);
    QLineEdit *box = d->ChName[2];
    // Each kanji becomes one question mark, while the accented letter stays because Windows-1252
    // holds it.
    QCOMPARE(box->text(), QString::fromUtf8("?? Ofené"));
    // The shown text is 8 bytes long, so length is no obstacle here: the character is refused
    // because the code page lacks it. The box falls back to the converted name, as the raw stored
    // one would fail the same check.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("炉"));
    QApplication::sendEvent(box, &press);
    QCOMPARE(box->text(), QString::fromUtf8("?? Ofené"));
}

void TestSubDispChname::okStoresAndRefreshesNames()
{
    LoggingPage page;
    MainControls controls;
    page.attach(controls);
    // The names line has a column for each ticked channel, so ticking the first three keeps the
    // expected line short.
    PvLogging logging(page, [](const QString &) {});
    for (int ch = 0; ch < ChannelCount; ++ch)
        page.log_Check1[ch]->setChecked(ch < 3);

    SubDisp_Chname *d = open(controls);
    d->ChName[0]->setText(QStringLiteral("Oven \"A\""));
    d->ChName[1]->clear();
    // The click may delete the window, so from here on it is looked at through the guard and not
    // through d.
    QPointer<SubDisp_Chname> guard(d);
    d->Command1->click();

    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages.first().text, quotedEnglish(251));
    QVERIFY(!guard || !guard->isVisible());
    QCOMPARE(SettingsStore::value(QStringLiteral("Chname01")), QStringLiteral("Oven \"A\""));
    // The default "absent" tells a name stored as empty from one not stored at all.
    QCOMPARE(SettingsStore::value(QStringLiteral("Chname02"), QStringLiteral("absent")), QString());
    // This box was not touched: OK stores the names as shown, defaults included.
    QCOMPARE(SettingsStore::value(QStringLiteral("Chname03")), QStringLiteral("Ch03"));
    // The displays of names follow: the logging boxes and the names line.
    QCOMPARE(page.log_Check1[0]->text(), QStringLiteral("Oven \"A\""));
    QCOMPARE(page.log_Check1[1]->text(), QString());
    // Quotes inside a name are doubled within the quoted field, an empty name still keeps its
    // column, and the line ends with a comma before the line break.
    QCOMPARE(logging.namesLine(), QByteArray("\"Date  : \",\"Time  :\",\"Oven \"\"A\"\"\",\"\",\"Ch03\",\r\n"));
}

void TestSubDispChname::cancelAndClosingStoreNothing()
{
    SettingsStore::setValue(QStringLiteral("Chname01"), QStringLiteral("Kiln"));
    MainControls controls;
    SubDisp_Chname *d = open(controls);
    d->ChName[0]->setText(QStringLiteral("Edited"));
    d->ChName[1]->setText(QStringLiteral("Edited"));
    // The menu again drops the edits.
    open(controls);
    // d is still valid, since the second menu call used the same window.
    QCOMPARE(d->ChName[0]->text(), QStringLiteral("Kiln"));
    QCOMPARE(d->ChName[1]->text(), QStringLiteral("Ch02"));

    d->ChName[0]->setText(QStringLiteral("Edited"));
    d->Command2->click();
    // The window deletes itself by a deferred delete, which needs an event loop to run. None runs
    // here, so the event is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!SubDisp_Chname::existing());

    d = open(controls);
    QCOMPARE(d->ChName[0]->text(), QStringLiteral("Kiln"));
    d->ChName[0]->setText(QStringLiteral("Edited"));
    d->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!SubDisp_Chname::existing());
    QCOMPARE(SettingsStore::value(QStringLiteral("Chname01")), QStringLiteral("Kiln"));
    // Chname02 was shown as Ch02 and edited, yet the store still has no entry: neither opening nor
    // leaving the window writes a default.
    QCOMPARE(SettingsStore::value(QStringLiteral("Chname02"), QStringLiteral("absent")), QStringLiteral("absent"));
    QVERIFY(m_messages.isEmpty());
}

QTEST_MAIN(TestSubDispChname)
#include "tst_subdispchname.moc"
