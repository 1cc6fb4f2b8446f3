/*
 * Implements a screen's push button: its storage, drawing, geometry, creation from the drawing
 * defaults, property changes and batch text replacement. The action number selects which reference
 * counts: a program call, a screen of this station, or a pair of names for another station.
 * Loading and editing fill that reference, and relink() then enters the program or screen in the
 * used-by list, so it has to run after each change of action or target. Geometry edits work on the
 * stored rectangle plus a pending transform, which endGeometryChange() folds in.
 */
#include "screens/model/ggraphControl.h"

#include "foundation/valueParsers.h"
#include "scl/gsclProgram.h"
#include "scl/sclTables.h"
#include "screens/model/fscreen.h"
#include "screens/model/gdrawContext.h"
#include "screens/model/gdrawingProperties.h"
#include "screens/model/gscreenBatchChange.h"
#include "screens/model/gshapeGeometry.h"
#include "screens/model/rectCorner.h"
#include "screens/model/screenTables.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"

#include <algorithm>

namespace {

// Text numbers for line.format(): the first takes the caption and the screen title, the second the
// screen title alone.
constexpr int captionDescription = 20014;
constexpr int plainDescription = 20015;
constexpr int noProgramText = 20135;
constexpr int noScreenText = 20153;
// Ordered by action: the entry at index i belongs to action i + 1. Both reading and writing the
// header rely on this order.
constexpr int actionTokens[3] = {kw::PROGRAM, kw::SCREEN, kw::NETWORK};

// Programs that are not a gsclProgram are named by their tag instead of a title.
const gstr& titleOfProgram(const gprogramUsedByList* program)
{
    if (auto* station = dynamic_cast<const gsclProgram*>(program))
        return station->getTitle(true);
    return program->programTag();
}

} // namespace

// Copies the reference that belongs to the source's action and leaves the others empty. With
// linkReferences false the copy is not entered in any used-by list until something calls relink().
ggraphControl::ggraphControl(const ggraphControl& source, int32_t dx, int32_t dy, fscreen* screen, bool linkReferences)
    : ggraphObject(source, dx, dy, screen), rect_(source.rect_.offset(dx, dy)), caption_(source.caption_),
      screenColour_(source.screenColour_), action_(source.action_)
{
    if (action_ == 1)
        call_.assign(source.call_);
    else if (action_ == 2)
        target_ = source.target_;
    else if (action_ == 3) {
        station_ = source.station_;
        networkScreen_ = source.networkScreen_;
    }
    if (linkReferences)
        relink();
}

ggraphControl::~ggraphControl() { uses_.clear(); }

// For example, NETWORK sits at index 2 and gives action 3.
int ggraphControl::actionOfKeyword(int token)
{
    for (int i = 0; i < 3; ++i) {
        if (actionTokens[i] == token)
            return i + 1;
    }
    return 0;
}

// Derives the used-by entry from the current action. Action 3 holds plain names, so it has no
// object to register and clears the entry, as does an action whose target is not set.
void ggraphControl::relink()
{
    if (action_ == 1 && call_.isSet())
        uses_.set(*call_.getProgram());
    else if (action_ == 2 && target_)
        uses_.set(*target_);
    else
        uses_.clear();
}

void ggraphControl::describeReferrer(gstr& text) const
{
    gstrSlice screen = getScreen() ? static_cast<const gstrSlice&>(getScreen()->getTitle(true)) : gstrSlice::empty;
    gstr line;
    if (!caption_.isEmpty())
        text.append(line.format(captionDescription, caption_, screen));
    else
        text.append(line.format(plainDescription, screen));
}

// Storing.

void ggraphControl::writeHeader(CObjectFile& file, int indent) const
{
    writeKeyOf(file, indent, kw::CONTROL2);
    // The clamp keeps the index within the table: action 0, a control whose action is not chosen
    // yet, is written as PROGRAM instead of reading index -1.
    gkeyword::byToken(actionTokens[std::clamp(action_, 1, 3) - 1]).writeValue(file, 1);
}

void ggraphControl::writeFields(CObjectFile& file, int indent) const
{
    ggraphObject::writeFields(file, indent);
    if (!rect_.isEmpty())
        writeRectangle(file, indent, kw::BOUNDS, rect_);
    // The test is for null, not for empty: a caption that was given as an empty string is still
    // written and survives a save and load.
    if (!caption_.isNull()) {
        writeKeyOf(file, indent, kw::CAPTION);
        writeStringValue(file, caption_, 1);
    }
    // NO is left out of the file; afterLoad() restores it as 0 when the line is absent.
    if (screenColour_ == 1) {
        writeKeyOf(file, indent, kw::SCREEN_COLOR);
        gkeyword::byToken(kw::YES).writeValue(file, 1);
    }
    if (action_ == 1 && call_.isSet()) {
        // The call is written as a nested block closed by END, one level deeper than the control's
        // own fields.
        writeKeywordLine(file, indent, kw::PROGRAM);
        call_.writeFields(file, indent + 1);
        writeKeywordLine(file, indent, kw::END);
    } else if (action_ == 2 && target_) {
        writeKeyOf(file, indent, kw::SCREEN);
        writeStringValue(file, target_->getTag(), 1);
    } else if (action_ == 3) {
        if (!station_.isNull()) {
            writeKeyOf(file, indent, kw::STATION);
            writeStringValue(file, station_, 1);
        }
        if (!networkScreen_.isNull()) {
            writeKeyOf(file, indent, kw::SCREEN);
            writeStringValue(file, networkScreen_, 1);
        }
    }
}

// The action comes from the header, so it is known before the fields arrive. SCREEN means a local
// screen for action 2 and a name on another station for action 3. A keyword that does not fit the
// action goes on to the base class.
gloadStatus ggraphControl::loadField(int token, gstr& value)
{
    switch (token) {
    case kw::BOUNDS: return loadRectangle(rect_, value, true);
    case kw::CAPTION: {
        if (!caption_.isNull())
            return gload::alreadyLoaded;
        gstr text;
        if (!text.parseValue(value.data()))
            return gload::invalidValue;
        // Null means "not loaded yet", so an empty value is turned into a non-null empty string. A
        // second CAPTION line is then recognised as a repeat.
        if (text.isNull())
            text.resize(0);
        caption_.adopt(text);
        return gload::accepted;
    }
    case kw::SCREEN_COLOR: return loadBooleanKeyword(value, screenColour_, kw::YES, kw::NO);
    case kw::PROGRAM:
        if (action_ != 1)
            break;
        return loadProgram(value);
    case kw::SCREEN:
        if (action_ == 2)
            return loadScreen(value);
        if (action_ == 3)
            return loadName(networkScreen_, value);
        break;
    case kw::STATION:
        if (action_ != 3)
            break;
        return loadName(station_, value);
    default: break;
    }
    return ggraphObject::loadField(token, value);
}

// Accepts two forms: a tag on the same line names the program at once, while an empty value
// announces a nested block whose fields the call object loads itself. The used-by entry is left to
// afterLoad(), since a nested block has not been read at this point.
gloadStatus ggraphControl::loadProgram(const gstr& value)
{
    if (call_.isSet())
        return gload::alreadyLoaded;
    gstr tag;
    if (!tag.parseValue(value.data()))
        return gload::invalidValue;
    if (!tag.isEmpty()) {
        call_.setProgramByName(tag);
        return gload::accepted;
    }
    loadEmbeddedObject(&call_);
    return gload::accepted;
}

gloadStatus ggraphControl::loadScreen(const gstr& value)
{
    if (target_)
        return gload::alreadyLoaded;
    gstr tag;
    if (!tag.parseValue(value.data()) || tag.isEmpty())
        return gload::invalidValue;
    target_ = station::screens().reference(tag);
    relink();
    return gload::accepted;
}

// Shared by the station and screen names of action 3. Empty names are refused, so a non-null
// target shows that its line has already been read.
gloadStatus ggraphControl::loadName(gstr& target, const gstr& value)
{
    if (!target.isNull())
        return gload::alreadyLoaded;
    gstr name;
    if (!name.parseValue(value.data()) || name.isEmpty())
        return gload::invalidValue;
    target.adopt(name);
    return gload::accepted;
}

void ggraphControl::afterLoad()
{
    // Covers the program call, which loadProgram() does not link, and recalculates the bounds from
    // the loaded rectangle.
    relink();
    recalcBounds();
    if (screenColour_ == -1)
        screenColour_ = 0;
}

// Checks the reference that the action needs; action 0 is incomplete whatever else is set.
bool ggraphControl::isComplete() const
{
    if (rect_.isEmpty())
        return false;
    switch (action_) {
    case 1: return call_.isSet();
    case 2: return target_ != nullptr;
    case 3: return !station_.isEmpty() && !networkScreen_.isEmpty();
    default: return false;
    }
}

// Drawing and geometry.

void ggraphControl::draw(gdrawContext& dc) const
{
    const fscreen* screen = getScreen();
    // Uses the bounds rather than the stored rectangle, so a pending transform shows while the
    // control is being changed. The button face itself follows in drawOverlay().
    dc.fillBackground(getBounds(), screenColour_ == 1, screen ? screen->getBackground() : gcolor());
}

void ggraphControl::drawOverlay(gdrawContext& dc) const
{
    dc.buttonFace(getBounds(), caption_.isNull() ? gstrSlice::empty : gstrSlice(caption_));
}

void ggraphControl::recalcBounds() { setBounds(transformRect(rect_).normalized()); }

void ggraphControl::transform(int32_t cx2, int32_t cy2, int rotation, bool flipH, bool flipV)
{
    rect_.transform(cx2, cy2, rotation, flipH, flipV);
}

// The rectangle must absorb the pending transform before that is reset; in the other order the
// change would be lost.
void ggraphControl::endGeometryChange()
{
    rect_ = transformRect(rect_).normalized();
    resetTransform();
}

// Creation and properties.

int ggraphControl::beginCreate(int32_t x, int32_t y)
{
    const gpropControl& set = drawingDefaults().get<gpropControl>();
    // Starts as a single point. The returned corner code makes the drag that follows pull the
    // bottom right corner away from it.
    rect_ = grect{x, y, x, y};
    set.caption.getOr(caption_, gstrSlice::null);
    screenColour_ = set.screenColour.hasValue() ? set.screenColour.get() : 0;
    // A control made by the tool arrives with action 0; this gives it the default action, or 1
    // when the defaults hold none.
    set.action.getOr(action_, 1);
    call_.clear();
    target_ = nullptr;
    station_.clear();
    networkScreen_.clear();
    if (action_ == 1) {
        call_.setProgram(referredObject(set.program));
        // The arguments go into the call after its program is set.
        set.arguments.applyTo(call_, call_);
    } else if (action_ == 2) {
        target_ = referredObject(set.screen);
    } else {
        set.station.getOr(station_, gstrSlice::empty);
        set.networkScreen.getOr(networkScreen_, gstrSlice::empty);
    }
    relink();
    return rectCorner::bottomRight;
}

void ggraphControl::setProperties(const gpropControl& set, int id)
{
    switch (id) {
    case gprop::caption:
        if (set.caption.hasValue())
            caption_.assign(set.caption.getValue());
        else
            caption_.clear();
        return;
    case gprop::action: {
        // A selection with differing actions has no common value, and each control then keeps its
        // own.
        if (!set.action.hasValue())
            return;
        int action = set.action.get();
        // The action changes only together with a usable target. Each branch clears the references
        // of the other two actions, and without a target the control returns unchanged, so action_
        // never points at missing data here.
        if (action == 1 && refersToObject(set.program)) {
            target_ = nullptr;
            station_.clear();
            networkScreen_.clear();
            call_.setProgram(referredObject(set.program));
        } else if (action == 2 && refersToObject(set.screen)) {
            call_.clear();
            station_.clear();
            networkScreen_.clear();
            target_ = referredObject(set.screen);
        } else if (action == 3 && set.station.hasValue() && set.networkScreen.hasValue()) {
            call_.clear();
            target_ = nullptr;
            station_.assign(set.station.getValue());
            networkScreen_.assign(set.networkScreen.getValue());
        } else {
            return;
        }
        action_ = action;
        relink();
        return;
    }
    case gprop::arguments:
        // Arguments belong to a program call; controls with another action in the same selection
        // ignore them.
        if (action_ == 1)
            set.arguments.applyTo(call_, call_);
        return;
    case gprop::screenColour: screenColour_ = set.screenColour.hasValue() ? set.screenColour.get() : 0; return;
    default: return;
    }
}

void ggraphControl::collectProperties(gdrawingProperties& record) const
{
    gpropControl& set = record.get<gpropControl>();
    set.screenColour.merge(screenColour_);
    set.caption.merge(caption_);
    set.action.merge(action_);
    if (action_ == 1) {
        // A program of another type becomes a null pointer here, because the property entry holds
        // gsclProgram.
        set.program.merge(dynamic_cast<gsclProgram*>(call_.getProgram()));
        set.arguments.gather(call_);
    } else if (action_ == 2) {
        set.screen.merge(target_);
    } else if (action_ == 3) {
        set.station.merge(station_);
        set.networkScreen.merge(networkScreen_);
    }
}

ggraphObject* ggraphControl::clone(int32_t dx, int32_t dy, fscreen* screen, bool linkReferences) const
{
    return new ggraphControl(*this, dx, dy, screen, linkReferences);
}

// Action 3 is not counted even if its screen name equals a local screen's tag, because that name
// belongs to another station.
bool ggraphControl::usesScreen(const fscreen* screen) const { return screen && action_ == 2 && target_ == screen; }

bool ggraphControl::usesProgram(const gprogramUsedByList* program) const
{
    return program && action_ == 1 && call_.getProgram() == program;
}

// Returns the number of replacements and logs those that could not be made. Tags of programs and
// local screens are changed in a copy first and must name an existing object; otherwise the old
// reference stays and a line goes to the log.
int ggraphControl::replaceText(const gscreenBatchChange& change, gstr& log)
{
    int count = 0;
    gstr line;
    if (action_ == 1 && call_.isSet() && change.programs) {
        gstr tag(call_.getProgram()->programTag());
        if (change.replaceFirstIn(tag)) {
            if (gsclProgram* found = station::programs().find(tag)) {
                call_.setProgram(found);
                relink();
                ++count;
            } else {
                log.append(line.format(noProgramText, tag, titleOfProgram(call_.getProgram())));
            }
        }
    }
    // Runs after the program replacement, so it works on the arguments of the call as it stands by
    // then.
    if (action_ == 1 && call_.isSet() && change.programArguments)
        count +=
            call_.replaceInArguments(change.findText, change.replaceText, change.wholeWord != 0, change.matchCase != 0);
    if (change.screens && action_ == 2 && target_) {
        gstr tag(target_->getTag());
        if (change.replaceFirstIn(tag)) {
            if (fscreen* found = station::screens().find(tag)) {
                target_ = found;
                relink();
                ++count;
            } else {
                log.append(line.format(noScreenText, tag, target_->getTitle(true)));
            }
        }
    }
    // The other station's screens can't be looked up from here, so the name is edited directly
    // without a check.
    if (change.screens && action_ == 3 && !networkScreen_.isNull())
        count += change.replaceFirstIn(networkScreen_);
    if (change.text && !caption_.isNull())
        count += change.replaceAllIn(caption_);
    return count;
}
