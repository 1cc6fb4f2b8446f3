/*
 * Exercises the set that lets the arguments of several calls be edited as one. gather() merges in
 * one call after another and flags entries whose values differ or that some call lacks;
 * setArgument() and the entry states record what is to happen; applyTo() carries that out on each
 * call, and commit() then settles the set itself. Flags tell what the calls hold, states what will
 * be done to them.
 */
#include "scl/gprogramArgumentSet.h"

#include "scl/gprocessorCall.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using entryT = gprogramArgumentSetEntry;

gprogramArgument argument(const char* text)
{
    gprogramArgument a;
    // ASSERT cannot be used in a function that returns a value, so a refused text is reported and
    // the test goes on.
    EXPECT_EQ(a.parse(text), 1) << text;
    return a;
}

void add(gprocessorCall& call, const char* text) { call.addArgumentCopy(argument(text), true); }

// The arguments of a call described in order, "|" between them.
std::string describe(const gprocessorCall& call)
{
    std::string text;
    for (int i = 0; i < call.argumentCount(); ++i) {
        const gprogramArgument* a = call.getArgument(i);
        // A removed argument leaves a null at its index until the call is packed.
        if (!a)
            continue;
        if (!text.empty())
            text.push_back('|');
        text.append(describeProgramArgument(*a).view());
    }
    return text;
}

const entryT& entryNamed(const gprogramArgumentSet& set, const char* name)
{
    // The name alone is enough for a key, since indexOf ignores the value: "Level, 0" further down
    // finds an entry holding 3.
    gprogramArgument key;
    key.setName(name);
    int32_t index = set.indexOf(key);
    EXPECT_GE(index, 0) << name;
    return *set.entry(index);
}

TEST(programArgument, EqualsAndClearValue)
{
    // Numbers are compared by value, so 1 equals 1.0. Names ignore case, but string values do not.
    EXPECT_TRUE(argument("Speed, 1").equals(argument("SPEED, 1.0")));
    EXPECT_FALSE(argument("Speed, 1").equals(argument("Speed, 1.0000001")));
    EXPECT_FALSE(argument("Name$, a").equals(argument("name$, A")));
    EXPECT_TRUE(argument("Done%, TRUE").equals(argument("done%, true")));
    EXPECT_FALSE(argument("Done%, TRUE").equals(argument("Other%, TRUE")));
    gprogramArgument a = argument("Name$, text");
    a.clearValue();
    EXPECT_EQ(a.string().view(), "");
    // Clearing empties the value only; the type still follows from the name.
    EXPECT_EQ(a.type(), 2);
}

TEST(programArgumentSet, GatherMarksDifferencesAndGaps)
{
    gprocessorCall one, two;
    add(one, "Speed, 1");
    add(one, "Mode$, x");
    add(two, "Speed, 2");
    add(two, "Done%, TRUE");
    gprogramArgumentSet set;
    EXPECT_FALSE(set.isGathered());
    set.gather(one);
    EXPECT_TRUE(set.isGathered());
    // With a single call gathered there is nothing to differ from or to be missing in.
    EXPECT_EQ(entryNamed(set, "speed").flags, 0);
    set.gather(two);
    EXPECT_EQ(entryNamed(set, "Speed").flags, entryT::valuesDiffer);
    EXPECT_EQ(entryNamed(set, "Mode$").flags, entryT::missing);
    EXPECT_EQ(entryNamed(set, "Done%").flags, entryT::missing);
    EXPECT_EQ(entryNamed(set, "Done%").state, entryT::set);
    // Differing values leave no single one to show, so only the name appears; an entry that is
    // merely missing somewhere still shows its value.
    EXPECT_EQ(describeArgumentSetEntry(entryNamed(set, "Speed")).view(), "Speed");
    EXPECT_EQ(describeArgumentSetEntry(entryNamed(set, "Mode$")).view(), "Mode$ = \"x\"");
    set.reset();
    EXPECT_EQ(set.size(), 0);
    EXPECT_FALSE(set.isGathered());
}

TEST(programArgumentSet, SetArgument)
{
    gprocessorCall one, two;
    add(one, "Speed, 1");
    add(one, "Mode$, x");
    add(one, "Level, 3");
    add(two, "Speed, 1");
    add(two, "Level, 4");
    gprogramArgumentSet set;
    set.gather(one);
    set.gather(two);

    // Every object has Speed: the caller must ask before replacing it.
    EXPECT_EQ(set.setArgument(argument("SPEED, 9")), -1);
    EXPECT_EQ(entryNamed(set, "Speed").number(), 1);

    // Mode$ is missing in one object; the same value makes it set for all,
    // after which a further value must be confirmed like Speed.
    int32_t mode = set.setArgument(argument("Mode$, x"));
    EXPECT_EQ(set.entry(mode)->state, entryT::set);
    EXPECT_EQ(set.entry(mode)->flags, 0);
    EXPECT_EQ(set.setArgument(argument("Mode$, y")), -1);
    // Another value: add where missing, keep the others.
    gprogramArgumentSet other;
    // Starts again from the two calls, because Mode$ in the first set is already settled for all.
    other.gather(one);
    other.gather(two);
    mode = other.setArgument(argument("mode$, z"));
    EXPECT_EQ(other.entry(mode)->state, entryT::addWhereMissing);
    // One call keeps x while the other gets z, so the entry changes from missing to differing.
    EXPECT_EQ(other.entry(mode)->flags, entryT::valuesDiffer);
    EXPECT_EQ(other.entry(mode)->string().view(), "z");

    // A deleted entry takes the new argument.
    int32_t level = set.indexOf(argument("Level, 0"));
    set.entry(level)->state = entryT::deleted;
    // Level held 3 and 4; once deleted it needs no confirmation, keeps its index and loses its
    // flags, as every call will now get 5.
    EXPECT_EQ(set.setArgument(argument("Level, 5")), level);
    EXPECT_EQ(set.entry(level)->state, entryT::set);
    EXPECT_EQ(set.entry(level)->flags, 0);

    // A new name is appended.
    int32_t last = set.size();
    EXPECT_EQ(set.setArgument(argument("Done%, FALSE")), last);
}

TEST(programArgumentSet, ApplyWritesTheDecisions)
{
    gprocessorCall one, two;
    add(one, "Speed, 1");
    add(one, "Mode$, x");
    add(one, "Old%, TRUE");
    add(two, "Speed, 2");
    gprogramArgumentSet gathered;
    gathered.gather(one);
    gathered.gather(two);

    gprogramArgumentSet edit(gathered);
    // Starts without decisions: Speed gets none afterwards and so stays 1 in one call and 2 in the
    // other.
    edit.clearStates();
    edit.entry(edit.indexOf(argument("Old%, TRUE")))->state = entryT::deleted;
    // Only the call without Mode$ receives "new"; the other keeps x.
    edit.entry(edit.setArgument(argument("Mode$, new")))->state = entryT::addWhereMissing;
    edit.setArgument(argument("Extra, 7"));
    gathered.assign(edit);

    // The second argument of applyTo serves as the source only for a set that gathered nothing, so
    // here it can be empty.
    gprocessorCall none;
    gathered.applyTo(one, none);
    gathered.applyTo(two, none);
    EXPECT_EQ(describe(one), "Speed = 1|Mode$ = \"x\"|Extra = 7");
    EXPECT_EQ(describe(two), "Speed = 2|Mode$ = \"new\"|Extra = 7");

    // Comes after all calls are done: commit drops the deleted entries, and without its entry Old%
    // could no longer be removed from a call.
    gathered.commit();
    EXPECT_EQ(gathered.indexOf(argument("Old%, TRUE")), -1);
    for (int32_t i = 0; i < gathered.size(); ++i) {
        EXPECT_EQ(gathered.entry(i)->state, entryT::set);
        EXPECT_EQ(gathered.entry(i)->flags, 0);
    }
}

TEST(programArgumentSet, ApplyWithoutGatheredObjectsCopiesTheSource)
{
    gprocessorCall source, target;
    add(source, "A, 1");
    add(source, "B, 2");
    add(target, "C, 3");
    gprogramArgumentSet set;
    // With nothing gathered the target loses its own C and takes over the source's arguments, last
    // one first.
    set.applyTo(target, source);
    EXPECT_EQ(describe(target), "B = 2|A = 1");
}

TEST(programArgumentSet, CopiesAndUnmixedCopies)
{
    // A is the same in both calls, B differs and C is missing from the second.
    gprocessorCall one, two;
    add(one, "A, 1");
    add(one, "B, 1");
    add(one, "C, 1");
    add(two, "A, 1");
    add(two, "B, 2");
    gprogramArgumentSet set;
    set.gather(one);
    set.gather(two);
    set.entry(set.indexOf(argument("A, 0")))->flags |= entryT::unseen;

    gprogramArgumentSet copy(set);
    ASSERT_EQ(copy.size(), 3);
    // Walked from the last entry: the copy holds them the other way round.
    EXPECT_EQ(copy.entry(0)->name().view(), "C");
    EXPECT_EQ(copy.entry(2)->flags, 0); // A, without the working bit

    gprogramArgumentSet unmixed;
    unmixed.assignUnmixed(gprogramArgumentSet());
    EXPECT_FALSE(unmixed.isGathered());
    unmixed.assignUnmixed(set);
    // Only A is neither differing nor missing; its unseen bit does not count against it.
    ASSERT_EQ(unmixed.size(), 1);
    EXPECT_EQ(unmixed.entry(0)->name().view(), "A");
    EXPECT_TRUE(unmixed.isGathered());
}

} // namespace
