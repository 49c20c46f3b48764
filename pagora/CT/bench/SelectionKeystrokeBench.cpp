// One keystroke typed through the flow's selection into a composed story of
// more than a megabyte (the benchmark text repeated), 200-point columns:
// the key array, the paragraph edit, the stream reformat and bringing the
// caret up to date. Typing and backspace alternate so the story keeps its size.
#include <benchmark/benchmark.h>

#include <vector>

#include "pagora/CT/SCCOLINF.h"
#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/SCPARAGR.h"
#include "pagora/CT/SCSELECT.h"
#include "pagora/CT/testing/BenchText.h"
#include "pagora/CT/testing/FakeApp.h"
#include "pagora/CT/testing/FlowDriver.h"

using namespace ct_testing;

namespace {

std::vector<std::u16string> MegabyteStory(int64_t& bytes)
{
    const std::vector<std::u16string> source = Paragraphs(SourceText());
    std::vector<std::u16string> texts;
    bytes = 0;
    while (bytes < (1 << 20))
        for (const std::u16string& t : source) {
            texts.push_back(t);
            bytes += static_cast<int64_t>(t.size()) + 1;
        }
    return texts;
}

void KeystrokeThroughSelection(benchmark::State& state)
{
    EngineSession session;
    int64_t bytes = 0;
    const std::vector<std::u16string> texts = MegabyteStory(bytes);
    std::vector<scColumn*> flow =
        MakeFlow(static_cast<int>(bytes / 1500 + 8), 200 * 20, 720 * 20, MakeStory(MakeSpec(), texts));
    SCColumnRecompose(flow[0], nullptr);
    scSelection* sel = SCFlowSelection(flow[0]);
    const int64_t paragraph = state.range(0);
    scContUnit* para = flow[0]->GetStream();
    for (int64_t i = 0; i < paragraph && para->GetNext(); ++i) para = para->GetNext();
    sel->SetRange(para, 3, 3);
    scColumnInfoList info;
    bool typed = false;
    for (auto _ : state) {
        scSelKeyRec key;
        key.fKey.fKeyCode = typed ? static_cast<uint16_t>(scBackSpace) : static_cast<uint16_t>(u'x');
        typed = !typed;
        info.Clear();
        benchmark::DoNotOptimize(SCSelectionInsertChar(sel, 1, &key, &info));
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["columns reported"] = static_cast<double>(info.Count());
}
// near the start, and in the middle of the story
BENCHMARK(KeystrokeThroughSelection)->Arg(1)->Arg(1500)->Unit(benchmark::kMicrosecond);

}  // namespace
