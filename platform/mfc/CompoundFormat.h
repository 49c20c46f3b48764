/*
 * Gives the reader and writer one set of sizes, sector markers and byte offsets, so that both
 * agree on where each field lies. The header offsets count from the start of the file, the entry
 * offsets from the start of a directory entry. The Get and Put helpers move integers between such
 * a place in a raw buffer and a variable. They use the host's byte order, which matches the
 * little-endian format on little-endian machines, and check no bounds.
 */
#pragma once
// Layout constants of the compound file format, shared by its reader and writer.

#include <cstdint>
#include <cstring>

namespace compound {

constexpr std::uint8_t signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr std::size_t headerSize = 512;
// These entries fill the header exactly: offDifat is 76, and 76 + 109 * 4 = 512.
constexpr std::size_t headerDifatCount = 109;
constexpr std::size_t dirEntrySize = 128;
// With a closing zero this makes 32 units or 64 bytes, exactly the room before entNameLength.
constexpr std::size_t maxNameUnits = 31;
// The limit itself is excluded: 4095 bytes go to the mini stream, 4096 to regular sectors.
constexpr std::uint32_t miniStreamCutoff = 4096;
constexpr std::uint32_t miniSectorSize = 64;

// Special sector numbers in the FAT and in chain starts.
constexpr std::uint32_t maxRegularSector = 0xFFFFFFFA;
constexpr std::uint32_t difatSector = 0xFFFFFFFC;
constexpr std::uint32_t fatSector = 0xFFFFFFFD;
constexpr std::uint32_t endOfChain = 0xFFFFFFFE;
constexpr std::uint32_t freeSector = 0xFFFFFFFF;
// Same value as freeSector, but used for links between directory entries, not for sectors.
constexpr std::uint32_t noStream = 0xFFFFFFFF;  // directory links

// Directory entry types and colours.
constexpr std::uint8_t typeUnused = 0;
constexpr std::uint8_t typeStorage = 1;
constexpr std::uint8_t typeStream = 2;
constexpr std::uint8_t typeRoot = 5;
constexpr std::uint8_t colorRed = 0;
constexpr std::uint8_t colorBlack = 1;

// Header field offsets.
constexpr std::size_t offMinorVersion = 0x18;
constexpr std::size_t offMajorVersion = 0x1A;
constexpr std::size_t offByteOrder = 0x1C;
// Sector sizes are stored as powers of two: 9 stands for 512 bytes.
constexpr std::size_t offSectorShift = 0x1E;
constexpr std::size_t offMiniSectorShift = 0x20;
constexpr std::size_t offDirSectorCount = 0x28;
constexpr std::size_t offFatSectorCount = 0x2C;
constexpr std::size_t offFirstDirSector = 0x30;
constexpr std::size_t offMiniCutoff = 0x38;
constexpr std::size_t offFirstMiniFat = 0x3C;
constexpr std::size_t offMiniFatCount = 0x40;
constexpr std::size_t offFirstDifat = 0x44;
constexpr std::size_t offDifatCount = 0x48;
constexpr std::size_t offDifat = 0x4C;

// Directory entry field offsets.
constexpr std::size_t entNameLength = 0x40;
constexpr std::size_t entType = 0x42;
constexpr std::size_t entColor = 0x43;
constexpr std::size_t entLeft = 0x44;
constexpr std::size_t entRight = 0x48;
constexpr std::size_t entChild = 0x4C;
constexpr std::size_t entClsid = 0x50;
constexpr std::size_t entStateBits = 0x60;
constexpr std::size_t entCreated = 0x64;
constexpr std::size_t entModified = 0x6C;
constexpr std::size_t entStart = 0x74;
// Eight bytes from here end the entry at 128, which is dirEntrySize.
constexpr std::size_t entSize = 0x78;

// Copying with memcpy lets p have any alignment, which a cast to an integer pointer would not.
inline std::uint16_t Get16(const char* p)
{
    std::uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}
inline std::uint32_t Get32(const char* p)
{
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline std::uint64_t Get64(const char* p)
{
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}
inline void Put16(char* p, std::uint16_t v)
{
    std::memcpy(p, &v, 2);
}
inline void Put32(char* p, std::uint32_t v)
{
    std::memcpy(p, &v, 4);
}
inline void Put64(char* p, std::uint64_t v)
{
    std::memcpy(p, &v, 8);
}

}  // namespace compound
