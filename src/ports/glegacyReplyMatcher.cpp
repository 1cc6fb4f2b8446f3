/*
 * Decides after each received byte whether the buffer holds a complete response, an error or
 * neither yet. The constructors settle which patterns apply, either as given or from a response's
 * mask and driver. Matching then searches the whole buffer again at each call and, on success,
 * cuts it down to the matched bytes. The patterns are kept as plain pointers, so their owners must
 * outlive the matcher.
 */
#include "ports/glegacyReplyMatcher.h"

#include "foundation/gregexp.h"
#include "foundation/gregexpMatch.h"
#include "foundation/jbuffer.h"
#include "g2driver/model/gexchangeResult.h"
#include "legacy/glegacyDriver.h"
#include "legacy/glegacyMask.h"
#include "legacy/glegacyResponse.h"

#include <vector>

namespace {

const gregexp* setOrNull(const gregexp& pattern) { return pattern.isSet() ? &pattern : nullptr; }

// The mask's own pattern when set, else the driver's, else none.
const gregexp* eitherPattern(const glegacyMask* mask, const gregexp& (glegacyMask::*own)() const,
                             const glegacyDriver* driver, const gregexp& (glegacyDriver::*fallback)() const)
{
    if (mask && (mask->*own)().isSet())
        return &(mask->*own)();
    return driver ? setOrNull((driver->*fallback)()) : nullptr;
}

// The buffer's bytes become the given part of them; they are copied first,
// as the part lies in the buffer.
void keepPart(jbuffer& buffer, const char* start, int32_t length)
{
    std::vector<char> part(start, start + length);
    buffer.assign(part.data(), length);
}

} // namespace

glegacyReplyMatcher::glegacyReplyMatcher(const gregexp* prefix, const gregexp* pattern, const gregexp* suffix,
                                         const gregexp* errorPattern) noexcept
    : prefix_(prefix), pattern_(pattern), suffix_(suffix), errorPattern_(errorPattern)
{
}

glegacyReplyMatcher::glegacyReplyMatcher(const glegacyResponse& response) noexcept
{
    const glegacyMask* mask = response.getMask();
    const glegacyDriver* driver = response.getDriver();
    prefix_ = eitherPattern(mask, &glegacyMask::prefix, driver, &glegacyDriver::prefix);
    // The pattern has no fallback in the driver: without one in the mask, only the error pattern
    // can end the reading.
    pattern_ = mask ? setOrNull(mask->pattern()) : nullptr;
    suffix_ = eitherPattern(mask, &glegacyMask::suffix, driver, &glegacyDriver::suffix);
    errorPattern_ = eitherPattern(mask, &glegacyMask::errorPattern, driver, &glegacyDriver::errorPattern);
}

int glegacyReplyMatcher::match(jbuffer& buffer) const
{
    const char* text = reinterpret_cast<const char*>(buffer.data());
    gregexpMatch match;
    if (pattern_ && pattern_->isSet()) {
        const gregexp* parts[3] = {prefix_, pattern_, suffix_};
        if (match.matchSequence(parts, 3, text, buffer.used(), false, 0)) {
            // Index 1 is the pattern's place in parts, so prefix and suffix are dropped: with
            // prefix "<", pattern "[0-9]+" and suffix ">", the buffer "x<42>" becomes "42".
            keepPart(buffer, match.start(1), match.length(1));
            return gexchangeResult::valid;
        }
    }
    // Reached also when a pattern is set but has not matched yet, so an error reply can end the
    // wait for a valid one.
    if (errorPattern_ && errorPattern_->isSet() && match.match(*errorPattern_, text, buffer.used(), false, 0)) {
        keepPart(buffer, match.start(0), match.length(0));
        return gexchangeResult::error;
    }
    return 0;
}
