#pragma once

// The whole program against tkv500-sim, as main() runs it: the frame
// fixture's program folder and answered message boxes, the simulator on the
// stored port, and the program's communication control on its line (see
// SimCommControl for the time-outs).
//
//     ProgramFixture fx;
//     QVERIFY(fx.start(R"({"channels": [{"channel": 3}]})"));
//     QVERIFY(fx.run([&] {
//         if (shared().ReqState != ReqPoll)
//             return false;   // not yet: asked again 20 ms later
//         ... look, act ...
//         return true;        // done: the window is closed, its question answered Yes
//     }));
//
// A run waits for what its step looks for, with one deadline that only a
// hang reaches; a test may run the program again in the same fixture.

#include "framefixture.h"
#include "simprocess.h"

#include <functional>

class ProgramFixture : public FrameFixture
{
public:
    static constexpr int DeadlineMs = 120000;

    ProgramFixture();

    // Starts the simulator with scenario (its JSON text) and stores its
    // port and the reply time-out of the time-out menu's index timeOutIndex
    // (1: 100 ms, the one that silent addresses cost); false when the
    // simulator did not come up.
    bool start(const QString &scenario, int timeOutIndex = 1);

    // Runs the program. Once its main window shows, step runs every 20 ms
    // until it returns true; then the window is closed and its quit
    // question answered Yes. Without a step the program runs until it ends
    // by itself. False when the deadline passed first.
    bool run(const std::function<bool()> &step);
    // Runs the program until its main window polls, runs whilePolling once
    // and closes the window.
    bool runUntilPolling(const std::function<void()> &whilePolling = {});

    SimProcess sim;

private:
    int m_runs = 0;
};
