/*
 * Shares out the width of a list's columns in two ways. giveRoom widens columns that are too
 * narrow, working on copies of the widths and resizing the header only once all are settled; its
 * two callers differ just in how they measure a column's values. keepHeadersInSight instead
 * narrows columns until they fit the viewport.
 */
#include "platform/columnRoom.h"

#include "platform/CRowListView.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTreeView>

#include <algorithm>
#include <vector>

namespace {

// needOf(column): the width the column's values need.
template <class NeedOf>
void giveRoom(QAbstractItemView& list, QHeaderView& header, const NeedOf& needOf)
{
    int count = header.count();
    std::vector<int> widths(static_cast<size_t>(count));
    std::vector<int> needs(static_cast<size_t>(count));
    for (int column = 0; column < count; ++column) {
        widths[static_cast<size_t>(column)] = header.isSectionHidden(column) ? 0 : header.sectionSize(column);
        needs[static_cast<size_t>(column)] =
            header.isSectionHidden(column) ? 0 : std::max(needOf(column), header.sectionSizeHint(column));
    }
    // Zero when the columns already fill the viewport or pass it.
    int beside = std::max(0, list.viewport()->width() - header.length());
    bool changed = false;
    for (size_t column = 0; column < widths.size(); ++column) {
        int missing = needs[column] - widths[column];
        // Negative for a column with room to spare, which then takes nothing, neither here nor in
        // the loop below. With 30 missing and 10 beside, 10 comes from there and up to 20 from the
        // other columns.
        int taken = std::min(missing, beside);
        beside -= std::max(taken, 0);
        for (size_t other = 0; other < widths.size() && missing > taken; ++other) {
            // Measured on the widths as changed so far, so the same spare pixels are not given
            // twice.
            int spare = widths[other] - needs[other];
            if (other == column || spare <= 0)
                continue;
            int given = std::min(spare, missing - taken);
            widths[other] -= given;
            taken += given;
        }
        if (taken <= 0)
            continue;
        widths[column] += taken;
        changed = true;
    }
    if (!changed)
        return;
    for (int column = 0; column < count; ++column) {
        if (!header.isSectionHidden(column))
            header.resizeSection(column, widths[static_cast<size_t>(column)]);
    }
}

} // namespace

void giveColumnsTheirRoom(CRowListView& list)
{
    giveRoom(list, *list.header(), [&list](int column) { return list.widthInSight(column); });
}

void giveColumnsTheirRoom(QTreeView& list)
{
    // QTreeView makes sizeHintForColumn protected; through the base class it is public and still
    // reaches the tree's own version.
    const QAbstractItemView& view = list;
    giveRoom(list, *list.header(), [&view](int column) { return view.sizeHintForColumn(column); });
}

namespace {

// What a column has beyond its header's need.
int spareOf(const QHeaderView& header, int column)
{
    if (header.isSectionHidden(column))
        return 0;
    return std::max(0, header.sectionSize(column) - header.sectionSizeHint(column));
}

} // namespace

void keepHeadersInSight(CRowListView& list)
{
    QHeaderView& header = *list.header();
    long long excess = header.length() - list.viewport()->width();
    long long spare = 0;
    for (int column = 0; column < header.count(); ++column)
        spare += spareOf(header, column);
    if (excess > 0 && spare > 0) {
        long long given = std::min(excess, spare);
        for (int column = 0; column < header.count(); ++column) {
            int own = spareOf(header, column);
            // Rounded up so that the shares together cover the excess: spares of 10 and 20 with an
            // excess of 10 give 4 and 7, where rounding down would give 3 and 6 and leave a pixel
            // over.
            int share = static_cast<int>(std::min<long long>(own, (own * given + spare - 1) / spare));
            if (share > 0)
                header.resizeSection(column, header.sectionSize(column) - share);
        }
    }
    list.horizontalScrollBar()->setValue(list.horizontalScrollBar()->minimum());
}
