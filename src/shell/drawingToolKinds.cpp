/*
 * Keeps the registered drawing tools in one list sorted by position and their signs in another, in
 * order of registration. Both lists are created on first use, so registration does not depend on
 * the order in which files are initialised.
 */
#include "shell/drawingToolKinds.h"

#include "shell/CDrawingToolsBar.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

std::vector<drawingToolKind>& kinds()
{
    static std::vector<drawingToolKind> registered;
    return registered;
}

std::vector<toolbarSign>& signs()
{
    static std::vector<toolbarSign> registered;
    return registered;
}

} // namespace

void registerDrawingToolKind(const drawingToolKind& kind)
{
    auto& all = kinds();
    bool free = std::none_of(all.begin(), all.end(), [&](const drawingToolKind& k) { return k.position == kind.position; });
    // Both checks come before any change, so a refused kind leaves the lists and the bar as they
    // were.
    if (!free || !CDrawingToolsBar::isCategory(kind.position))
        throw std::logic_error("a drawing tool was registered twice or outside the bar's object tools");
    auto at = std::lower_bound(all.begin(), all.end(), kind.position,
                               [](const drawingToolKind& k, int position) { return k.position < position; });
    // Inserting can move the elements, so spans and pointers handed out earlier must not be kept
    // across a registration.
    all.insert(at, kind);
    signs().push_back({kind.button, kind.sign});
    CDrawingToolsBar::placeCategory(kind.position, kind.button);
}

std::span<const drawingToolKind> drawingToolKinds() { return kinds(); }

const drawingToolKind* drawingToolKindOfCommand(int command)
{
    for (const drawingToolKind& k : kinds()) {
        if (k.button == command || k.menuItem == command)
            return &k;
    }
    return nullptr;
}

std::span<const toolbarSign> drawingToolKindSigns() { return signs(); }
