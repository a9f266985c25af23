#pragma once

// Auto-tuning: while it runs the channel works ON/OFF around the AT point;
// after its time it hands over new P, I and D and ends.

#include <QtGlobal>

class SimAutoTuning
{
public:
    static constexpr int DefaultMs = 20000;

    struct Result
    {
        int proportional = 0;   // tenths of a percent
        int integral = 0;       // seconds
        int derivative = 0;     // seconds
    };

    void start(int durationMs);
    void cancel() { m_running = false; }
    bool isRunning() const { return m_running; }
    // Advances by ms; true when auto-tuning finished within them.
    bool advance(qint64 ms);

    // The settings found for a plant of the given rise at full output, span
    // of the proportional band and time constant.
    static Result tune(double gain, double span, double tauSeconds);

private:
    bool m_running = false;
    qint64 m_leftMs = 0;
};
