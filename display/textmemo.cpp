/*
 * Makes the text again when its key changed, or every time when DispDataKey gives no key.
 */
#include "textmemo.h"

const QString &TextMemo::dispData(int item, int ch)
{
    DispKey key;
    if (!DispDataKey(item, ch, &key)) {
        m_valid = false;
        m_text = DispData(item, ch);
    } else if (!m_valid || key != m_key) {
        m_text = DispData(item, ch);
        m_key = key;
        m_valid = true;
    }
    return m_text;
}
