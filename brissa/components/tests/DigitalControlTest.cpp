// The seven-segment control: its defaults, that it draws exactly what the
// display core draws, when it asks to be repainted, and its chain.

#include <gtest/gtest.h>

#include "brissa/components/DigitalControl.h"
#include "brissa/components/tests/ControlRepaintCounter.h"
#include "brissa/components/tests/DrawingSupport.h"
#include "platform/testing/DialogScript.h"

#include <memory>

namespace brissa {

namespace {

// A bare core with the same settings, as the reference drawing.
class ReferenceDisplay : public DigitalDisplay {
protected:
    // The core calls these on its host. They do nothing here, as the reference is painted directly
    // and has no window to refresh.
    void Invalidate() override {}
    void PaintNow() override {}
    void ShowMessage(const std::string&) override {}
};

class TDigitalTest : public OffscreenTest {
protected:
    std::unique_ptr<TDigital> Make()
    {
        // Made without an owner, so the unique_ptr alone decides when the display goes away; the
        // last test depends on that.
        auto digit = std::make_unique<TDigital>(nullptr);
        return digit;
    }
    static std::vector<std::string> Drawing(TDigital& digit)
    {
        // The recording device is as large as the control, and its list of drawing calls is what
        // the tests compare.
        CanvasDC dc(digit.Width(), digit.Height());
        TCanvas canvas(dc);
        digit.Paint(canvas);
        return dc.Calls();
    }
    // A member of the fixture, so its hook is in place before a test makes its displays and is
    // removed only after they are gone.
    ControlRepaintCounter repaints;
};

TEST_F(TDigitalTest, ItIsCreatedWithTheDisplaysDefaults)
{
    auto digit = Make();
    EXPECT_EQ(digit->Width(), 57);
    EXPECT_EQ(digit->Height(), 77);
    EXPECT_TRUE(digit->PaintsItself());
    EXPECT_EQ(digit->Digits(), "");
    EXPECT_EQ(digit->DigitEnd(), dpNone);
    EXPECT_EQ(digit->DigitType(), dtSaphyr);
    EXPECT_EQ(digit->DigitOn_Fill(), clGreen);
    EXPECT_EQ(digit->DigitOn_Line(), clBlack);
    EXPECT_EQ(digit->DigitOff_Fill(), clBtnFace);
    EXPECT_EQ(digit->DigitOff_Line(), clGray);
    EXPECT_EQ(digit->DigitLineSize(), 10);
    EXPECT_EQ(digit->DigitLineSpace_H(), 1);
    EXPECT_EQ(digit->DigitLineSpace_V(), 0);
    EXPECT_EQ(digit->DigitPrevious(), nullptr);
}

TEST_F(TDigitalTest, ItDrawsWhatTheDisplayCoreDrawsForTheSameSettings)
{
    auto digit = Make();
    digit->SetBounds(0, 0, 70, 100);
    digit->SetDigitEnd(dpComma);
    digit->SetDigitType(dtDiamond2);
    digit->SetDigitLineSize(14);
    digit->SetDigitOn_Fill(clRed);
    digit->SetDigitOff_Fill(clBtnFace);
    digit->SetDigits("7");

    ReferenceDisplay reference;
    reference.SetSize(70, 100);
    reference.SetDigitEnd(dpComma);
    reference.SetDigitType(dtDiamond2);
    reference.SetDigitLineSize(14);
    // The control was given named colours and the core gets their plain RGB values, so equal
    // drawings also show that the control resolves clRed and clBtnFace before handing them on.
    reference.SetDigitOn_Fill(RGB(255, 0, 0));
    reference.SetDigitOff_Fill(RGB(192, 192, 192));
    reference.SetDigits("7");
    CanvasDC dc(70, 100);
    reference.Paint(dc);

    const std::vector<std::string> drawn = Drawing(*digit);
    EXPECT_EQ(drawn, dc.Calls());
    // Two empty drawings would be equal too; the minimum of eight polygons rules that out.
    EXPECT_GE(std::count_if(drawn.begin(), drawn.end(), [](const std::string& c) { return StartsWith(c, "Polygon"); }),
              8);
}

TEST_F(TDigitalTest, LitAndUnlitSegmentsTakeTheirColoursOnThePixels)
{
    auto digit = Make();
    digit->SetDigits("1");
    CanvasDC dc(57, 77);
    TCanvas canvas(dc);
    digit->Paint(canvas);
    // A 1 lights only segments on the right side, so the sampled top and middle points must have
    // the unlit fill and the upper right one the lit fill.
    EXPECT_EQ(dc.At(20, 4), RGB(192, 192, 192));   // top: unlit, the button face
    EXPECT_EQ(dc.At(37, 20), RGB(0, 128, 0));      // upper right: lit
    EXPECT_EQ(dc.At(20, 35), RGB(192, 192, 192));  // middle: unlit
}

TEST_F(TDigitalTest, EveryChangeOfWhatItShowsAsksForARepaintAndNothingElseDoes)
{
    auto digit = Make();
    struct Case {
        const char* what;
        std::function<void(TDigital&)> change;
        int repaints;
    };
    // The cases share one display and run in order, each starting from what the one before left.
    // Only the last character is shown, so going from 12 to 52 asks for nothing. Line sizes 21 and
    // 0 and a vertical space of 31 are not taken, hence no repaint, while 20 and a horizontal
    // space of 30 are.
    const Case cases[] = {
        {"new last character", [](TDigital& d) { d.SetDigits("12"); }, 1},
        {"same last character", [](TDigital& d) { d.SetDigits("52"); }, 0},
        {"same text", [](TDigital& d) { d.SetDigits("52"); }, 0},
        {"end mark", [](TDigital& d) { d.SetDigitEnd(dpPoint); }, 1},
        {"same end mark", [](TDigital& d) { d.SetDigitEnd(dpPoint); }, 0},
        {"shape", [](TDigital& d) { d.SetDigitType(dtSaphyr2); }, 1},
        {"line size 20", [](TDigital& d) { d.SetDigitLineSize(20); }, 1},
        {"line size 21", [](TDigital& d) { d.SetDigitLineSize(21); }, 0},
        {"line size 0", [](TDigital& d) { d.SetDigitLineSize(0); }, 0},
        {"horizontal space", [](TDigital& d) { d.SetDigitLineSpace_H(30); }, 1},
        {"vertical space 31", [](TDigital& d) { d.SetDigitLineSpace_V(31); }, 0},
        {"lit fill", [](TDigital& d) { d.SetDigitOn_Fill(clLime); }, 1},
        {"unlit outline", [](TDigital& d) { d.SetDigitOff_Line(clSilver); }, 1},
        {"size", [](TDigital& d) { d.SetBounds(0, 0, 40, 60); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared before each change, so the count belongs to that case alone.
        repaints.Reset();
        c.change(*digit);
        EXPECT_EQ(repaints.Of(digit.get()), c.repaints);
    }
    // Still 20: the later 21 and 0 left the size as it was.
    EXPECT_EQ(digit->DigitLineSize(), 20);
    EXPECT_EQ(digit->Display().Width(), 40);
}

TEST_F(TDigitalTest, AChainOfThreeShowsTheLastThreeCharacters)
{
    auto left = Make(), middle = Make(), right = Make();
    middle->SetDigitPrevious(left.get());
    right->SetDigitPrevious(middle.get());
    // Each display keeps the text it gets, shows its last character and hands the rest to its
    // previous one: 12345 leaves 1234 for the middle and 123 for the left, so the three read 345.
    right->SetDigits("12345");
    EXPECT_EQ(left->Digits(), "123");
    EXPECT_EQ(middle->Digits(), "1234");
    EXPECT_EQ(DigitalDisplay::PatternOf(left->Digits()), DigitalDisplay::PatternOf("3"));
    EXPECT_EQ(DigitalDisplay::PatternOf(right->Digits()), DigitalDisplay::PatternOf("5"));

    repaints.Reset();
    right->SetDigits("12345");
    EXPECT_EQ(repaints.Total(), 0);  // the same text repaints nothing anywhere
    // The new text reaches all three, but the right still ends in 5 and the middle, now 9994, in
    // 4. Only the left changes what it shows, from the 3 of 123 to the 9 of 999.
    right->SetDigits("99945");
    EXPECT_EQ(repaints.Of(right.get()), 0);
    EXPECT_EQ(repaints.Of(middle.get()), 0);
    EXPECT_EQ(repaints.Of(left.get()), 1);
    EXPECT_EQ(left->Digits(), "999");
}

TEST_F(TDigitalTest, ItselfIsNoPreviousAndALoopIsReportedOnce)
{
    auto a = Make(), b = Make();
    // A display set as its own previous one is ignored without a message.
    a->SetDigitPrevious(a.get());
    EXPECT_EQ(a->DigitPrevious(), nullptr);

    DialogScript script;
    a->SetDigitPrevious(b.get());
    // Closing the loop hands the text round it once, and stops where it began.
    script.ExpectMessage("Circular digit reference.").Answer(1);
    // The expected message is set up before the call because the dialog comes up inside it;
    // Pending at 0 shows that it really came.
    b->SetDigitPrevious(a.get());
    EXPECT_EQ(script.Pending(), 0u);
    script.ExpectMessage("Circular digit reference.").Answer(1);
    // The text goes from a to b as 12 and would return to a as 1. The loop is noticed there, so a
    // keeps its full 123 and the message appears once for the whole round.
    a->SetDigits("123");
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(a->Digits(), "123");
    EXPECT_EQ(b->Digits(), "12");
}

TEST_F(TDigitalTest, ADisplayThatGoesAwayLeavesTheChain)
{
    auto right = Make();
    {
        auto left = Make();
        right->SetDigitPrevious(left.get());
        right->SetDigits("42");
        EXPECT_EQ(left->Digits(), "4");
    }
    // The left display was destroyed at the end of the block, and the link to it must have been
    // cleared by that.
    EXPECT_EQ(right->DigitPrevious(), nullptr);
    right->SetDigits("420");  // nothing to hand on to, nothing dangling
    EXPECT_EQ(right->Digits(), "420");

    auto left = Make();
    right->SetDigitPrevious(left.get());
    EXPECT_EQ(left->Digits(), "42");  // a new previous display takes the rest at once
    // Now the display that hands text on goes first; the remaining one must still take a text by
    // itself.
    right.reset();
    left->SetDigits("7");
}

}  // namespace

}  // namespace brissa
