// What a clerk waits for when he prints what the year sold and what it
// costs:
// - the sales recapitulation over 3,000 articles and 10,000 invoices of 8
//   items, by name without filters and with a customer filter: the time to
//   the first page (when the preview would open) and to the last, beside one
//   SQL GROUP BY of the same four sums on the same store, whose sums (to
//   1/10000) are checked equal to the report's before it is timed;
// - the external price list over 2,000 and 20,000 articles (stock in two
//   warehouses each): the time to its first page and to its last.
//
//   build/kontaro/invoicing/kontaro_invoicing_bench --benchmark_filter='Rekapitulacija|Cjenik'
#include "kontaro/common/Transakcija.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/common/testing/MjerniPodaci.h"
#include "kontaro/invoicing/ProdajaArtikala.h"
#include "kontaro/invoicing/_2500506FakRepRekapart.h"
#include "kontaro/invoicing/_2500509FakRepCjenici.h"
#include "platform/base/FormatSettings.h"
#include "platform/testing/OffscreenApp.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <string>

namespace kontaro {

namespace {

constexpr int kArtikala = 3'000, kRacuna = 10'000, kStavaka = 8, kKupaca = 100, kKupac = 7;

// Prices of two decimals and whole quantities: every product has at most four
// decimals, so the store's floating sums round to the report's fixed-point ones.
double Nc(int artikl)
{
    return 10 + (artikl % 50) * 0.25;
}

struct GodinaProdaje {
    PrivremenaMapa skupne{"vri_sif.db", "pop_sif.db", "prekid.db", "partneri", "korisnici", "sistem.DB"};
    PrivremenaMapa firma{"roba", "klas", "jedinice", "prekidPar.db", "Cjenici", "cjeniciPop"};
    PrivremenaMapa godina{"irnv", "IrnvSt", "zalRob"};

    void Postavi() const
    {
        PutSkupne = skupne.put;
        PutSistem = skupne.put;
        PutSkupnePar = firma.put;
        PutGodine = godina.put;
        TekucaGodina = "2003";
        TekuciPartner = "1";
    }
    // `artikala` articles priced in list 0 with stock in warehouses 1 and 2; `racuna` invoices.
    GodinaProdaje(int artikala, int racuna)
    {
        EnsureOffscreenApp();
        UseCroatianFormatSettings();
        Postavi();
        TData d;
        OtvoriTablicu(d.taPartneri, skupne.put);
        OtvoriTablice({d.taRoba, d.taCjenici, d.taCjeniciPop}, firma.put);
        OtvoriTablice({d.taIrnv, d.taIrnvSt, d.taZalrob}, godina.put);
        {
            Transakcija t(d.taPartneri);
            for (int p = 1; p <= kKupaca; ++p)
                DodajRed(d.taPartneri, {{"Sifra", Variant(p)}, {"Naziv", Variant("Kupac " + std::to_string(p))}});
            t.Potvrdi();
        }
        {
            Transakcija t(d.taRoba);
            DodajRed(d.taCjeniciPop, {{"Sifra", Variant(0)}, {"Naziv", Variant("Osnovni cjenik")}});
            for (int a = 1; a <= artikala; ++a) {
                DodajRed(d.taRoba,
                         {{"Sifra", Variant(a)},
                          {"Naziv", Variant("Artikl " + std::to_string((a * 7919) % 100'000))},
                          {"Tip", Variant(1)}});
                DodajRed(d.taCjenici,
                         {{"Sifra", Variant(0)},
                          {"Artikl", Variant(a)},
                          {"MarzaStopa", a % 3 ? Variant(25.0) : Variant::Null()},
                          {"Cijena1", a % 3 ? Variant::Null() : Variant(20.0)}});
            }
            t.Potvrdi();
        }
        Transakcija t(d.taIrnv);
        for (int a = 1; a <= artikala; ++a)
            for (int s = 1; s <= 2; ++s)
                DodajRed(d.taZalrob,
                         {{"Skladiste", Variant(s)},
                          {"Sifra", Variant(a)},
                          {"Stanje", Variant(double(s * 10 + a % 7))},
                          {"Cijena", Variant(Nc(a) + s)}});
        const TDateTime pocetak = EncodeDate(2003, 1, 1);
        for (int r = 1; r <= racuna; ++r) {
            DodajRed(d.taIrnv,
                     {{"Godina", Variant(2003)},
                      {"Broj", Variant(r)},
                      {"Datum", Variant(pocetak + (r * 37) % 365)},
                      {"Partner", Variant(1 + r % kKupaca)},
                      {"Skladiste", Variant(1 + r % 2)},
                      {"Cjenik", Variant(0)}});
            for (int i = 1; i <= kStavaka; ++i) {
                const int artikl = 1 + (r * kStavaka + i * 131) % artikala;
                DodajRed(d.taIrnvSt,
                         {{"Godina", Variant(2003)},
                          {"Broj", Variant(r)},
                          {"Redbr", Variant(i)},
                          {"Sifra", Variant(artikl)},
                          {"Kolicina", Variant(double(1 + (r + i) % 5))},
                          {"Nc", Variant(Nc(artikl))},
                          {"Marza", Variant(2.5)},
                          {"Rabat", Variant(0.5)}});
            }
        }
        t.Potvrdi();
    }
};

GodinaProdaje& Godina(int artikala, int racuna)
{
    static std::map<std::pair<int, int>, std::unique_ptr<GodinaProdaje>> godine;
    auto& g = godine[{artikala, racuna}];
    if (!g) g = std::make_unique<GodinaProdaje>(artikala, racuna);
    g->Postavi();
    return *g;
}

KriterijiRekapitulacije Rekapitulacija(bool kupac)
{
    KriterijiRekapitulacije k;
    k.naslov = "Rekapitulacija prodaje po artiklima god. 2003";
    k.kupac.svi = !kupac;
    k.kupac.sifra = kKupac;
    return k;
}

// The report to its last page, the time to its first page in `prva`.
template <class Izvjestaj, class Kriteriji>
int Pripremi(const Kriteriji& k, double& prva)
{
    const auto pocetak = std::chrono::steady_clock::now();
    Izvjestaj r(k);
    r.qrReport.OnPreview = [&](report::TQuickRep&, std::shared_ptr<report::TPreparedPages>) {
        prva = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - pocetak).count();
    };
    if (!r.qrReport.Preview()) return -1;
    return r.qrReport.QRPrinter()->PageCount();
}

void BM_Rekapitulacija(benchmark::State& state)
{
    Godina(kArtikala, kRacuna);
    const auto k = Rekapitulacija(state.range(0) != 0);
    double prva = 0;
    int stranica = 0;
    for (auto _ : state) stranica = Pripremi<Tfm2500506FakRepRekapart>(k, prva);
    if (stranica < 0) state.SkipWithError("the report did not run");
    state.counters["items"] = kRacuna * kStavaka;
    state.counters["pages"] = stranica;
    state.counters["first_page_ms"] = prva;
}
BENCHMARK(BM_Rekapitulacija)->ArgName("customer")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The four sums per article as the store sums them.
std::map<int, std::array<double, 4>> GroupBy(GolaBaza& sql, bool kupac)
{
    const std::string upit =
        "SELECT s.Sifra, sum(s.Kolicina), sum(s.Nc * s.Kolicina), sum(s.Kolicina * (s.Nc + s.Marza - s.Rabat)), "
        "sum(s.Kolicina * (s.Marza - s.Rabat)) FROM IrnvSt s JOIN irnv g ON g.Godina = s.Godina AND g.Broj = s.Broj " +
        std::string(kupac ? "WHERE g.Partner = " + std::to_string(kKupac) + " " : "") + "GROUP BY s.Sifra";
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(sql.Db(), upit.c_str(), -1, &s, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(sql.Db()));
    std::map<int, std::array<double, 4>> zbrojevi;
    while (sqlite3_step(s) == SQLITE_ROW)
        zbrojevi[sqlite3_column_int(s, 0)] = {sqlite3_column_double(s, 1),
                                              sqlite3_column_double(s, 2),
                                              sqlite3_column_double(s, 3),
                                              sqlite3_column_double(s, 4)};
    sqlite3_finalize(s);
    return zbrojevi;
}

// The report's sums equal the store's, each to 1/10000.
bool IstiZbrojevi(const ProdajaPoArtiklima& prodaja, const std::map<int, std::array<double, 4>>& sql)
{
    if (prodaja.size() != sql.size()) return false;
    for (const auto& [artikl, z] : sql) {
        const auto it = prodaja.find(artikl);
        if (it == prodaja.end()) return false;
        const Currency nasi[4] = {it->second.kolicina, it->second.nabava, it->second.prodaja, it->second.marza};
        for (int i = 0; i < 4; ++i)
            if (nasi[i] != Currency::FromDouble(z[std::size_t(i)])) return false;
    }
    return true;
}

void BM_RekapitulacijaGroupBy(benchmark::State& state)
{
    const GodinaProdaje& g = Godina(kArtikala, kRacuna);
    const bool kupac = state.range(0) != 0;
    GolaBaza sql(g.godina.put + "/tables.sqlite", SQLITE_OPEN_READONLY);
    {
        Tfm2500506FakRepRekapart r(Rekapitulacija(kupac));
        r.qrReport.Prepare();
        if (!IstiZbrojevi(r.Prodaja(), GroupBy(sql, kupac))) {
            state.SkipWithError("the sums differ");
            return;
        }
    }
    std::size_t artikala = 0;
    for (auto _ : state) {
        const auto z = GroupBy(sql, kupac);
        artikala = z.size();
        benchmark::DoNotOptimize(z);
    }
    state.counters["articles"] = double(artikala);
}
BENCHMARK(BM_RekapitulacijaGroupBy)->ArgName("customer")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// The external list as the request window gives it by default.
void BM_Cjenik(benchmark::State& state)
{
    const int artikala = int(state.range(0));
    Godina(artikala, 0);
    KriterijiCjenika k;
    k.naslov = "Cjenik god. 2003";
    k.cjenikTekst = "0";
    k.cjenikNaziv = "Osnovni cjenik";
    k.datum = "28.12.2003";
    double prva = 0;
    int stranica = 0;
    for (auto _ : state) stranica = Pripremi<Tfm2500509FakRepCjenici>(k, prva);
    if (stranica < 0) state.SkipWithError("the report did not run");
    state.counters["articles"] = artikala;
    state.counters["pages"] = stranica;
    state.counters["first_page_ms"] = prva;
}
BENCHMARK(BM_Cjenik)->ArgName("articles")->Arg(2'000)->Arg(20'000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

}  // namespace kontaro
