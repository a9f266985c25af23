// The settings page's part of the display refresh, alone: median time of
// one refreshGroup call with 80 channels of data, for a numeric item, a
// coded item and the auto-tuning switches, shown on screen.

#include "display/settingspage.h"
#include "frame/datamodel.h"
#include "frame/settingsstore.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Different divisors (13, 5, 2, 9, 11, 12) keep the settings from changing in step, so the
// channels show many combinations.
void fillModel()
{
    DataModel &d = shared();
    for (int ch = 0; ch < ChannelCount; ++ch) {
        // Leaves a few channels unused: 7, 20, 33 and so on, every thirteenth.
        d.ChUsed[ch] = ch % 13 == 7 ? 0 : 1;
        d.ChOption[ch] = OptCool | OptAlarm1 | OptAlarm2;
        d.ChStatus[ch] = qint16(ch % 5 == 0 ? StProgMode : 0);
        d.Para[ch][51] = qint16(ch % 2 ? 1 : 30);
        d.Para[ch][30] = 1;
        d.Para[ch][12] = qint16(ch % 9 == 0 ? 0 : 30);
        d.Para[ch][11] = qint16(ch % 11 == 3 ? 1 : 0);
        d.Para[ch][39] = qint16(ch % 12);
        // The same cycle of 12 codes as item 39, shifted by 5, so the two items differ on every
        // channel: channel 9 has 9 in one and (9 + 5) % 12 = 2 in the other.
        d.Para[ch][40] = qint16((ch + 5) % 12);
        d.Para[ch][18] = qint16(37 * ch - 200);
        d.Para[ch][10] = qint16(1000 + ch);
    }
}

// Selects the item at position, then times 2000 refreshes of it and returns the median in
// microseconds. Selecting the item and changing the model lie outside the timed span.
double medianMicroseconds(SettingsPage &page, int position)
{
    page.selectCommand()->setCurrentIndex(position);
    std::vector<double> times;
    constexpr int Calls = 2000;
    times.reserve(Calls);
    QElapsedTimer timer;
    for (int n = 0; n < Calls; ++n) {
        DataModel &d = shared();
        // Values change between polls as they do on the line.
        d.Para[n % ChannelCount][18] = qint16(n % 500);
        timer.start();
        // Moves to another group after each 500 calls: 0 for n up to 499, then 20, 40 and 60, so
        // all four weigh equally in the median.
        page.refreshGroup(20 * (n / 500 % 4));
        times.push_back(timer.nsecsElapsed() / 1000.0);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    SettingsStore::setFileName(dir.filePath(QStringLiteral("settings.ini")));
    fillModel();

    SettingsPage page;
    page.option1(0)->setChecked(true);
    page.resize(page.minimumSize());
    page.show();
    // Handles the events that show() has queued before the timing starts, so that they do not fall
    // into the first samples.
    QApplication::processEvents();

    // The positions are indexes into the selectCommand box, so they have to follow any change in
    // the order of its entries; the names are just for the printout.
    const struct { const char *name; int position; } cases[] = {
        {"Alarm 1 setting (numeric)", 8},
        {"Alarm HOLD (coded)", 27},
        {"Auto-tuning (switches)", 1},
    };
    for (const auto &c : cases)
        std::printf("%-28s median %.1f us per refresh\n", c.name, medianMicroseconds(page, c.position));
    return 0;
}
