// Tests of searching and replacing across a story's text boxes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "pagora/CT/SCAPI.h"
#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/SCPARAGR.h"
#include "pagora/CT/SCTEXTCH.h"
#include "pagora/CT/testing/FakeApp.h"
#include "pagora/CT/testing/FlowDriver.h"
#include "pagora/text/DocumentSpecManager.h"
#include "pagora/text/Story.h"
#include "platform/base/Text.h"
#include "pagora/text/tests/StoryFixture.h"

using text_testing::TestFrame;

namespace {

// Gives one paragraph's text as UTF-8, without those after it, so that it compares directly with
// the literals in the tests. The characters are joined as UTF-16 first and converted once at the
// end.
std::string ParaText(const scContUnit* para)
{
    std::u16string text;
    for (int32_t i = 0; i < para->GetContentSize(); ++i)
        text += static_cast<char16_t>(para->GetCharArray().Record(i).character);
    return Utf16ToUtf8(text);
}

// A story flowing through three boxes, the first two one line deep.
class StorySearch : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(SCToolkitInit(nullptr), 0);
        // At 100 twips a letter a width of 4000 holds 40 letters, so a short paragraph takes one
        // line and fills one of the first two boxes. The deep third box takes the rest.
        fFrames.push_back(std::make_unique<TestFrame>(21, 4000, 250));  // one line each
        fFrames.push_back(std::make_unique<TestFrame>(22, 4000, 250));
        fFrames.push_back(std::make_unique<TestFrame>(23, 4000, 20000));
        SCColumnLink(fFrames[0]->fColumn, fFrames[1]->fColumn, false, nullptr);
        SCColumnLink(fFrames[1]->fColumn, fFrames[2]->fColumn, false, nullptr);
    }
    void TearDown() override { SCToolkitFini(); }

    // Puts the paragraphs into the first column, composes the chain so that the text is spread
    // over the boxes, and then has the story take over the column's stream. An anchor of 0
    // appends, so the story lists the boxes as 21, 22, 23, the order in which the columns are
    // linked.
    void Fill(const std::vector<std::string>& paragraphs)
    {
        std::vector<std::u16string> texts;
        for (const std::string& p : paragraphs) texts.push_back(Utf8ToUtf16(p));
        SCColumnAddStream(fFrames[0]->fColumn, ct_testing::MakeStory(fSpecs.Engine().GetRoot(), texts), nullptr);
        SCColumnRecompose(fFrames[0]->fColumn, nullptr);
        for (const auto& frame : fFrames) fStory.InsertFrameAfter(0, frame->fId);
        ASSERT_TRUE(fStory.AdoptColumnStream(*fFrames[0]));
    }
    // FindNextMatch moves the search to the next match and FindNext reports the range of that
    // match, so the two are called in turn. The loop runs until the search is over; another round
    // needs a new SetSearchText.
    std::vector<CBFoundRange> AllMatches()
    {
        std::vector<CBFoundRange> found;
        while (fStory.FindNextMatch()) {
            CBFoundRange range;
            EXPECT_TRUE(fStory.FindNext(range));
            found.push_back(range);
        }
        return found;
    }

    // Declared first, so it is built before the specs, frames and story and destroyed after them.
    ct_testing::FakeApp fApp;  // half-em letters: 100 twips at 10 points
    CBSpecManager fSpecs;
    std::vector<std::unique_ptr<TestFrame>> fFrames;
    CBStory fStory;
};

TEST_F(StorySearch, AFoundRangeNamesTheBoxHoldingItsStart)
{
    Fill({"first line here", "second box", "target far away"});
    fStory.SetSearchText("target", FALSE, FALSE);
    const std::vector<CBFoundRange> found = AllMatches();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].storyId, fStory.GetId());
    // The first two paragraphs fill the two one-line boxes, which leaves the third paragraph,
    // number 2, to start in box 23.
    EXPECT_EQ(found[0].boxId, 23u);
    EXPECT_EQ(found[0].startPara, 2);
    EXPECT_EQ(found[0].startOffset, 0);
    EXPECT_EQ(found[0].endOffset, 6);
    fStory.SetSearchText("first", FALSE, FALSE);
    ASSERT_EQ(AllMatches().size(), 1u);
    CBFoundRange none;
    EXPECT_FALSE(fStory.FindNext(none)) << "after the last match the search is over";
}

TEST_F(StorySearch, WholeWordsPassOverMatchesInsideWords)
{
    Fill({"cat concatenate cat.", "Cat scatter"});
    fStory.SetSearchText("cat", FALSE, FALSE);
    // The first paragraph matches at 0, at 7 inside "concatenate" and at 16; the second at 0 and
    // at 5 inside "scatter". That makes five, as case is ignored.
    EXPECT_EQ(AllMatches().size(), 5u);
    fStory.SetSearchText("cat", TRUE, FALSE);
    const std::vector<CBFoundRange> whole = AllMatches();
    // The full stop after the "cat" at 16 ends the word, so that match stays. The two inside
    // longer words drop out.
    ASSERT_EQ(whole.size(), 3u);
    EXPECT_EQ(whole[1].startOffset, 16);
    EXPECT_EQ(whole[2].startPara, 1);
    fStory.SetSearchText("cat", TRUE, TRUE);
    EXPECT_EQ(AllMatches().size(), 2u) << "match case leaves Cat out";
}

TEST_F(StorySearch, AnyChangeOfTheOptionsStartsAgainTheSameSettingsGoOn)
{
    Fill({"cat cat cat"});
    fStory.SetSearchText("cat", FALSE, FALSE);
    ASSERT_TRUE(fStory.FindNextMatch());
    ASSERT_TRUE(fStory.FindNextMatch());
    CBFoundRange range;
    fStory.FindNext(range);
    // Two steps lead to the second "cat", at 4. Setting the same text and options again must keep
    // this place, so that the next match is the one at 8 and not the one at 0.
    EXPECT_EQ(range.startOffset, 4);
    fStory.SetSearchText("cat", FALSE, FALSE);  // the same: goes on
    ASSERT_TRUE(fStory.FindNextMatch());
    fStory.FindNext(range);
    EXPECT_EQ(range.startOffset, 8);
    fStory.SetSearchText("cat", FALSE, TRUE);  // only match case changed: from the start
    ASSERT_TRUE(fStory.FindNextMatch());
    fStory.FindNext(range);
    EXPECT_EQ(range.startOffset, 0);
    fStory.EndSearch();
    EXPECT_FALSE(fStory.FindNextMatch());
}

TEST_F(StorySearch, TextsOfAnyLengthAndBeyondLatinOneSurviveSearchAndReplace)
{
    const std::string longWord(150, 'q');
    Fill({"pij čaj—odmah", "aa " + longWord + " bb"});
    fStory.SetSearchText("čaj—", FALSE, TRUE);
    ASSERT_TRUE(fStory.FindNextMatch());
    // The replacement goes over the current match, so a successful FindNextMatch has to come
    // first. Here "čaj—", offsets 4 to 8, gives way to a text of over a hundred characters.
    ASSERT_TRUE(fStory.SetReplaceText("šalicu čaja — " + std::string(120, 'z')));
    EXPECT_EQ(ParaText(fStory.GetStream()), "pij šalicu čaja — " + std::string(120, 'z') + "odmah");
    fStory.SetSearchText(longWord, FALSE, FALSE);
    ASSERT_TRUE(fStory.FindNextMatch());
    CBFoundRange range;
    fStory.FindNext(range);
    EXPECT_EQ(range.endOffset - range.startOffset, 150) << "the whole text was searched for";
    // The paragraph holds the first 150 letters of this text but not the final "x". A search that
    // cut its text short would wrongly report a match.
    fStory.SetSearchText(longWord + "x", FALSE, FALSE);
    EXPECT_FALSE(fStory.FindNextMatch()) << "not its first hundred characters only";
}

TEST_F(StorySearch, TheSpellingPassWalksEveryWordAndReplacesOne)
{
    Fill({"Kišobran je tu.", "", "kraj"});
    fStory.StartSpellCheck();
    std::vector<std::string> words;
    std::string word;
    // Each call moves on to the next word, and SelectCheckedWord and ReplaceWord act on the word
    // it stopped at. Replacing "je" with a longer word in the middle of the pass must neither
    // repeat nor skip a word: "tu." has to come next.
    while (fStory.NextWordToCheck(word)) {
        words.push_back(word);
        if (word == "je") {
            CBFoundRange range;
            ASSERT_TRUE(fStory.SelectCheckedWord(range));
            // "Kišobran" is eight characters and the space makes nine. The offset counts
            // characters, not UTF-8 bytes, of which "š" takes two.
            EXPECT_EQ(range.startOffset, 9);
            EXPECT_EQ(range.endOffset, 11);
            EXPECT_EQ(range.boxId, 21u) << "its first line lies in the first box";
            EXPECT_TRUE(fStory.ReplaceWord("bješe"));
        }
    }
    std::vector<std::string> nonEmpty;
    // Empty words are left out of the comparison, so the test does not depend on what the pass
    // reports for the empty paragraph.
    for (const std::string& w : words)
        if (!w.empty()) nonEmpty.push_back(w);
    EXPECT_EQ(nonEmpty, (std::vector<std::string>{"Kišobran", "je", "tu.", "kraj"}))
        << "words as the engine splits them";
    EXPECT_EQ(ParaText(fStory.GetStream()), "Kišobran bješe tu.");
    EXPECT_FALSE(fStory.NextWordToCheck(word)) << "the pass is over";
    // Once the pass has ended there is no current word, so the replacement is refused and the text
    // keeps its four words.
    EXPECT_FALSE(fStory.ReplaceWord("x"));
    EXPECT_EQ(fStory.CountWords(), 4);
}

TEST_F(StorySearch, AStoryWithoutTextHasNoWords)
{
    CBStory empty;
    empty.StartSpellCheck();
    std::string word;
    EXPECT_EQ(empty.NextWordToCheck(word), 0);
    EXPECT_EQ(empty.CountWords(), 0);
    empty.SetSearchText("x", FALSE, FALSE);
    EXPECT_EQ(empty.FindNextMatch(), 0);
}

}  // namespace

namespace {

// A limit keeps the search to its range, whose end follows the replacements
// made inside it; the text a replacement took out comes back for undo.
TEST_F(StorySearch, ALimitKeepsTheSearchInsideItsRangeAsReplacementsMoveItsEnd)
{
    Fill({"cat cat cat", "cat cat"});
    const CBFoundRange limit{0, 0, 0, 4, 1, 3};  // from the second cat to the end of the fourth
    fStory.SetSearchLimit(&limit);
    fStory.SetSearchText("cat", FALSE, FALSE);
    int replacements = 0;
    while (fStory.FindNextMatch()) {
        std::string replaced;
        // The first replacement turns 4 to 7 into 4 to 8 and pushes the next "cat" from 8 to 9. In
        // the second paragraph the limit's end moves from 3 to 4, which still shuts out the last
        // "cat", now at 5.
        ASSERT_TRUE(fStory.SetReplaceText("lion", &replaced));
        EXPECT_EQ(replaced, "cat");
        ++replacements;
    }
    EXPECT_EQ(replacements, 3);
    EXPECT_EQ(ParaText(fStory.GetStream()), "cat lion lion");
    EXPECT_EQ(ParaText(fStory.GetStream()->GetNext()), "lion cat") << "the end moved with the longer text";
    // No limit: the whole story again, from its start.
    fStory.SetSearchLimit(nullptr);
    fStory.SetSearchText("cat", FALSE, FALSE);
    // The two matches left are those the limit had kept out: the first word of the first paragraph
    // and the last word of the second.
    EXPECT_EQ(AllMatches().size(), 2u);
}

TEST_F(StorySearch, CharactersOfAParagraphAreReplacedByNumberAndGivenBack)
{
    Fill({"first", "second line"});
    std::string old;
    // The arguments are paragraph, start offset and number of characters: four characters from 7
    // in "second line" are "line".
    ASSERT_TRUE(fStory.ReplaceChars(1, 7, 4, "place", &old));
    EXPECT_EQ(old, "line");
    EXPECT_EQ(ParaText(fStory.GetStream()->GetNext()), "second place");
    EXPECT_FALSE(fStory.ReplaceChars(2, 0, 1, "x", nullptr)) << "no such paragraph";
    // Three characters from offset 3 would end at 6, but "first" has five. The call is refused as
    // a whole and the paragraph stays as it was, with no shorter range replaced.
    EXPECT_FALSE(fStory.ReplaceChars(0, 3, 3, "x", nullptr)) << "past the paragraph's end";
    EXPECT_EQ(ParaText(fStory.GetStream()), "first");
}

}  // namespace
