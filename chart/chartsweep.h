#pragma once

// The state of the chart's sweep and the arithmetic of one sample: where a
// pen's value and its previous value lie on the canvas (x 0 to 9000, y 0 at
// the top to 3800 at the bottom).
//
// - A value above the scale's high is drawn at y 1, one below its low at
//   y 3792, the bottom grid line; inside the scale y is (high - value) /
//   YPerUnit, a position of 3800 or more moving up to 3792.
// - Each sample is a dot with a vertical stroke from the level of the pen's
//   previous plotted value; the first sample of a sweep has no stroke.
// - An empty text (no set value for the channel now) plots nothing and is
//   no previous value: the next real value starts without a stroke. Any
//   other text that is not a number counts as 0.
// - High equal to low: values above it lie at y 1, the others at 3792;
//   high below low: every value lies at one of the two. No position ever
//   comes from a division by zero or an infinite value.

#include "frame/datamodel.h"

#include <QString>
#include <QtGlobal>

class ChartSweep
{
public:
    static constexpr int Top = 1;          // a value above the scale
    static constexpr int Bottom = 3792;    // a value below it: the black line

    // One pen's sample: draw a dot at y and a stroke from y0 to y.
    struct Sample
    {
        bool drawn = false;
        int y0 = 0;
        int y = 0;
    };

    // One pen's memory of what it plotted last.
    struct Pen
    {
        QString previous;      // PvPrev / SvPrev
        double value = 0;      // its numeric value
    };

    // The Y scale in use: YHigh, YLow and YPerUnit.
    void setScale(qint16 high, qint16 low);
    qint16 yHigh() const { return m_YHigh; }
    qint16 yLow() const { return m_YLow; }
    float yPerUnit() const { return m_YPerUnit; }

    // The sample of a pen whose latest text is latest, and the pen's
    // memory updated to it.
    Sample plot(const QString &latest, Pen &pen) const;

    // XPos, SampleCount and Started of the sweep.
    qint16 XPos = 0;
    qint16 SampleCount = 0;
    bool Started = false;
    Pen PvPrev[ChannelCount];
    Pen SvPrev[ChannelCount];

private:
    int position(double value) const;

    qint16 m_YHigh = 0;
    qint16 m_YLow = 0;
    float m_YPerUnit = 0;
};
