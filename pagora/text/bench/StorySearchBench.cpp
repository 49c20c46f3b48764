// Word count and a search for a word near the end of a story holding a long
// text (PAGORA_BENCH_TEXT, e.g. shared/bench/odyssey.txt; a generated text
// otherwise), beside the engine's own word iterator and search over the same
// stream. Goal: the story's operations within 1.5 times the bare engine's.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "pagora/CT/SCAPI.h"
#include "pagora/CT/SCPARAGR.h"
#include "pagora/CT/SCSEARCH.h"
#include "pagora/CT/SCWORDIT.h"
#include "pagora/CT/testing/BenchText.h"
#include "pagora/CT/testing/FakeApp.h"
#include "pagora/CT/testing/FlowDriver.h"
#include "pagora/text/DocumentSpecManager.h"
#include "pagora/text/Story.h"
#include "platform/base/Text.h"

namespace {

class Frame : public CBTextFrame {
public:
    Frame() { SCColumnNew(fColumn, static_cast<CBTextFrame*>(this), 8000, 2000000000); }
    DWORD GetFrameId() const override { return 1; }
    scColumn* GetFrameColumn() const override { return fColumn; }
    scColumn* fColumn = nullptr;
};

// One story of the whole text, and a word from its last paragraph.
struct Book {
    ct_testing::FakeApp app;
    CBSpecManager specs;
    Frame frame;
    CBStory story;
    std::string lateWord;

    Book()
    {
        SCToolkitInit(nullptr);
        const std::vector<std::u16string> paragraphs = ct_testing::Paragraphs(ct_testing::SourceText());
        SCColumnAddStream(frame.fColumn, ct_testing::MakeStory(specs.Engine().GetRoot(), paragraphs), nullptr);
        story.InsertFrameAfter(0, 1);
        story.AdoptColumnStream(frame);
        const std::u16string& last = paragraphs.back();  // its last words, found only there
        lateWord = Utf16ToUtf8(last.substr(last.size() > 24 ? last.size() - 24 : 0));
    }
    ~Book()
    {
        if (SCToolkitInited()) SCToolkitFini();
    }
};

Book& TheBook()
{
    static Book book;
    return book;
}

void BM_StoryCountWords(benchmark::State& state)
{
    Book& book = TheBook();
    for (auto _ : state) benchmark::DoNotOptimize(book.story.CountWords());
}
BENCHMARK(BM_StoryCountWords)->Unit(benchmark::kMillisecond);

void BM_EngineWordIterator(benchmark::State& state)
{
    Book& book = TheBook();
    for (auto _ : state) {
        scWordIterator* raw = nullptr;
        NewStreamWordIterator(book.story.GetStream(), raw);
        std::unique_ptr<scWordIterator> words(raw);
        int count = 0;
        do {
            scParaWordIterator* chunk = nullptr;
            if (!words->NewParaIterator(chunk)) break;
            std::unique_ptr<scParaWordIterator> word(chunk);
            for (bool more = true; more; more = word->Next()) {
                char16_t buffer[1000];
                if (word->GetWord(buffer, 1000) > 0) ++count;
            }
        } while (words->NextPara() >= 0);
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_EngineWordIterator)->Unit(benchmark::kMillisecond);

void BM_StorySearchNearTheEnd(benchmark::State& state)
{
    Book& book = TheBook();
    for (auto _ : state) {
        book.story.SetSearchText(book.lateWord, FALSE, TRUE);
        benchmark::DoNotOptimize(book.story.FindNextMatch());
        book.story.EndSearch();
    }
}
BENCHMARK(BM_StorySearchNearTheEnd)->Unit(benchmark::kMillisecond);

void BM_EngineSearchNearTheEnd(benchmark::State& state)
{
    Book& book = TheBook();
    const std::u16string text = Utf8ToUtf16(book.lateWord);
    for (auto _ : state) {
        scStreamSearch* raw = nullptr;
        NewStreamSearch(book.story.GetStream(), text, kSearchExact, raw);
        std::unique_ptr<scStreamSearch> search(raw);
        benchmark::DoNotOptimize(search->FindNext());
    }
}
BENCHMARK(BM_EngineSearchNearTheEnd)->Unit(benchmark::kMillisecond);

}  // namespace
