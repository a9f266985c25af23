/*
 * Turns the table of channels and values into an answer function that looks them up at each call,
 * so later changes take effect.
 */
#include "scriptedinstallation.h"

ScriptedCommControl::Answer ScriptedInstallation::answer() const
{
    return [this](const ScriptedCommControl::Call &c) {
        const int ch = c.channel();
        if (!answers(ch))
            return QString();
        if (c.command == QLatin1String("P"))
            return ScriptedCommControl::ack(ch, c.code);
        return ScriptedCommControl::ack(ch, c.code, hex4(value(ch, c.code)));
    };
}

QString ScriptedInstallation::hex4(int value)
{
    // The cast keeps 16 bits: -1 gives FFFF, 10 gives 000A.
    return QStringLiteral("%1").arg(quint16(value), 4, 16, QLatin1Char('0')).toUpper();
}
