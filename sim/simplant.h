#pragma once

// A first-order thermal plant: the process value moves towards
// ambient + heating - cooling with one time constant.

class SimPlant
{
public:
    struct Setup
    {
        double ambient = 25;
        double heatGain = 400;   // rise at 100 % heating, raw PV units
        double coolGain = 240;   // fall at 100 % cooling, raw PV units
        double tauSeconds = 40;
    };

    void setSetup(const Setup &setup) { m_setup = setup; }
    const Setup &setup() const { return m_setup; }

    double value() const { return m_value; }
    void setValue(double value) { m_value = value; }

    // Advances by seconds with heating and cooling in percent.
    void step(double seconds, double heatPercent, double coolPercent);

private:
    Setup m_setup;
    double m_value = 25;
};
