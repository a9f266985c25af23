#pragma once

// The program as a whole: its folder and the one way it ends.

#include <QString>

#include <functional>

class ClosablePort;

class Program
{
public:
    // The program's folder: the folder of the executable. Tests point it at
    // a temporary folder.
    static QString folder();
    static void setFolder(const QString &path);

    // The communication control whose port endNow closes (the main
    // window's TK500Com while it exists).
    static void setCommControl(ClosablePort *control);
    static ClosablePort *commControl();

    // Ends the program at once, from wherever it is called (nested event
    // loops and modal dialogs included): the options already handed to the
    // settings store are written to disk, the port is closed, then the
    // process ends without running any window's handlers.
    static void endNow();

    // Tests replace the final exit; the hook gets the exit code and endNow
    // returns to its caller after it.
    using ExitHook = std::function<void(int)>;
    static void setExitHook(ExitHook hook);
};
