#include "chartsweep.h"

#include "chartcanvas.h"

#include "frame/textutil.h"

#include <cmath>

void ChartSweep::setScale(qint16 high, qint16 low)
{
    m_YHigh = high;
    m_YLow = low;
    // Both fit 16 bits, so their difference fits 32.
    m_YPerUnit = float(qint32(high) - qint32(low)) / float(ChartCanvas::Height);
}

int ChartSweep::position(double value) const
{
    // The level of a previous value; the canvas cuts what lies outside it,
    // so one unit beyond either edge draws the same as any further.
    if (m_YPerUnit <= 0)
        return float(value) > float(m_YHigh) ? Top : Bottom;
    const float y = float((double(m_YHigh) - value) / double(m_YPerUnit));
    if (!std::isfinite(y))
        return y > 0 ? ChartCanvas::Height + 1 : -1;
    return int(std::lround(qBound(-1.0f, y, float(ChartCanvas::Height + 1))));
}

ChartSweep::Sample ChartSweep::plot(const QString &latest, Pen &pen) const
{
    Sample s;
    if (latest.isEmpty()) {
        pen.previous.clear();
        return s;
    }
    // A value that has not changed since the last sample is not read again.
    const double value = !pen.previous.isEmpty() && latest == pen.previous ? pen.value : textValue(latest);
    const float v = float(value);
    const double p = SampleCount == 0 || pen.previous.isEmpty() ? value : pen.value;
    s.drawn = true;
    s.y0 = position(p);
    if (v > float(m_YHigh)) {
        s.y = Top;
    } else if (v < float(m_YLow) || m_YPerUnit <= 0) {
        s.y = Bottom;
    } else {
        s.y = nearest16((double(m_YHigh) - double(v)) / double(m_YPerUnit));
        if (s.y >= ChartCanvas::Height)
            s.y = Bottom;
        if (s.y0 >= ChartCanvas::Height)
            s.y0 = Bottom;
    }
    pen.previous = latest;
    pen.value = value;
    return s;
}
