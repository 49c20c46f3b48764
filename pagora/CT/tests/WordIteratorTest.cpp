// Tests of the word iterators over a stream and a selection.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pagora/CT/SCWORDIT.h"
#include "pagora/CT/tests/SelectStory.h"

namespace {

// Runs the word iterators over composed paragraphs and compares the words, bounds and text they
// give. The fixture's Words drives the two levels together: the outer iterator hands out one
// paragraph iterator at a time, which is drained before the outer one moves on. The tests cover a
// whole stream, a selected range, a buffer that is too small and a replacement that shifts the
// range's end.
class WordIterator : public SelectStory {
protected:
    // Every word the iterators yield, paragraph by paragraph.
    static std::vector<std::u16string> Words(scWordIterator& it)
    {
        std::vector<std::u16string> words;
        do {
            scParaWordIterator* raw = nullptr;
            if (!it.NewParaIterator(raw)) break;
            std::unique_ptr<scParaWordIterator> para(raw);
            // A new paragraph iterator already stands on its first word, so the word is read
            // before Next is called.
            bool more = true;
            while (more) {
                char16_t buffer[64];
                const int32_t n = para->GetWord(buffer, 64);
                // A paragraph without words still gives an iterator, whose GetWord yields nothing
                // to keep.
                if (n > 0) words.emplace_back(buffer, static_cast<size_t>(n));
                more = para->Next();
            }
        } while (it.NextPara() >= 0);
        return words;
    }
};

TEST_F(WordIterator, StreamIteratorWalksEveryWord)
{
    Compose({u"  one two,three", u"", u"four"});
    scWordIterator* raw = nullptr;
    ASSERT_EQ(NewStreamWordIterator(Para(0), raw), eNoError);
    std::unique_ptr<scWordIterator> it(raw);
    // Leading spaces are skipped, a comma without a space does not split a word, and the empty
    // paragraph adds nothing.
    EXPECT_EQ(Words(*it), (std::vector<std::u16string>{u"one", u"two,three", u"four"}));
    // a stream iterator has no range: after a reset it has no paragraph
    it->Reset();
    // Starts from a non-null dummy value to show that the failed call itself sets the pointer to
    // null.
    scParaWordIterator* para = reinterpret_cast<scParaWordIterator*>(1);
    EXPECT_FALSE(it->NewParaIterator(para));
    EXPECT_EQ(para, nullptr);
    EXPECT_EQ(it->NextPara(), -1);
}

TEST_F(WordIterator, SelectionIteratorStaysInTheRange)
{
    Compose({u"aa bb cc", u"dd ee", u"ff gg", u"hh"});
    // The selection runs backwards, from paragraph 2 offset 2 to paragraph 0 offset 4. GetRange
    // still gives the earlier end as the mark.
    Select(2, 2, 0, 4);
    scWordIterator* raw = nullptr;
    ASSERT_EQ(NewSelectionWordIterator(&Sel(), raw), eNoError);
    std::unique_ptr<scWordIterator> it(raw);
    // Offset 4 falls inside "bb", yet the whole word is given. Offset 2 in the third paragraph
    // ends right after "ff", so "gg" is left out.
    EXPECT_EQ(Words(*it), (std::vector<std::u16string>{u"bb", u"cc", u"dd", u"ee", u"ff"}));
    scTextLocation mark, point;
    it->GetRange(mark, point);
    EXPECT_EQ(mark.fParaNumber, 0);
    EXPECT_EQ(point.fParaNumber, 2);
    EXPECT_EQ(point.fOffset, 2);
}

TEST_F(WordIterator, GetWordNeedsRoomForTheWholeWord)
{
    Compose({u"hello world"});
    scParaWordIterator para(nullptr, Para(0), 0, kAfterAll);
    char16_t buffer[8] = {u'-', u'-', u'-', u'-', u'-', u'-', u'-', u'-'};
    // A buffer that is too small gives the needed length negated, and the buffer stays untouched.
    // Room for exactly five units is enough, so no terminator is written.
    EXPECT_EQ(para.GetWord(buffer, 4), -5);
    EXPECT_EQ(buffer[0], u'-');
    EXPECT_EQ(para.GetWord(buffer, 5), 5);
    EXPECT_EQ(std::u16string(buffer, 5), u"hello");
    scSelection whole;
    ASSERT_TRUE(para.SelectPara(whole));
    EXPECT_EQ(whole.fPoint.fOffset, 11);
}

TEST_F(WordIterator, ReplacingAWordMovesTheBounds)
{
    Compose({u"teh cat", u"sat on teh mat"});
    Select(0, 0, 1, 10);
    scWordIterator range(Sel());
    range.NextPara();  // the second paragraph: its end bound is the range's end, 10
    scParaWordIterator* raw = nullptr;
    ASSERT_TRUE(range.NewParaIterator(raw));
    std::unique_ptr<scParaWordIterator> para(raw);
    EXPECT_EQ(para->EndBound(), 10);
    // Two steps lead from "sat" over "on" to "teh".
    ASSERT_TRUE(para->Next());
    ASSERT_TRUE(para->Next());
    char16_t word[8];
    ASSERT_EQ(para->GetWord(word, 8), 3);
    EXPECT_EQ(std::u16string(word, 3), u"teh");
    // The new word is one unit longer, which is the 1 returned, and the end bound moves from 10 to
    // 11 with it.
    EXPECT_EQ(para->ReplaceWord(u"thee"), 1);
    EXPECT_EQ(Text(1), u"sat on thee mat");
    EXPECT_EQ(para->EndBound(), 11);
    scTextLocation mark, point;
    // The outer iterator's range has moved too, not just the bound of the paragraph iterator.
    range.GetRange(mark, point);
    EXPECT_EQ(point.fOffset, 11);
    EXPECT_FALSE(para->Next());                    // "mat" lies past the end bound
    EXPECT_TRUE(Para(1)->GetFlags() & scREBREAK);  // the application recomposes afterwards
}

}  // namespace
