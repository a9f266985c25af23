#pragma once

// Program control: nine steps run in turn, each holding its set value for
// its time in minutes. A step of 0 minutes is passed over; after the last
// step the program ends (the pattern end) and stops.

#include <QtGlobal>

class SimProgram
{
public:
    static constexpr int Steps = 9;
    using Times = int[Steps];   // minutes of steps 1 to 9

    void start(const Times &minutes);
    void stop();
    // Advances the running program by ms; true when it ended within them.
    bool advance(qint64 ms, const Times &minutes);

    bool isRunning() const { return m_running; }
    bool hasEnded() const { return m_ended; }
    void clearEnd() { m_ended = false; }
    int step() const { return m_step; }
    // Jumps to step 1 to 9 with its full time ahead.
    void setStep(int step);
    // Remaining minutes of the running step, rounded up; 0 when stopped.
    int remainingMinutes(const Times &minutes) const;
    void setRemainingMinutes(int remaining, const Times &minutes);

private:
    bool nextStep(const Times &minutes);

    bool m_running = false;
    bool m_ended = false;
    int m_step = 1;
    qint64 m_elapsedMs = 0;   // in the running step
};
