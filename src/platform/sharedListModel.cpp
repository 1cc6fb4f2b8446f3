/*
 * Serves a combo box its rows from two places: leading rows held by the model, then rows of an
 * item list held through a pointer. That second part shows either the whole list or picked rows,
 * each with an item's index and its data. A row number is the leading count plus a place in the
 * second part, and the methods convert between the two. Whoever changes the item list must report
 * each insertion and removal, which keeps the row count and the picked indexes in step. Prefix
 * searches look at leading rows one by one and leave the others to listPrefixSearch.
 */
#include "platform/sharedListModel.h"

#include "platform/listPrefixSearch.h"

#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QProxyStyle>

#include <algorithm>

namespace {

// Drops a combo's list down below it, as a list box, in any desktop style:
// a list that stands over the combo (some styles' way) is sized by laying
// out every row first, seconds for a list of every register of a big
// station, where a list box lays out the rows it shows.
class dropDownStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        return hint == SH_ComboBox_Popup ? 0 : QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

} // namespace

CSharedListModel& CSharedListModel::install(QComboBox& combo)
{
    // A second call on the same combo gives back the model it already has, with its rows.
    if (CSharedListModel* own = of(combo))
        return *own;
    // Made from the style's name, the proxy gets a base style of its own. Given the application's
    // style object, it would take ownership of it.
    auto* style = new dropDownStyle(QApplication::style()->name());
    // setStyle does not take ownership, so the combo is made the parent to delete the style with
    // it.
    style->setParent(&combo);
    combo.setStyle(style);
    auto* model = new CSharedListModel;
    combo.setModel(model);
    // setModel does not take ownership either.
    model->setParent(&combo);
    // A list view measures every row after each reset unless told that
    // the rows are alike; a combo's rows are one line of text each.
    if (auto* list = qobject_cast<QListView*>(combo.view()))
        list->setUniformItemSizes(true);
    // A list made before the style came has none of a list box's scroll bar.
    combo.view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return *model;
}

CSharedListModel::CSharedListModel() { marks_.follow(*this, *this); }

bool CSharedListModel::readyForTyping() const { return sharedMarks(listMarks::partRows) != nullptr; }

const prefixMarks* CSharedListModel::sharedMarks(size_t most, size_t first, size_t end) const
{
    const int lead = static_cast<int>(leading_.size());
    // Places count from the first shared row, hence the added lead. The scratch string stays
    // unused because the view points at text that the items already hold.
    auto textAt = [&](size_t at, QString&) -> listedText { return QStringView(rowText(lead + static_cast<int>(at))); };
    return marks_.of(static_cast<size_t>(sharedCount()), textAt, listPrefixSearch::user().letters(), most, first, end);
}

// Gives null for a combo that has some other model.
CSharedListModel* CSharedListModel::of(const QComboBox& combo) { return dynamic_cast<CSharedListModel*>(combo.model()); }

void CSharedListModel::setLeading(std::vector<sharedItem> leading)
{
    beginResetModel();
    leading_ = std::move(leading);
    endResetModel();
}

void CSharedListModel::showAll(sharedItems items)
{
    beginResetModel();
    rows_.clear();
    items_ = std::move(items);
    all_ = true;
    // A null list shows no shared rows, only the leading ones.
    shared_ = items_ ? static_cast<int>(items_->size()) : 0;
    endResetModel();
}

int CSharedListModel::sharedCount() const { return shared_; }

namespace {

// The picked rows from the first whose item is at or after the index.
template <class Rows>
auto pickedFrom(Rows& rows, size_t at)
{
    // Needs the rows sorted by item. With items 2, 5 and 9, index 5 gives the second row and index
    // 6 the third.
    return std::lower_bound(rows.begin(), rows.end(), at, [](const auto& row, size_t i) { return row.item < i; });
}

} // namespace

// Returns the new item's row, or -1 when it is not shown. While all items are shown, data is not
// looked at, and the list must hold the new item by the time endInsertRows lets the views read it.
int CSharedListModel::itemInserted(size_t at, void* data)
{
    int lead = static_cast<int>(leading_.size());
    if (all_) {
        int row = lead + static_cast<int>(at);
        beginInsertRows(QModelIndex(), row, row);
        ++shared_;
        endInsertRows();
        return row;
    }
    auto from = pickedFrom(rows_, at);
    // Indexes move up even when the new item is not picked, or the rows would show their
    // neighbours' texts: items 2, 5, 9 become 2, 6, 10 after an insertion at 5.
    for (auto it = from; it != rows_.end(); ++it)
        ++it->item;
    if (!data)
        return -1;
    int row = lead + static_cast<int>(from - rows_.begin());
    beginInsertRows(QModelIndex(), row, row);
    rows_.insert(from, {static_cast<uint32_t>(at), data});
    ++shared_;
    endInsertRows();
    return row;
}

// Returns the row that went, or -1 when the item was not shown.
int CSharedListModel::itemRemoved(size_t at)
{
    int lead = static_cast<int>(leading_.size());
    if (all_) {
        int row = lead + static_cast<int>(at);
        beginRemoveRows(QModelIndex(), row, row);
        --shared_;
        endRemoveRows();
        return row;
    }
    auto from = pickedFrom(rows_, at);
    auto shift = [this](std::vector<pickedRow>::iterator it) {
        for (; it != rows_.end(); ++it)
            --it->item;
    };
    // The item is not picked, but those after it still move down: removing 4 turns 2, 5, 9 into 2,
    // 4, 8.
    if (from == rows_.end() || from->item != at) {
        shift(from);
        return -1;
    }
    int row = lead + static_cast<int>(from - rows_.begin());
    beginRemoveRows(QModelIndex(), row, row);
    // erase gives the row after the removed one, where the shift must begin: removing 5 turns 2,
    // 5, 9 into 2, 8.
    shift(rows_.erase(from));
    --shared_;
    endRemoveRows();
    return row;
}

int CSharedListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(leading_.size()) + sharedCount();
}

// Does not check the row: callers must pass one from 0 to below rowCount().
const QString& CSharedListModel::rowText(int row) const
{
    int lead = static_cast<int>(leading_.size());
    if (row < lead)
        return leading_[static_cast<size_t>(row)].text;
    size_t at = static_cast<size_t>(row - lead);
    return (*items_)[all_ ? at : rows_[at].item].text;
}

void* CSharedListModel::rowData(int row) const
{
    int lead = static_cast<int>(leading_.size());
    if (row < 0 || row >= lead + sharedCount())
        return nullptr;
    if (row < lead)
        return leading_[static_cast<size_t>(row)].object;
    size_t at = static_cast<size_t>(row - lead);
    return all_ ? (*items_)[at].object : rows_[at].data;
}

int CSharedListModel::findData(const void* data) const
{
    int lead = static_cast<int>(leading_.size());
    // Searches backwards, shared rows before leading ones, so of several rows with the same data
    // the last is found.
    for (int at = sharedCount() - 1; at >= 0; --at) {
        const size_t i = static_cast<size_t>(at);
        if ((all_ ? (*items_)[i].object : rows_[i].data) == data)
            return lead + at;
    }
    for (int at = lead - 1; at >= 0; --at) {
        if (leading_[static_cast<size_t>(at)].object == data)
            return at;
    }
    return -1;
}

QVariant CSharedListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() != 0 || index.row() >= rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return rowText(index.row());
    case Qt::UserRole: return QVariant::fromValue(rowData(index.row()));
    default: return {};
    }
}

QModelIndexList CSharedListModel::match(const QModelIndex& start, int role, const QVariant& value, int hits,
                                        Qt::MatchFlags flags) const
{
    // Only a search for one row by prefix with wrapping, as views make while the user types, takes
    // the fast way; any other goes through the base class.
    if (role != Qt::DisplayRole || hits != 1 || flags != (Qt::MatchStartsWith | Qt::MatchWrap) ||
        start.model() != this || value.typeId() != QMetaType::QString)
        return QAbstractListModel::match(start, role, value, hits, flags);
    int row = rowStartingWith(value.toString(), start.row(), 0);
    return row < 0 ? QModelIndexList{} : QModelIndexList{index(row)};
}

// The rows in the order a look at each would meet them: from from to the
// last, then from the first; the shared ones by a search of their order.
int CSharedListModel::rowStartingWith(const QString& typed, int from, int) const
{
    const int lead = static_cast<int>(leading_.size());
    auto leadingFrom = [&](int first, int end) {
        for (int row = first; row < end; ++row) {
            if (leading_[static_cast<size_t>(row)].text.startsWith(typed, Qt::CaseInsensitive))
                return row;
        }
        return -1;
    };
    const listPrefixSearch& search = listPrefixSearch::user();
    auto count = static_cast<size_t>(sharedCount());
    auto textAt = [&](size_t at, QString&) -> listedText { return QStringView(rowText(lead + static_cast<int>(at))); };
    auto sharedFrom = [&](int row) {
        // A start among the leading rows would give a negative place, so it is raised to the first
        // shared row.
        long found = search.first(count, textAt, typed, static_cast<size_t>(std::max(row - lead, 0)),
                                  [this](size_t first, size_t end) { return sharedMarks(0, first, end); });
        return found < 0 ? -1 : lead + static_cast<int>(found);
    };
    // With 2 leading rows and a start at row 4, the search goes through rows 4 to the last, then 0
    // and 1, then the shared rows from 2 on.
    int row = from < lead ? leadingFrom(from, lead) : -1;
    if (row < 0)
        row = sharedFrom(from);
    if (row < 0)
        row = leadingFrom(0, std::min(from, lead));
    // With a start at or before the first shared row, the earlier search already covered all
    // shared rows.
    if (row < 0 && from > lead)
        row = sharedFrom(lead);
    return row;
}
