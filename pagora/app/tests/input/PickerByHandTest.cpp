// The picker and the QuickStart dialog worked by a person (real Qt keys and
// clicks): Escape shows the picker again and Enter acts on the focused
// button, in the kind chooser too, whose Cancel comes back to the picker; in "Customize a QuickStart Layout" the thumbnails lie two by two,
// four to a page (item 5 centred at 3w/4, h + h/4, the width less the scroll
// bar), the focused one framed in magenta, a click takes a layout, Next
// turns a page keeping it, and a double click opens it.

#include "pagora/app/tests/QuickStartFixture.h"

#include "platform/testing/RealInput.h"

#include <string>
#include <vector>

namespace app_testing {
namespace {

namespace ri = realinput;

CBQuickStartDlg& Dialog()
{
    return *dynamic_cast<CBQuickStartDlg*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
}

// A person's click on the middle of the active dialog's button.
void ClickButton(int id)
{
    HWND dialog = ::GetActiveWindow();
    RECT r{};
    ::GetWindowRect(::GetDlgItem(dialog, id), &r);
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ::ScreenToClient(dialog, &p);
    ri::ClickAt(p.x, p.y);
}

TEST_F(QuickStartTest, EscapeShowsThePickerAgainAndEnterActsOnTheFocusedButton)
{
    CBPubApp& program = StartWithPicker();
    int pickers = 0;
    ri::When("Start a Project", [&] {
        ++pickers;
        ri::Key("Escape");
    });
    ri::When("Start a Project", [&] {
        ++pickers;
        ri::Key("Tab Tab Tab Tab Tab Tab Tab Tab");  // Newsletters ... Flyers, Open, then Exit
        ri::Key("Return");
    });
    EXPECT_FALSE(program.RunProjectPicker()) << "Exit: no document";
    EXPECT_EQ(pickers, 2);
}

TEST_F(QuickStartTest, TheKindChoosersEnterActsOnItsFocusedButtonAndCancelReturnsToThePicker)
{
    CBPubApp& program = StartWithPicker();
    std::vector<std::string> seen;
    ri::When("Start a Project", [&] {
        seen.push_back("picker");
        ri::Key("Tab Return");  // Brochures
    });
    ri::When("Brochures", [&] {
        seen.push_back("chooser");
        ri::Key("Tab Tab Tab Return");  // Customize, Scratch, Help, then Cancel
    });
    ri::When("Start a Project", [&] {
        seen.push_back("picker");
        ri::Key("Tab Tab Return");  // Reports
    });
    ri::When("Reports", [&] {
        seen.push_back("chooser");
        ri::Key("Tab Return");  // Start from Scratch
    });
    ri::When("Document Setup", [&] {
        seen.push_back("setup");
        ri::Key("Escape");
    });
    ri::When("Start a Project", [&] {
        seen.push_back("picker");
        ri::Key("Tab Tab Tab Tab Tab Tab Tab Tab Return");  // Exit
    });
    EXPECT_FALSE(program.RunProjectPicker());
    EXPECT_EQ(seen, (std::vector<std::string>{"picker", "chooser", "picker", "chooser", "setup", "picker"}));
}

TEST_F(QuickStartTest, ThumbnailsLieTwoByTwoTheFocusedFramedAClickTakesOneNextTurnsAPageADoubleClickOpens)
{
    CBPubApp& program = StartWithPicker();
    const char* const names[] = {"NAa.QSL", "NAb.QSL", "NAc.QSL", "NAd.QSL", "NAe.QSL", "NAf.QSL"};
    for (int i = 0; i < 6; ++i)
        WriteLayout("Newsletters", names[i], (std::string("Layout ") + char('1' + i)).c_str(), i % 2 == 0);
    POINT centre5{}, expected5{}, centre4{}, expected4{};
    COLORREF frame = 0, unframed = 0;
    POINT first{};
    int afterClick = -1, focusedAfterNext = -1;
    LONG originAfterNext = -1, page = 0;
    ri::When("Start a Project", [] { ri::Key("Return"); });  // Newsletters
    ri::When("Newsletters", [] { ri::Key("Return"); });      // Customize QuickStart
    ri::When("Customize a QuickStart Layout", [&] {
        HWND dialog = ::GetActiveWindow();
        auto& d = *dynamic_cast<CBQuickStartDlg*>(CWnd::FromHandlePermanent(dialog));
        ri::Settle();
        CRect window;
        d.layoutList.GetWindowRect(&window);
        const int w = window.Width() - GetSystemMetrics(SM_CXVSCROLL), h = window.Height();
        auto centreOf = [&](int i) {
            CRect r;
            d.layoutList.GetItemRect(i, &r, LVIR_BOUNDS);
            POINT origin{};
            d.layoutList.GetOrigin(&origin);
            return POINT{(r.left + r.right) / 2 + origin.x, (r.top + r.bottom) / 2 + origin.y};
        };
        centre5 = centreOf(5);
        expected5 = POINT{3 * w / 4, h + h / 4};
        centre4 = centreOf(4);
        expected4 = POINT{w / 4 + 10, h + h / 4};
        // Item 0 is focused at the start: its picture's edge framed in magenta.
        CRect icon;
        d.layoutList.GetItemRect(0, &icon, LVIR_ICON);
        frame = wintest::WindowPixel(d.layoutList.m_hWnd, icon.left + 9, (icon.top + icon.bottom) / 2);
        CRect icon1;
        d.layoutList.GetItemRect(1, &icon1, LVIR_ICON);
        unframed = wintest::WindowPixel(d.layoutList.m_hWnd, icon1.left + 9, (icon1.top + icon1.bottom) / 2);
        // A click on the second thumbnail takes it.
        POINT at{(icon1.left + icon1.right) / 2, (icon1.top + icon1.bottom) / 2};
        ::MapWindowPoints(d.layoutList.m_hWnd, dialog, &at, 1);
        ri::ClickAt(at.x, at.y);
        CRect client;
        d.layoutList.GetClientRect(&client);
        page = client.Height();
        first = POINT{(icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2};
        ::MapWindowPoints(d.layoutList.m_hWnd, dialog, &first, 1);
    });
    // Next turns a page and keeps the layout taken.
    ri::When("Customize a QuickStart Layout", [&] {
        afterClick = Dialog().currentItem;
        ClickButton(IDC_QS_NEXT);
    });
    ri::When("Customize a QuickStart Layout", [&] {
        POINT origin{};
        Dialog().layoutList.GetOrigin(&origin);
        originAfterNext = origin.y;
        focusedAfterNext = Dialog().layoutList.GetNextItem(-1, LVNI_FOCUSED);
        ClickButton(IDC_QS_PREV);
    });
    // A double click on the first thumbnail opens it.
    ri::When("Customize a QuickStart Layout", [&] { ri::DoubleClickAt(first.x, first.y); });
    ASSERT_TRUE(program.RunProjectPicker());
    EXPECT_EQ(centre5.x, expected5.x);
    EXPECT_EQ(centre5.y, expected5.y);
    EXPECT_EQ(centre4.x, expected4.x) << "item 4: the left column of the second page";
    EXPECT_EQ(centre4.y, expected4.y);
    EXPECT_EQ(frame, RGB(255, 0, 255));
    EXPECT_NE(unframed, RGB(255, 0, 255));
    EXPECT_EQ(afterClick, 1);
    EXPECT_EQ(originAfterNext, page);
    EXPECT_EQ(focusedAfterNext, 1);
    EXPECT_EQ(Document()->m_description, "Layout 1") << "the double-clicked layout opened";
}

}  // namespace
}  // namespace app_testing
