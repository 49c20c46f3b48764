// A document of 40 Letter pages of three linked columns (120 text boxes)
// holding one story of a long text (PAGORA_BENCH_TEXT, e.g.
// shared/bench/odyssey.txt) in style 7, justified and hyphenated on the
// program's own fonts: composing the whole flow, drawing every page at 100 %
// into an off-screen page image, and storing and loading the layout. In the
// same run, peers on the text that fills the 120 boxes: groff (the columns'
// width and the type's size in a free bold face, justified and hyphenated,
// to PDF) and a small Pango and cairo program that lays the text out in the
// same columns and draws pages of the same size. Peers are timed as their
// whole run (groff) or as the run they measure themselves (Pango, after
// reading its file). Goal: compose and draw faster than the Pango peer.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "pagora/CT/SCAPI.h"
#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/SCPARAGR.h"
#include "pagora/CT/testing/BenchText.h"
#include "pagora/CT/testing/FlowDriver.h"
#include "pagora/art/DrawDC.h"
#include "pagora/art/tests/Canvas.h"
#include "pagora/layout/testing/TestDocument.h"
#include "pagora/text/DocumentSpecManager.h"
#include "pagora/text/FontCache.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Page.h"
#include "pagora/text/Speller.h"
#include "pagora/text/Story.h"
#include "pagora/text/StyleSet.h"
#include "pagora/text/TextServices.h"
#include "pagora/text/TextSlab.h"
#include "platform/base/Text.h"
#include "platform/gdi/GdiRecording.h"
#include "platform/mfc/File.h"
#include "platform/testing/OffscreenApp.h"

namespace {

// Builds one long story flowing through linked text boxes and times composing, drawing, and
// storing with loading, next to two external programs set to the same column width. The benchmarks
// share the document that TheBench builds on first use, before their timed loops, so changes made
// by one are seen by the next. Bench's constructor also records the column width and the text that
// reached the boxes, from which the peers' input files and command lines are made.
constexpr int kPages = 40, kColumns = 3;
constexpr LONG kGutter = 360;
// In twips on a 12240 x 15840 Letter page, which leaves 720 (half an inch) on each side. The area
// inside is 10800 x 14400, or 540 x 720 points.
const CRect kMargins(720, 720, 11520, 15120);

// The document, built once.
struct Bench {
    // Declared first and so destroyed last among the members; the toolkit holds a pointer to it
    // until the destructor puts the previous services back.
    CBTextServices services;
    scAppServices* previous = nullptr;
    CBStyleSet styles;
    CBSpecManager specs;
    CBSpeller speller;
    std::unique_ptr<layout_testing::TestDocument> document;
    CBLayoutManager layout;
    std::vector<CBTextSlab*> boxes;
    std::string peerText;  // the paragraphs the boxes hold
    LONG columnWidth = 0;

    // The order counts: the font cache and the application services are in place before the
    // toolkit starts, and the styles and speller before any text is composed.
    Bench()
    {
        EnsureOffscreenApp();
        SetScreenSizeForTesting(1920, 1080);
        CBFontCache::Create();
        previous = SCSetAppServices(&services);
        SCToolkitInit(nullptr);
        styles.SetDefaults();
        specs.ApplyStyleSet(styles);
        speller.SetMainDictionary(CBSpeller::kSystemDictionaryFolder);
        speller.SetLanguage(CBSpeller::kDefaultLanguage);
        speller.SetOption(128);
        speller.SetReady(speller.Open());
        SetApplicationSpeller(&speller);
        document = std::make_unique<layout_testing::TestDocument>();
        document->fHyphenation = 1;
        layout.m_specManager = &specs;
        CBSetupRecord setup;
        setup.margins = kMargins;
        setup.columns = kColumns;
        setup.gutter = kGutter;
        setup.pages = kPages;
        layout.BuildInitialLayout(setup);
        for (CBPage* page : layout.PagesInOrder())
            for (CBTextSlab* slab : page->TextSlabs()) boxes.push_back(slab);
        // Taken from the built layout and not computed from the margins, so the peers get the
        // width the boxes really have.
        columnWidth = boxes.front()->GetRect().Width();
        const std::vector<std::u16string> paragraphs = ct_testing::Paragraphs(ct_testing::SourceText());
        CBStory* story = layout.CreateStory();
        CBTextSlab* first = boxes.front();
        first->SetStory(story->GetId());
        // The whole text goes into the first column; the other boxes get their share once they are
        // linked and the story is reformatted.
        SCColumnAddStream(first->GetFrameColumn(),
                          ct_testing::MakeStory(specs.GetStyleSpec(kHeaderFooterStyle), paragraphs),
                          nullptr);
        story->InsertFrameAfter(0, first->GetId());
        story->AdoptColumnStream(*first);
        // Links each box to the one before it, so the story runs in the order in which the pages
        // and their slabs were collected.
        for (size_t i = 1; i < boxes.size(); ++i) layout.LinkTextSlabs(boxes[i - 1], boxes[i]);
        layout.ReformatAllStories();
        // the peers get the paragraphs that reached the boxes
        int32_t last = 0;
        for (const ct_testing::FlowLine& line : ct_testing::FlowLines(first->GetFrameColumn()))
            last = std::max(last, line.fPara);
        // Stops at the highest paragraph index found on a composed line. That paragraph is passed
        // on whole, even if only its beginning fitted.
        for (int32_t i = 0; i <= last && i < int32_t(paragraphs.size()); ++i)
            peerText += Utf16ToUtf8(paragraphs[size_t(i)]) + "\n\n";
    }
    // Undoes the constructor in reverse: the layout goes while the speller, toolkit and services
    // still stand, and the speller is withdrawn before the member it points to is destroyed.
    ~Bench()
    {
        layout.DeleteAll();
        document.reset();
        SetApplicationSpeller(nullptr);
        SCToolkitFini();
        SCSetAppServices(previous);
        CBFontCache::Destroy();
    }
};

Bench& TheBench()
{
    // Built at the first call and kept until the program exits, so its cost falls outside the
    // timed loops.
    static Bench bench;
    return bench;
}

std::string TempFile(const std::string& name, const std::string& contents)
{
    // An empty TMPDIR counts as unset and gives /tmp.
    const char* folder = std::getenv("TMPDIR");
    const std::string path = std::string(folder && *folder ? folder : "/tmp") + "/" + name;
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // command reads it.
    std::ofstream(path, std::ios::binary) << contents;
    return path;
}

void BM_DocumentCompose(benchmark::State& state)
{
    Bench& bench = TheBench();
    for (auto _ : state) {
        state.PauseTiming();  // every line thrown away, every paragraph to be broken again
        // Without this and the marks below, later iterations would find the text already composed
        // and measure next to nothing.
        for (CBTextSlab* box : bench.boxes) box->GetFrameColumn()->FreeLines(nullptr);
        // One pass from the first box reaches the paragraphs of the whole story, because the
        // linked columns share a single stream.
        for (scContUnit* p = bench.boxes.front()->GetFrameColumn()->GetStream(); p; p = p->GetNext())
            p->Mark(scREBREAK);
        state.ResumeTiming();
        benchmark::DoNotOptimize(bench.layout.ReformatAllStories());
    }
    int64_t lines = 0;
    // Counted after the loop, on the result of the last composition.
    for (CBTextSlab* box : bench.boxes) lines += box->GetFrameColumn()->LineCount();
    state.counters["lines"] = double(lines);
    state.counters["boxes"] = double(bench.boxes.size());
}
BENCHMARK(BM_DocumentCompose)->Unit(benchmark::kMillisecond);

void BM_DocumentDraw(benchmark::State& state)
{
    Bench& bench = TheBench();
    // Letter at 96 pixels an inch: 8.5 x 96 = 816 and 11 x 96 = 1056. One canvas serves all pages,
    // so creating it is not timed.
    art_testing::Canvas canvas(816, 1056);
    for (auto _ : state)
        for (CBPage* page : bench.layout.PagesInOrder()) {
            // Each page gets a fresh drawing context. An iteration covers all 40 pages, so its
            // time is per document, not per page.
            CBDrawDC dc(canvas.dc());
            dc.SetZoom(1.0);
            dc.SetOffscreen(true);
            page->Draw(&dc, 0);
        }
    state.counters["pages"] = kPages;
}
BENCHMARK(BM_DocumentDraw)->Unit(benchmark::kMillisecond);

void BM_DocumentStoreAndLoad(benchmark::State& state)
{
    Bench& bench = TheBench();
    int64_t bytes = 0;
    for (auto _ : state) {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            bench.layout.Serialize(ar);
            // Closing flushes the archive's buffer into the file, which must happen before the
            // length is taken.
            ar.Close();
        }
        bytes = file.GetLength();
        // Storing leaves the position at the end; loading has to start from the beginning.
        file.SeekToBegin();
        CBLayoutManager loaded;
        {
            CArchive ar(&file, CArchive::load);
            loaded.Serialize(ar);
        }
        // Fetched before DeleteAll and deleted after it. This clean-up is part of the measured
        // time, as is the clean-up of the layout.
        CBSpecManager* specs = loaded.m_specManager;
        loaded.DeleteAll();
        delete specs;
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_DocumentStoreAndLoad)->Unit(benchmark::kMillisecond);

void BM_PeerGroff(benchmark::State& state)
{
    Bench& bench = TheBench();
    // Twips divided by 20 give points, and the integer division drops any fraction. No columns are
    // requested, so groff sets a single column of this width down its pages.
    std::string input = ".pl 11i\n.po 0.5i\n.ll " + std::to_string(bench.columnWidth / 20) +
                        "p\n.ps 9.4p\n.vs 11p\n.ad b\n.hla en\n.hy 4\n.ft HB\n";
    // Cuts the text at blank lines. If no separator is left, end becomes the text's size, and end
    // + 2 then ends the loop.
    for (size_t start = 0; start < bench.peerText.size();) {
        size_t end = bench.peerText.find("\n\n", start);
        if (end == std::string::npos) end = bench.peerText.size();
        std::string para = bench.peerText.substr(start, end - start);
        // A line starting with a dot or an apostrophe would be taken as a request. The zero-width
        // \& in front makes it text: ".5" becomes "\&.5".
        if (!para.empty() && (para[0] == '.' || para[0] == '\'')) para = "\\&" + para;
        input += para + "\n.br\n";
        start = end + 2;
    }
    const std::string source = TempFile("pagora-bench-groff.tr", input);
    const std::string command = "groff -Tpdf -P-pletter '" + source + "' > '" + source + ".pdf' 2>/dev/null";
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("groff failed");
            break;
        }
        // Wall time of the whole command, including the start of the shell and of groff and the
        // writing of the PDF.
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
}
BENCHMARK(BM_PeerGroff)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_PeerPangoCairo(benchmark::State& state)
{
    Bench& bench = TheBench();
    const std::string source = TempFile("pagora-bench-pango.txt", bench.peerText);
    // Lengths go over in points as decimals, so fractions survive: the text height is 14400 / 20 =
    // 720 and the gutter 360 / 20 = 18.
    const std::string command = std::string(PANGO_PAGES_PATH) + " '" + source + "' " + std::to_string(kPages) + " " +
                                std::to_string(kColumns) + " " + std::to_string(bench.columnWidth / 20.0) + " " +
                                std::to_string(kMargins.Height() / 20.0) + " " + std::to_string(kGutter / 20.0) +
                                " 9.4 Arial";
    double lines = 0;
    for (auto _ : state) {
        std::FILE* out = ::popen(command.c_str(), "r");
        // Stays negative unless a "total" line is read, which lets the check below catch a run
        // that printed no time.
        double ms = -1;
        char buffer[256];
        while (out && std::fgets(buffer, sizeof buffer, out)) {
            // A line that does not match leaves its variable untouched, so both patterns can be
            // tried on every line.
            std::sscanf(buffer, "total %lf ms", &ms);
            std::sscanf(buffer, "lines %lf", &lines);
        }
        // The null test comes first so that pclose only gets an open pipe; it also waits for the
        // program and returns its exit status.
        if (!out || ::pclose(out) != 0 || ms < 0) {
            state.SkipWithError("pango_pages failed");
            break;
        }
        // The peer reports milliseconds, while SetIterationTime takes seconds.
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["lines"] = lines;
}
BENCHMARK(BM_PeerPangoCairo)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
