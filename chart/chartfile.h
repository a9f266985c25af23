#pragma once

// The chart settings files TKCHART1.DAT (PV pens) and TKCHART2.DAT (SV
// pens) in the program's folder: 170 records of 4 bytes, numbered from 1,
// no header. Integers are little-endian; a 32-bit value fills its record, a
// 16-bit value its first two bytes (the other two are written as 0 and
// never read).
//
//   1 to 80     32-bit  pen colour of channel r - 1 (0x00BBGGRR)
//   81          32-bit  X axis: not 0 long (9000 samples), 0 short (600)
//   82          32-bit  record period in seconds
//   83, 84      32-bit  Y-scale high, low
//   85 to 164   16-bit  pen flag of channel r - 85 (1 plotted)
//   165                 unused
//   166         16-bit  1: the chart was running when last saved
//   167 to 169  16-bit  spare
//   170         16-bit  number of Y-scale divisions
//
// Every writer goes through write(): the file is read, the records are put
// in, and the whole file is replaced at once, so a failure leaves the file
// as it was (or absent). The first failure of the run is reported to the
// operator, once the writer has returned (Prompt::later); the chart goes on
// either way.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

class ChartFile
{
public:
    enum Kind { Pv = 0, Sv = 1 };

    static constexpr int RecordSize = 4;
    static constexpr int RecordCount = 170;

    enum Record {
        XLongRecord = 81,
        PeriodRecord = 82,
        HighRecord = 83,
        LowRecord = 84,
        UnusedRecord = 165,
        RunRecord = 166,
        Spare1Record = 167,
        Spare2Record = 168,
        Spare3Record = 169,
        DivisionRecord = 170,
    };
    static constexpr int colourRecord(int ch) { return ch + 1; }
    static constexpr int flagRecord(int ch) { return ch + 85; }

    // One record to put: its number, its value and whether it is 32-bit.
    struct Put
    {
        int record = 0;
        qint32 value = 0;
        bool wide = true;
    };
    static Put put32(int record, qint32 value) { return Put{ record, value, true }; }
    static Put put16(int record, qint16 value) { return Put{ record, value, false }; }

    // The records of one file as read. A record beyond the end of a short
    // file is absent.
    class Records
    {
    public:
        Records() = default;
        explicit Records(const QByteArray &bytes) : m_bytes(bytes) {}
        bool has32(int record) const;
        bool has16(int record) const;
        // The value, or fallback when the record is absent.
        qint32 value32(int record, qint32 fallback = 0) const;
        qint16 value16(int record, qint16 fallback = 0) const;
        const QByteArray &bytes() const { return m_bytes; }

    private:
        QByteArray m_bytes;
    };

    enum class ReadResult { Read, Missing, Unreadable };

    static QString fileName(Kind kind);
    // The file in the program's folder.
    static QString path(Kind kind);
    static bool exists(Kind kind);

    static ReadResult read(Kind kind, Records *records);

    // Puts the records into the file (created when missing), all or none.
    // False, after the report, when the file could not be written.
    static bool write(Kind kind, const QList<Put> &records);
    // The first file, then the second.
    static bool writeBoth(const QList<Put> &records);

    // Tests: the next failure is reported again.
    static void resetFailureReport();
};
