// A day at the till (brissa/pos/testing/SaleDay.h): receipts of 8 scans each
// sold through the sale screen's own path (lines added or counted, amounts,
// payment in cash or in cash and a cheque or card, every change written
// through), on an ART_RN.DB of 50,000 articles of which 300 sell, with 10
// tariffs and 3 payment kinds, some returns and storno receipts; beside bare
// appends of the same heads and lines through platform/db (UpisiDan).
// Reports the median and the 99th percentile of one scan (one line) and the
// day's total. The sold day is left in the folder named by BRISSA_SALE_DAY
// (when set).

#include "brissa/components/FormRegistry.h"
#include "brissa/components/OpenRegistry.h"
#include "brissa/pos/testing/SaleDay.h"
#include "platform/testing/ScratchDir.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace brissa {

namespace {

void Izvijesti(benchmark::State& state, std::vector<double>& ms, double ukupno)
{
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
    state.counters["p99_ms"] = ms.empty() ? 0 : ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["total_s"] = ukupno;
    state.counters["scans"] = static_cast<double>(ms.size());
}

template <class Dan>
void Mjeri(benchmark::State& state, const char* keep, Dan dan)
{
    const int racuna = static_cast<int>(state.range(0));
    ScratchDir dir;
    PripremiSifarnikeDana(keep ? keep : dir.Path());
    std::vector<double> ms;
    ms.reserve(static_cast<std::size_t>(racuna) * 8);
    for (auto _ : state) {
        auto pocetak = std::chrono::steady_clock::now();
        dan(racuna, [&ms](double t) { ms.push_back(t); });
        Izvijesti(state, ms, std::chrono::duration<double>(std::chrono::steady_clock::now() - pocetak).count());
    }
    ZatvoriBaze(false);
    UkloniRegistre();
}

// The day through the sale screen.
void SaleDay(benchmark::State& state)
{
    Mjeri(state, std::getenv("BRISSA_SALE_DAY"), [](int n, auto t) { ProdajDan(n, t); });
}
BENCHMARK(SaleDay)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond);

// The same heads and lines appended bare, one row at a time.
void BareAppends(benchmark::State& state)
{
    Mjeri(state, nullptr, [](int n, auto t) { UpisiDan(n, t); });
}
BENCHMARK(BareAppends)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

}  // namespace brissa
