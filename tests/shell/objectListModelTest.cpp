#include "registers/gregister.h"
#include "shell/objectListModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

namespace {

// Rows inserted into a list that shows an order other lists share go where
// they are asked to, a place past either end at that end; the views hear
// the rows the insert took, and the shared order stays as it was.
TEST(objectListModel, InsertGoesToItsPlaceAndLeavesTheSharedRows)
{
    std::deque<gregister> objects(6);
    auto at = [&](size_t i) -> gtitledObject* { return &objects[i]; };
    const struct {
        int at;
        int first; // the row the first one takes
    } rows[] = {{0, 0}, {2, 2}, {3, 3}, {4, 4}, {-1, 0}, {9, 4}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.at);
        auto shared = std::make_shared<const std::vector<gtitledObject*>>(
            std::vector<gtitledObject*>{at(0), at(1), at(2), at(3)});
        objectListModel model(QStringLiteral("Name"), QStringLiteral("Tag"), nullptr);
        model.share(shared);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        model.insert(row.at, {at(4), at(5)});
        std::vector<gtitledObject*> expected = *shared;
        expected.insert(expected.begin() + row.first, {at(4), at(5)});
        EXPECT_EQ(model.rows(), expected);
        EXPECT_EQ(shared->size(), 4u);
        ASSERT_EQ(inserted.size(), 1);
        EXPECT_EQ(inserted[0][1].toInt(), row.first);
        EXPECT_EQ(inserted[0][2].toInt(), row.first + 1);
    }
}

} // namespace
