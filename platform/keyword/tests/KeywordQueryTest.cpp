// The keyword grammar pinned by tables: which items a query finds, how a
// query is parsed, and how typed words are joined into a query.

#include <gtest/gtest.h>

#include <string>

#include "platform/keyword/KeywordQuery.h"
#include "platform/keyword/KeywordSearch.h"

namespace {

struct MatchCase {
    const char* query;
    const char* text;
    bool matches;
};

bool Finds(const std::string& query, const std::string& text)
{
    return KeywordQueryMatches(ParseKeywordQuery(query), KeywordWords(text));
}

TEST(KeywordQuery, TableOfMatches)
{
    const MatchCase cases[] = {
        // whole words, without regard to case
        {"cat", "Cat", true},
        {"CAT", "a black cat", true},
        {"cat", "cats", false},
        {"cats", "cat", false},
        {"Stop", "stop look listen", true},
        {"cat", "", false},
        // AND and OR, AND binding tighter
        {"cat AND dog", "dog and cat", true},
        {"cat AND dog", "cat", false},
        {"cat OR dog", "dog", true},
        {"cat OR dog", "bird", false},
        {"a OR b AND c", "a", true},
        {"a OR b AND c", "b", false},
        {"a OR b AND c", "c b", true},
        {"a AND b OR c", "c", true},
        {"a AND b OR c", "a", false},
        // words without operator are joined by AND
        {"cat dog", "dog cat", true},
        {"cat dog", "cat", false},
        // lower-case operators are words
        {"cat or dog", "cat", false},
        {"cat or dog", "dog or cat", true},
        {"and", "this and that", true},
        // operators at either end, doubled or alone
        {"OR cat", "cat", true},
        {"cat AND", "cat", true},
        {"AND OR", "and or", false},
        {"OR", "OR", false},
        {"cat AND OR dog", "dog", true},
        {"cat OR AND dog", "dog", true},
        {"cat AND AND dog", "dog", false},
        {"cat OR OR dog", "dog", true},
        // blanks of every kind separate, any number of them
        {"  cat \t AND\r\ndog  ", "cat dog", true},
        {"", "anything", false},
        {"   ", "anything", false},
        // punctuation cuts words into pieces that stand side by side
        {"e-mail", "E-Mail", true},
        {"e-mail", "e mail", true},
        {"e-mail", "mail e", false},
        {"(cats)", "cats!", true},
        {"don't", "Don't stop", true},
        {"cat, OR dog", "dog", true},
        {"-", "a - b", false},
        {"cat AND - AND dog", "cat dog", true},
        {"cat OR - AND dog", "dog", true},
        {"&&", "", false},
        // texts: UTF-8, and the 8-bit bytes of older files as Windows 1252
        {"caf\xc3\xa9", "CAF\xc3\x89", true},
        {"caf\xe9", "CAF\xc9 au lait", true},
        {"caf\xc3\xa9", "caf\xe9", true},
        {"\xc5\xa1kola", "\x8akola", true},
        {"\xd0\xbc\xd0\xb8\xd1\x80", "\xd0\x9c\xd0\x98\xd0\xa0", true},
        {"caf", "caf\xc3\xa9", false},
        {"1998", "in 1998.", true},
        {"\x80", "\x80 euro", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Finds(c.query, c.text), c.matches) << c.query << " / " << c.text;
}

TEST(KeywordQuery, ParsesIntoAlternativesOfWordPieces)
{
    const auto parsed = ParseKeywordQuery("OR a AND b-c OR OR d AND");
    ASSERT_EQ(parsed.alternatives.size(), 2u);
    EXPECT_EQ(parsed.alternatives[0], (KeywordGroup{{"a"}, {"b", "c"}}));
    EXPECT_EQ(parsed.alternatives[1], (KeywordGroup{{"d"}}));
    EXPECT_TRUE(ParseKeywordQuery("AND OR - , AND").alternatives.empty());
}

TEST(KeywordQuery, OneLongWordIsOneWord)
{
    const std::string word(100000, 'x');
    EXPECT_TRUE(Finds(word, "a " + word + " b"));
    EXPECT_FALSE(Finds(word, word + "y"));
    EXPECT_EQ(KeywordWords(word).size(), 1u);
}

struct JoinCase {
    const char* typed;
    bool matchAll;
    const char* query;
};

TEST(KeywordQuery, TypedWordsAreJoinedAsTyped)
{
    const JoinCase cases[] = {
        {"  a   b  ", true, "a AND b"},
        {"  a   b  ", false, "a OR b"},
        {"word", true, "word"},
        {"word", false, "word"},
        {"", true, ""},
        {"    ", false, ""},
        {" \t ", true, ""},
        {"Cat OR dog", true, "Cat AND OR AND dog"},
        {"x\ty", false, "x OR y"},
        {" Business Travel ", false, "Business OR Travel"},
    };
    for (const auto& c : cases) EXPECT_EQ(JoinKeywords(c.typed, c.matchAll), c.query) << '"' << c.typed << '"';
}

}  // namespace
