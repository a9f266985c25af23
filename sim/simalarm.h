#pragma once

// One alarm output of a channel, by its action type:
// 0 none, 1 high limit, 2 low limit, 3 high/low limits, 4 high/low limit
// range (deviations from SV), 5 process high, 6 process low, 7 to 9 as 1 to 3
// with standby, 10 none, 11 pattern end.

#include <QtGlobal>

class SimAlarm
{
public:
    struct Setup
    {
        int type = 0;
        double value = 0;        // raw PV units
        double hysteresis = 0;   // raw PV units
        int delaySeconds = 0;
        bool hold = false;       // stays on once on, until its settings change
    };

    // Back to the state after power-on: off, standby armed again.
    void reset();
    void step(const Setup &setup, double pv, double sv, bool patternEnd, qint64 ms);
    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }

private:
    bool m_active = false;
    bool m_standbyOver = false;
    qint64 m_pendingMs = 0;
};
