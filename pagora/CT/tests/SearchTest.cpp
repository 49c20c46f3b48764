// Tests of searching and replacing in a stream.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "pagora/CT/SCSEARCH.h"
#include "pagora/CT/tests/SelectStory.h"

using namespace ct_testing;

namespace {

// Runs stream searches over small composed stories and checks where the matches fall and what
// replacing does to the text. A story must be composed first, because a search is created from one
// of its paragraphs. Each FindNext that returns 1 leaves a match, which Found reads back as plain
// numbers and Replace overwrites; 0 means the search has run out.
class Search : public SelectStory {
protected:
    // The search is created from paragraph 1, so the story needs at least two paragraphs. The
    // tests still expect hits in paragraph 0: the whole stream is covered, not just the text from
    // the given paragraph on.
    std::unique_ptr<scStreamSearch> Find(const std::u16string& text, int flags)
    {
        scStreamSearch* raw = nullptr;
        EXPECT_EQ(NewStreamSearch(Para(1), text, flags, raw), eNoError);
        return std::unique_ptr<scStreamSearch>(raw);
    }
    struct Hit {
        int para;
        int32_t start, end;
        bool operator==(const Hit&) const = default;
    };
    // The paragraph comes from the mark alone, or is -1 if the mark has none; end is exclusive, so
    // "the" at 3 gives 3 to 6.
    static Hit Found(const scStreamSearch& search)
    {
        scSelection s;
        search.GetFound(s);
        return {s.fMark.fPara ? s.fMark.fPara->GetParaIndex() : -1, s.fMark.fOffset, s.fPoint.fOffset};
    }
};

TEST_F(Search, ForwardFindsEveryMatchInTurn)
{
    Compose({u"The cat sat", u"on the mat by the door", u"THE end"});
    std::unique_ptr<scStreamSearch> search = Find(u"the", 0);
    std::vector<Hit> hits;
    while (search->FindNext()) hits.push_back(Found(*search));
    // Without flags case is ignored, so "The" and "THE" count; kSearchExact below leaves only the
    // two in paragraph 1.
    const std::vector<Hit> expected = {{0, 0, 3}, {1, 3, 6}, {1, 14, 17}, {2, 0, 3}};
    EXPECT_EQ(hits, expected);
    search = Find(u"the", kSearchExact);
    hits.clear();
    while (search->FindNext()) hits.push_back(Found(*search));
    EXPECT_EQ(hits, (std::vector<Hit>{{1, 3, 6}, {1, 14, 17}}));
    // The search is exhausted here, and Restart makes it deliver its first match again.
    search->Restart();
    EXPECT_EQ(search->FindNext(), 1);
    EXPECT_EQ(Found(*search), (Hit{1, 3, 6}));
}

TEST_F(Search, BackwardWalksToTheStreamStart)
{
    Compose({u"abc xyz", u"abc", u"nothing"});
    std::unique_ptr<scStreamSearch> search = Find(u"abc", kSearchBackward);
    ASSERT_EQ(search->FindNext(), 1);
    // Paragraph 2 has no match, so the last "abc" in the stream comes first.
    EXPECT_EQ(Found(*search), (Hit{1, 0, 3}));
    ASSERT_EQ(search->FindNext(), 1);
    EXPECT_EQ(Found(*search), (Hit{0, 0, 3}));
    EXPECT_EQ(search->FindNext(), 0);
    EXPECT_EQ(Find(u"zzz", kSearchBackward)->FindNext(), 0);
}

TEST_F(Search, ReplaceSameLengthKeepsTheSpecRun)
{
    Compose({u"one cat two cat"});
    const TypeSpec big = MakeSpec(240);
    Para(0)->ApplyCharSpec(big, 4, 7, true);
    // Counted after the 240 spec is applied to "cat", so the same-length replacement must keep
    // that run intact.
    const int32_t runItems = Para(0)->GetSpecRun().Count();
    scStreamSearch* raw = nullptr;
    ASSERT_EQ(NewStreamSearch(Para(0), u"cat", 0, raw), eNoError);
    std::unique_ptr<scStreamSearch> search(raw);
    ASSERT_EQ(search->FindNext(), 1);
    EXPECT_EQ(search->Replace(u"dog"), 1);
    EXPECT_EQ(Text(0), u"one dog two cat");
    EXPECT_EQ(Para(0)->GetSpecRun().Count(), runItems);
    EXPECT_EQ(Para(0)->SpecAtOffset(5), big);
    // a longer replacement moves the range's end and the search goes on after it
    ASSERT_EQ(search->FindNext(), 1);
    EXPECT_EQ(search->Replace(u"horse"), 1);
    EXPECT_EQ(Text(0), u"one dog two horse");
    scTextLocation mark, point;
    search->GetRange(mark, point);
    // "horse" replaces offsets 12 to 15 and ends at 17, two further than "cat" did.
    EXPECT_EQ(point.fOffset, 17);
    EXPECT_EQ(search->FindNext(), 0);
    EXPECT_GT(Para(0)->GetCharArray().Record(16).value, 0);  // measured again
}

TEST_F(Search, EmptyStringsAreRefused)
{
    Compose({u"abc"});
    scStreamSearch* raw = nullptr;
    EXPECT_EQ(NewStreamSearch(Para(0), u"", 0, raw), eBadArgument);
    EXPECT_EQ(NewStreamSearch(nullptr, u"a", 0, raw), eBadArgument);
    // A refused call leaves the pointer null, so there is nothing to delete.
    EXPECT_EQ(raw, nullptr);
}

}  // namespace
