#pragma once

// The start-up read: identification of the 80 addresses, ChNoResp and
// ChUsed, the output-type and option words and the settings of every
// answering channel, the splash progress bar, and the unit texts. Runs once,
// in the request pump's start-up step; it lets window events run after every
// item and every channel.

class ControllerLink;

void Setdata_read(ControllerLink &link);
