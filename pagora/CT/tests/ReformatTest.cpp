// Tests of reformatting after edits: what is repainted, which columns go invalid, keep rules.
#include <gtest/gtest.h>

#include "pagora/CT/SCCOLINF.h"
#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/SCREFORM.h"
#include "pagora/CT/SCTEXTLI.h"
#include "pagora/CT/testing/FakeApp.h"
#include "pagora/CT/testing/FlowDriver.h"

using namespace ct_testing;

namespace {

// As in ColumnFlow: 100-twip characters, lead 240, first baseline 200,
// 120 twips between paragraphs.
class Reformat : public ::testing::Test {
protected:
    EngineSession session;
    TypeSpec spec = MakeSpec(200);

    // Builds the story, pours it into linked columns 1000 wide and composes from the first one. An
    // empty TypeSpec tests false, so a caller that passes none gets the fixture's spec.
    std::vector<scColumn*> Compose(const std::vector<std::u16string>& texts, int columns, int32_t depth,
                                   const TypeSpec& withSpec = TypeSpec())
    {
        std::vector<scColumn*> flow = MakeFlow(columns, 1000, depth, MakeStory(withSpec ? withSpec : spec, texts));
        EXPECT_EQ(SCColumnRecompose(flow[0], nullptr), eNoError);
        return flow;
    }
    // Counts from the head of the column's stream without testing for the end, so the index must
    // lie within the story.
    static scContUnit* Para(scColumn* first, int index)
    {
        scContUnit* p = first->GetStream();
        while (index-- > 0) p = p->GetNext();
        return p;
    }
};

TEST_F(Reformat, KeystrokeRepaintsOnlyTheLineItChanges)
{
    // A line takes two words, so a paragraph has three lines and the next one starts 3 * 240 + 120
    // = 840 further down. Forty of them need 33600, more than one column of 20000 and less than
    // two.
    std::vector<std::u16string> texts(40, u"aaaa bbbb cccc dddd eeee ffff");
    std::vector<scColumn*> flow = Compose(texts, 4, 20000);
    const std::vector<FlowLine> before = FlowLines(flow[0]);
    scContUnit* second = Para(flow[0], 1);
    TypeKey(second, 12, u'x');  // "aaaa bbbb ccxcc dddd eeee ffff": the second and third lines change
    scColumnInfoList info;
    // 1 is the result for text that fits the flow; 3, in the overflow tests below, means some was
    // left over.
    EXPECT_EQ(ReformatStream(flow[0], second, kTicksUnlimited, &info), 1);
    for (uint32_t i = 0; i < info.Count(); ++i) {
        if (info[i].fColumn != flow[0]) {
            EXPECT_EQ(info[i].fRedrawValid, 0);  // later columns were checked, nothing in them moved
        }
    }
    // Asserted before the cell is dereferenced on the next line.
    ASSERT_NE(info.FindCell(flow[0]), nullptr);
    const scColInfo& cell = *info.FindCell(flow[0]);
    ASSERT_EQ(cell.fRedrawValid, 1);
    // the second paragraph's baselines are 1040, 1280, 1520: the first line kept its text, the
    // third moved along by one character; no other paragraph changed
    EXPECT_EQ(cell.fRedraw.y1, 1280 - 166);
    // Together with the top this gives a strip from 1114 to 1560, the second and third lines of
    // the paragraph and nothing below.
    EXPECT_EQ(cell.fRedraw.y2, 1520 + 40);
    std::vector<FlowLine> after = FlowLines(flow[0]);
    ASSERT_EQ(after.size(), before.size());
    // Index 4 is the second line of paragraph 1, after three lines of paragraph 0. The typed x
    // moves its end from 20 to 21, and "ccxcc dddd" just fills the width of 1000.
    EXPECT_EQ(after[4].fEnd, before[4].fEnd + 1);
    // Index 5 is left out because its text is the same but its offsets move by one; from 6 on the
    // lines belong to later paragraphs.
    for (size_t i = 6; i < after.size(); ++i) EXPECT_EQ(after[i], before[i]) << i;
}

TEST_F(Reformat, MarkingAParagraphMakesItsFirstLinesColumnInvalid)
{
    std::vector<std::u16string> texts(40, u"aaaa bbbb cccc dddd eeee ffff");
    std::vector<scColumn*> flow = Compose(texts, 4, 20000);
    const std::vector<FlowLine> before = FlowLines(flow[0]);
    // The search asks for the column of the first line, so a paragraph that merely runs over from
    // the first column is passed by.
    scContUnit* para = flow[0]->GetStream();
    while (para && !(para->GetFirstline() && para->GetFirstline()->GetColumn() == flow[1])) para = para->GetNext();
    ASSERT_NE(para, nullptr) << "a paragraph that starts in the second column";
    struct Case {
        const char* what;
        uint32_t marks;
        bool invalid;
    };
    // The marks that call for work on the lines reach the column; scKEEPNEXT and scREADY stay with
    // the paragraph.
    const Case cases[] = {
        {"to measure", scINVALID, true},
        {"to break", scREBREAK, true},
        {"to repaint", scREPAINT, true},
        {"kept with the next", scKEEPNEXT, false},
        {"ready", scREADY, false},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so an invalid column can only be the work of the Mark below.
        flow[1]->Unmark(scINVALID);
        const uint32_t had = para->GetFlags();
        para->Mark(c.marks);
        EXPECT_EQ(flow[1]->Marked(scINVALID), c.invalid) << c.what;
        EXPECT_FALSE(flow[0]->Marked(scINVALID) || flow[2]->Marked(scINVALID)) << c.what;
        // Puts back the marks from before the case, so that they don't add up from one case to the
        // next.
        para->SetFlags(had);
    }
    // the column marked invalid composes again to the same lines
    flow[1]->Mark(scINVALID);
    para->Mark(scREBREAK);
    EXPECT_EQ(SCColumnRecompose(flow[0], nullptr), eNoError);
    EXPECT_FALSE(flow[1]->Marked(scINVALID));
    EXPECT_EQ(FlowLines(flow[0]), before);
    // a paragraph with no lines marks no column
    scContUnit loose(spec, nullptr, 0);
    // Its GetFirstline is null, so there is no column to reach; the mark must still be set on the
    // paragraph itself.
    loose.Mark(scREBREAK);
    EXPECT_TRUE(loose.Marked(scREBREAK));
}

TEST_F(Reformat, ALineMoreAfterAnEditPushesTheRestDown)
{
    std::vector<scColumn*> flow = Compose({u"aaaa bbbb", u"cccc"}, 1, 5000);
    scContUnit* first = Para(flow[0], 0);
    // The order counts: the z goes in at 10, an offset that exists only once the space has been
    // typed at 9.
    TypeKey(first, 9, u' ');
    TypeKey(first, 10, u'z');
    scColumnInfoList info;
    ReformatStream(flow[0], first, kTicksUnlimited, &info);
    // "aaaa bbbb z" would be 1100 wide, so the z goes to a second line at 440. The next paragraph
    // follows 360 below that, at 800 instead of 560.
    const std::vector<FlowLine> expected = {
        {0, 0, 0, 10, 0, 200, false}, {0, 0, 10, 11, 0, 440, true}, {0, 1, 0, 4, 0, 800, true}};
    EXPECT_EQ(FlowLines(flow[0]), expected);
    // The strip to repaint runs from the top of the first line to the bottom of the paragraph that
    // was pushed down, 34 to 840.
    EXPECT_EQ(info[0].fRedraw.y1, 200 - 166);
    EXPECT_EQ(info[0].fRedraw.y2, 800 + 40);
}

// The keep rules, each with its paragraph spec and the lines that result.
struct KeepCase {
    // Printed when a case fails. The test's own name is made from the index, since GoogleTest
    // doesn't accept spaces or punctuation there.
    const char* name;
    uint32_t paraFlags;
    // The fewest lines of a divided paragraph that may stay at the end of one column and that may
    // start the next; 0 sets no limit.
    int16_t linesAtFoot, linesAtHead;
    std::vector<FlowLine> expected;
};

// Reformat is a plain fixture, so the parameter interface has to be added as a second base for
// GetParam to work.
class KeepRules : public Reformat, public ::testing::WithParamInterface<KeepCase> {};

// Column depth 1000: baselines 200, 440, 680, 920. Paragraph 0 takes two
// lines; paragraph 1 (three lines) starts at 800 with the given rule.
TEST_P(KeepRules, Table)
{
    const KeepCase& c = GetParam();
    // Both paragraphs get the ruled spec. Paragraph 0 lies whole in the first column, so the rule
    // shows its effect on paragraph 1 alone.
    TypeSpec ruled = MakeSpec(200, [&](scSpecRecord& r) {
        r.fParaFlags = c.paraFlags;
        r.fLinesAtFoot = c.linesAtFoot;
        r.fLinesAtHead = c.linesAtHead;
    });
    std::vector<scColumn*> flow = Compose({u"aaaa bbbb cccc", u"dddd eeee ffff gggg hhhh"}, 2, 1000, ruled);
    EXPECT_EQ(FlowLines(flow[0]), c.expected) << c.name;
}

// A row gives the column, the paragraph, the start and end offsets, later the baseline and whether
// the line ends its paragraph. Without a rule paragraph 1 divides into one line and two, since its
// second line would fall at 1040 in a column 1000 deep. Two lines wanted at the foot can't be had,
// so the paragraph moves. Three wanted at the head are one more than the two there, and fetching
// that one empties the foot.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeepRules,
    ::testing::Values(KeepCase{"no rule: one line at the foot",
                               0,
                               0,
                               0,
                               {{0, 0, 0, 10, 0, 200, false},
                                {0, 0, 10, 14, 0, 440, true},
                                {0, 1, 0, 10, 0, 800, false},
                                {1, 1, 10, 20, 0, 200, false},
                                {1, 1, 20, 24, 0, 440, true}}},
                      KeepCase{"keep together: the paragraph moves whole",
                               kParaKeepTogether,
                               0,
                               0,
                               {{0, 0, 0, 10, 0, 200, false},
                                {0, 0, 10, 14, 0, 440, true},
                                {1, 1, 0, 10, 0, 200, false},
                                {1, 1, 10, 20, 0, 440, false},
                                {1, 1, 20, 24, 0, 680, true}}},
                      KeepCase{"two lines at the foot",
                               0,
                               2,
                               0,
                               {{0, 0, 0, 10, 0, 200, false},
                                {0, 0, 10, 14, 0, 440, true},
                                {1, 1, 0, 10, 0, 200, false},
                                {1, 1, 10, 20, 0, 440, false},
                                {1, 1, 20, 24, 0, 680, true}}},
                      KeepCase{"three lines at the head: the paragraph's one line at the foot goes over too",
                               0,
                               0,
                               3,
                               {{0, 0, 0, 10, 0, 200, false},
                                {0, 0, 10, 14, 0, 440, true},
                                {1, 1, 0, 10, 0, 200, false},
                                {1, 1, 10, 20, 0, 440, false},
                                {1, 1, 20, 24, 0, 680, true}}},
                      KeepCase{"two lines at the head: two already there",
                               0,
                               0,
                               2,
                               {{0, 0, 0, 10, 0, 200, false},
                                {0, 0, 10, 14, 0, 440, true},
                                {0, 1, 0, 10, 0, 800, false},
                                {1, 1, 10, 20, 0, 200, false},
                                {1, 1, 20, 24, 0, 440, true}}}),
    [](const ::testing::TestParamInfo<KeepCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(Reformat, HeadRulePullsALineIntoTheNextColumn)
{
    TypeSpec ruled = MakeSpec(200, [](scSpecRecord& r) { r.fLinesAtHead = 2; });
    // one paragraph of five lines in columns of four: the fifth would stand alone
    std::vector<scColumn*> flow = Compose({u"aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj"}, 2, 1000, ruled);
    // Four lines would fit at 200, 440, 680 and 920, leaving one over. The fourth goes along with
    // it, so the columns hold three and two lines and the place at 920 stays empty.
    const std::vector<FlowLine> expected = {{0, 0, 0, 10, 0, 200, false},
                                            {0, 0, 10, 20, 0, 440, false},
                                            {0, 0, 20, 30, 0, 680, false},
                                            {1, 0, 30, 40, 0, 200, false},
                                            {1, 0, 40, 49, 0, 440, true}};
    EXPECT_EQ(FlowLines(flow[0]), expected);
}

TEST_F(Reformat, KeepWithNextMovesAlongWithTheNextParagraph)
{
    // The rule is set on the heading alone; the paragraph after it needs no flag of its own.
    TypeSpec keep = MakeSpec(200, [](scSpecRecord& r) { r.fParaFlags = kParaKeepNext; });
    scContUnit* story = MakeStory(spec, {u"aaaa bbbb cccc"});
    scContUnit* heading = MakeStory(keep, {u"head"});
    scContUnit* body = MakeStory(spec, {u"dddd eeee ffff gggg"});
    story->AppendChain(heading);
    story->AppendChain(body);
    // The chain is joined from three stories made separately, so its paragraphs are numbered anew
    // as 0, 1 and 2, the numbers the expected lines name.
    story->Renumber();
    std::vector<scColumn*> flow = MakeFlow(2, 1000, 1000, story);
    SCColumnRecompose(flow[0], nullptr);
    // the heading fits at 800 but the body would start the next column: both go there
    const std::vector<FlowLine> expected = {{0, 0, 0, 10, 0, 200, false},
                                            {0, 0, 10, 14, 0, 440, true},
                                            {1, 1, 0, 4, 0, 200, true},
                                            {1, 2, 0, 10, 0, 560, false},
                                            {1, 2, 10, 19, 0, 800, true}};
    EXPECT_EQ(FlowLines(flow[0]), expected);
}

TEST_F(Reformat, KeepWithNextAtTheTopOfAColumnMovesWithTheNextOne)
{
    TypeSpec keep = MakeSpec(200, [](scSpecRecord& r) { r.fParaFlags = kParaKeepNext; });
    scContUnit* story = MakeStory(spec, {u"aaaa bbbb cccc dddd eeee ffff gggg hhhh"});  // fills the first column
    story->AppendChain(MakeStory(keep, {u"hhhh iiii jjjj kkkk llll mmmm"}));            // three lines at the top
    story->AppendChain(MakeStory(spec, {u"nnnn"}));
    story->Renumber();
    std::vector<scColumn*> flow = MakeFlow(3, 1000, 1000, story);
    // Must come before the composing. After three heading lines the next paragraph stands at 680 +
    // 360 = 1040, which a depth of 1000 can't take and 2000 can.
    flow[2]->SetFinalSize(1000, 2000);  // only the deep last column holds the heading and its text
    SCColumnRecompose(flow[0], nullptr);
    // No row names column 1: the heading leaves it empty, although it already stood at its top, to
    // stay with the paragraph that follows.
    const std::vector<FlowLine> expected = {{0, 0, 0, 10, 0, 200, false},
                                            {0, 0, 10, 20, 0, 440, false},
                                            {0, 0, 20, 30, 0, 680, false},
                                            {0, 0, 30, 39, 0, 920, true},
                                            {2, 1, 0, 10, 0, 200, false},
                                            {2, 1, 10, 20, 0, 440, false},
                                            {2, 1, 20, 29, 0, 680, true},
                                            {2, 2, 0, 4, 0, 1040, true}};
    EXPECT_EQ(FlowLines(flow[0]), expected);
}

TEST_F(Reformat, KeepWithNextMovesOnlyOnceSoTextStaysInTheFlow)
{
    // a heading as deep as a column: moving it along cannot bring its next paragraph beside it
    TypeSpec keep = MakeSpec(200, [](scSpecRecord& r) { r.fParaFlags = kParaKeepNext; });
    // The heading's eight words make four lines, which fill a column down to 920. If it moved on
    // again at every column for the sake of the next paragraph, it would run out of columns.
    scContUnit* story = MakeStory(spec, {u"aaaa"});
    story->AppendChain(MakeStory(keep, {u"bbbb cccc dddd eeee ffff gggg hhhh iiii"}));
    story->AppendChain(MakeStory(spec, {u"jjjj"}));
    story->Renumber();
    std::vector<scColumn*> flow = MakeFlow(4, 1000, 1000, story);
    EXPECT_EQ(SCColumnRecompose(flow[0], nullptr), eNoError);
    const std::vector<FlowLine> lines = FlowLines(flow[0]);
    // Guards the call to back(), which needs at least one line.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().fPara, 2);  // the last paragraph is composed, not pushed out of the flow
    // Starts as true, so the test passes only if the call really writes false.
    bool overflow = true;
    SCColumnHasOverflow(flow.back(), overflow);
    EXPECT_FALSE(overflow);
}

TEST_F(Reformat, APassedOverParagraphRecomposesANextOneThatLostItsPlace)
{
    std::vector<scColumn*> flow = Compose({u"aaaa", u"bbbb", u"cccc"}, 1, 5000);
    const std::vector<FlowLine> before = FlowLines(flow[0]);
    scContUnit* first = Para(flow[0], 0);
    // the lines of the second and third paragraphs are gone; none of the three is marked
    scXRect damage;
    // The rectangle starts without a valid area, so nothing is in it before the lines go.
    damage.Invalidate();
    // Takes the lines away behind the paragraphs' backs. Their marks don't tell of it, so the walk
    // has to notice the missing lines themselves.
    flow[0]->DeleteLinesAfter(first->GetLastline(), damage);
    ReformatStream(flow[0], first, kTicksUnlimited, nullptr);
    EXPECT_EQ(FlowLines(flow[0]), before);
}

// After an edit the walk goes only as far as something moved, and what it
// leaves equals the same text composed afresh, wherever else work remains.
class WalkAfterAnEdit : public Reformat {
protected:
    // The expected text. A test that edits the flow makes the same edit here, or the comparison
    // with ComposedAfresh fails for the wrong reason.
    std::vector<std::u16string> texts = std::vector<std::u16string>(40, u"aaaa bbbb cccc dddd eeee ffff");

    // Composes the current texts in a second flow of the same size, four columns of 1000 by 20000.
    // A test that compares with it must use that size too, because the lines carry columns and
    // positions.
    std::vector<FlowLine> ComposedAfresh()
    {
        std::vector<scColumn*> fresh = MakeFlow(4, 1000, 20000, MakeStory(spec, texts));
        EXPECT_EQ(SCColumnRecompose(fresh[0], nullptr), eNoError);
        // Copied out before the columns are deleted, so the result doesn't depend on them.
        std::vector<FlowLine> lines = FlowLines(fresh[0]);
        for (auto it = fresh.rbegin(); it != fresh.rend(); ++it) SCColumnDelete(*it);
        return lines;
    }
};

TEST_F(WalkAfterAnEdit, StopsOnceTheNextParagraphStandsInPlace)
{
    std::vector<scColumn*> flow = Compose(texts, 4, 20000);
    TypeKey(Para(flow[0], 1), 3, u'x');
    texts[1].insert(3, u"x");
    // Reset after composing, so the count covers just the walk that follows.
    session.App().fParagraphsPassed = 0;
    // "aaaxa bbbb" is 1000 wide and still fits, so the paragraph keeps its three lines and the
    // next one has no reason to move.
    EXPECT_EQ(ReformatStream(flow[0], Para(flow[0], 1), kTicksUnlimited, nullptr), 1);
    EXPECT_EQ(session.App().fParagraphsPassed, 0);  // nothing after the edited paragraph was visited
    EXPECT_EQ(FlowLines(flow[0]), ComposedAfresh());
}

TEST_F(WalkAfterAnEdit, GoesOnToALaterMarkedParagraph)
{
    std::vector<scColumn*> flow = Compose(texts, 4, 20000);
    const std::u16string word = u"yyyyyyyyy ";  // a line more, marked and not composed yet
    // The index serves as the offset, so each character goes in behind the one before and the word
    // ends up at the start of the paragraph. Nine letters and a space fill a line of their own.
    for (size_t i = 0; i < word.size(); ++i) TypeKey(Para(flow[0], 30), static_cast<int32_t>(i), word[i]);
    texts[30].insert(0, word);
    TypeKey(Para(flow[0], 1), 3, u'x');
    texts[1].insert(3, u"x");
    // The walk starts at paragraph 1, whose edit moves nothing below it. Stopping there would
    // leave paragraph 30 with its old three lines.
    EXPECT_EQ(ReformatStream(flow[0], Para(flow[0], 1), kTicksUnlimited, nullptr), 1);
    EXPECT_EQ(FlowLines(flow[0]), ComposedAfresh());
}

TEST_F(WalkAfterAnEdit, GoesOnWhenAParagraphFurtherOnLostItsLines)
{
    std::vector<scColumn*> flow = Compose(texts, 4, 20000);
    scXRect damage;
    damage.Invalidate();
    flow[0]->DeleteLinesAfter(Para(flow[0], 5)->GetLastline(), damage);  // paragraphs 6 on lose their lines here
    TypeKey(Para(flow[0], 1), 3, u'x');
    texts[1].insert(3, u"x");
    // Paragraph 2 stands in place after the edit, yet the walk may not end there: the gap begins
    // at paragraph 6, and its paragraphs carry no mark that tells of it.
    EXPECT_EQ(ReformatStream(flow[0], Para(flow[0], 1), kTicksUnlimited, nullptr), 1);
    EXPECT_EQ(FlowLines(flow[0]), ComposedAfresh());
}

TEST_F(WalkAfterAnEdit, InAStoryThatOverflowsStillReachesTheOverflow)
{
    // One column of 20000 for text that needs 33600, so the story overflows before the edit as
    // well as after it.
    std::vector<scColumn*> flow = MakeFlow(1, 1000, 20000, MakeStory(spec, texts));
    SCColumnRecompose(flow[0], nullptr);
    const std::vector<FlowLine> before = FlowLines(flow[0]);
    TypeKey(Para(flow[0], 1), 3, u'x');
    // The edit moves nothing after its paragraph, but the result must still be 3: ending the walk
    // early may not hide that text is left over.
    EXPECT_EQ(ReformatStream(flow[0], Para(flow[0], 1), kTicksUnlimited, nullptr), 3);
    // A backspace at 4 takes out the x typed at 3, so the lines must come back to those recorded
    // at the start.
    TypeKey(Para(flow[0], 1), 4, scBackSpace);
    EXPECT_EQ(ReformatStream(flow[0], Para(flow[0], 1), kTicksUnlimited, nullptr), 3);
    EXPECT_EQ(FlowLines(flow[0]), before);
}

// Global because the tick source is a plain function, which can't carry state of its own.
uint32_t gFakeTick = 0;
uint32_t FakeTicks()
{
    return gFakeTick += 5;  // five milliseconds pass at every reading
}

TEST_F(Reformat, TickAllowanceStopsTheWalkAndMarksStay)
{
    std::vector<std::u16string> texts(6, u"aaaa bbbb");
    std::vector<scColumn*> flow = MakeFlow(1, 1000, 20000, MakeStory(spec, texts));
    // Set by hand because this flow goes straight to ReformatStream, without the SCColumnRecompose
    // that the other tests call first.
    flow[0]->Mark(scREADY);
    scContUnit* first = flow[0]->GetStream();
    for (scContUnit* p = first; p; p = p->GetNext()) p->Mark(scREBREAK);
    // Two readings in a row differ by 5, which is more than an allowance of 0, so where the walk
    // stops doesn't depend on the speed of the machine.
    SCSetTickSource(&FakeTicks);
    // the allowance 0: five ticks have passed at the first test, so the first paragraph is
    // composed and the walk ends there
    EXPECT_EQ(ReformatStream(flow[0], first, 0, nullptr), 1);
    // Takes the fake clock out again. The source is set for the engine and not for this test, so
    // it would otherwise go on serving later calls.
    SCSetTickSource(nullptr);
    // The stopped walk also returned 1, so the result doesn't show that work remains. The marks
    // do: a composed paragraph has lost scREBREAK, and the five others keep it.
    int composed = 0;
    for (scContUnit* p = first; p; p = p->GetNext()) composed += p->Marked(scREBREAK) ? 0 : 1;
    EXPECT_EQ(composed, 1);
    EXPECT_TRUE(first->GetNext()->Marked(scREBREAK));
    // the unlimited allowance takes up where the walk stopped
    EXPECT_EQ(ReformatStream(flow[0], first, kTicksUnlimited, nullptr), 1);
    EXPECT_EQ(FlowLines(flow[0]).size(), 6u);
    // Six paragraphs of one line stand 360 apart, so the last has its baseline at 2000.
    EXPECT_EQ(FlowLines(flow[0]).back().fY, 200 + 5 * 360);
}

TEST_F(Reformat, OverflowReturnsThreeAndLeavesNoActiveColumn)
{
    // The first paragraph has three lines, but a depth of 500 takes just those at 200 and 440; the
    // third would fall at 680.
    std::vector<scColumn*> flow = MakeFlow(1, 1000, 500, MakeStory(spec, {u"aaaa bbbb cccc dddd eeee", u"f"}));
    flow[0]->Mark(scREADY);
    scContUnit* first = flow[0]->GetStream();
    EXPECT_EQ(ReformatStream(flow[0], first, kTicksUnlimited, nullptr), 3);
    // The mark must be gone even when the walk ends for lack of room.
    EXPECT_FALSE(flow[0]->Marked(scLAYACTIVE));
    EXPECT_EQ(FlowLines(flow[0]).size(), 2u);
    // Either state will do, since a later walk takes up a paragraph that is marked as well as one
    // without lines.
    EXPECT_TRUE(first->GetNext()->Marked(scREBREAK) || first->GetNext()->GetFirstline() == nullptr);
}

TEST_F(Reformat, DeletedParagraphLeavesNoDanglingLines)
{
    std::vector<scColumn*> flow = Compose({u"aaaa", u"bbbb", u"cccc"}, 1, 5000);
    scContUnit* second = Para(flow[0], 1);
    // Offset 0 makes the backspace a join with the paragraph before instead of the deletion of a
    // character.
    int32_t offset = 0;
    scKeyRec back;
    back.fKeyCode = scBackSpace;
    second->KeyStroke(back, offset);  // joins "bbbb" to "aaaa" and deletes the second paragraph
    // Fetched from the column after the join, because the pointer to the second paragraph is no
    // longer good.
    scContUnit* first = flow[0]->GetStream();
    ReformatStream(flow[0], first, kTicksUnlimited, nullptr);
    // "aaaabbbb" is 800 wide and stays on one line. The last paragraph moves up from 920 to 560,
    // and its number goes from 2 to 1.
    const std::vector<FlowLine> expected = {{0, 0, 0, 8, 0, 200, true}, {0, 1, 0, 4, 0, 560, true}};
    EXPECT_EQ(FlowLines(flow[0]), expected);
}

}  // namespace
