#pragma once

// The display refresh SelectDispItem: after every poll it shows or hides
// the communication-error text, redraws the page that the page tabs SSTab2
// show, and hands the PV and SV texts of all 80 channels to the trend
// chart. A statement that fails is skipped and the refresh goes on; nothing
// leaves it.
//
// The pages are attached as they are built; a page not attached is simply
// not drawn.

#include "textmemo.h"
#include "written.h"
#include "frame/datamodel.h"
#include "frame/restext.h"

#include <QObject>
#include <QPointer>
#include <QString>

class AllChannelsView;
class ChartCaptions;
class MainPage;
class OneChannelView;
class QTabWidget;
class QWidget;
class SettingsView;

class DisplayRefresh : public QObject
{
    Q_OBJECT

public:
    // Pages of SSTab2.
    enum Page { MainDisplay = 0, OneChannel = 1, Settings = 2, Chart = 3, Logging = 4, AllChannels = 5 };

    explicit DisplayRefresh(QObject *parent = nullptr);

    // The main window's communication-error text Text_readmsg.
    void setCommErrorText(QWidget *textReadmsg);
    // Shows or hides Text_readmsg; the refresh and the link's reply handling
    // both set it, and only a change reaches the control.
    void showCommError(bool shown);
    // The page tabs; a change of page runs SSTab2_Click.
    void setPageTabs(QTabWidget *pageTabs);
    void setMainPage(MainPage *page);
    void setOneChannelPage(OneChannelView *page);
    void setSettingsPage(SettingsView *page);
    void setAllChannelsPage(AllChannelsView *page);
    void setChart(ChartCaptions *chart);

    // One refresh; never fails.
    void SelectDispItem() noexcept;
    // The page tabs' change handler: the settings page's item list sets the
    // item being edited again; the new page is drawn by the next refresh.
    void SSTab2_Click();

    // The SV text of channel ch (0 to 79): in program mode the set value of
    // the step (step 1 only while the program runs, nothing for a step
    // outside 1 to 9), otherwise the main set value. Fails for a channel
    // outside 0 to 79.
    static QString chartsvdisp(int ch);
    // The item whose text chartsvdisp shows, or -1 for the empty text.
    static int chartSvItem(int ch);

    // Counter of every loop of a refresh, and the channel base of the shown
    // page; neither is reset between refreshes.
    qint16 DispIdx = 0;
    qint16 DispBase = 0;

private:
    void drawMainPage();
    void drawOneChannelPage();
    void drawSettingsPage();
    void drawAllChannelsPage();
    void feedChart();

    QPointer<QWidget> m_textReadmsg;
    QPointer<QTabWidget> m_pageTabs;
    int m_pageIndex = -1;   // m_pageTabs' current index
    Written<bool> m_commErrorShown;
    QPointer<MainPage> m_mainPage;
    OneChannelView *m_oneChannel = nullptr;
    SettingsView *m_settings = nullptr;
    AllChannelsView *m_allChannels = nullptr;
    ChartCaptions *m_chart = nullptr;
    // The all-channels page shows items 10 to 57 of AllPara.
    static constexpr int FirstAllChannelsItem = 10;
    static constexpr int LastAllChannelsItem = 57;
    struct AllChannelsText
    {
        qint16 value = 0;
        ResLanguage language = ResLanguage::System;
        bool known = false;
        QString text;
    };
    const QString &allChannelsText(int item);
    AllChannelsText m_allChannelsTexts[LastAllChannelsItem - FirstAllChannelsItem + 1];

    TextMemo m_pvFeed[ChannelCount];
    TextMemo m_svFeed[ChannelCount];
};
