#include "platform/CRowListView.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QStringList>
#include <QSize>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Rows whose number, columns and height change all at once, as the object
// lists' model changes when a station is closed or another one is read.
class resettableRows final : public QAbstractTableModel {
public:
    struct shape {
        int rows;
        int columns;
        int rowHeight;
        int headingLines = 1;
    };

    explicit resettableRows(shape first) : shape_(first) {}

    void reset(shape next)
    {
        beginResetModel();
        shape_ = next;
        endResetModel();
    }

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : shape_.rows; }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : shape_.columns; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DisplayRole)
            return QString("Row %1 column %2").arg(index.row()).arg(index.column());
        if (role == Qt::SizeHintRole)
            return QSize(40 + 30 * index.column(), shape_.rowHeight);
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        {
            QStringList lines;
            for (int line = 0; line < shape_.headingLines; ++line)
                lines << QString("Heading %1").arg(section);
            return lines.join(QLatin1Char('\n'));
        }
        return {};
    }

private:
    shape shape_;
};

// Where the list's parts stand and how far it scrolls, as the user sees them.
struct layoutState {
    int verticalMaximum;
    int verticalPage;
    int horizontalMaximum;
    int columns;
    std::vector<int> columnWidths;
    QRect header;
    QRect viewport;
    QRect lastRow;

    bool operator==(const layoutState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const QRect& r)
{
    return out << "(" << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << ")";
}

std::ostream& operator<<(std::ostream& out, const layoutState& s)
{
    out << "scrolls to " << s.verticalMaximum << " by " << s.verticalPage << ", sideways to " << s.horizontalMaximum
        << "; " << s.columns << " columns";
    for (int width : s.columnWidths)
        out << " " << width;
    return out << "; header " << s.header << " rows " << s.viewport << " last row " << s.lastRow;
}

layoutState layoutOf(const QAbstractItemView& view, const QHeaderView& header)
{
    layoutState s{view.verticalScrollBar()->maximum(),
                  view.verticalScrollBar()->pageStep(),
                  view.horizontalScrollBar()->maximum(),
                  header.count(),
                  {},
                  header.geometry(),
                  view.viewport()->geometry(),
                  {}};
    for (int column = 0; column < header.count(); ++column)
        s.columnWidths.push_back(header.sectionSize(column));
    int rows = view.model()->rowCount();
    if (rows > 0)
        s.lastRow = view.visualRect(view.model()->index(rows - 1, 0));
    return s;
}

// Both views over one model, scrolled to their last rows, as the user
// left them before the rows were replaced.
struct scrolledViews {
    QTreeView tree;
    CRowListView list;

    explicit scrolledViews(resettableRows& model)
    {
        tree.setRootIsDecorated(false);
        tree.setItemsExpandable(false);
        tree.setUniformRowHeights(true);
        for (QAbstractItemView* view : views()) {
            view->setModel(&model);
            view->resize(200, 160);
            view->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(view));
        }
        tree.header()->resizeSection(0, 120);
        list.header()->resizeSection(0, 120);
        QApplication::processEvents();
        for (QAbstractItemView* view : views())
            view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
        QApplication::processEvents();
    }

    std::vector<QAbstractItemView*> views() { return {&tree, &list}; }
};

// After its rows were replaced the list is laid out as the tree view it
// stands in for: the scroll bars reach the new last row at its new height,
// the header holds the new columns above the rows, and the list draws the
// same picture. So it is also when its window changes size right after,
// before the list had its turn to lay out the new rows (a list window that
// opens at the size the user gave it last): the scroll bars that decide
// whether the columns fit already count the new rows.
TEST(rowListReset, TheListLaysOutTheNewRowsAsTheTreeView)
{
    const resettableRows::shape filled{60, 2, 18};
    const struct {
        const char* what;
        resettableRows::shape from;
        resettableRows::shape to;
    } changes[] = {
        {"more rows", filled, {400, 2, 18}},
        {"fewer rows than fill the view", filled, {3, 2, 18}},
        {"no rows", filled, {0, 2, 18}},
        {"higher rows", filled, {60, 2, 31}},
        {"lower rows", filled, {200, 2, 12}},
        {"a third column", filled, {60, 3, 18}},
        {"one column", filled, {60, 1, 18}},
        {"headings of two lines", filled, {60, 2, 18, 2}},
        {"rows and columns where there were none", {0, 0, 18}, filled},
    };
    for (bool resized : {false, true}) {
        for (const auto& change : changes) {
            SCOPED_TRACE(std::string(change.what) + (resized ? ", then resized" : ""));
            resettableRows model(change.from);
            scrolledViews views(model);
            ASSERT_EQ(layoutOf(views.list, *views.list.header()), layoutOf(views.tree, *views.tree.header()));

            model.reset(change.to);
            if (resized) {
                for (QAbstractItemView* view : views.views())
                    view->resize(210, 170);
                EXPECT_EQ(layoutOf(views.list, *views.list.header()), layoutOf(views.tree, *views.tree.header()))
                    << "as its window changed size";
            }
            QApplication::processEvents();
            QApplication::processEvents();
            EXPECT_EQ(layoutOf(views.list, *views.list.header()), layoutOf(views.tree, *views.tree.header()));
            EXPECT_EQ(views.list.verticalScrollBar()->value(), views.tree.verticalScrollBar()->value());
            EXPECT_TRUE(views.list.grab().toImage() == views.tree.grab().toImage());
        }
    }
}

} // namespace
