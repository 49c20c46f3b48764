// Opening and saving a large document: 100 Letter pages of 40 objects each
// (four linked text columns, eighteen boxes and eighteen lines), ten stories
// of 20,000 words each running through the columns of ten pages; beside, in
// the same run, a bare compound-file save and load of the same streams.
// The document's save includes the preview of page 1 and the final fsync
// and rename; its open includes composing every story again.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "pagora/app/bench/BenchDocument.h"
#include "pagora/text/Page.h"
#include "pagora/text/TextSlab.h"
#include "platform/mfc/CompoundFile.h"

namespace {

constexpr int kPages = 100, kStories = 10, kWordsPerStory = 20000, kWordsPerParagraph = 80;

// 20,000 words in paragraphs of 80 from a small word list.
std::vector<std::u16string> StoryParagraphs(int story)
{
    static const std::vector<const char16_t*> kWords = {
        u"many",     u"were",    u"the",   u"men",   u"whose",    u"cities", u"he", u"saw",
        u"and",      u"learned", u"their", u"minds", u"suffered", u"heart",  u"at", u"sea",
        u"fighting", u"save",    u"life",  u"bring", u"comrades", u"home"};
    return BenchParagraphs(kWords, story, kWordsPerStory, kWordsPerParagraph);
}

struct Bench {
    BenchDocument document{kPages};
    std::string path = BenchFolder() + "/pagora-bench-document.nbk";
    std::string barePath = BenchFolder() + "/pagora-bench-bare.nbk";
    std::unique_ptr<CompoundFile> streams;  // the saved document's streams
    int objects = 0;
    long long words = 0;

    Bench()
    {
        document.PourStories(kStories, StoryParagraphs);
        words = static_cast<long long>(kStories) * kWordsPerStory;
        document.Finish();
        objects = document.ObjectCount();
        document.doc->OnSaveDocument(path.c_str());
        streams = CompoundFile::Load(path);
    }
    ~Bench()
    {
        std::remove(path.c_str());
        std::remove(barePath.c_str());
    }
};

Bench& TheBench()
{
    static Bench bench;
    return bench;
}

void Counters(benchmark::State& state, Bench& bench)
{
    state.counters["pages"] = kPages;
    state.counters["objects"] = bench.objects;
    state.counters["words"] = double(bench.words);
    state.counters["bytes"] = double(bench.streams->ToBytes().size());
}

void BM_DocumentSave(benchmark::State& state)
{
    Bench& bench = TheBench();
    SaveEachIteration(state, *bench.document.doc, bench.path);
    Counters(state, bench);
}
BENCHMARK(BM_DocumentSave)->Unit(benchmark::kMillisecond);

void BM_DocumentOpen(benchmark::State& state)
{
    Bench& bench = TheBench();
    OpenEachIteration(state, bench.path);
    Counters(state, bench);
}
BENCHMARK(BM_DocumentOpen)->Unit(benchmark::kMillisecond);

void BM_BareCompoundSave(benchmark::State& state)
{
    Bench& bench = TheBench();
    for (auto _ : state) bench.streams->Save(bench.barePath);
    Counters(state, bench);
}
BENCHMARK(BM_BareCompoundSave)->Unit(benchmark::kMillisecond);

void BM_BareCompoundLoad(benchmark::State& state)
{
    Bench& bench = TheBench();
    bench.streams->Save(bench.barePath);
    for (auto _ : state) benchmark::DoNotOptimize(CompoundFile::Load(bench.barePath));
    Counters(state, bench);
}
BENCHMARK(BM_BareCompoundLoad)->Unit(benchmark::kMillisecond);

}  // namespace
