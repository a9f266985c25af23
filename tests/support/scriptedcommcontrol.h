#pragma once

// A communication control for tests: records every call with the settings in
// force at that moment and answers Transact from a queue of replies, then
// from an answer function, then with the empty text (no reply).

#include "link/commcontrol.h"

#include <QList>
#include <QString>

#include <functional>

class ScriptedCommControl : public CommControl
{
public:
    struct Call
    {
        QString op;   // "Transact", "Prepare1", "Prepare2", "PortOpen", "PortClose"
        QString addr;
        QString subAddr;
        QString command;
        QString code;
        QString data;
        int mode = 0;
        QString portName;
        QString lineSpeed;
        int timeOut = 0;
        bool active = false;

        // Channel of the address character (code - 32); -1 without address.
        int channel() const { return addr.isEmpty() ? -1 : addr.at(0).unicode() - 32; }
    };
    using Answer = std::function<QString(const Call &)>;

    QString Transact(const QString &addr, const QString &subAddr, const QString &command,
                     const QString &code, const QString &data, int mode) override;
    void Prepare1() override;
    void Prepare2() override;
    qint16 PortOpen() override;
    void PortClose() override;
    bool lineLost() const override { return lost; }

    void queueReply(const QString &reply) { m_queue.append(reply); }
    void setAnswer(Answer answer) { m_answer = std::move(answer); }
    void clear();

    QList<Call> calls;
    bool lost = false;   // what lineLost tells; an answer function may change it
    QList<Call> transactions() const;
    QStringList ops() const;

    // Reply texts as the control returns them.
    static QString ack(int ch, const QString &code, const QString &data = QString());
    static QString refusal(int ch, char errorCode);
    static QString checksumError(int ch);

private:
    Call record(const QString &op) const;

    QList<QString> m_queue;
    Answer m_answer;
};
