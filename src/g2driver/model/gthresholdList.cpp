/*
 * Loads and writes a threshold list line by line. Points pass through the sorted list, so
 * THRESHOLD lines may be read in any order and are written ascending.
 */
#include "g2driver/model/gthresholdList.h"

#include "foundation/valueParsers.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"

#include <memory>

void gthresholdList::write(CObjectFile& file, int indent) const
{
    if (bottomGiven_) {
        gkeyword::byToken(kw::BOTTOM).writeKey(file, indent);
        file.writeUnsigned(bottom_, 1);
    }
    for (const gthreshold* point = points_.first(); point; point = point->next) {
        gkeyword::byToken(kw::THRESHOLD).writeKey(file, indent);
        point->write(file, 1);
    }
}

gloadStatus gthresholdList::loadField(int token, const gstr& value)
{
    if (token == kw::BOTTOM) {
        // The flag is tested because 0 is a valid bottom value too.
        if (bottomGiven_)
            return gload::alreadyLoaded;
        uint32_t number = 0;
        if (parseUnsignedItem(value.data(), number) != itemResult::end)
            return gload::invalidValue;
        setBottom(number);
        return gload::accepted;
    }
    if (token != kw::THRESHOLD)
        return gload::unknownKeyword;
    auto point = std::make_unique<gthreshold>();
    // insert answers 0 for a point already present; the unique_ptr still owns the node then and
    // deletes it.
    if (point->parse(value.data()) != itemResult::end || points_.insert(point.get()) == 0)
        return gload::invalidValue;
    point.release();
    return gload::accepted;
}
