#pragma once

// A requester that posts a whole-channel write for several channels in a
// row with the ReqBusy handshake, as the all-channels transfers do: ReqBusy
// false first, then for each channel a wait (letting window events run)
// until the slot is free, ReqBusy true and the request; at the end a wait
// for the last request. The request pump must be running on its timer.

#include <QList>
#include <QtGlobal>

class HandshakeRequester
{
public:
    // False when a wait ended without its request having been served.
    static bool postChannelWrites(qint16 state, const QList<int> &channels);
};
