// Spec lists applied back to a composed stream, and columns whose size or
// shape changes under a selection: the text is composed again, the changed
// columns are reported and the selection's ends sit on the new lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pagora/CT/SCCOLINF.h"
#include "pagora/CT/SCREGION.h"
#include "pagora/CT/SCSTREAM.h"
#include "pagora/CT/SCTEXTLI.h"
#include "EngineTestSupport.h"
#include "SelectStory.h"

using namespace ct_testing;

namespace {

// Composes short stories into columns, applies spec lists or changes column sizes and regions, and
// compares the lines, the reported columns and the selection with what the new layout must give.
// Each list is written as small items that the fixture turns into spans of the composed stream.
// The changed columns are collected in one shared list, so tests that compose repeatedly clear it
// or start from an empty one. The selection is checked both by the lines its ends point to and by
// the rectangles it draws.
struct Item {
    int32_t para, offset;
    char spec;  // 'B' big, 'P' plain, '-' none
};

class ApplySpecs : public SelectStory {
protected:
    TypeSpec big = MakeSpec(400);  // twice as wide as the story's spec
    // Same size as the story's spec, so only the indent of 300 can move lines.
    TypeSpec indented = MakeSpec(200, [](scSpecRecord& r) { r.fLeftIndent = 300; });
    scColumnInfoList info;

    void SetUp() override { Compose({u"aaaa bbbb cccc dddd", u"eeee ffff"}); }

    // '-' gives an empty spec, which changes no characters but still ends the range of the item
    // before it.
    TypeSpec SpecOf(char c) const { return c == 'B' ? big : c == 'P' ? spec : TypeSpec(); }
    scSpecList List(const std::vector<Item>& items) const
    {
        scSpecList list;
        // The apply calls refuse a list that does not name the stream it is applied to, so the
        // list takes the stream of the first column.
        list.SetStream(flow[0]->GetStream());
        for (const Item& i : items) list.Append(scSpecSpan{i.para, i.offset, SpecOf(i.spec)});
        return list;
    }
    // One letter per character: B for the big spec, P for the story's.
    std::string Specs(int para) const
    {
        std::string out;
        // SpecAtOffset(i) answers for the character before offset i, so the loop runs from 1 to
        // the content size: offset 1 is the first character, and the content size is the last.
        for (int32_t i = 1; i <= Para(para)->GetContentSize(); ++i)
            out += Para(para)->SpecAtOffset(i) == big ? 'B' : 'P';
        return out;
    }
    // Null when the column was not reported as changed, so tests check the result before using it.
    const scColInfo* Cell(const scColumn* col) { return info.FindCell(col); }
    // A selection end sits on a live line of its column that shows its offset.
    void ExpectOnItsLine(const CBTextLocation& end)
    {
        ASSERT_NE(end.fLine, nullptr);
        ASSERT_NE(end.fCol, nullptr);
        // Lines are numbered from 1 within a column.
        EXPECT_GE(SCLineIndexInColumn(end.fLine), 1);
        EXPECT_EQ(end.fLine->GetColumn(), end.fCol);
        EXPECT_TRUE(end.fLine->GetPara() == end.fPara);
        // Both ends of the line count as on it, so an offset at a line break is accepted on the
        // line before as well as on the line after.
        EXPECT_LE(end.fLine->GetStartOffset(), end.fOffset);
        EXPECT_GE(end.fLine->GetEndOffset(), end.fOffset);
    }
    // What the highlight routine receives for the selection now, and for
    // the same ends placed afresh on the lines.
    std::vector<scXRect> Drawn(const scSelection& s)
    {
        std::vector<scXRect> rects;
        s.Redraw([&](const scXRect& r, void*, bool) {
            rects.push_back(r);
            return 0;
        });
        return rects;
    }
    std::vector<scXRect> DrawnAfresh()
    {
        scSelection fresh(Sel());
        // Clearing the line pointers of the copy makes Refresh find the lines again from the
        // paragraph and offset. The live selection stays untouched, so a stale line in it shows up
        // as a difference between the two drawings.
        fresh.fMark.fLine = fresh.fPoint.fLine = nullptr;
        fresh.fMark.Refresh(true);
        fresh.fPoint.Refresh(true);
        return Drawn(fresh);
    }
};

}  // namespace

TEST_F(ApplySpecs, CharacterListsGiveTheirRanges)
{
    struct Case {
        const char* name;
        std::vector<Item> items;
        std::string para0, para1;
    };
    // An item's spec covers the text between it and the next item of the same paragraph, whichever
    // comes first in the text; without such a neighbour it runs to the paragraph's end. So {0, 9,
    // 'B'} followed by {0, 5, '-'} sets characters 5 to 8, and {0, 15, 'B'} followed by an item in
    // paragraph 1 sets 15 to 18.
    const std::vector<Case> cases = {
        {"range up to the next item", {{0, 5, 'B'}, {0, 9, '-'}}, "PPPPPBBBBPPPPPPPPPP", "PPPPPPPPP"},
        {"ends in either order", {{0, 9, 'B'}, {0, 5, '-'}}, "PPPPPBBBBPPPPPPPPPP", "PPPPPPPPP"},
        {"last item runs to the paragraph's end", {{1, 5, 'B'}}, "PPPPPPPPPPPPPPPPPPP", "PPPPPBBBB"},
        {"next item in another paragraph", {{0, 15, 'B'}, {1, 0, '-'}}, "PPPPPPPPPPPPPPPBBBB", "PPPPPPPPP"},
        {"items without spec change nothing", {{0, 0, '-'}, {1, 0, '-'}}, "PPPPPPPPPPPPPPPPPPP", "PPPPPPPPP"},
        {"two paragraphs", {{0, 0, 'B'}, {0, 4, 'P'}, {1, 0, 'B'}, {1, 9, '-'}}, "BBBBPPPPPPPPPPPPPPP", "BBBBBBBBB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a newly composed story, as the case before left its specs in the
        // old one.
        Compose({u"aaaa bbbb cccc dddd", u"eeee ffff"});
        info.Clear();
        // The second paragraph is passed although most lists change the first: it only serves to
        // find the stream, and the items count paragraphs from the stream's start.
        ASSERT_EQ(SCStreamApplyCharSpecs(Para(1), List(c.items), &info), eNoError);
        EXPECT_EQ(Specs(0), c.para0);
        EXPECT_EQ(Specs(1), c.para1);
        // No marks may be left over, because the call composes the text again before it returns.
        EXPECT_FALSE(Para(0)->Marked(scINVALID | scREBREAK));
        EXPECT_FALSE(Para(1)->Marked(scINVALID | scREBREAK));
        ExpectLinesCoverText();
        // A column is expected in the report just when some character took the big spec.
        const bool changed = c.para0.find('B') != std::string::npos || c.para1.find('B') != std::string::npos;
        EXPECT_EQ(Cell(flow[0]) != nullptr, changed);
    }
}

TEST_F(ApplySpecs, WiderCharactersAreSetAgainAndReported)
{
    // "bbbb" twice as wide no longer shares a line with "aaaa"
    ASSERT_EQ(SCStreamApplyCharSpecs(Para(0), List({{0, 5, 'B'}, {0, 9, '-'}}), &info), eNoError);
    const std::vector<FlowLine> lines = FlowLines(flow[0]);
    ASSERT_GE(lines.size(), 2u);
    // The space after "aaaa" stays on the first line, so the break falls at offset 5. At 100 a
    // character, "aaaa " takes 500 and the widened "bbbb" another 800.
    EXPECT_EQ(lines[0].fEnd, 5);
    EXPECT_EQ(lines[1].fStart, 5);
    ASSERT_NE(Cell(flow[0]), nullptr);
    EXPECT_TRUE(Cell(flow[0])->fRedrawValid);
}

TEST_F(ApplySpecs, ListCollectedFromTheStreamAppliesBackUnchanged)
{
    const std::vector<FlowLine> before = FlowLines(flow[0]);
    scSpecList chars, paras;
    // The lists are collected from one paragraph and applied through another, which works because
    // both belong to the same stream.
    ASSERT_EQ(SCStreamGetCharSpecs(Para(1), chars), eNoError);
    ASSERT_EQ(SCStreamGetParaSpecs(Para(0), paras), eNoError);
    EXPECT_EQ(SCStreamApplyCharSpecs(Para(0), chars, &info), eNoError);
    EXPECT_EQ(SCStreamApplyParaSpecs(Para(0), paras, &info), eNoError);
    EXPECT_EQ(FlowLines(flow[0]), before);
    // a selection's lists belong to its stream too
    Select(0, 2, 1, 3);
    scSpecList selected;
    ASSERT_EQ(SCSelectionGetCharSpecs(&Sel(), selected), eNoError);
    EXPECT_EQ(selected.GetStream(), flow[0]->GetStream());
    EXPECT_EQ(SCStreamApplyCharSpecs(Para(1), selected, &info), eNoError);
}

TEST_F(ApplySpecs, RefusedListsChangeNothing)
{
    scContUnit* other = MakeStory(spec, {u"other"});
    struct Case {
        const char* name;
        scSpecList list;
        status expected;
    };
    // The items are good ones, so the stream is the only reason for this list and the next to be
    // refused.
    scSpecList foreign = List({{0, 0, 'B'}});
    foreign.SetStream(other);
    scSpecList unnamed = List({{0, 0, 'B'}});
    unnamed.SetStream(nullptr);
    // In the last two lists the faulty item comes second, after one that could be applied. The
    // unchanged specs below show that the whole list is checked before any item takes effect.
    const std::vector<Case> cases = {
        {"another stream's list", foreign, eAssertFailed},
        {"a list that names no stream", unnamed, eAssertFailed},
        {"an item past the last paragraph", List({{0, 0, 'B'}, {2, 0, 'B'}}), eBadArgument},
        {"a negative paragraph", List({{0, 0, 'B'}, {-1, 0, 'B'}}), eBadArgument},
    };
    const std::vector<FlowLine> before = FlowLines(flow[0]);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes the text of the assertions that the first two cases set off on purpose.
        DebugCapture capture;
        EXPECT_EQ(SCStreamApplyCharSpecs(Para(0), c.list, &info), c.expected);
        EXPECT_EQ(SCStreamApplyParaSpecs(Para(0), c.list, &info), c.expected);
        EXPECT_EQ(Specs(0), "PPPPPPPPPPPPPPPPPPP");
        EXPECT_TRUE(Para(0)->GetDefinedSpec() == spec);
        EXPECT_EQ(FlowLines(flow[0]), before);
        EXPECT_EQ(info.Count(), 0u);
    }
    // A null paragraph is an error even with an empty list, since there is no stream to apply it
    // to.
    EXPECT_EQ(SCStreamApplyCharSpecs(nullptr, List({}), &info), eBadArgument);
    EXPECT_EQ(SCStreamApplyParaSpecs(nullptr, List({}), &info), eBadArgument);
    SCObjectDelete(other);
}

TEST_F(ApplySpecs, ParagraphSpecMovesTheLinesAndTheSelection)
{
    Select(1, 5, 1, 9);  // "ffff"
    // Five characters of 100 each stand before "ffff".
    EXPECT_EQ(Sel().fMark.fPosition, 500);
    scSpecList list;
    ASSERT_EQ(SCStreamGetParaSpecs(Para(0), list), eNoError);
    ASSERT_EQ(list.NumItems(), 2u);
    list[0].fSpec = TypeSpec();  // left as it is
    list[1].fSpec = indented;
    ASSERT_EQ(SCStreamApplyParaSpecs(Para(0), list, &info), eNoError);
    EXPECT_TRUE(Para(0)->GetDefinedSpec() == spec);
    EXPECT_TRUE(Para(1)->GetDefinedSpec() == indented);
    const std::vector<FlowLine> lines = FlowLines(flow[0]);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0].fX, 0);
    EXPECT_EQ(lines.back().fX, 300);
    ASSERT_NE(Cell(flow[0]), nullptr);
    EXPECT_TRUE(Cell(flow[0])->fRedrawValid);
    ExpectOnItsLine(Sel().fMark);
    ExpectOnItsLine(Sel().fPoint);
    // indented, "ffff" no longer fits beside "eeee": it starts the next line
    EXPECT_EQ(Sel().fMark.fLine->GetStartOffset(), 5);
    // "eeee ffff" needs 900, and 1200 with the indent, which is more than the column has. The mark
    // keeps its offset 5 but moves from position 500 to the start of a line, which is the indent
    // of 300.
    EXPECT_EQ(Sel().fMark.fPosition, 300);
}

TEST_F(ApplySpecs, SameParagraphSpecStillRedrawsItsLines)
{
    scSpecList list;
    ASSERT_EQ(SCStreamGetParaSpecs(Para(0), list), eNoError);
    // Only the first paragraph is set, and to the spec it already has. The column is reported all
    // the same, so callers cannot take a report as proof that the lines moved.
    list[1].fSpec = TypeSpec();
    ASSERT_EQ(SCStreamApplyParaSpecs(Para(0), list, &info), eNoError);
    ASSERT_NE(Cell(flow[0]), nullptr);
    EXPECT_TRUE(Cell(flow[0])->fRedrawValid);
}

// --- size and shape changes under a selection

TEST_F(ApplySpecs, ShapeChangesPutTheSelectionOnTheNewLines)
{
    enum Change { kNarrow, kWiden, kRegion, kClearRegion };
    struct Case {
        const char* name;
        Change change;
        int16_t firstLine, lastLine;  // of the reported highlight
    };
    const std::vector<Case> cases = {
        // one word a line: "bbbb" is line 2, "cccc" line 3
        {"narrower", kNarrow, 2, 3},
        // the whole first paragraph on one line, which frees the line the point was on
        {"wider", kWiden, 1, 1},
        {"region of one word's width", kRegion, 2, 3},
        {"region cleared", kClearRegion, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Compose({u"aaaa bbbb cccc dddd", u"eeee ffff"});
        scRegion region(20);
        // A width of 500 holds one word of 400 but not two.
        region.SetRect(scXRect(0, 0, 500, 20000));
        if (c.change == kClearRegion) {
            // Clearing needs a region to begin with. It is set before the selection is made and
            // without a list, so the report shows only the clearing.
            ASSERT_EQ(SCColumnSetRegion(flow[0], &region, nullptr), eNoError);
        }
        Select(0, 5, 0, 14);  // "bbbb cccc"
        info.Clear();
        switch (c.change) {
            case kNarrow: ASSERT_EQ(SCColumnSetSize(flow[0], 500, 20000, &info), eNoError); break;
            case kWiden: ASSERT_EQ(SCColumnSetSize(flow[0], 3000, 20000, &info), eNoError); break;
            case kRegion: ASSERT_EQ(SCColumnSetRegion(flow[0], &region, &info), eNoError); break;
            case kClearRegion: ASSERT_EQ(SCColumnClearRegion(flow[0], &info), eNoError); break;
        }
        ExpectLinesCoverText();
        ExpectOnItsLine(Sel().fMark);
        ExpectOnItsLine(Sel().fPoint);
        // The ends kept through the change must draw the same highlight as ends looked up anew.
        EXPECT_EQ(Drawn(Sel()), DrawnAfresh());
        const scColInfo* cell = Cell(flow[0]);
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(cell->fHiliteChanged);
        // In a reported highlight fKind carries the number of the first selected line in the
        // column and fFlags that of the last.
        EXPECT_EQ(cell->fHilite.fKind, c.firstLine);
        EXPECT_EQ(cell->fHilite.fFlags, c.lastLine);
        EXPECT_EQ(cell->fHilite.fBox.x1, 0);
        // The box spans at least the full new width of the column, not just the selected words.
        EXPECT_GE(cell->fHilite.fBox.x2, flow[0]->Width());
    }
}

TEST_F(ApplySpecs, SelectionAcrossColumnsReportsEachColumn)
{
    // two columns of two lines each: the first paragraph fills the first
    Compose({u"aaaa bbbb cccc dddd", u"eeee ffff gggg hhhh"}, 2, 480);
    Select(0, 5, 1, 7);
    // At 1200 a third word still does not fit, as three words take 1400, so each paragraph keeps
    // its two lines. Both columns must report their part of the highlight even so.
    ASSERT_EQ(SCColumnSetSize(flow[0], 1200, 480, &info), eNoError);
    ExpectOnItsLine(Sel().fMark);
    ExpectOnItsLine(Sel().fPoint);
    ASSERT_NE(Cell(flow[0]), nullptr);
    ASSERT_NE(Cell(flow[1]), nullptr);
    EXPECT_TRUE(Cell(flow[0])->fHiliteChanged);
    EXPECT_TRUE(Cell(flow[1])->fHiliteChanged);
    EXPECT_EQ(Cell(flow[1])->fHilite.fKind, 1);
    EXPECT_EQ(Drawn(Sel()), DrawnAfresh());
}

TEST_F(ApplySpecs, ShapeChangeWithoutListOrSelectionReportsNothing)
{
    // The list is optional: with null the text is composed again and nothing is reported.
    EXPECT_EQ(SCColumnSetSize(flow[0], 500, 20000, nullptr), eNoError);
    ExpectLinesCoverText();
    ASSERT_EQ(SCColumnSetSize(flow[0], 700, 20000, &info), eNoError);
    ASSERT_NE(Cell(flow[0]), nullptr);
    EXPECT_FALSE(Cell(flow[0])->fHiliteChanged);  // no selection was ever made
}

TEST_F(ApplySpecs, ColumnsLeavingAFlowTakeNothingFromTheSelection)
{
    struct Case {
        const char* name;
        bool remove;  // delete the last column, else unlink it
    };
    for (const Case& c : std::vector<Case>{{"unlinked", false}, {"deleted", true}}) {
        SCOPED_TRACE(c.name);
        Compose({u"aaaa bbbb cccc dddd", u"eeee ffff gggg hhhh"}, 2, 480);
        Select(1, 0, 1, 7);  // shown in the second column
        // Makes sure the selection really stands in the column that is about to leave; otherwise
        // the checks below would prove nothing.
        ASSERT_EQ(Sel().fMark.fCol, flow[1]);
        if (c.remove) {
            ASSERT_EQ(SCObjectDelete(flow[1]), eNoError);
            // the stream went with the column: the selection is empty
            EXPECT_EQ(Sel().fMark.fPara, nullptr);
            EXPECT_EQ(Sel().fPoint.fPara, nullptr);
        } else {
            ASSERT_EQ(SCColumnUnlink(flow[1], &info), eNoError);
            // The ends must let go of an unlinked column, because the column can be deleted while
            // the selection lives on.
            EXPECT_NE(Sel().fMark.fCol, flow[1]);
            EXPECT_NE(Sel().fPoint.fCol, flow[1]);
        }
        EXPECT_TRUE(Drawn(Sel()).empty());  // nothing of it is composed any more
        // An unlinked column no longer belongs to the flow, so the test deletes it itself. In the
        // other case it is gone already.
        if (!c.remove) SCObjectDelete(flow[1]);
    }
}
