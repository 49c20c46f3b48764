// The predefined controls as child windows: list boxes sorted and not,
// combo boxes, notifications, and owner-drawn buttons.

#include "platform/win/tests/WinFixture.h"

#include <string>

namespace {

// Creates list boxes, a combo box, an edit and an owner-drawn button as children of one parent
// window and drives them by messages and simulated keys. ParentProc is where the controls report
// back: it appends their WM_COMMAND notifications and WM_DRAWITEM requests to two lists shared by
// the whole file, which the tests read afterwards. The fixture empties both lists and makes a new
// parent before a test. Simulated keys need wintest::PumpMessages before their effect is read.
std::vector<std::pair<int, int>> notifications;  // (control id, code)
std::vector<DRAWITEMSTRUCT> draws;

LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A control passes its window handle in lParam, while menu and accelerator commands pass zero,
    // so the lParam test keeps the list to control notifications.
    if (message == WM_COMMAND && lParam) notifications.emplace_back(LOWORD(wParam), HIWORD(wParam));
    if (message == WM_DRAWITEM) {
        auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        // The structure belongs to the sender of the message, so a copy is kept for the test. The
        // fields are good for comparing later, but the copied hDC is not for drawing once the
        // message is over.
        draws.push_back(*dis);
        // The fill colour shows the state the button was drawn in: blue when selected, red
        // otherwise. The owner-draw test reads it back as a pixel.
        HBRUSH brush = CreateSolidBrush((dis->itemState & ODS_SELECTED) ? RGB(0, 0, 255) : RGB(255, 0, 0));
        FillRect(dis->hDC, &dis->rcItem, brush);
        DeleteObject(brush);
        return TRUE;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class ControlTest : public WinTest {
protected:
    void SetUp() override
    {
        WinTest::SetUp();
        notifications.clear();
        draws.clear();
        Register("ControlParent", ParentProc);
        parent = CreateWindow(
            "ControlParent", "", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(parent, nullptr);
    }

    // For a child window the menu argument of CreateWindow carries the control id, which is why id
    // is widened to pointer size and cast to HMENU. The same id comes back in the low word of
    // WM_COMMAND.
    HWND Child(const char* cls, DWORD style, int id, const char* text = "")
    {
        return CreateWindow(cls,
                            text,
                            WS_CHILD | WS_VISIBLE | style,
                            10,
                            10,
                            120,
                            100,
                            parent,
                            reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)),
                            nullptr,
                            nullptr);
    }

    static std::vector<std::string> Items(HWND list)
    {
        std::vector<std::string> out;
        const int n = int(SendMessage(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            // LB_GETTEXT is given no buffer size, so an item read here must fit in 63 bytes and
            // its terminator.
            char buffer[64];
            SendMessage(list, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(buffer));
            out.emplace_back(buffer);
        }
        return out;
    }

    HWND parent = nullptr;
};

TEST_F(ControlTest, ListBoxSortsOnlyWithLbsSort)
{
    struct Case {
        DWORD style;
        std::vector<std::string> expected;
    };
    const std::vector<std::string> names{"pear", "Apple", "čaj", "cesta", "banana"};
    const Case cases[] = {
        {LBS_NOTIFY, {"pear", "Apple", "čaj", "cesta", "banana"}},
        {LBS_NOTIFY | LBS_SORT, {"Apple", "banana", "cesta", "čaj", "pear"}},  // Croatian order, case ignored
    };
    int id = 100;
    for (const Case& c : cases) {
        HWND list = Child("listbox", c.style, ++id);
        for (const std::string& n : names) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(n.c_str()));
        EXPECT_EQ(Items(list), c.expected) << "style " << c.style;
        // LB_INSERTSTRING never sorts.
        EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("zebra")), 0);
        // Index 0 puts "zebra" first in both lists; in the sorted one it would stand last if the
        // insertion obeyed LBS_SORT.
        EXPECT_EQ(Items(list).front(), "zebra");
    }
}

TEST_F(ControlTest, ListBoxSelectionFindAndNotifications)
{
    HWND list = Child("listbox", LBS_NOTIFY | LBS_SORT, 7);
    // Sorting without regard to case gives ana 0, Ivo 1, Marko 2, whatever the order of adding.
    // The indices below rest on this.
    for (const char* n : {"Marko", "ana", "Ivo"}) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(n));
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 1, 0), 1);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
    EXPECT_TRUE(notifications.empty()) << "LB_SETCURSEL does not notify";
    // A start of -1 searches from the top of the list. LB_FINDSTRING matches a prefix, so "MA"
    // finds Marko, while LB_FINDSTRINGEXACT needs the whole text; both ignore case.
    EXPECT_EQ(SendMessage(list, LB_FINDSTRING, WPARAM(-1), reinterpret_cast<LPARAM>("MA")), 2);
    EXPECT_EQ(SendMessage(list, LB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>("IVO")), 1);
    EXPECT_EQ(SendMessage(list, LB_FINDSTRING, WPARAM(-1), reinterpret_cast<LPARAM>("x")), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_GETTEXTLEN, 0, 0), 3);
    SendMessage(list, LB_SETITEMDATA, 2, 4242);
    EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 2, 0), 4242);
    // The return value is the number of items left, so two remain (Ivo, Marko) and index 5 in the
    // next line is out of range.
    EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 0, 0), 2);
    EXPECT_EQ(SendMessage(list, LB_GETTEXT, 5, reinterpret_cast<LPARAM>("")), LB_ERR);

    // Keys move the selection as a person's do, and that notifies.
    SetFocus(list);
    // After the deletion index 0 is Ivo, so one press of the down key selects Marko at 1.
    SendMessage(list, LB_SETCURSEL, 0, 0);
    wintest::PressKey(VK_DOWN, 0, list);
    wintest::PumpMessages();
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
    ASSERT_FALSE(notifications.empty());
    EXPECT_EQ(notifications.back(), std::make_pair(7, int(LBN_SELCHANGE)));
}

TEST_F(ControlTest, EditableComboTextAndSelection)
{
    HWND combo = Child("combobox", CBS_DROPDOWN, 9);
    for (const char* d : {"1", "2", "3"}) SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(d));
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(SendMessage(combo, CB_SETCURSEL, 1, 0), 1);
    char buffer[16];
    GetWindowText(combo, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "2");
    // "31" equals none of the items "1", "2" and "3", so the selection made before is dropped.
    SetWindowText(combo, "31");
    GetWindowText(combo, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "31");
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), CB_ERR) << "the edit no longer shows an item";
    EXPECT_EQ(SendMessage(combo, CB_SETCURSEL, 7, 0), CB_ERR);
    SendMessage(combo, CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 0);
}

TEST_F(ControlTest, EditNotifiesChangeAndKeepsItsLimit)
{
    HWND edit = Child("edit", ES_LEFT | WS_BORDER, 11);
    SendMessage(edit, EM_LIMITTEXT, 4, 0);
    SetFocus(edit);
    wintest::TypeText("198765");
    wintest::PumpMessages();
    char buffer[16];
    EXPECT_EQ(GetWindowText(edit, buffer, sizeof buffer), 4);
    EXPECT_STREQ(buffer, "1987");
    int changes = 0;
    for (const auto& n : notifications) changes += n == std::make_pair(11, int(EN_CHANGE));
    // Six characters are typed against a limit of 4. The two that are refused change nothing and
    // send no EN_CHANGE, so the count is 4 and not 6.
    EXPECT_EQ(changes, 4);
    // Backspace and a new digit: keys that make no character reach the edit as keys.
    wintest::PressKey(VK_BACK, 0, edit);
    wintest::TypeText("9");
    wintest::PumpMessages();
    GetWindowText(edit, buffer, sizeof buffer);
    // Backspace turns "1987" into "198", which makes room under the limit for the 9.
    EXPECT_STREQ(buffer, "1989");
}

TEST_F(ControlTest, OwnerDrawnButtonAsksItsParentToDraw)
{
    HWND button = Child("button", BS_OWNERDRAW, 3);
    // At 50 by 40 the pixel (25, 20) is the middle of the button, and rcItem.right must come out
    // as 50.
    MoveWindow(button, 0, 0, 50, 40, FALSE);
    EXPECT_EQ(wintest::WindowPixel(button, 25, 20), RGB(255, 0, 0));
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws.back().CtlType, ODT_BUTTON);
    EXPECT_EQ(draws.back().CtlID, 3u);
    EXPECT_EQ(draws.back().hwndItem, button);
    EXPECT_EQ(draws.back().rcItem.right, 50);
    SendMessage(button, BM_SETSTATE, TRUE, 0);
    EXPECT_EQ(wintest::WindowPixel(button, 25, 20), RGB(0, 0, 255));
    EXPECT_TRUE(draws.back().itemState & ODS_SELECTED);
    SendMessage(button, BM_SETSTATE, FALSE, 0);
    // Drops what the state changes may have sent, so the comparison below sees the click alone.
    notifications.clear();
    SendMessage(button, BM_CLICK, 0, 0);
    EXPECT_EQ(notifications, (std::vector<std::pair<int, int>>{{3, BN_CLICKED}}));
}

}  // namespace
