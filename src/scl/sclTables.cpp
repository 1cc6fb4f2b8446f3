/*
 * Creates the program table and the PROGRAM object type when installSclTypes runs, which must come
 * before either accessor is used.
 */
#include "scl/sclTables.h"

#include "scl/gsclProgram.h"
#include "store/gobjectType.h"
#include "store/stationTables.h"

namespace {

constexpr int nameProgram = 20175;

struct sclTypes {
    // Declared before program, whose initialiser takes this reference: members are initialised in
    // declaration order.
    jhashTypedDatabaseTable<gsclProgram>& programs = stationTables::make<gsclProgram>(100);
    gobjectType program{"PROGRAM", programs, nullptr, false, nameProgram};

    sclTypes() { installObjectType(program); }
};

constinit stationTables::installed<sclTypes> types("SCL program table used before installSclTypes()");

} // namespace

void installSclTypes() { types.install(); }

jhashTypedDatabaseTable<gsclProgram>& station::programs() { return types->programs; }

const gobjectType& objectTypes::program() { return types->program; }
