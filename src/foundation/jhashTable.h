#pragma once

#include "foundation/gstr.h"
#include "foundation/jhashIndex.h"
#include "foundation/jhashIterator.h"
#include "foundation/jhashObject.h"

#include <cstdint>
#include <memory>
#include <vector>

// A chained hash table with a fixed number of buckets. New entries go to the
// end of their bucket's chain, and the table is walked bucket by bucket, in
// insertion order within a bucket: objects are saved in that order, so it is
// part of the file format. (A table of station objects moves an entry made
// by a reference to the end when its object is defined: see
// jhashDatabaseTable.) Lookups go through an index beside the chains,
// which changes no order.
//
// The table does not own its entries: destroying it frees its buckets and
// leaves the entries alive (and in no table). Owners of heap entries delete
// them with deleteAll.
class jhashTable {
public:
    explicit jhashTable(int32_t bucketCount);
    virtual ~jhashTable();
    jhashTable(const jhashTable&) = delete;
    jhashTable& operator=(const jhashTable&) = delete;

    // Deletes every entry, bucket by bucket in chain order.
    void deleteAll();
    // The same in the order of the entries' addresses, which is mostly the
    // order they were made in, their texts made beside them: the allocator
    // gets its blocks back in runs through memory instead of scattered as
    // the chains hold them, and sorting them out for the next objects costs
    // a fraction as much. For a large table emptied to be filled again, as a
    // station's on close. A destructor may delete or add entries meanwhile.
    // Without the memory to sort them, the entries go in chain order: a
    // load refused for want of memory still empties its tables.
    void deleteAllInMemoryOrder();
    int32_t count() const noexcept { return count_; }
    // Takes over the other's entries without rehashing them; the other is
    // left empty. Entries this table still held leave it undeleted: callers
    // empty it first with deleteAll.
    void transferFrom(jhashTable& other);

    int32_t getBucketCount() const noexcept { return bucketCount_; }
    // Whether a walk of the table meets entry a before entry b, both of
    // this table: the earlier bucket, or in one bucket the earlier link. A
    // list that keeps objects of equal text in the table's order places a
    // new one by it.
    bool walksBefore(const jhashObject& a, const jhashObject& b) const noexcept;
    // Every entry in the order a walk meets them (jhashIterator). The chains
    // are followed side by side, a link of each in turn: each step of one
    // chain waits on the entry before it, and a large table's entries lie
    // all over memory, so the loads of many chains overlap instead.
    std::vector<jhashObject*> entriesInWalkOrder() const
    {
        return entriesInWalkOrder([](jhashObject* entry) { return entry; });
    }
    // The same, each entry as as(entry) gives it, written straight into the
    // list: a list of a big table's objects costs one array, not two.
    template <class As>
    auto entriesInWalkOrder(const As& as) const -> std::vector<decltype(as(static_cast<jhashObject*>(nullptr)))>;
    // The head of a bucket's chain, null when the bucket is empty.
    jhashObject* getBucket(int32_t bucket) const noexcept { return buckets_ ? buckets_[bucket].head : nullptr; }

protected:
    // Appends the entry to the chain of the hash's bucket and indexes it
    // under its key.
    void link(jhashObject* entry, uint32_t hash, const gstrSlice& key);
    // Takes the entry out of its chain and the index; it is left in no table.
    void unlink(jhashObject* entry) noexcept;
    // Moves the entry, one of this table's, to the end of its bucket's
    // chain; the index is left as it is.
    void moveToChainEnd(jhashObject* entry) noexcept;
    static jhashTable* tableOf(const jhashObject* entry) noexcept { return entry->table_; }
    int32_t bucketOf(uint32_t hash) const noexcept { return static_cast<int32_t>(hash % static_cast<uint32_t>(bucketCount_)); }

    jhashIndex index_;

private:
    friend class jhashObject;

    struct Bucket {
        jhashObject* head;
        jhashObject* tail;
        // The links of the chain, so that a walk knows where each chain's
        // entries start before it follows any.
        int32_t length;
    };

    void detachAll() noexcept;

    int32_t bucketCount_;
    int32_t count_ = 0;
    // Made by the first entry: most inner tables of station objects (a
    // port's devices, a driver's parameters) stay empty, and a station holds
    // many thousands of them.
    std::unique_ptr<Bucket[]> buckets_;
};

// A table whose entries are keyed: the key rule (hash and equality) is the
// derived table's. Keys that are equal must hash alike.
class jhashImplementedTable : public jhashTable {
public:
    using jhashTable::jhashTable;

    virtual uint32_t hashKey(const gstrSlice& key) const = 0;
    virtual int keysEqual(const gstrSlice& a, const gstrSlice& b) const = 0;

    // The entry with an equal key, or null.
    jhashKeyedObject* find(const gstrSlice& key) const;
    // 1 when inserted; 0 when an entry with an equal key is already here.
    int insert(jhashKeyedObject* entry);
    // Unlinks that very entry (by identity); it is not deleted.
    void remove(jhashKeyedObject* entry);
    // A lookup of the key will follow soon (jhashIndex::prefetch).
    void prefetch(const gstrSlice& key) const { index_.prefetch(hashKey(key)); }

protected:
    // find and insert for a caller that has the key's hash (hashKey) and,
    // for insertNew, knows that no entry has an equal key and that the entry
    // is in no table.
    jhashKeyedObject* findHashed(const gstrSlice& key, uint32_t hash) const;
    void insertNew(jhashKeyedObject* entry, uint32_t hash) { link(entry, hash, entry->getKey()); }
};

// Keys compared exactly: object tags.
class jhashStringTable : public jhashImplementedTable {
public:
    using jhashImplementedTable::jhashImplementedTable;

    // From 0x0AAAAAAA: rotate left 5 bits, XOR each byte sign-extended.
    static uint32_t hashText(const gstrSlice& key) noexcept;

    uint32_t hashKey(const gstrSlice& key) const override { return hashText(key); }
    int keysEqual(const gstrSlice& a, const gstrSlice& b) const override { return a.compare(b) == 0; }
};

// Keys compared ignoring letter case: keywords, type keywords, image names.
class jhashNoCaseStringTable : public jhashImplementedTable {
public:
    using jhashImplementedTable::jhashImplementedTable;

    // From 0xAAAAAAAA: rotate left 5 bits, XOR each byte AND 0x5F.
    static uint32_t hashText(const gstrSlice& key) noexcept;

    uint32_t hashKey(const gstrSlice& key) const override { return hashText(key); }
    int keysEqual(const gstrSlice& a, const gstrSlice& b) const override { return a.compareNoCase(b) == 0; }
};

// Named values of serial transactions and command templates.
class jhashNamedObjectTable : public jhashStringTable {
public:
    jhashNamedObjectTable() : jhashStringTable(5) {}

    jhashNamedObject* find(const gstrSlice& name) const
    {
        return static_cast<jhashNamedObject*>(jhashStringTable::find(name));
    }
};

template <class As>
auto jhashTable::entriesInWalkOrder(const As& as) const -> std::vector<decltype(as(static_cast<jhashObject*>(nullptr)))>
{
    std::vector<decltype(as(static_cast<jhashObject*>(nullptr)))> entries(static_cast<size_t>(count_));
    if (!buckets_)
        return entries;
    // Rounds: each takes the next link of every chain not yet at its end,
    // so the loads of all chains overlap. The chains' lengths give each
    // chain's place in the list, and each link goes straight to its own,
    // one after its chain's previous: a table of millions in a hundred
    // buckets has chains tens of thousands long, and one array written
    // once is all the memory this takes.
    struct chainCursor {
        jhashObject* entry;
        size_t place;
    };
    std::vector<chainCursor> cursors;
    size_t start = 0;
    for (int32_t b = 0; b < bucketCount_; ++b) {
        if (buckets_[b].head)
            cursors.push_back({buckets_[b].head, start});
        start += static_cast<size_t>(buckets_[b].length);
    }
    while (!cursors.empty()) {
        size_t kept = 0;
        for (const chainCursor& cursor : cursors) {
            entries[cursor.place] = as(cursor.entry);
            if (cursor.entry->next_)
                cursors[kept++] = {cursor.entry->next_, cursor.place + 1};
        }
        cursors.resize(kept);
    }
    return entries;
}
