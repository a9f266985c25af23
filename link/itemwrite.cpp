/*
 * Carries one setting change from a dialog to the controller in two steps that meet in the request
 * slot. Item_request posts or stores and returns without touching the line; Item_write later takes
 * channel, item and code from the slot and runs a write and a read back to back under the same
 * address.
 */
#include "itemwrite.h"

#include "commcontrol.h"
#include "controllerlink.h"
#include "lineframe.h"
#include "linkview.h"

#include "frame/datamodel.h"
#include "frame/itemtable.h"
#include "frame/settingsstore.h"

namespace {
const QString Blank = QStringLiteral(" ");
const QString WriteCommand = QStringLiteral("P");
constexpr int Mode = 3;
} // namespace

QString unitKey(int ch)
{
    // Adding 10001 and keeping the last three digits pads the one-based number: channel 0 gives
    // 10001 and "001", channel 79 gives 10080 and "080".
    return QStringLiteral("UNIT") + QString::number(ch + 10001).right(3);
}

void Item_request()
{
    Item_request(shared().SelCh, shared().ItemNo);
}

void Item_request(int ch, int item)
{
    if (item == ItemUnit) {
        SettingsStore::setValue(unitKey(ch), shared().UnitText[ch]);
        return;
    }
    postItemWrite(ch, item);
}

void Item_write(ControllerLink &link)
{
    DataModel &d = shared();
    const int ch = d.ReqCh;
    // The item posted with the request: ItemNo may have moved on since.
    const int item = d.ReqItem;
    // The value is taken from Para when the request is served, so a change stored after posting is
    // what goes out.
    const QString data = QString::fromLatin1(LineFrame::hex4(d.Para[ch][item]));

    if (d.ChNoResp[ch] != 0)
        return;

    d.ComAddr = ControllerLink::addressOf(ch);
    d.ComSubAddr = Blank;
    CommControl &com = link.TK500Com();

    const QString written = com.Transact(d.ComAddr, d.ComSubAddr, WriteCommand, d.ReqCode, data, Mode);
    if (link.handleReply(written, ch, item, false, ReplyHandling::Form::Full,
                         ReplyHandling::KeyRefusal::Caller)
        == ReplyHandling::Outcome::RefusedByKeys) {
        link.startTimer3();
        link.view().setTextReadmsg3Visible(true);
        link.view().beep();
    }

    // The read-back, whatever became of the write: the controller's own
    // value replaces the one the dialog stored.
    const QString readBack = com.Transact(d.ComAddr, d.ComSubAddr, Blank, d.ReqCode, QString(), Mode);
    // If this read fails too, nothing is stored and Para keeps the dialog's value.
    link.handleReply(readBack, ch, item, true);
}
