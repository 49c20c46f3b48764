// Feeds arbitrary bytes to the keyword matcher: the part before the first
// line feed is a query, the rest an item's text. Parsing and matching must
// never crash, the handles must all be freed, the item's own words must
// match a query made of them, and the matcher must agree with the parsed
// query. Replayed over its seeds, it checks that operators, words cut into
// pieces, matches and misses were all met.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/keyword/KeywordQuery.h"
#include "platform/keyword/KeywordSearch.h"

namespace {
std::size_t alternativesSeen = 0, piecedWordsSeen = 0, matches = 0, misses = 0;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = bytes.find('\n');
    const std::string_view query = bytes.substr(0, cut);
    const std::string_view text = cut == std::string_view::npos ? std::string_view() : bytes.substr(cut + 1);

    const KeywordQuery parsed = ParseKeywordQuery(query);
    if (parsed.alternatives.size() > 1) ++alternativesSeen;
    for (const auto& group : parsed.alternatives)
        for (const auto& term : group) {
            if (term.empty()) std::abort();
            if (term.size() > 1) ++piecedWordsSeen;
        }

    const SearchHandle network = CreateSearchNetwork(query);
    const SearchHandle field = CreateSearchField(text);
    if (network == 0 || field == 0 || network == field) std::abort();
    const int matched = SearchMatch(field, network);
    if ((matched != 0) != KeywordQueryMatches(parsed, KeywordWords(text))) std::abort();
    ++(matched ? matches : misses);
    if (SearchMatch(network, field) != 0) std::abort();  // handles of the wrong kind

    // The item's words joined by AND always find the item itself.
    std::string own;
    for (const auto& word : KeywordWords(text)) own += own.empty() ? word : " AND " + word;
    if (!own.empty()) {
        ScopedSearchNetwork self(own);
        if (!self.Matches(text)) std::abort();
    }

    if (!DestroySearchField(field) || !DestroySearchNetwork(network)) std::abort();
    if (DestroySearchField(field) || DestroySearchNetwork(network)) std::abort();
    if (LiveSearchFields() != 0 || LiveSearchNetworks() != 0) std::abort();
    return 0;
}

extern "C" int DeskFuzzReplayCheck()
{
    if (alternativesSeen > 0 && piecedWordsSeen > 0 && matches > 0 && misses > 0) return 0;
    std::fprintf(stderr,
                 "alternatives %zu, pieced words %zu, matches %zu, misses %zu\n",
                 alternativesSeen,
                 piecedWordsSeen,
                 matches,
                 misses);
    return 1;
}
