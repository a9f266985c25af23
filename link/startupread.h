#pragma once

// The start-up read: identification of the 80 addresses, ChNoResp and
// ChUsed, the output-type and option words and the settings of every
// answering channel, the splash progress bar, and the unit texts. Runs once,
// in the request pump's start-up step; it lets window events run after every
// item and every channel.
//
// A channel that does not answer on a live line is absent (ChNoResp 1). One
// whose identification or reads met a lost line (the adapter unplugged) is
// not read yet (ChNotRead); the link reads it later (LateRead).

#include <QString>

class ControllerLink;

void Setdata_read(ControllerLink &link);

// The parts of the read of one channel, for the start-up read and LateRead.
namespace StartupRead {
// The identification of channel ch; when it answered, ChUsed from its reply.
QString identify(ControllerLink &link, int ch);
// After the identification the read takes the output-type word, the option
// word, then each item number from 0 up for which readsSetting is true.
bool readsSetting(int item);
// One read of item from channel ch, its reply handled without the panel.
void readItem(ControllerLink &link, int ch, int item);
} // namespace StartupRead
