// Tests of initials standing before the first lines and of highlight rectangles.
#include <gtest/gtest.h>

#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/SCDRAW.h"
#include "pagora/CT/testing/FakeApp.h"
#include "pagora/CT/testing/FlowDriver.h"

using namespace ct_testing;

namespace {

// One column 1000 wide; type 10 points (characters 100 wide, first baseline
// 200); a paragraph whose initial is set at 30 points (300 wide, 480 above
// its baseline and 120 below).
class LineInitial : public ::testing::Test {
protected:
    scColumn* Compose(const std::u16string& text, bool initial, const std::function<void(scSpecRecord&)>& adjust = {})
    {
        TypeSpec spec = MakeSpec(200, [&](scSpecRecord& r) {
            if (initial) {
                r.fParaFlags |= kParaInitialCap;
                r.fInitialSize = 600;
            }
            if (adjust) adjust(r);
        });
        scContUnit* story = MakeStory(spec, {text});
        story->SetDefinedSpec(spec);
        flow = MakeFlow(1, 1000, 5000, story);
        SCColumnRecompose(flow[0], nullptr);
        return flow[0];
    }
    EngineSession session;
    std::vector<scColumn*> flow;
};

struct Rect {
    scXRect r;
    bool caret;
};

}  // namespace

TEST_F(LineInitial, TheInitialsBoxStandsBeforeTheFirstLine)
{
    scColumn* col = Compose(u"Abbbb ccc ddd eee", true);
    const scTextline* first = col->GetFirstline();
    ASSERT_EQ(first->GetOrigin().x, 300);
    scXRect box;
    ASSERT_TRUE(first->InitialBox(box));
    EXPECT_EQ(box, scXRect(0, 200 - 480, 300, 200 + 120));
    scXRect ink;
    first->GetInkExtents(ink, true);
    EXPECT_LE(ink.y1, -280);
    EXPECT_FALSE(first->Next()->InitialBox(box));  // only the paragraph's first line
    EXPECT_FALSE(box.Valid());

    // drawn as a run of its own in the initial's size, before the line's text
    session.App().fDrawn.clear();
    SCColumnDraw(col, scXRect(-10000, -10000, 10000, 10000), nullptr, nullptr);
    const std::vector<DrawCall>& calls = session.App().fDrawn;
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[1].fText, u"A");
    EXPECT_EQ(calls[1].fX, 0);
    EXPECT_EQ(calls[1].fY, 200);
    EXPECT_EQ(calls[2].fText.substr(0, 4), u"bbbb");
    EXPECT_EQ(calls[2].fX, 300);

    // left of the initial's middle is offset 0; right of it the text after the initial
    struct Case {
        int32_t x, offset, caret;
    };
    for (Case c : {Case{100, 0, 0}, Case{149, 0, 0}, Case{200, 1, 300}, Case{440, 2, 400}, Case{460, 3, 500}}) {
        int32_t offset = -1, caret = -1;
        bool atEnd = true;
        SCLineHitTest(*first, scMuPoint{c.x, 200}, offset, caret, atEnd);
        EXPECT_EQ(offset, c.offset) << c.x;
        EXPECT_EQ(caret, c.caret) << c.x;
    }
    EXPECT_EQ(SCLinePosition(*first, 0), 0);  // before the initial's box
    EXPECT_EQ(SCLinePosition(*first, 1), 300);
}

TEST_F(LineInitial, RenderModesSetRunsOnTheBand)
{
    struct Case {
        int32_t mode, y;
    };
    // band at 10 points: top 200 - 166, middle 200 - 66, bottom 200 + 34
    for (Case c : {Case{4, 200}, Case{1, 34}, Case{2, 134}, Case{3, 234}}) {
        flow.clear();
        scColumn* col = Compose(u"ab", false, [&](scSpecRecord& r) { r.fRenderMode = c.mode; });
        session.App().fDrawn.clear();
        SCColumnDraw(col, scXRect(-10000, -10000, 10000, 10000), nullptr, nullptr);
        ASSERT_GE(session.App().fDrawn.size(), 2u);
        EXPECT_EQ(session.App().fDrawn[1].fY, c.y) << c.mode;
        SCObjectDelete(col);
    }
}

TEST_F(LineInitial, HighlightRectanglesOfSpans)
{
    // three lines 240 apart, their edges 200 apart
    scColumn* col = Compose(u"aaaa bbbb cccc dddd eeee ffff gggg", false);
    const scTextline* second = col->GetFirstline()->Next();
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->GetOrigin().y - second->Prev()->GetOrigin().y, 240);
    ASSERT_EQ(second->GetBottom() - second->GetTop(), 200);
    EXPECT_EQ(second->HiliteTop(), second->GetOrigin().y - 192);  // 80 percent of the way up
    EXPECT_EQ(second->HiliteBottom(), second->GetOrigin().y + 192);
    EXPECT_EQ(col->GetFirstline()->HiliteTop(), col->GetFirstline()->GetTop());  // nothing above

    std::vector<Rect> drawn;
    auto record = [&](const scXRect& r, void*, bool caret) {
        drawn.push_back({r, caret});
        return 1;
    };
    const int32_t s = second->GetStartOffset();
    // a span by offsets (given in reverse), the whole line by sentinels, a caret
    second->Hilite(
        s + 3, SCLinePosition(*second, s + 3), s + 1, SCLinePosition(*second, s + 1), nullptr, record, false, false);
    second->Hilite(-1, kLineStartCoord, -1, kLineEndCoord, nullptr, record, false, false);
    second->Hilite(
        s + 2, SCLinePosition(*second, s + 2), s + 2, SCLinePosition(*second, s + 2), nullptr, record, true, true);
    // an empty span at the selection's own end draws nothing
    EXPECT_EQ(
        second->Hilite(
            s + 2, SCLinePosition(*second, s + 2), s + 2, SCLinePosition(*second, s + 2), nullptr, record, false, true),
        0);
    EXPECT_EQ(second->Hilite(-1, kLineStartCoord, -1, kLineStartCoord, nullptr, record, false, false), 0);
    ASSERT_EQ(drawn.size(), 3u);
    const int32_t top = second->HiliteTop(), bottom = second->HiliteBottom();
    EXPECT_EQ(drawn[0].r, scXRect(100, top, 300, bottom));
    EXPECT_EQ(drawn[1].r, scXRect(0, top, SCLinePosition(*second, second->GetEndOffset()), bottom));
    EXPECT_EQ(drawn[2].r, scXRect(200, top, 200, bottom));
    EXPECT_TRUE(drawn[2].caret);
}

TEST_F(LineInitial, HighlightFromTheStartTakesInTheInitial)
{
    scColumn* col = Compose(u"Abbbb ccc ddd eee", true);
    const scTextline* first = col->GetFirstline();
    std::vector<Rect> drawn;
    auto record = [&](const scXRect& r, void*, bool caret) {
        drawn.push_back({r, caret});
        return 1;
    };
    first->Hilite(0, SCLinePosition(*first, 0), 3, SCLinePosition(*first, 3), nullptr, record, false, false);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].r, scXRect(0, 200 - 480, 300, 200));  // the initial down to its baseline
    EXPECT_EQ(drawn[1].r.x1, 300);                           // the text from the line's start
    EXPECT_EQ(drawn[1].r.x2, 500);
}
