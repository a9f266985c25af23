#pragma once

// The chart settings of the whole run, as the two chart settings files hold
// them (see ChartFile for the records): pen colours, the X axis mode, the
// record period, the Y limits and divisions. The start-up loads them; the
// pen-colour command and the scale controls change them. The run flag
// lives in the shared data model (DataModel::ChartRunFlag), where the link
// reads it.

#include "frame/datamodel.h"

#include <QtGlobal>

struct ChartValues
{
    static constexpr int PaletteSize = 40;

    // Default pen colour of channel c (0 to 79): palette entry c mod 40,
    // as 0x00BBGGRR.
    static quint32 defaultColour(int ch);

    // Defaults of the shared records.
    static constexpr qint32 DefaultXLong = 1;
    static constexpr qint32 DefaultPeriod = 5;
    static constexpr qint32 DefaultHigh = 400;
    static constexpr qint32 DefaultLow = 0;
    static constexpr qint16 DefaultSpare3 = 1;
    static constexpr qint16 DefaultDivision = 4;

    quint32 ChartPvColor[ChannelCount] = {};   // 0x00BBGGRR
    quint32 ChartSvColor[ChannelCount] = {};
    qint32 ChartXLong = 0;                     // not 0: long axis (9000 samples)
    qint32 ChartPeriod = 0;                    // record period in seconds
    qint32 ChartHigh = 0;                      // Y-scale high
    qint32 ChartLow = 0;                       // Y-scale low
    qint16 ChartPvSelInit[ChannelCount] = {};  // pen flags as read at start-up
    qint16 ChartSvSelInit[ChannelCount] = {};
    qint16 ChartSpare1 = 0;
    qint16 ChartSpare2 = 0;
    qint16 ChartSpare3 = 0;
    qint16 ChartDivision = 0;                  // number of Y-scale divisions

    // The Y high and low last accepted by the scale controls and the
    // YScaleHigh / YScaleLow properties.
    qint16 ChartHighLast = 0;
    qint16 ChartLowLast = 0;
};

// The one instance for the whole run; all 0 before the start-up reads the
// files.
ChartValues &chartValues();
void resetChartValues();
