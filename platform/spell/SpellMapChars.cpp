// The thesaurus's character conversion, table for table.
#include "platform/spell/Speller.h"

#include <array>

namespace {

using Table = std::array<unsigned char, 256>;

// The identity with five exchanged pairs.
const Table& SharedTable()
{
    // Built on the first call and shared from then on; the language decides only whether the table
    // is used, not which one.
    static const Table table = [] {
        Table t{};
        for (int i = 0; i < 256; ++i) t[static_cast<size_t>(i)] = static_cast<unsigned char>(i);
        constexpr unsigned char pairs[][2] = {{0x8C, 0xD7}, {0x9C, 0xF7}, {0x9F, 0xDD}, {0xA4, 0xA8}, {0xFD, 0xFF}};
        // Each pair is written both ways, so mapping a byte twice gives it back: 0x8C becomes 0xD7
        // and 0xD7 becomes 0x8C.
        for (const auto& pair : pairs) {
            t[pair[0]] = pair[1];
            t[pair[1]] = pair[0];
        }
        return t;
    }();
    return table;
}

// True for 0 to 19 except the five codes listed.
bool HasTable(uint8_t language)
{
    switch (language) {
        case 1:
        case 2:
        case 4:
        case 15:
        case 18: return false;
        default: return language <= 19;
    }
}

}  // namespace

int SpellMapChars(const unsigned char* source, int16_t length, unsigned char* destination, int /*kind*/,
                  uint8_t language)
{
    if (!HasTable(language)) return 8;
    const Table& table = SharedTable();
    int i = 0;
    // The length alone ends the copy, not a zero byte in the source. The destination needs length
    // + 1 bytes; with a negative length the loop is skipped and the terminator lands at index 0.
    for (; i < length; ++i) destination[i] = source[i] < 0x80 ? source[i] : table[source[i]];
    destination[i] = 0;
    return 0;
}
