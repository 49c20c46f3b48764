// Throughput of the formatting routines that reports call once per printed amount or date.

#include <benchmark/benchmark.h>

#include "platform/base/DateFormat.h"
#include "platform/base/Format.h"
#include "platform/base/NumberFormat.h"

namespace {

// Times single calls that format amounts and dates or parse them back, all with the shared
// Croatian settings in hr.
const TFormatSettings hr = TFormatSettings::Croatian();

void BM_FormatFloatAmount(benchmark::State& state)
{
    double value = 1234567.891;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatFloat(",0.00;;-", value, hr));
        // The amount grows with each pass, so the digits to print keep changing.
        value += 0.01;
    }
}
BENCHMARK(BM_FormatFloatAmount);

void BM_FormatCurrAmount(benchmark::State& state)
{
    Currency value = Currency::FromRaw(12345678910);
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatCurr(",0.00;;-", value, hr));
        value += Currency::FromRaw(100);
    }
}
BENCHMARK(BM_FormatCurrAmount);

void BM_FormatN(benchmark::State& state)
{
    // The argument array is built once outside the loop, which leaves its cost out of the timing.
    const FmtArg args[] = {FmtArg(1234.5)};
    for (auto _ : state) benchmark::DoNotOptimize(Format("%1.2n Kn", std::span<const FmtArg>(args), hr));
}
BENCHMARK(BM_FormatN);

void BM_StrToFloat(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(StrToFloat("1234567,891", hr));
}
BENCHMARK(BM_StrToFloat);

void BM_DateRoundTrip(benchmark::State& state)
{
    TDateTime day = EncodeDate(2024, 3, 5);
    for (auto _ : state) {
        // The formatted text goes straight into the parser, so the figure is the sum of both
        // directions.
        benchmark::DoNotOptimize(StrToDate(FormatDateTime("dd.mm.yyyy", day, hr), hr));
        day += 1;
    }
}
BENCHMARK(BM_DateRoundTrip);

}  // namespace
