/*
 * Tests a hash table that links entries owned by others into a fixed number of bucket chains, with
 * an index for lookups by key. Iteration goes through the buckets in order and through each chain
 * in insertion order, and much of the code checks that this order survives removal, transfer and
 * deletion. An entry belongs to at most one table at a time. Its destructor takes it out of its
 * table, and a dying table releases its entries without deleting them. Helpers turn an iteration
 * into one string and a fault into its text, so that tests can compare both directly.
 */
#include "foundation/jhashTable.h"

#include "foundation/gfault.h"
#include "support/model/processStatus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Entry = jhashNamedObject;

// A temporary string may be passed, since it lives until the end of the full expression that
// contains the call.
gstrSlice bytes(const std::string& s) { return gstrSlice(s.data(), static_cast<int32_t>(s.size())); }

// The names of a table in iteration order; the entries in walk order must
// be the same.
std::string walk(const jhashTable& table)
{
    std::string out;
    std::vector<jhashObject*> walked;
    jhashTypedIterator<Entry> it(table);
    Entry* e = nullptr;
    // At the end get returns 0 and also sets the pointer to null, which is checked after the loop.
    while (it.get(e)) {
        out += e->getName().view();
        out += ' ';
        walked.push_back(e);
    }
    EXPECT_EQ(e, nullptr);
    EXPECT_EQ(table.entriesInWalkOrder(), walked);
    return out;
}

std::string tagName(int i)
{
    std::string name("T");
    name += std::to_string(i);
    return name;
}

// An empty result means that nothing was thrown, so comparing with a fault text also fails when
// the expected fault is absent. Exceptions of other types pass through.
std::string faultOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const gfault& f) {
        return f.what();
    }
    return "";
}

// Counts its destructions; may delete a sibling, or add an entry named
// "late" to a table, from its own destructor.
struct Counted : jhashNamedObject {
    Counted(const char* name, std::vector<std::string>& log) : jhashNamedObject(name), log_(log) {}
    ~Counted() override
    {
        // The name is still readable here because the base class is destroyed after this body.
        // Logging comes before the sibling's deletion, so the log shows the deleting entry first.
        log_.push_back(std::string(getName().view()));
        delete sibling;
        // The added entry has no table of its own to add to, so this does not repeat itself.
        if (addTo)
            addTo->insert(new Counted("late", log_));
    }
    std::vector<std::string>& log_;
    Counted* sibling = nullptr;
    jhashStringTable* addTo = nullptr;
};

TEST(jhashTable, HashFunctionsFollowTheRule)
{
    // "abc" and "ABC" differ in the first hash and agree in the second. "[" and "{" also agree in
    // the second although neither is a letter, so an equal hash alone does not prove equal keys.
    struct Case {
        std::string key;
        uint32_t caseSensitive, caseFolding;
    } cases[] = {
        {"", 0x0AAAAAAAu, 0xAAAAAAAAu},
        {"abc", 0x55548D76u, 0x55545956u},
        {"ABC", 0x55540956u, 0x55545956u},
        {"\xE9", 0xAAAAAAA8u, 0x5555551Cu},
        {"Pump\xE9", 0xAED190BCu, 0x507EEB1Cu},
        {"[", 0x5555551Au, 0x5555550Eu},
        {"{", 0x5555553Au, 0x5555550Eu},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(jhashStringTable::hashText(bytes(c.key)), c.caseSensitive) << c.key;
        EXPECT_EQ(jhashNoCaseStringTable::hashText(bytes(c.key)), c.caseFolding) << c.key;
    }
}

TEST(jhashTable, IteratesBucketByBucketInInsertionOrder)
{
    // Buckets of 5: a 2, b 0, c 4, d 2, e 1, f 4, g 3, h 1.
    jhashStringTable table(5);
    // The table keeps the addresses of the entries. A deque does not move its elements when it
    // grows at the end, as a vector could.
    std::deque<Entry> entries;
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g", "h"})
        EXPECT_EQ(table.insert(&entries.emplace_back(name)), 1);
    EXPECT_EQ(walk(table), "b e h a d g c f ");
    EXPECT_EQ(table.count(), 8);

    // Removing the head of a chain leaves the next one first; a reinserted
    // entry goes to the end of its chain.
    table.remove(&entries[0]);
    EXPECT_EQ(table.getBucket(2), &entries[3]);
    EXPECT_EQ(table.find("a"), nullptr);
    EXPECT_EQ(table.find("d"), &entries[3]);
    // Bucket 2 now reads d, a instead of a, d; the other chains are unchanged.
    EXPECT_EQ(entries[0].insertInto(table), 1);
    EXPECT_EQ(walk(table), "b e h d a g c f ");
    entries[1].removeFrom(table);
    EXPECT_EQ(walk(table), "e h d a g c f ");
}

TEST(jhashTable, ObjectTypeKeywordsIterateInFileOrder)
{
    jhashNoCaseStringTable table(20);
    std::deque<Entry> types;
    for (const char* name : {"IMAGE", "SCREEN", "DRIVER", "MASK", "BISTATE_REG", "DIGITAL_REG", "ANALOG_REG",
                             "STRING_REG", "PORT", "PARAMETER", "PROGRAM", "REQUEST", "G2DRIVER"})
        table.insert(&types.emplace_back(name));
    // The order follows from the case-folding hash and the 20 buckets, so a change to either would
    // reorder these keywords.
    EXPECT_EQ(walk(table),
              "MASK ANALOG_REG PORT IMAGE DRIVER REQUEST BISTATE_REG STRING_REG PROGRAM DIGITAL_REG "
              "G2DRIVER SCREEN PARAMETER ");
    EXPECT_EQ(table.find("analog_reg"), &types[6]);
}

TEST(jhashTable, KeyRulesDecideWhatIsTaken)
{
    Entry upper("Tag"), lower("tag"), again("Tag");
    jhashStringTable exact(5);
    EXPECT_EQ(exact.insert(&upper), 1);
    EXPECT_EQ(exact.insert(&lower), 1);
    // A key already present is refused with 0: the stored entry stays, and the new one remains
    // outside the table.
    EXPECT_EQ(exact.insert(&again), 0);
    EXPECT_FALSE(again.isInTable());
    // Inserting an entry again into its own table is refused in the same way, not reported as a
    // fault.
    EXPECT_EQ(exact.insert(&upper), 0);
    EXPECT_EQ(exact.find("tag"), &lower);
    EXPECT_EQ(exact.find("TAG"), nullptr);
    EXPECT_EQ(exact.count(), 2);

    jhashNoCaseStringTable folding(5);
    Entry other("TAG");
    EXPECT_EQ(folding.insert(&other), 1);
    EXPECT_EQ(folding.insert(&again), 0);
    EXPECT_EQ(folding.find("tAg"), &other);
    // The fold makes "[" and "{" hash alike, but only letters compare equal.
    Entry bracket("["), brace("{");
    EXPECT_EQ(folding.insert(&bracket), 1);
    EXPECT_EQ(folding.insert(&brace), 1);
    EXPECT_EQ(folding.find("{"), &brace);

    // Keys too long for the index's own copy are compared through the entry.
    Entry longUpper("PRESSURE_OF_THE_NORTH_TANK"), longLower("pressure_of_the_north_tank");
    // Both spellings fit in the case-sensitive table, so a long key must be compared in full and
    // with case.
    EXPECT_EQ(exact.insert(&longUpper), 1);
    EXPECT_EQ(exact.insert(&longLower), 1);
    EXPECT_EQ(exact.find("pressure_of_the_north_tank"), &longLower);
    EXPECT_EQ(exact.find("Pressure_of_the_north_tank"), nullptr);
    Entry longMixed("Pressure_Of_The_North_Tank"), longAgain("PRESSURE_of_the_NORTH_tank");
    EXPECT_EQ(folding.insert(&longMixed), 1);
    EXPECT_EQ(folding.insert(&longAgain), 0);
    EXPECT_EQ(folding.find("PRESSURE_OF_THE_NORTH_TANK"), &longMixed);
    // One extra letter at the end must be enough to miss, so the length counts as well.
    EXPECT_EQ(folding.find("PRESSURE_OF_THE_NORTH_TANKS"), nullptr);
}

TEST(jhashTable, FaultTexts)
{
    jhashStringTable five(5), twenty(20), otherFive(5);
    // The buckets decide which fault is raised: "d" shares the chain of "a" and is searched for
    // there, while "b" meets an empty chain and gets the empty table text although the table holds
    // an entry.
    Entry inTable("a"), stranger("d"), lonely("b");  // buckets 2, 2, 0
    five.insert(&inTable);
    EXPECT_EQ(faultOf([&] { five.remove(&stranger); }), "not in the table in jhashImplementedTable::remove()");
    EXPECT_EQ(faultOf([&] { five.remove(&lonely); }), "empty table in jhashImplementedTable::remove()");
    EXPECT_EQ(faultOf([&] { otherFive.remove(&inTable); }), "empty table in jhashImplementedTable::remove()");
    EXPECT_EQ(faultOf([&] { twenty.transferFrom(five); }),
              "Hash tables not the same size in jhashTable::transferFrom()");
    // The refused transfer has left the source as it was.
    EXPECT_EQ(five.count(), 1);
    // The key is new to this table, so it is the entry's membership in the other table that causes
    // the fault.
    EXPECT_EQ(faultOf([&] { otherFive.insert(&inTable); }),
              "object already in a table in jhashImplementedTable::insert()");
    EXPECT_EQ(walk(five), "a ");
    EXPECT_EQ(faultOf([] { jhashStringTable none(0); }), "bucket count not positive in jhashTable::jhashTable()");
}

TEST(jhashTable, IteratorDetachesAtTheEnd)
{
    jhashStringTable table(5);
    jhashIterator it(table);
    Entry dummy("x");
    jhashObject* e = &dummy;
    // Reaching the end detaches the iterator. One more call is therefore a fault and not another
    // 0, until attach is called again.
    EXPECT_EQ(it.get(e), 0);
    EXPECT_EQ(e, nullptr);
    EXPECT_EQ(faultOf([&] { it.get(e); }), "unitialized iterator in jhashIterator::get()");
    jhashIterator unattached;
    EXPECT_EQ(faultOf([&] { unattached.get(e); }), "unitialized iterator in jhashIterator::get()");

    Entry a("a"), b("b");
    table.insert(&a);
    table.insert(&b);
    it.attach(table);
    EXPECT_EQ(it.get(e), 1);
    EXPECT_EQ(e, &b);
    it.attach(table);  // attaching again starts over
    EXPECT_EQ(it.get(e), 1);
    EXPECT_EQ(e, &b);
    EXPECT_EQ(it.get(e), 1);
    EXPECT_EQ(e, &a);
    EXPECT_EQ(it.get(e), 0);
    EXPECT_THROW(it.get(e), gfault);
}

TEST(jhashTable, TransferMovesEntriesWithoutRehashing)
{
    jhashStringTable source(5), target(5), third(5);
    std::deque<Entry> entries;
    for (const char* name : {"a", "b", "c", "d"})
        source.insert(&entries.emplace_back(name));
    Entry old("e");
    target.insert(&old);

    // Both tables have five buckets, so a chain can move to the bucket of the same number without
    // new hashes. What the target held before is released, not merged.
    target.transferFrom(source);
    EXPECT_EQ(source.count(), 0);
    EXPECT_EQ(walk(source), "");
    EXPECT_EQ(source.find("a"), nullptr);
    EXPECT_EQ(target.count(), 4);
    EXPECT_EQ(walk(target), "b a d c ");
    EXPECT_EQ(target.find("c"), &entries[2]);
    // The entry the target held is left out, in no table, and may go elsewhere.
    EXPECT_EQ(target.find("e"), nullptr);
    EXPECT_FALSE(old.isInTable());
    EXPECT_EQ(third.insert(&old), 1);
    // The moved entries belong to the target now.
    target.remove(&entries[0]);
    EXPECT_EQ(faultOf([&] { source.remove(&entries[1]); }), "empty table in jhashImplementedTable::remove()");
    source.insert(&entries[0]);
    // Transferring a table to itself must not release its own entries: b, c and d remain after the
    // removal of a.
    target.transferFrom(target);
    EXPECT_EQ(target.count(), 3);
}

// A table makes its buckets with its first entry; until then every
// operation finds it empty, and it can give and take entries.
TEST(jhashTable, TableThatNeverHeldAnEntry)
{
    jhashStringTable empty(5), other(5), full(5);
    Entry a("a");
    full.insert(&a);
    EXPECT_EQ(walk(empty), "");
    EXPECT_EQ(empty.getBucket(4), nullptr);
    EXPECT_EQ(empty.find("a"), nullptr);
    EXPECT_EQ(faultOf([&] { empty.remove(&a); }), "empty table in jhashImplementedTable::remove()");
    empty.deleteAll();
    empty.transferFrom(other);
    EXPECT_EQ(empty.count(), 0);
    // The receiving table has not held an entry either, so it must be able to take over chains
    // before any insert of its own.
    other.transferFrom(full);
    EXPECT_EQ(walk(other), "a ");
    full.transferFrom(empty);
    EXPECT_EQ(walk(full), "");
    EXPECT_EQ(faultOf([&] { full.insert(&a); }), "object already in a table in jhashImplementedTable::insert()");
    other.remove(&a);
    // A table whose entries were transferred away can be filled again once the entry has left the
    // other table.
    EXPECT_EQ(full.insert(&a), 1);
}

// Enough entries for an index of many megabytes, as a big station's register
// table has: each is found, and found no more once removed.
TEST(jhashTable, BigIndexFindsEveryEntry)
{
    constexpr int count = 150000;
    // With 100 buckets a chain averages 1500 entries, so this also depends on lookups that do not
    // walk the chains.
    jhashStringTable table(100);
    std::vector<std::unique_ptr<Entry>> entries;
    for (int i = 0; i < count; ++i) {
        entries.push_back(std::make_unique<Entry>(bytes(tagName(i))));
        ASSERT_EQ(table.insert(entries.back().get()), 1);
    }
    for (int i = 0; i < count; i += 2)
        table.remove(entries[static_cast<size_t>(i)].get());
    // Misses are counted and checked once, so a broken index gives one failure instead of
    // thousands.
    int wrong = 0;
    for (int i = 0; i < count; ++i) {
        // Entries with even numbers were removed and must not be found; the odd ones must be found
        // as the same object.
        Entry* expected = i % 2 ? entries[static_cast<size_t>(i)].get() : nullptr;
        wrong += table.find(bytes(tagName(i))) != expected;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(table.count(), count / 2);
}

TEST(jhashTable, DeleteAllDeletesInIterationOrder)
{
    std::vector<std::string> log;
    jhashStringTable table(5);
    for (const char* name : {"a", "b", "c", "d", "e"})
        table.insert(new Counted(name, log));
    // A destructor that deletes another entry of the same chain.
    auto* a = static_cast<Counted*>(table.find("a"));
    // Deleting a also deletes d, the next in its chain. Deletion must not hold on to d as the next
    // entry, and the log must name d only once.
    a->sibling = static_cast<Counted*>(table.find("d"));
    table.deleteAll();
    EXPECT_EQ(log, (std::vector<std::string>{"b", "e", "a", "d", "c"}));
    EXPECT_EQ(table.count(), 0);
    EXPECT_EQ(table.find("c"), nullptr);
    // Deleting the entries keeps the table itself, with its bucket count, ready for new ones.
    EXPECT_EQ(table.getBucketCount(), 5);
    EXPECT_EQ(table.insert(new Counted("c", log)), 1);
    // A table does not delete its entries when it dies, so the new one has to be deleted here.
    table.deleteAll();
}

TEST(jhashTable, DeleteAllInMemoryOrderSurvivesDestructorsThatChangeTheTable)
{
    std::vector<std::string> log;
    jhashStringTable table(5);
    std::vector<Counted*> byAddress;
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) {
        byAddress.push_back(new Counted(name, log));
        table.insert(byAddress.back());
    }
    // Addresses from new come in no fixed order, so the expected sequence is taken from the sorted
    // pointers.
    std::sort(byAddress.begin(), byAddress.end());
    // The names are copied now because the entries are gone when the log is compared.
    std::vector<std::string> names;
    for (Counted* c : byAddress)
        names.emplace_back(c->getName().view());
    // The first to go deletes the last, which must then be passed over
    // unread; the second adds an entry, which must be deleted too.
    byAddress.front()->sibling = byAddress.back();
    byAddress[1]->addTo = &table;
    table.deleteAllInMemoryOrder();
    // Entry 5 follows entry 0, whose destructor deletes it. The late entry appears during the
    // deletion of entry 1 and comes last.
    EXPECT_EQ(log, (std::vector<std::string>{names[0], names[5], names[1], names[2], names[3], names[4], "late"}));
    EXPECT_EQ(table.count(), 0);
    EXPECT_EQ(table.getBucketCount(), 5);
}

// Without the memory to sort them, the entries go in chain order: a table
// emptied after a load ran out of memory is emptied all the same. A child
// process under a memory limit too low for the sort empties a table of a
// million entries.
TEST(jhashTable, DeleteAllInMemoryOrderEmptiesTheTableWithoutMemoryToSort)
{
    if (memoryIsTheSanitizers)
        GTEST_SKIP() << "the address sanitizer ends a process whose allocation fails";
    constexpr size_t count = size_t{1} << 20;
    // The memory limit applies to a whole process and would disturb the remaining tests, so a
    // child takes it on.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A member function of a local class cannot use the automatic variables around it, so the
        // list is static.
        static std::vector<const jhashObject*> deleted;
        struct Logged : jhashNamedObject {
            using jhashNamedObject::jhashNamedObject;
            ~Logged() override { deleted.push_back(this); }
        };
        // Room for all entries is reserved before the limit is set; otherwise the destructors
        // would need memory that the child can no longer get.
        deleted.reserve(count);
        jhashStringTable table(5);
        for (size_t i = 0; i < count; ++i)
            table.insert(new Logged(bytes(tagName(static_cast<int>(i)))));
        // The expected order is also taken before the limit, while its memory can still be
        // allocated.
        std::vector<jhashObject*> chains = table.entriesInWalkOrder();
        rlimit limit{};
        ::getrlimit(RLIMIT_AS, &limit);
        // The child may grow by only 1 MiB. A list of 2^20 pointers of eight bytes would take 8
        // MiB.
        limit.rlim_cur = static_cast<rlim_t>(processStatusKb("VmSize:")) * 1024 + (size_t{1} << 20);
        if (::setrlimit(RLIMIT_AS, &limit) != 0)
            ::_exit(2);
        table.deleteAllInMemoryOrder();
        // The entries no longer exist, so only their addresses are compared. Passing both ends of
        // both ranges makes a differing count fail too.
        bool inChainOrder = std::equal(deleted.begin(), deleted.end(), chains.begin(), chains.end());
        ::_exit(table.count() != 0 ? 3 : !inChainOrder ? 4 : 0);
    }
    int status = 0;
    // _exit ends the child without running the test framework's cleanup or flushing output copied
    // by fork, so its result reaches the parent only through the exit status.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // This fails if a signal ended the child, for example after an uncaught exception.
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: no memory limit, 3: entries left, 4: sorted after all";
}

TEST(jhashTable, EntriesAndTablesMayDieInEitherOrder)
{
    jhashStringTable table(5);
    {
        Entry shortLived("a");
        // The entry dies at the end of this block while still in the table, so its destructor has
        // to take it out of the chain and the index.
        table.insert(&shortLived);
        EXPECT_EQ(table.count(), 1);
    }
    EXPECT_EQ(table.count(), 0);
    EXPECT_EQ(table.find("a"), nullptr);
    EXPECT_EQ(walk(table), "");

    Entry survivor("b");
    {
        jhashStringTable shortTable(5);
        shortTable.insert(&survivor);
    }
    // The table died first and must have cleared the entry's link to it; otherwise the insert
    // below would fault.
    EXPECT_FALSE(survivor.isInTable());
    EXPECT_EQ(table.insert(&survivor), 1);
}

TEST(jhashTable, NamedEntries)
{
    Entry e;
    EXPECT_TRUE(e.getName().isNull());
    e.setName("Pump 1");
    gstr taken("Pump 2");
    // The text is handed over, not copied, which leaves the source null.
    e.adoptName(taken);
    EXPECT_TRUE(taken.isNull());
    EXPECT_EQ(e.getKey().view(), "Pump 2");
    // With the last argument true the search respects case, so "pump" does not match "Pump 2" and
    // the count is 0. With false it matches once.
    EXPECT_EQ(e.replaceInName("pump", "Valve", false, true), 0);
    EXPECT_EQ(e.replaceInName("pump", "Valve", false, false), 1);
    EXPECT_EQ(e.getName().view(), "Valve 2");

    jhashNamedObjectTable table;
    EXPECT_EQ(table.getBucketCount(), 5);
    table.insert(&e);
    // Copying takes the name but not the membership, so the copy is in no table and the original
    // stays findable.
    Entry copy(e);
    EXPECT_EQ(copy.getName().view(), "Valve 2");
    EXPECT_FALSE(copy.isInTable());
    EXPECT_EQ(table.find("Valve 2"), &e);

    jhashDatabaseObject placeholder;
    EXPECT_EQ(placeholder.isDefined(), 0);
    // A copy counts as defined even when its source does not; the flag is not carried over.
    jhashDatabaseObject defined(placeholder);
    EXPECT_EQ(defined.isDefined(), 1);
    placeholder.setDefined(1);
    EXPECT_EQ(placeholder.isDefined(), 1);
}

// Random inserts, removals and destructions against a plain model of the
// chains: the order and every lookup must match after each step. The pool
// holds pairs of names with equal hashes ("AB" and "@b"), short and longer
// than the index keeps in its slots, and names that differ only past that.
TEST(jhashTable, MatchesAModelOfTheChains)
{
    std::vector<std::string> pool;
    for (int i = 0; i < 600; ++i)
        pool.push_back(tagName(i));
    // Each prefix gets 64 pairs, so the pool has 600 + 3 * 64 = 792 distinct names. The characters
    // include neighbours of the letters and both cases, to bring keys close together.
    for (const std::string prefix : {"", "LONG_TAG_OF_THE_PLANT_", "EXACTLY_NINETEEN__"}) {
        for (char a : std::string("@ABCab`c")) {
            for (char b : std::string("@ABCab`c"))
                pool.push_back(prefix + std::string{a, b});
        }
    }
    EXPECT_EQ(jhashStringTable::hashText("AB"), jhashStringTable::hashText("@b"));
    EXPECT_EQ(jhashStringTable::hashText("LONG_TAG_OF_THE_PLANT_AB"),
              jhashStringTable::hashText("LONG_TAG_OF_THE_PLANT_@b"));

    // With one bucket all names share a chain, and with 100 they spread out. The bucket count is
    // also the seed, so each run repeats the same steps.
    for (int buckets : {1, 3, 100}) {
        std::mt19937 rng(static_cast<unsigned>(buckets));
        jhashStringTable table(buckets);
        std::map<std::string, std::unique_ptr<Entry>> live;
        std::vector<std::vector<std::string>> chains(static_cast<size_t>(buckets));
        for (int step = 0; step < 6000; ++step) {
            // The name refers to the pool and not to the map's key, so it stays valid after the
            // map element is erased.
            const std::string& name = pool[rng() % pool.size()];
            auto& chain = chains[jhashStringTable::hashText(bytes(name)) % static_cast<uint32_t>(buckets)];
            auto it = live.find(name);
            if (it == live.end()) {
                auto entry = std::make_unique<Entry>(bytes(name));
                // The name is known to be absent, so a refusal would mean that it was taken for
                // another name with the same hash.
                ASSERT_EQ(table.insert(entry.get()), 1);
                live.emplace(name, std::move(entry));
                chain.push_back(name);
                continue;
            }
            // Half of the time the entry is removed first; otherwise its destructor, run by the
            // erase below, has to unlink it. Both must leave the same chains.
            if (rng() % 2)
                table.remove(it->second.get());
            live.erase(it);
            chain.erase(std::find(chain.begin(), chain.end(), name));
        }
        std::string expected;
        for (const auto& chain : chains) {
            for (const auto& name : chain)
                expected.append(name).append(" ");
        }
        EXPECT_EQ(walk(table), expected);
        EXPECT_EQ(table.count(), static_cast<int32_t>(live.size()));
        // The whole pool is looked up, so names that are absent at the end are checked as well as
        // present ones.
        for (const auto& name : pool) {
            auto it = live.find(name);
            EXPECT_EQ(table.find(bytes(name)), it == live.end() ? nullptr : it->second.get()) << name;
        }
    }
}

} // namespace
