#pragma once

// Controllers for the scripted communication control: the channels that
// answer, and the value of each item code per channel (0 when not set).
// answer() acknowledges every read of an answering channel with its value
// and every write without data; silent channels give the empty text.

#include "scriptedcommcontrol.h"

#include <QHash>
#include <QSet>

class ScriptedInstallation
{
public:
    void setAnswering(std::initializer_list<int> channels) { m_answering = QSet<int>(channels); }
    void setValue(int ch, const QString &code, int value) { m_values[key(ch, code)] = value; }
    int value(int ch, const QString &code) const { return m_values.value(key(ch, code), 0); }
    bool answers(int ch) const { return m_answering.contains(ch); }

    ScriptedCommControl::Answer answer() const;

    // Four upper-case hexadecimal digits of value's 16-bit pattern.
    static QString hex4(int value);

private:
    static QString key(int ch, const QString &code) { return QString::number(ch) + QLatin1Char('/') + code; }

    QSet<int> m_answering;
    QHash<QString, int> m_values;
};
