#pragma once

// The chart's part of the start-up (system_init): reads the two chart
// settings files, creates a missing one, and hands the values to the chart.
//
// - A file that exists gives its pens' colours and flags; the shared
//   records (axis, period, Y limits, run flag, spares, divisions) come from
//   TKCHART2.DAT, or from TKCHART1.DAT when only that one exists.
// - A missing file is created with the palette colours, no pens on, and the
//   shared values in use, so that the two files agree from then on.
// - Records beyond the end of a short file, a period outside 1 to 60 s,
//   divisions outside 2 to 10 and Y limits whose high is not above the low
//   (or that do not fit 16 bits) give the defaults; the file itself is left
//   as it is until a writer puts the records concerned.
// - A file that exists but cannot be read is left alone; its pens take the
//   defaults.

class Dorvik_ChartCtl;

class ChartStartup
{
public:
    static void system_init(Dorvik_ChartCtl &chart);
};
