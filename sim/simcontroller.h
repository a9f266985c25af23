#pragma once

// The control algorithm of one channel: PID, or ON/OFF when the
// proportional band is 0, for the main output and, with a cooling output,
// for the cooling output.

class SimController
{
public:
    struct Input
    {
        double sv = 0;
        double pv = 0;
        double span = 1;          // raw PV units the proportional band refers to
        int proportional = 0;     // tenths of a percent of span; 0: ON/OFF
        int integral = 0;         // seconds; 0: none
        int derivative = 0;       // seconds; 0: none
        double hysteresis = 1;    // ON/OFF hysteresis, raw PV units
        bool direct = false;      // direct action: output rises with PV
        bool cooling = false;     // a cooling output is fitted
        int coolProportional = 0; // tenths of the main band; 0: ON/OFF
        double coolHysteresis = 1;
        double deadBand = 0;      // raw PV units; negative: overlap
        double outHigh = 100;     // main output limits, percent
        double outLow = 0;
        double antiResetWindup = 100;  // percent
    };

    void reset();
    void step(const Input &in, double seconds);

    double mv1() const { return m_mv1; }
    double mv2() const { return m_mv2; }

private:
    double m_integral = 0;
    double m_derivative = 0;
    double m_lastPv = 0;
    bool m_havePv = false;
    bool m_heatOn = false;
    bool m_coolOn = false;
    double m_mv1 = 0;
    double m_mv2 = 0;
};
