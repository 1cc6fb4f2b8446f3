/*
 * Holds the one register table and the four object types that refer to it, all made together by
 * installRegisterTypes. The accessors hand out references into that single object, so they work
 * only after the install.
 */
#include "registers/registerTables.h"

#include "registers/gregister.h"
#include "store/gobjectType.h"
#include "store/stationTables.h"

namespace {

constexpr int nameRegister = 20177;

// The kinds after BISTATE_REG share its table and are listed under it.
struct registerTypes {
    // Must stay the first member: members are initialised in declaration order, and each type
    // below takes this reference in its initialiser.
    jhashTypedDatabaseTable<gregister>& registers = stationTables::make<gregister>(100);
    gobjectType bistateRegister{"BISTATE_REG", registers, nullptr, false, nameRegister};
    gobjectType digitalRegister{"DIGITAL_REG", registers, nullptr, true, nameRegister};
    gobjectType analogRegister{"ANALOG_REG", registers, nullptr, true, nameRegister};
    gobjectType stringRegister{"STRING_REG", registers, nullptr, true, nameRegister};

    registerTypes()
    {
        for (gobjectType* type : {&bistateRegister, &digitalRegister, &analogRegister, &stringRegister})
            installObjectType(*type);
    }
};

// constinit makes the holder ready before any dynamic initialisation runs, so an early access
// meets its message and not an unconstructed object.
constinit stationTables::installed<registerTypes> types("register table used before installRegisterTypes()");

} // namespace

void installRegisterTypes() { types.install(); }

jhashTypedDatabaseTable<gregister>& station::registers() { return types->registers; }

namespace objectTypes {
const gobjectType& bistateRegister() { return types->bistateRegister; }
const gobjectType& digitalRegister() { return types->digitalRegister; }
const gobjectType& analogRegister() { return types->analogRegister; }
const gobjectType& stringRegister() { return types->stringRegister; }
} // namespace objectTypes
