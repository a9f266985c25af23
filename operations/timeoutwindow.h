#pragma once

// What the reply time-out menu needs of the window that carries it: its 14
// entries and the communication control whose time-out they set. The main
// window implements it.

class CommControl;
class QAction;

class TimeOutWindow
{
public:
    virtual ~TimeOutWindow() = default;

    // Entry mnuTime1(k), k 1 to 14; null outside.
    virtual QAction *mnuTime1(int k) const = 0;
    // The communication control (null when there is none).
    virtual CommControl *commControl() const = 0;
};
