#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

class g2driverDataSource;

// The kinds of source a G2 data object reads its value from. The kinds live
// above their base class, so the base only keeps this registry: the table
// (g2sourceKindTable.cpp) installs one row per kind before any driver is
// loaded, and the loader, the writer, the kind names and the source-type
// lists all walk those rows.

// The kinds by their code, which is also their pane type: the number the
// source-type lists and the panes know them by.
namespace g2sourcePane {
enum code : int {
    onOffString = 1,
    bitMask = 2,
    searchString = 3,
    valueList = 4,
    valueLimits = 5,
    patternMatch = 6,
    digitalNumber = 7,
    digitalStrings = 8,
    thresholds = 9,
    bitCollection = 10,
    analogNumber = 11,
    string = 12,
    filter = 13,
    processor = 14,
    summary = 15,
    parameter = 16,
    multiple = 17,
};
constexpr int last = multiple;
} // namespace g2sourcePane

// Makes the empty source of a kind, without owner.
using g2sourceMaker = std::unique_ptr<g2driverDataSource> (*)();

// Where a kind is offered and read: everywhere, or only where a source may
// hold other sources (a data object's own source, not a member of one).
enum class g2sourceOffer : unsigned char { always, whereMultipleAllowed };

struct g2sourceKind {
    int code;
    // The keyword token after SOURCE.
    int keyword;
    // The string id of the display name.
    int nameId;
    // The value kind of data object the kind serves (1 bistate, 2 digital,
    // 3 analog, 4 string); 0 any.
    int32_t valueKind;
    g2sourceOffer offer;
    // The class that holds the kind's settings.
    g2sourceMaker make;
};

// Installs the kinds, which stay where they are (a table of static storage).
// Throws gfault, keeping what was installed before, when a code from 1 to
// g2sourcePane::last has no row or two, a row's code is outside them, two
// rows have one keyword, or a row has no class.
void installG2SourceKinds(std::span<const g2sourceKind> kinds);
// The installed kinds in the order of their codes, as the source-type lists
// show them; an internal fault before the install.
std::span<const g2sourceKind* const> g2sourceKinds();
// The installed row of a code; null for a code no kind has.
const g2sourceKind* findG2SourceKind(int code);
// The installed row of a code that must have one; an internal fault for
// another.
const g2sourceKind& g2sourceKindOf(int code);
// The installed row of a keyword token; null for none.
const g2sourceKind* findG2SourceKeyword(int keyword);
