#pragma once

// What the display refresh hands to the trend chart after every poll: the
// latest PV and SV text of each channel (the chart's Pv<N>Caption and
// Sv<N>Caption). The chart keeps the texts, shows them in its legend and
// samples them on its own timer. A set may fail (throw) when one of the
// chart's own controls fails; the refresh skips it and goes on.

#include <QString>

class ChartCaptions
{
public:
    virtual ~ChartCaptions() = default;

    // Channel ch's (0 to 79) latest PV text; any text is accepted.
    virtual void setPvCaption(int ch, const QString &text) = 0;
    // Channel ch's latest SV text, set right after its PV text.
    virtual void setSvCaption(int ch, const QString &text) = 0;
};
