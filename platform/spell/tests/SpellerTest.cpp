// Tests of CBSpeller: the program's speller.
#include "platform/spell/Speller.h"
#include "platform/spell/testing/ListLibrary.h"
#include "platform/testing/ScratchDir.h"

#include <gtest/gtest.h>

namespace {

using spell_testing::ListLibrary;

// Drives CBSpeller over a ListLibrary whose State the fixture shares with the test. Tests fill
// that State with words, alternatives, break points or a load result, then read back which paths
// and words the library was given. Because the State is shared, a change made after StartUp still
// counts at the next call. Where files matter, for finding dictionaries and for saving the user's
// words, a ScratchDir holds them. The SpellMapChars test needs none of this and calls the function
// directly.
std::string Repeat(const std::string& piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

class SpellerTest : public ::testing::Test {
protected:
    // Must stay declared before fSpeller: members are initialized in declaration order, and Maker
    // needs this pointer already made.
    std::shared_ptr<ListLibrary::State> fState = std::make_shared<ListLibrary::State>();
    CBSpeller fSpeller{ListLibrary::Maker(fState)};

    // Folder and language are set before Open, which loads the files they select. A failed ASSERT
    // here leaves only StartUp; the calling test still runs on.
    void StartUp(const std::string& userFolder)
    {
        fSpeller.SetMainDictionary("/dicts");
        fSpeller.SetLanguage(16);
        fSpeller.SetOption(128);
        ASSERT_TRUE(fSpeller.Open());
        ASSERT_TRUE(fSpeller.OpenUserDictionary());
        fSpeller.SetUserDictionary(userFolder, "userdict");
        fSpeller.SetReady(true);
    }
};

TEST_F(SpellerTest, ANewSpellerIsUsEnglishWithOption128AndNotReady)
{
    EXPECT_EQ(fSpeller.Language(), 16);
    EXPECT_EQ(fSpeller.Option(), 128);
    EXPECT_FALSE(fSpeller.IsReady());
}

TEST_F(SpellerTest, OpenLoadsTheLanguagesDictionariesFromTheFolder)
{
    StartUp("/nowhere");
    EXPECT_EQ(fState->lexicon, "/dicts/hunspell/en_US");
    EXPECT_EQ(fState->hyphenation, "/dicts/hyphen/hyph_en_US.dic");
    fState->loadSucceeds = false;
    EXPECT_FALSE(fSpeller.Open());
}

TEST_F(SpellerTest, SetLanguageAnswersWhetherBothDictionariesAreThere)
{
    ScratchDir dicts;
    dicts.Write("hunspell/en_US.aff", "SET UTF-8\n");
    dicts.Write("hunspell/en_US.dic", "0\n");
    dicts.Write("hyphen/hyph_en_US.dic", "UTF-8\n");
    dicts.Write("hunspell/fr_FR.aff", "SET UTF-8\n");
    // French has a lexicon but no patterns, so code 5 tests a half-present language, while code 6
    // has neither file.
    dicts.Write("hunspell/fr_FR.dic", "0\n");  // French patterns missing
    fSpeller.SetMainDictionary(dicts.Path());
    struct Case {
        int32_t code;
        bool ok;
        const char* lexicon;
    } cases[] = {
        {16, true, "hunspell/en_US"},
        {99, true, "hunspell/en_US"},
        {5, false, "hunspell/fr_FR"},
        {6, false, "hunspell/de_DE"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fSpeller.SetLanguage(c.code), c.ok) << c.code;
        // The code is kept as given even when the answer is false or the files fall back: 99 uses
        // the en_US lexicon but still reads back as 99.
        EXPECT_EQ(fSpeller.Language(), c.code);
        EXPECT_EQ(fSpeller.LexiconFile(), c.lexicon);
    }
}

TEST_F(SpellerTest, CheckWordAcceptsRejectsAndOffersAtMostTwentyAlternatives)
{
    StartUp("/nowhere");
    fState->words = {"kitten"};
    // Five more than the limit, so the test sees the list cut after alt19 with its order kept.
    for (int i = 0; i < 25; ++i) fState->alternatives["kiten"].push_back("alt" + std::to_string(i));
    // Starts non-empty to show that accepting a word clears what an earlier call left behind.
    std::vector<std::string> out{"old"};
    EXPECT_EQ(fSpeller.CheckWord("kitten", out), 0);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(fSpeller.CheckWord("qqq", out), -1) << "not found, nothing offered";
    EXPECT_EQ(fSpeller.CheckWord("kiten", out), 20);
    ASSERT_EQ(out.size(), 20u);
    EXPECT_EQ(out.front(), "alt0");
    EXPECT_EQ(out.back(), "alt19");
}

TEST_F(SpellerTest, WordsOverNinetyNineCharactersAreRefusedCountingCharactersNotBytes)
{
    StartUp("/nowhere");
    // Each č takes two bytes in UTF-8, so a limit counted in bytes would refuse this word.
    const std::string longest = Repeat("č", 99);  // 198 bytes
    const std::string tooLong = Repeat("a", 100);
    // The library knows both words, so a refusal of the longer one can only come from the
    // speller's own length check.
    fState->words = {longest, tooLong};
    fState->breakPoints[longest] = {1};
    fState->breakPoints[tooLong] = {1};
    std::vector<std::string> out;
    EXPECT_EQ(fSpeller.CheckWord(longest, out), 0);
    EXPECT_NE(fSpeller.Hyphenate(longest), 0u);
    // Drops the record of the accepted word, leaving only what the calls with tooLong might add.
    fState->asked.clear();
    EXPECT_EQ(fSpeller.CheckWord(tooLong, out), -1);
    EXPECT_EQ(fSpeller.Hyphenate(tooLong), 0u);
    EXPECT_FALSE(fSpeller.AddWord(tooLong));
    EXPECT_TRUE(fState->asked.empty()) << "a refused word never reaches the library";
}

TEST_F(SpellerTest, BreakPointsBecomeThirtyTwoBitsHighestFirst)
{
    EXPECT_EQ(fSpeller.Hyphenate("anything"), 0u) << "nothing open";
    StartUp("/nowhere");
    // Point p sets bit 31 - p. For {2, 5, 32, 40}, 2 gives 0x20000000 and 5 gives 0x04000000,
    // together 0x24000000; 32 and 40 do not fit and are dropped.
    struct Case {
        std::vector<int> points;
        uint32_t bits;
    } cases[] = {
        {{}, 0u},
        {{0}, 0x80000000u},
        {{0, 31}, 0x80000001u},
        {{2, 5, 32, 40}, 0x24000000u},
    };
    for (const Case& c : cases) {
        fState->breakPoints["word"] = c.points;
        EXPECT_EQ(fSpeller.Hyphenate("word"), c.bits);
    }
}

TEST_F(SpellerTest, AddedWordsAreSavedAndReadAtTheNextStart)
{
    ScratchDir user;
    StartUp(user.Path());
    EXPECT_TRUE(fSpeller.AddWord("Pagora"));
    // Saving between the additions shows that the second save keeps the earlier word and does not
    // repeat it.
    EXPECT_TRUE(fSpeller.SaveUserDictionary());
    EXPECT_TRUE(fSpeller.AddWord("šljivovica"));
    EXPECT_TRUE(fSpeller.AddWord("Pagora")) << "a word already there is not written twice";
    EXPECT_TRUE(fSpeller.SaveUserDictionary());
    EXPECT_EQ(user.Read("userdict"), "Pagora\nšljivovica\n");
    EXPECT_FALSE(user.Exists("userdict.new"));
    fSpeller.CloseUserDictionary();
    fSpeller.Close();
    fSpeller.FreeBuffers();

    // A fresh State has no words of its own, so the new speller can accept these two only through
    // the saved user dictionary.
    auto nextState = std::make_shared<ListLibrary::State>();
    CBSpeller next(ListLibrary::Maker(nextState));
    ASSERT_TRUE(next.Open());
    ASSERT_TRUE(next.OpenUserDictionary());
    next.SetUserDictionary(user.Path(), "userdict");
    std::vector<std::string> out;
    EXPECT_EQ(next.CheckWord("šljivovica", out), 0);
    EXPECT_EQ(next.CheckWord("Pagora", out), 0);
}

TEST_F(SpellerTest, AWordThatWouldBreakTheFileOrANamelessDictionaryIsRefused)
{
    EXPECT_FALSE(fSpeller.AddWord("early")) << "no user dictionary open";
    ScratchDir user;
    fSpeller.Open();
    fSpeller.OpenUserDictionary();
    EXPECT_TRUE(fSpeller.AddWord("fine"));
    EXPECT_FALSE(fSpeller.SaveUserDictionary()) << "not named yet";
    fSpeller.SetUserDictionary(user.Path(), "userdict");
    // The file holds one word per line, so a line break inside a word would come back as two
    // entries.
    for (const char* bad : {"", "two\nlines", "tab\there"}) EXPECT_FALSE(fSpeller.AddWord(bad)) << bad;
    EXPECT_TRUE(fSpeller.AddWord("fine"));
    EXPECT_TRUE(fSpeller.SaveUserDictionary());
    EXPECT_EQ(user.Read("userdict"), "fine\n");
}

TEST_F(SpellerTest, ClosingAndFreeingAnswerWhetherThereWasSomethingToLetGo)
{
    EXPECT_FALSE(fSpeller.Close());
    EXPECT_FALSE(fSpeller.FreeBuffers());
    EXPECT_FALSE(fSpeller.CloseUserDictionary());
    StartUp("/nowhere");
    EXPECT_TRUE(fSpeller.CloseUserDictionary());
    EXPECT_TRUE(fSpeller.Close());
    EXPECT_FALSE(fSpeller.Close());
    EXPECT_TRUE(fSpeller.FreeBuffers());
    EXPECT_FALSE(fSpeller.FreeBuffers());
}

TEST(SpellMapChars, FiveExchangedPairsForLanguagesWithATableNothingForTheOthers)
{
    const unsigned char source[] = {'a', 0xA4, 0xE9, 0x8C, 0xD7, 0xFF};
    unsigned char out[8];
    ASSERT_EQ(SpellMapChars(source, 6, out, 1, 16), 0);
    // 0xA4 becomes 0xA8, 0xFF becomes 0xFD, and 0x8C and 0xD7 change places; 'a' and 0xE9 pass
    // through. The seventh byte is the terminating zero.
    const unsigned char expected[] = {'a', 0xA8, 0xE9, 0xD7, 0x8C, 0xFD, 0};
    EXPECT_EQ(std::vector<unsigned char>(out, out + 7), std::vector<unsigned char>(expected, expected + 7));
    for (uint8_t language : {1, 2, 4, 15, 18, 20, 200}) {
        unsigned char untouched[3] = {7, 7, 7};
        // The code is cast to int because a uint8_t would be printed as a character.
        EXPECT_EQ(SpellMapChars(source, 2, untouched, 0, language), 8) << int(language);
        EXPECT_EQ(untouched[0], 7);
    }
    unsigned char empty[2] = {9, 9};
    // With no input bytes the call still succeeds and writes the terminator.
    EXPECT_EQ(SpellMapChars(source, 0, empty, 0, 0), 0);
    EXPECT_EQ(empty[0], 0);
}

}  // namespace
