// The style popups: twelve owner-drawn items in four columns of three, their
// size, the picture each command shows (the box popup's last item 310), each
// line picture's and box picture's ink lying exactly on the bands of its
// entry of the style table, and an item drawn framed in the menu's colour,
// or the highlight's while selected, its picture's ground letting it show.

#include "pagora/app/StyleMenu.h"

#include "pagora/layout/LineStyles.h"
#include "pagora/layout/StylePictures.h"
#include "platform/win/Resources.h"
#include "platform/win/Windows.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kInk = RGB(0, 0, 0);

// A memory context over a 32-bit bitmap of width x height.
class Surface {
public:
    Surface(int width, int height)
    {
        dc_ = ::CreateCompatibleDC(nullptr);
        bitmap_ = ::CreateBitmap(width, height, 1, 32, nullptr);
        old_ = ::SelectObject(dc_, bitmap_);
    }
    explicit Surface(UINT picture)
    {
        dc_ = ::CreateCompatibleDC(nullptr);
        bitmap_ = ::LoadBitmap(::GetModuleHandle(nullptr), MAKEINTRESOURCE(picture));
        old_ = ::SelectObject(dc_, bitmap_);
    }
    ~Surface()
    {
        ::SelectObject(dc_, old_);
        ::DeleteObject(bitmap_);
        ::DeleteDC(dc_);
    }
    HDC dc() const { return dc_; }
    bool Loaded() const { return bitmap_ != nullptr; }
    COLORREF At(int x, int y) const { return ::GetPixel(dc_, x, y) & 0xFFFFFF; }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
};

class StyleMenuTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterStylePictures(); }
    void TearDown() override { ClearRegisteredResources(); }
};

TEST_F(StyleMenuTest, TwelveOwnerDrawnItemsInFourColumnsOfThree)
{
    for (auto [menu, first] :
         {std::pair{CBStyleMenu::BuildLineStyleMenu(), 32941u}, std::pair{CBStyleMenu::BuildBoxStyleMenu(), 32961u}}) {
        ASSERT_EQ(::GetMenuItemCount(menu), 12);
        const UINT order[12] = {0, 4, 8, 1, 5, 9, 2, 6, 10, 3, 7, 11};
        for (int i = 0; i < 12; ++i) {
            EXPECT_EQ(::GetMenuItemID(menu, i), first + order[i]) << i;
            const UINT state = ::GetMenuState(menu, UINT(i), MF_BYPOSITION);
            EXPECT_EQ((state & MF_MENUBARBREAK) != 0, i == 3 || i == 6 || i == 9) << i;
        }
        MEASUREITEMSTRUCT item;
        item.CtlType = ODT_MENU;
        item.itemID = first + 4;
        ASSERT_TRUE(CBStyleMenu::MeasureItem(item));
        EXPECT_EQ(item.itemWidth, 20u);
        EXPECT_EQ(item.itemHeight, 30u);
        ::DestroyMenu(menu);
    }
    EXPECT_EQ(CBStyleMenu::PictureOf(32941), 275u);
    EXPECT_EQ(CBStyleMenu::PictureOf(32952), 286u) << "the line popup's last item";
    EXPECT_EQ(CBStyleMenu::PictureOf(32971), 306u);
    EXPECT_EQ(CBStyleMenu::PictureOf(32972), 310u) << "the box popup's last item";
    EXPECT_EQ(CBStyleMenu::PictureOf(32953), 0u);
    MEASUREITEMSTRUCT other;
    other.CtlType = ODT_MENU;
    other.itemID = 100;
    EXPECT_FALSE(CBStyleMenu::MeasureItem(other));
}

// Down the middle column of a line picture, the ink is exactly the entry's
// bands, centred; across the middle row of a box picture, from its frame's
// outer edge inwards, the ink is exactly the bands too.
TEST_F(StyleMenuTest, EachPictureShowsTheBandsOfItsStyle)
{
    for (size_t n = 0; n < 12; ++n) {
        SCOPED_TRACE(n);
        Surface line(CBStyleMenu::PictureOf(32941 + UINT(n)));
        ASSERT_TRUE(line.Loaded());
        const CBStyleBands lineBands = StyleBands(g_LineStyles[n], 10);
        const int top = (25 - lineBands.total) / 2;
        for (int y = 0; y < 25; ++y) EXPECT_EQ(line.At(14, y) == kInk, lineBands.Covers(y - top)) << "line row " << y;
        Surface box(CBStyleMenu::PictureOf(32961 + UINT(n)));
        ASSERT_TRUE(box.Loaded());
        const CBStyleBands boxBands = StyleBands(g_LineStyles[n], 20);
        int edge = 0;
        while (edge < 28 && box.At(edge, 12) == box.At(0, 0)) ++edge;  // past the ground
        ASSERT_LT(edge, 14);
        for (int depth = 0; depth < 14 - edge; ++depth)
            EXPECT_EQ(box.At(edge + depth, 12) == kInk, boxBands.Covers(depth)) << "box depth " << depth;
    }
}

TEST_F(StyleMenuTest, AnItemIsFramedInTheMenusColourOrTheHighlightWhileSelected)
{
    for (UINT state : {UINT(0), UINT(ODS_SELECTED), UINT(ODS_SELECTED | ODS_CHECKED)}) {
        SCOPED_TRACE(state);
        Surface target(32, 30);
        DRAWITEMSTRUCT item;
        item.CtlType = ODT_MENU;
        item.itemID = 32941;  // a thin line
        item.itemState = state;
        item.hDC = target.dc();
        item.rcItem = {0, 0, 32, 30};
        ASSERT_TRUE(CBStyleMenu::DrawItem(item));
        const COLORREF fill = ::GetSysColor(state == ODS_SELECTED ? COLOR_HIGHLIGHT : COLOR_MENU) & 0xFFFFFF;
        EXPECT_EQ(target.At(3, 3), fill) << "the picture's ground lets the fill show";
        EXPECT_EQ(target.At(16, 2 + 12), kInk) << "the thin line across the picture's middle";
        // The frame: the item moved in by (32 - 28) / 2 - 1 and (30 - 25) / 2 - 1.
        const COLORREF topLeft = ::GetSysColor(state == ODS_SELECTED ? COLOR_3DDKSHADOW : COLOR_BTNSHADOW) & 0xFFFFFF;
        EXPECT_EQ(target.At(1, 10), topLeft);
        EXPECT_EQ(target.At(10, 1), topLeft);
    }
}

}  // namespace
