#include "startupread.h"

#include "commcontrol.h"
#include "controllerlink.h"
#include "linkview.h"

#include "frame/datamodel.h"
#include "frame/itemtable.h"
#include "frame/settingsstore.h"

#include <QCoreApplication>

namespace {
const QString Blank = QStringLiteral(" ");
constexpr int IdentifyMode = 1;
constexpr int ReadMode = 3;
} // namespace

// Item numbers that the settings pass skips: read elsewhere (MV, status,
// program step and time, the two words), never requested, or kept by the
// program itself (the unit text).
bool StartupRead::readsSetting(int item)
{
    switch (item) {
    case 1: case 2:
    case 4: case 5: case 6: case 7: case 8: case 9:
    case 20: case 21: case 22:
    case 24: case 25:
    case 35: case 36: case 37:
    case 46: case 47: case 48: case 49:
    case 55:
        return false;
    default:
        return true;
    }
}

void StartupRead::readItem(ControllerLink &link, int ch, int item)
{
    DataModel &d = shared();
    d.ComAddr = ControllerLink::addressOf(ch);
    d.ComSubAddr = Blank;
    const QString reply = link.TK500Com().Transact(d.ComAddr, d.ComSubAddr, Blank, d.ItemCode[item],
                                                   QString(), ReadMode);
    link.handleReply(reply, ch, item, true, ReplyHandling::Form::WithoutPanel);
}

QString StartupRead::identify(ControllerLink &link, int ch)
{
    DataModel &d = shared();
    d.ComAddr = ControllerLink::addressOf(ch);
    d.ComSubAddr = Blank;
    const QString id = link.TK500Com().Transact(d.ComAddr, d.ComSubAddr, Blank, QString(CodeIdentify), QString(),
                                                IdentifyMode);
    if (!id.isEmpty()) {
        // Any reply counts as an answer, a refusal or checksum error included.
        qint16 used = 0;
        if (!ReplyHandling::fieldValue(CommControl::ReplyField(id, 1), &used))
            used = 0;
        d.ChUsed[ch] = used;
    }
    return id;
}

void Setdata_read(ControllerLink &link)
{
    DataModel &d = shared();
    CommControl &com = link.TK500Com();

    d.ComAddr = Blank;
    d.ComSubAddr = Blank;
    com.Prepare1();
    com.Prepare2();

    int progress = 0;
    for (int ch = 0; ch < ChannelCount; ++ch) {
        const QString id = StartupRead::identify(link, ch);
        if (id.isEmpty()) {
            d.ChNoResp[ch] = com.lineLost() ? ChNotRead : 1;
            progress += ItemCount;
            link.view().setProgressBar1Value(progress);
        } else {
            d.ChNoResp[ch] = 0;
            bool lost = false;
            // Once the line is lost the rest of the channel is left for later.
            for (int item : { int(ItemOutType), int(ItemOption) }) {
                if (!lost) {
                    StartupRead::readItem(link, ch, item);
                    lost = com.lineLost();
                }
            }
            for (int item = 0; item < ItemCount; ++item) {
                if (!lost && StartupRead::readsSetting(item)) {
                    StartupRead::readItem(link, ch, item);
                    lost = com.lineLost();
                }
                ++progress;
                link.view().setProgressBar1Value(progress);
                QCoreApplication::processEvents();
            }
            // Settings that the lost line kept back are read again later.
            if (lost) {
                d.ChNoResp[ch] = ChNotRead;
                d.ChUsed[ch] = 0;
            }
        }
        QCoreApplication::processEvents();
    }
    link.view().setProgressBar1Value(progress);

    for (int k = 1; k <= ChannelCount; ++k) {
        d.UnitText[k - 1] = SettingsStore::value(QStringLiteral("UNIT%1").arg(k, 3, 10, QLatin1Char('0')),
                                                 QStringLiteral("%"));
    }
}
