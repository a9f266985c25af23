#pragma once

// The one-channel page as the display refresh sees it.

class OneChannelView
{
public:
    virtual ~OneChannelView() = default;

    // Selected position of the channel list tb3_CHName, -1 when none.
    virtual int channelListIndex() const = 0;
    // Redraws the page for channel ch (0 to 79).
    virtual void refreshChannel(int ch) = 0;
};
