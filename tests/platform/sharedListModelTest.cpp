#include "platform/sharedListModel.h"
#include "platform/sortedItems.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

int objects[6];

sharedItems fourItems()
{
    return std::make_shared<const std::vector<sharedItem>>(std::vector<sharedItem>{
        {QStringLiteral("a"), &objects[0]},
        {QStringLiteral("b"), &objects[1]},
        {QStringLiteral("c"), &objects[2]},
        {QStringLiteral("d"), &objects[3]},
    });
}

// What the combo shows: "text=object index" per row, "-" for null data.
std::vector<std::string> shown(const QComboBox& combo)
{
    std::vector<std::string> rows;
    for (int i = 0; i < combo.count(); ++i) {
        auto* data = static_cast<int*>(combo.itemData(i).value<void*>());
        rows.push_back(combo.itemText(i).toStdString() + "=" + (data ? std::to_string(data - objects) : "-"));
    }
    return rows;
}

TEST(sharedListModel, LeadingItemsStayFirstThroughRefillsAndRowsKeepTheirOwnData)
{
    QComboBox combo;
    CSharedListModel& model = CSharedListModel::install(combo);
    model.setLeading({{QStringLiteral("none"), nullptr}});
    EXPECT_EQ(shown(combo), (std::vector<std::string>{"none=-"}));

    sharedItems items = fourItems();
    model.showAll(items);
    EXPECT_EQ(shown(combo), (std::vector<std::string>{"none=-", "a=0", "b=1", "c=2", "d=3"}));
    EXPECT_EQ(model.findData(&objects[2]), 3);
    EXPECT_EQ(model.findData(nullptr), 0);

    // Every other item, each with the next object as its data.
    model.showPicked(items, [](void* object) -> void* {
        int at = static_cast<int*>(object) - objects;
        return at % 2 ? nullptr : &objects[at + 1];
    });
    EXPECT_EQ(shown(combo), (std::vector<std::string>{"none=-", "a=1", "c=3"}));
    EXPECT_EQ(model.findData(&objects[3]), 2);
    EXPECT_EQ(model.findData(&objects[0]), -1);
    EXPECT_EQ(model.rowData(2), &objects[3]);
    EXPECT_EQ(model.rowData(3), nullptr);
    EXPECT_EQ(model.rowData(-1), nullptr);

    model.showAll(nullptr);
    EXPECT_EQ(shown(combo), (std::vector<std::string>{"none=-"}));
    EXPECT_EQ(CSharedListModel::of(combo), &model);
    EXPECT_EQ(&CSharedListModel::install(combo), &model);
}

// The owner changes its items where they stand and tells the list: the rows
// after the change follow, and each answer names the row that came or went.
TEST(sharedListModel, ItemsComingAndGoingMoveTheRowsAfterThem)
{
    QComboBox combo;
    CSharedListModel& model = CSharedListModel::install(combo);
    model.setLeading({{QStringLiteral("none"), nullptr}});
    auto items = std::make_shared<std::vector<sharedItem>>(*fourItems());
    auto insert = [&](size_t at, const char* text, int object) {
        items->insert(items->begin() + static_cast<std::ptrdiff_t>(at), {QString::fromLatin1(text), &objects[object]});
    };
    auto remove = [&](size_t at) { items->erase(items->begin() + static_cast<std::ptrdiff_t>(at)); };

    model.showAll(items);
    EXPECT_EQ(model.findData(&objects[0]), 1);
    insert(0, "e", 4);
    EXPECT_EQ(model.itemInserted(0, nullptr), 1);
    remove(4);
    EXPECT_EQ(model.itemRemoved(4), 5);
    EXPECT_EQ(shown(combo), (std::vector<std::string>{"none=-", "e=4", "a=0", "b=1", "c=2"}));

    // Picked: the items at even places when picked, a and c.
    items = std::make_shared<std::vector<sharedItem>>(*fourItems());
    model.showPicked(items, [](void* object) -> void* {
        return (static_cast<int*>(object) - objects) % 2 ? nullptr : object;
    });
    EXPECT_EQ(model.findData(&objects[0]), 1);
    // At c's place: before c, which moves on.
    insert(2, "x", 4);
    EXPECT_EQ(model.itemInserted(2, &objects[4]), 2);
    insert(0, "y", 5);
    EXPECT_EQ(model.itemInserted(0, nullptr), -1);
    EXPECT_EQ(shown(combo), (std::vector<std::string>{"none=-", "a=0", "x=4", "c=2"}));
    // y has no row; a has the first.
    remove(0);
    EXPECT_EQ(model.itemRemoved(0), -1);
    remove(0);
    EXPECT_EQ(model.itemRemoved(0), 1);
    EXPECT_EQ(shown(combo), (std::vector<std::string>{"none=-", "x=4", "c=2"}));
    EXPECT_EQ(model.rowData(2), &objects[2]);
    EXPECT_EQ(model.rowData(3), nullptr);
}

// The views of the list hear of each row that came or went at its place,
// once, and after an insertion the row there is the new item.
TEST(sharedListModel, EachInsertionAndRemovalIsSignalledAtItsRow)
{
    QComboBox combo;
    CSharedListModel& model = CSharedListModel::install(combo);
    model.setLeading({{QStringLiteral("none"), nullptr}});
    std::vector<std::string> told;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&](const QModelIndex& parent, int first, int last) {
        told.push_back("in " + std::to_string(first) + "-" + std::to_string(last) + " "
                       + model.index(first).data().toString().toStdString() + (parent.isValid() ? " child" : ""));
    });
    // The items have changed already when a row goes.
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [&](const QModelIndex& parent, int first, int last) {
        told.push_back("out " + std::to_string(first) + "-" + std::to_string(last)
                       + (parent.isValid() ? " child" : ""));
    });
    auto items = std::make_shared<std::vector<sharedItem>>(*fourItems());
    auto insert = [&](size_t at, const char* text, int object) {
        items->insert(items->begin() + static_cast<std::ptrdiff_t>(at), {QString::fromLatin1(text), &objects[object]});
    };
    auto remove = [&](size_t at) { items->erase(items->begin() + static_cast<std::ptrdiff_t>(at)); };

    // Every item a row: first, inside, last.
    model.showAll(items);
    insert(0, "e", 4);
    model.itemInserted(0, nullptr);
    insert(3, "f", 5);
    model.itemInserted(3, nullptr);
    insert(6, "g", 5);
    model.itemInserted(6, nullptr);
    remove(3);
    model.itemRemoved(3);
    remove(0);
    model.itemRemoved(0);
    EXPECT_EQ(told, (std::vector<std::string>{"in 1-1 e", "in 4-4 f", "in 7-7 g", "out 4-4", "out 1-1"}));

    // Picked items (a and c of a, b, c, d): an item without a row is told
    // nothing.
    items = std::make_shared<std::vector<sharedItem>>(*fourItems());
    model.showPicked(items, [](void* object) -> void* {
        return (static_cast<int*>(object) - objects) % 2 ? nullptr : object;
    });
    told.clear();
    insert(0, "x", 4);
    model.itemInserted(0, &objects[4]);
    insert(2, "y", 5);
    model.itemInserted(2, nullptr);
    insert(5, "z", 4);
    model.itemInserted(5, &objects[4]);
    remove(2);
    model.itemRemoved(2);
    remove(1);
    model.itemRemoved(1);
    EXPECT_EQ(told, (std::vector<std::string>{"in 1-1 x", "in 4-4 z", "out 2-2"}));
    EXPECT_EQ(shown(combo), (std::vector<std::string>{"none=-", "x=4", "c=2", "z=4"}));
}

// With equal data the last row is found, as a search from the end finds it.
TEST(sharedListModel, FindingDataGivesTheLastRowThatHasIt)
{
    QComboBox combo;
    CSharedListModel& model = CSharedListModel::install(combo);
    model.setLeading({{QStringLiteral("x"), &objects[1]}});
    model.showPicked(fourItems(), [](void*) -> void* { return &objects[1]; });
    EXPECT_EQ(model.findData(&objects[1]), 4);
    EXPECT_EQ(CSharedListModel::of(QComboBox()), nullptr);
}

// Type-ahead finds, from any row, the row a look at each row from there on
// (Qt's own search, wrapping) finds: a row of its own before the shared
// items or among them, for typed text of any case that starts a row, many
// rows, one or none, with every item shown or some picked.
TEST(sharedListModel, TypeAheadFindsWhatALookAtEveryRowFinds)
{
    std::mt19937 random(11);
    const QString letters = QStringLiteral("abAB \u00e9\u00c9");
    std::vector<sharedItem> made;
    for (int i = 0; i < 400; ++i) {
        QString text;
        for (int length = 1 + static_cast<int>(random() % 5); length > 0; --length)
            text += letters[static_cast<qsizetype>(random() % static_cast<unsigned>(letters.size()))];
        made.push_back({text, &objects[i % 6]});
    }
    sortListedItems(made, listOrder::collated);
    auto items = std::make_shared<const std::vector<sharedItem>>(std::move(made));
    QComboBox combo;
    CSharedListModel& model = CSharedListModel::install(combo);
    model.setLeading({{QStringLiteral("(none)"), nullptr}, {QStringLiteral("ab"), &objects[5]}});
    const QString typedTexts[] = {QStringLiteral("a"), QStringLiteral("B"),  QStringLiteral("ab"),
                                  QStringLiteral("Ab "), QStringLiteral("\u00c9a"), QStringLiteral("(n"),
                                  QStringLiteral("x"), QStringLiteral("aaaaaa"), QStringLiteral(" ")};
    auto expectLikeEveryRow = [&](const char* shown) {
        for (int row = 0; row < model.rowCount(); row += 7) {
            for (const QString& typed : typedTexts) {
                SCOPED_TRACE(std::string(shown) + ", from row " + std::to_string(row) + ", typed " + typed.toStdString());
                const auto flags = Qt::MatchStartsWith | Qt::MatchWrap;
                QModelIndexList found = model.match(model.index(row), Qt::DisplayRole, typed, 1, flags);
                QModelIndexList looked = model.QAbstractListModel::match(model.index(row), Qt::DisplayRole, typed, 1, flags);
                ASSERT_EQ(found.size(), looked.size());
                if (!found.empty()) {
                    EXPECT_EQ(found.front().row(), looked.front().row());
                }
            }
        }
    };
    model.showAll(items);
    expectLikeEveryRow("all");
    model.showPicked(items, [](void* object) -> void* { return object == &objects[2] ? nullptr : object; });
    expectLikeEveryRow("picked");
    model.showAll(nullptr);
    expectLikeEveryRow("none shared");

    // Letters typed into the combo go through the search.
    model.showAll(items);
    combo.setCurrentIndex(0);
    QTest::keyClicks(&combo, QStringLiteral("ba"));
    QModelIndexList expected = model.QAbstractListModel::match(model.index(0), Qt::DisplayRole, QStringLiteral("ba"),
                                                               1, Qt::MatchStartsWith | Qt::MatchWrap);
    ASSERT_EQ(expected.size(), 1);
    EXPECT_EQ(combo.currentIndex(), expected.front().row());
}

// The list drops down below the combo as a list box, whatever the desktop
// style does with lists, and scrolls through rows past those it shows:
// made before the model or after, as a dialog may ask for it first.
TEST(sharedListModel, TheListDropsDownBelowItsComboAndScrolls)
{
    auto items = std::make_shared<std::vector<sharedItem>>();
    for (int i = 0; i < 50; ++i)
        items->push_back({QStringLiteral("Register %1").arg(i), nullptr});
    for (bool listFirst : {false, true}) {
        SCOPED_TRACE(listFirst ? "list made first" : "model first");
        QWidget window;
        auto* combo = new QComboBox(&window);
        if (listFirst)
            combo->view();
        CSharedListModel::install(*combo).showAll(items);
        combo->setCurrentIndex(3);
        window.resize(240, 200);
        window.show();
        combo->showPopup();
        QWidget* list = combo->view()->window();
        EXPECT_GE(list->mapToGlobal(QPoint(0, 0)).y(), combo->mapToGlobal(QPoint(0, combo->height() - 1)).y());
        EXPECT_TRUE(combo->view()->verticalScrollBar()->isVisible());
        EXPECT_LT(combo->view()->height(), 50 * combo->view()->sizeHintForRow(0));
        combo->hidePopup();
    }
}

} // namespace
