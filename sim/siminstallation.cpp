/*
 * Turns one request frame into an exchange: the address picks a channel and its faults, these
 * decide the outcome, and LineFrame builds the reply. A request to a silent or absent address gets
 * an empty reply but still carries what was decoded. Simulated time reaches the channels
 * separately, through advance().
 */
#include "siminstallation.h"

SimExchange SimInstallation::handle(const QByteArray &frame)
{
    SimExchange x;
    if (frame.isEmpty() || frame.at(0) != LineFrame::Stx)
        return x;
    x.isRequest = true;
    x.wellFormed = LineFrame::decodeRequest(frame, &x.request);
    const char addr = frame.size() > 1 ? frame.at(1) : 0;
    // The casts keep bytes from 0x80 up from turning negative where char is signed. Address '%'
    // (0x25) gives channel 5.
    x.channel = static_cast<unsigned char>(addr) >= 0x20 ? static_cast<unsigned char>(addr) - 0x20 : -1;
    x.answer = "silent";
    if (x.channel < 0 || x.channel >= AddressCount || !m_answering.at(x.channel))
        return x;
    const SimFaults &f = m_faults.at(x.channel);
    if (f.silent)
        return x;

    const LineFrame::Request &r = x.request;
    if (!x.wellFormed || f.checksum) {
        x.reply = LineFrame::checksumError(addr);
        x.answer = "esc";
    } else {
        SimChannel &ch = m_channels.at(x.channel);
        const bool write = r.command == 'P';
        const bool fitted = ch.value("0000") != 0;
        qint16 value = 0;
        char error = SimChannel::Done;
        // The first match wins. An injected refusal or the key lock is decided before the channel
        // is called, so a refused write changes nothing in it.
        if (f.refuse.contains(r.code))
            error = f.refuse.value(r.code);
        else if (write && f.keys)
            error = '5';
        else if (!fitted && r.code != "0000")
            error = write ? SimChannel::NotNow : SimChannel::Done;   // reads give 0
        else if (write)
            error = ch.write(r.code, qint16(r.data.toUShort(nullptr, 16)));
        else
            error = ch.read(r.code, &value);

        if (error != SimChannel::Done) {
            x.reply = LineFrame::refusal(addr, error);
            x.answer = "nak" + QByteArray(1, error);
        } else if (write) {
            x.reply = LineFrame::ackWrite(addr, r.subAddr, r.code);
            x.answer = "ack";
        } else {
            x.reply = LineFrame::ackRead(addr, r.subAddr, r.code, LineFrame::hex4(value));
            x.answer = "ack";
        }
    }
    if (f.badBcc) {
        // Any other pair of digits than the right one.
        const QByteArray right = x.reply.right(2);
        // The mask wraps FF to 00, so the result stays two digits and differs from the right pair.
        const int wrong = (right.toInt(nullptr, 16) + 1) & 0xFF;
        x.reply = x.reply.left(x.reply.size() - 2)
                  + QByteArray::number(wrong, 16).toUpper().rightJustified(2, '0');
        x.answer = "badbcc";
    }
    x.delayMs = f.lateMs;
    return x;
}

void SimInstallation::advance(qint64 ms)
{
    // Time stands still for a channel that is not answering.
    for (int ch = 0; ch < AddressCount; ++ch) {
        if (m_answering.at(ch))
            m_channels.at(ch).advance(ms);
    }
}

void SimInstallation::setAutoTuningMs(int ms)
{
    for (SimChannel &ch : m_channels)
        ch.setAutoTuningMs(ms);
}
