#pragma once

// The polling cycle: one read of one item from one answering channel per
// call, by the cursor PollCh / PollKind (eight kinds, each over every
// answering channel before the next kind), panel 1 emptied first, the reply
// handling, statecomchk after a status or auto-tuning read, and ChartMaxCh
// set to 80. The pump refreshes the display after it.
//
// When no channel answered the start-up read there is nothing to poll: the
// call sends nothing, leaves the cursor and tells the link
// (ControllerLink::pollFoundNothing), which then skips the refresh.

class ControllerLink;

void Poll_next(ControllerLink &link);

