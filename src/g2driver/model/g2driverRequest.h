#pragma once

#include "g2driver/model/g2driverParameterValue.h"

class g2driverCommand;

// The device a command is built for, as the command builder sees it: its
// values of its driver's DRIVER_PARAM parameters.
class g2commandDevice {
public:
    virtual const g2driverParameterValueTable& parameterValues() const noexcept = 0;

protected:
    ~g2commandDevice() = default;
};

// One command to build, as the command builder sees it: the driver's
// command, the values of the command's PARAMETER parameters and the device
// it is addressed to (none in a driver's sequences). The requests of the
// ports' sequences are ones.
class g2driverRequest {
public:
    virtual g2driverCommand* getCommand() const noexcept = 0;
    virtual const g2driverParameterValueTable& values() const noexcept = 0;
    virtual g2commandDevice* commandDevice() const noexcept = 0;
    // The same, by the name the ports' request gives its device.
    g2commandDevice* getDevice() const noexcept { return commandDevice(); }

protected:
    ~g2driverRequest() = default;
};
