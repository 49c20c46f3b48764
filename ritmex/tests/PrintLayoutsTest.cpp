// Page units and printer pens, without a printer.

#include "ritmex/Chart.h"
#include "ritmex/PrintLayouts.h"

#include <gtest/gtest.h>

using namespace ritmex;

namespace {

TEST(PrintLayouts, PageUnitsFromTheResolution)
{
    // An A4 page at 600 dpi: 4960 x 7016 device pixels.
    const PageUnits p = ComputePageUnits(4960, 7016);
    // All units are whole numbers cut down by integer division: u is 155, r is 175, m is 330 and w
    // is (4960 - 660) / 65 = 66.
    EXPECT_EQ(p.u, 7016 / 45);
    EXPECT_EQ(p.r, 7016 / 40);
    EXPECT_EQ(p.m, 4960 / 15);
    EXPECT_EQ(p.w, (4960 - 2 * (4960 / 15)) / 65);
    // The two quotients are cut separately, 77 + 38 = 115; three quarters of u in one step would
    // give 116.
    EXPECT_EQ(p.f, p.u / 2 + p.u / 4);
}

TEST(PrintLayouts, TwoColourPrintersGetBlackStyledPens)
{
    const PrinterPens mono = PrinterPensFor(2);
    EXPECT_EQ(mono.colors, (std::array<COLORREF, 4>{kBlack, kBlack, kBlack, kBlack}));
    EXPECT_EQ(mono.styles, (std::array<int, 4>{PS_SOLID, PS_DOT, PS_DASH, PS_DASHDOTDOT}));
    // The count -1 must get colour pens too, so a test for "2 or fewer" would be wrong.
    for (int colours : {-1, 256, 16}) {
        const PrinterPens colour = PrinterPensFor(colours);
        EXPECT_EQ(colour.colors, (std::array<COLORREF, 4>{kRed, kGreen, kBlue, kYellow}));
        EXPECT_EQ(colour.styles, (std::array<int, 4>{PS_SOLID, PS_SOLID, PS_SOLID, PS_SOLID}));
    }
}

}  // namespace
