// Insert Symbol used as a person would: the grid's cells by its size (300 x
// 150 gives 18 x 10 with margins of 6 and 5), Insert at once only beeping, a
// click on the cell of "&" choosing 38 with the cell highlighted and the
// preview showing it, a click between cells choosing nothing, a double
// click ending the dialog with its cell's code, and Cancel.

#include "pagora/dialogs/InsertSymbolDlg.h"
#include "platform/testing/RealInput.h"
#include "platform/win/WinTesting.h"
#include "platform/win/Windows.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(InsertSymbolGeometry, CellsMarginsAndThePointsBetweenThem)
{
    const CBSymbolGridGeometry g(CSize(300, 150));
    EXPECT_EQ(g.cellWidth, 18);
    EXPECT_EQ(g.cellHeight, 10);
    EXPECT_EQ(g.left, 6);
    EXPECT_EQ(g.top, 5);
    EXPECT_EQ(g.CellRect(0), CRect(7, 6, 22, 13));
    struct Case {
        CPoint at;
        int code;
    } cases[] = {
        {{10, 8}, 32},   // inside the first cell
        {{3, 8}, 0},     // the left margin
        {{10, 2}, 0},    // the top margin
        {{6, 8}, 0},     // the first cell's edge
        {{23, 8}, 0},    // between the first two cells
        {{25, 8}, 33},   // the second cell
        {{10, 17}, 48},  // the second row
        {{6 + 15 * 18 + 5, 5 + 13 * 10 + 4}, 255},
        {{296, 8}, 0},   // beyond the last column
        {{10, 147}, 0},  // below the last row
    };
    for (const Case& c : cases) EXPECT_EQ(g.CodeAt(c.at), c.code) << c.at.x << "," << c.at.y;
    // A grid of another size centres its cells the same way.
    const CBSymbolGridGeometry odd(CSize(333, 160));
    EXPECT_EQ(odd.cellWidth, 20);
    EXPECT_EQ(odd.cellHeight, 11);
    EXPECT_EQ(odd.left, 6);
    EXPECT_EQ(odd.top, 3);
}

void Serve()
{
    realinput::Settle();
    wintest::PumpMessages();
}

class InsertSymbolDlgTest : public RealInputTest {
protected:
    void SetUp() override
    {
        RealInputTest::SetUp();
        RegisterInsertSymbolDialog();
    }
    INT_PTR Run(std::function<void()> step)
    {
        realinput::When("Insert Symbol", [step] {
            Serve();
            step();
        });
        return dialog.DoModal();
    }
    // A point of the grid in the dialog's client area.
    CPoint InDialog(CPoint onGrid)
    {
        POINT p = onGrid;
        ::MapWindowPoints(dialog.grid.m_hWnd, dialog.m_hWnd, &p, 1);
        return p;
    }
    CPoint CellCentre(int code) { return InDialog(dialog.Geometry().CellRect(code - kFirstSymbol).CenterPoint()); }
    COLORREF GridPixel(CPoint p) { return wintest::WindowPixel(dialog.grid.m_hWnd, p.x, p.y); }

    CBInsertSymbolDlg dialog;
};

TEST_F(InsertSymbolDlgTest, InsertAtOnceBeepsAndAClickOnTheAmpersandChoosesIt)
{
    size_t beepsAtOnce = 0;
    int afterMargin = -1, afterAmpersand = -1;
    COLORREF highlighted = 0, plain = 0;
    bool previewInk = false;
    const INT_PTR result = Run([&] {
        CRect grid;
        dialog.grid.GetClientRect(&grid);
        EXPECT_EQ(dialog.Geometry().cellWidth, grid.Width() / 16);
        wintest::ClearRecords();
        realinput::Click("Insert");
        Serve();
        beepsAtOnce = wintest::Beeps().size();
        const CPoint margin = InDialog(CPoint(dialog.Geometry().left / 2, dialog.Geometry().top + 3));
        realinput::ClickAt(margin.x, margin.y);
        Serve();
        afterMargin = dialog.selected;
        const CPoint ampersand = CellCentre('&');
        realinput::ClickAt(ampersand.x, ampersand.y);
        Serve();
        afterAmpersand = dialog.selected;
        const CRect cell = dialog.Geometry().CellRect('&' - kFirstSymbol);
        highlighted = GridPixel(CPoint(cell.left + 1, cell.top + 1));
        const CRect other = dialog.Geometry().CellRect('A' - kFirstSymbol);
        plain = GridPixel(CPoint(other.left + 1, other.top + 1));
        CRect box;
        dialog.preview.GetClientRect(&box);
        for (int y = box.top + 2; y < box.bottom - 2 && !previewInk; ++y)
            for (int x = box.left + 2; x < box.right - 2 && !previewInk; ++x)
                previewInk = wintest::WindowPixel(dialog.preview.m_hWnd, x, y) != RGB(255, 255, 255);
        realinput::Click("Insert");
    });
    EXPECT_EQ(beepsAtOnce, 1u) << "Insert with nothing chosen only beeps";
    EXPECT_EQ(afterMargin, 0) << "a click between the cells chooses nothing";
    EXPECT_EQ(afterAmpersand, 38);
    EXPECT_EQ(highlighted, ::GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(plain, ::GetSysColor(COLOR_BTNFACE));
    EXPECT_TRUE(previewInk) << "the preview shows the chosen sign";
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.selected, 38);
}

TEST_F(InsertSymbolDlgTest, ADoubleClickInsertsItsCellAndCancelNothing)
{
    const INT_PTR result = Run([&] {
        const CPoint at = CellCentre(200);
        realinput::DoubleClickAt(at.x, at.y);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.selected, 200);
    CBInsertSymbolDlg second;
    realinput::When("Insert Symbol", [] {
        Serve();
        realinput::Click("Cancel");
    });
    EXPECT_EQ(second.DoModal(), IDCANCEL);
}

}  // namespace
