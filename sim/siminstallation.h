#pragma once

// The installation on the line: 80 addresses, each with a channel that
// answers or not and the faults injected at it. handle() turns a request
// frame into the reply, without any line.

#include "simchannel.h"
#include "simexchange.h"
#include "simfaults.h"

#include <QByteArray>
#include <array>

class SimInstallation
{
public:
    static constexpr int AddressCount = 80;

    // Every address silent until told otherwise.
    SimInstallation() = default;

    bool isAnswering(int ch) const { return m_answering.at(ch); }
    void setAnswering(int ch, bool answering) { m_answering.at(ch) = answering; }
    SimChannel &channel(int ch) { return m_channels.at(ch); }
    const SimChannel &channel(int ch) const { return m_channels.at(ch); }
    SimFaults &faults(int ch) { return m_faults.at(ch); }

    // frame: STX through BCC as assembled from the line.
    SimExchange handle(const QByteArray &frame);
    // Simulated time passes for every channel.
    void advance(qint64 ms);
    void setAutoTuningMs(int ms);

private:
    std::array<bool, AddressCount> m_answering = {};
    std::array<SimChannel, AddressCount> m_channels;
    std::array<SimFaults, AddressCount> m_faults;
};
