// Conversion between UTF-8 (the text in memory) and the 8-bit code pages of files made elsewhere.
#include "platform/base/CodePage.h"

#include <array>
#include <cstdio>
#include <unordered_map>

#include "platform/base/Errors.h"
#include "platform/base/Text.h"

namespace {

// Converts text between UTF-8 and three 8-bit code pages. One table per page gives the characters
// of the upper 128 bytes, and the reverse maps are built from those tables through
// CodePageCharacter, so both directions agree. Decoding looks up each byte in turn. Both encoders
// share Encode, which walks the text and hands a character without a byte to a callback; that
// callback either throws or supplies a substitute byte. The value here marks a byte the page
// leaves undefined.
constexpr char16_t kUndefined = 0xFFFF;
constexpr char16_t X = kUndefined;

// Characters of the bytes 0x80..0xFF; 0x00..0x7F are ASCII in all three.
constexpr std::array<char16_t, 128> kCp1250 = {
    0x20AC, X,      0x201A, X,      0x201E, 0x2026, 0x2020, 0x2021, X,      0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, X,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, X,      0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// Every position is filled here, so this page has no undefined bytes and a control character such
// as U+0081 cannot be encoded in it.
constexpr std::array<char16_t, 128> kCp852 = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x016F, 0x0107, 0x00E7, 0x0142, 0x00EB, 0x0150, 0x0151, 0x00EE,
    0x0179, 0x00C4, 0x0106, 0x00C9, 0x0139, 0x013A, 0x00F4, 0x00F6, 0x013D, 0x013E, 0x015A, 0x015B, 0x00D6,
    0x00DC, 0x0164, 0x0165, 0x0141, 0x00D7, 0x010D, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x0104, 0x0105, 0x017D,
    0x017E, 0x0118, 0x0119, 0x00AC, 0x017A, 0x010C, 0x015F, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x00C1, 0x00C2, 0x011A, 0x015E, 0x2563, 0x2551, 0x2557, 0x255D, 0x017B, 0x017C, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x0102, 0x0103, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x00A4, 0x0111, 0x0110, 0x010E, 0x00CB, 0x010F, 0x0147, 0x00CD, 0x00CE, 0x011B, 0x2518, 0x250C,
    0x2588, 0x2584, 0x0162, 0x016E, 0x2580, 0x00D3, 0x00DF, 0x00D4, 0x0143, 0x0144, 0x0148, 0x0160, 0x0161,
    0x0154, 0x00DA, 0x0155, 0x0170, 0x00FD, 0x00DD, 0x0163, 0x00B4, 0x00AD, 0x02DD, 0x02DB, 0x02C7, 0x02D8,
    0x00A7, 0x00F7, 0x00B8, 0x00B0, 0x00A8, 0x02D9, 0x0171, 0x0158, 0x0159, 0x25A0, 0x00A0,
};

// Only the first 32 entries differ from Latin-1, so just those are listed and the rest are
// computed at compile time: i = 32 gives U+00A0 and i = 127 gives U+00FF.
constexpr std::array<char16_t, 128> kCp1252 = [] {
    std::array<char16_t, 128> t{};
    constexpr char16_t high[32] = {
        0x20AC, X,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, X,      0x017D, X,      X,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, X,      0x017E, 0x0178,
    };
    for (int i = 0; i < 32; ++i) t[i] = high[i];
    for (int i = 32; i < 128; ++i) t[i] = static_cast<char16_t>(0x80 + i);  // 0xA0..0xFF are Latin-1
    return t;
}();

const std::array<char16_t, 128>& Table(CodePage codePage)
{
    switch (codePage) {
        case CodePage::Cp1250: return kCp1250;
        case CodePage::Cp852: return kCp852;
        case CodePage::Cp1252: break;
    }
    // Cp1252 leaves the switch by break, so this return serves it and also ends the function for a
    // value outside the enumeration.
    return kCp1252;
}

using Reverse = std::unordered_map<char32_t, unsigned char>;

const Reverse& ReverseTable(CodePage codePage)
{
    // Asking CodePageCharacter rather than the table gives undefined bytes an entry too: in 1250
    // byte 0x81 reads as U+0081, and U+0081 maps back to 0x81. ASCII is left out because
    // CodePageByte answers it before any lookup.
    static const auto build = [](CodePage cp) {
        Reverse r;
        for (int b = 0x80; b < 0x100; ++b)
            r.emplace(CodePageCharacter(static_cast<unsigned char>(b), cp), static_cast<unsigned char>(b));
        return r;
    };
    // All three maps are built on the first call, whichever page is asked for, and the references
    // returned stay valid until the program ends.
    static const Reverse r1250 = build(CodePage::Cp1250);
    static const Reverse r852 = build(CodePage::Cp852);
    static const Reverse r1252 = build(CodePage::Cp1252);
    switch (codePage) {
        case CodePage::Cp1250: return r1250;
        case CodePage::Cp852: return r852;
        case CodePage::Cp1252: break;
    }
    return r1252;
}

// The letter without its mark, for U+00C0..U+017F ('?' when there is none).
constexpr std::string_view kBaseLetters = "AAAAAA?CEEEEIIIIDNOOOOO?OUUUUY??aaaaaa?ceeeeiiiidnooooo?ouuuuy?y"
                                          "AaAaAaCcCcCcCcDdDdEeEeEeEeEe"
                                          "GgGgGgGgHhHhIiIiIiIiIi??JjKk?"
                                          "LlLlLlLlLlNnNnNn???"
                                          "OoOoOo??RrRrRrSsSsSsSsTtTtTt"
                                          "UuUuUuUuUuUuWwYyYZzZzZzs";

char Fallback(char32_t c)
{
    // The string must hold exactly one letter for each of the 192 code points, since the index is
    // the distance from U+00C0: č (U+010D) is entry 77, a 'c'. A letter added or dropped would
    // shift all that follow.
    if (c >= 0xC0 && c <= 0x17F) return kBaseLetters[c - 0xC0];
    switch (c) {
        // These substitutes are all ASCII, so the result is a valid byte in each of the pages
        // without another lookup.
        case 0x00A0: return ' ';
        case 0x2018:
        case 0x2019:
        case 0x201A:
        case 0x2039:
        case 0x203A: return '\'';
        case 0x201C:
        case 0x201D:
        case 0x201E:
        case 0x00AB:
        case 0x00BB: return '"';
        case 0x2013:
        case 0x2014:
        case 0x00AD: return '-';
        default: return '?';
    }
}

std::string Describe(char32_t c)
{
    std::string glyph;
    AppendUtf8(glyph, c);
    char code[16];
    // Pads to four digits, so č reads U+010D; longer code points keep all their digits and still
    // fit the buffer.
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    return "\"" + glyph + "\" (" + code + ")";
}

// onUnmappable receives the character and its position counted in characters from 1, while the
// error for bad UTF-8 counts bytes from 0. In "ač" for 1252 the č is reported at position 2.
template <typename OnUnmappable>
std::string Encode(std::string_view utf8, CodePage codePage, OnUnmappable onUnmappable)
{
    std::string out;
    // Each character takes at least one byte in UTF-8 and yields exactly one here, so the output
    // never outgrows this.
    out.reserve(utf8.size());
    std::size_t pos = 0;
    std::size_t index = 0;
    while (pos < utf8.size()) {
        const std::size_t at = pos;
        char32_t c = 0;
        ++index;
        if (!NextUtf8(utf8, pos, c)) throw EConvertError("Invalid UTF-8 text at byte " + std::to_string(at));
        unsigned char byte = 0;
        if (CodePageByte(c, codePage, byte))
            out.push_back(static_cast<char>(byte));
        else
            out.push_back(onUnmappable(c, index));
    }
    return out;
}

}  // namespace

char32_t CodePageCharacter(unsigned char byte, CodePage codePage)
{
    if (byte < 0x80) return byte;
    const char16_t c = Table(codePage)[byte - 0x80];
    // An undefined byte becomes the code point of the same number, which keeps the marker 0xFFFF
    // out of decoded text.
    return c == kUndefined ? char32_t{byte} : char32_t{c};
}

bool CodePageByte(char32_t character, CodePage codePage, unsigned char& byte)
{
    if (character < 0x80) {
        byte = static_cast<unsigned char>(character);
        return true;
    }
    const Reverse& reverse = ReverseTable(codePage);
    const auto it = reverse.find(character);
    // byte is left as it was when the character has no place, so callers must look at the return
    // value first.
    if (it == reverse.end()) return false;
    byte = it->second;
    return true;
}

const char* CodePageName(CodePage codePage)
{
    switch (codePage) {
        case CodePage::Cp1250: return "1250";
        case CodePage::Cp852: return "852";
        case CodePage::Cp1252: break;
    }
    return "1252";
}

std::string FromCodePage(std::string_view bytes, CodePage codePage)
{
    std::string out;
    // The extra quarter is only a guess that spares some growth; a single byte can need three in
    // UTF-8, as the euro sign does.
    out.reserve(bytes.size() + bytes.size() / 4);
    for (char b : bytes) AppendUtf8(out, CodePageCharacter(static_cast<unsigned char>(b), codePage));
    return out;
}

std::string ToCodePage(std::string_view utf8, CodePage codePage)
{
    // The lambda only throws, but Encode stores its result as a byte, so the return type has to be
    // spelled out.
    return Encode(utf8, codePage, [codePage](char32_t c, std::size_t index) -> char {
        throw EConvertError("The character " + Describe(c) + " at position " + std::to_string(index) +
                            " has no place in code page " + CodePageName(codePage));
    });
}

std::string ToCodePageReplacing(std::string_view utf8, CodePage codePage, char replacement, std::size_t* replacedCount)
{
    std::size_t replaced = 0;
    std::string out = Encode(utf8, codePage, [&](char32_t c, std::size_t) {
        ++replaced;
        const char fallback = Fallback(c);
        // A '?' from Fallback means that it found nothing. It cannot be confused with a real
        // question mark, which is ASCII and so never reaches this callback. For 1252, "€č" gives
        // byte 0x80 and then 'c', with a count of 1.
        return fallback == '?' ? replacement : fallback;
    });
    // Set only after the whole text is encoded, so invalid UTF-8 raises the error with the
    // caller's count untouched.
    if (replacedCount) *replacedCount = replaced;
    return out;
}
