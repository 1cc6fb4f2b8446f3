// The batch rebinding of a legacy data location: moving it to another port,
// renaming its driver (its device) and its data buffer, and shifting the
// offsets of typed locations.

#include "registers/sources/gsourceSerialInterface.h"

#include "legacy/glegacyDriver.h"
#include "legacy/glegacyResponse.h"
#include "legacy/legacyTables.h"
#include "ports/glegacyDevice.h"
#include "ports/gserialPort.h"
#include "registers/gregisterBatchOptions.h"

#include <cstdint>

namespace {

// Works out which port, driver and response a location ends up with after a batch run, and falls
// back piece by piece where a wanted combination does not exist. resolveReferences puts the old
// references and the wanted names into a rebinding, lets decideDriver settle port and driver, then
// decideResponse, which may take back that choice. The outcome is one code, which log turns into a
// message, and only then is the location filled anew. Typed locations shift their offset
// afterwards, against the response they have by then.
constexpr int driverNotInPortKeptDriver = 20131;
constexpr int driverNotInPortKeptPort = 20029;
constexpr int driverNotInPortKeptBoth = 20130;
constexpr int responseNotInDriver = 20148;
constexpr int responseNotInDriverKeptDriver = 20149;
constexpr int responseNotInPortKeptDriver = 20150;
constexpr int responseNotInPortKeptResponse = 20151;
constexpr int responseNotInNewDriver = 20184;
constexpr int offsetNotShifted = 22300;

// A device is looked up by its driver's tag. An entry that exists but is not defined counts as
// absent.
bool hasDevice(gserialPort* port, const gstrSlice& name)
{
    const glegacyDevice* device = port->legacyDevices().find(name);
    return device && device->isDefined();
}

glegacyResponse* findResponse(const glegacyDriver* driver, const gstrSlice& name)
{
    glegacyResponse* response = driver->responses().find(name);
    return response && response->isDefined() ? response : nullptr;
}

glegacyDriver* definedDriver(const gstrSlice& tag)
{
    glegacyDriver* driver = station::legacyDrivers().find(tag);
    return driver && driver->isDefined() ? driver : nullptr;
}

// The first occurrence of the renaming's find text replaced; false when
// the renaming is off or finds nothing.
bool rename(const gregisterBatchOptions::renaming& renaming, gstr& name)
{
    return renaming.on && name.replaceFirst(renaming.find, renaming.replace, renaming.wholeWord, renaming.matchCase) == 1;
}

// What one rebinding decided, and the names its log lines quote.
struct rebinding {
    // The first five members are filled by position in resolveReferences, so their order must
    // match the initializer there.
    gserialPort* oldPort;
    glegacyDriver* oldDriver;
    gstr oldResponse;
    gstr newDriverName;
    gstr newResponseName;
    // Stays true even when the new driver is given up, so that log can still quote the name that
    // was asked for.
    bool driverRenamed = false;
    // Unlike driverRenamed this is cleared when the new name cannot be used, because it selects
    // the final response name and counts as a change.
    bool responseRenamed = false;
    // Null means the location stays on oldPort; likewise a null newDriver means oldDriver stays.
    gserialPort* targetPort = nullptr;
    glegacyDriver* newDriver = nullptr;
    int code = 0;

    // The code when none was given yet, else the later one.
    void note(int first, int later) { code = code == 0 ? first : later; }
    // A target port without a device of the old driver cannot take the
    // location with that driver: it is given up. Whether it was.
    bool giveUpTargetWithoutOldDevice();

    void decideDriver();
    void decideResponse();
    void log(gstr& log, const gregisterBatchOptions& options, const gstr& registerTitle) const;
};

// Needed wherever the old driver is kept, since the target may have been accepted only for its
// device of the new driver.
bool rebinding::giveUpTargetWithoutOldDevice()
{
    if (!targetPort || hasDevice(targetPort, oldDriver->getTag()))
        return false;
    targetPort = nullptr;
    return true;
}

void rebinding::decideDriver()
{
    // With the driver unchanged, only the move can fail: code 5 keeps the old port.
    if (!driverRenamed) {
        if (giveUpTargetWithoutOldDevice())
            code = 5;
        return;
    }
    // Renaming A to B while moving from P to Q: Q with B takes both changes; Q with only A moves
    // but keeps A (code 1); B only on P stays on P with B (code 2); otherwise neither changes
    // (code 3). The move is thus preferred to the new driver when just one is possible.
    newDriver = definedDriver(newDriverName);
    if (!targetPort) {
        if (!hasDevice(oldPort, newDriverName)) {
            newDriver = nullptr;
            code = 4;
        }
    } else if (hasDevice(targetPort, newDriverName)) {
        return;
    } else if (hasDevice(targetPort, oldDriver->getTag())) {
        newDriver = nullptr;
        code = 1;
    } else if (hasDevice(oldPort, newDriverName)) {
        targetPort = nullptr;
        code = 2;
    } else {
        newDriver = nullptr;
        targetPort = nullptr;
        code = 3;
    }
}

// Runs after decideDriver, because the response must belong to the driver chosen there. A
// newDriver still set here means the code is 0 or 2, so the later codes 7, 10, 13 and 18 stand for
// code 2 followed by a response problem.
void rebinding::decideResponse()
{
    bool renamed = responseRenamed;
    if (renamed && newDriver) {
        if (findResponse(newDriver, newResponseName))
            return;
        // The new driver is kept if it has a response of the old name; only the response renaming
        // is dropped.
        if (findResponse(newDriver, oldResponse)) {
            responseRenamed = false;
            note(6, 7);
            return;
        }
        // The new driver has neither name, so the old driver returns. The response renaming
        // survives only if the old driver has the new name.
        newDriver = nullptr;
        bool oldDriverHasIt = findResponse(oldDriver, newResponseName) != nullptr;
        if (!oldDriverHasIt)
            responseRenamed = false;
        if (giveUpTargetWithoutOldDevice())
            code = oldDriverHasIt ? 11 : 8;
        else if (oldDriverHasIt)
            note(12, 13);
        else
            note(9, 10);
    } else if (renamed) {
        // The old driver is in use here, either because no other was asked for or because
        // decideDriver refused it.
        if (!findResponse(oldDriver, newResponseName)) {
            responseRenamed = false;
            note(14, 15);
        }
    } else if (newDriver && !findResponse(newDriver, oldResponse)) {
        // Even an unrenamed response must exist by name in the new driver, as each driver has its
        // own responses.
        newDriver = nullptr;
        if (giveUpTargetWithoutOldDevice())
            code = 16;
        else
            note(17, 18);
    }
}

// Must run after both decisions, since the titles in use are read from the final targetPort and
// newDriver. The default case takes codes 11, 13, 16 and 18.
void rebinding::log(gstr& log, const gregisterBatchOptions& options, const gstr& registerTitle) const
{
    if (code == 0)
        return;
    const gstr& driverWanted = driverRenamed ? newDriverName : oldDriver->getTag();
    const gstr& responseWanted = newResponseName;
    const gstr& requestedPort = (options.toPort ? options.toPort : oldPort)->getTitle(true);
    const gstr& portInUse = (targetPort ? targetPort : oldPort)->getTitle(true);
    const gstr& driverInUse = (newDriver ? newDriver : oldDriver)->getTitle(true);
    const gstr& oldDriverTitle = oldDriver->getTitle(true);
    const gstr& oldPortTitle = oldPort->getTitle(true);
    gstr line;
    switch (code) {
    case 1:
    case 4: line.format(driverNotInPortKeptDriver, driverWanted, registerTitle, portInUse, oldDriverTitle); break;
    case 2:
    case 5: line.format(driverNotInPortKeptPort, driverInUse, registerTitle, requestedPort, oldPortTitle); break;
    case 3:
        line.format(driverNotInPortKeptBoth, driverWanted, registerTitle, requestedPort, oldDriverTitle, oldPortTitle);
        break;
    case 6:
    case 7:
    case 14: line.format(responseNotInDriver, responseWanted, registerTitle, driverInUse, oldResponse); break;
    case 8:
    case 10:
    case 15:
        line.format(responseNotInPortKeptResponse, responseWanted, driverWanted, registerTitle, requestedPort,
                    oldResponse, oldDriverTitle, oldPortTitle);
        break;
    case 9:
        line.format(responseNotInDriverKeptDriver, responseWanted, registerTitle, driverWanted, oldResponse,
                    oldDriverTitle);
        break;
    case 12:
    case 17: line.format(responseNotInNewDriver, responseWanted, registerTitle, driverWanted, oldDriverTitle); break;
    default:
        line.format(responseNotInPortKeptDriver, responseWanted, driverWanted, registerTitle, requestedPort,
                    oldDriverTitle, oldPortTitle);
        break;
    }
    log.append(line);
    // Code 7 replaced code 2, so the refused move gets its own second line here.
    if (code != 7)
        return;
    line.format(driverNotInPortKeptPort, driverInUse, registerTitle, requestedPort, oldPortTitle);
    log.append(line);
}

} // namespace

int gsourceSerialInterface::resolveReferences(const gregisterBatchOptions& options, gstr& log)
{
    if (!port_ || !response_ || !getDriver())
        return 0;
    // The new names start as copies of the old ones and rename edits them in place, so an
    // unrenamed response is still quoted correctly in the log.
    rebinding r{port_, getDriver(), gstr(response_->getName()), gstr(getDriver()->getTag()),
                gstr(response_->getName())};
    r.driverRenamed = rename(options.devices, r.newDriverName);
    r.responseRenamed = rename(options.serialObjects, r.newResponseName);
    // Moving to the port it is on already changes nothing.
    if (options.fromPort == port_ && options.toPort != port_)
        r.targetPort = options.toPort;
    if (!r.targetPort && !r.driverRenamed && !r.responseRenamed)
        return 0;
    r.decideDriver();
    r.decideResponse();
    r.log(log, options, ownerTitle());

    gserialPort* port = r.targetPort ? r.targetPort : port_;
    glegacyDriver* driver = r.newDriver ? r.newDriver : r.oldDriver;
    // Port, driver and response count one each: a move with a renamed response and the old driver
    // gives 2. A refused request can leave 0 although a line was logged.
    int changes = (r.targetPort ? 1 : 0) + (r.newDriver ? 1 : 0) + (r.responseRenamed ? 1 : 0);
    if (changes == 0)
        return 0;
    // Looked up again even if only the driver changed, because response_ belongs to the old
    // driver.
    glegacyResponse* response = findResponse(driver, r.responseRenamed ? r.newResponseName : r.oldResponse);
    // Every check above makes these exist; a station that changed under the
    // run keeps the old references rather than break the location.
    if (!response || !hasDevice(port, driver->getTag()))
        return 0;
    fillValues(port, response, offset_, length_);
    return changes;
}

int gsourceSerialTypedInterface::resolveReferences(const gregisterBatchOptions& options, gstr& log)
{
    // The rebinding comes first, so dataBufferName in shiftOffset is compared with the response's
    // name after any renaming. The shift is tried even when nothing was rebound.
    int changes = gsourceSerialInterface::resolveReferences(options, log);
    return changes + shiftOffset(options, log);
}

// A shift whose result would leave the stored offsets' range (or land on
// the marker of an offset that was not given) is not made and is logged.
int gsourceSerialTypedInterface::shiftOffset(const gregisterBatchOptions& options, gstr& log)
{
    if (options.offsetShift == 0 || getOffset() < options.minimumOffset || !hasResponse())
        return 0;
    // An empty buffer name lets the shift apply whatever the response is called.
    if (!options.dataBufferName.isEmpty() && !(options.dataBufferName == getResponse()->getName()))
        return 0;
    // Added in 64 bits so that the sum cannot wrap before the check: 2147483640 shifted by 10
    // gives 2147483650 and is refused, while a shift by 6 gives 2147483646, the largest offset
    // accepted.
    int64_t shifted = int64_t{getOffset()} + options.offsetShift;
    if (shifted < INT32_MIN || shifted >= noOffset) {
        gstr line;
        line.format(offsetNotShifted, ownerTitle(), options.offsetShift, getOffset());
        log.append(line);
        return 0;
    }
    setOffset(static_cast<int32_t>(shifted));
    return 1;
}
