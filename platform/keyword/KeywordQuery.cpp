// The keyword grammar: parsing a query, cutting an item's text into
// case-folded words, matching, and joining typed words into a query.

#include "platform/keyword/KeywordQuery.h"

#include "platform/base/CodePage.h"
#include "platform/base/Croatian.h"
#include "platform/base/Text.h"

namespace {

// Parses keyword queries and tests them against the words of an item. Query and item text both
// pass through ForEachPiece, so they are cut and folded alike and matching is plain string
// equality. A query is first split at blanks by ForEachToken, so that AND and OR are recognised in
// capitals before folding.
bool IsBlank(char c)
{
    // Without the cast, bytes from 0x80 up would be negative where char is signed and would count
    // as blanks, splitting UTF-8 letters.
    return static_cast<unsigned char>(c) <= 32;
}

bool IsWordCharacter(char32_t c)
{
    if (c < 0x80) return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (c == 0xAA || c == 0xB5 || c == 0xBA) return true;
    // 0xD7 and 0xF7 are the multiplication and division signs, which sit among the letters.
    if (c >= 0xC0 && c <= 0x24F) return c != 0xD7 && c != 0xF7;
    return (c >= 0x370 && c <= 0x3FF && c != 0x37E && c != 0x387) || (c >= 0x400 && c <= 0x52F);
}

// Calls piece(word) for every run of letters and digits, case-folded.
template <typename Piece>
void ForEachPiece(std::string_view text, Piece&& piece)
{
    std::string word;
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t c = 0;
        // After an invalid sequence c holds the raw byte: a lone 0xE8 is read as è. The loop
        // relies on NextUtf8 moving pos forward in that case too.
        if (!NextUtf8(text, pos, c)) c = CodePageCharacter(static_cast<unsigned char>(c), CodePage::Cp1252);
        if (IsWordCharacter(c)) {
            AppendUtf8(word, CroatianLowerChar(c));
        } else if (!word.empty()) {
            piece(std::move(word));
            // A moved-from string has unspecified content, so it is cleared before the next word.
            word.clear();
        }
    }
    if (!word.empty()) piece(std::move(word));
}

// Calls token(text) for every run of characters other than blanks.
template <typename Token>
void ForEachToken(std::string_view text, Token&& token)
{
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && IsBlank(text[pos])) ++pos;
        const std::size_t start = pos;
        while (pos < text.size() && !IsBlank(text[pos])) ++pos;
        if (start < pos) token(text.substr(start, pos - start));
    }
}

bool TermAt(const KeywordTerm& term, const std::vector<std::string>& words, std::size_t at)
{
    if (at + term.size() > words.size()) return false;
    for (std::size_t i = 0; i < term.size(); ++i)
        if (words[at + i] != term[i]) return false;
    return true;
}

bool TermFound(const KeywordTerm& term, const std::vector<std::string>& words)
{
    // The sum avoids subtracting sizes, which would wrap round when the term is longer than the
    // item.
    for (std::size_t at = 0; at + term.size() <= words.size(); ++at)
        if (TermAt(term, words, at)) return true;
    return false;
}

}  // namespace

KeywordQuery ParseKeywordQuery(std::string_view query)
{
    KeywordQuery parsed;
    KeywordGroup group;
    bool orPending = false;  // an OR seen since the last word
    ForEachToken(query, [&](std::string_view token) {
        if (token == "OR") {
            orPending = true;
            return;
        }
        // Leaves orPending alone, so "a OR AND b" still means OR.
        if (token == "AND") return;
        KeywordTerm term;
        ForEachPiece(token, [&](std::string&& piece) { term.push_back(std::move(piece)); });
        if (term.empty()) return;
        // A group is closed only when a word follows the OR, so operators at either end make no
        // empty group, which would match every item. "a OR b AND c" gives the groups a, and b with
        // c.
        if (orPending && !group.empty()) parsed.alternatives.push_back(std::move(group)), group.clear();
        orPending = false;
        group.push_back(std::move(term));
    });
    if (!group.empty()) parsed.alternatives.push_back(std::move(group));
    return parsed;
}

std::vector<std::string> KeywordWords(std::string_view text)
{
    std::vector<std::string> words;
    ForEachPiece(text, [&](std::string&& piece) { words.push_back(std::move(piece)); });
    return words;
}

bool KeywordQueryMatches(const KeywordQuery& query, const std::vector<std::string>& words)
{
    for (const auto& group : query.alternatives) {
        bool all = true;
        for (const auto& term : group)
            if (!TermFound(term, words)) {
                all = false;
                break;
            }
        if (all) return true;
    }
    return false;
}

std::string JoinKeywords(std::string_view typed, bool matchAll)
{
    const char* op = matchAll ? " AND " : " OR ";
    std::string query;
    // Typed operators pass through: "a OR b" with matchAll becomes "a AND OR AND b", which parses
    // as a or b.
    ForEachToken(typed, [&](std::string_view word) {
        if (!query.empty()) query += op;
        query += word;
    });
    return query;
}
