// Time of one display refresh (SelectDispItem) with 80 channels of data, on
// every page: the main page with its 20 panels, then with the bars of 40
// channels, the one-channel page, the settings page, and a page that draws
// nothing (only the chart texts). One channel's PV moves before each call,
// as after a poll. Prints the median time per call.

#include "display/chartcaptions.h"
#include "display/displayrefresh.h"
#include "display/mainpage.h"
#include "display/onechannelpage.h"
#include "display/settingspage.h"
#include "frame/channelnames.h"
#include "frame/datamodel.h"
#include "frame/maincontrols.h"
#include "frame/settingsstore.h"
#include "frame/valuetexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Takes the place of the chart: each caption is kept in an array, so the caption figures hold no
// drawing cost. The index is not checked, so ch has to be from 0 to ChannelCount - 1.
class KeptTexts : public ChartCaptions
{
public:
    void setPvCaption(int ch, const QString &text) override { pv[ch] = text; }
    void setSvCaption(int ch, const QString &text) override { sv[ch] = text; }
    QString pv[ChannelCount];
    QString sv[ChannelCount];
};

// Starts from a reset model and gives every channel a different mix of values, chosen by
// remainders of the channel number, so that one refresh meets many kinds of channel at once.
void fillModel()
{
    resetShared();
    DataModel &d = shared();
    // Dealt out in turn by ch % 6: channel 0 gets 0, channel 5 gets 32 and channel 6 starts again
    // with 0.
    const int types[] = {0, 1, 15, 16, 30, 32};
    for (int ch = 0; ch < ChannelCount; ++ch) {
        d.ChUsed[ch] = 1;
        d.Para[ch][51] = qint16(types[ch % 6]);
        d.Para[ch][30] = qint16(ch % 4);
        d.Para[ch][28] = 4000;
        d.Para[ch][29] = -1999;
        d.Para[ch][10] = qint16(1000 + ch);
        d.PvRaw[ch] = qint16(200 + 7 * ch);
        d.UnitText[ch] = QStringLiteral("%");
        // Every fifth channel. Channel 10, for example, gets step 1 + 10 % 9 = 2 and time 100. The
        // steps stay within 1 to 9, and the loop below fills nine items, the odd ones from 59 to
        // 75.
        if (ch % 5 == 0) {   // some channels run a program
            d.ChStatus[ch] = StProgMode | StProgRun;
            d.ProStep[ch] = qint16(1 + ch % 9);
            d.ProTime[ch] = qint16(90 + ch);
            for (int s = 59; s <= 75; s += 2)
                d.Para[ch][s] = qint16(500 + s);
        }
        // The bit is added with |= because channels such as 0, 35 and 70 also run a program; a
        // plain assignment would wipe their program bits.
        if (ch % 7 == 0)
            d.ChStatus[ch] |= StAlarm1;
    }
}

// Refreshes the display calls times and returns the median in microseconds. Only SelectDispItem is
// inside the timed span, the change of the PV is not. calls must be at least 1, as the median is
// read from the middle of the list.
double medianMicros(DisplayRefresh &refresh, int calls)
{
    DataModel &d = shared();
    // Untimed calls first, so that the one-off work after a change of page or switch does not
    // count among the samples.
    for (int i = 0; i < 50; ++i)
        refresh.SelectDispItem();
    std::vector<qint64> times;
    times.reserve(calls);
    QElapsedTimer timer;
    for (int i = 0; i < calls; ++i) {
        const int ch = i % ChannelCount;
        // Each call moves one channel, so the refresh has a new value to show. With an even number
        // of channels i and ch are odd or even together: odd channels climb by 3 at each visit and
        // even ones fall by 2.
        d.PvRaw[ch] = qint16(d.PvRaw[ch] + (i % 2 ? 3 : -2));
        timer.start();
        refresh.SelectDispItem();
        times.push_back(timer.nsecsElapsed());
    }
    // Puts just the middle element in its place, which is cheaper than a full sort. With 5000
    // calls that is element 2500, the upper of the two middle ones.
    std::nth_element(times.begin(), times.begin() + calls / 2, times.end());
    return times[calls / 2] / 1000.0;
}

} // namespace

int main(int argc, char *argv[])
{
    // Has to come before QApplication, which picks its platform when constructed. A platform
    // already set in the environment is kept, so the run can also be made on a real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // Set before any page is built, so that settings go to a temporary directory, which is removed
    // when dir is destroyed at the end of main.
    SettingsStore::setFileName(dir.filePath(QStringLiteral("settings.ini")));
    fillModel();

    QWidget window;
    auto *commErr = new QLabel(QStringLiteral("Communication error"), &window);
    auto *pages = new QTabWidget(&window);
    pages->setGeometry(0, 30, 820, 600);
    auto *mainPage = new MainPage;
    pages->addTab(mainPage, QStringLiteral("Main display"));
    auto *oneChannel = new OneChannelPage;
    pages->addTab(oneChannel, QStringLiteral("1 Channel display"));
    auto *settings = new SettingsPage;
    pages->addTab(settings, QStringLiteral("Setting display"));
    // Empty pages fill the remaining tabs. The order of the tabs matters, because the pages are
    // selected further down by using the DisplayRefresh constants as tab indexes.
    for (const char *name : {"Chart display", "Logging display", "All channels"})
        pages->addTab(new QWidget, QString::fromLatin1(name));
    window.resize(1040, 780);
    pages->resize(1020, 720);
    window.show();
    // The three pages are attached to the same controls object before ChName_set is handed it.
    MainControls controls;
    mainPage->attachControls(controls);
    oneChannel->attach(controls);
    settings->attach(controls);
    ChannelNames::ChName_set(controls);
    settings->option1(0)->setChecked(true);

    KeptTexts chart;
    DisplayRefresh refresh;
    refresh.setCommErrorText(commErr);
    refresh.setPageTabs(pages);
    refresh.setMainPage(mainPage);
    refresh.setOneChannelPage(oneChannel);
    refresh.setSettingsPage(settings);
    refresh.setChart(&chart);

    // At least 100 calls are made. An argument that is not a number gives 0 from atoi and so also
    // ends up as 100.
    const int calls = argc > 1 ? std::max(100, atoi(argv[1])) : 5000;
    const bool realTexts = !DispData(0, 0).isEmpty();
    std::printf("refresh benchmark, %d calls each, value texts %s\n", calls,
                realTexts ? "real" : "not yet built (empty)");

    // The measurements share one model that is not refilled between them, so each starts from the
    // PVs the one before left behind.
    const double panels = medianMicros(refresh, calls);
    std::printf("main page, 20 panels:      median %.1f us per call\n", panels);
    mainPage->check2()->setChecked(true);
    const double bars = medianMicros(refresh, calls);
    std::printf("main page, bars 1 to 40:   median %.1f us per call\n", bars);
    mainPage->check3()->setChecked(true);
    const double bars2 = medianMicros(refresh, calls);
    std::printf("main page, bars 41 to 80:  median %.1f us per call\n", bars2);
    pages->setCurrentIndex(DisplayRefresh::OneChannel);
    oneChannel->tb3_CHName->setCurrentIndex(5);
    const double one = medianMicros(refresh, calls);
    std::printf("one-channel page:          median %.1f us per call\n", one);
    pages->setCurrentIndex(DisplayRefresh::Settings);
    const double settingsGroup = medianMicros(refresh, calls);
    std::printf("settings page:             median %.1f us per call\n", settingsGroup);
    pages->setCurrentIndex(DisplayRefresh::Chart);
    const double chartOnly = medianMicros(refresh, calls);
    std::printf("chart page (chart texts):  median %.1f us per call\n", chartOnly);
    // The target is printed for comparison by eye; the exit code does not depend on the times.
    std::printf("target: 135 us per call on every page\n");
    return 0;
}
