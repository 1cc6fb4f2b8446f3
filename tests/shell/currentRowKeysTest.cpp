#include "platform/CRowListView.h"
#include "registers/gregister.h"
#include "shell/CColumnListBox.h"
#include "shell/CIconListBox.h"
#include "shell/CObjectListCtrl.h"

#include "support/ui/controlHost.h"

#include <QHeaderView>
#include <QListView>
#include <QListWidget>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

namespace {

constexpr int listId = 101;

// A dialog that holds one list of a kind the program shows, its rows named
// "Row 1" onwards.
class listHost : public controlHost {
public:
    using controlHost::controlHost;
    std::deque<gregister> objects;
};

struct listKind {
    const char* name;
    std::function<QAbstractItemView*(listHost&, int rows)> make;
};

QStandardItemModel* rowModel(QObject* parent, int rows, int columns)
{
    auto* model = new QStandardItemModel(rows, columns, parent);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            model->setItem(row, column, new QStandardItem(QStringLiteral("Row %1.%2").arg(row + 1).arg(column + 1)));
    }
    return model;
}

template <class T>
T* listBox(listHost& host, int rows)
{
    auto* list = host.add(listId, new T, 10, 10, 120, 90);
    for (int row = 0; row < rows; ++row)
        list->addItem(QStringLiteral("Row %1").arg(row + 1));
    return list;
}

// Every kind of list the windows show: the row list under its object list,
// the list boxes, and Qt's list and tree views with a model of their own.
const std::vector<listKind> kinds = {
    {"row list",
     [](listHost& host, int rows) {
         auto* list = host.add(listId, new CRowListView, 10, 10, 120, 90);
         list->setModel(rowModel(list, rows, 2));
         return list;
     }},
    {"object list",
     [](listHost& host, int rows) {
         auto* list = host.add(listId, new CObjectListCtrl, 10, 10, 120, 90);
         list->setUpColumns();
         for (int row = 0; row < rows; ++row) {
             host.objects.emplace_back();
             host.objects.back().setTitle(gstrSlice(("Row " + std::to_string(row + 1)).c_str()));
             list->insertObject(&host.objects.back(), false);
         }
         list->sort();
         return list;
     }},
    {"list box", [](listHost& host, int rows) { return listBox<QListWidget>(host, rows); }},
    {"list box of columns", [](listHost& host, int rows) { return listBox<CColumnListBox>(host, rows); }},
    {"list box of icons", [](listHost& host, int rows) { return listBox<CIconListBox>(host, rows); }},
    {"list view",
     [](listHost& host, int rows) {
         auto* list = host.add(listId, new QListView, 10, 10, 120, 90);
         QStringList texts;
         for (int row = 0; row < rows; ++row)
             texts << QStringLiteral("Row %1").arg(row + 1);
         list->setModel(new QStringListModel(texts, list));
         return list;
     }},
    {"tree of items",
     [](listHost& host, int rows) {
         auto* list = host.add(listId, new QTreeWidget, 10, 10, 120, 90);
         list->setColumnCount(2);
         list->setRootIsDecorated(false);
         for (int row = 0; row < rows; ++row)
             new QTreeWidgetItem(list, {QStringLiteral("Row %1").arg(row + 1), QStringLiteral("Value")});
         return list;
     }},
    {"tree view",
     [](listHost& host, int rows) {
         auto* list = host.add(listId, new QTreeView, 10, 10, 120, 90);
         list->setModel(rowModel(list, rows, 2));
         list->setRootIsDecorated(false);
         return list;
     }},
};

struct movingKey {
    Qt::Key key;
    const char* name;
    // The row the key leads to from the current row, in a list that shows
    // all its rows.
    int (*leadsTo)(int current, int rows);
};

const movingKey movingKeys[] = {
    {Qt::Key_Up, "Up", [](int current, int) { return std::max(current - 1, 0); }},
    {Qt::Key_Down, "Down", [](int current, int rows) { return std::min(current + 1, rows - 1); }},
    {Qt::Key_Home, "Home", [](int, int) { return 0; }},
    {Qt::Key_End, "End", [](int, int rows) { return rows - 1; }},
    {Qt::Key_PageUp, "Page Up", [](int, int) { return 0; }},
    {Qt::Key_PageDown, "Page Down", [](int, int rows) { return rows - 1; }},
};

std::vector<int> selectedRows(const QAbstractItemView& list)
{
    std::vector<int> rows;
    for (const QModelIndex& index : list.selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

// A list entered with its current row shown but not selected (as Tab or a
// label's letter leaves it), with one row or with several and the current
// one anywhere: each key that moves through the rows selects the row it
// leads to, the current row itself where it leads nowhere else.
TEST(currentRowKeys, EveryKeyThatMovesSelectsTheRowItLeadsTo)
{
    for (const listKind& kind : kinds) {
        for (auto mode : {QAbstractItemView::SingleSelection, QAbstractItemView::ExtendedSelection}) {
            for (int rows : {1, 4}) {
                for (int current = 0; current < rows; ++current) {
                    for (const movingKey& key : movingKeys) {
                        SCOPED_TRACE(std::string(kind.name) + (mode == QAbstractItemView::SingleSelection ? ", single" : ", extended") +
                                     ", " + std::to_string(rows) + " rows, current " + std::to_string(current) + ", " +
                                     key.name);
                        listHost host;
                        QAbstractItemView* list = kind.make(host, rows);
                        list->setSelectionMode(mode);
                        host.createModeless();
                        host.show();
                        list->setFocus();
                        QModelIndex at = list->model()->index(current, 0);
                        list->selectionModel()->setCurrentIndex(at, QItemSelectionModel::Clear);
                        ASSERT_EQ(list->currentIndex().row(), current);
                        ASSERT_TRUE(selectedRows(*list).empty());

                        QTest::keyClick(list, key.key);
                        int target = key.leadsTo(current, rows);
                        EXPECT_EQ(list->currentIndex().row(), target);
                        EXPECT_EQ(selectedRows(*list), std::vector<int>{target});
                    }
                }
            }
        }
    }
}

// A list that selects a row only on Space or a click, and Ctrl with a key,
// which moves without selecting, leave the current row unselected.
TEST(currentRowKeys, MovesThatDoNotSelectStaySo)
{
    struct moveCase {
        const char* what;
        QAbstractItemView::SelectionMode mode;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const moveCase cases[] = {
        {"multiple selection, Down", QAbstractItemView::MultiSelection, Qt::Key_Down, Qt::NoModifier},
        {"multiple selection, Home", QAbstractItemView::MultiSelection, Qt::Key_Home, Qt::NoModifier},
        {"no selection, End", QAbstractItemView::NoSelection, Qt::Key_End, Qt::NoModifier},
        {"extended selection, Ctrl+Down", QAbstractItemView::ExtendedSelection, Qt::Key_Down, Qt::ControlModifier},
        {"extended selection, Ctrl+Home", QAbstractItemView::ExtendedSelection, Qt::Key_Home, Qt::ControlModifier},
    };
    for (const listKind& kind : kinds) {
        for (const moveCase& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ", " + c.what);
            listHost host;
            QAbstractItemView* list = kind.make(host, 1);
            list->setSelectionMode(c.mode);
            host.createModeless();
            host.show();
            list->setFocus();
            list->selectionModel()->setCurrentIndex(list->model()->index(0, 0), QItemSelectionModel::Clear);
            QTest::keyClick(list, c.key, c.modifiers);
            EXPECT_EQ(list->currentIndex().row(), 0);
            EXPECT_TRUE(selectedRows(*list).empty());
        }
    }
}

} // namespace
