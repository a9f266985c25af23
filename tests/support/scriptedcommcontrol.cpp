/*
 * Stands in for the communication control: each overridden call is stored as a snapshot of the
 * current settings, and Transact also picks a reply. Tests then filter the stored calls or build
 * reply texts with the static helpers.
 */
#include "scriptedcommcontrol.h"

#include <QStringList>

ScriptedCommControl::Call ScriptedCommControl::record(const QString &op) const
{
    Call c;
    c.op = op;
    c.portName = PortName;
    c.lineSpeed = LineSpeed;
    c.timeOut = TimeOut;
    c.active = Active;
    return c;
}

QString ScriptedCommControl::Transact(const QString &addr, const QString &subAddr, const QString &command,
                                      const QString &code, const QString &data, int mode)
{
    Call c = record(QStringLiteral("Transact"));
    c.addr = addr;
    c.subAddr = subAddr;
    c.command = command;
    c.code = code;
    c.data = data;
    c.mode = mode;
    // Stored before a reply is chosen, so an answer function that looks at calls finds the current
    // one last.
    calls.append(c);
    // Each queued reply is used once and goes before the answer function; an empty queued text
    // counts too, which scripts a single missing reply.
    if (!m_queue.isEmpty())
        return m_queue.takeFirst();
    if (m_answer)
        return m_answer(c);
    return QString();
}

void ScriptedCommControl::Prepare1()
{
    calls.append(record(QStringLiteral("Prepare1")));
}

void ScriptedCommControl::Prepare2()
{
    calls.append(record(QStringLiteral("Prepare2")));
}

qint16 ScriptedCommControl::PortOpen()
{
    calls.append(record(QStringLiteral("PortOpen")));
    return 0;
}

void ScriptedCommControl::PortClose()
{
    calls.append(record(QStringLiteral("PortClose")));
}

void ScriptedCommControl::clear()
{
    calls.clear();
    m_queue.clear();
    // An empty function makes Transact fall through to the empty text again.
    m_answer = nullptr;
}

QList<ScriptedCommControl::Call> ScriptedCommControl::transactions() const
{
    QList<Call> t;
    for (const Call &c : calls) {
        if (c.op == QLatin1String("Transact"))
            t.append(c);
    }
    return t;
}

QStringList ScriptedCommControl::ops() const
{
    QStringList o;
    for (const Call &c : calls)
        o << c.op;
    return o;
}

QString ScriptedCommControl::ack(int ch, const QString &code, const QString &data)
{
    // Channel 5 is sent as character 37, '%', and Call::channel() subtracts the same 32.
    return QChar(0x06) + QString(QChar(ch + 32)) + QLatin1Char(' ') + code + data;
}

QString ScriptedCommControl::refusal(int ch, char errorCode)
{
    return QChar(0x15) + QString(QChar(ch + 32)) + QLatin1Char(errorCode);
}

QString ScriptedCommControl::checksumError(int ch)
{
    return QChar(0x1B) + QString(QChar(ch + 32));
}
