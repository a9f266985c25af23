#include "simlinkfixture.h"

#include "frame/datamodel.h"

SimLinkFixture::SimLinkFixture() : com(sim), link(com, view)
{
    link.setProgramEnd([] {});
}

SimLinkFixture::~SimLinkFixture()
{
    stop();
}

bool SimLinkFixture::start(const QString &scenario, const QString &lineSpeed)
{
    stop();
    if (!sim.start(scenario))
        return false;
    com.PortName = sim.link();
    com.LineSpeed = lineSpeed;
    com.Active = true;
    return com.PortOpen() == 0;
}

void SimLinkFixture::stop()
{
    com.PortClose();
    sim.stop();
}

void SimLinkFixture::stopPolling()
{
    auto steps = ControllerLink::Steps::standard();
    steps.Poll_next = [](ControllerLink &) { return false; };
    link.setSteps(steps);
}

void SimLinkFixture::serve()
{
    // A step that posts the next one (a write, then its re-read) leaves the
    // pump off polling; a handful of steps serves any chain the link makes.
    for (int i = 0; i < 8 && shared().ReqState != ReqPoll; ++i)
        link.Timer4_Timer();
}
