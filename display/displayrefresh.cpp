/*
 * Brings the display up to date from the shared data, one pass for each call of SelectDispItem. A
 * pass sets the communication error text, refreshes the page named by m_pageIndex, and then hands
 * the PV and SV texts of all channels to the chart. The set functions attach the views beforehand,
 * and the tab widget's signal keeps m_pageIndex current. Steps run inside RefreshGuard::run, so
 * that one that fails is skipped and the rest go on. DispIdx and DispBase are members shared by
 * the page functions.
 */
#include "displayrefresh.h"

#include "allchannelsview.h"
#include "chartcaptions.h"
#include "mainpage.h"
#include "onechannelview.h"
#include "refreshguard.h"
#include "settingsview.h"

#include "frame/datamodel.h"
#include "frame/itemtable.h"
#include "frame/numbertexts.h"
#include "frame/restext.h"
#include "frame/textutil.h"
#include "frame/valuetexts.h"

#include <QLabel>
#include <QTabWidget>

#include <stdexcept>

using RefreshGuard::channel;
using RefreshGuard::run;
using RefreshGuard::test;

namespace {

template <typename T>
T *attached(T *view)
{
    // Thrown rather than using a null view, so that the guard around the caller skips just this
    // part of the pass.
    if (!view)
        throw std::logic_error("view not attached");
    return view;
}

} // namespace

DisplayRefresh::DisplayRefresh(QObject *parent)
    : QObject(parent)
{
}

void DisplayRefresh::setCommErrorText(QWidget *textReadmsg)
{
    m_textReadmsg = textReadmsg;
    // Forgets the state last shown, so that the next pass sets it on the new widget even if it is
    // the same.
    m_commErrorShown = {};
}

void DisplayRefresh::showCommError(bool shown)
{
    if (!m_commErrorShown.changes(shown))
        return;
    if (QWidget *text = m_textReadmsg.data())
        text->setVisible(shown);
    else
        m_commErrorShown = {};
}

void DisplayRefresh::setPageTabs(QTabWidget *pageTabs)
{
    // Otherwise the former tab widget would go on changing m_pageIndex.
    if (m_pageTabs)
        disconnect(m_pageTabs, nullptr, this, nullptr);
    m_pageTabs = pageTabs;
    // currentChanged reports later changes only, so the present page is read here.
    m_pageIndex = m_pageTabs ? m_pageTabs->currentIndex() : -1;
    if (m_pageTabs) {
        // Connected first: slots run in the order of connection, so m_pageIndex is already new
        // when SSTab2_Click runs.
        connect(m_pageTabs, &QTabWidget::currentChanged, this, [this](int index) { m_pageIndex = index; });
        connect(m_pageTabs, &QTabWidget::currentChanged, this, &DisplayRefresh::SSTab2_Click);
    }
}

void DisplayRefresh::setMainPage(MainPage *page)
{
    m_mainPage = page;
}

void DisplayRefresh::setOneChannelPage(OneChannelView *page)
{
    m_oneChannel = page;
}

void DisplayRefresh::setSettingsPage(SettingsView *page)
{
    m_settings = page;
}

void DisplayRefresh::setAllChannelsPage(AllChannelsView *page)
{
    m_allChannels = page;
}

void DisplayRefresh::setChart(ChartCaptions *chart)
{
    m_chart = chart;
}

// Nothing may throw out of a noexcept function without ending the program, so each step that can
// fail has its guard.
void DisplayRefresh::SelectDispItem() noexcept
{
    // Texts made before a change of the system's decimal separator are made
    // anew.
    run([] { decimalSeparator(); });
    run([&] { showCommError(shared().CommErr); });

    run([&] {
        // The page shown, kept at hand from the tabs' signal.
        attached(m_pageTabs.data());
        switch (m_pageIndex) {
        case MainDisplay:
            drawMainPage();
            break;
        case OneChannel:
            drawOneChannelPage();
            break;
        case Settings:
            drawSettingsPage();
            break;
        case AllChannels:
            drawAllChannelsPage();
            break;
        default:   // the chart and logging pages draw nothing of their own
            break;
        }
    });

    feedChart();
}

void DisplayRefresh::drawMainPage()
{
    MainPage *page = attached(m_mainPage.data());
    int check2 = 0;
    int check3 = 0;
    const bool panels = test([&] {
        check2 = page->check2Value();
        check3 = page->check3Value();
        return check2 == 0 && check3 == 0;
    }, true);
    if (panels) {
        // If groupBase() throws, DispBase keeps its former value and the panels are still
        // refreshed.
        run([&] { DispBase = qint16(page->groupBase()); });
        for (DispIdx = 0; DispIdx < MainPage::PanelCount; ++DispIdx)
            run([&] { page->refreshPanel(DispIdx, DispBase + DispIdx); });
        return;
    }
    // One of the two bar views: bars 0 to 39 when check2 is 1, otherwise 40 to 79.
    const int first = check2 == 1 ? 0 : 40;
    for (DispIdx = qint16(first); DispIdx < first + 40; ++DispIdx)
        run([&] { page->refreshBar(DispIdx); });
}

void DisplayRefresh::drawOneChannelPage()
{
    OneChannelView *page = attached(m_oneChannel);
    run([&] {
        qint16 position = qint16(page->channelListIndex());
        DispBase = NonNeg(position);   // nothing chosen: channel 1
    });
    // A guard of its own: when the list index cannot be read, the channel chosen before is
    // refreshed.
    run([&] { page->refreshChannel(DispBase); });
}

void DisplayRefresh::drawSettingsPage()
{
    SettingsView *page = attached(m_settings);
    for (int k = 0; k < 4; ++k) {
        if (test([&] { return page->groupOptionSet(k); }, true)) {
            // The first option that is set decides, 20 channels to a group: k = 2 starts at 40.
            // With none set DispBase stays as it was.
            DispBase = qint16(20 * k);
            break;
        }
    }
    run([&] { page->refreshGroup(DispBase); });
}

void DisplayRefresh::drawAllChannelsPage()
{
    AllChannelsView *page = attached(m_allChannels);
    for (DispIdx = FirstAllChannelsItem; DispIdx <= LastAllChannelsItem; ++DispIdx) {
        // Guarded item by item, so one failing label does not stop those after it.
        run([&] {
            if (page->valueLabel(DispIdx - 10))   // items without a label on the page are skipped
                page->showValueText(DispIdx - 10, allChannelsText(DispIdx));
        });
    }
}

// item must lie between FirstAllChannelsItem and LastAllChannelsItem, as it indexes the kept
// texts. The reference is to the kept text, which a later call for the same item may replace.
const QString &DisplayRefresh::allChannelsText(int item)
{
    // Made again only when the value or the language changed; the label
    // then compares the very same text it holds at a glance.
    AllChannelsText &t = m_allChannelsTexts[item - FirstAllChannelsItem];
    const qint16 value = shared().AllPara[item];
    const ResLanguage language = resTextLanguage();
    if (!t.known || t.value != value || t.language != language) {
        t.text = DispAllData(item);
        // Recorded only once the text is made: if DispAllData throws, the next pass tries again.
        t.value = value;
        t.language = language;
        t.known = true;
    }
    return t.text;
}

void DisplayRefresh::feedChart()
{
    // Every channel, present or not, whatever page is shown.
    if (!m_chart)
        return;
    for (DispIdx = 0; DispIdx < ChannelCount; ++DispIdx) {
        // PV and SV have separate guards, so a failing PV text does not hold back the SV text.
        run([&] { m_chart->setPvCaption(DispIdx, m_pvFeed[DispIdx].dispData(ItemPV, DispIdx)); });
        run([&] { m_chart->setSvCaption(DispIdx, m_svFeed[DispIdx].dispData(chartSvItem(DispIdx), DispIdx)); });
    }
}

void DisplayRefresh::SSTab2_Click()
{
    // Runs at every change of page, not only on the way to the settings page.
    run([&] { attached(m_settings)->selectCommandClick(); });
}

QString DisplayRefresh::chartsvdisp(int ch)
{
    const int item = chartSvItem(ch);
    return item < 0 ? QString() : DispData(item, ch);
}

// Outside program mode this is the plain set value. In program mode step 1 has a set value only
// while the program runs, and steps 2 to StepCount have theirs whether it runs or not. Any other
// step, such as 0, gives -1, which chartsvdisp turns into an empty text.
int DisplayRefresh::chartSvItem(int ch)
{
    const DataModel &d = shared();
    const int c = channel(ch);
    if ((d.ChStatus[c] & StProgMode) == 0)
        return ItemSV;
    const int step = d.ProStep[c];
    if (step == 1)
        return (d.ChStatus[c] & StProgRun) ? ItemStepSV(1) : -1;
    if (step >= 2 && step <= StepCount)
        return ItemStepSV(step);
    return -1;
}
