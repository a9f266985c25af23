#pragma once

// A port that ending the program closes (Program::endNow). The link's
// communication control is one; the frame knows nothing else of it.

class ClosablePort
{
public:
    virtual ~ClosablePort() = default;

    virtual void PortClose() = 0;
};
