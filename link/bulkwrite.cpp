/*
 * Sends a fixed list of a channel's Para values to its controller, one blocking transaction per
 * item. Both entry points take the channel from ReqCh, skip the sending when ChNoResp is set for
 * it, and end in finish in either case, because a requester may be waiting on ReqBusy. writeItems
 * only notes whether a reply was refused or not acknowledged and acts on it after the last item.
 */
#include "bulkwrite.h"

#include "commcontrol.h"
#include "controllerlink.h"
#include "lineframe.h"
#include "linkview.h"
#include "reread.h"

#include "frame/datamodel.h"
#include "frame/itemtable.h"

namespace {
const QString Blank = QStringLiteral(" ");
constexpr int LoadsetMode = 3;
constexpr int SendsetMode = 4;

// The end of every whole-channel write: releases a waiting requester.
void finish(ControllerLink &link)
{
    link.view().setStatusText(4, QString());
    shared().ReqBusy = false;
}

// Writes items of ReqCh in order, going on whatever the replies are.
void writeItems(ControllerLink &link, const QList<int> &items, int mode)
{
    DataModel &d = shared();
    const int ch = d.ReqCh;
    CommControl &com = link.TK500Com();
    bool refused = false;
    bool allAcknowledged = true;

    for (const int item : items) {
        const QString data = QString::fromLatin1(LineFrame::hex4(d.Para[ch][item]));
        d.ComAddr = ControllerLink::addressOf(ch);
        d.ComSubAddr = Blank;
        const QString reply = com.Transact(d.ComAddr, d.ComSubAddr, QStringLiteral("P"), d.ItemCode[item],
                                           data, mode);
        const auto outcome = link.handleReply(reply, ch, item, false);
        // Either kind of refusal also clears allAcknowledged below, so a refusal is sure to lead
        // to the re-read.
        if (outcome == ReplyHandling::Outcome::Refused || outcome == ReplyHandling::Outcome::RefusedByKeys)
            refused = true;
        if (outcome != ReplyHandling::Outcome::Acknowledged)
            allAcknowledged = false;
    }

    if (!allAcknowledged) {
        // Para holds values the controller may not have taken.
        rereadChannel(link, ch, KeyOperatedReread::ReadOn);
        // Set after the re-read, so "NG" is the last text this run puts on panel 1.
        if (refused)
            link.view().setStatusText(1, QStringLiteral("NG"));
    }
}
} // namespace

const QList<int> &SendsetItems()
{
    static const QList<int> items{ 28, 29, 39, 40, 10, 12, 13, 14, 15, 16, 17, 18, 19, 23, 26,
                                   27, 30, 31, 32, 33, 34, 38, 41, 42, 43, 44, 50, 52, 53, 54 };
    return items;
}

const QList<int> &LoadsetItems()
{
    // Built once, on the first call: the input type, the 30 items, then a set value and a time per
    // step. With nine steps that is 1 + 30 + 2 * 9 = 49 items.
    static const QList<int> items = [] {
        QList<int> list{ ItemInputType };
        list << SendsetItems();
        for (int step = 1; step <= StepCount; ++step)
            list << ItemStepSV(step) << ItemStepTime(step);
        return list;
    }();
    return items;
}

void Loadset_write(ControllerLink &link)
{
    if (shared().ChNoResp[shared().ReqCh] == 0)
        writeItems(link, LoadsetItems(), LoadsetMode);
    finish(link);
}

void Sendset_write(ControllerLink &link)
{
    if (shared().ChNoResp[shared().ReqCh] == 0)
        writeItems(link, SendsetItems(), SendsetMode);
    finish(link);
}
