// Tests of assertions, tracing and rectangles.
#include <gtest/gtest.h>

#include <cstring>

#include "TestSupport.h"
#include "pagora/Lib/SCOBJECT.h"
#include "pagora/Lib/SCTYPES.h"

// Checks assertion and trace output, rectangle and point geometry, font descriptions, control code
// maps and the lookup of classes by name. The output tests hold a DebugCapture while they run, and
// StatusOf catches the status an assertion throws so that the test can go on to compare the text.
// The remaining tests call the engine directly and compare results.
TEST(Assertion, ReportsTextFileAndLineAndThrows)
{
    DebugCapture capture;
    EXPECT_EQ(StatusOf([] { SCAssertFailed("a == b", "SCBREAK.cpp", 42); }), eAssertFailed);
    EXPECT_EQ(capture.text, "ASSERT FAILED \"a == b\" file \"SCBREAK.cpp\" line #42\n");
}

TEST(Assertion, OverlongTextIsReplaced)
{
    struct Case {
        size_t expr, file;
        bool tooLong;
    };
    // The limit applies to both strings together: 251 characters pass, 252 are replaced. With the
    // fixed words the first case would come to 284 characters, so the size check below also
    // requires that the line be cut.
    for (Case c : {Case{200, 51, false}, Case{200, 52, true}, Case{1000, 1000, true}}) {
        DebugCapture capture;
        std::string expr(c.expr, 'x'), file(c.file, 'f');
        StatusOf([&] { SCAssertFailed(expr.c_str(), file.c_str(), 7); });
        EXPECT_EQ(capture.text == "ASSERT STRING TOO LONG!!!!\n", c.tooLong) << c.expr + c.file;
        EXPECT_LT(capture.text.size(), 256u);
    }
}

TEST(Trace, LevelZeroShownWithCarriageReturnHigherLevelsNot)
{
    DebugCapture capture;
    SCTrace(1, "hidden %d\n", 1);
    const char* empty = "";
    // Neither an empty result nor a null format adds anything to the output.
    SCTrace(0, "%s", empty);
    SCTrace(0, nullptr);
    SCTrace(0, "done %d\n", 3);
    // The line feed goes out as carriage return and line feed.
    EXPECT_EQ(capture.text, "done 3\r\n");
}

TEST(Rect, QuadrantValidityAndTurns)
{
    // A rectangle without area still counts as valid; the next one fails because its right edge 5
    // lies left of 10.
    scXRect r(10, 10, 10, 10);
    EXPECT_TRUE(r.Valid(eFourthQuad));
    EXPECT_FALSE(scXRect(10, 10, 5, 20).Valid(eFourthQuad));
    // Here y grows upward, so a first y of 10 above a second of 0 is the proper order.
    EXPECT_TRUE(scXRect(0, 10, 5, 0).Valid(eFirstQuad));
    EXPECT_FALSE(r.Valid(7));
    scXRect inv;
    inv.Invalidate();
    EXPECT_FALSE(inv.Valid(eFourthQuad));
    scHRect h;
    h.Invalidate();
    // The corners are set to opposite 16-bit extremes, first above second, which leaves the
    // rectangle inverted.
    EXPECT_EQ(h.x1, 32767);
    EXPECT_EQ(h.y2, -32768);
    scMuPoint p{100, 30};
    // The turn maps (x, y) to (y, 500 - x), so 100, 30 becomes 30, 400. Turning back maps to (500
    // - y, x) and needs the same extent to restore the point.
    p.TurnOneWay(500);
    EXPECT_EQ(p.x, 30);
    EXPECT_EQ(p.y, 400);
    p.TurnBack(500);
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, 30);
    scXRect t(1, 2, 3, 4);
    t.TurnOneWay(50);
    t.TurnBack(50);
    EXPECT_EQ(t, scXRect(1, 2, 3, 4));
}

TEST(FontDesc, BuiltFromFaceSizeAndStyle)
{
    scFontDesc d("Wingdings", 240, 2 | 1, 0);
    EXPECT_EQ(d.fCharSet, 2);
    // A size given to the constructor is stored negated, while the default description below has a
    // positive height.
    EXPECT_EQ(d.fHeight, -240);
    EXPECT_EQ(d.fWeight, 700);
    EXPECT_EQ(d.fItalic, 255);
    EXPECT_EQ(d.fUnderline, 0);
    scFontDesc plain;
    EXPECT_EQ(plain.fHeight, 280);
    EXPECT_STREQ(plain.fFaceName, "Times New Roman");
    EXPECT_FALSE(plain == d);
    EXPECT_TRUE(scFontDesc(d) == d);
}

TEST(ControlCodes, MapsForTypingAndDrawing)
{
    EXPECT_EQ(CMTypedToKey(8), 6);
    // Both line end characters map to the same key.
    EXPECT_EQ(CMTypedToKey(13), 5);
    EXPECT_EQ(CMTypedToKey(10), 5);
    EXPECT_EQ(CMTypedToKey(9), 9);
    EXPECT_EQ(CMTypedToKey(65), 65);
    EXPECT_EQ(CMDrawnCode(26), 45);
    EXPECT_EQ(CMDrawnCode(0), 32);
    EXPECT_EQ(CMDrawnCode(12), 12);
    EXPECT_EQ(CMKeyAction(6), -1);
    EXPECT_EQ(CMKeyAction(3), 0);
    EXPECT_EQ(CMKeyAction(65), 1);
    // Halves go away from zero on either side.
    EXPECT_EQ(scRound(2.5), 3);
    EXPECT_EQ(scRound(-2.5), -3);
}

TEST(ClassRegistry, FindsAndCreatesByName)
{
    // Looking the name up twice must give the same class record, not a copy.
    EXPECT_EQ(SCFindClass("scMemArray"), &SCFindClass("scMemArray")[0]);
    EXPECT_EQ(SCFindClass("scmemarray"), nullptr);
    // The class is found, yet creating gives null, so callers must check the object as well as the
    // lookup.
    EXPECT_EQ(SCFindClass("scAbstractArray")->Create(), nullptr);  // no constructor
    EXPECT_EQ(SCFindClass("scObject")->Create(), nullptr);
    EXPECT_EQ(SCFindClass("scSimpleObject")->Create(), nullptr);
    scObject* array = SCFindClass("scHandleArray")->Create();
    ASSERT_NE(array, nullptr);
    EXPECT_TRUE(array->IsKindOf(scObject::sClassInfo));
    EXPECT_TRUE(array->IsKindOf(*SCFindClass("scAbstractArray")));
    // A sibling sharing the same base does not count as a kind.
    EXPECT_FALSE(array->IsKindOf(*SCFindClass("scMemArray")));
    EXPECT_FALSE(array->IsKindOf(scSimpleObject::sClassInfo));
    delete array;
}
