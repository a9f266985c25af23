#pragma once

// The channels that the start-up read could not read because the line was
// lost (ChNoResp ChNotRead). The request pump hands this one transaction at
// a time, between polls: the identification of the next channel not read,
// then, once it answered, its output-type and option words and settings as
// the start-up read takes them. A channel read whole is polled from then on
// (ChNoResp 0) and announced to the view; one that does not answer on a live
// line is absent (ChNoResp 1). While the line is lost a channel stays not
// read, and a read that met the lost line starts again from the
// identification.

class ControllerLink;

class LateRead
{
public:
    // Whether any channel is not read yet.
    static bool pending();
    // One transaction; nothing when no channel is pending.
    void next(ControllerLink &link);

private:
    int m_ch = -1;          // the channel being read after its identification; -1: none
    int m_item = 0;         // its next read: -2 output type, -1 option, then item numbers
};
