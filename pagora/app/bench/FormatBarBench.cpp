// The format bar's idle update with the whole of a story of 200,000 words
// selected (a bold word and a larger one in it, so bold and size are mixed),
// beside the view's eight attribute questions the bar answers from, each
// asked once, in the same run: an update should cost no more than they do.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "pagora/app/FormatBar.h"
#include "pagora/app/PubView.h"
#include "pagora/app/bench/BenchDocument.h"
#include "pagora/text/Page.h"
#include "pagora/text/Story.h"
#include "pagora/text/TextSlab.h"
#include "platform/mfc/FrameWnd.h"

namespace {

const std::vector<const char16_t*> kWords = {u"quill",
                                             u"page",
                                             u"column",
                                             u"headline",
                                             u"story",
                                             u"box",
                                             u"ink",
                                             u"paper",
                                             u"type",
                                             u"margin",
                                             u"rule",
                                             u"caption"};

struct Bench {
    BenchDocument document{2};
    CFrameWnd frame;
    std::unique_ptr<CPubView> view;
    CBFormatBar bar;
    CBStory* story = nullptr;

    Bench()
    {
        RegisterFormatBar();
        std::vector<CBTextSlab*> chain;
        for (CBPage* p : document.Layout().PagesInOrder())
            for (CBTextSlab* slab : p->TextSlabs()) chain.push_back(slab);
        document.Pour(chain, BenchParagraphs(kWords, 0, 200000, 120));
        document.Finish();
        story = document.Layout().FindStory(chain.front()->GetStoryId());
        frame.m_bAutoDelete = FALSE;  // a member, not made with new
        view = document.ShowInView(frame, {});
        frame.SetActiveView(view.get());
        bar.Create(&frame);
        view->SetMouseTool(&view->textTool);
        view->textTool.ActivateAt(chain.front(), 0, 0);
        // One word bold and one larger near the middle of the story.
        CBTextSelection& selection = *view->textTool.GetSelection();
        scTextLocation a, b;
        a.fStream = b.fStream = story->GetStream();
        a.fParaNumber = b.fParaNumber = 800;
        a.fOffset = 0, b.fOffset = 4;
        selection.Hilite(a, b);
        view->textTool.ToggleBold(TRUE);
        a.fParaNumber = b.fParaNumber = 900;
        selection.Hilite(a, b);
        view->textTool.SetSize(480);
        view->textTool.SelectAll();
    }
    ~Bench()
    {
        view->SetMouseTool(&view->selectionTool);
        bar.DestroyWindow();
        view->DestroyWindow();
        view.reset();
        frame.DestroyWindow();
    }
};

// Made once and never taken down: at the program's exit the other benches'
// documents and the engine's statics go in an order no bench controls.
Bench& TheBench()
{
    static Bench& bench = *new Bench;
    return bench;
}

// Every idle update reads the text afresh; the bar shows what it read.
void BM_FormatBarIdleUpdateOfTheWholeStory(benchmark::State& state)
{
    Bench& bench = TheBench();
    for (auto _ : state) bench.bar.UpdateControls();
    state.counters["size shown"] = double(bench.bar.lastSize);
}
BENCHMARK(BM_FormatBarIdleUpdateOfTheWholeStory)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// What the bar shows, asked question by question.
void BM_TheEightAttributeQueriesOnceEach(benchmark::State& state)
{
    Bench& bench = TheBench();
    CPubView& view = *bench.view;
    for (auto _ : state) {
        benchmark::DoNotOptimize(view.IsBold());
        benchmark::DoNotOptimize(view.IsItalic());
        benchmark::DoNotOptimize(view.IsUnderline());
        benchmark::DoNotOptimize(view.GetFaceName());
        benchmark::DoNotOptimize(view.GetTextSize());
        benchmark::DoNotOptimize(view.GetAlignment());
        benchmark::DoNotOptimize(view.GetLineSpacing());
        benchmark::DoNotOptimize(view.GetStyleIndex());
    }
}
BENCHMARK(BM_TheEightAttributeQueriesOnceEach)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
