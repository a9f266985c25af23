#pragma once

// The serving half of a one-item write: writes the posted item of ReqCh
// (four hexadecimal digits), treats the key-operation refusal (Text_readmsg3
// for 2 s through Timer3, a beep, no history entry), and reads the item
// back. The pump then re-reads the channel when RereadAfterWrite is set.

class ControllerLink;

void Item_write(ControllerLink &link);
