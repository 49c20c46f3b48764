// The message queue: sent against posted messages, the order GetMessage
// serves them in, the loop with an accelerator table, key translation,
// timers and the keyboard hook state; a loop run inside a key handed on to a
// control takes what comes next as a person's input.

#include "platform/win/WinCore.h"
#include "platform/win/tests/WinFixture.h"

#include <chrono>
#include <thread>

#include <QObject>
#include <QPointer>
#include <QTimer>

namespace {

std::vector<Seen> seen;

LRESULT LoopProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        case WM_USER + 1:
            seen.push_back({hwnd, message, wParam, lParam});
            PostMessage(hwnd, WM_USER + 2, 0, 0);
            SendMessage(hwnd, WM_USER + 3, 0, 0);
            return 0;
        case WM_USER + 2:
        case WM_USER + 3:
        case WM_COMMAND:
        case WM_CHAR:
        case WM_TIMER:
        case WM_KEYDOWN: seen.push_back({hwnd, message, wParam, lParam}); return 0;
        case WM_PAINT: seen.push_back({hwnd, message, wParam, lParam}); break;
        default: break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

std::vector<UINT> Messages()
{
    std::vector<UINT> out;
    for (const Seen& s : seen) out.push_back(s.message);
    return out;
}

class MessageLoopTest : public WinTest {
protected:
    void SetUp() override
    {
        WinTest::SetUp();
        seen.clear();
        Register("LoopWindow", LoopProc);
        window = CreateWindow(
            "LoopWindow", "", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        wintest::PumpMessages();
        seen.clear();
    }

    // The classic loop of a Win32 program, until WM_QUIT; its exit code.
    int RunLoop(HACCEL accelerators)
    {
        MSG msg;
        while (GetMessage(&msg, nullptr, 0, 0)) {
            if (!accelerators || !TranslateAccelerator(window, accelerators, &msg)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
        }
        return int(msg.wParam);
    }

    HWND window = nullptr;
};

TEST_F(MessageLoopTest, SendRunsAtOncePostWaitsForTheLoop)
{
    SendMessage(window, WM_USER + 1, 0, 0);
    EXPECT_EQ(Messages(), (std::vector<UINT>{WM_USER + 1, WM_USER + 3}));
    PostQuitMessage(5);
    EXPECT_EQ(RunLoop(nullptr), 5);
    EXPECT_EQ(Messages(), (std::vector<UINT>{WM_USER + 1, WM_USER + 3, WM_USER + 2}));
}

TEST_F(MessageLoopTest, PostedMessagesComeBeforePaintAndPaintBeforeTimers)
{
    SetTimer(window, 1, 10, nullptr);
    MSG msg;
    // Wait until the timer has fired, removing nothing.
    for (int i = 0; i < 100 && !PeekMessage(&msg, window, WM_TIMER, WM_TIMER, PM_NOREMOVE); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    InvalidateRect(window, nullptr, FALSE);
    PostMessage(window, WM_USER + 2, 0, 0);
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, UINT(WM_USER + 2));
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, UINT(WM_PAINT));
    DispatchMessage(&msg);
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, UINT(WM_TIMER));
    EXPECT_EQ(msg.wParam, 1u);
    KillTimer(window, 1);
    PostQuitMessage(3);
    EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.message, UINT(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(MessageLoopTest, AcceleratorsTurnKeysIntoCommandsAndOtherKeysIntoCharacters)
{
    const ACCEL table[] = {{FVIRTKEY, VK_F1, 40028}, {FVIRTKEY | FCONTROL, 'C', 40042}, {FVIRTKEY, VK_F10, 40037}};
    HACCEL accelerators = CreateAcceleratorTable(table, 3);
    ASSERT_NE(accelerators, nullptr);
    SetFocus(window);
    wintest::PressKey(VK_F1);
    wintest::PressKey('C', FCONTROL);
    wintest::PressKey('A');
    wintest::PressKey(VK_F10);  // a system key on Windows, still an accelerator
    PostQuitMessage(0);
    RunLoop(accelerators);
    std::vector<std::pair<UINT, WPARAM>> got;
    for (const Seen& s : seen) got.emplace_back(s.message, s.wParam);
    EXPECT_EQ(got,
              (std::vector<std::pair<UINT, WPARAM>>{{WM_COMMAND, MAKEWPARAM(40028, 1)},
                                                    {WM_COMMAND, MAKEWPARAM(40042, 1)},
                                                    {WM_KEYDOWN, 'A'},
                                                    {WM_CHAR, 'a'},
                                                    {WM_COMMAND, MAKEWPARAM(40037, 1)}}));
    DestroyAcceleratorTable(accelerators);
}

TEST_F(MessageLoopTest, AcceleratorOfAGreyedMenuItemIsSwallowed)
{
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenu(file, MF_STRING, 100, "&Print");
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
    SetMenu(window, bar);
    EnableMenuItem(bar, 100, MF_BYCOMMAND | MF_GRAYED);
    const ACCEL table[] = {{FVIRTKEY, VK_F3, 100}};
    HACCEL accelerators = CreateAcceleratorTable(table, 1);
    wintest::PressKey(VK_F3, 0, window);
    PostQuitMessage(0);
    RunLoop(accelerators);
    for (const Seen& s : seen) EXPECT_NE(s.message, UINT(WM_COMMAND));
    DestroyAcceleratorTable(accelerators);
}

TEST_F(MessageLoopTest, TimersDeliverOneMessageForElapsedPeriodsAndStopWhenKilled)
{
    ASSERT_EQ(SetTimer(window, 7, 10, nullptr), 7u);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));  // several periods pass with nobody serving the queue
    wintest::PumpMessages();
    int timers = 0;
    for (const Seen& s : seen) timers += s.message == WM_TIMER && s.wParam == 7;
    EXPECT_EQ(timers, 1);
    wintest::PumpMessagesFor(80);
    int more = 0;
    for (const Seen& s : seen) more += s.message == WM_TIMER;
    EXPECT_GE(more, 2);
    EXPECT_TRUE(KillTimer(window, 7));
    EXPECT_FALSE(KillTimer(window, 7));
    seen.clear();
    wintest::PumpMessagesFor(40);
    EXPECT_TRUE(seen.empty());
}

int timerProcCalls = 0;
void CountingTimerProc(HWND, UINT message, UINT_PTR, DWORD)
{
    if (message == WM_TIMER) ++timerProcCalls;
}

TEST_F(MessageLoopTest, ThreadTimerWithAProcedure)
{
    timerProcCalls = 0;
    const UINT_PTR id = SetTimer(nullptr, 0, 10, CountingTimerProc);
    ASSERT_NE(id, 0u);
    wintest::PumpMessagesFor(60);
    EXPECT_GE(timerProcCalls, 1);
    KillTimer(nullptr, id);
}

TEST_F(MessageLoopTest, KeyStateFollowsTheMessagesRemoved)
{
    wintest::PressKey(VK_F5, FSHIFT, window);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    EXPECT_LT(GetKeyState(VK_F5), 0);
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_KEYUP, WM_KEYUP, PM_REMOVE));
    EXPECT_GE(GetKeyState(VK_F5), 0);
}

// An object let go with deleteLater while a Qt event runs stays until the
// outermost loop has it, even when the event runs loops of its own (a message
// box opened from a menu's item): the event's widget is still on the stack
// and runs on after the inner loop. Let go at the outermost loop it goes there.
TEST_F(MessageLoopTest, ObjectsLetGoInsideAnEventGoOnlyInTheOutermostLoop)
{
    QPointer<QObject> letGo = new QObject;
    bool ran = false, aliveAfterInnerLoops = false;
    QTimer::singleShot(0, [&] {
        letGo->deleteLater();
        MSG msg;
        for (int i = 0; i < 3; ++i) PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);
        aliveAfterInnerLoops = !letGo.isNull();
        ran = true;
    });
    MSG msg;
    for (int i = 0; i < 200 && !ran; ++i) {
        PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(ran);
    EXPECT_TRUE(aliveAfterInnerLoops) << "deleted by a loop run inside the event that let it go";
    PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);
    EXPECT_TRUE(letGo.isNull()) << "the outermost loop did not delete it";

    QPointer<QObject> atTop = new QObject;
    atTop->deleteLater();
    PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);
    EXPECT_TRUE(atTop.isNull());
}

// A key handed on to a Qt control whose handling runs a message loop (a combo
// box's change that opens a modal dialog): the events that loop takes from
// the window system are no replay, so a person's keys in that dialog go
// through the queue (Return and Escape to the dialog); the handed-on key is
// a replay again once the loop is left.
TEST_F(MessageLoopTest, ALoopInsideAHandedOnKeyTakesWhatComesAsAPersonsInput)
{
    win::SetReplaying(true);
    bool replayingInside = true;
    QTimer::singleShot(0, [&replayingInside] {
        replayingInside = win::ReplayingInput();
        PostMessage(nullptr, WM_USER + 9, 0, 0);
    });
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0) > 0 && msg.message != WM_USER + 9) DispatchMessage(&msg);
    const bool replayingAfter = win::ReplayingInput();
    win::SetReplaying(false);
    EXPECT_FALSE(replayingInside);
    EXPECT_TRUE(replayingAfter);
}

}  // namespace
