/*
 * Carries one serial from each posted request to the next wait, so every request is waited for
 * exactly once.
 */
#include "handshakerequester.h"

#include "frame/datamodel.h"
#include "link/requestslot.h"

bool HandshakeRequester::postChannelWrites(qint16 state, const QList<int> &channels)
{
    DataModel &d = shared();
    d.ReqBusy = false;
    quint32 serial = d.ReqSerial;
    bool served = true;
    for (const int ch : channels) {
        // The wait stands before the && so that it still runs after an earlier one has failed.
        served = RequestSlot::waitForSlot(serial) && served;
        d.ReqBusy = true;
        postChannelWrite(state, ch);
        serial = d.ReqSerial;
    }
    return RequestSlot::waitForSlot(serial) && served;
}
