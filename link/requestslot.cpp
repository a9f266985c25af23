#include "requestslot.h"

#include "frame/datamodel.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace {

void waitForEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

} // namespace

bool RequestSlot::waitForSlot(quint32 serial)
{
    for (;;) {
        const DataModel &d = shared();
        if (d.EndFlag)
            return false;
        // A request posted after ours and not yet served is never replaced.
        const bool laterWaiting = d.ReqSerial != serial && d.ReqState != ReqPoll;
        if (!laterWaiting) {
            if (!d.ReqBusy)
                return d.ReqTakenSerial <= serial;
            // Replaced before it was served, and what replaced it is done.
            if (d.ReqSerial != serial)
                return false;
        }
        waitForEvents();
    }
}

bool RequestSlot::waitForIdle()
{
    for (;;) {
        const DataModel &d = shared();
        if (d.EndFlag)
            return false;
        switch (d.ReqState) {
        case ReqItemWrite:
        case ReqLoadsetWrite:
        case ReqSendsetWrite:
        case ReqReread:
            waitForEvents();
            break;
        default:
            return true;
        }
    }
}
