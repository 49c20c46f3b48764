// Entering a calculation of 1,000 items with the price-list update on, through
// the calculation window: the save of one item (the item, the totals, the price
// row) at item 10 against item 1,000, beside the same two rows written bare on
// the store (an item appended, a price row written). Entry is linear when the
// save at item 1,000 costs what it costs at item 10.
//
//   build/kontaro/stock/kontaro_stock_bench --benchmark_filter=Kalkulacija
#include "kontaro/common/testing/MjerniPodaci.h"
#include "kontaro/common/Cjenici.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/data/Instalacija.h"
#include "kontaro/data/Shema.h"
#include "kontaro/stock/UpisKalkulacije.h"
#include "kontaro/stock/_2400500KalkRob.h"
#include "platform/base/FormatSettings.h"
#include "platform/db/Table.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/vcl/Application.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace kontaro {

namespace {

constexpr int kArtikala = 1'000;

// A firm with 1,000 articles, price list 0 and supplier 120, and an empty year.
struct Firma {
    PrivremenaMapa skupne{"pop_sif.db", "vri_sif.db", "prekid.db", "porPromet", "partneri", "tecaj", "_lockSkupne"};
    PrivremenaMapa sistem{"sistem.DB", "sound"};
    PrivremenaMapa firma{"cjeniciPop", "Cjenici", "roba", "jedinice", "prekidPar", "_lockSkupnePar"};
    PrivremenaMapa godina{"kalk", "kalkst", "_lockRob"};
    Firma()
    {
        EnsureOffscreenApp();
        UseCroatianFormatSettings();
        PutSkupne = skupne.put;
        PutSistem = sistem.put;
        PutSkupnePar = firma.put;
        PutGodine = godina.put;
        TekucaGodina = "2003";
        NacinZvuka = 0;
        TData d;
        OtvoriTablice({d.taPartneri, d.taPorPromet}, PutSkupne);
        OtvoriTablice({d.taCjeniciPop, d.taRoba}, PutSkupnePar);
        DodajRed(d.taPartneri, {{"Sifra", Variant(120)}, {"Naziv", Variant("Dobavljač")}});
        DodajRed(d.taPorPromet, {{"Sifra", Variant(1)}, {"Naziv", Variant("PDV")}, {"Stopa", Variant(22.0)}});
        DodajRed(d.taCjeniciPop, {{"Sifra", Variant(0)}, {"Naziv", Variant("Osnovni cjenik")}});
        for (int a = 1; a <= kArtikala + 20; ++a)
            DodajRed(d.taRoba,
                     {{"Sifra", Variant(a)},
                      {"Naziv", Variant("Artikl " + std::to_string(a))},
                      {"Tip", Variant(1)},
                      {"Porez", Variant(1)}});
    }
};

// The window with a saved head; items are typed into the edit set as the panel writes them.
struct Unos {
    Firma firma;
    Tfm2400500KalkRob* f;
    int stavaka = 0;
    Unos()
    {
        f = new Tfm2400500KalkRob(Application);
        f->Show();
        f->Pokreni(UlazForme{.nacin = "meni", .vrijednosti = {Variant(120)}});
        f->bbUnosClick(nullptr);
        f->bbSpremiGlavuClick(nullptr);
        if (f->Stanje() != 22) throw std::runtime_error("the head was not saved");
    }
    ~Unos() { delete f; }
    void Upisi()
    {
        ++stavaka;
        TTable* s = f->StavkaUredjivanja();
        s->FieldByName("Sifra")->SetAsInteger(stavaka);
        s->FieldByName("PorezStopa")->SetAsFloat(22);
        s->FieldByName("Kolicina")->SetAsFloat(3);
        s->FieldByName("FC")->SetAsFloat(10 + stavaka % 7);
        s->FieldByName("Marza")->SetAsFloat(2.5);
        f->IzracunajStavku();
    }
    // One item saved; the window starts the next.
    void Spremi()
    {
        f->bbSpremiStavkeClick(nullptr);
        if (f->Stanje() != 21) throw std::runtime_error("the item was not saved");
        f->bbUnosStavkeClick(nullptr);
    }
};

// The save of items n .. n + 9 (the items before them entered untimed).
void BM_KalkulacijaSpremanjeStavke(benchmark::State& state)
{
    Unos u;
    const int n = int(state.range(0));
    while (u.stavaka < n - 1) {
        u.Upisi();
        u.Spremi();
    }
    for (auto _ : state) {
        state.PauseTiming();
        u.Upisi();
        state.ResumeTiming();
        u.Spremi();
    }
    TData d;
    OtvoriTablicu(d.taCjenici, PutSkupnePar);
    if (d.taCjenici->RecordCount() != u.stavaka) state.SkipWithError("not one price row per item");
    state.counters["items"] = u.stavaka;
}
BENCHMARK(BM_KalkulacijaSpremanjeStavke)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(10);

// The same two rows written bare: an item appended, its price row written, under the two locks.
void BM_KalkulacijaGoliUpis(benchmark::State& state)
{
    Firma firma;
    TData d;
    OtvoriTablice({d.taKalkSt, d.taLockRob}, PutGodine);
    OtvoriTablice({d.taCjenici, d.taLockSkupnePar}, PutSkupnePar);
    d.taCjenici->SetIndexName("sifra_artikl");
    int stavaka = 0;
    const int n = int(state.range(0));
    const auto upisi = [&] {
        ++stavaka;
        ZakljucajTablice({d.taLockRob, d.taLockSkupnePar});
        DodajRed(d.taKalkSt,
                 {{"Godina", Variant(2003)},
                  {"Broj", Variant(1)},
                  {"Redbr", Variant(stavaka)},
                  {"Sifra", Variant(stavaka)},
                  {"Kolicina", Variant(3.0)},
                  {"FC", Variant(10.0)},
                  {"Marza", Variant(2.5)},
                  {"PorezStopa", Variant(22.0)}});
        UpisiCijenu(d.taCjenici, 0, stavaka, ZadanaCijena{false, 12.5});
        OtkljucajTablice({d.taLockRob, d.taLockSkupnePar});
    };
    while (stavaka < n - 1) upisi();
    for (auto _ : state) upisi();
}
BENCHMARK(BM_KalkulacijaGoliUpis)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

}  // namespace kontaro
