// Text routines of the point-of-sale library.
#include "brissa/components/TextUtilities.h"

#include "platform/base/Errors.h"
#include "platform/base/Format.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"

#include <algorithm>
#include <string_view>

namespace brissa {

namespace {

// The characters around which blanks are removed, in the order they are treated.
constexpr std::string_view kTightCharacters = ",.-+/()";

// A negative count must become 0 before the cast, which would otherwise turn it into a huge size.
std::string Blanks(int count)
{
    return std::string(std::size_t(std::max(count, 0)), ' ');
}

// Counts characters, not bytes, to match the positions Copy works with; "č" counts as one.
int Length(const std::string& text)
{
    return int(CharCount(text));
}

}  // namespace

std::string SrediTekst(std::string& text)
{
    while (!text.empty() && text.back() == ' ') text.pop_back();
    std::size_t lead = text.find_first_not_of(' ');
    text.erase(0, lead == std::string::npos ? text.size() : lead);

    // Each pass removes one blank of a pair and searches again, so a run of any length shrinks to
    // one. The loop below relies on this, as it looks for single blanks beside a character.
    for (std::size_t at; (at = text.find("  ")) != std::string::npos;) text.erase(at, 1);

    for (char c : kTightCharacters) {
        const std::string after{c, ' '};
        for (std::size_t at; (at = text.find(after)) != std::string::npos;) text.erase(at + 1, 1);
        const std::string before{' ', c};
        for (std::size_t at; (at = text.find(before)) != std::string::npos;) text.erase(at, 1);
    }
    return text;
}

// Uses the global FormatSettings as they stand at the time of the call.
std::string FormatirajIznos(double amount)
{
    return FormatirajIznos(amount, FormatSettings);
}

std::string FormatirajIznos(double amount, const TFormatSettings& settings)
{
    return Format(FormatIznosa, {FmtArg(amount)}, settings);
}

std::string FormatirajKune(int width, double amount)
{
    return FormatirajKune(width, amount, FormatSettings);
}

std::string FormatirajKune(int width, double amount, const TFormatSettings& settings)
{
    std::string text = Format(FormatIznosaKn, {FmtArg(amount)}, settings);
    // PoravnajDesno keeps the end, so too small a width loses leading digits: "1.234,50 Kn" in 8
    // characters becomes "34,50 Kn".
    return width > 0 ? PoravnajDesno(text, width) : text;
}

std::string Centriraj(const std::string& text, int width)
{
    width = std::max(width, 0);
    const int length = Length(text);
    // Copy counts from 1: five characters in a width of 2 start at 3 / 2 + 1 = 2, dropping one on
    // the left and two on the right.
    if (length > width) return Copy(text, (length - width) / 2 + 1, width);
    if (length < width) {
        const int spare = width - length;
        // Three spare blanks are split into two on the left and one on the right.
        return Blanks((spare + 1) / 2) + text + Blanks(spare / 2);
    }
    return text;
}

std::string PoravnajLijevo(const std::string& text, int width)
{
    width = std::max(width, 0);
    const int length = Length(text);
    if (length > width) return Copy(text, 1, width);
    return text + Blanks(width - length);
}

std::string PoravnajDesno(const std::string& text, int width)
{
    width = std::max(width, 0);
    const int length = Length(text);
    if (length > width) return Copy(text, length - width + 1, width);
    return Blanks(width - length) + text;
}

int KodUBroj(const std::string& code)
{
    const std::string number = "1" + code;
    // An empty code passes this test and gives 1.
    const bool digitsOnly = std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digitsOnly) throw EConvertError("'" + number + "' is not a valid integer value");
    // Nine digits give at most 1999999999, which fits an int; ten would give at least 10000000000.
    return StrToInt(number);
}

std::string CharText(char32_t c)
{
    std::string out;
    AppendUtf8(out, c);
    return out;
}

// Removes a whole character, however many bytes it takes; an empty text comes back unchanged.
std::string DropLast(const std::string& text)
{
    int n = static_cast<int>(CharCount(text));
    return n > 0 ? Copy(text, 1, n - 1) : text;
}

}  // namespace brissa
