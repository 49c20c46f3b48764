// Metafiles written by another program (inkscape's export of
// tests/data/*.svg, kept in fuzz/metafile-seeds) draw through our player as
// libwmf draws them: compared inside the bounds of their ink (libwmf draws
// those bounds to the size asked), at least 90 of 100 sample points agree
// within 48 levels on every channel; the others lie on outlines, which
// libwmf draws thinner than their pens' widths (ours: 96 and 93 of 100).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "pagora/layout/PlaceableMetafile.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/testing/DesktopClipboard.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/testing/ScratchDir.h"
#include "platform/testing/SourceTree.h"

namespace {

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Our drawing of the metafile at width x height, as COLORREF rows from the top.
DecodedPicture Played(HMETAFILE metafile, LONG extentX, LONG extentY, int width, int height)
{
    DecodedPicture out{width, height, {}};
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(width, height, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const RECT all{0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, extentX, extentY, nullptr);
    SetViewportExtEx(dc, width, height, nullptr);
    PlayMetaFile(dc, metafile);
    SetMapMode(dc, MM_TEXT);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) out.pixels.push_back(GetPixel(dc, x, y));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return out;
}

std::uint32_t Pixel(const DecodedPicture& p, int x, int y)
{
    return p.pixels[std::size_t(y) * std::size_t(p.width) + std::size_t(x)] & 0xFFFFFF;
}

// The bounds of what is not white (libwmf draws those bounds to the size asked).
struct Box {
    int left, top, right, bottom;  // right and bottom excluded
};
Box InkBox(const DecodedPicture& p)
{
    Box box{p.width, p.height, 0, 0};
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (Pixel(p, x, y) != 0xFFFFFF)
                box = {std::min(box.left, x),
                       std::min(box.top, y),
                       std::max(box.right, x + 1),
                       std::max(box.bottom, y + 1)};
    return box;
}

// The colour at a point given as fractions of the box.
std::uint32_t At(const DecodedPicture& p, const Box& b, double fx, double fy)
{
    const int w = b.right - b.left, h = b.bottom - b.top;
    return Pixel(p, b.left + std::min(w - 1, int(fx * w)), b.top + std::min(h - 1, int(fy * h)));
}

bool Near(std::uint32_t a, std::uint32_t b)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 48) return false;
    return true;
}

}  // namespace

TEST(OtherProgramsMetafiles, InkscapesMetafilesDrawAsLibwmfDrawsThem)
{
    EnsureOffscreenApp();
    if (std::system("command -v wmf2gd > /dev/null") != 0) GTEST_SKIP() << "libwmf-bin is not installed";
    ScratchDir dir;
    for (const char* name : {"inkscape-shapes.wmf", "inkscape-text.wmf"}) {
        const std::string path = SourceTreeFile(std::string("pagora/layout/fuzz/metafile-seeds/") + name);
        HMETAFILE metafile = nullptr;
        LONG extentX = 0, extentY = 0;
        ASSERT_TRUE(LoadMetafileFile(path.c_str(), &metafile, &extentX, &extentY)) << name;
        const int width = 400, height = int(400LL * extentY / extentX);
        const DecodedPicture ours = Played(metafile, extentX, extentY, width, height);
        DeleteMetaFile(metafile);

        const std::string png = dir.File("libwmf.png");
        const std::string command = "wmf2gd --maxwidth=" + std::to_string(width) +
                                    " --maxheight=" + std::to_string(height) + " --maxsize -o '" + png + "' '" + path +
                                    "' > /dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        const DecodedPicture theirs = DecodePicture(FileBytes(png), "PNG");
        ASSERT_GT(theirs.width, 0) << name;

        const Box ourInk = InkBox(ours), theirInk = InkBox(theirs);
        ASSERT_GT(ourInk.right - ourInk.left, width / 2) << name;
        ASSERT_GT(theirInk.right - theirInk.left, width / 2) << name << ": libwmf drew the picture";
        int agreeing = 0;
        constexpr int kColumns = 100, kRows = 60;
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                const double fx = (column + 0.5) / kColumns, fy = (row + 0.5) / kRows;
                agreeing += Near(At(ours, ourInk, fx, fy), At(theirs, theirInk, fx, fy));
            }
        EXPECT_GE(agreeing, kColumns * kRows * 90 / 100) << name << ": samples agreeing of " << kColumns * kRows;
    }
}
