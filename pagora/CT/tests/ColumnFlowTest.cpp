// Tests of columns and flows: creation, links, and composing a flow again.
#include <gtest/gtest.h>

#include "pagora/CT/SCCOLINF.h"
#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/SCREFORM.h"
#include "pagora/CT/testing/FakeApp.h"
#include "pagora/CT/testing/FlowDriver.h"
#include "pagora/CT/tests/EngineTestSupport.h"

using namespace ct_testing;

namespace {

// Characters 100 twips wide at 10 points; a line lead of 240 (199 above the
// baseline, 41 below); the first baseline of a column 200 below its top;
// 120 twips before every paragraph but the first.
class ColumnFlow : public ::testing::Test {
protected:
    EngineSession session;
    TypeSpec spec = MakeSpec(200);
};

TEST_F(ColumnFlow, CreationChecksSizes)
{
    scColumn* col = reinterpret_cast<scColumn*>(1);
    EXPECT_EQ(SCColumnNew(col, nullptr, -1, 100), eBadArgument);
    EXPECT_EQ(col, nullptr);
    EXPECT_EQ(scColumn::GetColumnList(), nullptr);
    ASSERT_EQ(SCColumnNew(col, nullptr, 1000, 2000), eNoError);
    EXPECT_EQ(scColumn::GetColumnList(), col);
    EXPECT_EQ(col->GetAppObject(), col);  // no application object: the column stands for itself
    EXPECT_EQ(col->GetFlowDir(), (scFlowDir{3, 1}));
    EXPECT_EQ(SCColumnSetSize(col, 10, -5, nullptr), eBadArgument);
    EXPECT_EQ(SCObjectDelete(col), eNoError);
    EXPECT_EQ(scColumn::GetColumnList(), nullptr);
}

TEST_F(ColumnFlow, LinkStatusCodes)
{
    std::vector<scColumn*> flow = MakeFlow(2, 1000, 1000);
    scColumn* other = nullptr;
    SCColumnNew(other, nullptr, 1000, 1000);
    EXPECT_EQ(SCColumnLink(flow[0], flow[1], false, nullptr), eLinkError);  // already in the flow
    EXPECT_EQ(SCColumnLink(other, flow[1], false, nullptr), eLinkError);    // not the first of its flow
    EXPECT_EQ(SCColumnLink(flow[1], other, false, nullptr), eNoError);
    EXPECT_EQ(other->GetFlowNumber(), 2);
    EXPECT_EQ(SCColumnRemoveFromFlow(flow[0], nullptr), eNoError);  // no stream: the first may go
    EXPECT_EQ(flow[1]->GetFlowNumber(), 0);
    EXPECT_EQ(other->GetFlowNumber(), 1);
    scColumn* alone = nullptr;
    SCColumnNew(alone, nullptr, 10, 10);
    EXPECT_EQ(SCColumnUnlink(alone, nullptr), eNoError);  // alone in its flow: nothing happens
    EXPECT_EQ(alone->GetNext(), nullptr);
    DebugCapture capture;
    EXPECT_EQ(SCObjectDelete(flow[1]), eAssertFailed);  // a column with a successor
    EXPECT_NE(capture.text.find("!GetNext()"), std::string::npos);
}

TEST_F(ColumnFlow, FirstColumnWithStreamCannotLeaveFlow)
{
    std::vector<scColumn*> flow = MakeFlow(2, 1000, 1000, MakeStory(spec, {u"one two"}));
    EXPECT_EQ(SCColumnRemoveFromFlow(flow[0], nullptr), eLinkError);
    EXPECT_EQ(SCColumnRemoveFromFlow(flow[1], nullptr), eNoError);
    EXPECT_EQ(SCColumnRemoveFromFlow(flow[0], nullptr), eNoError);  // alone: the stream goes with it
    EXPECT_EQ(scColumn::GetColumnList(), nullptr);
}

TEST_F(ColumnFlow, NothingComposesUntilTheFlowIsRecomposed)
{
    std::vector<scColumn*> flow = MakeFlow(1, 1000, 2000, MakeStory(spec, {u"alpha beta gamma"}));
    EXPECT_TRUE(flow[0]->Marked(scINVALID));
    EXPECT_EQ(flow[0]->GetFirstline(), nullptr);
    bool overflow = false;
    SCColumnHasOverflow(flow[0], overflow);
    EXPECT_TRUE(overflow);  // text but no line anywhere
    scColumnInfoList info;
    ASSERT_EQ(SCColumnRecompose(flow[0], &info), eNoError);
    const std::vector<FlowLine> expected = {
        {0, 0, 0, 11, 0, 200, false},  // "alpha beta " (the space hangs)
        {0, 0, 11, 16, 0, 440, true},
    };
    EXPECT_EQ(FlowLines(flow[0]), expected);
    EXPECT_FALSE(flow[0]->Marked(scINVALID | scREBREAK | scLAYACTIVE));
    ASSERT_EQ(info.Count(), 1u);
    EXPECT_EQ(info[0].fRedraw, scXRect(0, 0, 1000, 2000));  // a column without lines before: all of it
    EXPECT_EQ(info[0].fOverflow, 0);
    SCColumnHasOverflow(flow[0], overflow);
    EXPECT_FALSE(overflow);
}

// Paragraphs flowing through three columns of three lines each.
TEST_F(ColumnFlow, StoryFlowsThroughLinkedColumnsAndOverflows)
{
    scContUnit* story = MakeStory(spec, {u"aaaa bbbb cccc dddd", u"eeee", u"ffff gggg hhhh iiii jjjj kkkk"});
    std::vector<scColumn*> flow = MakeFlow(3, 1000, 700, story);
    EXPECT_EQ(SCColumnRecompose(flow[0], nullptr), eNoError);
    // lines of 10 characters; baselines 200, 440, 680 (the fourth, 920, passes the depth of 700)
    const std::vector<FlowLine> expected = {
        {0, 0, 0, 10, 0, 200, false},
        {0, 0, 10, 19, 0, 440, true},
        {0, 1, 0, 4, 0, 800, true},
        {1, 2, 0, 10, 0, 200, false},
        {1, 2, 10, 20, 0, 440, false},
        {1, 2, 20, 29, 0, 680, true},
    };
    // paragraph 1 starts 120 + 240 below the last line of paragraph 0: 800 does not fit, column 1
    std::vector<FlowLine> lines = FlowLines(flow[0]);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], expected[0]);
    EXPECT_EQ(lines[1], expected[1]);
    EXPECT_EQ(lines[2], (FlowLine{1, 1, 0, 4, 0, 200, true}));
    EXPECT_EQ(lines[3], (FlowLine{1, 2, 0, 10, 0, 560, false}));
    EXPECT_EQ(lines[4], (FlowLine{2, 2, 10, 20, 0, 200, false}));
    EXPECT_EQ(lines[5], (FlowLine{2, 2, 20, 29, 0, 440, true}));

    // a smaller last column overflows
    scColumnInfoList info;
    EXPECT_EQ(SCColumnSetSize(flow[2], 1000, 300, &info), eNoError);
    lines = FlowLines(flow[0]);
    EXPECT_EQ(lines.back(), (FlowLine{2, 2, 10, 20, 0, 200, false}));
    bool overflow = false;
    SCColumnHasOverflow(flow[2], overflow);
    EXPECT_TRUE(overflow);
    ASSERT_NE(info.FindCell(flow[2]), nullptr);
    EXPECT_EQ(info.FindCell(flow[2])->fOverflow, 1);
}

TEST_F(ColumnFlow, LinkingTwoFlowsWithTextJoinsTheirStreams)
{
    std::vector<scColumn*> a = MakeFlow(1, 1000, 2000, MakeStory(spec, {u"first"}));
    std::vector<scColumn*> b = MakeFlow(1, 1000, 2000, MakeStory(spec, {u"second", u"third"}));
    SCColumnRecompose(a[0], nullptr);
    SCColumnRecompose(b[0], nullptr);
    ASSERT_EQ(SCColumnLink(a[0], b[0], true, nullptr), eNoError);
    EXPECT_EQ(b[0]->GetStream(), a[0]->GetStream());
    scContUnit* p = a[0]->GetStream();
    ASSERT_NE(p->GetNext(), nullptr);
    EXPECT_EQ(p->GetNext()->GetNext()->GetParaIndex(), 2);
    const std::vector<FlowLine> expected = {
        {0, 0, 0, 5, 0, 200, true}, {0, 1, 0, 6, 0, 560, true}, {0, 2, 0, 5, 0, 920, true}};
    EXPECT_EQ(FlowLines(a[0]), expected);
    EXPECT_EQ(b[0]->GetFirstline(), nullptr);
    // unlinking the second column leaves the text with the first
    EXPECT_EQ(SCColumnUnlink(b[0], nullptr), eNoError);
    EXPECT_EQ(b[0]->GetStream(), nullptr);
    EXPECT_EQ(FlowLines(a[0]), expected);
}

TEST_F(ColumnFlow, TextEndingEarlyEmptiesLaterColumns)
{
    scContUnit* story = MakeStory(spec, {u"aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll"});
    std::vector<scColumn*> flow = MakeFlow(3, 1000, 500, story);
    SCColumnRecompose(flow[0], nullptr);
    ASSERT_NE(flow[2]->GetFirstline(), nullptr);
    scContUnit* para = flow[0]->GetStream();
    para->DeleteRange(10, para->GetContentSize());
    para->Mark(scREBREAK);
    scColumnInfoList info;
    EXPECT_EQ(ReformatStream(flow[0], para, kTicksUnlimited, &info), 1);
    EXPECT_EQ(flow[1]->GetFirstline(), nullptr);
    EXPECT_EQ(flow[2]->GetFirstline(), nullptr);
    ASSERT_NE(info.FindCell(flow[2]), nullptr);
    EXPECT_EQ(info.FindCell(flow[2])->fRedraw.y1, 200 - 166);
}

TEST_F(ColumnFlow, SpecChangeRecomposesTheTextThatUsesIt)
{
    std::vector<scColumn*> flow = MakeFlow(1, 1000, 5000, MakeStory(spec, {u"aaaa bbbb cccc", u"dddd"}));
    SCColumnRecompose(flow[0], nullptr);
    auto* fake = static_cast<FakeSpec*>(spec.ptr());
    fake->Record().fSetSize = 400;  // every character twice as wide
    fake->Record().fPointSize = 400;
    scColumnInfoList info;
    ASSERT_EQ(SCSpecChanged(spec, 1, &info), eNoError);
    const std::vector<FlowLine> lines = FlowLines(flow[0]);
    ASSERT_EQ(lines.size(), 4u);  // five characters a line now
    EXPECT_EQ(lines[0].fEnd, 5);
    ASSERT_NE(info.FindCell(flow[0]), nullptr);
    EXPECT_EQ(info.FindCell(flow[0])->fRedrawValid, 1);
    // the stream goes; the column keeps no line
    EXPECT_EQ(SCStreamDelete(flow[0], &info), eNoError);
    EXPECT_EQ(flow[0]->GetStream(), nullptr);
    EXPECT_EQ(flow[0]->GetFirstline(), nullptr);
}

TEST_F(ColumnFlow, HitTestFindsTheNearestTextPosition)
{
    std::vector<scColumn*> flow = MakeFlow(1, 1000, 5000, MakeStory(spec, {u"aaaa bbbb cccc", u"dddd"}));
    scColumnHit hit;
    EXPECT_FALSE(flow[0]->HitTest({0, 0}, hit));  // no lines yet
    SCColumnRecompose(flow[0], nullptr);
    struct Case {
        scMuPoint point;
        int32_t para, line, offset;
    } cases[] = {
        {{260, 190}, 0, 0, 3},    // inside the first line
        {{260, 430}, 0, 1, 13},   // the second line: "cccc"
        {{120, -3000}, 0, 0, 1},  // far above: found after widening
        {{120, 4000}, 1, 0, 4},   // below the last line: its end
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(flow[0]->HitTest(c.point, hit)) << c.point.y;
        EXPECT_EQ(hit.fParaIndex, c.para) << c.point.y;
        EXPECT_EQ(hit.fLineNumber, c.line) << c.point.y;
        EXPECT_EQ(hit.fOffset, c.offset) << c.point.y;
    }
}

TEST_F(ColumnFlow, DepthFollowingTheTextAndEmptyColumns)
{
    std::vector<scColumn*> flow = MakeFlow(2, 1000, 0, MakeStory(spec, {u"aaaa bbbb cccc dddd eeee"}));
    flow[1]->SetShapeKind(eShapeDepthFollows);
    SCColumnRecompose(flow[0], nullptr);
    EXPECT_EQ(flow[0]->GetFirstline(), nullptr);  // a rectangle of depth 0 takes no line
    EXPECT_EQ(FlowLines(flow[0]).size(), 3u);     // the following one takes them all
    EXPECT_EQ(flow[1]->Depth(), 680);             // and ends at the last baseline
}

TEST_F(ColumnFlow, RealigningAColumnReportsOnlyTheLinesThatMoved)
{
    std::vector<scColumn*> flow = MakeFlow(1, 1000, 5000, MakeStory(spec, {u"aaaa"}));
    SCColumnRecompose(flow[0], nullptr);
    struct Case {
        uint32_t align;
        int32_t redrawValid, y1, y2;
    };
    const Case cases[] = {
        {0, 0, 0, 0},                  // at the top as before: nothing to redraw
        {3, 1, 200 - 166, 5000 + 40},  // to the bottom: the line where it was and where it is
        {3, 0, 0, 0},                  // at the bottom already
    };
    for (const Case& c : cases) {
        flow[0]->SetVertAlign(c.align);
        flow[0]->Mark(scREBREAK);
        scColumnInfoList info;
        ASSERT_EQ(SCColumnRecompose(flow[0], &info), eNoError);
        EXPECT_FALSE(flow[0]->Marked(scREBREAK));
        const scColInfo* cell = info.FindCell(flow[0]);
        ASSERT_NE(cell, nullptr) << c.align;
        EXPECT_EQ(cell->fRedrawValid, c.redrawValid) << c.align;
        if (c.redrawValid) {
            EXPECT_EQ(cell->fRedraw.y1, c.y1);
            EXPECT_EQ(cell->fRedraw.y2, c.y2);
        }
    }
}

TEST_F(ColumnFlow, ColumnsOfMoreLinesThanTheSnapshotHolds)
{
    std::vector<std::u16string> texts(260, u"aaaa");
    std::vector<scColumn*> flow = MakeFlow(1, 1000, 200000, MakeStory(spec, texts));
    SCColumnRecompose(flow[0], nullptr);
    EXPECT_EQ(flow[0]->LineCount(), 260);
    scContUnit* p = flow[0]->GetStream()->GetNext();
    TypeKey(p, 2, u'x');
    scColumnInfoList info;
    EXPECT_EQ(ReformatStream(flow[0], p, kTicksUnlimited, &info), 1);
    ASSERT_EQ(info.Count(), 1u);
    EXPECT_EQ(info[0].fRedraw.y1, 560 - 166);  // only the edited line
    EXPECT_EQ(info[0].fRedraw.y2, 560 + 40);
}

TEST_F(ColumnFlow, ReformatWaitsForAReadyFlow)
{
    EXPECT_EQ(ReformatStream(nullptr, nullptr, kTicksUnlimited, nullptr), 0);
    scContUnit* loose = MakeStory(spec, {u"loose"});
    EXPECT_EQ(ReformatStream(nullptr, loose, kTicksUnlimited, nullptr), 0);  // no column shows it
    loose->DeleteChain();
    std::vector<scColumn*> flow = MakeFlow(1, 1000, 1000, MakeStory(spec, {u"x"}));
    flow[0]->Unmark(scINVALID);
    EXPECT_EQ(ReformatStream(flow[0], flow[0]->GetStream(), kTicksUnlimited, nullptr), 0);
    EXPECT_TRUE(flow[0]->Marked(scINVALID));
}

}  // namespace
