// The channel option dialog: what its OK stores and posts, Cancel and the
// close box, its binding to the channel and item it was opened for, and its
// writes as the controller link serves them against tkv500-sim.

#include "operations/selectdisp.h"

#include "frame/inputrange.h"
#include "frame/datamodel.h"
#include "frame/itemtable.h"
#include "frame/prompt.h"
#include "frame/restext.h"
#include "frame/settingsstore.h"
#include "support/quotedmessages.h"
#include "support/simlinkfixture.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

// Drives the dialog with mouse clicks and key presses and checks what reaches the shared data
// model. Each test starts from a reset model and a new dialog, puts current values into Para,
// opens the dialog with openFor, picks an option through choose, then clicks OK or leaves another
// way. A posted write shows in ReqSerial, ReqState, ReqCh, ReqItem and ReqCode. The simulator test
// goes on to let the link serve the writes and compares the simulator's request log.
class TestSelectDisp : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void opensWithTheItemsFrame();
    void okStoresAndPosts_data();
    void okStoresAndPosts();
    void cancelSendsNothing_data();
    void cancelSendsNothing();
    void bindsChannelAndItemWhenOpened();
    void reopeningAfterCancelStartsAfresh();
    void writesOnTheSimulator();

private:
    QRadioButton *option(const char *name) const;
    void choose(const char *name) const;

    std::unique_ptr<Select_Disp> m_dialog;
};

void TestSelectDisp::initTestCase()
{
    setResTextLanguage(ResLanguage::English);
}

void TestSelectDisp::init()
{
    resetShared();
    ItemTable::fillItemCodes();
    // Starting point for the tests: ReqPoll means that no write is waiting, so a test that expects
    // nothing to be posted can compare with it afterwards.
    shared().ReqState = ReqPoll;
    m_dialog = std::make_unique<Select_Disp>();
}

void TestSelectDisp::cleanup()
{
    m_dialog.reset();
}

// Option names end in the value they store, so Option_dp_3 stores 3. Returns null when the dialog
// has no button of that name, which choose reports.
QRadioButton *TestSelectDisp::option(const char *name) const
{
    return m_dialog->findChild<QRadioButton *>(QLatin1String(name));
}

void TestSelectDisp::choose(const char *name) const
{
    QRadioButton *o = option(name);
    QVERIFY2(o, name);
    // Clicks near the left edge, where the indicator is, because a radio button wider than its
    // text does not react to a click in its empty part. The QVERIFY2 calls return from choose
    // only; the calling test is marked failed but runs on.
    QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(6, o->height() / 2));
    QVERIFY2(o->isChecked(), name);
}

void TestSelectDisp::opensWithTheItemsFrame()
{
    shared().Para[4][ItemInputType] = 33;
    m_dialog->openFor(4, ItemInputType);

    QVERIFY(m_dialog->isVisible());
    QVERIFY(!m_dialog->isModal());
    QCOMPARE(m_dialog->windowTitle(), quotedEnglish(233));
    // isVisible is true only once the dialog itself is shown, so this check has to follow openFor.
    for (auto *box : m_dialog->findChildren<QGroupBox *>())
        QCOMPARE(box->isVisible(), box->objectName() == QLatin1String("Select_sensor"));
    // Takes in the options of the hidden frames too, so a button left on in another frame would
    // also be found.
    const auto options = m_dialog->findChildren<QRadioButton *>();
    for (auto *o : options)
        QCOMPARE(o->isChecked(), o->objectName() == QLatin1String("Option_sensor_33"));
    // Opening posts nothing.
    QCOMPARE(shared().ReqState, qint16(ReqPoll));
}

void TestSelectDisp::okStoresAndPosts_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("choice");   // empty: the option as opened
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("reread");

    QTest::newRow("lock 2") << int(ItemLock) << 0 << "Option_lock_2" << 2 << false;
    QTest::newRow("decimal point 3") << int(ItemDecPoint) << 1 << "Option_dp_3" << 3 << false;
    QTest::newRow("alarm 1 pattern end 11") << int(ItemA1Type) << 0 << "Option_alarm_11" << 11 << true;
    // No button stands for 10, so none is on and OK has to store the old 10 again. The rows with
    // 15 and 40 check the same for other values without a button.
    QTest::newRow("alarm 1 action 10, none on") << int(ItemA1Type) << 10 << "" << 10 << true;
    QTest::newRow("alarm 2 off the table, none on") << int(ItemA2Type) << 15 << "" << 15 << true;
    QTest::newRow("alarm 2 high limit") << int(ItemA2Type) << 5 << "Option_alarm_1" << 1 << true;
    QTest::newRow("OUT/OFF key function") << int(ItemOutOff) << 0 << "Option_out_1" << 1 << false;
    QTest::newRow("alarm HOLD") << int(ItemAlarmHold) << 1 << "Option_keep_0" << 0 << false;
    QTest::newRow("input type DC 4 to 20mA") << int(ItemInputType) << 0 << "Option_sensor_30" << 30 << true;
    QTest::newRow("input type off the table") << int(ItemInputType) << 40 << "" << 40 << true;
    // OK without a change still posts: 1 is stored over 1 and the serial goes up by one.
    QTest::newRow("direct action unchanged") << int(ItemDirRev) << 1 << "" << 1 << false;
}

void TestSelectDisp::okStoresAndPosts()
{
    QFETCH(int, item);
    QFETCH(int, current);
    QFETCH(QString, choice);
    QFETCH(int, stored);
    QFETCH(bool, reread);
    DataModel &d = shared();
    d.Para[6][item] = qint16(current);
    m_dialog->openFor(6, item);
    if (!choice.isEmpty())
        choose(choice.toLatin1().constData());
    // Read after opening and choosing, so that the + 1 below counts only what OK posts.
    const quint32 serial = d.ReqSerial;

    QTest::mouseClick(m_dialog->okButton(), Qt::LeftButton);

    QCOMPARE(d.Para[6][item], qint16(stored));
    QCOMPARE(d.RereadAfterWrite, reread);
    QCOMPARE(d.ReqSerial, serial + 1);
    QCOMPARE(d.ReqState, qint16(ReqItemWrite));
    QCOMPARE(d.ReqCh, qint16(6));
    QCOMPARE(d.ReqItem, qint16(item));
    QCOMPARE(d.ReqCode, ItemTable::code(item));
    QVERIFY(m_dialog->isHidden());
}

void TestSelectDisp::cancelSendsNothing_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("Cancel") << 0;
    QTest::newRow("close box") << 1;
    QTest::newRow("Escape") << 2;
}

void TestSelectDisp::cancelSendsNothing()
{
    QFETCH(int, how);
    DataModel &d = shared();
    d.Para[2][ItemA1Type] = 3;
    m_dialog->openFor(2, ItemA1Type);
    choose("Option_alarm_7");
    const quint32 serial = d.ReqSerial;

    // The row's number picks the way out: 0 is the Cancel button, 1 the close box, and 2 reaches
    // the last branch as Escape.
    if (how == 0)
        QTest::mouseClick(m_dialog->cancelButton(), Qt::LeftButton);
    else if (how == 1)
        QVERIFY(m_dialog->close());
    else
        QTest::keyClick(m_dialog.get(), Qt::Key_Escape);

    QVERIFY(m_dialog->isHidden());
    // Option 7 was on when the dialog closed, yet the 3 from before must still be there: choosing
    // alone stores nothing.
    QCOMPARE(d.Para[2][ItemA1Type], qint16(3));
    QVERIFY(!d.RereadAfterWrite);
    QCOMPARE(d.ReqSerial, serial);
    QCOMPARE(d.ReqState, qint16(ReqPoll));
}

void TestSelectDisp::bindsChannelAndItemWhenOpened()
{
    DataModel &d = shared();
    d.Para[3][ItemLock] = 1;
    d.Para[7][ItemA1Type] = 10;   // no button of its own
    d.Para[7][ItemLock] = 0;
    m_dialog->openFor(3, ItemLock);
    // Opened a second time without closing, for another item of the same channel. The lock frame
    // has to give way, which is checked further down.
    m_dialog->openFor(3, ItemA1Type);
    choose("Option_alarm_2");
    // Opened again, still open, for another channel: its own value shows,
    // not the option chosen for channel 3.
    m_dialog->openFor(7, ItemA1Type);
    // -1 means that no option is on, because channel 7 holds 10. An index of 2 here would be the
    // choice made for channel 3.
    QCOMPARE(m_dialog->frames().chosenIndex(ItemA1Type), -1);
    QVERIFY(m_dialog->findChild<QGroupBox *>(QStringLiteral("Select_lock"))->isHidden());
    choose("Option_alarm_4");
    // Other commands move the edited channel and item on.
    d.SelCh = 12;
    d.ItemNo = ItemSV;

    QTest::mouseClick(m_dialog->okButton(), Qt::LeftButton);

    QCOMPARE(d.Para[7][ItemA1Type], qint16(4));
    // Still 0, so the option 2 chosen for channel 3 was dropped when the dialog was opened for
    // channel 7.
    QCOMPARE(d.Para[3][ItemA1Type], qint16(0));
    QCOMPARE(d.Para[3][ItemLock], qint16(1));
    QCOMPARE(d.Para[12][ItemSV], qint16(0));
    QCOMPARE(d.ReqCh, qint16(7));
    QCOMPARE(d.ReqItem, qint16(ItemA1Type));
    QCOMPARE(d.ReqCode, ItemTable::code(ItemA1Type));
    // The commands' own choice is left as they set it.
    QCOMPARE(d.SelCh, qint16(12));
    QCOMPARE(d.ItemNo, qint16(ItemSV));
}

// The options must be set from Para at each opening. Para still holds 2 after the cancelled click
// on option 0, so option 2 has to be on again.
void TestSelectDisp::reopeningAfterCancelStartsAfresh()
{
    DataModel &d = shared();
    d.Para[0][ItemDecPoint] = 2;
    m_dialog->openFor(0, ItemDecPoint);
    choose("Option_dp_0");
    QTest::mouseClick(m_dialog->cancelButton(), Qt::LeftButton);
    m_dialog->openFor(0, ItemDecPoint);
    QVERIFY(option("Option_dp_2")->isChecked());
    QVERIFY(!option("Option_dp_0")->isChecked());
}

void TestSelectDisp::writesOnTheSimulator()
{
    // Declared before the fixture, so the folder is removed only after the fixture has been
    // destroyed.
    QTemporaryDir dir;
    SettingsStore::setFileName(dir.filePath(QStringLiteral("store.ini")));
    DataModel &d = shared();
    d.HistFile = dir.filePath(QStringLiteral("history.txt"));
    // Only channel 3 exists in the simulator, so it is the only one not marked as giving no
    // response.
    for (int ch = 0; ch < ChannelCount; ++ch)
        d.ChNoResp[ch] = ch == 3 ? 0 : 1;
    SimLinkFixture fx;
    QVERIFY(fx.start(QStringLiteral(R"({"channels": [{"channel": 3, "inputType": 0}]})")));
    Prompt::answerMessages([](const Prompt::Message &) { return QMessageBox::Ok; });

    // Serves what the dialog posted until the link polls again; returns the
    // requests made as "command code data".
    const auto serve = [&] {
        // Cleared first, so the list holds only the requests of this one posting.
        fx.sim.clearRequests();
        fx.serve();
        QStringList made;
        for (const QJsonObject &r : fx.sim.requests()) {
            made << QStringLiteral("%1 %2 %3").arg(r.value("command").toString(), r.value("code").toString(),
                                                  r.value("data").toString());
        }
        return made;
    };

    // A lock value: the write and its read-back, nothing more.
    m_dialog->openFor(3, ItemLock);
    choose("Option_lock_2");
    QTest::mouseClick(m_dialog->okButton(), Qt::LeftButton);
    // A read is logged with a blank as its command and with no data, which gives the two leading
    // spaces and the trailing one.
    QCOMPARE(serve(), (QStringList{ "P 0012 0002", "  0012 " }));
    QCOMPARE(d.Para[3][ItemLock], qint16(2));
    QCOMPARE(fx.view.status[1], QStringLiteral("OK"));

    // An input type: the write, its read-back, then the whole channel.
    d.Para[3][ItemScaleHigh] = 1370;
    d.Para[3][ItemScaleLow] = -200;
    QCOMPARE(MakeRange(3), QStringLiteral("-200 to 1370 deg.C K"));
    m_dialog->openFor(3, ItemInputType);
    choose("Option_sensor_30");
    QTest::mouseClick(m_dialog->okButton(), Qt::LeftButton);
    const QStringList made = serve();
    QVERIFY(made.size() > 3);
    // 001E is 30 in hex, the option chosen. The write to 0070 follows the read-back and comes
    // before the reads of the whole channel.
    QCOMPARE(made.mid(0, 3), (QStringList{ "P 0044 001E", "  0044 ", "P 0070 0001" }));
    QVERIFY(made.contains(QStringLiteral("  0018 ")));
    QVERIFY(made.contains(QStringLiteral("  001A ")));
    // The flag set by OK has to be used up by the serving, or a later write would bring on another
    // re-read.
    QVERIFY(!d.RereadAfterWrite);
    QCOMPARE(d.Para[3][ItemInputType], qint16(30));
    QCOMPARE(MakeRange(3), QStringLiteral("0.0 to 100.0 DC 4 to 20mA"));

    // The message handler is global and would otherwise stay in force after this test.
    Prompt::answerMessages(nullptr);
}

// Supplies main and the QApplication that widgets need. The moc file is included below because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestSelectDisp)
#include "tst_selectdisp.moc"
