// Tests of regions: slivers, set operations and stepped insets.
#include <gtest/gtest.h>

#include "pagora/CT/SCAPI.h"
#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/SCREGION.h"
#include "pagora/CT/testing/FakeApp.h"
#include "pagora/CT/testing/FlowDriver.h"

using namespace ct_testing;

namespace {

struct Span {
    int32_t x1, x2, top;
    bool operator==(const Span&) const = default;
};

std::vector<Span> Runs(const scRegion& r)
{
    std::vector<Span> out;
    for (int32_t i = 0; i < r.NumSlivers(); ++i) {
        const scSliver s = r.Sliver(i);
        out.push_back({s.fSLx1, s.fSLx2, s.fSLTop});
    }
    return out;
}

scRegion FromRuns(int32_t vertInt, const std::vector<Span>& runs)
{
    scRegion r(vertInt);
    for (const Span& run : runs) r.AddSliver(run.x1, run.x2, run.top);
    return r;
}

class Regions : public ::testing::Test {
protected:
    EngineSession session;
};

TEST_F(Regions, RectangleIsOneSliverPerRow)
{
    scRegion r(240);
    r.SetRect(scXRect(0, 100, 500, 950));
    const std::vector<Span> expected = {{0, 500, 0}, {0, 500, 240}, {0, 500, 480}, {0, 500, 720}};
    EXPECT_EQ(Runs(r), expected);
    EXPECT_EQ(r.SliverBounds(), scXRect(0, 0, 500, 960));
    EXPECT_EQ(r.Bounds(), scXRect(0, 100, 500, 950));
    r.Offset(10, 130);  // 130 rounds to one row of 240
    EXPECT_EQ(r.Sliver(0).fSLTop, 240);
    EXPECT_EQ(r.Sliver(0).fSLx1, 10);
    EXPECT_EQ(r.Bounds(), scXRect(10, 340, 510, 1190));
}

struct SetCase {
    const char* name;
    std::vector<Span> a, b;
    std::vector<Span> intersection, unite, exclusive;
};

class SetOperations : public Regions, public ::testing::WithParamInterface<SetCase> {};

TEST_P(SetOperations, Table)
{
    const SetCase& c = GetParam();
    const scRegion a = FromRuns(10, c.a), b = FromRuns(10, c.b);
    scRegion out(10);
    scRegion::Intersection(a, b, out);
    EXPECT_EQ(Runs(out), c.intersection) << c.name;
    scRegion::Union(a, b, out);
    EXPECT_EQ(Runs(out), c.unite) << c.name;
    scRegion::Xor(a, b, out);
    EXPECT_EQ(Runs(out), c.exclusive) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetOperations,
    ::testing::Values(
        SetCase{"touching runs", {{0, 100, 0}}, {{100, 200, 0}}, {}, {{0, 200, 0}}, {{0, 100, 0}, {100, 200, 0}}},
        SetCase{"overlapping runs", {{0, 10, 0}}, {{5, 15, 0}}, {{5, 10, 0}}, {{0, 15, 0}}, {{0, 5, 0}, {10, 15, 0}}},
        SetCase{"rows of one side only",
                {{0, 10, 0}, {0, 10, 10}},
                {{0, 10, 10}, {0, 10, 20}},
                {{0, 10, 10}},
                {{0, 10, 0}, {0, 10, 10}, {0, 10, 20}},
                {{0, 10, 0}, {0, 10, 20}}},
        SetCase{"a run inside another",
                {{0, 100, 0}},
                {{20, 30, 0}},
                {{20, 30, 0}},
                {{0, 100, 0}},
                {{0, 20, 0}, {30, 100, 0}}},
        SetCase{"two runs bridged",
                {{0, 10, 0}, {20, 30, 0}},
                {{5, 25, 0}},
                {{5, 10, 0}, {20, 25, 0}},
                {{0, 30, 0}},
                {{0, 5, 0}, {10, 20, 0}, {25, 30, 0}}}),
    [](const ::testing::TestParamInfo<SetCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(Regions, CombiningNeedsEqualIntervals)
{
    scRegion a(10), b(20), out(10);
    a.SetRect(scXRect(0, 0, 100, 100));
    b.SetRect(scXRect(0, 0, 100, 100));
    EXPECT_EQ(SCGuard([&] { scRegion::Union(a, b, out); }), eBadArgument);
    // sliver bounds that only touch give an empty intersection
    scRegion c(10);
    c.SetRect(scXRect(100, 0, 200, 100));
    scRegion::Intersection(a, c, out);
    EXPECT_EQ(out.NumSlivers(), 0);
}

TEST_F(Regions, SteppedInsetRoundsTheCorners)
{
    scRegion r(100);
    r.SetRect(scXRect(1000, 1000, 2000, 2000));
    r.Inset(-300, -300, true);
    EXPECT_EQ(r.Bounds(), scXRect(700, 700, 2300, 2300));
    const std::vector<Span> runs = Runs(r);
    ASSERT_EQ(runs.size(), 16u);  // rows 700 ... 2200
    EXPECT_EQ(runs.front().top, 700);
    EXPECT_GT(runs.front().x1, 700);              // the corner is cut
    EXPECT_EQ(runs[8], (Span{700, 2300, 1500}));  // full width in the middle
    scRegion plain(100);
    plain.SetRect(scXRect(1000, 1000, 2000, 2000));
    plain.Inset(-300, -300, false);
    // one step grows sideways and upwards apart: the corners stay out
    EXPECT_EQ(Runs(plain).front(), (Span{1000, 2000, 700}));
    EXPECT_EQ(Runs(plain)[3], (Span{700, 2300, 1000}));
}

TEST_F(Regions, OutlinesWithCurvesBecomeRuns)
{
    const scOutlinePoint triangle[] = {{0, 0, eOutlineFirst},
                                       {400, 400, eOutlineLine},
                                       {0, 400, eOutlineLine},
                                       {0, 0, eOutlineLast},
                                       {0, 0, eOutlineEnd}};
    scRegion r(100);
    r.FromOutline(triangle);
    std::vector<Span> runs = Runs(r);
    ASSERT_FALSE(runs.empty());
    for (size_t i = 1; i < runs.size(); ++i)
        EXPECT_GT(runs[i].x2 - runs[i].x1, runs[i - 1].x2 - runs[i - 1].x1);  // one run per row, widening
    const std::vector<Span> expected = {{0, 100, 100}, {0, 200, 200}, {0, 300, 300}, {0, 400, 400}};
    EXPECT_EQ(runs, expected);  // the apex row has no width
    EXPECT_EQ(r.Bounds(), scXRect(0, 0, 400, 400));

    // a side bowed out by a curve: the middle row reaches about 1450
    const scOutlinePoint bowed[] = {{0, 0, eOutlineFirst},
                                    {1000, 0, eOutlineLine},
                                    {1600, 300, eOutlineControl},
                                    {1600, 700, eOutlineControl},
                                    {1000, 1000, eOutlineLine},
                                    {0, 1000, eOutlineLine},
                                    {0, 0, eOutlineLast},
                                    {0, 0, eOutlineEnd}};
    r.FromOutline(bowed);
    EXPECT_EQ(r.Bounds().x2, 1450);  // the curve's point at t = 8/16; control points are no corners
    bool middle = false;
    for (const Span& run : Runs(r))
        if (run.top == 500) {
            middle = true;
            EXPECT_GE(run.x2, 1440);
        }
    EXPECT_TRUE(middle);

    const scOutlinePoint open[] = {
        {0, 0, eOutlineFirst}, {100, 400, eOutlineLine}, {200, 100, eOutlineLast}, {0, 0, eOutlineEnd}};
    EXPECT_EQ(SCGuard([&] { r.FromOutline(open); }), eNotFound);
    const scOutlinePoint nothing[] = {{0, 0, eOutlineEnd}};
    EXPECT_EQ(SCGuard([&] { r.FromOutline(nothing); }), eBadArgument);
}

TEST_F(Regions, FitRectFindsTheFirstPlaceThatHoldsTheRectangle)
{
    // rows of 100: a wide part, a narrow neck, a wide part again
    scRegion r = FromRuns(100, {{0, 1000, 0}, {600, 1000, 100}, {0, 1000, 200}, {0, 1000, 300}});
    struct Case {
        int32_t x, y, width, height, step;
        scXRect place;
    } cases[] = {
        {0, 0, 500, 100, 100, {0, 0, 1000, 100}},    // fits on the first row
        {0, 0, 300, 150, 100, {600, 0, 1000, 150}},  // the neck pushes it right
        {0, 0, 300, 150, 0, {600, 0, 1000, 150}},
        {0, 0, 300, 250, 100, {600, 0, 1000, 250}},
        {0, 50, 300, 200, 100, {600, 50, 1000, 250}},
        {0, 0, 500, 150, 100, {0, 200, 1000, 350}},    // too wide for the neck: below it
        {0, 0, 500, 150, 0, {0, 0, 0, 0}},             // no stepping: no place
        {0, 0, 1200, 100, 100, {0, 400, 0, 500}},      // wider than any sliver: past the last row, no room
        {0, 1000, 100, 100, 100, {0, 1000, 0, 1100}},  // below the last row: no room
    };
    for (const Case& c : cases) {
        scXRect rect(0, 0, c.width, c.height);
        r.FitRect(rect, c.x, c.y, c.step);
        EXPECT_EQ(rect, c.place) << c.width << "x" << c.height << " at " << c.y;
    }
}

class RegionColumns : public Regions {
protected:
    TypeSpec spec = MakeSpec(200);
};

TEST_F(RegionColumns, TextWrapsAroundTheShape)
{
    std::vector<scColumn*> flow =
        MakeFlow(1, 3000, 3000, MakeStory(spec, {u"aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll mmmm"}));
    scRegion shape(20);
    scRegion lower(20);
    shape.SetRect(scXRect(0, 0, 2000, 500));
    lower.SetRect(scXRect(1000, 500, 2000, 3000));
    scRegion::Union(shape, lower, shape);
    ASSERT_EQ(SCColumnSetRegion(flow[0], &shape, nullptr), eNoError);
    EXPECT_EQ(flow[0]->GetShapeKind(), static_cast<uint32_t>(eShapeRegion));
    SCColumnRecompose(flow[0], nullptr);
    const std::vector<FlowLine> lines = FlowLines(flow[0]);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0].fX, 0);  // the wide top: 20 characters
    EXPECT_EQ(lines[0].fEnd, 20);
    EXPECT_EQ(lines[1].fX, 0);
    EXPECT_EQ(lines[2].fX, 1000);  // below 500 the text moves right of the cut-out
    EXPECT_EQ(lines[2].fY, 680);
    EXPECT_EQ(lines[2].fEnd - lines[2].fStart, 10);  // "iiii jjjj " in the 1000 left of the cut-out

    // a second region intersects; another interval is refused and the shape stays
    scRegion narrow(20);
    narrow.SetRect(scXRect(0, 0, 300, 3000));
    EXPECT_EQ(SCColumnSetRegion(flow[0], &narrow, nullptr), eNoError);
    EXPECT_EQ(flow[0]->GetFirstline(), nullptr);  // narrower everywhere than a line wants (480)
    scRegion other(30);
    other.SetRect(scXRect(0, 0, 300, 3000));
    EXPECT_EQ(SCColumnSetRegion(flow[0], &other, nullptr), eBadArgument);
    EXPECT_EQ(flow[0]->GetRegion()->VertInt(), 20);
    EXPECT_EQ(SCColumnSetRegion(flow[0], nullptr, nullptr), eLinkError);
    EXPECT_EQ(SCColumnClearRegion(flow[0], nullptr), eNoError);
    EXPECT_EQ(flow[0]->GetShapeKind(), static_cast<uint32_t>(eShapeRect));
    EXPECT_EQ(FlowLines(flow[0])[0].fEnd, 30);
}

// Vertical alignment of three lines of one paragraph (baselines 200, 440, 680).
TEST_F(RegionColumns, VerticalAlignment)
{
    TypeSpec stretchy = MakeSpec(200, [](scSpecRecord& r) { r.fMaxLeading = 120; });
    struct Case {
        uint32_t align;
        int32_t depth;
        int columns;
        std::vector<int32_t> shifts;
    } cases[] = {
        {0, 1000, 1, {0, 0, 0}},
        {3, 1000, 1, {320, 320, 320}},  // bottom: the free 1000 - 680
        {5, 1000, 1, {0, 120, 240}},    // justified: the line gaps stretch to their limit 1.5
        {5, 800, 1, {0, 60, 120}},      // justified: 120 free over gaps of 480
        {4, 1000, 1, {0, 0, 0}},        // justified except in a flow's last column
    };
    for (const Case& c : cases) {
        std::vector<scColumn*> flow =
            MakeFlow(c.columns, 1000, c.depth, MakeStory(stretchy, {u"aaaa bbbb cccc dddd eeee ffff"}));
        flow[0]->SetVertAlign(c.align);
        SCColumnRecompose(flow[0], nullptr);
        std::vector<int32_t> shifts;
        for (scTextline* line = flow[0]->GetFirstline(); line; line = line->Next())
            shifts.push_back(line->GetVertShift());
        EXPECT_EQ(shifts, c.shifts) << "alignment " << c.align << " depth " << c.depth;
        SCObjectDelete(flow[0]);
    }
}

}  // namespace
