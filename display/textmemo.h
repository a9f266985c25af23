#pragma once

// One text of DispData that the refresh shows after every poll, made again
// only when one of the numbers it is made of changed: the refresh then hands
// on the very same text, which every later comparison sees at a glance.

#include "frame/valuetexts.h"

#include <QString>

class TextMemo
{
public:
    // DispData(item, ch), or the text made last time from the same numbers;
    // the empty text for an item out of range (-1 included).
    const QString &dispData(int item, int ch);

private:
    DispKey m_key;
    bool m_valid = false;
    QString m_text;
};
