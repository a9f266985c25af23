#pragma once

// A change of one setting of one controller, in two halves.
//
// Item_request, the posting half, runs in a setting dialog's OK handler
// after the dialog has stored the new raw value in Para(SelCh, ItemNo), or
// for the unit text (item 55) the new text in UnitText(SelCh): it fills the
// request slot with a one-item write of that item, replacing a request not
// yet served. The unit text is only stored in the settings store ("UNIT001"
// to "UNIT080"); it is never sent and leaves the slot as it is.
//
// Item_write, the serving half, runs in the request pump's ReqItemWrite
// step: it writes the item posted with the request (ReqItem) of ReqCh as
// four hexadecimal digits, treats the key-operation refusal (Text_readmsg3
// for 2 s through Timer3, a beep, no history entry), and reads the item
// back. A channel that did not answer at start-up is sent nothing. The pump
// then re-reads the channel when RereadAfterWrite is set.

#include <QString>

class ControllerLink;

void Item_request();
// The same for item of channel ch, as a dialog bound to them when it opened
// posts it; SelCh and ItemNo are left as they are.
void Item_request(int ch, int item);
void Item_write(ControllerLink &link);

// The settings-store key of channel ch's unit text: "UNIT001" to "UNIT080".
QString unitKey(int ch);
