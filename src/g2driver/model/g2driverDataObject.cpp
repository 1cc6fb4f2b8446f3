/*
 * Holds a named driver value with its kind, parameters, value names and source, and moves it
 * between file, driver and editor. The source refers to other objects, and the list of those uses
 * is collected again after each step that can change what it refers to. The header must be read
 * before the fields, because the kind decides which fields are accepted. After loading,
 * resolveSource links the source once the names it needs can be found. An edited copy is taken
 * over by assignFrom and then needs setDriver to bind its source.
 */
#include "g2driver/model/g2driverDataObject.h"

#include "foundation/valueParsers.h"
#include "g2driver/model/g2driver.h"
#include "g2driver/model/g2driverFieldReaders.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"

#include <climits>

namespace {

constexpr int objectAlone = 20069;
constexpr int objectInDriver = 20070;
constexpr int parameterInObject = 20071;

} // namespace

g2driverDataObject::~g2driverDataObject() = default;

bool g2driverDataObject::acceptOutsideUser() noexcept
{
    // A loaded object that is not internal accepts without a change. One not loaded yet goes from
    // -1 to -2, which later makes loadInternal refuse INTERNAL YES.
    if (internal_ == 1)
        return false;
    if (internal_ == notLoaded)
        internal_ = usedFromOutside;
    return true;
}

const gstr& g2driverDataObject::valueName(uint32_t value) const
{
    // Static, so that the returned reference stays valid when the value has no name.
    static const gstr none("");
    auto it = valueNames_.find(value);
    return it == valueNames_.end() ? none : it->second;
}

void g2driverDataObject::setDriver(g2driver* driver)
{
    // The same driver does no work, so code that needs the source bound again must set driver_ to
    // null first, as assignFrom does.
    if (driver == driver_)
        return;
    driver_ = driver;
    if (!source_)
        return;
    // Binding comes before relinking, so that the uses are collected from the references in the
    // new driver.
    source_->bindDriver(driver);
    relinkSource();
}

void g2driverDataObject::setSource(std::unique_ptr<g2driverDataSource> source)
{
    // The old uses are dropped before the source they were collected from is destroyed.
    sourceUses_.clear();
    source_ = std::move(source);
    if (!source_)
        return;
    // The source learns its owner and parameter table before its uses are collected.
    source_->setOwner(this, parameters_);
    relinkSource();
}

void g2driverDataObject::resolveSource()
{
    if (!source_)
        return;
    source_->resolveReferences();
    relinkSource();
}

void g2driverDataObject::relinkSource()
{
    // Clearing first keeps repeated calls from adding the same uses twice.
    sourceUses_.clear();
    if (source_)
        source_->collectUses(sourceUses_);
}

bool g2driverDataObject::isUnused() const { return usedBy_[0].isUnused() && usedBy_[1].isUnused(); }

void g2driverDataObject::describeUsers(gstr& text) const
{
    usedBy_[0].describeUsers(text);
    usedBy_[1].describeUsers(text);
}

void g2driverDataObject::copyFrom(g2driverDataObject& source, const g2driverSourceTables& tables, bool copyUsers)
{
    driver_ = nullptr;
    parameters_.copyFrom(source.parameters_, copyUsers);
    typeCode_ = source.typeCode_;
    internal_ = source.internal_;
    valueNames_ = source.valueNames_;
    elements_ = source.elements_;
    // The parameters were copied above because setSource hands this object's table to the cloned
    // source.
    setSource(source.source_ ? source.source_->clone(tables) : nullptr);
    if (!copyUsers)
        return;
    usedBy_[0].makeAliasOf(source.usedBy_[0]);
    usedBy_[1].makeAliasOf(source.usedBy_[1]);
}

// The taken source still names the edited copy's tables: the object counts
// as bound to no driver, so that the caller's setDriver binds the source,
// even when a reference from another object has set the driver meanwhile.
void g2driverDataObject::assignFrom(g2driverDataObject& edited)
{
    driver_ = nullptr;
    parameters_.assignFrom(edited.parameters_);
    typeCode_ = edited.typeCode_;
    internal_ = edited.internal_;
    valueNames_ = edited.valueNames_;
    elements_ = edited.elements_;
    // The edited object gives up its uses before its source moves away, so it does not go on
    // referring through a source it no longer has.
    edited.sourceUses_.clear();
    setSource(std::move(edited.source_));
}

void g2driverDataObject::reset()
{
    // The users are left alone, so they keep pointing at this object while it is undefined. For
    // the same reason the parameters are undefined and not deleted.
    driver_ = nullptr;
    typeCode_ = 0;
    kindsTaken_ = ~0u;
    internal_ = notLoaded;
    valueNames_.clear();
    elements_ = 0;
    sourceUses_.clear();
    source_.reset();
    parameters_.undefineAll();
    setDefined(0);
}

void g2driverDataObject::listUndefinedReferences(gstr& out) const
{
    gstr description;
    description.format(parameterInObject, getName(), driver_ ? driver_->getTitle(true) : gstr(""));
    parameters_.listUndefined(description, out);
}

void g2driverDataObject::describeReferrer(gstr& text) const
{
    gstr line;
    if (driver_)
        line.format(objectInDriver, getName(), driver_->getTitle(true));
    else
        line.format(objectAlone, getName());
    text.append(line);
}

int g2driverDataObject::readKind(const char* text)
{
    int token = -1;
    const int result = parseKeywordItem(text, token);
    const int32_t kind = g2valueKind::fromKeyword(token);
    // A failed read leaves the kind as it was; otherwise the parse result goes back, so the caller
    // can tell whether more text follows.
    if (result == itemResult::error || kind == g2valueKind::untyped)
        return itemResult::error;
    typeCode_ = kind;
    return result;
}

void g2driverDataObject::writeHeader(CObjectFile& file, int indent) const
{
    gkeyword::byToken(kw::OBJECT).writeKey(file, indent);
    writeStringValue(file, getName(), 2);
    // A kind code that has no keyword is written as BISTATE.
    gkeyword::byToken(g2valueKind::keywordOf(typeCode_) < 0 ? kw::BISTATE : g2valueKind::keywordOf(typeCode_))
        .writeValue(file, 1);
}

void g2driverDataObject::writeFields(CObjectFile& file, int indent) const
{
    parameters_.writeLines(file, indent);
    if (internal_ == 1)
        writeKeywordLine(file, indent, kw::INTERNAL, kw::YES);
    // Names are written for the digital kind alone, as loadField takes VALUE_NAME for no other.
    // The map puts them in ascending order of value.
    if (typeCode_ == g2valueKind::digital) {
        for (const auto& [number, name] : valueNames_) {
            gkeyword::byToken(kw::VALUE_NAME).writeKey(file, indent);
            file.writeUnsigned(number, 2);
            writeStringValue(file, name, 1);
        }
    }
    // Counts 0 and 1 are left out, because afterLoad makes a missing count 1.
    if (typeCode_ == g2valueKind::analog && elements_ != 1 && elements_ != 0)
        writeIntLine(file, indent, kw::ELEMENTS, elements_);
    if (source_)
        source_->writeEmbedded(file, indent);
}

gloadStatus g2driverDataObject::loadField(int token, gstr& value)
{
    switch (token) {
    case kw::ELEMENTS:
        // For another kind the token falls through to the base class, like a token this block does
        // not handle. The same goes for VALUE_NAME below.
        if (typeCode_ != g2valueKind::analog)
            break;
        return readCount(value, elements_, 0, 1, INT_MAX);
    case kw::INTERNAL: return loadInternal(value);
    case kw::PARAMETER: return parameters_.readLine(value, g2parameterScope::command, 0);
    case kw::SOURCE: return loadSource(value);
    case kw::VALUE_NAME:
        if (typeCode_ != g2valueKind::digital)
            break;
        return loadValueName(value);
    default: break;
    }
    return gstorable::loadField(token, value);
}

gloadStatus g2driverDataObject::loadInternal(const gstr& value)
{
    // 0 and 1 mean that the line was read before; both negative states still allow it.
    if (internal_ == 0 || internal_ == 1)
        return gload::alreadyLoaded;
    int token = -1;
    if (parseKeywordItem(value.data(), token) != itemResult::end || (token != kw::YES && token != kw::NO))
        return gload::invalidValue;
    // Example: an outside reference has turned -1 into -2, so YES is refused here, while NO sets 0
    // and keeps that user valid.
    if (token == kw::YES && internal_ == usedFromOutside)
        return gload::invalidValue;
    internal_ = token == kw::YES ? 1 : 0;
    return gload::accepted;
}

gloadStatus g2driverDataObject::loadSource(const gstr& value)
{
    if (source_)
        return gload::alreadyLoaded;
    // The source is stored without setSource, so no uses are collected yet; resolveSource does
    // that after the driver's block has been read.
    source_ = g2driverDataSource::create(value, *this, true);
    if (!source_)
        return gload::invalidValue;
    loadEmbeddedObject(source_.get());
    return gload::accepted;
}

gloadStatus g2driverDataObject::loadValueName(const gstr& value)
{
    uint32_t number = 0;
    const char* next = nullptr;
    gstr name;
    if (parseUnsignedItem(value.data(), number, next) != itemResult::comma || !name.parseValue(next))
        return gload::invalidValue;
    // try_emplace keeps the first name: a second line for value 3 changes nothing and is reported
    // as already loaded.
    if (!valueNames_.try_emplace(number, std::move(name)).second)
        return gload::alreadyLoaded;
    return gload::accepted;
}

void g2driverDataObject::afterLoad()
{
    // Covers both -1 and -2: without an INTERNAL line the object is open to outside users.
    if (internal_ < 0)
        internal_ = 0;
    if (elements_ == 0)
        elements_ = 1;
    setDefined(1);
}
