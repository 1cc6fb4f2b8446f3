/*
 * Owns the kept tables in one list, in the order they came, and finds a table's inner-table
 * function by the address of the table.
 */
#include "store/stationTables.h"

#include <vector>

namespace {

struct keptTable {
    std::unique_ptr<jhashDatabaseTable> table;
    stationTables::innerTables inner;
};

struct keptTables {
    std::vector<keptTable> tables;

    ~keptTables()
    {
        // A vector does not promise to destroy its last element first, so they are popped singly.
        while (!tables.empty())
            tables.pop_back();
    }
};

keptTables& kept()
{
    static keptTables all;
    return all;
}

} // namespace

namespace stationTables {

void keep(std::unique_ptr<jhashDatabaseTable> table, innerTables inner)
{
    kept().tables.push_back({std::move(table), inner});
}

innerTables innerTablesOf(const jhashDatabaseTable& table)
{
    for (const keptTable& at : kept().tables) {
        if (at.table.get() == &table)
            return at.inner;
    }
    return nullptr;
}

} // namespace stationTables
