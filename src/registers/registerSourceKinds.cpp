/*
 * Keeps the installed table of source kinds and answers lookups by code and by register class. An
 * install checks the rows one at a time while building a fresh index, then swaps it in whole. The
 * index points into the caller's table instead of copying rows, so that table must outlive it.
 * Lookups that reach the index throw while nothing is installed.
 */
#include "registers/registerSourceKinds.h"

#include "foundation/gfault.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

constexpr size_t classCount = 4;

// The installed rows, indexed by code and listed per register class.
struct kindIndex {
    std::span<const registerSourceKind> kinds;
    // Null at codes that no row uses.
    std::vector<const registerSourceKind*> byCode;
    std::array<std::vector<gsourceType::kind>, classCount> ofClass;
};

kindIndex& installed()
{
    static kindIndex index;
    return index;
}

const kindIndex& current()
{
    const kindIndex& index = installed();
    if (index.kinds.empty())
        throw gfault("register source kinds not installed");
    return index;
}

bool keywordTaken(const kindIndex& index, size_t classSlot, int keyword)
{
    return std::any_of(index.ofClass[classSlot].begin(), index.ofClass[classSlot].end(),
                       [&](gsourceType::kind code) { return index.byCode[code]->keyword == keyword; });
}

void addRow(kindIndex& index, const registerSourceKind& row)
{
    if (row.code <= gsourceType::none)
        throw gfault("source kind without a code in installRegisterSourceKinds()");
    const auto code = static_cast<size_t>(row.code);
    // Grows to fit the highest code so far: code 7 on a list of 3 makes it 8 long, with slots 3 to
    // 6 null until a row claims them.
    if (index.byCode.size() <= code)
        index.byCode.resize(code + 1);
    if (index.byCode[code])
        throw gfault("source kind installed twice in installRegisterSourceKinds()");
    // Must come before the loop: keywordTaken looks up listed codes through byCode when later rows
    // are checked.
    index.byCode[code] = &row;
    bool anyClass = false;
    for (size_t slot = 0; slot < classCount; ++slot) {
        if (!row.makers[slot])
            continue;
        // Checked before the code is listed, or the row would clash with itself. The same keyword
        // may serve two kinds that share no register class.
        if (keywordTaken(index, slot, row.keyword))
            throw gfault("source keyword of two kinds of a register class in installRegisterSourceKinds()");
        index.ofClass[slot].push_back(row.code);
        anyClass = true;
    }
    if (!anyClass)
        throw gfault("source kind of no register class in installRegisterSourceKinds()");
}

// The slot of a register class in a row's makers; classCount for no class.
size_t classSlot(int classCode)
{
    // Class codes 1 to 4 give slots 0 to 3; 0 or 5 gives 4, which callers must test before
    // indexing.
    return classCode >= 1 && classCode <= static_cast<int>(classCount) ? static_cast<size_t>(classCode - 1)
                                                                       : classCount;
}

} // namespace

void installRegisterSourceKinds(std::span<const registerSourceKind> kinds)
{
    if (kinds.empty())
        throw gfault("no source kinds in installRegisterSourceKinds()");
    // Built aside because addRow can throw halfway; the installed index is replaced only after the
    // last row has passed.
    kindIndex index{kinds, {}, {}};
    for (const registerSourceKind& row : kinds)
        addRow(index, row);
    installed() = std::move(index);
}

std::span<const registerSourceKind> registerSourceKinds() { return current().kinds; }

const registerSourceKind* findRegisterSourceKind(gsourceType::kind code)
{
    const kindIndex& index = current();
    if (code <= gsourceType::none || static_cast<size_t>(code) >= index.byCode.size())
        return nullptr;
    return index.byCode[static_cast<size_t>(code)];
}

std::span<const gsourceType::kind> sourceTypesOfClass(int classCode)
{
    size_t slot = classSlot(classCode);
    // Answered before current() is called, so an unknown class gives an empty list even when
    // nothing is installed.
    if (slot == classCount)
        return {};
    // The span views the index's own list, so it must not be kept across another install.
    return current().ofClass[slot];
}

registerSourceMaker registerSourceMakerOf(int classCode, gsourceType::kind kind)
{
    const registerSourceKind* row = findRegisterSourceKind(kind);
    size_t slot = classSlot(classCode);
    return row && slot < classCount ? row->makers[slot] : nullptr;
}
