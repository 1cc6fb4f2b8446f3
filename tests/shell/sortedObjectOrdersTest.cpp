// The shared orders of a set of objects, changed at random, against a plain
// stable sort of the same rows after each change, by the collator of the
// user's language with case: the lists' order. The test runs in the suite's
// locale, and again in a process of its own for each of twenty languages
// whose collation sorts letters of two characters as one, letters with
// marks apart, or the dotted and dotless i apart.

#include "platform/sortedItems.h"
#include "platform/textCodec.h"
#include "registers/gregister.h"
#include "shell/CIconListBox.h"
#include "shell/sortedObjectOrders.h"

#include <QCollator>
#include <QCoreApplication>
#include <QLocale>
#include <QProcess>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using column = sortedObjectOrders::column;
using source = sortedObjectOrders::source;
using rows = std::vector<gtitledObject*>;

// The language a process of the test was started for.
constexpr const char* languageVariable = "KORVEL_ORDERS_LANGUAGE";

// The order of two texts in the user's language: its collator with case.
// The C locale collates by the characters' codes, and the lists there by
// their own rule.
int collated(const gstrSlice& a, const gstrSlice& b)
{
    static const std::optional<QCollator> collator = []() -> std::optional<QCollator> {
        if (QLocale::system().language() == QLocale::C)
            return std::nullopt;
        QCollator withCase(QLocale::system());
        withCase.setCaseSensitivity(Qt::CaseSensitive);
        return withCase;
    }();
    if (!collator)
        return compareListed(a, b, listOrder::collated);
    return collator->compare(toUiText(a), toUiText(b));
}

bool nameBefore(const gtitledObject* a, const gtitledObject* b)
{
    return collated(a->getTitle(true), b->getTitle(true)) < 0;
}

bool tagBefore(const gtitledObject* a, const gtitledObject* b) { return collated(a->getTag(), b->getTag()) < 0; }

bool listedBefore(const gtitledObject* a, const gtitledObject* b) { return compareListedTitles(*a, *b) < 0; }

rows sorted(rows order, bool (*before)(const gtitledObject*, const gtitledObject*))
{
    std::stable_sort(order.begin(), order.end(), before);
    return order;
}

// Pieces of Windows-1252 text: letters some languages write with two
// characters and sort as one (cs, dzs, gy, ly, ny, sz, ty, zs; lj, nj, dž;
// ch, ll, rr, th; aa), in each case, letters with marks, the dotted and
// dotless i's neighbours, and characters between words.
const char* const pieces[] = {
    "a",  "A",  "aa", "Aa", "AA", "b",  "c",  "C",    "cs",   "Cs",   "CS",  "ccs", "ch",   "Ch", "d",
    "dz", "Dz", "dzs", "d\x9e", "D\x9e", "e", "\xE9", "\xC9", "\xE8", "g",  "gy",  "Gy",   "h",  "i",
    "I",  "\xEC", "\xCD", "l", "ll", "Ll", "ly", "lj", "Lj", "LJ", "n",  "ny",  "nj",   "Nj", "\xF1",
    "o",  "\xF6", "\xD6", "\xF8", "\xD8", "r", "rr", "s", "sz", "\x9A", "\x8A", "ss", "\xDF", "t", "ty",
    "th", "u",  "\xFC", "\xDC", "w", "y", "\xFF", "z", "zs", "Zs", "\x9E", "\x8E", "\xE5", "\xC5", "\xE6",
    "\xC6", " ", "-", "1", "2"};

// Pieces of texts of letters, digits and blanks alone, as most names and
// tags are, which a sort orders by its keys and finds the ties of as it goes.
const char* const plainPieces[] = {"a", "A", "b", "B", "e", "E", "k", "o", "p",
                                   "P", "u", "w", "x", "z", " ", "1", "2", "9"};

// Names longer than a sort key's packed characters, alike for that length.
const char* const longStart = "Boiler feed pump ";

// Texts at random: with distinct, each one of its own; else from a few,
// which meet often, some equal and some equal but for case; with plain, of
// the plain pieces alone.
class randomTexts {
public:
    randomTexts(std::mt19937& random, bool distinct, bool plain)
        : random_(random), distinct_(distinct), plain_(plain)
    {
        for (int i = 0; i < 10; ++i)
            few_.push_back(made());
    }

    std::string next()
    {
        if (distinct_)
            return made() + made() + made();
        std::string text = few_[pick(few_.size())];
        if (pick(3) == 0) {
            char& c = text[pick(text.size())];
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 32);
            else if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c + 32);
        }
        return text;
    }

private:
    size_t pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random_); }
    std::string made()
    {
        std::string text = pick(5) == 0 ? longStart : "";
        for (size_t n = 1 + pick(4); n > 0; --n)
            text += plain_ ? plainPieces[pick(std::size(plainPieces))] : pieces[pick(std::size(pieces))];
        return text;
    }

    std::mt19937& random_;
    bool distinct_;
    bool plain_;
    std::vector<std::string> few_;
};

class randomSet {
public:
    // A third of the sets, whose tags and names both repeat, have texts of
    // plain pieces alone.
    randomSet(unsigned seed)
        : random_(seed), tags_(random_, seed % 3 == 0, seed % 3 == 2),
          names_(random_, seed % 3 == 1, seed % 3 == 2)
    {
    }

    gtitledObject* make()
    {
        gregister& made = pool_.emplace_back();
        made.setName(gstrSlice(tags_.next().c_str()));
        retitle(made);
        return &made;
    }
    // A new name, or now and then the name of another of the objects.
    void retitle(gtitledObject& object, const rows& others = {})
    {
        if (!others.empty() && pick(4) == 0)
            object.setTitle(others[pick(others.size())]->getTitle(true));
        else
            object.setTitle(gstrSlice(names_.next().c_str()));
    }
    size_t pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random_); }
    // Between one and a few more than the orders place one by one.
    size_t batch() { return 1 + pick(24); }
    rows some(const rows& from, size_t count)
    {
        rows chosen = from;
        std::shuffle(chosen.begin(), chosen.end(), random_);
        chosen.resize(std::min(count, chosen.size()));
        return chosen;
    }

private:
    std::mt19937 random_;
    randomTexts tags_;
    randomTexts names_;
    std::deque<gregister> pool_;
};

// What the orders should hold: each filled order as a stable sort of what it
// was, the inserted objects after it.
struct expectedOrders {
    rows byName;
    rows byTag;
    rows listed;

    void insert(const rows& added)
    {
        for (rows* order : {&byName, &byTag, &listed})
            order->insert(order->end(), added.begin(), added.end());
        resort(true);
    }
    void erase(const rows& going)
    {
        for (rows* order : {&byName, &byTag, &listed})
            std::erase_if(*order, [&](gtitledObject* o) { return std::find(going.begin(), going.end(), o) != going.end(); });
    }
    void resort(bool tagsToo)
    {
        byName = sorted(byName, nameBefore);
        if (tagsToo)
            byTag = sorted(byTag, tagBefore);
        listed = sorted(listed, listedBefore);
    }
};

// A list that shows an order: what it was told, checked against the order
// it follows after each change.
class recordingList : public sortedObjectOrders::follower {
public:
    recordingList(sortedObjectOrders& orders, column by, source from) : by_(by), from_(from)
    {
        rows_ = orders.follow(*this, by, from);
    }

    void orderChanging(bool removals) override
    {
        ASSERT_FALSE(changing_);
        changing_ = true;
        removals_ = removals;
        before_ = *rows_;
    }
    void orderChanged(std::shared_ptr<const rows> now, const std::vector<size_t>& removed) override
    {
        ASSERT_TRUE(changing_);
        changing_ = false;
        rows_ = std::move(now);
        if (!removals_)
            return;
        // The rows it names left, and only they.
        rows left;
        for (size_t i = 0, next = 0; i < before_.size(); ++i) {
            if (next < removed.size() && removed[next] == i)
                ++next;
            else
                left.push_back(before_[i]);
        }
        EXPECT_EQ(left, *rows_);
    }

    void expectShows(sortedObjectOrders& orders, const std::string& step) const
    {
        EXPECT_FALSE(changing_) << step;
        EXPECT_EQ(*rows_, orders.rows(by_, from_)) << step;
    }

private:
    column by_;
    source from_;
    std::shared_ptr<const rows> rows_;
    rows before_;
    bool changing_ = false;
    bool removals_ = false;
};

// resorted: whether the orders sorted from the other column's are asked
// for too, the first time made from orders that changed since they were.
// The order by tag sorted from the names is asked for before the filled
// one, as a click on Tag in a list filled by name asks for it: where no
// two tags are equal, it is made from the gathered objects.
void expectSame(sortedObjectOrders& orders, const expectedOrders& expected, const std::string& step, bool resorted)
{
    ASSERT_EQ(orders.rows(column::name, source::filled), expected.byName) << step;
    if (resorted) {
        ASSERT_EQ(orders.rows(column::tag, source::resorted), sorted(expected.byName, tagBefore)) << step;
    }
    ASSERT_EQ(orders.rows(column::tag, source::filled), expected.byTag) << step;
    ASSERT_EQ(orders.listedRows(), expected.listed) << step;
    if (resorted) {
        ASSERT_EQ(orders.rows(column::name, source::resorted), sorted(expected.byTag, nameBefore)) << step;
    }
}

TEST(sortedObjectOrders, RandomChangesKeepEveryOrderAStableSortByTheCollator)
{
    if (qEnvironmentVariableIsSet(languageVariable)) {
        QLocale wanted(qEnvironmentVariable(languageVariable));
        ASSERT_NE(wanted.language(), QLocale::C);
        ASSERT_EQ(QLocale::system().bcp47Name(), wanted.bcp47Name());
    }
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        randomSet set(seed);
        rows gathered;
        for (int i = 0; i < 30; ++i)
            gathered.push_back(set.make());
        sortedObjectOrders orders(gathered);
        expectedOrders expected{sorted(gathered, nameBefore), sorted(gathered, tagBefore), {}};
        expected.listed = sorted(expected.byName, listedBefore);
        // Half the sets have their clicked orders first asked for after
        // twenty changes.
        int clickedFrom = seed % 2 == 0 ? 0 : 20;
        expectSame(orders, expected, "filled", clickedFrom == 0);
        std::vector<std::unique_ptr<recordingList>> lists;
        auto listAll = [&](source from) {
            for (column by : {column::name, column::tag})
                lists.push_back(std::make_unique<recordingList>(orders, by, from));
        };
        listAll(source::filled);
        rows present = gathered;
        for (int step = 0; step < 40; ++step) {
            if (step == clickedFrom)
                listAll(source::resorted);
            std::string what;
            size_t change = set.pick(3);
            if (change == 0 || present.size() < 4) {
                rows added;
                for (size_t n = set.batch(); n > 0; --n)
                    added.push_back(set.make());
                orders.insert(added);
                // Every list of the set tells it; the first is heard.
                orders.insert(added);
                expected.insert(added);
                present.insert(present.end(), added.begin(), added.end());
                what = "insert " + std::to_string(added.size());
            } else if (change == 1) {
                rows going = set.some(present, set.batch());
                orders.erase(going);
                orders.erase(going);
                expected.erase(going);
                std::erase_if(present, [&](gtitledObject* o) { return std::find(going.begin(), going.end(), o) != going.end(); });
                what = "erase " + std::to_string(going.size());
            } else {
                rows renamed = set.some(present, set.batch());
                for (gtitledObject* object : renamed)
                    set.retitle(*object, present);
                orders.rename(renamed);
                orders.rename(renamed);
                expected.resort(false);
                what = "rename " + std::to_string(renamed.size());
            }
            ASSERT_EQ(orders.size(), present.size());
            std::string at = "step " + std::to_string(step) + ": " + what;
            expectSame(orders, expected, at, step >= clickedFrom);
            for (const auto& list : lists)
                list->expectShows(orders, at);
        }
        for (const auto& list : lists)
            orders.unfollow(*list);
    }
}

// The names' ties a fill's sort found stand only until the set changes: a
// click on Name after a delete, an insert or a rename (the first name comes
// to equal the next), the first sort from the tags, puts equal names in the
// order of their tags as they stand then.
TEST(sortedObjectOrders, AClickOnNameAfterAChangeTiesTheNamesAsTheyStandThen)
{
    for (const char* change : {"delete", "insert", "rename"}) {
        SCOPED_TRACE(change);
        std::deque<gregister> pool;
        auto make = [&pool](const char* name, const char* tag) {
            gregister& made = pool.emplace_back();
            made.setName(gstrSlice(tag));
            made.setTitle(gstrSlice(name));
            return static_cast<gtitledObject*>(&made);
        };
        gtitledObject* alpha = make("Alpha", "T9");
        gtitledObject* beta1 = make("Beta", "T1");
        gtitledObject* beta2 = make("Beta", "T2");
        gtitledObject* gamma = make("Gamma", "T0");
        sortedObjectOrders orders({alpha, beta1, beta2, gamma});
        ASSERT_EQ(orders.rows(column::name, source::filled), (rows{alpha, beta1, beta2, gamma}));
        ASSERT_EQ(orders.rows(column::tag, source::resorted), (rows{gamma, beta1, beta2, alpha}));
        rows present{alpha, beta1, beta2, gamma};
        if (std::string_view(change) == "insert") {
            gtitledObject* beta0 = make("Beta", "T0");
            orders.insert({beta0});
            present.push_back(beta0);
        } else if (std::string_view(change) == "delete") {
            orders.erase({alpha});
            present.erase(present.begin());
        } else {
            alpha->setTitle(gstrSlice("Beta"));
            orders.rename({alpha});
        }
        EXPECT_EQ(orders.rows(column::name, source::resorted), sorted(sorted(present, tagBefore), nameBefore));
    }
}

// A list that follows another order, as a click on a column header makes
// it, follows only that one from then on: each change to the set tells it
// once, with the rows of the order it follows last.
TEST(sortedObjectOrders, AListFollowsOnlyTheOrderItWasLastGiven)
{
    struct list final : sortedObjectOrders::follower {
        void orderChanging(bool) override { ++changing; }
        void orderChanged(std::shared_ptr<const rows> now, const std::vector<size_t>&) override
        {
            ++changed;
            shown = std::move(now);
        }
        int changing = 0;
        int changed = 0;
        std::shared_ptr<const rows> shown;
    };
    randomSet set(7);
    rows gathered;
    for (int i = 0; i < 6; ++i)
        gathered.push_back(set.make());
    sortedObjectOrders orders(gathered);
    list shownList;
    const std::pair<column, source> clicks[] = {{column::name, source::filled},  {column::tag, source::resorted},
                                                {column::name, source::resorted}, {column::tag, source::resorted},
                                                {column::name, source::resorted}, {column::tag, source::filled}};
    rows present = gathered;
    for (const auto& [by, from] : clicks) {
        shownList.shown = orders.follow(shownList, by, from);
        for (int change = 0; change < 3; ++change) {
            SCOPED_TRACE(testing::Message() << "order " << static_cast<int>(by) << "/" << static_cast<int>(from)
                                            << ", change " << change);
            shownList.changing = shownList.changed = 0;
            if (change == 0) {
                rows added{set.make()};
                orders.insert(added);
                present.push_back(added.front());
            } else if (change == 1) {
                rows going{present.front()};
                orders.erase(going);
                present.erase(present.begin());
            } else {
                rows renamed{present.back()};
                set.retitle(*renamed.front(), present);
                orders.rename(renamed);
            }
            // A rename that leaves every order as it stood tells nobody.
            if (change == 2)
                EXPECT_LE(shownList.changing, 1);
            else
                EXPECT_EQ(shownList.changing, 1);
            EXPECT_EQ(shownList.changed, shownList.changing);
            ASSERT_NE(shownList.shown, nullptr);
            EXPECT_EQ(*shownList.shown, orders.rows(by, from));
        }
    }
    orders.unfollow(shownList);
}

// Each language in a process of its own, whose locale is that language:
// the lists collate in the user's language, chosen as the program starts.
TEST(sortedObjectOrders, EveryLanguageKeepsItsOrdersAsItsCollatorSorts)
{
    if (qEnvironmentVariableIsSet(languageVariable))
        GTEST_SKIP() << "the process of one language";
    const char* const languages[] = {"hu_HU", "hr_HR", "sr_Latn_RS", "bs_BA", "sq_AL", "cs_CZ", "sk_SK",
                                     "cy_GB", "da_DK", "nb_NO",      "tr_TR", "az_AZ", "de_DE", "fr_FR",
                                     "sv_SE", "pl_PL", "es_ES",      "fi_FI", "nl_NL", "lt_LT", "en_US"};
    for (const char* language : languages) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        QString locale = QString::fromLatin1(language) + ".UTF-8";
        environment.insert("LC_ALL", locale);
        environment.insert("LANG", locale);
        environment.remove("LANGUAGE");
        environment.insert(languageVariable, QString::fromLatin1(language));
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=sortedObjectOrders.RandomChangesKeepEveryOrderAStableSortByTheCollator"});
        ASSERT_TRUE(child.waitForFinished(300000)) << language;
        QByteArray output = child.readAll();
        EXPECT_TRUE(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0)
            << language << "\n" << output.toStdString();
    }
}

} // namespace
