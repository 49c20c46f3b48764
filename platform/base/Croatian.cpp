// Croatian casing and collation of UTF-8 text.
#include "platform/base/Croatian.h"

#include <array>
#include <cstdint>

#include "platform/base/Text.h"

namespace {

// --- casing ------------------------------------------------------------------

char32_t LowerOf(char32_t c)
{
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 0x20 : c;
    // U+00D7 is the multiplication sign in the middle of the capitals and has no lower case.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    if (c >= 0x100 && c <= 0x17F) {
        // These two capitals have their small letters outside the block, so they must be caught
        // before the pair rules below.
        if (c == 0x130) return 'i';
        if (c == 0x178) return 0xFF;
        // Capital and small letter are neighbours in this block, but which of them is odd changes
        // by range. Č (U+010C) is even and becomes U+010D; Ž (U+017D) is odd and becomes U+017E.
        // Code points in neither range, such as U+0138 and U+0149, stay as they are.
        const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        const bool evenUpper = (c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
        if (oddUpper && (c & 1)) return c + 1;
        if (evenUpper && !(c & 1)) return c + 1;
        return c;
    }
    // Each digraph has a capital, a title-case and a small form, so two code points lead to the
    // small one.
    if (c == 0x1C4 || c == 0x1C5) return 0x1C6;
    if (c == 0x1C7 || c == 0x1C8) return 0x1C9;
    if (c == 0x1CA || c == 0x1CB) return 0x1CC;
    if (c >= 0x218 && c <= 0x21B && !(c & 1)) return c + 1;
    if (c == 0x386) return 0x3AC;
    if (c >= 0x388 && c <= 0x38A) return c + 0x25;
    if (c == 0x38C) return 0x3CC;
    if (c == 0x38E || c == 0x38F) return c + 0x3F;
    // U+03A2 is unassigned; shifting it would wrongly give the final sigma, U+03C2.
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20;
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;
    return c;
}

// Not an exact inverse of LowerOf: ı, ſ and ς share their capitals with i, s and σ, so going up
// and down again turns them into those letters. Weight depends on this.
char32_t UpperOf(char32_t c)
{
    if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 0x20 : c;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x131) return 'I';
        if (c == 0x17F) return 'S';
        const bool evenLower = (c >= 0x13A && c <= 0x148) || (c >= 0x17A && c <= 0x17E);
        const bool oddLower = (c <= 0x12F) || (c >= 0x133 && c <= 0x137) || (c >= 0x14B && c <= 0x177);
        if (evenLower && !(c & 1)) return c - 1;
        if (oddLower && (c & 1)) return c - 1;
        return c;
    }
    if (c == 0x1C5 || c == 0x1C6) return 0x1C4;
    if (c == 0x1C8 || c == 0x1C9) return 0x1C7;
    if (c == 0x1CB || c == 0x1CC) return 0x1CA;
    if (c >= 0x219 && c <= 0x21B && (c & 1)) return c - 1;
    if (c == 0x3AC) return 0x386;
    if (c >= 0x3AD && c <= 0x3AF) return c - 0x25;
    if (c == 0x3CC) return 0x38C;
    if (c == 0x3CD || c == 0x3CE) return c - 0x3F;
    // Must come before the range below, which would turn the final sigma into the unassigned
    // U+03A2.
    if (c == 0x3C2) return 0x3A3;
    if (c >= 0x3B1 && c <= 0x3C9) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    return c;
}

template <typename Map>
std::string MapCase(std::string_view text, Map map)
{
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t c = 0;
        if (NextUtf8(text, pos, c))
            AppendUtf8(out, map(c));
        else
            out.push_back(static_cast<char>(c));
    }
    return out;
}

// --- collation weights ---------------------------------------------------------

constexpr std::uint32_t kInvalidByteBase = 0x110000;
// The bases lie far enough apart that the groups never overlap. Code points end at 0x10FFFF, an
// invalid byte adds at most 0xFF to its base, and the Latin slots span 30 * 32 = 960 values. The
// highest weight has to stay below 0x200000, because CroatianSortKey stores only 21 bits.
constexpr std::uint32_t kDigitBase = 0x111000;
constexpr std::uint32_t kLatinBase = 0x120000;
constexpr std::uint32_t kOtherScriptBase = 0x140000;
constexpr std::uint32_t kZhWeight = 0x1F0000;  // ž, the last of all

// Croatian order of the Latin letters before ž; č, ć, đ and š have slots of their own.
constexpr char32_t kSlots[] = {U'a', U'b', U'c', U'č', U'ć', U'd', U'đ', U'e', U'f', U'g',
                               U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o', U'p', U'q',
                               U'r', U's', U'š', U't', U'u', U'v', U'w', U'x', U'y', U'z'};

// Foreign letters (lower case) in their order after the base letter.
struct Variants {
    char32_t base;
    // Ends with a zero, which stops the search in Weight. A list may hold at most 31 letters, or
    // its weights would run into the next slot.
    const char32_t* letters;
};
constexpr Variants kVariants[] = {
    {U'a', U"àáâãäåæāăą"}, {U'c', U"çĉċ"},        {U'd', U"ďðǆ"}, {U'e', U"èéêëēĕėęě"}, {U'g', U"ĝğġģ"},
    {U'h', U"ĥħ"},         {U'i', U"ìíîïĩīĭįĳ"},  {U'j', U"ĵ"},   {U'k', U"ķĸ"},        {U'l', U"ĺļľŀłǉ"},
    {U'n', U"ñńņňŉŋǌ"},    {U'o', U"òóôõöøōŏőœ"}, {U'r', U"ŕŗř"}, {U's', U"śŝşșß"},     {U't', U"ţťŧțþ"},
    {U'u', U"ùúûüũūŭůűų"}, {U'w', U"ŵ"},          {U'y', U"ýÿŷ"}, {U'z', U"źż"},
};

std::uint32_t SlotWeight(char32_t letter, std::uint32_t sub)
{
    // Each slot is 32 wide: a is 0x120000, á, the second variant of a, is 0x120002, and b is
    // 0x120020. Position in kSlots alone sets the order, so moving a letter there changes stored
    // sort keys too.
    for (std::uint32_t i = 0; i < sizeof kSlots / sizeof kSlots[0]; ++i)
        if (kSlots[i] == letter) return kLatinBase + i * 32 + sub;
    return 0;  // not reached: every base letter has a slot
}

std::uint32_t Weight(char32_t c)
{
    // Through the capital, so that letters whose capital is shared (ſ and s,
    // ı and i, final ς and σ) compare equal, as their upper-cased forms do.
    c = LowerOf(UpperOf(c));
    if (c >= '0' && c <= '9') return kDigitBase + (c - '0');
    if (c == U'ž') return kZhWeight;
    if ((c >= 'a' && c <= 'z') || c == U'č' || c == U'ć' || c == U'đ' || c == U'š') return SlotWeight(c, 0);
    // ß (U+00DF) is the lowest letter in the variant lists, so anything below it can skip the
    // search.
    if (c >= 0xDF) {
        for (const Variants& v : kVariants)
            for (std::uint32_t i = 0; v.letters[i]; ++i)
                if (v.letters[i] == c) return SlotWeight(v.base, i + 1);
    }
    // c is already in lower case here, so only the small Greek and Cyrillic ranges need testing.
    if ((c >= 0x3AC && c <= 0x3CE) || c == 0x390 || (c >= 0x430 && c <= 0x45F)) return kOtherScriptBase + c;
    return c;
}

// Weights of the characters that nearly all texts consist of, computed once.
constexpr char32_t kTabulated = 0x250;
// Filled on the first call by Weight itself, so a tabulated character and one computed directly
// follow the same rules.
const std::array<std::uint32_t, kTabulated>& CommonWeights()
{
    static const auto table = [] {
        std::array<std::uint32_t, kTabulated> t{};
        for (char32_t c = 0; c < kTabulated; ++c) t[c] = Weight(c);
        return t;
    }();
    return table;
}

// The weight of the next character of text (advancing pos).
std::uint32_t NextWeight(std::string_view text, std::size_t& pos)
{
    const unsigned char lead = static_cast<unsigned char>(text[pos]);
    // ASCII is a character by itself and needs no decoding. The caller must make sure that pos is
    // inside the text.
    if (lead < 0x80) {
        ++pos;
        return CommonWeights()[lead];
    }
    char32_t c = 0;
    // c holds the invalid byte here, so bad bytes sort among themselves by value.
    if (!NextUtf8(text, pos, c)) return kInvalidByteBase + c;
    return c < kTabulated ? CommonWeights()[c] : Weight(c);
}

int Sign(long long v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

}  // namespace

char32_t CroatianUpperChar(char32_t c)
{
    return UpperOf(c);
}
char32_t CroatianLowerChar(char32_t c)
{
    return LowerOf(c);
}

std::string CroatianUpper(std::string_view utf8)
{
    return MapCase(utf8, UpperOf);
}
std::string CroatianLower(std::string_view utf8)
{
    return MapCase(utf8, LowerOf);
}

int CroatianCompareText(std::string_view a, std::string_view b)
{
    std::size_t pa = 0;
    std::size_t pb = 0;
    while (pa < a.size() && pb < b.size()) {
        const std::uint32_t wa = NextWeight(a, pa);
        const std::uint32_t wb = NextWeight(b, pb);
        if (wa != wb) return wa < wb ? -1 : 1;
    }
    // The loop ended without a difference, so the text with characters left is the greater: "a"
    // against "ab" gives 0 - 1 = -1. Both at their end gives 0.
    return Sign(static_cast<long long>(pa < a.size()) - static_cast<long long>(pb < b.size()));
}

int CroatianCompareStr(std::string_view a, std::string_view b)
{
    if (const int primary = CroatianCompareText(a, b)) return primary;
    // Same letters: the first difference in case decides, lower case first.
    std::size_t pa = 0;
    std::size_t pb = 0;
    // Equal weights mean that both texts have the same number of characters, so the two positions
    // move in step and end together.
    while (pa < a.size() && pb < b.size()) {
        char32_t ca = 0;
        char32_t cb = 0;
        NextUtf8(a, pa, ca);
        NextUtf8(b, pb, cb);
        // For "Ab" against "aB" the first pair decides: A is not lower case and a is, so the
        // result is 1 and the later b and B are never compared.
        if (ca == cb) continue;
        const bool lowerA = LowerOf(ca) == ca;
        const bool lowerB = LowerOf(cb) == cb;
        if (lowerA != lowerB) return lowerA ? -1 : 1;
        // Reached by letters of equal weight and equal case, such as s and ſ; the code point
        // separates them, so 0 is left for texts with the same characters.
        return ca < cb ? -1 : 1;
    }
    return 0;
}

std::string CroatianSortKey(std::string_view utf8)
{
    std::string key;
    key.reserve(utf8.size() * 3);
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::uint32_t w = NextWeight(utf8, pos);
        // The weight is split into three groups of 7 bits, highest first, so that comparing bytes
        // compares weights. The top bit keeps each byte at 0x80 or more: a (0x120000) becomes C8
        // 80 80 and b (0x120020) becomes C8 80 A0.
        key.push_back(static_cast<char>(0x80 | ((w >> 14) & 0x7F)));
        key.push_back(static_cast<char>(0x80 | ((w >> 7) & 0x7F)));
        key.push_back(static_cast<char>(0x80 | (w & 0x7F)));
    }
    return key;
}

std::string CroatianSortKeyStr(std::string_view utf8)
{
    std::string key = CroatianSortKey(utf8);
    // Lower than any byte of the first part, so a text that is a prefix of another sorts before it
    // and the case bytes count only when the first parts are equal.
    key.push_back('\0');
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t c = 0;
        NextUtf8(utf8, pos, c);
        // Case goes before the code point, as in CroatianCompareStr: a gives 00 00 00 61 and A
        // gives 01 00 00 41, so a comes first although its code is higher.
        key.push_back(LowerOf(c) == c ? '\0' : '\1');
        key.push_back(static_cast<char>((c >> 16) & 0xFF));
        key.push_back(static_cast<char>((c >> 8) & 0xFF));
        key.push_back(static_cast<char>(c & 0xFF));
    }
    return key;
}
