#pragma once

#include "platform/listMarks.h"
#include "platform/typedRows.h"

#include <QAbstractListModel>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QComboBox;

// An item of a long list of station objects: its text and its object.
struct sharedItem {
    QString text;
    void* object;
};

// Items made and sorted once, in the order of the lists of station objects
// (listCollation), shown by every list that lists them. Their owner may
// insert or remove an item where it stands, telling each list.
using sharedItems = std::shared_ptr<const std::vector<sharedItem>>;

// The model of a list that shows shared items: it keeps only what is its own
// for each row (nothing when a row's data is the item's object, else the
// item's place and the row's data), so that a refill of a long list makes
// nothing on the heap per row. Items of the list's own (leading) come first
// and stay across refills. The text is a row's display text, its data its
// user data (Qt::UserRole), as a combo's own items have them.
//
//   CSharedListModel& model = CSharedListModel::install(combo);
//   model.setLeading({{QStringLiteral("<none>"), nullptr}});
//   model.showAll(items);                                   // data: objects
//   model.showPicked(items, [](void* o) { return part(o); }); // null: no row
class CSharedListModel final : public QAbstractListModel, public typedRows {
public:
    CSharedListModel();

    // The combo lists through a model of this kind: its own where it has
    // one, else a new one it owns; its list lays out rows of one height
    // rather than measuring each.
    static CSharedListModel& install(QComboBox& combo);
    // The combo's model when it is one of these, else null.
    static CSharedListModel* of(const QComboBox& combo);

    void setLeading(std::vector<sharedItem> leading);
    // The leading items and every shared item, its data its object.
    void showAll(sharedItems items);
    // The leading items and the shared items pick gives data for (in their
    // order), with that data.
    template <class Pick>
    void showPicked(sharedItems items, Pick pick)
    {
        beginResetModel();
        rows_.clear();
        for (size_t i = 0; items && i < items->size(); ++i) {
            if (void* data = pick((*items)[i].object))
                rows_.push_back({static_cast<uint32_t>(i), data});
        }
        items_ = std::move(items);
        all_ = false;
        shared_ = static_cast<int>(rows_.size());
        endResetModel();
    }

    // The shared items changed where they are: an item went in at index at,
    // with data for its row (a list of picked items shows none for null);
    // or the item at index at went. Each answers the row that came or went,
    // -1 for none.
    int itemInserted(size_t at, void* data);
    int itemRemoved(size_t at);

    // A row's data; null out of range.
    void* rowData(int row) const;
    // A row's text; the row must be in range.
    const QString& rowText(int row) const;
    // The last row whose data is data; -1.
    int findData(const void* data) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Type-ahead (letters typed into a combo or its open list) asks for the
    // first row from start on, wrapping, whose text starts with what was
    // typed: found by a search of the sorted items (listPrefixSearch), so
    // that each letter typed into a list of every register of a big station
    // costs what a few rows do. Any other search looks at each row.
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits,
                          Qt::MatchFlags flags) const override;
    int rowStartingWith(const QString& typed, int from, int column) const override;
    bool readyForTyping() const override;

private:
    struct pickedRow {
        uint32_t item;
        void* data;
    };

    int sharedCount() const;
    const prefixMarks* sharedMarks(size_t most, size_t first = 0, size_t end = 0) const;

    std::vector<sharedItem> leading_;
    sharedItems items_;
    // The marks of the shared rows' texts, as type-ahead asks for them.
    mutable listMarks marks_;
    // With all_ every shared item is a row, and rows_ is unused.
    std::vector<pickedRow> rows_;
    bool all_ = true;
    // The rows of shared items, counted apart from the items: they change
    // before the rows are told.
    int shared_ = 0;
};
