// What the point-of-sale program and the receipt-print server say to each other over a
// conversation.
#include "platform/dde/ReceiptProtocol.h"

#include "platform/base/CodePage.h"
#include "platform/base/Text.h"

namespace {

constexpr int kNational = 19;

// The characters in code page 1250, in the order of the rows below.
constexpr unsigned char kCharacters1250[kNational] = {
    0x9A, 0x8A, 0xF0, 0xD0, 0xE8, 0xC8, 0xE6, 0xC6, 0x9E, 0x8E, 0xE4, 0xC4, 0xEB, 0xCB, 0xF6, 0xD6, 0xFC, 0xDC, 0xDF};

constexpr unsigned char kRows[kPrinterCodePages][kNational] = {
    {0x73, 0x53, 0x64, 0x44, 0x63, 0x43, 0x63, 0x43, 0x7A, 0x5A, 0x84, 0x8E, 0x89, 0x90, 0x94, 0x99, 0x81, 0x9A, 0xE1},
    {0x7B, 0x5B, 0x7C, 0x5C, 0x7E, 0x5E, 0x7D, 0x5D, 0x60, 0x40, 0x84, 0x8E, 0x89, 0x90, 0x94, 0x99, 0x81, 0x9A, 0xE1},
    {0xE7, 0xE6, 0xD0, 0xD1, 0x9F, 0xAC, 0x86, 0x8F, 0xA7, 0xA6, 0x84, 0x8E, 0x89, 0xD3, 0x94, 0x99, 0x81, 0x9A, 0xE1},
};

}  // namespace

std::string ItemOfSlot(int slot)
{
    return "Item" + std::to_string(slot);
}

int SlotOfItem(std::string_view item)
{
    if (item.size() == 5 && item.substr(0, 4) == "Item" && item[4] >= '1' && item[4] <= '8') return item[4] - '0';
    return 0;
}

std::string ToPrinterCodePage(std::string_view cp1250, int codePage)
{
    std::string out(cp1250);
    if (codePage < 0 || codePage >= kPrinterCodePages) return out;
    for (char& c : out)
        for (int k = 0; k < kNational; ++k)
            if (static_cast<unsigned char>(c) == kCharacters1250[k]) {
                c = char(kRows[codePage][k]);
                break;
            }
    return out;
}

std::string FromPrinterCodePage(std::string_view bytes, int codePage)
{
    std::string out;
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        unsigned char in1250 = byte;
        // Code page 0 writes plain letters for the Croatian ones: those read as themselves.
        if (codePage >= 0 && codePage < kPrinterCodePages && !(codePage == 0 && byte < 0x80))
            for (int k = 0; k < kNational; ++k)
                if (kRows[codePage][k] == byte) {
                    in1250 = kCharacters1250[k];
                    break;
                }
        out += Utf32ToUtf8(std::u32string(1, CodePageCharacter(in1250, CodePage::Cp1250)));
    }
    return out;
}
