/*
 * Lets one data object draw on several sources by forwarding owner, driver, use collection and
 * reference resolution to each member in list order. The list owns its members, and a file load
 * appends one for each SOURCE line.
 */
#include "g2driver/model/g2driverMultipleSource.h"

#include "g2driver/model/g2driverDataObject.h"
#include "store/gkeyword.h"
#include "store/keywordLines.h"

namespace {

constexpr int sourcesText = 20065;

} // namespace

std::unique_ptr<g2driverDataSource> g2driverMultipleSource::clone(const g2driverSourceTables& tables) const
{
    // Members are cloned with the same tables, so the copy shares no member object with this one;
    // the owner is not passed on here.
    auto copy = std::make_unique<g2driverMultipleSource>();
    for (const auto& member : members_)
        copy->members_.push_back(member->clone(tables));
    copy->autoMask_ = autoMask_;
    return copy;
}

gstr g2driverMultipleSource::describe() const
{
    // A single member speaks for itself; an empty list takes the counted form, with 0.
    if (members_.size() == 1)
        return members_.front()->describe();
    gstr text;
    text.format(sourcesText, static_cast<uint32_t>(members_.size()));
    return text;
}

bool g2driverMultipleSource::hasGreaterLessSymbols() const
{
    for (const auto& member : members_) {
        if (member->hasGreaterLessSymbols())
            return true;
    }
    return false;
}

void g2driverMultipleSource::setOwner(g2driverDataObject* owner, g2driverParameterTable& parameters)
{
    // Reaches only the members present at the time of the call.
    g2driverDataSource::setOwner(owner, parameters);
    for (const auto& member : members_)
        member->setOwner(owner, parameters);
}

void g2driverMultipleSource::bindDriver(g2driver* driver)
{
    for (const auto& member : members_)
        member->bindDriver(driver);
}

void g2driverMultipleSource::collectUses(gusesList& uses)
{
    for (const auto& member : members_)
        member->collectUses(uses);
}

void g2driverMultipleSource::resolveReferences()
{
    for (const auto& member : members_)
        member->resolveReferences();
}

void g2driverMultipleSource::writeFields(CObjectFile& file, int indent) const
{
    // Only ALL is written; a missing line loads back as SINGLE through afterLoad.
    if (autoMask_ == 1)
        writeKeywordLine(file, indent, kw::AUTO_MASK, kw::ALL);
    for (const auto& member : members_)
        member->writeEmbedded(file, indent);
}

gloadStatus g2driverMultipleSource::loadField(int token, gstr& value)
{
    if (token == kw::AUTO_MASK)
        return loadBooleanKeyword(value, autoMask_, kw::ALL, kw::SINGLE);
    if (token == kw::SOURCE)
        return loadMember(value);
    return g2driverDataSource::loadField(token, value);
}

gloadStatus g2driverMultipleSource::loadMember(const gstr& value)
{
    // create needs the owner by reference, so the owner must be set before the member lines are
    // loaded.
    g2driverDataObject* owner = getOwner();
    if (!owner)
        return gload::invalidValue;
    std::unique_ptr<g2driverDataSource> member = create(value, *owner, false);
    if (!member)
        return gload::invalidValue;
    // The member joins the list before its own lines are read, so the raw pointer given to
    // loadEmbeddedObject refers to an object the list already owns. Later growth of the vector
    // moves the unique_ptr, not the member.
    members_.push_back(std::move(member));
    loadEmbeddedObject(members_.back().get());
    return gload::accepted;
}

void g2driverMultipleSource::afterLoad()
{
    if (autoMask_ == -1)
        autoMask_ = 0;
}
