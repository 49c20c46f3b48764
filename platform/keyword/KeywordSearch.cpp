// The keyword matcher's handles: the tables of live networks and fields
// behind the five calls.

#include "platform/keyword/KeywordSearch.h"

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/keyword/KeywordQuery.h"

namespace {

// Turns queries and item texts into numbered entries in two maps and answers a match by looking
// both numbers up. One counter numbers both maps, so a live field and a live network never share a
// value and a handle of the wrong kind simply misses. One mutex guards the counter and the maps,
// and it is held only for a single step, so SearchMatchesText makes, matches and frees its field
// under three separate locks.
struct Tables {
    std::mutex lock;
    SearchHandle last = 0;
    std::unordered_map<SearchHandle, KeywordQuery> networks;
    std::unordered_map<SearchHandle, std::vector<std::string>> fields;

    // The next value that is neither 0 nor live.
    SearchHandle Next()
    {
        // The caller must hold the lock. After 0xFFFFFFFF the counter wraps to 0, which is
        // skipped, and so is a value still live from the round before.
        do {
            ++last;
        } while (last == 0 || networks.count(last) != 0 || fields.count(last) != 0);
        return last;
    }
};

Tables& Live()
{
    static Tables tables;
    return tables;
}

}  // namespace

SearchHandle CreateSearchNetwork(std::string_view query)
{
    // Parsing comes before the lock, so a long query does not hold up other callers.
    KeywordQuery parsed = ParseKeywordQuery(query);
    auto& tables = Live();
    std::lock_guard guard(tables.lock);
    const SearchHandle handle = tables.Next();
    tables.networks.emplace(handle, std::move(parsed));
    return handle;
}

SearchHandle CreateSearchField(std::string_view text)
{
    std::vector<std::string> words = KeywordWords(text);
    auto& tables = Live();
    std::lock_guard guard(tables.lock);
    const SearchHandle handle = tables.Next();
    tables.fields.emplace(handle, std::move(words));
    return handle;
}

int SearchMatch(SearchHandle field, SearchHandle network)
{
    auto& tables = Live();
    std::lock_guard guard(tables.lock);
    const auto f = tables.fields.find(field);
    const auto n = tables.networks.find(network);
    if (f == tables.fields.end() || n == tables.networks.end()) return 0;
    return KeywordQueryMatches(n->second, f->second) ? 1 : 0;
}

bool DestroySearchField(SearchHandle field)
{
    auto& tables = Live();
    std::lock_guard guard(tables.lock);
    return tables.fields.erase(field) != 0;
}

bool DestroySearchNetwork(SearchHandle network)
{
    auto& tables = Live();
    std::lock_guard guard(tables.lock);
    return tables.networks.erase(network) != 0;
}

std::size_t LiveSearchNetworks()
{
    auto& tables = Live();
    std::lock_guard guard(tables.lock);
    return tables.networks.size();
}

std::size_t LiveSearchFields()
{
    auto& tables = Live();
    std::lock_guard guard(tables.lock);
    return tables.fields.size();
}

bool SearchMatchesText(SearchHandle network, std::string_view text)
{
    // No lock is taken here: each of the three calls takes the mutex itself, and it is not
    // recursive.
    const SearchHandle field = CreateSearchField(text);
    const bool matches = SearchMatch(field, network) != 0;
    DestroySearchField(field);
    return matches;
}
