// The personnel cards of 5,000 employees (each with rich-text notes of a few
// paragraphs) beside those of the first 50 of them: the time until the
// preview has its first page, and until the last page is made. The first
// page should not wait for the number of employees.
//
//   build/kontaro/payroll/kontaro_payroll_bench
#include "kontaro/data/testing/MjernoStablo.h"
#include "kontaro/payroll/_3000402KadRepMatkarton.h"
#include "platform/base/DateTime.h"
#include "platform/db/Store.h"
#include "platform/db/Table.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace kontaro {

namespace {

constexpr int kDjelatnika = 5000;

using Sat = std::chrono::steady_clock;
double Ms(Sat::time_point od)
{
    return std::chrono::duration<double, std::milli>(Sat::now() - od).count();
}

const std::string& Stablo()
{
    static const std::string mapa = [] {
        std::string m = NovoStablo("kartoni-djelatnika", 2026);
        NaStablu na(m, 2026);
        TData d;
        OtvoriTablicu(d.taRadnici, PutSkupnePar);
        TTable* t = d.taRadnici;
        while (!t->IsEmpty()) t->Delete();
        auto baza = t->GetStore();
        baza->StartTransaction();
        for (int i = 1; i <= kDjelatnika; ++i) {
            t->Append();
            t->FieldByName("Sifra")->SetAsInteger(i);
            t->FieldByName("Prezime")->SetAsString("Prezime" + std::to_string(100000 + i));
            t->FieldByName("Ime")->SetAsString("Željka");
            t->FieldByName("Spol")->SetAsInteger(2);
            t->FieldByName("Jedinica")->SetAsInteger(1);
            t->FieldByName("Posao")->SetAsInteger(1 + i % 5);
            t->FieldByName("Datum_rodjenja")->SetAsDateTime(EncodeDate(1970 + i % 30, 1 + i % 12, 1 + i % 28));
            t->FieldByName("Datum_zaposlenja")->SetAsDateTime(EncodeDate(2010, 1, 1));
            t->FieldByName("Prestao")->SetAsBoolean(false);
            t->FieldByName("Zabiljeska")
                ->SetAsString(R"({\rtf1\ansi\ansicpg1250 {\b Voza\'e8ka dozvola} B kategorije, broj )" +
                              std::to_string(i) +
                              R"(.\par Te\'e8aj za\'9atite na radu polo\'9een 2024.\par {\i Napomena:} )"
                              R"(sklopljen ugovor na neodre\'f0eno vrijeme.\par})");
            t->Post();
        }
        baza->Commit();
        return m;
    }();
    return mapa;
}

void BM_Kartoni(benchmark::State& state)
{
    NaStablu na(Stablo(), 2026);
    KriterijiIspisa k;
    k.naslov = "Matični karton djelatnika";
    k.svi = state.range(0) == kDjelatnika;
    k.od = "1";
    k.doo = std::to_string(state.range(0));
    for (auto _ : state) {
        Tfm3000402KadRepMatkarton r(k);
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
    }
}
// 50 first (the first run also loads the fonts and the rich-text layout), then 5,000, then 50 again.
BENCHMARK(BM_Kartoni)->Arg(50)->Arg(kDjelatnika)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

}  // namespace kontaro
