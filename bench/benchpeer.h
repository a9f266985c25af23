#pragma once

// What the benchmarks against tkv500-sim share: the simulator started on a
// link with a scenario of answering channels (paced or not), a
// communication control that counts the transactions, the line's figures
// and the process's CPU time.

#include "link/commcontrol.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTextStream>

#include <ctime>
#include <memory>

namespace BenchPeer {

constexpr int BytesPerTransaction = 12 + 14;   // request and its acknowledgement
constexpr int BitsPerByte = 10;

// Seconds one transaction takes on the line at baud bit/s.
inline double lineSecondsPerTransaction(int baud)
{
    return double(BytesPerTransaction * BitsPerByte) / double(baud);
}

inline double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// A scenario in which channels 0 to channels - 1 answer with their defaults.
inline bool writeScenario(const QString &path, int channels)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QTextStream out(&file);
    out << "{ \"defaults\": false, \"channels\": [";
    for (int ch = 0; ch < channels; ++ch)
        out << (ch ? ", " : "") << "{ \"channel\": " << ch << " }";
    out << "] }\n";
    return true;
}

// Starts the simulator on link with scenario, paced at baud (0: unpaced);
// false (and a line on stderr) when it did not come up.
inline bool startSim(QProcess &sim, const QString &simPath, const QString &link, const QString &scenario,
                     int baud)
{
    QStringList args{ "--link", link, "--scenario", scenario };
    if (baud > 0)
        args << "--baud" << QString::number(baud);
    sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    sim.start(simPath, args);
    if (!sim.waitForStarted() || !sim.waitForReadyRead(5000)) {
        QTextStream(stderr) << "tkv500-sim did not start: " << simPath << "\n";
        return false;
    }
    sim.readLine();
    return true;
}

// Counts the transactions, the writes among them, the replies that did not
// come and the time spent in them.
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
        QElapsedTimer clock;
        clock.start();
        const QString r = m_inner.Transact(addr, subAddr, command, code, data, mode);
        transactSeconds += double(clock.nsecsElapsed()) / 1e9;
        if (r.isEmpty())
            ++missing;
        return r;
    }
    void Prepare1() override { sync(); m_inner.Prepare1(); }
    void Prepare2() override { sync(); m_inner.Prepare2(); }
    qint16 PortOpen() override { sync(); return m_inner.PortOpen(); }
    void PortClose() override { m_inner.PortClose(); }

    long transactions = 0;
    long writes = 0;
    long missing = 0;
    double transactSeconds = 0;   // spent inside Transact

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

} // namespace BenchPeer
