/*
 * Keeps a digital value's recipe as a list of bit sections, each with its own command data
 * reference, integer format, masks and rotate parameters. The collection owns the sections and
 * passes on to each of them the calls for binding, resolving and collecting uses. Each section
 * points back to its collection and reaches the data object through it, so the owner has to be set
 * before a section's parameter lines are loaded. A clone takes its command references from the
 * given tables, and its parameters are bound later by setOwner.
 */
#include "g2driver/model/g2driverBitCollectionSource.h"

#include "foundation/valueParsers.h"
#include "g2driver/model/g2driverDataObject.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"

// The reference is built on this new item rather than copied from the other, so that it belongs to
// the copy; copyFrom then takes over its settings. The owner stays null until addSection sets it.
gbitSectionItem::gbitSectionItem(const gbitSectionItem& other, jhashTypedDatabaseTable<g2driverCommand>& commands)
    : gstorable(other), gcommandDataRefOwner(), reference_(*this), format_(other.format_), masks_(other.masks_),
      rotate_(other.rotate_)
{
    reference_.copyFrom(other.reference_, commands);
}

// Null while the section has no collection; loadRotateParameter then refuses its line.
g2driverDataObject* gbitSectionItem::getDataObject() const { return owner_ ? owner_->getOwner() : nullptr; }

void gbitSectionItem::rebind(g2driverParameterTable& parameters)
{
    reference_.rebindOffsetParameters(parameters);
    for (goffsetParameter& parameter : rotate_)
        parameter.rebindParameter(parameters);
}

void gbitSectionItem::collectUses(gusesList& uses)
{
    reference_.collectUses(uses);
    for (const goffsetParameter& parameter : rotate_)
        parameter.addReferences(uses);
}

void gbitSectionItem::writeHeader(CObjectFile& file, int indent) const { writeSectionHeader(file, indent); }

void gbitSectionItem::writeFields(CObjectFile& file, int indent) const
{
    reference_.writeFields(file, indent);
    masks_.write(file, indent);
    format_.write(file, indent);
    for (const goffsetParameter& parameter : rotate_) {
        gkeyword::byToken(kw::ROTATE_PARAM).writeKey(file, indent);
        parameter.write(file, 1);
    }
}

gloadStatus gbitSectionItem::loadField(int token, gstr& value)
{
    if (token == kw::ROTATE_PARAM)
        return loadRotateParameter(value);
    // The next reader is asked only while the answer is unknownKeyword. Any other status, an error
    // included, ends the search, so a bad value is not offered to another reader.
    gloadStatus status = format_.readKeyword(token, value, false);
    if (status == gload::unknownKeyword)
        status = masks_.loadField(token, value);
    if (status == gload::unknownKeyword)
        status = reference_.loadField(token, value);
    return status == gload::unknownKeyword ? gstorable::loadField(token, value) : status;
}

// The parameter is appended before it is read, so a refused line leaves it
// in the list; the load fails as a whole.
gloadStatus gbitSectionItem::loadRotateParameter(const gstr& value)
{
    g2driverDataObject* object = getDataObject();
    if (!object)
        return gload::invalidValue;
    rotate_.emplace_back();
    const char* cursor = nullptr;
    if (rotate_.back().parse(*object, value.data(), cursor) != itemResult::end)
        return gload::invalidValue;
    return gload::accepted;
}

void gbitSectionItem::afterLoad()
{
    masks_.afterLoad();
    reference_.afterLoad();
    format_.afterLoad();
}

bool gbitSectionItem::isComplete() const
{
    // An AND mask of 0 would let no bit of the number through, so such a section does not count as
    // complete.
    return masks_.andMask != 0 && reference_.isComplete() && format_.isValid();
}

void g2driverBitCollectionSource::addSection(std::unique_ptr<gbitSectionItem> section)
{
    // The owner is set here so that getDataObject works for a section as soon as it is in the
    // list.
    section->setOwner(this);
    fields_.sections().push_back(std::move(section));
}

std::unique_ptr<g2driverDataSource> g2driverBitCollectionSource::clone(const g2driverSourceTables& tables) const
{
    // The copy starts from a default source, and only the XOR mask, the value map and the sections
    // are carried over. It has no data object until setOwner is called.
    auto copy = std::make_unique<g2driverBitCollectionSource>();
    copy->fields_.setXorMask(fields_.getXorMask());
    copy->fields_.valueMap() = fields_.valueMap();
    for (const auto& section : fields_.sections())
        copy->addSection(std::make_unique<gbitSectionItem>(*section, tables.commands));
    return copy;
}

gstr g2driverBitCollectionSource::describe() const
{
    // The single section is described by its own command data. Any other count, 0 included, gives
    // the text with the number, so three sections pass 3 to it.
    if (fields_.sections().size() == 1)
        return fields_.sections().front()->reference().describe();
    gstr text;
    text.format(20035, static_cast<uint32_t>(fields_.sections().size()));
    return text;
}

void g2driverBitCollectionSource::setOwner(g2driverDataObject* owner, g2driverParameterTable& parameters)
{
    // The sections follow the base class, each looking up its offset and rotate parameters in the
    // new table.
    g2driverDataSource::setOwner(owner, parameters);
    for (auto& section : fields_.sections())
        section->rebind(parameters);
}

void g2driverBitCollectionSource::bindDriver(g2driver* driver)
{
    for (auto& section : fields_.sections())
        section->reference().bindDriver(driver);
}

void g2driverBitCollectionSource::collectUses(gusesList& uses)
{
    for (auto& section : fields_.sections())
        section->collectUses(uses);
}

void g2driverBitCollectionSource::resolveReferences()
{
    for (auto& section : fields_.sections())
        section->reference().resolveReferences();
}

void g2driverBitCollectionSource::writeFields(CObjectFile& file, int indent) const { fields_.write(file, indent); }

gloadStatus g2driverBitCollectionSource::loadField(int token, gstr& value)
{
    // The callback makes the section for the collection's reader. It sets the owner before handing
    // the section over, since a ROTATE_PARAM line inside the block needs the data object.
    gloadStatus status = fields_.loadField(token, value, *this, [this] {
        auto section = std::make_unique<gbitSectionItem>();
        section->setOwner(this);
        return section;
    });
    return status == gload::unknownKeyword ? g2driverDataSource::loadField(token, value) : status;
}
