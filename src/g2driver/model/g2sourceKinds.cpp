/*
 * Keeps one program-wide index of table rows, with code n in slot n - 1, and answers lookups by
 * code or keyword from it. An install fills a local index and publishes it only after every check
 * has passed, so a throw leaves the earlier one in force.
 */
#include "g2driver/model/g2sourceKinds.h"

#include "foundation/gfault.h"

#include <algorithm>

namespace {

using kindIndex = std::array<const g2sourceKind*, g2sourcePane::last>;

kindIndex& installed()
{
    // Built on first use and filled with nulls, which is how current() recognises that nothing was
    // installed.
    static kindIndex index{};
    return index;
}

const kindIndex& current()
{
    const kindIndex& index = installed();
    // A published index has no null slot, so testing the first one is enough.
    if (!index[0])
        throw gfault("G2 source kinds not installed");
    return index;
}

bool isCode(int code) { return code >= 1 && code <= g2sourcePane::last; }

void addRow(kindIndex& index, const g2sourceKind& row)
{
    if (!isCode(row.code))
        throw gfault("G2 source kind without a code in installG2SourceKinds()");
    const g2sourceKind*& slot = index[static_cast<size_t>(row.code - 1)];
    if (slot)
        throw gfault("G2 source kind installed twice in installG2SourceKinds()");
    if (!row.make)
        throw gfault("G2 source kind without a class in installG2SourceKinds()");
    // Runs before the slot is filled, so the row is not compared with itself.
    if (std::any_of(index.begin(), index.end(), [&](const g2sourceKind* k) { return k && k->keyword == row.keyword; }))
        throw gfault("G2 source keyword of two kinds in installG2SourceKinds()");
    slot = &row;
}

} // namespace

void installG2SourceKinds(std::span<const g2sourceKind> kinds)
{
    kindIndex index{};
    for (const g2sourceKind& row : kinds)
        addRow(index, row);
    if (std::find(index.begin(), index.end(), nullptr) != index.end())
        throw gfault("G2 source kind without a row in installG2SourceKinds()");
    installed() = index;
}

std::span<const g2sourceKind* const> g2sourceKinds() { return current(); }

const g2sourceKind* findG2SourceKind(int code)
{
    // The range is tested first: code 0 gives null even before an install, while code 1 would then
    // throw.
    return isCode(code) ? current()[static_cast<size_t>(code - 1)] : nullptr;
}

const g2sourceKind& g2sourceKindOf(int code)
{
    const g2sourceKind* row = findG2SourceKind(code);
    if (!row)
        throw gfault("G2 source of no kind in g2sourceKindOf()");
    return *row;
}

const g2sourceKind* findG2SourceKeyword(int keyword)
{
    const kindIndex& index = current();
    auto row = std::find_if(index.begin(), index.end(), [&](const g2sourceKind* k) { return k->keyword == keyword; });
    return row == index.end() ? nullptr : *row;
}
