// Bezier curves and the path bracket: figures collected between BeginPath and
// EndPath instead of drawn, then filled, outlined or both, and the calls that
// fail without a closed bracket.

#include "GdiTestSupport.h"

namespace {

class Paths : public GdiTest {};

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

// A triangle figure of moves, lines and the close line back.
void Triangle(HDC dc)
{
    MoveToEx(dc, 2, 2, nullptr);
    LineTo(dc, 18, 2);
    POINT rest[] = {{10, 14}, {2, 2}};
    PolylineTo(dc, rest, 2);
}

TEST_F(Paths, FiguresInsideTheBracketAreNotDrawnUntilFilledOrStroked)
{
    CanvasDC c(20, 16);
    HBRUSH red = CreateSolidBrush(kRed);
    HGDIOBJ oldBrush = SelectObject(c, red);
    EXPECT_TRUE(BeginPath(c));
    Triangle(c);
    EXPECT_EQ(c.inkBox().right, 0) << "nothing drawn inside the bracket";
    EXPECT_TRUE(EndPath(c));
    EXPECT_TRUE(FillPath(c));
    EXPECT_EQ(c.at(10, 6), kRed);
    EXPECT_EQ(c.inkCount(kBlack), 0) << "a fill has no outline";
    EXPECT_FALSE(FillPath(c)) << "the path is used up";

    c.clear();
    BeginPath(c);
    Triangle(c);
    EndPath(c);
    EXPECT_TRUE(StrokePath(c));
    EXPECT_EQ(c.at(10, 2), kBlack);
    EXPECT_EQ(c.inkCount(kRed), 0) << "a stroke has no fill";

    c.clear();
    BeginPath(c);
    MoveToEx(c, 2, 2, nullptr);
    LineTo(c, 18, 2);
    LineTo(c, 10, 14);  // left open: the fill and its outline close it
    EndPath(c);
    EXPECT_TRUE(StrokeAndFillPath(c));
    EXPECT_EQ(c.at(10, 6), kRed);
    EXPECT_EQ(c.at(6, 8), kBlack) << "the closing edge is outlined";
    SelectObject(c, oldBrush);
    DeleteObject(red);
}

TEST_F(Paths, PathCallsWithoutAClosedBracketFail)
{
    CanvasDC c(10, 10);
    EXPECT_FALSE(StrokePath(c));
    EXPECT_FALSE(EndPath(c));
    BeginPath(c);
    EXPECT_FALSE(FillPath(c)) << "the bracket is still open";
    EXPECT_TRUE(AbortPath(c));
    EXPECT_FALSE(FillPath(c));
}

TEST_F(Paths, BezierCurvesFromTheCurrentPosition)
{
    CanvasDC c(40, 30);
    MoveToEx(c, 2, 25, nullptr);
    POINT arch[] = {{2, 2}, {37, 2}, {37, 25}};
    EXPECT_TRUE(PolyBezierTo(c, arch, 3));
    POINT at;
    GetCurrentPositionEx(c, &at);
    EXPECT_EQ(at.x, 37);
    EXPECT_EQ(at.y, 25);
    RECT ink = c.inkBox();
    EXPECT_EQ(ink.left, 2);
    EXPECT_LE(ink.top, 9) << "the arch rises toward its control points";
    EXPECT_GE(ink.top, 6);
    EXPECT_EQ(c.at(19, ink.top), kBlack);
    EXPECT_FALSE(PolyBezierTo(c, arch, 2)) << "segments come in threes";

    c.clear();
    POINT whole[] = {{2, 25}, {2, 2}, {37, 2}, {37, 25}};
    EXPECT_TRUE(PolyBezier(c, whole, 4));
    GetCurrentPositionEx(c, &at);
    EXPECT_EQ(at.x, 37) << "the position is where the last call left it";
    EXPECT_EQ(c.inkBox().left, 2);
}

}  // namespace
