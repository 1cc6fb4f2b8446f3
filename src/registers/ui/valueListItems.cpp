/*
 * Keeps list items sorted by an unsigned number stored in each item's user data. Searches and
 * ordering use that number and not the displayed text, so insertItem must be given the same value
 * as the text shows.
 */
#include "registers/ui/valueListItems.h"

#include "platform/selectedRows.h"
#include "platform/textCodec.h"

#include <QListWidget>

namespace {

constexpr int valueRole = Qt::UserRole;

} // namespace

namespace valueListItems {

// The row must exist, as QListWidget returns null for others.
uint32_t valueAt(const QListWidget& list, int row) { return list.item(row)->data(valueRole).toUInt(); }

uint32_t nextFreeValue(const QListWidget& list)
{
    int count = list.count();
    if (count == 0)
        return 0;
    int row = std::max(selectedRowOf(list), 0);
    // With 3, 4, 5, 9 and 4 selected, this starts at 5, steps past it and returns 6.
    uint32_t value = valueAt(list, row) + 1;
    for (++row; row < count && valueAt(list, row) == value; ++row)
        ++value;
    return value;
}

int findValue(const QListWidget& list, uint32_t value, bool editing)
{
    for (int row = list.count() - 1; row >= 0; --row) {
        if (valueAt(list, row) != value)
            continue;
        return editing && row == selectedRowOf(list) ? -1 : row;
    }
    return -1;
}

int insertItem(QListWidget& list, uint32_t value, const gstrSlice& text)
{
    int row = 0;
    while (row < list.count() && valueAt(list, row) <= value)
        ++row;
    auto* item = new QListWidgetItem(toUiText(text));
    item->setData(valueRole, value);
    list.insertItem(row, item);
    return row;
}

gstr textAfterTab(const QListWidget& list, int row)
{
    gstr text = fromUiText(list.item(row)->text());
    // Later tabs stay part of the text.
    int32_t tab = text.find("\t", false, true);
    return gstr(tab < 0 ? gstrSlice::empty : gstrSlice(text.at(tab + 1), text.length() - tab - 1));
}

} // namespace valueListItems
