// Replace All and Word Count on long documents of 100 Letter pages of four
// linked columns holding ten stories, each through ten pages. For Replace
// All the stories hold 10,000 words each, the word "cat" one word in 20
// (5,000 in all), and all of it fits in the boxes: "cat" is replaced by
// "tiger" through the Find/Replace dialog's search over the stories (every
// box that holds a replacement composed again after it, as the dialog
// does), beside the stories' own search-and-replace loop that composes
// nothing. For Word Count the stories hold 20,000 words each (200,000 words,
// more than the boxes show): the Word Count command's count of the document
// beside the stories' own counts. Each document is built before its timing
// starts.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "pagora/app/FindReplace.h"
#include "pagora/app/PubView.h"
#include "pagora/app/WordCount.h"
#include "pagora/app/bench/BenchDocument.h"
#include "pagora/text/Page.h"
#include "pagora/text/Story.h"
#include "pagora/text/TextSlab.h"

namespace {

constexpr int kPages = 100, kStories = 10;
constexpr int kPagesPerStory = kPages / kStories;

struct LongDocument {
    BenchDocument document{kPages};
    CWnd frame;
    std::unique_ptr<CPubView> view;
    std::vector<CBStory*> stories;
    std::vector<CBTextSlab*> firstBoxes;

    // Stories of `words` words each, "cat" one word in `every`.
    LongDocument(int words, int every)
    {
        const std::vector<CBPage*> pages = document.Layout().PagesInOrder();
        static const std::vector<const char16_t*> kWords = {
            u"a",   u"of",  u"the", u"to",  u"in",  u"it",  u"is",  u"on",  u"as",  u"at",  u"by",  u"we",  u"an",
            u"or",  u"so",  u"up",  u"no",  u"go",  u"do",  u"be",  u"if",  u"my",  u"me",  u"us",  u"he",  u"she",
            u"and", u"but", u"for", u"not", u"yes", u"all", u"any", u"can", u"had", u"her", u"was", u"one", u"our"};
        for (int s = 0; s < kStories; ++s) {
            std::vector<CBTextSlab*> chain;
            for (int p = s * kPagesPerStory; p < (s + 1) * kPagesPerStory; ++p)
                for (CBTextSlab* slab : pages[size_t(p)]->TextSlabs()) chain.push_back(slab);
            std::vector<std::u16string> paragraphs;
            for (int w = 0; w < words; w += 100) {
                std::u16string text;
                for (int i = 0; i < 100; ++i) {
                    const int n = w + i;
                    text += (n % every == every - 1 ? std::u16string(u"cat")
                                                    : std::u16string(kWords[size_t((n * 7 + s) % 39)]));
                    text += u" ";
                }
                paragraphs.push_back(text);
            }
            document.Pour(chain, paragraphs);
            firstBoxes.push_back(chain.front());
        }
        document.Layout().ReformatAllStories();
        for (CBTextSlab* box : firstBoxes) stories.push_back(document.Layout().FindStory(box->GetStoryId()));
        view = document.ShowInView(frame, {.displayMode = 5, .edited = firstBoxes.front()});
    }
    ~LongDocument()
    {
        view->SetMouseTool(&view->selectionTool);
        view->DestroyWindow();
        view.reset();
        frame.DestroyWindow();
    }
    // Boxes of the stories' chains whose text runs on past them at the end.
    int Overflowing()
    {
        int n = 0;
        for (CBStory* story : stories)
            if (auto* last = dynamic_cast<CBTextSlab*>(document.Layout().FindObjectById(story->GetLastFrame())))
                n += last->HasOverflow() ? 1 : 0;
        return n;
    }
};

void BM_ReplaceAllThroughTheDialogsSearch(benchmark::State& state)
{
    LongDocument bench(10000, 20);
    state.counters["overflowing_before"] = bench.Overflowing();
    int replaced = 0;
    for (auto _ : state) {
        CBStorySearch search(bench.view->textTool, 1, *bench.view);
        search.Begin();
        search.SetUp("cat", true, CBSearchOptions{});
        bool found = search.FindNext();
        search.ClearUndo();
        while (found) {
            found = search.ReplaceAndFindNext("tiger", false);
            ++replaced;
        }
        search.ShowCurrent();
    }
    state.counters["replaced"] = replaced;
    state.counters["overflowing_after"] = bench.Overflowing();
}
BENCHMARK(BM_ReplaceAllThroughTheDialogsSearch)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_StoriesOwnReplaceLoopWithoutComposing(benchmark::State& state)
{
    LongDocument bench(10000, 20);
    int replaced = 0;
    for (auto _ : state) {
        for (CBStory* story : bench.stories) {
            story->EndSearch();
            story->SetSearchText("cat", FALSE, FALSE);
            while (story->FindNextMatch())
                if (story->SetReplaceText("tiger")) ++replaced;
            story->EndSearch();
        }
    }
    state.counters["replaced"] = replaced;
}
BENCHMARK(BM_StoriesOwnReplaceLoopWithoutComposing)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WordCountOfTheDocument(benchmark::State& state)
{
    LongDocument bench(20000, 40);
    int words = 0;
    for (auto _ : state) {
        words = CountDocumentWords(bench.document.Layout());
        benchmark::DoNotOptimize(words);
    }
    state.counters["words"] = words;
}
BENCHMARK(BM_WordCountOfTheDocument)->Unit(benchmark::kMillisecond);

void BM_StoriesOwnWordCount(benchmark::State& state)
{
    LongDocument bench(20000, 40);
    int words = 0;
    for (auto _ : state) {
        words = 0;
        for (CBStory* story : bench.stories) words += story->CountWords();
        benchmark::DoNotOptimize(words);
    }
    state.counters["words"] = words;
}
BENCHMARK(BM_StoriesOwnWordCount)->Unit(benchmark::kMillisecond);

}  // namespace
