// The list view's icon view worked by a person (real Qt events): a click
// selects and focuses one item alone and the owner hears each state change
// and the click, a click beside the items clears the selection, a double
// click also says so, the arrow keys move the selection to the item that way
// and scroll it into view; the scroll bar comes with items below the client
// area and the range ends on whole pages. Image lists copy their pictures.

#include "platform/testing/RealInput.h"
#include "platform/win/WinTesting.h"
#include "platform/win/Windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Puts an icon-view list into an owner window, works it with simulated mouse and key input, and
// checks both what the owner was told and what the list answers when asked. OwnerProc turns
// notifications into lines of text in heard, and Next reads the selection and the focus back by
// message. Items sit on a fixed grid, two by two on a page of 200 pixels, so a fifth item starts a
// second page. Run has to follow an input before anything is compared. The last test needs no
// window and works on image lists alone.
constexpr int kList = 1005;
constexpr int kImage = 40;

// What the owner heard, one line each: "changed 2 +selected +focused", "click 2", "double 1".
std::vector<std::string> heard;

// Names only the bits that differ between the two states, "selected" before "focused". From no
// state to both gives " +selected +focused"; when neither differs the text is empty.
std::string StateText(UINT old, UINT now)
{
    std::string text;
    auto bit = [&](UINT flag, const char* name) {
        if ((old & flag) != (now & flag)) text += std::string(now & flag ? " +" : " -") + name;
    };
    bit(LVIS_SELECTED, "selected");
    bit(LVIS_FOCUSED, "focused");
    return text;
}

LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY) {
        // Every notification structure begins with an NMHDR, so the header can be read first, and
        // its code then tells which full structure lParam points to.
        const auto* head = reinterpret_cast<const NMHDR*>(lParam);
        EXPECT_EQ(head->idFrom, UINT_PTR(kList));
        EXPECT_EQ(wParam, WPARAM(kList));
        if (head->code == LVN_ITEMCHANGED) {
            const auto* nm = reinterpret_cast<const NMLISTVIEW*>(lParam);
            heard.push_back("changed " + std::to_string(nm->iItem) + StateText(nm->uOldState, nm->uNewState));
        } else if (head->code == NM_CLICK || head->code == NM_DBLCLK) {
            const auto* nm = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
            // The item is -1 when the click hit none, which is logged as "click -1".
            heard.push_back(std::string(head->code == NM_CLICK ? "click " : "double ") + std::to_string(nm->iItem));
        }
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

// A picture of one colour.
HBITMAP Swatch(COLORREF colour, int width = kImage)
{
    HDC screen = GetDC(nullptr);
    // Made from the screen's DC, because a fresh memory DC holds a monochrome bitmap and one
    // compatible with it would lose the colour.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, kImage);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    HBRUSH brush = CreateSolidBrush(colour);
    RECT all{0, 0, width, kImage};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    // The bitmap must be out of the DC before it is handed on: it cannot be selected into a second
    // DC while this one holds it.
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

class ListViewTest : public RealInputTest {
protected:
    void SetUp() override
    {
        RealInputTest::SetUp();
        owner = wintest::MakeTopLevelWindow(
            "ListOwner", OwnerProc, "Layouts", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, RECT{40, 40, 400, 340});
        ASSERT_NE(owner, nullptr);
        list = CreateWindow(WC_LISTVIEW,
                            "",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LVS_ICON | LVS_SINGLESEL,
                            10,
                            10,
                            300,
                            200,
                            owner,
                            reinterpret_cast<HMENU>(kList),
                            nullptr,
                            nullptr);
        ASSERT_NE(list, nullptr);
        images = ImageList_Create(kImage, kImage, ILC_COLOR24, 0, 1);
        // Five pictures for four items: the fifth is for the item that some tests add with
        // Insert(4).
        for (COLORREF c : {RGB(200, 0, 0), RGB(0, 160, 0), RGB(0, 0, 200), RGB(200, 200, 0), RGB(0, 200, 200)}) {
            HBITMAP b = Swatch(c);
            ImageList_Add(images, b, nullptr);
            DeleteObject(b);  // the list keeps its own copy
        }
        SendMessage(list, LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(images));
        // Four items, two by two on one page of the list's height.
        for (int i = 0; i < 4; ++i) Insert(i);
        SetActiveWindow(owner);
        // Clicks need a window that is really shown, so the setup stops here if it does not
        // appear.
        ASSERT_TRUE(realinput::WaitUntil([] { return realinput::WindowShown("Layouts"); }));
        realinput::Settle();
        // Forgets what the owner heard while the list was being filled and activated.
        heard.clear();
    }
    void TearDown() override
    {
        RealInputTest::TearDown();
        wintest::ResetWindowing();
        ImageList_Destroy(images);
    }
    // The index serves as item number and picture number and also decides the place on the grid.
    void Insert(int i)
    {
        const std::string text = "Layout " + std::to_string(i);
        LVITEM item;
        item.mask = LVIF_TEXT | LVIF_IMAGE;
        item.iItem = i;
        item.pszText = const_cast<char*>(text.c_str());
        item.iImage = i;
        SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
        // Item 3 is column 1, row 1, page 0, placed at (160, 105). Item 4 is column 0, row 0, page
        // 1, placed at (20, 210), below a client area 200 high.
        const int column = i % 2, row = (i / 2) % 2, page = i / 4;
        SendMessage(list, LVM_SETITEMPOSITION, WPARAM(i), MAKELPARAM(20 + column * 140, page * 200 + 10 + row * 95));
    }
    // Item i's icon centre in the owner's client area.
    POINT IconCentre(int i) const
    {
        // The left field is an input here: it says which part of the item is wanted, and the call
        // then overwrites the structure with the rectangle.
        RECT r{LVIR_ICON, 0, 0, 0};
        SendMessage(list, LVM_GETITEMRECT, WPARAM(i), reinterpret_cast<LPARAM>(&r));
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        MapWindowPoints(list, owner, &p, 1);
        return p;
    }
    // Starting from -1 searches from the first item on; the result is -1 when no item has the
    // state.
    int Next(UINT flags) const { return int(SendMessage(list, LVM_GETNEXTITEM, WPARAM(-1), LPARAM(flags))); }
    // Lets the simulated input take effect and then empties the Win32 queue, so that the
    // notifications are in heard by the time a test looks.
    void Run()
    {
        realinput::Settle();
        wintest::PumpMessages();
    }

    HWND owner = nullptr;
    HWND list = nullptr;
    HIMAGELIST images = nullptr;
};

using Heard = std::vector<std::string>;

TEST_F(ListViewTest, AClickSelectsAndFocusesOneItemAloneAndClickingBesideClearsTheSelection)
{
    const POINT second = IconCentre(1), fourth = IconCentre(3);
    realinput::ClickAt(second.x, second.y);
    Run();
    // Both states arrive in one notification, and it comes before the click, so an owner handling
    // the click already sees the new selection.
    EXPECT_EQ(heard, (Heard{"changed 1 +selected +focused", "click 1"}));
    EXPECT_EQ(GetFocus(), list);
    heard.clear();
    realinput::ClickAt(fourth.x, fourth.y);
    Run();
    // The old item loses its states before the new one gains them. Single selection makes this
    // happen without any call from the owner.
    EXPECT_EQ(heard, (Heard{"changed 1 -selected -focused", "changed 3 +selected +focused", "click 3"}));
    EXPECT_EQ(Next(LVNI_SELECTED), 3);
    EXPECT_EQ(Next(LVNI_FOCUSED), 3);
    heard.clear();
    // Items 1 and 3 share a column, so x averages to that column's centre. Columns are 140 apart,
    // so 68 to the left is nearly midway between the two columns, and y is halfway between the
    // rows.
    POINT between{(second.x + fourth.x) / 2 - 68, (second.y + fourth.y) / 2};  // left of both columns' pictures
    POINT inList = between;
    // The hit test wants list coordinates while the click uses the owner's, so a copy is
    // converted. Asserting -1 first makes sure that the click really goes beside the items.
    MapWindowPoints(owner, list, &inList, 1);
    LVHITTESTINFO hit;
    hit.pt = inList;
    ASSERT_EQ(SendMessage(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), -1) << "a point beside the items";
    realinput::ClickAt(between.x, between.y);
    Run();
    EXPECT_EQ(heard, (Heard{"changed 3 -selected", "click -1"}));
    EXPECT_EQ(Next(LVNI_SELECTED), -1);
    EXPECT_EQ(Next(LVNI_FOCUSED), 3) << "the focus stays";
}

TEST_F(ListViewTest, ADoubleClickOnAnItemSaysSoAfterSelectingIt)
{
    const POINT third = IconCentre(2);
    realinput::DoubleClickAt(third.x, third.y);
    Run();
    ASSERT_FALSE(heard.empty());
    // Only the first and the last line are fixed; what the owner hears between them is left open.
    EXPECT_EQ(heard.front(), "changed 2 +selected +focused");
    EXPECT_EQ(heard.back(), "double 2");
    EXPECT_EQ(Next(LVNI_SELECTED), 2);
}

TEST_F(ListViewTest, ArrowKeysMoveTheSelectionToTheItemThatWayAndScrollItIntoView)
{
    Insert(4);  // the second page
    const POINT first = IconCentre(0);
    realinput::ClickAt(first.x, first.y);
    Run();
    // The rows build on each other, each starting from the item the previous one reached: 0, 1, 3,
    // 2, 0. The second "Left" starts at the left edge and stays there. Reordering the rows changes
    // what they must expect.
    const struct {
        const char* keys;
        int selected;
    } cases[] = {{"Right", 1}, {"Down", 3}, {"Left", 2}, {"Up", 0}, {"Left", 0}, {"End", 4}, {"Home", 0}};
    for (const auto& c : cases) {
        realinput::Key(c.keys);
        Run();
        EXPECT_EQ(Next(LVNI_SELECTED), c.selected) << c.keys;
        EXPECT_EQ(Next(LVNI_FOCUSED), c.selected) << c.keys;
    }
    // "Home" left the selection on item 0, so down the left column it goes to 2 and then to 4 on
    // the second page.
    realinput::Key("Down Down");
    Run();
    EXPECT_EQ(Next(LVNI_SELECTED), 4);
    POINT origin{};
    SendMessage(list, LVM_GETORIGIN, 0, reinterpret_cast<LPARAM>(&origin));
    EXPECT_GT(origin.y, 0) << "scrolled to show the item on the second page";
    RECT r{LVIR_BOUNDS, 0, 0, 0};
    // The rectangle is in client coordinates and so already includes the scrolling. Lying between
    // 0 and the client's bottom means that the whole item can be seen from top to bottom.
    SendMessage(list, LVM_GETITEMRECT, 4, reinterpret_cast<LPARAM>(&r));
    RECT client{};
    GetClientRect(list, &client);
    EXPECT_GE(r.top, 0);
    EXPECT_LE(r.bottom, client.bottom);
}

TEST_F(ListViewTest, TheScrollBarComesWithItemsBelowAndTheRangeEndsOnWholePages)
{
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    // Fails only for a bar that could scroll, one whose page is smaller than the number of values
    // in the range. The style bit alone would not tell, since the list is created with WS_VSCROLL.
    EXPECT_FALSE(GetWindowLongPtr(list, GWL_STYLE) & WS_VSCROLL && GetScrollInfo(list, SB_VERT, &info) &&
                 int(info.nPage) <= info.nMax - info.nMin)
        << "four items fit";
    RECT before{};
    GetClientRect(list, &before);
    Insert(4);
    Run();
    RECT after{};
    GetClientRect(list, &after);
    EXPECT_EQ(after.right, before.right - GetSystemMetrics(SM_CXVSCROLL)) << "the bar takes its width";
    info.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(list, SB_VERT, &info));
    // nMax is inclusive, hence the + 1. With a page of 200 it is 399: the range is rounded up to
    // the end of the second page and does not stop at the bottom of the fifth item.
    EXPECT_EQ(info.nMax + 1, 2 * after.bottom) << "two whole pages";
    SendMessage(list, LVM_SCROLL, 0, after.bottom);
    POINT origin{};
    SendMessage(list, LVM_GETORIGIN, 0, reinterpret_cast<LPARAM>(&origin));
    EXPECT_EQ(origin.y, after.bottom) << "a page down shows the second page whole";
    // Already on the last page, so a request for five more pages must leave the origin where it
    // is.
    SendMessage(list, LVM_SCROLL, 0, 5 * after.bottom);
    SendMessage(list, LVM_GETORIGIN, 0, reinterpret_cast<LPARAM>(&origin));
    EXPECT_EQ(origin.y, after.bottom) << "no further than the last page";
    SendMessage(list, LVM_DELETEALLITEMS, 0, 0);
    SendMessage(list, LVM_GETORIGIN, 0, reinterpret_cast<LPARAM>(&origin));
    // With no items left there is nothing to scroll, so the origin goes back to the top.
    EXPECT_EQ(origin.y, 0);
    EXPECT_EQ(SendMessage(list, LVM_GETITEMCOUNT, 0, 0), 0);
}

TEST(ImageList, AddCopiesThePicturesAndAStripGivesOneImageEach)
{
    HIMAGELIST images = ImageList_Create(kImage, kImage, ILC_COLOR24, 0, 1);
    HBITMAP red = Swatch(RGB(255, 0, 0));
    // The result is the index of the first picture added, so 0 here and 1 for the strip.
    EXPECT_EQ(ImageList_Add(images, red, nullptr), 0);
    DeleteObject(red);
    // 120 pixels wide, cut into pictures of 40: three more, at indexes 1 to 3, which makes four in
    // all.
    HBITMAP strip = Swatch(RGB(0, 0, 255), 3 * kImage);
    EXPECT_EQ(ImageList_Add(images, strip, nullptr), 1);
    DeleteObject(strip);
    EXPECT_EQ(ImageList_GetImageCount(images), 4);
    int cx = 0, cy = 0;
    EXPECT_TRUE(ImageList_GetIconSize(images, &cx, &cy));
    EXPECT_EQ(cx, kImage);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Room for two pictures side by side, so the first and the last image can be drawn and then
    // compared in one bitmap.
    HBITMAP target = CreateCompatibleBitmap(screen, 2 * kImage, kImage);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, target);
    EXPECT_TRUE(ImageList_Draw(images, 0, dc, 0, 0, ILD_NORMAL));
    EXPECT_TRUE(ImageList_Draw(images, 3, dc, kImage, 0, ILD_NORMAL));
    // Index 4 is one past the last image, so nothing is drawn and the red at the left stays for
    // the pixel check.
    EXPECT_FALSE(ImageList_Draw(images, 4, dc, 0, 0, ILD_NORMAL));
    EXPECT_EQ(GetPixel(dc, 5, 5), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, kImage + 5, 5), RGB(0, 0, 255));
    // Takes the bitmap out of the DC first, as a bitmap still selected into one cannot be deleted.
    SelectObject(dc, old);
    DeleteObject(target);
    DeleteDC(dc);
    EXPECT_TRUE(ImageList_Destroy(images));
    EXPECT_EQ(ImageList_Add(nullptr, nullptr, nullptr), -1);
}

}  // namespace
