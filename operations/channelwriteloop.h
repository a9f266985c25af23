#pragma once

// Posts a whole-channel write (ReqLoadsetWrite or ReqSendsetWrite) for
// several channels, one after another, through the link's single request
// slot and its ReqBusy handshake. It waits for the link, letting window
// events run (sleeping until there are some, never spinning), and ends
// early only when the program ends (EndFlag). A request that another
// command replaced before the link took it up is posted again, so no
// channel is lost; a request another command posted meanwhile is served
// before the next post, so none of theirs is lost either.
//
//     ChannelWriteLoop loop(ReqLoadsetWrite);
//     loop.onWaiting = [&](int ch) { label->setText(ChannelNames::name(ch)); };
//     loop.onPosted = [&](int) { view.setStatusText(4, ResText(453)); };
//     if (!loop.run(channels)) ...   // the program is ending

#include <QList>
#include <QtGlobal>

#include <functional>

class ChannelWriteLoop
{
public:
    explicit ChannelWriteLoop(qint16 state);

    // Runs when the loop starts waiting for its chance to post ch (while the
    // link still writes the channel before it).
    std::function<void(int ch)> onWaiting;
    // Runs right before each post of ch, a repeated one too; false skips the
    // channel.
    std::function<bool(int ch)> admit;
    // Runs right after each post of ch.
    std::function<void(int ch)> onPosted;

    // Posts the write of each channel in order, each once the link has
    // finished the one before, and returns when the link has finished the
    // last. False when it stopped because the program ends.
    bool run(const QList<int> &channels);

    // The channels whose write the link has finished, in order.
    const QList<int> &written() const { return m_written; }

private:
    bool post(int ch);
    bool finish(int ch);

    qint16 m_state;
    quint32 m_serial = 0;
    QList<int> m_written;
};
