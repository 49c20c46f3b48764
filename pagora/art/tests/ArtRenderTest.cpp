// Drawing a decoded graphic through a drawing target: the transform (box,
// angle, flips, the y axis up), rounding, the fill modes, pen widths and the
// colour rules, paths native and flattened with their capacities, and the
// rotated bounds of a box.

#include "pagora/art/ArtFlatten.h"
#include "pagora/art/ArtGraphic.h"
#include "pagora/art/ArtLibrary.h"
#include "pagora/art/testing/ArtLibraryWriter.h"
#include "pagora/art/tests/RecordingTarget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace artlib;
using art_testing::RecordingTarget;

namespace {

// Writes a one-graphic library to memory and reads it back, so the tests draw what the reader
// decoded. The file and reader end with this call, and the graphic returned must work without
// them.
std::unique_ptr<CBArtImporter> Make(std::vector<Record> records, std::int16_t w = 100, std::int16_t h = 100,
                                    bool singleColour = false, const char* letters = "VYM")
{
    Graphic graphic;
    graphic.name = "G";
    graphic.width = w;
    graphic.height = h;
    graphic.singleColour = singleColour;
    graphic.records = std::move(records);
    Library library;
    library.typeLetters = letters;
    library.graphics = {graphic};
    static Bytes bytes;
    // Assigned separately because a static's initialiser runs just once, and each call needs its
    // own library. The next call replaces these bytes while earlier graphics are still in use.
    bytes = WriteLibrary(library);
    CMemFile file(bytes.data(), UINT(bytes.size()));
    CBArtLibrary reader;
    if (!reader.Open(&file)) return nullptr;
    return std::unique_ptr<CBArtImporter>(reader.LoadGraphic(&file, "G", false));
}

// Returns every recorded call, colours and pens included, where Drawing keeps the drawing calls
// alone. The angle is in degrees and turns about the middle of the box.
std::vector<std::string> Render(CBArtImporter& g, CBArtRect box, int flip = 0, double degrees = 0, bool native = false,
                                COLORREF colour = 0, bool force = false)
{
    RecordingTarget target(native);
    CBArtMatrix m;
    m.RotateAbout(box.left + (box.right - box.left) / 2, box.top + (box.bottom - box.top) / 2, ArtPi() / 180 * degrees);
    g.Render(target, box, 0, flip, m, colour, force);
    return target.calls;
}

// Holds the work buffer that flattened paths need for the length of a test, and releases it even
// when an ASSERT leaves early.
struct Engine {
    Engine() { ArtEngineInit(); }
    ~Engine() { ArtEngineShutdown(); }
};

// The low bits of the flags carry the mode, 1 for fill and 2 for outline, next to the bits for the
// point coding.
Record Poly(std::uint8_t tag, std::uint8_t mode, std::vector<Point> points)
{
    return Record{.tag = tag, .flags = std::uint8_t(kCodingAbsolute | mode), .points = std::move(points)};
}

}  // namespace

TEST(ArtGeometry, RoundingAndTheMatrix)
{
    // The step up lies between .4998 and .4999, slightly below one half, and negative values
    // mirror positive ones.
    EXPECT_EQ(ArtRound(2.4999), 3);
    EXPECT_EQ(ArtRound(-2.4999), -3);
    EXPECT_EQ(ArtRound(2.4998), 2);
    EXPECT_EQ(ArtRound(0.0), 0);
    CBArtMatrix m;
    m.PreTranslate(10, 20);
    // Pre operations act on the point before what is already there, so it is scaled first and then
    // moved: (1, 1) gives 2 + 10 = 12 and 3 + 20 = 23.
    m.PreScale(2, 3);
    CBArtMatrix copy = m;
    m.PostTranslate(1000, 1000);
    EXPECT_EQ(copy.Apply(1, 1).x, 12);
    EXPECT_EQ(copy.Apply(1, 1).y, 23);
    EXPECT_EQ(m.Apply(0, 0).x, 1010) << "the copy keeps its own values";
    CBArtMatrix turn;
    // The point lies (50, 0) from the centre. The quarter turn makes that (0, -50), which ends at
    // (50, 0).
    turn.RotateAbout(50, 50, ArtPi() / 2);
    EXPECT_EQ(turn.Apply(100, 50).x, 50) << "R turns (1, 0) to (0, -1)";
    EXPECT_EQ(turn.Apply(100, 50).y, 0);
}

TEST(ArtGeometry, TheBoxFlipsAndAngleMoveThePointsAsTheyShould)
{
    // One point at the graphic's (10, 20), its y axis up, in a box of 200 x 200.
    auto g = Make({Poly(1, 0, {{10, 20}, {10, 20}})}, 100, 100);
    ASSERT_TRUE(g);
    CBArtRect box(0, 0, 200, 200);
    auto at = [&](int flip, double degrees) {
        RecordingTarget target;
        CBArtMatrix m;
        m.RotateAbout(100, 100, ArtPi() / 180 * degrees);
        g->Render(target, box, 0, flip, m, 0, false);
        return target.points.at(0).at(0);
    };
    POINT plain = at(0, 0);
    EXPECT_EQ(plain.x, 20);
    EXPECT_EQ(plain.y, 160) << "y up: (10, 20) of 100 lies 40 above the bottom";
    POINT mirrored = at(1, 0);
    // Flip 1 mirrors across the box, 200 - 20 = 180. Flip 2 does the same with y, 200 - 160 = 40,
    // and 3 combines both.
    EXPECT_EQ(mirrored.x, 180);
    EXPECT_EQ(mirrored.y, 160);
    POINT upsideDown = at(2, 0);
    EXPECT_EQ(upsideDown.x, 20);
    EXPECT_EQ(upsideDown.y, 40);
    POINT both = at(3, 0), halfTurn = at(0, 180);
    EXPECT_EQ(both.x, halfTurn.x) << "flip 3 equals a half turn";
    EXPECT_EQ(both.y, halfTurn.y);
    POINT quarter = at(0, 90);  // turned about the box centre (100, 100)
    // The unturned point (20, 160) lies (-80, 60) from the centre. The quarter turn makes that
    // (60, 80), which ends at (160, 180).
    EXPECT_EQ(quarter.x, 160);
    EXPECT_EQ(quarter.y, 180);
}

TEST(ArtGeometry, RotatedBoundsKeepTheCentre)
{
    // A box of 100 x 50 about (150, 225). A quarter turn swaps its sides, while the corners move
    // so that the centre stays put.
    RECT box{100, 200, 200, 250};
    GetRotatedBounds(box, 90);
    EXPECT_EQ(box.right - box.left, 50);
    EXPECT_EQ(box.bottom - box.top, 100);
    EXPECT_EQ((box.left + box.right) / 2, 150);
    EXPECT_EQ((box.top + box.bottom) / 2, 225);
    RECT square{0, 0, 100, 100};
    GetRotatedBounds(square, 45);
    // The diagonal of the square is 100 x 1.414 = 141.4, and the tolerance leaves room for
    // rounding at both edges.
    EXPECT_NEAR(square.right - square.left, 141, 1);
}

TEST(ArtRender, FillModesChooseTheTargetsCall)
{
    // A rectangle's two corners become five points, the first repeated. A polygon counts as closed
    // when its last point equals its first. An open one with both modes needs two calls, since
    // Polygon would also outline the missing edge, and two points enclose no area, so their fill
    // is dropped. A polyline ignores the mode.
    struct Case {
        const char* what;
        Record record;
        std::vector<std::string> drawn;
    } cases[] = {
        {"a rectangle, fill and outline", {.tag = 2, .flags = 3, .points = {{0, 0}, {50, 50}}}, {"Polygon 5"}},
        {"a rectangle with flags 0, fill only",
         {.tag = 2, .flags = 0, .points = {{0, 0}, {50, 50}}},
         {"FillPolygon 5"}},
        {"a closed polygon outlined", Poly(8, 2, {{0, 0}, {9, 0}, {9, 9}, {0, 0}}), {"FramePolygon 4"}},
        {"an open polygon outlined", Poly(8, 2, {{0, 0}, {9, 0}, {9, 9}}), {"Polyline 3"}},
        {"an open polygon filled and outlined", Poly(8, 3, {{0, 0}, {9, 0}, {9, 9}}), {"FillPolygon 3", "Polyline 3"}},
        {"an open two-point polygon filled and outlined", Poly(8, 3, {{0, 0}, {9, 0}}), {"Polyline 2"}},
        {"a polyline", Poly(1, 3, {{0, 0}, {9, 0}, {9, 9}}), {"Polyline 3"}},
    };
    for (const Case& c : cases) {
        auto g = Make({c.record});
        ASSERT_TRUE(g) << c.what;
        RecordingTarget target;
        g->Render(target, CBArtRect(0, 0, 100, 100), 0, 0, CBArtMatrix(), 0, false);
        EXPECT_EQ(target.Drawing(), c.drawn) << c.what;
    }
}

TEST(ArtRender, PenWidthsAndColours)
{
    // Tag 12 sets the pen width, 15 the line colour and 14 the fill colour. Each polyline shows
    // the state the records before it left.
    std::vector<Record> records = {{.tag = 12, .value = 0},
                                   Poly(1, 0, {{0, 0}, {1, 1}}),
                                   {.tag = 12, .value = 72},
                                   {.tag = 15, .rgb = {0, 0, 0}},
                                   {.tag = 14, .rgb = {0, 128, 0}},
                                   Poly(1, 0, {{0, 0}, {1, 1}})};
    auto plain = Make(records, 100, 100);
    ASSERT_TRUE(plain);
    // The box is twice as wide as high, giving scales of 14.4 and 7.2, so the two ways of working
    // out a width give different results. The first three calls set the starting state before any
    // record is drawn.
    auto calls = Render(*plain, CBArtRect(0, 0, 1440, 720));
    // Width 0 gives 1; 72 in a proportional library over m = 720: 720 -> (720 + 10) / 20 = 36.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"SetLineColour #000000",
                                        "SetFillColour #000000",
                                        "SetPenWidth 1",
                                        "SetPenWidth 1",
                                        "Polyline 2",
                                        "SetPenWidth 36",
                                        "SetLineColour #000000",
                                        "SetFillColour #008000",
                                        "Polyline 2"}));
    auto notProportional = Make(records, 100, 100, false, "JUQ");
    // Index 5 is the pen call of the second width record, in the same order as the list above.
    calls = Render(*notProportional, CBArtRect(0, 0, 1440, 720));
    // min(72 x 14.4, 72 x 7.2) = 518 -> (518 + 10) / 20 = 26.
    EXPECT_EQ(calls[5], "SetPenWidth 26");

    auto single = Make(records, 100, 100, true);
    calls = Render(*single, CBArtRect(0, 0, 100, 100), 0, 0, false, RGB(255, 0, 0));
    // The user's colour already applies to the starting state, before the first colour record.
    EXPECT_EQ(calls[0], "SetLineColour #ff0000");
    EXPECT_EQ(calls[6], "SetLineColour #ff0000") << "black becomes the user's colour";
    EXPECT_EQ(calls[7], "SetFillColour #008000") << "other colours stay";
    // This graphic is not marked single-colour, so force alone has to make the user's colour
    // apply.
    calls = Render(*plain, CBArtRect(0, 0, 100, 100), 0, 0, false, RGB(0, 0, 255), true);
    for (const std::string& call : calls)
        EXPECT_TRUE(call.find("Colour") == std::string::npos || call.find("#0000ff") != std::string::npos)
            << "with force every colour record is ignored: " << call;
}

TEST(ArtRender, PathsGoNativeOrFlattened)
{
    Engine engine;
    Record path{.tag = 11,
                .flags = kCodingAbsolute | 3,
                .points = {{0, 0}, {50, 0}, {50, 50}, {0, 100}, {0, 50}, {10, 10}, {20, 10}},
                .segments = std::string("M") + "L\x01" + "B\x01" + "C" + "M" + "L\x01"};
    auto g = Make({path}, 100, 100);
    ASSERT_TRUE(g);
    RecordingTarget native(true);
    g->Render(native, CBArtRect(0, 0, 100, 100), 0, 0, CBArtMatrix(), 0, false);
    // The mode is fill and outline, so the path is sent twice, once for each. C shows up as a
    // LineTo back to the start, and the second figure, which has no C, gets none. The y axis is
    // turned over: 0 becomes 100 and 10 becomes 90.
    EXPECT_EQ(native.Drawing(),
              (std::vector<std::string>{"BeginPath",
                                        "MoveTo 0,100",
                                        "PolylineTo 1",
                                        "PolyBezierTo 3",
                                        "LineTo 0,100",
                                        "MoveTo 10,90",
                                        "PolylineTo 1",
                                        "EndPath",
                                        "FillPath",
                                        "BeginOutline",
                                        "MoveTo 0,100",
                                        "PolylineTo 1",
                                        "PolyBezierTo 3",
                                        "LineTo 0,100",
                                        "MoveTo 10,90",
                                        "PolylineTo 1",
                                        "EndOutline"}));

    // This target does not take paths, so the curve is turned into points in the engine's work
    // buffer first.
    RecordingTarget flat;
    g->Render(flat, CBArtRect(0, 0, 100, 100), 0, 0, CBArtMatrix(), 0, false);
    auto drawing = flat.Drawing();
    ASSERT_EQ(drawing.size(), 2u) << "the second polygon is open: fills, then outlines";
    EXPECT_EQ(drawing[0].rfind("FillPolyPolygon ", 0), 0u);
    EXPECT_EQ(drawing[1].rfind("PolyPolyline ", 0), 0u);
    EXPECT_EQ(g->Path(0).polygons, 2);
    // The open figure keeps its two points, with no closing point added.
    EXPECT_EQ(g->Path(0).counts[1], 2);
    const auto& points = flat.points[0];
    EXPECT_EQ(points.front().x, 0);
    EXPECT_EQ(points.front().y, 100);
    EXPECT_EQ(points[g->Path(0).counts[0] - 1].x, 0) << "closed back to its start";
    EXPECT_EQ(points[g->Path(0).counts[0] - 1].y, 100);

    // Shut down while the graphic is still alive, to show that the buffer is needed at drawing
    // time. The Engine destructor calls shutdown again, so a second call has to be harmless.
    ArtEngineShutdown();
    RecordingTarget none;
    g->Render(none, CBArtRect(0, 0, 100, 100), 0, 0, CBArtMatrix(), 0, false);
    EXPECT_TRUE(none.Drawing().empty()) << "without the work buffer a flattened path draws nothing";
}

TEST(ArtFlattening, IntegerSubdivision)
{
    std::vector<POINT> out(4096);
    // The start point is not written, since the caller already has it, so a straight curve gives a
    // single point.
    EXPECT_EQ(FlattenBezier({0, 0}, {10, 0}, {20, 0}, {30, 0}, out.data(), 64), 1) << "a straight curve: its end only";
    EXPECT_EQ(out[0].x, 30);
    int n = FlattenBezier({0, 0}, {0, 100}, {100, 100}, {100, 0}, out.data(), int(out.size()));
    EXPECT_GT(n, 8);
    EXPECT_LT(n, int(out.size()));
    EXPECT_EQ(out[n - 1].x, 100);
    EXPECT_EQ(out[n - 1].y, 0);
    for (int i = 1; i < n; ++i) EXPECT_GE(out[i].x, out[i - 1].x) << "the arch runs left to right";
    // The full curve needs more than 8 points, so with room for 3 the function stops there and
    // returns what it wrote.
    EXPECT_EQ(FlattenBezier({0, 0}, {0, 100}, {100, 100}, {100, 0}, out.data(), 3), 3) << "never past the room";
    // Negative coordinates halve toward zero and shift arithmetically.
    n = FlattenBezier({-1, -1}, {-1, -1}, {-1, -1}, {-3, -3}, out.data(), 64);
    EXPECT_EQ(out[n - 1].x, -3);
}

TEST(ArtFlattening, PathsBeyondTheBufferOrSixteenPolygonsAreCutNeverOverrun)
{
    Engine engine;
    Record many{.tag = 11, .flags = kCodingAbsolute | 1};
    // Each of the 20 figures has three points and a closing one. With 16 kept, the target receives
    // 16 x 4 = 64 points, and the last four figures are dropped.
    for (int i = 0; i < 20; ++i) {
        many.segments += std::string("M") + "L\x02" + "C";
        many.points.insert(many.points.end(), {{i, 0}, {i, 5}, {i + 1, 5}});
    }
    auto g = Make({many}, 100, 100);
    ASSERT_TRUE(g);
    RecordingTarget flat;
    g->Render(flat, CBArtRect(0, 0, 100, 100), 0, 0, CBArtMatrix(), 0, false);
    EXPECT_EQ(g->Path(0).polygons, 16);
    ASSERT_EQ(flat.points.size(), 1u);
    EXPECT_EQ(flat.points[0].size(), 16u * 4);

    Record huge{.tag = 11, .flags = kCodingAbsolute | 1, .segments = std::string("M")};
    huge.points.push_back({0, 0});
    for (int s = 0; s < 40; ++s) {
        // The count is a single byte, so a long line needs many runs. 250 is above 127 and has to
        // be read as unsigned, or it would turn negative where char is signed.
        huge.segments += std::string("L") + char(250);
        for (int i = 0; i < 250; ++i) huge.points.push_back({i % 100, s});
    }
    g = Make({huge}, 100, 100);
    ASSERT_TRUE(g);
    RecordingTarget full;
    g->Render(full, CBArtRect(0, 0, 100, 100), 0, 0, CBArtMatrix(), 0, false);
    ASSERT_EQ(full.points.size(), 1u);
    // After 32 runs there are 1 + 32 x 250 = 8,001 points, so the limit falls 190 points into the
    // next run. The cut must work inside a run as well as between two.
    EXPECT_EQ(full.points[0].size(), std::size_t(kArtWorkPoints)) << "10,001 points cut at the buffer's 8,191";
}
