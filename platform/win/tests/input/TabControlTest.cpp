// The tab control worked by a person (real Qt events) in a dialog whose page
// is a child dialog: a click on a tab, Left and Right on the focused control,
// Ctrl+Tab and Ctrl+Shift+Tab from inside the page, each first asking the
// dialog, which may keep the current tab (and its page); how it looks then,
// focused and disabled. Its messages:
// items inserted and deleted around the selection, the display area and back.

#include "platform/testing/RealInput.h"
#include "platform/win/WinTesting.h"
#include "platform/win/Windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Opens a modal dialog and reads what its tab control did, then tests the control's messages on
// windows made without a dialog. The fixture registers the two templates; TabsDialogProc fills the
// tabs, answers their notifications and calls ShowPage to swap the child page. The globals below
// link that callback to the tests: refuse is set and heard cleared before the dialog opens.
// DialogBoxParam blocks, so the steps given to realinput::When act and read while it runs, and the
// last one must press Escape to end it.
constexpr int kTabs = 1039, kPageName = 300, kPageEdit = 301;
const char* const kNames[] = {"Font", "Paragraph", "Margins"};

// Both handles are set while the dialog runs. The page is a child of the dialog and is destroyed
// with it, so after DialogBoxParam returns neither names a live window.
HWND tabsDialog = nullptr;
HWND page = nullptr;
bool refuse = false;
std::vector<std::string> heard;  // "changing 0", "change 1": the code and the selection then

// Leaves the focus where it is when it comes.
INT_PTR CALLBACK PageProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

// The page of tab `index` in place of the one shown, at the display area's
// corner as the program's dialogs place theirs; it does not take the focus.
void ShowPage(HWND dialog, int index)
{
    HWND tabs = GetDlgItem(dialog, kTabs);
    if (page) DestroyWindow(page);
    RECT area{0, 0, 0, 0};
    // TRUE asks for the window rectangle around a given display area. For an empty area at 0,0 the
    // left and top come back negative, as the distances from the display area to the control's
    // edges: with -4 and -24, the corner below lies 4 pixels right of and 24 below the control's
    // top left.
    SendMessage(tabs, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&area));
    RECT window;
    GetWindowRect(tabs, &window);
    POINT corner{window.left - area.left, window.top - area.top};
    ScreenToClient(dialog, &corner);
    page = CreateDialogParam(GetModuleHandle(nullptr), "TAB_PAGE", dialog, PageProc, 0);
    SetDlgItemText(page, kPageName, kNames[index]);
    SetWindowPos(page, HWND_TOP, corner.x, corner.y, 0, 0, SWP_NOSIZE);
    ShowWindow(page, SW_SHOW);
}

INT_PTR CALLBACK TabsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND tabs = GetDlgItem(dialog, kTabs);
    if (message == WM_INITDIALOG) {
        tabsDialog = dialog;
        // The handle left from the previous dialog died with it; without this reset ShowPage would
        // pass it to DestroyWindow.
        page = nullptr;
        for (int i = 0; i < 3; ++i) {
            TCITEM item;
            item.mask = TCIF_TEXT;
            item.pszText = const_cast<LPSTR>(kNames[i]);
            SendMessage(tabs, TCM_INSERTITEM, WPARAM(i), reinterpret_cast<LPARAM>(&item));
        }
        ShowPage(dialog, 0);
        // The edit gets the focus so that Ctrl+Tab starts inside the page; returning TRUE would
        // let the dialog manager move it to the first control with a tab stop.
        SetFocus(GetDlgItem(page, kPageEdit));
        return FALSE;
    }
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->idFrom == kTabs) {
        const UINT code = reinterpret_cast<NMHDR*>(lParam)->code;
        // Read as the notification comes: at TCN_SELCHANGING the old tab is still selected, at
        // TCN_SELCHANGE the new one is. A click from tab 0 to tab 1 is therefore heard as
        // "changing 0", "change 1".
        const int at = int(SendMessage(tabs, TCM_GETCURSEL, 0, 0));
        if (code == TCN_SELCHANGING) {
            heard.push_back("changing " + std::to_string(at));
            // The return value says only that the message was handled; the answer itself goes in
            // DWLP_MSGRESULT. Nonzero there refuses the change, and no TCN_SELCHANGE follows, so
            // ShowPage is not called and the page stays too.
            SetWindowLongPtr(dialog, DWLP_MSGRESULT, refuse ? 1 : 0);
            return TRUE;
        }
        if (code == TCN_SELCHANGE) {
            heard.push_back("change " + std::to_string(at));
            ShowPage(dialog, at);
            return TRUE;
        }
    }
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

class TabControlTest : public RealInputTest {
protected:
    void SetUp() override
    {
        RealInputTest::SetUp();
        DialogTemplate t{.caption = "Tabs", .x = 10, .y = 10, .cx = 220, .cy = 130};
        t.controls = {
            Control("", kTabs, WC_TABCONTROL, WS_TABSTOP, 6, 6, 208, 100),
            DefPushButton("OK", IDOK, 170, 110, 44, 14),
        };
        RegisterDialog("TAB_DIALOG", t);
        DialogTemplate p{.x = 0, .y = 0, .cx = 150, .cy = 50, .style = WS_CHILD | DS_CONTROL};
        p.controls = {
            Control("Font", kPageName, "static", 0, 4, 4, 100, 10),
            EditText(kPageEdit, 4, 20, 80, 12),
        };
        RegisterDialog("TAB_PAGE", p);
        heard.clear();
        refuse = false;
    }
    void TearDown() override
    {
        RealInputTest::TearDown();
        wintest::ResetWindowing();
    }
};

// A click on the middle of tab `index`.
void ClickTab(int index)
{
    HWND tabs = GetDlgItem(tabsDialog, kTabs);
    RECT r;
    ASSERT_TRUE(SendMessage(tabs, TCM_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&r)));
    POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    MapWindowPoints(tabs, tabsDialog, &middle, 1);
    realinput::ClickAt(middle.x, middle.y);
}

std::string PageName()
{
    char text[32] = {};
    GetDlgItemText(page, kPageName, text, sizeof text);
    return text;
}

TEST_F(TabControlTest, APersonsChangeIsAskedForThenToldAndARefusalKeepsTabAndPage)
{
    struct Case {
        const char* rule;
        bool refused;
        std::function<void()> act;
        int tab;
        const char* page;
        std::vector<std::string> heard;
        bool tabsFocused;
    };
    // In the case with Right and Left the click goes from 0 to 1 and the first Right to 2; the
    // second Right finds no further tab and sends nothing, and Left goes back to 1: three changes,
    // six entries. Ctrl+Shift+Tab does wrap, from 0 to 2. A refusal does not replace the page, so
    // a refused Ctrl+Tab leaves the focus in its edit.
    const std::vector<Case> cases = {
        {"a click on a tab", false, [] { ClickTab(1); }, 1, "Paragraph", {"changing 0", "change 1"}, true},
        {"a click on the tab shown", false, [] { ClickTab(0); }, 0, "Font", {}, true},
        {"a refused click", true, [] { ClickTab(2); }, 0, "Font", {"changing 0"}, true},
        // Typed before the click has replaced the page, the keys still reach the tabs.
        {"Right, Right at the end, Left",
         false,
         [] {
             ClickTab(1);
             realinput::Key("Right Right Left");
         },
         1,
         "Paragraph",
         {"changing 0", "change 1", "changing 1", "change 2", "changing 2", "change 1"},
         true},
        // The focus goes with the page it was on: the tabs take it.
        {"Ctrl+Tab from the page",
         false,
         [] { realinput::Key("Ctrl+Tab"); },
         1,
         "Paragraph",
         {"changing 0", "change 1"},
         true},
        {"Ctrl+Shift+Tab goes round to the last",
         false,
         [] { realinput::Key("Ctrl+Shift+Tab"); },
         2,
         "Margins",
         {"changing 0", "change 2"},
         true},
        {"a refused Ctrl+Tab", true, [] { realinput::Key("Ctrl+Tab"); }, 0, "Font", {"changing 0"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        heard.clear();
        refuse = c.refused;
        // No case expects -1, so a reading step that never ran shows up as a failure.
        int tab = -1;
        std::string shown;
        bool tabsFocused = false;
        // Both steps are handed over before the dialog opens: the first acts, the second copies
        // the results out before Escape destroys the tabs and the page.
        realinput::When("Tabs", c.act);
        realinput::When("Tabs", [&] {
            tab = int(SendDlgItemMessage(tabsDialog, kTabs, TCM_GETCURSEL, 0, 0));
            shown = PageName();
            tabsFocused = GetFocus() == GetDlgItem(tabsDialog, kTabs);
            realinput::Key("Escape");
        });
        EXPECT_EQ(DialogBoxParam(GetModuleHandle(nullptr), "TAB_DIALOG", nullptr, TabsDialogProc, 0), IDCANCEL);
        EXPECT_EQ(tab, c.tab);
        EXPECT_EQ(shown, c.page);
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(tabsFocused, c.tabsFocused);
    }
}

// How many pixels the tab control shows in `r` whose lightest channel lies in
// [low, high] (text is smoothed, so its pixels are near its colour).
int Count(HWND tabs, const RECT& r, int low, int high)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const COLORREF c = wintest::WindowPixel(tabs, x, y);
            const int lightest = std::max({int(GetRValue(c)), int(GetGValue(c)), int(GetBValue(c))});
            n += lightest >= low && lightest <= high;
        }
    return n;
}

TEST_F(TabControlTest, TheSelectedTabStandsRaisedOnTheFrameWithTheFocusFrameAndGreysWhenDisabled)
{
    const COLORREF face = GetSysColor(COLOR_BTNFACE), light = GetSysColor(COLOR_BTNHIGHLIGHT);
    struct Seen {
        COLORREF selectedTop, otherTop, frameUnderSelected, frameUnderOther;
        int focusDots, darkText, greyText;
    };
    // Zeroed, so a look that never ran fails on the counts expected to be above 0.
    Seen focused{}, disabled{};
    auto look = [](Seen& seen) {
        HWND tabs = GetDlgItem(tabsDialog, kTabs);
        RECT font, paragraph;
        SendMessage(tabs, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&font));
        SendMessage(tabs, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&paragraph));
        const int frameTop = paragraph.bottom;  // the frame starts where the tabs end
        const int mid = (paragraph.left + paragraph.right) / 2, fontMid = (font.left + font.right) / 2;
        // Two pixels above the item rectangles: the selected tab is drawn out this far and shows
        // its light top edge, while over the unselected tab there is only the face colour.
        seen.selectedTop = wintest::WindowPixel(tabs, mid, paragraph.top - 2);
        seen.otherTop = wintest::WindowPixel(tabs, fontMid, font.top - 2);
        // On the frame's top row the light line runs under the unselected tab but is broken under
        // the selected one, which opens into the page.
        seen.frameUnderSelected = wintest::WindowPixel(tabs, mid, frameTop);
        seen.frameUnderOther = wintest::WindowPixel(tabs, fontMid, frameTop);
        seen.focusDots = Count(tabs, RECT{paragraph.left, paragraph.top, paragraph.left + 2, paragraph.bottom}, 0, 40);
        const RECT inner{font.left + 4, font.top + 3, font.right - 4, font.bottom - 2};
        seen.darkText = Count(tabs, inner, 0, 40);
        seen.greyText = Count(tabs, inner, 100, 150);  // COLOR_GRAYTEXT is 128
    };
    realinput::When("Tabs", [] { ClickTab(1); });
    realinput::When("Tabs", [&] {
        look(focused);
        // Disabling a window does not take the focus from it, so the focus is moved first.
        SetFocus(GetDlgItem(page, kPageEdit));
        EnableWindow(GetDlgItem(tabsDialog, kTabs), FALSE);
    });
    realinput::When("Tabs", [&] {
        look(disabled);
        realinput::Key("Escape");
    });
    DialogBoxParam(GetModuleHandle(nullptr), "TAB_DIALOG", nullptr, TabsDialogProc, 0);
    EXPECT_EQ(focused.selectedTop, light) << "raised above the row";
    EXPECT_EQ(focused.otherTop, face);
    EXPECT_EQ(focused.frameUnderSelected, face) << "joined to the frame";
    EXPECT_EQ(focused.frameUnderOther, light);
    EXPECT_GT(focused.focusDots, 0);
    EXPECT_GT(focused.darkText, 0);
    EXPECT_EQ(disabled.focusDots, 0) << "the focus went to the page";
    EXPECT_EQ(disabled.darkText, 0);
    EXPECT_GT(disabled.greyText, 0);
}

LRESULT Insert(HWND tabs, int at, const char* text, LPARAM param = 0)
{
    TCITEM item;
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = const_cast<LPSTR>(text);
    item.lParam = param;
    return SendMessage(tabs, TCM_INSERTITEM, WPARAM(at), reinterpret_cast<LPARAM>(&item));
}

// Gives "-" when there is no tab at that index, so a missing tab differs from one with an empty
// text.
std::string TextOf(HWND tabs, int at)
{
    char text[32] = {};
    TCITEM item;
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    return SendMessage(tabs, TCM_GETITEM, WPARAM(at), reinterpret_cast<LPARAM>(&item)) ? text : "-";
}

// One row of tabs is changed step by step, and the expectations rest on the steps before them: B,
// then B C, then A B C with B selected at 1. Selecting C at 2 and deleting A brings C to 1, still
// selected. Deleting C then leaves one tab and no selection.
TEST_F(TabControlTest, TheSelectionFollowsItsTabAsTabsComeAndGoAndMessagesNotifyNobody)
{
    HWND owner = CreateWindow("static", "Owner", WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    HWND tabs = CreateWindow(WC_TABCONTROL,
                             "",
                             WS_CHILD | WS_VISIBLE,
                             0,
                             0,
                             280,
                             150,
                             owner,
                             reinterpret_cast<HMENU>(kTabs),
                             nullptr,
                             nullptr);
    ASSERT_NE(tabs, nullptr);
    auto cursel = [&] { return int(SendMessage(tabs, TCM_GETCURSEL, 0, 0)); };
    EXPECT_EQ(cursel(), -1);
    EXPECT_EQ(Insert(tabs, 0, "B", 20), 0);
    EXPECT_EQ(cursel(), 0) << "the first tab is the selected one";
    EXPECT_EQ(Insert(tabs, 9, "C", 30), 1) << "past the end: appended";
    EXPECT_EQ(Insert(tabs, 0, "A", 10), 0);
    // A negative index is refused, unlike one past the end, and adds nothing: the count below is
    // 3.
    EXPECT_EQ(Insert(tabs, -1, "X"), -1);
    EXPECT_EQ(cursel(), 1) << "still B";
    EXPECT_EQ(SendMessage(tabs, TCM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessage(tabs, TCM_SETCURSEL, 2, 0), 1) << "the one selected before";
    // An index equal to the count is out of range: the answer is -1 and the selection stays at 2.
    EXPECT_EQ(SendMessage(tabs, TCM_SETCURSEL, 3, 0), -1);
    EXPECT_EQ(cursel(), 2);
    EXPECT_TRUE(SendMessage(tabs, TCM_DELETEITEM, 0, 0));
    EXPECT_EQ(cursel(), 1) << "still C";
    EXPECT_EQ(TextOf(tabs, 1), "C");
    TCITEM param;
    param.mask = TCIF_PARAM;
    ASSERT_TRUE(SendMessage(tabs, TCM_GETITEM, 1, reinterpret_cast<LPARAM>(&param)));
    EXPECT_EQ(param.lParam, 30);
    TCITEM renamed;
    renamed.mask = TCIF_TEXT;
    renamed.pszText = const_cast<LPSTR>("Četvrti");
    EXPECT_TRUE(SendMessage(tabs, TCM_SETITEM, 0, reinterpret_cast<LPARAM>(&renamed)));
    EXPECT_EQ(TextOf(tabs, 0), "Četvrti");
    EXPECT_EQ(TextOf(tabs, 5), "-");
    EXPECT_TRUE(SendMessage(tabs, TCM_DELETEITEM, 1, 0));
    EXPECT_EQ(cursel(), -1) << "the selected tab went: none is selected";
    EXPECT_FALSE(SendMessage(tabs, TCM_DELETEITEM, 4, 0));
    EXPECT_TRUE(SendMessage(tabs, TCM_DELETEALLITEMS, 0, 0));
    EXPECT_EQ(SendMessage(tabs, TCM_GETITEMCOUNT, 0, 0), 0);
    EXPECT_EQ(cursel(), -1);
    DestroyWindow(owner);
}

// FALSE turns the control's rectangle into the display area and TRUE turns it back. As the same
// RECT goes through both, its four values return to the start only if the margins taken off and
// put back are equal.
TEST_F(TabControlTest, TheDisplayAreaLiesUnderTheTabsInsideTheFrameAndAdjustsBack)
{
    HWND tabs = CreateWindow(WC_TABCONTROL, "", WS_VISIBLE, 0, 0, 280, 150, nullptr, nullptr, nullptr, nullptr);
    Insert(tabs, 0, "Appearance");
    Insert(tabs, 1, "Margins");
    RECT first, second;
    ASSERT_TRUE(SendMessage(tabs, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first)));
    ASSERT_TRUE(SendMessage(tabs, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second)));
    EXPECT_EQ(second.left, first.right) << "side by side";
    EXPECT_GT(first.right - first.left, second.right - second.left) << "each as wide as its text";
    RECT area{0, 0, 280, 150};
    SendMessage(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    EXPECT_GT(area.top, first.bottom) << "below the tabs";
    EXPECT_GT(area.left, 0);
    EXPECT_LT(area.right, 280);
    EXPECT_LT(area.bottom, 150);
    SendMessage(tabs, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&area));
    EXPECT_EQ(area.left, 0);
    EXPECT_EQ(area.top, 0);
    EXPECT_EQ(area.right, 280);
    EXPECT_EQ(area.bottom, 150);
    TCHITTESTINFO hit;
    hit.pt = {(second.left + second.right) / 2, (second.top + second.bottom) / 2};
    EXPECT_EQ(SendMessage(tabs, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 1);
    EXPECT_EQ(hit.flags, TCHT_ONITEM);
    // Inside the 280 by 150 control but below the row of tabs.
    hit.pt = {270, 100};
    EXPECT_EQ(SendMessage(tabs, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), -1);
    EXPECT_EQ(hit.flags, TCHT_NOWHERE);
    DestroyWindow(tabs);
}

}  // namespace
