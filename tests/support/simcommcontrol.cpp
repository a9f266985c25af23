/*
 * Lengthens the time-out around the base class's transaction when the simulator answers the
 * addressed channel, then puts it back.
 */
#include "simcommcontrol.h"

#include "simprocess.h"

SimCommControl::SimCommControl(const SimProcess &sim) : m_sim(sim) {}

QString SimCommControl::Transact(const QString &addr, const QString &subAddr, const QString &command,
                                 const QString &code, const QString &data, int mode)
{
    const int own = TimeOut;
    // The address character is the channel plus 32, so '#' (35) gives 3.
    const int ch = addr.isEmpty() ? -1 : addr.front().unicode() - 32;
    if (m_sim.answers(ch))
        TimeOut = qMax(own, AnsweredTimeOutMs);
    const QString reply = SerialCommControl::Transact(addr, subAddr, command, code, data, mode);
    TimeOut = own;
    return reply;
}
