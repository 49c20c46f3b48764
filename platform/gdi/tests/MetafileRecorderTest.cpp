// Recorded metafiles: calls on a metafile DC, played back, draw what the same
// calls draw on a bitmap, mapping included; the records and the object table
// as a reader sees them; a metafile DC draws nothing itself.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>

#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiMetafile.h"
#include "platform/gdi/tests/GdiTestSupport.h"

namespace {

// Pens, brushes, lines, shapes, polygons, a curve and a filled path, on a
// window of 1000 x 1000 units.
void Picture(HDC dc)
{
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    SetWindowExtEx(dc, 1000, 1000, nullptr);
    HPEN red = CreatePen(PS_SOLID, 1, RGB(200, 0, 0));
    HBRUSH blue = CreateSolidBrush(PALETTERGB(0, 0, 220));
    HGDIOBJ oldPen = SelectObject(dc, red);
    HGDIOBJ oldBrush = SelectObject(dc, blue);
    Rectangle(dc, 50, 50, 400, 300);
    Ellipse(dc, 500, 50, 950, 300);
    const POINT triangle[] = {{50, 950}, {450, 950}, {50, 400}};
    Polygon(dc, triangle, 3);
    const POINT rings[] = {
        {550, 400}, {950, 400}, {950, 800}, {550, 800}, {650, 500}, {850, 500}, {850, 700}, {650, 700}};
    const INT counts[] = {4, 4};
    SetPolyFillMode(dc, ALTERNATE);
    PolyPolygon(dc, rings, counts, 2);
    SaveDC(dc);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    MoveToEx(dc, 500, 350, nullptr);
    LineTo(dc, 980, 980);
    const POINT curve[] = {{600, 900}, {700, 850}, {800, 990}};
    MoveToEx(dc, 500, 980, nullptr);
    PolyBezierTo(dc, curve, 3);
    RestoreDC(dc, -1);
    BeginPath(dc);
    const POINT diamond[] = {{250, 450}, {330, 550}, {250, 650}, {170, 550}};
    Polygon(dc, diamond, 4);
    EndPath(dc);
    HBRUSH green = CreateSolidBrush(RGB(0, 160, 0));
    SelectObject(dc, green);
    FillPath(dc);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(red);
    DeleteObject(blue);
    DeleteObject(green);
}

// A canvas of 200 x 200 pixels whose viewport takes the picture's window.
void MapOnto(HDC dc)
{
    SetMapMode(dc, MM_ANISOTROPIC);
    SetViewportExtEx(dc, 200, 200, nullptr);
}

HMETAFILE Recorded(const std::function<void(HDC)>& draw)
{
    HDC recording = CreateMetaFile(nullptr);
    if (!recording) return nullptr;
    draw(recording);
    return CloseMetaFile(recording);
}

// The records of a metafile's bits by function, and the header's object count.
std::map<WORD, int> Functions(HMETAFILE metafile, WORD* objects)
{
    std::vector<BYTE> bits(GetMetaFileBitsEx(metafile, 0, nullptr));
    GetMetaFileBitsEx(metafile, UINT(bits.size()), bits.data());
    std::map<WORD, int> functions;
    *objects = WORD(bits[10] | (bits[11] << 8));
    for (std::size_t at = 18; at + 6 <= bits.size();) {
        const DWORD words = DWORD(bits[at] | (bits[at + 1] << 8) | (bits[at + 2] << 16) | (bits[at + 3] << 24));
        const WORD function = WORD(bits[at + 4] | (bits[at + 5] << 8));
        ++functions[function];
        if (function == 0 || words < 3) break;
        at += words * 2;
    }
    return functions;
}

}  // namespace

TEST(MetafileRecorder, APlayedRecordingDrawsWhatTheCallsDraw)
{
    EnsureOffscreenApp();
    CanvasDC direct(200, 200), played(200, 200);
    MapOnto(direct);
    Picture(direct);
    HMETAFILE metafile = Recorded(Picture);
    ASSERT_NE(metafile, nullptr);
    MapOnto(played);
    ASSERT_TRUE(PlayMetaFile(played, metafile));
    SetMapMode(direct, MM_TEXT);  // pixels read back one to one
    SetMapMode(played, MM_TEXT);

    int differing = 0, ink = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            differing += direct.at(x, y) != played.at(x, y);
            ink += direct.at(x, y) != RGB(255, 255, 255);
        }
    EXPECT_GT(ink, 10000);
    // the curve and the path go in flattened to whole units: a few edge pixels
    EXPECT_LT(differing, 40) << "of " << ink << " drawn pixels";
    EXPECT_EQ(played.at(40, 30), RGB(0, 0, 220)) << "the rectangle's fill, its palette colour as RGB";
    EXPECT_EQ(played.at(150, 120), RGB(255, 255, 255)) << "the poly-polygon's hole";
    EXPECT_EQ(played.at(50, 110), RGB(0, 160, 0)) << "the filled path";
    EXPECT_EQ(played.at(10, 10), RGB(200, 0, 0)) << "the rectangle's outline";
    DeleteMetaFile(metafile);
}

TEST(MetafileRecorder, RecordsEachLookOfPenAndBrushOnceAndDrawsNothingItself)
{
    EnsureOffscreenApp();
    const int objectsBefore = LiveGdiObjectCount(), dcsBefore = LiveDCCount();
    HMETAFILE metafile = Recorded([](HDC dc) {
        EXPECT_EQ(KindOfDC(dc), DcKind::Metafile);
        for (int i = 0; i < 3; ++i) {  // the same pen made three times
            HPEN pen = CreatePen(PS_SOLID, 2, RGB(1, 2, 3));
            HGDIOBJ old = SelectObject(dc, pen);
            Rectangle(dc, 0, 0, 10, 10);
            SelectObject(dc, old);
            DeleteObject(pen);
        }
        EXPECT_EQ(GetPixel(dc, 5, 5), CLR_INVALID);
    });
    ASSERT_NE(metafile, nullptr);
    WORD objects = 0;
    const std::map<WORD, int> functions = Functions(metafile, &objects);
    EXPECT_EQ(functions.at(0x02FA), 2) << "the pen and the DC's own black pen";
    EXPECT_EQ(functions.at(0x012D), 6);
    EXPECT_EQ(functions.at(0x041B), 3);
    EXPECT_EQ(functions.at(0x0000), 1) << "one end record, last";
    EXPECT_EQ(objects, 2);
    EXPECT_EQ(LiveDCCount(), dcsBefore) << "CloseMetaFile deletes the DC";
    EXPECT_EQ(LiveGdiObjectCount(), objectsBefore);
    DeleteMetaFile(metafile);

    EXPECT_EQ(CreateMetaFile("picture.wmf"), nullptr) << "memory metafiles only";
    CanvasDC canvas(4, 4);
    EXPECT_EQ(CloseMetaFile(canvas), nullptr) << "not a metafile DC";
}
