// What the seven-segment display draws (segments lit per character, colours,
// shapes, end marks, partial repaints) and how a chain of displays passes
// its text on.

#include "brissa/components/DigitalDisplay.h"

#include "brissa/components/tests/DrawingSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

namespace brissa {

namespace {

// A display whose host paints into a DC of the test and counts what it is asked.
class TestDisplay : public DigitalDisplay {
public:
    HDC dc = nullptr;
    int paints = 0;
    int invalidates = 0;
    std::vector<std::string> messages;

protected:
    void Invalidate() override { ++invalidates; }
    void PaintNow() override
    {
        ++paints;
        if (dc) Paint(dc);
    }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
};

// The polygons of the default display (57 x 77, line size 10, spaces 1 and 0:
// X 41, Y 70, tx 4, ty 4, M 35, u 4), in segment order, as the DC records them.
const std::vector<std::string> kSaphyrSegments = {
    "Polygon 6: 5,4 9,0 32,0 36,4 32,8 9,8",                 // top
    "Polygon 6: 37,4 41,8 41,31 37,35 33,31 33,8",           // upper right
    "Polygon 6: 37,35 41,39 41,62 37,66 33,62 33,39",        // lower right
    "Polygon 6: 5,66 9,62 32,62 36,66 32,70 9,70",           // bottom
    "Polygon 6: 4,35 8,39 8,62 4,66 0,62 0,39",              // lower left
    "Polygon 6: 4,4 8,8 8,31 4,35 0,31 0,8",                 // upper left
    "Polygon 6: 5,35 9,31 32,31 36,35 32,39 9,39",           // middle
    "Polygon 7: 46,62 53,62 53,70 49,76 46,76 49,70 46,70",  // comma
};

const COLORREF kGreen = RGB(0, 128, 0);
const COLORREF kButtonFace = RGB(192, 192, 192);

// Which segment each polygon drawn is, and whether its brush was the lit one:
// a pattern string in segment order ('1' lit, '0' unlit, ' ' not drawn).
std::string DrawnPattern(const std::vector<std::string>& calls, const std::vector<std::string>& segments)
{
    std::string pattern(segments.size(), ' ');
    std::string brush;
    for (const std::string& call : calls) {
        if (StartsWith(call, "SelectObject brush ")) brush = call.substr(19);
        for (std::size_t i = 0; i < segments.size(); ++i)
            if (call == segments[i]) pattern[i] = brush == "#008000" ? '1' : '0';
    }
    return pattern;
}

class DigitalDisplayTest : public OffscreenTest {};

TEST_F(DigitalDisplayTest, StartsWithTheDefaults)
{
    TestDisplay d;
    EXPECT_EQ(d.Width(), 57);
    EXPECT_EQ(d.Height(), 77);
    EXPECT_EQ(d.Digits(), "");
    EXPECT_EQ(d.DigitEnd(), dpNone);
    EXPECT_EQ(d.DigitType(), dtSaphyr);
    EXPECT_EQ(d.DigitLineSize(), 10);
    EXPECT_EQ(d.DigitLineSpace_H(), 1);
    EXPECT_EQ(d.DigitLineSpace_V(), 0);
    EXPECT_EQ(d.DigitOn_Fill(), kGreen);
    EXPECT_EQ(d.DigitOn_Line(), RGB(0, 0, 0));
    EXPECT_EQ(d.DigitOff_Fill(), kButtonFace);
    EXPECT_EQ(d.DigitOff_Line(), RGB(128, 128, 128));
    EXPECT_EQ(d.DigitPrevious(), nullptr);
}

struct ShownCase {
    std::string digits;
    std::string lit;  // top, upper right, lower right, bottom, lower left, upper left, middle, comma
};

class SegmentsLit : public DigitalDisplayTest, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(SegmentsLit, ForEachCharacterShown)
{
    CanvasDC canvas(57, 77);
    TestDisplay d;
    d.SetDigitEnd(dpComma);
    d.SetDigits(GetParam().digits);
    canvas.ClearCalls();
    d.Paint(canvas);
    EXPECT_EQ(DrawnPattern(canvas.Calls(), kSaphyrSegments), GetParam().lit) << "'" << GetParam().digits << "'";
}

INSTANTIATE_TEST_SUITE_P(Characters, SegmentsLit,
                         ::testing::Values(ShownCase{"0", "11111101"}, ShownCase{"1", "01100001"},
                                           ShownCase{"2", "11011011"}, ShownCase{"3", "11110011"},
                                           ShownCase{"4", "01100111"}, ShownCase{"5", "10110111"},
                                           ShownCase{"6", "10111111"}, ShownCase{"7", "11100001"},
                                           ShownCase{"8", "11111111"}, ShownCase{"9", "11110111"},
                                           // a minus lights the middle only, the comma stays unlit
                                           ShownCase{"-", "00000010"}, ShownCase{"", "00000000"},
                                           // the last character is the one shown
                                           ShownCase{"1234", "01100111"}, ShownCase{"-7", "11100001"},
                                           // anything else shows as a blank display
                                           ShownCase{"E", "00000000"}, ShownCase{" ", "00000000"}));

TEST_F(DigitalDisplayTest, LitAndUnlitColoursOnThePixels)
{
    CanvasDC canvas(57, 77);
    TestDisplay d;
    d.SetDigitEnd(dpPoint);
    d.SetDigits("7");
    d.Paint(canvas);
    EXPECT_EQ(canvas.At(20, 4), kGreen);               // inside the top segment
    EXPECT_EQ(canvas.At(37, 20), kGreen);              // upper right
    EXPECT_EQ(canvas.At(20, 66), kButtonFace);         // bottom
    EXPECT_EQ(canvas.At(20, 35), kButtonFace);         // middle
    EXPECT_EQ(canvas.At(49, 66), kGreen);              // the point
    EXPECT_EQ(canvas.At(9, 0), RGB(0, 0, 0));          // a corner of the lit top's outline
    EXPECT_EQ(canvas.At(20, 62), RGB(128, 128, 128));  // the unlit bottom's outline
    EXPECT_EQ(canvas.At(20, 20), RGB(255, 255, 255));  // nothing between the segments
}

TEST_F(DigitalDisplayTest, DiamondShapesAndCentreLines)
{
    CanvasDC canvas(57, 77);
    TestDisplay d;
    d.SetDigitType(dtDiamond2);
    d.SetDigits("1");
    canvas.ClearCalls();
    d.Paint(canvas);
    const std::vector<std::string> diamond = {
        "Polygon 4: 1,0 40,0 32,8 9,8",
        "Polygon 4: 41,0 41,35 33,31 33,8",
        "Polygon 4: 41,35 41,70 33,62 33,39",
        "Polygon 4: 9,62 32,62 40,70 1,70",
        "Polygon 4: 0,35 8,39 8,62 0,70",
        "Polygon 4: 0,0 8,8 8,31 0,35",
        "Polygon 6: 1,35 9,31 32,31 40,35 32,39 9,39",
    };
    const std::vector<std::string> calls = canvas.Calls();
    EXPECT_EQ(DrawnPattern(calls, diamond), "0110000");
    // Centre lines in the lit segments only: upper and lower right.
    std::vector<std::string> lines;
    for (const std::string& call : calls)
        if (StartsWith(call, "MoveToEx") || StartsWith(call, "LineTo")) lines.push_back(call);
    EXPECT_EQ(lines, (std::vector<std::string>{"MoveToEx 37,8", "LineTo 37,31", "MoveToEx 37,39", "LineTo 37,62"}));
}

TEST_F(DigitalDisplayTest, SaphyrCentreLinesOfAnEight)
{
    CanvasDC canvas(57, 77);
    TestDisplay d;
    d.SetDigitType(dtSaphyr2);
    d.SetDigits("8");
    d.Paint(canvas);
    std::vector<std::string> lines;
    for (const std::string& call : canvas.Calls())
        if (StartsWith(call, "MoveToEx") || StartsWith(call, "LineTo")) lines.push_back(call);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"MoveToEx 9,4",
                                        "LineTo 32,4",
                                        "MoveToEx 37,8",
                                        "LineTo 37,31",
                                        "MoveToEx 37,39",
                                        "LineTo 37,62",
                                        "MoveToEx 9,66",
                                        "LineTo 32,66",
                                        "MoveToEx 4,39",
                                        "LineTo 4,62",
                                        "MoveToEx 4,8",
                                        "LineTo 4,31",
                                        "MoveToEx 9,35",
                                        "LineTo 32,35"}));
}

TEST_F(DigitalDisplayTest, EndMarks)
{
    const std::map<DigitalPointType, std::vector<std::string>> marks = {
        {dpNone, {}},
        {dpPoint, {"Polygon 4: 46,62 53,62 53,70 46,70"}},
        {dpComma, {"Polygon 7: 46,62 53,62 53,70 49,76 46,76 49,70 46,70"}},
        {dpComma2, {"Polygon 7: 46,0 53,0 53,8 49,16 46,16 49,8 46,8"}},
        {dpTwoPoint, {"Polygon 4: 46,19 53,19 53,27 46,27", "Polygon 4: 46,42 53,42 53,50 46,50"}},
    };
    for (const auto& [end, polygons] : marks) {
        CanvasDC canvas(57, 77);
        TestDisplay d;
        d.SetDigitEnd(end);
        d.SetDigits("0");
        canvas.ClearCalls();
        d.Paint(canvas);
        std::vector<std::string> drawn;
        for (const std::string& call : canvas.Calls())
            if (StartsWith(call, "Polygon")) drawn.push_back(call);
        ASSERT_EQ(drawn.size(), 7 + polygons.size()) << end;
        EXPECT_EQ(std::vector<std::string>(drawn.begin() + 7, drawn.end()), polygons) << end;
    }
}

TEST_F(DigitalDisplayTest, GeometryFollowsSizeAndSpaces)
{
    CanvasDC canvas(120, 160);
    TestDisplay d;
    d.SetSize(114, 154);  // X 82, Y 139, tx (82/5)*20/20 = 16, ty (139/8)*20/20 = 17, M 69
    d.SetDigitLineSize(20);
    d.SetDigitLineSpace_H(3);
    d.SetDigitLineSpace_V(2);
    d.SetDigits("-");
    canvas.ClearCalls();
    d.Paint(canvas);
    const std::vector<std::string> calls = canvas.Calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Polygon 6: 19,69 35,52 47,52 63,69 47,86 35,86"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Polygon 6: 66,19 82,36 82,50 66,67 50,50 50,36"), calls.end());
}

TEST_F(DigitalDisplayTest, DesignTimeOutlinesTheDigitArea)
{
    CanvasDC canvas(57, 77);
    TestDisplay d;
    d.SetDesignTime(true);
    d.Paint(canvas);
    const std::vector<std::string> calls = canvas.Calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Rectangle 0,0,42,71"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SelectObject pen PS_DOT 1 #000000"), calls.end());
}

TEST_F(DigitalDisplayTest, PropertyLimitsAndRepaints)
{
    TestDisplay d;
    d.SetDigitLineSize(0);
    d.SetDigitLineSize(21);
    EXPECT_EQ(d.DigitLineSize(), 10);
    EXPECT_EQ(d.invalidates, 0);
    d.SetDigitLineSize(20);
    EXPECT_EQ(d.DigitLineSize(), 20);
    EXPECT_EQ(d.invalidates, 1);

    d.SetDigitLineSpace_H(31);
    d.SetDigitLineSpace_V(-1);
    EXPECT_EQ(d.DigitLineSpace_H(), 1);
    EXPECT_EQ(d.DigitLineSpace_V(), 0);
    d.SetDigitLineSpace_H(30);
    d.SetDigitLineSpace_V(0);  // unchanged: no repaint
    EXPECT_EQ(d.invalidates, 2);
    d.SetDigitEnd(dpComma);
    d.SetDigitType(dtDiamond);
    EXPECT_EQ(d.invalidates, 4);
    EXPECT_EQ(d.paints, 0);
}

TEST_F(DigitalDisplayTest, ColourChangesPaintEverySegmentAtOnce)
{
    CanvasDC canvas(57, 77);
    TestDisplay d;
    d.dc = canvas;
    d.SetDigits("8");
    canvas.ClearCalls();
    d.SetDigitOn_Fill(RGB(255, 0, 0));
    EXPECT_EQ(d.paints, 2);
    int polygons = 0;
    for (const std::string& call : canvas.Calls()) polygons += StartsWith(call, "Polygon");
    EXPECT_EQ(polygons, 7);
    EXPECT_EQ(canvas.At(20, 4), RGB(255, 0, 0));
    d.SetDigitOn_Fill(RGB(255, 0, 0));  // the same colour: nothing to do
    d.SetDigitOff_Fill(RGB(0, 0, 255));
    d.SetDigitOn_Line(RGB(1, 2, 3));
    d.SetDigitOff_Line(RGB(4, 5, 6));
    EXPECT_EQ(d.paints, 5);
}

TEST_F(DigitalDisplayTest, ANewCharacterRedrawsOnlyTheSegmentsThatChange)
{
    CanvasDC canvas(57, 77);
    TestDisplay d;
    d.dc = canvas;
    d.SetDigitEnd(dpComma);
    d.SetDigits("8");  // first drawing: every segment
    EXPECT_EQ(DrawnPattern(canvas.Calls(), kSaphyrSegments), "11111111");
    canvas.ClearCalls();
    d.SetDigits("0");  // only the middle goes out
    EXPECT_EQ(DrawnPattern(canvas.Calls(), kSaphyrSegments), "      0 ");
    canvas.ClearCalls();
    d.SetDigits("1");  // top, bottom and the left side go out
    EXPECT_EQ(DrawnPattern(canvas.Calls(), kSaphyrSegments), "0  000  ");
    canvas.ClearCalls();
    d.SetDigits("-");  // the right side and the comma go out, the middle lights
    EXPECT_EQ(DrawnPattern(canvas.Calls(), kSaphyrSegments), " 00   10");
    EXPECT_EQ(canvas.At(20, 35), kGreen);
    EXPECT_EQ(canvas.At(20, 4), kButtonFace);
    canvas.ClearCalls();
    d.Paint(canvas);  // a paint of the window draws everything
    EXPECT_EQ(DrawnPattern(canvas.Calls(), kSaphyrSegments), "00000010");
}

// Three displays, right to left: c -> b -> a.
class ChainTest : public DigitalDisplayTest {
protected:
    ChainTest()
    {
        c.SetDigitPrevious(&b);
        b.SetDigitPrevious(&a);
    }
    TestDisplay a, b, c;
};

TEST_F(ChainTest, TheRightmostShowsTheLastCharacterAndHandsOnTheRest)
{
    c.SetDigits("12345");
    EXPECT_EQ(c.Digits(), "12345");
    EXPECT_EQ(b.Digits(), "1234");
    EXPECT_EQ(a.Digits(), "123");
    EXPECT_EQ(DigitalDisplay::PatternOf(a.Digits()), DigitalDisplay::PatternOf("3"));
    EXPECT_EQ(DigitalDisplay::PatternOf(b.Digits()), DigitalDisplay::PatternOf("4"));
    EXPECT_EQ(DigitalDisplay::PatternOf(c.Digits()), DigitalDisplay::PatternOf("5"));
    EXPECT_EQ(a.paints + b.paints + c.paints, 3);

    c.SetDigits("5");  // the displays to the left go blank
    EXPECT_EQ(b.Digits(), "");
    EXPECT_EQ(a.Digits(), "");
}

TEST_F(ChainTest, UnchangedCharactersRepaintNothing)
{
    c.SetDigits("12345");
    a.paints = b.paints = c.paints = 0;
    c.SetDigits("12345");
    EXPECT_EQ(a.paints + b.paints + c.paints, 0);
    c.SetDigits("98745");  // c and b keep their characters, a gets 7
    EXPECT_EQ(c.paints, 0);
    EXPECT_EQ(b.paints, 0);
    EXPECT_EQ(a.paints, 1);
    EXPECT_EQ(b.Digits(), "9874");
    EXPECT_EQ(a.Digits(), "987");
}

TEST_F(ChainTest, LinkingHandsTheTextOnAtOnce)
{
    TestDisplay d;
    d.SetDigits("-42");
    TestDisplay left;
    d.SetDigitPrevious(&left);
    EXPECT_EQ(left.Digits(), "-4");
    TestDisplay blank;
    TestDisplay other;
    blank.SetDigitPrevious(&other);
    EXPECT_EQ(other.Digits(), "");
}

TEST_F(ChainTest, ADisplayIsNotItsOwnPrevious)
{
    TestDisplay d;
    d.SetDigitPrevious(&d);
    EXPECT_EQ(d.DigitPrevious(), nullptr);
    d.SetDigits("12");
    EXPECT_TRUE(d.messages.empty());
}

TEST_F(ChainTest, ALoopStopsWithOneMessage)
{
    TestDisplay x, y;
    x.SetDigitPrevious(&y);
    y.SetDigitPrevious(&x);
    x.messages.clear();
    y.messages.clear();
    x.SetDigits("123");
    EXPECT_EQ(x.messages, std::vector<std::string>{"Circular digit reference."});
    EXPECT_TRUE(y.messages.empty());
    EXPECT_EQ(x.Digits(), "123");
    EXPECT_EQ(y.Digits(), "12");  // the displays already updated keep their new text
    x.messages.clear();
    x.SetDigits("456");  // the busy mark was cleared: the next text works the same
    EXPECT_EQ(x.messages.size(), 1u);
    EXPECT_EQ(y.Digits(), "45");
}

}  // namespace

}  // namespace brissa
