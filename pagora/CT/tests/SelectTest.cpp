// Tests of selections: one per flow, ranges, positions on composed lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "pagora/CT/SCDRAW.h"
#include "pagora/CT/SCTEXTLI.h"
#include "pagora/CT/tests/EngineTestSupport.h"
#include "pagora/CT/tests/SelectStory.h"

namespace {

class Selection : public SelectStory {};

TEST_F(Selection, OneEmptySelectionPerFlow)
{
    Compose({u"aaaa bbbb", u"cccc"}, 2);
    scSelection* sel = SCFlowSelection(flow[1]);
    ASSERT_NE(sel, nullptr);
    EXPECT_EQ(sel, SCFlowSelection(flow[0]));
    EXPECT_EQ(sel->fFlow, flow[0]);
    EXPECT_EQ(sel->fMark, CBTextLocation());
    EXPECT_TRUE(sel->IsCaret());
    sel->Reset();
    EXPECT_EQ(sel->fMark.fOffset, -1);
    EXPECT_EQ(sel->fMark.fPosition, kUnsetCoord);
    scContUnit* stream = nullptr;
    TypeSpec at;
    DebugCapture capture;
    EXPECT_EQ(SCSelectionGetStream(sel, stream, at), eAssertFailed);  // no paragraph
    EXPECT_NE(capture.text.find("this != 0"), std::string::npos);
}

TEST_F(Selection, RangesOrderAndLength)
{
    Compose({u"aaaa bbbb cccc", u"dddd"});
    scSelection& s = Select(1, 2, 0, 3);
    EXPECT_EQ(s.ComparePoints(), 1);
    EXPECT_EQ(s.Length(), 2147483647);
    s.Order();
    EXPECT_EQ(s.fMark.fPara, Para(0));
    EXPECT_EQ(s.fPoint.fOffset, 2);
    EXPECT_EQ(s.GetStream(), Para(0));
    Select(0, 9, 0, 4);
    EXPECT_EQ(Sel().Length(), 5);
    DebugCapture capture;
    EXPECT_EQ(SCGuard([&] { Sel().SetRange(Para(1), 2, 5); }), eAssertFailed);
    EXPECT_NE(capture.text.find("end >= start && end <= p->GetContentSize()"), std::string::npos);
}

TEST_F(Selection, PositionsFollowTheComposedLines)
{
    Compose({u"aaaa bbbb cccc dddd"});
    // line 1 holds offsets 0-10 ("aaaa bbbb "), line 2 10-19
    scSelection& s = Select(0, 10, 0, 12);
    ASSERT_NE(s.fMark.fLine, nullptr);
    EXPECT_EQ(s.fMark.fLine->GetStartOffset(), 10);  // at a line's start, not at the end of the one before
    EXPECT_EQ(s.fPoint.fPosition - s.fMark.fPosition, 200);
    s.fMark.fAtLineEnd = 1;
    s.fMark.Refresh(true);
    EXPECT_EQ(s.fMark.fLine->GetEndOffset(), 10);
    EXPECT_EQ(s.fMark.fLineNum, 0);
    EXPECT_EQ(s.fMark.fColumnNumber, 0);
}

TEST_F(Selection, ApplicationLocationsRoundTrip)
{
    Compose({u"aaaa bbbb", u"cccc dddd"});
    Select(0, 2, 1, 7);
    scTextLocation mark, point;
    ASSERT_EQ(SCSelectionGetRange(&Sel(), mark, point), eNoError);
    EXPECT_EQ(mark.fStream, Para(0));
    EXPECT_EQ(mark.fParaNumber, 0);
    EXPECT_EQ(point.fParaNumber, 1);
    EXPECT_EQ(point.fOffset, 7);
    EXPECT_EQ(point.fCode, u'd');
    EXPECT_EQ(point.fCharSpec, spec);
    EXPECT_EQ(point.fPointSize, 200);
    EXPECT_NE(point.fBaseline, kBeforeAll);
    EXPECT_EQ(point.fAppColumn, flow[0]->GetAppObject());

    Sel().Reset();
    ASSERT_EQ(SCSelectionSet(&Sel(), &point, &mark, Para(0), true), eNoError);
    EXPECT_EQ(Sel().fMark.fPara, Para(1));
    EXPECT_EQ(Sel().fMark.fOffset, 7);
    EXPECT_EQ(Sel().fPoint.fOffset, 2);
    // a paragraph number that no paragraph has: the last paragraph at offset 0
    point.fParaNumber = 9;
    ASSERT_EQ(SCSelectionSet(&Sel(), &point, nullptr, Para(0), true), eNoError);
    EXPECT_EQ(Sel().fMark.fPara, Para(1));
    EXPECT_EQ(Sel().fMark.fOffset, 0);
    EXPECT_EQ(Sel().fPoint.fPosition, 2147483647);  // none: the after-everything sentinel
}

TEST_F(Selection, HitTestingAPointMakesACaretOrExtends)
{
    Compose({u"aaaa bbbb cccc dddd"});
    scSelection* sel = nullptr;
    // second line, baseline 440: x 250 lies past the middle of the third character
    ASSERT_EQ(SCColumnStartSelection(flow[0], scMuPoint{250, 430}, sel), eNoError);
    ASSERT_EQ(sel, &Sel());
    EXPECT_EQ(sel->fMark.fOffset, 13);
    EXPECT_TRUE(sel->IsCaret());
    ASSERT_EQ(SCColumnExtendSelection(flow[0], scMuPoint{40, 200}, sel), eNoError);
    EXPECT_EQ(sel->fMark.fOffset, 13);
    EXPECT_EQ(sel->fPoint.fOffset, 0);
    ASSERT_EQ(SCColumnSelectUnit(flow[0], scMuPoint{120, 200}, 1, sel), eNoError);
    EXPECT_EQ(sel->fMark.fOffset, 0);
    EXPECT_EQ(sel->fPoint.fOffset, 4);
    EXPECT_EQ(SCColumnSelectUnit(flow[0], scMuPoint{120, 200}, 9, sel), eBadArgument);
}

// A point that hits no text (here: a column without lines) is -6 when a
// selection starts or extends there and -8 when a unit is selected there.
TEST_F(Selection, APointWithoutTextGivesTheStatusOfItsCall)
{
    Compose({u"aaaa"}, 2);
    ASSERT_EQ(flow[1]->GetFirstline(), nullptr);
    scSelection* sel = nullptr;
    EXPECT_EQ(SCColumnStartSelection(flow[1], scMuPoint{10, 10}, sel), eNotFound);
    EXPECT_EQ(sel, nullptr);
    EXPECT_EQ(SCColumnExtendSelection(flow[1], scMuPoint{10, 10}, sel), eNotFound);
    EXPECT_EQ(SCColumnSelectUnit(flow[1], scMuPoint{10, 10}, 1, sel), eNoHit);
    EXPECT_EQ(eNotFound, -6);
    EXPECT_EQ(eNoHit, -8);
}

// An inverting highlight: each span drawn flips its cells (one cell per
// 10 twips of each line's baseline); what is on at the end is what shows.
struct InvertingScreen {
    std::set<std::pair<int32_t, int32_t>> on;  // (y, x cell)
    int calls = 0;
    scHiliteFunc Routine()
    {
        return [this](const scXRect& r, void*, bool) {
            ++calls;
            for (int32_t x = r.x1; x < r.x2; x += 10) {
                auto cell = std::make_pair(r.y2, x / 10);
                if (!on.erase(cell)) on.insert(cell);
            }
            return 0;
        };
    }
};

TEST_F(Selection, RedrawHighlightsLineByLine)
{
    Compose({u"aaaa bbbb cccc dddd", u"eeee ffff"});
    Select(0, 2, 1, 4);
    std::vector<scXRect> rects;
    ASSERT_EQ(SCSelectionRedraw(&Sel(),
                                [&](const scXRect& r, void*, bool) {
                                    rects.push_back(r);
                                    return 0;
                                }),
              eNoError);
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(rects[0].x1, 200);  // from the mark to the end of its line
    EXPECT_EQ(rects[1].x1, 0);    // the paragraph's second line whole
    EXPECT_EQ(rects[2].x2, 400);  // the next paragraph up to the point
    EXPECT_LT(rects[0].y2, rects[1].y2);
}

TEST_F(Selection, HiliteChangeTurnsTheOldHighlightIntoTheNew)
{
    Compose({u"aaaa bbbb cccc dddd eeee ffff gggg hhhh", u"iiii jjjj kkkk"});
    struct Case {
        const char* name;
        int oldMarkPara, oldMark, oldPointPara, oldPoint;
        int newMarkPara, newMark, newPointPara, newPoint;
    };
    const Case cases[] = {
        {"later end moves on", 0, 2, 0, 22, 0, 2, 1, 7},
        {"later end moves back", 0, 2, 0, 33, 0, 2, 0, 12},
        {"earlier end moves back", 0, 33, 0, 22, 0, 33, 0, 3},
        {"earlier end moves on", 0, 37, 0, 3, 0, 37, 0, 24},
        {"old on one line", 0, 1, 0, 3, 0, 1, 1, 9},
        {"new end on the old start's line", 0, 12, 1, 4, 0, 12, 0, 14},
        {"both ends move", 0, 2, 0, 33, 0, 22, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Select(c.oldMarkPara, c.oldMark, c.oldPointPara, c.oldPoint);
        const scSelection old = Sel();
        InvertingScreen screen;
        old.Redraw(screen.Routine());
        Select(c.newMarkPara, c.newMark, c.newPointPara, c.newPoint);
        ASSERT_EQ(SCSelectionHiliteChange(&Sel(), &old, screen.Routine()), eNoError);
        InvertingScreen fresh;
        Sel().Redraw(fresh.Routine());
        EXPECT_EQ(screen.on, fresh.on);
    }
}

TEST_F(Selection, HiliteChangeDrawsOnlyWhatChanged)
{
    Compose({u"aaaa bbbb cccc dddd"});
    Select(0, 1, 0, 3);
    const scSelection old = Sel();
    InvertingScreen screen;
    Sel().HiliteChange(old, screen.Routine());
    EXPECT_EQ(screen.calls, 0);  // unchanged: nothing drawn
    std::vector<std::pair<int32_t, int32_t>> spans;
    Select(0, 1, 0, 12);
    Sel().HiliteChange(old, [&](const scXRect& r, void*, bool) {
        spans.emplace_back(r.x1, r.x2);
        return 0;
    });
    // the old one-line span once more, then each span of the new selection
    const std::vector<std::pair<int32_t, int32_t>> expected = {{100, 300}, {100, 1000}, {0, 200}};
    EXPECT_EQ(spans, expected);
}

}  // namespace
