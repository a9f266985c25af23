#include "serialcommcontrol.h"

#include <QSerialPort>

// Placeholder until the serial line layer lands.
SerialCommControl::SerialCommControl() : m_port(std::make_unique<QSerialPort>()) {}
SerialCommControl::~SerialCommControl() = default;

QString SerialCommControl::Transact(const QString &, const QString &, const QString &, const QString &,
                                    const QString &, int)
{
    return QString();
}

void SerialCommControl::Prepare1() {}
void SerialCommControl::Prepare2() {}

qint16 SerialCommControl::PortOpen()
{
    return 0;
}

void SerialCommControl::PortClose() {}

QString SerialCommControl::devicePath(const QString &portName)
{
    return portName;
}
