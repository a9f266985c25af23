#pragma once

// The controller link on a real line: tkv500-sim on a pseudo-terminal, the
// serial communication control on its link (see SimCommControl for the
// time-outs), a fake view, and the link over them, with a program end that
// does nothing.
//
//     SimLinkFixture fx;
//     QVERIFY(fx.start(R"({"channels": [{"channel": 3}]})"));
//     fx.stopPolling();            // the log then holds the test's requests alone
//     postReread(3);
//     fx.serve();
//     ... fx.sim.requests() ...
//
// The test keeps its settings store and alarm history file where it wants
// them; the fixture touches neither.

#include "fakelinkview.h"
#include "simcommcontrol.h"
#include "simprocess.h"

#include "link/controllerlink.h"

#include <QString>

class SimLinkFixture
{
public:
    SimLinkFixture();
    ~SimLinkFixture();

    // Starts the simulator with scenario (its JSON text) and opens the port
    // on it at lineSpeed, with the control active; false when either fails.
    // Started again, the simulator is set up afresh and the port reopened.
    bool start(const QString &scenario, const QString &lineSpeed = QStringLiteral("9600"));
    // Ends the simulator, the port closed first.
    void stop();

    // The pump's poll step sends nothing: what the simulator logs is what
    // the test's own requests made, with no poll in between.
    void stopPolling();
    // Runs the pump, one step after the other, until it is back at polling.
    void serve();

    SimProcess sim;
    SimCommControl com;
    FakeLinkView view;
    ControllerLink link;
};
