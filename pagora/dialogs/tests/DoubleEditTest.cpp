// The numeric edit and its spin: fixed decimals, what counts as a number,
// the spin's range, step and rounding.

#include "pagora/dialogs/DoubleEdit.h"

#include "platform/testing/OffscreenApp.h"
#include "platform/win/WinTesting.h"

#include <gtest/gtest.h>

namespace {

// Drives a number field and its up-down arrows as real child windows of one parent. SetUp creates
// the windows first and then attaches the C++ objects to them by control id. Tests either set text
// through the edit, which formats it, or use TypeAndLeave, which puts raw text in and moves the
// focus away so that the edit reads it. Where a range matters, the test links the two through
// edit.spin, and the edit then takes its value from what the spin accepts.
class DoubleEditTest : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        ASSERT_TRUE(
            parent.CreateEx(0, nullptr, "Numbers", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
        CreateWindow("edit",
                     "",
                     WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                     10,
                     10,
                     80,
                     20,
                     parent.m_hWnd,
                     reinterpret_cast<HMENU>(1001),
                     nullptr,
                     nullptr);
        // UDS_AUTOBUDDY takes the window just before this one in the z-order as its buddy, so the
        // spin must be created right after edit 1001 and before edit 1003.
        CreateWindow(UPDOWN_CLASS,
                     "",
                     WS_CHILD | WS_VISIBLE | UDS_AUTOBUDDY | UDS_ALIGNRIGHT,
                     0,
                     0,
                     16,
                     20,
                     parent.m_hWnd,
                     reinterpret_cast<HMENU>(1002),
                     nullptr,
                     nullptr);
        // This second field is there to receive the focus when TypeAndLeave leaves the first one.
        CreateWindow("edit",
                     "",
                     WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                     10,
                     40,
                     80,
                     20,
                     parent.m_hWnd,
                     reinterpret_cast<HMENU>(1003),
                     nullptr,
                     nullptr);
        ASSERT_TRUE(edit.SubclassDlgItem(1001, &parent));
        ASSERT_TRUE(spin.SubclassDlgItem(1002, &parent));
    }
    void TearDown() override
    {
        // The windows go first, while the windowing state they live in still exists; the base
        // class is torn down last.
        parent.DestroyWindow();
        wintest::ResetWindowing();
        OffscreenTest::TearDown();
    }
    std::string Text()
    {
        CString t;
        edit.GetWindowText(t);
        return std::string(t);
    }
    // Types `text` into the edit as it stands (no formatting) and moves the focus on.
    void TypeAndLeave(const char* text)
    {
        // The edit must have the focus before it can lose it, and losing it is what makes it read
        // the text.
        edit.SetFocus();
        // Calling DefWindowProc goes past the edit's own handling of new text, which would turn
        // "-" or "abc" into a formatted number.
        edit.DefWindowProc(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
        ::SetFocus(::GetDlgItem(parent.m_hWnd, 1003));
    }
    CWnd parent;
    CBDoubleEdit edit;
    CBDoubleSpin spin;
};

TEST_F(DoubleEditTest, EveryTextSetIsShownWithTheFixedDecimalsAndAnEmptyFieldReadsZero)
{
    struct Case {
        int decimals;
        const char* set;
        const char* shown;
    };
    // With no decimals 12.7 is rounded to 13, and text that is no number counts as 0 and is shown
    // with the decimals asked for.
    for (Case k : {Case{2, "3.14159", "3.14"},
                   Case{2, "7", "7.00"},
                   Case{1, "-.5", "-0.5"},
                   Case{0, "12.7", "13"},
                   Case{3, "abc", "0.000"}}) {
        edit.decimals = k.decimals;
        edit.SetWindowText(k.set);
        EXPECT_EQ(Text(), k.shown) << k.set;
    }
    edit.DefWindowProc(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    // The length has to agree with the "0" read back, or a caller sizing its buffer by it would
    // lose that character.
    EXPECT_EQ(edit.GetWindowTextLength(), 1);
    EXPECT_EQ(Text(), "0");
}

TEST_F(DoubleEditTest, LeavingTheFieldTakesANumberAndLeavesAnythingElseAsTyped)
{
    edit.decimals = 1;
    edit.value = 4.0;
    struct Case {
        const char* typed;
        const char* shown;
        double value;
    };
    // The order matters: the first case replaces 4.0 by -0.5, and the three refused texts must
    // leave that value alone. In "2.26x" the leading number is taken; the text is rounded to 2.3
    // while the value keeps 2.26.
    for (Case k : {Case{"-.5", "-0.5", -0.5},
                   Case{"-", "-", -0.5},
                   Case{".", ".", -0.5},
                   Case{"abc", "abc", -0.5},
                   Case{"2.26x", "2.3", 2.26},
                   Case{".75", "0.8", 0.75}}) {
        TypeAndLeave(k.typed);
        EXPECT_EQ(Text(), k.shown) << k.typed;
        EXPECT_DOUBLE_EQ(edit.value, k.value) << k.typed;
    }
}

TEST_F(DoubleEditTest, TheSpinAcceptsOneStepOverItsBoundsAndShowsTheClampedValue)
{
    spin.decimals = 1;
    spin.SetRange(0, 10, 0.1);
    edit.spin = &spin;
    struct Case {
        double candidate;
        bool accepted;
    };
    // With a step of 0.1 the limits are 10 + 0.1 = 10.1 and 0 - 0.1 = -0.1; both pass, and a
    // further 0.01 outside is refused.
    for (Case k : {Case{10.1, true}, Case{10.11, false}, Case{-0.11, false}, Case{-0.1, true}, Case{5, true}})
        EXPECT_EQ(spin.SetValue(k.candidate) != FALSE, k.accepted) << k.candidate;
    ASSERT_TRUE(spin.SetValue(10.1));
    EXPECT_DOUBLE_EQ(spin.GetValue(), 10.0);
    // The edit gets back the clamped value, so its text and its value both become 10 and not the
    // 10.1 typed.
    TypeAndLeave("10.1");
    EXPECT_EQ(Text(), "10.0");
    EXPECT_DOUBLE_EQ(edit.value, 10.0);
    TypeAndLeave("10.11");  // refused: edit and spin unchanged
    EXPECT_EQ(Text(), "10.11");
    EXPECT_DOUBLE_EQ(edit.value, 10.0);
}

TEST_F(DoubleEditTest, TooFineAStepBecomesHalfTheSpan)
{
    struct Case {
        double step;
        double keptStep;
        int positions;
    };
    // The control counts positions from 0, so its upper end is span / step: 10 / 2 = 5 and 10 /
    // 0.5 = 20. Steps 4 and 6 are replaced by half the span, 5, which leaves 10 / 5 = 2 positions.
    for (Case k : {Case{2, 2, 5}, Case{4, 5, 2}, Case{6, 5, 2}, Case{0.5, 0.5, 20}}) {
        spin.decimals = 1;
        spin.SetRange(0, 10, k.step);
        // Starting at -1 shows that both ends were really written, since 0 is an expected result.
        int lower = -1, upper = -1;
        spin.GetRange32(lower, upper);
        EXPECT_DOUBLE_EQ(spin.step, k.keptStep) << k.step;
        EXPECT_EQ(lower, 0);
        EXPECT_EQ(upper, k.positions) << k.step;
        EXPECT_EQ(spin.GetPos(), 0);
        EXPECT_DOUBLE_EQ(spin.value, 0.0);
    }
    spin.decimals = 2;
    // Rounding would give 1.24 and 8.00, and so a maximum above the one asked for.
    spin.SetRange(1.239, 7.999, 1);  // bounds cut, not rounded
    EXPECT_DOUBLE_EQ(spin.minimum, 1.23);
    EXPECT_DOUBLE_EQ(spin.maximum, 7.99);
}

TEST_F(DoubleEditTest, ValuesRoundHalfAwayFromZeroAndTinyOnesAreZero)
{
    spin.decimals = 3;
    spin.SetRange(-1, 1, 0.001);
    // Written straight to the field, so GetValue has to round: -0.0005 is -0.5 thousandths, which
    // goes to -1 and gives -0.001.
    spin.value = -0.0005;
    EXPECT_DOUBLE_EQ(spin.GetValue(), -0.001);
    spin.decimals = 0;
    spin.value = 0.00004;
    EXPECT_DOUBLE_EQ(spin.GetValue(), 0.0);
}

TEST_F(DoubleEditTest, ArrowClicksStepTheValueAndSelectTheBuddysText)
{
    edit.decimals = 1;
    spin.decimals = 1;
    spin.SetRange(0, 2, 0.5);
    edit.spin = &spin;
    // The buddy has to be this very object, which shows that the automatic choice fell on edit
    // 1001.
    ASSERT_EQ(spin.GetBuddy(), &edit);
    ASSERT_TRUE(spin.SetValue(1.0));
    edit.SetFocus();
    RECT r;
    spin.GetClientRect(&r);
    wintest::Click(spin.m_hWnd, r.right / 2, 2);  // the up arrow
    wintest::PumpMessages();
    EXPECT_DOUBLE_EQ(spin.value, 1.5);
    EXPECT_EQ(Text(), "1.5");
    DWORD start = 0, end = 0;
    // From 0 to 3 is the whole of "1.5", so typing next would replace it.
    edit.SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 3u);
    // Three steps of 0.5 take 1.5 through 1.0 and 0.5 to 0.0, the minimum.
    for (int i = 0; i < 3; ++i) wintest::Click(spin.m_hWnd, r.right / 2, r.bottom - 2);  // down, past the minimum
    wintest::PumpMessages();
    EXPECT_DOUBLE_EQ(spin.value, 0.0);
    EXPECT_EQ(Text(), "0.0");
}

}  // namespace
