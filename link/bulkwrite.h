#pragma once

// The whole-channel writes of ReqCh, each a fixed sequence of one-item
// writes from Para without read-back: Loadset_write the 49 items (mode 3),
// Sendset_write the 30 items of the all-channels page (mode 4). Both end with
// panel 4 emptied and ReqBusy false, whatever happened.

class ControllerLink;

void Loadset_write(ControllerLink &link);
void Sendset_write(ControllerLink &link);
