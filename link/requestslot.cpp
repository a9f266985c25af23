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
        if (d.ReqSerial != serial && d.ReqTaken == d.ReqSerial)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}
