/*
 * Keeps the value kind of a named error code and converts it to and from its keyword. The kind
 * comes either from the code's own line or from a place that refers to the code.
 */
#include "g2driver/model/g2driverErrorCode.h"

#include "foundation/valueParsers.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"

bool g2driverErrorCode::acceptKind(int32_t kind) noexcept
{
    // The first request fixes the kind: an unset code asked for 1 becomes 1, and a later request
    // for 2 returns false and leaves it at 1.
    if (kind_ == unset)
        kind_ = kind;
    return kind_ == kind;
}

int32_t g2driverErrorCode::kindOfKeyword(int token) noexcept
{
    if (token == kw::V_NUMERICAL_VALUE)
        return numerical;
    if (token == kw::V_STRING_VALUE)
        return text;
    return unset;
}

int g2driverErrorCode::keywordOfKind(int32_t kind) noexcept
{
    return kind == numerical ? kw::V_NUMERICAL_VALUE : kw::V_STRING_VALUE;
}

int g2driverErrorCode::readKind(const char* text)
{
    int token = -1;
    int result = parseKeywordItem(text, token);
    const int32_t kind = kindOfKeyword(token);
    if (result == itemResult::error || kind == unset)
        return itemResult::error;
    // Set after the checks, so a line that fails changes neither the kind nor the defined mark.
    kind_ = kind;
    setDefined(1);
    return result;
}

void g2driverErrorCode::writeLine(CObjectFile& file, int ending) const
{
    writeStringValue(file, getName(), 2);
    gkeyword::byToken(keywordOfKind(kind_)).writeValue(file, ending);
}
