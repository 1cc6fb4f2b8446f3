/*
 * Carries out the screen model's drawing calls on a QPainter. Figures set the pen and brush they
 * need before they draw, so none relies on what the figure before it left in the painter. Model
 * rectangles include both edges, which is why some methods go through pixelsOf and others pass Qt
 * a width one less than the pixel count. Selection feedback runs between beginInverting and
 * endInverting, which save and restore the painter around an exclusive-or mode. Library images are
 * converted once per context and then reused. drawScreenImage puts these together to render a
 * whole screen off-window.
 */
#include "screens/editor/qtDrawingContext.h"

#include "platform/drawingObjectCaches.h"
#include "platform/systemColours.h"
#include "platform/textCodec.h"
#include "resources/stationPalette.h"
#include "screens/model/fscreen.h"
#include "screens/model/gbitmap.h"
#include "screens/model/gfillInfo.h"
#include "screens/model/gfillPatterns.h"
#include "screens/model/gfontName.h"
#include "screens/model/glineInfo.h"
#include "screens/model/gtextInfo.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainterPath>
#include <QPolygon>
#include <algorithm>
#include <vector>

namespace {

// Has no way to express an unset colour, so callers for whom that matters test isSet first.
QColor qcolour(const gcolor& c) { return QColor(c.red(), c.green(), c.blue()); }

gcolor gcolourOf(const QColor& c) { return gcolor(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue())); }

// The pixels a rectangle covers, both edges included.
QRect pixelsOf(const grect& r)
{
    grect n = r.normalized();
    // QRect built from two corner points includes both: left 10 and right 20 give a width of 11.
    return QRect(QPoint(n.left, n.top), QPoint(n.right, n.bottom));
}

QPolygon polygonOf(const gpoint* points, int count)
{
    QPolygon polygon;
    for (int i = 0; i < count; ++i)
        polygon << QPoint(points[i].x, points[i].y);
    return polygon;
}

// Both colours are written opaquely, so the ground under a hatched figure does not show through.
// Qt repeats the tile from the brush origin and not from the figure's corner, so equal patterns in
// touching figures line up.
QImage hatchImage(const gfillInfo& fill)
{
    QImage tile(8, 8, QImage::Format_RGB32);
    QRgb fore = qcolour(fill.getForeground()).rgb();
    QRgb back = qcolour(fill.getBackground()).rgb();
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x)
            tile.setPixel(x, y, fillPatterns::hatchShowsForeground(fill.getPattern(), x, y) ? fore : back);
    }
    return tile;
}

// The tile's side depends on the pattern, and its colours come from the pattern itself, not from
// the fill's foreground and background.
QImage colourPatternImage(int pattern)
{
    int size = fillPatterns::colourPatternSize(pattern);
    QImage tile(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x)
            tile.setPixel(x, y, qcolour(fillPatterns::colourPatternPixel(pattern, x, y)).rgb());
    }
    return tile;
}

} // namespace

// The painter is held by reference and must outlive the context. Setting the normal mode here
// gives endInverting a known state to return to.
qtDrawingContext::qtDrawingContext(QPainter& painter, const grect& paintArea) : painter_(painter), paintArea_(paintArea)
{
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// An empty paint area means no limit, so everything counts as visible; drawScreenImage relies on
// this.
bool qtDrawingContext::isVisible(const grect& rect) const { return paintArea_.isEmpty() || paintArea_.overlaps(rect); }

void qtDrawingContext::usePen(const glineInfo& line)
{
    // The painter keeps its pen between calls, so an unset line has to switch it off, or the
    // figure would get the outline of the one before.
    if (!line.isSet()) {
        painter_.setPen(Qt::NoPen);
        return;
    }
    // Line styles count from 1 here and from 0 in getLinePen: style 1 is passed as 0.
    painter_.setPen(getLinePen(line.getStyle() - 1, line.getWidth(), line.getColour().colourRef()));
}

void qtDrawingContext::useBrush(const gfillInfo& fill)
{
    switch (fill.getKind()) {
    case gfillInfo::colour: painter_.setBrush(getSolidBrush(fill.getForeground().colourRef())); return;
    case gfillInfo::pattern: painter_.setBrush(QBrush(hatchImage(fill))); return;
    case gfillInfo::colourPattern: painter_.setBrush(QBrush(colourPatternImage(fill.getPattern()))); return;
    // Any other kind leaves the figure hollow; without this the brush of the previous figure would
    // fill it.
    default: painter_.setBrush(Qt::NoBrush); return;
    }
}

void qtDrawingContext::line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const glineInfo& line)
{
    usePen(line);
    painter_.drawLine(x1, y1, x2, y2);
}

// Each rectangle is really two points: left/top is an end of the curve and right/bottom its
// control point. They must not be normalized, since that would swap coordinates between the end
// and the control. With a from (0,0) to (30,0) and b from (100,50) to (70,50), the curve runs from
// (0,0) to (100,50), pulled by (30,0) and (70,50).
void qtDrawingContext::bezier(const grect& a, const grect& b, const glineInfo& line)
{
    usePen(line);
    QPainterPath path(QPointF(a.left, a.top));
    path.cubicTo(QPointF(a.right, a.bottom), QPointF(b.right, b.bottom), QPointF(b.left, b.top));
    // drawPath fills as well as strokes, so a brush left from an earlier figure would colour the
    // area under the curve.
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPath(path);
}

void qtDrawingContext::rectangle(const grect& rect, const glineInfo& line, const gfillInfo& fill)
{
    usePen(line);
    useBrush(fill);
    grect n = rect.normalized();
    // Qt strokes a rectangle one pixel beyond its width, so the plain difference of the edges is
    // right: left 10 and right 20 give width 10, and a one-pixel pen marks columns 10 and 20.
    painter_.drawRect(QRect(n.left, n.top, n.right - n.left, n.bottom - n.top));
}

void qtDrawingContext::ellipse(const grect& rect, const glineInfo& line, const gfillInfo& fill)
{
    usePen(line);
    useBrush(fill);
    grect n = rect.normalized();
    painter_.drawEllipse(QRect(n.left, n.top, n.right - n.left, n.bottom - n.top));
}

void qtDrawingContext::polyline(const gpoint* points, int count, const glineInfo& line)
{
    usePen(line);
    painter_.drawPolyline(polygonOf(points, count));
}

void qtDrawingContext::polygon(const gpoint* points, int count, const glineInfo& line, const gfillInfo& fill)
{
    usePen(line);
    useBrush(fill);
    painter_.drawPolygon(polygonOf(points, count));
}

// Drawing and measuring both come here, so a measured width or ascent belongs to the font that
// text uses. A style without a font takes the alternate one, and sizes below the smallest are
// raised to it.
const QFont& qtDrawingContext::fontOf(const gtextInfo& style) const
{
    const gfontName* font = style.getFont() ? style.getFont() : alternateFont();
    return getFont(std::max(style.getSize(), gtextInfo::smallestSize), style.isBold() ? 700 : 400, style.isItalic(),
                   font);
}

void qtDrawingContext::text(const grect& rect, const gstrSlice& text, const gtextInfo& style)
{
    uint32_t format = style.getFormat();
    int flags = Qt::AlignTop | Qt::TextExpandTabs;
    // Centre wins when both the centre and the right bit are set; with neither the text starts at
    // the left.
    flags |= (format & gtextInfo::alignCenter) ? Qt::AlignHCenter
        : (format & gtextInfo::alignRight)     ? Qt::AlignRight
                                               : Qt::AlignLeft;
    // Text wraps at the rectangle's width unless the style asks for a single line.
    if (!(format & gtextInfo::singleLine))
        flags |= Qt::TextWordWrap;
    painter_.setFont(fontOf(style));
    painter_.setPen(qcolour(style.getColour()));
    painter_.drawText(pixelsOf(rect), flags, toUiText(text));
}

int32_t qtDrawingContext::textWidth(const gstrSlice& text, const gtextInfo& style)
{
    return QFontMetrics(fontOf(style)).horizontalAdvance(toUiText(text));
}

int32_t qtDrawingContext::ascent(const gtextInfo& style) { return QFontMetrics(fontOf(style)).ascent(); }

gcolor qtDrawingContext::systemColour(bool window) const
{
    // The leading :: is needed because this method hides the global function of the same name.
    return gcolourOf(::systemColour(window ? sysColour::window : sysColour::buttonFace));
}

void qtDrawingContext::fillBackground(const grect& rect, bool useColour, const gcolor& colour)
{
    // The flag acts twice. With useColour set, an unset colour falls back to the window colour;
    // with it clear, the button face is used even when a colour is given.
    QColor ground = useColour && colour.isSet() ? qcolour(colour) : qcolour(systemColour(useColour));
    painter_.fillRect(pixelsOf(rect), ground);
}

// Draws a raised edge and the caption. The black lines come after the light ones and so own the
// two corners they share, top right and bottom left. The shadow runs one pixel inside the black:
// for pixels 0 to 20 it lies on row 19 and column 19, from 1 to 19.
void qtDrawingContext::buttonFace(const grect& rect, const gstrSlice& caption)
{
    QRect r = pixelsOf(rect);
    QColor light = ::systemColour(sysColour::buttonHighlight);
    QColor dark = ::systemColour(sysColour::buttonShadow);
    painter_.setPen(light);
    painter_.drawLine(r.topLeft(), r.topRight());
    painter_.drawLine(r.topLeft(), r.bottomLeft());
    painter_.setPen(Qt::black);
    painter_.drawLine(r.bottomLeft(), r.bottomRight());
    painter_.drawLine(r.topRight(), r.bottomRight());
    painter_.setPen(dark);
    painter_.drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
    painter_.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
    if (caption.isEmpty())
        return;
    // Two pixels on each side keep the caption off the edge lines; pixels 0 to 20 leave 2 to 18.
    QRect inside = r.adjusted(2, 2, -2, -2);
    // The clip must not outlast the caption, or later figures would be cut to this button.
    painter_.save();
    painter_.setClipRect(inside);
    painter_.setFont(QGuiApplication::font());
    painter_.setPen(::systemColour(sysColour::buttonText));
    painter_.drawText(inside, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextExpandTabs, toUiText(caption));
    painter_.restore();
}

// The picture is kept under the image's address for the life of the context, so pixels changed
// after the first drawing do not show in the same context. The returned reference stays valid when
// more images are added, as an unordered_map does not move its elements.
const QImage& qtDrawingContext::converted(const gbitmap& image)
{
    auto found = images_.find(&image);
    if (found != images_.end())
        return found->second;
    QImage picture(std::max(image.width(), 1), std::max(image.height(), 1), QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    const auto& palette = stationPalette();
    for (int32_t y = 0; y < image.height(); ++y) {
        for (int32_t x = 0; x < image.width(); ++x) {
            if (image.isTransparent(x, y))
                continue;
            // Pixels lie row by row without padding: in an image 4 wide, x 1 and y 2 is entry 9.
            uint8_t index = image.pixels()[size_t(y) * size_t(image.width()) + size_t(x)];
            const paletteColour& c = palette[index < stationPaletteSize ? index : 0];
            picture.setPixel(x, y, qRgb(c.red, c.green, c.blue));
        }
    }
    return images_.emplace(&image, std::move(picture)).first->second;
}

void qtDrawingContext::image(int32_t x, int32_t y, const gbitmap& image)
{
    if (!image.isDecoded() || image.width() == 0 || image.height() == 0)
        return;
    const grect& b = image.getBounds();
    // The bounds shift the picture, so x and y place the image's own origin and not its corner:
    // with a smaller bound of 5 and x 100 it starts at 105. The minimum serves bounds stored in
    // reverse order too.
    painter_.drawImage(QPoint(x + std::min(b.left, b.right), y + std::min(b.top, b.bottom)), converted(image));
}

// Types 1 and 2 are a horizontal and a vertical groove, 3 is an etched frame, 4 is raised, and 0,
// 5, 6 and 7 are sunken, the last two with a second inner edge. Types 8 and 9 are flat fills of
// window and button face. The fill goes first so that the edges lie on top of it.
void qtDrawingContext::area3d(const grect& rect, int type)
{
    QRect r = pixelsOf(rect);
    // Shrinks the area to two pixels about its middle, so the edge code below draws one dark and
    // one light line: top 10 and bottom 20 give rows 14 and 15.
    if (type == 1)
        r = QRect(r.left(), (r.top() + r.bottom() + 1) / 2 - 1, r.width(), 2);
    else if (type == 2)
        r = QRect((r.left() + r.right() + 1) / 2 - 1, r.top(), 2, r.height());
    if (type == 4 || type == 5 || type == 6 || type == 9)
        painter_.fillRect(r, ::systemColour(sysColour::buttonFace));
    else if (type == 7 || type == 8)
        painter_.fillRect(r, ::systemColour(sysColour::window));
    if (type >= 8)
        return;
    QColor light = ::systemColour(sysColour::buttonHighlight);
    QColor dark = ::systemColour(sysColour::buttonShadow);
    bool raised = type == 4;
    painter_.setPen(raised ? light : dark);
    painter_.drawLine(r.topLeft(), r.topRight());
    painter_.drawLine(r.topLeft(), r.bottomLeft());
    painter_.setPen(raised ? dark : light);
    painter_.drawLine(r.bottomLeft(), r.bottomRight());
    painter_.drawLine(r.topRight(), r.bottomRight());
    if (type == 3 || type == 6 || type == 7) {
        QRect inner = r.adjusted(1, 1, -1, -1);
        // Type 3 reverses the outer colours inside, which makes the frame look engraved; types 6
        // and 7 use black and the button face for a deeper edge.
        painter_.setPen(type == 3 ? light : Qt::black);
        painter_.drawLine(inner.topLeft(), inner.topRight());
        painter_.drawLine(inner.topLeft(), inner.bottomLeft());
        painter_.setPen(type == 3 ? dark : ::systemColour(sysColour::buttonFace));
        painter_.drawLine(inner.bottomLeft(), inner.bottomRight());
        painter_.drawLine(inner.topRight(), inner.bottomRight());
    }
}

// Exclusive-or with white flips every colour bit, so drawing the same shape again restores what
// was there. Each call needs its endInverting, which brings back the mode, pen and brush. The
// brush is switched off so that outlines stay hollow.
void qtDrawingContext::beginInverting()
{
    painter_.save();
    painter_.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter_.setBrush(Qt::NoBrush);
}

void qtDrawingContext::endInverting() { painter_.restore(); }

void qtDrawingContext::handle(int32_t x, int32_t y)
{
    beginInverting();
    painter_.fillRect(QRect(x - 2, y - 2, 5, 5), Qt::white);
    endInverting();
}

void qtDrawingContext::hollowHandle(int32_t x, int32_t y)
{
    beginInverting();
    painter_.setPen(Qt::white);
    // Qt's outline is one pixel larger than the size given, so 4 by 4 covers the same 5 by 5
    // pixels as the filled handle.
    painter_.drawRect(QRect(x - 2, y - 2, 4, 4));
    endInverting();
}

// Marks p with a filled square and q with a small circle, joined by a dotted line.
void qtDrawingContext::controlLeader(int32_t px, int32_t py, int32_t qx, int32_t qy)
{
    beginInverting();
    painter_.fillRect(QRect(px - 2, py - 2, 5, 5), Qt::white);
    painter_.setPen(QPen(Qt::white, 1, Qt::DotLine));
    painter_.drawLine(px, py, qx, qy);
    painter_.setPen(Qt::white);
    painter_.drawEllipse(QRect(qx - 2, qy - 2, 4, 4));
    endInverting();
}

// Two small five-sided marks point at each other, the tip at p downwards and the one at q upwards.
// Each outline repeats its first point to close, since a polyline does not close itself.
void qtDrawingContext::marginMarker(int32_t px, int32_t py, int32_t qx, int32_t qy)
{
    beginInverting();
    painter_.setPen(Qt::white);
    painter_.drawPolyline(QPolygon({QPoint(px, py + 1), QPoint(px - 2, py - 1), QPoint(px - 2, py - 2),
                                    QPoint(px + 2, py - 2), QPoint(px + 2, py - 1), QPoint(px, py + 1)}));
    // This grey flips a single bit of each channel, so the joining line is fainter than the marks:
    // a channel of 200 becomes 136, where white would make it 55.
    painter_.setPen(QColor(64, 64, 64));
    painter_.drawLine(px, py + 2, qx, qy - 1);
    painter_.setPen(Qt::white);
    painter_.drawPolyline(QPolygon({QPoint(qx - 2, qy + 1), QPoint(qx - 2, qy + 2), QPoint(qx + 2, qy + 2),
                                    QPoint(qx + 2, qy + 1), QPoint(qx, qy - 1), QPoint(qx - 2, qy + 1)}));
    endInverting();
}

// Mid-grey flips the top bit of each channel, turning 0 into 128 and 255 into 127, so the frame
// shows on dark and light grounds alike. A second call with the same rectangle removes it.
void qtDrawingContext::xorFrame(const grect& rect)
{
    beginInverting();
    painter_.setPen(QColor(128, 128, 128));
    QRect r = pixelsOf(rect);
    // pixelsOf counts pixels, and the stroke adds one again: edges 10 and 20 give width 11, less 1
    // is 10, and the outline lands on columns 10 and 20.
    painter_.drawRect(QRect(r.left(), r.top(), r.width() - 1, r.height() - 1));
    endInverting();
}

// Inverts like xorFrame, so the same line drawn twice leaves the picture as it was.
void qtDrawingContext::xorLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    beginInverting();
    painter_.setPen(QColor(128, 128, 128));
    painter_.drawLine(x1, y1, x2, y2);
    endInverting();
}

void qtDrawingContext::pixel(int32_t x, int32_t y, const gcolor& colour)
{
    painter_.setPen(qcolour(colour));
    painter_.drawPoint(x, y);
}

QImage drawScreenImage(const fscreen& screen)
{
    grect bounds = screen.getBounds().normalized();
    // Both edges belong to the screen, so a bounds width of 639 makes 640 pixels. Clamping in 64
    // bits comes before the narrowing to int; the result is at least 1 and at most 8192, and a
    // larger screen is cut off at the right or bottom.
    int width = static_cast<int>(std::clamp<int64_t>(bounds.width() + 1, 1, 8192));
    int height = static_cast<int>(std::clamp<int64_t>(bounds.height() + 1, 1, 8192));
    QImage image(width, height, QImage::Format_RGB32);
    gcolor ground = screen.getBackground();
    // A screen without a colour of its own gets the window colour when it is in the menu and the
    // button face otherwise.
    QColor fill = ground.isSet() ? qcolour(ground)
                                 : ::systemColour(screen.isInMenu() ? sysColour::window : sysColour::buttonFace);
    image.fill(fill);
    QPainter painter(&image);
    // Moves the screen's top-left corner to the image's origin: with left 100, a point at x 100
    // lands in column 0.
    painter.translate(-bounds.left, -bounds.top);
    qtDrawingContext dc(painter, grect{});
    screen.draw(dc);
    return image;
}
