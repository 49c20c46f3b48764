// Tests of the spelling library over the installed dictionaries and their encodings.
#include "platform/spell/Speller.h"
#include "platform/testing/ScratchDir.h"

#include <gtest/gtest.h>

namespace {

// A small Croatian lexicon and its patterns, written in the encoding named.
void WriteDictionaries(const ScratchDir& dir, bool latin2)
{
    // č š ć in ISO 8859-2 and in UTF-8.
    const std::string c = latin2 ? "\xE8" : "č", s = latin2 ? "\xB9" : "š", cc = latin2 ? "\xE6" : "ć";
    // SET names the encoding Hunspell reports for the lexicon. TRY lists the letters it tries in
    // place of others when it looks for suggestions, so "š" must be there to get from "časa" to
    // "čaša".
    dir.Write("hunspell/en_US.aff",
              std::string(latin2 ? "SET ISO8859-2\n" : "SET UTF-8\n") + "TRY a" + c + s + "cks\n");
    // The first line is the number of words; the two that follow are "čaša" and "kuća".
    dir.Write("hunspell/en_US.dic", "2\n" + c + "a" + s + "a\nku" + cc + "a\n");
    // The digit 1 in the pattern allows a break between "a" and "š", which gives ča-ša. The minima
    // of 1 keep the word's ends from ruling that break out.
    dir.Write("hyphen/hyph_en_US.dic",
              std::string(latin2 ? "ISO8859-2\n" : "UTF-8\n") + "LEFTHYPHENMIN 1\nRIGHTHYPHENMIN 1\na1" + s + "\n");
}

TEST(HunspellLibrary, WordsReachTheDictionariesInTheirEncodingAndBreakPointsCountCharacters)
{
    // The same expectations hold for both encodings, which shows that the file's encoding does not
    // come through to the caller.
    for (bool latin2 : {true, false}) {
        SCOPED_TRACE(latin2 ? "ISO 8859-2" : "UTF-8");
        ScratchDir dir;
        WriteDictionaries(dir, latin2);
        CBSpeller speller;
        speller.SetMainDictionary(dir.Path());
        ASSERT_TRUE(speller.SetLanguage(16));
        ASSERT_TRUE(speller.Open());
        std::vector<std::string> out;
        EXPECT_EQ(speller.CheckWord("čaša", out), 0);
        EXPECT_EQ(speller.CheckWord("kuća", out), 0);
        // ASSERT and not EXPECT, because front() on an empty list is undefined.
        ASSERT_GE(speller.CheckWord("časa", out), 1);
        EXPECT_EQ(out.front(), "čaša") << "alternatives come back as UTF-8";
        EXPECT_EQ(speller.Hyphenate("čaša"), 0x40000000u) << "after the 2nd character (byte 3 in UTF-8)";
        EXPECT_EQ(speller.Hyphenate("ČAŠA"), 0x40000000u) << "capitals meet the lower-case patterns";
        // In the ISO 8859-2 run the conversion fails; in the UTF-8 run the word converts, but the
        // lexicon has neither it nor anything to offer for it.
        EXPECT_EQ(speller.CheckWord("日本", out), -1) << "a word the encoding cannot hold is simply not found";
        EXPECT_EQ(speller.Hyphenate("日本"), 0u);
        // AddWord refuses every word until this call.
        speller.OpenUserDictionary();
        EXPECT_TRUE(speller.AddWord("žličica"));
        EXPECT_EQ(speller.CheckWord("žličica", out), 0);
    }
}

// Uses the default folder, so it depends on the dictionaries installed on the machine.
TEST(HunspellLibrary, UsEnglishFromTheInstalledDictionaries)
{
    CBSpeller speller;
    ASSERT_TRUE(speller.SetLanguage(16)) << "hunspell-en-us and hyphen-en-us are installed";
    ASSERT_TRUE(speller.Open());
    std::vector<std::string> out;
    EXPECT_EQ(speller.CheckWord("composition", out), 0);
    ASSERT_GT(speller.CheckWord("compositoin", out), 0);
    EXPECT_NE(std::find(out.begin(), out.end(), "composition"), out.end());
    EXPECT_LE(out.size(), 20u);
    // hy-phen-ation
    EXPECT_EQ(speller.Hyphenate("hyphenation"), (1u << 30) | (1u << 26));
}

TEST(HunspellLibrary, MissingFilesLoadNothing)
{
    ScratchDir dir;
    CBSpeller speller;
    speller.SetMainDictionary(dir.Path());
    EXPECT_FALSE(speller.SetLanguage(16));
    EXPECT_FALSE(speller.Open());
    std::vector<std::string> out;
    EXPECT_EQ(speller.Hyphenate("hyphenation"), 0u);
    // Open made a library but its Load failed, so there is nothing loaded to close.
    EXPECT_FALSE(speller.Close());
}

}  // namespace

#include "platform/spell/DictionaryEncoding.h"

namespace {

TEST(DictionaryEncoding, TheNamesDictionaryFilesUse)
{
    // An empty bytes value means that the conversion must fail. The cp1250 name ends in a blank on
    // purpose, to cover the trimming of names.
    struct Case {
        const char* name;
        const char* utf8;
        std::optional<std::string> bytes;
    } cases[] = {
        {"UTF-8", "č", std::string("č")},
        {"ISO8859-2", "č", std::string("\xE8")},
        {"microsoft-cp1250 ", "š", std::string("\x9A")},
        {"ISO8859-1", "č", std::nullopt},
        {"NO-SUCH-ENCODING", "plain", std::string("plain")},
        {"NO-SUCH-ENCODING", "č", std::nullopt},
    };
    for (const Case& c : cases) {
        DictionaryEncoding encoding(c.name);
        EXPECT_EQ(encoding.FromUtf8(c.utf8), c.bytes) << c.name;
        // The way back is tried only where there are bytes, since reading an empty optional is
        // undefined.
        if (c.bytes) {
            EXPECT_EQ(encoding.ToUtf8(*c.bytes), std::string(c.utf8)) << c.name;
        }
    }
}

}  // namespace
