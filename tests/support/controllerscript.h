#pragma once

// Answers for ScriptedCommControl that behave like one controller per
// address: a write is acknowledged and kept, a read is acknowledged with the
// value kept under its code (0 when none), and chosen codes are refused,
// garbled or left unanswered. Operated with its keys, it refuses every write
// with "5" and still answers reads.

#include "scriptedcommcontrol.h"

#include <QHash>
#include <QPair>

class ControllerScript
{
public:
    enum class Fault { Refuse, Checksum, Silent };
    struct Rule
    {
        Fault fault = Fault::Refuse;
        char errorCode = '2';
        bool writesOnly = true;
    };

    // The value channel ch holds under code.
    qint16 value(int ch, const QString &code) const { return m_values.value({ ch, code }, 0); }
    void setValue(int ch, const QString &code, qint16 v) { m_values.insert({ ch, code }, v); }

    void setRule(const QString &code, const Rule &rule) { m_rules.insert(code, rule); }
    void setKeys(bool on) { m_keys = on; }
    // No reply at all, to anything.
    void setSilent(bool on) { m_silent = on; }

    ScriptedCommControl::Answer answer();

private:
    QString reply(const ScriptedCommControl::Call &call);

    QHash<QPair<int, QString>, qint16> m_values;
    QHash<QString, Rule> m_rules;
    bool m_keys = false;
    bool m_silent = false;
};
