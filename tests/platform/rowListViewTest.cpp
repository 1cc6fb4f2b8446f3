#include "platform/CRowListView.h"
#include "platform/rowListAccessibility.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Rows of two columns, some with a picture before their name, some names
// too long for their column.
std::unique_ptr<QStandardItemModel> rowsModel(int rows)
{
    auto model = std::make_unique<QStandardItemModel>(0, 2);
    model->setHorizontalHeaderLabels({"Name", "Tag"});
    QPixmap picture(12, 10);
    picture.fill(Qt::darkCyan);
    for (int row = 0; row < rows; ++row) {
        QString name = QString("Row %1 %2").arg(row, 3, 10, QChar('0')).arg(row % 7 == 3 ? "with a long name" : "");
        auto* first = new QStandardItem(name);
        if (row % 3 == 1)
            first->setIcon(QIcon(picture));
        auto* second = new QStandardItem(QString("T%1").arg(row * 37 % 1000));
        for (QStandardItem* item : {first, second})
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren);
        model->appendRow({first, second});
    }
    return model;
}

QHeaderView* headerOf(QAbstractItemView& view)
{
    if (auto* tree = dynamic_cast<QTreeView*>(&view))
        return tree->header();
    return dynamic_cast<CRowListView&>(view).header();
}

// The tree view the list stands in for, set up as the object lists had it,
// and the list, each its own window of one size over one model.
struct viewPair {
    std::unique_ptr<QStandardItemModel> model;
    QTreeView tree;
    CRowListView list;

    explicit viewPair(int rows, QAbstractItemView::SelectionMode mode = QAbstractItemView::ExtendedSelection)
        : model(rowsModel(rows))
    {
        tree.setRootIsDecorated(false);
        tree.setItemsExpandable(false);
        tree.setUniformRowHeights(true);
        for (QAbstractItemView* view : views()) {
            view->setModel(model.get());
            view->setSelectionMode(mode);
            view->setIconSize(QSize(12, 10));
            view->resize(260, 180);
        }
        for (QAbstractItemView* view : views()) {
            QHeaderView* header = headerOf(*view);
            header->setSectionsClickable(true);
            header->setStretchLastSection(false);
            header->resizeSection(0, 150);
            header->resizeSection(1, 70);
        }
        // Each window once active, as a user's click leaves it: a view
        // that takes the focus makes its first row current.
        for (QAbstractItemView* view : views()) {
            view->show();
            view->activateWindow();
            view->setFocus();
            EXPECT_TRUE(QTest::qWaitForWindowActive(view));
        }
        settle();
    }

    std::vector<QAbstractItemView*> views() { return {&tree, &list}; }

    static void settle()
    {
        QApplication::processEvents();
        QApplication::processEvents();
    }

    // The same thing done to both.
    void both(const std::function<void(QAbstractItemView&)>& act)
    {
        for (QAbstractItemView* view : views())
            act(*view);
        settle();
    }
};

// What a view shows and where it stands, as far as a user can tell.
struct viewState {
    int currentRow;
    int currentColumn;
    std::vector<int> selectedRows;
    int top;
    int left;
    int topMaximum;
    int leftMaximum;
    int pageStep;

    bool operator==(const viewState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const viewState& s)
{
    out << "current " << s.currentRow << "," << s.currentColumn << " selected";
    for (int row : s.selectedRows)
        out << " " << row;
    return out << " scrolled " << s.top << "/" << s.topMaximum << " " << s.left << "/" << s.leftMaximum << " page "
               << s.pageStep;
}

viewState stateOf(const QAbstractItemView& view)
{
    viewState s{view.currentIndex().row(), view.currentIndex().column(), {}, view.verticalScrollBar()->value(),
                view.horizontalScrollBar()->value(), view.verticalScrollBar()->maximum(),
                view.horizontalScrollBar()->maximum(), view.verticalScrollBar()->pageStep()};
    for (const QModelIndex& row : view.selectionModel()->selectedRows())
        s.selectedRows.push_back(row.row());
    std::sort(s.selectedRows.begin(), s.selectedRows.end());
    return s;
}

// The view as its window shows it, with or without the keyboard's focus.
QImage pictureOf(QAbstractItemView& view, bool focused)
{
    if (focused) {
        view.activateWindow();
        view.setFocus();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&view));
    } else {
        view.clearFocus();
    }
    viewPair::settle();
    return view.grab().toImage();
}

void expectSamePictures(viewPair& pair, const std::string& when)
{
    for (bool focused : {false, true}) {
        QImage tree = pictureOf(pair.tree, focused);
        QImage list = pictureOf(pair.list, focused);
        EXPECT_EQ(tree.size(), list.size()) << when;
        EXPECT_TRUE(tree == list) << when << (focused ? ", focused" : "");
    }
}

// A list looks as the tree view looks: the rows in sight with their
// pictures, cut names, the selection and the focused row, scrolled either
// way, in a narrow column and after the rows changed under it.
TEST(rowListView, LooksAsTheTreeView)
{
    viewPair empty(0);
    expectSamePictures(empty, "empty");

    viewPair pair(300);
    expectSamePictures(pair, "as filled");
    const std::vector<std::pair<std::string, std::function<void(QAbstractItemView&)>>> steps = {
        {"a row selected", [](QAbstractItemView& v) { v.setCurrentIndex(v.model()->index(2, 0)); }},
        {"rows added to the selection",
         [](QAbstractItemView& v) {
             v.selectionModel()->select(QItemSelection(v.model()->index(4, 0), v.model()->index(6, 1)),
                                        QItemSelectionModel::Select);
         }},
        {"scrolled down", [](QAbstractItemView& v) { v.verticalScrollBar()->setValue(120); }},
        {"the current row brought into sight", [](QAbstractItemView& v) { v.scrollTo(v.model()->index(200, 1)); }},
        {"a narrow name column", [](QAbstractItemView& v) { headerOf(v)->resizeSection(0, 60); }},
        {"scrolled sideways", [](QAbstractItemView& v) { v.horizontalScrollBar()->setValue(40); }},
        {"rows removed above", [](QAbstractItemView& v) { v.model()->removeRows(0, 50); }},
        {"rows inserted in sight",
         [](QAbstractItemView& v) { static_cast<QStandardItemModel*>(v.model())->insertRows(160, 3); }},
        {"disabled", [](QAbstractItemView& v) { v.setEnabled(false); }},
    };
    for (const auto& [what, step] : steps) {
        pair.both(step);
        expectSamePictures(pair, what);
        EXPECT_EQ(stateOf(pair.list), stateOf(pair.tree)) << what;
    }
}

// Every point of the view finds the item the tree view finds there, and
// every item lies where it lies there; a column measures as wide.
TEST(rowListView, FindsItemsWhereTheTreeViewHasThem)
{
    viewPair pair(120);
    pair.both([](QAbstractItemView& v) { v.verticalScrollBar()->setValue(30); });
    for (int y = -10; y < 200; y += 3) {
        for (int x = -5; x < 280; x += 11) {
            QModelIndex tree = pair.tree.indexAt({x, y});
            QModelIndex list = pair.list.indexAt({x, y});
            ASSERT_EQ(list, tree) << x << "," << y;
        }
    }
    for (int row : {0, 29, 30, 31, 45, 119}) {
        for (int column : {0, 1}) {
            QModelIndex index = pair.model->index(row, column);
            EXPECT_EQ(pair.list.visualRect(index), pair.tree.visualRect(index)) << row << "," << column;
        }
    }
    for (int column : {0, 1}) {
        const QAbstractItemView& tree = pair.tree;
        EXPECT_EQ(pair.list.sizeHintForColumn(column), tree.sizeHintForColumn(column)) << column;
    }
    QItemSelection some(pair.model->index(28, 0), pair.model->index(40, 1));
    some.select(pair.model->index(90, 1), pair.model->index(90, 1));
    // A protected member of both, reached through a view of each kind.
    struct treeAccess : QTreeView {
        using QTreeView::visualRegionForSelection;
    };
    struct listAccess : CRowListView {
        using CRowListView::visualRegionForSelection;
    };
    EXPECT_EQ((pair.list.*&listAccess::visualRegionForSelection)(some),
              (pair.tree.*&treeAccess::visualRegionForSelection)(some));
}

// Keys move, select, scroll and search as they do in the tree view, and
// the same keys are taken or passed on to the window.
TEST(rowListView, AnswersTheKeyboardAsTheTreeView)
{
    viewPair pair(200);
    struct press {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
    };
    const press presses[] = {
        {Qt::Key_Down, Qt::NoModifier, {}},         {Qt::Key_Down, Qt::NoModifier, {}},
        {Qt::Key_PageDown, Qt::NoModifier, {}},     {Qt::Key_Down, Qt::ShiftModifier, {}},
        {Qt::Key_PageDown, Qt::ShiftModifier, {}},  {Qt::Key_Right, Qt::NoModifier, {}},
        {Qt::Key_Right, Qt::NoModifier, {}},        {Qt::Key_Left, Qt::NoModifier, {}},
        {Qt::Key_End, Qt::NoModifier, {}},          {Qt::Key_Down, Qt::NoModifier, {}},
        {Qt::Key_PageUp, Qt::NoModifier, {}},       {Qt::Key_Up, Qt::ControlModifier, {}},
        {Qt::Key_Space, Qt::ControlModifier, " "},  {Qt::Key_Home, Qt::NoModifier, {}},
        {Qt::Key_Up, Qt::NoModifier, {}},           {Qt::Key_Left, Qt::NoModifier, {}},
        {Qt::Key_R, Qt::NoModifier, "R"},           {Qt::Key_R, Qt::NoModifier, "R"},
        {Qt::Key_1, Qt::NoModifier, "1"},           {Qt::Key_A, Qt::ControlModifier, {}},
        {Qt::Key_Escape, Qt::NoModifier, {}},       {Qt::Key_Delete, Qt::NoModifier, {}},
    };
    for (size_t i = 0; i < std::size(presses); ++i) {
        const press& p = presses[i];
        bool taken[2];
        int which = 0;
        pair.both([&](QAbstractItemView& v) {
            QKeyEvent event(QEvent::KeyPress, p.key, p.modifiers, p.text);
            QApplication::sendEvent(&v, &event);
            taken[which++] = event.isAccepted();
        });
        EXPECT_EQ(taken[1], taken[0]) << "key " << i;
        ASSERT_EQ(stateOf(pair.list), stateOf(pair.tree)) << "key " << i;
    }
}

// Clicks and drags select as in the tree view, in a list of one selected
// row and in one of many; a double click on a row reports its item, and
// right of the columns or below the rows what the tree view reports there.
TEST(rowListView, AnswersTheMouseAsTheTreeView)
{
    for (auto mode : {QAbstractItemView::SingleSelection, QAbstractItemView::ExtendedSelection}) {
        SCOPED_TRACE(mode);
        viewPair pair(60, mode);
        std::vector<std::pair<int, bool>> doubleClicks[2];
        QObject::connect(&pair.tree, &QAbstractItemView::doubleClicked,
                         [&](const QModelIndex& i) { doubleClicks[0].push_back({i.row(), i.isValid()}); });
        QObject::connect(&pair.list, &QAbstractItemView::doubleClicked,
                         [&](const QModelIndex& i) { doubleClicks[1].push_back({i.row(), i.isValid()}); });
        struct click {
            QPoint at;
            Qt::KeyboardModifiers modifiers;
            bool twice;
        };
        const click clicks[] = {
            {{20, 10}, Qt::NoModifier, false},       {{40, 60}, Qt::ShiftModifier, false},
            {{200, 30}, Qt::ControlModifier, false}, {{230, 40}, Qt::NoModifier, false},
            {{30, 75}, Qt::NoModifier, true},        {{230, 75}, Qt::NoModifier, true},
            {{100, 150}, Qt::NoModifier, false},     {{20, 5}, Qt::NoModifier, true},
        };
        for (size_t i = 0; i < std::size(clicks); ++i) {
            const click& c = clicks[i];
            pair.both([&](QAbstractItemView& v) {
                QTest::mouseClick(v.viewport(), Qt::LeftButton, c.modifiers, c.at);
                if (c.twice)
                    QTest::mouseDClick(v.viewport(), Qt::LeftButton, c.modifiers, c.at);
            });
            ASSERT_EQ(stateOf(pair.list), stateOf(pair.tree)) << "click " << i;
        }
        EXPECT_EQ(doubleClicks[1], doubleClicks[0]);
        EXPECT_FALSE(doubleClicks[0].empty());

        pair.both([](QAbstractItemView& v) {
            QTest::mousePress(v.viewport(), Qt::LeftButton, Qt::NoModifier, {30, 20});
            QTest::mouseMove(v.viewport(), {60, 95});
            QTest::mouseRelease(v.viewport(), Qt::LeftButton, Qt::NoModifier, {60, 95});
        });
        EXPECT_EQ(stateOf(pair.list), stateOf(pair.tree)) << "after a drag";
    }
}

// What assistive technology reads of a view: its role, the table's rows,
// columns and headers, each child's role, text and state and, for a cell,
// its row, column and header, the selected rows and cells, and the cell
// with the focus.
std::vector<std::string> spokenOf(QAbstractItemView& view)
{
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(&view);
    std::vector<std::string> lines{"role " + std::to_string(spoken->role()) + ", " +
                                   std::to_string(spoken->childCount()) + " children"};
    QAccessibleTableInterface* table = spoken->tableInterface();
    if (!table)
        return lines;
    lines.push_back(std::to_string(table->rowCount()) + " rows, " + std::to_string(table->columnCount()) + " columns");
    for (int column = 0; column < table->columnCount(); ++column)
        lines.push_back("column " + table->columnDescription(column).toStdString());
    for (int i = 0; i < spoken->childCount(); ++i) {
        QAccessibleInterface* child = spoken->child(i);
        QAccessible::State state = child->state();
        std::string line = std::to_string(i) + ": role " + std::to_string(child->role()) + " \"" +
                           child->text(QAccessible::Name).toStdString() + "\"" + (state.selected ? " selected" : "") +
                           (state.focused ? " focused" : "") + (state.selectable ? " selectable" : "") +
                           (state.invisible ? " invisible" : "") + " at " + std::to_string(spoken->indexOfChild(child));
        if (QAccessibleTableCellInterface* cell = child->tableCellInterface()) {
            line += " cell " + std::to_string(cell->rowIndex()) + "," + std::to_string(cell->columnIndex()) +
                    (cell->isSelected() ? " selected" : "") + " under";
            for (QAccessibleInterface* header : cell->columnHeaderCells()) {
                // The tree view makes its header cells anew for each asker and
                // leaves them to it; assistive technology registers what it is
                // given, so that the cache owns it, and so does this.
                QAccessible::uniqueId(header);
                line += " " + header->text(QAccessible::Name).toStdString();
            }
            line += std::string(cell->table() == spoken ? "" : " of another table");
        }
        lines.push_back(line);
    }
    std::string selected = "selected rows";
    for (int row : table->selectedRows())
        selected += " " + std::to_string(row) + (table->isRowSelected(row) ? "" : " (not by row)");
    lines.push_back(selected + ", " + std::to_string(table->selectedRowCount()) + " rows, " +
                    std::to_string(table->selectedCellCount()) + " cells, " +
                    std::to_string(table->selectedCells().size()) + " listed");
    QAccessibleInterface* focus = spoken->focusChild();
    lines.push_back("focus " + (focus ? std::to_string(spoken->indexOfChild(focus)) : std::string("none")));
    if (table->rowCount() > 3)
        lines.push_back("cell 3,1 at " + std::to_string(spoken->indexOfChild(table->cellAt(3, 1))));
    return lines;
}

// What the list tells assistive technology, in the order it tells it.
std::vector<std::pair<QAccessible::Event, int>> told;

void tell(QAccessibleEvent* event) { told.push_back({event->type(), event->child()}); }

// Assistive technology reads the list as it read the tree view over the
// same rows, as filled, with rows selected and the current one moved, and
// after the rows changed under it.
TEST(rowListView, SpeaksAsTheTreeView)
{
    viewPair empty(0);
    EXPECT_EQ(spokenOf(empty.list), spokenOf(empty.tree));

    viewPair pair(20);
    EXPECT_EQ(spokenOf(pair.list), spokenOf(pair.tree)) << "as filled";
    const std::vector<std::pair<std::string, std::function<void(QAbstractItemView&)>>> steps = {
        {"a row selected", [](QAbstractItemView& v) { v.setCurrentIndex(v.model()->index(2, 0)); }},
        {"rows added to the selection",
         [](QAbstractItemView& v) {
             v.selectionModel()->select(QItemSelection(v.model()->index(4, 0), v.model()->index(6, 1)),
                                        QItemSelectionModel::Select);
         }},
        {"the current cell moved", [](QAbstractItemView& v) { v.setCurrentIndex(v.model()->index(15, 1)); }},
        {"rows removed above", [](QAbstractItemView& v) { v.model()->removeRows(0, 3); }},
        {"a name changed",
         [](QAbstractItemView& v) { v.model()->setData(v.model()->index(3, 0), QStringLiteral("Renamed")); }},
        {"rows inserted", [](QAbstractItemView& v) { static_cast<QStandardItemModel*>(v.model())->insertRows(1, 2); }},
    };
    for (const auto& [what, step] : steps) {
        pair.both(step);
        EXPECT_EQ(spokenOf(pair.list), spokenOf(pair.tree)) << what;
    }
}

// The list tells of the row selected first and of the one that left the
// selection, and, while it has the focus, of the current cell, each by its
// place among the children, which is the tree view's place of that cell.
TEST(rowListView, TellsOfTheSelectionAndTheCurrentCell)
{
    viewPair pair(20);
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(&pair.tree);
    auto at = [&](int row, int column) { return tree->indexOfChild(tree->tableInterface()->cellAt(row, column)); };
    rowListAnnouncements before = setRowListAnnouncements(tell);
    struct change {
        const char* what;
        std::function<void(CRowListView&)> act;
        std::vector<std::pair<QAccessible::Event, int>> expected;
    } changes[] = {
        {"a row selected",
         [](CRowListView& v) { v.setCurrentIndex(v.model()->index(3, 0)); },
         {{QAccessible::SelectionAdd, at(3, 0)}, {QAccessible::Focus, at(3, 0)}}},
        {"rows added to the selection",
         [](CRowListView& v) {
             v.selectionModel()->select(QItemSelection(v.model()->index(5, 0), v.model()->index(6, 1)),
                                        QItemSelectionModel::Select);
         },
         {{QAccessible::SelectionAdd, at(5, 0)}}},
        {"another row selected",
         [](CRowListView& v) { v.setCurrentIndex(v.model()->index(8, 1)); },
         {{QAccessible::SelectionAdd, at(8, 0)},
          {QAccessible::SelectionRemove, at(3, 0)},
          {QAccessible::Focus, at(8, 1)}}},
        {"a row selected without the focus",
         [](CRowListView& v) {
             v.clearFocus();
             v.setCurrentIndex(v.model()->index(2, 0));
         },
         {{QAccessible::SelectionAdd, at(2, 0)}, {QAccessible::SelectionRemove, at(8, 0)}}},
    };
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&pair.list);
    for (const change& c : changes) {
        told.clear();
        c.act(pair.list);
        EXPECT_EQ(told, c.expected) << c.what;
        for (const auto& [event, child] : told)
            EXPECT_EQ(list->child(child)->text(QAccessible::Name), tree->child(child)->text(QAccessible::Name))
                << c.what;
    }
    setRowListAnnouncements(before);
}

} // namespace
