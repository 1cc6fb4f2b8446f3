/*
 * Lays a text out in a field of fixed width, replaces bytes that cannot be printed, and loads and
 * saves the settings for both. loadField takes one keyword at a time and afterLoad then settles
 * what was not given. encode works in a fixed order: width check, cut or pad, then replacement.
 */
#include "formats/gstringOutputFormat.h"

#include "formats/gintegerType.h"
#include "foundation/charClasses.h"
#include "foundation/valueParsers.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"

#include <algorithm>

gloadStatus gstringOutputFormat::loadField(int token, const gstr& value)
{
    if (token == kw::WIDTH)
        return field_.read(token, value, false, false);
    if (token != kw::REPLACEMENT)
        return gload::unknownKeyword;
    if (replacement_.isSet())
        return gload::alreadyLoaded;
    // Parsed into a local option, so a refused text leaves replacement_ unset. An option without a
    // character passes; a character must be printable.
    gcharOption option;
    const char* next = nullptr;
    if (option.parse(value.data(), next, true) != itemResult::end
        || (option.hasCharacter() && !charClass::isPrintable(option.character())))
        return gload::invalidValue;
    replacement_ = option;
    return gload::accepted;
}

void gstringOutputFormat::writeFields(CObjectFile& file, int indent) const
{
    field_.write(file, indent);
    // No line is needed for none, because afterLoad turns a missing REPLACEMENT into none again.
    if (!replacement_.hasCharacter())
        return;
    gkeyword::byToken(kw::REPLACEMENT).writeKey(file, indent);
    replacement_.write(file, 1);
}

void gstringOutputFormat::afterLoad() noexcept
{
    field_.afterLoad();
    if (!replacement_.isSet())
        replacement_.setNone();
}

gstr gstringOutputFormat::encode(const gstrSlice& text) const
{
    const int32_t width = field_.width;
    // Tested before any padding buffer of that size is made.
    if (width > gintegerType::maxOutputWidth)
        return gstr("");
    // A null text counts as empty, so it still fills the field with pad characters.
    gstr out(text.isNull() ? gstrSlice::empty : text);
    const bool left = field_.alignment == gfieldWidth::left;
    if (width > 0 && out.length() > width) {
        // With width 3, "ABCDE" becomes "ABC" for LEFT and "CDE" for RIGHT.
        out = gstr(left ? gstrSlice(text.data(), width) : gstrSlice(text.end() - width, width));
    } else if (width > 0 && out.length() < width) {
        // With width 5, "AB" needs three pad characters: they follow the text for LEFT and precede
        // it for RIGHT.
        gstr padding(width - out.length());
        std::fill_n(padding.getBuffer(), padding.length(), field_.pad.hasCharacter() ? field_.pad.character() : ' ');
        if (left) {
            out.append(padding);
        } else {
            padding.append(out);
            out.adopt(padding);
        }
    }
    if (replacement_.hasCharacter()) {
        // Runs after padding, so a pad character that is not printable is replaced too. One byte
        // replaces one byte, which keeps the width.
        for (int32_t i = 0; i < out.length(); ++i) {
            if (!charClass::isPrintable(out[i]))
                *out.at(i) = replacement_.character();
        }
    }
    return out;
}
