/*
 * Keeps the sorted register and image lists that the bar's panes share. Both are built on first
 * use and handed out as shared vectors. The image list is simply dropped and rebuilt, while the
 * register list is edited in place, with binary searches that depend on it staying sorted by
 * collated text and, for equal texts, by the register table's walking order. Any new way of adding
 * items must keep that order.
 */
#include "screens/editor/drawingBarLists.h"

#include "foundation/jhashIterator.h"
#include "platform/sortedItems.h"
#include "platform/textCodec.h"
#include "registers/gregister.h"
#include "screens/model/gbitmap.h"
#include "screens/model/gimageLibrary.h"
#include "registers/registerTables.h"

#include <algorithm>

namespace {

// This and textAfter compare an item with a bare text, one for each argument order that
// lower_bound and upper_bound need.
bool textBefore(const sharedItem& item, const QString& text)
{
    return compareListed(item.text, text, listOrder::collated) < 0;
}

bool textAfter(const QString& text, const sharedItem& item)
{
    return compareListed(text, item.text, listOrder::collated) < 0;
}

const gregister& registerOf(const sharedItem& item) { return *static_cast<const gregister*>(item.object); }

} // namespace

sharedItems drawingRegisterList::items()
{
    if (items_)
        return items_;
    items_ = std::make_shared<std::vector<sharedItem>>();
    items_->reserve(static_cast<size_t>(station::registers().count()));
    jhashTypedIterator<gregister> it(station::registers());
    gregister* reg = nullptr;
    while (it.get(reg)) {
        if (reg->isDefined())
            items_->push_back({toUiText(reg->getTitle(true)), reg});
    }
    std::vector<sharedItem>& items = *items_;
    sortListedItems(items, [&items](size_t i) -> gstrSlice { return registerOf(items[i]).getTitle(true); });
    return items_;
}

// An empty vector rather than a null pointer: items() takes the list as made and does not fill it
// from the station again.
void drawingRegisterList::makeEmpty() { items_ = std::make_shared<std::vector<sharedItem>>(); }

void drawingRegisterList::drop() { items_.reset(); }

size_t drawingRegisterList::placeOf(const QString& text, const gregister& reg) const
{
    auto first = std::lower_bound(items_->begin(), items_->end(), text, textBefore);
    auto last = std::upper_bound(first, items_->end(), text, textAfter);
    const jhashTable& table = station::registers();
    // Among equal titles, the place follows those the table walks earlier. With A, B, B, C listed
    // and a third B that the table walks between the two, first is 1, last is 3 and the result is
    // 2.
    auto at = std::partition_point(first, last,
                                   [&](const sharedItem& item) { return table.walksBefore(registerOf(item), reg); });
    return static_cast<size_t>(at - items_->begin());
}

int drawingRegisterList::insert(gregister& reg)
{
    // Undefined registers are never listed, so they get -1 just as when the list is not made.
    if (!items_ || !reg.isDefined())
        return -1;
    QString text = toUiText(reg.getTitle(true));
    auto at = items_->begin() + static_cast<ptrdiff_t>(placeOf(text, reg));
    at = items_->insert(at, {std::move(text), &reg});
    return static_cast<int>(at - items_->begin());
}

int drawingRegisterList::remove(const gregister& reg, const gstrSlice& title)
{
    if (!items_)
        return -1;
    auto isReg = [&reg](const sharedItem& item) { return item.object == &reg; };
    QString text = toUiText(title);
    auto first = std::lower_bound(items_->begin(), items_->end(), text, textBefore);
    auto last = std::upper_bound(first, items_->end(), text, textAfter);
    auto at = std::find_if(first, last, isReg);
    // The title only narrows the search. If the register is not among the items with that title,
    // the whole list is scanned for its pointer.
    if (at == last)
        at = std::find_if(items_->begin(), items_->end(), isReg);
    if (at == items_->end())
        return -1;
    int index = static_cast<int>(at - items_->begin());
    items_->erase(at);
    return index;
}

void drawingRegisterList::replace(const std::vector<gregister*>& leaving, const std::vector<gregister*>& entering)
{
    if (!items_)
        return;
    // Leaving items go first: a renamed register can be in both vectors and would otherwise be
    // listed twice or lose its new entry, and insertAll's places must count only the items that
    // stay.
    removeAll(std::vector<const void*>(leaving.begin(), leaving.end()));
    insertAll(entering);
}

void drawingRegisterList::removeAll(std::vector<const void*> leaving)
{
    if (leaving.empty())
        return;
    // Sorted once so that each list item costs a binary search rather than a scan of all leaving
    // registers. Only the pointers are compared, and erase_if keeps the order of the rest.
    std::sort(leaving.begin(), leaving.end());
    std::erase_if(*items_, [&leaving](const sharedItem& item) {
        return std::binary_search(leaving.begin(), leaving.end(), static_cast<const void*>(item.object));
    });
}

// The entering items sorted as the list is, each with its place among the
// items as they stand, are put in from the last item on, each item moved
// once.
void drawingRegisterList::insertAll(const std::vector<gregister*>& entering)
{
    struct placed {
        size_t at;
        sharedItem item;
    };
    std::vector<placed> coming;
    for (gregister* reg : entering) {
        if (!reg->isDefined())
            continue;
        QString text = toUiText(reg->getTitle(true));
        // Places refer to the list before any insertion, so it must not change until the merge
        // below.
        size_t at = placeOf(text, *reg);
        coming.push_back({at, {std::move(text), reg}});
    }
    const jhashTable& table = station::registers();
    std::sort(coming.begin(), coming.end(), [&table](const placed& a, const placed& b) {
        // Several registers can share a place; they are then ordered by text and table order, as
        // the list itself is.
        if (a.at != b.at)
            return a.at < b.at;
        int order = compareListed(a.item.text, b.item.text, listOrder::collated);
        return order != 0 ? order < 0 : table.walksBefore(registerOf(a.item), registerOf(b.item));
    });
    std::vector<sharedItem>& items = *items_;
    size_t kept = items.size();
    items.resize(kept + coming.size());
    // Fills from the back so that no unmoved item is overwritten. With A, D listed and B, C both
    // coming at place 1, D moves to index 3, C goes to 2 and B to 1; the loop then ends with A
    // never touched.
    for (size_t to = items.size(), from = kept, next = coming.size(); next > 0;) {
        if (from > coming[next - 1].at)
            items[--to] = std::move(items[--from]);
        else
            items[--to] = std::move(coming[--next].item);
    }
}

sharedItems drawingImageList::items()
{
    if (items_)
        return items_;
    // Filled and sorted as a local vector; the member takes it only when it is complete.
    auto items = std::make_shared<std::vector<sharedItem>>();
    jhashTypedIterator<gbitmap> it(imageLibrary().table());
    gbitmap* image = nullptr;
    while (it.get(image))
        items->push_back({toUiText(image->getName()), image});
    sortListedItems(*items, listOrder::collated);
    items_ = std::move(items);
    return items_;
}
