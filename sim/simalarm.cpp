#include "simalarm.h"

#include <cmath>

void SimAlarm::reset()
{
    *this = SimAlarm();
}

// Whether the alarm condition holds; an active alarm turns off only once the
// value is back by the hysteresis.
static bool condition(const SimAlarm::Setup &s, bool active, double pv, double sv, bool patternEnd)
{
    const double h = active ? s.hysteresis : 0;
    const double deviation = pv - sv;
    switch (s.type) {
    case 1: case 7:
        return active ? deviation >= s.value - h : deviation > s.value;
    case 2: case 8:
        return active ? deviation <= -s.value + h : deviation < -s.value;
    case 3: case 9:
        return active ? std::abs(deviation) >= s.value - h : std::abs(deviation) > s.value;
    case 4:
        return std::abs(deviation) <= s.value + h;
    case 5:
        return active ? pv >= s.value - h : pv > s.value;
    case 6:
        return active ? pv <= s.value + h : pv < s.value;
    case 11:
        return patternEnd;
    default:
        return false;
    }
}

void SimAlarm::step(const Setup &s, double pv, double sv, bool patternEnd, qint64 ms)
{
    bool on = condition(s, m_active, pv, sv, patternEnd);
    if (s.type >= 7 && s.type <= 9 && !m_standbyOver) {
        // Standby: no alarm until the value has first been in the good range.
        if (!on)
            m_standbyOver = true;
        on = false;
    }
    if (on && !m_active) {
        m_pendingMs += ms;
        if (m_pendingMs >= qint64(s.delaySeconds) * 1000)
            m_active = true;
    } else if (!on) {
        m_pendingMs = 0;
        if (!s.hold)
            m_active = false;
    }
}
