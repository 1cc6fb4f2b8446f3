/*
 * Presents a list of object pointers to Qt views as a table of name and tag, with an optional icon
 * beside the name. The list is held through a shared pointer, so it can be handed over whole
 * without a copy; the methods that edit it in place first get a writable vector from own(). Each
 * change is wrapped in Qt's matching begin and end calls, which keep views and selections in step.
 * Small edits announce their rows, while bulk ones reset the model.
 */
#include "shell/objectListModel.h"

#include "shell/ownedRows.h"

#include "platform/textCodec.h"
#include "store/gtitledObject.h"

#include <algorithm>

objectListModel::objectListModel(QString nameHeading, QString tagHeading, QObject* parent)
    : QAbstractTableModel(parent), rows_(std::make_shared<std::vector<gtitledObject*>>()),
      headings_{std::move(nameHeading), std::move(tagHeading)}
{
}

std::vector<gtitledObject*>& objectListModel::own() { return ownedRows(rows_); }

// The table is flat: Qt also asks for the children of a cell, and those must be none.
int objectListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

int objectListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

gstrSlice objectListModel::nameOf(const gtitledObject& object) { return object.getTitle(true); }

QVariant objectListModel::data(const QModelIndex& index, int role) const
{
    // An invalid index has row -1, for which objectAt() gives null, so it ends here too.
    const gtitledObject* object = objectAt(index.row());
    if (!object || index.column() < 0 || index.column() > tagColumn)
        return {};
    if (role == Qt::DisplayRole)
        return toUiText(index.column() == nameColumn ? nameOf(*object) : gstrSlice(object->getTag()));
    if (role != Qt::DecorationRole || index.column() != nameColumn)
        return {};
    int image = imageOf(index.row());
    // The rule's answer is checked against the icons, so -1 or a number past the last one shows no
    // icon.
    if (image >= 0 && image < static_cast<int>(icons_.size()))
        return icons_[static_cast<size_t>(image)];
    return {};
}

QVariant objectListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > tagColumn)
        return {};
    return headings_[section];
}

Qt::ItemFlags objectListModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

gtitledObject* objectListModel::objectAt(int row) const
{
    return row >= 0 && row < count() ? (*rows_)[static_cast<size_t>(row)] : nullptr;
}

// No signal goes out from here; views show the new icons when they next ask for them.
void objectListModel::setImages(std::vector<QIcon> icons, imageRule imageOf)
{
    icons_ = std::move(icons);
    imageOf_ = std::move(imageOf);
}

int objectListModel::imageOf(int row) const
{
    const gtitledObject* object = objectAt(row);
    return object && imageOf_ ? imageOf_(*object) : -1;
}

void objectListModel::insert(int at, std::vector<gtitledObject*> objects)
{
    // With no objects the last row announced below would come before the first, which Qt does not
    // accept.
    if (objects.empty())
        return;
    // A place outside the list is moved to its nearest end: 10 in a list of three rows appends at
    // 3.
    at = std::clamp(at, 0, count());
    std::vector<gtitledObject*>& rows = own();
    if (!rows.empty())
        rows.reserve(rows.size() + objects.size());
    // Qt wants the last row itself, not the one after it: two objects at 3 are rows 3 to 4.
    beginInsertRows(QModelIndex(), at, at + static_cast<int>(objects.size()) - 1);
    // A list filled takes the rows it is given: a copy of every register
    // of a big station would cost as much memory again.
    if (rows.empty())
        rows = std::move(objects);
    else
        rows.insert(rows.begin() + at, objects.begin(), objects.end());
    endInsertRows();
}

void objectListModel::remove(int row)
{
    if (!objectAt(row))
        return;
    std::vector<gtitledObject*>& rows = own();
    beginRemoveRows(QModelIndex(), row, row);
    rows.erase(rows.begin() + row);
    endRemoveRows();
}

void objectListModel::move(int row, int to)
{
    if (!objectAt(row) || !objectAt(to) || row == to)
        return;
    // Qt names the place before which the row goes, counted with it still
    // in its place.
    std::vector<gtitledObject*>& rows = own();
    beginMoveRows(QModelIndex(), row, row, QModelIndex(), to > row ? to + 1 : to);
    auto from = rows.begin() + row;
    auto into = rows.begin() + to;
    // Here to is the row's index after the move. With A B C D, moving 0 to 2 tells Qt 3 and gives
    // B C A D; moving 2 to 0 tells Qt 0 and gives C A B D.
    if (to > row)
        std::rotate(from, from + 1, into + 1);
    else
        std::rotate(into, from, from + 1);
    endMoveRows();
}

// One reset rather than a removal per row: each removal would move the rows
// after it and the selection's ranges.
void objectListModel::removeWhere(const std::function<bool(const gtitledObject*)>& going)
{
    // Looking first spares the views a reset, and the loss of their selection, when nothing goes.
    if (std::none_of(rows_->begin(), rows_->end(), going))
        return;
    std::vector<gtitledObject*>& rows = own();
    beginResetModel();
    std::erase_if(rows, going);
    endResetModel();
}

// The rows must be in range and strictly ascending; a duplicate would put from beyond to.
void objectListModel::removeRows(const std::vector<int>& ascending)
{
    if (ascending.empty())
        return;
    std::vector<gtitledObject*>& rows = own();
    beginResetModel();
    auto kept = rows.begin() + ascending.front();
    for (size_t i = 0; i < ascending.size(); ++i) {
        auto from = rows.begin() + ascending[i] + 1;
        auto to = i + 1 < ascending.size() ? rows.begin() + ascending[i + 1] : rows.end();
        // Slides each run between two removed rows down over the gap, in one pass. Removing 1 and
        // 3 from A B C D E moves C to 1 and E to 2, then cuts the list at 3.
        kept = std::move(from, to, kept);
    }
    rows.erase(kept, rows.end());
    endResetModel();
}

void objectListModel::replace(std::vector<gtitledObject*> objects)
{
    share(std::make_shared<std::vector<gtitledObject*>>(std::move(objects)));
}

void objectListModel::share(std::shared_ptr<const std::vector<gtitledObject*>> objects)
{
    beginResetModel();
    rows_ = std::move(objects);
    endResetModel();
}

// Opens the reset that endChange() closes, for a caller with work to do in between; the two must
// be called as a pair.
void objectListModel::beginChange() { beginResetModel(); }

void objectListModel::endChange(std::shared_ptr<const std::vector<gtitledObject*>> objects)
{
    rows_ = std::move(objects);
    endResetModel();
}

void objectListModel::reorder(const arrangement& arrange)
{
    // The arrangement is worked out before the reset begins and goes into a new vector, so other
    // holders of the old list keep their order.
    share(std::make_shared<std::vector<gtitledObject*>>(arrange(*rows_)));
}

void objectListModel::refresh(int first, int last)
{
    // A range with either end outside the list is ignored whole, not clipped.
    if (objectAt(first) && objectAt(last))
        emit dataChanged(index(first, nameColumn), index(last, nameColumn));
}
