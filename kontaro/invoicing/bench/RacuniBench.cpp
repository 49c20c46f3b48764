// What a clerk waits for in the invoices: the save of item 300 of an invoice
// beside the save of item 1, and the invoice list over 100,000 invoices with
// 60,000 delivery notes (opening with its first screen, a screen down, a
// number typed into the search), beside bare SQLite doing the same reads.
//
//   build/kontaro/invoicing/kontaro_invoicing_bench --benchmark_filter=Racun
//
// For a profile of the list's screens, KONTARO_BENCH_KRUGOVA=2000 gives the
// screen-and-keystroke run that many timed rounds instead of five, so that its
// work outweighs building the 100,000 invoices:
//
//   KONTARO_BENCH_KRUGOVA=2000 perf record -g kontaro_invoicing_bench --benchmark_filter=RacunPopisEkran
#include "kontaro/common/testing/MjerniPodaci.h"
#include "kontaro/common/Transakcija.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/data/Instalacija.h"
#include "kontaro/data/Shema.h"
#include "kontaro/invoicing/_2500300RacuniVP.h"
#include "platform/base/FormatSettings.h"
#include "platform/db/Table.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Views.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace kontaro {

namespace {

// kRacuna is also the highest invoice number, where the bare SQLite run starts its last screen.
// The searched number 50000 must stay within it, or the list run reports an error.
constexpr int kRacuna = 100'000;
// Must not exceed kRacuna: the notes are written inside the invoice loop, so a larger value would
// add none.
constexpr int kOtpremnica = 60'000;
// Counts the articles in stock as well as the items. Item n sells article n, so a benchmark
// argument above this would name an article that does not exist.
constexpr int kStavaka = 300;

// A firm with 500 customers, one warehouse, list 0, 300 articles in stock; invoice 2003/1 with
// `stavaka` items and, for the list, `racuna` invoices of which `otpremnica` have a delivery note.
struct Firma {
    PrivremenaMapa skupne{"vri_sif.db",
                          "pop_sif.db",
                          "porPromet",
                          "prekid.db",
                          "partneri",
                          "korisnici",
                          "konta",
                          "_lockSkupne",
                          "sistem.DB",
                          "sound"};
    PrivremenaMapa firma{"roba", "cjeniciPop", "Cjenici", "jedinice", "prekidPar.db", "_lockSkupnePar"};
    PrivremenaMapa godina{"irnv",
                          "IrnvSt",
                          "_lockFakt",
                          "dnerob",
                          "stavrob",
                          "temrob",
                          "zalRob",
                          "dnegk",
                          "_lockRob",
                          "ira",
                          "_lockPorev",
                          "dnekup"};

    // The Put* paths are globals of the whole process, and building another data set repoints
    // them. Call this again before opening a window on a Firma that is not the last one built.
    void Postavi() const
    {
        PutSkupne = skupne.put;
        PutSistem = skupne.put;
        PutSkupnePar = firma.put;
        PutGodine = godina.put;
        TekucaGodina = "2003";
    }
    Firma(int stavaka, int racuna, int otpremnica)
    {
        EnsureOffscreenApp();
        UseCroatianFormatSettings();
        Postavi();
        TData d;
        OtvoriTablice({d.taPartneri, d.taPorPromet}, skupne.put);
        OtvoriTablice({d.taRoba, d.taCjeniciPop, d.taJedinice}, firma.put);
        OtvoriTablice({d.taIrnv, d.taIrnvSt, d.taDnerob, d.taZalrob}, godina.put);
        // Each directory is one tables.sqlite, so a transaction begun through one table also
        // covers the rows of its neighbours there. Hence three of them: ts for the shared tables,
        // tf for the firm's, tg for the year's.
        Transakcija ts(d.taPartneri);
        DodajRed(d.taPorPromet, {{"Sifra", Variant(1)}, {"Naziv", Variant("PDV 25")}, {"Stopa", Variant(25.0)}});
        for (int p = 1; p <= 500; ++p)
            DodajRed(d.taPartneri,
                     {{"Sifra", Variant(p)},
                      {"Naziv", Variant("Kupac " + std::to_string(p))},
                      {"Mjesto", Variant("Split")}});
        ts.Potvrdi();
        Transakcija tf(d.taRoba);
        DodajRed(d.taCjeniciPop, {{"Sifra", Variant(0)}, {"Naziv", Variant("Osnovni cjenik")}});
        DodajRed(d.taJedinice, {{"Sifra", Variant(1)}, {"Naziv", Variant("Skladište")}, {"Tip", Variant(2)}});
        for (int i = 1; i <= kStavaka; ++i)
            DodajRed(d.taRoba,
                     {{"Sifra", Variant(i)},
                      {"Naziv", Variant("Artikl " + std::to_string(i))},
                      {"Tip", Variant(1)},
                      {"Porez", Variant(1)}});
        tf.Potvrdi();
        Transakcija tg(d.taIrnv);
        for (int i = 1; i <= kStavaka; ++i)
            DodajRed(d.taZalrob,
                     {{"Skladiste", Variant(1)},
                      {"Sifra", Variant(i)},
                      {"Stanje", Variant(1000.0)},
                      {"Cijena", Variant(10.0)}});
        const TDateTime datum = EncodeDate(2003, 3, 1);
        // The remainders keep each row valid: dates run from 1 March to 25 December 2003 (299 days
        // on), customers from 1 to 500. Invoice 50000, for instance, gets customer 1 and 17
        // September (200 days on).
        for (int r = 1; r <= racuna; ++r) {
            DodajRed(d.taIrnv,
                     {{"Godina", Variant(2003)},
                      {"Broj", Variant(r)},
                      {"Datum", Variant(datum + r % 300)},
                      {"Dospjece", Variant(datum + r % 300)},
                      {"Partner", Variant(1 + r % 500)},
                      {"Skladiste", Variant(1)},
                      {"Cjenik", Variant(0)},
                      {"TipIrnv", Variant(2)},
                      {"Tip_ira", Variant(1)},
                      {"Tip_ira_unos", Variant(1)}});
            // The notes go to the lowest numbers. With 60,000 of 100,000, the last screens of the
            // list show invoices without a note, while invoice 50000, which the search finds, has
            // one.
            if (r <= otpremnica)
                DodajRed(d.taDnerob,
                         {{"Knjizenje", Variant(r)},
                          {"Dokument", Variant(11)},
                          {"Godina", Variant(2003)},
                          {"Broj", Variant(r)},
                          {"Datum", Variant(datum + r % 300)},
                          {"Skladiste", Variant(1)},
                          {"GodRn", Variant(2003)},
                          {"BrojRn", Variant(r)}});
        }
        // Stops one short of `stavaka`, leaving the last number to the timed save: 300 writes
        // items 1 to 299, and 1 writes none.
        for (int i = 1; i < stavaka; ++i)
            DodajRed(d.taIrnvSt,
                     {{"Godina", Variant(2003)},
                      {"Broj", Variant(1)},
                      {"Redbr", Variant(i)},
                      {"Sifra", Variant(i)},
                      {"Kolicina", Variant(1.0)},
                      {"Nc", Variant(10.0)},
                      {"Marza", Variant(2.0)},
                      {"PorezTb", Variant(1)},
                      {"PorezStopa", Variant(25.0)}});
        tg.Potvrdi();
    }
};

// Returns only after the views are refreshed and the pending events handled, so a timed opening
// includes that work. A missing form and one of another class both end in the exception, as the
// cast gives null for either.
Tfm2500300RacuniVP* Otvori()
{
    Pozovi2500300RacuniVP("meni");
    auto* f = dynamic_cast<Tfm2500300RacuniVP*>(FormaKlase("Tfm2500300RacuniVP"));
    if (!f) throw std::runtime_error("the invoice window did not open");
    vcl::views::RefreshAll();
    ProcessPendingEvents();
    return f;
}

// Drops an unfinished edit before the form goes, the item first and then its head. The pointer is
// dead afterwards.
void Zatvori(Tfm2500300RacuniVP* f)
{
    for (TTable* t : {f->Stavka(), f->Glava()})
        if (t->State() == dsEdit || t->State() == dsInsert) t->Cancel();
    delete f;
    ProcessPendingEvents();
}

// Saves item `n` of invoice 2003/1 (n - 1 items before it) through the window, then removes it (untimed).
void BM_RacunSpremanjeStavke(benchmark::State& state)
{
    const int n = int(state.range(0));
    // Must come before Otvori, since the window finds its tables through the paths set here. Being
    // local, it also outlives the window, which Zatvori deletes at the end.
    Firma firma(n, 1, 0);
    Tfm2500300RacuniVP* f = Otvori();
    f->Glave()->First();
    f->bbIzmjenaClick(nullptr);
    f->bbSpremiGlavuClick(nullptr);
    // After SkipWithError the loop below runs no round, so control still reaches Zatvori.
    if (f->Mod() != Tfm2500300RacuniVP::kPregledStavaka && f->Mod() != Tfm2500300RacuniVP::kUnosStavke)
        state.SkipWithError("the head did not open its items");
    for (auto _ : state) {
        // A successful save leaves the window in kPregledStavaka, so from the second round on this
        // click is needed and its time counts.
        if (f->Mod() != Tfm2500300RacuniVP::kUnosStavke) f->bbUnosStavkeClick(nullptr);
        f->deSifra->SetText(std::to_string(n));
        f->Stavka()->FieldByName("Kolicina")->SetAsFloat(2);
        f->Stavka()->FieldByName("Nc")->SetAsFloat(10);  // the manual stock method: the clerk types them
        f->Stavka()->FieldByName("Marza")->SetAsFloat(2.5);
        f->PreracunajCijene();
        f->bbSpremiStavkeClick(nullptr);
        state.PauseTiming();
        // The return to kPregledStavaka is the sign that the save went through. Otherwise the loop
        // must be left by hand, because SkipWithError does not end a round already running.
        if (f->Mod() != Tfm2500300RacuniVP::kPregledStavaka) {
            state.SkipWithError("the item was not saved");
            break;
        }
        // Takes the saved item off again, so all 20 rounds save into an invoice of n - 1 items
        // instead of a growing one.
        f->Stavka()->Last();
        f->Stavka()->Delete();
        state.ResumeTiming();
    }
    state.counters["items"] = n;
    Zatvori(f);
}
BENCHMARK(BM_RacunSpremanjeStavke)->Arg(1)->Arg(kStavaka)->Unit(benchmark::kMillisecond)->Iterations(20);

// The timed rounds of a list run: `zadano`, or KONTARO_BENCH_KRUGOVA where it is set.
int Krugova(int zadano)
{
    // Unset, zero, negative and non-numeric values all fall back to `zadano`, since atoi gives 0
    // for text such as "abc". The value is read while the benchmarks are being registered, so it
    // must be in the environment before the program starts.
    const char* k = std::getenv("KONTARO_BENCH_KRUGOVA");
    const int n = k ? std::atoi(k) : 0;
    return n > 0 ? n : zadano;
}

Firma& Popis()
{
    // Built on the first call and shared by the three list benchmarks, which must therefore leave
    // its rows unchanged. Postavi is repeated each time because the item benchmark points the
    // paths at its own Firma.
    static Firma f(1, kRacuna, kOtpremnica);
    f.Postavi();
    return f;
}

void BM_RacunPopisOtvaranje(benchmark::State& state)
{
    Popis();
    for (auto _ : state) {
        Tfm2500300RacuniVP* f = Otvori();
        // Only the opening is measured; closing the window falls in the pause.
        state.PauseTiming();
        Zatvori(f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RacunPopisOtvaranje)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RacunPopisEkranITipka(benchmark::State& state)
{
    Popis();
    Tfm2500300RacuniVP* f = Otvori();
    int broj = 0;
    for (auto _ : state) {
        // From invoice 100000 this lands on 99975, the same place where the bare SQLite run begins
        // its second screen.
        f->Glave()->MoveBy(-25);  // a screen up from the last invoice
        vcl::views::RefreshAll();
        ProcessPendingEvents();
        f->edTrazi->SetText("50000");  // a number typed into the search
        // Called directly, so each round searches even if the box already holds the same text from
        // the round before.
        f->edTraziChange(nullptr);
        vcl::views::RefreshAll();
        ProcessPendingEvents();
        broj = int(f->Glave()->FieldByName("Broj")->AsInteger());
        // Puts the next round back at its starting point. This move is timed too.
        f->Glave()->Last();
    }
    if (broj != 50000) state.SkipWithError("the search did not find invoice 50000");
    state.counters["invoices"] = f->Glave()->RecordCount();
    Zatvori(f);
}
BENCHMARK(BM_RacunPopisEkranITipka)->Unit(benchmark::kMillisecond)->Iterations(Krugova(5));

// Bare SQLite: the last screen of 25 invoices with their customer, warehouse and delivery notes in
// force, a screen up, and the invoice found by its number.
void BM_RacunPopisSqlite(benchmark::State& state)
{
    const Firma& p = Popis();
    sqlite3* db = nullptr;
    sqlite3_open((p.godina.put + "/tables.sqlite").c_str(), &db);
    // The customers and warehouses lie in database files of their own. They must be attached
    // before the query is prepared, because it names them as s.partneri and f.jedinice.
    sqlite3_exec(db, ("ATTACH '" + p.skupne.put + "/tables.sqlite' AS s").c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(db, ("ATTACH '" + p.firma.put + "/tables.sqlite' AS f").c_str(), nullptr, nullptr, nullptr);
    // The row comparison with descending order reads backwards from a given number: 50000 yields
    // 50000 down to 49976. The left joins keep an invoice whose customer or warehouse is missing,
    // and NOT EXISTS leaves out a note that another row cancels through KnjStornirano.
    const char* ekran =
        "SELECT i.Godina, i.Broj, i.Datum, p.Naziv, p.Mjesto, j.Naziv, "
        "(SELECT group_concat(d.Godina || '/' || d.Broj || ' od ' || d.Datum, ' ') FROM dnerob d "
        "  WHERE d.GodRn = i.Godina AND d.BrojRn = i.Broj AND d.Dokument = 11 "
        "  AND NOT EXISTS (SELECT 1 FROM dnerob s WHERE s.KnjStornirano = d.Knjizenje)) "
        "FROM irnv i LEFT JOIN s.partneri p ON p.Sifra = i.Partner LEFT JOIN f.jedinice j ON j.Sifra = i.Skladiste "
        "WHERE (i.Godina, i.Broj) <= (2003, ?) ORDER BY i.Godina DESC, i.Broj DESC LIMIT 25";
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, ekran, -1, &s, nullptr) != SQLITE_OK) {
        // The message belongs to the connection, so it is taken before the close. A failed prepare
        // leaves no statement to finalize.
        state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return;
    }
    int redova = 0;
    for (auto _ : state) {
        redova = 0;
        // Three screens of 25 make 75 rows a round: from 100000, from 99975 and from 50000.
        for (int vrh : {kRacuna, kRacuna - 25, 50000}) {
            // A statement that has been stepped must be reset before it takes a new value, or
            // SQLite refuses the binding.
            sqlite3_reset(s);
            sqlite3_bind_int(s, 1, vrh);
            while (sqlite3_step(s) == SQLITE_ROW) {
                // Fetching each column as text makes SQLite produce the value, as a grid would
                // need it, and DoNotOptimize keeps the reads from being dropped.
                for (int c = 0; c < 7; ++c) benchmark::DoNotOptimize(sqlite3_column_text(s, c));
                ++redova;
            }
        }
    }
    state.counters["rows"] = redova;
    // Finalized first, because sqlite3_close refuses a connection that still has a statement.
    sqlite3_finalize(s);
    sqlite3_close(db);
}
BENCHMARK(BM_RacunPopisSqlite)->Unit(benchmark::kMillisecond)->Iterations(Krugova(5));

}  // namespace

}  // namespace kontaro
