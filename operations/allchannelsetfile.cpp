/*
 * Concatenates the channels' blocks and splits a parsed list back by position, so bytes() and
 * store() must walk the channels in the same order.
 */
#include "allchannelsetfile.h"

#include "channelsetfile.h"

#include "frame/datamodel.h"

QByteArray AllChannelSetFile::bytes()
{
    QByteArray all;
    for (int ch = 0; ch < ChannelCount; ++ch)
        all += ChannelSetFile::bytes(ch);
    return all;
}

SettingsFile::Problem AllChannelSetFile::parse(const QByteArray &bytes, QList<qint16> *values)
{
    return SettingsFile::parse(bytes, ChannelCount, ChannelSetFile::ValueCount, values);
}

void AllChannelSetFile::store(const QList<qint16> &values)
{
    // Channel 2 takes values 102 to 152.
    for (int ch = 0; ch < ChannelCount; ++ch)
        ChannelSetFile::store(ch, values.mid(ch * ChannelSetFile::ValueCount, ChannelSetFile::ValueCount));
}
