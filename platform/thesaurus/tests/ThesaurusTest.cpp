// The thesaurus on a small MyThes fixture and on the installed US English
// one: meanings with their part of speech, definition and synonyms, case,
// unknown words and a thesaurus that is not there.

#include <gtest/gtest.h>

#include "platform/testing/ScratchDir.h"
#include "platform/thesaurus/Thesaurus.h"
#include "platform/thesaurus/testing/SmallThesaurus.h"

#include <fstream>

namespace {

// Runs look-ups against a small thesaurus written to a scratch directory, against no thesaurus at
// all, and against the installed one. The small one has known contents, so its results are
// compared exactly; the installed one is only asked for a common word and a likely synonym.
TEST(Thesaurus, AWordsMeaningsHaveTheirPartOfSpeechDefinitionAndSynonyms)
{
    ScratchDir dir;
    thesaurus_testing::WriteSmallThesaurus(dir.File("th"));
    Thesaurus t;
    ASSERT_TRUE(t.Open(dir.File("th.idx"), dir.File("th.dat")));
    const auto meanings = t.LookUp("bright");
    ASSERT_EQ(meanings.size(), 3u);
    // The line "(adj)|shining|brilliant|vivid|lustrous" comes apart as part of speech, definition
    // and three synonyms in file order.
    EXPECT_EQ(meanings[0].partOfSpeech, "adj");
    EXPECT_EQ(meanings[0].definition, "shining");
    EXPECT_EQ(meanings[0].synonyms, (std::vector<std::string>{"brilliant", "vivid", "lustrous"}));
    EXPECT_EQ(meanings[2].partOfSpeech, "adv");
    EXPECT_EQ(meanings[2].definition, "brightly");
    EXPECT_EQ(t.LookUp("Bright").size(), 3u) << "looked up in lower case too";
    // The fixture's entry is "hague", so this word too is found only by its lower-case form; the
    // capital in "The Hague" comes from the meaning line.
    ASSERT_EQ(t.LookUp("Hague").size(), 1u);
    EXPECT_EQ(t.LookUp("Hague")[0].definition, "The Hague");
    ASSERT_EQ(t.LookUp("naïve").size(), 1u) << "UTF-8 words";
    EXPECT_TRUE(t.LookUp("glimmerous").empty());
    EXPECT_TRUE(t.LookUp("").empty());
}

TEST(Thesaurus, WithoutItsFilesNothingIsFound)
{
    Thesaurus t;
    EXPECT_TRUE(t.LookUp("bright").empty());
    EXPECT_FALSE(t.Open("/nowhere/th.idx", "/nowhere/th.dat"));
    EXPECT_FALSE(t.IsOpen());
    // Asked again because a failed Open must leave the object closed and still usable for
    // look-ups.
    EXPECT_TRUE(t.LookUp("bright").empty());
}

TEST(Thesaurus, TheInstalledUsEnglishThesaurusKnowsCommonWords)
{
    // The package is optional on a test machine, so its absence skips the test instead of failing
    // it.
    if (!std::ifstream(Thesaurus::InstalledIndex())) GTEST_SKIP() << "mythes-en-us is not installed";
    Thesaurus t;
    ASSERT_TRUE(t.Open(Thesaurus::InstalledIndex(), Thesaurus::InstalledData()));
    const auto meanings = t.LookUp("happy");
    ASSERT_FALSE(meanings.empty());
    bool glad = false;
    for (const auto& m : meanings) {
        EXPECT_FALSE(m.partOfSpeech.empty());
        for (const auto& s : m.synonyms) glad = glad || s == "glad";
        // The first term of a meaning is its definition and not among the synonyms, so "glad" has
        // to be sought in both places.
        glad = glad || m.definition == "glad";
    }
    EXPECT_TRUE(glad);
}

}  // namespace
