#pragma once

#include <cstdint>
#include <memory>
#include <span>

class fscreen;
class gdrawingProperties;
class ggraphObject;
class gpropSet;
class gstr;
struct gpreviewValues;

// The kinds of objects the drawing tools put on a screen. A kind's code is
// the number of the tool that draws it and its slot on the Drawing Tools
// bar; tools 0 (select) and 1 (reshape) draw nothing.
namespace objectKind {
enum code : int {
    shapes = 2,
    area3d,
    bistate,
    multistate,
    digital,
    analog,
    string,
    dial,
    graph,
    marker,
    control,
    label,
    end,
};
inline constexpr int first = shapes;
inline constexpr int count = end - first;
} // namespace objectKind

// Everything the model knows of one kind. The screen's loader, its tools
// and the drawing defaults walk these rows instead of naming the kinds.
struct screenObjectKindRow {
    objectKind::code code;
    // The header keywords of its objects in a station file.
    std::span<const int> keywords;
    // Its tool draws the shape chosen as the screen's sub-kind.
    bool shaped;
    // A new one goes behind every other object instead of in front.
    bool madeAtBack;
    // The property-set bit of its objects (ggraphObject::mask…).
    int mask;
    // The object its tool starts on a screen; null for a sub-kind it lacks.
    ggraphObject* (*makeForTool)(fscreen* screen, int subKind);
    // The object of a header line from its keyword and value; null when
    // the value is wrong.
    ggraphObject* (*makeFromHeader)(fscreen* screen, int token, const gstr& value);
    // Its property set, empty, for a drawing-properties record.
    std::unique_ptr<gpropSet> (*makePropertySet)();
    // One property of the record's set of the kind given to an object of
    // the kind (property id, state id, state number).
    void (*applyProperty)(ggraphObject& object, const gdrawingProperties& record, int id, int stateId,
                          uint32_t stateNumber);
    // After a change to the selection the set is cleared before it is
    // gathered again, so that it shows exactly the selection's values.
    bool clearedBeforeRegather;
    // Whether the preview state chosen for the kind blinks; null for a kind
    // that never does.
    bool (*previewBlinks)(const gpreviewValues& preview);
};

// In code order, one row for each code; the rows are in
// screenObjectKindTable.cpp.
std::span<const screenObjectKindRow> screenObjectKinds();
// Null for a number that is no kind's code.
const screenObjectKindRow* findScreenObjectKind(int code);
// The kind whose property-set bit this is; null for none.
const screenObjectKindRow* screenObjectKindOfMask(int mask);
// The kind one of whose header keywords this is; null for none.
const screenObjectKindRow* screenObjectKindOfKeyword(int token);
