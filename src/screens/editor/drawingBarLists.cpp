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

void drawingRegisterList::makeEmpty() { items_ = std::make_shared<std::vector<sharedItem>>(); }

void drawingRegisterList::drop() { items_.reset(); }

// After the items of an equal title that the table walks before it.
int drawingRegisterList::insert(gregister& reg)
{
    if (!items_ || !reg.isDefined())
        return -1;
    QString text = toUiText(reg.getTitle(true));
    auto first = std::lower_bound(items_->begin(), items_->end(), text, textBefore);
    auto last = std::upper_bound(first, items_->end(), text, textAfter);
    const jhashTable& table = station::registers();
    auto at = std::partition_point(first, last,
                                   [&](const sharedItem& item) { return table.walksBefore(registerOf(item), reg); });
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
    if (at == last)
        at = std::find_if(items_->begin(), items_->end(), isReg);
    if (at == items_->end())
        return -1;
    int index = static_cast<int>(at - items_->begin());
    items_->erase(at);
    return index;
}

sharedItems drawingImageList::items()
{
    if (items_)
        return items_;
    auto items = std::make_shared<std::vector<sharedItem>>();
    jhashTypedIterator<gbitmap> it(imageLibrary().table());
    gbitmap* image = nullptr;
    while (it.get(image))
        items->push_back({toUiText(image->getName()), image});
    sortListedItems(*items, listOrder::collated);
    items_ = std::move(items);
    return items_;
}
