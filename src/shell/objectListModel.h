#pragma once

#include "foundation/gstr.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class gtitledObject;

// The rows of an object list, one object pointer each (never owned): a row
// shows its object's name and tag and the picture of its kind as they are
// when it is drawn, so that a list of every register of a big station keeps
// no text of its own and makes none to fill or sort. A list is told of a
// change to an object it shows (refresh) and removes a row before its object
// goes. Columns: the name (the object's title, or its tag when it has none),
// then the tag. A change that runs out of memory throws before the views
// hear of it, the rows as they were.
class objectListModel : public QAbstractTableModel {
public:
    static constexpr int nameColumn = 0;
    static constexpr int tagColumn = 1;

    objectListModel(QString nameHeading, QString tagHeading, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int count() const { return static_cast<int>(rows_->size()); }
    // Null outside the rows.
    gtitledObject* objectAt(int row) const;
    const std::vector<gtitledObject*>& rows() const { return *rows_; }
    // The rows as they are now, shared rather than copied: the model's
    // next change to them makes its own copy while they are still held.
    std::shared_ptr<const std::vector<gtitledObject*>> sharedRows() const { return rows_; }
    static gstrSlice nameOf(const gtitledObject& object);

    // The picture of each row: icons[imageOf(object)], none outside them.
    using imageRule = std::function<int(const gtitledObject&)>;
    void setImages(std::vector<QIcon> icons, imageRule imageOf);
    int imageOf(int row) const;

    void insert(int at, std::vector<gtitledObject*> objects);
    void remove(int row);
    // The row goes to the place it has among the others (0 to count - 1).
    void move(int row, int to);
    // The rows for which going answers true leave in one change.
    void removeWhere(const std::function<bool(const gtitledObject*)>& going);
    // The rows at the indices (ascending, each a row) leave in one change.
    void removeRows(const std::vector<int>& ascending);
    void replace(std::vector<gtitledObject*> objects);
    // The rows become an order other lists show too, shared until a change
    // to the rows makes them the model's own: a list of every register of a
    // big station keeps no copy of the order it shows.
    void share(std::shared_ptr<const std::vector<gtitledObject*>> objects);
    // The shared rows are about to change in place, by whoever shares
    // them; then they changed, and are those given, in one change.
    void beginChange();
    void endChange(std::shared_ptr<const std::vector<gtitledObject*>> objects);
    // The rows in the order arrange gives them, in one change.
    using arrangement = std::function<std::vector<gtitledObject*>(const std::vector<gtitledObject*>&)>;
    void reorder(const arrangement& arrange);
    // The rows from first to last show their objects as they are now.
    void refresh(int first, int last);

private:
    // The rows, to be changed: the shared ones copied first.
    std::vector<gtitledObject*>& own();

    std::shared_ptr<const std::vector<gtitledObject*>> rows_;
    QString headings_[2];
    std::vector<QIcon> icons_;
    imageRule imageOf_;
};
