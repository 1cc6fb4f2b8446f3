#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class gtitledObject;

// Objects to ask of every row of a long list whether they are among them.
// Most rows are not: a bit of a small table, chosen by the row's address,
// says so without a search of the objects, which only the few rows whose
// bit is set cost.
class objectPointerSet {
public:
    explicit objectPointerSet(const std::vector<gtitledObject*>& objects)
        : objects_(objects.begin(), objects.end())
    {
        std::sort(objects_.begin(), objects_.end(), std::less<>());
        // Thirty-two bits an object keep most rows' bits clear, and the
        // table small enough to stay at hand through the whole list.
        constexpr int leastShift = 10;
        constexpr int mostShift = 22;
        while (shift_ < mostShift && (size_t{1} << shift_) < 32 * objects.size())
            ++shift_;
        shift_ = std::max(shift_, leastShift);
        bits_.assign((size_t{1} << shift_) / 64, 0);
        for (const gtitledObject* object : objects) {
            size_t bit = bitOf(object);
            bits_[bit / 64] |= uint64_t{1} << (bit % 64);
        }
    }

    bool contains(const gtitledObject* object) const
    {
        size_t bit = bitOf(object);
        return (bits_[bit / 64] >> (bit % 64) & 1) != 0 &&
               std::binary_search(objects_.begin(), objects_.end(), object, std::less<>());
    }

private:
    size_t bitOf(const gtitledObject* object) const
    {
        auto address = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(object));
        return static_cast<size_t>(((address >> 4) * 0x9E3779B97F4A7C15ull) >> (64 - shift_));
    }

    std::vector<const gtitledObject*> objects_;
    std::vector<uint64_t> bits_;
    int shift_ = 0;
};
