#pragma once

#include "foundation/gstr.h"
#include "g2driver/model/g2sourceKinds.h"
#include "store/gstorable.h"

#include <cstdint>
#include <memory>

class g2driver;
class g2driverCommand;
class g2driverDataObject;
class g2driverParameterTable;
class g2driverProgram;
class gusesList;
template <class E>
class jhashTypedDatabaseTable;

// The tables of the driver a source is copied into: the Edit Device Driver
// dialog's working tables, or another driver's own. The copy refers to the
// commands, data objects and programs of these tables by name (placeholders
// when a name is absent).
struct g2driverSourceTables {
    jhashTypedDatabaseTable<g2driverCommand>& commands;
    jhashTypedDatabaseTable<g2driverDataObject>& dataObjects;
    jhashTypedDatabaseTable<g2driverProgram>& programs;
};

// How a G2 data object obtains its value: its block SOURCE <kind> ... END
// inside the OBJECT block. Seventeen kinds (the kind keyword follows
// SOURCE), each one row of g2driver/model/g2sourceKinds.h that says its
// keyword, name and the value kinds of data objects it serves. The data object owns its source; the source's references to
// commands, response data names, programs, parameters and other data
// objects are linked through the data object's source uses list
// (collectUses), so that none of them can be deleted while the source
// names it.
class g2driverDataSource : public gstorable {
public:
    g2driverDataSource() = default;
    g2driverDataSource& operator=(const g2driverDataSource&) = delete;
    ~g2driverDataSource() override;

    // The factory for the value of a SOURCE line: the kind keyword (and, for
    // LIMIT only, its argument); null for an unknown keyword, a kind that
    // does not accept the object's value kind, a kind offered only where
    // multiple sources are allowed when they are not, or anything else
    // after the keyword. The new source has its owner and
    // the object's driver.
    static std::unique_ptr<g2driverDataSource> create(const gstr& value, g2driverDataObject& object,
                                                      bool allowMultiple);

    // "SOURCE" and the kind keyword.
    void writeHeader(CObjectFile& file, int indent) const override;

    // The rest of the SOURCE line after the kind keyword, whose item status
    // (1 end, 2 a comma follows) is given: 1 accepts the line. Only LIMIT
    // takes text after its keyword.
    virtual int parseHeaderArguments(int itemStatus, const char* rest);
    // By default, the value kind of the kind's row (any for 0).
    virtual bool acceptsValueKind(int32_t kind) const;
    // A deep copy for another data object, referring to the given tables.
    virtual std::unique_ptr<g2driverDataSource> clone(const g2driverSourceTables& tables) const = 0;
    // The kind's code (g2sourcePane).
    virtual int getPaneType() const = 0;
    // The kind's display name, read from the string table once.
    const gstr& getKindName() const;
    // One line saying where the value comes from.
    virtual gstr describe() const = 0;
    // Whether the value is read with the greater-than and less-than marks
    // of a text number format.
    virtual bool hasGreaterLessSymbols() const;
    virtual void setOwner(g2driverDataObject* owner, g2driverParameterTable& parameters);
    // The data object moved to another driver: its references are looked up
    // again there by name.
    virtual void bindDriver(g2driver* driver);
    // Links everything the source refers to into the uses list.
    virtual void collectUses(gusesList& uses);
    // After the driver's whole block was read.
    virtual void resolveReferences();

    g2driverDataObject* getOwner() const noexcept { return owner_; }
    // The owner's driver, or null.
    g2driver* getDriver() const;
    // The owner's value kind, 0 without an owner.
    int32_t ownerKind() const;

protected:
    g2driverDataSource(const g2driverDataSource&) = default;

private:
    g2driverDataObject* owner_ = nullptr;
};
