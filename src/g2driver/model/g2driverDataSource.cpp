/*
 * Builds a data source from the value of a SOURCE line and supplies the default behaviour that the
 * kinds override. The row found in the kind table drives it all: it makes the object, gives the
 * keyword for writing back, the name's string id and the value kind served. In create, the owner
 * and driver are set before the rest of the line is parsed, so an override of parseHeaderArguments
 * can already use them.
 */
#include "g2driver/model/g2driverDataSource.h"

#include "g2driver/model/g2driverDataObject.h"
#include "resources/stringTable.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"

#include <iterator>

namespace {

// The copy of the text of a string-table id kept for the program's life.
const gstr& kindNameText(int id)
{
    // One text per kind.
    static gstr texts[g2sourcePane::last];
    // Id 0 marks a free slot. Slots fill from the front, so the first free one ends the search and
    // takes the new id; later calls return the stored text without loading it again. With all
    // slots taken by other ids, the empty text is returned.
    static int ids[g2sourcePane::last] = {};
    for (size_t i = 0; i < std::size(ids); ++i) {
        if (ids[i] == id)
            return texts[i];
        if (ids[i] == 0) {
            ids[i] = id;
            texts[i].loadString(id);
            return texts[i];
        }
    }
    static gstr none("");
    return none;
}

} // namespace

g2driverDataSource::~g2driverDataSource() = default;

std::unique_ptr<g2driverDataSource> g2driverDataSource::create(const gstr& value, g2driverDataObject& object,
                                                               bool allowMultiple)
{
    int token = -1;
    const char* rest = nullptr;
    const int status = parseKeywordItem(value.data(), token, rest);
    if (status == 0)
        return nullptr;
    const g2sourceKind* kind = findG2SourceKeyword(token);
    if (!kind || (kind->offer == g2sourceOffer::whereMultipleAllowed && !allowMultiple))
        return nullptr;
    std::unique_ptr<g2driverDataSource> source = kind->make();
    if (!source->acceptsValueKind(object.getTypeCode()))
        return nullptr;
    source->setOwner(&object, object.parameters());
    source->bindDriver(object.getDriver());
    // The default hands the item status back, so a bare keyword (1) passes and a keyword followed
    // by a comma (2) is rejected.
    if (source->parseHeaderArguments(status, rest) != 1)
        return nullptr;
    return source;
}

void g2driverDataSource::writeHeader(CObjectFile& file, int indent) const
{
    gkeyword::byToken(kw::SOURCE).writeKey(file, indent);
    gkeyword::byToken(g2sourceKindOf(getPaneType()).keyword).writeValue(file, 1);
}

int g2driverDataSource::parseHeaderArguments(int itemStatus, const char*) { return itemStatus; }

bool g2driverDataSource::acceptsValueKind(int32_t kind) const
{
    // A row value of 0 serves every kind; otherwise the kinds must be equal.
    const int32_t served = g2sourceKindOf(getPaneType()).valueKind;
    return served == 0 || served == kind;
}

const gstr& g2driverDataSource::getKindName() const { return kindNameText(g2sourceKindOf(getPaneType()).nameId); }

bool g2driverDataSource::hasGreaterLessSymbols() const { return false; }

void g2driverDataSource::setOwner(g2driverDataObject* owner, g2driverParameterTable&) { owner_ = owner; }

void g2driverDataSource::bindDriver(g2driver*) {}

void g2driverDataSource::collectUses(gusesList&) {}

void g2driverDataSource::resolveReferences() {}

g2driver* g2driverDataSource::getDriver() const { return owner_ ? owner_->getDriver() : nullptr; }

int32_t g2driverDataSource::ownerKind() const { return owner_ ? owner_->getTypeCode() : 0; }
