// The rotated label control: its defaults, the angle kept in range, that it
// draws exactly what the drawing core draws from the label's properties,
// automatic size and the raised colours on the pixels.

#include <gtest/gtest.h>

#include "brissa/components/ControlFonts.h"
#include "brissa/components/RotateLabelControl.h"
#include "brissa/components/tests/ControlRepaintCounter.h"
#include "brissa/components/tests/DrawingSupport.h"

#include <functional>
#include <set>

namespace brissa {

namespace {

// Holds the label control against the drawing core: the same properties are set on a control and
// on a plain RotatedLabel, both paint on recording canvases, and the two lists of calls must be
// equal. Other tests count the repaints a property change causes, read the size the control takes
// when it paints itself, and look at the pixels of a raised caption. Automatic size is applied
// during Paint, so tests that need a fixed size switch it off before painting.
class ReferenceLabel : public RotatedLabel {};

class TRotateLabelTest : public OffscreenTest {
protected:
    // Paints the control on a fresh canvas of its own size and returns the recorded calls, so the
    // bounds must be set beforehand.
    static std::vector<std::string> Drawing(TRotateLabel& label)
    {
        CanvasDC dc(label.Width(), label.Height());
        TCanvas canvas(dc);
        label.Paint(canvas);
        return dc.Calls();
    }
    ControlRepaintCounter repaints;
};

TEST_F(TRotateLabelTest, ItStartsAt45DegreesRaisedInArial)
{
    TRotateLabel label(nullptr);
    EXPECT_EQ(label.Escapement(), 45);
    EXPECT_EQ(label.TextStyle(), tsRaised);
    EXPECT_EQ(label.Font().Name, "Arial");
    EXPECT_TRUE(label.PaintsItself());
    EXPECT_TRUE(label.ShowAccelChar);
}

TEST_F(TRotateLabelTest, TheAngleIsKeptInRangeAndAChangeRepaints)
{
    TRotateLabel label(nullptr);
    struct Case {
        int set, stored, repaints;
    };
    // The cases share one label, so each starts from the angle the previous one left. That is why
    // 90 after 450 causes no repaint: 450 was already stored as 90. 720 is kept as 360, not 0,
    // which makes the later step to 0 a change.
    const Case cases[] = {{-90, 270, 1}, {450, 90, 1}, {90, 90, 0}, {720, 360, 1}, {-10, 350, 1}, {0, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        repaints.Reset();
        label.SetEscapement(c.set);
        EXPECT_EQ(label.Escapement(), c.stored);
        EXPECT_EQ(repaints.Of(&label), c.repaints);
    }
    repaints.Reset();
    label.SetTextStyle(tsRecessed);
    label.SetTextStyle(tsRecessed);
    label.SetCaption("Kn");
    label.SetEnabled(false);
    // Four calls but three repaints, as setting the recessed style a second time changes nothing.
    EXPECT_EQ(repaints.Of(&label), 3);
}

TEST_F(TRotateLabelTest, ItDrawsWhatTheCoreDrawsFromTheLabelsProperties)
{
    struct Case {
        const char* what;
        std::function<void(TRotateLabel&, RotatedLabel&)> set;
    };
    // Each case makes the same change on both objects, through the control's own property names
    // and through the core's. A property set on one side alone would make the drawings differ.
    const Case cases[] = {
        {"angle 0, centred, word wrap",
         [](TRotateLabel& l, RotatedLabel& r) {
             l.SetEscapement(0);
             r.SetEscapement(0);
             l.Alignment = taCenter;
             r.Align = RotatedLabel::Alignment::Center;
             l.WordWrap = true;
             r.WordWrap = true;
         }},
        {"angle 0, right, no prefix",
         [](TRotateLabel& l, RotatedLabel& r) {
             l.SetEscapement(0);
             r.SetEscapement(0);
             l.Alignment = taRightJustify;
             r.Align = RotatedLabel::Alignment::Right;
             l.ShowAccelChar = false;
             r.ShowAccelChar = false;
         }},
        {"90 degrees recessed, transparent",
         [](TRotateLabel& l, RotatedLabel& r) {
             l.SetEscapement(90);
             r.SetEscapement(90);
             l.SetTextStyle(tsRecessed);
             r.SetTextStyle(tsRecessed);
             l.Transparent = true;
             r.Transparent = true;
         }},
        {"200 degrees disabled, red on white",
         [](TRotateLabel& l, RotatedLabel& r) {
             l.SetEscapement(200);
             r.SetEscapement(200);
             l.SetEnabled(false);
             r.Enabled = false;
             l.Color = clWhite;
             r.Color = RGB(255, 255, 255);
             l.Font().Color = clRed;
             r.FontColor = RGB(255, 0, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TRotateLabel label(nullptr);
        // Otherwise the control would resize itself while painting and no longer match the 90 by
        // 60 reference.
        label.AutoSize = false;
        label.SetBounds(0, 0, 90, 60);
        label.SetCaption("&Ukupno Kn");
        label.Font().Size = 12;

        ReferenceLabel reference;
        reference.SetSize(90, 60);
        reference.Caption = "&Ukupno Kn";
        // Copies the font as it stands now, so the size has to be set on the label first. A
        // LOGFONT holds no colour, which is why the red case sets FontColor on the reference
        // separately.
        reference.Font = ScreenLogFont(label.Font());
        c.set(label, reference);

        CanvasDC dc(90, 60);
        reference.Paint(dc);
        // Both canvases are 90 by 60 and record the calls in order, so this compares their
        // sequence as well as their values.
        EXPECT_EQ(Drawing(label), dc.Calls());
    }
}

TEST_F(TRotateLabelTest, WithAutoSizeARotatedCaptionResizesTheLabel)
{
    TRotateLabel label(nullptr);
    label.SetBounds(10, 20, 65, 17);
    label.SetCaption("Ukupno");
    label.Font().Size = 14;
    label.SetEscapement(90);
    ASSERT_TRUE(label.AutoSize);

    ReferenceLabel reference;
    reference.Font = ScreenLogFont(label.Font());
    reference.SetEscapement(90);
    // The reference measures in the rectangle the label starts with, 65 by 17. PlaceRotated is
    // called directly, so the expected box does not come from painting the control.
    const SIZE box = reference.PlaceRotated("Ukupno", {0, 0, 65, 17}).box;

    CanvasDC dc(200, 200);
    TCanvas canvas(dc);
    // The new size takes effect in this call; the position must stay at 10, 20.
    label.Paint(canvas);
    EXPECT_EQ(label.Left(), 10);
    EXPECT_EQ(label.Top(), 20);
    EXPECT_EQ(label.Width(), box.cx);
    EXPECT_EQ(label.Height(), box.cy);
    EXPECT_GT(label.Height(), label.Width());  // upright text, read upwards

    // Upright it fits the text as any label does.
    label.SetEscapement(0);
    // Painting again measures afresh, so the label goes back from the rotated box to the plain
    // text size.
    label.Paint(canvas);
    const SIZE text = MeasureTextBlock(label.Font(), "Ukupno", DT_EXPANDTABS);
    EXPECT_EQ(label.Width(), text.cx);
    EXPECT_EQ(label.Height(), text.cy);
}

TEST_F(TRotateLabelTest, ARaisedCaptionShowsShadowAndHighlightBesideTheText)
{
    TRotateLabel label(nullptr);
    label.AutoSize = false;
    label.SetBounds(0, 0, 60, 80);
    label.SetCaption("Kn");
    label.Font().Size = 20;
    label.Font().Style = fsBold;
    CanvasDC dc(60, 80);
    TCanvas canvas(dc);
    label.Paint(canvas);

    std::set<COLORREF> colours;
    // Gathers every distinct pixel colour. The checks want four exact values somewhere on the
    // canvas and say nothing about where; a blended edge pixel does not count as a match.
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 60; ++x) colours.insert(dc.At(x, y));
    EXPECT_TRUE(colours.count(RGB(192, 192, 192)));  // the label's colour behind
    EXPECT_TRUE(colours.count(RGB(0, 0, 0)));        // the caption
    EXPECT_TRUE(colours.count(RGB(128, 128, 128)));  // the shadow copy
    EXPECT_TRUE(colours.count(RGB(255, 255, 255)));  // the highlight copy
}

}  // namespace

}  // namespace brissa
