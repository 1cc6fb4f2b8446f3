/*
 * Saves and loads the masks and rotate count of one bit section. The mask line is handed to a
 * temporary gbitMaskSetting and its masks are copied back, while the rotate count is parsed here.
 * A count still at rotateNotRead means no such line was loaded, and afterLoad has to run once
 * loading ends to turn it into 0, the value that write leaves out.
 */
#include "g2driver/model/gbitSectionMasks.h"

#include "foundation/valueParsers.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"

namespace {

constexpr int32_t maxRotate = 31;

} // namespace

void gbitSectionMasks::write(CObjectFile& file, int indent) const
{
    gbitMaskSetting masks{andMask, xorMask, 0};
    masks.write(file, indent);
    if (rotate == 0 || rotate == rotateNotRead)
        return;
    gkeyword::byToken(kw::ROTATE_LEFT).writeKey(file, indent);
    file.writeInt(rotate, 1);
}

gloadStatus gbitSectionMasks::loadField(int token, const gstr& value)
{
    if (token == kw::MASK) {
        gbitMaskSetting masks{andMask, xorMask, -1};
        gloadStatus status = masks.loadField(token, value);
        andMask = masks.mask;
        xorMask = masks.secondMask;
        return status;
    }
    if (token != kw::ROTATE_LEFT)
        return gload::unknownKeyword;
    // The sentinel, not 0, tells whether a line was seen, so an explicit 0 also counts and a
    // second ROTATE_LEFT is refused.
    if (rotate != rotateNotRead)
        return gload::alreadyLoaded;
    int32_t count = 0;
    // The value must be a single integer: -31 and 31 are accepted, 32 is not, and a refused value
    // leaves rotate unread.
    if (parseIntItem(value.data(), count) != itemResult::end || count < -maxRotate || count > maxRotate)
        return gload::invalidValue;
    rotate = count;
    return gload::accepted;
}

void gbitSectionMasks::afterLoad() noexcept
{
    if (rotate == rotateNotRead)
        rotate = 0;
}

void writeSectionHeader(CObjectFile& file, int indent)
{
    gkeyword::byToken(kw::SECTION).writeIndented(file, indent);
    file.newLine();
}
