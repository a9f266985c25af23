#include "channelwriteloop.h"

#include "frame/datamodel.h"
#include "link/requestslot.h"

ChannelWriteLoop::ChannelWriteLoop(qint16 state)
    : m_state(state)
{
}

bool ChannelWriteLoop::run(const QList<int> &channels)
{
    m_written.clear();
    // Work already in the slot (an operator's write, a re-read) goes first.
    if (!RequestSlot::waitForIdle())
        return false;
    shared().ReqBusy = false;
    int pending = -1;
    for (const int ch : channels) {
        if (onWaiting)
            onWaiting(ch);
        if (pending >= 0 && !finish(pending))
            return false;
        pending = post(ch) ? ch : -1;
    }
    return pending < 0 || finish(pending);
}

bool ChannelWriteLoop::post(int ch)
{
    if (admit && !admit(ch))
        return false;
    shared().ReqBusy = true;
    postChannelWrite(m_state, ch);
    m_serial = shared().ReqSerial;
    if (onPosted)
        onPosted(ch);
    return true;
}

bool ChannelWriteLoop::finish(int ch)
{
    for (;;) {
        if (RequestSlot::waitForSlot(m_serial)) {
            m_written.append(ch);
            return true;
        }
        if (shared().EndFlag)
            return false;
        // Replaced before the link took it up: the channel is posted again.
        if (!post(ch))
            return true;
    }
}
