#include "foundation/jhashIndex.h"

#include "foundation/largeBlocks.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

constexpr size_t smallestSize = 8;

} // namespace

// A station of 100,000 objects has an index of 8 MB: its slots are asked
// for huge pages (largeBlocks.h).
jhashIndex::Slot* jhashIndex::newSlots(size_t count)
{
    size_t bytes = count * sizeof(Slot);
    void* p = allocateLargeBlock(bytes);
    std::memset(p, 0, bytes);
    return static_cast<Slot*>(p);
}

void jhashIndex::freeSlots::operator()(Slot* slots) const noexcept { std::free(slots); }

void jhashIndex::insert(jhashObject* entry, uint32_t hash, const gstrSlice& key)
{
    // At most half full keeps probe runs short even where the table hashes
    // of many keys coincide.
    if ((used_ + 1) * 2 > size())
        grow();
    Slot slot{entry, hash, longKey, {}};
    if (key.length() <= shortKey) {
        slot.keyLength = static_cast<uint8_t>(key.length());
        if (!key.isEmpty())
            std::memcpy(slot.key, key.data(), static_cast<size_t>(key.length()));
    }
    place(slot);
    ++used_;
}

void jhashIndex::place(const Slot& slot) noexcept
{
    size_t i = home(slot.hash);
    while (slots_[i].entry)
        i = following(i);
    slots_[i] = slot;
}

void jhashIndex::grow()
{
    size_t oldSize = size();
    size_t newSize = oldSize == 0 ? smallestSize : oldSize * 2;
    std::unique_ptr<Slot[], freeSlots> old(newSlots(newSize));
    old.swap(slots_);
    mask_ = newSize - 1;
    for (size_t i = 0; i < oldSize; ++i) {
        if (old[i].entry)
            place(old[i]);
    }
    // A big station's last outgrown slots serve the first sort of its list.
    freeOutgrownBlock(old.release(), oldSize * sizeof(Slot));
}

bool jhashIndex::holds(const jhashObject* entry, uint32_t hash) const noexcept
{
    if (used_ == 0)
        return false;
    for (size_t i = home(hash); slots_[i].entry; i = following(i)) {
        if (slots_[i].entry == entry)
            return true;
    }
    return false;
}

void jhashIndex::erase(const jhashObject* entry, uint32_t hash) noexcept
{
    if (used_ == 0)
        return;
    size_t hole = home(hash);
    while (slots_[hole].entry != entry) {
        if (!slots_[hole].entry)
            return;
        hole = following(hole);
    }
    // Shift back every following slot of the run that may sit in the hole:
    // one whose home is not cyclically after the hole.
    for (size_t i = following(hole); slots_[i].entry; i = following(i)) {
        size_t fromHome = (i - home(slots_[i].hash)) & mask_;
        size_t fromHole = (i - hole) & mask_;
        if (fromHome >= fromHole) {
            slots_[hole] = slots_[i];
            hole = i;
        }
    }
    slots_[hole] = Slot{};
    --used_;
}

void jhashIndex::clear() noexcept
{
    slots_.reset();
    mask_ = 0;
    used_ = 0;
}

void jhashIndex::swap(jhashIndex& other) noexcept
{
    slots_.swap(other.slots_);
    std::swap(mask_, other.mask_);
    std::swap(used_, other.used_);
}
