/*
 * Creates the image and screen tables with their object types, and hands them out through the
 * station and objectTypes accessors. installScreenTypes must run before any of these accessors is
 * used.
 */
#include "screens/model/screenTables.h"

#include "screens/model/fscreen.h"
#include "screens/model/gimage.h"
#include "store/gobjectType.h"
#include "store/stationTables.h"

namespace {

constexpr int nameImage = 20089;
constexpr int nameScreen = 20200;

struct screenTypes {
    jhashTypedDatabaseTable<gimage>& images = stationTables::make<gimage>(20);
    jhashTypedDatabaseTable<fscreen>& screens = stationTables::make<fscreen>(20);
    // The table references are declared above the types because members are initialised in
    // declaration order, and each type is built from its table.
    gobjectType image{"IMAGE", images, nullptr, false, nameImage};
    gobjectType screen{"SCREEN", screens, nullptr, false, nameScreen};

    screenTypes()
    {
        image.setNamedByPrograms(false);
        installObjectType(image);
        installObjectType(screen);
    }
};

// With constinit the holder needs no run-time initialisation, so its own start-up order does not
// matter.
constinit stationTables::installed<screenTypes> types("screen tables used before installScreenTypes()");

} // namespace

void installScreenTypes() { types.install(); }

jhashTypedDatabaseTable<gimage>& station::images() { return types->images; }

jhashTypedDatabaseTable<fscreen>& station::screens() { return types->screens; }

const gobjectType& objectTypes::image() { return types->image; }

const gobjectType& objectTypes::screen() { return types->screen; }
