// Text in and out of a story through the text tool: Import Text of the
// Odyssey ten times over (about 7 MB of plain text) into a story of eight
// linked columns, then a copy of the whole story in the clipboard's private
// format pasted at its end, in this program and as another copy of it would
// get it; beside them the engine's own plain-text insert
// of the same text and its stream copy and paste, without tool or clipboard.

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "pagora/CT/SCCOLINF.h"
#include "pagora/app/PubView.h"
#include "pagora/app/bench/BenchDocument.h"
#include "pagora/text/Page.h"
#include "pagora/text/Story.h"
#include "pagora/text/TextSlab.h"
#include "platform/win/WinClipboard.h"

namespace {

std::string Odyssey()
{
    for (const char* path : {"../shared/bench/odyssey.txt", "/work/shared/bench/odyssey.txt"}) {
        std::ifstream in(path, std::ios::binary);
        if (!in) continue;
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    return std::string(700000, 'a');
}

struct Bench {
    BenchDocument document{2};
    CWnd frame;
    std::unique_ptr<CPubView> view;
    CBStory* story = nullptr;
    std::string text;
    std::string path;

    Bench()
    {
        std::vector<CBTextSlab*> chain;
        for (CBPage* p : document.Layout().PagesInOrder())
            for (CBTextSlab* slab : p->TextSlabs()) chain.push_back(slab);
        document.Pour(chain, {u"start"});
        document.Finish();
        story = document.Layout().FindStory(chain.front()->GetStoryId());
        const std::string once = Odyssey();
        for (int i = 0; i < 10; ++i) text += once;
        path = BenchFolder() + "/odyssey-ten.txt";
        std::ofstream(path, std::ios::binary) << text;
        view = document.ShowInView(frame, {.edited = chain.front()});
    }
    ~Bench()
    {
        view->SetMouseTool(&view->selectionTool);
        view->DestroyWindow();
        view.reset();
        frame.DestroyWindow();
    }
    // The story back to its one word, the caret at its end.
    void Reset()
    {
        CBTextTool& tool = view->textTool;
        document.doc->ClearUndoList();
        tool.SelectAll();
        scContUnit* cut = nullptr;
        story->CutSelection(cut, nullptr);
        if (cut) SCStreamDelete(cut, nullptr);
    }
    void SelectAll() { view->textTool.SelectAll(); }
    void CaretAtEnd()
    {
        CBTextSelection& selection = *view->textTool.GetSelection();
        selection.MoveToFlowEnd(FALSE);
    }
};

// Made once and never taken down: at the program's exit the other benches'
// documents and the engine's statics go in an order no bench controls.
Bench& TheBench()
{
    static Bench& bench = *new Bench;
    return bench;
}

void BM_ImportTextOfSevenMegabytes(benchmark::State& state)
{
    Bench& bench = TheBench();
    for (auto _ : state) {
        state.PauseTiming();
        bench.Reset();
        state.ResumeTiming();
        bench.view->textTool.ImportText(bench.path.c_str());
    }
    state.counters["bytes"] = double(bench.text.size());
}
BENCHMARK(BM_ImportTextOfSevenMegabytes)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EngineInsertsTheSameText(benchmark::State& state)
{
    Bench& bench = TheBench();
    for (auto _ : state) {
        state.PauseTiming();
        bench.Reset();
        state.ResumeTiming();
        scColumnInfoList redisplay;
        bench.story->InsertText(bench.text, &redisplay);
    }
}
BENCHMARK(BM_EngineInsertsTheSameText)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CopyAndPasteInThePrivateFormat(benchmark::State& state)
{
    Bench& bench = TheBench();
    bench.Reset();
    bench.view->textTool.ImportText(bench.path.c_str());
    for (auto _ : state) {
        bench.SelectAll();
        bench.view->textTool.CutCopy(FALSE);
        bench.CaretAtEnd();
        bench.view->textTool.Paste();
        state.PauseTiming();
        bench.document.doc->OnEditUndo();  // the pasted copy out again
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CopyAndPasteInThePrivateFormat)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same copy pasted as another running copy of the program gets it: the
// private data written, handed over and read back.
void BM_CopyAndPasteThroughThePrivateBytes(benchmark::State& state)
{
    Bench& bench = TheBench();
    bench.Reset();
    bench.view->textTool.ImportText(bench.path.c_str());
    const UINT format = bench.view->textTool.PrivateFormat();
    for (auto _ : state) {
        bench.SelectAll();
        bench.view->textTool.CutCopy(FALSE);
        // What another program reads, put back as its own data.
        OpenClipboard(nullptr);
        HGLOBAL block = TakeClipboardData(format);
        EmptyClipboard();
        if (block) SetClipboardData(format, block);
        CloseClipboard();
        bench.CaretAtEnd();
        bench.view->textTool.Paste();
        state.PauseTiming();
        bench.document.doc->OnEditUndo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CopyAndPasteThroughThePrivateBytes)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EngineCopiesAndPastesTheStream(benchmark::State& state)
{
    Bench& bench = TheBench();
    bench.Reset();
    bench.view->textTool.ImportText(bench.path.c_str());
    for (auto _ : state) {
        bench.SelectAll();
        scContUnit* copy = nullptr;
        bench.story->CopySelection(copy);
        bench.CaretAtEnd();
        scColumnInfoList redisplay;
        bench.story->PasteScrap(copy, &redisplay);
        state.PauseTiming();
        if (copy) SCStreamDelete(copy, nullptr);
        bench.Reset();
        bench.view->textTool.ImportText(bench.path.c_str());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EngineCopiesAndPastesTheStream)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
