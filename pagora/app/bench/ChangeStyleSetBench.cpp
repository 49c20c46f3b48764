// The Change Style Set dialog's preview on a large document: 100 Letter pages
// of 40 objects each (four linked text columns, eighteen boxes and eighteen
// lines), ten stories of 20,000 words through the columns of ten pages.
// "View My Document" and back to the sample ten times, each rebuilding the
// page-1 copy as the dialog does (the document stored and loaded in memory,
// pages 2 to 100 dropped with the stories left empty, the chosen set applied
// keeping manual changes); beside it, in the same run, one memory store and
// load of the document alone.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "pagora/app/ChangeStyleSetDlg.h"
#include "pagora/app/bench/BenchDocument.h"
#include "pagora/text/StyleSet.h"
#include "platform/mfc/Archive.h"

namespace {

constexpr int kPages = 100, kStories = 10, kWordsPerStory = 20000, kWordsPerParagraph = 80, kRounds = 10;

std::vector<std::u16string> StoryParagraphs(int story)
{
    static const std::vector<const char16_t*> kWords = {
        u"sing", u"to",      u"me",  u"of",       u"the",     u"man",   u"muse", u"twists",
        u"and",  u"turns",   u"he",  u"driven",   u"time",    u"again", u"off",  u"course",
        u"once", u"plunder", u"had", u"hallowed", u"heights", u"troy"};
    return BenchParagraphs(kWords, story, kWordsPerStory, kWordsPerParagraph);
}

struct Bench {
    BenchDocument document{kPages};
    CBStyleSet chosen;

    Bench()
    {
        document.PourStories(kStories, StoryParagraphs);
        document.Finish();
        chosen.SetDefaults();
        chosen.m_name = "Large Print";
        chosen.GetStyle(kBodyTextStyle)->m_pointSize = 16.0f;
    }
};

Bench& TheBench()
{
    static Bench bench;
    return bench;
}

void BM_ViewMyDocumentAndBackTenTimes(benchmark::State& state)
{
    Bench& bench = TheBench();
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            std::unique_ptr<CBPubDoc> copy = CBChangeStyleSetDlg::BuildPreviewDocument(*bench.document.doc);
            if (!copy || copy->m_layout.GetPageCount() != 1) {
                state.SkipWithError("the page-1 copy was not made");
                return;
            }
            delete copy->m_layout.ReplaceStyleSet(new CBStyleSet(bench.chosen), TRUE);
            benchmark::DoNotOptimize(copy.get());
            // Back to the sample: the copy is closed (no Sample.nbk here, so no other document opens).
            benchmark::DoNotOptimize(CBChangeStyleSetDlg::OpenSampleDocument());
        }
    }
    state.counters["pages"] = kPages;
    state.counters["rounds"] = kRounds;
}
BENCHMARK(BM_ViewMyDocumentAndBackTenTimes)->Unit(benchmark::kMillisecond);

void BM_OneMemoryStoreAndLoad(benchmark::State& state)
{
    Bench& bench = TheBench();
    double bytes = 0;
    for (auto _ : state) {
        CMemFile file(1024);
        {
            CArchive ar(&file, CArchive::store, 4096);
            bench.document.doc->StoreCopy(ar);
            ar.Close();
        }
        bytes = double(file.GetLength());
        file.SeekToBegin();
        CBPubDoc copy;
        CArchive ar(&file, CArchive::load, 4096);
        copy.Serialize(ar);
        ar.Close();
        benchmark::DoNotOptimize(copy.m_layout.GetPageCount());
    }
    state.counters["pages"] = kPages;
    state.counters["bytes"] = bytes;
}
BENCHMARK(BM_OneMemoryStoreAndLoad)->Unit(benchmark::kMillisecond);

}  // namespace
