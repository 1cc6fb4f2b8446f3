#pragma once

#include "registers/gsourceType.h"

#include <array>
#include <memory>
#include <span>

class gregisterSource;
class gregisterSupplement;

// The register source kinds. The kinds live above the registers that hold
// them, so the registers only keep this registry: the source folder installs
// one row per kind (registers/sources/sourceKindTable.cpp) before any
// register is loaded, and the keywords, display names, source-type lists and
// the making of sources all walk those rows.

// Makes the empty source of one class for a supplement.
using registerSourceMaker = std::unique_ptr<gregisterSource> (*)(gregisterSupplement& owner);

// What the station must hold before the register dialog offers a kind.
enum class sourceOffer : unsigned char { always, withLegacyParameter, withLegacyDriver };

struct registerSourceKind {
    gsourceType::kind code;
    // The keyword token after SOURCE.
    int keyword;
    // The string id of the display name.
    int nameId;
    sourceOffer offer;
    // The class that holds the kind's settings for each register class, by
    // class code - 1; null where the register class does not accept it.
    std::array<registerSourceMaker, 4> makers;
};

// Installs the kinds, which stay where they are (a table of static storage);
// their order is the order of the register dialog's source-type lists. Throws gfault, keeping what was installed before, when
// there is no row, a row has no code or no register class, two rows have one
// code, or two kinds of one register class have one keyword.
void installRegisterSourceKinds(std::span<const registerSourceKind> kinds);
// The installed kinds; an internal fault before the install.
std::span<const registerSourceKind> registerSourceKinds();
// The installed row of a code; null for none or a code no kind has.
const registerSourceKind* findRegisterSourceKind(gsourceType::kind code);

// The kinds of a register class, in the order of its register dialog's
// source-type list (before the legacy kinds are left out); empty for no
// class.
std::span<const gsourceType::kind> sourceTypesOfClass(int classCode);
// The class that holds the kind's settings in the register class; null when
// the register class does not accept the kind.
registerSourceMaker registerSourceMakerOf(int classCode, gsourceType::kind kind);
