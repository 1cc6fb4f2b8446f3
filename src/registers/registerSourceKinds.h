#pragma once

#include "store/gstorable.h"

#include <memory>

class gregisterSource;
class gregisterSupplement;

// The register source kinds by type code. The kinds live above the registers
// that hold them, so the registers only keep this table: the source folder
// fills it with one maker per code (registers/sources/sourceKindTable.cpp)
// before any register is loaded, and a register makes its source through it.
using registerSourceMaker = std::unique_ptr<gregisterSource> (*)(int classCode, gregisterSupplement& owner);

// Sets the maker of a type code from 1 to the last code; throws gfault for
// a code outside them.
void addRegisterSourceKind(int typeCode, registerSourceMaker maker);

// Makes the empty source of a type code for a supplement of a register
// class that accepts it; null for a code the class does not accept. A code
// the class accepts but no kind was added for is an internal fault.
std::unique_ptr<gregisterSource> makeRegisterSource(int classCode, int typeCode, gregisterSupplement& owner);

// The SOURCE line of a supplement of the class: the value must be exactly
// one source keyword (any letter case, bare or quoted) that the class
// accepts. Answers invalid with no source, or accepted with the new empty
// source in made.
gloadStatus readSourceLine(int classCode, const gstr& value, gregisterSupplement& owner,
                           std::unique_ptr<gregisterSource>& made);
