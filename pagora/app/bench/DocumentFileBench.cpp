// Opening and saving a large document: 100 Letter pages of 40 objects each
// (four linked text columns, eighteen boxes and eighteen lines), ten stories
// of 20,000 words each running through the columns of ten pages; beside, in
// the same run, a bare compound-file save and load of the same streams.
// The document's save includes the preview of page 1 and the final fsync
// and rename; its open includes composing every story again.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "pagora/CT/SCAPI.h"
#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/testing/FlowDriver.h"
#include "pagora/app/PubDoc.h"
#include "pagora/text/DocumentSpecManager.h"
#include "pagora/text/FontCache.h"
#include "pagora/text/Page.h"
#include "pagora/text/Story.h"
#include "pagora/text/TextServices.h"
#include "pagora/text/TextSlab.h"
#include "platform/base/Text.h"
#include "platform/gdi/GdiRecording.h"
#include "platform/mfc/CompoundFile.h"
#include "platform/testing/OffscreenApp.h"

namespace {

constexpr int kPages = 100, kColumns = 4, kStories = 10, kWordsPerStory = 20000, kWordsPerParagraph = 80;

std::string Folder()
{
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder && *folder ? folder : "/tmp");
}

// 20,000 words in paragraphs of 80 from a small word list.
std::vector<std::u16string> StoryParagraphs(int story)
{
    static const char16_t* kWords[] = {u"many", u"were", u"the", u"men", u"whose", u"cities", u"he", u"saw",
                                        u"and", u"learned", u"their", u"minds", u"suffered", u"heart", u"at",
                                        u"sea", u"fighting", u"save", u"life", u"bring", u"comrades", u"home"};
    std::vector<std::u16string> paragraphs;
    for (int w = 0; w < kWordsPerStory; w += kWordsPerParagraph) {
        std::u16string text;
        for (int i = 0; i < kWordsPerParagraph; ++i)
            text += std::u16string(kWords[(w + i * 7 + story) % 22]) + u" ";
        paragraphs.push_back(text);
    }
    return paragraphs;
}

struct Bench {
    CBTextServices services;
    scAppServices* previous = nullptr;
    std::unique_ptr<CBPubDoc> doc;
    std::string path = Folder() + "/pagora-bench-document.nbk";
    std::string barePath = Folder() + "/pagora-bench-bare.nbk";
    std::unique_ptr<CompoundFile> streams;   // the saved document's streams
    int objects = 0;
    long long words = 0;

    Bench()
    {
        EnsureOffscreenApp();
        SetScreenSizeForTesting(1920, 1080);
        CBFontCache::Create();
        previous = SCSetAppServices(&services);
        SCToolkitInit(nullptr);
        doc = std::make_unique<CBPubDoc>();
        doc->OnNewDocument();
        CBLayoutManager& layout = doc->m_layout;
        CBSetupRecord setup;
        setup.margins = CRect(720, 720, 11520, 15120);
        setup.columns = kColumns;
        setup.gutter = 240;
        setup.pages = kPages;
        layout.BuildInitialLayout(setup);
        std::vector<CBTextSlab*> boxes;
        for (CBPage* page : layout.PagesInOrder())
            for (CBTextSlab* slab : page->TextSlabs())
                boxes.push_back(slab);
        const size_t perStory = boxes.size() / kStories;
        for (int s = 0; s < kStories; ++s) {
            CBTextSlab* first = boxes[size_t(s) * perStory];
            CBStory* story = layout.CreateStory();
            first->SetStory(story->GetId());
            SCColumnAddStream(first->GetFrameColumn(),
                              ct_testing::MakeStory(layout.GetStyleSpec(kBodyTextStyle), StoryParagraphs(s)), nullptr);
            story->InsertFrameAfter(0, first->GetId());
            story->AdoptColumnStream(*first);
            for (size_t i = 1; i < perStory; ++i)
                layout.LinkTextSlabs(boxes[size_t(s) * perStory + i - 1], boxes[size_t(s) * perStory + i]);
            words += kWordsPerStory;
        }
        for (int page = 1; page <= kPages; ++page)
            for (int i = 0; i < 18; ++i) {
                const LONG x = 800 + (i % 6) * 1700, y = 1000 + (i / 6) * 4500;
                layout.CreateSlab(CRect(x, y, x + 1200, y + 900), page, kindBox);
                layout.CreateLine(CPoint(x, y + 1200), CPoint(x + 1400, y + 1200), page);
            }
        layout.ReformatAllStories();
        for (CBPage* page : layout.PagesInOrder()) {
            CBIdArray ids;
            page->GetChildIds(ids);
            objects += ids.GetSize();
        }
        doc->OnSaveDocument(path.c_str());
        streams = CompoundFile::Load(path);
    }
    ~Bench()
    {
        doc.reset();
        SCToolkitFini();
        SCSetAppServices(previous);
        CBFontCache::Destroy();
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
    for (auto _ : state)
        if (!bench.doc->OnSaveDocument(bench.path.c_str()))
            state.SkipWithError("the save failed");
    Counters(state, bench);
}
BENCHMARK(BM_DocumentSave)->Unit(benchmark::kMillisecond);

void BM_DocumentOpen(benchmark::State& state)
{
    Bench& bench = TheBench();
    for (auto _ : state) {
        CBPubDoc doc;
        if (!doc.OnOpenDocument(bench.path.c_str()))
            state.SkipWithError("the open failed");
        doc.DeleteContents();
    }
    Counters(state, bench);
}
BENCHMARK(BM_DocumentOpen)->Unit(benchmark::kMillisecond);

void BM_BareCompoundSave(benchmark::State& state)
{
    Bench& bench = TheBench();
    for (auto _ : state)
        bench.streams->Save(bench.barePath);
    Counters(state, bench);
}
BENCHMARK(BM_BareCompoundSave)->Unit(benchmark::kMillisecond);

void BM_BareCompoundLoad(benchmark::State& state)
{
    Bench& bench = TheBench();
    bench.streams->Save(bench.barePath);
    for (auto _ : state)
        benchmark::DoNotOptimize(CompoundFile::Load(bench.barePath));
    Counters(state, bench);
}
BENCHMARK(BM_BareCompoundLoad)->Unit(benchmark::kMillisecond);

}  // namespace
