// Block transfers: every raster operation against its definition, colour
// conversion between monochrome and colour bitmaps, stretching, and
// transfers onto and from window DCs over an image.

#include "GdiTestSupport.h"
#include "platform/gdi/GdiQt.h"

#include <QPainter>

namespace {

// Draws known colours through the GDI calls and reads single pixels back, so a wrong operation,
// offset or conversion shows up as a wrong colour. Source pixels travel from one device context to
// another: a canvas of the test, a memory DC with a bitmap selected, a DC laid over a QPainter, or
// a printer DC writing a PDF. The tests share only the constant colours below and build their own
// surfaces. Handles made by hand are selected out before they are deleted, and a DC on a painter
// is released while that painter object still exists.
class Blits : public GdiTest {};

// In the red bytes, P = 00001111, S = 00110011 and D = 01010101, so the eight bit positions run
// through the eight combinations of pattern, source and destination. One pixel thus tests a raster
// operation's whole truth table: SRCINVERT must give 01100110, or 0x66. Changing these values can
// make different operations look alike.
constexpr COLORREF S = RGB(0x33, 0xCC, 0xF0);
constexpr COLORREF D = RGB(0x55, 0xAA, 0x0F);
constexpr COLORREF P = RGB(0x0F, 0x3C, 0xC3);
// Inverting a COLORREF also sets its unused top byte: ~S is 0xFF0F33CC. The mask brings it back to
// 0x0F33CC, the form in which a pixel is read.
constexpr COLORREF kMask = 0xFFFFFF;

TEST_F(Blits, RasterOperationsCombinePatternSourceAndDestination)
{
    struct Case {
        const char* name;
        DWORD rop;
        COLORREF expected;
    };
    const Case cases[] = {
        {"SRCCOPY", SRCCOPY, S},
        {"SRCPAINT", SRCPAINT, S | D},
        {"SRCAND", SRCAND, S & D},
        {"SRCINVERT", SRCINVERT, S ^ D},
        {"SRCERASE", SRCERASE, S & ~D & kMask},
        {"NOTSRCCOPY", NOTSRCCOPY, ~S & kMask},
        {"NOTSRCERASE", NOTSRCERASE, ~(S | D) & kMask},
        {"MERGECOPY", MERGECOPY, P & S},
        {"MERGEPAINT", MERGEPAINT, (~S | D) & kMask},
        {"PATCOPY", PATCOPY, P},
        {"PATPAINT", PATPAINT, (P | ~S | D) & kMask},
        {"PATINVERT", PATINVERT, P ^ D},
        {"DSTINVERT", DSTINVERT, ~D & kMask},
        {"BLACKNESS", BLACKNESS, 0},
        {"WHITENESS", WHITENESS, kMask},
    };
    CanvasDC source(4, 4);
    source.clear(S);
    for (const Case& k : cases) {
        // A fresh destination for each case, so that D is the true old value and not the result of
        // the operation before.
        CanvasDC dest(8, 8);
        dest.clear(D);
        Selected brush(dest, CreateSolidBrush(P));
        // The block covers columns and rows 2 to 5. (3, 3) lies inside it, while (1, 1) and (6, 6)
        // touch its corners from outside and catch an offset or size wrong by one.
        ASSERT_TRUE(BitBlt(dest, 2, 2, 4, 4, source, 0, 0, k.rop)) << k.name;
        EXPECT_EQ(dest.at(3, 3), k.expected) << k.name;
        EXPECT_EQ(dest.at(1, 1), D) << k.name << " stays inside its rectangle";
        EXPECT_EQ(dest.at(6, 6), D) << k.name;
    }
}

TEST_F(Blits, PatBltAndInvertRectNeedNoSource)
{
    CanvasDC c(8, 8);
    c.clear(D);
    Selected brush(c, CreateSolidBrush(P));
    EXPECT_TRUE(PatBlt(c, 0, 0, 4, 4, PATINVERT));
    EXPECT_EQ(c.at(0, 0), P ^ D);
    EXPECT_FALSE(PatBlt(c, 0, 0, 4, 4, SRCCOPY)) << "an operation with a source is refused";
    // Right and bottom are exclusive, so pixels 4 to 7 are inverted. (3, 5) is just left of that
    // and also below the PatBlt block, so it must still be D.
    RECT r{4, 4, 8, 8};
    EXPECT_TRUE(InvertRect(c, &r));
    EXPECT_EQ(c.at(5, 5), ~D & kMask);
    EXPECT_EQ(c.at(3, 5), D);
}

TEST_F(Blits, MonochromeSourcePaintsTextAndBackgroundColours)
{
    // Rows of 16 bits: 1 = white. The first row is 1010 0000 ...
    const unsigned char bits[] = {0xA0, 0x00, 0x50, 0x00};
    HBITMAP mono = CreateBitmap(4, 2, 1, 1, bits);
    HDC source = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(source, mono);
    CanvasDC dest(4, 2);
    // The colours are set on the destination DC, which supplies them when a monochrome source is
    // expanded: a 1 bit takes the background colour, a 0 bit the text colour. Row 0 starts 1010
    // and so reads blue, red, blue.
    SetTextColor(dest, RGB(255, 0, 0));
    SetBkColor(dest, RGB(0, 0, 255));
    ASSERT_TRUE(BitBlt(dest, 0, 0, 4, 2, source, 0, 0, SRCCOPY));
    EXPECT_EQ(dest.at(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(dest.at(1, 0), RGB(255, 0, 0));
    EXPECT_EQ(dest.at(2, 0), RGB(0, 0, 255));
    EXPECT_EQ(dest.at(0, 1), RGB(255, 0, 0));
    EXPECT_EQ(dest.at(1, 1), RGB(0, 0, 255));
    // A bitmap has to leave its DC before it can be deleted, hence the old one goes back first.
    SelectObject(source, old);
    DeleteObject(mono);
    DeleteDC(source);
}

TEST_F(Blits, ColourSourceBecomesWhiteWhereItHasTheBackgroundColour)
{
    CanvasDC colour(4, 1);
    colour.clear(RGB(0, 255, 0));
    SetPixel(colour, 1, 0, RGB(10, 20, 30));
    // In this direction the source DC's background colour decides: pixels equal to it become
    // white, others black. Pixel 1 is the only one that differs.
    SetBkColor(colour, RGB(0, 255, 0));
    CanvasDC mask(4, 1, true);
    ASSERT_TRUE(BitBlt(mask, 0, 0, 4, 1, colour, 0, 0, SRCCOPY));
    EXPECT_EQ(mask.at(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(mask.at(1, 0), RGB(0, 0, 0));
    BITMAP bm;
    GetObject(mask.bitmap(), sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
}

TEST_F(Blits, DrawingOnAMonochromeBitmapKeepsItBlackAndWhite)
{
    CanvasDC mask(10, 10, true);
    // Light grey has to end up white and the dark red further down black, since one bit per pixel
    // leaves no other choice.
    Selected brush(mask, CreateSolidBrush(RGB(200, 200, 200)));
    SelectObject(mask, GetStockObject(NULL_PEN));
    Rectangle(mask, 0, 0, 6, 6);
    EXPECT_EQ(mask.at(2, 2), RGB(255, 255, 255));
    HBRUSH dark = CreateSolidBrush(RGB(90, 10, 10));
    RECT r{0, 0, 3, 3};
    // FillRect takes the brush as an argument and never selects it, so it can be deleted straight
    // afterwards.
    FillRect(mask, &r, dark);
    DeleteObject(dark);
    EXPECT_EQ(mask.at(1, 1), RGB(0, 0, 0));
}

TEST_F(Blits, StretchBltScalesAndMirrors)
{
    CanvasDC source(2, 2);
    SetPixel(source, 0, 0, RGB(255, 0, 0));
    SetPixel(source, 1, 1, RGB(0, 0, 255));
    CanvasDC dest(8, 8);
    // Each source pixel grows to a 4 x 4 block. (3, 3) is the last pixel of the red block and (4,
    // 4) the first of the blue one; (4, 3) comes from source pixel (1, 0), which was never set and
    // is white.
    ASSERT_TRUE(StretchBlt(dest, 0, 0, 8, 8, source, 0, 0, 2, 2, SRCCOPY));
    EXPECT_EQ(dest.at(3, 3), RGB(255, 0, 0));
    EXPECT_EQ(dest.at(4, 4), RGB(0, 0, 255));
    EXPECT_EQ(dest.at(4, 3), RGB(255, 255, 255));
    dest.clear();
    // Starting at 8 with width -8 covers the same columns 0 to 7 but runs leftwards, so source
    // column 0 lands in columns 4 to 7.
    ASSERT_TRUE(StretchBlt(dest, 8, 0, -8, 8, source, 0, 0, 2, 2, SRCCOPY));
    EXPECT_EQ(dest.at(7, 0), RGB(255, 0, 0)) << "a negative width mirrors";
    EXPECT_EQ(dest.at(0, 7), RGB(0, 0, 255));
}

TEST_F(Blits, WindowDCOverAnImageReadsAndWritesItsPixels)
{
    // What platform/win does in BeginPaint: a painter on the window's image,
    // translated to a child window's client origin.
    QImage surface(100, 60, QImage::Format_RGB32);
    surface.fill(Qt::white);
    QPainter painter(&surface);
    painter.translate(10, 20);
    HDC window = CreateDCOnPainter(&painter, &surface, DcKind::Window);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(PainterOfDC(window), &painter);

    CanvasDC tile(4, 4);
    tile.clear(RGB(255, 0, 0));
    ASSERT_TRUE(BitBlt(window, 0, 0, 4, 4, tile, 0, 0, SRCCOPY));
    EXPECT_EQ(surface.pixel(10, 20), qRgb(255, 0, 0));
    EXPECT_EQ(surface.pixel(9, 20), qRgb(255, 255, 255));
    EXPECT_EQ(GetPixel(window, 3, 3), RGB(255, 0, 0));
    // Red XOR red is black, which comes out only if the operation reads the window's present
    // pixels at the translated place.
    ASSERT_TRUE(BitBlt(window, 0, 0, 4, 4, tile, 0, 0, SRCINVERT));
    EXPECT_EQ(GetPixel(window, 1, 1), RGB(0, 0, 0));

    // The chart copy: a part of the window into a compatible bitmap.
    MoveToEx(window, 0, 10, nullptr);
    LineTo(window, 50, 10);
    HDC memory = CreateCompatibleDC(window);
    // Made compatible with the window, not with the memory DC: a new memory DC holds a monochrome
    // bitmap, and a copy compatible with that would lose its colours.
    HBITMAP copy = CreateCompatibleBitmap(window, 50, 20);
    HGDIOBJ old = SelectObject(memory, copy);
    // Copying starts at window row 5, so the line drawn at y = 10 appears in row 5 of the copy.
    ASSERT_TRUE(BitBlt(memory, 0, 0, 50, 20, window, 0, 5, SRCCOPY));
    EXPECT_EQ(GetPixel(memory, 25, 5), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(memory, 25, 6), RGB(255, 255, 255));
    SelectObject(memory, old);
    const QImage* image = ImageOfBitmap(copy);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->size(), QSize(50, 20));
    DeleteObject(copy);
    DeleteDC(memory);
    ReleaseDCOnPainter(window);
    EXPECT_TRUE(painter.isActive()) << "the painter belongs to its maker";
}

TEST_F(Blits, ImagesBecomeBitmapsAndDrawWithTheirAlpha)
{
    QImage icon(4, 4, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    icon.setPixel(1, 1, qRgba(0, 128, 0, 255));
    HBITMAP bitmap = BitmapFromImage(icon);
    BITMAP bm;
    ASSERT_EQ(GetObject(bitmap, sizeof bm, &bm), int(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 4);
    EXPECT_EQ(bm.bmHeight, 4);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    CanvasDC c(10, 10);
    // Placed at (2, 2), the icon's opaque pixel (1, 1) lands on (3, 3) and its transparent corner
    // on (2, 2).
    ASSERT_TRUE(DrawImageOnDC(c, 2, 2, *ImageOfBitmap(bitmap)));
    EXPECT_EQ(c.at(3, 3), RGB(0, 128, 0));
    EXPECT_EQ(c.at(2, 2), RGB(255, 255, 255)) << "transparent pixels leave the page";
    DeleteObject(bitmap);
    EXPECT_EQ(BitmapFromImage(QImage()), nullptr);
}

TEST_F(Blits, PdfPageTakesCopiesButNotOperationsThatReadIt)
{
    CanvasDC tile(4, 4);
    PrinterChoice choice;
    choice.pdfPath = "/tmp/gdi-blit-unused.pdf";
    HDC dc = CreatePrinterDC(choice);
    DOCINFO info;
    ASSERT_GT(StartDoc(dc, &info), 0);
    StartPage(dc);
    // SRCCOPY, SRCAND and NOTSRCCOPY are accepted on a page. SRCINVERT needs the pixels already
    // there, which a PDF page cannot give back, so it must report failure, just as GetPixel
    // returns CLR_INVALID.
    EXPECT_TRUE(BitBlt(dc, 0, 0, 4, 4, tile, 0, 0, SRCCOPY));
    EXPECT_TRUE(BitBlt(dc, 0, 0, 4, 4, tile, 0, 0, SRCAND));
    EXPECT_TRUE(StretchBlt(dc, 0, 0, 400, 400, tile, 0, 0, 4, 4, NOTSRCCOPY));
    EXPECT_FALSE(BitBlt(dc, 0, 0, 4, 4, tile, 0, 0, SRCINVERT));
    EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
    AbortDoc(dc);
    DeleteDC(dc);
}


class Stretching : public GdiTest {};

TEST_F(Stretching, HalftoneAveragesWhatItShrinks)
{
    CanvasDC source(4, 1);
    SetPixel(source, 0, 0, RGB(0, 0, 0));
    SetPixel(source, 2, 0, RGB(0, 0, 0));  // black, white, black, white
    CanvasDC dest(2, 1);
    EXPECT_EQ(GetStretchBltMode(dest), BLACKONWHITE);
    StretchBlt(dest, 0, 0, 2, 1, source, 0, 0, 4, 1, SRCCOPY);
    // Only 0 and 255 leave no remainder, so this accepts whichever source pixel was picked but no
    // blend of the two.
    EXPECT_EQ(GetRValue(dest.at(0, 0)) % 255, 0) << "picks whole pixels";
    // The call returns the mode it replaces.
    EXPECT_EQ(SetStretchBltMode(dest, HALFTONE), BLACKONWHITE);
    StretchBlt(dest, 0, 0, 2, 1, source, 0, 0, 4, 1, SRCCOPY);
    EXPECT_NEAR(GetRValue(dest.at(0, 0)), 128, 20) << "averages black and white";
}


class SharedSurfaces : public GdiTest {};

TEST_F(SharedSurfaces, ASurfaceSharedWithACopyIsDrawnThroughItsPainter)
{
    QImage surface(40, 10, QImage::Format_RGB32);
    surface.fill(Qt::white);
    QPainter painter(&surface);
    HDC dc = CreateDCOnPainter(&painter, &surface, DcKind::Window);
    const QImage snapshot = surface;  // shares the pixels, as a grab does
    MoveToEx(dc, 0, 5, nullptr);
    LineTo(dc, 40, 5);
    HBITMAP copy = BitmapFromImage(surface);
    // Read while the painter is still active. QImage shares pixels until one owner writes, so
    // after the snapshot the painter's target and the memory reached through a detached image
    // could differ; the DC has to read the former.
    EXPECT_EQ(GetPixel(dc, 10, 5), RGB(0, 0, 0)) << "drawn where the painter draws";
    painter.end();
    EXPECT_EQ(surface.pixel(10, 5), qRgb(0, 0, 0));
    EXPECT_EQ(snapshot.pixel(10, 5), qRgb(255, 255, 255)) << "the copy keeps its pixels";
    // constBits does not detach, so the addresses compared are those of the real pixel buffers.
    EXPECT_NE(ImageOfBitmap(copy)->constBits(), surface.constBits());
    DeleteObject(copy);
    ReleaseDCOnPainter(dc);
}

}  // namespace
