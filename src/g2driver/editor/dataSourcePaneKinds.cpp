/*
 * Keeps a view of the pane rows and turns a kind's code into a new pane. The install checks the
 * rows before it stores the view, so a failed check leaves the earlier view in place.
 * makeDataSourcePane builds on that check and needs the install to have run.
 */
#include "g2driver/editor/dataSourcePaneKinds.h"

#include "foundation/gfault.h"

#include <algorithm>

namespace {

std::span<const dataSourcePaneKind>& installed()
{
    static std::span<const dataSourcePaneKind> panes;
    return panes;
}

size_t rowsOf(std::span<const dataSourcePaneKind> panes, int code)
{
    return static_cast<size_t>(
        std::count_if(panes.begin(), panes.end(), [&](const dataSourcePaneKind& p) { return p.code == code; }));
}

} // namespace

void installDataSourcePanes(std::span<const dataSourcePaneKind> panes)
{
    checkDataSourcePanes(g2sourceKinds(), panes);
    installed() = panes;
}

void checkDataSourcePanes(std::span<const g2sourceKind* const> kinds, std::span<const dataSourcePaneKind> panes)
{
    for (const g2sourceKind* kind : kinds) {
        if (rowsOf(panes, kind->code) != 1)
            throw gfault("G2 source kind without exactly one pane in checkDataSourcePanes()");
    }
    // Each kind has its one row by now, so with distinct kind codes a fourth row beside three
    // kinds must name none of them.
    if (panes.size() != kinds.size())
        throw gfault("G2 source pane of no kind in checkDataSourcePanes()");
    if (std::any_of(panes.begin(), panes.end(), [](const dataSourcePaneKind& p) { return !p.make; }))
        throw gfault("G2 source pane row without a pane in checkDataSourcePanes()");
}

std::unique_ptr<CDataSourcePane> makeDataSourcePane(CSourceTypeHostPane& host, int code)
{
    std::span<const dataSourcePaneKind> panes = installed();
    if (panes.empty())
        throw gfault("G2 source panes not installed");
    if (!findG2SourceKind(code))
        return nullptr;
    // The search needs no test for the end, because the check found a row for every kind installed
    // at that time.
    auto row = std::find_if(panes.begin(), panes.end(), [&](const dataSourcePaneKind& p) { return p.code == code; });
    return row->make(host);
}
