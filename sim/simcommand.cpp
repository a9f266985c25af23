/*
 * Reads one text line as a command for the simulated installation: splits it into words, checks
 * the channel that each command needs, and then changes that channel's faults, its items or
 * whether its address answers. The faults and the channel are held by reference, so a change takes
 * effect in the installation itself. A command that fails sets the error text and returns false
 * before it has changed anything.
 */
#include "simcommand.h"

#include "simitemtable.h"
#include "siminstallation.h"

#include <QList>

QString SimCommand::help()
{
    return QStringLiteral(
        "Commands on standard input, one a line (CH is the channel 0 to 79);\n"
        "each is answered on standard output with \"ok\" or \"error: ...\":\n"
        "  silent CH [on|off]       answer nothing\n"
        "  keys CH [on|off]         operated with keys: every write refused with 5\n"
        "  checksum CH [on|off]     answer every request with a checksum error\n"
        "  badbcc CH [on|off]       corrupt the BCC of every reply\n"
        "  late CH MS               send every reply MS ms late (0: on time)\n"
        "  refuse CH CODE E|off     refuse reads and writes of item CODE with error E\n"
        "  clear CH                 remove every fault and the held status bits\n"
        "  set CH CODE HEX          set an item without checks; for 0085 the bits\n"
        "                           0400 0800 1000 8000 set the states they show and\n"
        "                           the other bits are held until clear\n"
        "  hold CH [on|off]         keep PV where it is\n"
        "  answer CH [on|off]       whether a controller holds the address at all\n");
}

static bool onOff(const QList<QByteArray> &words, int index, bool *on)
{
    // A missing word means on, so "silent 5" and "silent 5 on" are the same. A further word, as in
    // "silent 5 off x", is refused, and *on then keeps its old value.
    if (words.size() <= index) {
        *on = true;
        return true;
    }
    if (words.size() > index + 1)
        return false;
    const QByteArray w = words.at(index).toLower();
    if (w != "on" && w != "off")
        return false;
    *on = w == "on";
    return true;
}

bool SimCommand::apply(const QByteArray &line, SimInstallation *inst, QString *error)
{
    // Runs of blanks become one, so no empty words arise between the others. value() gives an
    // empty word where one is missing, so the checks below need no bounds test first.
    const QList<QByteArray> words = line.simplified().split(' ');
    const QByteArray name = words.value(0).toLower();
    auto fail = [&](const QString &text) {
        *error = text;
        return false;
    };
    if (name.isEmpty())
        return fail(QStringLiteral("empty command"));
    bool ok = false;
    const int ch = words.value(1).toInt(&ok);
    if (!ok || ch < 0 || ch >= SimInstallation::AddressCount)
        return fail(QStringLiteral("%1: a channel 0 to 79 must follow").arg(QString::fromLatin1(name)));
    SimFaults &f = inst->faults(ch);
    SimChannel &c = inst->channel(ch);
    const QString usage = QStringLiteral("usage: ") + QString::fromLatin1(name);
    bool on = true;

    if (name == "silent" || name == "keys" || name == "checksum" || name == "badbcc"
        || name == "hold" || name == "answer") {
        if (!onOff(words, 2, &on))
            return fail(usage + QStringLiteral(" CH [on|off]"));
        if (name == "silent")
            f.silent = on;
        else if (name == "keys")
            f.keys = on;
        else if (name == "checksum")
            f.checksum = on;
        else if (name == "badbcc")
            f.badBcc = on;
        else if (name == "hold")
            c.setPvHeld(on);
        else
            inst->setAnswering(ch, on);
        return true;
    }
    if (name == "late") {
        const int ms = words.value(2).toInt(&ok);
        if (words.size() != 3 || !ok || ms < 0)
            return fail(usage + QStringLiteral(" CH MS"));
        f.lateMs = ms;
        return true;
    }
    if (name == "refuse") {
        const QByteArray code = words.value(2).toUpper();
        const QByteArray e = words.value(3);
        // The code is checked for its length only, so a refusal can also be set for a code that
        // the item table lacks.
        if (words.size() != 4 || code.size() != 4 || e.isEmpty())
            return fail(usage + QStringLiteral(" CH CODE E|off"));
        if (e.toLower() == "off")
            f.refuse.remove(code);
        else if (e.size() == 1 && e.at(0) > ' ' && e.at(0) < 0x7F)
            f.refuse.insert(code, e.at(0));
        else
            return fail(QStringLiteral("refuse: the error code is one character"));
        return true;
    }
    if (name == "clear") {
        if (words.size() != 2)
            return fail(usage + QStringLiteral(" CH"));
        // A PV hold is not among the faults: it lives in the channel and lasts until "hold CH
        // off".
        f = SimFaults();
        c.releaseStatus();
        return true;
    }
    if (name == "set") {
        const QByteArray code = words.value(2).toUpper();
        const QByteArray hex = words.value(3);
        const uint value = hex.toUInt(&ok, 16);
        // Four digits are the most that fit a 16-bit item, and the cast below makes the upper half
        // negative: FFF6 is passed on as -10.
        if (words.size() != 4 || !ok || hex.size() > 4)
            return fail(usage + QStringLiteral(" CH CODE HEX"));
        // Checked here to give a message, since force() would only return false and its result is
        // not used.
        if (!SimItemTable::isKnown(code))
            return fail(QStringLiteral("set: unknown item code %1").arg(QString::fromLatin1(code)));
        c.force(code, qint16(value));
        return true;
    }
    return fail(QStringLiteral("unknown command %1").arg(QString::fromLatin1(name)));
}
