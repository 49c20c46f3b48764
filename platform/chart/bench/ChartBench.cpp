// The funds chart's drawing: a year of days in three bar series and their
// three fitted curves, in 3D over the background gradient, fifteen days in
// view, onto a window-sized bitmap. The animation at its fastest redraws it
// every 100 ms, so one drawing must take well under that. Also the curve fit
// of a year of days on its own.

#include "platform/chart/Chart.h"
#include "platform/chart/CurveFitting.h"
#include "platform/gdi/Gdi.h"
#include "platform/testing/OffscreenApp.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

using namespace chart;

void NapuniGodinu(TChart& c)
{
    c.View3D = true;
    c.Gradient = TChartGradient{true, 0x00C0FFFF, 0x00FFFFFF};
    c.BackWallTransparent = true;
    c.BottomAxis.SetMinMax(0, 14);
    TBarSeries* stupci[3];
    for (auto*& s : stupci) s = &c.AddSeries<TBarSeries>();
    for (int d = 0; d < 365; ++d) {
        stupci[0]->Add(1000 + 800 * std::sin(d / 20.0), std::to_string(d));
        stupci[1]->Add(900 + 700 * std::cos(d / 17.0), std::to_string(d));
        stupci[2]->Add(100.0 * d, std::to_string(d));
    }
    for (TBarSeries* s : stupci) {
        auto& l = c.AddSeries<TLineSeries>();
        l.DataSource = s;
        l.SetFunction(std::make_shared<TCurveFittingFunction>());
    }
}

void BM_DrawYearOfDays(benchmark::State& state)
{
    EnsureOffscreenApp();
    TChart c;
    NapuniGodinu(c);
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(800, 430, 1, 32, nullptr);
    HGDIOBJ stari = SelectObject(dc, bitmap);
    for (auto _ : state) {
        c.Draw(dc, RECT{0, 0, 800, 430}, 96);
        c.BottomAxis.SetMinMax(c.BottomAxis.Minimum + 1, c.BottomAxis.Maximum + 1);  // the animation's step
        if (c.BottomAxis.Minimum >= 365) c.BottomAxis.SetMinMax(-14, 0);
    }
    SelectObject(dc, stari);
    DeleteObject(bitmap);
    DeleteDC(dc);
}
BENCHMARK(BM_DrawYearOfDays)->Unit(benchmark::kMillisecond);

void BM_FitYearOfDays(benchmark::State& state)
{
    std::vector<double> y;
    for (int d = 0; d < 366; ++d) y.push_back(100.0 * d + 500 * std::sin(d / 9.0));
    for (auto _ : state) benchmark::DoNotOptimize(FittedValues(y, 5));
}
BENCHMARK(BM_FitYearOfDays)->Unit(benchmark::kMicrosecond);

}  // namespace
