#pragma once

// The reply time-out menu mnuTime1(1..14): entry k stands for TimeOutIdx k
// and keeps its fixed caption in both languages.

#include <QString>

class TimeOutWindow;

class TimeOutMenu
{
public:
    static constexpr int Entries = 14;

    // "100 msec(&Q)" .. "4000 msec(&F)"; empty outside 1 to 14.
    static QString caption(int k);
    // 100 .. 1000, 1500, 2000, 3000, 4000; 0 outside 1 to 14.
    static int milliseconds(int k);

    // Entry k checked, the other 13 unchecked (k outside 1 to 14 changes
    // nothing).
    static void mark(TimeOutWindow &window, int k);

    // The menu command: marks entry k, sets TimeOutIdx = k and the
    // communication control's time-out; nothing is sent or stored.
    static void mnuTime1_Click(TimeOutWindow &window, int k);
};
