// A style-set change that keeps local formatting, over a document whose text
// holds many specs derived from its ten styles, beside resolving the same
// specs once each. Goal: the change grows linearly with the number of specs.
#include <benchmark/benchmark.h>

#include <vector>

#include "pagora/CT/SCAPI.h"
#include "pagora/text/DocumentSpecManager.h"

namespace {

struct Document {
    CBStyleSet styles;
    CBSpecManager specs;
    std::vector<TypeSpec> held;  // what the text's runs hold

    explicit Document(int count)
    {
        styles.SetDefaults();
        specs.ApplyStyleSet(styles);
        for (int i = 0; i < count; ++i) {
            scSpecEntryList changes;
            changes.Add({SpecTag("gsiz"), 100 + i / 10});
            if (i % 3 == 0) changes.Add({SpecTag("gfns"), 2});
            held.push_back(AsSpec(specs.GetStyleSpec(i % 10))->Derive(changes));
        }
    }
};

void BM_KeepLocalStyleSetChange(benchmark::State& state)
{
    const bool started = !SCToolkitInited();  // another benchmark may have started the engine
    if (started) SCToolkitInit(nullptr);
    {
        Document doc(static_cast<int>(state.range(0)));
        CBObList stories;
        bool bigger = true;
        for (auto _ : state) {
            for (int s = 0; s < CBStyleSet::kStyles; ++s) doc.styles.GetStyle(s)->m_pointSize += bigger ? 1.0f : -1.0f;
            bigger = !bigger;
            doc.specs.RebuildSpecs(doc.styles, stories, TRUE);
        }
        state.SetItemsProcessed(state.iterations() * state.range(0));
    }
    if (started) SCToolkitFini();
}
BENCHMARK(BM_KeepLocalStyleSetChange)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_ResolveEachSpecOnce(benchmark::State& state)
{
    Document doc(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        int64_t sum = 0;
        for (const TypeSpec& spec : doc.held) {
            scSpecRecord record;
            spec.ptr()->GetSpecRecord(record, 0);
            sum += record.fPointSize;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ResolveEachSpecOnce)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
