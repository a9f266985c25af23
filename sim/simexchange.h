#pragma once

// One request received and what the installation answers to it.

#include "link/lineframe.h"

#include <QByteArray>

struct SimExchange
{
    bool isRequest = false;    // the frame starts with STX
    bool wellFormed = false;   // layout and BCC are right
    int channel = -1;          // address character - 32; -1 when there is none
    LineFrame::Request request;   // as far as it could be read
    QByteArray reply;          // empty: nothing is sent
    int delayMs = 0;           // the reply leaves this much later
    // "ack", "nak1" to "nak5", "esc", "badbcc" or "silent".
    QByteArray answer;
};
