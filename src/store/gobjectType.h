#pragma once

#include "foundation/jhashObject.h"
#include "foundation/jhashTable.h"

#include <cstdint>

class gtitledObject;
class jhashDatabaseTable;

// The descriptor of one object-type keyword of a station file: which station
// table holds its objects, which library table receives them when a
// device-driver library is read for import (none: the type is not allowed in
// a library), and the name the user sees.
class gobjectType : public jhashNamedObject {
public:
    gobjectType(const char* keyword, jhashDatabaseTable& stationTable, jhashDatabaseTable* libraryTable,
                bool sharesTable, int displayNameId);

    const gstr& keyword() const noexcept { return getName(); }
    jhashDatabaseTable& stationTable() const noexcept { return *stationTable_; }
    jhashDatabaseTable* libraryTable() const noexcept { return libraryTable_; }
    bool allowedInLibrary() const noexcept { return libraryTable_ != nullptr; }
    // Uses the station table of a type registered before it (the register
    // kinds after BISTATE_REG); walks once per table skip it.
    bool sharesTable() const noexcept { return sharesTable_; }
    int displayNameId() const noexcept { return displayNameId_; }
    // Whether SCL programs name objects of the type by tag: all but images
    // and SABus requests.
    bool namedByPrograms() const noexcept { return namedByPrograms_; }
    void setNamedByPrograms(bool named) noexcept { namedByPrograms_ = named; }

    // The field, if any, whose value names another object of a given station
    // table, which a large station refers to once per object: reading ahead,
    // the loader starts fetching that object's index slot before the field
    // is read, instead of waiting on memory for it then.
    void setReferenceField(const char* keyword, const jhashDatabaseTable& table) noexcept
    {
        referenceKeyword_ = keyword;
        referenceTable_ = &table;
    }
    gstrSlice referenceKeyword() const noexcept { return referenceKeyword_; }
    const jhashDatabaseTable* referenceTable() const noexcept { return referenceTable_; }

    // Defines the tag in the library table (intoLibrary) or the station
    // table, tells the object its type and sets its library flag. Null when
    // the tag is already defined there. The object may be a placeholder of
    // another kind sharing the table: callers compare getObjectType.
    gtitledObject* defineObject(const gstrSlice& tag, bool intoLibrary) const;
    // Appends a line "\n <display name>: "<tag>"" per placeholder of the
    // type's table and lets every defined object list its own.
    void listUndefined(gstr& text, bool library) const;

private:
    jhashDatabaseTable* stationTable_;
    jhashDatabaseTable* libraryTable_;
    bool sharesTable_;
    int displayNameId_;
    bool namedByPrograms_ = true;
    const char* referenceKeyword_ = nullptr;
    const jhashDatabaseTable* referenceTable_ = nullptr;
};

// The registry of the object types that the subsystems install, looked up
// ignoring letter case. Its iteration order (20 buckets, case-folding hash,
// insertion order within a bucket) is the order of the types in a saved
// file; with the install order that every program keeps (app/stationModel.h)
// it is MASK, ANALOG_REG, PORT, IMAGE, DRIVER, REQUEST, BISTATE_REG,
// STRING_REG, PROGRAM, DIGITAL_REG, G2DRIVER, SCREEN, PARAMETER.
class jhashObjectTypeTable : public jhashNoCaseStringTable {
public:
    jhashObjectTypeTable() : jhashNoCaseStringTable(20) {}

    const gobjectType* find(const gstrSlice& keyword) const
    {
        return static_cast<const gobjectType*>(jhashNoCaseStringTable::find(keyword));
    }
};

// Adds the type to the registry, where it stays to the end of the run. The
// subsystem that owns the type's objects installs it at start-up; a keyword
// installed twice is an internal fault.
void installObjectType(gobjectType& type);
// The installed types. None is an internal fault: a program installs the
// types before it loads, saves or clears a station.
const jhashObjectTypeTable& objectTypeRegistry();

// Appends the undefined-object lines of all types, in registry order.
void listUndefinedObjects(gstr& text, bool library);
// No station table of a type without a library table holds an entry.
bool holdsOnlyDriverObjects();
// A station table of a type with a library table (DRIVER, MASK, G2DRIVER)
// holds an entry.
bool holdsDriverObjects();
