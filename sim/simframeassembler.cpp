/*
 * Collects received bytes and cuts out each complete frame, leaving an unfinished tail in the
 * buffer for the next call.
 */
#include "simframeassembler.h"

#include "link/lineframe.h"

QList<QByteArray> SimFrameAssembler::feed(const QByteArray &bytes)
{
    QList<QByteArray> frames;
    m_buffer += bytes;
    for (;;) {
        const int start = m_buffer.indexOf(LineFrame::Stx);
        if (start < 0) {
            m_buffer.clear();
            break;
        }
        m_buffer.remove(0, start);
        const int etx = m_buffer.indexOf(LineFrame::Etx, 1);
        const int restart = m_buffer.indexOf(LineFrame::Stx, 1);
        if (restart > 0 && (etx < 0 || restart < etx)) {
            m_buffer.remove(0, restart);   // an unfinished frame
            continue;
        }
        if (etx < 0)
            break;
        // A new STX where the BCC should be ends the frame early.
        int end = etx + 3;
        // With ETX at 5, end is 8; an STX at 6 cuts the frame to 6 bytes and stays in the buffer
        // to begin the next one.
        if (restart > etx && restart < end)
            end = restart;
        else if (m_buffer.size() < end)
            break;
        frames << m_buffer.left(end);
        m_buffer.remove(0, end);
    }
    return frames;
}
