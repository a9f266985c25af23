/*
 * Tracks a timed program as a step number and the time spent in that step. The step times stay
 * with the caller and are passed in at each call, so a changed time counts from the next call on.
 */
#include "simprogram.h"

#include <algorithm>

static qint64 stepMs(const SimProgram::Times &minutes, int step)
{
    return qint64(std::max(minutes[step - 1], 0)) * 60000;
}

void SimProgram::start(const Times &minutes)
{
    m_running = true;
    m_ended = false;
    // nextStep() increments first, so 0 makes it begin with step 1.
    m_step = 0;
    m_elapsedMs = 0;
    if (!nextStep(minutes)) {
        m_running = false;
        m_ended = true;
        m_step = 1;
    }
}

void SimProgram::stop()
{
    m_running = false;
    m_step = 1;
    m_elapsedMs = 0;
}

bool SimProgram::nextStep(const Times &minutes)
{
    do {
        if (++m_step > Steps)
            return false;
    } while (stepMs(minutes, m_step) == 0);
    return true;
}

bool SimProgram::advance(qint64 ms, const Times &minutes)
{
    if (!m_running)
        return false;
    m_elapsedMs += ms;
    while (m_elapsedMs >= stepMs(minutes, m_step)) {
        // The excess carries over: 150 s in a one-minute step leaves 90 s for the next, so one
        // call can cross several steps.
        m_elapsedMs -= stepMs(minutes, m_step);
        if (!nextStep(minutes)) {
            stop();
            m_ended = true;
            return true;
        }
    }
    return false;
}

void SimProgram::setStep(int step)
{
    m_step = std::clamp(step, 1, Steps);
    m_elapsedMs = 0;
}

int SimProgram::remainingMinutes(const Times &minutes) const
{
    if (!m_running)
        return 0;
    const qint64 left = std::max<qint64>(stepMs(minutes, m_step) - m_elapsedMs, 0);
    // 61 s left gives 120999 / 60000 = 2 minutes.
    return int((left + 59999) / 60000);
}

void SimProgram::setRemainingMinutes(int remaining, const Times &minutes)
{
    m_elapsedMs = std::max<qint64>(stepMs(minutes, m_step) - qint64(remaining) * 60000, 0);
}
