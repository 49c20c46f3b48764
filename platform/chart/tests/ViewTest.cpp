// How a chart is viewed: bars side by side, the 3D depth moving each series
// up and to the right by its slot (the first series at the front, the bars
// sharing one slot), the background gradient's end colours, panning the bottom axis, and
// the chart printed on a landscape page (read back with pdfinfo and pdftotext).
#include "platform/chart/Chart.h"
#include "platform/chart/ChartPrint.h"
#include "platform/chart/tests/Slika.h"
#include "platform/gdi/GdiRecording.h"
#include "platform/testing/CommandOutput.h"
#include "platform/testing/ScratchDir.h"
#include "platform/vcl/Printers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

using namespace chart;

// Draws bars and a line under different view settings, then compares the geometry kept in the
// chart's canvas with the pixels or texts that the drawing left. The shared helper makes a chart
// without a legend, and each test changes only the settings it is about. Panning works from the
// last drawing, so the order of Draw and Pan matters there. The last test prints through the
// shared printer object and gives it back the choice it had.
constexpr COLORREF kZelena = 0x00008000, kCrvena = 0x000000FF, kPlava = 0x00FF0000;

// The order of the series is relied on: tests fetch 0 and 1 as bars and 2 as the line, with
// unchecked casts.
TChart DvaStupcaILinija()
{
    TChart c;
    c.Legend.Visible = false;
    auto& a = c.AddSeries<TBarSeries>();
    a.SeriesColor = kZelena;
    auto& b = c.AddSeries<TBarSeries>();
    b.SeriesColor = kCrvena;
    auto& l = c.AddSeries<TLineSeries>();
    l.SeriesColor = kPlava;
    l.LineWidth = 3;
    for (int i = 0; i < 4; ++i) {
        a.Add(40 + 10 * i);
        b.Add(20);
        // The line stays level at 70, so the midpoint between any two of its points is on it.
        l.Add(70);
    }
    return c;
}

TEST(ChartView, BarSeriesStandSideBySideInEachSlot)
{
    Slika slika(800, 500);
    TChart c = DvaStupcaILinija();
    c.Draw(slika.dc(), slika.sve(), 96);
    const auto& a = static_cast<const TBarSeries&>(c.Series(0));
    const auto& b = static_cast<const TBarSeries&>(c.Series(1));
    const RECT ra = a.BarRect(c.Canvas(), 1), rb = b.BarRect(c.Canvas(), 1);
    // The right edge is exclusive, so equal edges mean that the bars touch without overlapping.
    EXPECT_EQ(ra.right, rb.left);
    EXPECT_GE(ra.left, c.Canvas().SlotLeft(1));
    EXPECT_LE(rb.right, c.Canvas().SlotLeft(2));
    EXPECT_EQ(slika.sredina(ra), kZelena);
    EXPECT_EQ(slika.sredina(rb), kCrvena);
}

TEST(ChartView, In3DEachSeriesMovesUpAndRightByItsDepthSlot)
{
    Slika slika(800, 500);
    TChart ravni = DvaStupcaILinija();
    // The flat chart is drawn only to learn its plot size; the 3D chart then paints over it on the
    // same bitmap.
    ravni.Draw(slika.dc(), slika.sve(), 96);
    const RECT plohaRavna = ravni.Canvas().Plot;

    TChart c = DvaStupcaILinija();
    c.View3D = true;
    c.Chart3DPercent = 20;
    c.Draw(slika.dc(), slika.sve(), 96);
    const TChartCanvas& k = c.Canvas();
    const int plohaVisina = int(plohaRavna.bottom - plohaRavna.top);
    // The depth is about 20 percent of the shorter side of the flat plot.
    EXPECT_NEAR(k.Depth, std::min<int>(plohaRavna.right - plohaRavna.left, plohaVisina) * 0.2, 20);
    EXPECT_EQ(k.Plot.right, plohaRavna.right - k.Depth) << "the back wall takes the depth on the right";

    // Two depth slots: the bars at the front (the first series' slot), the line behind them.
    const int sloj = k.Depth / 2;
    const auto& zeleni = static_cast<const TBarSeries&>(c.Series(0));
    const RECT prednja = zeleni.BarRect(k, 2);
    EXPECT_EQ(slika.sredina(prednja), kZelena) << "the bar's front face on the front plane";
    // Half a slot right and up from the front edge lands in the middle of the side face. Its green
    // is 0x53 against the front's 0x80, 83 against 128.
    EXPECT_EQ(slika.u(prednja.right + sloj / 2, (prednja.top + prednja.bottom) / 2 - sloj / 2), 0x00005300u)
        << "its right side, shaded, back to the slot's depth";
    const auto& linija = static_cast<const TLineSeries&>(c.Series(2));
    const POINT a = linija.PointAt(k, 2), b = linija.PointAt(k, 3);
    const POINT sredina{(a.x + b.x) / 2, (a.y + b.y) / 2};
    // One and a half slots back is the middle of the second slot: with a depth of 80, sloj is 40
    // and the offset 60. The next check uses 20, the middle of the first.
    EXPECT_EQ(slika.u(sredina.x + sloj * 3 / 2, sredina.y - sloj * 3 / 2), kPlava) << "a ribbon in the second slot";
    EXPECT_NE(slika.u(sredina.x + sloj / 2, sredina.y - sloj / 2), kPlava) << "not in the first";
}

TEST(ChartView, TheBackgroundGradientRunsFromItsStartColourAtTheTopToItsEndColour)
{
    Slika slika(400, 300);
    TChart c = DvaStupcaILinija();
    c.Gradient = TChartGradient{true, 0x00C0FFFF, 0x00FFFFFF};
    c.Draw(slika.dc(), slika.sve(), 96);
    // Column 1 is read because it lies in the margin, where the background shows.
    EXPECT_EQ(slika.u(1, 0), 0x00C0FFFFu);
    EXPECT_EQ(slika.u(1, 299), 0x00FFFFFFu);
    const COLORREF sredina = slika.u(1, 150);
    // The two end colours differ only in blue, 0xC0 against 0xFF, so only that byte tells how far
    // the gradient has run.
    EXPECT_GT(int(sredina >> 16 & 0xFF), 0xC0);
    EXPECT_LT(int(sredina >> 16 & 0xFF), 0xFF);
    c.Gradient.Visible = false;
    c.Color = 0x00808080;
    c.Draw(slika.dc(), slika.sve(), 96);
    EXPECT_EQ(slika.u(1, 0), 0x00808080u);
}

TEST(ChartView, PanningMovesTheBottomAxisRangeByTheDraggedSlots)
{
    Slika slika(800, 500);
    TChart c;
    auto& s = c.AddSeries<TBarSeries>();
    for (int i = 0; i < 365; ++i) s.Add(i);
    c.BottomAxis.SetMinMax(0, 14);
    EXPECT_FALSE(c.Pan(10)) << "nothing drawn yet";
    c.Draw(slika.dc(), slika.sve(), 96);
    EXPECT_FALSE(c.Pan(-40)) << "panning not allowed";
    c.AllowPanning = pmHorizontal;
    // A range from 0 to 14 shows 15 slots, since both ends are included.
    const double slot = double(c.Canvas().Plot.right - c.Canvas().Plot.left) / 15;
    ASSERT_TRUE(c.Pan(int(std::lround(-3 * slot))));  // dragged left: later days come in
    // A drag of -3 slots adds 3 to both ends, so the range keeps its width. The tolerance covers
    // rounding the drag to whole pixels.
    EXPECT_NEAR(c.BottomAxis.Minimum, 3, 0.02);
    EXPECT_NEAR(c.BottomAxis.Maximum, 17, 0.02);
    c.Draw(slika.dc(), slika.sve(), 96);
    EXPECT_NEAR(c.Canvas().SlotLeft(3), c.Canvas().Plot.left, 1);
    ASSERT_TRUE(c.Pan(int(std::lround(5 * slot))));
    // 3 - 5 is -2: the range may run past the first bar.
    EXPECT_NEAR(c.BottomAxis.Minimum, -2, 0.02);
}

TEST(ChartView, OnlySlotsWhollyInViewAreLabelled)
{
    Slika slika(800, 500);
    TChart c;
    c.Legend.Visible = false;
    auto& s = c.AddSeries<TBarSeries>();
    for (int i = 0; i < 30; ++i) s.Add(1, "d" + std::to_string(i));
    // The view reaches half a slot beyond each end, from 2.0 to 17.0, while slot 2 spans 1.5 to
    // 2.5 and slot 17 spans 16.5 to 17.5.
    c.BottomAxis.SetMinMax(2.5, 16.5);  // half of slot 2 and of slot 17 in view
    StartRecording(slika.dc());
    c.Draw(slika.dc(), slika.sve(), 96);
    const std::vector<std::string> t = Tekstovi(RecordedCalls(slika.dc()));
    const auto ima = [&t](const std::string& x) { return std::find(t.begin(), t.end(), x) != t.end(); };
    EXPECT_FALSE(ima("d2"));
    for (int i = 3; i <= 16; ++i) EXPECT_TRUE(ima("d" + std::to_string(i))) << i;
    EXPECT_FALSE(ima("d17"));
}

TEST(ChartView, AChartPrintsOnALandscapePageAndThePrinterKeepsItsOrientation)
{
    EnsureOffscreenApp();
    ScratchDir mapa;
    const std::string pdf = mapa.File("graf.pdf");
    TChart c = DvaStupcaILinija();
    c.Title.Text = {"Kretanje sredstava na žiro-računu"};
    c.View3D = true;
    const PrinterChoice prije = Printer()->Choice();
    Printer()->SetFileName(pdf);
    // Starting from portrait makes it visible whether the landscape print puts the orientation
    // back.
    Printer()->SetOrientation(poPortrait);
    PrintLandscape(c, "Grafikon");
    // Checked before SetChoice, which could otherwise hide an orientation left changed.
    EXPECT_EQ(Printer()->Orientation(), poPortrait);
    Printer()->SetChoice(prije);
    EXPECT_TRUE(PdfPageIsLandscape(pdf));
    EXPECT_NE(CommandOutput("pdfinfo '" + pdf + "'").find("Pages:           1"), std::string::npos);
    // The final dash makes pdftotext write to standard output instead of a file.
    EXPECT_NE(CommandOutput("pdftotext '" + pdf + "' -").find("Kretanje sredstava na žiro-računu"), std::string::npos);
}

}  // namespace
