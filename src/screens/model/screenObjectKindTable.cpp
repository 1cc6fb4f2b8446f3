#include "screens/model/screenObjectKinds.h"

#include "foundation/valueParsers.h"
#include "screens/model/gdrawingProperties.h"
#include "screens/model/ggraphControl.h"
#include "screens/model/ggraphDrawings.h"
#include "screens/model/gindBistate.h"
#include "screens/model/gindDial.h"
#include "screens/model/gindGraph.h"
#include "screens/model/gindLabel.h"
#include "screens/model/gindMarker.h"
#include "screens/model/gindMultistate.h"
#include "screens/model/gindValueIndicators.h"
#include "screens/model/gpreviewValues.h"
#include "screens/model/gshape.h"
#include "store/gkeyword.h"

#include <array>
#include <memory>

// The rows of the screen object kinds sit apart from their lookups
// (screenObjectKinds.cpp), so that the users of screenObjectKinds.h do not
// depend on every kind's class.

namespace {

template <class T>
ggraphObject* plainForTool(fscreen* screen, int)
{
    return new T(screen);
}

// The header line of most objects holds the keyword alone.
template <class T>
ggraphObject* plainFromHeader(fscreen* screen, int, const gstr& value)
{
    return value.isEmpty() ? new T(screen) : nullptr;
}

// An indicator drawn as a shape: the sub-kind or the header's value names
// the shape.
template <class T>
ggraphObject* shapedForTool(fscreen* screen, int subKind)
{
    std::unique_ptr<gshape> shape(makeShapeByTool(subKind));
    return shape ? new T(screen, std::move(shape)) : nullptr;
}

template <class T>
ggraphObject* shapedFromHeader(fscreen* screen, int, const gstr& value)
{
    int keyword = -1;
    if (parseKeywordItem(value.data(), keyword) != itemResult::end)
        return nullptr;
    std::unique_ptr<gshape> shape(makeShapeByKeyword(keyword));
    return shape ? new T(screen, std::move(shape)) : nullptr;
}

// The simple shapes, by sub-kind: line, spline, rectangle, ellipse, text,
// image.
ggraphObject* shapeForTool(fscreen* screen, int subKind)
{
    switch (subKind) {
    case 0: return new ggraphLine(screen);
    case 1: return new ggraphSpline(screen);
    case 2: return new ggraphRectangle(screen);
    case 3: return new ggraphEllipse(screen);
    case 4: return new ggraphText(screen);
    case 5: return new ggraphBitmap(screen);
    default: return nullptr;
    }
}

ggraphObject* shapeFromHeader(fscreen* screen, int token, const gstr& value)
{
    if (!value.isEmpty())
        return nullptr;
    switch (token) {
    case kw::BITMAP: return new ggraphBitmap(screen);
    case kw::ELLIPSE: return new ggraphEllipse(screen);
    case kw::LINE: return new ggraphLine(screen);
    case kw::RECTANGLE: return new ggraphRectangle(screen);
    case kw::SPLINE: return new ggraphSpline(screen);
    case kw::TEXT: return new ggraphText(screen);
    default: return nullptr;
    }
}

// A control drawn with the tool has no action yet; one read from a file
// names its action.
ggraphObject* controlForTool(fscreen* screen, int) { return new ggraphControl(screen, 0); }

ggraphObject* controlFromHeader(fscreen* screen, int, const gstr& value)
{
    int keyword = -1;
    if (parseKeywordItem(value.data(), keyword) != itemResult::end)
        return nullptr;
    int action = ggraphControl::actionOfKeyword(keyword);
    return action ? new ggraphControl(screen, action) : nullptr;
}

template <class Set>
std::unique_ptr<gpropSet> makeSet()
{
    return std::make_unique<Set>();
}

// A property is given with the arguments its set takes: the id alone, the
// id and the state, or for multistate also the state's number.
template <class Set>
void applyById(ggraphObject& object, const gdrawingProperties& record, int id, int, uint32_t)
{
    object.setProperties(record.get<Set>(), id);
}

template <class Set>
void applyByState(ggraphObject& object, const gdrawingProperties& record, int id, int stateId, uint32_t)
{
    object.setProperties(record.get<Set>(), id, stateId);
}

void applyByNumberedState(ggraphObject& object, const gdrawingProperties& record, int id, int stateId,
                          uint32_t number)
{
    object.setProperties(record.get<gpropMultistate>(), id, stateId, number);
}

// The blink state (2) is previewed blinking; a dial also blinks in the
// states that draw its parts as blinking.
template <int32_t gpreviewValues::*state>
bool blinksInState2(const gpreviewValues& preview)
{
    return preview.*state == 2;
}

bool dialBlinks(const gpreviewValues& preview)
{
    return preview.dialState == 2 || preview.dialState == 5 || preview.dialState == 8;
}

constexpr int shapeKeywords[] = {kw::LINE, kw::SPLINE, kw::RECTANGLE, kw::ELLIPSE, kw::TEXT, kw::BITMAP};
constexpr int area3dKeywords[] = {kw::K_3D_RECT};
constexpr int bistateKeywords[] = {kw::BISTATE_IND};
constexpr int multistateKeywords[] = {kw::MULTISTATE_IND};
constexpr int digitalKeywords[] = {kw::DIGITAL_IND};
constexpr int analogKeywords[] = {kw::ANALOG_IND};
constexpr int stringKeywords[] = {kw::STRING_IND};
constexpr int dialKeywords[] = {kw::DIAL};
constexpr int graphKeywords[] = {kw::GRAPH};
constexpr int markerKeywords[] = {kw::MARKER};
// The older CONTROL keyword is read at a screen's top level only.
constexpr int controlKeywords[] = {kw::CONTROL2};
constexpr int labelKeywords[] = {kw::LABEL};

using go = ggraphObject;
using pv = gpreviewValues;

// Code, header keywords, shaped, made at the back, property-set bit,
// factories for the tool and the header line, the property set, how a
// property reaches an object, whether the set is cleared before the
// selection is gathered again, whether its preview blinks.
constexpr std::array<screenObjectKindRow, objectKind::count> rows = {{
    {objectKind::shapes, shapeKeywords, true, false, go::maskStatic, shapeForTool, shapeFromHeader,
     makeSet<gpropStatic>, applyById<gpropStatic>, true, nullptr},
    {objectKind::area3d, area3dKeywords, false, false, go::mask3dRect, plainForTool<ggraph3dRect>,
     plainFromHeader<ggraph3dRect>, makeSet<gprop3dRect>, applyById<gprop3dRect>, false, nullptr},
    {objectKind::bistate, bistateKeywords, true, false, go::maskBistate, shapedForTool<gindBistate>,
     shapedFromHeader<gindBistate>, makeSet<gpropBistate>, applyByState<gpropBistate>, true,
     blinksInState2<&pv::bistateState>},
    {objectKind::multistate, multistateKeywords, true, false, go::maskMultistate, shapedForTool<gindMultistate>,
     shapedFromHeader<gindMultistate>, makeSet<gpropMultistate>, applyByNumberedState, true,
     blinksInState2<&pv::multistateState>},
    {objectKind::digital, digitalKeywords, false, false, go::maskDigital, plainForTool<gindDigital>,
     plainFromHeader<gindDigital>, makeSet<gpropDigital>, applyByState<gpropDigital>, true,
     blinksInState2<&pv::digitalState>},
    {objectKind::analog, analogKeywords, false, false, go::maskAnalog, plainForTool<gindAnalog>,
     plainFromHeader<gindAnalog>, makeSet<gpropAnalog>, applyByState<gpropAnalog>, true,
     blinksInState2<&pv::analogState>},
    {objectKind::string, stringKeywords, false, false, go::maskString, plainForTool<gindString>,
     plainFromHeader<gindString>, makeSet<gpropString>, applyByState<gpropString>, true,
     blinksInState2<&pv::stringState>},
    {objectKind::dial, dialKeywords, false, false, go::maskDial, plainForTool<gindDial>, plainFromHeader<gindDial>,
     makeSet<gpropDial>, applyByState<gpropDial>, false, dialBlinks},
    {objectKind::graph, graphKeywords, false, false, go::maskGraph, plainForTool<gindGraph>,
     plainFromHeader<gindGraph>, makeSet<gpropGraph>, applyById<gpropGraph>, false, nullptr},
    {objectKind::marker, markerKeywords, false, false, go::maskMarker, plainForTool<gindMarker>,
     plainFromHeader<gindMarker>, makeSet<gpropMarker>, applyByState<gpropMarker>, false,
     blinksInState2<&pv::markerState>},
    {objectKind::control, controlKeywords, false, true, go::maskControl, controlForTool, controlFromHeader,
     makeSet<gpropControl>, applyById<gpropControl>, true, nullptr},
    {objectKind::label, labelKeywords, false, false, go::maskLabel, plainForTool<gindLabel>,
     plainFromHeader<gindLabel>, makeSet<gpropLabel>, applyById<gpropLabel>, true, nullptr},
}};

constexpr bool inCodeOrder()
{
    for (int i = 0; i < objectKind::count; ++i) {
        if (rows[i].code != objectKind::first + i)
            return false;
    }
    return true;
}
static_assert(inCodeOrder(), "each kind's row sits at its code");

} // namespace

std::span<const screenObjectKindRow> screenObjectKinds() { return rows; }
