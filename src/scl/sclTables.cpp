#include "scl/gsclProgram.h"
#include "store/gstation.h"

jhashTypedDatabaseTable<gsclProgram>& station::programs()
{
    static jhashTypedDatabaseTable<gsclProgram>& table =
        stationTables::make<gsclProgram>(stationTables::programs, 100);
    return table;
}
