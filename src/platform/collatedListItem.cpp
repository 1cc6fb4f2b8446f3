/*
 * Orders list items by the sign of compareCollated on their texts.
 */
#include "platform/collatedListItem.h"

#include "platform/sortedItems.h"

bool collatedListItem::operator<(const QListWidgetItem& other) const
{
    return compareCollated(text(), other.text()) < 0;
}
