#pragma once

#include "foundation/gmilliseconds.h"
#include "foundation/gstr.h"

// The line a built command is written to in a port test (a serial port): the
// command output empties its input queue, then writes each segment and waits
// its delay, without knowing which port it is.
class g2commandLine {
public:
    virtual void discardInputForTest() noexcept = 0;
    // False when the line did not take all the bytes (it failed, or held
    // them back too long).
    virtual bool writeForTest(const gstrSlice& bytes) = 0;
    // A delay that is not set does not wait.
    virtual void waitForTest(gmilliseconds delay) = 0;

protected:
    ~g2commandLine() = default;
};
