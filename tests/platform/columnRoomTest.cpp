#include "platform/columnRoom.h"

#include "platform/CRowListView.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

namespace {

// A list of a tag, a long title and a kind, shown as wide as asked; the room
// a column needs is what its values or its header need, whichever is more.
class columnRoom : public testing::Test {
protected:
    void SetUp() override
    {
        rows.setHorizontalHeaderLabels({QStringLiteral("Tag"), QStringLiteral("Title"), QStringLiteral("Kind")});
        rows.appendRow({new QStandardItem(QStringLiteral("P1")),
                        new QStandardItem(QStringLiteral("Pump of the north basin, first stage")),
                        new QStandardItem(QStringLiteral("Bistate"))});
        list.setModel(&rows);
        list.header()->setStretchLastSection(false);
        list.show();
    }

    int width(int column) const { return list.header()->sectionSize(column); }
    int need(int column) const
    {
        const QAbstractItemView& view = list;
        return std::max(view.sizeHintForColumn(column), list.header()->sectionSizeHint(column));
    }
    int headerNeed(int column) const { return list.header()->sectionSizeHint(column); }
    // The columns as wide as given, in a list whose rows are room pixels wide.
    void lay(std::initializer_list<int> widths, int room)
    {
        int column = 0;
        for (int w : widths)
            list.header()->resizeSection(column++, w);
        list.resize(list.width() - list.viewport()->width() + room, 200);
        ASSERT_EQ(list.viewport()->width(), room);
    }

    QStandardItemModel rows;
    CRowListView list;
};

// The cut title takes the room beside the last column first, then what the
// tag has beyond its need; no column ends below its need.
TEST_F(columnRoom, ACutColumnTakesTheRoomBesideThenTheOthersSpare)
{
    const int spare = 30;
    lay({need(0), need(1) - spare, need(2)}, need(0) + need(1) + need(2) + spare);
    giveColumnsTheirRoom(list);
    EXPECT_EQ(width(1), need(1));
    EXPECT_EQ(width(0), need(0));

    lay({need(0) + spare, need(1) - spare, need(2)}, need(0) + need(1) + need(2));
    giveColumnsTheirRoom(list);
    EXPECT_EQ(width(0), need(0));
    EXPECT_EQ(width(1), need(1));
    EXPECT_EQ(width(2), need(2));

    // Too little room anywhere: the tag keeps its need, the title takes
    // what there is.
    lay({need(0) + spare, need(1) - 2 * spare, need(2)}, need(0) + need(1) + need(2) - spare);
    giveColumnsTheirRoom(list);
    EXPECT_EQ(width(0), need(0));
    EXPECT_EQ(width(1), need(1) - spare);
}

// Columns wider together than the list give up their room beyond their
// headers' need, each as much of it as it has, down to that need at most;
// the list shows its left edge.
TEST_F(columnRoom, HeadersComeIntoSightDownToTheirNeed)
{
    const int spare = 40;
    lay({headerNeed(0) + spare, headerNeed(1) + 2 * spare, headerNeed(2) + spare},
        headerNeed(0) + headerNeed(1) + headerNeed(2) + 2 * spare);
    list.horizontalScrollBar()->setValue(list.horizontalScrollBar()->maximum());
    keepHeadersInSight(list);
    EXPECT_EQ(width(0), headerNeed(0) + spare / 2);
    EXPECT_EQ(width(1), headerNeed(1) + spare);
    EXPECT_EQ(width(2), headerNeed(2) + spare / 2);
    EXPECT_EQ(list.horizontalScrollBar()->value(), list.horizontalScrollBar()->minimum());

    lay({headerNeed(0) + spare, headerNeed(1), headerNeed(2) + spare}, headerNeed(0));
    keepHeadersInSight(list);
    for (int column : {0, 1, 2})
        EXPECT_EQ(width(column), headerNeed(column)) << column;
}

// Only the rows in sight are measured, so that a long list costs what a
// short one does: a long title scrolled out of sight takes no room, and
// takes it once it is back in sight.
TEST_F(columnRoom, OnlyTheRowsInSightAreMeasured)
{
    int longNeed = need(1);
    for (int row = 0; row < 300; ++row) {
        rows.appendRow({new QStandardItem(QStringLiteral("P%1").arg(row + 2)), new QStandardItem(QStringLiteral("Valve")),
                        new QStandardItem(QStringLiteral("Bistate"))});
    }
    list.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lay({need(0), headerNeed(1), need(2)}, need(0) + longNeed + need(2));
    list.scrollToBottom();
    int shortNeed = std::max(list.widthInSight(1), headerNeed(1));
    ASSERT_LT(shortNeed, longNeed);
    giveColumnsTheirRoom(list);
    EXPECT_EQ(width(1), shortNeed);

    list.scrollToTop();
    giveColumnsTheirRoom(list);
    EXPECT_EQ(width(1), longNeed);
}

} // namespace
