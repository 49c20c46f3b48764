// Preparing a long list report from rows in memory, and writing it as PDF.
// A page holds 51 rows of four columns under a page header with the page
// number and above a page footer, as the registers' lists do.

#include "platform/base/FormatSettings.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/report/QuickRep.h"
#include "platform/report/ReportOutput.h"
#include "platform/testing/OffscreenApp.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace {

using namespace report;

// Depends on the paper and on the band heights in BuildList. If a height changes there, this must
// follow, or BM_PrepareListReport stops with a wrong page count.
constexpr int kRowsPerPage = 51;

std::unique_ptr<TRowsReportData> MakeRows(int pages)
{
    auto rows = std::make_unique<TRowsReportData>(std::vector<std::string>{"Sifra", "Naziv", "Mjesto", "Iznos"});
    // The 10 mm title takes the room of two 5 mm rows: 3 pages need 49 + 51 + 51 = 151 rows.
    const int count = pages * kRowsPerPage - 2;  // page 1 has the title: two rows fewer
    // Values depend on the row number alone, so runs are comparable: row 12345 gets the code
    // 112345 and the amount 2372.45, from its remainders by 9973 and 100.
    for (int i = 0; i < count; ++i)
        rows->AddRow({std::to_string(100000 + i),
                      "Poslovni partner d.o.o. " + std::to_string(i),
                      "Đakovo",
                      std::to_string(i % 9973) + "." + std::to_string(i % 100)});
    return rows;
}

// The report and its detail fields keep pointers to the rows, so the rows must outlive the report.
// The callers declare them first for that reason.
void BuildList(TQuickRep& rep, TRowsReportData& rows)
{
    UseCroatianFormatSettings();
    rep.ReportTitle = "Popis poslovnih partnera";
    rep.DataSet = &rows;
    auto& header = rep.AddBand(TQRBandType::rbPageHeader, "PageHeader", 10);
    header.AddLabel("lbPartner", 0, 0, "Kontaro d.o.o., Zagreb");
    auto& page = header.Add<TQRSysData>("lbStranica", 150, 0, 40, 5);
    page.Data = TQRSysDataType::qrsPageNumber;
    page.Text = "Stranica: ";
    auto& printed = header.Add<TQRSysData>("lbIspisano", 0, 5, 60, 5);
    printed.Data = TQRSysDataType::qrsDateTime;
    printed.Text = "Ispisano: ";
    rep.AddBand(TQRBandType::rbTitle, "Title", 10).Add<TQRSysData>("lbNaslov", 0, 2, 190, 6).Data =
        TQRSysDataType::qrsReportTitle;
    auto& columns = rep.AddBand(TQRBandType::rbColumnHeader, "ColumnHeader", 6);
    columns.AddLabel("h1", 0, 1, "Šifra");
    columns.AddLabel("h2", 20, 1, "Naziv");
    columns.AddLabel("h3", 100, 1, "Mjesto");
    columns.AddLabel("h4", 160, 1, "Iznos");
    auto& detail = rep.AddBand(TQRBandType::rbDetail, "Detail", 5);
    // The name is both the control's name and the data field, so it must match a column name given
    // in MakeRows.
    auto field = [&](const char* name, double left, double width) -> TQRDBText& {
        auto& text = detail.Add<TQRDBText>(name, left, 0.5, width, 4);
        text.DataSet = &rows;
        text.DataField = name;
        return text;
    };
    field("Sifra", 0, 18);
    field("Naziv", 20, 78);
    field("Mjesto", 100, 40);
    auto& iznos = field("Iznos", 150, 40);
    iznos.Mask = ",0.00;;-";
    iznos.Alignment = TAlignment::taRightJustify;
    auto& footer = rep.AddBand(TQRBandType::rbPageFooter, "PageFooter", 5);
    footer.AddLabel("lbCRight", 0, 0, "Kontaro - knjigovodstvo");
}

void BM_PrepareListReport(benchmark::State& state)
{
    const int pages = static_cast<int>(state.range(0));
    auto rows = MakeRows(pages);
    TQuickRep rep;
    // Rows and bands are made before the timed loop, which leaves Prepare and the memory count as
    // the measured work.
    BuildList(rep, *rows);
    std::size_t bytes = 0;
    for (auto _ : state) {
        rep.Prepare();
        bytes = rep.QRPrinter()->MemoryBytes();
        benchmark::DoNotOptimize(bytes);
    }
    // A wrong count would falsify both per-page figures, as they divide or multiply by the
    // requested number of pages.
    if (rep.QRPrinter()->PageCount() != pages) state.SkipWithError("wrong page count");
    // The rate divides by the elapsed time, so the pages of all iterations are added up first.
    state.counters["pages/s"] = benchmark::Counter(static_cast<double>(pages) * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
    state.counters["bytes/page"] = static_cast<double>(bytes) / pages;
}
BENCHMARK(BM_PrepareListReport)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

// The first page of a long report is there long before the last.
void BM_FirstPageOfLongReport(benchmark::State& state)
{
    auto rows = MakeRows(5000);
    TQuickRep rep;
    BuildList(rep, *rows);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Stays at -1 if no first page is announced, which shows up in the counter as an
        // impossible time.
        double firstMs = -1;
        // Set before Preview, so that the page callback can be registered from inside the call. It
        // captures this iteration's start and firstMs by reference and is therefore replaced in
        // each iteration.
        rep.OnPreview = [&](TQuickRep&, std::shared_ptr<TPreparedPages> pages) {
            pages->OnPageAvailable([&](int count) {
                // Later calls with higher counts leave the first time as it is.
                if (count == 1)
                    firstMs =
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            });
        };
        rep.Preview();
        const double allMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.counters["first_page_ms"] = firstMs;
        state.counters["all_pages_ms"] = allMs;
    }
}
// Each iteration overwrites both counters, so a single one is enough.
BENCHMARK(BM_FirstPageOfLongReport)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WriteListReportAsPdf(benchmark::State& state)
{
    // Qt fonts need a running application object, so this comes before any text is measured or
    // drawn.
    EnsureOffscreenApp();
    const int pages = static_cast<int>(state.range(0));
    auto rows = MakeRows(pages);
    TQuickRep rep;
    BuildList(rep, *rows);
    // Prepared outside the loop, so the time covers the writing of the PDF and not the layout.
    rep.Prepare();
    // The page count in the name keeps the files of the two sizes apart.
    const std::string path = "/tmp/platform_report_bench_" + std::to_string(pages) + ".pdf";
    for (auto _ : state) {
        std::string error;
        if (!rep.ExportToPdf(path, &error)) state.SkipWithError(error.c_str());
    }
    state.counters["pages/s"] = benchmark::Counter(static_cast<double>(pages) * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
    std::remove(path.c_str());
}
BENCHMARK(BM_WriteListReportAsPdf)->Arg(200)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);

// One page of the list drawn as the preview draws it: onto a screen bitmap
// at 100 % (794 x 1123 pixels).
void BM_DrawPreviewPage(benchmark::State& state)
{
    EnsureOffscreenApp();
    // Three pages make the drawn one, index 1, a full middle page: 51 rows and no title.
    auto rows = MakeRows(3);
    TQuickRep rep;
    BuildList(rep, *rows);
    rep.Prepare();
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(794, 1123, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const RECT paper{0, 0, 794, 1123};
    for (auto _ : state) DrawReportPage(dc, *rep.QRPrinter(), 1, paper);
    // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
    // first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}
BENCHMARK(BM_DrawPreviewPage)->Unit(benchmark::kMillisecond);

}  // namespace
