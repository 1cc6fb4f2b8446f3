/*
 * Builds the table of SABus requests and the REQUEST object type together in one object, and hands
 * both out by reference through accessors that rely on installSabusTypes() having run.
 */
#include "sabus/sabusTables.h"

#include "sabus/gsabusRequest.h"
#include "store/gobjectType.h"
#include "store/stationTables.h"

namespace {

constexpr int nameRequest = 20194;

struct sabusTypes {
    jhashTypedDatabaseTable<gsabusRequest>& requests = stationTables::make<gsabusRequest>(10);
    // Stays below requests: members are initialised in declaration order, and this one is built
    // from that table.
    gobjectType request{"REQUEST", requests, nullptr, false, nameRequest};

    sabusTypes()
    {
        request.setNamedByPrograms(false);
        installObjectType(request);
    }
};

constinit stationTables::installed<sabusTypes> types("SABus request table used before installSabusTypes()");

} // namespace

void installSabusTypes() { types.install(); }

jhashTypedDatabaseTable<gsabusRequest>& station::requests() { return types->requests; }

const gobjectType& objectTypes::request() { return types->request; }
