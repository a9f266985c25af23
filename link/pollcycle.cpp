/*
 * Spreads the cyclic reading over many short calls, each sending at most one read. Poll_next
 * derives the item from the shared cursor and the channel's stored words, handles the reply, and
 * only then moves the cursor on. Status, option and step values stored by earlier reads thus
 * decide what later kinds ask for.
 */
#include "pollcycle.h"

#include "commcontrol.h"
#include "controllerlink.h"
#include "linkview.h"

#include "frame/datamodel.h"
#include "frame/itemtable.h"

namespace {
const QString Blank = QStringLiteral(" ");
constexpr int ReadMode = 3;
constexpr int KindCount = 8;

bool anyChannelAnswers()
{
    const DataModel &d = shared();
    for (int ch = 0; ch < ChannelCount; ++ch) {
        if (d.ChNoResp[ch] == 0)
            return true;
    }
    return false;
}

void advanceCursor()
{
    DataModel &d = shared();
    // One pass over the channels at most, so that the search ends even when
    // no channel answers.
    for (int i = 0; i < ChannelCount; ++i) {
        // From channel 79 of kind 2 the cursor goes to channel 0 of kind 3, and after kind 7 it
        // returns to kind 0. If only one channel answers, the 80th step finds it again, one kind
        // further.
        ++d.PollCh;
        if (d.PollCh > ChannelCount - 1) {
            d.PollCh = 0;
            ++d.PollKind;
            if (d.PollKind > KindCount - 1)
                d.PollKind = 0;
        }
        if (d.ChNoResp[d.PollCh] == 0)
            break;
    }
}

// The item that kind reads from channel ch, by ChStatus, ChOption and
// ProStep as they stand.
int pollItem(int kind, int ch)
{
    const DataModel &d = shared();
    const bool programMode = d.ChStatus[ch] & StProgMode;
    // A kind that does not apply to the channel falls back to the process value or the status
    // instead of giving up its turn.
    switch (kind) {
    case 0:
        return ItemPV;
    case 1:
        return ItemStatus;
    case 2:
        return ItemAT;
    case 3:
        return ItemMV1;
    case 4:
        return (d.ChOption[ch] & OptCool) ? ItemMV2 : ItemPV;
    case 5:
        return programMode ? ItemStep : ItemStatus;
    case 6:
        if (!programMode)
            return ItemSV;
        // ProStep is whatever the controller last reported, so it is checked before it selects a
        // step's item.
        if (d.ProStep[ch] >= 1 && d.ProStep[ch] <= StepCount)
            return ItemStepSV(d.ProStep[ch]);
        return ItemPV;
    case 7:
        return programMode ? ItemProTime : ItemStatus;
    default:
        return ItemPV;
    }
}
} // namespace

bool Poll_next(ControllerLink &link)
{
    if (!anyChannelAnswers())
        return false;

    DataModel &d = shared();
    d.ComSubAddr = Blank;
    // The bound keeps the array indexes below valid; a kind out of range is caught by the default
    // of pollItem.
    const int ch = qBound(0, int(d.PollCh), ChannelCount - 1);
    const int item = pollItem(d.PollKind, ch);
    link.view().setStatusText(1, QString());

    // The cursor can still stand on a silent channel, for instance before its first move. Nothing
    // is sent then, but the cursor advances and the call returns true.
    if (d.ChNoResp[ch] == 0) {
        d.ComAddr = ControllerLink::addressOf(ch);
        const QString reply = link.TK500Com().Transact(d.ComAddr, d.ComSubAddr, Blank, d.ItemCode[item],
                                                       QString(), ReadMode);
        link.handleReply(reply, ch, item, true, ReplyHandling::Form::Full);
    }
    // Also after a failed read: statecomchk then works on the values stored before.
    if (item == ItemStatus || item == ItemAT)
        link.statecomchk(ch);

    advanceCursor();
    link.view().setChartMaxCh(ChannelCount);
    return true;
}
