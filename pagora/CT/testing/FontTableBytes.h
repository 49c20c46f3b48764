// Big-endian integers and table tags of OpenType and TrueType font files.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ct_testing::font_bytes {

inline uint16_t U16(const uint8_t* p)
{
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

inline int16_t S16(const uint8_t* p)
{
    return static_cast<int16_t>(U16(p));
}

inline uint32_t U32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

constexpr uint32_t Tag(const char (&name)[5])
{
    return (uint32_t(uint8_t(name[0])) << 24) | (uint32_t(uint8_t(name[1])) << 16) | (uint32_t(uint8_t(name[2])) << 8) |
           uint8_t(name[3]);
}

// The first of `count` entries, in order of their keys, whose key
// (keyAt(index)) is not below `key`; `count` when there is none.
template <typename KeyAt>
size_t LowerBound(size_t count, uint32_t key, KeyAt keyAt)
{
    size_t lo = 0, hi = count;
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (keyAt(mid) < key)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

}  // namespace ct_testing::font_bytes
