#pragma once

// What the benchmarks that drive the program against tkv500-sim share: a
// communication control that counts the transactions made through it, the
// process CPU time, the simulator's scenario file and the time of bare reads.

#include "link/commcontrol.h"
#include "link/controllerlink.h"

#include "frame/datamodel.h"
#include "frame/itemtable.h"

#include <QFile>
#include <QString>
#include <QTextStream>

#include <ctime>
#include <memory>

// Counts the transactions and the replies that did not come.
class CountingControl : public CommControl
{
public:
    explicit CountingControl(std::unique_ptr<CommControl> inner) : m_owned(std::move(inner)), m_inner(*m_owned) {}

    QString Transact(const QString &addr, const QString &subAddr, const QString &command, const QString &code,
                     const QString &data, int mode) override
    {
        sync();
        ++transactions;
        if (command == QLatin1String("P"))
            ++writes;
        const QString r = m_inner.Transact(addr, subAddr, command, code, data, mode);
        if (r.isEmpty())
            ++missing;
        return r;
    }
    void Prepare1() override { sync(); m_inner.Prepare1(); }
    void Prepare2() override { sync(); m_inner.Prepare2(); }
    qint16 PortOpen() override { sync(); return m_inner.PortOpen(); }
    void PortClose() override { m_inner.PortClose(); }
    bool lineLost() const override { return m_inner.lineLost(); }

    long transactions = 0;
    long writes = 0;
    long missing = 0;

private:
    void sync()
    {
        m_inner.PortName = PortName;
        m_inner.LineSpeed = LineSpeed;
        m_inner.TimeOut = TimeOut;
        m_inner.Active = Active;
    }
    std::unique_ptr<CommControl> m_owned;
    CommControl &m_inner;
};

// Process CPU time in seconds, every thread and the kernel's time for the
// process included.
inline double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// A scenario in which the channels first to last - 1 answer, besides the
// simulator's built-in installation when defaults is true.
inline bool writeScenario(const QString &path, int first, int last, bool defaults)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QTextStream out(&file);
    out << "{ \"defaults\": " << (defaults ? "true" : "false") << ", \"channels\": [";
    for (int ch = first; ch < last; ++ch)
        out << (ch > first ? ", " : "") << "{ \"channel\": " << ch << " }";
    out << "] }\n";
    return true;
}

// Seconds that count PV reads of the channels 0 to channels - 1 in turn take
// through com with nothing done between them: what the simulator and the
// pseudo-terminal cost a transaction beyond its line time, without the
// program's own work. A read and a write both take 26 bytes on the line.
inline double bareReadSeconds(CommControl &com, int count, int channels)
{
    const QString blank = QStringLiteral(" ");
    const QString pvCode = shared().ItemCode[ItemPV];
    timespec start{};
    timespec end{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    for (int i = 0; i < count; ++i)
        com.Transact(ControllerLink::addressOf(i % qMax(1, channels)), blank, blank, pvCode, QString(), 3);
    clock_gettime(CLOCK_MONOTONIC, &end);
    return double(end.tv_sec - start.tv_sec) + double(end.tv_nsec - start.tv_nsec) / 1e9;
}
