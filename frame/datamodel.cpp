/*
 * Holds the one DataModel and fills its request slot, raising ReqSerial with each post so that a
 * replaced request can be noticed.
 */
#include "datamodel.h"

#include <memory>

namespace {
std::unique_ptr<DataModel> &instance()
{
    static std::unique_ptr<DataModel> model = std::make_unique<DataModel>();
    return model;
}
} // namespace

DataModel &shared()
{
    return *instance();
}

void resetShared()
{
    // Destroys the old model, so references obtained from shared() earlier must not be used
    // afterwards.
    instance() = std::make_unique<DataModel>();
}

void postItemWrite(int ch, int item)
{
    DataModel &d = shared();
    // item must be 0 to 76.
    d.ReqCode = d.ItemCode[item];
    d.ReqCh = qint16(ch);
    d.ReqItem = qint16(item);
    d.ReqState = ReqItemWrite;
    ++d.ReqSerial;
}

void postChannelWrite(qint16 state, int ch)
{
    DataModel &d = shared();
    d.ReqCh = qint16(ch);
    d.ReqState = state;
    ++d.ReqSerial;
}

void postReread(int ch)
{
    DataModel &d = shared();
    // ReqCh is left alone.
    d.RereadCh = qint16(ch);
    d.ReqState = ReqReread;
    ++d.ReqSerial;
}

void postState(qint16 state)
{
    DataModel &d = shared();
    d.ReqState = state;
    ++d.ReqSerial;
}
