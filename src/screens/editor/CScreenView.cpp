/*
 * Draws one screen inside an imitation window frame and turns mouse, keyboard and timer input into
 * editing calls on it. The scroll bars determine the tracker rectangle, which both drawing and hit
 * testing start from, so it is recomputed whenever sizes or scroll positions change. Drawing
 * requests collect in a dirty region; a flush renders that region into an image, and paint events
 * copy from the image. Drag outlines are inverted straight into the image, so pending drawing has
 * to be flushed before an outline goes on. A left press starts either a frame drag, which ends in
 * a call to the document, or a tracked gesture that the screen itself carries on.
 */
#include "screens/editor/CScreenView.h"

#include "platform/systemColours.h"
#include "screens/editor/CScreenDoc.h"
#include "screens/editor/drawingBarLink.h"
#include "screens/editor/qtDrawingContext.h"
#include "screens/model/fscreen.h"
#include "shell/CChildFrame.h"
#include "shell/commandIds.h"
#include "shell/mainWindow.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace {

// Set and cleared in activated(), and cleared by the destructor, so it does not outlive the view
// it points to.
CScreenView* followedView = nullptr;

// The items of the context menu with their texts, 0 for a separator. Its
// words are not all the main menu's, and its letters are its own: the
// items of the several menus their commands come from meet here.
struct contextItem {
    int command;
    const char* text;
};

// The order here is the order in the menu. A command for which the main window has no action is
// left out when the menu is built.
constexpr contextItem contextMenuItems[] = {
    {commandIds::cut, "Cu&t"},
    {commandIds::copy, "&Copy"},
    {commandIds::paste, "&Paste"},
    {commandIds::duplicate, "D&uplicate"},
    {0, nullptr},
    {commandIds::showGrid, "Show &Grid"},
    {commandIds::gridSize, "Grid Si&ze..."},
    {commandIds::snapToGrid, "&Snap To Grid"},
    {commandIds::alignGridWithScreen, "Align Grid With Scr&een"},
    {commandIds::alignGridWithSelection, "Align Grid With Se&lection"},
    {0, nullptr},
    {commandIds::alignWithGrid, "Align Objects &With Grid"},
    {commandIds::alignObjects, "&Align Objects..."},
    {0, nullptr},
    {commandIds::modifyScreenObjects, "&Modify Objects..."},
    {commandIds::deleteOffScreenObjects, "&Delete Off-Screen Objects"},
    {0, nullptr},
    {commandIds::getPropertiesFromSelection, "Get Properties &From Selection"},
    {0, nullptr},
    {commandIds::properties, "Pr&operties..."},
};

// QRect's two-point constructor includes the second corner while clientRect excludes it, hence the
// minus one: {0, 0, 10, 10} becomes a QRect 10 pixels wide.
QRect qrect(const clientRect& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)); }

// A two-pixel edge: the outer and the inner ring, each lit from the top
// left.
void drawEdge(QPainter& p, const clientRect& r, const QColor& outerTopLeft, const QColor& outerBottomRight,
              const QColor& innerTopLeft, const QColor& innerBottomRight)
{
    // Four one-pixel strips. The bottom and right strips are painted last, so the top-right and
    // bottom-left corners take the bottomRight colour.
    auto ring = [&p](const clientRect& q, const QColor& topLeft, const QColor& bottomRight) {
        p.fillRect(QRect(q.left, q.top, q.right - q.left, 1), topLeft);
        p.fillRect(QRect(q.left, q.top, 1, q.bottom - q.top), topLeft);
        p.fillRect(QRect(q.left, q.bottom - 1, q.right - q.left, 1), bottomRight);
        p.fillRect(QRect(q.right - 1, q.top, 1, q.bottom - q.top), bottomRight);
    };
    ring(r, outerTopLeft, outerBottomRight);
    ring(r.grown(-1, -1), innerTopLeft, innerBottomRight);
}

QColor face() { return systemColour(sysColour::buttonFace); }
QColor shadow() { return systemColour(sysColour::buttonShadow); }
QColor light() { return systemColour(sysColour::buttonHighlight); }
QColor darkShadow() { return QColor(Qt::black); }

void sunkenEdge(QPainter& p, const clientRect& r) { drawEdge(p, r, shadow(), light(), darkShadow(), face()); }
void raisedEdge(QPainter& p, const clientRect& r) { drawEdge(p, r, face(), darkShadow(), light(), shadow()); }

// The caption's hatch: an 8 by 8 diagonal in the caption colours.
QBrush captionHatch()
{
    QImage pattern(8, 8, QImage::Format_RGB32);
    QColor back = systemColour(sysColour::highlight);
    QColor fore = systemColour(sysColour::highlightText);
    for (int y = 0; y < 8; ++y) {
        // The two masks meet where x + y is 7, so row 0 has its back pixel at x = 7 and row 7 at x
        // = 0; the other pixels take the fore colour.
        for (int x = 0; x < 8; ++x)
            pattern.setPixelColor(x, y, (0x80 >> x) & (1 << y) ? back : fore);
    }
    return QBrush(pattern);
}

// The dialog margins around the screen area.
clientRect dialogArea(const clientRect& s, int cw, int ch)
{
    // Margins are in dialog units, a quarter of the character width and an eighth of its height.
    // With 8 by 16 characters that is 14 pixels on each side, and 34 more at the bottom to make
    // room for the push button.
    clientRect d = s.grown(7 * cw / 4, 7 * ch / 8);
    d.bottom += 17 * ch / 8;
    return d;
}

// Inverts every other pixel of the rectangle's outline, as a focus
// rectangle does.
void invertDotted(QImage& image, const clientRect& r)
{
    auto flip = [&image](int x, int y) {
        // Points outside the image are skipped, so a rectangle may reach beyond it. The dots
        // depend on image coordinates and not on the rectangle's corner, so a second call with the
        // same rectangle hits the same pixels.
        if (x < 0 || y < 0 || x >= image.width() || y >= image.height() || ((x + y) & 1))
            return;
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Flips the three colour channels and leaves the top byte alone; flipping again restores
        // the pixel, which is how an outline is removed.
        line[x] ^= 0x00FFFFFF;
    };
    for (int x = r.left; x < r.right; ++x) {
        flip(x, r.top);
        // In a rectangle one pixel high both rows are the same, and a second flip would undo the
        // first.
        if (r.bottom - 1 != r.top)
            flip(x, r.bottom - 1);
    }
    // The corner rows were done above; starting one row in keeps the corners from being flipped
    // back.
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        flip(r.left, y);
        if (r.right - 1 != r.left)
            flip(r.right - 1, y);
    }
}

QColor qcolour(const gcolor& c) { return QColor(c.red(), c.green(), c.blue()); }

// Limits sizes to 0 through 16777216, so the int sums with margins and scroll positions made from
// them cannot overflow.
int clampedSize(int64_t size) { return static_cast<int>(std::clamp<int64_t>(size, 0, 1 << 24)); }

} // namespace

CScreenView* CScreenView::followed() { return followedView; }

CScreenView::CScreenView(CScreenDoc& document, QWidget* parent) : QAbstractScrollArea(parent), document_(document)
{
    // The averages of the system font are the base for the dialog margins and the push button. At
    // least 1 keeps them usable when the font reports nothing.
    QFontMetrics metrics(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    charWidth_ = std::max(1, metrics.averageCharWidth());
    charHeight_ = std::max(1, metrics.height());
    // Moves without a pressed button are needed for updateCursor().
    viewport()->setMouseTracking(true);
    // paintEvent() covers its whole region from the image, so Qt need not erase the background
    // first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    initialUpdate();
}

CScreenView::~CScreenView()
{
    // The bar must let go of this view before it is gone.
    if (followedView == this) {
        followedView = nullptr;
        barShowDefaults();
    }
    // Detaches only while the screen still names this view as its window, so a window attached
    // since then stays attached. The document is used here and so must outlive the view.
    if (fscreen* s = screen(); s && bound_ && s->getWindow() == this)
        s->detachWindow();
}

// Can be null, so most callers test it before use.
fscreen* CScreenView::screen() const { return document_.screen(); }

void CScreenView::initialUpdate()
{
    // Without a screen nothing is attached and bound_ stays false, which makes the destructor skip
    // the detaching.
    fscreen* s = screen();
    if (!s)
        return;
    s->attachWindow(this, 0, 0);
    bound_ = true;
    setScrollSizes();
    updateOrigin();
}

void CScreenView::setScrollSizes()
{
    fscreen* s = screen();
    // The margin on both sides plus the tracker's one extra pixel. A screen 400 wide needs 501
    // pixels; in a viewport 300 wide the bar then runs from 0 to 201.
    int width = clampedSize(s->getWidth() + 2 * margin + 1);
    int height = clampedSize(s->getHeight() + 2 * margin + 1);
    QSize page = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, width - page.width()));
    horizontalScrollBar()->setPageStep(page.width());
    verticalScrollBar()->setRange(0, std::max(0, height - page.height()));
    verticalScrollBar()->setPageStep(page.height());
}

void CScreenView::updateOrigin()
{
    fscreen* s = screen();
    if (!s)
        return;
    int px = horizontalScrollBar()->value();
    int py = verticalScrollBar()->value();
    // At scroll position 0 the screen's left edge lies 50 pixels into the client area, so its
    // scroll offset is -50.
    s->setScroll(px - margin, py - margin);
    int width = clampedSize(s->getWidth());
    int height = clampedSize(s->getHeight());
    // The right and bottom edges are excluded and one pixel further out than the screen. A width
    // of 400 at scroll position 20 gives left 30 and right 431.
    tracker_ = {margin - px, margin - py, width + margin + 1 - px, height + margin + 1 - py};
}

void CScreenView::toScreen(int x, int y, int32_t& sx, int32_t& sy) const
{
    // Undoes the scrolling and the margin, then adds the screen's own origin. Client x 60 at
    // scroll position 20 with bounds starting at 100 gives 60 + 20 - 50 + 100 = 130. The sum is
    // made in 64 bits and narrowed afterwards.
    const grect& b = screen()->getBounds();
    sx = wrapCoordinate(int64_t(x) + horizontalScrollBar()->value() - margin + b.left);
    sy = wrapCoordinate(int64_t(y) + verticalScrollBar()->value() - margin + b.top);
}

void CScreenView::onUpdate()
{
    // Ranges come first: a smaller range can pull the scroll position back, and updateOrigin()
    // reads that position.
    setScrollSizes();
    updateOrigin();
    dirty_ = QRegion(viewport()->rect());
    viewport()->repaint();
}

void CScreenView::fitFrame()
{
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    fscreen* s = screen();
    if (!frame || !s)
        return;
    QSize content(clampedSize(s->getWidth() + 2 * margin + 1), clampedSize(s->getHeight() + 2 * margin + 1));
    // What the frame needs around the viewport: its borders and title, and any scroll bars showing
    // at the moment.
    QSize extra = frame->size() - viewport()->size();
    frame->resize(content + extra);
    // A screen larger than the area scrolls inside a window that fits.
    CChildFrame::keepInsideArea(*frame);
}

// Painting.

void CScreenView::invalidate(const grect& rect)
{
    QRect area(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
    // The corners may arrive swapped, so they are put in order before clipping to the viewport.
    area = area.normalized() & viewport()->rect();
    if (area.isEmpty())
        return;
    // Both steps are needed: dirty_ makes flush() render the area again, and update() brings the
    // paint event that copies it. Without the first, the old picture would be copied once more.
    dirty_ += area;
    viewport()->update(area);
}

void CScreenView::drawFocusRect(const grect& rect)
{
    // Pending drawing goes into the image first. Rendered later, it would wipe out the dots, and
    // the call meant to remove them would draw them instead.
    flush();
    clientRect r{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
                 std::max(rect.top, rect.bottom)};
    invertDotted(image_, r);
    // The area is not added to dirty_, since rendering it again would erase the inverted dots.
    viewport()->update(qrect(r).adjusted(-1, -1, 1, 1));
}

void CScreenView::flush()
{
    // A new image has no defined contents, so all of it has to be rendered.
    if (image_.size() != viewport()->size()) {
        image_ = QImage(viewport()->size(), QImage::Format_RGB32);
        dirty_ = QRegion(viewport()->rect());
    }
    if (dirty_.isEmpty())
        return;
    // One rectangle around all dirty parts: two small areas in opposite corners cause everything
    // between them to be rendered too.
    QRect area = dirty_.boundingRect();
    // Cleared before rendering, so that an area invalidated while the screen draws is kept for the
    // next flush.
    dirty_ = QRegion();
    render(area);
}

void CScreenView::render(const QRect& area)
{
    QPainter painter(&image_);
    painter.setClipRect(area);
    painter.fillRect(area, systemColour(sysColour::window));
    fscreen* s = screen();
    if (!s)
        return;
    // Works in client coordinates and therefore comes before the translation below.
    drawWindowLook(painter);
    // Screen coordinates may lie anywhere in 32 bits; the client is near 0.
    const grect& b = s->getBounds();
    // The shift from screen to client coordinates. With the tracker's left at 50 and bounds
    // starting at 1000 it is -950, so screen x 1010 lands at client x 60; the paint area subtracts
    // the same shift to go the other way.
    int64_t dx = int64_t(tracker_.left) - b.left;
    int64_t dy = int64_t(tracker_.top) - b.top;
    painter.translate(static_cast<qreal>(dx), static_cast<qreal>(dy));
    grect paintArea{wrapCoordinate(area.left() - dx), wrapCoordinate(area.top() - dy),
                    wrapCoordinate(area.right() - dx), wrapCoordinate(area.bottom() - dy)};
    qtDrawingContext dc(painter, paintArea);
    s->draw(dc);
}

void CScreenView::drawWindowLook(QPainter& painter) const
{
    const fscreen& s = *screen();
    clientRect area = tracker_;
    if (s.isInMenu()) {
        if (s.getBackground().isSet())
            painter.fillRect(qrect(area), qcolour(s.getBackground()));
        // The two-pixel edge lies outside the tracker rectangle, so the screen's own drawing does
        // not cover it.
        area = area.grown(edge, edge);
        sunkenEdge(painter, area);
    } else {
        area = drawDialogLook(painter);
    }
    drawCaptionAndFrame(painter, area);
}

// The dialog's margins on its ground, its push button below the screen
// area, and the screen area's dotted edge; answers the area drawn.
clientRect CScreenView::drawDialogLook(QPainter& painter) const
{
    const fscreen& s = *screen();
    const clientRect& screenArea = tracker_;
    clientRect area = dialogArea(screenArea, charWidth_, charHeight_);
    painter.fillRect(qrect(area), s.getBackground().isSet() ? qcolour(s.getBackground()) : face());
    // Fifty quarter characters, 100 pixels with characters 8 wide, but no wider than the screen
    // area; the next line centres it.
    int width = std::min(50 * charWidth_ / 4, screenArea.right - screenArea.left);
    int left = screenArea.left + (screenArea.right - screenArea.left - width) / 2;
    int top = screenArea.bottom + 3 * charHeight_ / 8;
    // The height comes to 14 dialog units. With characters 16 high the button starts 6 pixels
    // below the screen area and is 28 high, which leaves 14 of the 48 pixels of bottom margin
    // under it.
    clientRect button{left, top, left + width, top + (8 * charHeight_ - charHeight_) * 2 / 8};
    painter.setPen(QColor(Qt::black));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen makes drawRect() cover one pixel more than the rectangle's width and height,
    // hence the adjustment.
    painter.drawRect(qrect(button).adjusted(0, 0, -1, -1));
    clientRect inner = button.grown(-1, -1);
    painter.fillRect(qrect(inner), face());
    raisedEdge(painter, inner);
    painter.setPen(QPen(systemColour(sysColour::windowFrame), 1, Qt::DotLine));
    painter.drawRect(qrect(screenArea.grown(1, 1)).adjusted(0, 0, -1, -1));
    return area;
}

// The caption rows above the area and the sizing frame around both.
void CScreenView::drawCaptionAndFrame(QPainter& painter, const clientRect& area) const
{
    // The hatch takes 17 of the 18 caption rows; the last row, just above the area, is a plain
    // line in the face colour.
    painter.fillRect(QRect(area.left, area.top - captionHeight, area.right - area.left, captionHeight - 1),
                     captionHatch());
    painter.fillRect(QRect(area.left, area.top - 1, area.right - area.left, 1), face());
    clientRect whole = area;
    whole.top -= captionHeight;
    clientRect outer = whole.grown(frameWidth, frameWidth);
    // The top and bottom strips run the full width and include the corners, so the side strips
    // cover just the height between them.
    painter.fillRect(QRect(outer.left, outer.top, outer.right - outer.left, frameWidth), face());
    painter.fillRect(QRect(outer.left, whole.bottom, outer.right - outer.left, frameWidth), face());
    painter.fillRect(QRect(outer.left, whole.top, frameWidth, whole.bottom - whole.top), face());
    painter.fillRect(QRect(whole.right, whole.top, frameWidth, whole.bottom - whole.top), face());
    // Painted after the strips, over the outer two of the frame's four pixels.
    raisedEdge(painter, outer);
}

void CScreenView::paintEvent(QPaintEvent* event)
{
    // The image must be up to date and of the viewport's size before anything is copied from it.
    flush();
    QPainter painter(viewport());
    for (const QRect& r : event->region())
        painter.drawImage(r.topLeft(), image_, r);
}

void CScreenView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (!screen())
        return;
    setScrollSizes();
    updateOrigin();
    dirty_ = QRegion(viewport()->rect());
}

void CScreenView::scrollContentsBy(int, int)
{
    // The pixels are not moved: the tracker takes its new place and the whole picture is rendered
    // again, which makes the two distances unnecessary.
    updateOrigin();
    dirty_ = QRegion(viewport()->rect());
    viewport()->update();
}

// The drawn frame.

int CScreenView::hitFrame(const clientRect& tracker, int x, int y, bool dialog, int charWidth, int charHeight)
{
    clientRect a = dialog ? dialogArea(tracker, charWidth, charHeight) : tracker;
    a = a.grown(edge, edge);
    a.top -= captionHeight;
    clientRect o = a.grown(frameWidth, frameWidth);
    // Caption, left, top, right, bottom, then the four corners, in step with codes below. For a
    // menu screen with tracker {50, 50, 451, 351}, a is {48, 30, 453, 353} and o is {44, 26, 457,
    // 357}: point (100, 40) is in the caption and gives 8, point (45, 28) is in the top-left
    // corner and gives 0. The regions do not overlap, so changing their order is harmless as long
    // as codes changes with them.
    const clientRect regions[] = {
        {a.left, a.top, a.right, a.top + captionHeight}, {o.left, a.top, a.left, a.bottom},
        {a.left, o.top, a.right, a.top},                 {a.right, a.top, o.right, a.bottom},
        {a.left, a.bottom, a.right, o.bottom},           {o.left, o.top, a.left, a.top},
        {a.right, o.top, o.right, a.top},                {o.left, a.bottom, a.left, o.bottom},
        {a.right, a.bottom, o.right, o.bottom},
    };
    constexpr int codes[] = {8, 7, 4, 5, 6, 0, 1, 3, 2};
    for (int i = 0; i < 9; ++i) {
        if (regions[i].contains(x, y))
            return codes[i];
    }
    return -1;
}

int CScreenView::hitFrame(int x, int y) const
{
    fscreen* s = screen();
    return s ? hitFrame(tracker_, x, y, !s->isInMenu(), charWidth_, charHeight_) : -1;
}

void CScreenView::beginFrameDrag(int hit, const QPoint& at)
{
    // As in drawFocusRect(), pending drawing must be in the image before the outline is inverted
    // into it.
    flush();
    frameHit_ = hit;
    frameStart_ = at;
    frameBefore_ = tracker_;
    frameNow_ = tracker_;
    invertTrackerOutline();
}

void CScreenView::invertTrackerOutline()
{
    clientRect r{std::min(frameNow_.left, frameNow_.right), std::min(frameNow_.top, frameNow_.bottom),
                 std::max(frameNow_.left, frameNow_.right), std::max(frameNow_.top, frameNow_.bottom)};
    invertDotted(image_, r);
    viewport()->update(qrect(r).adjusted(-1, -1, 1, 1));
}

void CScreenView::dragFrame(const QPoint& at)
{
    // Inverting the outline at its old place removes it; the call at the end draws it at the new
    // one. frameNow_ must not change between a drawing and its removal.
    invertTrackerOutline();
    int dx = at.x() - frameStart_.x();
    int dy = at.y() - frameStart_.y();
    // Starts from the rectangle at the press and adds the whole distance, so the steps of a long
    // drag do not add up errors.
    clientRect r = frameBefore_;
    // Code 8, the caption, is in all four lists and so moves the frame without resizing it. Code 2
    // dragged by (10, 5) adds 10 to the right and 5 to the bottom.
    bool moveLeft = frameHit_ == 0 || frameHit_ == 3 || frameHit_ == 7 || frameHit_ == 8;
    bool moveRight = frameHit_ == 1 || frameHit_ == 2 || frameHit_ == 5 || frameHit_ == 8;
    bool moveTop = frameHit_ == 0 || frameHit_ == 1 || frameHit_ == 4 || frameHit_ == 8;
    bool moveBottom = frameHit_ == 2 || frameHit_ == 3 || frameHit_ == 6 || frameHit_ == 8;
    r.left += moveLeft ? dx : 0;
    r.right += moveRight ? dx : 0;
    r.top += moveTop ? dy : 0;
    r.bottom += moveBottom ? dy : 0;
    frameNow_ = r;
    invertTrackerOutline();
}

void CScreenView::endFrameDrag()
{
    invertTrackerOutline();
    // The drag is over before the document is called, so mouse moves from here on are no longer
    // taken as part of it.
    frameHit_ = -1;
    // An edge dragged past its opposite leaves the sides swapped; they are put in order here.
    clientRect r{std::min(frameNow_.left, frameNow_.right), std::min(frameNow_.top, frameNow_.bottom),
                 std::max(frameNow_.left, frameNow_.right), std::max(frameNow_.top, frameNow_.bottom)};
    // A screen keeps at least one pixel.
    r.right = std::max(r.right, r.left + 2);
    // The tracker is one larger than the screen, so a difference of 2 stands for one pixel.
    r.bottom = std::max(r.bottom, r.top + 2);
    // A click on the frame without movement does not reach the document.
    if (r == frameBefore_)
        return;
    const clientRect& o = frameBefore_;
    document_.moveScreenFrame(o.left, o.top, o.right, o.bottom, r.left, r.top, r.right, r.bottom);
}

// Mouse and keys.

void CScreenView::mousePressEvent(QMouseEvent* event)
{
    fscreen* s = screen();
    if (!s || event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    QPoint at = event->position().toPoint();
    bool shift = event->modifiers() & Qt::ShiftModifier;
    bool ctrl = event->modifiers() & Qt::ControlModifier;
    int32_t x = 0;
    int32_t y = 0;
    toScreen(at.x(), at.y(), x, y);
    // A gesture can last over several clicks. Further presses belong to it and go to the screen,
    // even when they fall on the drawn frame.
    if (tracking_) {
        s->mouseDown(x, y, shift, ctrl);
        return;
    }
    // cancelTracking() does not reset this flag, and while it is set autoScroll() passes over
    // mouse moves, so each new press starts with it cleared.
    autoScrolling_ = false;
    int hit = hitFrame(at.x(), at.y());
    if (hit >= 0) {
        beginFrameDrag(hit, at);
        return;
    }
    // An answer of 1 means the screen wants the moves and the release that follow.
    if (s->mouseDown(x, y, shift, ctrl) == 1)
        tracking_ = true;
    barShowSelection(*s);
}

void CScreenView::mouseMoveEvent(QMouseEvent* event)
{
    QPoint at = event->position().toPoint();
    fscreen* s = screen();
    if (frameHit_ >= 0) {
        dragFrame(at);
        return;
    }
    if (!s || !tracking_) {
        updateCursor(at);
        return;
    }
    if (s->getTool() != fscreen::toolSelect)
        viewport()->setCursor(Qt::CrossCursor);
    // Comes before toScreen(): it clamps the point to the client area and may change the scroll
    // position, and the conversion depends on both.
    autoScroll(at, false);
    int32_t x = 0;
    int32_t y = 0;
    toScreen(at.x(), at.y(), x, y);
    s->mouseMove(x, y);
}

void CScreenView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (frameHit_ >= 0) {
        // The release may lie beyond the last move, so the outline is brought there before the
        // drag ends.
        dragFrame(event->position().toPoint());
        endFrameDrag();
        return;
    }
    fscreen* s = screen();
    if (!s || !tracking_)
        return;
    QPoint at = event->position().toPoint();
    int32_t x = 0;
    int32_t y = 0;
    toScreen(at.x(), at.y(), x, y);
    // With an answer other than 1 tracking goes on after the button is up, and later moves still
    // reach the screen.
    if (s->mouseUp(x, y) == 1)
        endTrackingStep();
}

void CScreenView::endTrackingStep()
{
    autoScrollTimer_.stop();
    autoScrolling_ = false;
    tracking_ = false;
    if (fscreen* s = screen())
        barShowSelection(*s);
}

void CScreenView::mouseDoubleClickEvent(QMouseEvent* event)
{
    fscreen* s = screen();
    if (!s || tracking_ || event->button() != Qt::LeftButton)
        return;
    // Takes the pointer's present position, and the event's own when the pointer has left the
    // viewport.
    QPoint at = viewport()->mapFromGlobal(QCursor::pos());
    if (!viewport()->rect().contains(at))
        at = event->position().toPoint();
    int32_t x = 0;
    int32_t y = 0;
    toScreen(at.x(), at.y(), x, y);
    s->doubleClick(x, y);
}

void CScreenView::cancelTracking()
{
    fscreen* s = screen();
    if (!tracking_ || !s)
        return;
    // Cleared before the screen is told, so that a second cancel arriving meanwhile returns at
    // once.
    tracking_ = false;
    autoScrollTimer_.stop();
    QPoint at = viewport()->mapFromGlobal(QCursor::pos());
    int32_t x = 0;
    int32_t y = 0;
    toScreen(at.x(), at.y(), x, y);
    s->cancelMode(x, y);
}

void CScreenView::keyPressEvent(QKeyEvent* event)
{
    fscreen* s = screen();
    if (event->key() == Qt::Key_F10 && (event->modifiers() & Qt::ShiftModifier)) {
        openContextMenu(viewport()->mapToGlobal(QPoint(5, 5)));
        return;
    }
    if (event->key() == Qt::Key_Menu) {
        openContextMenu(viewport()->mapToGlobal(QPoint(5, 5)));
        return;
    }
    // Outside a gesture Escape goes on to the base class.
    if (event->key() == Qt::Key_Escape && tracking_) {
        cancelTracking();
        return;
    }
    struct nudge {
        int key;
        int dx;
        int dy;
    };
    constexpr nudge nudges[] = {{Qt::Key_Left, -1, 0}, {Qt::Key_Up, 0, -1}, {Qt::Key_Right, 1, 0}, {Qt::Key_Down, 0, 1}};
    for (const nudge& n : nudges) {
        // With a screen present the arrow keys move the selection by one unit and return here, so
        // they do not scroll the view as the base class would.
        if (s && event->key() == n.key) {
            s->nudgeSelection(n.dx, n.dy);
            return;
        }
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void CScreenView::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() == QContextMenuEvent::Keyboard)
        openContextMenu(viewport()->mapToGlobal(QPoint(5, 5)));
    else
        openContextMenu(event->globalPos());
}

QMenu* CScreenView::contextMenu() const
{
    return contextMenu_;
}

// Menu 114: each item shows the state of the main frame's action for its
// command and runs it, so that its commands reach the active document.
void CScreenView::openContextMenu(const QPoint& global)
{
    mainWindow* frame = theMainWindow();
    if (!frame)
        return;
    // The states copied below are as fresh as the main window's actions, so these are updated
    // first.
    frame->updateCommandUi();
    // A menu that has closed deletes itself and the QPointer turns null, which delete accepts; one
    // still open is removed here.
    delete contextMenu_;
    contextMenu_ = new QMenu(frame->widget());
    contextMenu_->setAttribute(Qt::WA_DeleteOnClose);
    for (const contextItem& item : contextMenuItems) {
        QAction* command = item.command ? frame->action(item.command) : nullptr;
        if (!item.command) {
            contextMenu_->addSeparator();
            continue;
        }
        if (!command)
            continue;
        QAction* shown = contextMenu_->addAction(QString::fromLatin1(item.text));
        shown->setData(item.command);
        shown->setEnabled(command->isEnabled());
        shown->setCheckable(command->isCheckable());
        shown->setChecked(command->isChecked());
        // Triggers the main window's action instead of acting itself. With the action as context
        // object, the connection ends if the action is destroyed.
        QObject::connect(shown, &QAction::triggered, command, [command] { command->trigger(); });
    }
    // Returns while the menu is still open, which is why the menu lives on the heap and deletes
    // itself on closing.
    contextMenu_->popup(global);
}

void CScreenView::updateCursor(const QPoint& at)
{
    fscreen* s = screen();
    if (!s)
        return;
    // Indexed by the hit code: 0 to 3 are the corners, 4 to 7 the sides and 8 the caption.
    static const Qt::CursorShape frameCursors[] = {Qt::SizeFDiagCursor, Qt::SizeBDiagCursor, Qt::SizeFDiagCursor,
                                                   Qt::SizeBDiagCursor, Qt::SizeVerCursor,   Qt::SizeHorCursor,
                                                   Qt::SizeVerCursor,   Qt::SizeHorCursor,   Qt::SizeAllCursor};
    int hit = hitFrame(at.x(), at.y());
    if (hit >= 0)
        viewport()->setCursor(frameCursors[hit]);
    else if (s->getTool() == fscreen::toolReshape)
        viewport()->setCursor(Qt::UpArrowCursor);
    else if (s->getTool() > fscreen::toolReshape)
        viewport()->setCursor(Qt::CrossCursor);
    else
        viewport()->unsetCursor();
}

// Auto-scrolling.

void CScreenView::autoScroll(QPoint& p, bool fromTimer)
{
    QRect client = viewport()->rect();
    // Half the distance outside plus one, so scrolling is faster the further out the pointer is.
    // With high at 300, v = 309 gives 6 and becomes 299; with low at 0, v = -10 gives -6 and
    // becomes 0.
    auto step = [](int& v, int low, int high) {
        if (v >= high) {
            int d = (v - high + 1) / 2 + 1;
            v = high - 1;
            return d;
        }
        if (v < low) {
            int d = (v - low) / 2 - 1;
            v = low;
            return d;
        }
        return 0;
    };
    int dx = step(p.rx(), client.left(), client.left() + client.width());
    int dy = step(p.ry(), client.top(), client.top() + client.height());
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    int nx = std::clamp(h->value() + dx, 0, h->maximum());
    int ny = std::clamp(v->value() + dy, 0, v->maximum());
    // The distance left after clamping to the scroll range; at the end of the range it is zero and
    // the step stops here.
    dx = nx - h->value();
    dy = ny - v->value();
    if (dx == 0 && dy == 0) {
        autoScrolling_ = false;
        return;
    }
    // Once scrolling runs, the timer sets its pace; mouse moves do not add steps of their own,
    // though their point has been clamped by now.
    if (autoScrolling_ && !fromTimer)
        return;
    autoScrolling_ = true;
    fscreen* s = screen();
    // The rubber band is inverted into the image. This call takes it off at the old origin and the
    // one after the repaint puts it back at the new one.
    if (s)
        s->drawRubberBand();
    h->setValue(nx);
    v->setValue(ny);
    updateOrigin();
    // The scrolled picture must be in the image before the band is inverted into it again.
    flush();
    viewport()->repaint();
    if (s)
        s->drawRubberBand();
    autoScrollTimer_.start(50, this);
}

void CScreenView::timerEvent(QTimerEvent* event)
{
    // The base class may run timers of its own.
    if (event->timerId() != autoScrollTimer_.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    fscreen* s = screen();
    if (!tracking_ || !s) {
        autoScrollTimer_.stop();
        return;
    }
    // A pointer resting outside the view sends no move events, so its position is asked for on
    // every tick and passed on as a move.
    QPoint at = viewport()->mapFromGlobal(QCursor::pos());
    autoScroll(at, true);
    int32_t x = 0;
    int32_t y = 0;
    toScreen(at.x(), at.y(), x, y);
    s->mouseMove(x, y);
}

// Activation: the bar follows the active screen window.

void CScreenView::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    // The view can be shown many times, but the frame's signal is connected once.
    if (!frame || watchingFrame_)
        return;
    watchingFrame_ = true;
    connect(frame, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates before, Qt::WindowStates now) {
        if ((before & Qt::WindowActive) != (now & Qt::WindowActive))
            activated((now & Qt::WindowActive) != 0);
    });
    // The frame may have become active before the connection was made, and that change would not
    // be reported.
    if (frame->isActiveWindow() || (frame->windowState() & Qt::WindowActive))
        activated(true);
}

void CScreenView::activated(bool active)
{
    fscreen* s = screen();
    if (active && followedView != this && s) {
        followedView = this;
        barShowSelection(*s);
        return;
    }
    // Applies only while this view is still the followed one, so a deactivation that arrives after
    // another view has taken over leaves the bar alone.
    if (!active && followedView == this) {
        followedView = nullptr;
        barShowDefaults();
    }
}

bool CScreenView::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Accepting the override makes Shift+F10 arrive as an ordinary key press in
        // keyPressEvent() even if a shortcut uses it.
        if (key->key() == Qt::Key_F10 && (key->modifiers() & Qt::ShiftModifier)) {
            event->accept();
            return true;
        }
    }
    // What the platform's cancel-mode message stands for: the mouse or the
    // window was taken away mid-gesture.
    if (event->type() == QEvent::UngrabMouse || event->type() == QEvent::WindowDeactivate)
        cancelTracking();
    return QAbstractScrollArea::event(event);
}

// Commands.

bool CScreenView::onCommand(int id)
{
    // False for other commands tells the caller that this view did not handle them.
    if (id != commandIds::autoSize)
        return false;
    fitFrame();
    return true;
}

bool CScreenView::onUpdateCommand(commandState& state)
{
    if (state.id != commandIds::autoSize)
        return false;
    state.enable();
    return true;
}
