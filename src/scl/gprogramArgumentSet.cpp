/*
 * Merges the arguments of several calls into one list of entries and writes the decisions made on
 * them back into each call. gather records in the flags how the calls differ, setArgument turns an
 * edit into a state, and applyTo carries out the states on one target at a time. commit instead
 * settles the set itself. The mode tells a set that has seen no call from one that has seen calls
 * without arguments, and both gather and applyTo branch on it.
 */
#include "scl/gprogramArgumentSet.h"

#include "scl/gprocessorCall.h"

#include <memory>

using entryT = gprogramArgumentSetEntry;

gstr describeArgumentSetEntry(const gprogramArgumentSetEntry& entry)
{
    if (entry.flags & entryT::valuesDiffer)
        return gstr(entry.name());
    return describeProgramArgument(entry);
}

gprogramArgumentSet::gprogramArgumentSet(const gprogramArgumentSet& other) { assign(other); }

void gprogramArgumentSet::reset()
{
    entries_.deleteAll();
    mode_ = -1;
}

// With mode 0 the set counts as having seen a call without arguments, so whatever is gathered next
// is flagged missing; after reset it would not be.
void gprogramArgumentSet::clearGathered()
{
    entries_.deleteAll();
    mode_ = 0;
}

void gprogramArgumentSet::assign(const gprogramArgumentSet& other)
{
    if (&other != this)
        copyEntries(other, false);
}

void gprogramArgumentSet::assignUnmixed(const gprogramArgumentSet& other)
{
    if (&other != this && other.mode_ != -1)
        copyEntries(other, true);
}

// Walking backwards while appending reverses the order: a, b, c becomes c, b, a, and a second copy
// restores it. The callers exclude copying from itself, since the entries are deleted first.
void gprogramArgumentSet::copyEntries(const gprogramArgumentSet& other, bool unmixedOnly)
{
    constexpr int kept = entryT::valuesDiffer | entryT::missing;
    entries_.deleteAll();
    mode_ = 0;
    for (int32_t i = other.size() - 1; i >= 0; --i) {
        const entryT* e = other.entry(i);
        if (!e)
            continue;
        if (unmixedOnly && ((e->flags & kept) || e->state == entryT::deleted))
            continue;
        entries_.append(new entryT(*e, e->state, e->flags & kept));
    }
}

void gprogramArgumentSet::gather(const gprocessorCall& call)
{
    // The first call has nothing to be compared with, so its arguments enter without flags.
    if (mode_ == -1) {
        clearGathered();
        for (int i = 0; i < call.argumentCount(); ++i) {
            if (const gprogramArgument* a = call.getArgument(i))
                entries_.append(new entryT(*a));
        }
        return;
    }
    // Every known entry is marked, the mark is taken off those this call has, and what stays
    // marked is missing. With a = 1, b = 2 gathered first and then a = 1, c = 3, a keeps no flag,
    // b becomes missing, and c is appended as missing because the earlier call lacked it.
    for (int32_t i = size() - 1; i >= 0; --i) {
        if (entryT* e = entry(i))
            e->flags |= entryT::unseen;
    }
    for (int i = 0; i < call.argumentCount(); ++i) {
        const gprogramArgument* a = call.getArgument(i);
        if (!a)
            continue;
        int32_t index = indexOf(*a);
        if (index < 0) {
            entries_.append(new entryT(*a, entryT::set, entryT::missing));
            continue;
        }
        entryT* e = entry(index);
        // Once set, this flag stays; the entry goes on holding the value it was first gathered
        // with.
        if (!(e->flags & entryT::valuesDiffer) && !a->equals(*e))
            e->flags |= entryT::valuesDiffer;
        e->flags &= ~entryT::unseen;
    }
    for (int32_t i = size() - 1; i >= 0; --i) {
        entryT* e = entry(i);
        if (e && (e->flags & entryT::unseen))
            e->flags = (e->flags & ~entryT::unseen) | entryT::missing;
    }
}

int32_t gprogramArgumentSet::indexOf(const gprogramArgument& argument) const
{
    for (int32_t i = size() - 1; i >= 0; --i) {
        const entryT* e = entry(i);
        if (e && e->hasSameName(argument))
            return i;
    }
    return -1;
}

int32_t gprogramArgumentSet::setArgument(const gprogramArgument& argument)
{
    int32_t index = indexOf(argument);
    if (index < 0) {
        entries_.append(new entryT(argument));
        return size() - 1;
    }
    entryT* e = entry(index);
    // A deleted entry is still found by name, so adding the argument again revives it in place
    // rather than making a duplicate.
    if (e->state == entryT::deleted) {
        e->take(argument);
        e->state = entryT::set;
        e->flags = 0;
        return index;
    }
    if (!(e->flags & entryT::missing))
        return -1;
    // This has to be worked out before take overwrites the old value. If some calls have a = 1,
    // entering a = 1 gives state set, while a = 5 gives addWhereMissing, so the calls that have
    // their own a keep it.
    bool differed = (e->flags & entryT::valuesDiffer) != 0 || !argument.equals(*e);
    e->take(argument);
    e->state = entryT::set;
    e->flags = 0;
    if (differed) {
        e->flags = entryT::valuesDiffer;
        e->state = entryT::addWhereMissing;
    }
    return index;
}

void gprogramArgumentSet::applyTo(gprocessorCall& target, const gprocessorCall& source) const
{
    // The target is emptied before the source is read, so the two must be different calls.
    if (mode_ == -1) {
        target.clearArguments();
        for (int i = source.argumentCount() - 1; i >= 0; --i) {
            if (const gprogramArgument* a = source.getArgument(i))
                target.addArgumentCopy(*a, false);
        }
        return;
    }
    for (int32_t i = size() - 1; i >= 0; --i) {
        const entryT* e = entry(i);
        if (e && e->state != entryT::untouched)
            applyEntry(target, *e);
    }
    // Deletions only empty their slots; packing waits until all entries have been applied.
    target.packArguments();
}

void gprogramArgumentSet::applyEntry(gprocessorCall& target, const gprogramArgumentSetEntry& entry) const
{
    int index = target.findArgument(entry);
    if (index < 0) {
        if (entry.state != entryT::deleted)
            target.addArgumentCopy(entry, false);
        return;
    }
    if (entry.state == entryT::deleted) {
        target.removeArgument(index);
        return;
    }
    // Only the argument part of the entry is assigned, including its spelling of the name. With
    // addWhereMissing an argument already present is left alone.
    if (entry.state == entryT::set)
        *target.getArgument(index) = entry;
}

void gprogramArgumentSet::commit()
{
    for (int32_t i = size() - 1; i >= 0; --i) {
        entryT* e = entry(i);
        if (!e)
            continue;
        if (e->state == entryT::deleted) {
            // The slot stays in place, so the walk's indexes hold until the pack at the end.
            entries_.deleteAt(i);
            continue;
        }
        e->state = entryT::set;
        e->flags = 0;
    }
    entries_.pack();
}

// Entries marked deleted become untouched as well, and the flags are kept; applyTo then changes
// nothing until a state is set again.
void gprogramArgumentSet::clearStates()
{
    for (int32_t i = size() - 1; i >= 0; --i) {
        if (entryT* e = entry(i))
            e->state = entryT::untouched;
    }
}
