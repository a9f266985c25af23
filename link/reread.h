#pragma once

// The full re-read of RereadCh: the preparation write ("0070" = "0001"),
// whose key-operation refusal ends it silently, then the 54 setting items,
// with panel 4 showing that data is being read; clears RereadAfterWrite.
// A channel that did not answer at start-up is sent nothing: only
// RereadAfterWrite is cleared.

#include <QList>

class ControllerLink;

void ReadPara_setflg(ControllerLink &link);

// What a key-operation refusal of the preparation write does.
enum class KeyOperatedReread {
    Abandon,   // the re-read ends there (a re-read asked for by the pump)
    ReadOn     // the reads follow (after a bulk write, whose refused items
               // must show what the controller holds)
};

// The full re-read of channel ch, as ReadPara_setflg does it for RereadCh.
void rereadChannel(ControllerLink &link, int ch, KeyOperatedReread keys);

// The 54 items a full re-read reads, in ascending order.
const QList<int> &rereadItems();
