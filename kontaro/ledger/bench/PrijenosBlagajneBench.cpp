// A cash journal of 50,000 items (300 accounts, 3 units) carried into the
// ledger: the groups alone (StavkePrijenosa) and the whole transfer with its
// posting written, beside one SQL GROUP BY (Konto, Jedinica) over the same
// store file. The groups' sums of both must be the same.
//
//   build/kontaro/ledger/kontaro_ledger_bench --benchmark_filter=Blagajn
#include "kontaro/data/Instalacija.h"
#include "kontaro/data/Shema.h"
#include "kontaro/data/_0010000FuncPodaci.h"
#include "kontaro/ledger/IzvjestajiBlagajne.h"
#include "kontaro/ledger/PrijenosBlagajne.h"
#include "platform/base/FormatSettings.h"
#include "platform/testing/OffscreenApp.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

namespace kontaro {

namespace {

constexpr int kStavki = 50000;

std::string NoviDirektorij(const char* ime)
{
    std::string predlozak =
        (std::filesystem::temp_directory_path() / (std::string("blagajna-") + ime + "-XXXXXX")).string();
    if (!mkdtemp(predlozak.data())) throw std::runtime_error("mkdtemp");
    return predlozak;
}

// Two directories stand for an installation: the shared tables in skupne, the year's journals and
// ledger in godina. The destructor removes both at the end of the program.
struct Podaci {
    std::string skupne = NoviDirektorij("skupne"), godina = NoviDirektorij("godina");

    Podaci()
    {
        // These settings are not members, so they outlast the constructor and hold for every later
        // benchmark in the process. They point to directories that live as long as this object.
        TekucaGodina = "2024";
        TekuciPartner = "1";
        for (const char* t : {"vri_sif.db", "konta", "partneri", "sistem.DB", "jedinice"})
            KreirajTablicu(skupne, *OpisPoTablici(t));
        for (const char* t : {"dneblag", "blag", "dnegk", "stavgk"}) KreirajTablicu(godina, *OpisPoTablici(t));
        PutSkupne = PutSistem = PutSkupnePar = skupne;
        PutGodine = godina;
        TData d;
        OtvoriTablice({d.taVri_sif, d.taKonta}, skupne);
        // Code 3 here is the Sifblag of the items below, and account 1020 is the one passed to
        // StavkePrijenosa and left out again in IzStavki. The three places must change together.
        d.taVri_sif->Append();
        d.taVri_sif->FieldByName("Sifrarnik")->SetAsString("dokum_gk");
        d.taVri_sif->FieldByName("Sifra")->SetAsInteger(3);
        d.taVri_sif->FieldByName("Konto")->SetAsString("1020");
        d.taVri_sif->Post();
        // The cash account itself has to be in the chart; the accounts 4000 to 4299 used by the
        // items are not entered.
        d.taKonta->Append();
        d.taKonta->FieldByName("Konto")->SetAsString("1020");
        d.taKonta->FieldByName("Sintetika_analitika")->SetAsString("A");
        d.taKonta->Post();

        OtvoriTablicu(d.taDneblag, godina);
        auto store = d.taDneblag->GetStore();
        store->StartTransaction();
        // A fixed seed again, so the journal is the same on every run. The draws are taken in the
        // order side, amount, account, unit; changing that order changes all the data.
        unsigned x = 4711;
        const auto slucajno = [&x](unsigned n) {
            x = x * 1103515245u + 12345u;
            return (x >> 8) % n;
        };
        for (int i = 0; i < kStavki; ++i) {
            const bool primitak = slucajno(2) == 0;
            const double iznos = double(1 + slucajno(100000)) / 100;
            TTable* t = d.taDneblag;
            t->Append();
            t->FieldByName("Sifblag")->SetAsInteger(3);
            t->FieldByName("Brdnev")->SetAsInteger(1);
            // The item number runs from 1 to 50,000 and so is unique within the one journal,
            // Sifblag 3 and Brdnev 1.
            t->FieldByName("Redbr")->SetAsInteger(i + 1);
            t->FieldByName("Dokument")->SetAsInteger(primitak ? 1 : 2);
            t->FieldByName("Broj")->SetAsInteger(i + 1);
            // The codes 4000 to 4299 never meet 1020, so leaving out the cash account in IzStavki
            // cannot drop a group of the journal.
            t->FieldByName("Konto")->SetAsString(std::to_string(4000 + slucajno(300)));
            t->FieldByName("Primitak")->SetAsFloat(primitak ? iznos : 0);
            t->FieldByName("Izdatak")->SetAsFloat(primitak ? 0 : iznos);
            // Units are 1 to 3 and never 0, so the 0 that IzStavki uses for an item without a unit
            // cannot fall together with a real one. With 300 accounts this gives at most 900
            // groups.
            t->FieldByName("Jedinica")->SetAsInteger(int(1 + slucajno(3)));
            t->Post();
        }
        store->Commit();
    }
    ~Podaci()
    {
        for (const std::string& m : {skupne, godina}) std::filesystem::remove_all(m);
    }
};

// Built on the first call and kept until the program ends; whichever benchmark comes first fills
// the tables before its timed loop.
Podaci& Dohvati()
{
    static Podaci podaci;
    return podaci;
}

using Grupe = std::map<std::pair<std::string, int>, std::pair<Currency, Currency>>;

// The groups' sums of the posting's counter-account items.
Grupe IzStavki(const std::vector<StavkaKnjizenja>& stavke)
{
    Grupe g;
    for (const StavkaKnjizenja& s : stavke) {
        // The items on the cash account are the other side of the same amounts and have no
        // counterpart in the SQL groups.
        if (s.konto == "1020") continue;
        // A key met for the first time starts from zero sums, and further items with the same
        // account and unit add to them.
        auto& zbroj = g[{s.konto, s.jedinica.value_or(0)}];
        // A receipt stands on the credit side of its counter-account: 12.50 received on account
        // 4007, unit 2, arrives here as potrazuje and must equal the SQL sum of Primitak for that
        // pair.
        zbroj.first += s.potrazuje;  // receipts
        zbroj.second += s.duguje;    // payments
    }
    return g;
}

Grupe SqlGroupBy(sqlite3* db)
{
    sqlite3_stmt* s = nullptr;
    // Each row is rounded to ten-thousandths before it is added, so the integer sums are exact.
    // The 3 and the 1 in the condition are the journal that Podaci fills.
    sqlite3_prepare_v2(db,
                       "SELECT Konto, Jedinica, SUM(CAST(ROUND(Primitak * 10000) AS INTEGER)), "
                       "SUM(CAST(ROUND(Izdatak * 10000) AS INTEGER)) FROM dneblag WHERE Sifblag = 3 AND Brdnev = 1 "
                       "GROUP BY Konto, Jedinica",
                       -1,
                       &s,
                       nullptr);
    Grupe g;
    // The map orders the groups by key, so the query needs no ORDER BY. A NULL unit would be read
    // as 0, the same value IzStavki gives to a missing one.
    while (sqlite3_step(s) == SQLITE_ROW)
        g[{reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), sqlite3_column_int(s, 1)}] = {
            Currency::FromRaw(sqlite3_column_int64(s, 2)), Currency::FromRaw(sqlite3_column_int64(s, 3))};
    sqlite3_finalize(s);
    return g;
}

// Opens the file in which the tables of the year directory are stored, read-only, so the
// comparison cannot change them. The caller closes the connection.
sqlite3* OtvoriSql(const Podaci& p)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((p.godina + "/tables.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("sqlite3_open");
    return db;
}

// The groups of the journal read in their index order.
void BM_BlagajnaGrupe(benchmark::State& state)
{
    Podaci& p = Dohvati();
    TData d;
    OtvoriTablicu(d.taDneblag, p.godina);
    std::vector<StavkaKnjizenja> stavke;
    for (auto _ : state) {
        stavke = StavkePrijenosa(d.taDneblag, 3, 1, "1020");
        benchmark::DoNotOptimize(stavke.data());
    }
    sqlite3* db = OtvoriSql(p);
    // The maps must agree in their keys and in both exact sums; a missing or an extra group counts
    // as a difference too.
    if (IzStavki(stavke) != SqlGroupBy(db)) state.SkipWithError("the groups differ from the GROUP BY");
    sqlite3_close(db);
    state.counters["stavke_knjizenja"] = double(stavke.size());
}
BENCHMARK(BM_BlagajnaGrupe)->Unit(benchmark::kMillisecond);

// The whole transfer: checks, groups and the posting written (removed again between runs).
void BM_BlagajnaPrijenos(benchmark::State& state)
{
    Podaci& p = Dohvati();
    TData d;
    // PrenesiDnevnik takes the whole TData, so the tables of both directories are opened in the
    // same object.
    OtvoriTablice({d.taDneblag, d.taDneGk, d.taStavGk}, p.godina);
    OtvoriTablice({d.taVri_sif, d.taKonta}, p.skupne);
    for (auto _ : state) {
        if (PrenesiDnevnik(d, 3, 1, 45350, "Blagajna") != IshodPrijenosa::prenesen)
            state.SkipWithError("not transferred");
        // Emptying the ledger is preparation for the next pass and must not be measured, the
        // commit included.
        state.PauseTiming();
        auto store = d.taStavGk->GetStore();
        store->StartTransaction();
        // Both ledger tables are emptied, so every pass carries the same journal into an empty
        // ledger. Without this the ledger would grow from pass to pass.
        for (TTable* t : {d.taStavGk, d.taDneGk}) {
            t->Refresh();
            t->First();
            while (!t->IsEmpty()) t->Delete();
        }
        store->Commit();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BlagajnaPrijenos)->Unit(benchmark::kMillisecond);

// One SQL GROUP BY (Konto, Jedinica) over the same store file.
void BM_BlagajnaSqlGroupBy(benchmark::State& state)
{
    Podaci& p = Dohvati();
    // Opened once before the loop, but SqlGroupBy prepares its statement on each call, so that
    // cost is measured.
    sqlite3* db = OtvoriSql(p);
    Grupe g;
    for (auto _ : state) {
        g = SqlGroupBy(db);
        benchmark::DoNotOptimize(g.size());
    }
    sqlite3_close(db);
    state.counters["grupe"] = double(g.size());
}
BENCHMARK(BM_BlagajnaSqlGroupBy)->Unit(benchmark::kMillisecond);

// The cash journal report of the 50,000 items, prepared into pages as the preview does.
void BM_BlagajnaIzvjestajDnevnika(benchmark::State& state)
{
    EnsureOffscreenApp();
    UseCroatianFormatSettings();
    // Called for its effect alone: it fills the tables and sets the paths before the report is
    // made.
    Dohvati();
    using Sat = std::chrono::steady_clock;
    const auto ms = [](Sat::time_point od) {
        return std::chrono::duration<double, std::milli>(Sat::now() - od).count();
    };
    // prva stays 0 if page 1 is never reported.
    double prva = 0, sve = 0;
    int stranica = 0;
    for (auto _ : state) {
        UvjetiBlagajne u;
        u.naslov = "Blagajnički dnevnik god. 2024";
        u.sifblag = 3;
        u.brdnev = 1;
        Tfm2300301BlagRepDnevnik r(u);
        // The clock starts after the report object is built. Its construction therefore counts in
        // the benchmark's own time but not in the two page times.
        const auto pocetak = Sat::now();
        // The handler must be set before Preview is called. It registers for the pages as they
        // become available and notes the time of page 1 alone; pocetak is copied into the inner
        // callback, while prva is written through a reference.
        r.qrReport.OnPreview = [&](report::TQuickRep&, std::shared_ptr<report::TPreparedPages> stranice) {
            stranice->OnPageAvailable([&, pocetak](int broj) {
                if (broj == 1) prva = ms(pocetak);
            });
        };
        r.qrReport.Preview();
        // Taken when Preview has returned, and the page count is read from the same finished run.
        sve = ms(pocetak);
        stranica = r.qrReport.QRPrinter()->PageCount();
    }
    state.counters["first_page_ms"] = prva;
    state.counters["all_pages_ms"] = sve;
    state.counters["pages"] = stranica;
}
// One iteration only, so the counters describe that single run and not the last of several.
BENCHMARK(BM_BlagajnaIzvjestajDnevnika)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

}  // namespace kontaro
