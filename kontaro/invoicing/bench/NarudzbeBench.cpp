// What a clerk waits for when he lists one supplier's orders: the list of
// orders by date over 500 and over 50,000 orders of 200 suppliers, one
// supplier asked for; the time to the first page (when the preview opens) and
// to the last.
//
//   build/kontaro/invoicing/kontaro_invoicing_bench --benchmark_filter=PopisNarudzbi
#include "kontaro/common/Transakcija.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/common/testing/MjerniPodaci.h"
#include "kontaro/invoicing/_2500508FakRepNarupop.h"
#include "platform/base/FormatSettings.h"
#include "platform/testing/OffscreenApp.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>

namespace kontaro {

namespace {

constexpr int kDobavljaca = 200;

// A firm of 200 suppliers and `narudzbi` orders spread over them and the year's days.
struct FirmaNarudzbi {
    PrivremenaMapa skupne{"vri_sif.db", "pop_sif.db", "prekid.db", "partneri", "sistem.DB"};
    PrivremenaMapa godina{"naru", "naruSt"};

    void Postavi() const
    {
        PutSkupne = skupne.put;
        PutSistem = skupne.put;
        PutGodine = godina.put;
        TekucaGodina = "2003";
    }
    explicit FirmaNarudzbi(int narudzbi)
    {
        EnsureOffscreenApp();
        UseCroatianFormatSettings();
        Postavi();
        TData d;
        OtvoriTablicu(d.taPartneri, skupne.put);
        OtvoriTablicu(d.taNaru, godina.put);
        Transakcija ts(d.taPartneri);
        for (int p = 1; p <= kDobavljaca; ++p)
            DodajRed(d.taPartneri,
                     {{"Sifra", Variant(p)},
                      {"Naziv", Variant("Dobavljač " + std::to_string(p))},
                      {"Mjesto", Variant("Osijek")}});
        ts.Potvrdi();
        Transakcija tg(d.taNaru);
        const TDateTime datum = EncodeDate(2003, 1, 1);
        for (int n = 1; n <= narudzbi; ++n)
            DodajRed(d.taNaru,
                     {{"Godina", Variant(2003)},
                      {"Broj", Variant(n)},
                      {"Datum", Variant(datum + n % 360)},
                      {"Partner", Variant(1 + n % kDobavljaca)},
                      {"Veza", Variant("Ponuda " + std::to_string(n))}});
        tg.Potvrdi();
    }
};

FirmaNarudzbi& Firma(int narudzbi)
{
    static std::map<int, std::unique_ptr<FirmaNarudzbi>> firme;
    auto& f = firme[narudzbi];
    if (!f) f = std::make_unique<FirmaNarudzbi>(narudzbi);
    f->Postavi();
    return *f;
}

// Every order of the year by date, supplier 7 only, into the preview's pages.
void BM_PopisNarudzbi(benchmark::State& state)
{
    const int narudzbi = int(state.range(0));
    Firma(narudzbi);
    KriterijiPopisaNarudzbi k;
    k.naslov = "Popis narudžbi god. 2003";
    k.kriterij = 1;
    k.sviDobavljaci = false;
    k.dobavljac = 7;
    double prva = 0, stranica = 0;
    for (auto _ : state) {
        const auto pocetak = std::chrono::steady_clock::now();
        Tfm2500508FakRepNarupop r(k);
        r.qrReport.OnPreview = [&](report::TQuickRep&, std::shared_ptr<report::TPreparedPages>) {
            prva = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - pocetak).count();
        };
        if (!r.qrReport.Preview()) state.SkipWithError("the report did not run");
        stranica = r.qrReport.QRPrinter()->PageCount();
    }
    state.counters["orders"] = narudzbi;
    state.counters["pages"] = stranica;
    state.counters["first_page_ms"] = prva;
}
BENCHMARK(BM_PopisNarudzbi)->Arg(500)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

}  // namespace kontaro
