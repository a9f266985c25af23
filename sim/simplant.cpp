/*
 * Follows the exact exponential of a first-order lag, so at constant outputs two half steps land
 * where one whole step does.
 */
#include "simplant.h"

#include <algorithm>
#include <cmath>

void SimPlant::step(double seconds, double heatPercent, double coolPercent)
{
    const double heat = std::clamp(heatPercent, 0.0, 100.0) / 100.0;
    const double cool = std::clamp(coolPercent, 0.0, 100.0) / 100.0;
    const double target = m_setup.ambient + m_setup.heatGain * heat - m_setup.coolGain * cool;
    const double tau = std::max(m_setup.tauSeconds, 0.1);
    m_value = target + (m_value - target) * std::exp(-seconds / tau);
}
