// The layout view's speed: a page of 40 objects (four linked text boxes with
// 5,000 words, eighteen boxes, eighteen lines) painted at 400 % while it is
// scrolled down its whole height a line at a time; 100 such pages printed to
// a PDF file through the view's print loop, beside drawing the same pages
// through CBPage::Draw onto an image in the same run.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "pagora/CT/SCAPI.h"
#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/testing/FlowDriver.h"
#include "pagora/app/PubDoc.h"
#include "pagora/app/PubView.h"
#include "pagora/art/DrawDC.h"
#include "pagora/text/FontCache.h"
#include "pagora/text/Page.h"
#include "pagora/text/Story.h"
#include "pagora/text/TextServices.h"
#include "pagora/text/TextSlab.h"
#include "platform/gdi/GdiRecording.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/win/WinTesting.h"

namespace {

constexpr int kPages = 100, kWordsPerPage = 5000;

std::vector<std::u16string> Words(int count, int seed)
{
    static const char16_t* kWords[] = {u"sing", u"of", u"the", u"wrath", u"goddess", u"that", u"brought",
                                        u"countless", u"ills", u"upon", u"achaeans", u"many", u"brave", u"souls"};
    std::vector<std::u16string> paragraphs;
    std::u16string text;
    for (int i = 0; i < count; ++i) {
        text += std::u16string(kWords[(i * 5 + seed) % 14]) + u" ";
        if (i % 100 == 99) {
            paragraphs.push_back(text);
            text.clear();
        }
    }
    if (!text.empty())
        paragraphs.push_back(text);
    return paragraphs;
}

struct Bench {
    CBTextServices services;
    scAppServices* previous = nullptr;
    std::unique_ptr<CBPubDoc> doc;
    CWnd frame;
    std::unique_ptr<CPubView> view;
    std::string pdf = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/pagora-view-bench.pdf";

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
        setup.columns = 4;
        setup.gutter = 240;
        setup.pages = kPages;
        layout.BuildInitialLayout(setup);
        int page = 0;
        for (CBPage* p : layout.PagesInOrder()) {
            ++page;
            std::vector<CBTextSlab*> boxes = p->TextSlabs();
            CBStory* story = layout.CreateStory();
            boxes[0]->SetStory(story->GetId());
            SCColumnAddStream(boxes[0]->GetFrameColumn(),
                              ct_testing::MakeStory(layout.GetStyleSpec(kBodyTextStyle), Words(kWordsPerPage, page)),
                              nullptr);
            story->InsertFrameAfter(0, boxes[0]->GetId());
            story->AdoptColumnStream(*boxes[0]);
            for (size_t i = 1; i < boxes.size(); ++i)
                layout.LinkTextSlabs(boxes[i - 1], boxes[i]);
            for (int i = 0; i < 18; ++i) {
                const LONG x = 800 + (i % 6) * 1700, y = 1000 + (i / 6) * 4500;
                layout.CreateSlab(CRect(x, y, x + 1200, y + 900), page, kindBox);
                layout.CreateLine(CPoint(x, y + 1200), CPoint(x + 1400, y + 1200), page);
            }
        }
        layout.ReformatAllStories();
        frame.CreateEx(0, nullptr, "Bench", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 0, 0, 1000, 800, nullptr, nullptr);
        view = std::make_unique<CPubView>();
        doc->AddView(view.get());
        CRect client;
        frame.GetClientRect(&client);
        view->Create(&frame, client, 1);
        view->OnInitialUpdate();
    }
    ~Bench()
    {
        view->DestroyWindow();
        view.reset();
        frame.DestroyWindow();
        doc.reset();
        SCToolkitFini();
        SCSetAppServices(previous);
        CBFontCache::Destroy();
        std::remove(pdf.c_str());
    }
};

Bench& TheBench()
{
    static Bench bench;
    return bench;
}

void BM_PaintAt400WhileScrolling(benchmark::State& state)
{
    Bench& bench = TheBench();
    CPubView& view = *bench.view;
    view.SetDisplayMode(8);
    view.RecalcLayout();
    int steps = 0;
    for (auto _ : state) {
        view.OnVScroll(SB_TOP, 0);
        view.Invalidate(FALSE);
        view.UpdateWindow();
        for (CPoint last(-1, -1); view.GetScrollPosition() != last;) {
            last = view.GetScrollPosition();
            view.OnVScroll(SB_LINEDOWN, 0);
            ++steps;
        }
    }
    state.counters["scrolls"] = benchmark::Counter(steps, benchmark::Counter::kAvgIterations);
    state.counters["objects"] = 40;
}
BENCHMARK(BM_PaintAt400WhileScrolling)->Unit(benchmark::kMillisecond);

void BM_Print100PagesToPdf(benchmark::State& state)
{
    Bench& bench = TheBench();
    for (auto _ : state) {
        PrinterChoice choice;
        choice.pdfPath = bench.pdf;
        choice.paperName = "Letter";
        CPrintInfo info;
        info.m_pPD->m_pd.hDC = CreatePrinterDC(choice);
        info.SetMinPage(1);
        info.SetMaxPage(kPages);
        if (!bench.view->PrintPages(info))
            state.SkipWithError("the print failed");
    }
    state.counters["pages"] = kPages;
}
BENCHMARK(BM_Print100PagesToPdf)->Unit(benchmark::kMillisecond);

void BM_Draw100PagesOntoAnImage(benchmark::State& state)
{
    Bench& bench = TheBench();
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 816, 1056);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    for (auto _ : state) {
        CDC dc;
        dc.Attach(memory);
        for (int page = 1; page <= kPages; ++page) {
            CBDrawDC draw(&dc);
            draw.SetOffscreen(true);
            draw.SetZoom(1.0);
            draw.FillSolidRect(0, 0, 12240, 15840, RGB(255, 255, 255));
            bench.doc->DrawPage(page, &draw, 7);
        }
        dc.Detach();
    }
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    state.counters["pages"] = kPages;
}
BENCHMARK(BM_Draw100PagesOntoAnImage)->Unit(benchmark::kMillisecond);

}  // namespace
