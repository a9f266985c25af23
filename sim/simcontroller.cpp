#include "simcontroller.h"

#include <algorithm>

void SimController::reset()
{
    *this = SimController();
}

void SimController::step(const Input &in, double seconds)
{
    // Error in the sense of the action: positive asks for more output.
    const double error = in.direct ? in.pv - in.sv : in.sv - in.pv;
    double cooling = 0;   // cooling output asked for by the PID, percent
    if (in.proportional <= 0) {
        if (error >= in.hysteresis)
            m_heatOn = true;
        else if (error <= 0)
            m_heatOn = false;
        m_mv1 = m_heatOn ? in.outHigh : std::max(in.outLow, 0.0);
        m_integral = 0;
        m_derivative = 0;
    } else {
        const double band = in.proportional / 1000.0 * std::max(in.span, 1.0);
        const double gain = 100.0 / band;   // percent per raw unit
        if (in.integral > 0) {
            m_integral += gain * error * seconds / in.integral;
            m_integral = std::clamp(m_integral, -in.antiResetWindup, in.antiResetWindup);
        } else {
            m_integral = 0;
        }
        // Derivative on the measurement, through a lag of a tenth of the
        // derivative time so that it does not ring.
        if (in.derivative > 0 && m_havePv && seconds > 0) {
            const double slope = (in.pv - m_lastPv) / seconds * (in.direct ? 1 : -1);
            const double lag = in.derivative / 10.0;
            m_derivative += (gain * in.derivative * slope - m_derivative) * seconds / (lag + seconds);
        } else {
            m_derivative = 0;
        }
        const double u = gain * error + m_integral + m_derivative;
        m_mv1 = std::clamp(u, in.outLow, in.outHigh);
        cooling = -(u + gain * in.deadBand);
        if (in.coolProportional > 0)
            cooling /= in.coolProportional / 10.0;
    }
    m_lastPv = in.pv;
    m_havePv = true;

    if (!in.cooling) {
        m_mv2 = 0;
    } else if (in.proportional <= 0 || in.coolProportional <= 0) {
        const double over = -(error + in.deadBand);
        if (over >= in.coolHysteresis)
            m_coolOn = true;
        else if (over <= 0)
            m_coolOn = false;
        m_mv2 = m_coolOn ? 100 : 0;
    } else {
        m_mv2 = std::clamp(cooling, 0.0, 100.0);
    }
}
