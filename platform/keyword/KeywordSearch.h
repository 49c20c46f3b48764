#pragma once
// The keyword matcher's five calls: a search network compiled once from a
// query (KeywordQuery.h holds the grammar), a search field made from each
// item's text, the match of a field against a network, and the two frees.
//
// Contract:
// - Handles are non-zero 32-bit values owned by the caller, who frees each
//   exactly once with its own free call. 0 is never a handle.
// - Networks and fields are apart: a network's handle is no field and the
//   other way round. Matching with a handle that is not (or no longer) live
//   answers 0; freeing one does nothing and answers false.
// - Any text gives a handle: a query with no word makes a network that
//   matches nothing.
// - Handles are made and used on one thread at a time (the user-interface
//   thread); the table behind them is guarded all the same.
// - LiveSearchNetworks / LiveSearchFields count the handles not yet freed.

#include <cstddef>
#include <cstdint>
#include <string_view>

using SearchHandle = std::uint32_t;

SearchHandle CreateSearchNetwork(std::string_view query);
SearchHandle CreateSearchField(std::string_view text);
// Non-zero when the field's item matches the network's query.
int SearchMatch(SearchHandle field, SearchHandle network);
bool DestroySearchField(SearchHandle field);
bool DestroySearchNetwork(SearchHandle network);

// Makes a field of the text, matches it against the network and frees it.
bool SearchMatchesText(SearchHandle network, std::string_view text);

std::size_t LiveSearchNetworks();
std::size_t LiveSearchFields();

// Owns one network for a scope: made from a query, freed once when it goes.
class ScopedSearchNetwork {
public:
    explicit ScopedSearchNetwork(std::string_view query) : handle_(CreateSearchNetwork(query)) {}
    ~ScopedSearchNetwork() { DestroySearchNetwork(handle_); }
    ScopedSearchNetwork(const ScopedSearchNetwork&) = delete;
    ScopedSearchNetwork& operator=(const ScopedSearchNetwork&) = delete;
    SearchHandle handle() const { return handle_; }
    bool Matches(std::string_view text) const { return SearchMatchesText(handle_, text); }

private:
    SearchHandle handle_;
};
