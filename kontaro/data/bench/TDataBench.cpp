// What a form pays for each of its data-module instances.
#include "kontaro/data/_0010000FuncPodaci.h"

#include <benchmark/benchmark.h>

namespace kontaro {

static void BM_TDataInstance(benchmark::State& state)
{
    for (auto _ : state) {
        TData d;
        benchmark::DoNotOptimize(d.taPartneri);
    }
}
BENCHMARK(BM_TDataInstance);

}  // namespace kontaro
