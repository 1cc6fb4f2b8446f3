#include "platform/sortedItems.h"

#include "platform/sharedListModel.h"
#include "platform/textCodec.h"

#include <QCollator>
#include <QComboBox>
#include <QListWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

// What inserting one item at a time after its equals gives: the order the
// lists of station objects have always had.
std::vector<listedItem> insertedOneByOne(const std::vector<listedItem>& items, listOrder order)
{
    std::vector<listedItem> list;
    for (const listedItem& item : items) {
        size_t at = 0;
        while (at < list.size() &&
               (order == listOrder::caseless ? QString::compare(list[at].text, item.text, Qt::CaseInsensitive)
                                             : compareCollated(list[at].text, item.text)) <= 0)
            ++at;
        list.insert(list.begin() + static_cast<long>(at), item);
    }
    return list;
}

std::vector<int> tagsOf(const std::vector<listedItem>& items)
{
    std::vector<int> tags;
    for (const listedItem& item : items)
        tags.push_back(item.data.toInt());
    return tags;
}

std::vector<listedItem> sample()
{
    // Punctuation between the two cases of the letters, prefixes of one
    // another, texts that differ only past a common ASCII start, texts that
    // share their first eight characters, and texts that differ from ASCII
    // ones only by a character that folds to ASCII (the Kelvin sign, the
    // long s) or by one that does not, at the start or further on.
    const char* texts[] = {"pump", "Valve 2", "PUMP", "alarm", "valve 10", "", "Pump", "b", "A", "valve 2", "Ä",
                           "A_", "a[", "AZ", "a`", "pump1", "VALVEÉ 3", "valveé 1", "äa", "Äb", "valve",
                           "Pressure high", "PRESSURE", "pressure low", "pressures", "Pressure", "\u212Aey", "key",
                           "kEZ", "ſa", "pumpſ", "pumps", "pumpÄ", "[x", "pressureſ", "PRESSUREK", "pressure\u212A"};
    std::vector<listedItem> items;
    for (const char* text : texts)
        items.push_back({QString::fromUtf8(text), QVariant(static_cast<int>(items.size()))});
    return items;
}

TEST(sortedItems, SortingOnceGivesTheOrderOfInsertingOneByOne)
{
    for (listOrder order : {listOrder::caseless, listOrder::collated}) {
        SCOPED_TRACE(order == listOrder::caseless ? "caseless" : "collated");
        std::vector<listedItem> items = sample();
        std::vector<listedItem> expected = insertedOneByOne(items, order);
        // Shared items sort as listed ones do; their object is the tag.
        std::vector<sharedItem> shared;
        for (const listedItem& item : items)
            shared.push_back({item.text, reinterpret_cast<void*>(static_cast<intptr_t>(item.data.toInt()))});
        sortListedItems(items, order);
        EXPECT_EQ(tagsOf(items), tagsOf(expected));
        sortListedItems(shared, order);
        std::vector<int> sharedTags;
        for (const sharedItem& item : shared)
            sharedTags.push_back(static_cast<int>(reinterpret_cast<intptr_t>(item.object)));
        EXPECT_EQ(sharedTags, tagsOf(expected));
    }
}

// Texts of every printable ASCII character, many starting with one another
// (past the first sixteen characters too), equal but for case, or equal.
std::vector<std::string> printableTexts()
{
    std::mt19937 random(61);
    auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const std::string starts[] = {"", "Pump", "pump ", "PUMP-", "Valve station 1", "valve station 1_", "a", "-", " "};
    std::vector<std::string> texts;
    for (int i = 0; i < 3000; ++i) {
        if (!texts.empty() && below(4) == 0) {
            std::string earlier = texts[static_cast<size_t>(below(static_cast<int>(texts.size())))];
            earlier.resize(static_cast<size_t>(below(static_cast<int>(earlier.size()) + 1)));
            if (below(2) == 0)
                std::transform(earlier.begin(), earlier.end(), earlier.begin(), [](char c) {
                    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
                });
            texts.push_back(earlier);
            continue;
        }
        std::string text = starts[below(std::size(starts))];
        for (int n = below(6); n > 0; --n)
            text += static_cast<char>(' ' + below(95));
        texts.push_back(text);
    }
    return texts;
}

TEST(sortedItems, EnglishCollatedOrderIsAStableSortByTheCollation)
{
    QLocale english(QLocale::English, QLocale::UnitedStates);
    QCollator collator(english);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<std::string> printable = printableTexts();
    // Characters outside printable ASCII: Windows-1252 letters, a tab, a
    // delete; each in a list of printable texts.
    std::vector<std::string> mixed = printable;
    for (const char* text : {"\xC4rger", "pump\xE9", "Pump\t1", "pump\x7F", "\xC6on"})
        mixed.push_back(text);
    for (const std::vector<std::string>& texts : {printable, mixed}) {
        SCOPED_TRACE(texts.size());
        auto textAt = [&texts](size_t i) { return gstrSlice(texts[i].data(), static_cast<int32_t>(texts[i].size())); };
        std::vector<uint32_t> expected(texts.size());
        std::iota(expected.begin(), expected.end(), uint32_t{0});
        std::stable_sort(expected.begin(), expected.end(), [&](uint32_t a, uint32_t b) {
            return collator.compare(toUiText(textAt(a)), toUiText(textAt(b))) < 0;
        });
        EXPECT_EQ(collatedOrder(texts.size(), textAt, english), expected);
    }
}

TEST(sortedItems, AppendedItemsFollowTheBoxesOwnWithTheirData)
{
    std::vector<listedItem> items = sample();
    sortListedItems(items, listOrder::caseless);
    QComboBox combo;
    combo.addItem("(none)", QVariant(-1));
    appendListedItems(combo, items);
    QListWidget list;
    appendListedItems(list, items);
    ASSERT_EQ(combo.count(), static_cast<int>(items.size()) + 1);
    ASSERT_EQ(list.count(), static_cast<int>(items.size()));
    EXPECT_EQ(combo.itemText(0), "(none)");
    for (size_t i = 0; i < items.size(); ++i) {
        int row = static_cast<int>(i);
        EXPECT_EQ(combo.itemText(row + 1), items[i].text);
        EXPECT_EQ(combo.itemData(row + 1).toInt(), items[i].data.toInt());
        EXPECT_EQ(list.item(row)->text(), items[i].text);
        EXPECT_EQ(list.item(row)->data(Qt::UserRole).toInt(), items[i].data.toInt());
    }
}

} // namespace
