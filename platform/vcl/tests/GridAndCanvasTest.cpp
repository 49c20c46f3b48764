// Tests of the string grid's keys and editing, and of drawing on a canvas.
#include <gtest/gtest.h>

#include "platform/base/Errors.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/VclTesting.h"

namespace {

// Checks TStringGrid through simulated keys and TCanvas through pixels read back from a memory
// bitmap. GridTest shows a form whose grid of three columns and four rows has the focus, so keys
// pressed without naming a control reach the grid. CanvasTest adds nothing to its base, because
// its one test makes and releases its own device context.
class GridTest : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        grid = new TStringGrid(&form);
        grid->SetParent(&form);
        grid->SetColCount(3);
        grid->SetRowCount(4);
        grid->SetCell(1, 0, "Konto");
        grid->SetCell(2, 0, "Iznos");
        form.Show();
        grid->SetFocus();
    }
    TForm form{nullptr};
    TStringGrid* grid = nullptr;
};

TEST_F(GridTest, KeysMoveTheCurrentCellInsideTheMovableCells)
{
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->Row(), 1);
    vcltest::PressKey(VK_LEFT);  // the fixed column cannot be entered
    EXPECT_EQ(grid->Col(), 1);
    // Columns run from 0 to 2, so the first Right goes from 1 to 2 and the second has nowhere to
    // go.
    vcltest::PressKey(VK_RIGHT);
    vcltest::PressKey(VK_RIGHT);  // the last column stops it
    vcltest::PressKey(VK_DOWN);
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), 2);
    // Row 3 exists in this grid, so only the handler's refusal holds the row at 2.
    grid->OnSelectCell = [](TObject*, int, int row, bool& canSelect) { canSelect = row != 3; };
    vcltest::PressKey(VK_DOWN);
    EXPECT_EQ(grid->Row(), 2);
}

TEST_F(GridTest, EditingTypesIntoTheCurrentCellOnlyWhenAllowed)
{
    vcltest::TypeText("12");
    EXPECT_EQ(grid->Cells(1, 1), "");
    grid->Options |= goEditing;
    std::string lastEdit;
    grid->OnSetEditText = [&](TObject*, int, int, const std::string& value) { lastEdit = value; };
    // The backspace must remove the whole "č", which is two bytes in UTF-8. The handler gets the
    // cell's full text, not the single character.
    vcltest::TypeText("1200č\b");
    EXPECT_EQ(grid->Cells(1, 1), "1200");
    EXPECT_EQ(lastEdit, "1200");
    EXPECT_EQ(grid->Rows(0), (std::vector<std::string>{"", "Konto", "Iznos"}));
    EXPECT_THROW(grid->Cells(3, 0), ERangeError);
    grid->SetRowCount(2);  // shrinking keeps the current cell inside
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Cols(1), (std::vector<std::string>{"Konto", "1200"}));
}

TEST_F(GridTest, TabLeavesTheGridUnlessItTakesTabs)
{
    auto* after = new TEdit(&form);
    after->SetParent(&form);
    vcltest::PressKey(VK_TAB);
    EXPECT_EQ(form.ActiveControl(), after);
    grid->SetFocus();
    grid->Options |= goTabs;
    // From column 1, row 1 the first Tab goes to column 2; the second wraps to row 2 and skips the
    // fixed column 0.
    vcltest::PressKey(VK_TAB);
    vcltest::PressKey(VK_TAB);  // past the row's end to the next row
    EXPECT_EQ(form.ActiveControl(), grid);
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->Row(), 2);
}

class CanvasTest : public OffscreenTest {};

TEST_F(CanvasTest, DrawsWithItsPenBrushAndFontOnADeviceContext)
{
    HDC dc = CreateCompatibleDC(nullptr);
    // A new memory context holds only a one-pixel monochrome bitmap, so a colour bitmap must be
    // selected before drawing.
    HBITMAP bitmap = CreateBitmap(60, 40, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    TCanvas canvas(dc);
    canvas.Brush.Color = clWhite;
    canvas.FillRect(Rect(0, 0, 60, 40));
    canvas.Brush.Color = clRed;
    canvas.Pen.Color = clBlue;
    canvas.Rectangle(10, 10, 30, 30);
    // The mask leaves the 24 colour bits, dropping the top byte of the pixel.
    EXPECT_EQ(canvas.Pixel(20, 20) & 0xFFFFFF, clRed);
    EXPECT_EQ(canvas.Pixel(10, 20) & 0xFFFFFF, clBlue);
    EXPECT_EQ(canvas.Pixel(50, 5) & 0xFFFFFF, clWhite);
    canvas.Font.Size = 10;
    const int narrow = canvas.TextWidth("ii");
    EXPECT_GT(canvas.TextWidth("WWWW"), narrow);
    EXPECT_GT(canvas.TextHeight("Ž"), 0);
    // The old bitmap goes back first, since GDI does not delete one that is still selected.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

}  // namespace
