/*
 * Reads the coded settings of one channel back into the data model, after a write that prepares
 * the controller for it. ReadPara_setflg serves the pump with the channel in RereadCh, while
 * rereadChannel lets its caller choose what a key-operated refusal does. RereadAfterWrite is
 * cleared for a silent channel and after a full pass, but stays set when the re-read is abandoned.
 */
#include "reread.h"

#include "commcontrol.h"
#include "controllerlink.h"
#include "linkview.h"

#include "frame/datamodel.h"
#include "frame/itemtable.h"
#include "frame/restext.h"

namespace {
const QString Blank = QStringLiteral(" ");
const QString PrepareData = QStringLiteral("0001");
constexpr int Mode = 3;
constexpr int MessageReading = 454;   // "Data is being read now."
} // namespace

const QList<int> &rereadItems()
{
    // The list is built on the first call and shared by later ones.
    static const QList<int> items = [] {
        // The items without a code are left out.
        const QList<int> without{ 20, 21, 22, 24, 25, 35, 36, 37, 46, 47, 48, 49, ItemUnit };
        QList<int> list;
        for (int item = ItemSV; item < ItemCount; ++item) {
            if (!without.contains(item))
                list << item;
        }
        return list;
    }();
    return items;
}

void ReadPara_setflg(ControllerLink &link)
{
    rereadChannel(link, shared().RereadCh, KeyOperatedReread::Abandon);
}

void rereadChannel(ControllerLink &link, int ch, KeyOperatedReread keys)
{
    DataModel &d = shared();
    if (d.ChNoResp[ch] != 0) {
        // Nothing answers there: every read would only wait for the time-out.
        d.RereadAfterWrite = false;
        return;
    }

    d.ComAddr = ControllerLink::addressOf(ch);
    d.ComSubAddr = Blank;
    CommControl &com = link.TK500Com();
    com.Prepare1();
    com.Prepare2();

    const QString prepared = com.Transact(d.ComAddr, d.ComSubAddr, QStringLiteral("P"),
                                          QString(CodeRereadPrepare), PrepareData, Mode);
    // Only a refusal by keys can stop the re-read; after any other outcome, even no reply, the
    // reads go ahead.
    if (link.handleReply(prepared, ch, -1, false, ReplyHandling::Form::Full,
                         ReplyHandling::KeyRefusal::Caller)
            == ReplyHandling::Outcome::RefusedByKeys
        && keys == KeyOperatedReread::Abandon)
        return;

    link.view().setStatusText(4, ResText(MessageReading));
    // A failed read leaves that item's old value and the loop goes on, so CommErr afterwards tells
    // only of the last item.
    for (const int item : rereadItems()) {
        const QString reply = com.Transact(d.ComAddr, d.ComSubAddr, Blank, d.ItemCode[item], QString(), Mode);
        link.handleReply(reply, ch, item, true);
    }
    link.view().setStatusText(4, QString());
    d.RereadAfterWrite = false;
}
