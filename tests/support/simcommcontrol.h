#pragma once

// The serial communication control on tkv500-sim's line, as the tests use
// it: a request to a channel that the simulator answers waits for its reply
// as long as a machine at full load may need (a reply there comes within
// milliseconds; only a hang reaches the limit), while one to a silent
// address waits out the control's own time-out, as the program's would.
// A test thus never takes a late reply for a missing controller, and a
// start-up read over 80 addresses still costs only the short time-out for
// each silent one.

#include "link/serialcommcontrol.h"

class SimProcess;

class SimCommControl : public SerialCommControl
{
public:
    explicit SimCommControl(const SimProcess &sim);

    static constexpr int AnsweredTimeOutMs = 10000;

    QString Transact(const QString &addr, const QString &subAddr, const QString &command, const QString &code,
                     const QString &data, int mode) override;

private:
    const SimProcess &m_sim;
};
