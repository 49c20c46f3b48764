// String helpers with the names the programs use.
#include "platform/base/Text.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/base/Croatian.h"
#include "platform/base/Errors.h"

// Converts text between UTF-8, UTF-32 and UTF-16 and builds the trimming, slicing, searching,
// replacing and comparing helpers on that. NextUtf8 does the decoding and AppendUtf8 the encoding
// for the rest. NextUtf8 reads the byte at pos unchecked, so callers loop while pos is below the
// size; it moves pos by at least one even on bad input, so those loops end. Strict callers turn
// its false into an exception or a false result, while the counting ones take the bad byte as one
// character. The Ansi functions pass straight on to the Croatian rules, and no state is kept
// between calls.
bool NextUtf8(std::string_view text, std::size_t& pos, char32_t& codePoint)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        ++pos;
        return true;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        // 0xC0 and 0xC1 could begin only overlong forms of ASCII, so they match no branch, keep
        // length 0 and fail below.
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    }
    // The size test comes first so that byte() cannot read past the end when the last sequence is
    // cut short.
    bool valid = length != 0 && pos + length <= text.size();
    for (std::size_t i = 1; valid && i < length; ++i) {
        const unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80) valid = false;
        value = (value << 6) | (next & 0x3F);
    }
    // The bit pattern alone is not enough: E0 80 80 decodes to 0, below the three-byte minimum
    // 0x800, and ED A0 80 decodes to the surrogate 0xD800.
    if (valid && (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))) valid = false;
    if (!valid) {
        // Just one byte is consumed, so decoding resumes at the next byte, which may begin a valid
        // character.
        codePoint = lead;
        ++pos;
        return false;
    }
    codePoint = value;
    pos += length;
    return true;
}

bool IsValidUtf8(std::string_view text)
{
    std::size_t pos = 0;
    char32_t c = 0;
    while (pos < text.size())
        if (!NextUtf8(text, pos, c)) return false;
    return true;
}

std::u32string Utf8ToUtf32(std::string_view utf8)
{
    std::u32string out;
    // A character takes at least one byte, so the byte count is enough room.
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        // A failed NextUtf8 has already moved pos, so the start is kept for the message.
        const std::size_t at = pos;
        char32_t c = 0;
        if (!NextUtf8(utf8, pos, c)) throw EConvertError("Invalid UTF-8 text at byte " + std::to_string(at));
        out.push_back(c);
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        throw EConvertError("Not a Unicode character: " + std::to_string(static_cast<unsigned long>(c)));
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        // U+20AC, for example, becomes E2 82 AC: the top 4 bits, then two groups of 6.
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string Utf32ToUtf8(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) AppendUtf8(out, c);
    return out;
}

std::size_t CharCount(std::string_view utf8)
{
    std::size_t count = 0;
    std::size_t pos = 0;
    char32_t c = 0;
    while (pos < utf8.size()) {
        NextUtf8(utf8, pos, c);
        ++count;
    }
    return count;
}

namespace {

bool IsTrimmed(char c)
{
    // Without the cast, a platform with signed char would see bytes from 0x80 up as negative and
    // trim away parts of letters.
    return static_cast<unsigned char>(c) <= ' ';
}

// Byte offset of the character with the 0-based number index (size() past the end).
std::size_t ByteOffset(std::string_view text, std::size_t index)
{
    std::size_t pos = 0;
    char32_t c = 0;
    for (std::size_t i = 0; i < index && pos < text.size(); ++i) NextUtf8(text, pos, c);
    return pos;
}

}  // namespace

std::string TrimLeft(std::string_view text)
{
    std::size_t start = 0;
    while (start < text.size() && IsTrimmed(text[start])) ++start;
    return std::string(text.substr(start));
}

std::string TrimRight(std::string_view text)
{
    std::size_t end = text.size();
    while (end > 0 && IsTrimmed(text[end - 1])) --end;
    return std::string(text.substr(0, end));
}

std::string Trim(std::string_view text)
{
    return TrimLeft(TrimRight(text));
}

std::string Copy(std::string_view text, int index, int count)
{
    if (count <= 0) return {};
    // The index is raised to 1 before the subtraction, as a negative value would wrap to a huge
    // size_t. Copy("Čakovec", 2, 3) skips the two bytes of Č, so first is 2, last is 5 and the
    // result is "ako".
    const std::size_t first = ByteOffset(text, static_cast<std::size_t>(std::max(index, 1) - 1));
    const std::size_t last = first + ByteOffset(text.substr(first), static_cast<std::size_t>(count));
    return std::string(text.substr(first, last - first));
}

int Pos(std::string_view sub, std::string_view text)
{
    if (sub.empty()) return 0;
    const std::size_t at = text.find(sub);
    if (at == std::string_view::npos) return 0;
    // The search runs on bytes and the hit is then counted in characters: in "Čakovec" the k lies
    // at byte 3, after 2 characters, so the answer is 3.
    return static_cast<int>(CharCount(text.substr(0, at))) + 1;
}

std::string StringOfChar(char ch, int count)
{
    // A negative count would turn into an enormous size in the cast.
    return std::string(static_cast<std::size_t>(std::max(count, 0)), ch);
}

std::string StringOfChar(char32_t ch, int count)
{
    std::string one;
    // An invalid ch raises here even when count is zero or less.
    AppendUtf8(one, ch);
    std::string out;
    for (int i = 0; i < count; ++i) out += one;
    return out;
}

std::string StringReplace(std::string_view text, std::string_view oldPattern, std::string_view newPattern,
                          unsigned flags)
{
    // An empty needle would match everywhere without moving on, and rfReplaceAll would loop
    // forever.
    if (oldPattern.empty()) return std::string(text);
    // Case-insensitive search works on per-character folded copies, keeping
    // the byte offset where each character starts in the original.
    std::string haystack;
    std::vector<std::size_t> origin;  // byte offset in text of each byte of haystack
    std::string needle;
    // Folded through the capital, as the Croatian comparison does (ı = i, ſ = s).
    const auto fold = [](std::string_view in, std::string& out, std::vector<std::size_t>* starts) {
        std::size_t pos = 0;
        while (pos < in.size()) {
            const std::size_t at = pos;
            char32_t c = 0;
            if (NextUtf8(in, pos, c))
                AppendUtf8(out, CroatianLowerChar(CroatianUpperChar(c)));
            else
                out.push_back(static_cast<char>(c));
            // Folding can change a character's byte length (the two-byte ı becomes the one-byte
            // i), so each byte it added to out gets the character's start in the source. Hits can
            // then be cut from the original text, with its case kept.
            if (starts) starts->resize(out.size(), at);
        }
    };
    if (flags & rfIgnoreCase) {
        fold(text, haystack, &origin);
        fold(oldPattern, needle, nullptr);
    } else {
        haystack.assign(text);
        needle.assign(oldPattern);
    }
    origin.push_back(text.size());
    const auto original = [&](std::size_t haystackOffset) {
        return (flags & rfIgnoreCase) ? (haystackOffset < haystack.size() ? origin[haystackOffset] : text.size())
                                      : haystackOffset;
    };

    std::string out;
    std::size_t from = 0;  // in haystack
    while (true) {
        const std::size_t hit = haystack.find(needle, from);
        if (hit == std::string::npos) break;
        out.append(text.substr(original(from), original(hit) - original(from)));
        out.append(newPattern);
        // The search goes on behind the hit and never looks at inserted text: replacing every "a"
        // in "aba" with "aa" gives "aabaa" and stops.
        from = hit + needle.size();
        if (!(flags & rfReplaceAll)) break;
    }
    out.append(text.substr(original(from)));
    return out;
}

std::string UpperCase(std::string_view text)
{
    // Working byte by byte is enough, since the bytes of multi-byte characters are all 0x80 or
    // above and fall outside a..z.
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string LowerCase(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

int CompareStr(std::string_view a, std::string_view b)
{
    const int r = a.compare(b);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CompareText(std::string_view a, std::string_view b)
{
    // Folding to capitals decides where the signs between Z and a sort: '_' (95) comes after 'B'
    // (66), so "ab" is less than "a_".
    return CompareStr(UpperCase(a), UpperCase(b));
}

bool SameText(std::string_view a, std::string_view b)
{
    return CompareText(a, b) == 0;
}

std::string AnsiUpperCase(std::string_view text)
{
    return CroatianUpper(text);
}
std::string AnsiLowerCase(std::string_view text)
{
    return CroatianLower(text);
}
int AnsiCompareText(std::string_view a, std::string_view b)
{
    return CroatianCompareText(a, b);
}
int AnsiCompareStr(std::string_view a, std::string_view b)
{
    return CroatianCompareStr(a, b);
}
bool AnsiSameText(std::string_view a, std::string_view b)
{
    return CroatianCompareText(a, b) == 0;
}

std::u16string Utf8ToUtf16(std::string_view utf8)
{
    std::u16string out;
    for (std::size_t pos = 0; pos < utf8.size();) {
        char32_t c = 0;
        if (!NextUtf8(utf8, pos, c)) c = 0xFFFD;
        if (c >= 0x10000) {
            c -= 0x10000;
            // U+1F600 less 0x10000 is 0xF600; its upper ten bits give D83D and its lower ten DE00.
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // The lone surrogate is swapped here because AppendUtf8 would raise on it.
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
    return out;
}
