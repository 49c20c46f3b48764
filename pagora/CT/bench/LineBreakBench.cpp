// Breaking text into lines with the fake font: one long paragraph, and many
// short ones. The text is the file named by PAGORA_BENCH_TEXT (plain text,
// paragraphs separated by blank lines), else a generated text of the same
// shape.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "pagora/CT/SCPARAGR.h"
#include "pagora/CT/testing/FakeApp.h"
#include "pagora/CT/testing/BenchText.h"
#include "pagora/CT/testing/LineDriver.h"

using namespace ct_testing;

namespace {

constexpr int32_t kMeasure = 200 * 20;  // 200 points

DriverOptions Options()
{
    DriverOptions options;
    options.fMeasure = kMeasure;
    options.fCollectText = false;
    return options;
}

// Source paragraphs are joined with spaces into one until the requested length is reached.
// Breaking starts from the same paragraph object in each iteration, and its construction stays
// outside the timing.
void BreakLongParagraph(benchmark::State& state)
{
    // Declared first so that it is destroyed last, after the spec and the paragraph.
    EngineSession session;
    TypeSpec spec = MakeSpec();
    std::u16string text;
    for (const std::u16string& p : Paragraphs(SourceText())) {
        text += p;
        text += u' ';
        if (static_cast<int64_t>(text.size()) >= state.range(0)) break;
    }
    // The minimum matters when the source is shorter than asked: a plain resize would pad the text
    // with zero codes.
    text.resize(static_cast<size_t>(std::min<int64_t>(state.range(0), static_cast<int64_t>(text.size()))));
    std::unique_ptr<scContUnit> para(MakePara(spec, text));
    size_t lines = 0;
    for (auto _ : state) {
        auto broken = BreakParagraph(*para, Options());
        lines = broken.size();
        benchmark::DoNotOptimize(broken.data());
    }
    state.counters["lines"] = static_cast<double>(lines);
    // The count is of UTF-16 codes, not bytes of storage, so the reported rate reads as characters
    // per second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BreakLongParagraph)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BreakManyShortParagraphs(benchmark::State& state)
{
    EngineSession session;
    TypeSpec spec = MakeSpec();
    // The paragraphs are built before the loop and kept, so the timing covers breaking them and
    // not making them.
    std::vector<std::unique_ptr<scContUnit>> paras;
    int64_t chars = 0;
    for (const std::u16string& p : Paragraphs(SourceText())) {
        paras.emplace_back(MakePara(spec, p));
        chars += static_cast<int64_t>(p.size());
    }
    for (auto _ : state) {
        size_t lines = 0;
        for (auto& para : paras) lines += BreakParagraph(*para, Options()).size();
        // The sum is handed over so that the breaking cannot be dropped as unused work.
        benchmark::DoNotOptimize(lines);
    }
    state.counters["paragraphs"] = static_cast<double>(paras.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * chars);
}
BENCHMARK(BreakManyShortParagraphs)->Unit(benchmark::kMillisecond);

void MeasureParagraph(benchmark::State& state)
{
    EngineSession session;
    TypeSpec spec = MakeSpec(200, [](scSpecRecord& r) { r.fKern = 1; });
    // The loop below doubles the text with a space between: 3000 codes become 6001, then 12003,
    // where it stops. A first paragraph of 10000 or more is used as it is.
    std::u16string text = Paragraphs(SourceText()).front();
    while (text.size() < 10000) text += u" " + text;
    std::unique_ptr<scContUnit> para(MakePara(spec, text));
    for (auto _ : state) {
        para->Remeasure();
        // Remeasure returns nothing that is used here, so the compiler is made to treat its writes
        // to memory as needed.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(MeasureParagraph)->Unit(benchmark::kMicrosecond);

// The text put into paragraphs and measured, as a story is built: the
// records filled from each paragraph's string, then their advances (no
// kerning, the common case).
void InsertAndMeasureText(benchmark::State& state)
{
    EngineSession session;
    TypeSpec spec = MakeSpec();
    const std::vector<std::u16string> texts = Paragraphs(SourceText());
    int64_t chars = 0;
    for (const std::u16string& p : texts) chars += static_cast<int64_t>(p.size());
    for (auto _ : state) {
        for (const std::u16string& p : texts) {
            // Each paragraph is made and destroyed inside the timed loop, so allocating and
            // freeing it are part of the result.
            std::unique_ptr<scContUnit> para(MakePara(spec, p));
            benchmark::DoNotOptimize(para->GetContentSize());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * chars);
}
BENCHMARK(InsertAndMeasureText)->Unit(benchmark::kMillisecond);

}  // namespace
