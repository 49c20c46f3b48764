// Composing stories into flows of linked columns 200 points wide with the
// fake font: a whole long story, one keystroke near the start of a long
// composed story, and typing into one paragraph of 20 000 characters.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "pagora/CT/SCCOLINF.h"
#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/SCREFORM.h"
#include "pagora/CT/testing/BenchText.h"
#include "pagora/CT/testing/FakeApp.h"
#include "pagora/CT/testing/FlowDriver.h"

using namespace ct_testing;

namespace {

constexpr int32_t kWidth = 200 * 20;  // 200 points
constexpr int32_t kDepth = 720 * 20;  // 10 inches

int64_t StoryBytes(const std::vector<std::u16string>& texts)
{
    int64_t bytes = 0;
    for (const std::u16string& t : texts) bytes += static_cast<int64_t>(t.size()) + 1;
    return bytes;
}

int ColumnsFor(int64_t bytes)
{
    return static_cast<int>(bytes / 2000 + 8);  // 60 lines of 40 characters a column, with room to spare
}

void ComposeLongStory(benchmark::State& state)
{
    EngineSession session;
    const std::vector<std::u16string> texts = Paragraphs(SourceText());
    std::vector<scColumn*> flow = MakeFlow(ColumnsFor(StoryBytes(texts)), kWidth, kDepth, MakeStory(MakeSpec(), texts));
    SCColumnRecompose(flow[0], nullptr);
    int64_t lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (scColumn* col : flow) col->FreeLines(nullptr);
        for (scContUnit* p = flow[0]->GetStream(); p; p = p->GetNext()) p->Mark(scREBREAK);
        state.ResumeTiming();
        benchmark::DoNotOptimize(ReformatStream(flow[0], flow[0]->GetStream(), kTicksUnlimited, nullptr));
    }
    for (scColumn* col : flow) lines += col->LineCount();
    state.counters["lines"] = static_cast<double>(lines);
    state.SetBytesProcessed(state.iterations() * StoryBytes(texts));
}
BENCHMARK(ComposeLongStory)->Unit(benchmark::kMillisecond);

// Building a flow column by column, as a long document's text boxes are
// linked one after another: the time per column must not grow with the flow.
void LinkColumnsIntoAFlow(benchmark::State& state)
{
    EngineSession session;
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<scColumn*> flow = MakeFlow(count, kWidth, kDepth);
        state.PauseTiming();
        for (auto it = flow.rbegin(); it != flow.rend(); ++it) SCColumnDelete(*it);
        state.ResumeTiming();
    }
}
BENCHMARK(LinkColumnsIntoAFlow)->Arg(1000)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

void KeystrokeNearStart(benchmark::State& state)
{
    EngineSession session;
    const std::vector<std::u16string> texts = Paragraphs(SourceText());
    std::vector<scColumn*> flow = MakeFlow(ColumnsFor(StoryBytes(texts)), kWidth, kDepth, MakeStory(MakeSpec(), texts));
    SCColumnRecompose(flow[0], nullptr);
    scContUnit* para = flow[0]->GetStream()->GetNext();
    scColumnInfoList info;
    bool typed = false;
    for (auto _ : state) {
        // type a character, then take it back: every iteration is one keystroke
        TypeKey(para, 3, typed ? static_cast<uint16_t>(scBackSpace) : static_cast<uint16_t>(u'x'));
        typed = !typed;
        info.Clear();
        benchmark::DoNotOptimize(ReformatStream(flow[0], para, kTicksUnlimited, &info));
    }
    state.counters["cells"] = static_cast<double>(info.Count());
}
BENCHMARK(KeystrokeNearStart)->Unit(benchmark::kMicrosecond);

void TypeIntoLongParagraph(benchmark::State& state)
{
    EngineSession session;
    std::u16string text;
    for (const std::u16string& p : Paragraphs(SourceText())) {
        text += p;
        text += u' ';
        if (text.size() >= 20000) break;
    }
    text.resize(20000);
    std::vector<scColumn*> flow = MakeFlow(40, kWidth, kDepth, MakeStory(MakeSpec(), {text}));
    SCColumnRecompose(flow[0], nullptr);
    scContUnit* para = flow[0]->GetStream();
    int32_t offset = 10000;
    for (auto _ : state) {
        TypeKey(para, offset++, u'e');
        benchmark::DoNotOptimize(ReformatStream(flow[0], para, kTicksUnlimited, nullptr));
    }
}
BENCHMARK(TypeIntoLongParagraph)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// An outline of 500 segments: a wavy circle, alternating straight edges and curves.
std::vector<scOutlinePoint> WavyOutline(int segments)
{
    std::vector<scOutlinePoint> points;
    const double cx = 40000, cy = 40000;
    for (int i = 0; i <= segments; ++i) {
        const double a = 2 * 3.14159265358979 * i / segments;
        const double r = 30000 + 3000 * std::sin(7 * a);
        const int32_t x = static_cast<int32_t>(cx + r * std::cos(a));
        const int32_t y = static_cast<int32_t>(cy + r * std::sin(a));
        points.push_back({x, y, i == 0 ? eOutlineFirst : (i == segments ? eOutlineLast : eOutlineLine)});
    }
    points.back().x = points.front().x;
    points.back().y = points.front().y;
    points.push_back({0, 0, eOutlineEnd});
    return points;
}

// A region column from a 500-segment outline, with a paragraph whose spec
// changes every few words among more specs than the style cache holds.
void RegionColumnFromOutline(benchmark::State& state)
{
    EngineSession session;
    std::vector<TypeSpec> specs;
    for (int i = 0; i < 24; ++i) specs.push_back(MakeSpec(180 + 4 * i));
    std::u16string text;
    for (const std::u16string& p : Paragraphs(SourceText())) {
        text += p;
        text += u' ';
        if (text.size() >= 20000) break;
    }
    scContUnit* para = MakeStory(specs[0], {text});
    for (int32_t at = 0, k = 0; at + 30 < para->GetContentSize(); at += 30, ++k)
        para->ApplyCharSpec(specs[static_cast<size_t>(k) % specs.size()], at, at + 30, true);
    std::vector<scColumn*> flow = MakeFlow(1, 80000, 80000, para);
    const std::vector<scOutlinePoint> outline = WavyOutline(500);
    scRegion shape(20);
    for (auto _ : state) {
        shape.FromOutline(outline.data());
        SCColumnClearRegion(flow[0], nullptr);
        SCColumnSetRegion(flow[0], &shape, nullptr);
        SCColumnRecompose(flow[0], nullptr);
    }
    state.counters["lines"] = static_cast<double>(flow[0]->LineCount());
    state.counters["slivers"] = static_cast<double>(shape.NumSlivers());
}
BENCHMARK(RegionColumnFromOutline)->Unit(benchmark::kMillisecond);

}  // namespace
