/*
 * Owns the station and library tables in one array with a slot for each, beside the function that
 * reaches the tables inside their entries. keep() fills a slot and throws when it is taken;
 * innerTablesOf() finds a table again by its address.
 */
#include "store/gstation.h"

#include "foundation/gfault.h"

namespace {

struct keptTables {
    // Destroyed last index first.
    std::array<std::unique_ptr<jhashDatabaseTable>, stationTables::slotCount> tables;
    std::array<stationTables::innerTables, stationTables::slotCount> inner{};
};

keptTables& kept()
{
    static keptTables all;
    return all;
}

} // namespace

namespace stationTables {

void keep(slot at, std::unique_ptr<jhashDatabaseTable> table, innerTables inner)
{
    keptTables& all = kept();
    if (all.tables[at])
        throw gfault("station table made twice in stationTables::keep()");
    all.tables[at] = std::move(table);
    all.inner[at] = inner;
}

innerTables innerTablesOf(const jhashDatabaseTable& table)
{
    const keptTables& all = kept();
    for (int at = 0; at < slotCount; ++at) {
        // A slot not yet filled holds null, which matches no table.
        if (all.tables[at].get() == &table)
            return all.inner[at];
    }
    return nullptr;
}

} // namespace stationTables
