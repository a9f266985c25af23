/*
 * Starts from the standard steps and swaps several for lambdas that write to served and update the
 * flags in the shared block. The lambdas hold this, so log and callback stay those of the one
 * object.
 */
#include "recordingsteps.h"

#include "frame/datamodel.h"

ControllerLink::Steps RecordingSteps::steps()
{
    auto steps = ControllerLink::Steps::standard();
    steps.Poll_next = [](ControllerLink &) { return true; };
    const auto channelWrite = [this](const QString &name) {
        return [this, name](ControllerLink &) {
            // Copied first, so the log and the callback get the same channel even if the callback
            // changes ReqCh.
            const int ch = shared().ReqCh;
            served << QStringLiteral("%1 %2").arg(name).arg(ch);
            if (duringWrite)
                duringWrite(ch);
            shared().ReqBusy = false;
        };
    };
    steps.Loadset_write = channelWrite(QStringLiteral("load"));
    steps.Sendset_write = channelWrite(QStringLiteral("send"));
    steps.Item_write = [this](ControllerLink &) { served << QStringLiteral("item %1").arg(shared().ReqCh); };
    steps.ReadPara_setflg = [this](ControllerLink &) {
        served << QStringLiteral("reread %1").arg(shared().RereadCh);
        shared().RereadAfterWrite = false;
    };
    return steps;
}
