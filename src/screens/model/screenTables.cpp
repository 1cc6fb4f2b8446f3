#include "screens/model/fscreen.h"
#include "screens/model/gimage.h"
#include "store/gstation.h"

jhashTypedDatabaseTable<gimage>& station::images()
{
    static jhashTypedDatabaseTable<gimage>& table = stationTables::make<gimage>(stationTables::images, 20);
    return table;
}

jhashTypedDatabaseTable<fscreen>& station::screens()
{
    static jhashTypedDatabaseTable<fscreen>& table = stationTables::make<fscreen>(stationTables::screens, 20);
    return table;
}
