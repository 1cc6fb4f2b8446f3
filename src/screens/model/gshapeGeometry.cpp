/*
 * Does the arithmetic behind the line and spline shapes and reads and writes rectangles and point
 * lists. A line is a normalised rectangle with a flag for its diagonal. A spline is two nodes
 * stored in rectangles, where left and top are the end point, and right and bottom its control
 * point; a node must therefore never be normalised. The spline's handle codes depend on a quadrant
 * computed from the two end points, which loading and dragging leave alone and computeQuadrant has
 * to refresh.
 */
#include "screens/model/gshapeGeometry.h"

#include "foundation/valueParsers.h"
#include "screens/model/gbezier.h"
#include "screens/model/gdrawContext.h"
#include "screens/model/glineInfo.h"
#include "screens/model/rectCorner.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"

#include <cmath>
#include <cstdlib>

namespace {

// Accepts a difference of at most 1, a 3 by 3 square when used for both axes, which is tighter
// than onSquare.
bool near(int64_t a, int64_t b) { return std::llabs(a - b) < 2; }

// Within the 5 x 5 square centred on the point.
bool onSquare(int64_t x, int64_t y, int64_t px, int64_t py)
{
    return std::llabs(x - px) <= 2 && std::llabs(y - py) <= 2;
}

// Demands exactly count integers: a comma after each but the last, and the end after that. With
// count 4, "1,2,3" fails at the third number because the end comes too early. Earlier numbers are
// already in out when it fails, so callers read into a local array.
gloadStatus loadIntegers(const gstr& value, int32_t* out, int count)
{
    const char* next = value.data();
    for (int i = 0; i < count; ++i) {
        int status = parseIntItem(next, out[i], next);
        if (status != (i + 1 < count ? itemResult::comma : itemResult::end))
            return gload::invalidValue;
    }
    return gload::accepted;
}

void movePoint(int32_t& x, int32_t& y, int32_t dx, int32_t dy)
{
    x = wrapCoordinate(int64_t(x) + dx);
    y = wrapCoordinate(int64_t(y) + dy);
}

void transformNode(grect& node, int32_t cx2, int32_t cy2, int rotation, bool flipH, bool flipV)
{
    // An empty node holds no real points, and transforming it could make it look set.
    if (node.isEmpty())
        return;
    transformPoint(node.left, node.top, cx2, cy2, rotation, flipH, flipV);
    transformPoint(node.right, node.bottom, cx2, cy2, rotation, flipH, flipV);
}

grect transformNode(const grect& node, const gtransform& t)
{
    if (node.isEmpty())
        return node;
    // The two points are mapped one by one and keep their places, as the control point may lie on
    // any side of the end point.
    return grect{t.x(node.left), t.y(node.top), t.x(node.right), t.y(node.bottom)};
}

} // namespace

gloadStatus loadRectangle(grect& rect, const gstr& value, bool normalise)
{
    if (!rect.isEmpty())
        return gload::alreadyLoaded;
    // Parsed into a local first, so a bad value leaves the target empty and untouched.
    grect read;
    if (read.parse(value.data()) != itemResult::end)
        return gload::invalidValue;
    rect = normalise ? read.normalized() : read;
    return gload::accepted;
}

void writeRectangle(CObjectFile& file, int indent, int token, const grect& rect)
{
    gkeyword::byToken(token).writeKey(file, indent);
    rect.write(file, 1);
}

// Line.

gloadStatus glineGeometry::loadPoints(const gstr& value)
{
    if (isSet())
        return gload::alreadyLoaded;
    int32_t p[4] = {0, 0, 0, 0};
    if (loadIntegers(value, p, 4) != gload::accepted)
        return gload::invalidValue;
    // The flag is set when the line runs from bottom left to top right, in whichever direction it
    // was given. 10,50,40,20 gives flip and the rectangle 10,20,40,50. The strict comparisons
    // leave it off for horizontal and vertical lines, which have no diagonal.
    flip = (p[0] < p[2] && p[3] < p[1]) || (p[2] < p[0] && p[1] < p[3]);
    rect = grect{p[0], p[1], p[2], p[3]}.normalized();
    return gload::accepted;
}

void glineGeometry::writePoints(CObjectFile& file, int indent) const
{
    // Rebuilds the end points from the flag, left one first. A line loaded as 40,20,10,50 is thus
    // written as 10,50,40,20: the same line, with its ends in the other order.
    grect points = flip ? grect{rect.left, rect.bottom, rect.right, rect.top} : rect;
    writeRectangle(file, indent, kw::POINTS, points);
}

void glineGeometry::endPoints(const gtransform& t, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) const
{
    // The result is not normalised: if the transform swaps sides, taking the ends from the swapped
    // sides still gives the right line.
    grect r = t.rect(rect);
    x1 = r.left;
    x2 = r.right;
    y1 = flip ? r.bottom : r.top;
    y2 = flip ? r.top : r.bottom;
}

void glineGeometry::draw(gdrawContext& dc, const gtransform& t, const glineInfo& line) const
{
    int32_t x1, y1, x2, y2;
    endPoints(t, x1, y1, x2, y2);
    dc.line(x1, y1, x2, y2, line);
}

void glineGeometry::drawHandles(gdrawContext& dc) const
{
    dc.handle(rect.left, flip ? rect.bottom : rect.top);
    dc.handle(rect.right, flip ? rect.top : rect.bottom);
}

int glineGeometry::hitTest(int32_t x, int32_t y, int32_t width, const gtransform& t, bool bodyOnly) const
{
    if (!bodyOnly) {
        // The flags limit the test to the two corners that are ends of the line; the other two
        // corners of the rectangle are not handles.
        if (int code = hitTestRectCorner(rect, x, y, !flip, flip))
            return code;
    }
    // The distance below is measured to an endless line, so this test is what cuts it off at the
    // ends.
    if (!paintedBounds(t, width).contains(x, y))
        return 0;
    int32_t x1, y1, x2, y2;
    endPoints(t, x1, y1, x2, y2);
    // For a horizontal or vertical line the painted bounds are the line itself. This also catches
    // a line of no length, which would divide by zero below.
    if (x1 == x2 || y1 == y2)
        return 1;
    double ux = double(x2) - x1;
    double uy = double(y2) - y1;
    double cross = ux * (double(y1) - y) - (double(x1) - x) * uy;
    // The squared distance from the point to the line, found without a square root.
    double squared = cross * cross / (ux * ux + uy * uy);
    double reach = width + 0.5;
    // Equivalent to a distance of at most half the width plus 0.25. For a line from (0,0) to
    // (10,10) with width 1, the point (5,6) gives 4 * 0.5 = 2 against 2.25 and hits; (5,7) gives 8
    // and misses.
    return 4 * squared <= reach * reach ? 1 : 0;
}

void glineGeometry::endGeometryChange(const gtransform& t)
{
    rect = t.rect(rect);
    // Must run before the sides are put in order, since swapped sides are the only trace of a
    // mirroring. One swapped axis changes the diagonal, two leave it as it was. An unflipped
    // 10,10,40,40 whose right side was dragged to 0 becomes flipped, with the rectangle
    // 0,10,10,40.
    if (rect.left == rect.right || rect.top == rect.bottom)
        flip = false;
    else if ((rect.left > rect.right) != (rect.top > rect.bottom))
        flip = !flip;
    rect = rect.normalized();
}

int glineGeometry::beginCreate(int32_t x, int32_t y)
{
    rect = grect{x, y, x, y};
    flip = false;
    return rectCorner::bottomRight;
}

// Spline.

gloadStatus gsplineGeometry::loadPoints(const gstr& value)
{
    if (isSet())
        return gload::alreadyLoaded;
    int32_t p[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    if (loadIntegers(value, p, 8) != gload::accepted)
        return gload::invalidValue;
    // The quadrant is not computed here; afterLoad of the shape does it.
    first = grect{p[0], p[1], p[2], p[3]};
    second = grect{p[4], p[5], p[6], p[7]};
    return gload::accepted;
}

void gsplineGeometry::writePoints(CObjectFile& file, int indent) const
{
    gkeyword::byToken(kw::POINTS).writeKey(file, indent);
    first.write(file, 2);
    second.write(file, 1);
}

void gsplineGeometry::computeQuadrant() noexcept
{
    if (second.isEmpty()) {
        quadrant = 0;
        return;
    }
    // Gives 0 to 3: 1 is added when the second end lies left of the first, 2 when it lies above.
    bool left = second.left < first.left;
    bool above = second.top < first.top;
    quadrant = (left ? 1 : 0) + (above ? 2 : 0);
}

void gsplineGeometry::nodes(const gtransform& t, grect& a, grect& b) const
{
    a = transformNode(first, t);
    b = transformNode(second, t);
}

grect gsplineGeometry::paintedBounds(const gtransform& t, int32_t width) const
{
    grect a, b;
    nodes(t, a, b);
    // Covers end and control points alike. A Bezier curve never leaves the hull of its four
    // points, so this box is sure to hold it, though it may be larger than the curve.
    grect box = grect{a.left, a.top, a.left, a.top};
    box.uniteWith(grect{a.right, a.bottom, a.right, a.bottom});
    if (!b.isEmpty()) {
        box.uniteWith(grect{b.left, b.top, b.left, b.top});
        box.uniteWith(grect{b.right, b.bottom, b.right, b.bottom});
    }
    return box.penBounds(width);
}

grect gsplineGeometry::curveBox(const gtransform& t) const
{
    grect a, b;
    nodes(t, a, b);
    // Until the second node exists there is no curve, so the box spans the first end and its
    // control point.
    if (b.isEmpty())
        return grect::unite(grect{a.left, a.top, a.left, a.top}, grect{a.right, a.bottom, a.right, a.bottom});
    return bezierBounds(a, b);
}

void gsplineGeometry::draw(gdrawContext& dc, const gtransform& t, const glineInfo& line) const
{
    grect a, b;
    nodes(t, a, b);
    // During the first step of creation only the line to the control point can be shown.
    if (b.isEmpty())
        dc.xorLine(a.left, a.top, a.right, a.bottom);
    else
        dc.bezier(a, b, line);
}

void gsplineGeometry::drawHandles(gdrawContext& dc, bool reshape) const
{
    if (!reshape) {
        dc.handle(first.left, first.top);
        if (!second.isEmpty())
            dc.handle(second.left, second.top);
        return;
    }
    dc.controlLeader(first.left, first.top, first.right, first.bottom);
    if (!second.isEmpty())
        dc.controlLeader(second.left, second.top, second.right, second.bottom);
}

// The end points are numbered as corners of the box they span: with quadrant 1 the first is 3 and
// the second 4. The two codes add up to 7, so they are opposite corners.
int gsplineGeometry::cornerOfFirst() const noexcept { return 2 + quadrant; }

int gsplineGeometry::cornerOfSecond() const noexcept { return 5 - quadrant; }

int gsplineGeometry::hitTest(int32_t x, int32_t y, int32_t width, const gtransform& t, bool reshape,
                             bool bodyOnly) const
{
    if (!bodyOnly) {
        if (reshape) {
            // Codes 6 and 7 go by position, not by order of creation: 6 is the control point of
            // the left node, 7 that of the other. These are tried before the ends, so a control
            // point lying on its end point can still be pulled out.
            const grect& leftPair = firstIsLeft() ? first : second;
            const grect& rightPair = firstIsLeft() ? second : first;
            if (!leftPair.isEmpty() && onSquare(x, y, leftPair.right, leftPair.bottom))
                return 6;
            if (!rightPair.isEmpty() && onSquare(x, y, rightPair.right, rightPair.bottom))
                return 7;
        }
        if (near(x, first.left) && near(y, first.top))
            return cornerOfFirst();
        if (!second.isEmpty() && near(x, second.left) && near(y, second.top))
            return cornerOfSecond();
    }
    grect a, b;
    nodes(t, a, b);
    if (b.isEmpty())
        return 0;
    return bezierHit(a, b, width, x, y) ? 1 : 0;
}

bool gsplineGeometry::getHandlePoint(int code, int32_t& x, int32_t& y) const
{
    const grect* pair = nullptr;
    bool control = false;
    if (code == 6 || code == 7) {
        // Resolves the codes just as hitTest assigns them: 6 means the first node if that is the
        // left one, otherwise the second.
        pair = (code == 6) == firstIsLeft() ? &first : &second;
        control = true;
    } else if (code == cornerOfFirst()) {
        pair = &first;
    } else if (code == cornerOfSecond() && code >= 2 && code <= 5) {
        pair = &second;
    }
    if (!pair || pair->isEmpty())
        return false;
    x = control ? pair->right : pair->left;
    y = control ? pair->bottom : pair->top;
    return true;
}

// Moving an end point takes its control point along, which keeps the curve's direction there. The
// quadrant is deliberately not refreshed, so the code held by a running drag keeps naming the same
// node even when the ends pass each other.
void gsplineGeometry::moveHandle(int code, int32_t dx, int32_t dy)
{
    auto moveNode = [&](grect& node) {
        if (!node.isEmpty())
            node.offsetBy(dx, dy);
    };
    switch (code) {
    case 1:
        moveNode(first);
        moveNode(second);
        return;
    case 6:
    case 7: {
        grect& pair = (code == 6) == firstIsLeft() ? first : second;
        if (!pair.isEmpty())
            movePoint(pair.right, pair.bottom, dx, dy);
        return;
    }
    default:
        if (code == cornerOfFirst())
            moveNode(first);
        else if (code == cornerOfSecond() && code >= 2 && code <= 5)
            moveNode(second);
        return;
    }
}

void gsplineGeometry::transform(int32_t cx2, int32_t cy2, int rotation, bool flipH, bool flipV)
{
    // The marker value asks for the curve's own centre. It is settled before either node moves, so
    // that both turn about the same point; left plus right is twice the centre.
    if (cx2 == grect::emptyCoordinate || cy2 == grect::emptyCoordinate) {
        grect box = curveBox(gtransform());
        if (cx2 == grect::emptyCoordinate)
            cx2 = wrapCoordinate(int64_t(box.left) + box.right);
        if (cy2 == grect::emptyCoordinate)
            cy2 = wrapCoordinate(int64_t(box.top) + box.bottom);
    }
    transformNode(first, cx2, cy2, rotation, flipH, flipV);
    transformNode(second, cx2, cy2, rotation, flipH, flipV);
    // Turning or mirroring can change which end lies left or above, and with it the handle codes.
    computeQuadrant();
}

void gsplineGeometry::endGeometryChange(const gtransform& t)
{
    first = transformNode(first, t);
    second = transformNode(second, t);
    computeQuadrant();
}

int gsplineGeometry::beginCreate(int32_t x, int32_t y)
{
    // A spline takes two presses: the first sets one node and drags its control point, the second
    // places the other node and drags its control point.
    if (second.isEmpty()) {
        first = grect{x, y, x, y};
        quadrant = 0;
        return 6;
    }
    second = grect{x, y, x, y};
    return 7;
}

int gsplineGeometry::endCreate()
{
    if (!second.isEmpty())
        return 0;
    // Ends the first step by starting the second node at the first one's control point. Code 5 is
    // that node's corner while the quadrant is 0, as set at the first press, so the next movement
    // carries the new end.
    second = grect{first.right, first.bottom, first.right, first.bottom};
    return 5;
}
