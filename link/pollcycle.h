#pragma once

// The polling cycle: one read of one item from one answering channel per
// call, by the cursor PollCh / PollKind (eight kinds, each over every
// answering channel before the next kind), panel 1 emptied first, the reply
// handling, statecomchk after a status or auto-tuning read, and ChartMaxCh
// set to 80. The pump refreshes the display after it.
//
// Returns false when there is nothing to poll (no channel answered the
// start-up read): it then sends nothing, leaves the cursor and returns at
// once, and the pump skips the display refresh.

class ControllerLink;

bool Poll_next(ControllerLink &link);
