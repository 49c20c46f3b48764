// Tests of the shared question and notice dialog.
#include <gtest/gtest.h>

#include "brissa/components/ControlFonts.h"
#include "brissa/components/Pitanje.h"
#include "brissa/components/tests/DrawingSupport.h"
#include "platform/testing/DialogScript.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/testing/RealInput.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ScreenDraw.h"
#include "platform/vcl/VclTesting.h"

#include <algorithm>
#include <functional>

namespace brissa {

namespace {

// Checks the shared question and notice dialog from the inside: its layout, focus, keys and reuse,
// and then its pixels on a real screen. The off-screen tests queue a callback with Answer and then
// call PitajDaNe or Poruka; the callback runs while the dialog is shown, inspects it and usually
// closes it. Expected sizes are built from text measured in the dialog's own font, so they hold
// whatever font is in use. The on-screen test uses real input instead and compares the drawn text
// with the same text given more room.
class PitanjeTest : public OffscreenTest {
protected:
    // Answers the next question or notice by running `act` on the shown dialog.
    void Answer(std::function<void(TPitanje&)> act, const std::string& text = {})
    {
        script.Expect({.kind = "form", .name = "Pitanje", .textContains = text}).Do([act](const ModalQuestion& q) {
            auto* dialog = static_cast<TPitanje*>(static_cast<TForm*>(q.window));
            EXPECT_TRUE(dialog->Visible());
            act(*dialog);
            // The empty answer adds no choice of its own; the result is whatever `act` did to the
            // dialog. If it chose nothing, PitajDaNe returns false.
            return ModalAnswer{};
        });
    }

    // The size a text takes in the dialog's label font.
    static SIZE Extent(const std::string& text)
    {
        // A throwaway label with the dialog's font measures text the way the dialog's own label
        // does, line breaks included.
        TLabel probe(nullptr);
        probe.Font() = PitanjeDialog()->Tekst->Font();
        probe.SetCaption(text);
        return LabelTextExtent(probe);
    }
    static int LineHeight() { return Extent("X").cy; }

    DialogScript script;
};

TEST_F(PitanjeTest, AOneWordQuestionIsTheMinimumWidthWithTheWordCentred)
{
    Answer(
        [](TPitanje& d) {
            EXPECT_EQ(d.Width(), 181);
            EXPECT_EQ(d.Height(), LineHeight() + 2 * 12 + 35 + 6);
            EXPECT_EQ(d.Tekst->Caption(), "Brisati?");
            EXPECT_EQ(d.Tekst->Left(), 14);
            EXPECT_EQ(d.Tekst->Width(), 181 - 28);  // the centred text stands in the middle
            EXPECT_EQ(d.Tekst->Alignment, taCenter);
            EXPECT_FALSE(d.Tekst->AutoSize);
            EXPECT_EQ(d.Left(), (Screen->Width() - 181) / 2);
            EXPECT_EQ(d.Top(), (Screen->Height() - d.Height()) / 2);
            // Both bevel sizes follow the label: with the text 153 wide, the bevel is 2 * 5 + 153
            // = 163.
            EXPECT_EQ(d.Bevel->Width(), 2 * (14 - 9) + d.Tekst->Width());
            EXPECT_EQ(d.Bevel->Height(), 2 * (12 - 9) + d.Tekst->Height());
            EXPECT_EQ(d.Shape->Width(), d.Width());
            EXPECT_EQ(d.Shape->Height(), d.Height());
            EXPECT_EQ(d.Shape2->Width(), d.Width() - 8);
            EXPECT_EQ(d.Shape2->Height(), d.Height() - 8);
            EXPECT_EQ(d.Book->PageIndex(), TPitanje::PageDaNe);
            EXPECT_TRUE(d.DaButton->Focused());
            EXPECT_EQ(d.Shape2->PenColor, clLime);
            vcltest::PressKey(VK_RETURN);  // Enter on a freshly shown question: yes
        },
        "Brisati?");
    EXPECT_TRUE(PitajDaNe("Brisati?"));
    EXPECT_EQ(script.Asked().back().text, "Brisati?");
}

TEST_F(PitanjeTest, AOneWordNoticeIsSeventyWideWithTheButtonCentred)
{
    Answer([](TPitanje& d) {
        EXPECT_EQ(d.Width(), 70);
        EXPECT_EQ(d.Book->PageIndex(), TPitanje::PageOK);
        // Left is counted inside the panel, which is inset by 6 on both sides: (70 - 12 - 53) / 2
        // gives 2 in whole pixels.
        EXPECT_EQ(d.OKButton->Left(), (70 - 2 * d.Panel->Left() - 53) / 2);
        EXPECT_EQ(d.Panel->Left(), 6);
        EXPECT_TRUE(d.OKButton->Focused());
        EXPECT_EQ(d.Shape2->PenColor, clBlue);
        vcltest::PressKey(VK_ESCAPE);  // Esc closes a notice
        // Escape gives mrOk on a notice, whereas on a question it means no.
        EXPECT_EQ(d.ModalResult(), mrOk);
    });
    Poruka("Gotovo");
}

TEST_F(PitanjeTest, ALongTextWidensTheDialogAndLinesStackUnwrapped)
{
    const std::string line = "Nije moguće spremiti račun jer blagajna nije otvorena";
    Answer([&](TPitanje& d) {
        const SIZE one = Extent(line);
        const SIZE three = Extent("Je li to\r\n" + line + "\r\ncijeli račun ?");
        // Makes sure the line really exceeds the minimum text width of 153; otherwise the width
        // checks below would not show any widening.
        EXPECT_GT(one.cx, 181 - 28);
        // The longest line alone sets the width; the short lines above and below add only height.
        EXPECT_EQ(three.cx, one.cx);
        EXPECT_GT(three.cy, Extent("a\r\nb").cy);
        EXPECT_GT(Extent("a\r\nb").cy, LineHeight());
        EXPECT_EQ(d.Tekst->Width(), one.cx);
        EXPECT_EQ(d.Width(), one.cx + 28);
        EXPECT_EQ(d.Tekst->Height(), three.cy);
        EXPECT_EQ(d.Height(), three.cy + 24 + 35 + 6);
        EXPECT_EQ(d.Tekst->Caption(), "Je li to\r\n" + line + "\r\ncijeli račun ?");
        d.NeButton->Click();
    });
    EXPECT_FALSE(PitajDaNe("Je li to\r\n" + line + "\r\ncijeli račun ?"));
}

TEST_F(PitanjeTest, TheAnswerFollowsTheKeysAndTheFrameTheFocus)
{
    struct Case {
        const char* keys;  // typed on the shown question
        bool answer;
        TColor frame;
    };
    const Case cases[] = {
        {"\x1b", false, clLime},   // Esc: no (the frame keeps the colour of the last focus)
        {"\r", true, clLime},      // Enter on "Da"
        {"\t\r", false, clRed},    // Tab to "Ne", Enter
        {"\t\t\r", true, clLime},  // round to "Da" again
        {"n", false, clLime},      // the accelerators of "&Ne" and "&Da"
        {"\tD", true, clRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.keys)));
        // A colour that no case expects, so a callback that never ran would show up as a mismatch.
        TColor frame = clBlack;
        Answer([&](TPitanje& d) {
            vcltest::TypeText(c.keys);
            // Read while the dialog is still at hand, after the keys. In "\tD" the Tab turns the
            // frame red and the letter then answers yes without moving the focus back to "Da".
            frame = d.Shape2->PenColor;
        });
        EXPECT_EQ(PitajDaNe("Nastaviti?"), c.answer);
        EXPECT_EQ(frame, c.frame);
    }
}

TEST_F(PitanjeTest, OneDialogServesEveryCallAndAnUnansweredOneSaysNo)
{
    TPitanje* first = nullptr;
    Answer([&](TPitanje& d) {
        first = &d;
        d.OKButton->Click();
    });
    Poruka("Prva poruka");
    Answer([&](TPitanje& d) {
        // The same object turns from a notice into a question, so the page and the width must be
        // set anew on each call, not left over from the last one.
        EXPECT_EQ(&d, first);
        EXPECT_EQ(d.Book->PageIndex(), TPitanje::PageDaNe);
        EXPECT_EQ(d.Width(), 181);
        EXPECT_EQ(d.Owner(), Application);
    });
    // Closed without a choice (the script's cancel): not a yes.
    EXPECT_FALSE(PitajDaNe("Druga?"));
    script.Expect({.kind = "form", .name = "Pitanje"}).Cancel();
    EXPECT_FALSE(PitajDaNe("Treća?"));
}

TEST_F(PitanjeTest, TheFocusFrameIsAnOutlineThatLeavesTheInsideAlone)
{
    CanvasDC dc(40, 30);
    TCanvas canvas(dc);
    TOutlineShape shape(nullptr);
    shape.SetBounds(0, 0, 40, 30);
    // A pen of 2 inside a 40 by 30 box covers columns 0, 1, 38 and 39; column 2 is the first that
    // must stay white.
    shape.PenWidth = 2;
    shape.PenColor = clRed;
    shape.Paint(canvas);
    EXPECT_EQ(dc.At(0, 15), RGB(255, 0, 0));
    EXPECT_EQ(dc.At(1, 15), RGB(255, 0, 0));
    EXPECT_EQ(dc.At(39, 15), RGB(255, 0, 0));
    EXPECT_EQ(dc.At(38, 15), RGB(255, 0, 0));
    EXPECT_EQ(dc.At(20, 0), RGB(255, 0, 0));
    EXPECT_EQ(dc.At(20, 29), RGB(255, 0, 0));
    EXPECT_EQ(dc.At(2, 15), RGB(255, 255, 255));
    EXPECT_EQ(dc.At(20, 15), RGB(255, 255, 255));
    EXPECT_EQ(dc.At(3, 15), RGB(255, 255, 255));
}

// The ink of a control as it is on the screen now: the box of the pixels
// that differ from its top left corner.
RECT InkOnScreen(TControl& control)
{
    TScreenDrawing screen(control);
    const COLORREF background = GetPixel(screen.DC(), 0, 0);
    // The box starts inside out, so the first differing pixel sets all four sides. Right and
    // bottom lie one past the last inked pixel. A control without ink leaves bottom at 0, below
    // top.
    RECT box{screen.Width(), screen.Height(), 0, 0};
    for (int y = 0; y < screen.Height(); ++y)
        for (int x = 0; x < screen.Width(); ++x)
            if (GetPixel(screen.DC(), x, y) != background) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    return box;
}

class PitanjeOnScreenTest : public RealInputTest {};

TEST_F(PitanjeOnScreenTest, EveryLineShowsWholeDescendersIncluded)
{
    struct Case {
        const char* text;
        bool question;
    };
    const Case cases[] = {
        {"Nakon zaključenja kase, ne magu\r\nse mijenjati uneseni računi.\r\nJeste li sigurni da\r\n"
         "želite zaključiti kasu ?",
         true},
        {"Računi 2, 4 nisu naplaćeni.\r\nNaplatite ih na kasi prije zaključka.", false},
        {"Vora je zaključena.", false},
        {"gjpqy", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Both are filled inside the callback while the dialog is up, and compared after it has
        // closed.
        RECT shown{}, whole{};
        realinput::When("Pitanje", [&] {
            TPitanje& d = *PitanjeDialog();
            shown = InkOnScreen(*d.Tekst);
            // The text stands in the bevel, above the buttons.
            EXPECT_LE(d.Tekst->Top() + d.Tekst->Height(), d.Bevel->Top() + d.Bevel->Height());
            EXPECT_LE(d.Bevel->Top() + d.Bevel->Height(), d.Panel->Top());
            // The same label with room to spare around the text shows all of it.
            const int left = d.Tekst->Left(), top = d.Tekst->Top(), width = d.Tekst->Width(),
                      height = d.Tekst->Height();
            // Growing the label by 40 each way uncovers anything its normal bounds clip. The
            // repaint has to reach the screen before the second reading, hence Settle.
            d.Tekst->SetBounds(left, top, width + 40, height + 40);
            d.Tekst->Invalidate();
            realinput::Settle();
            whole = InkOnScreen(*d.Tekst);
            // The dialog is shared by later calls, so its label gets its own bounds back.
            d.Tekst->SetBounds(left, top, width, height);
            // Escape closes questions and notices alike; the answer itself does not matter here.
            realinput::Key("Escape");
        });
        if (c.question)
            PitajDaNe(c.text);
        else
            Poruka(c.text);
        // Guards against two blank readings, which would otherwise agree with each other.
        EXPECT_GT(whole.bottom, whole.top);
        // Sizes are compared, not positions, because the centred text shifts when the label is
        // widened.
        EXPECT_EQ(shown.bottom - shown.top, whole.bottom - whole.top);
        EXPECT_EQ(shown.right - shown.left, whole.right - whole.left);
    }
}

}  // namespace

}  // namespace brissa
