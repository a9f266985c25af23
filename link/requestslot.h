#pragma once

// The wait of a requester that posts whole-channel writes for several
// channels in a row (the ReqBusy handshake):
//
//     RequestSlot::waitForIdle();              // the slot holds no other work
//     shared().ReqBusy = false;
//     for (int ch = 0; ch < ChannelCount; ++ch) {
//         RequestSlot::waitForSlot(serial);   // lets window events run
//         shared().ReqBusy = true;
//         postChannelWrite(ReqLoadsetWrite, ch);
//         serial = shared().ReqSerial;
//     }
//
// The wait ends when the write step has cleared ReqBusy, and also when the
// posted request was replaced in the slot by another one before the link
// took it up: then it waits until the link has served that other request
// (and a re-read that follows it) and is back at polling, so that the next
// post does not replace it in turn. That holds for a replacing one-item
// write as for another whole-channel write, whose end clears ReqBusy in
// place of the replaced one.

#include <QtGlobal>

class RequestSlot
{
public:
    // Waits, letting window events run (sleeping until there are some),
    // until the request posted with ReqSerial == serial has been served and
    // no request posted after it waits in the slot. True when it was served;
    // false when it was replaced before it was served (the caller may post
    // it again) or EndFlag is set. A whole-channel write taken up after it
    // also counts as replacing it, so at worst a channel is written twice,
    // never skipped.
    static bool waitForSlot(quint32 serial);

    // Waits, letting window events run, until the slot holds no write or
    // re-read that the link has not served yet. False when EndFlag is set.
    static bool waitForIdle();
};
