/*
 * Sorts each reply into an Outcome and brings the shared state and the window into line with it.
 * For an acknowledged read, handleReply calls ReadDataSet, which has fieldValue convert the field
 * before anything is stored, so a garbled field leaves the old value in place. CommErr is set
 * afresh on each call and so speaks only for the latest reply handled here.
 */
#include "replyhandling.h"

#include "commcontrol.h"
#include "linkview.h"

#include "frame/alarmhistory.h"
#include "frame/datamodel.h"

namespace {
constexpr ushort Ack = 0x06;
constexpr ushort Nak = 0x15;
constexpr ushort Esc = 0x1B;
constexpr int GroupSize = 20;
} // namespace

ReplyHandling::ReplyHandling(LinkView &view)
    : m_view(view)
{
}

ReplyHandling::Outcome ReplyHandling::handleReply(const QString &reply, int ch, int item, bool isRead,
                                                  Form form, KeyRefusal keys)
{
    DataModel &d = shared();

    if (form == Form::Full) {
        // Tab 2 gives base 20, so channel 25 is panel 5; channels of other tabs change no panel.
        // Only an empty reply shows the text, so a refusal or checksum error hides it.
        const int base = GroupSize * (m_view.tabStrip1Index() - 1);
        if (ch >= base && ch < base + GroupSize)
            m_view.setTextReadmsg2Visible(ch - base, reply.isEmpty());
    }

    d.CommErr = false;
    m_view.setTextReadmsgVisible(false);

    // An empty reply becomes 0 and so shares the default branch with unknown first characters.
    const ushort first = reply.isEmpty() ? 0 : reply.at(0).unicode();
    switch (first) {
    case Ack:
        // The acknowledgement of a write has no data to decode, so a caller may pass an item such
        // as -1 with it.
        if (isRead && !ReadDataSet(reply, ch, item)) {
            // A garbled acknowledgement counts as no recognisable reply.
            d.CommErr = true;
            return Outcome::NoReply;
        }
        m_view.setStatusText(1, QStringLiteral("OK"));
        return Outcome::Acknowledged;
    case Nak: {
        m_view.setStatusText(1, QStringLiteral("NG"));
        // The error code follows NAK and the address; the size test covers a reply too short to
        // hold one.
        const bool byKeys = reply.size() >= 3 && reply.at(2) == QLatin1Char('5');
        if (byKeys && keys == KeyRefusal::Caller)
            return Outcome::RefusedByKeys;
        AlarmHistory::History_Write(QStringLiteral("NAK"), ch, false);
        return byKeys ? Outcome::RefusedByKeys : Outcome::Refused;
    }
    // Transact also returns a lone ESC for a reply that failed its own check, so damage in either
    // direction ends here.
    case Esc:
        AlarmHistory::History_Write(QStringLiteral("CHKSUM"), ch, false);
        return Outcome::ChecksumError;
    default:
        d.CommErr = true;
        return Outcome::NoReply;
    }
}

bool ReplyHandling::ReadDataSet(const QString &reply, int ch, int item)
{
    if (ch < 0 || ch >= ChannelCount || item < 0 || item >= ItemCount)
        return false;
    qint16 v = 0;
    if (!fieldValue(CommControl::ReplyField(reply, 1), &v))
        return false;

    DataModel &d = shared();
    // The items listed here have arrays of their own; the others share Para under their item
    // number.
    switch (item) {
    case 0:
        d.PvRaw[ch] = v;
        break;
    case 1:
        d.Mv1Raw[ch] = v;
        break;
    case 2:
        d.Mv2Raw[ch] = v;
        break;
    case 4:
        d.ChStatus[ch] = v;
        // AlarmChk is given only the channel, so the new word is stored before it runs.
        AlarmHistory::AlarmChk(ch);
        break;
    case 5:
        d.ProStep[ch] = v;
        break;
    case 7:
        d.ChOption[ch] = v;
        break;
    case 8:
        d.ChOutType[ch] = v;
        break;
    case 58:
        d.ProTime[ch] = v;
        break;
    default:
        d.Para[ch][item] = v;
        break;
    }
    return true;
}

bool ReplyHandling::fieldValue(const QString &field, qint16 *value)
{
    if (field.size() > 4)
        return false;
    // Digits are gathered unsigned and four of them just fill 16 bits; the final cast brings in
    // the sign. FFFE builds up to 65534 and becomes -2.
    quint16 v = 0;
    for (const QChar c : field) {
        int n;
        const ushort u = c.unicode();
        if (u >= '0' && u <= '9')
            n = u - '0';
        else if (u >= 'A' && u <= 'F')
            n = u - 'A' + 10;
        else if (u >= 'a' && u <= 'f')
            n = u - 'a' + 10;
        else
            return false;
        v = quint16(v * 16 + n);
    }
    *value = qint16(v);
    return true;
}
