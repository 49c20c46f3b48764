// The Color Palette used as a person would, with the real mouse and keys:
// its size and picture by pixels (the six recent colours, the grid of the
// program palette, the current colour framed twice, "Clear" only when
// asked), the swatch under the mouse, a release choosing a cell, a release
// outside every cell leaving it open, Escape as Cancel, and the recent
// colours after grid colours are chosen.

#include "pagora/art/Palettes.h"
#include "pagora/dialogs/ColorPaletteDlg.h"
#include "platform/testing/RealInput.h"
#include "platform/win/WinTesting.h"
#include "platform/win/Windows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {

// Drops the high byte, where PALETTERGB keeps its palette flag: 0x02316BDE becomes 0x00316BDE,
// which can be compared with a pixel read from the window or with a TableColour.
COLORREF Plain(COLORREF colour)
{
    return colour & 0xFFFFFF;
}

// The table entry as a plain RGB whose high byte is zero, so it equals a pixel directly. The index
// is not checked and must stay below kProgramColourCount.
COLORREF TableColour(int index)
{
    const PALETTEENTRY& e = ProgramColourTable()[index];
    return RGB(e.peRed, e.peGreen, e.peBlue);
}

CPoint Centre(const CRect& r)
{
    return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// What the input sent, served: Qt's events and the windows' queue.
void Serve()
{
    realinput::Settle();
    wintest::PumpMessages();
}

// The unweighted sum of the three channels, 0 for black to 765 for white. It is enough to tell a
// dark edge from a light one or letters from their ground.
int Brightness(COLORREF c)
{
    return GetRValue(c) + GetGValue(c) + GetBValue(c);
}

// Each test queues its mouse and key steps first and then enters DoModal, whose loop lets them
// run. Cell rectangles from the dialog's static functions serve both as places to click and as
// places to read pixels, so no layout is repeated here.
class ColorPaletteDlgTest : public RealInputTest {
protected:
    void SetUp() override
    {
        RealInputTest::SetUp();
        InitPalettes();
        RegisterColorPalette();
        // The recent colours outlive a dialog, so without this a colour chosen in one test would
        // shift the row the next one expects.
        ResetRecentPaletteColors();
    }
    void TearDown() override
    {
        DestroyPalettes();
        RealInputTest::TearDown();
    }
    COLORREF Pixel(CPoint p) const { return wintest::WindowPixel(dialog_.m_hWnd, p.x, p.y); }
    // Runs the dialog; `step` runs once it shows.
    INT_PTR Run(std::function<void()> step, const char* title = "Color Palette")
    {
        // Queued before DoModal, which does not return until the dialog closes. The title has to
        // be the caption the dialog will show, so a test that sets dialog_.title passes the same
        // text here.
        realinput::When(title, [step] {
            // Pending messages are handled first, so that the step reads pixels and sends input to
            // a dialog that has caught up.
            Serve();
            step();
        });
        // The step itself has to end the dialog, by Escape or by choosing a cell, or this call
        // does not return.
        return dialog_.DoModal();
    }
    // Chooses a cell with a click of the real mouse; the dialog's answer.
    INT_PTR ClickCell(const CRect& cell)
    {
        const CPoint p = Centre(cell);
        return Run([p] { realinput::ClickAt(p.x, p.y); });
    }

    // One object serves every Run of a test, so showClear, chosenColor and the like carry over
    // from one run to the next.
    CBColorPaletteDlg dialog_;
};

TEST_F(ColorPaletteDlgTest, ItShowsTheRecentColoursAndTheProgramPaletteWithTheCurrentColourFramedTwice)
{
    constexpr int current = 35;
    const COLORREF currentColour = PALETTERGB(0xDE, 0x6B, 0x31);
    // The frame checks below rest on entry 35 being this colour; if the program palette changes,
    // the test stops here instead of failing on pixels.
    ASSERT_EQ(TableColour(current), Plain(currentColour));
    dialog_.currentColor = currentColour;
    dialog_.title = "Color Object";
    const INT_PTR result = Run(
        [&] {
            EXPECT_EQ(realinput::ActiveWindowTitle(), "Color Object");
            RECT client{};
            ::GetClientRect(dialog_.m_hWnd, &client);
            EXPECT_EQ(client.right - client.left, kColorPaletteWidth);
            EXPECT_EQ(client.bottom - client.top, kColorPaletteHeight);
            // The row that ResetRecentPaletteColors leaves, in order from place 0.
            const COLORREF start[] = {
                RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 0), RGB(0, 255, 255), RGB(255, 0, 255)};
            for (int k = 0; k < 6; ++k)
                EXPECT_EQ(Pixel(Centre(CBColorPaletteDlg::RecentCellRect(k))), start[k]) << "recent colour " << k;
            for (int i = 0; i < kProgramColourCount; ++i) {
                const CRect cell = CBColorPaletteDlg::GridCellRect(i);
                // Five pixels in from the corner lies clear of the sunken edge, which is drawn on
                // the cell's outermost pixels.
                ASSERT_EQ(Pixel(CPoint(cell.left + 5, cell.top + 5)), TableColour(i)) << "grid cell " << i;
            }
            const CRect marked = CBColorPaletteDlg::GridCellRect(current);
            const COLORREF caption = ::GetSysColor(COLOR_ACTIVECAPTION);
            // Both frames lie outside the cell, at one and two pixels from its left side, so the
            // cell's own area keeps its full colour.
            EXPECT_EQ(Pixel(CPoint(marked.left - 1, marked.top + 5)), caption) << "the inner frame";
            EXPECT_EQ(Pixel(CPoint(marked.left - 2, marked.top + 5)), caption) << "the outer frame";
            EXPECT_EQ(Pixel(CPoint(marked.left, marked.top + 5)), TableColour(current)) << "no edge on the marked cell";
            // Entry 37 is not the current colour, so it keeps the sunken edge that the marked cell
            // lacks. CRect's right side is exclusive, hence right - 1 for the last pixel.
            const CRect plain = CBColorPaletteDlg::GridCellRect(current + 2);
            const COLORREF dark = Pixel(CPoint(plain.left, plain.top + 5)),
                           light = Pixel(CPoint(plain.right - 1, plain.top + 5));
            EXPECT_LT(Brightness(dark), Brightness(light)) << "every other cell sunken: dark left, light right";
            EXPECT_EQ(Pixel(Centre(CBColorPaletteDlg::ClearCellRect())), ::GetSysColor(COLOR_3DFACE)) << "no Clear";
            realinput::Key("Escape");
        },
        "Color Object");
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(ColorPaletteDlgTest, TheCellUnderTheMouseShowsASwatchTowardsTheInsideOfTheGrid)
{
    struct Case {
        int cell;
        CPoint inside;  // a pixel of the swatch
    } cases[] = {{35, {75, 80}}, {222, {147, 150}}, {kRecentCellBase + 1, {60, 40}}};
    for (const Case& c : cases) {
        const CRect swatch = CBColorPaletteDlg::SwatchRect(c.cell);
        // Checked before the dialog runs: a sample point outside the swatch would make the pixel
        // comparison below meaningless.
        ASSERT_TRUE(swatch.PtInRect(c.inside)) << c.cell;
    }
    const INT_PTR result = Run([&] {
        const COLORREF before = Pixel(cases[0].inside);
        // The button goes down beside the cells and stays down while the mouse passes over them,
        // so no release chooses a cell on the way.
        realinput::PressAt(2, 212);  // beside every cell
        Serve();
        for (const Case& c : cases) {
            // Recent cells share one numbering with the grid, from kRecentCellBase up:
            // kRecentCellBase + 1 is the recent cell at place 1.
            const CPoint p =
                Centre(c.cell >= kRecentCellBase ? CBColorPaletteDlg::RecentCellRect(c.cell - kRecentCellBase)
                                                 : CBColorPaletteDlg::GridCellRect(c.cell));
            realinput::MoveHeldTo(p.x, p.y);
            Serve();
            EXPECT_EQ(dialog_.hotCell, c.cell);
            // CellColor may carry the palette flag, which a pixel does not, so it is stripped
            // first.
            EXPECT_EQ(Pixel(c.inside), Plain(dialog_.CellColor(c.cell))) << "the swatch of " << c.cell;
            const CRect swatch = CBColorPaletteDlg::SwatchRect(c.cell);
            EXPECT_EQ(Pixel(CPoint(swatch.left, c.inside.y)), RGB(255, 255, 255)) << "its white outline";
        }
        realinput::MoveHeldTo(2, 212);
        Serve();
        EXPECT_EQ(dialog_.hotCell, kNoCell);
        // The same pixel as before the swatch appeared, so what the swatch covered has been drawn
        // again.
        EXPECT_EQ(Pixel(cases[0].inside), before) << "the swatch goes with the mouse";
        realinput::ReleaseAt(2, 212);
        Serve();
        EXPECT_TRUE(::IsWindowVisible(dialog_.m_hWnd)) << "a release beside every cell leaves it open";
        realinput::Key("Escape");
    });
    EXPECT_EQ(result, IDCANCEL);
    // All bits set cannot be mistaken for a colour: RGB leaves the high byte 0 and PALETTERGB
    // makes it 2.
    EXPECT_EQ(dialog_.chosenColor, COLORREF(-1)) << "nothing chosen";
}

TEST_F(ColorPaletteDlgTest, ClearIsShownOnlyWhenAskedAndChoosesNoColour)
{
    const CPoint clear = Centre(CBColorPaletteDlg::ClearCellRect());
    // First run, showClear not set: a whole click on the cell's place has to leave the dialog
    // open.
    INT_PTR result = Run([&] {
        realinput::ClickAt(clear.x, clear.y);
        Serve();
        EXPECT_TRUE(::IsWindowVisible(dialog_.m_hWnd)) << "no Clear cell to release on";
        realinput::Key("Escape");
    });
    EXPECT_EQ(result, IDCANCEL);

    dialog_.showClear = TRUE;
    // Black is put in so that the COLORREF(-1) expected at the end must have been written by this
    // run, not left from the one before.
    dialog_.chosenColor = 0;
    result = Run([&] {
        EXPECT_EQ(Pixel(CPoint(CBColorPaletteDlg::ClearCellRect().left + 3, clear.y)), RGB(255, 255, 255));
        bool lettered = false;
        // Looks for one dark pixel in a 24 by 13 area around the middle, its channels averaging
        // below 100. This does not depend on how the font draws each letter.
        for (int x = clear.x - 12; x < clear.x + 12; ++x)
            for (int y = 4; y < 17; ++y)
                if (Brightness(Pixel(CPoint(x, y))) < 3 * 100) lettered = true;
        EXPECT_TRUE(lettered) << "\"Clear\" written in dark letters";
        if (const char* out = std::getenv("PAGORA_PALETTE_PNG")) wintest::SaveWindowImage(dialog_.m_hWnd, out);
        realinput::PressAt(clear.x, clear.y);
        realinput::MoveHeldTo(clear.x + 1, clear.y);
        Serve();
        // Read while the button is still down, because the release ends the dialog.
        EXPECT_EQ(dialog_.hotCell, kClearCell);
        const CRect r = CBColorPaletteDlg::ClearCellRect();
        EXPECT_EQ(Pixel(CPoint(r.left, clear.y)), RGB(0, 0, 0)) << "framed in black";
        EXPECT_EQ(Pixel(CPoint(r.left - 1, clear.y)), RGB(0, 0, 0)) << "twice";
        realinput::ReleaseAt(clear.x + 1, clear.y);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog_.chosenColor, COLORREF(-1));
    EXPECT_EQ(RecentPaletteColors()[0], RGB(255, 0, 0)) << "Clear is no recent colour";
}

TEST_F(ColorPaletteDlgTest, GridColoursComeBackPaletteRelativeAndJoinTheRecentColoursNewestFirst)
{
    // The grid's pure red (entry 249) is not the plain red of the start.
    ASSERT_EQ(ClickCell(CBColorPaletteDlg::GridCellRect(249)), IDOK);
    // PALETTERGB(255, 0, 0) is 0x020000FF and RGB(255, 0, 0) is 0x000000FF: the same red on screen
    // but two values, so both can stand in the recent list.
    EXPECT_EQ(dialog_.chosenColor, PALETTERGB(255, 0, 0));
    EXPECT_EQ(RecentPaletteColors()[0], PALETTERGB(255, 0, 0));
    EXPECT_EQ(RecentPaletteColors()[1], RGB(255, 0, 0)) << "the plain red moved down one place";

    ASSERT_EQ(ClickCell(CBColorPaletteDlg::GridCellRect(249)), IDOK);
    EXPECT_EQ(RecentPaletteColors()[1], RGB(255, 0, 0)) << "chosen twice, kept once";

    ResetRecentPaletteColors();
    // Seven choices for six places, so the first one, 16, has to drop out.
    const int cells[] = {16, 17, 18, 19, 20, 21, 22};
    for (int cell : cells) ASSERT_EQ(ClickCell(CBColorPaletteDlg::GridCellRect(cell)), IDOK) << cell;
    for (int k = 0; k < 6; ++k) {
        // Newest first: place 0 holds cells[6], which is 22, and place 5 holds cells[1], which is
        // 17. The 0x2000000 is the flag PALETTERGB adds.
        const int cell = cells[6 - k];
        EXPECT_EQ(RecentPaletteColors()[size_t(k)], TableColour(cell) | 0x2000000) << "place " << k;
    }

    ASSERT_EQ(ClickCell(CBColorPaletteDlg::RecentCellRect(5)), IDOK);
    EXPECT_EQ(dialog_.chosenColor, TableColour(17) | 0x2000000) << "a recent colour as stored";
    EXPECT_EQ(RecentPaletteColors()[5], TableColour(17) | 0x2000000) << "and it stays where it was";
}

}  // namespace
