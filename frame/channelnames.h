#pragma once

// Channel names: one per channel, kept only in the settings store under
// "Chname" + the channel number counted from 1 in two digits ("Chname01"
// for channel 0), "Ch" + the same two digits when nothing is stored. A name
// holds at most 12 bytes in the system's code page (Shift_JIS in a
// Japanese environment, Windows-1252 otherwise).

#include <QString>

struct MainControls;

class ChannelNames
{
public:
    static constexpr int MaxBytes = 12;

    static QString key(int ch);
    static QString defaultName(int ch);
    // The stored name, unchanged (every reader of names uses this).
    static QString name(int ch);

    // Bytes of text in the system's code page.
    static int byteLength(const QString &text);
    // The longest start of text that fits into maxBytes, never splitting a
    // character.
    static QString cut(const QString &text, int maxBytes = MaxBytes);
    // The stored name as it is put into a box: cut to 12 bytes, so that a
    // box's own length check never fires on it.
    static QString boxText(int ch);

    // Refreshes every list and caption that shows channel names, for the
    // controls that are attached.
    static void ChName_set(MainControls &controls);
};
