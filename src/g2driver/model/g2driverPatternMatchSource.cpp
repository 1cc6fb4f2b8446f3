/*
 * Adds a pattern and an invert flag to a data object derived from another object, and carries them
 * through loading, writing and cloning. Each step combines the base class's work with the two
 * fields, and lines not recognised here go on to the base. The matching itself is not done here.
 */
#include "g2driver/model/g2driverPatternMatchSource.h"

#include "foundation/valueParsers.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"
#include "store/keywordLines.h"

g2driverPatternMatchSource::g2driverPatternMatchSource(const g2driverPatternMatchSource& other,
                                                       const g2driverSourceTables& tables)
    : g2driverDerivedDataSource(other, tables), pattern_(other.pattern_), invert_(other.invert_)
{
}

std::unique_ptr<g2driverDataSource> g2driverPatternMatchSource::clone(const g2driverSourceTables& tables) const
{
    return std::unique_ptr<g2driverDataSource>(new g2driverPatternMatchSource(*this, tables));
}

void g2driverPatternMatchSource::writeFields(CObjectFile& file, int indent) const
{
    g2driverDerivedDataSource::writeFields(file, indent);
    // An unset pattern writes no line, so after reloading the source is again incomplete instead
    // of holding an empty pattern.
    if (pattern_.isSet()) {
        gkeyword::byToken(kw::PATTERN).writeKey(file, indent);
        pattern_.write(file, 1);
    }
    if (invert_ == 1)
        writeKeywordLine(file, indent, kw::INVERT, kw::YES);
}

gloadStatus g2driverPatternMatchSource::loadField(int token, gstr& value)
{
    if (token == kw::INVERT)
        return loadBooleanKeyword(value, invert_, kw::YES, kw::NO);
    if (token != kw::PATTERN)
        return g2driverDerivedDataSource::loadField(token, value);
    if (pattern_.isSet())
        return gload::alreadyLoaded;
    // The pattern must be the last item of its line; anything behind it is refused.
    return pattern_.parse(value.data(), false, false) == itemResult::end ? gload::accepted : gload::invalidValue;
}

void g2driverPatternMatchSource::afterLoad()
{
    g2driverDerivedDataSource::afterLoad();
    // No INVERT line was read, which means not inverted.
    if (invert_ == -1)
        invert_ = 0;
    // Kind 4 is string, the kind of value a pattern can be matched against.
    requireObjectKind(4);
}

bool g2driverPatternMatchSource::isComplete() const
{
    return g2driverDerivedDataSource::isComplete() && pattern_.isSet();
}
