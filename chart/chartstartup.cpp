/*
 * Loads the chart settings at program start and passes them on to the chart. Both files are read
 * first; pen colours and flags come from each file separately, the common settings from just one
 * of them. A missing file is then created from the values in use, while an unreadable one is left
 * alone. Last, the values go into chartValues() and the shared data, and from there to the chart
 * control.
 */
#include "chartstartup.h"

#include "chartfile.h"
#include "chartvalues.h"
#include "dorvikchartctl.h"

#include "frame/datamodel.h"

#include <limits>

namespace {

// The records 81 to 84 and 166 to 170, the same in both files.
struct SharedRecords
{
    // These initial values are the defaults in two ways: sharedRecords passes them as fallbacks
    // for absent records and takes them again for values out of range.
    qint32 xLong = ChartValues::DefaultXLong;
    qint32 period = ChartValues::DefaultPeriod;
    qint32 high = ChartValues::DefaultHigh;
    qint32 low = ChartValues::DefaultLow;
    qint16 run = 0;
    qint16 spare1 = 0;
    qint16 spare2 = 0;
    qint16 spare3 = ChartValues::DefaultSpare3;
    qint16 division = ChartValues::DefaultDivision;
};

// The scale limits fill 32 bits in the file but are accepted only in the 16-bit range: 32767
// passes, 40000 does not.
bool fits16(qint32 v)
{
    return v >= std::numeric_limits<qint16>::min() && v <= std::numeric_limits<qint16>::max();
}

// Falls back record by record, so a file cut short still gives the values it holds. Period,
// division and the scale limits are then checked; the run flag, the spares and the X axis value
// are taken as they are.
SharedRecords sharedRecords(const ChartFile::Records &r)
{
    SharedRecords s;
    s.xLong = r.value32(ChartFile::XLongRecord, s.xLong);
    s.period = r.value32(ChartFile::PeriodRecord, s.period);
    s.high = r.value32(ChartFile::HighRecord, s.high);
    s.low = r.value32(ChartFile::LowRecord, s.low);
    s.run = r.value16(ChartFile::RunRecord, s.run);
    s.spare1 = r.value16(ChartFile::Spare1Record, s.spare1);
    s.spare2 = r.value16(ChartFile::Spare2Record, s.spare2);
    s.spare3 = r.value16(ChartFile::Spare3Record, s.spare3);
    s.division = r.value16(ChartFile::DivisionRecord, s.division);

    // Values no scale control can give are damage: the defaults stand in.
    const SharedRecords defaults;
    if (s.period < 1 || s.period > 60)
        s.period = defaults.period;
    if (s.division < 2 || s.division > 10)
        s.division = defaults.division;
    // High and low are replaced together, because one stored limit beside one default could again
    // leave high at or below low. Stored limits of 100 and 100 therefore give both defaults.
    if (!fits16(s.high) || !fits16(s.low) || s.high <= s.low) {
        s.high = defaults.high;
        s.low = defaults.low;
    }
    return s;
}

struct PenRecords
{
    quint32 colour[ChannelCount] = {};
    qint16 flag[ChannelCount] = {};
};

// An absent colour gives the channel's default colour, an absent flag 0, so that pen is not
// plotted. The colour passes through qint32 just for the file access and keeps its bits.
PenRecords penRecords(const ChartFile::Records &r)
{
    PenRecords p;
    for (int c = 0; c < ChannelCount; ++c) {
        p.colour[c] = quint32(r.value32(ChartFile::colourRecord(c), qint32(ChartValues::defaultColour(c))));
        p.flag[c] = r.value16(ChartFile::flagRecord(c));
    }
    return p;
}

// Every record of a new file, in the order of the records.
QList<ChartFile::Put> newFile(const PenRecords &p, const SharedRecords &s)
{
    QList<ChartFile::Put> records;
    for (int c = 0; c < ChannelCount; ++c)
        records << ChartFile::put32(ChartFile::colourRecord(c), qint32(p.colour[c]));
    records << ChartFile::put32(ChartFile::XLongRecord, s.xLong) << ChartFile::put32(ChartFile::PeriodRecord, s.period)
            << ChartFile::put32(ChartFile::HighRecord, s.high) << ChartFile::put32(ChartFile::LowRecord, s.low);
    for (int c = 0; c < ChannelCount; ++c)
        records << ChartFile::put16(ChartFile::flagRecord(c), p.flag[c]);
    // Record 165 is not in the list. After record 164 the data is 656 bytes long, and putting
    // record 166 extends it to 664, which fills 165 with zeros.
    records << ChartFile::put16(ChartFile::RunRecord, s.run) << ChartFile::put16(ChartFile::Spare1Record, s.spare1)
            << ChartFile::put16(ChartFile::Spare2Record, s.spare2)
            << ChartFile::put16(ChartFile::Spare3Record, s.spare3)
            << ChartFile::put16(ChartFile::DivisionRecord, s.division);
    return records;
}

} // namespace

void ChartStartup::system_init(Dorvik_ChartCtl &chart)
{
    ChartFile::Records records[2];
    const ChartFile::ReadResult read[2] = { ChartFile::read(ChartFile::Pv, &records[0]),
                                            ChartFile::read(ChartFile::Sv, &records[1]) };
    // The SV file has priority for the common settings: they come from the PV file just when that
    // was read and the SV file was not. If neither was read, the empty SV records yield the
    // defaults.
    const bool present[2] = { read[0] == ChartFile::ReadResult::Read, read[1] == ChartFile::ReadResult::Read };

    // Absent or unreadable files give empty records, that is the defaults.
    const SharedRecords s = sharedRecords(present[1] || !present[0] ? records[1] : records[0]);
    const PenRecords pens[2] = { penRecords(records[0]), penRecords(records[1]) };
    for (int kind = 0; kind < 2; ++kind) {
        // A new file gets default colours and cleared flags, but the common settings found in the
        // other file, so the two agree. The result of write() is not needed here: it reports a
        // failure itself, and the values in memory are used either way.
        if (read[kind] == ChartFile::ReadResult::Missing)
            ChartFile::write(ChartFile::Kind(kind), newFile(pens[kind], s));
    }

    // Corrected values are stored in memory only; a file that already exists is not rewritten
    // here.
    ChartValues &v = chartValues();
    for (int c = 0; c < ChannelCount; ++c) {
        v.ChartPvColor[c] = pens[0].colour[c];
        v.ChartSvColor[c] = pens[1].colour[c];
        v.ChartPvSelInit[c] = pens[0].flag[c];
        v.ChartSvSelInit[c] = pens[1].flag[c];
    }
    v.ChartXLong = s.xLong;
    v.ChartPeriod = s.period;
    v.ChartHigh = s.high;
    v.ChartLow = s.low;
    // The run flag is kept in the shared data model, unlike the other settings, which go into the
    // chart values.
    shared().ChartRunFlag = s.run;
    v.ChartSpare1 = s.spare1;
    v.ChartSpare2 = s.spare2;
    v.ChartSpare3 = s.spare3;
    v.ChartDivision = s.division;

    // The control is set up after all values are stored, because color_set() at the end is passed
    // no colours. The setters take their numbers as text.
    chart.setYScaleDivision(QString::number(v.ChartDivision));
    // Any value other than 0 selects the long axis, and just one of the two switches is turned on.
    if (v.ChartXLong != 0)
        chart.setXScaleLong(true);
    else
        chart.setXScaleShort(true);
    chart.setXScaleTime(QString::number(v.ChartPeriod));
    chart.setYScaleHigh(QString::number(v.ChartHigh));
    chart.setYScaleLow(QString::number(v.ChartLow));
    chart.color_set();
}
