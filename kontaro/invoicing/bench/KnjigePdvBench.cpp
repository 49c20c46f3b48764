// What a large firm waits for in its VAT books: an output book of 100,000
// rows (a year of invoices) with 5 % of the numbers missing and 5 % given
// twice, renumbered by dates and by row numbers (the final numbering checked
// against the order it must keep), and rows 99,000 to 100,000 printed with the
// cumulative line from the book's start: the time to the first page beside one
// SQL sum of the same columns over rows 1 to 100,000 on the same store. Each
// renumbering beside bare SQLite renumbering the same rows in one UPDATE.
//
//   build/kontaro/invoicing/kontaro_invoicing_bench --benchmark_filter=Knjiga
#include "kontaro/common/Transakcija.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/common/testing/MjerniPodaci.h"
#include "kontaro/invoicing/RenumeracijaKnjige.h"
#include "kontaro/invoicing/_3200300PorevRepUpit.h"
#include "kontaro/invoicing/_3200301PorevRepIra.h"
#include "platform/base/FormatSettings.h"
#include "platform/testing/OffscreenApp.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace kontaro {

namespace {

constexpr int kRedova = 100'000;

// Book 1 of `ira` with kRedova rows, and a row of books 2 and 3. With `neuredno`
// every twentieth number is skipped and every twentieth given twice, the dates
// out of order; the number each row had is kept in `Matbroj` so a run can be
// undone between iterations.
struct KnjigaFirme {
    PrivremenaMapa skupne{"vri_sif.db", "pop_sif.db", "partneri", "sistem.DB", "sound", "prekid.db"};
    PrivremenaMapa godina{"ira", "ura", "_lockPorev"};

    void Postavi() const
    {
        PutSkupne = skupne.put;
        PutSistem = skupne.put;
        PutSkupnePar = skupne.put;
        PutGodine = godina.put;
        TekucaGodina = "2003";
    }
    explicit KnjigaFirme(bool neuredno)
    {
        EnsureOffscreenApp();
        UseCroatianFormatSettings();
        Postavi();
        TData d;
        OtvoriTablice({d.taVri_sif, d.taPartneri}, skupne.put);
        OtvoriTablice({d.taIra}, godina.put);
        DodajRed(d.taVri_sif,
                 {{"Sifrarnik", Variant("tip_ira")}, {"Sifra", Variant(1)}, {"Naziv", Variant("Za isporučena dobra")}});
        for (int p = 1; p <= 500; ++p)
            DodajRed(d.taPartneri, {{"Sifra", Variant(p)}, {"Naziv", Variant("Kupac " + std::to_string(p))}});
        Transakcija t(d.taIra);
        const TDateTime pocetak = EncodeDate(2003, 1, 1);
        int redbr = 0;
        for (int r = 1; r <= kRedova; ++r) {
            if (neuredno && r % 20 == 0) ++redbr;    // a gap
            if (!neuredno || r % 20 != 10) ++redbr;  // else the number of the row before
            const int dan = neuredno ? (r * 7919) % 365 : (r - 1) * 365 / kRedova;
            DodajRed(d.taIra,
                     {{"Tip", Variant(1)},
                      {"Redbr", Variant(redbr)},
                      {"Brojrn", Variant(std::to_string(r) + "-1-1")},
                      {"Datum", Variant(pocetak + dan)},
                      {"Partner", Variant(1 + r % 500)},
                      {"Naziv", Variant("Kupac " + std::to_string(1 + r % 500))},
                      {"Matbroj", Variant(std::to_string(redbr))},
                      {"IznosRn", Variant(125.0 + r % 1000)},
                      {"OsnObvez", Variant(100.0 + r % 1000 * 0.8)},
                      {"PorObvez", Variant(25.0 + r % 1000 * 0.2)}});
        }
        for (int tip : {2, 3}) DodajRed(d.taIra, {{"Tip", Variant(tip)}, {"Redbr", Variant(-4)}});
        t.Potvrdi();
    }
    std::string Baza() const { return godina.put + "/tables.sqlite"; }
};

// The rows out of place in book 1: numbers not 1 .. n, or not in the order of `redoslijed`.
int Neispravnih(GolaBaza& b, const char* redoslijed)
{
    return int(b.Broj(std::string("SELECT COUNT(*) FROM (SELECT Redbr, ROW_NUMBER() OVER (ORDER BY ") + redoslijed +
                      ", __rid) AS n FROM ira WHERE Tip = 1) WHERE Redbr != n") +
               b.Broj("SELECT COUNT(*) FROM ira WHERE Tip <> 1 AND Redbr <> -4"));
}

// The book out of order, made once; each run first gives the rows their old numbers again.
KnjigaFirme& Neuredna()
{
    static KnjigaFirme f(true);
    f.Postavi();
    return f;
}

void Renumeracija(benchmark::State& state, NacinRenumeracije nacin, const char* redoslijed)
{
    KnjigaFirme& firma = Neuredna();
    GolaBaza b(firma.Baza());
    int krivih = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b.Izvrsi("UPDATE ira SET Redbr = CAST(Matbroj AS INTEGER) WHERE Tip = 1");
        TData d;
        OtvoriTablice({d.taIra}, PutGodine);
        state.ResumeTiming();
        benchmark::DoNotOptimize(RenumerirajKnjigu(d.taIra, 1, nacin));
        state.PauseTiming();
        krivih += Neispravnih(b, redoslijed);
        state.ResumeTiming();
    }
    if (krivih != 0) state.SkipWithError("the book is not numbered 1 .. n in its order");
    state.counters["rows"] = kRedova;
}

// Bare SQLite renumbering the same book on the same store: one UPDATE in one
// transaction giving each row of book 1 its place in `poredak` (the same order
// and the same check as the run above).
void GolaRenumeracija(benchmark::State& state, const char* poredak, const char* redoslijed)
{
    KnjigaFirme& firma = Neuredna();
    GolaBaza b(firma.Baza());
    const std::string upit = std::string("BEGIN IMMEDIATE; UPDATE ira SET Redbr = r.n FROM (SELECT __rid AS rid, "
                                         "ROW_NUMBER() OVER (ORDER BY ") +
                             poredak + ", __rid) AS n FROM ira WHERE Tip = 1) AS r WHERE ira.__rid = r.rid; COMMIT";
    int krivih = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b.Izvrsi("UPDATE ira SET Redbr = CAST(Matbroj AS INTEGER) WHERE Tip = 1");
        state.ResumeTiming();
        b.Izvrsi(upit);
        state.PauseTiming();
        krivih += Neispravnih(b, redoslijed);
        state.ResumeTiming();
    }
    if (krivih != 0) state.SkipWithError("the book is not numbered 1 .. n in its order");
    state.counters["rows"] = kRedova;
}

void BM_KnjigaRenumeracijaPoDatumima(benchmark::State& state)
{
    Renumeracija(state, NacinRenumeracije::poDatumima, "Datum");
}
BENCHMARK(BM_KnjigaRenumeracijaPoDatumima)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_KnjigaRenumeracijaPoDatumimaSqlite(benchmark::State& state)
{
    GolaRenumeracija(state, "Datum", "Datum");
}
BENCHMARK(BM_KnjigaRenumeracijaPoDatumimaSqlite)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_KnjigaRenumeracijaPoBrojevima(benchmark::State& state)
{
    Renumeracija(state, NacinRenumeracije::poRednimBrojevima, "CAST(Matbroj AS INTEGER)");
}
BENCHMARK(BM_KnjigaRenumeracijaPoBrojevima)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_KnjigaRenumeracijaPoBrojevimaSqlite(benchmark::State& state)
{
    GolaRenumeracija(state, "Redbr", "CAST(Matbroj AS INTEGER)");
}
BENCHMARK(BM_KnjigaRenumeracijaPoBrojevimaSqlite)->Unit(benchmark::kMillisecond)->Iterations(2);

KnjigaFirme& Uredna()
{
    static KnjigaFirme f(false);
    f.Postavi();
    return f;
}

// Rows 99,000 to 100,000 with the cumulative line: the time from the request
// to the first page (the iteration's time is the whole run, the cumulative
// line's walk over the book included).
void BM_KnjigaIspisKumulativ(benchmark::State& state)
{
    Uredna();
    Pozovi3200300PorevRepUpit(0);
    auto* upit = dynamic_cast<Tfm3200300PorevRepUpit*>(FormaKlase("Tfm3200300PorevRepUpit"));
    if (!upit) {
        state.SkipWithError("the request window did not open");
        return;
    }
    upit->ira.edRedbrOd->SetText("99000");
    upit->ira.edRedbrDo->SetText("100000");
    double doPrve = 0;
    int stranica = 0;
    std::string kumulativ;
    for (auto _ : state) {
        const auto pocetak = std::chrono::steady_clock::now();
        Tfm3200301PorevRepIra izvjestaj(*upit);
        izvjestaj.qrReport.OnPreview = [&](report::TQuickRep&, std::shared_ptr<report::TPreparedPages>) {
            doPrve = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - pocetak).count();
        };
        izvjestaj.qrReport.Preview();
        stranica = izvjestaj.qrReport.QRPrinter()->PageCount();
        kumulativ = FormatIznosa(izvjestaj.Kumulativ()[0]);
        if (izvjestaj.Ispisano() != 1001) state.SkipWithError("not the 1,001 rows");
    }
    state.counters["first_page_ms"] = doPrve;
    state.counters["pages"] = stranica;
    state.SetLabel("cumulative " + kumulativ);
    delete upit;
}
BENCHMARK(BM_KnjigaIspisKumulativ)->Unit(benchmark::kMillisecond)->Iterations(3);

// Bare SQLite: one sum of the eight amount columns over rows 1 to 100,000 of book 1.
void BM_KnjigaZbrojSqlite(benchmark::State& state)
{
    GolaBaza b(Uredna().Baza(), SQLITE_OPEN_READONLY);
    double iznos = 0;
    for (auto _ : state)
        iznos =
            b.Broj("SELECT SUM(IznosRn), SUM(Nepodl), SUM(OslIzvoz), SUM(OslOstalo), SUM(OsnObvez), "
                   "SUM(PorObvez), SUM(OsnPotr), SUM(PorPotr) FROM ira WHERE Tip = 1 AND Redbr BETWEEN 1 AND 100000");
    state.SetLabel("cumulative " + FormatIznosa(Currency::FromScaled(iznos * 10000.0)));
}
BENCHMARK(BM_KnjigaZbrojSqlite)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

}  // namespace kontaro
