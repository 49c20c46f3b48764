// Enhanced metafiles: a Windows metafile written as an EMF and read back
// draws the same; Inkscape reads the EMF written and writes EMFs read here;
// damaged EMFs are refused or read as far as they are whole.

#include <gtest/gtest.h>

#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiEnhancedMetafile.h"
#include "platform/gdi/GdiMetafile.h"
#include "platform/gdi/tests/GdiTestSupport.h"

#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

namespace {

// A frame of 52.92 x 26.46 mm: 200 x 100 pixels at 96 dots per inch.
constexpr LONG kFrameWidth = 5292, kFrameHeight = 2646;

// Shapes on a window of 1000 x 500 units: a blue rectangle outlined in red,
// a hatched ellipse, a green triangle, a line and a polyline.
void Picture(HDC dc)
{
    // The mode comes first because the window extent is ignored in modes with a fixed scale such
    // as MM_TEXT. No viewport is recorded, so whoever plays the picture chooses its size in
    // pixels.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    SetWindowExtEx(dc, 1000, 500, nullptr);
    HPEN red = CreatePen(PS_SOLID, 10, RGB(200, 0, 0));
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 220));
    HBRUSH hatch = CreateHatchBrush(HS_CROSS, RGB(0, 0, 0));
    HBRUSH green = CreateSolidBrush(RGB(0, 160, 0));
    HGDIOBJ oldPen = SelectObject(dc, red);
    HGDIOBJ oldBrush = SelectObject(dc, blue);
    Rectangle(dc, 50, 50, 450, 250);
    SelectObject(dc, hatch);
    Ellipse(dc, 550, 50, 950, 250);
    SelectObject(dc, green);
    const POINT triangle[] = {{50, 480}, {450, 480}, {50, 300}};
    Polygon(dc, triangle, 3);
    // The remaining lines are drawn with the thin stock pen, which needs no deleting.
    SelectObject(dc, GetStockObject(BLACK_PEN));
    MoveToEx(dc, 500, 300, nullptr);
    LineTo(dc, 980, 480);
    const POINT zigzag[] = {{550, 480}, {650, 320}, {750, 480}, {850, 320}};
    Polyline(dc, zigzag, 4);
    // The old pen and brush go back before the deletions, because the green brush is still
    // selected here.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(red);
    DeleteObject(blue);
    DeleteObject(hatch);
    DeleteObject(green);
}

HMETAFILE Recorded(const std::function<void(HDC)>& draw)
{
    // Without a file name the metafile is kept in memory. CloseMetaFile ends the recording DC and
    // yields the handle, which the caller must pass to DeleteMetaFile.
    HDC recording = CreateMetaFile(nullptr);
    draw(recording);
    return CloseMetaFile(recording);
}

DWORD U32(const std::vector<BYTE>& bytes, std::size_t at)
{
    DWORD v = 0;
    // Copied bytewise, so the offset need not be aligned. There is no bounds check: the caller
    // must make sure that four bytes follow.
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

// The metafile played onto a canvas whose viewport takes its window.
void PlayOnto(CanvasDC& canvas, HMETAFILE metafile, LONG width, LONG height)
{
    SetMapMode(canvas, MM_ANISOTROPIC);
    SetWindowExtEx(canvas, width, height, nullptr);
    // With a window of 1000 units and a canvas 200 pixels wide, one unit becomes 0.2 pixel;
    // Picture sets its own window while playing but leaves this viewport in force.
    SetViewportExtEx(canvas, canvas.width(), canvas.height(), nullptr);
    PlayMetaFile(canvas, metafile);
    // Back to one unit per pixel, so that later calls on the canvas count in pixels again.
    SetMapMode(canvas, MM_TEXT);
}

std::filesystem::path TempPath(const std::string& name)
{
    // The process id keeps test runs going on at the same time from overwriting each other's
    // files.
    return std::filesystem::temp_directory_path() / ("gdi-emf-" + std::to_string(::getpid()) + "-" + name);
}

bool HaveInkscape()
{
    return std::system("command -v inkscape >/dev/null 2>&1") == 0;
}

int RunQuietly(const std::string& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str());
}

bool Near(QRgb c, int r, int g, int b)
{
    // Inkscape renders with its own rasteriser, so each channel may be off by up to 39.
    return std::abs(qRed(c) - r) < 40 && std::abs(qGreen(c) - g) < 40 && std::abs(qBlue(c) - b) < 40;
}

}  // namespace

TEST(EnhancedMetafile, AMetafileWrittenAsAnEmfAndReadBackDrawsTheSame)
{
    EnsureOffscreenApp();
    HMETAFILE metafile = Recorded(Picture);
    ASSERT_NE(metafile, nullptr);
    // The picture's window is 1000 x 500 units, while the frame gives its physical size: 5292 /
    // 2540 inches times 96 is 200 pixels.
    const std::vector<BYTE> emf = EnhancedMetafileFromMetafile(metafile, 1000, 500, kFrameWidth, kFrameHeight);
    // Has to stop the test on failure, since the U32 reads below go as far as byte 55 without a
    // check.
    ASSERT_GE(emf.size(), 108u);
    EXPECT_EQ(U32(emf, 0), 1u) << "the header first";
    EXPECT_EQ(U32(emf, 40), 0x464D4520u) << "the signature";
    EXPECT_EQ(U32(emf, 48), emf.size()) << "its size";
    // The frame's right and bottom edges are inclusive, hence one less than the size; likewise the
    // bounds end at 199 for 200 pixels.
    EXPECT_EQ(U32(emf, 32), DWORD(kFrameWidth - 1)) << "the frame in hundredths of a millimetre";
    EXPECT_EQ(U32(emf, 36), DWORD(kFrameHeight - 1));
    EXPECT_EQ(U32(emf, 16), 199u) << "the bounds on the 96-dpi reference device";
    std::size_t records = 0, at = 0, last = 0;
    // Each record starts with its type and then its size in bytes, and the size leads to the next
    // record. The walk begins at the header, so the count compared with the header's own field
    // includes it.
    for (; at + 8 <= emf.size(); at += U32(emf, at + 4), ++records) last = U32(emf, at);
    EXPECT_EQ(at, emf.size()) << "the records fill it";
    EXPECT_EQ(last, 14u) << "the end record last";
    EXPECT_EQ(U32(emf, 52), records);

    LONG width = 0, height = 0;
    // The size comes back in device pixels, 200 x 100, not in the 1000 x 500 units recorded. Each
    // metafile is therefore played with its own window, and both fill the same canvas.
    HMETAFILE back = MetafileFromEnhancedMetafile(emf.data(), emf.size(), &width, &height);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(width, 200);
    EXPECT_EQ(height, 100);
    CanvasDC direct(200, 100), played(200, 100);
    PlayOnto(direct, metafile, 1000, 500);
    PlayOnto(played, back, width, height);
    int differing = 0, ink = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            differing += direct.at(x, y) != played.at(x, y);
            ink += direct.at(x, y) != RGB(255, 255, 255);
        }
    // Two blank canvases would also be equal, so a good part of the 20000 pixels must be drawn for
    // the comparison to mean anything.
    EXPECT_GT(ink, 5000);
    EXPECT_EQ(differing, 0) << "of " << ink << " drawn pixels";
    // Pixel (50, 25) is unit (250, 125), in the middle of the rectangle; (20, 90) is unit (100,
    // 450), inside the triangle.
    EXPECT_EQ(played.at(50, 25), RGB(0, 0, 220)) << "the rectangle's fill";
    EXPECT_EQ(played.at(20, 90), RGB(0, 160, 0)) << "the triangle";
    DeleteMetaFile(metafile);
    DeleteMetaFile(back);
}

TEST(EnhancedMetafile, InkscapeReadsTheEmfWrittenAndWritesEmfsReadHere)
{
    EnsureOffscreenApp();
    if (!HaveInkscape()) GTEST_SKIP() << "inkscape is not installed";
    // Ours, read by Inkscape.
    HMETAFILE metafile = Recorded(Picture);
    const std::vector<BYTE> emf = EnhancedMetafileFromMetafile(metafile, 1000, 500, kFrameWidth, kFrameHeight);
    DeleteMetaFile(metafile);
    const auto ours = TempPath("ours.emf"), ourPng = TempPath("ours.png");
    // The unnamed stream is destroyed at the end of the statement, which closes the file before
    // Inkscape opens it.
    std::ofstream(ours, std::ios::binary).write(reinterpret_cast<const char*>(emf.data()), std::streamsize(emf.size()));
    ASSERT_EQ(
        RunQuietly(
            "inkscape --export-type=png --export-width=200 --export-background=white --export-background-opacity=1 "
            "--export-filename=" +
            ourPng.string() + " " + ours.string()),
        0);
    const QImage drawn(QString::fromStdString(ourPng.string()));
    ASSERT_FALSE(drawn.isNull());
    EXPECT_EQ(drawn.width(), 200);
    // Only the width was asked for; the height follows from the frame's proportions and may be
    // rounded.
    EXPECT_NEAR(drawn.height(), 100, 1);
    EXPECT_TRUE(Near(drawn.pixel(50, 25), 0, 0, 220)) << "the rectangle's fill, in Inkscape";
    EXPECT_TRUE(Near(drawn.pixel(20, 90), 0, 160, 0)) << "the triangle, in Inkscape";
    EXPECT_TRUE(Near(drawn.pixel(100, 70), 255, 255, 255)) << "white between";

    // Inkscape's, read here: a red square and a green circle of Bezier curves.
    const auto svg = TempPath("theirs.svg"), theirs = TempPath("theirs.emf");
    std::ofstream(svg) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" viewBox="0 0 200 100">)"
                       << R"(<rect x="10" y="10" width="80" height="80" fill="#c80000"/>)"
                       << R"(<circle cx="150" cy="50" r="40" fill="#00a000" stroke="#000000" stroke-width="4"/></svg>)";
    ASSERT_EQ(RunQuietly("inkscape --export-type=emf --export-filename=" + theirs.string() + " " + svg.string()), 0);
    std::ifstream in(theirs, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LONG width = 0, height = 0;
    HMETAFILE read = MetafileFromEnhancedMetafile(bytes.data(), bytes.size(), &width, &height);
    ASSERT_NE(read, nullptr);
    // Only the ratio is checked, because the absolute size depends on the device that Inkscape
    // writes into its header.
    EXPECT_NEAR(double(width) / height, 2.0, 0.1) << "the picture's proportions";
    CanvasDC canvas(200, 100);
    PlayOnto(canvas, read, width, height);
    EXPECT_EQ(canvas.at(50, 50), RGB(200, 0, 0)) << "the square";
    EXPECT_EQ(canvas.at(150, 50), RGB(0, 160, 0)) << "the circle's inside";
    // A radius of 40 around y = 50 with a stroke 4 wide puts the outline at rows 8 to 12, so row
    // 10 is in its middle.
    EXPECT_EQ(canvas.at(150, 10), RGB(0, 0, 0)) << "the circle's outline at its top";
    EXPECT_EQ(canvas.at(100, 50), RGB(255, 255, 255)) << "white between";
    DeleteMetaFile(read);
    for (const auto& path : {ours, ourPng, svg, theirs}) std::filesystem::remove(path);
}

TEST(EnhancedMetafile, DamagedEmfsAreRefusedOrReadAsFarAsTheyAreWhole)
{
    EnsureOffscreenApp();
    HMETAFILE metafile = Recorded(Picture);
    const std::vector<BYTE> good = EnhancedMetafileFromMetafile(metafile, 1000, 500, kFrameWidth, kFrameHeight);
    DeleteMetaFile(metafile);
    ASSERT_FALSE(good.empty());
    // Each damaged sample is a copy of the good file with one 32-bit field overwritten, so a
    // result can be put down to that field alone.
    auto with = [&good](std::size_t at, DWORD value) {
        std::vector<BYTE> bytes = good;
        std::memcpy(bytes.data() + at, &value, 4);
        return bytes;
    };
    // The first record after the header, and the triangle (a 16-bit polygon).
    const std::size_t first = 88;
    // Follows the record sizes to the triangle's record. The walk stops only at type 86, so
    // Picture must go on drawing a polygon.
    std::size_t polygon = first;
    while (U32(good, polygon) != 86) polygon += U32(good, polygon + 4);
    // The last member tells whether a metafile is expected. Damage to the header's type, signature
    // or length refuses the file; damage in a later record still gives a metafile. The polygon's
    // point count lies 24 bytes in, after type and size (8) and the bounds rectangle (16).
    const struct {
        const char* what;
        std::vector<BYTE> bytes;
        bool read;
    } cases[] = {
        {"whole", good, true},
        {"another record first", with(0, 2), false},
        {"no signature", with(40, 0x12345678), false},
        {"a header longer than the data", with(4, 0x10000), false},
        {"a header of an odd size", with(4, 90), false},
        {"a size beyond the bytes", with(48, 0x7FFFFFFF), true},
        {"a record of no size", with(first + 4, 0), true},
        {"a record past the end", with(first + 4, 0x7FFFFFF0), true},
        {"a point count beyond its record", with(polygon + 8 + 16, 0x40000000), true},
        {"bounds of no size: the frame on the device", with(16, 0), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LONG width = 0, height = 0;
        HMETAFILE read = MetafileFromEnhancedMetafile(c.bytes.data(), c.bytes.size(), &width, &height);
        EXPECT_EQ(read != nullptr, c.read);
        if (read) {
            EXPECT_GT(width, 0);
            EXPECT_GT(height, 0);
            CanvasDC canvas(50, 25);
            // Nothing is compared here: playing what was read only has to come to an end without
            // trouble.
            PlayOnto(canvas, read, width, height);
        }
        DeleteMetaFile(read);
    }
    // Tries each shorter length. At 87 bytes the header is incomplete and the file is refused;
    // from 88 on the header is whole and a metafile is returned, even if no drawing record
    // follows. The null size pointers show that a caller may leave them out.
    for (std::size_t cut = 0; cut < good.size(); ++cut) {
        HMETAFILE read = MetafileFromEnhancedMetafile(good.data(), cut, nullptr, nullptr);
        EXPECT_EQ(read != nullptr, cut >= 88) << "cut off after " << cut << " bytes";
        DeleteMetaFile(read);
    }
    // A null pointer is refused even though the length given claims 100 bytes.
    EXPECT_EQ(MetafileFromEnhancedMetafile(nullptr, 100, nullptr, nullptr), nullptr);
}
