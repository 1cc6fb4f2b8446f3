#include "sabus/gsabusRequest.h"
#include "store/gstation.h"

jhashTypedDatabaseTable<gsabusRequest>& station::requests()
{
    static jhashTypedDatabaseTable<gsabusRequest>& table =
        stationTables::make<gsabusRequest>(stationTables::requests, 10);
    return table;
}
