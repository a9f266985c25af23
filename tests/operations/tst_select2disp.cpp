// The all-channels option dialog: its frames, and an OK that beeps and
// stores into the page's value set without sending anything.

#include "operations/select2disp.h"

#include "frame/datamodel.h"
#include "frame/itemtable.h"
#include "frame/prompt.h"
#include "frame/restext.h"
#include "support/quotedmessages.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

// Clicks through the dialog as an operator would and compares the shared DataModel before and
// after. init() makes a fresh model and then a fresh dialog for every test function and data row,
// while the beep hook is installed once for the run. The usual path is a value put into AllPara,
// openFor(), a radio button found by its object name, then OK or Cancel. The checks cover the
// stored value, the change signal, the beep count and the request fields that must stay as they
// were.
class TestSelect2Disp : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void hasFiveFrames();
    void okStoresIntoThePageSet_data();
    void okStoresIntoThePageSet();
    void cancelStoresNothing();
    void bindsItemWhenOpened();

private:
    void choose(const char *name) const;

    std::unique_ptr<Select2_Disp> m_dialog;
    int m_beeps = 0;
};

void TestSelect2Disp::initTestCase()
{
    setResTextLanguage(ResLanguage::English);
    Prompt::hearBeeps([this] { ++m_beeps; });
}

void TestSelect2Disp::cleanupTestCase()
{
    // The hook captures this object, so it is taken out before the object goes away.
    Prompt::hearBeeps(nullptr);
}

void TestSelect2Disp::init()
{
    resetShared();
    ItemTable::fillItemCodes();
    // Known starting values for the OK test: a posted write would move ReqState off ReqPoll, and a
    // cleared RereadAfterWrite would show because it starts as true.
    shared().ReqState = ReqPoll;
    shared().RereadAfterWrite = true;
    m_beeps = 0;
    m_dialog = std::make_unique<Select2_Disp>();
}

void TestSelect2Disp::cleanup()
{
    m_dialog.reset();
}

void TestSelect2Disp::choose(const char *name) const
{
    auto *o = m_dialog->findChild<QRadioButton *>(QLatin1String(name));
    QVERIFY2(o, name);
    // A radio button reacts to clicks on its indicator and text, not on its whole width. A point 6
    // pixels from the left at half height hits it however wide the layout makes the button; the
    // default centre might miss.
    QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(6, o->height() / 2));
    QVERIFY2(o->isChecked(), name);
}

void TestSelect2Disp::hasFiveFrames()
{
    QStringList names;
    for (auto *box : m_dialog->findChildren<QGroupBox *>())
        names << box->objectName();
    // findChildren() follows the object tree, so the names are sorted to make the comparison
    // independent of the order in which the frames were built.
    names.sort();
    QCOMPARE(names, (QStringList{ "Select_alarm", "Select_dp", "Select_hc", "Select_keep", "Select_lock" }));

    shared().AllPara[ItemDirRev] = 1;
    m_dialog->openFor(ItemDirRev);
    QCOMPARE(m_dialog->windowTitle(), quotedEnglish(233));
    QVERIFY(m_dialog->findChild<QGroupBox *>(QStringLiteral("Select_hc"))->isVisible());
    QVERIFY(m_dialog->findChild<QRadioButton *>(QStringLiteral("Option_hc_1"))->isChecked());
    QCOMPARE(m_dialog->findChild<QRadioButton *>(QStringLiteral("Option_hc_1"))->text(), quotedEnglish(237));
}

void TestSelect2Disp::okStoresIntoThePageSet_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("choice");   // empty: the option as opened
    QTest::addColumn<int>("stored");

    QTest::newRow("lock 3") << int(ItemLock) << 0 << "Option_lock_3" << 3;
    QTest::newRow("decimal point 1") << int(ItemDecPoint) << 0 << "Option_dp_1" << 1;
    QTest::newRow("alarm 1 pattern end 11") << int(ItemA1Type) << 2 << "Option_alarm_11" << 11;
    // Value 10 has no radio button, so nothing is checked on opening. OK must then keep the 10 and
    // not replace it with some default.
    QTest::newRow("alarm 2 action 10, none on") << int(ItemA2Type) << 10 << "" << 10;
    QTest::newRow("alarm HOLD used") << int(ItemAlarmHold) << 0 << "Option_keep_1" << 1;
    QTest::newRow("reverse action") << int(ItemDirRev) << 1 << "Option_hc_0" << 0;
    QTest::newRow("input type, no frame here") << int(ItemInputType) << 5 << "" << 5;
}

void TestSelect2Disp::okStoresIntoThePageSet()
{
    QFETCH(int, item);
    QFETCH(int, current);
    QFETCH(QString, choice);
    QFETCH(int, stored);
    DataModel &d = shared();
    d.AllPara[item] = qint16(current);
    // A marker in channel 0's own value: it must still be 7 after OK, which shows that the store
    // went to AllPara alone.
    d.Para[0][item] = 7;
    m_dialog->openFor(item);
    if (!choice.isEmpty())
        choose(choice.toLatin1().constData());
    // The spy is attached after opening and choosing, so it counts what the OK click emits. With
    // "Option_lock_3" one signal carrying ItemLock is expected; with an empty choice, none.
    QSignalSpy changed(m_dialog.get(), &Select2_Disp::allParaChanged);
    const quint32 serial = d.ReqSerial;

    QTest::mouseClick(m_dialog->okButton(), Qt::LeftButton);

    QCOMPARE(m_beeps, 1);
    QCOMPARE(d.AllPara[item], qint16(stored));
    QCOMPARE(changed.size(), choice.isEmpty() ? 0 : 1);
    if (!changed.isEmpty())
        QCOMPARE(changed.first().first().toInt(), item);
    // Nothing goes to the controllers.
    QCOMPARE(d.ReqSerial, serial);
    QCOMPARE(d.ReqState, qint16(ReqPoll));
    QVERIFY(d.RereadAfterWrite);
    QCOMPARE(d.Para[0][item], qint16(7));
    QVERIFY(m_dialog->isHidden());
}

void TestSelect2Disp::cancelStoresNothing()
{
    shared().AllPara[ItemLock] = 1;
    m_dialog->openFor(ItemLock);
    choose("Option_lock_0");
    QTest::mouseClick(m_dialog->cancelButton(), Qt::LeftButton);
    QCOMPARE(m_beeps, 0);
    QCOMPARE(shared().AllPara[ItemLock], qint16(1));
    QVERIFY(m_dialog->isHidden());
}

void TestSelect2Disp::bindsItemWhenOpened()
{
    DataModel &d = shared();
    m_dialog->openFor(ItemA1Type);
    // The second opening replaces the first binding. ItemNo is then pointed back at alarm 1, so
    // the 8 reaches ItemA2Type only if OK uses the item given to openFor() and not the shared one.
    m_dialog->openFor(ItemA2Type);
    choose("Option_alarm_8");
    d.ItemNo = ItemA1Type;
    QTest::mouseClick(m_dialog->okButton(), Qt::LeftButton);
    QCOMPARE(d.AllPara[ItemA2Type], qint16(8));
    QCOMPARE(d.AllPara[ItemA1Type], qint16(0));
}

QTEST_MAIN(TestSelect2Disp)
#include "tst_select2disp.moc"
