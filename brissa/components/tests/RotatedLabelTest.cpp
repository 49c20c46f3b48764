// What the rotated label draws: angles kept in range, the three copies of a
// raised or recessed caption, the starting points of rotated text, automatic
// size and alignment, and the plain drawing at angle 0.

#include "brissa/components/RotatedLabel.h"

#include "brissa/components/tests/DrawingSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

namespace brissa {

namespace {

// Checks the rotated label through the GDI calls its Paint leaves on a recording canvas, with
// expected positions worked out from text measured on a separate DC. This subclass counts the
// redraw requests and size changes that reach its two hooks. A new label stands at 45 degrees in
// raised style, so tests that want plain or single text set the angle and style themselves.
// Automatic size is read after Paint, since that is when the label takes it.
class TestLabel : public RotatedLabel {
public:
    int invalidates = 0;
    int boundsChanges = 0;

protected:
    void Invalidate() override { ++invalidates; }
    void BoundsChanged() override { ++boundsChanges; }
};

// The caption's size in Arial 8 points, measured here on a screen DC of our own.
SIZE Measure(const std::string& text)
{
    LOGFONT lf;
    // A negative height asks for the character height without the leading above it. 8 points at 96
    // dots per inch are 8 * 96 / 72 = 10.67, rounded to 11. The font must match the label's, or
    // the expected positions below would be off.
    lf.lfHeight = -11;
    std::strcpy(lf.lfFaceName, "Arial");
    HDC screen = CreateCompatibleDC(nullptr);
    HFONT font = CreateFontIndirect(&lf);
    HGDIOBJ old = SelectObject(screen, font);
    SIZE size;
    GetTextExtentPoint32(screen, text.c_str(), int(text.size()), &size);
    // The font has to be out of the DC before it is deleted, so the old one goes back first.
    SelectObject(screen, old);
    DeleteObject(font);
    DeleteDC(screen);
    return size;
}

// The calls of one kind, in order.
std::vector<std::string> CallsStarting(const std::vector<std::string>& calls, const std::string& prefix)
{
    std::vector<std::string> found;
    for (const std::string& call : calls)
        if (StartsWith(call, prefix)) found.push_back(call);
    return found;
}

// Builds the canvas's record of one text call: At(0, 38, "Kn") gives "TextOut 0,38 'Kn'".
std::string At(int x, int y, const std::string& text)
{
    return "TextOut " + std::to_string(x) + "," + std::to_string(y) + " '" + text + "'";
}

class RotatedLabelTest : public OffscreenTest {};

TEST_F(RotatedLabelTest, Defaults)
{
    TestLabel label;
    EXPECT_EQ(label.Escapement(), 45);
    EXPECT_EQ(label.TextStyle(), tsRaised);
    EXPECT_STREQ(label.Font.lfFaceName, "Arial");
}

TEST_F(RotatedLabelTest, EscapementIsKeptWithin0To360)
{
    // Both ends of the range occur. Positive multiples of 360 are kept as 360, while 0 and
    // negative multiples become 0. Other angles wrap: 1000 - 720 = 280 and -90 + 360 = 270. The
    // two int extremes leave remainders of -128 and 127, hence 232 and 127. The smallest is
    // written as a subtraction because 2147483648 does not fit an int.
    const std::pair<int, int> cases[] = {{-10, 350},
                                         {370, 10},
                                         {720, 360},
                                         {360, 360},
                                         {-90, 270},
                                         {450, 90},
                                         {0, 0},
                                         {-720, 0},
                                         {1000, 280},
                                         {-360, 0},
                                         {361, 1},
                                         {-2147483647 - 1, 232},
                                         {2147483647, 127}};
    for (const auto& [given, kept] : cases) {
        TestLabel label;
        label.SetEscapement(given);
        EXPECT_EQ(label.Escapement(), kept) << given;
    }
    TestLabel label;
    label.SetEscapement(405);  // 45, the value it has: no redraw
    EXPECT_EQ(label.invalidates, 0);
    label.SetEscapement(90);
    // The style is raised already, so this call asks for no redraw; the two counted come from the
    // angle and the recessed style.
    label.SetTextStyle(tsRaised);
    label.SetTextStyle(tsRecessed);
    EXPECT_EQ(label.invalidates, 2);
}

TEST_F(RotatedLabelTest, AtAngle0ItDrawsLikeAnOrdinaryLabel)
{
    // Larger than the label, so that a pixel outside its 80 by 30 area can be checked for being
    // left alone.
    CanvasDC canvas(100, 40);
    TestLabel label;
    label.SetEscapement(0);
    // Without the raised copies there is exactly one DrawText and one SetTextColor to compare.
    label.SetTextStyle(tsNone);
    label.SetSize(80, 30);
    label.Caption = "Uku&pno";
    label.WordWrap = true;
    label.Align = RotatedLabel::Alignment::Center;
    label.ShowAccelChar = false;
    label.FontColor = RGB(0, 0, 128);
    label.Color = RGB(255, 255, 0);
    label.Paint(canvas);
    const std::vector<std::string> calls = canvas.Calls();
    EXPECT_EQ(CallsStarting(calls, "FillRect"), std::vector<std::string>{"FillRect 0,0,80,30 brush #ffff00"});
    // DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX
    EXPECT_EQ(CallsStarting(calls, "DrawText"), std::vector<std::string>{"DrawText 0,0,80,30 'Uku&pno' 2129"});
    EXPECT_EQ(CallsStarting(calls, "SetTextColor"), std::vector<std::string>{"SetTextColor #000080"});
    EXPECT_TRUE(CallsStarting(calls, "TextOut").empty());
    EXPECT_EQ(canvas.At(90, 35), RGB(255, 255, 255));  // outside the label
    EXPECT_EQ(canvas.At(1, 28), RGB(255, 255, 0));

    label.Transparent = true;
    label.Align = RotatedLabel::Alignment::Right;
    label.WordWrap = false;
    label.ShowAccelChar = true;
    // The canvas keeps adding to its list, so the calls of the first Paint have to go before the
    // second is checked.
    canvas.ClearCalls();
    label.Paint(canvas);
    EXPECT_TRUE(CallsStarting(canvas.Calls(), "FillRect").empty());
    // 66 is DT_RIGHT (2) plus DT_EXPANDTABS (64); the word break and no-prefix bits are gone.
    EXPECT_EQ(CallsStarting(canvas.Calls(), "DrawText"), std::vector<std::string>{"DrawText 0,0,80,30 'Uku&pno' 66"});
}

TEST_F(RotatedLabelTest, RaisedAndRecessedCopies)
{
    for (TTextStyle style : {tsRaised, tsRecessed}) {
        CanvasDC canvas(100, 40);
        TestLabel label;
        label.SetEscapement(0);
        label.SetTextStyle(style);
        label.SetSize(60, 20);
        label.Caption = "Kn";
        label.Paint(canvas);
        const std::vector<std::string> calls = canvas.Calls();
        // Each copy moves the whole rectangle, so 0,0,60,20 becomes 1,1,61,21 and then
        // -1,-1,59,19. The caption itself comes last and lies on top. Both styles use the same
        // places in the same order; only the colours of the first two copies change over.
        EXPECT_EQ(CallsStarting(calls, "DrawText"),
                  (std::vector<std::string>{
                      "DrawText 1,1,61,21 'Kn' 64", "DrawText -1,-1,59,19 'Kn' 64", "DrawText 0,0,60,20 'Kn' 64"}));
        // Raised: a dark copy to the lower right, a light one to the upper left.
        const std::vector<std::string> colours =
            style == tsRaised
                ? std::vector<std::string>{"SetTextColor #808080", "SetTextColor #ffffff", "SetTextColor #000000"}
                : std::vector<std::string>{"SetTextColor #ffffff", "SetTextColor #808080", "SetTextColor #000000"};
        EXPECT_EQ(CallsStarting(calls, "SetTextColor"), colours);
    }
}

TEST_F(RotatedLabelTest, ADisabledLabelDrawsItsCaptionInGreyText)
{
    CanvasDC canvas(100, 40);
    TestLabel label;
    // 100, 101, 102 is 646566 in hex, which cannot be confused with the 808080 of the shadow. Only
    // the third copy takes this colour; a disabled label keeps its shadow and highlight.
    label.Colors.GrayText = RGB(100, 101, 102);
    label.Enabled = false;
    label.SetEscapement(0);
    label.Caption = "Kn";
    label.Paint(canvas);
    EXPECT_EQ(CallsStarting(canvas.Calls(), "SetTextColor"),
              (std::vector<std::string>{"SetTextColor #808080", "SetTextColor #ffffff", "SetTextColor #646566"}));
}

TEST_F(RotatedLabelTest, At90DegreesTheTextStartsItsWidthBelowTheTop)
{
    CanvasDC canvas(20, 80);
    TestLabel label;
    label.SetTextStyle(tsNone);
    label.SetEscapement(90);
    label.SetSize(20, 80);
    label.Caption = "Ukupno";
    label.Paint(canvas);
    const SIZE size = Measure("Ukupno");
    // Makes sure the caption is wider than the 20 pixel label, so the ink checks below can tell
    // upright text from text lying flat.
    ASSERT_GT(size.cx, 20);
    const std::vector<std::string> calls = canvas.Calls();
    // The text runs upwards from its starting point, so it must start its full width down to end
    // at the top edge.
    EXPECT_EQ(CallsStarting(calls, "TextOut"), std::vector<std::string>{At(0, size.cx, "Ukupno")});
    // GDI counts the escapement in tenths of a degree, so 90 degrees appear as 900.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SelectObject font 'Arial' -11 w400 esc900"), calls.end());
    // The text reads upwards: its ink is a column above the starting point.
    const RECT ink = canvas.InkBox(RGB(192, 192, 192));
    // The ink must fit a column about as wide as the text is high and nearly as tall as the text
    // is wide. The few pixels of slack allow for blank space around the letters and for ink
    // slightly over the edge.
    EXPECT_LE(ink.right - ink.left, size.cy + 2);
    EXPECT_GE(ink.bottom - ink.top, size.cx - 4);
    EXPECT_LE(ink.bottom, size.cx + 1);
}

TEST_F(RotatedLabelTest, StartingPointsInEachQuarter)
{
    const std::string caption = "Ukupno Kn";
    const SIZE size = Measure(caption);
    const double w = size.cx;
    const double h = size.cy;
    auto cosd = [](double a) { return std::cos(a * std::numbers::pi / 180); };
    auto sind = [](double a) { return std::sin(a * std::numbers::pi / 180); };
    // Each term is cut to a whole number before the terms are added, and the order matters: 10.6
    // and 5.6 give 10 + 5 = 15, while cutting their sum would give 16.
    auto t = [](double v) { return int(std::trunc(v)); };
    // dx and dy lead from the rectangle's upper left corner to where the first letter starts,
    // chosen so that the turned text touches the top and left edges. With a text 50 wide and 14
    // high, 90 degrees starts at 0,50, 180 degrees at 50,14 and 270 degrees at 14,0. The diagonal
    // angles split the width and height by sine and cosine.
    const struct {
        int angle;
        int dx, dy;
    } cases[] = {
        {45, 0, t(sind(45) * w)},
        {90, 0, int(w)},
        {135, t(-cosd(135) * w), t(sind(135) * w) + t(cosd(45) * h)},
        {180, int(w), int(h)},
        {225, t(-cosd(225) * w) + t(sind(45) * h), t(sind(45) * h)},
        {270, int(h), 0},
        {315, t(sind(45) * h), 0},
        {360, 0, 0},
    };
    for (const auto& c : cases) {
        CanvasDC canvas(200, 200);
        TestLabel label;
        label.SetTextStyle(tsNone);
        label.SetEscapement(c.angle);
        label.SetSize(200, 200);
        label.Caption = caption;
        // The rectangle starts at 10, 20 to show that the placement adds its corner. Paint below
        // works from 0, 0, so there the bare offsets must appear.
        const RotatedLabel::RotatedPlacement placement = label.PlaceRotated(caption, RECT{10, 20, 210, 220});
        EXPECT_EQ(placement.start.x, 10 + c.dx) << c.angle;
        EXPECT_EQ(placement.start.y, 20 + c.dy) << c.angle;
        label.Paint(canvas);
        EXPECT_EQ(CallsStarting(canvas.Calls(), "TextOut"), std::vector<std::string>{At(c.dx, c.dy, caption)})
            << c.angle;
    }
}

TEST_F(RotatedLabelTest, AutoSizeTakesTheRotatedBox)
{
    CanvasDC canvas(100, 100);
    TestLabel label;
    label.SetEscapement(90);
    label.AutoSize = true;
    label.Caption = "Ukupno";
    label.Paint(canvas);
    const SIZE size = Measure("Ukupno");
    EXPECT_EQ(label.Width(), size.cy);
    EXPECT_EQ(label.Height(), size.cx);
    // The default raised style draws three times, but the size may be reported as changed only
    // once.
    EXPECT_EQ(label.boundsChanges, 1);  // the three copies agree on one size

    label.SetEscapement(30);
    label.Paint(canvas);
    const double r = 30 * std::numbers::pi / 180;
    // Again each product is cut before adding. A text 40 wide and 15 high at 30 degrees gives 34 +
    // 7 = 41, not the 42 that 34.64 + 7.5 would give.
    EXPECT_EQ(label.Width(), int(std::cos(r) * size.cx) + int(std::sin(r) * size.cy));
    EXPECT_EQ(label.Height(), int(std::sin(r) * size.cx) + int(std::cos(r) * size.cy));
}

TEST_F(RotatedLabelTest, AlignmentMovesTheRotatedText)
{
    const SIZE size = Measure("Kn");
    // At 90 degrees the text's height is what it takes up across the label, so the free space is
    // 50 less that height. With a height of 14 the shifts are 0, 18 and 36. The vertical start
    // stays at the text's width.
    for (auto [align, shift] : {std::pair{RotatedLabel::Alignment::Left, 0},
                                std::pair{RotatedLabel::Alignment::Center, (50 - size.cy) / 2},
                                std::pair{RotatedLabel::Alignment::Right, 50 - size.cy}}) {
        CanvasDC canvas(100, 100);
        TestLabel label;
        label.SetTextStyle(tsNone);
        label.SetEscapement(90);
        label.SetSize(50, 60);
        label.Align = align;
        label.Caption = "Kn";
        label.Paint(canvas);
        EXPECT_EQ(CallsStarting(canvas.Calls(), "TextOut"), std::vector<std::string>{At(shift, size.cx, "Kn")});
    }
}

TEST_F(RotatedLabelTest, RaisedRotatedCopiesAndNoLeaks)
{
    // Counted before the inner block and again after it, when the canvas and label are destroyed.
    // A font or other GDI object left behind by painting would raise the second count.
    const int objects = LiveGdiObjectCount();
    {
        CanvasDC canvas(100, 100);
        TestLabel label;
        label.SetEscapement(90);
        label.SetSize(30, 80);
        label.Caption = "Kn";
        label.Paint(canvas);
        const int w = Measure("Kn").cx;
        // The copies are moved by one pixel from the rotated starting point 0, w, in the same
        // order as at angle 0, with the caption last.
        EXPECT_EQ(CallsStarting(canvas.Calls(), "TextOut"),
                  (std::vector<std::string>{At(1, 1 + w, "Kn"), At(-1, -1 + w, "Kn"), At(0, w, "Kn")}));
    }
    EXPECT_EQ(LiveGdiObjectCount(), objects);
}

}  // namespace

}  // namespace brissa
