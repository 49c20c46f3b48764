#pragma once
// The art library file's layout and the checks every reader of it shares: the
// 128-byte header, the 52-byte directory entries, the graphic data block with
// its block table, the type table, the usability test, and where a block's
// record stream lies. All numbers in the files are little-endian.
//
// Contract:
// - Nothing here trusts a count or size of the file: every function takes the
//   bytes it reads with their length and answers "no" (unusable, unknown,
//   nullopt) rather than read past them.
// - Sizes are computed in 64 bits, so no sum of 32-bit sizes wraps.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace artformat {

constexpr std::size_t kHeaderSize = 128;
constexpr std::size_t kEntrySize = 52;
constexpr std::size_t kImageDataOffset = kHeaderSize + kEntrySize;  // 180: a single-graphic image's block
constexpr std::size_t kBlockHeaderSize = 24;
constexpr std::size_t kNameSize = 32;

// Header fields.
constexpr std::size_t kSignatureSize = 9;  // "KORVANTE.", letter case ignored
constexpr std::size_t kDisplayNameOffset = 16;
constexpr std::size_t kCountOffset = 54;          // signed 16-bit
constexpr std::size_t kKeywordOffsetOffset = 76;  // unsigned 32-bit

// Directory entry fields.
constexpr std::size_t kEntryKeywordIdOffset = 32;
constexpr std::size_t kEntryDataSizeOffset = 36;
constexpr std::size_t kEntrySingleColourOffset = 46;
constexpr std::size_t kEntryKindOffset = 48;

// Data block fields.
constexpr std::size_t kBlockPackingOffset = 8;
constexpr std::size_t kBlockWidthOffset = 10;
constexpr std::size_t kBlockHeightOffset = 12;
constexpr std::size_t kBlockRecordCountOffset = 14;
constexpr std::size_t kBlockTableSizeOffset = 16;
constexpr std::size_t kBlockSkipSizeOffset = 20;

// Packing bytes from 1 to 8 are LZSS length bits; above 8 the window would
// shift by a negative amount, so such a block is unusable.
constexpr int kMaxPackingBits = 8;

// The largest record stream a graphic may unpack to. Clip art takes kilobytes;
// a block claiming more than this is refused rather than given the memory.
constexpr std::uint64_t kMaxUnpackedSize = std::uint64_t(64) << 20;

inline std::uint16_t ReadU16(const unsigned char* p)
{
    return std::uint16_t(p[0] | p[1] << 8);
}
inline std::int16_t ReadS16(const unsigned char* p)
{
    return std::int16_t(ReadU16(p));
}
inline std::uint32_t ReadU32(const unsigned char* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
inline void WriteU16(unsigned char* p, std::uint16_t v)
{
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
}
inline void WriteU32(unsigned char* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(v >> 8 * i);
}

// True when the header's first nine bytes read "KORVANTE." in any letter case.
bool HasSignature(const unsigned char* header);

// The library type number of the header's type letters: the C string after
// the header's first "." compared whole with the type table's letters (upper
// case, exactly); 0 when it matches none or runs to the header's end.
int LibraryType(const unsigned char* header);

// The type number of three type letters ("VYM" gives 4), 0 for none.
int LibraryTypeOfLetters(const char* letters);

// Where a data block's record stream lies and how long it is unpacked.
struct RecordStreamPlace {
    std::size_t offset = 0;          // from the block's start
    std::size_t storedSize = 0;      // bytes from there to the block's end
    int packing = 0;                 // 0 plain, else the LZSS length bits
    std::uint64_t unpackedSize = 0;  // plain: storedSize; packed: the block table's sum
};

// The record stream of a block of blockSize bytes, or nullopt when the block
// cannot hold its own header, block table and skipped area, its packing byte
// is above 8, or its block table claims more unpacked bytes than its packed
// bytes can possibly give or than kMaxUnpackedSize.
std::optional<RecordStreamPlace> LocateRecordStream(const unsigned char* block, std::size_t blockSize);

// The usability test: not usable when the library is of type 1 and the
// entry's kind is 3 or 4, when the block's words at 0 and 4, its width, height
// or record count are zero, when a packed block has an empty block table, or
// when the block does not hold what its header describes (LocateRecordStream).
bool IsUsable(int libraryType, const unsigned char* entry, const unsigned char* block, std::size_t blockSize);

}  // namespace artformat
