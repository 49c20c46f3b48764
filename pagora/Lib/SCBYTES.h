// Least-significant-byte-first integers in stored records, independent of
// the machine's own byte order.
#pragma once

#include <cstdint>

inline uint16_t scGetLE16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline uint32_t scGetLE32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
inline void scPutLE16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
inline void scPutLE32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// The read or write function of stored records: moves count bytes between
// the buffer and the application's file and answers how many it moved.
using scIOFunc = int32_t (*)(void* ctxPtr, void* buffer, int32_t count);

// Each raises eFileError when fewer bytes than asked were moved.
void SCReadBytes(void* ctxPtr, scIOFunc read, void* buffer, int32_t count);
void SCWriteBytes(void* ctxPtr, scIOFunc write, const void* buffer, int32_t count);
int32_t SCReadLong(void* ctxPtr, scIOFunc read);
void SCWriteLong(void* ctxPtr, scIOFunc write, int32_t value);
