#pragma once

// One channel's settings set and its file: the header "TKV-500", then the
// channel's raw values of the 51 settings items, one a line, in the order
// of items(). The same block, 80 times, makes the all-channels file.

#include "settingsfile.h"

#include <QByteArray>
#include <QList>

class ChannelSetFile
{
public:
    static constexpr int ValueCount = 51;

    // The settings set's items in file order: 10 to 19, 23, 26 to 34,
    // 38 to 45, 50 to 54, 59 to 76.
    static const QList<int> &items();
    // Whether a load or a copy puts the item into Para: all but the
    // auto-tuning switch (11) and the output switch (45), which the
    // settings write does not send; copying them would show a state the
    // controller does not have.
    static bool isCopied(int item);

    // The channel's values from Para, in items() order.
    static QList<qint16> values(int ch);
    // Puts values (items() order) into Para of ch, the copied items only.
    static void store(int ch, const QList<qint16> &values);

    // The file of channel ch of Para.
    static QByteArray bytes(int ch);
    // Parses a whole channel file into its 51 values.
    static SettingsFile::Problem parse(const QByteArray &bytes, QList<qint16> *values);
};
