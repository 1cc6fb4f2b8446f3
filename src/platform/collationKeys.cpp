#include "platform/collationKeys.h"

#include "foundation/largeBlocks.h"
#include "foundation/numberSort.h"
#include "foundation/textEncodings.h"
#include "platform/icuCollator.h"
#include "platform/memoryOrder.h"
#include "platform/nextBlocksSort.h"

#include <QLocale>

#include <unicode/ucol.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace {

// A text's key: its first sixteen bytes as two numbers whose order is
// theirs (zeros past the key's end, a byte no key holds before it), where
// the rest lies in the block (in units of eight bytes; zero: the head holds
// it all, a unit no rest starts at), and the text's position. Keys of
// texts that start alike, as the tags of a station do, mostly differ
// within the head.
struct placedKey {
    static constexpr size_t headBytes = 16;

    uint64_t high;
    uint64_t low;
    uint32_t rest;
    uint32_t position;
};

// The rests of the keys past their heads, each closed by ICU's zero and
// starting on a unit of eight bytes, in one block that grows in place: a
// block of this size is mapped memory, which the system moves without a
// copy. The first unit holds none.
class keyBlock {
public:
    static constexpr size_t unit = 8;

    explicit keyBlock(size_t expected) { grow(std::max<size_t>(expected, 1024)); }
    ~keyBlock() { std::free(bytes_); }
    keyBlock(const keyBlock&) = delete;
    keyBlock& operator=(const keyBlock&) = delete;

    // Room for at least room bytes at the end.
    uint8_t* end(size_t room)
    {
        if (used_ + room > size_)
            grow(std::max(size_ + size_ / 2, used_ + room));
        return bytes_ + used_;
    }
    size_t left() const { return size_ - used_; }
    // The bytes at the end, a key made there, are kept; where they start.
    uint32_t keep(size_t count)
    {
        size_t at = used_ / unit;
        if (at > UINT32_MAX)
            throw std::length_error("collation keys past their block");
        used_ += (count + unit - 1) / unit * unit;
        return static_cast<uint32_t>(at);
    }
    const uint8_t* at(uint32_t rest) const { return bytes_ + size_t{rest} * unit; }

private:
    void grow(size_t size)
    {
        auto* bytes = static_cast<uint8_t*>(std::realloc(bytes_, size));
        if (!bytes)
            throw std::bad_alloc();
        bytes_ = bytes;
        size_ = size;
    }

    uint8_t* bytes_ = nullptr;
    size_t size_ = 0;
    size_t used_ = unit;
};

// A model text as the UTF-16 text ICU reads, in the caller's memory where
// it is short.
class icuText {
public:
    explicit icuText(const gstrSlice& text)
    {
        auto length = static_cast<size_t>(text.length());
        UChar* chars = own_;
        if (length > std::size(own_)) {
            long_.resize(length);
            chars = long_.data();
        }
        const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
        for (size_t i = 0; i < length; ++i)
            chars[i] = windows1252ToUnicode(bytes[i]);
        chars_ = chars;
        length_ = static_cast<int32_t>(length);
    }

    const UChar* chars() const { return chars_; }
    int32_t length() const { return length_; }

private:
    UChar own_[256];
    std::vector<UChar> long_;
    const UChar* chars_;
    int32_t length_;
};

// Made of the key at bytes, of length bytes and ICU's zero after them; the
// rest goes into the block where it starts, a room ICU asked for that the
// key took at the block's end.
placedKey placed(const uint8_t* bytes, size_t length, uint32_t position, keyBlock& block)
{
    constexpr size_t head = placedKey::headBytes;
    uint64_t high = 0;
    uint64_t low = 0;
    for (size_t i = 0; i < head / 2; ++i)
        high = (high << 8) | (i < length ? bytes[i] : 0u);
    for (size_t i = head / 2; i < head; ++i)
        low = (low << 8) | (i < length ? bytes[i] : 0u);
    uint32_t rest = 0;
    if (length > head) {
        // The key was made at the block's end: its rest moves down over
        // its head.
        auto* end = const_cast<uint8_t*>(bytes);
        std::memmove(end, bytes + head, length + 1 - head);
        rest = block.keep(length + 1 - head);
    }
    return {high, low, rest, position};
}

// Sixteen bytes of a key's rest from place on, the first the most
// significant, 0 from ICU's closing zero on; 0 for a key without a rest.
// The rest takes whole units of eight bytes, its zero among them, so that
// no read passes its last one.
unsigned __int128 restBytesAt(const uint8_t* rest, int32_t place)
{
    unsigned __int128 bytes = 0;
    if (!rest)
        return bytes;
    for (int32_t i = 0; i < 16; ++i) {
        uint8_t byte = rest[place + i];
        if (byte == 0)
            return bytes << (8 * (16 - i));
        bytes = (bytes << 8) | byte;
    }
    return bytes;
}

// Rests whose blocks are all equal, which nextBlocksSort asks of: the
// same keys.
struct restsAlike {
    static bool same(const uint8_t*, const uint8_t*) { return true; }
    static uint32_t hash(const uint8_t*) { return 0; }
};

bool sameKey(const placedKey& a, const placedKey& b, const keyBlock& block)
{
    if (a.high != b.high || a.low != b.low)
        return false;
    if (a.rest == b.rest)
        return true;
    return a.rest != 0 && b.rest != 0 &&
           std::strcmp(reinterpret_cast<const char*>(block.at(a.rest)), reinterpret_cast<const char*>(block.at(b.rest))) == 0;
}

// The keys by their heads, and those alike in their heads by their rests,
// sixteen bytes at a time (nextBlocksSort): a text whose head holds it all
// goes before those it starts, and equal keys keep the order of their
// positions.
void sortKeys(placedKey* begin, placedKey* end, const keyBlock& block)
{
    auto head = [](const placedKey& k) { return (static_cast<unsigned __int128>(k.high) << 64) | k.low; };
    numberSort::sort(begin, end, head);
    nextBlocksSort<placedKey, const uint8_t*> byRests;
    auto restOf = [&block](const placedKey& k) { return k.rest == 0 ? nullptr : block.at(k.rest); };
    for (placedKey* from = begin; from != end;) {
        placedKey* to = std::find_if(from + 1, end, [&](const placedKey& k) { return head(k) != head(*from); });
        if (to - from > 1)
            byRests.sort<1>(
                from, to, 0, restOf, [&](const placedKey& k, int) { __builtin_prefetch(restOf(k)); },
                [](const placedKey&, const uint8_t* rest, int32_t place) { return restBytesAt(rest, place); },
                [](const placedKey&, const placedKey&, const uint8_t*, const uint8_t*) { return 0; },
                [](const placedKey& k) { return k.position; }, restsAlike{}, nullptr, 0);
        from = to;
    }
}

} // namespace

std::unique_ptr<collationKeys> collationKeys::of(const QLocale& locale)
{
    icuCollator collator = openIcuCollator(locale);
    if (!collator)
        return nullptr;
    return std::unique_ptr<collationKeys>(new collationKeys(collator.release()));
}

collationKeys::~collationKeys() { ucol_close(collator_); }

std::vector<uint32_t> collationKeys::sorted(std::vector<uint32_t> positions,
                                            const std::function<gstrSlice(size_t)>& textAt,
                                            const heldTexts* held, std::vector<bool>* sameKeys) const
{
    // Keys of these languages' letters take a few bytes a character; most
    // texts of a station are a few words.
    constexpr size_t expectedRest = 40;
    std::vector<placedKey, largeBlockAllocator<placedKey>> keys(positions.size());
    keyBlock block(positions.size() * expectedRest);
    auto keyOf = [&](size_t k, uint32_t position, const gstrSlice& text) {
        // QCollator puts the empty text before every other, even one whose
        // characters the collation passes over (a soft hyphen) and whose
        // key is the empty text's: its key is empty.
        if (text.isEmpty()) {
            keys[k] = {0, 0, 0, position};
            return;
        }
        icuText chars(text);
        size_t room = std::max(block.left(), 64 + 8 * static_cast<size_t>(chars.length()));
        uint8_t* bytes = block.end(room);
        room = std::min<size_t>(block.left(), INT32_MAX);
        auto made = static_cast<size_t>(
            ucol_getSortKey(collator_, chars.chars(), chars.length(), bytes, static_cast<int32_t>(room)));
        if (made > room) {
            bytes = block.end(made);
            made = static_cast<size_t>(
                ucol_getSortKey(collator_, chars.chars(), chars.length(), bytes, static_cast<int32_t>(made)));
        }
        keys[k] = placed(bytes, made > 0 ? made - 1 : 0, position, block);
    };
    auto prefetched = [](const gstrSlice& text) {
        __builtin_prefetch(text.data());
        return text;
    };
    if (held) {
        visitInMemoryOrder(
            positions.size(), [&](size_t k) { return held->holders[positions[k]]; },
            [&](const void* holder) { return prefetched(held->textOf(holder)); },
            [&](size_t k, uint32_t at, const gstrSlice& text) { keyOf(k, positions[at], text); });
    } else {
        visitReadingAhead(positions, std::span<const void* const>{},
                          [&](uint32_t position) { return prefetched(textAt(position)); }, keyOf);
    }
    sortKeys(keys.data(), keys.data() + keys.size(), block);
    for (size_t k = 0; k < keys.size(); ++k)
        positions[k] = keys[k].position;
    if (sameKeys) {
        sameKeys->assign(keys.size(), false);
        for (size_t k = 1; k < keys.size(); ++k)
            (*sameKeys)[k] = sameKey(keys[k - 1], keys[k], block);
    }
    return positions;
}
