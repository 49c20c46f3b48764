// The five calls of the keyword matcher: handles apart, owned by the caller
// and freed exactly once, and the calling order of one search.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/keyword/KeywordSearch.h"

namespace {

// Drives the calls through the public header and reads the two live counters to see that the
// handles made are also freed. The first test compares with the counts it found at its start. The
// other two expect both counts to be 0 at their end, so they depend on earlier tests in the same
// process leaving nothing alive.
TEST(KeywordSearch, OneSearchInTheCallingOrderFreesEveryHandle)
{
    const auto networksBefore = LiveSearchNetworks(), fieldsBefore = LiveSearchFields();
    const SearchHandle network = CreateSearchNetwork("cat OR dog");
    EXPECT_EQ(LiveSearchNetworks(), networksBefore + 1);
    std::vector<std::string> found;
    for (const char* item : {"Black Cat", "bird", "Dog house", "catalogue"}) {
        const SearchHandle field = CreateSearchField(item);
        EXPECT_EQ(LiveSearchFields(), fieldsBefore + 1);
        if (SearchMatch(field, network)) found.push_back(item);
        EXPECT_TRUE(DestroySearchField(field));
    }
    EXPECT_TRUE(DestroySearchNetwork(network));
    // "catalogue" is missing because words match whole; the other two match without regard to
    // case.
    EXPECT_EQ(found, (std::vector<std::string>{"Black Cat", "Dog house"}));
    EXPECT_EQ(LiveSearchNetworks(), networksBefore);
    EXPECT_EQ(LiveSearchFields(), fieldsBefore);
}

TEST(KeywordSearch, HandlesAreNonZeroApartAndFreedOnce)
{
    std::set<SearchHandle> seen;
    std::vector<SearchHandle> networks, fields;
    for (int i = 0; i < 50; ++i) {
        networks.push_back(CreateSearchNetwork("a"));
        fields.push_back(CreateSearchField("a"));
    }
    for (auto h : networks) seen.insert(h);
    for (auto h : fields) seen.insert(h);
    // 50 networks and 50 fields give 100 distinct values only if the two kinds never share a
    // number.
    EXPECT_EQ(seen.size(), 100u);
    EXPECT_EQ(seen.count(0), 0u);
    EXPECT_EQ(SearchMatch(fields[0], networks[0]), 1);
    EXPECT_EQ(SearchMatch(networks[0], fields[0]), 0);  // the wrong kind of handle
    EXPECT_FALSE(DestroySearchField(networks[0]));
    EXPECT_FALSE(DestroySearchNetwork(fields[0]));
    for (auto h : fields) EXPECT_TRUE(DestroySearchField(h));
    for (auto h : networks) EXPECT_TRUE(DestroySearchNetwork(h));
    // No handle was made since the frees, so these values cannot have been given out again.
    EXPECT_FALSE(DestroySearchField(fields[0]));  // freed already
    EXPECT_FALSE(DestroySearchNetwork(networks[0]));
    EXPECT_EQ(SearchMatch(fields[1], networks[1]), 0);  // no longer live
    EXPECT_FALSE(DestroySearchField(0));
    EXPECT_EQ(LiveSearchNetworks(), 0u);
    EXPECT_EQ(LiveSearchFields(), 0u);
}

TEST(KeywordSearch, AQueryOfNoWordMatchesNothing)
{
    for (const char* query : {"", "   ", "AND", "OR OR", "- &&"}) {
        ScopedSearchNetwork network(query);
        EXPECT_NE(network.handle(), 0u);
        // The text holds the operators themselves, so a query that took "AND" or "OR" for a word
        // would match here.
        EXPECT_FALSE(network.Matches("AND OR - && anything")) << query;
    }
    // Each network went with its loop pass, and Matches freed its own field.
    EXPECT_EQ(LiveSearchNetworks(), 0u);
    EXPECT_EQ(LiveSearchFields(), 0u);
}

}  // namespace
