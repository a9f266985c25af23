#pragma once

// The communication control over a serial port (QSerialPort, 8N1).

#include "commcontrol.h"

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

    // "COM1".."COM8" name /dev/ttyS0../dev/ttyS7; any other text is a device path.
    static QString devicePath(const QString &portName);

private:
    bool send(const QByteArray &frame);
    bool drain();
    QByteArray awaitReply(char addr, const QByteArray &code, bool write);

    std::unique_ptr<QSerialPort> m_port;
    int m_baudRate = 9600;
};
