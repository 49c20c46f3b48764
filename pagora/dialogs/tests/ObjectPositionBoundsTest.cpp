// The Object Position dialog's values and bounds before it opens: the
// distances and sizes in inches and centimetres, a text box kept on the page,
// anything else reaching the printable area, a rule's flat side, the size
// limit held within 32767 twips, and the rectangle back in twips.

#include "pagora/dialogs/ObjectPositionDlg.h"

#include <gtest/gtest.h>

namespace {

using D = CBObjectPositionDlg;

// Builds placements in twips, opens the dialog object on them without showing it, and checks the
// values and bounds its constructor works out. Letter gives the common start: a page of 8.5 x 11
// inches (12240 x 15840 twips at 1440 to the inch) with a printable area 180 twips, or 0.125 inch,
// inside each edge. Right and bottom are distances from the page's far edges, not coordinates. The
// unit comes from a global preference that the constructor reads, so a test sets it before making
// the dialog.
CBObjectPlacement Letter(const CRect& rect)
{
    CBObjectPlacement p;
    p.rect = rect;
    p.pageWidth = 12240;
    p.pageHeight = 15840;
    p.sizeLimit = CSize(12240, 15840);
    p.printable = CRect(180, 180, 12060, 15660);
    return p;
}

class ObjectPositionBounds : public ::testing::Test {
protected:
    // The preference outlives a test, so it goes back to inches here even when an expectation
    // failed halfway.
    void TearDown() override { UnitsPreference() = 0; }
};

TEST_F(ObjectPositionBounds, ValuesAreRoundedToThreeDecimalsInInchesAndTwoInCentimetres)
{
    // Left is 1441 / 1440 = 1.00069, shown as 1.001. Bottom is (15840 - 2880) / 1440 = 9, and the
    // largest coordinate is 32767 / 1440 = 22.754861 inches.
    const CBObjectPlacement p = Letter(CRect(1441, 1440, 4321, 2880));
    D inches(p);
    EXPECT_EQ(inches.decimals, 3);
    EXPECT_DOUBLE_EQ(inches.values[D::left], 1.001);
    EXPECT_DOUBLE_EQ(inches.values[D::top], 1.0);
    EXPECT_DOUBLE_EQ(inches.values[D::bottom], 10.0 - 1.0);
    EXPECT_DOUBLE_EQ(inches.values[D::right], 5.499) << "7919 twips";
    EXPECT_DOUBLE_EQ(inches.values[D::width], 2.0);
    EXPECT_NEAR(inches.maxCoord, 22.754861, 1e-6);
    UnitsPreference() = 1;
    D cm(p);
    EXPECT_EQ(cm.decimals, 2);
    EXPECT_DOUBLE_EQ(cm.values[D::left], 2.54);
    EXPECT_DOUBLE_EQ(cm.values[D::height], 2.54);
    EXPECT_NEAR(cm.maxCoord, 57.797347, 1e-6);
    EXPECT_NEAR(cm.bounds[D::width].min, 0.86, 1e-9) << "490 twips";
}

TEST_F(ObjectPositionBounds, ATextBoxStaysOnThePageAndAnythingElseMustReachThePrintableArea)
{
    // The box may go down to 11 - 1 = 10 inches and right to 8.5 - 2 = 6.5. The picture may rise
    // until its lower edge is at 0.125, which puts its top at -0.875.
    CBObjectPlacement p = Letter(CRect(1440, 1440, 4320, 2880));  // 2 x 1 in
    p.textBox = true;
    const D box(p);
    EXPECT_DOUBLE_EQ(box.bounds[D::top].min, 0.0);
    EXPECT_DOUBLE_EQ(box.bounds[D::top].max, 10.0);
    EXPECT_DOUBLE_EQ(box.bounds[D::bottom].max, 10.0);
    EXPECT_DOUBLE_EQ(box.bounds[D::left].max, 6.5);
    EXPECT_DOUBLE_EQ(box.bounds[D::right].min, 0.0);
    p.textBox = false;
    const D picture(p);
    EXPECT_DOUBLE_EQ(picture.bounds[D::top].min, 0.125 - 1.0) << "hangs off the top, still touching";
    EXPECT_DOUBLE_EQ(picture.bounds[D::top].max, 10.875);
    EXPECT_DOUBLE_EQ(picture.bounds[D::bottom].min, 11.0 - 10.875 - 1.0);
    EXPECT_DOUBLE_EQ(picture.bounds[D::bottom].max, 11.0 - 0.125);
    EXPECT_DOUBLE_EQ(picture.bounds[D::left].min, 0.125 - 2.0);
    EXPECT_DOUBLE_EQ(picture.bounds[D::right].max, 8.5 - 0.125);
}

TEST_F(ObjectPositionBounds, ARuleHasNoHeightAndTheSizeLimitStopsAtTheLargestCoordinate)
{
    // Top and bottom are equal, so the height is pinned at 0 while the width keeps its minimum of
    // 490 twips, 0.340 inch.
    CBObjectPlacement p = Letter(CRect(1440, 5000, 6000, 5000));
    p.line = true;
    const D rule(p);
    EXPECT_DOUBLE_EQ(rule.bounds[D::height].min, 0.0);
    EXPECT_DOUBLE_EQ(rule.bounds[D::height].max, 0.0);
    EXPECT_DOUBLE_EQ(rule.bounds[D::width].min, 0.340);
    EXPECT_DOUBLE_EQ(rule.values[D::height], 0.0);

    CBObjectPlacement wide = Letter(CRect(14400, 1440, 15840, 2880));
    // 30000 twips are 20.83 inches, more than the 12.755 left between 10 inches and the largest
    // coordinate, so the coordinate decides the bound.
    wide.sizeLimit = CSize(30000, 30000);
    D d(wide);
    EXPECT_DOUBLE_EQ(d.bounds[D::width].max, RoundToDecimals(32767.0 / 1440 - 10.0, 3)) << "from Left 10 in";
    d.previewOffset = CPoint(720, 720);
    // The constructor worked out the bounds before the offset was set, so they must be computed
    // again; 720 twips take off another half inch.
    d.ComputeSizeBounds(true);
    EXPECT_DOUBLE_EQ(d.bounds[D::width].max, RoundToDecimals(32767.0 / 1440 - 10.5, 3)) << "and the miniature's offset";
}

TEST_F(ObjectPositionBounds, TheRectangleComesBackInTwipsTruncatedAndUnchangedValuesKeepTheirTwips)
{
    // Converting the shown values back would lose twips: 2002 shows as 1.390 inches, which is
    // 2001.6 and truncates to 2001. An unchanged value must therefore return its original twips.
    D d(Letter(CRect(2002, 2003, 5000, 6001)));
    EXPECT_EQ(d.GetRectTwips(), CRect(2002, 2003, 5000, 6001)) << "nothing changed";
    // A new top moves the rectangle and keeps its height of 6001 - 2003 = 3998.
    d.values[D::top] = 2.0;
    d.values[D::width] = 1.2345;  // 1777.68 twips: truncated
    EXPECT_EQ(d.GetRectTwips(), CRect(2002, 2880, 2002 + 1777, 2880 + 3998));
    UnitsPreference() = 1;
    D cm(Letter(CRect(0, 0, 1440, 1440)));
    cm.values[D::left] = 1.0;  // 566.93 twips
    EXPECT_EQ(cm.GetRectTwips().left, 566);
}

}  // namespace
