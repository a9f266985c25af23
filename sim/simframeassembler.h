#pragma once

// Cuts the byte stream of the line into request frames: from STX through
// ETX and the two BCC characters. Bytes before an STX are dropped, and so is
// an unfinished frame when a new STX begins.

#include <QByteArray>
#include <QList>

class SimFrameAssembler
{
public:
    QList<QByteArray> feed(const QByteArray &bytes);
    bool isPending() const { return !m_buffer.isEmpty(); }

private:
    QByteArray m_buffer;   // starts with STX when not empty
};
