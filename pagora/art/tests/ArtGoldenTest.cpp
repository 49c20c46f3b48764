// Golden renders: four graphics of our own (shapes, curves, a star, a
// single-colour one) drawn into offscreen images at three sizes, at 0, 37 and
// 90 degrees with the four flips, and at tints 60 and 0, with paths native
// and flattened, compared pixel for pixel with the stored sheets in
// tests/golden. DESK_WRITE_GOLDEN=1 writes the sheets anew instead (only on
// purpose, and look at them before they are kept).

#include "pagora/art/ArtGraphic.h"
#include "pagora/art/ArtLibrary.h"
#include "pagora/art/testing/ArtLibraryWriter.h"
#include "pagora/art/tests/Canvas.h"

#include "platform/testing/PngFile.h"
#include "platform/testing/SourceTree.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using namespace artlib;

namespace {

// The cell is larger than the largest size, so a centred box keeps a margin: 10 pixels at size 24,
// 6 at 32 and 2 at 40.
constexpr int kCell = 44;
constexpr int kSizes[] = {24, 32, 40};
constexpr double kAngles[] = {0, 37, 90};
constexpr COLORREF kUserColour = RGB(0, 0, 200);

// Absolute points do not depend on where the record before left the current point, so records can
// be added or moved without shifting the others. The mode fills bits 0-1 and the coding bits 2-3,
// so the two never overlap.
Record Abs(std::uint8_t tag, std::uint8_t mode, std::vector<Point> points, std::string segments = "")
{
    return Record{.tag = tag,
                  .flags = std::uint8_t(kCodingAbsolute | mode),
                  .points = std::move(points),
                  .segments = std::move(segments)};
}
// Tag 14 sets the fill colour and tag 15 the line colour, for the records that follow.
Record Colour(std::uint8_t tag, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return Record{.tag = tag, .rgb = {r, g, b}};
}

std::vector<Graphic> GoldenGraphics()
{
    Graphic shapes{.name = "Shapes"};
    shapes.records = {Colour(14, 230, 40, 40),
                      Colour(15, 0, 0, 0),
                      {.tag = 12, .value = 30},
                      {.tag = 2, .flags = 3, .points = {{100, 550}, {900, 950}}},
                      Colour(14, 250, 200, 0),
                      Abs(8, 3, {{100, 100}, {500, 500}, {900, 100}, {100, 100}}),
                      Abs(1, 0, {{100, 300}, {500, 700}, {900, 300}})};
    // The segments must use up exactly the ten points: M, L with 1 and B with 1, then L with 1
    // take 1 + 1 + 3 + 1 = 6 for the outer figure, which C closes. M and L with 3 take the other 4
    // for the inner triangle, closed by repeating its first point.
    Graphic curves{.name = "Curves"};
    curves.records = {Colour(14, 40, 170, 60),
                      Colour(15, 0, 60, 0),
                      {.tag = 12, .value = 20},
                      Abs(11,
                          3,
                          {{100, 100},
                           {100, 900},
                           {400, 1000},
                           {600, 1000},
                           {900, 900},
                           {900, 100},
                           {300, 300},
                           {700, 300},
                           {500, 600},
                           {300, 300}},
                          std::string("M") + "L\x01" + "B\x01" + "L\x01" + "C" + "M" + "L\x03")};
    Graphic star{.name = "Star"};
    star.records = {Colour(14, 60, 90, 220),
                    Abs(8,
                        0,
                        {{500, 950},
                         {610, 610},
                         {950, 600},
                         {680, 400},
                         {790, 60},
                         {500, 260},
                         {210, 60},
                         {320, 400},
                         {50, 600},
                         {390, 610},
                         {500, 950}}),
                    Colour(14, 255, 140, 0),
                    Colour(15, 120, 0, 120),
                    Abs(8, 3, {{420, 420}, {580, 420}, {500, 560}})};
    // The records set two different fill colours, black and then yellow, so the sheets show what a
    // single-colour graphic makes of them when the draw also passes kUserColour.
    Graphic single{.name = "Single", .singleColour = true};
    single.records = {Colour(14, 0, 0, 0),
                      Colour(15, 0, 0, 0),
                      Abs(11, 1, {{500, 950}, {950, 500}, {500, 50}, {50, 500}}, std::string("M") + "B\x01" + "C"),
                      Colour(14, 255, 255, 0),
                      {.tag = 2, .flags = 0, .points = {{350, 350}, {650, 650}}}};
    return {shapes, curves, star, single};
}

struct GoldenLibrary {
    GoldenLibrary()
    {
        Library library;
        library.graphics = GoldenGraphics();
        bytes = WriteLibrary(library);
        CMemFile file(bytes.data(), UINT(bytes.size()));
        reader.Open(&file);
        // Graphics are kept in the order of GoldenGraphics(), which RenderSheet relies on to find
        // them by column. One that fails to load stays as a null entry, so the others keep their
        // places.
        for (const Graphic& g : library.graphics)
            graphics.emplace_back(reader.LoadGraphic(&file, g.name.c_str(), false));
    }
    Bytes bytes;
    CBArtLibrary reader;
    std::vector<std::unique_ptr<CBArtImporter>> graphics;
};

// Rows: every angle with every flip, then tints 60 and 0; columns: each
// graphic at each size.
std::vector<std::uint32_t> RenderSheet(GoldenLibrary& golden, int outputKind, int& width, int& height)
{
    // Four graphics by three sizes, and three angles by four flips plus two tint rows: 12 x 14
    // cells, or 528 x 616 pixels. Changing any of these lists changes the layout and calls for new
    // sheets.
    const int columns = 4 * 3, rows = 3 * 4 + 2;
    width = columns * kCell;
    height = rows * kCell;
    art_testing::Canvas canvas(width, height);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            // Made anew for each cell, so no angle, flip or tint carries over from the one before.
            CBArtDrawParams params;
            params.dc = canvas.dc();
            int size = kSizes[column % 3];
            // Column 7 shows the star (7 / 3 = 2) at size 32 (7 % 3 = 1), with its left edge at 7
            // * 44 + 6 = 314.
            int left = column * kCell + (kCell - size) / 2, top = row * kCell + (kCell - size) / 2;
            params.box = CBArtRect(left, top, left + size, top + size);
            params.outputKind = outputKind;
            params.colour = kUserColour;
            // Row 6 gives angle 37 (6 / 4 = 1) and flip 2 (6 % 4). The two tint rows keep the
            // default angle and flip.
            if (row < 12) {
                params.angle = kAngles[row / 4];
                params.flip = row % 4;
            } else {
                params.tint = row == 12 ? 60 : 0;
            }
            // The same four objects are drawn again and again, 42 times each per sheet and for
            // both sheets, so a draw that left something behind would show in later cells.
            golden.graphics[column / 3]->Draw(params);
        }
    std::vector<std::uint32_t> pixels(std::size_t(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels[std::size_t(y) * width + x] = canvas.Pixel(x, y);
    return pixels;
}

}  // namespace

TEST(ArtGolden, RendersMatchTheStoredSheets)
{
    ASSERT_TRUE(ArtEngineInit());
    GoldenLibrary golden;
    // RenderSheet dereferences every entry without a check, so a failed load has to end the test
    // here.
    for (auto& g : golden.graphics) ASSERT_TRUE(g);
    struct Sheet {
        const char* file;
        int outputKind;
    } sheets[] = {{"pagora/art/tests/golden/art-flattened.png", 0}, {"pagora/art/tests/golden/art-native.png", 2}};
    const char* write = std::getenv("DESK_WRITE_GOLDEN");
    for (const Sheet& sheet : sheets) {
        int width = 0, height = 0;
        std::vector<std::uint32_t> drawn = RenderSheet(golden, sheet.outputKind, width, height);
        std::string path = SourceTreeFile(sheet.file);
        // Only a value starting with 1 writes; unset or 0 compares. A sheet that is written is not
        // compared in the same run.
        if (write && *write == '1') {
            ASSERT_TRUE(WritePngFile(path, width, height, drawn)) << path;
            continue;
        }
        int storedWidth = 0, storedHeight = 0;
        std::vector<std::uint32_t> stored;
        ASSERT_TRUE(ReadPngFile(path, storedWidth, storedHeight, stored)) << path;
        // The loop below indexes the stored pixels by the size of the drawn ones, so both sizes
        // must agree before it runs.
        ASSERT_EQ(storedWidth, width);
        ASSERT_EQ(storedHeight, height);
        int differing = 0, firstX = -1, firstY = -1;
        for (std::size_t i = 0; i < drawn.size(); ++i)
            if (drawn[i] != stored[i]) {
                // Every differing pixel is counted but only the first is located: with a width of
                // 528, index 1000 is x 472, y 1. No tolerance is allowed.
                if (differing++ == 0) {
                    firstX = int(i % width);
                    firstY = int(i / width);
                }
            }
        EXPECT_EQ(differing, 0) << sheet.file << ": first difference at " << firstX << "," << firstY;
    }
    ArtEngineShutdown();
}
