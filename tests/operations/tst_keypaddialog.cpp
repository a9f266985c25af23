// The shared ten-key keypad: the digit buffer, every key and button, the OK
// procedure's checks, and the keys that must not close the window.

#include "frame/prompt.h"
#include "frame/restext.h"
#include "operations/keypaddialog.h"
#include "support/quotedmessages.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// A keypad whose field shows the buffer text, with chosen ranges; it
// records what its OK accepts.
class Pad : public KeypadDialog
{
public:
    // The second argument returns at the end of the object names looked up below, change_data9 and
    // Disp_setdata9.
    Pad() : KeypadDialog(QStringLiteral("Pad"), QStringLiteral("9")) {}
    // The sign key checks against this range and OK against the entry range. They are separate
    // fields so that a test can narrow one and leave the other wide.
    Range sign{ -1999, 9999 };
    Range entry{ -1999, 9999 };
    QList<qint32> accepts;

protected:
    // Reads the field at the time of the call, so a test may change the ranges after the pad is
    // built.
    Range signRange() const override { return sign; }
    Range entryRange() const override { return entry; }
    // Keeps a list, not just the last value, so that a value accepted twice shows up.
    void accepted(qint32 value) override { accepts << value; }
};

// Runs a script of keys separated by blanks: "[+/-]", "[CE]", "[OK]" and
// "[d]" press buttons; "<BS>", "<Esc>", "<Enter>" and any other single
// character are typed into the entry field.
void run(Pad &pad, const QString &script)
{
    // The named buttons are matched before the general "[" branch, which uses the one character
    // after the bracket: "[7]" clicks Ten_key_7, while "[CE]" would look for Ten_key_C there.
    for (const QString &key : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QLineEdit *field = pad.entryField();
        if (key == QLatin1String("[+/-]"))
            pad.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        else if (key == QLatin1String("[CE]"))
            pad.findChild<QPushButton *>(QStringLiteral("Command2"))->click();
        else if (key == QLatin1String("[OK]"))
            pad.findChild<QPushButton *>(QStringLiteral("Command3"))->click();
        else if (key.startsWith(QLatin1Char('[')))
            pad.findChild<QPushButton *>(QStringLiteral("Ten_key_") + key.mid(1, 1))->click();
        else if (key == QLatin1String("<BS>"))
            QTest::keyClick(field, Qt::Key_Backspace);
        else if (key == QLatin1String("<Esc>"))
            QTest::keyClick(field, Qt::Key_Escape);
        else if (key == QLatin1String("<Enter>"))
            QTest::keyClick(field, Qt::Key_Return);
        else
            QTest::keyClicks(field, key);
    }
}

} // namespace

// Runs key scripts against a fresh Pad and compares the buffer, the field, the accepted values and
// the message texts. The messages are answered by a handler that collects them in m_messages, so
// no box interrupts a script.
class TestKeypadDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void keys_data();
    void keys();
    void okChecks_data();
    void okChecks();
    void enterRunsOkOnce();
    void noKeyClosesTheWindow();
    void layout();

private:
    QStringList m_messages;
};

void TestKeypadDialog::initTestCase()
{
    setResTextLanguage(ResLanguage::English);
    // The handler captures this object and stays installed between tests, which is why
    // cleanupTestCase() takes it out again.
    Prompt::answerMessages([this](const Prompt::Message &m) {
        m_messages << m.text;
        return QMessageBox::Ok;
    });
}

void TestKeypadDialog::init()
{
    // init() runs before each data row too, so a row sees only its own messages.
    m_messages.clear();
}

void TestKeypadDialog::cleanupTestCase()
{
    Prompt::answerMessages(nullptr);
}

void TestKeypadDialog::keys_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("signMin");
    // The first character is the sign place, a blank or a minus, and the digits follow: " 12" or
    // "-125". An empty string means that nothing is entered.
    QTest::addColumn<QString>("buffer");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("message");   // 0: none

    QTest::newRow("ninth digit ignored") << "1 2 3 4 5 6 7 8 9" << -1999 << " 12345678" << " 12345678" << 0;
    // The sign does not count as a digit: after "-1" seven more digits fit, and the 9 is dropped.
    QTest::newRow("negative takes eight digits") << "1 - 2 3 4 5 6 7 8 9" << -1999 << "-12345678" << "-12345678" << 0;
    QTest::newRow("zeros stay one zero") << "0 0 0" << -1999 << " 0" << " 0" << 0;
    QTest::newRow("leading zero vanishes") << "0 5" << -1999 << " 5" << " 5" << 0;
    QTest::newRow("digit extends a negative") << "1 2 - 5" << -1999 << "-125" << "-125" << 0;
    // A typed minus is not checked against the sign range: 0 lies outside 1 to 2000, yet there is
    // no message. The [+/-] button on the same empty entry gives message 229.
    QTest::newRow("typed minus on empty") << "-" << 1 << " 0" << " 0" << 0;
    // The entry passes through -40, which is below the minimum of 0, and the second minus brings
    // back 40.
    QTest::newRow("typed minus twice") << "4 0 - -" << 0 << " 40" << " 40" << 0;
    QTest::newRow("digit buttons") << "[1] [2] [0]" << -1999 << " 120" << " 120" << 0;
    QTest::newRow("sign key inside range") << "1 5 0 0 [+/-]" << -1999 << "-1500" << "-1500" << 0;
    // -1500 would fall below 0, so the whole entry is emptied along with the message; 1500 is not
    // restored.
    QTest::newRow("sign key below range") << "1 5 0 0 [+/-]" << 0 << "" << "" << 229;
    // The sign key treats an empty entry as 0, so the outcome depends on whether 0 lies in the
    // range.
    QTest::newRow("sign key on empty, 0 outside") << "[+/-]" << 1 << "" << "" << 229;
    QTest::newRow("sign key on empty, 0 inside") << "[+/-]" << 0 << " 0" << " 0" << 0;
    // Backspace and the point act like CE and drop the whole entry, not just the last digit.
    QTest::newRow("backspace empties all") << "1 2 3 <BS>" << -1999 << "" << "" << 0;
    QTest::newRow("point empties all") << "1 2 3 ." << -1999 << "" << "" << 0;
    QTest::newRow("letter changes nothing") << "1 2 x" << -1999 << " 12" << " 12" << 0;
    QTest::newRow("CE") << "7 [CE]" << -1999 << "" << "" << 0;
    QTest::newRow("digit after CE") << "7 [CE] 3" << -1999 << " 3" << " 3" << 0;
}

void TestKeypadDialog::keys()
{
    QFETCH(QString, script);
    QFETCH(int, signMin);
    QFETCH(QString, buffer);
    QFETCH(QString, field);
    QFETCH(int, message);

    Pad pad;
    pad.sign = { signMin, 2000 };
    pad.clearEntry();
    pad.showEntry();
    run(pad, script);

    QCOMPARE(pad.buffer(), buffer);
    QCOMPARE(pad.findChild<QLabel *>(QStringLiteral("change_data9"))->text(), buffer);
    QCOMPARE(pad.entryField()->text(), field);
    QCOMPARE(m_messages, message ? QStringList{ quotedEnglish(message) } : QStringList{});
    QVERIFY(pad.isVisible());
    // No script in this table presses OK, so nothing may be accepted.
    QVERIFY(pad.accepts.isEmpty());
    if (message)
        QCOMPARE(pad.focusWidget(), pad.entryField());
}

void TestKeypadDialog::okChecks_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QList<qint32>>("accepts");
    QTest::addColumn<int>("message");

    // The entry range is -50 to 300.
    QTest::newRow("upper limit") << "3 0 0 [OK]" << QList<qint32>{ 300 } << 0;
    QTest::newRow("lower limit") << "5 0 - [OK]" << QList<qint32>{ -50 } << 0;
    QTest::newRow("above") << "3 0 1 [OK]" << QList<qint32>{} << 229;
    QTest::newRow("below") << "5 1 - [OK]" << QList<qint32>{} << 229;
    // An empty field is not taken as 0, which would lie inside -50 to 300; it has its own message.
    QTest::newRow("empty field") << "[OK]" << QList<qint32>{} << 559;
    QTest::newRow("CE then OK") << "1 [CE] [OK]" << QList<qint32>{} << 559;
    QTest::newRow("letter on empty shows empty") << "x [OK]" << QList<qint32>{} << 559;
}

void TestKeypadDialog::okChecks()
{
    QFETCH(QString, script);
    QFETCH(QList<qint32>, accepts);
    QFETCH(int, message);

    Pad pad;
    // The sign range keeps its wide default, so the entry range alone decides these rows.
    pad.entry = { -50, 300 };
    pad.showEntry();
    run(pad, script);

    QCOMPARE(pad.accepts, accepts);
    QCOMPARE(m_messages, message ? QStringList{ quotedEnglish(message) } : QStringList{});
    // The window closes only when a value is accepted; a refused entry leaves it open for another
    // try.
    QCOMPARE(pad.isVisible(), accepts.isEmpty());
    if (message == 229)
        QCOMPARE(pad.entryField()->text(), QString());
    if (message == 559)
        QCOMPARE(pad.focusWidget(), pad.entryField());
}

void TestKeypadDialog::enterRunsOkOnce()
{
    Pad pad;
    pad.showEntry();
    run(pad, QStringLiteral("4 2 <Enter>"));
    // The whole list is compared, so OK running twice for one Enter would fail here with 42, 42.
    QCOMPARE(pad.accepts, QList<qint32>{ 42 });
    QVERIFY(!pad.isVisible());
    QVERIFY(m_messages.isEmpty());
}

void TestKeypadDialog::noKeyClosesTheWindow()
{
    Pad pad;
    pad.showEntry();
    // Escape closes a plain QDialog, so the pad has to take the key itself and keep the entry.
    run(pad, QStringLiteral("4 <Esc>"));
    QVERIFY(pad.isVisible());
    QCOMPARE(pad.entryField()->text(), QStringLiteral(" 4"));

    // With a button focused, Escape and Enter belong to no button either.
    QPushButton *seven = pad.findChild<QPushButton *>(QStringLiteral("Ten_key_7"));
    seven->setFocus();
    for (const Qt::Key key : { Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter })
        QTest::keyClick(seven, key);
    QVERIFY(pad.isVisible());
    // Had one of the keys pressed the focused button, the buffer would read " 47".
    QCOMPARE(pad.buffer(), QStringLiteral(" 4"));
    QVERIFY(pad.accepts.isEmpty());

    // The close box is Cancel: nothing is accepted.
    pad.close();
    QVERIFY(!pad.isVisible());
    QVERIFY(pad.accepts.isEmpty());
}

void TestKeypadDialog::layout()
{
    Pad pad;
    pad.setInformation(QStringLiteral(" 100"), QStringLiteral(" 0 to  200"));
    pad.showEntry();
    QCOMPARE(pad.windowTitle(), quotedEnglish(230));
    QCOMPARE(pad.findChild<QLabel *>(QStringLiteral("Label1"))->text(), quotedEnglish(231));
    QCOMPARE(pad.findChild<QLabel *>(QStringLiteral("Label2"))->text(), quotedEnglish(232));
    QCOMPARE(pad.nowData()->text(), QStringLiteral(" 100"));
    QCOMPARE(pad.limitData()->text(), QStringLiteral(" 0 to  200"));
    QCOMPARE(pad.entryField()->objectName(), QStringLiteral("Disp_setdata9"));
    // The label still carries the buffer text, as keys() checks, but the user sees only the entry
    // field.
    QVERIFY(!pad.findChild<QLabel *>(QStringLiteral("change_data9"))->isVisible());
    QCOMPARE(pad.focusWidget(), pad.entryField());
    QVERIFY(!pad.isModal());

    const QList<QPushButton *> buttons = pad.findChildren<QPushButton *>();
    // Ten digit buttons and Command1 to Command4.
    QCOMPARE(buttons.size(), 14);
    // A default or auto-default button in a dialog is pressed by Enter, which would bypass the
    // entry field's own handling.
    for (const QPushButton *b : buttons)
        QVERIFY2(!b->isDefault() && !b->autoDefault(), qPrintable(b->objectName()));

    // The keypad: 7 8 9 over 4 5 6 over 1 2 3 over 0 +/- CE.
    auto at = [&pad](const char *name) {
        // The centres are relative to the parent widget and are meaningful only after showEntry()
        // has laid out the pad. Smaller y is higher, smaller x is further left.
        return pad.findChild<QPushButton *>(QString::fromLatin1(name))->geometry().center();
    };
    QCOMPARE(at("Ten_key_7").y(), at("Ten_key_9").y());
    QVERIFY(at("Ten_key_7").y() < at("Ten_key_4").y());
    QVERIFY(at("Ten_key_1").y() < at("Ten_key_0").y());
    QCOMPARE(at("Ten_key_0").y(), at("Command2").y());
    QVERIFY(at("Ten_key_0").x() < at("Command1").x());
    QVERIFY(at("Command1").x() < at("Command2").x());
    QVERIFY(at("Command2").x() < at("Command3").x());
    QVERIFY(at("Command3").y() < at("Command4").y());
}

QTEST_MAIN(TestKeypadDialog)
#include "tst_keypaddialog.moc"
