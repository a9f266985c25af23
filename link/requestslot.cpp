#include "requestslot.h"

#include "frame/datamodel.h"

#include <QCoreApplication>
#include <QEventLoop>

bool RequestSlot::waitForSlot(quint32 serial)
{
    for (;;) {
        const DataModel &d = shared();
        if (!d.ReqBusy)
            return true;
        if (d.EndFlag)
            return false;
        // Replaced before it was served: wait until the link has served what
        // replaced it (and any re-read that follows) and is polling again.
        if (d.ReqSerial != serial && d.ReqState == ReqPoll)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}
