/*
 * Checks the one-channel page by writing raw values, status bits and items of a channel into the
 * shared data model, calling refreshChannel, and reading back the texts, lamp colours and
 * visibility of its controls by object name. The page keeps its widgets from one refresh to the
 * next, so several tests refresh two channels or two states in turn to see that nothing stays
 * behind from the earlier one. Later tests go through the settings store, the channel name list
 * and the main window, which reach the page through the MainControls it was attached to.
 */
#include "frame/inputrange.h"
#include "display/lamp.h"
#include "display/mvbergraph.h"
#include "display/onechannelpage.h"
#include "display/onechanneltabs.h"

#include "frame/channelnames.h"
#include "frame/datamodel.h"
#include "frame/maincontrols.h"
#include "app/maindisp.h"
#include "support/decimallocale.h"
#include "support/framefixture.h"
#include "frame/restext.h"
#include "frame/settingsstore.h"
#include "frame/storedoptions.h"
#include "frame/valuetexts.h"

#include <QtTest>

#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

// Qt Test runs init and cleanup around each test function and, where there is a _data function,
// around each of its rows, so a row never starts from the shared data of the row before.
class TestOneChannelPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void controlsCarryTheirNames();
    void outputState_data();
    void outputState();
    void programControlsOnlyInProgramMode();
    void valueTexts();
    void setValueByStep_data();
    void setValueByStep();
    void notConnectedShowsOnlyTheSelector();
    void coolingBarFollowsTheChannel();
    void lampColours();
    void units_data();
    void units();
    void alarmRows_data();
    void alarmRows();
    void onOffControlReplacesPidRows_data();
    void onOffControlReplacesPidRows();
    void decimalPointRowForDcOnly();
    void scaleLampsWhateverTheTab();
    void framesFitTheirTabs();

    void chosenChannelSurvivesRestart();
    void refillKeepsTheChoice();
    void sitsOnPage1OfTheMainWindow();

    void screenshot();

private:
    // Searches the page at any depth for a control with this object name and type. A wrong name or
    // type ends the whole run through qFatal instead of returning null, so callers use the result
    // unchecked.
    template <typename T = QWidget>
    T *child(const QString &name) const
    {
        T *w = page->findChild<T *>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }
    // Reads a QLabel. The captions of buttons are read through the page's members instead, as
    // asking for them here would end the run.
    QString text(const QString &name) const { return child<QLabel>(name)->text(); }
    // isVisibleTo tells whether the control would show if the page did, so the page itself need
    // not be shown. Hidden parents in between count: a control on the tab that is not in front is
    // reported as hidden, which is why tests choose the tab of SSTab1 before they look at rows.
    bool shown(const QString &name) const { return child(name)->isVisibleTo(page.get()); }

    // Owns the folder of the current test's store. Replacing it in init deletes the previous
    // folder with its contents.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<OneChannelPage> page;
    // Filled by page->attach. Restoring options and filling names work on the page through this
    // object, so a replaced page needs a new one, attached again.
    MainControls controls;
};

void TestOneChannelPage::initTestCase()
{
    // The expected captions are English, so the language is set before init builds the first page.
    setResTextLanguage(ResLanguage::English);
}

void TestOneChannelPage::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    // Comes before the page is made and the names are filled, so that what they read and store
    // goes to this test's own file.
    SettingsStore::setFileName(dir->filePath(QStringLiteral("store.ini")));
    resetShared();
    // A channel whose flag is 0 shows little more than the selector, so all are marked as used
    // here and a test clears the flag of the one it wants unconnected.
    for (int ch = 0; ch < ChannelCount; ++ch)
        shared().ChUsed[ch] = 1;
    page = std::make_unique<OneChannelPage>();
    // The order matters: an empty MainControls drops what belonged to the earlier page, attach
    // fills it from the new one, and ChName_set then fills the channel list found there. The list
    // ends with no channel selected.
    controls = MainControls();
    page->attach(controls);
    ChannelNames::ChName_set(controls);
}

// Qt Test calls this after a failed check too, so a test that leaves early does not pass its
// decimal locale on to the next. Resetting a page that a test has already dropped does nothing.
void TestOneChannelPage::cleanup()
{
    page.reset();
    restoreDecimalLocale();
}

void TestOneChannelPage::controlsCarryTheirNames()
{
    for (const char *name : {"Label15", "tb3_CHName", "Frame1", "Frame2", "Frame5", "SSTab1", "Text_PV",
                             "Text_SV", "Label_CF_0", "Label_CF_13", "Text_STEP", "Text_Time",
                             "Label_HEETCOOL", "Label_OUTOFF", "tb3_OUTOFF", "Command_1channe_sv",
                             "Text_MV_0", "Text_MV_1", "MV_BerGraph1", "MV_BerGraph2", "Lamp_CONT_0",
                             "Lamp_CONT_1", "Lamp_AT", "Cmd_AT", "Text_ohl", "Text_oll", "Label_notConnect",
                             "Pro_SV_0", "Pro_SV_8", "Pro_Time_H_8", "Pro_SV_Set_8", "Pro_Time_Set_H_0",
                             "Pro_Time_Set_M_8", "Label8_4", "Label_Alm1_5", "Label_A2val_4", "Lamp_Alm1",
                             "Lamp_up", "Lamp_down", "Label11", "Label_othval_10", "Label_coolval_3",
                             "Label_dcval_2", "Label1_13"})
        QVERIFY2(page->findChild<QWidget *>(QString::fromLatin1(name)), name);
    // The index in the page's array and the number at the end of the object name agree. Both count
    // from 0, so index 8 belongs to step 9, as the caption of Label5_8 shows.
    QCOMPARE(page->Pro_Time_Set_M[8], child<QPushButton>(QStringLiteral("Pro_Time_Set_M_8")));
    // Captions from the message table.
    QCOMPARE(text(QStringLiteral("Label_notConnect")), QStringLiteral("This channel is not connected to the controller."));
    QCOMPARE(text(QStringLiteral("Label5_8")), QStringLiteral("Step9"));
    QCOMPARE(text(QStringLiteral("Label_Alm1_2")), QStringLiteral("Alarm 1 action delayed timer setting"));
    QCOMPARE(text(QStringLiteral("Label_Alm2_5")), QStringLiteral("Alarm HOLD"));
    QCOMPARE(text(QStringLiteral("Label1_7")), QStringLiteral("%"));
    QCOMPARE(text(QStringLiteral("Label1_8")), QStringLiteral("Sec"));
    QCOMPARE(page->SSTab1->tabText(1), QStringLiteral("Other information"));
    QCOMPARE(page->tb3_CHName->count(), 80);
    // The default name is the position plus one: entry 79 reads Ch80.
    QCOMPARE(page->tb3_CHName->itemText(79), QStringLiteral("Ch80"));
}

void TestOneChannelPage::outputState_data()
{
    // The status word decides first by 0x1000, program mode. Without it, 0x0400 means output off;
    // with it, the same bit means running. 0x0004 and 0x0008 are the bits of alarm 1 and alarm 2.
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("alarm1Type");
    QTest::addColumn<int>("alarm2Type");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("button");
    const QString runStop = QStringLiteral("Run/Stop");
    const QString outOff = QStringLiteral("Control OUT/OFF");
    QTest::newRow("fixed value, output off") << 0x0400 << 0 << 0 << "Control output OFF" << outOff;
    QTest::newRow("fixed value, output on") << 0x0000 << 11 << 11 << "Control output ON" << outOff;
    QTest::newRow("fixed value, alarm 1 pattern end") << 0x0004 << 11 << 0 << "Control output ON" << outOff;
    QTest::newRow("program running") << 0x1400 << 0 << 0 << "Running" << runStop;
    // 0x140C is 0x1000 + 0x0400 + 0x0008 + 0x0004: both alarms report pattern end, yet running
    // takes precedence.
    QTest::newRow("program running at pattern end") << 0x140C << 11 << 11 << "Running" << runStop;
    QTest::newRow("program stopped") << 0x1000 << 0 << 0 << "Stop" << runStop;
    // Pattern end needs type code 11 and the status bit of the same alarm. The crossed rows below
    // give the code to one alarm and the bit to the other and expect Stop; code 10 does not count
    // either.
    QTest::newRow("alarm 1 pattern end") << 0x1004 << 11 << 0 << "Pattern end output" << runStop;
    QTest::newRow("alarm 2 pattern end") << 0x1008 << 0 << 11 << "Pattern end output" << runStop;
    QTest::newRow("alarm 1 code, alarm 2 bit") << 0x1008 << 11 << 0 << "Stop" << runStop;
    QTest::newRow("alarm 2 code, alarm 1 bit") << 0x1004 << 0 << 11 << "Stop" << runStop;
    QTest::newRow("pattern end code without alarm bit") << 0x1000 << 11 << 11 << "Stop" << runStop;
    QTest::newRow("unsettable pattern end") << 0x1004 << 10 << 0 << "Stop" << runStop;
}

void TestOneChannelPage::outputState()
{
    QFETCH(int, status);
    QFETCH(int, alarm1Type);
    QFETCH(int, alarm2Type);
    QFETCH(QString, state);
    QFETCH(QString, button);
    DataModel &d = shared();
    d.ChStatus[7] = qint16(status);
    // Items 39 and 40 hold the type codes of alarm 1 and alarm 2.
    d.Para[7][39] = qint16(alarm1Type);
    d.Para[7][40] = qint16(alarm2Type);
    page->refreshChannel(7);
    QCOMPARE(text(QStringLiteral("Label_OUTOFF")), state);
    QCOMPARE(page->tb3_OUTOFF->text(), button);
    QVERIFY(shown(QStringLiteral("Label_OUTOFF")));
    QVERIFY(shown(QStringLiteral("tb3_OUTOFF")));
}

void TestOneChannelPage::programControlsOnlyInProgramMode()
{
    const QStringList programOnly = {QStringLiteral("Frame5"), QStringLiteral("Label3_0"), QStringLiteral("Label3_1"),
                                     QStringLiteral("Text_STEP"), QStringLiteral("Text_Time")};
    shared().ChStatus[2] = StProgMode;
    page->refreshChannel(2);
    for (const QString &name : programOnly)
        QVERIFY2(shown(name), qPrintable(name));
    QVERIFY(!shown(QStringLiteral("Command_1channe_sv")));
    // Stopped at step 1: no step, time or set value.
    QVERIFY(text(QStringLiteral("Text_STEP")).isEmpty());
    QVERIFY(text(QStringLiteral("Text_Time")).isEmpty());
    QVERIFY(text(QStringLiteral("Text_SV")).isEmpty());

    // Channel 3 is not in program mode. Refreshing it on the same page shows that the controls
    // made visible for channel 2 are hidden again and the set value button comes back.
    page->refreshChannel(3);
    for (const QString &name : programOnly)
        QVERIFY2(!shown(name), qPrintable(name));
    QVERIFY(shown(QStringLiteral("Command_1channe_sv")));
}

void TestOneChannelPage::valueTexts()
{
    DataModel &d = shared();
    const int ch = 21;
    // Item 51 is the input type. Type 1 has one decimal, so the raw 1234 below reads 123.4 and the
    // set values of the steps are divided by ten as well.
    d.Para[ch][51] = 1;  // K, tenths
    d.PvRaw[ch] = 1234;
    d.Mv1Raw[ch] = 455;
    d.ChStatus[ch] = StProgMode | StProgRun;
    d.ProStep[ch] = 3;
    // Times are in minutes and shown as hours and minutes: 125 gives 02:05.
    d.ProTime[ch] = 125;
    d.Para[ch][32] = 100;
    d.Para[ch][33] = -5;
    d.Para[ch][52] = 1;
    // Steps count from 1 but controls from 0. Step 3 gets 300 and 90, so Text_SV reads 30.0 while
    // step 3 runs, and Pro_Time_H_2 reads 01:30. Step 9 gets 900 and 270, shown in the controls
    // numbered 8 as 90.0 and 04:30.
    for (int s = 1; s <= StepCount; ++s) {
        d.Para[ch][ItemStepSV(s)] = qint16(100 * s);
        d.Para[ch][ItemStepTime(s)] = qint16(30 * s);
    }
    page->refreshChannel(ch);
    QCOMPARE(text(QStringLiteral("Text_PV")), QStringLiteral("123.4"));
    QCOMPARE(text(QStringLiteral("Text_STEP")), QStringLiteral("3"));
    QCOMPARE(text(QStringLiteral("Text_Time")), QStringLiteral("02:05"));
    QCOMPARE(text(QStringLiteral("Text_SV")), QStringLiteral("30.0"));
    QCOMPARE(text(QStringLiteral("Pro_SV_0")), QStringLiteral("10.0"));
    QCOMPARE(text(QStringLiteral("Pro_SV_8")), QStringLiteral("90.0"));
    QCOMPARE(text(QStringLiteral("Pro_Time_H_2")), QStringLiteral("01:30"));
    QCOMPARE(text(QStringLiteral("Pro_Time_H_8")), QStringLiteral("04:30"));
    QCOMPARE(text(QStringLiteral("Text_MV_0")), QStringLiteral("45.5"));
    // The output limits in items 32 and 33 are whole numbers, without the decimal of the input
    // type, and may be negative.
    QCOMPARE(text(QStringLiteral("Text_ohl")), QStringLiteral("100"));
    QCOMPARE(text(QStringLiteral("Text_oll")), QStringLiteral("-5"));
    QCOMPARE(text(QStringLiteral("Label_HEETCOOL")), QStringLiteral("Cooling(direct)"));
    QCOMPARE(text(QStringLiteral("Label11")), MakeRange(ch));
    // Two empty texts would satisfy the comparison above, so the range must also hold something.
    QVERIFY(!text(QStringLiteral("Label11")).isEmpty());

    // The steps are written also outside program mode, with the frame hidden.
    d.ChStatus[ch] = 0;
    d.Para[ch][ItemStepTime(3)] = 90;
    d.Para[ch][52] = 0;
    page->refreshChannel(ch);
    QVERIFY(!shown(QStringLiteral("Frame5")));
    QCOMPARE(text(QStringLiteral("Pro_Time_H_2")), QStringLiteral("01:30"));
    QCOMPARE(text(QStringLiteral("Label_HEETCOOL")), QStringLiteral("Heating(reverse)"));
}

void TestOneChannelPage::setValueByStep_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("sv");
    // In fixed value mode the step is ignored and item 10 is shown: 125 gives 12.5. In program
    // mode the set value of the step is shown, 10 times the step number in raw form, so step 4
    // gives 4.0.
    QTest::newRow("fixed value: main set value") << 0 << 4 << "12.5";
    QTest::newRow("step 1 running") << (StProgMode | StProgRun) << 1 << "1.0";
    // Step 1 is the one step where running or not matters: stopped there, the program has no set
    // value to show, while stopped at step 4 it does.
    QTest::newRow("step 1 stopped") << int(StProgMode) << 1 << "";
    QTest::newRow("step 4 stopped") << int(StProgMode) << 4 << "4.0";
    QTest::newRow("step 9 running") << (StProgMode | StProgRun) << 9 << "9.0";
    QTest::newRow("step 0: none, not the earlier text") << (StProgMode | StProgRun) << 0 << "";
    QTest::newRow("step 10: none, not the earlier text") << (StProgMode | StProgRun) << 10 << "";
}

void TestOneChannelPage::setValueByStep()
{
    QFETCH(int, status);
    QFETCH(int, step);
    QFETCH(QString, sv);
    DataModel &d = shared();
    for (int ch : {22, 23}) {
        d.Para[ch][51] = 1;
        d.Para[ch][10] = 125;
        for (int s = 1; s <= StepCount; ++s)
            d.Para[ch][ItemStepSV(s)] = qint16(10 * s);
    }
    // Channel 22 is drawn first and leaves 77.7 in Text_SV. Rows that expect an empty text then
    // pass only if the refresh of channel 23 clears the label instead of leaving it alone.
    d.Para[22][10] = 777;
    page->refreshChannel(22);
    QCOMPARE(text(QStringLiteral("Text_SV")), QStringLiteral("77.7"));

    d.ChStatus[23] = qint16(status);
    d.ProStep[23] = qint16(step);
    page->refreshChannel(23);
    QCOMPARE(text(QStringLiteral("Text_SV")), sv);
}

void TestOneChannelPage::notConnectedShowsOnlyTheSelector()
{
    shared().ChUsed[12] = 0;
    // isVisible and the accessible state depend on the page really being shown, unlike the shown()
    // helper.
    page->show();
    page->refreshChannel(12);
    QStringList seen;
    // Direct children are enough, because whatever lies inside a frame or the tab widget
    // disappears with it. The names are sorted afterwards, since findChildren returns them in the
    // order of the child list.
    for (QWidget *w : page->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w->isVisible())
            seen << w->objectName();
    }
    seen.sort();
    QCOMPARE(seen, QStringList({QStringLiteral("Label15"), QStringLiteral("Label_notConnect"),
                                QStringLiteral("tb3_CHName")}));
    // The same interface is asked again after the refresh of channel 13. Qt keeps it as long as
    // the label exists.
    QAccessibleInterface *line = QAccessible::queryAccessibleInterface(child(QStringLiteral("Label_notConnect")));
    QVERIFY(line);
    QVERIFY(!line->state().invisible);
    QCOMPARE(line->text(QAccessible::Name), text(QStringLiteral("Label_notConnect")));

    page->refreshChannel(13);
    QVERIFY(child(QStringLiteral("Frame1"))->isVisible());
    QVERIFY(child(QStringLiteral("Frame2"))->isVisible());
    QVERIFY(page->SSTab1->isVisible());
    // The frame lies over the not-connected line, which assistive
    // technology then reads as not showing, though the label stays shown.
    QVERIFY(child(QStringLiteral("Frame1"))->geometry().contains(child(QStringLiteral("Label_notConnect"))->geometry()));
    QVERIFY(child(QStringLiteral("Label_notConnect"))->isVisible());
    QVERIFY(line->state().invisible);
}

void TestOneChannelPage::coolingBarFollowsTheChannel()
{
    DataModel &d = shared();
    d.ChOption[4] = OptCool;
    d.Mv1Raw[4] = 250;
    d.Mv2Raw[4] = 600;
    d.Mv2Raw[5] = 100;
    auto *main = child<MV_BerGraph>(QStringLiteral("MV_BerGraph1"));
    auto *cooling = child<MV_BerGraph>(QStringLiteral("MV_BerGraph2"));
    const QStringList coolingControls = {QStringLiteral("Label58"), QStringLiteral("Label_mvb"), QStringLiteral("Text_MV_1"),
                                         QStringLiteral("Lamp_CONT_1"), QStringLiteral("MV_BerGraph2")};

    page->refreshChannel(4);
    QCOMPARE(main->MvColor(), quint32(0xFF0000));
    QCOMPARE(main->MvValue(), qint16(250));
    for (const QString &name : coolingControls)
        QVERIFY2(shown(name), qPrintable(name));
    // Colour numbers carry red in the lowest byte and blue in the highest. 0x00FFFF is therefore
    // yellow, qRgb(255, 255, 0), and the 0xFF0000 of the main bar is blue.
    QCOMPARE(cooling->MvColor(), quint32(0x00FFFF));
    QCOMPARE(cooling->shapeColour(), qRgb(255, 255, 0));
    QCOMPARE(cooling->MvValue(), qint16(600));

    page->refreshChannel(5);
    for (const QString &name : coolingControls)
        QVERIFY2(!shown(name), qPrintable(name));
    // Channel 5 has 100 as its second output but no cooling option, so the hidden bar is not
    // written and still holds the 600 of channel 4.
    QCOMPARE(cooling->MvValue(), qint16(600));

    // The value changed while another channel was shown. Coming back must show the bar again and
    // also give it the new 700.
    d.Mv2Raw[4] = 700;
    page->refreshChannel(4);
    QVERIFY(shown(QStringLiteral("MV_BerGraph2")));
    QCOMPARE(cooling->MvValue(), qint16(700));
}

void TestOneChannelPage::lampColours()
{
    DataModel &d = shared();
    d.ChOption[6] = OptCool;
    // The auto-tuning status bit is set here while item 11 is still 0. Further down it is the
    // other way round, status 0 and item 11 set to 1, and the lamp then turns yellow.
    d.ChStatus[6] = StOut1 | StOut2 | StATRun;
    page->refreshChannel(6);
    QCOMPARE(child<Lamp>(QStringLiteral("Lamp_CONT_0"))->fillColor(), quint32(0x00C000));
    QCOMPARE(child<Lamp>(QStringLiteral("Lamp_CONT_1"))->fillColor(), quint32(0x00FFFF));
    // The auto-tuning lamp follows the auto-tuning item, not the status bit.
    QCOMPARE(child<Lamp>(QStringLiteral("Lamp_AT"))->fillColor(), quint32(0xFFFFFF));
    QCOMPARE(child<Lamp>(QStringLiteral("Lamp_AT"))->palette().color(QPalette::Window), QColor(Qt::white));

    d.ChStatus[6] = 0;
    d.Para[6][11] = 1;
    page->refreshChannel(6);
    QCOMPARE(child<Lamp>(QStringLiteral("Lamp_CONT_0"))->fillColor(), quint32(0xFFFFFF));
    QCOMPARE(child<Lamp>(QStringLiteral("Lamp_CONT_1"))->fillColor(), quint32(0xFFFFFF));
    QCOMPARE(child<Lamp>(QStringLiteral("Lamp_AT"))->palette().color(QPalette::Window), QColor(255, 255, 0));
}

void TestOneChannelPage::units_data()
{
    QTest::addColumn<int>("inputType");
    QTest::addColumn<bool>("unitBit");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("bandUnit");
    // Input types up to 14 are Celsius, 15 to 29 Fahrenheit and from 30 on DC. DC takes the
    // channel's own unit text even without the unit bit; the other types take it only with the
    // bit.
    QTest::newRow("K") << 0 << false << "deg.C" << "deg.C";
    QTest::newRow("last Celsius type") << 14 << false << "deg.C" << "deg.C";
    QTest::newRow("first Fahrenheit type") << 15 << false << "deg.F" << "deg.F";
    QTest::newRow("DC") << 31 << false << "kPa" << "%";
    // The unit bit changes the ordinary units but not the band unit in Label_CF_13, which follows
    // the input type alone.
    QTest::newRow("unit bit, Celsius type") << 3 << true << "kPa" << "deg.C";
    QTest::newRow("unit bit, Fahrenheit type") << 29 << true << "kPa" << "deg.F";
}

void TestOneChannelPage::units()
{
    QFETCH(int, inputType);
    QFETCH(bool, unitBit);
    QFETCH(QString, unit);
    QFETCH(QString, bandUnit);
    DataModel &d = shared();
    d.Para[9][51] = qint16(inputType);
    d.ChOption[9] = unitBit ? OptUnitText : 0;
    // Set for every row, so the rows without the unit bit also show that a stored text is not used
    // for a temperature type.
    d.UnitText[9] = QStringLiteral("kPa");
    page->refreshChannel(9);
    for (int n : {0, 1, 2, 3, 4, 8, 9, 10, 11, 12})
        QCOMPARE(text(QStringLiteral("Label_CF_%1").arg(n)), unit);
    QCOMPARE(text(QStringLiteral("Label_CF_13")), bandUnit);
}

void TestOneChannelPage::alarmRows_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("alarm2Type");
    QTest::addColumn<bool>("frameShown");
    QTest::addColumn<bool>("valueRowsShown");
    QTest::addColumn<bool>("holdShown");
    QTest::newRow("no alarm 2 option") << 0 << 1 << false << false << false;
    // Code 0 hides the hold row but keeps the value rows. Codes 10 and 11 hide both. Any other
    // code tried here, even 12 beyond the table, shows both.
    QTest::newRow("no alarm action") << OptAlarm2 << 0 << true << true << false;
    QTest::newRow("high limit alarm") << OptAlarm2 << 1 << true << true << true;
    QTest::newRow("unsettable pattern end") << OptAlarm2 << 10 << true << false << false;
    QTest::newRow("pattern end") << OptAlarm2 << 11 << true << false << false;
    QTest::newRow("code outside the table") << OptAlarm2 << 12 << true << true << true;
}

void TestOneChannelPage::alarmRows()
{
    QFETCH(int, option);
    QFETCH(int, alarm2Type);
    QFETCH(bool, frameShown);
    QFETCH(bool, valueRowsShown);
    QFETCH(bool, holdShown);
    DataModel &d = shared();
    d.ChOption[10] = qint16(option);
    d.Para[10][40] = qint16(alarm2Type);
    d.ChStatus[10] = StAlarm2;
    // The alarm frames are on the first tab, and shown() reports them hidden while the other tab
    // is in front.
    page->SSTab1->setCurrentIndex(0);
    // A pass with every row shown first, so that hiding is seen.
    d.ChOption[11] = OptAlarm2;
    d.Para[11][40] = 1;
    page->refreshChannel(11);
    page->refreshChannel(10);

    QCOMPARE(shown(QStringLiteral("Frame_Alarm2")), frameShown);
    // With option 0 neither alarm is fitted, so the frame of alarm 1 must be gone too. The checks
    // below expect rows to show and apply only when the frame does.
    if (!frameShown) {
        QVERIFY(!shown(QStringLiteral("Frame_Alarm1")));
        return;
    }
    // Red: the lowest byte is the red part.
    QCOMPARE(child<Lamp>(QStringLiteral("Lamp_Alm2"))->fillColor(), quint32(0x0000FF));
    for (const char *name : {"Label_A2val_0", "Label_A2val_1", "Label_A2val_2", "Label_Alm2_0", "Label_Alm2_1",
                             "Label_Alm2_2", "Label_CF_4", "Label_CF_3", "Label1_1"})
        QVERIFY2(shown(QString::fromLatin1(name)) == valueRowsShown, name);
    // The alarm type row shows for every code, so the operator can read why the other rows are
    // missing.
    QVERIFY(shown(QStringLiteral("Label_A2val_4")));
    QVERIFY(shown(QStringLiteral("Label_Alm2_4")));
    QCOMPARE(text(QStringLiteral("Label_A2val_4")), AlarmTypeText(alarm2Type));
    QCOMPARE(shown(QStringLiteral("Label_A2val_5")), holdShown);
    QCOMPARE(shown(QStringLiteral("Label_Alm2_5")), holdShown);
}

void TestOneChannelPage::onOffControlReplacesPidRows_data()
{
    QTest::addColumn<QString>("locale");
    // One row for each decimal locale, as the texts below are written with the separator of the
    // locale in force.
    for (const QString &name : decimalLocaleNames())
        QTest::newRow(qPrintable(name)) << name;
}

void TestOneChannelPage::onOffControlReplacesPidRows()
{
    QFETCH(QString, locale);
    // Must come before the refresh, which is when the numbers become text.
    useDecimalLocale(locale);
    DataModel &d = shared();
    d.ChOption[15] = OptCool;
    d.Para[15][13] = 20;  // cooling P is not what decides
    d.Para[15][34] = 15;
    d.Para[15][38] = 25;
    d.Para[15][14] = 240;
    page->SSTab1->setCurrentIndex(1);
    const QStringList pidRows = {QStringLiteral("Label_oth_2"), QStringLiteral("Label_oth_5"), QStringLiteral("Label_othval_2"),
                                 QStringLiteral("Label_othval_3"), QStringLiteral("Label_othval_4"),
                                 QStringLiteral("Label_othval_5"), QStringLiteral("Label1_4"), QStringLiteral("Label1_7"),
                                 QStringLiteral("Label_cool_1"), QStringLiteral("Label_coolval_2"), QStringLiteral("Label1_13")};
    const QStringList onOffRows = {QStringLiteral("Label_oth_10"), QStringLiteral("Label_othval_10"), QStringLiteral("Label_CF_9"),
                                   QStringLiteral("Label_cool_3"), QStringLiteral("Label_coolval_3"), QStringLiteral("Label_CF_10")};

    // A heating P of exactly 0 in item 12 selects on/off control. The cooling P in item 13 is 20
    // at the same time and changes nothing.
    d.Para[15][12] = 0;
    page->refreshChannel(15);
    QVERIFY(shown(QStringLiteral("Frame_Cool")));
    for (const QString &name : pidRows)
        QVERIFY2(!shown(name), qPrintable(name));
    for (const QString &name : onOffRows)
        QVERIFY2(shown(name), qPrintable(name));
    QCOMPARE(text(QStringLiteral("Label_othval_1")), withDecimalSeparator(QStringLiteral("0.0")));
    QCOMPARE(text(QStringLiteral("Label_othval_10")), withDecimalSeparator(QStringLiteral("1.5")));
    QCOMPARE(text(QStringLiteral("Label_coolval_3")), withDecimalSeparator(QStringLiteral("2.5")));
    // The hysteresis row stands where the integral time row stood.
    QCOMPARE(child(QStringLiteral("Label_othval_10"))->geometry(), child(QStringLiteral("Label_othval_2"))->geometry());

    // Item 12 counts in tenths. The smallest step above 0 already brings the PID rows back and
    // hides the hysteresis rows, while item 14, the integral time, is written whole as 240.
    d.Para[15][12] = 1;  // 0.1: PID, though small
    page->refreshChannel(15);
    QCOMPARE(text(QStringLiteral("Label_othval_1")), withDecimalSeparator(QStringLiteral("0.1")));
    QCOMPARE(text(QStringLiteral("Label_othval_2")), QStringLiteral("240"));
    QCOMPARE(text(QStringLiteral("Label_coolval_1")), withDecimalSeparator(QStringLiteral("2.0")));
    for (const QString &name : pidRows)
        QVERIFY2(shown(name), qPrintable(name));
    for (const QString &name : onOffRows)
        QVERIFY2(!shown(name), qPrintable(name));

    page->refreshChannel(16);
    QVERIFY(!shown(QStringLiteral("Frame_Cool")));
}

void TestOneChannelPage::decimalPointRowForDcOnly()
{
    DataModel &d = shared();
    page->SSTab1->setCurrentIndex(1);
    // 30 is the first DC type and 29 the last temperature type. DC goes first, so the row is
    // visible before the second refresh has to hide it; the rest of the frame stays.
    d.Para[17][51] = 30;
    page->refreshChannel(17);
    QVERIFY(shown(QStringLiteral("Label_dc_2")));
    QVERIFY(shown(QStringLiteral("Label_dcval_2")));
    d.Para[17][51] = 29;
    page->refreshChannel(17);
    QVERIFY(!shown(QStringLiteral("Label_dc_2")));
    QVERIFY(!shown(QStringLiteral("Label_dcval_2")));
    QVERIFY(shown(QStringLiteral("Label_dcval_0")));
    QVERIFY(shown(QStringLiteral("Frame_DC")));
}

void TestOneChannelPage::scaleLampsWhateverTheTab()
{
    // The lamps must follow the status even with the other tab in front. The second half also
    // checks that the lamp lit before goes back to white.
    page->SSTab1->setCurrentIndex(1);
    shared().ChStatus[18] = StOverscale;
    page->refreshChannel(18);
    QCOMPARE(child<Lamp>(QStringLiteral("Lamp_up"))->fillColor(), quint32(0x0000FF));
    QCOMPARE(child<Lamp>(QStringLiteral("Lamp_down"))->fillColor(), quint32(0xFFFFFF));
    shared().ChStatus[18] = StUnderscale;
    page->refreshChannel(18);
    QCOMPARE(child<Lamp>(QStringLiteral("Lamp_up"))->fillColor(), quint32(0xFFFFFF));
    QCOMPARE(child<Lamp>(QStringLiteral("Lamp_down"))->fillColor(), quint32(0x0000FF));
}

void TestOneChannelPage::chosenChannelSurvivesRestart()
{
    // Nothing chosen yet: channel 1.
    QCOMPARE(page->channelListIndex(), -1);
    // The operator's choice is stored at once.
    page->tb3_CHName->setCurrentIndex(17);
    QCOMPARE(SettingsStore::value(QStringLiteral("tab3name")), QStringLiteral("17"));
    page->SSTab1->setCurrentIndex(1);
    StoredOptions::store(controls);
    SettingsStore::sync();

    // A new run: the restore fills the names and selects the stored channel
    // and tab, and stores nothing while it does.
    page = std::make_unique<OneChannelPage>();
    controls = MainControls();
    page->attach(controls);
    // The leading blank is a marker. It still reads as 17, but if the restore stored the position
    // again the text would become 17 without the blank, so finding it unchanged below shows that
    // nothing was written.
    SettingsStore::setValue(QStringLiteral("tab3name"), QStringLiteral(" 17"));
    StoredOptions::restore(controls);
    QCOMPARE(page->tb3_CHName->count(), 80);
    QCOMPARE(page->channelListIndex(), 17);
    QCOMPARE(page->SSTab1->currentIndex(), 1);
    QCOMPARE(SettingsStore::value(QStringLiteral("tab3name")), QStringLiteral(" 17"));
}

void TestOneChannelPage::refillKeepsTheChoice()
{
    page->tb3_CHName->setCurrentIndex(33);
    SettingsStore::setValue(ChannelNames::key(33), QStringLiteral("Furnace"));
    // A marker value: the 5 can turn into 33 only if the refill selects the position again and
    // thereby stores it.
    SettingsStore::setValue(QStringLiteral("tab3name"), QStringLiteral("5"));

    // The list is refilled without reporting its changes; selecting the
    // position again is an operator's choice, which stores it.
    ChannelNames::ChName_set(controls);
    QCOMPARE(page->channelListIndex(), 33);
    QCOMPARE(page->tb3_CHName->currentText(), QStringLiteral("Furnace"));
    QCOMPARE(SettingsStore::value(QStringLiteral("tab3name")), QStringLiteral("33"));

    // Nothing selected before, nothing selected after, nothing stored.
    page->tb3_CHName->setCurrentIndex(-1);
    // The same marker, now with nothing selected. It has to survive, since there is no position to
    // select again.
    SettingsStore::setValue(QStringLiteral("tab3name"), QStringLiteral("5"));
    ChannelNames::ChName_set(controls);
    QCOMPARE(page->channelListIndex(), -1);
    QCOMPARE(SettingsStore::value(QStringLiteral("tab3name")), QStringLiteral("5"));
}

void TestOneChannelPage::sitsOnPage1OfTheMainWindow()
{
    // The main window brings its own page, so the one made by init goes first.
    page.reset();
    FrameFixture fixture;
    MainDisp &window = MainDisp::instance();
    auto *onePage = qobject_cast<OneChannelPage *>(window.page(1));
    QVERIFY(onePage);
    QCOMPARE(window.SSTab2()->tabText(1), QStringLiteral("1 Channel display"));
    // The window's controls must refer to the very widgets of this page; otherwise restoring and
    // refreshing would work on others.
    QCOMPARE(window.controls().tb3_CHName.data(), onePage->tb3_CHName);
    QCOMPARE(window.controls().SSTab1.data(), static_cast<QTabWidget *>(onePage->SSTab1));

    SettingsStore::setValue(QStringLiteral("tab3name"), QStringLiteral("42"));
    SettingsStore::setValue(QStringLiteral("SSTab1"), QStringLiteral("1"));
    // Restores the stored options into the window's controls. Position 42 is channel 43, hence the
    // name Ch43 below.
    window.regRead();
    QCOMPARE(onePage->channelListIndex(), 42);
    QCOMPARE(onePage->SSTab1->currentIndex(), 1);
    QCOMPARE(onePage->tb3_CHName->itemText(42), QStringLiteral("Ch43"));

    // The display refresh draws the chosen channel while the page is shown,
    // channel 1 when nothing is chosen.
    DataModel &d = shared();
    d.PvRaw[0] = 11;
    d.PvRaw[42] = 4242;
    d.ChUsed[42] = 1;
    window.SSTab2()->setCurrentIndex(1);
    window.SelectDispItem();
    QCOMPARE(onePage->findChild<QLabel *>(QStringLiteral("Text_PV"))->text(), QStringLiteral("4242"));
    QVERIFY(onePage->findChild<QWidget *>(QStringLiteral("Frame1"))->isVisibleTo(onePage));
    onePage->tb3_CHName->setCurrentIndex(-1);
    window.SelectDispItem();
    // Text_PV is written although Frame1 around the values is hidden: a channel that is not
    // connected still gets its texts.
    QCOMPARE(onePage->findChild<QLabel *>(QStringLiteral("Text_PV"))->text(), QStringLiteral("11"));
    QVERIFY(!onePage->findChild<QWidget *>(QStringLiteral("Frame1"))->isVisibleTo(onePage));
}

// Grabs the page to PNG files for a person to look at: a running program
// channel with a cooling output and both alarms, on either tab.
// Every frame of the information tabs lies whole inside its tab page: its
// bottom border is not cut off.
void TestOneChannelPage::framesFitTheirTabs()
{
    // The smallest size the page allows is the one where frames are likeliest to be cut off.
    page->resize(page->minimumSize());
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    for (int tab : {0, 1}) {
        page->SSTab1->setCurrentIndex(tab);
        QWidget *tabPage = page->SSTab1->widget(tab);
        const QList<QGroupBox *> frames = tabPage->findChildren<QGroupBox *>(QString(), Qt::FindDirectChildrenOnly);
        // Without this check a tab with no frames would pass, as the loop would have nothing to
        // test.
        QVERIFY(!frames.isEmpty());
        // Frame and tab page share coordinates because the frames are direct children. The bottom
        // of a QRect is its last row inside, so in a tab page 300 high a bottom of 299 fits and
        // 300 does not. The message gives both for a failing frame.
        for (const QGroupBox *f : frames)
            QVERIFY2(tabPage->rect().contains(f->geometry()),
                     qPrintable(QStringLiteral("%1 %2 in %3x%4").arg(f->objectName()).arg(f->geometry().bottom())
                                    .arg(tabPage->width()).arg(tabPage->height())));
    }
}

void TestOneChannelPage::screenshot()
{
    DataModel &d = shared();
    const int ch = 4;
    d.Para[ch][51] = 1;  // K, tenths
    d.PvRaw[ch] = 2473;
    d.Mv1Raw[ch] = 624;
    d.Mv2Raw[ch] = 185;
    d.ChOption[ch] = OptCool | OptAlarm1 | OptAlarm2;
    d.ChStatus[ch] = StProgMode | StProgRun | StOut1 | StAlarm2;
    d.ProStep[ch] = 3;
    d.ProTime[ch] = 47;
    // Pairs of item number and raw value. Under input type 1 the main set value in item 10, 1000,
    // stands for 100.0.
    const qint16 values[][2] = {{10, 1000}, {12, 35}, {13, 20}, {14, 240}, {15, 60}, {16, 20}, {17, 20},
                                {18, 50}, {19, 2600}, {23, 1}, {26, -15}, {28, 4000}, {29, 0}, {31, 10},
                                {32, 100}, {33, 0}, {39, 1}, {40, 5}, {41, 20}, {42, 20}, {43, 5}, {44, 0},
                                {50, 1}, {54, 100}};
    for (const auto &v : values)
        d.Para[ch][v[0]] = v[1];
    for (int s = 1; s <= StepCount; ++s) {
        d.Para[ch][ItemStepSV(s)] = qint16(500 + 250 * s);
        d.Para[ch][ItemStepTime(s)] = qint16(45 * s);
    }
    page->tb3_CHName->setCurrentIndex(ch);
    page->resize(page->minimumSize());

    // The build folder is a string literal supplied by the build, joined to the rest at compile
    // time. mkpath also succeeds when the folder already exists.
    const QString folder = QStringLiteral(TKV500_BUILD_DIR "/screenshots");
    QVERIFY(QDir().mkpath(folder));
    for (int tab : {0, 1}) {
        page->SSTab1->setCurrentIndex(tab);
        page->refreshChannel(ch);
        const QString file = folder + QStringLiteral("/onechannelpage_tab%1.png").arg(tab);
        // Checks that a picture was written and is not empty; what it looks like is not compared.
        QVERIFY(page->grab().save(file));
        QVERIFY(QFileInfo(file).size() > 0);
    }
    // A channel without an instrument.
    d.ChUsed[5] = 0;
    page->tb3_CHName->setCurrentIndex(5);
    page->refreshChannel(5);
    QVERIFY(page->grab().save(folder + QStringLiteral("/onechannelpage_notconnected.png")));
}

// Creates the application object that widgets need and runs the slots of the class. The moc
// include after it is needed because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestOneChannelPage)
#include "tst_onechannelpage.moc"
