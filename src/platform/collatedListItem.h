#pragma once

#include <QListWidgetItem>

// An item of a sorted list box: a list that sorts its items (sortItems, or
// setSortingEnabled as they come and change) puts it where the lists of
// station objects would, in the user's collation ignoring case, then with
// case (compareCollated), rather than by the characters' codes.
class collatedListItem : public QListWidgetItem {
public:
    using QListWidgetItem::QListWidgetItem;

    bool operator<(const QListWidgetItem& other) const override;
};
