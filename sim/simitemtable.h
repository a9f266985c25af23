#pragma once

// The data items a TKV-500 controller channel holds, by their four-character
// codes: which exist and which can be written over the line.

#include <QByteArray>
#include <QList>

class SimItemTable
{
public:
    // Every code a channel answers, the identification and the re-read
    // preparation included.
    static const QList<QByteArray> &codes();
    static bool isKnown(const QByteArray &code);
    static bool isWritable(const QByteArray &code);

    // Program step k = 1 to 9: its set value and its time in minutes.
    static QByteArray stepSvCode(int step);
    static QByteArray stepTimeCode(int step);
    // The step 1 to 9 of a step code, or 0 when code is none.
    static int stepOfSvCode(const QByteArray &code);
    static int stepOfTimeCode(const QByteArray &code);
};
