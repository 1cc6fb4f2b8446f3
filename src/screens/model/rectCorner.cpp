/*
 * Finds which permitted corner of a rectangle a point touches, taking the corner positions from
 * getRectCorner so that hit-testing and coordinates agree.
 */
#include "screens/model/rectCorner.h"

namespace {

bool near(int32_t a, int32_t b)
{
    // Subtracted in 64 bits, since coordinates of opposite sign could overflow 32; differences of
    // -1, 0 and 1 count as near.
    int64_t d = int64_t(a) - b;
    return d > -2 && d < 2;
}

} // namespace

int hitTestRectCorner(const grect& rect, int32_t x, int32_t y, bool mainDiagonal, bool otherDiagonal)
{
    struct candidate {
        int code;
        bool allowed;
    } order[] = {
        {rectCorner::topLeft, mainDiagonal},
        {rectCorner::topRight, otherDiagonal},
        {rectCorner::bottomLeft, otherDiagonal},
        {rectCorner::bottomRight, mainDiagonal},
    };
    // The first match wins: with both diagonals allowed, (1, 1) on the rectangle 0, 0, 1, 1
    // answers topLeft, not bottomRight.
    for (const auto& c : order) {
        if (!c.allowed)
            continue;
        int32_t cx = 0;
        int32_t cy = 0;
        getRectCorner(rect, c.code, cx, cy);
        if (near(x, cx) && near(y, cy))
            return c.code;
    }
    return rectCorner::none;
}

void getRectCorner(const grect& rect, int code, int32_t& x, int32_t& y)
{
    switch (code) {
    case rectCorner::topRight:
        x = rect.right;
        y = rect.top;
        return;
    case rectCorner::bottomLeft:
        x = rect.left;
        y = rect.bottom;
        return;
    case rectCorner::bottomRight:
        x = rect.right;
        y = rect.bottom;
        return;
    default:
        x = rect.left;
        y = rect.top;
        return;
    }
}
