/*
 * Checks the main page by itself: the channel panels, the two frames of bars, the switching
 * between them and the names they carry. A test writes raw numbers into shared(), calls
 * refreshPanel() or refreshBar(), and reads the child widgets, which it finds by object name. The
 * two check boxes and the tab strip need no such call, as their handlers act at once. ChannelNames
 * and StoredOptions reach the page through the MainControls that init() fills from it.
 */
#include "display/bargr.h"
#include "display/mainpage.h"
#include "frame/channelnames.h"
#include "frame/datamodel.h"
#include "frame/maincontrols.h"
#include "frame/restext.h"
#include "frame/settingsstore.h"
#include "frame/storedoptions.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Lamp colours as lamp() reads them: white is off, red an alarm or a value off the scale, light
// yellow auto-tuning.
const QRgb White = qRgb(255, 255, 255);
const QRgb Red = qRgb(255, 0, 0);
const QRgb LightYellow = qRgb(255, 255, 128);

// A channel with an instrument: K 0.1 (tenths), PV 123.4, SV 100.0.
void presentChannel(int ch, int type = 1)
{
    DataModel &d = shared();
    // ChUsed makes the channel's panel and bar appear; ChNoResp must be clear for its bar to take
    // a new scale.
    d.ChUsed[ch] = 1;
    d.ChNoResp[ch] = 0;
    d.Para[ch][51] = qint16(type);
    d.PvRaw[ch] = 1234;
    d.Para[ch][10] = 1000;
    d.UnitText[ch] = QStringLiteral("%RH");
}

} // namespace

class TestMainPage : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls it before each data row, so each row starts with a new page and cleared data.
    void init();
    void programMode_data();
    void programMode();
    void noSetValueForStep_data();
    void noSetValueForStep();
    void units_data();
    void units();
    void lamps_data();
    void lamps();
    void absentChannelLeavesGap();
    void refreshFollowsChange_data();
    void refreshFollowsChange();
    void viewSwitching();
    void viewStoredAndRestored_data();
    void viewStoredAndRestored();
    void barPlaces();
    void barTexts_data();
    void barTexts();
    void barKeepsScaleForUnknownDecimalPoint();
    void barWithEqualScale();
    void absentBarsLeaveGaps();
    void channelNames();
    void panelCommError();
    void screenshot();

private:
    // Finds a numbered child such as DispSv_4. The type must fit the widget, as findChild() gives
    // null for a widget of that name but another class.
    template <typename T = QLabel>
    T *child(const char *name, int i) const
    {
        return m_page->findChild<T *>(QString::fromLatin1(name) + QLatin1Char('_') + QString::number(i));
    }
    template <typename T = QWidget>
    T *child(const char *name) const
    {
        return m_page->findChild<T *>(QString::fromLatin1(name));
    }
    // A lamp is a label whose background shows its state, so its colour is read from the palette
    // rather than from a drawing.
    QRgb lamp(const char *name, int i) const
    {
        return child(name, i)->palette().color(QPalette::Window).rgb();
    }

    QTemporaryDir m_settings;
    std::unique_ptr<MainPage> m_page;
    MainControls m_controls;
};

void TestMainPage::init()
{
    resetShared();
    setResTextLanguage(ResLanguage::English);
    QLocale::setDefault(QLocale::c());
    SettingsStore::setFileName(m_settings.filePath(QStringLiteral("settings.ini")));
    // The folder lasts for all tests, so names and views stored by an earlier one are removed
    // before the page is made.
    QFile::remove(SettingsStore::fileName());
    m_page = std::make_unique<MainPage>();
    m_controls = MainControls();
    m_page->attachControls(m_controls);
}

// In program mode the step's set value is shown whether or not the program runs; step and time are
// filled only while it runs, and otherwise blank but still on view. Outside that mode the four
// program labels go away.
void TestMainPage::programMode_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("stepShown");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("sv");
    QTest::newRow("running step 3") << (StProgMode | StProgRun) << true << "3" << "01:30" << "45.6";
    QTest::newRow("stopped at step 3") << StProgMode << true << "" << "" << "45.6";
    QTest::newRow("fixed-value control") << 0 << false << "" << "" << "100.0";
}

void TestMainPage::programMode()
{
    QFETCH(int, status);
    QFETCH(bool, stepShown);
    DataModel &d = shared();
    presentChannel(4);
    d.ProStep[4] = 3;
    d.ProTime[4] = 90;
    d.Para[4][63] = 456;   // step 3 set value
    // What an earlier refresh left: a running program on another step.
    d.ChStatus[4] = StProgMode | StProgRun;
    d.ProStep[4] = 2;
    m_page->refreshPanel(4, 4);
    d.ProStep[4] = 3;
    d.ChStatus[4] = qint16(status);
    m_page->refreshPanel(4, 4);

    for (const char *name : {"Label_STEP", "DispStep", "Label_TIME", "DispTime"})
        QCOMPARE(!child(name, 4)->isHidden(), stepShown);
    if (stepShown) {
        QTEST(child("DispStep", 4)->text(), "step");
        QTEST(child("DispTime", 4)->text(), "time");
    }
    QTEST(child("DispSv", 4)->text(), "sv");
    QCOMPARE(child("DispPv", 4)->text(), QStringLiteral("123.4"));
    QVERIFY(!child<QWidget>("Frame_All", 4)->isHidden());
}

// Steps 0 and 10 lie outside 1 to 9; step 1 is in range but has no set value while the program is
// stopped.
void TestMainPage::noSetValueForStep_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("step");
    QTest::newRow("step 0") << StProgMode << 0;
    QTest::newRow("step 10") << (StProgMode | StProgRun) << 10;
    QTest::newRow("step 1 stopped") << StProgMode << 1;
}

// A panel whose channel has no set value for its step shows none, not the
// text an earlier channel of the same panel left.
void TestMainPage::noSetValueForStep()
{
    QFETCH(int, status);
    QFETCH(int, step);
    DataModel &d = shared();
    presentChannel(0);
    presentChannel(20);
    // Panel 0 serves channel 0 in the first group and channel 20 in the second. This call leaves
    // 100.0 in it, which the later one has to clear.
    m_page->refreshPanel(0, 0);
    QCOMPARE(child("DispSv", 0)->text(), QStringLiteral("100.0"));
    d.ChStatus[20] = qint16(status);
    d.ProStep[20] = qint16(step);
    m_page->tabStrip()->setCurrentIndex(1);
    m_page->refreshPanel(0, 20);
    QCOMPARE(child("DispSv", 0)->text(), QString());
    QCOMPARE(child("DispPv", 0)->text(), QStringLiteral("123.4"));
}

// Types 0 to 14 read in deg.C and 15 to 29 in deg.F, with both ends of each range tried. From 30
// on the channel's own unit text is shown, and the option bit chooses that text for the
// temperature types as well.
void TestMainPage::units_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("optionBit");
    QTest::addColumn<QString>("unit");
    QTest::newRow("K, type 0") << 0 << false << "deg.C";
    QTest::newRow("type 14") << 14 << false << "deg.C";
    QTest::newRow("K deg.F, type 15") << 15 << false << "deg.F";
    QTest::newRow("type 29") << 29 << false << "deg.F";
    QTest::newRow("DC, type 30") << 30 << false << "%RH";
    QTest::newRow("DC, type 35") << 35 << false << "%RH";
    QTest::newRow("unknown type") << 40 << false << "%RH";
    QTest::newRow("option bit, type 0") << 0 << true << "%RH";
    QTest::newRow("option bit, type 15") << 15 << true << "%RH";
}

void TestMainPage::units()
{
    QFETCH(int, type);
    QFETCH(bool, optionBit);
    presentChannel(7, type);
    // OptCool is set in both cases, so the OptUnitText bit itself must be tested, not whether some
    // option is set.
    shared().ChOption[7] = optionBit ? qint16(OptUnitText | OptCool) : qint16(OptCool);
    m_page->refreshPanel(7, 7);
    QTEST(child("Label_Unit", 7)->text(), "unit");
}

void TestMainPage::lamps_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("autoTuning");
    QTest::addColumn<QRgb>("at");
    QTest::addColumn<QRgb>("a1");
    QTest::addColumn<QRgb>("a2");
    QTest::addColumn<QRgb>("sb");
    QTest::newRow("quiet") << 0 << 0 << White << White << White << White;
    QTest::newRow("alarm 1") << StAlarm1 << 0 << White << Red << White << White;
    QTest::newRow("alarm 2") << StAlarm2 << 0 << White << White << Red << White;
    QTest::newRow("overscale") << StOverscale << 0 << White << White << White << Red;
    QTest::newRow("underscale") << StUnderscale << 0 << White << White << White << Red;
    QTest::newRow("auto-tuning item") << 0 << 1 << LightYellow << White << White << White;
    // The AT lamp follows Para[11] alone; the status bit does not light it.
    QTest::newRow("AT status bit only") << StATRun << 0 << White << White << White << White;
    QTest::newRow("everything") << (StAlarm1 | StAlarm2 | StUnderscale) << 1 << LightYellow << Red << Red
                                << Red;
}

void TestMainPage::lamps()
{
    QFETCH(int, status);
    QFETCH(int, autoTuning);
    presentChannel(19);
    DataModel &d = shared();
    // Lamps lit by an earlier refresh go out again.
    d.ChStatus[19] = StAlarm1 | StAlarm2 | StOverscale;
    d.Para[19][11] = 1;
    m_page->refreshPanel(19, 19);
    d.ChStatus[19] = qint16(status);
    d.Para[19][11] = qint16(autoTuning);
    m_page->refreshPanel(19, 19);
    QTEST(lamp("Label_at", 19), "at");
    QTEST(lamp("Label_A1", 19), "a1");
    QTEST(lamp("Label_A2", 19), "a2");
    QTEST(lamp("Label_SB", 19), "sb");
}

void TestMainPage::absentChannelLeavesGap()
{
    DataModel &d = shared();
    for (int ch = 0; ch < 20; ++ch)
        presentChannel(ch);
    d.ChUsed[3] = 0;
    d.ChStatus[3] = StProgMode;   // its program controls still follow
    // Taken before the refresh, to show that panel 4 does not move up into the gap.
    const QRect place4 = child<QWidget>("Frame_All", 4)->geometry();
    for (int i = 0; i < 20; ++i)
        m_page->refreshPanel(i, i);
    QVERIFY(child<QWidget>("Frame_All", 3)->isHidden());
    QVERIFY(!child("DispStep", 3)->isHidden());
    // PvRaw holds 1234 here, but an absent channel gets no value text.
    QCOMPARE(child("DispPv", 3)->text(), QString());
    QVERIFY(!child<QWidget>("Frame_All", 4)->isHidden());
    QCOMPARE(child<QWidget>("Frame_All", 4)->geometry(), place4);
    // A channel that is present again shows its panel.
    d.ChUsed[3] = 1;
    m_page->refreshPanel(3, 3);
    QVERIFY(!child<QWidget>("Frame_All", 3)->isHidden());
}

// The page keeps what it wrote last and writes again only what changed: a
// change of any one number a panel or a bar is made of shows at the next
// refresh.
void TestMainPage::refreshFollowsChange_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<QString>("pv");
    QTest::addColumn<QString>("sv");
    QTest::addColumn<QString>("barValue");
    QTest::addColumn<QString>("barMax");
    QTest::addColumn<bool>("alarm");
    QTest::addColumn<bool>("stepShown");
    QTest::newRow("nothing") << 0 << "123.4" << "100.0" << "123.4" << "400.0" << false << false;
    QTest::newRow("PV") << 1 << "-5.0" << "100.0" << "-5.0" << "400.0" << false << false;
    QTest::newRow("SV") << 2 << "123.4" << "99.9" << "123.4" << "400.0" << false << false;
    // Type 0 has no decimal, so the same raw numbers 1234, 1000 and 4000 lose their point in the
    // panel and on the bar.
    QTest::newRow("input type to whole degrees") << 3 << "1234" << "1000" << "1234" << "4000" << false << false;
    QTest::newRow("scale high") << 4 << "123.4" << "100.0" << "123.4" << "300.0" << false << false;
    QTest::newRow("alarm 1") << 5 << "123.4" << "100.0" << "123.4" << "400.0" << true << false;
    // Step 3 gets no set value in this test, so its 0 shows as 0.0 in place of the fixed 100.0.
    QTest::newRow("program running") << 6 << "123.4" << "0.0" << "123.4" << "400.0" << false << true;
}

void TestMainPage::refreshFollowsChange()
{
    QFETCH(int, change);
    DataModel &d = shared();
    presentChannel(0);
    d.Para[0][28] = 4000;
    d.Para[0][29] = -1999;
    BarGr *bar = m_page->bar(0);
    // The first pass fills what the page remembers; only the second, after a single change, shows
    // whether the comparison with it covers that number.
    m_page->refreshPanel(0, 0);
    m_page->refreshBar(0);

    switch (change) {
    case 1: d.PvRaw[0] = -50; break;
    case 2: d.Para[0][10] = 999; break;
    case 3: d.Para[0][51] = 0; break;
    case 4: d.Para[0][28] = 3000; break;
    case 5: d.ChStatus[0] = StAlarm1; break;
    case 6: d.ChStatus[0] = StProgMode | StProgRun; d.ProStep[0] = 3; break;
    default: break;
    }
    m_page->refreshPanel(0, 0);
    m_page->refreshBar(0);

    QTEST(child("DispPv", 0)->text(), "pv");
    QTEST(child("DispSv", 0)->text(), "sv");
    QTEST(!child("DispStep", 0)->isHidden(), "stepShown");
    QTEST(lamp("Label_A1", 0) == Red, "alarm");
    auto text = [bar](const char *name) { return bar->findChild<QLabel *>(QString::fromLatin1(name))->text(); };
    QTEST(text("LCrtVal"), "barValue");
    QTEST(text("LMax"), "barMax");
    QTEST(bar->alarmColour(), "alarm");
}

void TestMainPage::viewSwitching()
{
    DataModel &d = shared();
    QWidget *tabs = child("TabStrip1");
    QWidget *frame3 = child("Frame3");
    QWidget *frame4 = child("Frame4");
    QVERIFY(!tabs->isHidden());
    QVERIFY(frame3->isHidden() && frame4->isHidden());

    m_page->check2()->setChecked(true);
    QVERIFY(tabs->isHidden());
    QVERIFY(!frame3->isHidden() && frame4->isHidden());
    for (int i = 0; i < 20; ++i)
        QVERIFY(child<QWidget>("Frame_All", i)->isHidden());

    // Ticking the other box clears the first one.
    m_page->check3()->setChecked(true);
    // Only check3 was ticked; its handler cleared check2, which would otherwise leave both frames
    // on view.
    QCOMPARE(m_page->check2Value(), 0);
    QCOMPARE(m_page->check3Value(), 1);
    QVERIFY(tabs->isHidden());
    QVERIFY(frame3->isHidden() && !frame4->isHidden());
    for (int i = 0; i < 20; ++i)
        QVERIFY(child<QWidget>("Frame_All", i)->isHidden());

    // Clearing it with group "41 to 60" chosen shows the panels of the
    // channels of that group that answered at start-up.
    m_page->tabStrip()->setCurrentIndex(2);
    // Panel i of this group is channel 40 + i, so these two leave panels 5 and 19 hidden. No
    // refresh follows: the handler goes by ChNoResp, and the test sets no ChUsed.
    d.ChNoResp[45] = 1;
    d.ChNoResp[59] = 1;
    m_page->check3()->setChecked(false);
    QVERIFY(!tabs->isHidden());
    QVERIFY(frame3->isHidden() && frame4->isHidden());
    for (int i = 0; i < 20; ++i)
        QCOMPARE(child<QWidget>("Frame_All", i)->isHidden(), i == 5 || i == 19);
}

void TestMainPage::viewStoredAndRestored_data()
{
    QTest::addColumn<QString>("check2");
    QTest::addColumn<QString>("check3");
    QTest::addColumn<int>("value2");
    QTest::addColumn<int>("value3");
    QTest::newRow("nothing stored") << "" << "" << 0 << 0;
    QTest::newRow("bars 1 to 40") << "1" << "0" << 1 << 0;
    QTest::newRow("bars 41 to 80") << "0" << "1" << 0 << 1;
    // Check2 is restored first; ticking Check3 after it clears it again through the handler.
    QTest::newRow("both: the later wins") << "1" << "1" << 0 << 1;
    QTest::newRow("not a number") << "x" << "0" << 0 << 0;
}

// The view is put back by the options restore at start-up, which runs the
// boxes' handlers, and kept by the store at shut-down.
void TestMainPage::viewStoredAndRestored()
{
    QFETCH(QString, check2);
    QFETCH(QString, check3);
    QFETCH(int, value2);
    QFETCH(int, value3);
    // These keys are spelled in another letter case than the Check2 and Check3 used below; the
    // store has to take them as the same keys.
    if (!check2.isEmpty())
        SettingsStore::setValue(QStringLiteral("check2"), check2);
    if (!check3.isEmpty())
        SettingsStore::setValue(QStringLiteral("CHECK3"), check3);
    StoredOptions::restore(m_controls);
    QCOMPARE(m_page->check2Value(), value2);
    QCOMPARE(m_page->check3Value(), value3);
    // The frames must agree with the boxes, which they do only if restoring ran the handlers and
    // did not merely set the ticks.
    QCOMPARE(child("Frame3")->isHidden(), value2 == 0);
    QCOMPARE(child("Frame4")->isHidden(), value3 == 0);
    QCOMPARE(child("TabStrip1")->isHidden(), value2 + value3 > 0);

    StoredOptions::store(m_controls);
    QCOMPARE(SettingsStore::value(QStringLiteral("Check2")), QString::number(value2));
    QCOMPARE(SettingsStore::value(QStringLiteral("Check3")), QString::number(value3));
    // A second page stands for the next start: it has only the stored values to go by.
    MainPage next;
    MainControls nextControls;
    next.attachControls(nextControls);
    StoredOptions::restore(nextControls);
    QCOMPARE(next.check2Value(), value2);
    QCOMPARE(next.check3Value(), value3);
    QCOMPARE(next.findChild<QWidget *>(QStringLiteral("Frame4"))->isHidden(), value3 == 0);
}

void TestMainPage::barPlaces()
{
    // Twips / 15: bars 585 by 3105 twips, rows at 360 and 3480, bar k of a
    // row at 90 + 570 k.
    QWidget *frame3 = child("Frame3");
    QWidget *frame4 = child("Frame4");
    // Twenty bars make a row and two rows a frame. Channel 41 is bar 1 of the first row of Frame4:
    // x = (90 + 570) / 15 = 44, or 6 + 38. Channel 79 is bar 19 of the second row: y = 3480 / 15 =
    // 232.
    const struct {
        int ch;
        QWidget *frame;
        QRect place;
    } cases[] = {
        {0, frame3, {6, 24, 39, 207}},
        {19, frame3, {6 + 722, 24, 39, 207}},
        {20, frame3, {6, 232, 39, 207}},
        {41, frame4, {6 + 38, 24, 39, 207}},
        {79, frame4, {6 + 722, 232, 39, 207}},
    };
    for (const auto &c : cases) {
        BarGr *bar = child<BarGr>("BarGr1", c.ch);
        QVERIFY(bar);
        QCOMPARE(bar, m_page->bar(c.ch));
        QCOMPARE(bar->parentWidget(), c.frame);
        QCOMPARE(bar->geometry(), c.place);
    }
    // Every bar comes loaded with the window's stored defaults: its scale
    // texts carry one decimal until the bar views set the scale.
    for (int ch = 0; ch < 80; ++ch) {
        BarGr *bar = m_page->bar(ch);
        QCOMPARE(bar->findChild<QLabel *>(QStringLiteral("LMin"))->text(), QStringLiteral("0.0"));
        QCOMPARE(bar->findChild<QLabel *>(QStringLiteral("LMax"))->text(), QStringLiteral("100.0"));
    }
}

// The raw scale ends 4000 and -1999 are the same in each row; only the decimals differ. Types 1
// and 27 have one, types 30 to 32 and 35 take them from the decimal point given, and type 0 has
// none: 1234 with two decimals is 12.34.
void TestMainPage::barTexts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("decPoint");
    QTest::addColumn<int>("pv");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("maxText");
    QTest::addColumn<QString>("minText");
    QTest::addColumn<QString>("valueText");
    QTest::addColumn<float>("value");
    QTest::newRow("K 0.1, tenths") << 1 << 0 << 1234 << 1 << "400.0" << "-199.9" << "123.4" << 123.4f;
    // The whole part is 0 here, and the minus must survive that: -0.5, not 0.5.
    QTest::newRow("tenths, negative") << 27 << 0 << -5 << 1 << "400.0" << "-199.9" << "-0.5" << -0.5f;
    QTest::newRow("DC, two decimals") << 30 << 2 << 1234 << 2 << "40.00" << "-19.99" << "12.34" << 12.34f;
    QTest::newRow("DC, two decimals, negative") << 35 << 2 << -5 << 2 << "40.00" << "-19.99" << "-0.05" << -0.05f;
    QTest::newRow("DC, three decimals") << 31 << 3 << 1999 << 3 << "4.000" << "-1.999" << "1.999" << 1.999f;
    QTest::newRow("DC, no decimals") << 32 << 0 << 1234 << 0 << "4000" << "-1999" << "1234" << 1234.0f;
    QTest::newRow("K, integer degrees") << 0 << 0 << 1370 << 0 << "4000" << "-1999" << "1370" << 1370.0f;
}

void TestMainPage::barTexts()
{
    QFETCH(int, type);
    QFETCH(int, decPoint);
    QFETCH(int, pv);
    QFETCH(int, decimals);
    QFETCH(float, value);
    DataModel &d = shared();
    presentChannel(33, type);
    d.Para[33][30] = qint16(decPoint);
    d.Para[33][28] = 4000;
    d.Para[33][29] = -1999;
    d.PvRaw[33] = qint16(pv);
    d.ChStatus[33] = StAlarm2;
    BarGr *bar = m_page->bar(33);
    // Hidden first, so that the refresh has to be what shows it.
    bar->hide();
    m_page->refreshBar(33);
    QVERIFY(!bar->isHidden());
    QCOMPARE(bar->NumDecimals(), decimals);
    QCOMPARE(bar->Value(), value);
    QVERIFY(bar->alarmColour());
    auto text = [bar](const char *name) { return bar->findChild<QLabel *>(QString::fromLatin1(name))->text(); };
    QTEST(text("LMax"), "maxText");
    QTEST(text("LMin"), "minText");
    QTEST(text("LCrtVal"), "valueText");
    // The fill stands at the value's place on the scale.
    const float f = (value - bar->Min()) / (bar->Max() - bar->Min());
    const int travel = bar->scaleAreaTwips().height() - 60;
    QVERIFY(qAbs(bar->fillTwips().height() - f * travel) <= 1);

    // A comma as the decimal separator gives the same bar.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    BarGr *other = m_page->bar(34);
    presentChannel(34, type);
    d.Para[34][30] = qint16(decPoint);
    d.Para[34][28] = 4000;
    d.Para[34][29] = -1999;
    d.PvRaw[34] = qint16(pv);
    m_page->refreshBar(34);
    QCOMPARE(other->Value(), value);
    QCOMPARE(other->Max(), bar->Max());
    QCOMPARE(other->fillTwips(), bar->fillTwips());
}

void TestMainPage::barKeepsScaleForUnknownDecimalPoint()
{
    DataModel &d = shared();
    presentChannel(2, 30);
    // 4 and, further down, -1 lie outside the decimal points 0 to 3 tried in barTexts(). Decimals
    // and scale then stay as they are, and the value is written with the bar's own one decimal:
    // 123 gives 12.3.
    d.Para[2][30] = 4;
    d.Para[2][28] = 4000;
    d.PvRaw[2] = 123;
    BarGr *bar = m_page->bar(2);
    m_page->refreshBar(2);
    // Never set before: the bar's own decimals (1) and scale 0 to 100.
    QCOMPARE(bar->NumDecimals(), 1);
    QCOMPARE(bar->Max(), 100.0f);
    QCOMPARE(bar->Value(), 12.3f);
    d.Para[2][30] = -1;
    d.PvRaw[2] = 456;
    m_page->refreshBar(2);
    QCOMPARE(bar->Max(), 100.0f);
    QCOMPARE(bar->Value(), 45.6f);
}

void TestMainPage::barWithEqualScale()
{
    DataModel &d = shared();
    presentChannel(12, 1);
    d.Para[12][28] = 4000;
    d.Para[12][29] = -1999;
    d.PvRaw[12] = 500;
    BarGr *bar = m_page->bar(12);
    m_page->refreshBar(12);
    // The fill must be on view first, or its going away below would prove nothing.
    QVERIFY(bar->fillShown());
    // Both ends at 30.0 leave a span of 0, on which no place can be worked out; the fill goes, but
    // the value is still written.
    d.Para[12][28] = 300;
    d.Para[12][29] = 300;
    d.PvRaw[12] = 777;
    m_page->refreshBar(12);
    QVERIFY(!bar->fillShown());
    QCOMPARE(bar->findChild<QLabel *>(QStringLiteral("LCrtVal"))->text(), QStringLiteral("77.7"));
    QCOMPARE(bar->Value(), 77.7f);
}

void TestMainPage::absentBarsLeaveGaps()
{
    DataModel &d = shared();
    for (int ch = 0; ch < 40; ++ch)
        presentChannel(ch);
    d.ChUsed[5] = 0;
    // Present but silent at the start-up read: its visibility, decimals
    // and scale stay as they are, its value still follows.
    d.ChNoResp[6] = 1;
    // Type 0 would take the decimal away; the bar keeps its one decimal, so 1234 still shows as
    // 123.4.
    d.Para[6][51] = 0;
    // Hidden by hand, to show that the refresh does not bring back a silent channel's bar.
    m_page->bar(6)->hide();
    const QRect place7 = m_page->bar(7)->geometry();
    for (int ch = 0; ch < 40; ++ch)
        m_page->refreshBar(ch);
    QVERIFY(m_page->bar(5)->isHidden());
    QCOMPARE(m_page->bar(5)->Value(), 50.0f);   // nothing else of it touched
    QVERIFY(m_page->bar(6)->isHidden());
    QCOMPARE(m_page->bar(6)->NumDecimals(), 1);
    QCOMPARE(m_page->bar(6)->Value(), 123.4f);
    QVERIFY(!m_page->bar(7)->isHidden());
    QCOMPARE(m_page->bar(7)->geometry(), place7);
}

void TestMainPage::channelNames()
{
    // Keys count channels from 1, bars and panels from 0: Chname10 names bar 9.
    SettingsStore::setValue(QStringLiteral("Chname10"), QStringLiteral("Oven 10"));
    SettingsStore::setValue(QStringLiteral("chname41"), QStringLiteral("Kiln"));
    ChannelNames::ChName_set(m_controls);
    QCOMPARE(m_page->bar(0)->toolTip(), QStringLiteral("Ch01"));
    QCOMPARE(m_page->bar(9)->toolTip(), QStringLiteral("Oven 10"));
    QCOMPARE(m_page->bar(79)->toolTip(), QStringLiteral("Ch80"));
    QCOMPARE(m_page->bar(79)->NrPM(), 80);
    QCOMPARE(m_page->bar(79)->findChild<QLabel *>(QStringLiteral("LIndex"))->text(), QStringLiteral("80"));
    QCOMPARE(child<QGroupBox>("Frame_All", 9)->title(), QStringLiteral("Oven 10"));
    QCOMPARE(child<QGroupBox>("Frame_All", 0)->title(), QStringLiteral("Ch01"));
    // Choosing a group changes the captions at once.
    m_page->tabStrip()->setCurrentIndex(2);
    QCOMPARE(child<QGroupBox>("Frame_All", 0)->title(), QStringLiteral("Kiln"));
    QCOMPARE(child<QGroupBox>("Frame_All", 19)->title(), QStringLiteral("Ch60"));
    SettingsStore::setValue(QStringLiteral("Chname42"), QStringLiteral("Dryer"));
    // Run with the third group chosen, it names the panels by that group and not by the first.
    ChannelNames::ChName_set(m_controls);
    QCOMPARE(child<QGroupBox>("Frame_All", 1)->title(), QStringLiteral("Dryer"));
    // A name longer than 12 bytes is cut where it is shown.
    SettingsStore::setValue(QStringLiteral("Chname43"), QStringLiteral("Furnace line 3"));
    // Choosing the tab already current sends no signal, so the test goes away and comes back to
    // have the captions read again. The name has 14 characters, of which the first 12 are left.
    m_page->tabStrip()->setCurrentIndex(0);
    m_page->tabStrip()->setCurrentIndex(2);
    QCOMPARE(child<QGroupBox>("Frame_All", 2)->title(), QStringLiteral("Furnace line"));
}

void TestMainPage::panelCommError()
{
    QLineEdit *text = child<QLineEdit>("Text_readmsg2", 3);
    QVERIFY(text);
    QCOMPARE(text->text(), ResText(451));
    QVERIFY(text->isHidden());
    m_page->setTextReadmsg2Visible(3, true);
    QVERIFY(!text->isHidden());
    m_page->setTextReadmsg2Visible(3, false);
    QVERIFY(text->isHidden());
    // Counts tabs from 1, while the tab strip counts from 0; the base is 20 times the latter, so
    // tab 3 gives 60.
    QCOMPARE(m_page->tabStrip1Index(), 1);
    m_page->tabStrip()->setCurrentIndex(3);
    QCOMPARE(m_page->tabStrip1Index(), 4);
    QCOMPARE(m_page->groupBase(), 60);
}

// Saves two pictures for looking at. Only that they can be written is checked, not what they show.
void TestMainPage::screenshot()
{
    DataModel &d = shared();
    const int types[] = {1, 0, 15, 30, 16};
    for (int ch = 0; ch < 80; ++ch) {
        presentChannel(ch, types[ch % 5]);
        d.Para[ch][30] = 1;
        d.Para[ch][28] = 4000;
        d.Para[ch][29] = -1999;
        // Channels 0 to 39, the ones in the bars picture, go from 200 to 3983 and so stay below
        // the scale's 4000; the highest, 7863 for channel 79, still fits qint16.
        d.PvRaw[ch] = qint16(200 + 97 * ch);
        d.Para[ch][10] = qint16(1500 + ch);
    }
    d.ChStatus[1] = StProgMode | StProgRun;
    d.ProStep[1] = 3;
    d.ProTime[1] = 90;
    d.Para[1][63] = 250;
    d.ChStatus[2] = StAlarm1 | StOverscale;
    d.ChStatus[21] = StAlarm2;
    d.Para[6][11] = 1;
    d.ChStatus[6] = StProgMode;
    d.ProStep[6] = 4;
    // Channel 13 leaves a gap in both pictures; 25 lies beyond the 20 panels and leaves one only
    // among the bars.
    d.ChUsed[13] = 0;
    d.ChUsed[25] = 0;
    ChannelNames::ChName_set(m_controls);
    m_page->setTextReadmsg2Visible(8, true);
    m_page->resize(m_page->minimumSize());
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    for (int i = 0; i < 20; ++i)
        m_page->refreshPanel(i, i);
    const QString folder = QStringLiteral(TKV500_BUILD_DIR "/screenshots");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(m_page->grab().save(folder + QStringLiteral("/mainpage_panels.png")));

    // Swaps the panels for the bars of channels 1 to 40, so only those need a refresh.
    m_page->check2()->setChecked(true);
    for (int ch = 0; ch < 40; ++ch)
        m_page->refreshBar(ch);
    QVERIFY(m_page->grab().save(folder + QStringLiteral("/mainpage_bars.png")));
}

QTEST_MAIN(TestMainPage)
#include "tst_mainpage.moc"
