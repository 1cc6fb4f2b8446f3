#include "platform/listMarks.h"

#include "platform/listPrefixSearch.h"
#include "platform/sortedItems.h"

#include <QLocale>
#include <QStringListModel>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A list of more rows than a part reads, tags alike but for their numbers
// and an accent in one place, another or none: as window texts and as the
// objects that hold them.
struct accentedList {
    std::vector<std::string> tags;
    std::vector<QString> texts;
    std::vector<const std::string*> holders;

    explicit accentedList(const QLocale& locale)
    {
        std::vector<std::string> made;
        const char* const starts[] = {"\xC9LECTROVANNE_", "EL\xC8" "CTROVANNE_", "ELECTROVANNE_"};
        for (size_t i = 0; i < 3 * listMarks::partRows; ++i)
            made.push_back(starts[i % 3] + std::to_string(i));
        for (uint32_t i : listCollation(locale).sorted(made.size(), [&made](size_t i) {
                 return gstrSlice(made[i].data(), static_cast<int32_t>(made[i].size()));
             }))
            tags.push_back(made[i]);
        for (const std::string& tag : tags) {
            texts.push_back(QString::fromLatin1(tag.c_str()));
            holders.push_back(&tag);
        }
    }
};

// Marks read a part at a time, of texts a list gives by their places and
// of texts objects hold, let a search find what marks read at once let it
// find; a change of the rows meanwhile starts the reading again, and a
// search that asks for them before the last part reads the rest.
TEST(listMarks, ReadAPartAtATimeTheyFindWhatTheyFindReadAtOnce)
{
    QLocale locale(QStringLiteral("fr_FR"));
    listPrefixSearch search(locale);
    accentedList list(locale);
    size_t count = list.tags.size();
    listedTextAt textAt = [&list](size_t row, QString&) -> listedText { return QStringView(list.texts[row]); };
    auto holderAt = [&list](size_t row) -> const void* { return list.holders[row]; };
    auto textOf = [](const void* holder) -> listedText {
        const auto& tag = *static_cast<const std::string*>(holder);
        return gstrSlice(tag.data(), static_cast<int32_t>(tag.size()));
    };
    listMarks atOnce;
    listMarks byPlaces;
    listMarks held;
    QStringListModel model;
    byPlaces.follow(model, model);
    int parts = 0;
    while (!byPlaces.of(count, textAt, search.letters(), listMarks::partRows)) {
        if (++parts == 2)
            model.setStringList({QStringLiteral("changed")});
    }
    EXPECT_EQ(parts, 4) << "a change after two parts starts again";
    ASSERT_EQ(held.ofHeld(count, holderAt, textOf, search.letters(), listMarks::partRows), nullptr);
    const prefixMarks* whole = atOnce.of(count, textAt, search.letters());
    const prefixMarks* inParts = byPlaces.of(count, textAt, search.letters());
    const prefixMarks* ofObjects = held.ofHeld(count, holderAt, textOf, search.letters());
    // The rows each set of marks lets a search of the typed text look at.
    auto rowsLookedAt = [&](const prefixMarks* marks, const QString& typed) {
        std::vector<uint8_t> classes;
        for (QChar c : typed)
            classes.push_back(search.letters().classOf(c.unicode()));
        prefixMarks::wanted wanted = prefixMarks::of(classes, search.letters());
        std::vector<size_t> rows;
        for (size_t row = marks->next(0, count, wanted); row < count; row = marks->next(row + 1, count, wanted))
            rows.push_back(row);
        return rows;
    };
    for (const char* typed : {"\xE9", "e", "\xE9lectrovanne_", "electrovanne_1", "x"}) {
        QString text = QString::fromLatin1(typed);
        std::vector<size_t> expected = rowsLookedAt(whole, text);
        EXPECT_EQ(rowsLookedAt(inParts, text), expected) << typed;
        EXPECT_EQ(rowsLookedAt(ofObjects, text), expected) << typed;
    }
    for (size_t row = 1; row < count; row += 499) {
        QString text = list.texts[row].left(1);
        EXPECT_EQ(search.find(count, textAt, text, row - 1, [&](size_t, size_t) { return inParts; }),
                  search.find(count, textAt, text, row - 1))
            << text.toStdString() << " from " << row - 1;
    }
}

// A key that comes before the marks are all read reads those of the rows
// its search passes over, not the rest of the list's: a run of tags alike
// but for an accent, and past it another run the typed text leads nowhere
// near, whose marks a later part reads. What it finds is what marks read
// at once let it find.
TEST(listMarks, AKeyBeforeTheLastPartReadsTheMarksOfTheRowsItPassesOver)
{
    QLocale locale(QStringLiteral("fr_FR"));
    listPrefixSearch search(locale);
    std::vector<std::string> made;
    for (size_t i = 0; i < listMarks::partRows; ++i) {
        made.push_back("ELECTROVANNE_" + std::to_string(i));
        made.push_back("POMPE_" + std::to_string(i));
    }
    const std::string odd = "\xC9LECTROVANNE_9999999";
    made.push_back(odd);
    std::vector<std::string> rows;
    for (uint32_t i : listCollation(locale).sorted(made.size(), [&made](size_t i) {
             return gstrSlice(made[i].data(), static_cast<int32_t>(made[i].size()));
         }))
        rows.push_back(made[i]);
    size_t count = rows.size();
    listedTextAt textAt = [&rows](size_t row, QString&) -> listedText {
        return gstrSlice(rows[row].data(), static_cast<int32_t>(rows[row].size()));
    };
    for (size_t readBefore : {size_t{0}, count / 4}) {
        listMarks marks;
        EXPECT_EQ(marks.of(count, textAt, search.letters(), readBefore), nullptr);
        auto asked = [&](size_t first, size_t end) { return marks.of(count, textAt, search.letters(), 0, first, end); };
        long found = search.find(count, textAt, QStringLiteral("\u00E9lectrovanne_9"), 0, asked);
        ASSERT_GE(found, 0);
        EXPECT_EQ(rows[static_cast<size_t>(found)], odd);
        EXPECT_EQ(marks.of(count, textAt, search.letters(), 0), nullptr)
            << "the marks of the other run are left to the parts";
        int parts = 0;
        while (!marks.of(count, textAt, search.letters(), listMarks::partRows))
            ++parts;
        EXPECT_LE(parts, 2);
        EXPECT_EQ(search.find(count, textAt, QStringLiteral("\u00E9lectrovanne_9"), 0, asked), found);
    }
}

} // namespace
