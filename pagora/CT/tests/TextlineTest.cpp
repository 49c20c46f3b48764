// Tests of composed lines: taking over changed lines, alignment, lines across columns.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "pagora/CT/SCCOLINF.h"
#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/SCREFORM.h"
#include "pagora/CT/testing/FakeApp.h"
#include "pagora/CT/testing/FlowDriver.h"

using namespace ct_testing;

namespace {

class Textline : public ::testing::Test {
protected:
    EngineSession session;
    TypeSpec spec = MakeSpec(200);

    // A composed line as the paragraph reformat hands it over.
    scComposedLine Composed(int32_t start, int32_t count, int32_t x, int32_t y, int32_t width)
    {
        scComposedLine c;
        c.fStartOffset = start;
        c.fCount = count;
        c.fOrgX = x;
        c.fOrgY = y;
        c.fWidth = width;
        c.fMaxLeadSpec = spec;
        c.fMaxLead = SCSplitLead(240, scFlowDir());
        c.fInkExtents.Set(x, y - 166, x + width, y + 40);
        c.fAlignment = 0;
        c.fFlags = scComposedLine::kFlushLeftH;
        return c;
    }
};

TEST_F(Textline, SetTakesOverAChangedLineAndKeepsAnIdenticalLastLine)
{
    std::vector<scColumn*> flow = MakeFlow(1, 5000, 5000, MakeStory(spec, {u"abcdefghij"}));
    scContUnit* para = flow[0]->GetStream();
    scStyleCache::SetPara(para, spec);
    scTextline* line = scTextline::New(para, flow[0], nullptr);
    EXPECT_EQ(flow[0]->GetFirstline(), line);
    scComposedLine c = Composed(0, 10, 0, 200, 1000);
    EXPECT_TRUE(line->Set(0, 1, c));
    EXPECT_TRUE(flow[0]->Marked(scREPAINT));
    EXPECT_EQ(line->GetTop(), 200 - 166);  // the edges of the max-lead spec
    EXPECT_EQ(line->GetBottom(), 200 + 34);
    EXPECT_TRUE(line->Marked(scLASTLINE));

    struct Case {
        const char* what;
        int lastLine;
        std::function<void(scComposedLine&)> change;
        bool changed;
    };
    const std::vector<Case> cases = {
        {"identical last line", 1, [](scComposedLine&) {}, false},
        {"identical, but not the last line", 0, [](scComposedLine&) {}, true},
        {"wider", 1, [](scComposedLine& l) { l.fWidth += 1; }, true},
        {"other tag", 1, [](scComposedLine& l) { l.fLineTag = 7; }, true},
        {"other lead", 1, [](scComposedLine& l) { l.fMaxLead.fExtra = 5; }, true},
        {"lower", 1, [](scComposedLine& l) { l.fOrgY += 1; }, true},
    };
    for (const Case& k : cases) {
        scComposedLine again = Composed(0, 10, 0, 200, 1000);
        line->Set(0, 1, again);  // back to the reference state (last line)
        flow[0]->Unmark(scREPAINT);
        scComposedLine probe = Composed(0, 10, 0, 200, 1000);
        k.change(probe);
        EXPECT_EQ(line->Set(0, k.lastLine, probe), k.changed) << k.what;
        EXPECT_EQ(flow[0]->Marked(scREPAINT), k.changed) << k.what;
    }
}

TEST_F(Textline, AlignByTheAlignmentField)
{
    std::vector<scColumn*> flow = MakeFlow(1, 5000, 5000, MakeStory(spec, {u"abcdefghij"}));
    scContUnit* para = flow[0]->GetStream();
    scStyleCache::SetPara(para, spec);
    struct Case {
        uint32_t alignment;
        uint32_t flags;
        int32_t x;  // the origin after aligning to 5001
    } cases[] = {
        {0, scComposedLine::kFlushLeftH, 2000},  // centred: (5001 - 1000) / 2, truncated
        {2, scComposedLine::kFlushLeftH, 4001},  // right
        {1, scComposedLine::kFlushLeftH, 300},   // left: unchanged
        {0, 0, 300},                             // the field all ones: never moves
    };
    for (const Case& k : cases) {
        scTextline* line = scTextline::New(para, flow[0], nullptr);
        scComposedLine c = Composed(0, 10, 300, 200, 1000);
        c.fAlignment = k.alignment;
        c.fFlags = k.flags;
        line->Set(0, 1, c);
        line->Align(5001);
        EXPECT_EQ(line->GetOrigin().x, k.x) << k.alignment;
        EXPECT_EQ(line->InkExtents().x1, k.x) << k.alignment;
        flow[0]->FreeLines(nullptr);
    }
}

TEST_F(Textline, LinesAcrossColumns)
{
    // "aaaa bbbb cccc" in columns of one line each, the middle column empty
    std::vector<scColumn*> flow = MakeFlow(3, 1000, 300, MakeStory(spec, {u"aaaa bbbb cccc dddd"}));
    SCColumnRecompose(flow[0], nullptr);
    scTextline* first = flow[0]->GetFirstline();
    scTextline* second = flow[1]->GetFirstline();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetNextLine(), second);
    EXPECT_EQ(second->GetPrevLine(), first);
    EXPECT_FALSE(first->EndsWithHyphen());
    EXPECT_TRUE(second->CheckLastLine());
    // an empty column between is skipped; an invalid line is never answered
    SCColumnUnlink(flow[1], nullptr);
    scColumn* empty = nullptr;
    SCColumnNew(empty, nullptr, 1000, 0);
    SCColumnLink(flow[0], empty, false, nullptr);
    ASSERT_EQ(empty->GetNext(), flow[2]);
    scTextline* last = flow[2]->GetFirstline();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetPrevLine(), flow[0]->GetFirstline());
    flow[0]->GetFirstline()->Mark(scINVALID);
    EXPECT_EQ(last->GetPrevLine(), nullptr);
    // removing the paragraph's first line hands the paragraph on to the next column's line
    flow[0]->GetFirstline()->Unmark(scINVALID);
    scXRect damage;
    damage.Invalidate();
    flow[0]->GetFirstline()->Remove(damage);
    EXPECT_EQ(flow[2]->GetStream()->GetFirstline(), last);
    EXPECT_EQ(damage, scXRect(0, 200 - 166, 1000, 200 + 40));  // the ink joined with the edges
}

TEST_F(Textline, ColumnInfoMergesAreasPerColumn)
{
    std::vector<scColumn*> flow = MakeFlow(1, 1000, 2000);
    scColumnInfoList info;
    info.AddRedrawArea(flow[0], scXRect(0, 0, 10, 10));
    info.AddRedrawArea(flow[0], scXRect(5, 20, 30, 40));
    scXRect unset;
    unset.Invalidate();
    info.AddRedrawArea(flow[0], unset);
    ASSERT_EQ(info.Count(), 1u);
    EXPECT_EQ(info[0].fRedraw, scXRect(0, 0, 30, 40));
    EXPECT_EQ(info[0].fRedrawValid, 1);
    EXPECT_EQ(info[0].fWidth, 1000);
    EXPECT_EQ(info[0].fDepth, 2000);
    EXPECT_EQ(info[0].fAppObject, flow[0]);
}

// A line keeps most of its values in 16-bit slots relative to its origin and
// the rest in a record of its own: every value, at the slots' limits, just past
// them and at the largest a line can hold, comes back as it was set, through a
// move, a copy and a vertical shift.
TEST_F(Textline, ValuesComeBackAtTheLargestALineCanHold)
{
    std::vector<scColumn*> flow = MakeFlow(1, 5000, 5000, MakeStory(spec, {u"abcdefghij"}));
    scContUnit* para = flow[0]->GetStream();
    scStyleCache::SetPara(para, spec);
    const TypeSpec huge = MakeSpec(2000000);  // edges some 1.7 million twips from the baseline
    constexpr int32_t kMax = INT32_MAX, kMin = INT32_MIN;
    struct Case {
        const char* what;
        std::function<void(scComposedLine&)> change;
        int32_t shift;  // the vertical shift set afterwards
    };
    const std::vector<Case> cases = {
        {"ordinary", [](scComposedLine&) {}, 0},
        {"at the slots' limits",
         [](scComposedLine& c) {
             c.fOrgX = 1000, c.fOrgY = 200;
             c.fInkExtents.Set(1000 - 32768, 200 - 166, 1000 + 32767, 200 + 32767);
             c.fWidth = 32767, c.fLetterSpace = -32768;
         },
         -32768},
        {"just past them",
         [](scComposedLine& c) {
             c.fOrgX = 1000, c.fOrgY = 200;
             c.fInkExtents.Set(1000 - 32769, 200 - 166, 1000 + 32768, 200 + 40);
             c.fWidth = 32768, c.fLetterSpace = 32768;
         },
         32768},
        {"the largest values",
         [](scComposedLine& c) {
             c.fOrgX = kMin, c.fOrgY = kMax - 34;
             c.fInkExtents.Set(kMin, kMin, kMax, kMax);
             c.fWidth = kMax, c.fLetterSpace = kMin;
             c.fMaxLead.fAbove = kMax / 2, c.fMaxLead.fBelow = kMax / 2, c.fMaxLead.fExtra = 1;
         },
         kMax},
        {"a huge face", [&](scComposedLine& c) { c.fMaxLeadSpec = huge; }, 0},
        {"set down the page, deep in its column",
         [](scComposedLine& c) {
             c.fFlowDir.fLineDir = 2;
             c.fOrgX = 400, c.fOrgY = 60000;
             c.fInkExtents.Set(400 - 166, 60000, 400 + 40, 61000);
         },
         100},
        {"a line tag", [](scComposedLine& c) { c.fLineTag = 0xfffffffe; }, 5},
    };
    for (const Case& k : cases) {
        scComposedLine c = Composed(0, 10, 0, 200, 1000);
        k.change(c);
        const scXRect composedInk = c.fInkExtents;
        const bool vertical = c.fFlowDir.IsVertical();
        scCachedStyle& style = scStyleCache::Select(c.fMaxLeadSpec);
        const int32_t across = vertical ? c.fOrgX : c.fOrgY;
        const int32_t top = style.Ascent() + across, bottom = style.Descent() + across;
        scXRect ink = composedInk;  // the composed ink joined with the edges across the line
        if (vertical)
            ink.x1 = std::min(ink.x1, top), ink.x2 = std::max(ink.x2, bottom);
        else
            ink.y1 = std::min(ink.y1, top), ink.y2 = std::max(ink.y2, bottom);

        scTextline* line = scTextline::New(para, flow[0], nullptr);
        EXPECT_TRUE(line->Set(0, 1, c)) << k.what;
        line->SetVertShift(k.shift);
        auto expect =
            [&](const scTextline& l, int32_t x, int32_t y, const scXRect& box, int32_t t, int32_t b, const char* step) {
                EXPECT_EQ(l.GetOrigin().x, x) << k.what << step;
                EXPECT_EQ(l.GetOrigin().y, y) << k.what << step;
                EXPECT_EQ(l.InkExtents(), box) << k.what << step;
                EXPECT_EQ(l.GetTop(), t) << k.what << step;
                EXPECT_EQ(l.GetBottom(), b) << k.what << step;
                EXPECT_EQ(l.GetWidth(), c.fWidth) << k.what << step;
                EXPECT_EQ(l.GetLetterSpace(), c.fLetterSpace) << k.what << step;
                EXPECT_EQ(l.GetLineTag(), c.fLineTag) << k.what << step;
                EXPECT_EQ(l.GetVertShift(), k.shift) << k.what << step;
                TypeSpec leadSpec;
                EXPECT_EQ(l.GetMaxLead(leadSpec), c.fMaxLead.Sum()) << k.what << step;
                EXPECT_EQ(leadSpec, c.fMaxLeadSpec) << k.what << step;
            };
        expect(*line, c.fOrgX, c.fOrgY, ink, top, bottom, ": set");

        // an identical last line (its ink as the line keeps it) changes nothing, however its values are kept
        scComposedLine again = c;
        again.fInkExtents = ink;
        EXPECT_FALSE(line->Set(0, 1, again)) << k.what;
        line->SetVertShift(k.shift);

        scTextline copy;
        copy.CopyFrom(*line);
        expect(copy, c.fOrgX, c.fOrgY, ink, top, bottom, ": copied");
        EXPECT_TRUE(copy.IsSame(*line, scEditRecord())) << k.what;

        // a move within the coordinates' range (the column's lines run across)
        const int32_t dx = c.fOrgX > 0 ? -7 : 7, dy = c.fOrgY > 0 ? -9 : 9;
        scXRect moved = ink;
        const bool inkRoom = int64_t{ink.x1} + dx >= kMin && int64_t{ink.x2} + dx <= kMax &&
                             int64_t{ink.y1} + dy >= kMin && int64_t{ink.y2} + dy <= kMax;
        if (inkRoom) {
            moved.Translate(dx, dy);
            line->Translate(dx, dy);
            expect(*line, c.fOrgX + dx, c.fOrgY + dy, moved, top + dy, bottom + dy, ": moved");
            line->Translate(-dx, -dy);
            expect(*line, c.fOrgX, c.fOrgY, ink, top, bottom, ": moved back");
        }
        flow[0]->FreeLines(nullptr);
    }
    // a line not composed yet keeps its ink unset whatever else it holds
    scTextline fresh;
    for (int32_t shift : {0, 40000, -7, kMin}) {
        fresh.SetVertShift(shift);
        EXPECT_FALSE(fresh.InkExtents().Valid()) << shift;
        EXPECT_EQ(fresh.GetVertShift(), shift);
    }
    fresh.ResetForReuse();
    EXPECT_EQ(fresh.GetVertShift(), 0);
    EXPECT_FALSE(fresh.InkExtents().Valid());
}

}  // namespace

TEST_F(Textline, ACharacterWiderThanItsLineKeepsItsInkFromItsOwnOrigin)
{
    // a face whose ink ends well inside its em, characters an em wide, columns of one twip
    FakeFont& font = session.App().fFont;
    font.fBox.Set(-100, 1638, 900, -410);
    font.fWidths[u'M'] = 2048;
    font.fWidths[0x4E00] = 2048;
    const TypeSpec justified = MakeSpec(200, [](scSpecRecord& r) { r.fAlignment = kAlignJustified; });
    for (const std::u16string text : {u"MMM", u"\u4E00\u4E00\u4E00"}) {
        std::vector<scColumn*> flow = MakeFlow(6, 20, 5000, MakeStory(justified, {text}));
        ASSERT_EQ(SCColumnRecompose(flow[0], nullptr), eNoError);
        int lines = 0;
        for (const scTextline* line = flow[0]->GetFirstline(); line; line = line->Next(), ++lines) {
            const scXRect ink = line->InkExtents();
            ASSERT_TRUE(ink.Valid());
            EXPECT_EQ(ink.x1 - line->GetOrigin().x, -10);  // -100/2048 of 200 twips
            EXPECT_EQ(ink.x2 - line->GetOrigin().x, 88);   // 900/2048 of 200 twips
        }
        EXPECT_EQ(lines, 3) << "one character a line";
        for (auto it = flow.rbegin(); it != flow.rend(); ++it) SCColumnDelete(*it);
    }
}
