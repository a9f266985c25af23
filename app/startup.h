#pragma once

// The start routine: prepares the program's folders and this run's alarm
// history file, shows the splash window, restores the stored options, has
// the chart settings read and hands over to the controller link. A box
// that a step raises by itself (Prompt::later) opens only once the link's
// start-up read has returned.

#include <functional>

class Startup
{
public:
    // The parts that the start routine hands over to. An empty hook is
    // skipped (system_init) or replaced by waitForEnd (communicate).
    struct Hooks
    {
        // Reads or creates the chart settings files and passes them to the
        // chart; the current folder is the program's folder.
        std::function<void()> system_init;
        // Connects, starts the request pump and waits until the program
        // ends; in ordinary use it never returns.
        std::function<void()> communicate;
    };

    // The program's entry point. It returns only when a hook returns (tests).
    static void Main(const Hooks &hooks);

    // Stand-in for communicate while no link is part of the program: closes
    // the splash, shows the main window and lets events run until EndFlag,
    // then closes the port and ends.
    static void waitForEnd();
};
