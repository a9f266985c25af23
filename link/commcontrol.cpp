/*
 * Takes an acknowledgement's data, which starts at its eighth character.
 */
#include "commcontrol.h"

QString CommControl::ReplyField(const QString &reply, int index)
{
    if (index != 1 || reply.isEmpty() || reply.at(0) != QChar(0x06))
        return QString();
    return reply.mid(7);
}
