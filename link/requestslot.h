#pragma once

// The wait of a requester that posts whole-channel writes for several
// channels in a row (the ReqBusy handshake):
//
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
// post does not replace it in turn.

#include <QtGlobal>

class RequestSlot
{
public:
    // Waits, letting window events run (sleeping until there are some),
    // until the request posted with ReqSerial == serial has been served.
    // True when ReqBusy was cleared; false when the request was replaced
    // before it was served (the caller may post it again) or EndFlag is set.
    static bool waitForSlot(quint32 serial);
};
