/*
 * Keeps a list of patterns beside the shared location. Each accepted ALLOW or ALLOW2 line appends
 * one, writing follows the list order, and a source with an empty list is incomplete.
 */
#include "registers/sources/gsourceLegacyFilter.h"

#include "foundation/valueParsers.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"

std::unique_ptr<gregisterSource> gsourceLegacyFilter::clone(gregisterSupplement& owner) const
{
    auto copy = std::make_unique<gsourceLegacyFilter>(owner, *this);
    // Patterns A, B, C become C, B, A here, so a clone of a clone has the first order again.
    copy->allowed_.assign(allowed_.rbegin(), allowed_.rend());
    return copy;
}

// Patterns read from the older ALLOW lines are written back as ALLOW2,
// which reads braces the current way: their own text says which.
void gsourceLegacyFilter::writeFields(CObjectFile& file, int indent) const
{
    gsourceLegacyLocated::writeFields(file, indent);
    for (const gregexp& pattern : allowed_) {
        gkeyword::byToken(kw::ALLOW2).writeKey(file, indent);
        pattern.write(file, 1);
    }
}

gloadStatus gsourceLegacyFilter::loadField(int token, gstr& value)
{
    if (token == kw::ALLOW2)
        return loadAllowed(value, false);
    if (token == kw::ALLOW)
        return loadAllowed(value, true);
    return gsourceLegacyLocated::loadField(token, value);
}

gloadStatus gsourceLegacyFilter::loadAllowed(const gstr& value, bool bracesLiteral)
{
    // Parsed into a local pattern first, so a refused line leaves the list as it was. Text left
    // over after the pattern refuses the line.
    gregexp pattern(false);
    if (pattern.parse(value.data(), false, bracesLiteral) != itemResult::end)
        return gload::invalidValue;
    allowed_.push_back(std::move(pattern));
    return gload::accepted;
}

bool gsourceLegacyFilter::isComplete() const { return !allowed_.empty() && gsourceLegacyLocated::isComplete(); }
