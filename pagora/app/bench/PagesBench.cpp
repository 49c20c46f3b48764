// The pages of a large document in the whole program: a 100-page document of
// 40 objects a page (four linked text columns holding ten stories, eighteen
// boxes and eighteen lines) opened from the command line to its first
// painted page; every page turned to with the page turner's arrow, each one
// painted, and hyphenation switched on once; beside, in the same run, the
// same file loaded by the document class alone.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "pagora/app/AppResources.h"
#include "pagora/app/MainFrame.h"
#include "pagora/app/PubApp.h"
#include "pagora/app/PubView.h"
#include "pagora/app/bench/BenchDocument.h"
#include "pagora/text/Page.h"
#include "pagora/text/TextSlab.h"
#include "platform/testing/ScratchDir.h"
#include "platform/win/Registry.h"
#include "platform/win/WinTesting.h"

namespace {

constexpr int kPages = 100, kStories = 10, kWordsPerStory = 2000, kWordsPerParagraph = 80;

std::vector<std::u16string> StoryParagraphs(int story)
{
    static const std::vector<const char16_t*> kWords = {u"composition",
                                                        u"were",
                                                        u"the",
                                                        u"hyphenation",
                                                        u"whose",
                                                        u"typographical",
                                                        u"he",
                                                        u"established",
                                                        u"and",
                                                        u"learned",
                                                        u"their",
                                                        u"extraordinarily",
                                                        u"suffered",
                                                        u"heart",
                                                        u"at",
                                                        u"sea",
                                                        u"fighting",
                                                        u"save"};
    return BenchParagraphs(kWords, story, kWordsPerStory, kWordsPerParagraph);
}

// The document written once, and a program folder for the program's runs.
struct Bench {
    ScratchDir dir;
    std::string path;
    int objects = 0;

    Bench()
    {
        dir.UseAsRunFolder();
        dir.Write("User Documents/.keep", "");
        SetRegistryFiles(dir.File("user.reg"), dir.File("machine.reg"));
        path = dir.File("User Documents/pages.nbk");
        BenchDocument document(kPages);
        document.PourStories(kStories, StoryParagraphs);
        document.Finish();
        objects = document.ObjectCount();
        document.doc->OnSaveDocument(path.c_str());
        RegisterPagoraResources();
    }
};

Bench& TheBench()
{
    static Bench bench;
    return bench;
}

// The program started on the file, its first page painted.
std::unique_ptr<CBPubApp> Open(Bench& bench, std::string& line)
{
    auto app = std::make_unique<CBPubApp>();
    app->projectPicker = BuildDefaultLayout;  // one page, without the picker's dialogs
    line = bench.path;
    app->m_lpCmdLine = line.data();
    app->sleep = [](int) {};
    if (!app->InitInstance()) return nullptr;
    auto* frame = dynamic_cast<CMainFrame*>(app->m_pMainWnd);
    CView* view = frame ? frame->GetActiveView() : nullptr;
    if (!view) return nullptr;
    view->UpdateWindow();
    return app;
}

void Close(std::unique_ptr<CBPubApp>& app)
{
    if (!app) return;
    if (CBPubDoc* doc = GetActivePubDoc()) doc->SetModifiedFlag(FALSE);
    if (app->m_pMainWnd && app->m_pMainWnd->m_hWnd) app->m_pMainWnd->DestroyWindow();
    app->ExitInstance();
    app.reset();
    wintest::PumpMessages();
}

void Counters(benchmark::State& state, const Bench& bench)
{
    state.counters["pages"] = kPages;
    state.counters["objects"] = bench.objects;
}

void BM_OpenFromCommandLineToFirstPaint(benchmark::State& state)
{
    Bench& bench = TheBench();
    std::string line;
    for (auto _ : state) {
        std::unique_ptr<CBPubApp> app = Open(bench, line);
        if (!app) {
            state.SkipWithError("the program did not open the file");
            break;
        }
        state.PauseTiming();
        Close(app);
        state.ResumeTiming();
    }
    Counters(state, bench);
}
BENCHMARK(BM_OpenFromCommandLineToFirstPaint)->Unit(benchmark::kMillisecond);

// Page 1 to page 100 by the turner's ">", each page painted, then
// Hyphenation once (the stories composed again) and the page painted.
void BM_TurnEveryPageAndHyphenate(benchmark::State& state)
{
    Bench& bench = TheBench();
    std::string line;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<CBPubApp> app = Open(bench, line);
        auto* frame = app ? dynamic_cast<CMainFrame*>(app->m_pMainWnd) : nullptr;
        auto* view = frame ? dynamic_cast<CPubView*>(frame->GetActiveView()) : nullptr;
        if (!view) {
            state.SkipWithError("the program did not open the file");
            break;
        }
        state.ResumeTiming();
        for (int page = 2; page <= kPages; ++page) {
            frame->pageTurnerBar.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TURNER_FIRST_FORWARD, BN_CLICKED));
            view->UpdateWindow();
        }
        view->SendMessage(WM_COMMAND, CPubView::ID_HYPHENATION);
        view->UpdateWindow();
        state.PauseTiming();
        if (view->GetLeftPageNumber() != kPages) state.SkipWithError("the turner did not reach the last page");
        Close(app);
        state.ResumeTiming();
    }
    Counters(state, bench);
}
BENCHMARK(BM_TurnEveryPageAndHyphenate)->Unit(benchmark::kMillisecond);

// The document class's own load, with the program up (its text services and
// fonts are the program's).
void BM_DocumentClassLoad(benchmark::State& state)
{
    Bench& bench = TheBench();
    std::string line;
    std::unique_ptr<CBPubApp> app = Open(bench, line);
    if (!app) state.SkipWithError("the program did not start");
    for (auto _ : state) {
        CBPubDoc doc;
        if (!doc.OnOpenDocument(bench.path.c_str())) state.SkipWithError("the open failed");
        doc.DeleteContents();
    }
    Close(app);
    Counters(state, bench);
}
BENCHMARK(BM_DocumentClassLoad)->Unit(benchmark::kMillisecond);

}  // namespace
