#pragma once

// The settings sets of all 80 channels in one file: the block of the
// channel settings file (ChannelSetFile) for channels 0 to 79 in order,
// 4160 lines, every channel's block whether or not it answered.

#include "settingsfile.h"

#include <QByteArray>
#include <QList>

class AllChannelSetFile
{
public:
    // The file of all channels of Para.
    static QByteArray bytes();
    // Parses a whole all-channels file into 80 x 51 values, channel after
    // channel.
    static SettingsFile::Problem parse(const QByteArray &bytes, QList<qint16> *values);
    // Puts parsed values into Para, the copied items of every channel.
    static void store(const QList<qint16> &values);
};
