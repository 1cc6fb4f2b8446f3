#pragma once

#include "foundation/gstr.h"

#include <functional>
#include <span>

// The texts a sort reads through the objects that hold them, each text
// where its holder is: textOf(holders[i]) is the text at position i. A sort
// reads each holder once, in the order the holders lie in memory, so that
// the objects of a big station stream from memory rather than each waiting
// for its own read; only the few comparisons its keys leave open read a
// text by its position.
struct heldTexts {
    std::span<const void* const> holders;
    std::function<gstrSlice(const void*)> textOf;
};
