#pragma once

#include "foundation/gfault.h"
#include "store/jhashTypedDatabaseTable.h"
#include "store/stationTables.h"

#include <array>
#include <cstdint>
#include <memory>

// The tables of the open station, one per object type (the four register
// kinds share one), and the library tables that hold a device-driver library
// while it is read for import. The subsystem that owns a table's objects
// makes it when the program installs the subsystem's object types, and
// declares its accessor (station::serialPorts() in ports/portTables.h, ...);
// the store keeps the tables to the end of the run. Loading and closing
// empty and refill them.
namespace stationTables {

// The tables inside one entry whose objects carry tags of their own (a
// port's devices, a driver's commands); the places left over are null.
using innerTableList = std::array<const jhashDatabaseTable*, 3>;
using innerTables = innerTableList (*)(jhashDatabaseObject& entry);

// Takes the table. The kept tables are destroyed together at the end of the
// run, the last made first: an object's destructor may still reach objects
// of the tables made before its own.
void keep(std::unique_ptr<jhashDatabaseTable> table, innerTables inner);

template <class E>
jhashTypedDatabaseTable<E>& make(int32_t bucketCount, innerTables inner = nullptr)
{
    auto table = std::make_unique<jhashTypedDatabaseTable<E>>(bucketCount);
    jhashTypedDatabaseTable<E>& made = *table;
    keep(std::move(table), inner);
    return made;
}

// How to reach the inner tables of a kept table's entries; null when its
// entries hold none, or the table is not kept here.
innerTables innerTablesOf(const jhashDatabaseTable& table);

// The tables and object types of one subsystem, made once when the program
// installs them and never destroyed (the tables themselves are kept above).
// Reaching them before the install is an internal fault: a program that
// forgot it would load and save stations without their objects.
template <class Types>
class installed {
public:
    constexpr explicit installed(const char* notInstalledFault) noexcept : notInstalledFault_(notInstalledFault) {}
    installed(const installed&) = delete;
    installed& operator=(const installed&) = delete;

    void install()
    {
        if (made_)
            throw gfault("object types installed twice in stationTables::installed::install()");
        made_ = new Types;
    }
    Types& operator*() const
    {
        if (!made_)
            throw gfault(notInstalledFault_);
        return *made_;
    }
    Types* operator->() const { return &**this; }

private:
    Types* made_ = nullptr;
    const char* notInstalledFault_;
};

} // namespace stationTables
