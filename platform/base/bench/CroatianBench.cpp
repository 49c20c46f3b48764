// Benchmarks of croatian casing and collation of UTF-8 text.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/base/Croatian.h"

namespace {

// Times sorting 10000 two-word names by the Croatian comparison against building a sort key for
// each name, both on the same list, as Names draws from a generator with a fixed seed.
std::vector<std::string> Names(std::size_t count)
{
    const std::vector<std::string> parts = {
        "Čakovec", "Ćiro", "Đakovo", "Šibenik", "Žminj", "Zagreb", "d.o.o.", "Obrt", "Marić", "Horvat", "ana", "BOR"};
    std::mt19937 random(7);
    // Twelve parts give at most 144 different names, so a long list holds many equal ones.
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i)
        names.push_back(parts[random() % parts.size()] + " " + parts[random() % parts.size()]);
    return names;
}

void SortByCompareText(benchmark::State& state)
{
    const auto names = Names(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        // Each pass needs an unsorted list again; the copying is part of the measured time.
        auto copy = names;
        std::sort(copy.begin(), copy.end(), [](const std::string& a, const std::string& b) {
            return CroatianCompareText(a, b) < 0;
        });
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(SortByCompareText)->Arg(10000);

void BuildSortKeys(benchmark::State& state)
{
    const auto names = Names(10000);
    for (auto _ : state)
        for (const auto& name : names) benchmark::DoNotOptimize(CroatianSortKey(name));
}
BENCHMARK(BuildSortKeys);

}  // namespace
