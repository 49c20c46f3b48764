// Tests of croatian casing and collation of UTF-8 text.
#include "platform/base/Croatian.h"

#include <algorithm>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Holds casing, comparison and sort keys of Croatian text to one another. Fixed tables set the
// expected order, and random texts then check that comparing two keys byte by byte gives the same
// sign as comparing the texts directly, both without regard to case and with it. Comparison
// results are reduced to -1, 0 or 1 first, because only their sign has a meaning and two functions
// may return different sizes.
int SignOf(int v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

// Up to four letters of the alphabet, chosen at random.
std::string RandomText(const std::vector<std::string>& alphabet, std::mt19937& random)
{
    std::string s;
    // Lengths run from 0 to 4. Short texts over a small alphabet make empty, equal and prefix
    // pairs frequent, and those are the cases where a key and a comparison most easily part ways.
    const int n = static_cast<int>(random() % 5);
    for (int i = 0; i < n; ++i) s += alphabet[random() % alphabet.size()];
    return s;
}

// std::string compares its bytes as unsigned values, so key bytes from 0x80 up rank by their
// number even where char is signed.
int KeyOrder(std::string_view a, std::string_view b)
{
    return SignOf(CroatianSortKey(a).compare(CroatianSortKey(b)));
}

TEST(CroatianCasing, AllLettersBothWays)
{
    const struct {
        const char* lower;
        const char* upper;
    } cases[] = {
        {"čćđšž", "ČĆĐŠŽ"},
        {"abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {"äöüéèàçñåøæœ", "ÄÖÜÉÈÀÇÑÅØÆŒ"},
        {"łńśźżąęőűľťř", "ŁŃŚŹŻĄĘŐŰĽŤŘ"},
        {"ǆ ǉ ǌ", "Ǆ Ǉ Ǌ"},
        {"αβγ жшћђ", "ΑΒΓ ЖШЋЂ"},
        {"1234 ,.-;:", "1234 ,.-;:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lower);
        EXPECT_EQ(CroatianUpper(c.lower), c.upper);
        EXPECT_EQ(CroatianLower(c.upper), c.lower);
    }
    EXPECT_EQ(CroatianUpper("ß"), "ß");  // no capital in the character tables
    EXPECT_EQ(CroatianUpper("ÿ"), "Ÿ");
    // ǅ is the single title-case character, neither capital nor small, so it must change in both
    // directions.
    EXPECT_EQ(CroatianUpper("ǅ"), "Ǆ");
    EXPECT_EQ(CroatianLower("ǅ"), "ǆ");
    EXPECT_EQ(CroatianUpper("alfa d.o.o. zagreb"), "ALFA D.O.O. ZAGREB");
    // The literal is split because a hex escape takes in as many hex digits as follow: "\xFFb"
    // would be read as one escape, not as a byte and the letter b.
    EXPECT_EQ(CroatianUpper("a\xFF"
                            "b"),
              "A\xFF"
              "B");  // invalid bytes pass unchanged
}

// Each row sorts strictly before the next.
TEST(CroatianOrder, Table)
{
    // "ljubav" stands before "lz", so lj is compared as l and then j, not as a letter of its own
    // after l. Foreign letters follow their base letter as separate letters: "Ab" comes before
    // "ä". Greek and Cyrillic stand before ž, which is the last letter of all here; the range test
    // below depends on that.
    const std::vector<std::string> ordered = {
        "",   " ", "!", "-",  "0",  "1", "9",    "a", "A b", "Ab", "ä",  "b",      "c",  "ç",
        "č",  "ć", "d", "dz", "dž", "đ", "Đuro", "e", "é",   "l",  "lj", "ljubav", "lz", "n",
        "nj", "o", "ö", "s",  "ß",  "š", "t",    "z", "ź",   "ż",  "Ω",  "ж",      "ž",  "žž",
    };
    // Only neighbours are compared, in both argument orders and through the keys. A new row must
    // therefore go exactly where it sorts.
    for (std::size_t i = 0; i + 1 < ordered.size(); ++i) {
        SCOPED_TRACE(ordered[i] + " < " + ordered[i + 1]);
        EXPECT_LT(CroatianCompareText(ordered[i], ordered[i + 1]), 0);
        EXPECT_GT(CroatianCompareText(ordered[i + 1], ordered[i]), 0);
        EXPECT_LT(KeyOrder(ordered[i], ordered[i + 1]), 0);
    }
}

TEST(CroatianOrder, NamesSortLikeTheDirectory)
{
    std::vector<std::string> names = {"Žagar",
                                      "zebra",
                                      "Šimić",
                                      "Sirovina",
                                      "Čakovec",
                                      "Ćiro",
                                      "cesta",
                                      "Đakovo",
                                      "Dubrovnik",
                                      "ćup",
                                      "čaj",
                                      "Zagreb",
                                      "šuma"};
    // std::sort may leave equal elements in any order, so the names must differ in more than case
    // for the expected list to be the only right one. "čaj" precedes "Čakovec" because j comes
    // before k, whatever the case of the first letter.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return CroatianCompareText(a, b) < 0;
    });
    EXPECT_EQ(names,
              (std::vector<std::string>{"cesta",
                                        "čaj",
                                        "Čakovec",
                                        "Ćiro",
                                        "ćup",
                                        "Dubrovnik",
                                        "Đakovo",
                                        "Sirovina",
                                        "Šimić",
                                        "šuma",
                                        "Zagreb",
                                        "zebra",
                                        "Žagar"}));
}

TEST(CroatianOrder, CaseInsensitiveAndCaseSensitive)
{
    EXPECT_EQ(CroatianCompareText("ČAĐA", "čađa"), 0);
    // Texts that compare equal must have identical keys, or a lookup by key would miss a match
    // that the comparison finds.
    EXPECT_EQ(CroatianSortKey("ČAĐA"), CroatianSortKey("čađa"));
    EXPECT_NE(CroatianCompareText("Bär", "Bar"), 0);  // foreign letters stay distinct
    EXPECT_EQ(CroatianCompareText("ſ", "S"), 0);      // letters compare through their capitals
    EXPECT_EQ(CroatianCompareText("ı", CroatianUpper("ı")), 0);
    EXPECT_LT(CroatianCompareStr("čađa", "Čađa"), 0);  // lower case first on a tie
    EXPECT_LT(CroatianCompareStr("Čađa", "ćup"), 0);   // letters decide before case
    // The letters tie, so the second one decides by case: capital B comes after small b.
    EXPECT_GT(CroatianCompareStr("AB", "Ab"), 0);
    EXPECT_EQ(CroatianCompareStr("Žaba", "Žaba"), 0);
}

// A range from a bound to bound + "ž" takes every value that begins with the
// bound, unless the value continues the bound with "ž" and more.
TEST(CroatianOrder, UpperBoundFollowedByZhIncludesEveryValueWithThatStart)
{
    const std::vector<std::string> bounds = {"C", "c", "Ana", "12", "Č", "Đ", "z", "Ž", ""};
    const std::vector<std::string> tails = {
        "", " ", "a", "zzzz", "ž", "Ž", "Ω", "ж", "9", "~", "\x7F", "đ", "š", "ÿÿ", "€", "漢", "zž"};
    for (const std::string& bound : bounds) {
        // Since ž sorts last, the bound with ž added closes the range. For the bound "Ana" the
        // value "Anazž" still falls inside "Anaž", because z comes before ž at the fourth letter
        // and what follows no longer counts.
        const std::string upper = bound + "ž";
        for (const std::string& tail : tails) {
            const std::string value = bound + tail;
            SCOPED_TRACE("bound \"" + bound + "\", value \"" + value + "\"");
            // Equality is allowed because the tails "ž" and "Ž" give the upper bound itself, apart
            // from case.
            EXPECT_LE(CroatianCompareText(value, upper), 0);
            EXPECT_LE(CroatianSortKey(value), CroatianSortKey(upper));
            // The value starts with the bound, so it cannot sort before it; an empty tail makes
            // the two equal.
            EXPECT_GE(CroatianCompareText(value, bound), 0);
        }
        EXPECT_GT(CroatianCompareText(bound + "žа", upper), 0);  // the one kind left outside
    }
    // The register case: names A to C include every name that begins with C.
    EXPECT_LE(CroatianCompareText("Cvjećarnica Ćuk", "Cž"), 0);
    EXPECT_GT(CroatianCompareText("Čakovec", "Cž"), 0);  // č is another letter, after c
}

TEST(CroatianSortKey, AgreesWithCompareTextOnRandomTexts)
{
    const std::vector<std::string> alphabet = {"a", "A", "c", "č", "Č", "ć", "d", "đ", "Đ",    "s", "š",
                                               "z", "ž", "Ž", " ", "1", "-", "ä", "ß", "\xFF", "Ω", "漢"};
    // The fixed seed gives the same pairs in each run, and the trace prints the two texts, so a
    // failure can be repeated. The assertions in the loop are fatal, so one broken rule does not
    // report thousands of times.
    std::mt19937 random(12345);
    const auto make = [&] { return RandomText(alphabet, random); };
    for (int i = 0; i < 3000; ++i) {
        const std::string a = make();
        const std::string b = make();
        SCOPED_TRACE("\"" + a + "\" vs \"" + b + "\"");
        const int order = SignOf(CroatianCompareText(a, b));
        ASSERT_EQ(KeyOrder(a, b), order);
        // Swapping the arguments must turn the sign around, which sorting relies on.
        ASSERT_EQ(SignOf(CroatianCompareText(b, a)), -order);
        if (order == 0) {
            // A tie is allowed only between texts that differ in nothing but case. Two foreign
            // letters or an invalid byte falling together with something else would fail here.
            ASSERT_EQ(CroatianLower(a), CroatianLower(b));
        }
    }
    // The cast matters: where char is signed, a byte such as 0xFF would otherwise count as
    // negative and fail the check.
    for (char c : CroatianSortKey("až\xFF漢"))
        EXPECT_GE(static_cast<unsigned char>(c), 0x80);  // never NUL, never ASCII
}

TEST(CroatianSortKey, TheCaseSensitiveKeyAgreesWithCompareStrOnRandomTexts)
{
    // Several entries share one capital: s and ſ, ς and σ, and the three forms of ǆ. They tie as
    // letters, so the tie-break of the key has to rank them just as CroatianCompareStr does.
    const std::vector<std::string> alphabet = {"a", "A", "c", "č", "Č",    "ć", "Ć", "d", "đ", "Đ",
                                               "s", "ſ", "š", "Š", "ž",    "Ž", "ǅ", "Ǆ", "ǆ", " ",
                                               "1", "ä", "Ä", "ß", "\xFF", "Ω", "ω", "ς", "σ", "漢"};
    std::mt19937 random(54321);
    const auto make = [&] { return RandomText(alphabet, random); };
    for (int i = 0; i < 5000; ++i) {
        const std::string a = make();
        const std::string b = make();
        SCOPED_TRACE("\"" + a + "\" vs \"" + b + "\"");
        ASSERT_EQ(SignOf(CroatianSortKeyStr(a).compare(CroatianSortKeyStr(b))), SignOf(CroatianCompareStr(a, b)));
    }
    EXPECT_LT(CroatianSortKeyStr("kovač"), CroatianSortKeyStr("Kovač"));  // lower case first
    // The capital K would put "Kovač" last if case were weighed letter by letter. The missing i
    // decides first, so case may enter the key only after all the letters.
    EXPECT_LT(CroatianSortKeyStr("Kovač"), CroatianSortKeyStr("kovači"));
}

}  // namespace
