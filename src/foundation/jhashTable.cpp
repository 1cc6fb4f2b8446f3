/*
 * Keeps each entry in two structures at once: the doubly linked chain of its bucket, which fixes
 * the walk order, and index_, which answers lookups. link and unlink change both together with
 * count_. Keyed insertion hashes the key, looks for an equal one in the index and only then links.
 * The hash stored in the entry leads back to its bucket and index slot, so taking an entry out
 * needs no key.
 */
#include "foundation/jhashTable.h"

#include "foundation/gfault.h"

#include <algorithm>
#include <bit>
#include <new>
#include <utility>
#include <vector>

jhashTable::jhashTable(int32_t bucketCount) : bucketCount_(bucketCount)
{
    // bucketOf divides by this count, so zero must not get through.
    if (bucketCount < 1)
        throw gfault("bucket count not positive in jhashTable::jhashTable()");
}

jhashTable::~jhashTable()
{
    // Entries may outlive the table; a table_ left set would make their destructors unlink from
    // freed memory.
    detachAll();
}

void jhashTable::deleteAll()
{
    // Each entry leaves the table before it is deleted, so a destructor that
    // looks up or deletes another entry of this table finds it consistent.
    for (int32_t b = 0; buckets_ && b < bucketCount_; ++b) {
        // The head is read afresh each round, since a destructor may have changed the chain.
        while (jhashObject* entry = buckets_[b].head) {
            unlink(entry);
            delete entry;
        }
    }
}

void jhashTable::deleteAllInMemoryOrder()
{
    // The hash is copied beside the pointer because the entry may be gone when its turn comes.
    std::vector<std::pair<jhashObject*, uint32_t>> entries;
    try {
        // The only allocation: with room for count_ pairs, emplace_back never has to grow the
        // vector.
        entries.reserve(static_cast<size_t>(count_));
    } catch (const std::bad_alloc&) {
        deleteAll();
        return;
    }
    for (int32_t b = 0; buckets_ && b < bucketCount_; ++b) {
        for (jhashObject* e = buckets_[b].head; e; e = e->next_)
            entries.emplace_back(e, e->hash_);
    }
    std::sort(entries.begin(), entries.end());
    for (auto [entry, hash] : entries) {
        // One that a destructor deleted meanwhile is no longer indexed.
        if (!index_.holds(entry, hash))
            continue;
        unlink(entry);
        delete entry;
    }
    // And whatever a destructor added.
    deleteAll();
}

void jhashTable::transferFrom(jhashTable& other)
{
    // With equal counts every hash keeps its bucket, so whole chains can change hands.
    if (other.bucketCount_ != bucketCount_)
        throw gfault("Hash tables not the same size in jhashTable::transferFrom()");
    if (&other == this)
        return;
    detachAll();
    std::swap(buckets_, other.buckets_);
    std::swap(count_, other.count_);
    index_.swap(other.index_);
    for (int32_t b = 0; buckets_ && b < bucketCount_; ++b) {
        for (jhashObject* e = buckets_[b].head; e; e = e->next_)
            e->table_ = this;
    }
}

void jhashTable::link(jhashObject* entry, uint32_t hash, const gstrSlice& key)
{
    if (!buckets_)
        buckets_ = std::make_unique<Bucket[]>(static_cast<size_t>(bucketCount_));
    // Goes first: if growing the index throws, the chain and the entry are still untouched.
    index_.insert(entry, hash, key);
    Bucket& bucket = buckets_[bucketOf(hash)];
    entry->next_ = nullptr;
    entry->prev_ = bucket.tail;
    entry->table_ = this;
    entry->hash_ = hash;
    if (bucket.tail)
        bucket.tail->next_ = entry;
    else
        bucket.head = entry;
    bucket.tail = entry;
    ++bucket.length;
    ++count_;
}

bool jhashTable::walksBefore(const jhashObject& a, const jhashObject& b) const noexcept
{
    int32_t bucketA = bucketOf(a.hash_);
    int32_t bucketB = bucketOf(b.hash_);
    if (bucketA != bucketB)
        return bucketA < bucketB;
    // Starts after a, so an entry is not before itself; the cost is at most the rest of a's chain.
    for (const jhashObject* e = a.next_; e; e = e->next_) {
        if (e == &b)
            return true;
    }
    return false;
}

void jhashTable::unlink(jhashObject* entry) noexcept
{
    Bucket& bucket = buckets_[bucketOf(entry->hash_)];
    if (entry->prev_)
        entry->prev_->next_ = entry->next_;
    else
        bucket.head = entry->next_;
    if (entry->next_)
        entry->next_->prev_ = entry->prev_;
    else
        bucket.tail = entry->prev_;
    --bucket.length;
    index_.erase(entry, entry->hash_);
    entry->next_ = nullptr;
    entry->prev_ = nullptr;
    entry->table_ = nullptr;
    --count_;
}

void jhashTable::moveToChainEnd(jhashObject* entry) noexcept
{
    Bucket& bucket = buckets_[bucketOf(entry->hash_)];
    if (bucket.tail == entry)
        return;
    if (entry->prev_)
        entry->prev_->next_ = entry->next_;
    else
        bucket.head = entry->next_;
    // The entry is not the tail, so next_ is not null. Moving A in A, B, C makes B the head and
    // leaves B, C, A.
    entry->next_->prev_ = entry->prev_;
    entry->prev_ = bucket.tail;
    entry->next_ = nullptr;
    bucket.tail->next_ = entry;
    bucket.tail = entry;
}

void jhashTable::detachAll() noexcept
{
    for (int32_t b = 0; buckets_ && b < bucketCount_; ++b) {
        jhashObject* e = buckets_[b].head;
        while (e) {
            // Read before the link is cleared, or the rest of the chain would be lost.
            jhashObject* next = e->next_;
            e->next_ = nullptr;
            e->prev_ = nullptr;
            e->table_ = nullptr;
            e = next;
        }
        buckets_[b] = {};
    }
    index_.clear();
    count_ = 0;
}

jhashKeyedObject* jhashImplementedTable::find(const gstrSlice& key) const
{
    return findHashed(key, hashKey(key));
}

jhashKeyedObject* jhashImplementedTable::findHashed(const gstrSlice& key, uint32_t hash) const
{
    jhashObject* found = index_.find(
        hash, key, [this](const gstrSlice& a, const gstrSlice& b) { return keysEqual(a, b) != 0; },
        [](jhashObject* entry) { return static_cast<jhashKeyedObject*>(entry)->getKey(); });
    // The cast relies on every indexed entry being a jhashKeyedObject.
    return static_cast<jhashKeyedObject*>(found);
}

int jhashImplementedTable::insert(jhashKeyedObject* entry)
{
    if (tableOf(entry) == this)
        return 0;
    if (tableOf(entry))
        throw gfault("object already in a table in jhashImplementedTable::insert()");
    gstrSlice key = entry->getKey();
    uint32_t hash = hashKey(key);
    // The hash is worked out once and serves both this lookup and the link.
    if (findHashed(key, hash))
        return 0;
    link(entry, hash, key);
    return 1;
}

void jhashImplementedTable::remove(jhashKeyedObject* entry)
{
    if (tableOf(entry) == this) {
        unlink(entry);
        return;
    }
    // Both cases throw; whether the key's bucket has a chain only picks the message.
    if (!getBucket(bucketOf(hashKey(entry->getKey()))))
        throw gfault("empty table in jhashImplementedTable::remove()");
    throw gfault("not in the table in jhashImplementedTable::remove()");
}

uint32_t jhashStringTable::hashText(const gstrSlice& key) noexcept
{
    uint32_t h = 0x0AAAAAAAu;
    // For "A", 0x0AAAAAAA rotates to 0x55555541, and XOR 0x41 gives 0x55555500. A byte from 0x80
    // up also flips the upper 24 bits.
    for (int32_t i = 0; i < key.length(); ++i)
        h = std::rotl(h, 5) ^ static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(key[i])));
    return h;
}

uint32_t jhashNoCaseStringTable::hashText(const gstrSlice& key) noexcept
{
    uint32_t h = 0xAAAAAAAAu;
    // The mask drops bit 0x20, so "a" (0x61) and "A" (0x41) both give 0x55555514. It also makes
    // "{" and "[" hash alike; keysEqual has the last word.
    for (int32_t i = 0; i < key.length(); ++i)
        h = std::rotl(h, 5) ^ (static_cast<uint32_t>(static_cast<unsigned char>(key[i])) & 0x5Fu);
    return h;
}
