// The programming interface's region functions, a new stream in a column,
// and flows of another direction.
#include <gtest/gtest.h>

#include "pagora/CT/SCCOLINF.h"
#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/SCPARAGR.h"
#include "pagora/CT/SCREGION.h"
#include "pagora/CT/SCSELECT.h"
#include "pagora/CT/testing/FakeApp.h"
#include "pagora/CT/testing/FlowDriver.h"

using namespace ct_testing;

namespace {

class EngineInterface : public ::testing::Test {
protected:
    EngineSession session;
    TypeSpec spec = MakeSpec(200);
};

}  // namespace

TEST_F(EngineInterface, RegionFunctionsAnswerStatusCodes)
{
    scRegion* a = nullptr;
    scRegion* b = nullptr;
    scRegion* other = nullptr;
    EXPECT_EQ(SCRegionNew(a, 0), eBadArgument);
    EXPECT_EQ(a, nullptr);
    ASSERT_EQ(SCRegionNew(a, 240), eNoError);
    ASSERT_EQ(SCRegionNew(b, 240), eNoError);
    ASSERT_EQ(SCRegionNew(other, 100), eNoError);
    EXPECT_EQ(SCRegionSetRect(a, scXRect(0, 100, 500, 950)), eNoError);
    EXPECT_EQ(a->NumSlivers(), 4);
    EXPECT_EQ(SCRegionSetRect(b, scXRect(200, 0, 800, 480)), eNoError);

    struct Case {
        const char* name;
        status (*op)(const scRegion*, const scRegion*, scRegion*);
        int32_t slivers;
    };
    for (Case c : {Case{"sect", SCRegionSect, 2}, Case{"union", SCRegionUnion, 4}, Case{"xor", SCRegionXor, 6}}) {
        scRegion* out = nullptr;
        SCRegionNew(out, 240);
        EXPECT_EQ(c.op(a, b, out), eNoError) << c.name;
        EXPECT_EQ(out->NumSlivers(), c.slivers) << c.name;
        EXPECT_EQ(c.op(a, other, out), eBadArgument) << c.name;  // another interval
        EXPECT_EQ(c.op(a, nullptr, out), eBadArgument) << c.name;
        SCRegionDispose(out);
    }
    EXPECT_EQ(SCRegionCopy(b, a), eNoError);
    EXPECT_EQ(b->NumSlivers(), 4);
    EXPECT_EQ(SCRegionCopy(nullptr, a), eBadArgument);
    EXPECT_EQ(SCRegionInset(a, 100, 0), eNoError);
    EXPECT_EQ(a->Sliver(0).fSLx1, 100);
    EXPECT_EQ(a->Sliver(0).fSLx2, 400);
    const scOutlinePoint open[] = {
        {0, 0, eOutlineFirst}, {400, 400, eOutlineLine}, {0, 400, eOutlineLast}, {0, 0, eOutlineEnd}};
    const scOutlinePoint none[] = {{0, 0, eOutlineEnd}};
    EXPECT_EQ(SCRegionFromOutline(a, none), eBadArgument);
    EXPECT_EQ(SCRegionFromOutline(a, open), eNotFound);
    EXPECT_EQ(SCRegionFromOutline(a, nullptr), eBadArgument);
    EXPECT_EQ(SCRegionSetEmpty(b), eNoError);
    EXPECT_EQ(b->NumSlivers(), 0);
    EXPECT_EQ(SCRegionSetEmpty(nullptr), eBadArgument);
    EXPECT_EQ(SCRegionDispose(a), eNoError);
    EXPECT_EQ(SCRegionDispose(b), eNoError);
    EXPECT_EQ(SCRegionDispose(other), eNoError);
}

TEST_F(EngineInterface, NewStreamGivesACaretAtTheStart)
{
    std::vector<scColumn*> flow = MakeFlow(2, 2000, 2000);
    scSelection* sel = nullptr;
    EXPECT_EQ(SCColumnNewStream(flow[1], spec, sel), eNotFound);  // not the first of its flow
    // a flow never composed has no line to hit: the stream made is deleted again
    EXPECT_EQ(SCColumnNewStream(flow[0], spec, sel), eLinkError);
    EXPECT_EQ(flow[0]->GetStream(), nullptr);
    ASSERT_EQ(SCColumnRecompose(flow[0], nullptr), eNoError);
    ASSERT_EQ(SCColumnNewStream(flow[0], spec, sel), eNoError);
    ASSERT_NE(sel, nullptr);
    scContUnit* stream = nullptr;
    SCColumnGetStream(flow[1], stream);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream, flow[0]->GetStream());
    EXPECT_TRUE(stream->GetDefinedSpec() == spec);
    EXPECT_EQ(stream->GetContentSize(), 0);
    bool hasText = true;
    EXPECT_EQ(SCColumnHasText(flow[1], hasText), eNothingToDo);  // an empty paragraph holds no text
    EXPECT_FALSE(hasText);
    EXPECT_EQ(sel, flow[0]->GetSelection());
    EXPECT_TRUE(sel->IsCaret());
    EXPECT_EQ(sel->fMark.fPara, stream);
    EXPECT_EQ(sel->fMark.fOffset, 0);
}

TEST_F(EngineInterface, TheFlowsSelectionMovesToItsNewFirstColumn)
{
    std::vector<scColumn*> flow = MakeFlow(2, 2000, 2000);
    auto* sel = new scSelection(flow[0]);
    flow[1]->SetSelection(sel);  // any column: the first holds it
    EXPECT_EQ(flow[0]->GetSelection(), sel);
    EXPECT_EQ(flow[1]->GetSelection(), sel);
    EXPECT_EQ(SCColumnRemoveFromFlow(flow[0], nullptr), eNoError);  // no stream: the first may go
    EXPECT_EQ(flow[1]->GetSelection(), sel);
    EXPECT_EQ(sel->fFlow, flow[1]);
}

TEST_F(EngineInterface, LinkedFlowTakesTheFirstFlowsDirection)
{
    std::vector<scColumn*> first = MakeFlow(1, 2000, 2000, MakeStory(spec, {u"one two three"}));
    std::vector<scColumn*> second = MakeFlow(1, 2000, 2000, MakeStory(spec, {u"four five"}));
    second[0]->SetFlowDirMode(2);  // vertical lines
    SCColumnRecompose(first[0], nullptr);
    SCColumnRecompose(second[0], nullptr);
    scColumnInfoList info;
    ASSERT_EQ(SCColumnLink(first[0], second[0], true, &info), eNoError);
    EXPECT_EQ(second[0]->GetFlowDir(), first[0]->GetFlowDir());
    EXPECT_EQ(second[0]->GetStream(), first[0]->GetStream());
    EXPECT_EQ(first[0]->GetStream()->GetNext()->GetParaIndex(), 1);  // the second text follows the first
    const std::vector<FlowLine> lines = FlowLines(first[0]);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].fPara, 1);
    EXPECT_EQ(lines[1].fY, lines[0].fY + 240 + 120);  // set horizontally after the first paragraph
}

TEST_F(EngineInterface, VerticalLinesStackFromTheRightEdge)
{
    // columns 2000 wide and 1000 deep: vertical lines 1000 long, 240 apart
    std::vector<scColumn*> flow =
        MakeFlow(2, 2000, 1000, MakeStory(spec, {u"aaaa bbbb cccc dddd eeee ffff gggg hhhh"}));
    for (scColumn* col : flow) col->SetFlowDirMode(2);
    ASSERT_EQ(SCColumnRecompose(flow[0], nullptr), eNoError);
    const std::vector<FlowLine> lines = FlowLines(flow[0]);
    ASSERT_GE(lines.size(), 4u);
    // the first baseline one type size in from the right edge, each next one a lead further left
    EXPECT_EQ(lines[0].fX, 2000 - 200);
    EXPECT_EQ(lines[0].fY, 0);
    EXPECT_EQ(lines[1].fX, lines[0].fX - 240);
    EXPECT_EQ(lines[0].fEnd - lines[0].fStart, 10);  // "aaaa bbbb " takes the 1000 of the depth
    for (const FlowLine& line : lines) EXPECT_GE(line.fX, 0);
    scColumnHit hit;
    ASSERT_TRUE(flow[0]->HitTest(scMuPoint{lines[1].fX, 250}, hit));
    EXPECT_EQ(hit.fLine, flow[0]->GetFirstline()->Next());
}

TEST_F(EngineInterface, VerticalColumnWhoseWidthFollowsItsText)
{
    // three vertical lines of 10 characters in a column 1000 deep
    std::vector<scColumn*> flow = MakeFlow(1, 2000, 1000, MakeStory(spec, {u"aaaa bbbb cccc dddd eeee ffff"}));
    flow[0]->SetFlowDirMode(2);
    flow[0]->SetShapeKind(eShapeWidthFollows);
    ASSERT_EQ(SCColumnRecompose(flow[0], nullptr), eNoError);
    std::vector<FlowLine> lines = FlowLines(flow[0]);
    ASSERT_EQ(lines.size(), 3u);
    // the width shrinks to the lines, from the last line's baseline to a type size right of the first
    EXPECT_EQ(lines[2].fX, 0);
    EXPECT_EQ(lines[0].fX, 480);
    EXPECT_EQ(flow[0]->Width(), 480 + 200);
    EXPECT_EQ(flow[0]->Depth(), 1000);
    // composed again (against a wide column), it ends the same
    flow[0]->Mark(scINVALID);
    ASSERT_EQ(SCColumnRecompose(flow[0], nullptr), eNoError);
    EXPECT_EQ(FlowLines(flow[0]), lines);
    EXPECT_EQ(flow[0]->Width(), 680);
}

TEST_F(EngineInterface, DeletingAStreamTakesItOutOfItsFlow)
{
    std::vector<scColumn*> flow = MakeFlow(2, 2000, 2000, MakeStory(spec, {u"one", u"two"}));
    // not composed yet: the flow is found through the column list all the same
    EXPECT_EQ(SCStreamDelete(flow[0]->GetStream()->GetNext(), nullptr), eNoError);
    EXPECT_EQ(flow[0]->GetStream(), nullptr);
    EXPECT_EQ(flow[1]->GetStream(), nullptr);
    EXPECT_EQ(SCStreamDelete(static_cast<scContUnit*>(nullptr), nullptr), eNothingToDo);
    scContUnit* loose = MakeStory(spec, {u"nowhere"});
    EXPECT_EQ(SCStreamDelete(loose, nullptr), eNoError);  // shown nowhere: deleted directly
}
