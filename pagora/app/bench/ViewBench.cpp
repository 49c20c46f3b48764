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

#include "pagora/app/PubView.h"
#include "pagora/app/bench/BenchDocument.h"
#include "pagora/art/DrawDC.h"
#include "pagora/text/Page.h"
#include "platform/gdi/GdiRecording.h"
#include "platform/win/WinTesting.h"

namespace {

constexpr int kPages = 100, kWordsPerPage = 5000;

std::vector<std::u16string> Words(int count, int seed)
{
    static const char16_t* kWords[] = {u"sing",
                                       u"of",
                                       u"the",
                                       u"wrath",
                                       u"goddess",
                                       u"that",
                                       u"brought",
                                       u"countless",
                                       u"ills",
                                       u"upon",
                                       u"achaeans",
                                       u"many",
                                       u"brave",
                                       u"souls"};
    std::vector<std::u16string> paragraphs;
    std::u16string text;
    for (int i = 0; i < count; ++i) {
        text += std::u16string(kWords[(i * 5 + seed) % 14]) + u" ";
        if (i % 100 == 99) {
            paragraphs.push_back(text);
            text.clear();
        }
    }
    if (!text.empty()) paragraphs.push_back(text);
    return paragraphs;
}

struct Bench {
    BenchDocument document{kPages};
    CWnd frame;
    std::unique_ptr<CPubView> view;
    std::string pdf = BenchFolder() + "/pagora-view-bench.pdf";

    Bench()
    {
        int page = 0;
        for (CBPage* p : document.Layout().PagesInOrder()) document.Pour(p->TextSlabs(), Words(kWordsPerPage, ++page));
        document.Finish();
        view = document.ShowInView(frame, {});
    }
    ~Bench()
    {
        view->DestroyWindow();
        view.reset();
        frame.DestroyWindow();
        std::remove(pdf.c_str());
    }
};

// Made once and never taken down: at the program's exit the other benches'
// documents and the engine's statics go in an order no bench controls.
Bench& TheBench()
{
    static Bench& bench = *new Bench;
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
        if (!bench.view->PrintPages(info)) state.SkipWithError("the print failed");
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
            bench.document.doc->DrawPage(page, &draw, 7);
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
