#pragma once

// The whole-channel writes of ReqCh, each a fixed sequence of one-item
// writes from Para without read-back: Loadset_write the 49 items (mode 3),
// Sendset_write the 30 items of the all-channels page (mode 4). A refused,
// garbled or unanswered item does not stop the run. When any item was not
// acknowledged the run ends with a full re-read of the channel, so that the
// pages show what the controller holds, and panel 1 shows "NG" when any item
// was refused. Both end with panel 4 emptied and ReqBusy false, whatever
// happened; a channel that did not answer at start-up is sent nothing.

#include <QList>

class ControllerLink;

void Loadset_write(ControllerLink &link);
void Sendset_write(ControllerLink &link);

// The write orders: the scaling limits and alarm types reach the
// controller before the set values whose ranges follow from them.
const QList<int> &SendsetItems();
const QList<int> &LoadsetItems();
