/*
 * Hands out memoised item texts by reference, with one shared empty text as fallback.
 */
#include "disptexts.h"

const QString &DispTexts::none()
{
    static const QString empty;
    return empty;
}

const QString &DispTexts::operator()(int item, int ch)
{
    if (item < 0 || item >= ItemCount)
        return none();
    return m_memo[item].dispData(item, ch);
}
