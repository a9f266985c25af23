#pragma once

// The controllers' communication control as the link uses it. The serial
// implementation is SerialCommControl; tests script replies with their own.
// Transact blocks the calling thread until the reply is complete or the
// time-out has passed, processes no window events and never throws.

#include "frame/closableport.h"

#include <QString>

class CommControl : public ClosablePort
{
public:
    virtual ~CommControl() = default;

    // Reply text: first character 0x06 acknowledged, 0x15 refused (third
    // character the error code), 0x1B checksum error; empty: no reply.
    virtual QString Transact(const QString &addr, const QString &subAddr, const QString &command,
                             const QString &code, const QString &data, int mode) = 0;
    virtual void Prepare1() = 0;
    virtual void Prepare2() = 0;
    virtual qint16 PortOpen() = 0;
    void PortClose() override = 0;
    // Whether the line went away (a hang-up, a write or read error, the
    // device removed) and has not been opened again since: a transaction
    // without reply then says nothing about the controller.
    virtual bool lineLost() const = 0;

    // Data field index (always 1) of an acknowledgement: the characters
    // after its item code; the empty text for any other reply.
    static QString ReplyField(const QString &reply, int index);

    // Read when the port is opened (PortName, LineSpeed) or at each
    // transaction (TimeOut, Active).
    QString PortName;
    QString LineSpeed = QStringLiteral("9600");
    int TimeOut = 200;      // ms, counted from the request's last byte
    bool Active = false;    // until set, Transact sends nothing
};
