#pragma once

#include "foundation/jhashTable.h"

#include <cstddef>
#include <cstdint>

// A table of station objects keyed by tag (letter case counts). It owns its
// entries. A tag may be referred to before its object is read or created: the
// reference makes a placeholder, and the definition later takes that very
// placeholder over, so every pointer handed out while it was a placeholder
// stays valid.
class jhashDatabaseTable : public jhashStringTable {
public:
    struct defineForm_t {};
    static constexpr defineForm_t defineForm{};

    explicit jhashDatabaseTable(int32_t bucketCount) : jhashStringTable(bucketCount) {}
    ~jhashDatabaseTable() override;

    jhashDatabaseObject* findEntry(const gstrSlice& tag) const
    {
        return static_cast<jhashDatabaseObject*>(find(tag));
    }
    // Reference form: the entry of that tag, placeholder or defined; an
    // unknown tag gets a new placeholder, counted as unresolved. Never null.
    jhashDatabaseObject* crossReference(const gstrSlice& tag);
    // Define form: the entry now defined (a placeholder is taken over, moved
    // to the end of its chain and no longer counted), or null when the tag
    // was already defined.
    jhashDatabaseObject* crossReference(const gstrSlice& tag, defineForm_t);
    // Deletes every own entry, then takes over all of the other's.
    void copyFrom(jhashDatabaseTable& other);

    // A new placeholder of the table's element class (no tag yet).
    virtual jhashDatabaseObject* createObject() const = 0;

    // The definition of the tag will be read soon: its entry, when the
    // table has one, starts coming into the cache, whole. Such an entry is a
    // placeholder that a reference made long before, cold in a large
    // station. The tag's index slot should be on its way already (prefetch).
    void prefetchEntry(const gstrSlice& tag) const;

protected:
    // Starts fetching the whole object whose database part the entry is.
    virtual void prefetchObject(const jhashDatabaseObject& entry) const = 0;
    static void prefetchBytes(const void* start, size_t bytes) noexcept;

private:
    jhashDatabaseObject* enterNew(const gstrSlice& tag, uint32_t hash);
};
