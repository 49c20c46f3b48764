// Drawing art: 500 graphics of long curved paths at 400 % (boxes of 384
// pixels), turned 37 degrees with tint 60, flattened through the drawing
// target onto a memory DC, beside QPainter filling the same flattened
// polygons straight into an image; and the outline traced from a 2000 x 2000
// wrap bitmap.

#include "pagora/art/ArtGraphic.h"
#include "pagora/art/ArtLibrary.h"
#include "pagora/art/Palettes.h"
#include "pagora/art/testing/ArtLibraryWriter.h"
#include "pagora/art/testing/NullDrawTarget.h"
#include "pagora/art/tests/Canvas.h"

#include "platform/testing/PolygonFillPeer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

namespace {

// Times the drawing of a fixed set of curved graphics against a peer that fills the same polygons,
// and times outline tracing on its own. One scene, built at first use, writes a library in memory,
// loads its graphics back and renders them once into a collector. The drawing benchmark then runs
// the whole path from graphic to canvas, while the peer replays the collected polygons. Both sides
// must keep the same box, angle and tint for the times to be comparable.
constexpr int kGraphics = 500;
constexpr int kBox = 384;

// One call to the draw target, with the colours and pen width in force at that moment. The array
// xy holds x and y in turn, so its length is twice the sum of counts.
struct Drawing {
    std::vector<int> xy;
    std::vector<int> counts;
    std::uint32_t fill = 0, line = 0;
    bool outline = false;
    int penWidth = 1;
};

// Keeps the polygons the renderer hands over, to give the peer the same work.
class Collector : public art_testing::NullDrawTarget {
public:
    std::vector<Drawing> drawings;
    // A single polygon is passed to Keep as a list of one, with the address of n as its count
    // array.
    void Polyline(const POINT* p, int n) override { Keep(p, &n, 1, true, false); }
    void Polygon(const POINT* p, int n) override { Keep(p, &n, 1, true, true); }
    void FramePolygon(const POINT* p, int n) override { Keep(p, &n, 1, true, false); }
    void FillPolygon(const POINT* p, int n) override { Keep(p, &n, 1, false, true); }
    void PolyPolygon(const POINT* p, const int* c, int k) override { Keep(p, c, k, true, true); }
    void FramePolyPolygon(const POINT* p, const int* c, int k) override { Keep(p, c, k, true, false); }
    void FillPolyPolygon(const POINT* p, const int* c, int k) override { Keep(p, c, k, false, true); }
    void SetLineColour(COLORREF c) override { line_ = c; }
    void SetPenWidth(unsigned short w) override { width_ = w; }
    void SetFillColour(COLORREF c) override { fill_ = c; }

private:
    void Keep(const POINT* p, const int* counts, int k, bool outline, bool filled)
    {
        Drawing d;
        // The index at runs on across polygons, because their points lie end to end in one array.
        for (int i = 0, at = 0; i < k; ++i) {
            d.counts.push_back(counts[i]);
            for (int j = 0; j < counts[i]; ++j, ++at) d.xy.insert(d.xy.end(), {p[at].x, p[at].y});
        }
        // Tint 60 matches Params, so the peer paints the same colours: a component of 0 becomes
        // 102 and 100 becomes 162.
        COLORREF tinted = 0;
        TintColor(fill_, &tinted, 60);
        // A drawing that is outlined but not filled gets white as its fill.
        d.fill = filled ? tinted : 0xFFFFFF;
        TintColor(line_, &tinted, 60);
        d.line = tinted;
        d.outline = outline;
        d.penWidth = width_;
        drawings.push_back(std::move(d));
    }
    COLORREF fill_ = 0, line_ = 0;
    int width_ = 1;
};

struct Scene {
    Scene()
    {
        ArtEngineInit();
        // A fixed seed gives the same curves in each run, so timings can be compared between runs.
        std::mt19937 dice(2024);
        artlib::Library library;
        for (int g = 0; g < kGraphics; ++g) {
            artlib::Graphic graphic;
            graphic.name = "Curve " + std::to_string(g);
            // The packing cycles through 1 to 8, so loading passes through each length-bit
            // setting.
            graphic.packing = std::uint8_t(1 + g % 8);
            artlib::Record colour{.tag = 14, .rgb = {std::uint8_t(dice()), std::uint8_t(dice()), std::uint8_t(dice())}};
            artlib::Record path{.tag = 11, .flags = artlib::kCodingAbsolute | 3};
            path.points.push_back({int(dice() % 1000), int(dice() % 1000)});
            // One move takes 1 point and 60 curves take 3 each, which makes the 181 points pushed
            // around this line. The count byte and the loop's 180 must change together.
            path.segments = std::string("M") + "B" + char(60) + "C";
            for (int i = 0; i < 180; ++i) path.points.push_back({int(dice() % 1000), int(dice() % 1000)});
            graphic.records = {colour, {.tag = 12, .value = 20}, path};
            library.graphics.push_back(graphic);
        }
        bytes = artlib::WriteLibrary(library);
        CMemFile file(bytes.data(), UINT(bytes.size()));
        reader.Open(&file);
        for (const artlib::Graphic& g : library.graphics)
            graphics.emplace_back(reader.LoadGraphic(&file, g.name.c_str(), false));
        // The scene is rendered here, outside the timed loops. The matrix takes radians, so 37
        // degrees are converted, and the turn is about the middle of the box, 192, 192.
        for (auto& g : graphics) {
            CBArtMatrix m;
            m.RotateAbout(kBox / 2, kBox / 2, ArtPi() / 180 * 37);
            g->Render(collected, CBArtRect(0, 0, kBox, kBox), 0, 0, m, 0, false);
        }
    }
    // The angle is given in degrees here, unlike the matrix in the constructor, and must stay
    // equal to it.
    CBArtDrawParams Params(CDC* dc) const
    {
        CBArtDrawParams params;
        params.dc = dc;
        params.box = CBArtRect(0, 0, kBox, kBox);
        params.angle = 37;
        params.tint = 60;
        return params;
    }
    artlib::Bytes bytes;
    CBArtLibrary reader;
    std::vector<std::unique_ptr<CBArtImporter>> graphics;
    Collector collected;
};

// Built by the first benchmark that asks and then shared; both ask before their timed loop, so
// building it is not measured.
Scene& TheScene()
{
    static Scene scene;
    return scene;
}

void BM_ArtDraw_500CurvedGraphicsAt400Percent(benchmark::State& state)
{
    Scene& scene = TheScene();
    art_testing::Canvas canvas(kBox, kBox);
    CBArtDrawParams params = scene.Params(canvas.dc());
    // One iteration draws all 500 graphics over what the last iteration left on the canvas.
    for (auto _ : state)
        for (auto& g : scene.graphics) g->Draw(params);
    state.counters["graphics"] = kGraphics;
}

void BM_QPainterPeer_TheSameFlattenedPolygons(benchmark::State& state)
{
    Scene& scene = TheScene();
    PolygonFillPeer peer(kBox, kBox);
    // Loading and flattening were done when the scene was built, so this loop measures the peer's
    // drawing alone.
    for (auto _ : state)
        for (const Drawing& d : scene.collected.drawings)
            peer.Draw(d.xy, d.counts, d.fill, d.line, d.outline, d.penWidth);
    state.counters["drawings"] = double(scene.collected.drawings.size());
}

void BM_TraceOutline_2000x2000(benchmark::State& state)
{
    const int size = 2000;
    std::vector<unsigned char> pixels(std::size_t(size) * size, 0);
    std::mt19937 dice(7);
    for (int blob = 0; blob < 12; ++blob) {
        int cx = int(dice() % size), cy = int(dice() % size), r = 60 + int(dice() % 200);
        // Clipping the square around each disc to the bitmap keeps discs near an edge from writing
        // outside the pixels. The radii run from 60 to 259, and overlapping discs merge into one
        // shape.
        for (int y = std::max(0, cy - r); y < std::min(size, cy + r); ++y)
            for (int x = std::max(0, cx - r); x < std::min(size, cx + r); ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) pixels[std::size_t(y) * size + x] = 1;
    }
    CBOutlineBitmap bitmap{pixels.data(), size, size, 0, 1, size};
    std::size_t points = 0;
    for (auto _ : state) {
        // A fresh outline for each iteration is needed because tracing appends; a shared one would
        // grow from run to run.
        CBWrapOutline outline;
        TraceOutline(bitmap, &outline);
        points = outline.points.size();
        benchmark::DoNotOptimize(outline.points.data());
    }
    state.counters["points"] = double(points);
}

}  // namespace

BENCHMARK(BM_ArtDraw_500CurvedGraphicsAt400Percent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainterPeer_TheSameFlattenedPolygons)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TraceOutline_2000x2000)->Unit(benchmark::kMillisecond);
