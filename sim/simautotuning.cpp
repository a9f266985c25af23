#include "simautotuning.h"

#include <algorithm>
#include <cmath>

void SimAutoTuning::start(int durationMs)
{
    m_running = true;
    m_leftMs = std::max(durationMs, 0);
}

bool SimAutoTuning::advance(qint64 ms)
{
    if (!m_running)
        return false;
    m_leftMs -= ms;
    if (m_leftMs > 0)
        return false;
    m_running = false;
    return true;
}

SimAutoTuning::Result SimAutoTuning::tune(double gain, double span, double tauSeconds)
{
    Result r;
    // A rise of 400 over a span of 1000 gives 40, that is 4.0 %.
    r.proportional = std::clamp(int(std::lround(100.0 * gain / std::max(span, 1.0))), 1, 1100);
    r.integral = std::clamp(int(std::lround(tauSeconds * 0.6)), 1, 1000);
    r.derivative = std::clamp(int(std::lround(tauSeconds * 0.15)), 0, 300);
    return r;
}
