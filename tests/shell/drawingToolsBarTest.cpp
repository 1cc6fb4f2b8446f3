/*
 * Checks a toolbar of drawing tools that lays its buttons out in one row when docked on top and
 * mostly in pairs when docked at the side. The static rows function gives the layout as position
 * numbers, and the first test compares it with where the real buttons stand after each docking.
 * The other tests cover the second image of a locked category and the refusal to build the bar
 * when an action is missing. The bar is given its actions through create before its state is asked
 * for.
 */
#include "shell/CDrawingToolsBar.h"

#include <QAction>
#include <QMainWindow>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// It has no base class: setCategoryState takes it for its getTool and isToolLocked alone.
struct fakeScreen {
    int tool;
    bool locked;
    int getTool() const { return tool; }
    bool isToolLocked() const { return locked; }
};

// Makes actions that belong to the owner, which deletes them. Positions without a command keep a
// null entry.
std::array<QAction*, CDrawingToolsBar::positionCount> actionsFor(QObject* owner)
{
    std::array<QAction*, CDrawingToolsBar::positionCount> actions{};
    for (int p = 0; p < CDrawingToolsBar::positionCount; ++p) {
        if (CDrawingToolsBar::commands[p])
            actions[p] = new QAction(owner);
    }
    return actions;
}

TEST(drawingToolsBar, OneRowAcrossTwoPerRowDown)
{
    auto across = CDrawingToolsBar::rows(true);
    ASSERT_EQ(across.size(), 1u);
    EXPECT_EQ(across[0].size(), 21u);
    auto down = CDrawingToolsBar::rows(false);
    // The 21 positions fall into ten rows: nine pairs and one row of three, 12 to 14.
    std::vector<std::vector<int>> expected = {{0, 1},   {2, 3},   {4, 5},   {6, 7},   {8, 9},
                                              {10, 11}, {12, 13, 14}, {15, 16}, {17, 18}, {19, 20}};
    EXPECT_EQ(down, expected);

    QMainWindow frame;
    // The frame is the parent and deletes the bar, so the test does not.
    auto& bar = *new CDrawingToolsBar(&frame);
    frame.addToolBar(Qt::TopToolBarArea, &bar);
    auto actions = actionsFor(&bar);
    ASSERT_TRUE(bar.create(actions));
    EXPECT_EQ(bar.currentRows().size(), 1u);
    // Where each row's buttons are: left to right in their order, each row
    // below the one before.
    auto buttonAt = [&](int position) -> QToolButton* {
        // Finds the button by its action at each check, so the answer holds even if the bar makes
        // new buttons when its rows change.
        for (QToolButton* b : bar.findChildren<QToolButton*>()) {
            if (b->defaultAction() == actions[position])
                return b;
        }
        return nullptr;
    };
    auto checkPlaces = [&] {
        int rowTop = -1;
        for (const std::vector<int>& row : bar.currentRows()) {
            // -1 lies before any visible place: the first button of a row passes the test on x,
            // and a negative top means the row's height is not known yet.
            int left = -1, top = -1;
            for (int position : row) {
                if (position == CDrawingToolsBar::separatorPosition)
                    continue;
                QToolButton* button = buttonAt(position);
                // A failed ASSERT inside the lambda leaves the lambda, not the test.
                ASSERT_NE(button, nullptr) << position;
                EXPECT_GT(button->x(), left) << position;
                EXPECT_TRUE(top < 0 || button->y() == top) << position;
                EXPECT_GT(button->y(), rowTop) << position;
                left = button->x();
                top = button->y();
            }
            rowTop = top;
        }
    };
    checkPlaces();
    // Docked on the left side, two in a row; back on top, one row.
    frame.addToolBar(Qt::LeftToolBarArea, &bar);
    // The rows must have followed the new orientation by the time addToolBar returns.
    EXPECT_EQ(bar.currentRows(), expected);
    checkPlaces();
    frame.addToolBar(Qt::TopToolBarArea, &bar);
    EXPECT_EQ(bar.currentRows().size(), 1u);
}

TEST(drawingToolsBar, LockedCategoryShowsItsSecondImage)
{
    CDrawingToolsBar bar;
    ASSERT_TRUE(bar.create(actionsFor(&bar)));
    fakeScreen bistateLocked{4, true};
    bar.setCategoryState(4, &bistateLocked);
    EXPECT_TRUE(bar.isLocked(4));
    // Unlocked, position 4 shows image 4; locked, it changes to 22.
    EXPECT_EQ(bar.imageIndex(4), 22);
    bar.setCategoryState(5, &bistateLocked); // not this position's tool
    EXPECT_EQ(bar.imageIndex(5), 5);
    fakeScreen unlocked{4, false};
    bar.setCategoryState(4, &unlocked);
    EXPECT_EQ(bar.imageIndex(4), 4);
    // Locked again first, so that the null screen has a lock to clear.
    bar.setCategoryState(4, &bistateLocked);
    bar.setCategoryState(4, nullptr);
    EXPECT_FALSE(bar.isLocked(4));
    // Only the categories lock.
    fakeScreen lines{15, true};
    bar.setCategoryState(15, &lines);
    EXPECT_EQ(bar.imageIndex(15), 15);
}

TEST(drawingToolsBar, MissingActionFailsCreation)
{
    CDrawingToolsBar bar;
    auto actions = actionsFor(&bar);
    // One missing action among otherwise complete ones is enough to make create fail.
    actions[3] = nullptr;
    EXPECT_FALSE(bar.create(actions));
}

} // namespace
