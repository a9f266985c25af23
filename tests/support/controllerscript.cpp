/*
 * Each call passes the same checks in order: total silence, then a rule for its code, then the key
 * lock for writes, and last the value table. A rule therefore wins over the key lock.
 */
#include "controllerscript.h"

#include "link/lineframe.h"

ScriptedCommControl::Answer ControllerScript::answer()
{
    // The returned function holds this, so the script must outlive the control that uses it.
    return [this](const ScriptedCommControl::Call &call) { return reply(call); };
}

QString ControllerScript::reply(const ScriptedCommControl::Call &call)
{
    if (m_silent)
        return QString();
    const int ch = call.channel();
    const bool write = call.command == QLatin1String("P");
    const auto rule = m_rules.constFind(call.code);
    // A rule with writesOnly set lets reads of its code through to the value table.
    if (rule != m_rules.constEnd() && (write || !rule->writesOnly)) {
        switch (rule->fault) {
        case Fault::Refuse:
            return ScriptedCommControl::refusal(ch, rule->errorCode);
        case Fault::Checksum:
            return ScriptedCommControl::checksumError(ch);
        case Fault::Silent:
            return QString();
        }
    }
    if (write) {
        if (m_keys)
            return ScriptedCommControl::refusal(ch, '5');
        bool ok = false;
        // Four hex digits are read unsigned and then taken as signed, so "FFF6" is 65526 and is
        // kept as -10.
        setValue(ch, call.code, qint16(call.data.toUShort(&ok, 16)));
        return ScriptedCommControl::ack(ch, call.code);
    }
    return ScriptedCommControl::ack(ch, call.code, QString::fromLatin1(LineFrame::hex4(value(ch, call.code))));
}
