#include "disptexts.h"

const QString &DispTexts::operator()(int item, int ch)
{
    static const QString none;
    if (item < 0 || item >= ItemCount)
        return none;
    return m_memo[item].dispData(item, ch);
}
