// Text boxes: fitting the column to the box, quarter turns, records byte for
// byte, the editing form, the wrap region around shapes above, and the story
// drawn with real fonts at every rotation into an offscreen image.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "pagora/CT/SCAPI.h"
#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/testing/FlowDriver.h"
#include "pagora/art/DrawDC.h"
#include "pagora/art/tests/Canvas.h"
#include "pagora/layout/Line.h"
#include "pagora/layout/tests/LayoutTestSupport.h"
#include "pagora/text/DocumentSpecManager.h"
#include "pagora/text/FontCache.h"
#include "pagora/text/SpecAttr.h"
#include "pagora/text/StyleSet.h"
#include "pagora/text/TextServices.h"
#include "pagora/art/Palettes.h"
#include "pagora/text/TextSlab.h"
#include "pagora/text/tests/LayoutFixture.h"
#include "platform/gdi/GdiRecording.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/win/WinTesting.h"
#include "platform/win/Windows.h"
#include "pagora/layout/testing/TestDocument.h"

using namespace layout_test;
using art_testing::Canvas;

namespace {

// Fields such as the frame flag are set directly here, while the text rectangle is a fitted copy
// of the box, so the test follows when that copy is refreshed. SetRect refits it at once; a
// changed field waits for RectChanged.
TEST(TextSlabs, AnEmptySlabAndItsFittedColumn)
{
    CBTextSlab slab;
    // An empty box at 0,0 is inset by 22 twips on the left and top. The right and bottom edges
    // would come out at -22, so they are held one twip past the left and top, which gives 23.
    EXPECT_EQ(slab.GetTextRect(), CRect(22, 22, 23, 23));
    EXPECT_EQ(slab.GetFrameColumn(), nullptr);
    EXPECT_FALSE(slab.m_frameOn);
    EXPECT_TRUE(slab.IsTransparent());
    EXPECT_EQ(slab.GetCapabilities(),
              0x1300fu | 0x200 | 0x4000 | 0x20 | 0x40 | 0x8000 | 0x40000 | 0x400 | 0x20000 | 0x10);
    EXPECT_EQ(slab.GetPlacementArea(), 1u);
    EXPECT_EQ(slab.GetClassCode(), 4u);
    CBTextHeaderSlab header;
    EXPECT_EQ(header.GetCapabilities(), 0x200u | 0x400 | 0x20000 | 0x40000);
    EXPECT_EQ(header.GetClassCode(), 5u);
    CBTextMastheadSlab masthead;
    // The plain box has bits 2, 4 and 8 of this mask set and 0x80 clear, so the masthead differs
    // from it in the first three.
    EXPECT_EQ(masthead.GetCapabilities() & 0x8e, 0u);

    slab.SetRect(CRect(0, 0, 3000, 2000));
    EXPECT_EQ(slab.GetTextRect(), CRect(22, 22, 2978, 1978));
    // The flag is a plain field and moves nothing by itself. Without the RectChanged below, the
    // text rectangle would keep its 22-twip inset.
    slab.m_frameOn = TRUE;
    slab.RectChanged();
    EXPECT_EQ(slab.GetTextRect(), CRect(110, 110, 2890, 1890)) << "inside the 20-twip frame and 90 more";
    // The framed inset takes 110 twips from both sides, so a box 100 wide would leave 100 - 220 =
    // -120. The width is held at 1 instead, so the column does not get a negative measure.
    slab.SetRect(CRect(0, 0, 100, 3000));
    EXPECT_EQ(slab.GetTextRect().Width(), 1) << "never below one twip";

    // Rotation is kept in tenths of a degree from 0 to 2700. A right turn from 0 wraps to 3600 -
    // 900 = 2700, and a left turn adds 900, so four of them add a full 3600 and drop out.
    EXPECT_TRUE(slab.RotateRight());
    EXPECT_EQ(slab.GetRotation(), 2700);
    for (int i = 0; i < 4; ++i) slab.RotateLeft();
    EXPECT_EQ(slab.GetRotation(), 2700) << "four quarter turns come back";
    EXPECT_FALSE(slab.HasText());
    EXPECT_FALSE(slab.HasOverflow());
}

// All four kinds share one record layout of 112 bytes and differ in the id and kind at its head.
// Changing the order or width of a field breaks the literal record here as well as the offsets
// used by the tests that cut or patch a record.
TEST(TextSlabs, RecordsOfTheFourKindsByteForByte)
{
    CBTextSlab text;
    CBTextHeaderSlab header;
    CBTextFooterSlab footer;
    CBTextMastheadSlab masthead;
    for (CBTextSlab* slab : std::vector<CBTextSlab*>{&text, &header, &footer, &masthead}) {
        slab->SetRect(CRect(100, 200, 2100, 1200));
        slab->m_wrapDistance = 2;
        // The turn comes before storing, so the record must hold the turned rectangle. The 2000 by
        // 1000 box turns about its centre (1100, 700) and becomes 1000 by 2000, from (600, -300)
        // to (1600, 1700).
        slab->RotateLeft();
        const Bytes bytes = Stored([&](CArchive& ar) { slab->Serialize(ar); });
        const CRect r = slab->GetRect(), t = slab->GetTextRect();
        // Counted in bytes, the box's rectangle starts at 20, the wrap distance is at 84, the link
        // flag at 88, the rotation at 92 and the text rectangle at 96. The rectangles are read
        // back from the slab, so this checks their place in the record and not how they were
        // computed.
        EXPECT_EQ(bytes,
                  U32(slab->GetId()) + U32(slab->GetKind()) + U32(0) + U32(1) + U32(0) +
                      I32s({r.left, r.top, r.right, r.bottom}) + U32(0) + U32(0) + U32(RGB(165, 165, 165)) + U32(0) +
                      I32s({20, 0, 0, 0, 0}) + U32(0) + U32(0) + U32(1) + U32(2) + U32(0) + U32(900) +
                      I32s({t.left, t.top, t.right, t.bottom}))
            << slab->GetKind();
        // The runtime class creates an object of the same derived kind as the one stored, so the
        // loop needs no switch over the four classes. CreateObject hands over a new object, which
        // the unique_ptr then owns.
        std::unique_ptr<CBTextSlab> back(static_cast<CBTextSlab*>(slab->GetRuntimeClass()->CreateObject()));
        Loaded(bytes, [&](CArchive& ar) { back->Serialize(ar); });
        EXPECT_EQ(back->GetRotation(), 900);
        EXPECT_EQ(back->m_wrapDistance, 2u);
        // Storing the loaded slab again catches a field that is read but dropped. The first 8
        // bytes, the id and the kind, are left out of the comparison.
        EXPECT_EQ(Stored([&](CArchive& ar) { back->Serialize(ar); }).substr(8), bytes.substr(8));
    }
    // while edited: the real rotation, rectangle and transparency are stored
    CBTextSlab edited;
    edited.SetRect(CRect(0, 0, 2000, 1000));
    edited.RotateLeft();
    const Bytes plain = Stored([&](CArchive& ar) { edited.Serialize(ar); });
    // Edit mode shows the box upright and opaque and must remember the real state, because a
    // document can be stored while a box is being edited. Leaving edit mode brings that state
    // back.
    edited.SetEditMode(TRUE);
    EXPECT_EQ(edited.GetRotation(), 0);
    EXPECT_FALSE(edited.IsTransparent());
    EXPECT_EQ(edited.GetRect(), CRect(0, 0, 2000, 1000)) << "edited unturned";
    const Bytes whileEdited = Stored([&](CArchive& ar) { edited.Serialize(ar); });
    // 96 bytes reach through the rotation and stop before the text rectangle, which is therefore
    // not compared.
    EXPECT_EQ(whileEdited.substr(0, 96), plain.substr(0, 96)) << "the box in its real form, the real rotation";
    edited.SetEditMode(FALSE);
    EXPECT_EQ(edited.GetRotation(), 900);
    EXPECT_TRUE(edited.IsTransparent());
    Reported reported;
    CBTextSlab cut;
    // Byte 70 falls inside the last of the five frame numbers, which occupies bytes 68 to 71, so
    // the record ends in the middle of a value. The failure must surface as one exception and one
    // report.
    EXPECT_THROW(Loaded(plain.substr(0, 70), [&](CArchive& ar) { cut.Serialize(ar); }), CBReportedArchiveError);
    EXPECT_EQ(reported.causes.size(), 1u);
}

TEST(TextSlabs, DamagedRecordsAreRefusedOrReadSafely)
{
    CBTextSlab slab;
    slab.SetRect(CRect(100, 200, 2100, 1200));
    const Bytes bytes = Stored([&](CArchive& ar) { slab.Serialize(ar); });
    // Pins down the offsets before they are patched: of these six values the fifth, at byte 88, is
    // the link flag and the sixth, at byte 92, is the rotation. If the layout moves, the test
    // stops here instead of damaging the wrong field.
    ASSERT_EQ(bytes.substr(72, 24), U32(0) + U32(0) + U32(1) + U32(1) + U32(0) + U32(0));
    {
        // stored as linked without a story: there is no column to unlink,
        // and the link is the layout's to make again
        auto linked = std::make_unique<CBTextSlab>();
        Loaded(bytes.substr(0, 88) + U32(1) + bytes.substr(92), [&](CArchive& ar) { linked->Serialize(ar); });
        EXPECT_FALSE(linked->IsLinked());
        // Destroying the slab here puts its teardown under test too, with a record that claimed a
        // link but brought no column.
        linked.reset();
    }
    // The three values fail in different ways: 450 is no quarter turn, -900 is stored as a huge
    // unsigned number, and 3600 is a full turn that should have been written as 0. The accepted
    // values are 0, 900, 1800 and 2700.
    for (LONG rotation : {450, -900, 3600}) {
        Reported reported;
        CBTextSlab turned;
        EXPECT_THROW(Loaded(bytes.substr(0, 92) + U32(DWORD(rotation)) + bytes.substr(96),
                            [&](CArchive& ar) { turned.Serialize(ar); }),
                     CBReportedArchiveError)
            << rotation;
        // The record has its full length, so the cause is the generic one for a bad value and not
        // an early end of file. The slab must also keep its rotation of 0 rather than take the
        // refused one.
        EXPECT_EQ(reported.causes, std::vector<int>{CArchiveException::generic}) << rotation;
        EXPECT_EQ(turned.GetRotation(), 0);
    }
}

// A document's styles on the machine's fonts, with the engine.
using TextSlabDrawing = text_testing::LayoutTest;

// The bounds of the drawn pixels, with both ends included. The starting values are inverted so
// that the first inked pixel replaces all four, and a right edge still at -1 means that nothing
// was drawn. Width and Height are differences of inclusive edges, one less than the number of
// pixels covered.
struct Ink {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};
// Looks at each pixel of the given area, so w and h must stay within the canvas. Frames and fills
// count as ink too, so callers that want the text's bounds draw a box without them.
Ink InkOf(const Canvas& c, int w, int h)
{
    Ink ink;
    for (int y = 0; y < h; y += 1)
        for (int x = 0; x < w; x += 1)
            if (c.Inked(x, y))
                ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x), ink.top = std::min(ink.top, y),
                ink.bottom = std::max(ink.bottom, y);
    return ink;
}

TEST_F(TextSlabDrawing, TheStoryShowsInsideItsBoxAtEveryQuarterTurn)
{
    for (int turns = 0; turns < 4; ++turns) {
        SCOPED_TRACE(turns * 900);
        CBTextSlab slab;
        // The box is square, so a quarter turn leaves its outline where it was and the same pixel
        // bounds hold for all four turns.
        Fill(slab,
             CRect(0, 0, 2880, 2880),
             {u"Ships sailed over the wine-dark sea", u"to \u010Celebi\u0107 \u2014 20 \u20AC"});
        for (int i = 0; i < turns; ++i) slab.RotateLeft();
        // The lines are composed after the turns and before drawing. A result of 0 means success,
        // and going on after a failure would only test an unfinished column.
        ASSERT_EQ(SCColumnRecompose(slab.GetFrameColumn(), nullptr), 0);
        Canvas canvas(200, 200);
        CBDrawDC dc(canvas.dc());
        dc.SetZoom(1.0);  // 2880 twips = 192 pixels
        EXPECT_TRUE(slab.Draw(&dc));
        const Ink ink = InkOf(canvas, 200, 200);
        // Checked first, because the bounds of an empty picture are the inverted starting values
        // and would make the checks below misleading.
        ASSERT_GE(ink.right, 0) << "nothing drawn";
        // The text begins 22 twips inside the box, about one and a half pixels at 15 twips to the
        // pixel, so pixel 0 must stay blank. The box itself covers pixels 0 to 191.
        EXPECT_GE(ink.left, 1);
        EXPECT_GE(ink.top, 1);
        EXPECT_LE(ink.right, 191);
        EXPECT_LE(ink.bottom, 191);
        // the two short paragraphs run along the text's direction
        if (turns % 2 == 0)
            EXPECT_GT(ink.Width(), ink.Height());
        else
            EXPECT_GT(ink.Height(), ink.Width());
        // the first line starts at the edge where the text begins
        switch (turns) {
            case 0: EXPECT_LT(ink.top, 20); break;      // at the top
            case 1: EXPECT_LT(ink.left, 20); break;     // turned up: lines start at the left
            case 2: EXPECT_GT(ink.bottom, 170); break;  // upside down: at the bottom
            case 3: EXPECT_GT(ink.right, 170); break;   // turned down: at the right
        }
    }
}

// Compares where the first line starts for three stand-off distances. A fresh slab is filled for
// each one, so no distance builds on the region of the one before.
TEST_F(TextSlabDrawing, ATriangleAboveReshapesTheLinesByTheStandOff)
{
    std::vector<int32_t> starts;
    for (DWORD distance : {0u, 1u, 2u}) {
        CBTextSlab slab;
        Fill(slab, CRect(0, 0, 5000, 3000), {u"one two three four five six seven eight nine ten eleven twelve"});
        // a triangle over the top-left corner of the text
        CBWrapOutline triangle;
        // The last point repeats the first to close the outline, and the count of 4 includes it.
        // The slanted side runs along x + y = 1500, so at the text's top, y = 22, it stands at x =
        // 1478, and further down it gives back room on the left.
        triangle.points = {{0, 0}, {1500, 0}, {0, 1500}, {0, 0}};
        triangle.counts = {4};
        slab.SetTextWrap(1, distance, {&triangle});
        ASSERT_NE(slab.GetWrapRegion(), nullptr);
        const std::vector<ct_testing::FlowLine> lines = ct_testing::FlowLines(slab.GetFrameColumn());
        ASSERT_FALSE(lines.empty());
        starts.push_back(lines[0].fX);
        EXPECT_GT(lines[0].fX, 1000) << "the first line starts right of the triangle";
        // How many lines the story breaks into depends on the fonts, so the slope is compared only
        // when there are enough lines to show it.
        if (lines.size() > 3) {
            EXPECT_LT(lines.back().fX, lines[0].fX) << "lower lines start further left";
        }
    }
    EXPECT_LT(starts[0], starts[1]);
    EXPECT_LT(starts[1], starts[2]);
    // objects that do not reach the text leave no region; mode 2 none at all
    CBTextSlab slab;
    Fill(slab, CRect(0, 0, 5000, 3000), {u"text"});
    CBWrapOutline far;
    // The nearest corner is 4000 twips right of the box and 6000 below it, far more than the
    // stand-off could bridge.
    far.points = {{9000, 9000}, {9500, 9000}, {9500, 9500}, {9000, 9000}};
    far.counts = {4};
    slab.SetTextWrap(1, 1, {&far});
    EXPECT_EQ(slab.GetWrapRegion(), nullptr);
    CBWrapOutline triangle;
    triangle.points = {{0, 0}, {1500, 0}, {0, 1500}, {0, 0}};
    triangle.counts = {4};
    slab.SetTextWrap(2, 1, {&triangle});
    EXPECT_EQ(slab.GetWrapRegion(), nullptr);
}

TEST_F(TextSlabDrawing, AnOutlineWithAHoleBlocksOnlyItsRing)
{
    CBTextSlab slab;
    Fill(slab, CRect(0, 0, 5000, 5000), {u"text"});
    // a frame-shaped outline: the outer square one way, the inner the other
    CBWrapOutline ring;
    // The outer square and the inner one run in opposite directions. In the hole their windings
    // cancel, 1 - 1 = 0, and a ray crosses two edges, so the hole stays open under either the
    // winding or the alternate fill rule.
    ring.points = {{1000, 1000},
                   {4000, 1000},
                   {4000, 4000},
                   {1000, 4000},
                   {1000, 1000},
                   {2000, 2000},
                   {2000, 3000},
                   {3000, 3000},
                   {3000, 2000},
                   {2000, 2000}};
    // Two closed outlines of five points share one point list. The counts split it in order and
    // must add up to its length of ten.
    ring.counts = {5, 5};
    slab.SetTextWrap(1, 1, {&ring});
    ASSERT_NE(slab.GetWrapArea(), nullptr);
    // The first two points lie 500 twips from the nearest edge, so the small stand-off added
    // around the outline cannot change which side they are on.
    EXPECT_TRUE(PtInRegion(slab.GetWrapArea(), 1500, 1500)) << "on the ring";
    EXPECT_FALSE(PtInRegion(slab.GetWrapArea(), 2500, 2500)) << "in the hole";
    EXPECT_FALSE(PtInRegion(slab.GetWrapArea(), 500, 500)) << "outside";
}

// Draws the same box twice, once as a screen and once as an off-screen picture. The screen path
// composes in a bitmap limited to the program's colours, and the direct path serves as the
// reference for where the text belongs.
TEST_F(TextSlabDrawing, AnOpaqueBoxOnTheScreenComposesInThe256Colours)
{
    const COLORREF fill = RGB(201, 77, 13);  // not one of the program's colours
    std::set<COLORREF> program;
    for (int i = 0; i < kProgramColourCount; ++i)
        program.insert(
            RGB(ProgramColourTable()[i].peRed, ProgramColourTable()[i].peGreen, ProgramColourTable()[i].peBlue));
    // A fill already in the table would let the direct path pass the colour check as well, and the
    // test would prove nothing.
    ASSERT_EQ(program.count(fill), 0u);
    auto draw = [&](bool screen, CBTextSlab& slab, Canvas& canvas) {
        Fill(slab, CRect(0, 0, 2880, 1440), {u"Ships sailed over the wine-dark sea"});
        slab.SetTransparent(FALSE);
        slab.SetFillColor(fill);
        slab.m_frameOn = FALSE;
        CBDrawDC dc(canvas.dc());
        dc.SetZoom(1.0);
        dc.SetOffscreen(!screen);
        EXPECT_TRUE(slab.Draw(&dc));
    };
    // Two slabs are needed because a slab keeps its render bitmap after drawing. With a shared
    // one, the off-screen case could not show that it made none.
    CBTextSlab onScreen, elsewhere;
    Canvas screenCanvas(200, 100), imageCanvas(200, 100);
    draw(true, onScreen, screenCanvas);
    draw(false, elsewhere, imageCanvas);
    ASSERT_NE(onScreen.GetRenderBitmap().Get(), nullptr);
    EXPECT_EQ(elsewhere.GetRenderBitmap().Get(), nullptr) << "an off-screen picture is drawn directly";
    int foreign = 0, differing = 0, dark = 0;
    // 2880 by 1440 twips are 192 by 96 pixels at 15 twips to the pixel, so the scan covers the box
    // and leaves out the blank rest of the canvas.
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 192; ++x) {
            const COLORREF a = screenCanvas.Pixel(x, y), b = imageCanvas.Pixel(x, y);
            foreign += program.count(a) == 0;
            // A pixel is dark when its three channels sum to less than 200. The fill sums to 201 +
            // 77 + 13 = 291 and stays on the light side, so text can be told from background even
            // after the colours have been mapped.
            const bool darkA = GetRValue(a) + GetGValue(a) + GetBValue(a) < 200;
            const bool darkB = GetRValue(b) + GetGValue(b) + GetBValue(b) < 200;
            differing += darkA != darkB;
            dark += darkB;
        }
    EXPECT_EQ(foreign, 0) << "every pixel of the box is one of the 256 colours";
    EXPECT_EQ(imageCanvas.Pixel(150, 80), fill) << "drawn directly the fill keeps its colour";
    EXPECT_GT(dark, 100) << "the text shows";
    // Mapping to 256 colours may tip a few edge pixels of the letters across the threshold, so
    // under a twentieth may differ. With 400 dark pixels that allows 19.
    EXPECT_LT(differing, dark / 20) << "the text stands where it stands when drawn directly";
    const CRect extent = onScreen.GetRenderBitmap().Extent();
    EXPECT_EQ(extent.Width() % 4, 0);
    EXPECT_GE(extent.Width(), 192 + 32);
    // a second drawing keeps the bitmap
    const HBITMAP first = onScreen.GetRenderBitmap().Get();
    CBDrawDC dc(screenCanvas.dc());
    dc.SetZoom(1.0);
    EXPECT_TRUE(onScreen.Draw(&dc));
    EXPECT_EQ(onScreen.GetRenderBitmap().Get(), first);
}

// The extra depth exists while the box is edited. Requests below the present depth are ignored so
// the column does not shrink under the text, except for 0, which takes the extension away
// altogether.
TEST_F(TextSlabDrawing, EditingDeepensTheColumnAndFitsItBack)
{
    CBTextSlab slab;
    Fill(slab, CRect(0, 0, 3000, 1000), {u"text"});
    slab.ExtendEditDepth(500);
    EXPECT_EQ(slab.GetEditExtension(), 0) << "only while edited";
    slab.SetEditMode(TRUE);
    slab.ExtendEditDepth(500);
    // A request for 500 yields 1220, which is 720 twips, half an inch, more than was asked for.
    EXPECT_EQ(slab.GetEditExtension(), 1220);
    slab.ExtendEditDepth(400);
    EXPECT_EQ(slab.GetEditExtension(), 1220) << "not above: nothing";
    slab.ExtendEditDepth(0);
    EXPECT_EQ(slab.GetEditExtension(), 0);
    slab.SetEditMode(FALSE);
}

// A page of boxes, the twenty line styles and text boxes at the four turns,
// drawn at 100 %; PAGORA_PAGE_PPM=file writes it out to look at.
TEST_F(TextSlabDrawing, APageOfBoxesLinesAndTurnedTextBoxes)
{
    const int width = 8 * 96, height = 6 * 96;  // eight by six inches
    Canvas canvas(width, height);
    CBDrawDC dc(canvas.dc());
    dc.SetZoom(1.0);
    CBBoxSlab box;
    box.SetRect(CRect(360, 360, 3600, 2160));
    box.m_shadowOn = TRUE;
    box.m_frameWidths = g_LineStyles[10];
    box.SetFillColor(RGB(230, 240, 255));
    box.Draw(&dc);
    CBRectSlab rect;
    rect.SetRect(CRect(4000, 360, 7200, 2160));
    rect.SetColor(RGB(200, 0, 0));
    rect.m_frameWidths = g_LineStyles[16];
    rect.Draw(&dc);
    for (size_t style = 0; style < g_LineStyles.size(); ++style) {
        CBLine line;
        line.m_widths = g_LineStyles[style];
        // The styles fill two columns of ten rows, 300 twips apart. Style 13, for example, lands
        // in the right column at x = 3960 and y = 2700 + 3 * 300 = 3600.
        const LONG y = 2700 + LONG(style % 10) * 300, x = style < 10 ? 360 : 3960;
        line.SetEndPoints({x, y}, {x + 3240, y});
        line.Draw(&dc);
    }
    const std::vector<std::u16string> text = {u"Tell me, O Muse, of that ingenious hero who travelled far and wide",
                                              u"\u010Cetiri \u2014 20 \u20AC"};
    std::vector<std::unique_ptr<CBTextSlab>> slabs;
    for (int turns = 0; turns < 4; ++turns) {
        auto slab = std::make_unique<CBTextSlab>();
        // The boxes are 2400 square at steps of 2700, so turning them cannot make neighbours
        // overlap. The last one ends at 8460 + 2400 = 10860 twips, pixel 724 of 768.
        const LONG left = 360 + turns * 2700;
        Fill(*slab, CRect(left, 6000, left + 2400, 8400), text);
        scContUnit* second = nullptr;
        // The call delivers the first paragraph of the story, and GetNext then moves on to the
        // second, the one whose first six characters are underlined.
        SCColumnGetStream(slab->GetFrameColumn(), second);
        second = second->GetNext();
        scSpecEntryList underline;
        CBFontStyleAttr(-1, -1, 1).Apply(underline, fSpecs.GetStyleSpec(6));
        second->ApplyCharSpec(AsSpec(fSpecs.GetStyleSpec(6))->Derive(underline), 0, 6, true);
        slab->m_frameOn = TRUE;
        for (int i = 0; i < turns; ++i) slab->RotateLeft();
        // The frame flag was set directly, so the text rectangle has to be refitted here, and the
        // lines composed again after that to follow the narrower column.
        slab->RectChanged();
        ASSERT_EQ(SCColumnRecompose(slab->GetFrameColumn(), nullptr), 0);
        EXPECT_TRUE(slab->Draw(&dc));
        slabs.push_back(std::move(slab));
    }
    // every text box has ink inside its frame
    for (const auto& slab : slabs) {
        // The text rectangle lies well inside the frame, so frame pixels are not counted. Steps of
        // 15 twips visit one point per pixel.
        const CRect t = slab->GetTextRect();
        int inked = 0;
        for (LONG y = t.top; y < t.bottom; y += 15)
            for (LONG x = t.left; x < t.right; x += 15) inked += canvas.Inked(int(x / 15), int(y / 15));
        EXPECT_GT(inked, 20);
    }
    // Without the variable the test writes nothing. The file is opened in binary mode because a P6
    // image is a short text header followed by raw bytes, three to a pixel, row by row from the
    // top.
    if (const char* path = std::getenv("PAGORA_PAGE_PPM")) {
        std::FILE* out = std::fopen(path, "wb");
        ASSERT_NE(out, nullptr);
        std::fprintf(out, "P6\n%d %d\n255\n", width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const COLORREF c = canvas.Pixel(x, y);
                const unsigned char rgb[3] = {GetRValue(c), GetGValue(c), GetBValue(c)};
                std::fwrite(rgb, 1, 3, out);
            }
        std::fclose(out);
    }
}

// The engine's highlight of a selection in a text box, through the slab's
// own answer, inverted on a window of the test screen: a second pass
// restores every pixel.
TEST_F(TextSlabDrawing, TheEnginesHighlightInvertsOnAWindowAndASecondPassRestoresIt)
{
    WNDCLASS kind;
    kind.lpfnWndProc = DefWindowProc;
    kind.hInstance = GetModuleHandle(nullptr);
    kind.lpszClassName = "HighlightPage";
    RegisterClass(&kind);
    HWND window =
        CreateWindow("HighlightPage", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    wintest::PumpMessages();
    CBTextSlab slab;
    Fill(slab, CRect(0, 0, 4000, 2000), {u"Sing, goddess, the anger of Achilles"});
    slab.SetPageId(3);
    layout_testing::TestView view;
    // Page 3 is shown with its origin at (10, 20) in the window. The slab's page id and the
    // context's filter carry the same number, which ties the box to this page.
    view.fShownPages[3] = {10, 20};
    CBCaret caret;
    CBTextDrawContext h;
    h.view = &view;
    h.caret = &caret;
    h.pageFilter = 3;
    scSelection* selection = SCFlowSelection(slab.GetFrameColumn());
    selection->SetRange(slab.GetFrameColumn()->GetStream(), 0, 4);  // "Sing"
    // draws on the window through a DC of its own, as the text tool does
    auto onWindow = [&](const std::function<void(CDC&)>& draw) {
        CDC dc;
        dc.Attach(::GetDC(window));
        h.dc = &dc;
        draw(dc);
        h.dc = nullptr;
        ::ReleaseDC(window, dc.Detach());
    };
    onWindow([](CDC& dc) { dc.FillSolidRect(0, 0, 300, 200, RGB(250, 240, 200)); });
    auto pixels = [&] {
        std::vector<COLORREF> all;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x) all.push_back(wintest::WindowPixel(window, x, y));
        return all;
    };
    const std::vector<COLORREF> before = pixels();
    ASSERT_EQ(before[size_t(25 * 300 + 12)], RGB(250, 240, 200));
    // The callback given to the engine finds its view, DC and page through this shared pointer, so
    // it must be set before the redraw. It is cleared at the end because h is local to the test.
    SetHiliteContext(&h);
    // A failed ASSERT in here leaves the lambda and not the test, so the pixel checks below still
    // run.
    onWindow([&](CDC&) { ASSERT_EQ(SCSelectionRedraw(selection, HiliteProc), 0); });
    const std::vector<COLORREF> shown = pixels();
    int inverted = 0, elsewhere = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        // Subtracting from white inverts each channel without a borrow, as none exceeds 255. The
        // background (250, 240, 200) becomes (5, 15, 55).
        if (shown[i] == RGB(255, 255, 255) - before[i])
            ++inverted;
        else if (shown[i] != before[i])
            ++elsewhere;
    }
    EXPECT_GT(inverted, 1000) << "the word's band";
    EXPECT_EQ(elsewhere, 0);
    int left = 300, top = 200;
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i] != before[i]) left = std::min(left, int(i % 300)), top = std::min(top, int(i / 300));
    // This view maps one twip to one pixel, so the text's 22-twip inset counts in full and the
    // band starts at pixel 32. The top is checked as a lower bound because the band may begin
    // below the text's upper edge.
    EXPECT_EQ(left, 10 + 22) << "from the text's left on the page, moved by the page's origin";
    EXPECT_GE(top, 20 + 22);
    onWindow([&](CDC&) { ASSERT_EQ(SCSelectionRedraw(selection, HiliteProc), 0); });
    EXPECT_EQ(pixels(), before) << "a second pass restores every pixel";
    SetHiliteContext(nullptr);
    DestroyWindow(window);
    wintest::ResetWindowing();
}

// While edited, the parts objects above block are shaded with pattern 558
// and a turned box's footprint beyond the unturned one with pattern 557.
TEST_F(TextSlabDrawing, WhileEditedTheBlockedPartsAndTheTurnedFootprintAreShaded)
{
    // Counts pixels of the window text colour in an 8 by 8 square. For a pattern that repeats
    // every eight pixels the count is the same wherever the square starts, so the brush origin
    // does not matter.
    auto darkIn = [](const Canvas& canvas, int x0, int y0) {
        int dark = 0;
        for (int y = y0; y < y0 + 8; ++y)
            for (int x = x0; x < x0 + 8; ++x) dark += canvas.Pixel(x, y) == ::GetSysColor(COLOR_WINDOWTEXT);
        return dark;
    };
    {
        CBTextSlab slab;
        Fill(slab, CRect(0, 0, 2880, 2880), {u"x"});
        CBWrapOutline triangle;
        // Sides of 2000 twips are about 133 pixels. The square at (16, 16) lies well inside the
        // slanted side, where x + y is 133, and the one at (150, 150) lies well outside.
        triangle.points = {{0, 0}, {2000, 0}, {0, 2000}, {0, 0}};
        triangle.counts = {4};
        slab.SetTextWrap(1, 1, {&triangle});
        ASSERT_NE(slab.GetWrapArea(), nullptr);
        slab.SetEditMode(TRUE);
        Canvas canvas(200, 200);
        CBDrawDC dc(canvas.dc());
        dc.SetZoom(1.0);
        EXPECT_FALSE(slab.Draw(&dc)) << "the text tool draws the slab it edits";
        EXPECT_TRUE(slab.DrawText(&dc));
        EXPECT_EQ(darkIn(canvas, 16, 16), 16) << "two of every eight pixels of the blocked corner";
        EXPECT_EQ(darkIn(canvas, 150, 150), 0) << "open text area";
        slab.SetEditMode(FALSE);
    }
    CBTextSlab turned;
    Fill(turned, CRect(0, 0, 2880, 1440), {u"x"});
    turned.RotateLeft();  // now 1440 wide and 2880 high about the same centre
    turned.SetEditMode(TRUE);
    EXPECT_EQ(turned.GetRect(), CRect(0, 0, 2880, 1440)) << "edited unturned";
    Canvas canvas(200, 200);
    CBDrawDC dc(canvas.dc());
    dc.SetZoom(1.0);
    EXPECT_TRUE(turned.DrawText(&dc));
    // The turned box would cover pixels 48 to 144 across and -48 to 144 down, while the edited one
    // covers 0 to 192 by 0 to 96. This square is below the edited box and within the turned one;
    // the next, at x = 10, is outside both.
    EXPECT_EQ(darkIn(canvas, 80, 110), 16) << "below the edited box: the turned footprint";
    EXPECT_EQ(darkIn(canvas, 10, 110), 0) << "beyond the footprint";
    turned.SetEditMode(FALSE);
}

// The guide has to keep its width on the screen while the box scales. The slab gets no story, so
// the guide must also draw without a text column.
TEST_F(TextSlabDrawing, TheFrameGuideIsOnePixelOfLightGreyAtEveryZoom)
{
    for (double zoom : {0.25, 1.0, 4.0}) {
        SCOPED_TRACE(zoom);
        CBTextSlab slab;
        slab.SetRect(CRect(1440, 1440, 2880, 2880));
        const int size = int(96 * 3 * zoom);
        Canvas canvas(size, size);
        CBDrawDC dc(canvas.dc());
        dc.SetZoom(zoom);
        slab.DrawFrameGuide(&dc);
        // The canvas is three inches square with the box in its middle inch. At zoom 0.25 the
        // edges fall at pixels 24 and 48 and the middle at 36.
        const int edge = int(96 * zoom), far = int(192 * zoom), middle = int(144 * zoom);
        int grey = 0;
        // Four pixels across the edge are examined, 22 to 25 at zoom 0.25, which leaves room for
        // rounding to either side. Taking them in the middle column keeps the vertical sides out
        // of the count.
        for (int y = edge - 2; y <= edge + 1; ++y) grey += canvas.Pixel(middle, y) == RGB(200, 200, 200);
        EXPECT_GE(grey, 1) << "top edge";
        EXPECT_LE(grey, 2) << "one pixel, or two where the edge falls between";
        EXPECT_EQ(canvas.Pixel(middle, middle), RGB(255, 255, 255)) << "inside";
        int right = 0;
        for (int x = far - 2; x <= far + 1; ++x) right += canvas.Pixel(x, middle) == RGB(200, 200, 200);
        EXPECT_GE(right, 1) << "right edge";
    }
}

}  // namespace
