// A day at the till: receipts of 8 scans each sold through the sale screen's
// own path (lines added or counted, amounts, payment in cash, every change
// written through), on an ART_RN.DB of 50,000 articles of which 300 sell,
// with 10 tariffs and 3 payment kinds, some returns and storno receipts;
// beside bare appends of the same heads and lines through platform/db.
// Reports the median and the 99th percentile of one scan and the day's total.
// The day is left in the folder named by BRISSA_SALE_DAY (when set) for the
// closing's tests.

#include "brissa/components/DataFolders.h"
#include "brissa/components/FormRegistry.h"
#include "brissa/components/OpenRegistry.h"
#include "brissa/components/PosFields.h"
#include "brissa/components/TableList.h"
#include "brissa/pos/CurrentUser.h"
#include "brissa/pos/Konfiguracija.h"
#include "brissa/pos/SaleScreen.h"
#include "brissa/pos/Schema.h"
#include "platform/base/FormatSettings.h"
#include "platform/base/ModalHook.h"
#include "platform/db/Table.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/testing/ScratchDir.h"
#include "platform/vcl/Application.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int Artikala = 50000, Prodajnih = 300, Skeniranja = 8;

class Da : public ModalAnswerer {
public:
    std::optional<ModalAnswer> Answer(const ModalQuestion&) override { return ModalAnswer{.result = 1}; }
};

std::string Sifra(int i) { return std::to_string(100000 + i); }

void PripremiPodatke(const std::string& folder)
{
    OcistiListu();
    InstallPosFields();
    PostaviBaze(folder + "/lokal", folder + "/global");
    InstalirajShemu();
    PripremiSesiju();
    OdrzavanjeLokal(PutanjaLokal, "", 0);
    OdrzavanjeGlobal(PutanjaGlobal, "", 0);
    TTable art;
    art.SetDatabaseName(PutanjaLokal);
    art.SetTableName("ART_RN");
    art.Open();
    for (int i = 1; i <= Artikala; ++i) {
        double cijena = 1 + (i % 997) * 0.37;
        art.AppendRecord({Variant(Sifra(i)), Variant("Artikl broj " + std::to_string(i)), Variant(), Variant(i),
                          Variant("kom"), Variant(std::to_string(3850000000000LL + i)), Variant(1 + i % 10),
                          Variant(cijena * 0.8), Variant(cijena * 0.2), Variant(cijena)});
    }
    TTable u;
    u.SetDatabaseName(PutanjaLokal);
    u.SetTableName("USERS");
    u.Open();
    u.Append();
    u.FieldByName("Sifra")->SetAsString("-1");
    u.FieldByName("UserName")->SetAsString("Ana Anić");
    u.Post();
    TTable p;
    p.SetDatabaseName(PutanjaGlobal);
    p.SetTableName("PLACANJE");
    p.Open();
    for (auto [s, o] : {std::pair{"01", "Gotovina"}, {"02", "Ček"}, {"03", "Kartica"}}) {
        p.Append();
        p.FieldByName("Sifra")->SetAsString(s);
        p.FieldByName("Opis")->SetAsString(o);
        p.Post();
    }
}

void Izvijesti(benchmark::State& state, std::vector<double>& ms, double ukupno)
{
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
    state.counters["p99_ms"] = ms.empty() ? 0 : ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["total_s"] = ukupno;
    state.counters["scans"] = static_cast<double>(ms.size());
}

// The day through the sale screen.
void SaleDay(benchmark::State& state)
{
    const int racuna = static_cast<int>(state.range(0));
    EnsureOffscreenApp();
    UseCroatianFormatSettings();
    Da da;
    SetModalAnswerer(&da);
    const char* keep = std::getenv("BRISSA_SALE_DAY");
    ScratchDir dir;
    std::string folder = keep ? keep : dir.Path();
    PripremiPodatke(folder);
    PostaviPocetnuKonfiguraciju();
    MultiUser = false;
    AutoNaplata = AutoPotvrda = AutoPrint = true;
    Prn1.clear();
    Prn2.clear();
    TrenutniKorisnik = PrijavljeniKorisnik = 1;
    DudeForm = CreateForm<TDudeForm>(Application);
    PrikaziFormu(DudeForm, nullptr);
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> koji(0, Prodajnih - 1);
    std::vector<double> ms;
    ms.reserve(static_cast<std::size_t>(racuna) * Skeniranja);
    for (auto _ : state) {
        auto pocetak = std::chrono::steady_clock::now();
        for (int r = 0; r < racuna; ++r) {
            for (int s = 0; s < Skeniranja; ++s) {
                UnesenaSifra = Sifra(1 + koji(rng) * (Artikala / Prodajnih));
                auto t0 = std::chrono::steady_clock::now();
                DudeForm->DodajPoSifri();
                ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            }
            if (r % 40 == 7) DudeForm->Povratnica();
            if (r % 90 == 11) DudeForm->Storniranje();
            DudeForm->IzvrsiNaplatu(DudeForm);
        }
        Izvijesti(state, ms,
                  std::chrono::duration<double>(std::chrono::steady_clock::now() - pocetak).count());
    }
    delete DudeForm;
    DudeForm = nullptr;
    OcistiRegistarFormi();
    ZatvoriBaze(false);
    UkloniRegistre();
    SetModalAnswerer(nullptr);
}
BENCHMARK(SaleDay)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond);

// The same heads and lines appended bare, one row at a time.
void BareAppends(benchmark::State& state)
{
    const int racuna = static_cast<int>(state.range(0));
    ScratchDir dir;
    OcistiListu();
    InstallPosFields();
    PostaviBaze(dir.File("lokal"), dir.File("global"));
    InstalirajShemu();
    PripremiSesiju();
    OdrzavanjeLokal(PutanjaLokal, "RN.DB", 0);
    OdrzavanjeLokal(PutanjaLokal, "RNS.DB", 0);
    TTable rn, rns;
    rn.SetDatabaseName(PutanjaLokal);
    rn.SetTableName("RN");
    rn.Open();
    rns.SetDatabaseName(PutanjaLokal);
    rns.SetTableName("RNS");
    rns.Open();
    std::vector<double> ms;
    ms.reserve(static_cast<std::size_t>(racuna) * Skeniranja);
    for (auto _ : state) {
        auto pocetak = std::chrono::steady_clock::now();
        for (int r = 1; r <= racuna; ++r) {
            rn.AppendRecord({Variant(r), Variant(), Variant(), Variant(1), Variant("I")});
            for (int s = 1; s <= Skeniranja; ++s) {
                auto t0 = std::chrono::steady_clock::now();
                rns.AppendRecord({Variant(r), Variant(s), Variant(1), Variant(s), Variant(1), Variant(8.0),
                                  Variant(10.0), Variant("Artikl"), Variant("Artikl broj"), Variant(1.0),
                                  Variant(10.0), Variant(10.0), Variant(2.0)});
                ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            }
        }
        Izvijesti(state, ms,
                  std::chrono::duration<double>(std::chrono::steady_clock::now() - pocetak).count());
    }
    ZatvoriBaze(false);
    UkloniRegistre();
}
BENCHMARK(BareAppends)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
