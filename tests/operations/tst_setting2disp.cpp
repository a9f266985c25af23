// The all-channels value entry dialog: what its keys accept, what its OK
// stores (AllPara and the page's value label, nothing sent) and that an
// opening stays bound to its item and range.

#include "frame/datamodel.h"
#include "frame/prompt.h"
#include "frame/restext.h"
#include "frame/settingranges.h"
#include "operations/setting2disp.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// Presses the dialog's keys by name and compares the entry field, the messages and beeps, AllPara
// and the page's label with what each key sequence should give. open() puts the item and range
// into the shared model and hands the dialog a label; press() turns a short key string into button
// clicks. Messages and beeps go into one list, so their order can be checked as well as their
// number. The hooks are installed before each test and removed after it.
class TestSetting2Disp : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void keys_data();
    void keys();
    void boundToWhatItOpenedFor();

private:
    // Opens the dialog for item with the range min to max.
    void open(int item, qint16 min, qint16 max);
    void press(const QString &keys);

    std::unique_ptr<Setting2_Disp> m_dialog;
    // Owned here; the dialog gets the bare pointer in open() and writes to it on OK. cleanup()
    // therefore destroys the dialog before the label.
    std::unique_ptr<QLabel> m_label;
    QStringList m_events;   // messages by id, "beep", in order
};

void TestSetting2Disp::initTestCase()
{
    setResTextLanguage(ResLanguage::English);
}

void TestSetting2Disp::init()
{
    resetShared();
    m_events.clear();
    Prompt::answerMessages([this](const Prompt::Message &m) {
        // Message texts are turned back into their ids, which keeps the expected lists short. Any
        // other message is answered with OK but leaves no entry.
        for (int id : { 229, 559 }) {
            if (m.text == ResText(id))
                m_events << QString::number(id);
        }
        return QMessageBox::Ok;
    });
    // Records AllPara[12] as it is at the moment of the beep. "beep 0" followed by a stored 125
    // proves that the beep came before the store.
    Prompt::hearBeeps([this] { m_events << QStringLiteral("beep %1").arg(shared().AllPara[12]); });
    m_dialog = std::make_unique<Setting2_Disp>();
    m_label = std::make_unique<QLabel>(QStringLiteral("old"));
}

void TestSetting2Disp::cleanup()
{
    m_dialog.reset();
    m_label.reset();
    Prompt::answerMessages(nullptr);
    Prompt::hearBeeps(nullptr);
}

void TestSetting2Disp::open(int item, qint16 min, qint16 max)
{
    DataModel &d = shared();
    // The dialog takes its item and limits from these shared fields when it opens, so they must be
    // set before openFor().
    d.ItemNo = qint16(item);
    d.RangeMin = min;
    d.RangeMax = max;
    m_dialog->openFor(RangeTexts{ QStringLiteral("12.5"), QStringLiteral(" 0.0 to  200.0") }, m_label.get());
}

void TestSetting2Disp::press(const QString &keys)
{
    for (const QString &key : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // "1 0 +/- OK" clicks Ten_key_1, Ten_key_0, Command1 and Command3. The result of the
        // lookup is used unchecked, so a key string may hold only keys that the dialog has.
        QString name = key == "+/-" ? "Command1" : key == "CE" ? "Command2" : key == "OK" ? "Command3"
                                                                                     : "Ten_key_" + key;
        m_dialog->findChild<QPushButton *>(name)->click();
    }
}

void TestSetting2Disp::keys_data()
{
    QTest::addColumn<qint16>("min");
    QTest::addColumn<qint16>("max");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("field");     // entry field afterwards
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<qint16>("stored");     // AllPara(12) afterwards
    QTest::addColumn<QString>("label");

    // "+/-" is tested against -1999 to 9999, whatever the item's range.
    QTest::newRow("sign below -1999") << qint16(-5000) << qint16(5000) << "2 5 0 0 +/-" << ""
                                      << QStringList{ "229" } << qint16(0) << "old";
    // -1500 passes the sign key's test and is refused only at OK, because the item's minimum is 0.
    QTest::newRow("sign inside, OK outside the range") << qint16(0) << qint16(2000) << "1 5 0 0 +/- OK" << ""
                                                       << QStringList{ "229" } << qint16(0) << "old";
    QTest::newRow("sign inside, shown") << qint16(0) << qint16(2000) << "1 5 0 0 +/-" << "-1500"
                                        << QStringList{} << qint16(0) << "old";
    // Limits included; the label takes the field's text, blank included,
    // and the beep comes before the stores.
    QTest::newRow("tenths value") << qint16(0) << qint16(2000) << "1 2 5 OK" << " 125"
                                  << QStringList{ "beep 0" } << qint16(125) << " 125";
    QTest::newRow("at the maximum") << qint16(-10) << qint16(2000) << "2 0 0 0 OK" << " 2000"
                                    << QStringList{ "beep 0" } << qint16(2000) << " 2000";
    QTest::newRow("at the minimum") << qint16(-10) << qint16(2000) << "1 0 +/- OK" << "-10"
                                    << QStringList{ "beep 0" } << qint16(-10) << "-10";
    QTest::newRow("above the maximum") << qint16(-10) << qint16(2000) << "2 0 0 1 OK" << ""
                                       << QStringList{ "229" } << qint16(0) << "old";
    // CE leaves the field empty, and OK on an empty field gives message 559, not a stored 0.
    QTest::newRow("CE then OK") << qint16(0) << qint16(2000) << "5 CE OK" << "" << QStringList{ "559" }
                                << qint16(0) << "old";
}

void TestSetting2Disp::keys()
{
    QFETCH(qint16, min);
    QFETCH(qint16, max);
    QFETCH(QString, keys);
    QFETCH(QString, field);
    QFETCH(QStringList, events);
    QFETCH(qint16, stored);
    QFETCH(QString, label);
    DataModel &d = shared();
    d.Para[0][12] = 33;
    open(12, min, max);
    press(keys);
    QCOMPARE(m_dialog->entryField()->text(), field);
    QCOMPARE(m_events, events);
    QCOMPARE(d.AllPara[12], stored);
    QCOMPARE(m_label->text(), label);
    // A beep as the first event means that OK accepted the value and closed the dialog. With no
    // event or a refusal it must stay open for another try.
    QCOMPARE(m_dialog->isVisible(), events.isEmpty() || !events.first().startsWith("beep"));
    // Nothing goes to the channels.
    QCOMPARE(d.Para[0][12], qint16(33));
    QCOMPARE(d.ReqState, qint16(0));
    QCOMPARE(d.ReqSerial, 0u);
}

void TestSetting2Disp::boundToWhatItOpenedFor()
{
    DataModel &d = shared();
    open(12, 0, 100);
    press("5 0");
    // Another opener rewrites the shared edit values meanwhile.
    d.ItemNo = 14;
    // The new range of 0 to 10 would refuse the 50 already typed. It is stored under item 12 all
    // the same, because the dialog kept the item and the range 0 to 100 from its opening.
    d.RangeMin = 0;
    d.RangeMax = 10;
    press("OK");
    QCOMPARE(d.AllPara[12], qint16(50));
    QCOMPARE(d.AllPara[14], qint16(0));

    // A new opening empties the entry: OK then stores nothing.
    open(13, 0, 100);
    press("7");
    open(14, 0, 100);
    QCOMPARE(m_dialog->entryField()->text(), QString());
    press("OK");
    // The list still begins with the beep of the first part, so the last entry is the one to
    // compare.
    QCOMPARE(m_events.last(), QStringLiteral("559"));
    QCOMPARE(d.AllPara[13], qint16(0));
    QCOMPARE(d.AllPara[14], qint16(0));
}

QTEST_MAIN(TestSetting2Disp)
#include "tst_setting2disp.moc"
