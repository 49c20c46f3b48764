// The pay slips of the month's second payment for 5,000 employees beside
// those of 50: the time until the preview has its first page, until the last
// page is made, and the PDF of all of them written; and the pay list over
// the same month. The first page should not wait for the number of slips.
//
//   build/kontaro/payroll/kontaro_payroll_bench --benchmark_filter=Isplata
#include "kontaro/payroll/_3101304OpRepPlalistici.h"
#include "kontaro/payroll/_3101309OpRepPlalista.h"
#include "kontaro/payroll/bench/MjesecPlace.h"
#include "platform/db/Store.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

namespace kontaro {

namespace {

using namespace mjesec;
using Sat = std::chrono::steady_clock;

double Ms(Sat::time_point od)
{
    return std::chrono::duration<double, std::milli>(Sat::now() - od).count();
}

KriterijiIsplate Kriteriji(const char* naslov)
{
    KriterijiIsplate k;
    k.naslov = naslov;
    k.razdoblje = kIsplata;
    return k;
}

void BM_IsplataListici(benchmark::State& state)
{
    const int djelatnika = static_cast<int>(state.range(0));
    const Stablo& s = Isplacen(djelatnika);
    NaStablu na(s.mapa, 2024);
    for (auto _ : state) {
        Tfm3101304OpRepPlalistici r(Kriteriji("Platni listić"));
        double prva = -1;
        const auto pocetak = Sat::now();
        r.qrReport.OnPreview = [&](report::TQuickRep&, std::shared_ptr<report::TPreparedPages> stranice) {
            stranice->OnPageAvailable([&, pocetak](int broj) {
                if (broj == 1) prva = Ms(pocetak);
            });
        };
        r.qrReport.Preview();
        state.counters["first_page_ms"] = prva;
        state.counters["last_page_ms"] = Ms(pocetak);
        state.counters["pages"] = r.qrReport.QRPrinter()->PageCount();
        if (r.BrojStavaka != djelatnika) state.SkipWithError("not every employee got his slip");
    }
}
// 50 first (the first run also loads the fonts), then 5,000, then 50 again.
BENCHMARK(BM_IsplataListici)->Arg(50)->Arg(5000)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_IsplataListiciPdf(benchmark::State& state)
{
    const Stablo& s = Isplacen(5000);
    NaStablu na(s.mapa, 2024);
    const std::string pdf = s.mapa + "/listici.pdf";
    for (auto _ : state) {
        Tfm3101304OpRepPlalistici r(Kriteriji("Platni listić"));
        std::string greska;
        if (!r.qrReport.ExportToPdf(pdf, &greska)) state.SkipWithError(greska.c_str());
        state.counters["pages"] = r.qrReport.QRPrinter()->PageCount();
        state.counters["pdf_mb"] = double(std::filesystem::file_size(pdf)) / 1e6;
    }
}
BENCHMARK(BM_IsplataListiciPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_IsplataPlatnaLista(benchmark::State& state)
{
    const Stablo& s = Isplacen(5000);
    NaStablu na(s.mapa, 2024);
    for (auto _ : state) {
        Tfm3101309OpRepPlalista r(Kriteriji("Platna lista djelatnika"));
        const auto pocetak = Sat::now();
        if (!r.qrReport.Prepare()) state.SkipWithError("the pay list was not made");
        state.counters["last_page_ms"] = Ms(pocetak);
        state.counters["pages"] = r.qrReport.QRPrinter()->PageCount();
        if (r.BrojStavaka != 5000) state.SkipWithError("not every employee is on the pay list");
    }
}
BENCHMARK(BM_IsplataPlatnaLista)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

}  // namespace kontaro
