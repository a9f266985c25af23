// The channel value entry dialog end to end: opened by the pages' buttons,
// keys typed, OK, and the write served by the link against tkv500-sim,
// checked in the simulator's request log.

#include "display/onechannelpage.h"
#include "display/settingspage.h"
#include "frame/datamodel.h"
#include "frame/itemtable.h"
#include "frame/prompt.h"
#include "frame/restext.h"
#include "frame/settingranges.h"
#include "frame/settingsstore.h"
#include "frame/valuetexts.h"
#include "operations/settingcommands.h"
#include "operations/settingdisp.h"
#include "support/commandpages.h"
#include "support/decimallocale.h"
#include "support/quotedmessages.h"
#include "support/simlinkfixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <memory>

namespace {

// Channel 2: DC input with two decimals, scaling -10.00 to 50.00, step 5
// lasting 150 minutes; channel 4: a tenths input; channel 6: a sensor input
// in whole degrees.
const char *const Scenario = R"({"channels": [
    {"channel": 2, "inputType": 33,
     "items": {"001A": 2, "0018": 5000, "0019": -1000, "0001": 100, "1120": 200, "1151": 150}},
    {"channel": 4, "inputType": 1, "items": {"0001": 300}},
    {"channel": 6, "inputType": 0, "items": {"0006": 240}}]})";
// Has to name the same channels as Scenario. init marks only these as responding and reads each
// one, so a channel added above needs its number here too.
const int Channels[] = { 2, 4, 6 };

} // namespace

// Runs each entry the whole way: a page button opens the dialog, keys fill the field, Return or
// the OK button stores and posts, and serve lets the link carry it to the simulator. The pages,
// and with them the dialog the buttons open, live for the whole run, while init starts the
// simulator afresh and reads its values back into the model. newRequests then gives the traffic
// that one test caused.
class TestSettingDisp : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void entryWritten_data();
    void entryWritten();
    void stepTime_data();
    void stepTime();
    void displayRule_data();
    void displayRule();
    void boundToWhatItOpenedFor();
    void cancelSendsNothing();

private:
    // The request-log entries since the last call: "ch command code data".
    QStringList newRequests();
    // Opens the dialog with the settings page's change button for item of
    // ch, or with a one-channel page button ("Command_1channe_sv",
    // "Pro_SV_Set_1", ...) for ch.
    Setting_Disp *openFromSettingsPage(int ch, int item);
    Setting_Disp *openFromOneChannelPage(int ch, const QString &button);
    void type(Setting_Disp *dialog, const QString &keys);

    QTemporaryDir m_dir;
    // One fixture for the whole run; init starts it again with the scenario before each test.
    SimLinkFixture m_fx;
    std::unique_ptr<CommandPages> m_pages;
    SettingsPage *m_settingsPage = nullptr;
    OneChannelPage *m_oneChannelPage = nullptr;
    SettingCommands *m_commands = nullptr;
    // Holds the texts of all messages since init, so an empty list proves that an entry was taken
    // without a refusal.
    QStringList m_messages;
};

void TestSettingDisp::initTestCase()
{
    setResTextLanguage(ResLanguage::English);
    QVERIFY(m_dir.isValid());
    SettingsStore::setFileName(m_dir.filePath(QStringLiteral("store.ini")));
    Prompt::answerMessages([this](const Prompt::Message &m) {
        m_messages << m.text;
        return QMessageBox::Ok;
    });
    // Takes the beeps without counting them, as these tests do not check them.
    Prompt::hearBeeps([] {});

    // Nothing is sent until a test calls serve, so the log holds no polling between the requests
    // compared.
    m_fx.stopPolling();

    m_pages = std::make_unique<CommandPages>();
    m_settingsPage = m_pages->settingsPage;
    m_oneChannelPage = m_pages->oneChannelPage;
    m_commands = m_pages->commands;
}

// The pages go first, while the link and the handlers are still there. The message handler
// captures this and has to be removed before the object goes.
void TestSettingDisp::cleanupTestCase()
{
    m_pages.reset();
    m_fx.stop();
    Prompt::answerMessages(nullptr);
    Prompt::hearBeeps(nullptr);
}

void TestSettingDisp::init()
{
    // The simulated controllers as the scenario set them up, read afresh.
    QVERIFY(m_fx.start(QString::fromLatin1(Scenario)));

    resetShared();
    ItemTable::fillItemCodes();
    DataModel &d = shared();
    d.HistFile = m_dir.filePath(QStringLiteral("history.txt"));
    // Starts with every channel marked as not responding; the loop below clears the mark for the
    // simulated ones.
    for (int ch = 0; ch < ChannelCount; ++ch)
        d.ChNoResp[ch] = 1;
    for (const int ch : Channels) {
        d.ChNoResp[ch] = 0;
        d.ChUsed[ch] = 1;
        // Posted and served one channel at a time, because a new request takes the place of one
        // still waiting. Each pass fills Para with what that controller holds.
        postReread(ch);
        m_fx.serve();
    }
    // Throws away the log of these re-reads, so a test sees only its own requests.
    newRequests();
    m_messages.clear();
}

// Returns the log and empties it, so a second call gives only what came later. simplified() drops
// the gaps left by a read's blank command and missing data: a write reads "2 P 0001 04D2", a read
// just "2 0001".
QStringList TestSettingDisp::newRequests()
{
    QStringList entries;
    for (const QJsonObject &o : m_fx.sim.requests())
        entries << QStringLiteral("%1 %2 %3 %4")
                           .arg(o.value("channel").toInt())
                           .arg(o.value("command").toString(), o.value("code").toString(),
                                o.value("data").toString())
                           .simplified();
    m_fx.sim.clearRequests();
    return entries;
}

// Channel and item turn into page positions: channel 6 is in group 0, row 6, so the button is
// Command_change_6. The item has to be in the page's list, because the search ends only when it is
// found.
Setting_Disp *TestSettingDisp::openFromSettingsPage(int ch, int item)
{
    int position = 0;
    while (SettingsPage::itemAtPosition(position) != item)
        ++position;
    m_settingsPage->option1(ch / 20)->setChecked(true);
    m_settingsPage->selectCommand()->setCurrentIndex(position);
    // Called directly because the list sends no change signal when the position is already the
    // current one. The page outlives the tests while init resets the model, so the item has to be
    // set again.
    m_settingsPage->Select_Command_Click();
    m_settingsPage->refreshGroup(ch / 20 * 20);
    m_settingsPage->findChild<QPushButton *>(QStringLiteral("Command_change_%1").arg(ch % 20))->click();
    return m_commands->settingDisp();
}

Setting_Disp *TestSettingDisp::openFromOneChannelPage(int ch, const QString &button)
{
    m_oneChannelPage->tb3_CHName->setCurrentIndex(ch);
    // Refreshed by hand for the same reason: choosing the channel that is already shown signals
    // nothing, yet its values may have been read anew.
    m_oneChannelPage->refreshChannel(ch);
    m_oneChannelPage->findChild<QPushButton *>(button)->click();
    return m_commands->settingDisp();
}

// Goes through the entry field as real key presses, so the dialog's own key handling forms the
// text.
void TestSettingDisp::type(Setting_Disp *dialog, const QString &keys)
{
    QTest::keyClicks(dialog->entryField(), keys);
}

void TestSettingDisp::entryWritten_data()
{
    QTest::addColumn<int>("ch");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("field");   // with a point for the decimal separator
    QTest::addColumn<QString>("data");
    QTest::addColumn<qint16>("stored");
    QTest::addColumn<bool>("reread");

    QTest::newRow("DC, two decimals") << 2 << int(ItemSV) << "1234" << "12.34" << "04D2" << qint16(1234) << false;
    // The minus is typed after the digits. -50 goes out as a 16-bit two's complement: 65536 - 50 =
    // 65486, which is FFCE.
    QTest::newRow("DC, negative") << 2 << int(ItemSV) << "50-" << "-0.50" << "FFCE" << qint16(-50) << false;
    QTest::newRow("tenths input") << 4 << int(ItemSV) << "250" << "25.0" << "00FA" << qint16(250) << false;
    // A whole number is shown with a blank in front, and the last check of the test trims it for
    // the page's field.
    QTest::newRow("whole item on a sensor input") << 6 << int(ItemI) << "120" << " 120" << "0078" << qint16(120)
                                                  << false;
    // A letter alone counts as an entry of 0 here: the field shows 0.0 and 0000 is written.
    QTest::newRow("letter on an empty tenths item") << 4 << int(ItemSV) << "x" << "0.0" << "0000" << qint16(0)
                                                    << false;
    QTest::newRow("scaling high limit") << 2 << int(ItemScaleHigh) << "6000" << "60.00" << "1770" << qint16(6000)
                                        << false;
    // Of the rows here only the low scaling limit expects the channel to be read again; the high
    // limit above does not.
    QTest::newRow("scaling low limit re-reads") << 2 << int(ItemScaleLow) << "500-" << "-5.00" << "FE0C"
                                                << qint16(-500) << true;
}

void TestSettingDisp::entryWritten()
{
    QFETCH(int, ch);
    QFETCH(int, item);
    QFETCH(QString, keys);
    QFETCH(QString, field);
    QFETCH(QString, data);
    QFETCH(qint16, stored);
    QFETCH(bool, reread);

    Setting_Disp *dialog = openFromSettingsPage(ch, item);
    QVERIFY(dialog && dialog->isVisible());
    // Checked before typing: the dialog shows the present value in the same form as DispData gives
    // it.
    QCOMPARE(dialog->nowData()->text(), DispData(item, ch));
    type(dialog, keys);
    QCOMPARE(dialog->entryField()->text(), withDecimalSeparator(field));
    QTest::keyClick(dialog->entryField(), Qt::Key_Return);
    QVERIFY(!dialog->isVisible());
    // A refused entry would have left a message here and the dialog open.
    QVERIFY(m_messages.isEmpty());
    // The value is in the model as soon as OK is done, before the link has sent it.
    QCOMPARE(shared().Para[ch][item], stored);
    QCOMPARE(shared().RereadAfterWrite, reread);

    m_fx.serve();
    const QString code = ItemTable::code(item);
    const QStringList requests = newRequests();
    QVERIFY(requests.size() >= 2);
    QCOMPARE(requests.mid(0, 2), (QStringList{ QStringLiteral("%1 P %2 %3").arg(ch).arg(code, data),
                                               QStringLiteral("%1 %2").arg(ch).arg(code) }));
    if (reread) {
        // The preparation write, then every setting item read.
        QCOMPARE(requests.value(2), QStringLiteral("%1 P 0070 0001").arg(ch));
        // The write, its read-back and the preparation write make 3, and 54 items are read after
        // them, so 57 in all.
        QCOMPARE(requests.size(), 3 + 54);
    } else {
        QCOMPARE(requests.size(), 2);
    }
    // The controller's value, read back, is what the page shows next.
    QCOMPARE(shared().Para[ch][item], stored);
    QVERIFY(!shared().RereadAfterWrite);
    m_settingsPage->refreshGroup(ch / 20 * 20);
    // Compares with what was typed, so the value has made the round through controller and model
    // and come out the same.
    QCOMPARE(m_settingsPage->setdataPara(ch % 20)->text(), withDecimalSeparator(field).trimmed());
}

void TestSettingDisp::stepTime_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("data");
    QTest::addColumn<qint16>("stored");

    // Step 5 lasts 2 h 30 min (150 minutes).
    QTest::newRow("hours") << "Pro_Time_Set_H_4" << "0 to 99" << "4" << "010E" << qint16(270);
    // Each button replaces one half of the 150 minutes. Hours 4 gives 4 * 60 + 30 = 270, or 010E;
    // minutes 5 gives 2 * 60 + 5 = 125, or 007D.
    QTest::newRow("minutes") << "Pro_Time_Set_M_4" << "0 to 59" << "5" << "007D" << qint16(125);
    // An empty data column marks an entry that must be refused, which leaves the 150 in place.
    QTest::newRow("hours above 99") << "Pro_Time_Set_H_4" << "0 to 99" << "100" << "" << qint16(150);
    QTest::newRow("minutes above 59") << "Pro_Time_Set_M_4" << "0 to 59" << "60" << "" << qint16(150);
}

void TestSettingDisp::stepTime()
{
    QFETCH(QString, button);
    QFETCH(QString, limit);
    QFETCH(QString, keys);
    QFETCH(QString, data);
    QFETCH(qint16, stored);

    // Steps count from 1 here and from 0 in the button names, so step 5 belongs to the buttons
    // ending in _4.
    const int item = ItemStepTime(5);
    Setting_Disp *dialog = openFromOneChannelPage(2, button);
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->nowData()->text(), DispData(item, 2));
    QCOMPARE(dialog->limitData()->text(), limit);
    type(dialog, keys);
    QCOMPARE(dialog->entryField()->text(), QLatin1Char(' ') + keys);
    dialog->findChild<QPushButton *>(QStringLiteral("Command3"))->click();
    // Served for a refused entry as well, so that the empty log below means that nothing was
    // posted, not that it is still waiting.
    m_fx.serve();

    QCOMPARE(shared().Para[2][item], stored);
    if (data.isEmpty()) {
        QCOMPARE(m_messages, QStringList{ quotedEnglish(229) });
        QVERIFY(dialog->isVisible());
        QVERIFY(newRequests().isEmpty());
        return;
    }
    QVERIFY(!dialog->isVisible());
    // False after the hours row too, so the choice of half does not carry over into the next
    // entry.
    QVERIFY(!shared().TimeEditHours);
    QVERIFY(!shared().RereadAfterWrite);
    QCOMPARE(newRequests(), (QStringList{ QStringLiteral("2 P 1151 ") + data, QStringLiteral("2 1151") }));
}

void TestSettingDisp::displayRule_data()
{
    QTest::addColumn<int>("inputType");
    QTest::addColumn<int>("decPoint");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("field");   // after the keys 1, 2, 5

    QTest::newRow("DC, no decimals") << 33 << 0 << int(ItemSV) << "125";
    QTest::newRow("DC, three decimals") << 33 << 3 << int(ItemA1) << "0.125";
    QTest::newRow("DC, sensor correction") << 30 << 1 << int(ItemSensorCorr) << "12.5";
    // A decimal point of 4 has no display form, so the field stays empty although three digits
    // were typed.
    QTest::newRow("DC, unknown decimal point") << 33 << 4 << int(ItemSV) << "";
    // This item has one decimal of its own: with a decimal point of 2 the keys still give 12.5 and
    // not 1.25.
    QTest::newRow("DC, item in tenths of its own") << 33 << 2 << int(ItemP) << "12.5";
    QTest::newRow("DC, whole item") << 33 << 2 << int(ItemI) << " 125";
    // The input type decides here: type 7 gives tenths though the decimal point is 0, while type 0
    // in the next row shows a whole number.
    QTest::newRow("tenths input, step set value") << 7 << 0 << ItemStepSV(9) << "12.5";
    QTest::newRow("sensor input, set value") << 0 << 0 << int(ItemSV) << " 125";
}

void TestSettingDisp::displayRule()
{
    QFETCH(int, inputType);
    QFETCH(int, decPoint);
    QFETCH(int, item);
    QFETCH(QString, field);

    DataModel &d = shared();
    // Channel and item go into the model first, because SetRange is given neither and works from
    // the shared values.
    d.SelCh = 9;
    d.ItemNo = qint16(item);
    d.Para[9][ItemInputType] = qint16(inputType);
    d.Para[9][ItemDecPoint] = qint16(decPoint);
    d.Para[9][ItemScaleHigh] = 9999;
    // A dialog of its own without pages or link. Channel 9 is not in the simulator, and nothing is
    // confirmed or sent.
    Setting_Disp dialog;
    dialog.openFor(SetRange(QString()));
    type(&dialog, QStringLiteral("125"));
    QCOMPARE(dialog.entryField()->text(), withDecimalSeparator(field));
}

void TestSettingDisp::boundToWhatItOpenedFor()
{
    // Opened for the set value of channel 2, then opened again for step 2's
    // set value: the entry starts empty and the second opening holds.
    Setting_Disp *dialog = openFromOneChannelPage(2, QStringLiteral("Command_1channe_sv"));
    type(dialog, QStringLiteral("77"));
    // Opened again while still open. The 77 typed for the set value must be gone from both the
    // field and the buffer behind it.
    dialog = openFromOneChannelPage(2, QStringLiteral("Pro_SV_Set_1"));
    QCOMPARE(dialog->entryField()->text(), QString());
    QCOMPARE(dialog->buffer(), QString());
    type(dialog, QStringLiteral("1234"));
    QCOMPARE(dialog->entryField()->text(), withDecimalSeparator(QStringLiteral("12.34")));

    // The pages move on and another opener leaves its channel, item and
    // range in the shared edit values.
    m_oneChannelPage->tb3_CHName->setCurrentIndex(4);
    m_settingsPage->option1(0)->setChecked(true);
    m_settingsPage->selectCommand()->setCurrentIndex(4);   // integral time
    DataModel &d = shared();
    d.SelCh = 6;
    SetRange(QString());
    d.TimeEditHours = true;
    // Shows that the shared range now belongs to the other item. The 1234 typed is above this
    // 1000, so OK would refuse it if the dialog used the shared range instead of the one it was
    // opened with.
    QCOMPARE(int(d.RangeMax), 1000);

    QTest::keyClick(dialog->entryField(), Qt::Key_Return);
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(d.Para[2][ItemStepSV(2)], qint16(1234));
    // Still the 100 from the scenario, so the 77 typed before the second opening was never stored.
    QCOMPARE(d.Para[2][ItemSV], qint16(100));
    // Channel 6 and the integral time are what the shared values name when Return is pressed, so a
    // dialog that followed them would have changed this one.
    QCOMPARE(d.Para[6][ItemI], qint16(240));
    QVERIFY(d.RereadAfterWrite);   // a step set value
    QCOMPARE(d.ItemNo, qint16(ItemI));   // the settings page's item stays chosen
    m_fx.serve();
    const QStringList requests = newRequests();
    QCOMPARE(requests.mid(0, 3), (QStringList{ "2 P 1120 04D2", "2 1120", "2 P 0070 0001" }));
    // Covers the whole re-read as well: each request goes to channel 2, although SelCh is 6.
    for (const QString &r : requests)
        QVERIFY2(r.startsWith(QLatin1String("2 ")), qPrintable(r));
}

void TestSettingDisp::cancelSendsNothing()
{
    Setting_Disp *dialog = openFromSettingsPage(6, ItemI);
    type(dialog, QStringLiteral("99"));
    dialog->findChild<QPushButton *>(QStringLiteral("Command4"))->click();
    QVERIFY(!dialog->isVisible());
    // Checked before serving, since a posted write would still be waiting at this point.
    QCOMPARE(shared().ReqState, qint16(ReqPoll));
    QCOMPARE(shared().Para[6][ItemI], qint16(240));
    m_fx.serve();
    QVERIFY(newRequests().isEmpty());

    // Opened again: empty, nothing left of the cancelled entry.
    dialog = openFromSettingsPage(6, ItemI);
    QCOMPARE(dialog->entryField()->text(), QString());
    QTest::keyClick(dialog->entryField(), Qt::Key_Return);
    // Return on an empty field brings message 559. Had the 99 been kept somewhere, it would have
    // been taken as the entry and no message would appear.
    QCOMPARE(m_messages, QStringList{ quotedEnglish(559) });
    dialog->close();
}

QTEST_MAIN(TestSettingDisp)
#include "tst_settingdisp.moc"
