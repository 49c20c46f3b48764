// Boxes, rectangles and lines: their geometry, records byte for byte, and a
// style change as one undo step.

#include "pagora/layout/BoxSlab.h"
#include "pagora/layout/Container.h"
#include "pagora/layout/Line.h"
#include "pagora/layout/testing/TestDocument.h"
#include "pagora/layout/tests/LayoutTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace layout_test;

TEST(Boxes, ANewBoxAndItsRooms)
{
    CBBoxSlab box;
    EXPECT_EQ(box.m_frameWidths, (CBLineWidths{20, 0, 0, 0, 0}));
    EXPECT_TRUE(box.m_frameOn);
    EXPECT_FALSE(box.m_shadowOn);
    EXPECT_EQ(box.GetFrameColor(), 0u);
    EXPECT_EQ(box.GetShadowColor(), RGB(165, 165, 165));
    EXPECT_EQ(box.GetCapabilities(), 0x1300fu | 0x200 | 0x4000 | 0x20 | 0x40);
    EXPECT_EQ(box.GetPlacementArea(), 2u);
    EXPECT_EQ(box.GetConfinement(), 1u);
    // GetBounds takes a non-const reference, so it needs an lvalue; the dereferenced CRect lives
    // until the end of this statement.
    EXPECT_FALSE(box.GetBounds(*std::make_unique<CRect>())) << "empty: no bounds";

    box.SetRect(CRect(0, 0, 2000, 1000));
    box.m_shadowOn = TRUE;
    box.m_frameWidths = {40, 20, 40, 0, 0};
    // The shadow takes 90 twips off the right and bottom, so the frame ends at 1910 and 910. The
    // bands add up to 40 + 20 + 40 = 100, taken off each of the four sides for the inner
    // rectangle.
    EXPECT_EQ(box.GetInnerRect(), CRect(100, 100, 1810, 810));
    EXPECT_EQ(box.GetFrameRect(), CRect(0, 0, 1910, 910));

    box.SetRect(CRect(0, 0, 101, 51));
    // The turn keeps the centre and works with halves rounded down: 101 x 51 gives centre (50, 25)
    // and halves 50 and 25, which swap. The result is 50 wide and 100 high, a twip less each way
    // than an exact turn.
    EXPECT_TRUE(box.RotateRight());
    EXPECT_EQ(box.GetRect(), CRect(25, -25, 75, 75));

    box.SetRect(CRect(100, 100, 0, 0));
    EXPECT_EQ(box.Scale(1.0), CRect(0, 0, 100, 100)) << "normalised, not resized";
    box.SetRect(CRect(0, 0, 999, 999));
    box.Scale(2.0);
    // Scaling works from the centre, 499.5 here, so the exact edges would be -499.5 and 1498.5.
    // Both land on the whole number further out.
    EXPECT_EQ(box.GetRect(), CRect(-500, -500, 1499, 1499));

    box.SetRect(CRect(0, 0, 100, 50));
    // The move answers with the rectangle as it was before; the new place has to be read from
    // GetRect. The centre goes from 50 to 1000, a shift of 950.
    EXPECT_EQ(box.MoveCenterXTo(1000), CRect(0, 0, 100, 50));
    EXPECT_EQ(box.GetRect(), CRect(950, 0, 1050, 50));
    CBRectSlab rect;
    EXPECT_EQ(rect.GetClassCode(), 4u);
    EXPECT_TRUE(rect.IsTransparent());
}

TEST(Boxes, RecordsByteForByte)
{
    CBRectSlab rect;
    rect.SetRect(CRect(10, 20, 300, 400));
    // The colour also tints the shadow: with red the stored shadow colour becomes RGB(255, 165,
    // 165), where a new box has 165 in all three parts.
    rect.SetColor(RGB(255, 0, 0));
    rect.m_frameWidths = {40, 20, 40, 0, 0};
    rect.m_shadowOn = TRUE;
    const Bytes bytes = Stored([&](CArchive& ar) { rect.Serialize(ar); });
    // The slab part comes first (id, kind, page, transparency, fill; 20 bytes), then the rectangle
    // in bytes 20 to 35, then colours, switches and the five widths. The cuts below count on these
    // offsets.
    EXPECT_EQ(bytes,
              U32(rect.GetId()) + U32(kindRect) + U32(0) + U32(1) + U32(noColor) + I32s({10, 20, 300, 400}) +
                  U32(RGB(255, 0, 0)) + U32(1) + U32(RGB(255, 165, 165)) + U32(1) + I32s({40, 20, 40, 0, 0}));
    CBRectSlab back;
    Loaded(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.GetColor(), RGB(255, 0, 0)) << "the object colour is the loaded frame colour";
    EXPECT_EQ(back.GetRect(), CRect(10, 20, 300, 400));
    // Storing the loaded object again covers the fields that have no check of their own here, such
    // as the widths and the shadow.
    EXPECT_EQ(Stored([&](CArchive& ar) { back.Serialize(ar); }), bytes);

    Reported reported;
    CBRectSlab cut;
    // Thirty bytes end in the middle of the right edge, which takes bytes 28 to 31.
    EXPECT_THROW(Loaded(bytes.substr(0, 30), [&](CArchive& ar) { cut.Serialize(ar); }), CBReportedArchiveError);
    EXPECT_EQ(reported.causes.size(), 1u);
    // a rectangle far beyond any page is damage (its regions would be built
    // row by row for ever)
    for (LONG far : {65535L, -65535L, 0x7FFFFFFFL}) {
        Reported farOff;
        CBRectSlab huge;
        // Bytes 32 to 35 hold the bottom edge; just that number is replaced, so the record keeps
        // its length and the value alone makes it damaged.
        const Bytes damaged = bytes.substr(0, 32) + I32s({far}) + bytes.substr(36);
        EXPECT_THROW(Loaded(damaged, [&](CArchive& ar) { huge.Serialize(ar); }), CBReportedArchiveError) << far;
        EXPECT_EQ(farOff.causes, std::vector<int>{CArchiveException::generic}) << far;
    }
}

TEST(Lines, PlacingSnapsToTheNearerDirection)
{
    struct Case {
        POINT a, b, start, end;
        CBLineOrientation orientation;
    };
    // Equal distances count as horizontal: (100, 100) lies flat, and one twip more in height makes
    // it vertical. The coordinate across the line is the first point's, and the ends come out in
    // rising order whichever way the line was drawn.
    const Case cases[] = {
        {{0, 0}, {100, 100}, {0, 0}, {100, 0}, lineHorizontal},
        {{0, 0}, {100, 101}, {0, 0}, {0, 101}, lineVertical},
        {{500, 7}, {100, 7}, {100, 7}, {500, 7}, lineHorizontal},
        {{3, 900}, {3, 100}, {3, 100}, {3, 900}, lineVertical},
    };
    for (const Case& c : cases) {
        CBLine line;
        line.SetEndPoints(c.a, c.b);
        POINT start, end;
        line.GetEndPoints(start, end);
        EXPECT_EQ(start.x, c.start.x);
        EXPECT_EQ(start.y, c.start.y);
        EXPECT_EQ(end.x, c.end.x);
        EXPECT_EQ(end.y, c.end.y);
        EXPECT_EQ(line.GetOrientation(), c.orientation);
        // The class code follows the orientation, so one CBLine answers with either of two codes.
        EXPECT_EQ(line.GetClassCode(), c.orientation == lineHorizontal ? 1u : 2u);
    }
}

TEST(Lines, BoundsHitsScalingTurnsAndMoves)
{
    CBLine line;
    line.SetEndPoints({0, 1000}, {1000, 1000});
    EXPECT_EQ(line.GetBoundsRect(), CRect(0, 990, 1000, 1010));
    // The default line is 20 thick and its ink begins at 990. A hit at 928 and a miss at 917 put
    // the reach beyond the ink at 62 twips or more, but under 73.
    POINT above{500, 1000 - 72}, further{500, 1000 - 83};
    EXPECT_TRUE(line.HitTest(&above));
    EXPECT_FALSE(line.HitTest(&further));
    line.m_widths = {10, 30, 10, 20, 1};
    // Half of an odd thickness is rounded away from the centre on the upper side: 36 twips lie
    // above y = 1000 and 35 below, together 71.
    EXPECT_EQ(line.GetBoundsRect(), CRect(0, 964, 1000, 1035)) << "t = 71, h = -36";
    line.m_widths = {20, 0, 0, 0, 0};
    line.Scale(1.5);
    // GetRect gives the bare axis without the thickness, so its height is 0. The length grows from
    // 1000 to 1500 around the centre at x = 500.
    EXPECT_EQ(line.GetRect(), CRect(-250, 1000, 1250, 1000));
    EXPECT_TRUE(line.RotateLeft());
    EXPECT_EQ(line.GetRect(), CRect(500, 250, 500, 1750));
    line.MoveLeftTo(0);
    // Moves aim the inked edge, not the axis: with a thickness of 20 the axis ends up at x = 10,
    // as the next rectangle shows.
    EXPECT_EQ(line.GetBoundsRect().left, 0) << "the drawn left lands on the target";
    line.MoveCenterYTo(0);
    EXPECT_EQ(line.GetRect(), CRect(10, -750, 10, 750));
    // A line without end points has nothing to turn and no rectangle, and says so with FALSE.
    CBLine unplaced;
    EXPECT_FALSE(unplaced.RotateLeft());
    CRect r;
    EXPECT_FALSE(unplaced.GetRect(r));
}

TEST(Lines, RecordByteForByte)
{
    CBLine line;
    line.SetPageId(4);
    line.SetColor(RGB(1, 2, 3));
    // The points are given right to left; the record below holds them sorted, 100 before 900.
    line.SetEndPoints({900, 50}, {100, 50});
    line.m_widths = g_LineStyles[15];
    const Bytes bytes = Stored([&](CArchive& ar) { line.Serialize(ar); });
    EXPECT_EQ(bytes,
              U32(line.GetId()) + U32(kindLine) + U32(4) + U32(1) + U32(RGB(1, 2, 3)) + I32s({100, 50, 900, 50}) +
                  I32s({10, 30, 10, 20, 1}));
    CBLine back;
    Loaded(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.GetOrientation(), lineHorizontal);
    EXPECT_EQ(Stored([&](CArchive& ar) { back.Serialize(ar); }), bytes);
    Reported reported;
    CBLine cut;
    // The cut at 24 falls cleanly between two numbers, just after the first x. A record that ends
    // on a field boundary must be refused too.
    EXPECT_THROW(Loaded(bytes.substr(0, 24), [&](CArchive& ar) { cut.Serialize(ar); }), CBReportedArchiveError);
    EXPECT_EQ(reported.causes.size(), 1u);
}

TEST(LineStyles, TheTableAndItsSearch)
{
    // The search runs from the front and the first match wins, so a frame set from style 19 is
    // found again as 9.
    EXPECT_EQ(FindLineStyle({40, 60, 80, 0, 0}), 9) << "styles 9 and 19 are equal";
    EXPECT_EQ(FindLineStyle({10, 30, 10, 20, 1}), 15);
    EXPECT_EQ(FindLineStyle({11, 0, 0, 0, 0}), -1);
    // The thickness counts the gaps as well as the inked bands: 40 + 20 + 60 + 20 + 40.
    EXPECT_EQ(LineThickness(g_LineStyles[10]), 180);
}

TEST(FrameSettings, AModifiedBoxUndoesAndRedoes)
{
    layout_testing::TestDocument document;
    CBBoxSlab box;
    box.SetRect(CRect(0, 0, 1000, 1000));
    box.m_shadowOn = TRUE;
    // The document finds objects by id in this map. It holds a plain pointer to a box on the
    // stack.
    document.fObjects[box.GetId()] = &box;
    // The dialog is replaced for the whole program, so the previous one is put back right after
    // Edit, before a failing ASSERT can leave the test early.
    CBModifyBoxDialog previous = SetModifyBoxDialog([](int& style) {
        EXPECT_EQ(style, 1) << "the box's frame is style 1";
        style = 4;
        return TRUE;
    });
    box.Edit(&document);
    SetModifyBoxDialog(previous);
    EXPECT_EQ(box.m_frameWidths, g_LineStyles[4]);
    ASSERT_EQ(document.fUndoList.size(), 1u);
    EXPECT_EQ(document.fUndoList.front()->GetMenuText(), "&Undo Modify Box");
    ASSERT_FALSE(document.fHints.empty());
    EXPECT_EQ(document.fHints[0].hint, hintRedrawObject);
    // One entry serves both directions: running it swaps the widths and turns its menu text from
    // Undo to Redo, and it stays at the front of the list.
    EXPECT_TRUE(document.UndoCommand());
    EXPECT_EQ(box.m_frameWidths, g_LineStyles[1]);
    EXPECT_TRUE(box.m_shadowOn);
    EXPECT_EQ(document.fUndoList.front()->GetMenuText(), "&Redo Modify Box");
    EXPECT_TRUE(document.UndoCommand());
    EXPECT_EQ(box.m_frameWidths, g_LineStyles[4]);
    // The entry looks the box up by its id each time it runs, so with the map emptied the command
    // answers FALSE and touches no box.
    document.fObjects.clear();
    EXPECT_FALSE(document.UndoCommand()) << "the box is gone";
}

// A page stand-in that records what text it is asked to flow anew.
class ReflowPage : public CBContainer {
public:
    ReflowPage() { m_kind = kindPage; }
    void InvalidateTextInRect(const CRect& rect, const CRect* second) override
    {
        fRects.push_back(rect);
        // A frame change leaves the box where it is, so there is no second rectangle to flow.
        EXPECT_EQ(second, nullptr);
    }
    std::vector<CRect> fRects;
};

TEST(FrameSettings, UndoAndRedoFlowTheTextAroundTheBoxAnew)
{
    layout_testing::TestDocument document;
    ReflowPage page;
    CBBoxSlab box;
    box.SetRect(CRect(100, 200, 1100, 900));
    box.SetPageId(page.GetId());
    document.fObjects[box.GetId()] = &box;
    // The page must be in the map as well: the box knows its page by id alone.
    document.fObjects[page.GetId()] = &page;
    CBModifyBoxDialog previous = SetModifyBoxDialog([](int& style) {
        style = 6;
        return TRUE;
    });
    box.Edit(&document);
    SetModifyBoxDialog(previous);
    EXPECT_TRUE(page.fRects.empty()) << "the edit itself leaves the flow to its caller";
    EXPECT_TRUE(document.UndoCommand());
    EXPECT_TRUE(document.UndoCommand());
    // Undo and redo each ask once, with the whole rectangle of the box, since the inner space
    // changes with the frame widths.
    ASSERT_EQ(page.fRects.size(), 2u);
    EXPECT_EQ(page.fRects[0], CRect(100, 200, 1100, 900));
    EXPECT_EQ(page.fRects[1], CRect(100, 200, 1100, 900));
}

}  // namespace
