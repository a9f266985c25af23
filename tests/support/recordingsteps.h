#pragma once

// The request pump's steps with its writes and re-reads replaced by
// recorders, for tests of the commands that post into the request slot:
// served lists what the link served, in order ("load 3", "send 3",
// "item 6", "reread 6"); polling does nothing. duringWrite runs inside
// every whole-channel write, which then ends as the link's does (ReqBusy
// cleared). The object must outlive the link that uses its steps.

#include "link/controllerlink.h"

#include <QStringList>

#include <functional>

class RecordingSteps
{
public:
    ControllerLink::Steps steps();

    QStringList served;
    std::function<void(int ch)> duringWrite;
};
