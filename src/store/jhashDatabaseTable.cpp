#include "store/jhashDatabaseTable.h"

#include "store/gstationState.h"

#include <algorithm>
#include <memory>

jhashDatabaseTable::~jhashDatabaseTable() { deleteAll(); }

// The tag was looked up under its hash and not found.
jhashDatabaseObject* jhashDatabaseTable::enterNew(const gstrSlice& tag, uint32_t hash)
{
    std::unique_ptr<jhashDatabaseObject> entry(createObject());
    entry->setName(tag);
    insertNew(entry.get(), hash);
    return entry.release();
}

jhashDatabaseObject* jhashDatabaseTable::crossReference(const gstrSlice& tag)
{
    uint32_t hash = hashKey(tag);
    if (auto* entry = static_cast<jhashDatabaseObject*>(findHashed(tag, hash)))
        return entry;
    jhashDatabaseObject* entry = enterNew(tag, hash);
    ++stationState().unresolved;
    return entry;
}

jhashDatabaseObject* jhashDatabaseTable::crossReference(const gstrSlice& tag, defineForm_t)
{
    uint32_t hash = hashKey(tag);
    auto* entry = static_cast<jhashDatabaseObject*>(findHashed(tag, hash));
    if (!entry) {
        entry = enterNew(tag, hash);
    } else if (entry->isDefined()) {
        return nullptr;
    } else {
        --stationState().unresolved;
        // The chain holds objects in the order they were defined, not the
        // order they were first named in: the file is written in chain
        // order, so a file read back defines its objects in that order
        // again and saves to the same bytes. Left where the reference put
        // it, an object named by an object written before it would take
        // another place on each load.
        moveToChainEnd(entry);
    }
    entry->setDefined(1);
    return entry;
}

void jhashDatabaseTable::prefetchEntry(const gstrSlice& tag) const
{
    if (const jhashDatabaseObject* entry = findEntry(tag))
        prefetchObject(*entry);
}

void jhashDatabaseTable::prefetchBytes(const void* start, size_t bytes) noexcept
{
    // Station objects span a few hundred bytes; a larger one is fetched in
    // its first part only, where its fields are.
    constexpr size_t cacheLine = 64;
    constexpr size_t most = 16 * cacheLine;
    const char* p = static_cast<const char*>(start);
    for (size_t at = 0; at < std::min(bytes, most); at += cacheLine)
        __builtin_prefetch(p + at);
}

void jhashDatabaseTable::copyFrom(jhashDatabaseTable& other)
{
    deleteAll();
    transferFrom(other);
}
