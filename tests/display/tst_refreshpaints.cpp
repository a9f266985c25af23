// What the display refresh makes Qt repaint: a refresh after a poll that
// changed nothing on the shown page repaints nothing, and a changed PV
// repaints its own control (and what lies beneath it), no other control.

#include "display/bargr.h"
#include "display/displayrefresh.h"
#include "display/mainpage.h"
#include "display/onechannelpage.h"
#include "display/settingspage.h"
#include "frame/channelnames.h"
#include "frame/datamodel.h"
#include "frame/itemtable.h"
#include "frame/maincontrols.h"
#include "frame/restext.h"
#include "frame/settingsstore.h"
#include "support/paintcounter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Channels 0 to 15 answer, 16 to 19 have no instrument: a mix of inputs,
// a running program, cooling outputs and alarms.
void fillModel()
{
    // Clearing the shared model first keeps values of the previous row out, since the model
    // outlives the window. Channels 16 to 19 then keep whatever the reset gives them.
    resetShared();
    DataModel &d = shared();
    for (int ch = 0; ch < 16; ++ch) {
        d.ChUsed[ch] = 1;
        d.ChNoResp[ch] = 0;
        d.ChOption[ch] = qint16(OptAlarm1 | OptAlarm2 | (ch % 3 == 0 ? OptCool : 0));
        d.Para[ch][ItemInputType] = qint16(ch % 2 ? 1 : 30);
        d.Para[ch][ItemDecPoint] = 1;
        d.Para[ch][ItemScaleHigh] = 4000;
        d.Para[ch][ItemScaleLow] = -1999;
        d.Para[ch][ItemSV] = qint16(1000 + ch);
        // Channels 0, 4, 8 and 12 get a proportional band of 0; the rest get 30.
        d.Para[ch][ItemP] = qint16(ch % 4 ? 30 : 0);
        d.PvRaw[ch] = qint16(200 + 7 * ch);
        d.Mv1Raw[ch] = qint16(10 * ch);
        d.Mv2Raw[ch] = qint16(5 * ch);
        // Channels 0, 5, 10 and 15 run a program. Channel 0 is also a cooling channel (0 % 3 ==
        // 0), so the one-channel page, which shows it, has both program and cooling values to
        // draw.
        if (ch % 5 == 0) {
            d.ChStatus[ch] = qint16(StProgMode | StProgRun);
            d.ProStep[ch] = 2;
            d.ProTime[ch] = 90;
        }
        // The alarm bit is ORed in because channel 0 meets both conditions: a plain assignment
        // would wipe the program bits set just above.
        if (ch % 7 == 0)
            d.ChStatus[ch] = qint16(d.ChStatus[ch] | StAlarm1);
    }
    d.ItemNo = ItemSV;
}

} // namespace

// Before each data row, init() builds a fresh window with its refresh object. A test then lets the
// chosen page settle with show(), starts a PaintCounter and refreshes once more, so that what is
// counted comes from that last refresh.
class TestRefreshPaints : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void unchangedRefreshPaintsNothing_data();
    void unchangedRefreshPaintsNothing();
    void changedPvPaintsOnlyItsControl_data();
    void changedPvPaintsOnlyItsControl();

private:
    // Shows page (SSTab2), the bar view 0 (panels), 2 or 3 of the main page,
    // the item at list position `item` on the settings page, and refreshes
    // until the window has settled.
    void show(int page, int bars, int item);
    void refresh();

    QTemporaryDir m_dir;
    // The tab widget owns the three pages added to it. The plain pointers below only refer to them
    // and become invalid when it is replaced.
    std::unique_ptr<QTabWidget> m_pages;
    MainPage *m_main = nullptr;
    OneChannelPage *m_oneChannel = nullptr;
    SettingsPage *m_settings = nullptr;
    std::unique_ptr<DisplayRefresh> m_refresh;
    std::unique_ptr<QLabel> m_commErr;
};

void TestRefreshPaints::initTestCase()
{
    setResTextLanguage(ResLanguage::English);
    ItemTable::fillItemCodes();
}

void TestRefreshPaints::init()
{
    SettingsStore::setFileName(m_dir.filePath(QStringLiteral("settings.ini")));
    fillModel();
    // The refresh object was given plain pointers to the old pages and label, so it goes before
    // they are destroyed.
    m_refresh.reset();
    m_pages = std::make_unique<QTabWidget>();
    m_main = new MainPage;
    m_oneChannel = new OneChannelPage;
    m_settings = new SettingsPage;
    m_pages->addTab(m_main, QStringLiteral("Main"));
    m_pages->addTab(m_oneChannel, QStringLiteral("1 Channel"));
    m_pages->addTab(m_settings, QStringLiteral("Setting"));
    m_pages->resize(1040, 720);
    // The three pages enter their controls here, and ChName_set then works on the collected set,
    // so the attach calls have to come first.
    MainControls controls;
    m_main->attachControls(controls);
    m_oneChannel->attach(controls);
    m_settings->attach(controls);
    ChannelNames::ChName_set(controls);
    // The settings page starts with no channel group chosen; this picks channels 1 to 20.
    m_settings->option1(0)->setChecked(true);
    m_oneChannel->tb3_CHName->setCurrentIndex(0);

    m_commErr = std::make_unique<QLabel>();
    m_refresh = std::make_unique<DisplayRefresh>();
    m_refresh->setCommErrorText(m_commErr.get());
    m_refresh->setPageTabs(m_pages.get());
    m_refresh->setMainPage(m_main);
    m_refresh->setOneChannelPage(m_oneChannel);
    m_refresh->setSettingsPage(m_settings);
    m_pages->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pages.get()));
}

// The list position is set even when another page is in front, because its handler also sets the
// shared item number. With bars at 0 both boxes are cleared, which leaves the panels.
void TestRefreshPaints::show(int page, int bars, int item)
{
    m_main->check2()->setChecked(bars == 2);
    m_main->check3()->setChecked(bars == 3);
    m_pages->setCurrentIndex(page);
    m_settings->selectCommand()->setCurrentIndex(item);
    refresh();
    refresh();
}

// One display refresh, followed by a wait for the repaints it asked for. Without the wait they
// could arrive after a test has read the counter.
void TestRefreshPaints::refresh()
{
    m_refresh->SelectDispItem();
    PaintCounter::settle();
}

void TestRefreshPaints::unchangedRefreshPaintsNothing_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("bars");
    QTest::addColumn<int>("item");   // settings page list position
    QTest::newRow("main page, panels") << 0 << 0 << 0;
    QTest::newRow("main page, bars 1 to 40") << 0 << 2 << 0;
    QTest::newRow("one-channel page, program and cooling") << 1 << 0 << 0;
    QTest::newRow("settings page, set value") << 2 << 0 << 0;
    QTest::newRow("settings page, alarm 1 action (coded)") << 2 << 0 << 20;
    QTest::newRow("settings page, auto-tuning switches") << 2 << 0 << 1;
}

void TestRefreshPaints::unchangedRefreshPaintsNothing()
{
    QFETCH(int, page);
    QFETCH(int, bars);
    QFETCH(int, item);
    show(page, bars, item);
    // Created after show() has settled, so that the paints of switching page and item are left
    // out.
    PaintCounter paints;
    refresh();
    // Comparing the joined names with an empty string makes a failure list the controls that were
    // painted.
    QCOMPARE(paints.paintedNames().join(QLatin1Char(' ')), QString());
}

void TestRefreshPaints::changedPvPaintsOnlyItsControl_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("bars");
    QTest::addColumn<QString>("control");
    QTest::newRow("main page panel") << 0 << 0 << "DispPv_3";
    QTest::newRow("bar graph") << 0 << 2 << "BarGr1_3";
    QTest::newRow("one-channel page") << 1 << 0 << "Text_PV";
}

// The channel has to match the expected control: index 3 for DispPv_3 and BarGr1_3, index 0 for
// the one-channel page.
void TestRefreshPaints::changedPvPaintsOnlyItsControl()
{
    QFETCH(int, page);
    QFETCH(int, bars);
    QFETCH(QString, control);
    // The one-channel page shows channel 1 (index 0).
    const int ch = page == 1 ? 0 : 3;
    show(page, bars, 0);
    PaintCounter paints;
    // For channel 3 the raw value goes from 221 to 226. Nothing else in the model changes, so a
    // paint outside the target's area points to a needless update.
    shared().PvRaw[ch] = qint16(shared().PvRaw[ch] + 5);
    refresh();
    QWidget *target = m_pages->findChild<QWidget *>(control);
    QVERIFY(target);
    QVERIFY2(paints.onlyPaintedWithin(target), qPrintable(paints.paintedNames().join(QLatin1Char(' '))));
}

QTEST_MAIN(TestRefreshPaints)
#include "tst_refreshpaints.moc"
