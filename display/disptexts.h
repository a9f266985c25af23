#pragma once

// The DispData texts of a page that shows one channel's items at a time:
// one TextMemo per item, so that an item's text is made again only when one
// of its numbers changed, whichever channel the page shows.

#include "textmemo.h"

#include "frame/datamodel.h"

class DispTexts
{
public:
    // DispData(item, ch); the empty text for an item out of range.
    const QString &operator()(int item, int ch);
    // The empty text, for a field the page leaves empty.
    static const QString &none();

private:
    TextMemo m_memo[ItemCount];
};
