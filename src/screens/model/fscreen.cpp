/*
 * Holds one screen's graphic objects in a doubly linked list from back to front, and loads, saves,
 * paints and edits the screen through it. Loading takes fields one at a time into members that
 * start at marks for not yet read, which exposes a repeated field; afterLoad then settles the
 * marks, and writeFields leaves out what a missing field would restore. Object rectangles are in
 * screen coordinates: the screen's corner and then the scroll origin are taken off before they
 * reach the window. The functions at the end reach beyond one screen.
 */
#include "screens/model/fscreen.h"

#include "foundation/gfault.h"
#include "foundation/messageBoxes.h"
#include "foundation/valueParsers.h"
#include "screens/model/gdrawContext.h"
#include "screens/model/ggraphGroup.h"
#include "screens/model/gimageEvents.h"
#include "screens/model/gscreenBatchChange.h"
#include "screens/model/screenTables.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"
#include "store/gobjectType.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int screenDescription = 20201;
constexpr int notFoundText = 20155;
constexpr int replacedOnceText = 20163;
constexpr int replacedText = 20124;

int32_t threshold = 4;

// The remainder that truncates toward zero, as the grid rules take it.
int32_t remainder(int32_t value, int32_t step) { return static_cast<int32_t>(int64_t(value) % step); }

// Visits the station's screens and then the clipboard, which is in no table and would otherwise be
// missed.
template <class F>
void forEachScreen(F&& f)
{
    jhashTypedIterator<fscreen> it(station::screens());
    fscreen* screen = nullptr;
    while (it.get(screen))
        f(*screen);
    f(clipboardScreen());
}

} // namespace

fscreen::fscreen() = default;

gdrawingProperties& fscreen::getSelectionProperties()
{
    if (!selectionRecord_)
        selectionRecord_ = std::make_unique<gdrawingProperties>();
    return *selectionRecord_;
}

void fscreen::clearSelectionRecord() noexcept
{
    if (selectionRecord_)
        selectionRecord_->clearAll();
}

fscreen::~fscreen()
{
    // Selected objects are held in this queue too, so it is emptied before they are deleted.
    selection_.unqueueAll();
    while (first_) {
        ggraphObject* object = first_;
        unlink(object);
        delete object;
    }
}

const gobjectType* fscreen::getObjectType() const { return &objectTypes::screen(); }

void fscreen::describeReferrer(gstr& text) const
{
    gstr line;
    text.append(line.format(screenDescription, getTitle(true)));
}

// Writing.

bool fscreen::gridLineNeeded() const noexcept
{
    if (gridStepX_ != 16 || gridStepY_ != 16 || showGrid_ > 0 || snap_ != 0)
        return true;
    // Compares with the origin afterLoad gives a screen without a GRID line: a left edge of 40
    // gives 40 % 16 = 8, so 8 need not be saved. A left edge of -20 gives -4 here, while afterLoad
    // leaves no negative origin at this step, so such a screen gets its line.
    return gridOriginX_ != remainder(bounds_.left, 16) || gridOriginY_ != remainder(bounds_.top, 16);
}

void fscreen::writeGrid(CObjectFile& file, int indent) const
{
    if (!gridLineNeeded())
        return;
    gkeyword::byToken(kw::GRID).writeKey(file, indent);
    file.writeInt(gridOriginX_, 2);
    file.writeInt(gridOriginY_, 2);
    file.writeInt(gridStepX_, 2);
    file.writeInt(gridStepY_, 2);
    gkeyword::byToken(showGrid_ > 0 ? kw::TRUE : kw::FALSE).writeValue(file, 2);
    gkeyword::byToken(snap_ ? kw::TRUE : kw::FALSE).writeValue(file, 1);
}

void fscreen::writeFields(CObjectFile& file, int indent) const
{
    gtitledObject::writeFields(file, indent);
    writeGrid(file, indent);
    if (!bounds_.isEmpty()) {
        gkeyword::byToken(kw::BOUNDS).writeKey(file, indent);
        bounds_.write(file, 1);
    }
    if (background_.isSet()) {
        gkeyword::byToken(kw::BACKGROUND).writeKey(file, indent);
        background_.write(file, 1);
    }
    if (show_ > 0) {
        gkeyword::byToken(kw::SHOW).writeKey(file, indent);
        gkeyword::byToken(kw::YES).writeValue(file, 1);
    }
    // Unlike the other flags this one counts as on when missing, so just an explicit 0 is written;
    // -1 and 1 both read as in the menu.
    if (inMenu_ == 0) {
        gkeyword::byToken(kw::IN_MENU).writeKey(file, indent);
        gkeyword::byToken(kw::NO).writeValue(file, 1);
    }
    if (local_ > 0) {
        gkeyword::byToken(kw::LOCAL).writeKey(file, indent);
        gkeyword::byToken(kw::YES).writeValue(file, 1);
    }
    if (ackCall_.isSet()) {
        gkeyword::byToken(kw::ACK_CONTROL).writeIndented(file, indent);
        file.newLine();
        ackCall_.writeFields(file, indent + 1);
        gkeyword::byToken(kw::END).writeIndented(file, indent);
        file.newLine();
    }
    // Written from the back, since loadObject puts each object in front of those before it, which
    // rebuilds the same order.
    for (ggraphObject* object = first_; object; object = object->getNext())
        object->writeEmbedded(file, indent);
}

// Reading.

gloadStatus fscreen::loadField(int token, gstr& value)
{
    switch (token) {
    case kw::CONTROL:
    case kw::GROUP: return loadObject(token, value);
    case kw::ACK_CONTROL: return loadAckControl(value);
    case kw::BACKGROUND:
        if (background_.isSet())
            return gload::alreadyLoaded;
        return background_.parse(value.data()) == itemResult::end ? gload::accepted : gload::invalidValue;
    case kw::BOUNDS:
        // Empty bounds stand for bounds not yet read, and isComplete reports false while they
        // last.
        if (!bounds_.isEmpty())
            return gload::alreadyLoaded;
        return bounds_.parse(value.data()) == itemResult::end ? gload::accepted : gload::invalidValue;
    case kw::GRID: return loadGrid(value);
    case kw::SHOW: return loadFlag(show_, value);
    case kw::IN_MENU: return loadFlag(inMenu_, value);
    case kw::LOCAL: return loadFlag(local_, value);
    default:
        // The model's table knows the kinds' keywords, so a new kind needs no case here.
        if (screenObjectKindOfKeyword(token))
            return loadObject(token, value);
        return gtitledObject::loadField(token, value);
    }
}

gloadStatus fscreen::loadObject(int token, const gstr& value)
{
    ggraphObject* object = createByKeyword(token, value);
    if (!object)
        return gload::invalidValue;
    // An object of the older CONTROL keyword goes behind everything read
    // before it.
    if (token == kw::CONTROL)
        linkAtBack(object);
    else
        linkAtFront(object);
    // The object is linked before its own fields are read, so it already belongs to the screen:
    // should the reading throw, the destructor still deletes it.
    loadEmbeddedObject(object);
    return gload::accepted;
}

// The program comes either as a name behind the keyword or, with an empty value, as a block of its
// own fields, the form writeFields produces.
gloadStatus fscreen::loadAckControl(const gstr& value)
{
    if (ackCall_.isSet())
        return gload::alreadyLoaded;
    gstr tag;
    if (!tag.parseValue(value.data()))
        return gload::invalidValue;
    if (!tag.isEmpty()) {
        ackCall_.setProgramByName(tag);
        return gload::accepted;
    }
    loadEmbeddedObject(&ackCall_);
    return gload::accepted;
}

gloadStatus fscreen::loadGrid(const gstr& value)
{
    if (showGrid_ != 0)
        return gload::alreadyLoaded;
    int32_t v[4] = {0, 0, 0, 0};
    const char* next = value.data();
    for (int32_t& item : v) {
        if (parseIntItem(next, item, next) != itemResult::comma)
            return gload::invalidValue;
    }
    int shown = -1;
    int snap = -1;
    if (parseKeywordItem(next, shown, next) != itemResult::comma || parseKeywordItem(next, snap) != itemResult::end)
        return gload::invalidValue;
    auto isTruth = [](int token) { return token == kw::TRUE || token == kw::FALSE; };
    if (!isTruth(shown) || !isTruth(snap))
        return gload::invalidValue;
    // Nothing is stored until all six items have passed, so a bad line leaves the grid as it was
    // and does not count as read.
    gridOriginX_ = v[0];
    gridOriginY_ = v[1];
    gridStepX_ = v[2];
    gridStepY_ = v[3];
    // 0 means no GRID line was read, so a hidden grid is held as -1 until afterLoad makes it 0.
    showGrid_ = shown == kw::TRUE ? 1 : -1;
    snap_ = snap == kw::TRUE ? 1 : 0;
    return gload::accepted;
}

// -1 marks a flag not yet read; with another value the field has been here before.
gloadStatus fscreen::loadFlag(int32_t& flag, const gstr& value)
{
    if (flag != -1)
        return gload::alreadyLoaded;
    return loadBooleanKeyword(value, flag, kw::YES, kw::NO);
}

void fscreen::afterLoad()
{
    if (ackCall_.isSet())
        uses_.set(*ackCall_.getProgram());
    if (show_ == -1)
        show_ = 0;
    if (local_ == -1)
        local_ = 0;
    // Must run before -1 becomes 0 below; otherwise a GRID line read with the grid hidden would
    // have its origin replaced by the default one.
    if (showGrid_ == 0) {
        gridOriginX_ = remainder(bounds_.left, 16);
        gridOriginY_ = remainder(bounds_.top, 16);
    }
    if (showGrid_ == -1)
        showGrid_ = 0;
    // A negative origin moves onto the same grid's place in 0..step - 1 at
    // once, so that the origin saved loads back unchanged. A step below 1
    // is drawn and snapped to as 1, where every origin gives one grid: the
    // origin stays as it was read.
    if (gridOriginX_ < 0 && gridStepX_ > 0)
        gridOriginX_ = gridRemainder(gridOriginX_, gridStepX_);
    if (gridOriginY_ < 0 && gridStepY_ > 0)
        gridOriginY_ = gridRemainder(gridOriginY_, gridStepY_);
}

// The object made is not yet linked: the caller owns it until it puts it in the list. A group
// takes no value on its header line.
ggraphObject* fscreen::createByKeyword(int token, const gstr& value)
{
    if (token == kw::GROUP)
        return value.isEmpty() ? new ggraphGroup(this) : nullptr;
    // The older CONTROL keyword makes a control as CONTROL2 does.
    const screenObjectKindRow* kind =
        token == kw::CONTROL ? findScreenObjectKind(objectKind::control) : screenObjectKindOfKeyword(token);
    return kind ? kind->makeFromHeader(this, token, value) : nullptr;
}

void fscreen::setScreenProperties(int32_t height, int32_t width, int32_t inMenu, int32_t local, int32_t show,
                                  const gcolor& background, const gprocessorCall& ackCall)
{
    if (bounds_.isEmpty()) {
        bounds_ = grect{0, 0, width, height};
    } else {
        // A size left as it was keeps its edges, whichever way round they lie.
        if (static_cast<uint32_t>(width) != getWidth())
            bounds_.right = wrapCoordinate(int64_t(bounds_.left) + width);
        if (static_cast<uint32_t>(height) != getHeight())
            bounds_.bottom = wrapCoordinate(int64_t(bounds_.top) + height);
    }
    inMenu_ = inMenu;
    local_ = local;
    show_ = show;
    background_ = background;
    ackCall_.assign(ackCall);
    // The used-by entry has to follow the call, or the former program would still list this screen
    // as its user.
    if (ackCall_.isSet())
        uses_.set(*ackCall_.getProgram());
    else
        uses_.clear();
    markStationModified();
}

// The view.

void fscreen::attachWindow(gscreenWindow* window, int32_t scrollX, int32_t scrollY)
{
    setWindow(window);
    // Comes second because setWindow resets the scroll origin to 0.
    setScroll(scrollX, scrollY);
}

void fscreen::setWindow(gscreenWindow* window)
{
    // A screen has one window at a time, so detachWindow must come before another is bound.
    if (window_)
        throw gfault("Window not NULL in fscreen::setWindow()");
    window_ = window;
    scrollX_ = 0;
    scrollY_ = 0;
}

void fscreen::setScroll(int32_t x, int32_t y) noexcept
{
    scrollX_ = x;
    scrollY_ = y;
}

void fscreen::detachWindow() noexcept
{
    window_ = nullptr;
    forgetDuplicateOrigin();
}

void fscreen::redrawRect(const grect& rect) const
{
    if (!window_ || rect.isEmpty())
        return;
    grect client = rect.offset(-scrollX_, -scrollY_);
    // The right and bottom edges belong to the rectangle, as in drawGrid's loops, so both go out
    // by one: columns 50 to 70 with a scroll of 30 become 20 to 40 and are passed as 20 to 41.
    client.right = wrapCoordinate(int64_t(client.right) + 1);
    client.bottom = wrapCoordinate(int64_t(client.bottom) + 1);
    window_->invalidate(client);
}

void fscreen::invalidateRect(const grect& rect) const
{
    if (!window_ || rect.isEmpty() || bounds_.isEmpty())
        return;
    // With the screen's left edge at 100, an object at 150 to 170 is handed on as 50 to 70. Edges
    // may lie either way round, so they are put in order first.
    redrawRect(rect.normalized().offset(-bounds_.left, -bounds_.top));
}

void fscreen::drawFocusRect(const grect& rect) const
{
    if (!window_ || rect.isEmpty() || bounds_.isEmpty())
        return;
    grect client = rect.normalized().offset(-bounds_.left, -bounds_.top).offset(-scrollX_, -scrollY_);
    client.right = wrapCoordinate(int64_t(client.right) + 1);
    client.bottom = wrapCoordinate(int64_t(client.bottom) + 1);
    window_->drawFocusRect(client);
}

// Painting.

void fscreen::drawGrid(gdrawContext& dc) const
{
    if (showGrid_ <= 0 || bounds_.isEmpty())
        return;
    gcolor ground = background_.isSet() ? background_ : dc.systemColour(isInMenu());
    gcolor colour = ground.contrasting();
    // A step below 1 counts as 1, since it divides below and carries the loops forward.
    int64_t stepX = std::max(gridStepX_, 1);
    int64_t stepY = std::max(gridStepY_, 1);
    grect area = bounds_.normalized();
    // A multiple of the step near the left edge, plus the origin, moved on by a step if it falls
    // short. Left 100, step 16 and origin 2 give 96 + 2 = 98, then 114.
    int64_t firstX = int64_t(gridOriginX_) + area.left - int64_t(area.left) % stepX;
    if (firstX < area.left)
        firstX += stepX;
    int64_t firstY = int64_t(gridOriginY_) + area.top - int64_t(area.top) % stepY;
    if (firstY < area.top)
        firstY += stepY;
    // Only the part being painted is walked, so that a fine grid on a huge
    // screen costs no more than the pixels shown.
    int64_t lastX = area.right;
    int64_t lastY = area.bottom;
    grect paint = dc.paintBounds();
    if (!paint.isEmpty()) {
        grect p = paint.normalized();
        // The skip is rounded up to whole steps, which keeps the grid in place whichever part is
        // painted: from 114 with the paint starting at 150, (36 + 15) / 16 gives 3 steps, so 162.
        if (p.left > firstX)
            firstX += (p.left - firstX + stepX - 1) / stepX * stepX;
        if (p.top > firstY)
            firstY += (p.top - firstY + stepY - 1) / stepY * stepY;
        lastX = std::min<int64_t>(lastX, p.right);
        lastY = std::min<int64_t>(lastY, p.bottom);
    }
    for (int64_t y = firstY; y <= lastY; y += stepY) {
        for (int64_t x = firstX; x <= lastX; x += stepX)
            dc.pixel(static_cast<int32_t>(x), static_cast<int32_t>(y), colour);
    }
}

void fscreen::draw(gdrawContext& dc) const
{
    drawGrid(dc);
    for (const ggraphObject* object = first_; object; object = object->getNext()) {
        if (dc.isVisible(object->getBounds()))
            object->draw(dc);
    }
    // A second pass, so that an overlay lies above the bodies of objects further forward too.
    for (const ggraphObject* object = first_; object; object = object->getNext()) {
        if (dc.isVisible(object->getBounds()))
            object->drawOverlay(dc);
    }
    for (const ggraphObject* object = firstSelected(); object; object = nextSelected(object)) {
        // inset(-2) grows the bounds by 2 on each side, so that an object just outside the painted
        // part still gets its handles drawn.
        if (dc.isVisible(object->getBounds().inset(-2)))
            object->drawHandles(dc, tool_ == toolReshape);
    }
    if (creating_ && dc.isVisible(creating_->getBounds().inset(-2)))
        creating_->drawCreateFeedback(dc);
}

// References and images.

bool fscreen::usesRegister(const gregister* reg) const
{
    for (const ggraphObject* object = first_; object; object = object->getNext()) {
        if (object->usesRegister(reg))
            return true;
    }
    return false;
}

// Asks the objects alone; the screen's own acknowledge program is not looked at.
bool fscreen::usesProgram(const gprogramUsedByList* program) const
{
    for (const ggraphObject* object = first_; object; object = object->getNext()) {
        if (object->usesProgram(program))
            return true;
    }
    return false;
}

bool fscreen::usesScreen(const fscreen* screen) const
{
    for (const ggraphObject* object = first_; object; object = object->getNext()) {
        if (object->usesScreen(screen))
            return true;
    }
    return false;
}

void fscreen::imagesUnloading()
{
    for (ggraphObject* object = first_; object; object = object->getNext())
        object->imagesUnloading();
}

void fscreen::imagesLoaded(bool quiet)
{
    for (ggraphObject* object = first_; object; object = object->getNext())
        object->imagesLoaded(quiet);
}

void fscreen::collectImages() const
{
    for (const ggraphObject* object = first_; object; object = object->getNext())
        object->collectImages();
}

void fscreen::refreshPreviews(bool blinkTick, int mask)
{
    for (ggraphObject* object = first_; object; object = object->getNext()) {
        if (object->getPropertyMask() & mask)
            object->refreshPreview(blinkTick);
    }
}

void fscreen::collectSelectionStateNames(gstateNameMap& names) const
{
    int started = 0;
    for (const ggraphObject* object = firstSelected(); object; object = nextSelected(object))
        object->collectStateNames(names, started);
}

void fscreen::addStateNumbers(gpropMultistate& set) const
{
    for (const ggraphObject* object = first_; object; object = object->getNext())
        object->addStateNumbers(set);
}

int fscreen::replaceText(const gscreenBatchChange& change)
{
    // The replacement may change values the record holds, so it is emptied here and gathered anew
    // from each selected object in the loop.
    clearSelectionRecord();
    gstr log;
    int count = 0;
    for (ggraphObject* object = firstSelected(); object; object = nextSelected(object)) {
        count += object->replaceText(change, log);
        object->collectProperties(getSelectionProperties());
        invalidateRect(object->getBounds());
    }
    if (!log.isEmpty())
        showWarningDialog(log, false);
    gstr text;
    if (count == 0) {
        text.format(notFoundText, change.findText);
        warningBox(text, notFoundText);
        return 0;
    }
    int id = count == 1 ? replacedOnceText : replacedText;
    text.format(id, change.findText, count);
    informationBox(text, id);
    markStationModified();
    return count;
}

void fscreen::copyObjectsFrom(const fscreen& source, bool select)
{
    // Keeps each object's distance from the corner: from the clipboard, whose corner is (0, 0), to
    // a screen with its left edge at 100, objects move right by 100.
    int32_t dx = wrapCoordinate(int64_t(bounds_.left) - source.bounds_.left);
    int32_t dy = wrapCoordinate(int64_t(bounds_.top) - source.bounds_.top);
    // The source must be another screen: copies are linked at the end this loop runs toward, so on
    // the same list it would never finish. Going from back to front keeps the copies in the
    // source's order, in front of the objects already here.
    for (const ggraphObject* object = source.first_; object; object = object->getNext()) {
        ggraphObject* copy = object->clone(dx, dy, this, true);
        linkAtFront(copy);
        if (select) {
            // The copy joins the selection as it stands; a caller wanting the copies alone empties
            // it first.
            copy->queue(selection_);
            copy->redraw();
        }
    }
    if (select)
        gatherSelection();
    forgetDuplicateOrigin();
}

void fscreen::deleteAllObjects()
{
    creating_ = nullptr;
    selection_.unqueueAll();
    while (first_) {
        ggraphObject* object = first_;
        unlink(object);
        // The repaint is asked for while the object still exists to give its place, but after it
        // has left the list, so that painting no longer finds it.
        object->redraw();
        delete object;
    }
    selectionMask_ = 0;
    clearSelectionRecord();
    forgetDuplicateOrigin();
}

// The list.

void fscreen::linkAtFront(ggraphObject* object) noexcept { linkInFrontOf(object, last_); }

void fscreen::linkAtBack(ggraphObject* object) noexcept { linkInFrontOf(object, nullptr); }

// The object must not be in a list, as its links are overwritten. linkAtFront passes last_, which
// is null for an empty list; the object then becomes both first_ and last_.
void fscreen::linkInFrontOf(ggraphObject* object, ggraphObject* behind) noexcept
{
    ggraphObject* inFront = behind ? behind->getNext() : first_;
    object->setPrev(behind);
    object->setNext(inFront);
    if (behind)
        behind->setNext(object);
    else
        first_ = object;
    if (inFront)
        inFront->setPrev(object);
    else
        last_ = object;
}

// The object must be in this list: a null neighbour is taken for an end, so an object linked
// nowhere would clear first_ and last_.
void fscreen::unlink(ggraphObject* object) noexcept
{
    ggraphObject* behind = object->getPrev();
    ggraphObject* inFront = object->getNext();
    if (behind)
        behind->setNext(inFront);
    else
        first_ = inFront;
    if (inFront)
        inFront->setPrev(behind);
    else
        last_ = behind;
    object->setPrev(nullptr);
    object->setNext(nullptr);
}

// Leaves selectionMask_ and the gathered record as they are; a caller deleting a selected object
// has to bring them up to date.
void fscreen::deleteObject(ggraphObject* object)
{
    if (object == creating_)
        creating_ = nullptr;
    object->unqueue();
    unlink(object);
    object->redraw();
    delete object;
}

// Program-wide.

fscreen& clipboardScreen()
{
    static fscreen clipboard;
    // The initialiser of a static runs once, so later calls do not set the bounds again.
    static const bool shaped = (clipboard.setBounds(grect{0, 0, 10, 10}), true);
    (void)shaped;
    return clipboard;
}

int32_t dragThreshold() { return threshold; }

void setDragThreshold(int32_t pixels) { threshold = pixels; }

void screensImagesUnloading()
{
    forEachScreen([](fscreen& screen) { screen.imagesUnloading(); });
}

void screensImagesLoaded(bool quiet)
{
    // The drawing defaults belong to no screen, so forEachScreen does not reach them.
    drawingDefaults().resolveImages();
    forEachScreen([quiet](fscreen& screen) { screen.imagesLoaded(quiet); });
}
