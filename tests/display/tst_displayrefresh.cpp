/*
 * Runs SelectDispItem() of the display refresh and checks what the pages and the chart receive
 * from it. The main page is a real widget; the chart and three other pages are fakes that record
 * calls and can throw. init() clears the shared data and attaches them all to a new refresh. A
 * test then writes raw values into shared(), picks a page by its tab index, refreshes, and reads
 * the records or the labels. The last test does the same through the program's own window.
 */
#include "display/chartcaptions.h"
#include "display/allchannelsview.h"
#include "display/bargr.h"
#include "display/displayrefresh.h"
#include "display/mainpage.h"
#include "display/onechannelview.h"
#include "display/settingsview.h"
#include "frame/datamodel.h"
#include "app/maindisp.h"
#include "frame/restext.h"
#include "frame/settingsstore.h"
#include "frame/valuetexts.h"
#include "support/framefixture.h"

#include <QLineEdit>

#include <QCheckBox>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <stdexcept>

namespace {

// The chart as the refresh sees it: every set in order; one channel's PV
// set may be made to fail.
class RecordingChart : public ChartCaptions
{
public:
    // Throws before it appends, so a refused set leaves no entry and the list is one shorter.
    void setPvCaption(int ch, const QString &text) override
    {
        if (ch == failingPv)
            throw std::runtime_error("legend label refused");
        sets.append(QStringLiteral("Pv%1Caption=%2").arg(ch).arg(text));
    }
    void setSvCaption(int ch, const QString &text) override
    {
        sets.append(QStringLiteral("Sv%1Caption=%2").arg(ch).arg(text));
    }
    QStringList sets;
    int failingPv = -1;
};

// Notes the channel and then throws, so a refresh of this page fails each time; the tests use that
// to see that the rest of the refresh still runs.
class FakeOneChannel : public OneChannelView
{
public:
    int channelListIndex() const override
    {
        if (failRead)
            throw std::runtime_error("list");
        return listIndex;
    }
    void refreshChannel(int ch) override
    {
        drawn.append(ch);
        throw std::runtime_error("a control of the page failed");
    }
    int listIndex = -1;
    bool failRead = false;
    QList<int> drawn;
};

class FakeSettings : public SettingsView
{
public:
    // At most one option reads as set, and setOption -1 matches none. A failing option throws only
    // when the refresh gets as far as asking for it.
    bool groupOptionSet(int k) const override
    {
        if (k == failingOption)
            throw std::runtime_error("option");
        return k == setOption;
    }
    void refreshGroup(int base) override { drawn.append(base); }
    void selectCommandClick() override { ++clicks; }
    int setOption = -1;
    int failingOption = -1;
    QList<int> drawn;
    int clicks = 0;
};

// The 30 value labels of the all-channels page.
class FakeAllChannels : public AllChannelsView
{
public:
    FakeAllChannels()
    {
        // Only these 30 of the 48 places get a label. Place k belongs to item k + 10 of AllPara,
        // so place 13 shows item 23.
        for (int k : {0, 2, 3, 4, 5, 6, 7, 8, 9, 13, 16, 17, 18, 19, 20, 21, 22, 23, 24, 28, 29, 30, 31, 32, 33,
                      34, 40, 42, 43, 44})
            labels[k] = std::make_unique<QLabel>(QStringLiteral("?"));
    }
    // Notes each request before the range check, and returns null for a place without a label,
    // which the refresh must cope with.
    QLabel *valueLabel(int k) const override
    {
        asked.append(k);
        return k >= 0 && k < 48 ? labels[k].get() : nullptr;
    }
    void showValueText(int k, const QString &text) override
    {
        if (QLabel *label = k >= 0 && k < 48 ? labels[k].get() : nullptr)
            label->setText(text);
    }
    std::unique_ptr<QLabel> labels[48];
    mutable QList<int> asked;
};

} // namespace

class TestDisplayRefresh : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void chartsvdisp_data();
    void chartsvdisp();
    void chartFeedOrderAndTexts();
    void chartFailureSkipsOneSet();
    void commErrOnEveryPage();
    void chartAndLoggingPagesDrawNothing();
    void mainPageFollowsView();
    void oneChannelPage();
    void settingsPage();
    void allChannelsPage();
    void pageChangeRunsItemList();
    void nothingAttached();
    void mainWindowCarriesMainPage();

private:
    QLabel *panelText(const char *name, int i) const
    {
        return m_main->findChild<QLabel *>(QString::fromLatin1(name) + QLatin1Char('_') + QString::number(i));
    }

    QTemporaryDir m_settingsFolder;
    std::unique_ptr<QTabWidget> m_pages;
    // Owned by m_pages once it is added as a tab, so it dangles from cleanup() until the next
    // init().
    MainPage *m_main = nullptr;
    std::unique_ptr<QLabel> m_commErr;
    RecordingChart m_chart;
    FakeOneChannel m_one;
    FakeSettings m_settings;
    FakeAllChannels m_all;
    std::unique_ptr<DisplayRefresh> m_refresh;
};

void TestDisplayRefresh::init()
{
    resetShared();
    setResTextLanguage(ResLanguage::English);
    QLocale::setDefault(QLocale::c());
    SettingsStore::setFileName(m_settingsFolder.filePath(QStringLiteral("settings.ini")));
    m_pages = std::make_unique<QTabWidget>();
    m_main = new MainPage;
    m_pages->addTab(m_main, ResText(300));
    // These follow the main page as tabs 1 to 5: the tests use 1 for the one-channel page, 2 for
    // the settings, 3 and 4 for the pages that draw nothing and 5 for all channels.
    for (int id : {301, 302, 303, 304, 560})
        m_pages->addTab(new QWidget, ResText(id));
    m_commErr = std::make_unique<QLabel>(ResText(451));
    m_chart = RecordingChart();
    m_one = FakeOneChannel();
    m_settings = FakeSettings();
    m_all.asked.clear();
    m_refresh = std::make_unique<DisplayRefresh>();
    m_refresh->setCommErrorText(m_commErr.get());
    m_refresh->setPageTabs(m_pages.get());
    m_refresh->setMainPage(m_main);
    m_refresh->setOneChannelPage(&m_one);
    m_refresh->setSettingsPage(&m_settings);
    m_refresh->setAllChannelsPage(&m_all);
    m_refresh->setChart(&m_chart);
}

void TestDisplayRefresh::cleanup()
{
    // The refresh was given pointers to the tabs and the main page, so it goes before them.
    m_refresh.reset();
    m_pages.reset();
}

// Without StProgMode the set value is the fixed one, 1000 tenths or 100.0, whatever the step. With
// it the step's own value counts, for steps 1 to 9; step 1 has one only while the program runs,
// the later steps also when stopped.
void TestDisplayRefresh::chartsvdisp_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("sv");
    const int mode = StProgMode;
    const int run = StProgMode | StProgRun;
    QTest::newRow("fixed-value control") << 0 << 4 << "100.0";
    // StProgRun without StProgMode does not make it a program, so step 1 is ignored.
    QTest::newRow("fixed-value, output off bit") << StProgRun << 1 << "100.0";
    QTest::newRow("step 1 stopped") << mode << 1 << "";
    QTest::newRow("step 1 running") << run << 1 << "1.1";
    QTest::newRow("step 2 stopped") << mode << 2 << "2.2";
    QTest::newRow("step 4 stopped") << mode << 4 << "4.4";
    QTest::newRow("step 4 running") << run << 4 << "4.4";
    QTest::newRow("step 9 running") << run << 9 << "9.9";
    QTest::newRow("step 0") << run << 0 << "";
    QTest::newRow("step 10") << run << 10 << "";
    QTest::newRow("step -1") << mode << -1 << "";
}

void TestDisplayRefresh::chartsvdisp()
{
    QFETCH(int, status);
    QFETCH(int, step);
    DataModel &d = shared();
    d.Para[9][51] = 1;   // tenths
    d.Para[9][10] = 1000;
    // Step s is kept at 57 + 2s: step 4 at 65 with 44 tenths, shown as 4.4. Each step has a
    // different value, so a wrong index shows.
    for (int s = 1; s <= 9; ++s)
        d.Para[9][57 + 2 * s] = qint16(11 * s);   // step s set value: s.s
    d.ChStatus[9] = qint16(status);
    d.ProStep[9] = qint16(step);
    QTEST(DisplayRefresh::chartsvdisp(9), "sv");
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, DisplayRefresh::chartsvdisp(80));
}

void TestDisplayRefresh::chartFeedOrderAndTexts()
{
    DataModel &d = shared();
    d.Para[0][51] = 1;
    d.PvRaw[0] = 1234;
    d.Para[0][10] = 500;
    d.PvRaw[79] = -15;   // absent channels are fed like the others
    d.ChStatus[79] = StProgMode;
    d.ProStep[79] = 1;
    m_refresh->SelectDispItem();
    QCOMPARE(m_chart.sets.size(), 160);
    QCOMPARE(m_chart.sets[0], QStringLiteral("Pv0Caption=123.4"));
    QCOMPARE(m_chart.sets[1], QStringLiteral("Sv0Caption=50.0"));
    QCOMPARE(m_chart.sets[2], QStringLiteral("Pv1Caption=0"));
    // Channel 79 has no input type set, so its -15 carries no decimal; its stopped program on step
    // 1 leaves the SV empty.
    QCOMPARE(m_chart.sets[158], QStringLiteral("Pv79Caption=-15"));
    QCOMPARE(m_chart.sets[159], QStringLiteral("Sv79Caption="));
    for (int ch = 0; ch < 80; ++ch) {
        QVERIFY(m_chart.sets[2 * ch].startsWith(QStringLiteral("Pv%1Caption=").arg(ch)));
        QVERIFY(m_chart.sets[2 * ch + 1].startsWith(QStringLiteral("Sv%1Caption=").arg(ch)));
    }
    // Again after every poll.
    m_refresh->SelectDispItem();
    // The same texts are sent again although nothing changed; the refresh does not hold back
    // repeats.
    QCOMPARE(m_chart.sets.size(), 320);
}

void TestDisplayRefresh::chartFailureSkipsOneSet()
{
    m_chart.failingPv = 5;
    m_refresh->SelectDispItem();
    QCOMPARE(m_chart.sets.size(), 159);
    QVERIFY(!m_chart.sets.contains(QStringLiteral("Pv5Caption=0")));
    // Channels 0 to 4 fill entries 0 to 9. With Pv5 lost, its SV moves up to 10, which shows that
    // the two sets of a channel fail apart.
    QCOMPARE(m_chart.sets[10], QStringLiteral("Sv5Caption=0"));
    QCOMPARE(m_chart.sets[11], QStringLiteral("Pv6Caption=0"));
    QCOMPARE(m_chart.sets.last(), QStringLiteral("Sv79Caption=0"));
}

void TestDisplayRefresh::commErrOnEveryPage()
{
    DataModel &d = shared();
    for (int page = 0; page < 6; ++page) {
        m_pages->setCurrentIndex(page);
        d.CommErr = true;
        m_refresh->SelectDispItem();
        QVERIFY2(!m_commErr->isHidden(), qPrintable(QString::number(page)));
        d.CommErr = false;
        m_refresh->SelectDispItem();
        QVERIFY(m_commErr->isHidden());
    }
}

void TestDisplayRefresh::chartAndLoggingPagesDrawNothing()
{
    DataModel &d = shared();
    d.ChUsed[0] = 1;
    d.PvRaw[0] = 77;
    for (int page : {3, 4}) {
        m_pages->setCurrentIndex(page);
        m_chart.sets.clear();
        m_refresh->SelectDispItem();
        QCOMPARE(panelText("DispPv", 0)->text(), QString());
        QVERIFY(m_one.drawn.isEmpty());
        QVERIFY(m_settings.drawn.isEmpty());
        QVERIFY(m_all.asked.isEmpty());
        QCOMPARE(m_chart.sets.size(), 160);
    }
    // The same value does arrive on the main page, so the empty label above was due to the page
    // and not to the data.
    m_pages->setCurrentIndex(0);
    m_refresh->SelectDispItem();
    QCOMPARE(panelText("DispPv", 0)->text(), QStringLiteral("77"));
}

void TestDisplayRefresh::mainPageFollowsView()
{
    DataModel &d = shared();
    for (int ch : {10, 50, 70}) {
        d.ChUsed[ch] = 1;
        d.Para[ch][51] = 1;
        d.PvRaw[ch] = qint16(ch * 10 + 1);
    }
    // Panels of the chosen group.
    m_main->tabStrip()->setCurrentIndex(3);
    m_refresh->SelectDispItem();
    // Tab 3 gives base 3 * 20 = 60, so panel 10 shows channel 70, and panel 11 belongs to the
    // unused channel 71 and is hidden.
    QCOMPARE(m_refresh->DispBase, qint16(60));
    QCOMPARE(panelText("DispPv", 10)->text(), QStringLiteral("70.1"));
    // isHidden() reads the widget's own flag; isVisible() would be false throughout, as the page
    // itself is never shown.
    QVERIFY(!m_main->findChild<QWidget *>(QStringLiteral("Frame_All_10"))->isHidden());
    QVERIFY(m_main->findChild<QWidget *>(QStringLiteral("Frame_All_11"))->isHidden());
    // Bars of channels 1 to 40, then 41 to 80.
    m_main->check2()->setChecked(true);
    m_refresh->SelectDispItem();
    QCOMPARE(m_main->bar(10)->Value(), 10.1f);
    // Not refreshed in this view, so it keeps the 50.0 a new bar starts with.
    QCOMPARE(m_main->bar(50)->Value(), 50.0f);
    m_main->check3()->setChecked(true);
    m_refresh->SelectDispItem();
    QCOMPARE(m_main->bar(50)->Value(), 50.1f);
    QVERIFY(m_main->bar(51)->isHidden());
    // Both clear again: the panels.
    m_main->check3()->setChecked(false);
    d.PvRaw[70] = 5;
    m_refresh->SelectDispItem();
    QCOMPARE(panelText("DispPv", 10)->text(), QStringLiteral("0.5"));
}

void TestDisplayRefresh::oneChannelPage()
{
    m_pages->setCurrentIndex(1);
    m_one.listIndex = -1;   // nothing chosen: channel 1
    m_refresh->SelectDispItem();
    m_one.listIndex = 7;
    m_refresh->SelectDispItem();
    m_one.failRead = true;   // the channel of the earlier refresh
    m_refresh->SelectDispItem();
    QCOMPARE(m_one.drawn, QList<int>({0, 7, 7}));
    // The page failed every time; the chart still got its texts.
    QCOMPARE(m_chart.sets.size(), 3 * 160);
}

void TestDisplayRefresh::settingsPage()
{
    m_pages->setCurrentIndex(2);
    m_settings.setOption = 2;
    m_refresh->SelectDispItem();
    m_settings.setOption = -1;   // none chosen: the group of the last refresh
    m_refresh->SelectDispItem();
    m_settings.failingOption = 1;   // a failing read takes its group
    m_refresh->SelectDispItem();
    m_settings.failingOption = -1;
    m_settings.setOption = 0;
    m_refresh->SelectDispItem();
    // Option k stands for base 20k. Option 2 gives 40, none keeps 40, the throw at option 1 gives
    // 20, and option 0 gives 0.
    QCOMPARE(m_settings.drawn, QList<int>({40, 40, 20, 0}));
}

void TestDisplayRefresh::allChannelsPage()
{
    DataModel &d = shared();
    for (int item = 10; item <= 57; ++item)
        d.AllPara[item] = qint16(item * 3);
    d.AllPara[23] = 1;   // lock 1
    m_pages->setCurrentIndex(5);
    m_refresh->SelectDispItem();
    // The 18 places without a label are asked for too.
    QCOMPARE(m_all.asked.size(), 48);
    int filled = 0;
    for (int k = 0; k < 48; ++k) {
        if (m_all.labels[k]) {
            QCOMPARE(m_all.labels[k]->text(), DispAllData(k + 10));
            ++filled;
        }
    }
    QCOMPARE(filled, 30);
    QCOMPARE(m_all.labels[0]->text(), QStringLiteral("30"));   // unscaled
    QCOMPARE(m_all.labels[13]->text(), ResText(245));
}

void TestDisplayRefresh::pageChangeRunsItemList()
{
    m_pages->setCurrentIndex(2);
    m_pages->setCurrentIndex(0);
    // One for each change, the one away from the settings page included; no refresh was called.
    QCOMPARE(m_settings.clicks, 2);
}

void TestDisplayRefresh::nothingAttached()
{
    DisplayRefresh bare;
    bare.SelectDispItem();   // nothing to draw, nothing fails
    QCOMPARE(bare.DispBase, qint16(0));
}

void TestDisplayRefresh::mainWindowCarriesMainPage()
{
    FrameFixture fx;
    MainDisp &w = MainDisp::instance();
    MainPage *page = w.mainPage();
    QVERIFY(page);
    QCOMPARE(w.page(0), page);
    QCOMPARE(w.SSTab2()->tabText(0), ResText(300));
    MainControls &c = w.controls();
    QCOMPARE(c.TabStrip1.data(), page->tabStrip());
    QCOMPARE(c.Check2.data(), page->check2());
    QCOMPARE(c.Check3.data(), page->check3());
    QCOMPARE(c.BarGr1[79].data(), static_cast<QWidget *>(page->bar(79)));
    QCOMPARE(c.Frame_All[19].data(), page->findChild<QWidget *>(QStringLiteral("Frame_All_19")));

    DataModel &d = shared();
    d.ChUsed[2] = 1;
    d.PvRaw[2] = 321;
    d.CommErr = true;
    w.SSTab2()->setCurrentIndex(0);
    w.SelectDispItem();
    QVERIFY(!w.Text_readmsg()->isHidden());
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("DispPv_2"))->text(), QStringLiteral("321"));
    d.CommErr = false;
    w.SelectDispItem();
    QVERIFY(w.Text_readmsg()->isHidden());
    // The window is a single instance, so it is taken down here while the fixture still exists.
    MainDisp::unload();
}

QTEST_MAIN(TestDisplayRefresh)
#include "tst_displayrefresh.moc"
