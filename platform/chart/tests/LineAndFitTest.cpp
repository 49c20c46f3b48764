// Line series painted on a bitmap and the curve fitted to a series: a line's
// points at the centres of their slots, the part of a line outside the bottom
// axis's range cut off, a fit that gives back a polynomial's own values, and
// a fitted series that follows its source.
#include "platform/chart/Chart.h"
#include "platform/chart/CurveFitting.h"
#include "platform/chart/tests/Slika.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace chart;

constexpr COLORREF kPlava = 0x00FF0000;

TEST(LineSeries, ItsPointsStandAtTheCentresOfTheirSlotsAtTheirValues)
{
    Slika slika(600, 400);
    TChart c;
    c.Legend.Visible = false;
    auto& s = c.AddSeries<TLineSeries>();
    s.SeriesColor = kPlava;
    s.LineWidth = 3;
    for (double v : {10.0, 40.0, 20.0, 30.0}) s.Add(v);
    c.Draw(slika.dc(), slika.sve(), 96);
    const TChartCanvas& k = c.Canvas();
    for (int i = 0; i < 4; ++i) {
        const POINT p = s.PointAt(k, i);
        EXPECT_EQ(p.x, (k.SlotLeft(i) + k.SlotLeft(i + 1)) / 2) << i;
        EXPECT_EQ(p.y, k.CalcYPos(s.Point(i).Value)) << i;
        EXPECT_EQ(slika.u(p.x, p.y), kPlava) << i;
    }
    // Between two points the line runs straight: halfway, the mean height.
    const POINT a = s.PointAt(k, 1), b = s.PointAt(k, 2);
    EXPECT_EQ(slika.u((a.x + b.x) / 2, (a.y + b.y) / 2), kPlava);
    EXPECT_NE(slika.u(a.x, b.y), kPlava) << "no line where no segment runs";
}

TEST(LineSeries, WhatLiesOutsideTheBottomAxisRangeIsCutOff)
{
    Slika slika(600, 400);
    TChart c;
    c.Legend.Visible = false;
    auto& s = c.AddSeries<TLineSeries>();
    s.SeriesColor = kPlava;
    s.LineWidth = 3;
    for (int i = 0; i < 10; ++i) s.Add(50);
    c.BottomAxis.SetMinMax(3, 5);
    c.Draw(slika.dc(), slika.sve(), 96);
    const TChartCanvas& k = c.Canvas();
    const int y = k.CalcYPos(50);
    EXPECT_NEAR(s.PointAt(k, 3).x, k.Plot.left + (k.Plot.right - k.Plot.left) / 6.0, 1) << "the first of three slots";
    EXPECT_EQ(slika.u((k.Plot.left + k.Plot.right) / 2, y), kPlava);
    EXPECT_NE(slika.u(k.Plot.left - 3, y), kPlava) << "the line ends at the plot's left edge";
    EXPECT_NE(slika.u(k.Plot.right + 3, y), kPlava);
}

double Polinom(double x)
{
    return 3 - 2 * x + 0.5 * x * x - 0.01 * x * x * x;
}

TEST(CurveFitting, AFitOfAPolynomialGivesBackItsValues)
{
    struct Slucaj {
        int tocaka, stupanj;
        double (*f)(double);
    };
    const Slucaj slucajevi[] = {
        {12, 5, Polinom},
        {366, 5, [](double x) { return 1e-9 * std::pow(x - 180, 5) - 2e-5 * std::pow(x, 3) + 4 * x - 7; }},
        {48, 2, [](double x) { return 100 - x * x; }},
        {4, 5, [](double x) { return std::sin(x) * 100; }},  // fewer points than the degree: through every one
    };
    for (const Slucaj& s : slucajevi) {
        std::vector<double> y;
        for (int i = 0; i < s.tocaka; ++i) y.push_back(s.f(i));
        const std::vector<double> f = FittedValues(y, s.stupanj);
        ASSERT_EQ(f.size(), y.size());
        for (std::size_t i = 0; i < y.size(); ++i)
            EXPECT_NEAR(f[i], y[i], 1e-6 * std::max(1.0, std::fabs(y[i]))) << s.tocaka << " points, at " << i;
    }
    EXPECT_TRUE(FittedValues({}, 5).empty());
    EXPECT_EQ(FittedValues({7}, 5), std::vector<double>{7});
    // Degree 1 through points off a line: the least-squares line.
    const std::vector<double> pravac = FittedValues({0, 2, 1, 3}, 1);
    EXPECT_NEAR(pravac[0], 0.3, 1e-9);
    EXPECT_NEAR(pravac[3], 2.7, 1e-9);
}

TEST(CurveFitting, AFittedSeriesFollowsItsSourceWhenTheChartDraws)
{
    Slika slika(400, 300);
    TChart c;
    auto& stupci = c.AddSeries<TBarSeries>();
    auto& krivulja = c.AddSeries<TLineSeries>();
    krivulja.DataSource = &stupci;
    krivulja.SetFunction(std::make_shared<TCurveFittingFunction>());
    for (int i = 0; i < 12; ++i) stupci.Add(Polinom(i), std::to_string(i + 1));
    c.Draw(slika.dc(), slika.sve(), 96);
    ASSERT_EQ(krivulja.Count(), 12);
    EXPECT_NEAR(krivulja.Point(7).Value, Polinom(7), 1e-9);
    EXPECT_EQ(krivulja.Point(7).Label, "8");
    stupci.Clear();
    for (int i = 0; i < 5; ++i) stupci.Add(0);
    c.Draw(slika.dc(), slika.sve(), 96);
    ASSERT_EQ(krivulja.Count(), 5);
    EXPECT_EQ(krivulja.Point(4).Value, 0) << "flat zero bars, a flat zero curve";
}

}  // namespace
