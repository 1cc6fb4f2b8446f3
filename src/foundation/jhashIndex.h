#pragma once

#include "foundation/gstr.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class jhashObject;

// The lookup index a hash table keeps beside its chains. The chains keep the
// order in which entries are written out (bucket by bucket, insertion order
// within a bucket) and their few buckets never grow, so a station with many
// objects would search long chains; the index finds an entry by its full hash
// in a few probes instead. It decides no order: it is never walked.
//
// Open addressing with linear probing; a removal shifts the following slots
// back, so there are no tombstones and the index never degrades. A slot also
// holds a copy of a short key, so that a lookup compares it there and reads
// neither the entry nor its key: in a large table each of those is a cache
// miss of its own. A longer key is compared through the entry.
class jhashIndex {
public:
    jhashIndex() noexcept = default;
    jhashIndex(const jhashIndex&) = delete;
    jhashIndex& operator=(const jhashIndex&) = delete;

    // The first entry stored under the hash whose key equal(stored key, key)
    // accepts, or null. keyOf(entry) gives the key of an entry whose key was
    // too long to copy.
    template <class Equal, class KeyOf>
    jhashObject* find(uint32_t hash, const gstrSlice& key, Equal&& equal, KeyOf&& keyOf) const;

    // The key must stay the entry's key while the entry is indexed.
    void insert(jhashObject* entry, uint32_t hash, const gstrSlice& key);
    // Whether that very entry is stored under the hash. The entry is only
    // compared, never read, so it may be one that no longer exists.
    bool holds(const jhashObject* entry, uint32_t hash) const noexcept;
    // Takes out that very entry, stored under the hash; nothing when absent.
    void erase(const jhashObject* entry, uint32_t hash) noexcept;
    void clear() noexcept;
    void swap(jhashIndex& other) noexcept;
    // Starts fetching into the cache the slot where a lookup of the hash
    // begins: in a large table that lookup is a cache miss, which a caller
    // who knows the key early can overlap with its other work.
    void prefetch(uint32_t hash) const noexcept
    {
        if (slots_)
            __builtin_prefetch(&slots_[home(hash)]);
    }

private:
    static constexpr int shortKey = 19;
    static constexpr uint8_t longKey = 0xFF;

    // Two to a cache line.
    struct alignas(32) Slot {
        jhashObject* entry; // null: free
        uint32_t hash;
        uint8_t keyLength;  // longKey when the key is longer than shortKey
        char key[shortKey];
    };
    static_assert(sizeof(Slot) == 32);

    struct freeSlots {
        void operator()(Slot* slots) const noexcept;
    };

    // count empty slots.
    static Slot* newSlots(size_t count);
    size_t home(uint32_t hash) const noexcept;
    size_t following(size_t slot) const noexcept { return (slot + 1) & mask_; }
    size_t size() const noexcept { return slots_ ? mask_ + 1 : 0; }
    void grow();
    void place(const Slot& slot) noexcept;

    std::unique_ptr<Slot[], freeSlots> slots_; // a power of two of them, or none
    size_t mask_ = 0;
    size_t used_ = 0;
};

inline size_t jhashIndex::home(uint32_t hash) const noexcept
{
    // The table hashes are weak (rotate and XOR), so they are mixed before
    // they choose a slot.
    hash ^= hash >> 16;
    hash *= 0x85EBCA6Bu;
    hash ^= hash >> 13;
    hash *= 0xC2B2AE35u;
    hash ^= hash >> 16;
    return hash & mask_;
}

template <class Equal, class KeyOf>
jhashObject* jhashIndex::find(uint32_t hash, const gstrSlice& key, Equal&& equal, KeyOf&& keyOf) const
{
    if (used_ == 0)
        return nullptr;
    for (size_t i = home(hash); slots_[i].entry; i = following(i)) {
        const Slot& s = slots_[i];
        if (s.hash != hash)
            continue;
        if (s.keyLength == longKey ? equal(keyOf(s.entry), key) : equal(gstrSlice(s.key, s.keyLength), key))
            return s.entry;
    }
    return nullptr;
}
