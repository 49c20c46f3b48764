// Real Qt input on the widgets behind windows becomes the Win32 messages:
// mouse clicks with client coordinates, keys with virtual-key codes, typing
// into an edit through the queue.

#include "platform/win/tests/WinFixture.h"

#include "platform/win/WinQt.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

namespace {

// Qt events are sent to the widget behind a Win32 window, and a recording window procedure puts
// the messages that result into the list below, which the tests then compare with what they
// expect. The fixture registers and shows the window, serves the queue once and empties the list.
// A test sends its input, pumps the messages and then reads the list, in that order, because input
// can wait in the queue until it is pumped. The edit test looks at the text of a child control
// instead.
std::vector<Seen> seen;

// Button, key, character and cursor messages are noted; other traffic such as painting would
// disturb the exact lists the tests expect. WM_RBUTTONUP and WM_KEYUP are not noted either.
LRESULT InputProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_RBUTTONDOWN || message == WM_KEYDOWN ||
        message == WM_CHAR || message == WM_SETCURSOR)
        seen.push_back({hwnd, message, wParam, lParam});
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class QtInputTest : public WinTest {
protected:
    void SetUp() override
    {
        WinTest::SetUp();
        seen.clear();
        Register("InputWindow", InputProc);
        window = CreateWindow("InputWindow",
                              "",
                              WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE,
                              0,
                              0,
                              200,
                              150,
                              nullptr,
                              nullptr,
                              nullptr,
                              nullptr);
        ASSERT_NE(window, nullptr);
        wintest::PumpMessages();
        // Showing the window can bring recorded messages of its own, so the list is emptied again
        // after the pump.
        seen.clear();
    }
    QWidget* ClientOf(HWND h) { return QtClientOf(h); }
    HWND window = nullptr;
};

TEST_F(QtInputTest, MouseButtonsArriveWithClientCoordinates)
{
    QTest::mouseClick(ClientOf(window), Qt::LeftButton, Qt::ShiftModifier, QPoint(30, 40));
    QTest::mousePress(ClientOf(window), Qt::RightButton, {}, QPoint(5, 6));
    wintest::PumpMessages();
    std::vector<std::tuple<UINT, WPARAM, int, int>> got;
    // The lParam of WM_SETCURSOR holds a hit-test code and a message number, not a position, so it
    // stays out of the coordinate list.
    for (const Seen& s : seen) {
        if (s.message != WM_SETCURSOR)
            got.emplace_back(s.message, s.wParam, GET_X_LPARAM(s.lParam), GET_Y_LPARAM(s.lParam));
    }
    // Let go of the right button: a button left held would be held for the
    // tests that come after in this process.
    QTest::mouseRelease(ClientOf(window), Qt::RightButton, {}, QPoint(5, 6));
    wintest::PumpMessages();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], std::make_tuple(UINT(WM_LBUTTONDOWN), WPARAM(MK_LBUTTON | MK_SHIFT), 30, 40));
    EXPECT_EQ(std::get<0>(got[1]), UINT(WM_LBUTTONUP));
    EXPECT_EQ(got[2], std::make_tuple(UINT(WM_RBUTTONDOWN), WPARAM(MK_RBUTTON), 5, 6));
    EXPECT_EQ(seen.front().message, UINT(WM_SETCURSOR)) << "the cursor is asked for first";
}

TEST_F(QtInputTest, KeysBecomeVirtualKeysAndCharacters)
{
    QTest::keyClick(ClientOf(window), Qt::Key_F1);
    QTest::keyClick(ClientOf(window), 'A', Qt::ShiftModifier);  // Shift goes down first, as on a keyboard
    wintest::PumpMessages();
    std::vector<std::pair<UINT, WPARAM>> got;
    for (const Seen& s : seen) got.emplace_back(s.message, s.wParam);
    // F1 has no character, so it gives one entry. The shifted letter gives three: Shift down, A
    // down, then the character.
    EXPECT_EQ(got,
              (std::vector<std::pair<UINT, WPARAM>>{
                  {WM_KEYDOWN, VK_F1}, {WM_KEYDOWN, VK_SHIFT}, {WM_KEYDOWN, 'A'}, {WM_CHAR, 'A'}}));
}

TEST_F(QtInputTest, TypingIntoAnEditGoesThroughTheQueue)
{
    HWND edit = CreateWindow("edit",
                             "",
                             WS_CHILD | WS_VISIBLE | WS_BORDER,
                             10,
                             10,
                             100,
                             20,
                             window,
                             reinterpret_cast<HMENU>(5),
                             nullptr,
                             nullptr);
    // The text is read twice, before and after the pump, to show that the keys wait in between.
    SetFocus(edit);
    // A letter of the keyboard layout without a key code of its own, then a plain one.
    QKeyEvent letter(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("Ž"));
    QApplication::sendEvent(ClientOf(edit), &letter);
    QTest::keyClicks(ClientOf(edit), "o");
    char text[16];
    GetWindowText(edit, text, sizeof text);
    EXPECT_STREQ(text, "") << "nothing reaches the edit before the loop serves the keys";
    wintest::PumpMessages();
    GetWindowText(edit, text, sizeof text);
    EXPECT_STREQ(text, "Žo");
}

TEST_F(QtInputTest, DisabledWindowTakesNoInput)
{
    EnableWindow(window, FALSE);
    QTest::mouseClick(ClientOf(window), Qt::LeftButton, {}, QPoint(3, 3));
    QTest::keyClick(ClientOf(window), Qt::Key_F2);
    wintest::PumpMessages();
    // Cursor requests are recorded too, so an empty list means that not even WM_SETCURSOR reached
    // the procedure.
    EXPECT_TRUE(seen.empty());
}

}  // namespace
