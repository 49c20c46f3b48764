// The art library file's shared checks: signature, type table, the record
// stream's place in a data block and the usability test.

#include "pagora/art/ArtLibraryFormat.h"

#include <cstring>

namespace artformat {
namespace {

struct TypeRow {
    const char* letters;
    int number;
};

// In the table's own order; there is no type 7.
constexpr TypeRow kTypeTable[] = {
    {"JUQ", 1},
    {"ZYQ", 2},
    {"QXV", 3},
    {"VYM", 4},
    {"QIW", 5},
    {"XOD", 6},
    {"YQJ", 12},
    {"JQX", 11},
    {"WQZ", 9},
    {"VUQ", 8},
    {"KQY", 10},
};

char Upper(unsigned char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : char(c);
}

}  // namespace

bool HasSignature(const unsigned char* header)
{
    static const char kSignature[] = "KORVANTE.";
    for (std::size_t i = 0; i < kSignatureSize; ++i)
        if (Upper(header[i]) != kSignature[i]) return false;
    return true;
}

int LibraryTypeOfLetters(const char* letters)
{
    for (const TypeRow& row : kTypeTable)
        if (std::strcmp(row.letters, letters) == 0) return row.number;
    return 0;
}

int LibraryType(const unsigned char* header)
{
    const void* dot = std::memchr(header, '.', kHeaderSize);
    if (!dot) return 0;
    std::size_t start = static_cast<const unsigned char*>(dot) - header + 1;
    const void* end = std::memchr(header + start, 0, kHeaderSize - start);
    if (!end) return 0;  // the letters run to the header's end: no C string
    return LibraryTypeOfLetters(reinterpret_cast<const char*>(header + start));
}

std::optional<RecordStreamPlace> LocateRecordStream(const unsigned char* block, std::size_t blockSize)
{
    if (blockSize < kBlockHeaderSize) return std::nullopt;
    int packing = block[kBlockPackingOffset];
    if (packing > kMaxPackingBits) return std::nullopt;
    std::uint64_t tableSize = ReadU32(block + kBlockTableSizeOffset);
    std::uint64_t skipSize = ReadU32(block + kBlockSkipSizeOffset);
    std::uint64_t start = kBlockHeaderSize + tableSize + skipSize;
    if (start > blockSize) return std::nullopt;
    RecordStreamPlace place;
    place.offset = static_cast<std::size_t>(start);
    place.storedSize = blockSize - place.offset;
    place.packing = packing;
    if (packing == 0) {
        place.unpackedSize = place.storedSize;
        return place;
    }
    // The table's items are 8 bytes; a size that is no multiple of 8 reads
    // its whole items only.
    std::uint64_t sum = 0;
    for (std::uint64_t item = 0; item + 8 <= tableSize; item += 8) sum += ReadU32(block + kBlockHeaderSize + item + 4);
    // Each group of eight items costs one flag byte and at most two bytes an
    // item, and gives at most 2^bits + 2 bytes an item: a claim beyond that
    // cannot be met by the packed bytes there are.
    std::uint64_t longest = (std::uint64_t(1) << packing) + 2;
    std::uint64_t most = (std::uint64_t(place.storedSize) + 16) / 17 * 8 * longest;
    if (sum > most || sum > kMaxUnpackedSize) return std::nullopt;
    place.unpackedSize = sum;
    return place;
}

bool IsUsable(int libraryType, const unsigned char* entry, const unsigned char* block, std::size_t blockSize)
{
    int kind = entry[kEntryKindOffset];
    if (libraryType == 1 && (kind == 3 || kind == 4)) return false;
    if (blockSize < kBlockHeaderSize) return false;
    if (ReadU32(block) == 0 || ReadU32(block + 4) == 0) return false;
    if (ReadS16(block + kBlockWidthOffset) == 0 || ReadS16(block + kBlockHeightOffset) == 0 ||
        ReadS16(block + kBlockRecordCountOffset) == 0)
        return false;
    if (block[kBlockPackingOffset] != 0 && ReadU32(block + kBlockTableSizeOffset) == 0) return false;
    return LocateRecordStream(block, blockSize).has_value();
}

}  // namespace artformat
