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
    // The stored name, each control character in it as one blank (every
    // reader of names uses this).
    static QString name(int ch);

    // Bytes of text in the system's code page.
    static int byteLength(const QString &text);
    // Whether text may be stored as a name: at most 12 bytes, and every
    // character held by the code page.
    static bool fits(const QString &text);
    // The longest start of text that fits into maxBytes, never splitting a
    // character.
    static QString cut(const QString &text, int maxBytes = MaxBytes);
    // The stored name as it is put into a box: cut to 12 bytes, so that a
    // box's own length check never fires on it.
    static QString boxText(int ch);
    // The stored name as the names dialog puts it into its box: as the
    // files hold it (a "?" for each character the code page cannot hold)
    // and cut to 12 bytes, so that the dialog's check never fires on it.
    static QString dialogText(int ch);

    // Refreshes every list and caption that shows channel names, for the
    // controls that are attached.
    static void ChName_set(MainControls &controls);
};
