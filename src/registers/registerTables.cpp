#include "registers/gregister.h"
#include "store/gstation.h"

jhashTypedDatabaseTable<gregister>& station::registers()
{
    static jhashTypedDatabaseTable<gregister>& table =
        stationTables::make<gregister>(stationTables::registers, 100);
    return table;
}
