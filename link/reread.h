#pragma once

// The full re-read of RereadCh: the preparation write ("0070" = "0001"),
// whose key-operation refusal ends it silently, then the 54 setting items,
// with panel 4 showing that data is being read; clears RereadAfterWrite.

class ControllerLink;

void ReadPara_setflg(ControllerLink &link);
