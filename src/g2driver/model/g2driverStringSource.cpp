/*
 * Loads, writes and copies two sources in which the second extends the first: a string cut from
 * command data, and the same string checked against a list of allowed patterns. A keyword travels
 * from the most derived class down to the base until one of them knows it, and completeness is
 * checked through the same chain.
 */
#include "g2driver/model/g2driverStringSource.h"

#include "foundation/valueParsers.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"

g2driverStringSource::g2driverStringSource(const g2driverStringSource& other, const g2driverSourceTables& tables)
    : g2driverCommandDataSource(other, tables), match_(other.match_)
{
}

std::unique_ptr<g2driverDataSource> g2driverStringSource::clone(const g2driverSourceTables& tables) const
{
    return std::unique_ptr<g2driverDataSource>(new g2driverStringSource(*this, tables));
}

void g2driverStringSource::writeFields(CObjectFile& file, int indent) const
{
    g2driverCommandDataSource::writeFields(file, indent);
    match_.write(file, indent);
}

gloadStatus g2driverStringSource::loadField(int token, gstr& value)
{
    gloadStatus status = match_.readKeyword(token, value);
    // Just an unknown keyword goes on to the base class; a keyword that the match knows but whose
    // value it refuses ends here with that error.
    if (status != gload::unknownKeyword)
        return status;
    return g2driverCommandDataSource::loadField(token, value);
}

bool g2driverStringSource::isComplete() const
{
    return g2driverCommandDataSource::isComplete() && match_.pattern().isSet();
}

g2driverFilterSource::g2driverFilterSource(const g2driverFilterSource& other, const g2driverSourceTables& tables)
    : g2driverStringSource(other, tables), allowed_(other.allowed_)
{
}

// Overridden again so that a filter copied through a base pointer keeps its allowed patterns
// instead of becoming a plain string source.
std::unique_ptr<g2driverDataSource> g2driverFilterSource::clone(const g2driverSourceTables& tables) const
{
    return std::unique_ptr<g2driverDataSource>(new g2driverFilterSource(*this, tables));
}

void g2driverFilterSource::writeFields(CObjectFile& file, int indent) const
{
    g2driverStringSource::writeFields(file, indent);
    for (const gregexp& pattern : allowed_) {
        gkeyword::byToken(kw::ALLOW).writeKey(file, indent);
        pattern.write(file, 1);
    }
}

gloadStatus g2driverFilterSource::loadField(int token, gstr& value)
{
    if (token != kw::ALLOW)
        return g2driverStringSource::loadField(token, value);
    // Parsed into a local first, so a bad line leaves the list as it was. Repeated lines add up,
    // in file order.
    gregexp pattern(false);
    if (pattern.parse(value.data(), false, false) != itemResult::end)
        return gload::invalidValue;
    allowed_.push_back(std::move(pattern));
    return gload::accepted;
}

bool g2driverFilterSource::isComplete() const
{
    return g2driverStringSource::isComplete() && !allowed_.empty();
}
