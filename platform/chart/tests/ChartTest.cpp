// Charts painted on a bitmap: bars in order with their heights and colours,
// labels, percentage marks, title and legend, bars below zero, image bars,
// and a chart on a report band.
#include "platform/chart/Chart.h"
#include "platform/chart/QRChart.h"
#include "platform/base/FormatSettings.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiRecording.h"
#include "platform/report/QuickRep.h"
#include "platform/chart/tests/Slika.h"
#include "platform/testing/OffscreenApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace chart;

// Builds bar charts, draws them on a memory bitmap and checks them through the bar rectangles, the
// pixels read back and the texts recorded during drawing. The bar rectangles are taken from the
// chart's canvas, so those tests call Draw before BarRect. The last test goes through a prepared
// report page instead and examines the image placed there. The three-bar chart built here is
// shared by several tests, each of which gets its own copy to draw or change.
TChart Prihodi()
{
    TChart c;
    c.Title.Text = {"Grafički prikaz prihoda"};
    auto& s = c.AddSeries<TBarSeries>();
    s.ColorEachPoint = true;
    s.Marks.Visible = true;
    s.Marks.Style = TSeriesMarksStyle::smsPercent;
    // The values add up to 1000, so the marks come out round: 300 is 30 %, 100 is 10 % and 600 is
    // 60 %.
    s.Add(300, "Prodaja robe");
    s.Add(100, "Usluge");
    s.Add(600, "Kamate");
    return c;
}

TEST(Chart, BarsStandInTheOrderAddedWithHeightsByValueAndAColourEach)
{
    Slika slika(800, 500);
    TChart c = Prihodi();
    c.Draw(slika.dc(), slika.sve(), 96);
    const auto& s = static_cast<const TBarSeries&>(c.Series(0));
    std::vector<RECT> stupci;
    for (int i = 0; i < 3; ++i) stupci.push_back(s.BarRect(c.Canvas(), i));
    // Strictly less: a RECT's right edge is exclusive, so at least one pixel must separate
    // neighbouring bars.
    EXPECT_LT(stupci[0].right, stupci[1].left);
    EXPECT_LT(stupci[1].right, stupci[2].left);
    for (const RECT& r : stupci) EXPECT_EQ(r.bottom, c.Canvas().CalcYPos(0)) << "bars stand on zero";
    const auto visina = [](const RECT& r) { return double(r.bottom - r.top); };
    // Ratios make the check independent of the axis scale: 300 / 600 is 0.5 and 100 / 600 is 1/6.
    // The tolerance leaves room for rounding to whole pixels.
    EXPECT_NEAR(visina(stupci[0]) / visina(stupci[2]), 0.5, 0.02);
    EXPECT_NEAR(visina(stupci[1]) / visina(stupci[2]), 1.0 / 6, 0.02);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(slika.sredina(stupci[std::size_t(i)]), PaletteColor(i)) << i;
    // Without these two checks the loop above would also pass with a palette of one repeated
    // colour.
    EXPECT_NE(PaletteColor(0), PaletteColor(1));
    EXPECT_NE(PaletteColor(1), PaletteColor(2));
}

TEST(Chart, TitleLabelsPercentMarksAndTheLegendOfThePoints)
{
    Slika slika(800, 500);
    TChart c = Prihodi();
    // Must come before Draw, or the texts would not be among the recorded calls.
    StartRecording(slika.dc());
    c.Draw(slika.dc(), slika.sve(), 96);
    const auto t = Tekstovi(RecordedCalls(slika.dc()));
    // Compares whole texts, so "600" cannot be found inside a longer label, and a count of 1 also
    // rules out drawing a text twice.
    const auto ima = [&t](const std::string& x) { return std::count(t.begin(), t.end(), x); };
    EXPECT_EQ(ima("Grafički prikaz prihoda"), 1);
    EXPECT_EQ(ima("30 %"), 1);
    EXPECT_EQ(ima("10 %"), 1);
    EXPECT_EQ(ima("60 %"), 1);
    EXPECT_EQ(ima("Prodaja robe"), 2) << "under its bar and in the legend";
    EXPECT_EQ(ima("Kamate"), 2);
    EXPECT_EQ(ima("600"), 1) << "the value axis reaches the highest bar";
    const auto legenda = c.LegendEntries();
    ASSERT_EQ(legenda.size(), 3u);
    EXPECT_EQ(legenda[1].text, "Usluge");
    EXPECT_EQ(legenda[1].color, PaletteColor(1));
    // The percentages are of the absolute values: 1/3 of 300 + 600.
    UseCroatianFormatSettings();
    TChart d;
    auto& s = d.AddSeries<TBarSeries>();
    s.Marks.Style = TSeriesMarksStyle::smsPercent;
    s.Add(300);
    s.Add(-600);
    EXPECT_EQ(s.MarkText(0), "33,33 %");
    // The mark keeps the value's sign: -600 / 900 is -66,67 %. A plain sum of -300 would have
    // turned the first mark into -100 %.
    EXPECT_EQ(s.MarkText(1), "-66,67 %");
    s.ValueFormat = ",0.00";
    s.Marks.Style = TSeriesMarksStyle::smsValue;
    EXPECT_EQ(s.MarkText(1), "-600,00");
}

TEST(Chart, ABarBelowZeroHangsFromTheZeroLine)
{
    Slika slika(600, 400);
    TChart c;
    auto& s = c.AddSeries<TImageBarSeries>();
    s.ColorEachPoint = true;
    s.Image = CylinderPicture();
    s.Add(100, "Prihod");
    s.Add(150, "Trošak");
    s.Add(-50, "Gubitak");
    c.Draw(slika.dc(), slika.sve(), 96);
    const RECT gubitak = s.BarRect(c.Canvas(), 2);
    const RECT prihod = s.BarRect(c.Canvas(), 0);
    // A negative bar's rectangle still has its top above its bottom; it is the top that lies on
    // zero here.
    EXPECT_EQ(gubitak.top, c.Canvas().CalcYPos(0));
    EXPECT_EQ(prihod.bottom, c.Canvas().CalcYPos(0));
    EXPECT_NEAR(double(gubitak.bottom - gubitak.top) / (prihod.bottom - prihod.top), 0.5, 0.03);
    // The picture shades each bar in its own colour: only that colour's channels light up.
    const COLORREF b = slika.sredina(gubitak);
    const COLORREF boja = PaletteColor(2);
    for (int kanal = 0; kanal < 3; ++kanal) {
        // A COLORREF holds red in its lowest byte, so kanal 0, 1 and 2 pick out red, green and
        // blue.
        const int k = int(b >> (8 * kanal) & 0xFF), p = int(boja >> (8 * kanal) & 0xFF);
        if (p == 0)
            EXPECT_EQ(k, 0) << kanal;
        else
            EXPECT_GT(k, p / 3) << kanal;
    }
    EXPECT_NE(slika.u((gubitak.left + gubitak.right) / 2, gubitak.top + 2), slika.u(gubitak.left + 2, gubitak.top + 2))
        << "lighter in the middle than at the edge";
}

TEST(Chart, AChartOnAReportBandIsAPictureOfTheChart)
{
    // Needed here because no Slika is built, whose constructor would otherwise do this.
    EnsureOffscreenApp();
    report::TQuickRep r;
    auto& traka = r.AddBand(report::TQRBandType::rbSummary, "rbGraf", 80);
    auto& graf = traka.Add<TQRChart>("chPrihodi", 10, 0, 150, 70);
    graf.Chart = Prihodi();
    graf.Dpi = 100;
    ASSERT_TRUE(r.Prepare());
    const auto& stranica = r.QRPrinter()->Page(0);
    const report::TPageItem* slika = nullptr;
    for (const auto& item : stranica.Items())
        if (item.Kind == report::TItemKind::Image) slika = &item;
    ASSERT_NE(slika, nullptr);
    EXPECT_FLOAT_EQ(slika->Rect.Width, 150);
    const auto* pikseli = stranica.Image(*slika);
    ASSERT_NE(pikseli, nullptr);
    // 150 / 25.4 * 100 is 590.55, rounded to 591.
    EXPECT_EQ(pikseli->Width, 591);  // 150 mm at 100 per inch
    // These pixels hold red above green and blue, with opaque alpha on top, unlike a COLORREF,
    // where pure red is 0x000000FF.
    const auto crvenih = std::count(pikseli->Pixels.begin(), pikseli->Pixels.end(), 0xFFFF0000u);
    EXPECT_GT(crvenih, 1000) << "the first bar, in the palette's red";
}

}  // namespace
