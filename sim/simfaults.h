#pragma once

// Faults injected at one address.

#include <QByteArray>
#include <QHash>

struct SimFaults
{
    bool silent = false;     // nothing is answered
    bool keys = false;       // operated with its keys: every write refused with '5'
    bool checksum = false;   // every request answered with a checksum error
    bool badBcc = false;     // the reply's own BCC is wrong
    int lateMs = 0;          // the reply leaves this much later
    QHash<QByteArray, char> refuse;   // item code -> error code of its refusal
};
