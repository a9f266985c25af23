#pragma once

// The communication control over a serial port (QSerialPort, 8N1).
//
// A line that goes away (a write or read error, a hang-up, the device
// removed) costs each transaction its reply time-out, as a controller that
// does not answer: the port is closed at once, with whatever its buffers
// held, and opened again, by the same name, before each later transaction
// until it opens; that transaction then goes out as usual.

#include "commcontrol.h"

#include <QByteArray>

#include <memory>

class QSerialPort;

class SerialCommControl : public CommControl
{
public:
    SerialCommControl();
    ~SerialCommControl() override;

    QString Transact(const QString &addr, const QString &subAddr, const QString &command,
                     const QString &code, const QString &data, int mode) override;
    void Prepare1() override;
    void Prepare2() override;
    qint16 PortOpen() override;
    void PortClose() override;
    bool lineLost() const override { return m_lost; }

    // "COM1".."COM8" name /dev/ttyS0../dev/ttyS7; any other text is a device path.
    static QString devicePath(const QString &portName);

private:
    bool lineFailed() const;
    void dropLine();
    bool send(const QByteArray &frame);
    bool drain();
    void discardInput();
    // The reply to the request just sent, whose frame takes sendingNs on
    // the line.
    QByteArray awaitReply(char addr, const QByteArray &code, bool write, qint64 sendingNs, bool *failed);
    qint64 lineTimeNs(qsizetype bytes) const;

    std::unique_ptr<QSerialPort> m_port;
    QByteArray m_received;   // what came of the reply so far
    int m_baudRate = 9600;
    bool m_lost = false;   // the line went away; the port is opened again before each transaction
};
