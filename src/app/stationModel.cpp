#include "app/stationModel.h"

#include "foundation/wantOfMemory.h"
#include "g2driver/model/g2driverTables.h"
#include "g2driver/model/g2sourceKindTable.h"
#include "legacy/legacyTables.h"
#include "ports/portTables.h"
#include "registers/registerTables.h"
#include "registers/sources/sourceKindTable.h"
#include "sabus/sabusTables.h"
#include "scl/sclTables.h"
#include "screens/model/screenTables.h"
#include "screens/model/stationScreens.h"

void installStationModel()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    holdMemoryReserve();
    // The order of the types in a saved file follows from the registry's
    // hash and, within one bucket, from this order: IMAGE comes before
    // DRIVER, and ANALOG_REG before PORT.
    installScreenTypes();
    installLegacyTypes();
    installRegisterTypes();
    installSourceKinds();
    installPortTypes();
    installSclTypes();
    installSabusTypes();
    installDriverTypes();
    installG2SourceKindTable();
    installStationScreens();
}
