#include "bulkwrite.h"

#include "controllerlink.h"
#include "linkview.h"

#include "frame/datamodel.h"

namespace {
// The end of every whole-channel write: releases a waiting requester.
void finish(ControllerLink &link)
{
    link.view().setStatusText(4, QString());
    shared().ReqBusy = false;
}
} // namespace

void Loadset_write(ControllerLink &link)
{
    finish(link);
}

void Sendset_write(ControllerLink &link)
{
    finish(link);
}
