/*
 * Keeps a data object chosen by name together with the values for its parameters. bindDriver or
 * bindTable sets the table where names are looked up, and one of them has to come before an OBJECT
 * line is loaded, which is otherwise refused. When the lines are in, afterLoad compares the values
 * with the object's parameters and drops the object on a mismatch, which makes isComplete false.
 */
#include "g2driver/model/gdataObjectRef.h"

#include "foundation/jhashIterator.h"
#include "g2driver/model/g2driver.h"
#include "g2driver/model/g2driverDataObject.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"

gdataObjectRef::gdataObjectRef(const gdataObjectRef& other, dataObjectTable& table)
    : gstorable(other), header_(other.header_), internalAllowed_(other.internalAllowed_), table_(&table)
{
    // Looking the object up by name makes the copy point into the new table. driver_ stays null,
    // so loading goes through table_ until bindDriver is called.
    if (other.object_)
        object_ = table.reference(other.object_->getName());
    g2driverParameterValue::copyAll(other.values_, values_);
}

// The copy shares the driver, table and object pointers but gets its own copies of the values.
gdataObjectRef::gdataObjectRef(const gdataObjectRef& other)
    : gstorable(other), header_(other.header_), internalAllowed_(other.internalAllowed_), driver_(other.driver_),
      table_(other.table_), object_(other.object_)
{
    g2driverParameterValue::copyAll(other.values_, values_);
}

gdataObjectRef::~gdataObjectRef() = default;

void gdataObjectRef::bindDriver(g2driver* driver)
{
    driver_ = driver;
    table_ = driver ? &driver->dataObjects() : nullptr;
    // With a null driver the object pointer is kept as it was, although no table is bound any
    // more.
    if (object_ && driver)
        object_ = driver->referenceDataObject(object_->getName());
}

void gdataObjectRef::bindTable(dataObjectTable* table)
{
    // The driver is cleared because loadObject prefers it over table_ and would otherwise look
    // names up in the wrong place.
    driver_ = nullptr;
    table_ = table;
    if (object_ && table)
        object_ = table->reference(object_->getName());
}

void gdataObjectRef::copyValues(const g2driverParameterValueTable& table)
{
    // The source must not be values_ itself, which is emptied before the copying.
    values_.deleteAll();
    g2driverParameterValue::copyAll(table, values_);
}

int gdataObjectRef::replaceInValues(const gstrSlice& find, const gstrSlice& replacement, bool matchCase,
                                    bool wholeWord)
{
    int count = 0;
    jhashTypedIterator<g2driverParameterValue> it(values_);
    g2driverParameterValue* value = nullptr;
    while (it.get(value))
        count += value->replace(find, replacement, matchCase, wholeWord);
    return count;
}

// Dereferences object_ for each value, so both callers check it first.
void gdataObjectRef::addParameterUses(gusesList& uses)
{
    jhashTypedIterator<g2driverParameterValue> it(values_);
    g2driverParameterValue* value = nullptr;
    while (it.get(value))
        uses.add(object_->parameters().reference(value->getName())->usedBy(2));
}

void gdataObjectRef::collectUses(gusesList& uses)
{
    if (!object_)
        return;
    uses.add(object_->usedBy(1));
    addParameterUses(uses);
}

void gdataObjectRef::collectUsesWithinDriver(gusesList& uses)
{
    if (!object_)
        return;
    uses.add(object_->usedBy(0));
    addParameterUses(uses);
}

gstr gdataObjectRef::describe() const
{
    gstr text("");
    if (!object_)
        return text;
    text.assign(object_->getName());
    g2driverParameterValue::describeList(text, object_->parameters().ordered(), values_);
    return text;
}

void gdataObjectRef::writeHeader(CObjectFile& file, int indent) const
{
    if (header_ < 0)
        return;
    gkeyword::byToken(header_).writeIndented(file, indent);
    file.newLine();
}

void gdataObjectRef::writeFields(CObjectFile& file, int indent) const
{
    if (object_) {
        gkeyword::byToken(kw::OBJECT).writeKey(file, indent);
        writeStringValue(file, object_->getName(), 1);
    }
    jhashTypedIterator<g2driverParameterValue> it(values_);
    g2driverParameterValue* value = nullptr;
    while (it.get(value)) {
        gkeyword::byToken(kw::PARAMETER).writeKey(file, indent);
        value->write(file, 1);
    }
}

gloadStatus gdataObjectRef::loadField(int token, gstr& value)
{
    if (token == kw::OBJECT)
        return loadObject(value);
    if (token == kw::PARAMETER)
        return g2driverParameterValue::loadLine(values_, value);
    return gstorable::loadField(token, value);
}

gloadStatus gdataObjectRef::loadObject(const gstr& value)
{
    if (object_)
        return gload::alreadyLoaded;
    gstr name;
    // Testing table_ covers both lookups below, since bindDriver sets it whenever it sets a
    // driver.
    if (!name.parseValue(value.data()) || name.isEmpty() || !table_)
        return gload::invalidValue;
    g2driverDataObject* object = driver_ ? driver_->referenceDataObject(name) : table_->reference(name);
    // The object itself decides whether it takes an outside user, so it is looked up before the
    // check. After a refusal object_ stays unset, and a later OBJECT line can still be accepted.
    if (!internalAllowed_ && !object->acceptOutsideUser())
        return gload::invalidValue;
    object_ = object;
    return gload::accepted;
}

void gdataObjectRef::afterLoad()
{
    if (!object_)
        return;
    jhashTypedIterator<g2driverParameterValue> it(values_);
    g2driverParameterValue* value = nullptr;
    while (it.get(value)) {
        // This check waits for the end of loading because PARAMETER lines may precede OBJECT. The
        // first mismatch drops the object but leaves the values in place.
        if (!object_->parameters().reference(value->getName())->acceptKind(value->getKind())) {
            object_ = nullptr;
            return;
        }
    }
}
