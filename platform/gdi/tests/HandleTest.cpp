// Handles used wrongly never crash: deleted, unknown and wrong-kind handles
// fail as in Windows. Also object lifetime, saved DC states, regions and
// clipping, and the per-DC recording.

#include "GdiTestSupport.h"

namespace {

// Checks the handle rules of the gdi layer: what stale, unknown and misplaced handles return, when
// objects really go away, and what a DC saves, clips and records. Several tests compare live
// object or DC counts with a baseline taken at a chosen point, so the order of creation, selection
// and deletion is part of what they check. Objects still selected are taken out of their DC before
// the final delete, or leave with the DC itself.
class Handles : public GdiTest {};

TEST_F(Handles, DeletedAndUnknownHandlesFail)
{
    CanvasDC c(10, 10);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    ASSERT_TRUE(DeleteObject(pen));
    EXPECT_EQ(SelectObject(c, pen), nullptr);
    // The handle value stays stale after the first delete, so a second one has to fail rather than
    // reach another object.
    EXPECT_FALSE(DeleteObject(pen));
    LOGPEN lp;
    EXPECT_EQ(GetObject(pen, sizeof lp, &lp), 0);
    EXPECT_EQ(GetObjectType(pen), 0u);

    // A value that no create call returned, which has to be turned down without being
    // dereferenced.
    auto* bogus = reinterpret_cast<HBRUSH>(std::uintptr_t(0x12345678));
    EXPECT_EQ(SelectObject(c, bogus), nullptr);
    RECT r{0, 0, 5, 5};
    EXPECT_EQ(FillRect(c, &r, bogus), 0);
    EXPECT_FALSE(DeleteObject(bogus));
    EXPECT_EQ(SelectObject(c, nullptr), nullptr);

    // The same for a DC: after DeleteDC each call reports failure in its own way, as FALSE, 0, a
    // null handle or CLR_INVALID.
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_FALSE(TextOut(dc, 0, 0, "x", 1));
    EXPECT_FALSE(LineTo(dc, 1, 1));
    EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 0);
    EXPECT_EQ(SetTextColor(dc, 0), CLR_INVALID);
    EXPECT_EQ(SaveDC(dc), 0);
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), nullptr);
    // Here the target is alive and only the source DC is gone, which is enough to fail the copy.
    EXPECT_FALSE(BitBlt(c, 0, 0, 5, 5, dc, 0, 0, SRCCOPY));
    EXPECT_EQ(CreateCompatibleDC(dc), nullptr);
}

TEST_F(Handles, WrongKindsAndBadValuesAreRefused)
{
    CanvasDC c(10, 10);
    EXPECT_EQ(CreatePen(42, 1, 0), nullptr);
    EXPECT_EQ(CreateHatchBrush(9, 0), nullptr);
    EXPECT_EQ(CreateBitmap(0, 10, 1, 32, nullptr), nullptr);
    EXPECT_EQ(CreateBitmap(-5, 10, 1, 32, nullptr), nullptr);
    // At 4 bytes a pixel this would take 40,000,000,000 bytes, more than a 32-bit size can hold.
    EXPECT_EQ(CreateBitmap(100000, 100000, 1, 32, nullptr), nullptr) << "too large";
    EXPECT_EQ(CreateFontIndirect(nullptr), nullptr);
    // The stock object numbers have a gap at 9, between NULL_PEN at 8 and OEM_FIXED_FONT at 10.
    EXPECT_EQ(GetStockObject(9), nullptr);
    EXPECT_EQ(GetStockObject(-1), nullptr);

    LOGPALETTE palette{0x300, 1, {{1, 2, 3, 0}}};
    HPALETTE pal = CreatePalette(&palette);
    EXPECT_EQ(SelectObject(c, pal), nullptr) << "palettes go through SelectPalette";
    EXPECT_NE(SelectPalette(c, pal, FALSE), nullptr);
    // Puts the default palette back so that the DC no longer uses pal when it is deleted.
    SelectPalette(c, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
    DeleteObject(pal);

    // A bitmap belongs in one memory DC at a time, and never in a printer DC.
    HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
    HDC other = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(other, bitmap);
    ASSERT_NE(old, nullptr);
    // The refused call leaves the canvas with its own bitmap, which its destructor still relies
    // on.
    EXPECT_EQ(SelectObject(c, bitmap), nullptr);
    EXPECT_FALSE(DeleteObject(bitmap)) << "a selected bitmap cannot be deleted";
    // Giving the DC its first bitmap back frees this one, and the same delete that failed above
    // now succeeds.
    SelectObject(other, old);
    EXPECT_TRUE(DeleteObject(bitmap));
    DeleteDC(other);

    PrinterChoice choice;
    choice.pdfPath = "/tmp/gdi-handles-unused.pdf";
    HDC printer = CreatePrinterDC(choice);
    HBITMAP b2 = CreateBitmap(4, 4, 1, 32, nullptr);
    EXPECT_EQ(SelectObject(printer, b2), nullptr);
    DeleteObject(b2);
    DeleteDC(printer);
}

TEST_F(Handles, ObjectStillSelectedIsDeletedWhenItIsDeselected)
{
    const int before = LiveGdiObjectCount();
    CanvasDC c(10, 10);
    // Taken after the canvas exists, so that the pen is the one object counted on top of it.
    const int withCanvas = LiveGdiObjectCount();
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(c, pen);
    // Deleting a selected pen succeeds but is put off: the object lives until the DC lets go of
    // it.
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_EQ(LiveGdiObjectCount(), withCanvas + 1) << "kept while selected";
    MoveToEx(c, 0, 0, nullptr);
    EXPECT_TRUE(LineTo(c, 5, 0)) << "and still draws";
    EXPECT_EQ(c.at(2, 0), RGB(255, 0, 0));
    // Selecting the old pen completes the delete, so the count drops and the handle stops being
    // known.
    SelectObject(c, old);
    EXPECT_EQ(LiveGdiObjectCount(), withCanvas);
    EXPECT_EQ(GetObjectType(pen), 0u);

    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_BRUSH))) << "deleting a stock object does nothing";
    RECT r{0, 0, 3, 3};
    // The stock brush must still paint after the delete call above, since it is shared by the
    // whole program.
    EXPECT_EQ(FillRect(c, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 1);
    EXPECT_EQ(c.at(1, 1), RGB(0, 0, 0));
    (void)before;
}

TEST_F(Handles, DeletingADCReleasesItsObjects)
{
    const int objects = LiveGdiObjectCount();
    const int dcs = LiveDCCount();
    HDC dc = CreateCompatibleDC(nullptr);
    // A compatible bitmap takes its format from the bitmap now selected in the DC, which is why it
    // comes out monochrome here.
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 8, 8);
    BITMAP bm;
    GetObject(bitmap, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1) << "a fresh memory DC holds a monochrome bitmap";
    SelectObject(dc, bitmap);
    HBRUSH brush = CreateSolidBrush(0);
    SelectObject(dc, brush);
    // The saved state refers to the brush as well, so DeleteDC has to release both the current and
    // the saved use before the brush can go.
    SaveDC(dc);
    DeleteObject(brush);
    EXPECT_EQ(LiveDCCount(), dcs + 1);
    DeleteDC(dc);
    EXPECT_EQ(LiveDCCount(), dcs);
    EXPECT_TRUE(DeleteObject(bitmap)) << "deselected with its DC";
    // Back at the starting count, which shows that the brush whose delete was put off went with
    // the DC.
    EXPECT_EQ(LiveGdiObjectCount(), objects);
}

TEST_F(Handles, GetObjectDescribesEachKind)
{
    HPEN pen = CreatePen(PS_DASH, 0, RGB(1, 2, 3));
    LOGPEN lp;
    EXPECT_EQ(GetObject(pen, sizeof lp, &lp), int(sizeof lp));
    EXPECT_EQ(lp.lopnStyle, UINT(PS_DASH));
    EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));
    // With a null buffer GetObject returns the size that the caller has to provide.
    EXPECT_EQ(GetObject(pen, 0, nullptr), int(sizeof(LOGPEN)));
    EXPECT_EQ(GetObjectType(pen), DWORD(OBJ_PEN));
    DeleteObject(pen);

    LOGFONT lf = MakeLogFont("Arial CE", -15, FW_BOLD, 450);
    HFONT font = CreateFontIndirect(&lf);
    LOGFONT back;
    EXPECT_EQ(GetObject(font, sizeof back, &back), int(sizeof back));
    EXPECT_STREQ(back.lfFaceName, "Arial CE");
    EXPECT_EQ(back.lfEscapement, 450);
    DeleteObject(font);

    HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 0));
    LOGBRUSH lb;
    GetObject(hatch, sizeof lb, &lb);
    EXPECT_EQ(lb.lbStyle, BS_HATCHED);
    EXPECT_EQ(lb.lbHatch, std::uintptr_t(HS_DIAGCROSS));
    DeleteObject(hatch);

    const unsigned char bits[] = {0xFF, 0x00};
    HBITMAP mono = CreateBitmap(9, 1, 1, 1, bits);
    BITMAP bm;
    GetObject(mono, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 9);
    // Bitmap rows are padded to 16 bits: 9 pixels at 1 bit each need 2 bytes, which is also the
    // length of the array above.
    EXPECT_EQ(bm.bmWidthBytes, 2);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    DeleteObject(mono);
}

// SaveDC pushes the state and returns its level. A negative argument to RestoreDC counts back from
// the newest level, a positive one names a level, and restoring drops that level and those above
// it.
TEST_F(Handles, SaveAndRestoreBringBackTheState)
{
    CanvasDC c(10, 10);
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ original = SelectObject(c, red);
    SetTextColor(c, RGB(1, 1, 1));
    EXPECT_EQ(SaveDC(c), 1);
    SelectObject(c, GetStockObject(WHITE_PEN));
    SetTextColor(c, RGB(2, 2, 2));
    SetMapMode(c, MM_TWIPS);
    EXPECT_EQ(SaveDC(c), 2);
    SetTextColor(c, RGB(3, 3, 3));
    // Takes back level 2, saved with colour (2, 2, 2) and MM_TWIPS, and leaves level 1 on the
    // stack.
    EXPECT_TRUE(RestoreDC(c, -1));
    EXPECT_EQ(GetTextColor(c), RGB(2, 2, 2));
    EXPECT_EQ(GetMapMode(c), MM_TWIPS);
    EXPECT_FALSE(RestoreDC(c, 2)) << "level 2 is gone";
    // Level 1 was saved with the red pen selected, so the pen comes back along with the colour and
    // the mapping mode.
    EXPECT_TRUE(RestoreDC(c, 1));
    EXPECT_EQ(GetTextColor(c), RGB(1, 1, 1));
    EXPECT_EQ(GetMapMode(c), MM_TEXT);
    EXPECT_EQ(GetCurrentObject(c, OBJ_PEN), red);
    EXPECT_FALSE(RestoreDC(c, -1)) << "nothing left to restore";
    EXPECT_FALSE(RestoreDC(c, 0));
    // The red pen is current again after the restore, so it is deselected before being deleted.
    SelectObject(c, original);
    DeleteObject(red);
}

TEST_F(Handles, APolyPolygonRegionFillsItsPolygonsTogetherByTheRule)
{
    // An outer square (0, 0)-(30, 30) and an inner one (10, 10)-(20, 20),
    // the inner clockwise or counter-clockwise; a third square apart.
    const POINT same[] = {{0, 0},
                          {30, 0},
                          {30, 30},
                          {0, 30},
                          {10, 10},
                          {20, 10},
                          {20, 20},
                          {10, 20},
                          {40, 0},
                          {50, 0},
                          {50, 10},
                          {40, 10}};
    // Only the middle four points differ in order, which turns the inner square the other way
    // round.
    const POINT reverse[] = {{0, 0},
                             {30, 0},
                             {30, 30},
                             {0, 30},
                             {10, 10},
                             {10, 20},
                             {20, 20},
                             {20, 10},
                             {40, 0},
                             {50, 0},
                             {50, 10},
                             {40, 10}};
    // Splits the flat point array into runs: points 0 to 3, 4 to 7 and 8 to 11 are one square
    // each.
    const INT counts[] = {4, 4, 4};
    // At (15, 15) both squares overlap. Turning the same way they wind 1 + 1 = 2 times, which is
    // not zero, so WINDING fills it; turning opposite ways gives 1 - 1 = 0, a hole. ALTERNATE
    // counts edges crossed, two from there, and an even number is outside whatever the direction.
    struct Case {
        const POINT* points;
        int mode;
        bool hole;
    } cases[] = {
        {same, WINDING, false},
        {reverse, WINDING, true},
        {same, ALTERNATE, true},
        {reverse, ALTERNATE, true},
    };
    for (const Case& c : cases) {
        HRGN region = CreatePolyPolygonRgn(c.points, counts, 3, c.mode);
        ASSERT_NE(region, nullptr);
        EXPECT_EQ(PtInRegion(region, 15, 15), !c.hole) << c.mode;
        EXPECT_TRUE(PtInRegion(region, 5, 5));
        EXPECT_TRUE(PtInRegion(region, 29, 29));
        EXPECT_FALSE(PtInRegion(region, 30, 30)) << "right and bottom edges stay outside";
        EXPECT_FALSE(PtInRegion(region, 35, 5));
        EXPECT_TRUE(PtInRegion(region, 45, 5));
        RECT box;
        GetRgnBox(region, &box);
        // The box spans the separate square too: right 50 comes from it, bottom 30 from the outer
        // square.
        const RECT whole{0, 0, 50, 30};
        EXPECT_TRUE(EqualRect(&box, &whole));
        DeleteObject(region);
    }
    const INT one[] = {3};
    const POINT triangle[] = {{0, 0}, {20, 0}, {0, 20}};
    HRGN single = CreatePolyPolygonRgn(triangle, one, 1, WINDING);
    HRGN polygon = CreatePolygonRgn(triangle, 3, WINDING);
    EXPECT_TRUE(EqualRgn(single, polygon)) << "one polygon is the polygon region";
    DeleteObject(single);
    DeleteObject(polygon);
    EXPECT_EQ(CreatePolyPolygonRgn(triangle, one, 0, WINDING), nullptr);
}

TEST_F(Handles, RegionsCombineAndClipDrawing)
{
    HRGN a = CreateRectRgn(0, 0, 10, 10);
    HRGN b = CreateRectRgn(5, 5, 15, 15);
    // CombineRgn writes into an existing region, so the target has to be created first, even if
    // empty.
    HRGN out = CreateRectRgn(0, 0, 0, 0);
    struct Case {
        int mode, type;
        RECT box;
    };
    // The squares overlap in (5, 5)-(10, 10). AND keeps just that rectangle. DIFF cuts it out of
    // a, leaving an L shape whose box is still the whole of a, and COPY ignores b.
    const Case cases[] = {
        {RGN_AND, SIMPLEREGION, {5, 5, 10, 10}},
        {RGN_OR, COMPLEXREGION, {0, 0, 15, 15}},
        {RGN_XOR, COMPLEXREGION, {0, 0, 15, 15}},
        {RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}},
        {RGN_COPY, SIMPLEREGION, {0, 0, 10, 10}},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(CombineRgn(out, a, b, k.mode), k.type) << k.mode;
        RECT box;
        GetRgnBox(out, &box);
        EXPECT_TRUE(EqualRect(&box, &k.box)) << k.mode;
    }
    // The loop ended with RGN_COPY, so the difference is built again for the point checks.
    CombineRgn(out, a, b, RGN_DIFF);
    EXPECT_TRUE(PtInRegion(out, 2, 2));
    EXPECT_FALSE(PtInRegion(out, 7, 7));
    EXPECT_EQ(CombineRgn(out, a, nullptr, RGN_AND), ERROR);
    // Moves a itself to (100, 0)-(110, 10), and it stays there for the rest of the test.
    EXPECT_EQ(OffsetRgn(a, 100, 0), SIMPLEREGION);
    EXPECT_TRUE(PtInRegion(a, 105, 5));

    CanvasDC c(20, 20);
    SelectClipRgn(c, b);
    RECT clip;
    EXPECT_EQ(GetClipBox(c, &clip), SIMPLEREGION);
    EXPECT_EQ(clip.left, 5);
    EXPECT_EQ(clip.right, 15);
    // Cuts the top left quarter out of the clip square (5, 5)-(15, 15), so the fill below reaches
    // (12, 12) but neither (7, 7) nor (2, 2).
    ExcludeClipRect(c, 5, 5, 10, 10);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT all{0, 0, 20, 20};
    FillRect(c, &all, red);
    EXPECT_FALSE(PtVisible(c, 7, 7));
    EXPECT_EQ(c.at(7, 7), CLR_INVALID) << "GetPixel answers only inside the clip region";
    SelectClipRgn(c, nullptr);
    EXPECT_TRUE(PtVisible(c, 7, 7));
    EXPECT_EQ(c.at(7, 7), RGB(255, 255, 255));
    EXPECT_EQ(c.at(12, 12), RGB(255, 0, 0));
    EXPECT_EQ(c.at(2, 2), RGB(255, 255, 255));
    // GetClipRgn returns 0 when the DC has no clip region and 1 when it has one.
    EXPECT_EQ(GetClipRgn(c, out), 0);
    // With no clip region set, the rectangle itself becomes the clip.
    IntersectClipRect(c, 0, 0, 4, 4);
    EXPECT_EQ(GetClipRgn(c, out), 1);
    // clear draws through the DC and is clipped too, so it whitens just (0, 0)-(4, 4). Pixel (4,
    // 4) is white because the first fill, clipped to start at 5, never touched it.
    c.clear();
    FillRect(c, &all, red);
    SelectClipRgn(c, nullptr);
    EXPECT_EQ(c.at(3, 3), RGB(255, 0, 0));
    EXPECT_EQ(c.at(4, 4), RGB(255, 255, 255));
    // For a region SelectObject sets the clip and returns the region's kind instead of the
    // previous object, hence the cast to a number.
    EXPECT_EQ(static_cast<int>(reinterpret_cast<std::intptr_t>(SelectObject(c, a))), SIMPLEREGION);
    SelectClipRgn(c, nullptr);
    for (HRGN r : {a, b, out}) DeleteObject(r);
    DeleteObject(red);
}

TEST_F(Handles, RecordingListsTheCallsOfOneDC)
{
    CanvasDC c(100, 100);
    StartRecording(c);
    HPEN dot = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(c, dot);
    SetTextColor(c, RGB(128, 128, 128));
    // The points here and the rectangle below reach past the 100 by 100 bitmap: the recording
    // holds the arguments as given, not what shows up in pixels.
    MoveToEx(c, 13, 170, nullptr);
    LineTo(c, 32, 160);
    TextOut(c, 10, 20, "Physical", 8);
    RECT r{12, 55, 603, 285};
    FillRect(c, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    StopRecording(c);
    // Comes after StopRecording, so it must not appear, while the calls gathered before stay
    // readable.
    TextOut(c, 0, 0, "not recorded", 12);
    // Creating the pen and fetching the stock brush are not listed, as neither call takes the DC.
    // Objects appear by their properties, not their handle values, so the text is the same on each
    // run.
    const std::vector<std::string> expected = {
        "SelectObject pen PS_DOT 1 #000000",
        "SetTextColor #808080",
        "MoveToEx 13,170",
        "LineTo 32,160",
        "TextOut 10,20 'Physical'",
        "FillRect 12,55,603,285 brush #ffffff",
    };
    EXPECT_EQ(RecordedCalls(c), expected);
    ClearRecording(c);
    EXPECT_TRUE(RecordedCalls(c).empty());
    SelectObject(c, old);
    DeleteObject(dot);
}

}  // namespace
