/*
 * Keeps the registry of object types and answers questions about the whole station by walking it.
 * Subsystems add their types through installObjectType(), which has to happen before any walk. The
 * walks go through forEachTableType(), which passes over types that share a table, so that its
 * entries are not listed or counted twice. A single type defines objects in its own tables and
 * lists the undefined ones there.
 */
#include "store/gobjectType.h"

#include "foundation/gfault.h"
#include "foundation/jhashIterator.h"
#include "store/gtitledObject.h"
#include "store/jhashDatabaseTable.h"

namespace {

jhashObjectTypeTable& registry()
{
    static jhashObjectTypeTable table;
    return table;
}

// Walks the registry in its order, each table once.
template <class F>
void forEachTableType(F&& f)
{
    // Taken from objectTypeRegistry(), so that a walk before any type is installed throws instead
    // of finding nothing.
    jhashTypedIterator<gobjectType> it(objectTypeRegistry());
    gobjectType* type = nullptr;
    while (it.get(type)) {
        if (!type->sharesTable())
            f(*type);
    }
}

} // namespace

gobjectType::gobjectType(const char* keyword, jhashDatabaseTable& stationTable, jhashDatabaseTable* libraryTable,
                         bool sharesTable, int displayNameId)
    : jhashNamedObject(keyword), stationTable_(&stationTable), libraryTable_(libraryTable),
      sharesTable_(sharesTable), displayNameId_(displayNameId)
{
}

gtitledObject* gobjectType::defineObject(const gstrSlice& tag, bool intoLibrary) const
{
    // intoLibrary requires allowedInLibrary(): the library pointer is null for the other types.
    jhashDatabaseTable& table = intoLibrary ? *libraryTable_ : *stationTable_;
    auto* object = static_cast<gtitledObject*>(table.crossReference(tag, jhashDatabaseTable::defineForm));
    if (!object)
        return nullptr;
    object->setObjectType(*this);
    object->setLibraryFlag(intoLibrary ? 1 : 0);
    return object;
}

void gobjectType::listUndefined(gstr& text, bool library) const
{
    if (sharesTable_ || (library && !libraryTable_))
        return;
    jhashDatabaseTable& table = library ? *libraryTable_ : *stationTable_;
    gstr displayName;
    displayName.loadString(displayNameId_);
    jhashIterator it(table);
    jhashObject* entry = nullptr;
    while (it.get(entry)) {
        auto* object = static_cast<gtitledObject*>(static_cast<jhashDatabaseObject*>(entry));
        if (object->isDefined()) {
            object->listUndefinedReferences(text);
            continue;
        }
        text.appendFormat(20216, displayName, object->getTag());
    }
}

void installObjectType(gobjectType& type)
{
    // Only the address is handed over, so the type has to outlive its use through the registry.
    if (!registry().insert(&type))
        throw gfault("object type installed twice in installObjectType()");
}

const jhashObjectTypeTable& objectTypeRegistry()
{
    const jhashObjectTypeTable& table = registry();
    if (table.count() == 0)
        throw gfault("no object type installed in objectTypeRegistry()");
    return table;
}

void listUndefinedObjects(gstr& text, bool library)
{
    forEachTableType([&](const gobjectType& type) { type.listUndefined(text, library); });
}

// An empty station gives true here and false in holdsDriverObjects(). One with a DRIVER and a PORT
// gives false here and true there.
bool holdsOnlyDriverObjects()
{
    bool only = true;
    forEachTableType([&](const gobjectType& type) {
        if (!type.allowedInLibrary() && type.stationTable().count() > 0)
            only = false;
    });
    return only;
}

bool holdsDriverObjects()
{
    bool any = false;
    forEachTableType([&](const gobjectType& type) {
        if (type.allowedInLibrary() && type.stationTable().count() > 0)
            any = true;
    });
    return any;
}
