// What a clerk waits for when he prints a range of invoices to the screen:
// 200 and 2,000 invoices of 20 items each into the preview, the time to the
// first page (when the preview opens) and to the last, the memory the run
// took at its peak (the resident set's high-water mark over the run) and the
// memory its pages hold while the preview shows them.
//
//   build/kontaro/invoicing/kontaro_invoicing_bench --benchmark_filter=IspisRacuna
#include "kontaro/common/Transakcija.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/common/testing/MjerniPodaci.h"
#include "kontaro/invoicing/_2500501FakRepRacun.h"
#include "platform/base/FormatSettings.h"
#include "platform/testing/OffscreenApp.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace kontaro {

namespace {

constexpr int kStavaka = 20;

// A firm with 100 customers, 20 articles, two tax groups, and `racuna` invoices of 20 items each.
struct FirmaRacuna {
    PrivremenaMapa skupne{
        "vri_sif.db", "pop_sif.db", "porPromet", "prekid.db", "partneri", "korisnici", "konta", "sistem.DB"};
    PrivremenaMapa firma{"roba", "jedinice", "prekidPar.db"};
    PrivremenaMapa godina{"irnv", "IrnvSt", "dnerob"};

    void Postavi() const
    {
        PutSkupne = skupne.put;
        PutSistem = skupne.put;
        PutSkupnePar = firma.put;
        PutGodine = godina.put;
        TekucaGodina = "2003";
    }
    explicit FirmaRacuna(int racuna)
    {
        EnsureOffscreenApp();
        UseCroatianFormatSettings();
        Postavi();
        TData d;
        OtvoriTablice({d.taPartneri, d.taPorPromet}, skupne.put);
        OtvoriTablice({d.taRoba, d.taJedinice}, firma.put);
        OtvoriTablice({d.taIrnv, d.taIrnvSt}, godina.put);
        Transakcija ts(d.taPartneri);
        DodajRed(d.taPorPromet, {{"Sifra", Variant(1)}, {"Naziv", Variant("PDV 25")}, {"Stopa", Variant(25.0)}});
        DodajRed(d.taPorPromet, {{"Sifra", Variant(2)}, {"Naziv", Variant("PDV 10")}, {"Stopa", Variant(10.0)}});
        for (int p = 1; p <= 100; ++p)
            DodajRed(d.taPartneri,
                     {{"Sifra", Variant(p)},
                      {"Naziv", Variant("Kupac " + std::to_string(p))},
                      {"Ulica", Variant("Obala " + std::to_string(p))},
                      {"Mjesto", Variant("Split")}});
        ts.Potvrdi();
        Transakcija tf(d.taRoba);
        DodajRed(d.taJedinice, {{"Sifra", Variant(1)}, {"Naziv", Variant("Skladište")}, {"Tip", Variant(2)}});
        for (int i = 1; i <= kStavaka; ++i)
            DodajRed(d.taRoba,
                     {{"Sifra", Variant(i)},
                      {"Naziv", Variant("Artikl " + std::to_string(i))},
                      {"Tip", Variant(1)},
                      {"Porez", Variant(1)}});
        tf.Potvrdi();
        Transakcija tg(d.taIrnv);
        const TDateTime datum = EncodeDate(2003, 3, 1);
        for (int r = 1; r <= racuna; ++r) {
            DodajRed(d.taIrnv,
                     {{"Godina", Variant(2003)},
                      {"Broj", Variant(r)},
                      {"Datum", Variant(datum + r % 300)},
                      {"Dospjece", Variant(datum + r % 300 + 15)},
                      {"Partner", Variant(1 + r % 100)},
                      {"Skladiste", Variant(1)},
                      {"Cjenik", Variant(0)},
                      {"TipIrnv", Variant(2)},
                      {"Tip_ira", Variant(1)},
                      {"Tip_ira_unos", Variant(1)}});
            for (int i = 1; i <= kStavaka; ++i)
                DodajRed(d.taIrnvSt,
                         {{"Godina", Variant(2003)},
                          {"Broj", Variant(r)},
                          {"Redbr", Variant(i)},
                          {"Sifra", Variant(i)},
                          {"Kolicina", Variant(1.0 + i % 3)},
                          {"Nc", Variant(10.0 + i)},
                          {"Marza", Variant(2.5)},
                          {"Rabat", Variant(0.5)},
                          {"PorezTb", Variant(1 + i % 2)},
                          {"PorezStopa", Variant(i % 2 ? 10.0 : 25.0)}});
        }
        tg.Potvrdi();
    }
};

FirmaRacuna& Firma(int racuna)
{
    static std::map<int, std::unique_ptr<FirmaRacuna>> firme;
    auto& f = firme[racuna];
    if (!f) f = std::make_unique<FirmaRacuna>(racuna);
    f->Postavi();
    return *f;
}

// The resident set's high-water mark in kB, which writing "5" to clear_refs sets back to the current size.
long VrhMemorije()
{
    std::ifstream status("/proc/self/status");
    for (std::string red; std::getline(status, red);)
        if (red.rfind("VmHWM:", 0) == 0) return std::stol(red.substr(6));
    return 0;
}
long TrenutnaMemorija()
{
    std::ifstream status("/proc/self/status");
    for (std::string red; std::getline(status, red);)
        if (red.rfind("VmRSS:", 0) == 0) return std::stol(red.substr(6));
    return 0;
}
void PoravnajVrh()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Every invoice of the year into the preview's pages: the preview is handed the pages with the first.
void BM_IspisRacuna(benchmark::State& state)
{
    const int racuna = int(state.range(0));
    Firma(racuna);
    KriterijiDokumenta k;
    k.raspon.kriterij = 1;
    k.raspon.svi = true;
    double prva = 0, stranica = 0;
    long vrh = 0, zadrzano = 0;
    bool vrhPoravnan = false;
    for (auto _ : state) {
        state.PauseTiming();
        PoravnajVrh();
        const long prije = TrenutnaMemorija();
        vrhPoravnan = VrhMemorije() - prije < 1024;
        state.ResumeTiming();
        const auto pocetak = std::chrono::steady_clock::now();
        Tfm2500501FakRepRacun r(k);
        r.qrReport.OnPreview = [&](report::TQuickRep&, std::shared_ptr<report::TPreparedPages>) {
            prva = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - pocetak).count();
        };
        if (!r.qrReport.Preview()) state.SkipWithError("the report did not run");
        state.PauseTiming();
        stranica = r.qrReport.QRPrinter()->PageCount();
        vrh = std::max(vrh, VrhMemorije() - prije);  // the first run: later ones reuse its freed memory
        zadrzano = std::max(zadrzano, TrenutnaMemorija() - prije);
        state.ResumeTiming();
    }
    state.counters["invoices"] = racuna;
    state.counters["pages"] = stranica;
    state.counters["first_page_ms"] = prva;
    // The peak only where the system let it be set back to the current size.
    if (vrhPoravnan) state.counters["peak_MB"] = double(vrh) / 1024.0;
    state.counters["pages_held_MB"] = double(zadrzano) / 1024.0;
}
BENCHMARK(BM_IspisRacuna)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

}  // namespace kontaro
