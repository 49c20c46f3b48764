// The long runs of the ledgers' windows over large years, each beside bare
// SQLite doing the same work on the same rows:
// - the transfer of a voucher of 50,000 lines over 2,000 accounts x 5 units
//   to the general-ledger journal, beside one INSERT ... SELECT ... GROUP BY;
// - the opening-balance carry-over of 100,000 documents and 80,000
//   matchings, 20 % of the documents open at the end of chains of links up to
//   10 deep (time of each pass, walks of pass 2), beside a recursive query
//   giving the same set of documents, and beside bare SQLite writing that set
//   into the current year's tables;
// - "Promet dnevnika" over 200,000 documents, beside one SQL sum.
// The results must be equal, or the benchmark reports an error.
//
//   build/kontaro/subledgers/kontaro_subledgers_bench --benchmark_filter='Prijenos|Pocetno|Promet|Sql'
#include "kontaro/common/testing/MjerniPodaci.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/data/Instalacija.h"
#include "kontaro/data/Shema.h"
#include "kontaro/subledgers/PrijenosPocetnogStanja.h"
#include "kontaro/subledgers/PrijenosTemeljnice.h"
#include "kontaro/subledgers/PrometSaldakonti.h"
#include "platform/base/FormatSettings.h"
#include "platform/testing/OffscreenApp.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace kontaro {

namespace {

// The sizes give 2,000 x 5 = 10,000 pairs of account and unit, with five of the 50,000 lines on
// each pair. A pair comes back after 10,000 lines, an even number, so its lines are all debits or
// all credits and a transfer comes to 10,000 written lines.
constexpr int kLinija = 50'000, kKonta = 2'000, kJedinica = 5;
// 20,000 chains with lengths going round from 1 to 9 give 99,993 documents: 2,222 full rounds of
// 45, then a chain of 1 and a chain of 2.
constexpr int kDokumenata = 100'000, kLanaca = 20'000;
constexpr int kDnevnik = 200'000;

// The fixture constructors call this before they create a TData. A process that runs all three
// groups of benchmarks calls it three times, so both calls have to bear repetition.
void Pripremi()
{
    EnsureOffscreenApp();
    UseCroatianFormatSettings();
}

// ---- the transfer ----

// Line i: account 1000 + i % 2000, unit 1 + i / 2000 % 5; debits and credits of equal totals.
double IznosLinije(int i)
{
    return 10.0 + i % 97 + double(i % 10) / 100;
}

// The same voucher held twice, in the ledger's tables in a temporary folder and in an in-memory
// SQLite database. One loop fills both from the same values; a change to one side that affects the
// grouping has to be made on the other too, or the line counts stop agreeing.
struct Temeljnica {
    PrivremenaMapa godina{"temkup", "dnegk", "stavgk"};
    GolaBaza gola{":memory:"};
    Temeljnica()
    {
        Pripremi();
        TData d;
        OtvoriTablice({d.taTemKup}, godina.put);
        auto store = d.taTemKup->GetStore();
        store->StartTransaction();
        // The trailing BEGIN keeps the 50,000 INSERTs in one transaction, which the COMMIT after
        // the loop closes. Without it SQLite would commit after each statement.
        gola.Izvrsi(
            "CREATE TABLE temkup(DokumTem, BrojTemeljnice, Knjizenje, Redbr, Konto, Duguje, Potrazuje, Jedinica);"
            "CREATE TABLE stavgk(Konto, Jedinica, Duguje, Potrazuje); BEGIN");
        for (int i = 0; i < kLinija; ++i) {
            const std::string konto = std::to_string(1000 + i % kKonta);
            const int jedinica = 1 + i / kKonta % kJedinica;
            // pairs of lines: a debit and the same amount as a credit on another account
            const double iznos = IznosLinije(i / 2);
            // The account number has the same parity as i, so even accounts carry the debits and
            // odd accounts the credits.
            const bool duguje = i % 2 == 0;
            d.taTemKup->Append();
            d.taTemKup->FieldByName("DokumTem")->SetAsInteger(51);
            d.taTemKup->FieldByName("BrojTemeljnice")->SetAsInteger(1);
            d.taTemKup->FieldByName("Knjizenje")->SetAsInteger(1 + i / 10);
            d.taTemKup->FieldByName("Redbr")->SetAsInteger(1 + i % 10);
            d.taTemKup->FieldByName("Konto")->SetAsString(konto);
            // One side is filled for each line. The bare copy writes NULL on the other side, and
            // the later check tells debits from credits by that NULL.
            d.taTemKup->FieldByName(duguje ? "Duguje" : "Potrazuje")->SetAsFloat(iznos);
            d.taTemKup->FieldByName("Jedinica")->SetAsInteger(jedinica);
            d.taTemKup->Post();
            gola.Izvrsi("INSERT INTO temkup VALUES(51, 1, " + std::to_string(1 + i / 10) + ", " +
                        std::to_string(1 + i % 10) + ", '" + konto + "', " + (duguje ? std::to_string(iznos) : "NULL") +
                        ", " + (duguje ? "NULL" : std::to_string(iznos)) + ", " + std::to_string(jedinica) + ")");
        }
        store->Commit();
        // The index is built once over the finished rows instead of being updated by each INSERT.
        // Its first two columns serve the WHERE and the next two the GROUP BY, so SQLite can read
        // the groups in order without sorting.
        gola.Izvrsi("COMMIT; CREATE INDEX t ON temkup(DokumTem, BrojTemeljnice, Konto, Jedinica)");
    }
};

// Built at the first call and shared by both transfer benchmarks. They call it before their loops,
// so filling the tables is not timed.
Temeljnica& Temeljnice()
{
    static Temeljnica t;
    return t;
}

void BM_PrijenosTemeljnice(benchmark::State& state)
{
    Temeljnica& t = Temeljnice();
    // Two sets of table objects over the same folder: the journal is read through one and written
    // through the other, so each keeps its own position.
    TData citanje, pisanje;
    OtvoriTablice({citanje.taTemKup, citanje.taDneGk, pisanje.taDneGk, pisanje.taStavGk}, t.godina.put);
    int linija = 0;
    for (auto _ : state) {
        const IshodPrijenosa ishod = PrenesiTemeljnicu(citanje.taTemKup,
                                                       citanje.taDneGk,
                                                       pisanje.taDneGk,
                                                       pisanje.taStavGk,
                                                       {51, 2003, 1, EncodeDate(2003, 3, 1), "Prijenos"},
                                                       &linija);
        if (ishod != IshodPrijenosa::Prenesena) state.SkipWithError("the voucher was not transferred");
        state.PauseTiming();
        // The next iteration has to find an empty journal, or it would meet the voucher already
        // transferred. The emptying stands between PauseTiming and ResumeTiming and is left out of
        // the result.
        pisanje.taDneGk->EmptyTable();
        pisanje.taStavGk->EmptyTable();
        state.ResumeTiming();
    }
    // Counts the groups the transfer should have written, with debits and credits of a pair kept
    // apart. For this voucher that is 10,000, and the line count of the last run is held against
    // it.
    const double grupa = t.gola.Broj("SELECT count(*) FROM (SELECT 1 FROM temkup GROUP BY Konto, Jedinica, "
                                     "Duguje IS NOT NULL)");
    if (linija != int(grupa)) state.SkipWithError("the lines differ from the GROUP BY");
    state.counters["lines_written"] = linija;
    state.counters["voucher_lines"] = kLinija;
}
BENCHMARK(BM_PrijenosTemeljnice)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SqlPrijenosGroupBy(benchmark::State& state)
{
    Temeljnica& t = Temeljnice();
    double linija = 0;
    for (auto _ : state) {
        // Two statements, one for each side. A pair that has only credits gives sum(Duguje) =
        // NULL, and NULL <> 0 is not true, so HAVING drops it from the debit half; the credit half
        // works the same way. Each half writes 5,000 lines.
        t.gola.Izvrsi("INSERT INTO stavgk SELECT Konto, Jedinica, round(sum(Duguje), 4), NULL FROM temkup "
                      "WHERE DokumTem = 51 AND BrojTemeljnice = 1 GROUP BY Konto, Jedinica HAVING sum(Duguje) <> 0;"
                      "INSERT INTO stavgk SELECT Konto, Jedinica, NULL, round(sum(Potrazuje), 4) FROM temkup "
                      "WHERE DokumTem = 51 AND BrojTemeljnice = 1 GROUP BY Konto, Jedinica HAVING sum(Potrazuje) <> 0");
        state.PauseTiming();
        // The count has to come before the DELETE, which empties the table for the next iteration.
        linija = t.gola.Broj("SELECT count(*) FROM stavgk");
        t.gola.Izvrsi("DELETE FROM stavgk");
        state.ResumeTiming();
    }
    state.counters["lines_written"] = linija;
}
BENCHMARK(BM_SqlPrijenosGroupBy)->Unit(benchmark::kMillisecond)->Iterations(5);

// ---- the carry-over ----

// Chains of 1 to 9 documents (invoice, payment, invoice, ...), each linked to
// the next by a matching of 50,00; every document is of 100,00 but a chain's
// first one of 50,00, so only each chain's last document is open.
struct StaraGodina {
    // The carry-over reads from the first folder and writes to the second. The benchmarks that
    // write to the second one empty its documents and matchings after each iteration, so they can
    // run in any order.
    PrivremenaMapa stara{"dnekup", "zatkup", "_lockKup"};
    PrivremenaMapa nova{"dnekup", "zatkup", "_lockKup"};
    int dokumenata = 0, zatvaranja = 0;
    StaraGodina()
    {
        Pripremi();
        TData d;
        OtvoriTablice({d.taDneKup, d.taZatKup}, stara.put);
        auto store = d.taDneKup->GetStore();
        store->StartTransaction();
        int knjizenje = 0;
        for (int lanac = 0; lanac < kLanaca; ++lanac) {
            const int duljina = 1 + lanac % 9;
            for (int i = 0; i < duljina; ++i) {
                const bool racun = i % 2 == 0;
                d.taDneKup->Append();
                // The number runs on across the chains without gaps, so neighbours in a chain have
                // neighbouring numbers. The matching below relies on this when it takes knjizenje
                // - 1 as the document before.
                d.taDneKup->FieldByName("Knjizenje")->SetAsInteger(++knjizenje);
                d.taDneKup->FieldByName("Dokument")->SetAsInteger(racun ? 1 : 3);
                d.taDneKup->FieldByName("Godina")->SetAsInteger(2002);
                d.taDneKup->FieldByName("Broj")->SetAsInteger(knjizenje);
                d.taDneKup->FieldByName("Datum")->SetAsDateTime(EncodeDate(2002, 1 + knjizenje % 12, 1));
                // The partner depends on the chain and not on the document, so a chain stays
                // within one partner. Each of the 500 partners gets 40 chains.
                d.taDneKup->FieldByName("Partner")->SetAsInteger(1 + lanac % 500);
                // In a chain of three the amounts are 50, 100 and 100 with two matchings of 50:
                // the first two documents come to zero and the third keeps 50 open. A chain of one
                // has no matching and is open with its full 100.
                d.taDneKup->FieldByName("Iznos")->SetAsFloat(i == 0 && duljina > 1 ? 50.0 : 100.0);
                d.taDneKup->FieldByName("DokumTem")->SetAsInteger(racun ? 51 : 52);
                d.taDneKup->FieldByName("BrojTemeljnice")->SetAsInteger(1);
                d.taDneKup->Post();
                ++dokumenata;
                // The first document of a chain has nothing before it, so there is one matching
                // fewer than documents in each chain: 99,993 - 20,000 = 79,993.
                if (i == 0) continue;
                // the matching of this document with the one before it
                const int rn = racun ? knjizenje : knjizenje - 1, pl = racun ? knjizenje - 1 : knjizenje;
                d.taZatKup->Append();
                // The third chain holds documents 4, 5 and 6, with 5 as the payment. Its matchings
                // are (rn 4, pl 5) and (rn 6, pl 5), so the payment links the two invoices.
                d.taZatKup->FieldByName("KnjizenjeRn")->SetAsInteger(rn);
                d.taZatKup->FieldByName("DokumentRn")->SetAsInteger(1);
                d.taZatKup->FieldByName("GodinaRn")->SetAsInteger(2002);
                // Broj was set equal to Knjizenje above, so the same value serves as the number of
                // the document here and in BrojPl.
                d.taZatKup->FieldByName("BrojRn")->SetAsInteger(rn);
                d.taZatKup->FieldByName("KnjizenjePl")->SetAsInteger(pl);
                d.taZatKup->FieldByName("DokumentPl")->SetAsInteger(3);
                d.taZatKup->FieldByName("GodinaPl")->SetAsInteger(2002);
                d.taZatKup->FieldByName("BrojPl")->SetAsInteger(pl);
                d.taZatKup->FieldByName("Iznos")->SetAsFloat(50);
                d.taZatKup->Post();
                ++zatvaranja;
            }
        }
        store->Commit();
    }
};

// The carry-over and both of its SQL counterparts share this one fixture. The first of them to run
// builds it, before its timed loop.
StaraGodina& Stara()
{
    static StaraGodina g;
    return g;
}

void BM_PocetnoStanjeSaldakonti(benchmark::State& state)
{
    StaraGodina& g = Stara();
    IshodPrijenosaStanja ishod;
    using Sat = std::chrono::steady_clock;
    // Milliseconds for each pass, indexed by the pass number 1 to 3 and summed over the
    // iterations. Slot 0 is not reported.
    double prolaz[4] = {};
    for (auto _ : state) {
        Sat::time_point pocetak = Sat::now();
        int tekuci = 0;
        TijekPrijenosa tijek;
        // Called as a pass begins, it closes the time of the pass before and starts the clock for
        // the new one. Repeated calls with the same number add to the same slot. The number must
        // stay below 4, the size of prolaz.
        tijek.pocetak = [&](int p, int, std::int64_t) {
            const Sat::time_point sada = Sat::now();
            // While tekuci is 0 no pass has begun, so the time spent constructing the object goes
            // into no pass, though the benchmark's total includes it.
            if (tekuci) prolaz[tekuci] += std::chrono::duration<double, std::milli>(sada - pocetak).count();
            tekuci = p;
            pocetak = sada;
        };
        {
            // The inner block destroys the object before the last reading of the clock, so its
            // destruction counts towards the last pass, and it is gone before the tables are
            // opened again for emptying.
            TPrijenosPocetnogStanja p(StranaKupci(), g.nova.put, g.stara.put);
            ishod = p.Prenesi(tijek);
        }
        // No further call announces the end of the last pass, so its time is closed here.
        prolaz[tekuci] += std::chrono::duration<double, std::milli>(Sat::now() - pocetak).count();
        state.PauseTiming();
        TData d;
        OtvoriTablice({d.taDneKup, d.taZatKup}, g.nova.put);
        d.taDneKup->EmptyTable();
        d.taZatKup->EmptyTable();
        state.ResumeTiming();
    }
    // The same set by a recursive query: the open documents and all they are linked to.
    GolaBaza gola(g.stara.put + "/tables.sqlite", SQLITE_OPEN_READONLY);
    // The seed takes documents whose amount differs from the sum of their matchings, read on the
    // invoice side for DokumTem 51 and on the payment side otherwise. total() gives 0 where there
    // is no matching, while sum() would give NULL and lose the document. UNION drops numbers
    // already found, which ends the walk although each link is followed both ways. Here it reaches
    // whole chains, 99,993 documents.
    const double skup = gola.Broj(
        "WITH RECURSIVE otvoreni(k) AS (SELECT d.Knjizenje FROM dnekup d WHERE d.Dokument <> 4 AND round(d.Iznos, 4) "
        "<> "
        "(SELECT round(total(z.Iznos), 4) FROM zatkup z WHERE (d.DokumTem = 51 AND z.KnjizenjeRn = d.Knjizenje) OR "
        "(d.DokumTem <> 51 AND z.KnjizenjePl = d.Knjizenje))), "
        "zatvaranje(k) AS (SELECT k FROM otvoreni UNION SELECT z.KnjizenjePl FROM zatkup z JOIN zatvaranje ON "
        "z.KnjizenjeRn = "
        "zatvaranje.k UNION SELECT z.KnjizenjeRn FROM zatkup z JOIN zatvaranje ON z.KnjizenjePl = zatvaranje.k) "
        "SELECT count(*) FROM zatvaranje");
    if (ishod.dokumenata != int(skup)) state.SkipWithError("the documents differ from the recursive query");
    const double n = double(state.iterations());
    state.counters["documents"] = ishod.dokumenata;
    state.counters["matchings"] = ishod.zatvaranja;
    state.counters["pass2_walks"] = ishod.prolazaDrugog;
    // The slots hold sums over the iterations, so they are divided to give the mean for one run.
    state.counters["pass1_ms"] = prolaz[1] / n;
    state.counters["pass2_ms"] = prolaz[2] / n;
    state.counters["pass3_ms"] = prolaz[3] / n;
}
BENCHMARK(BM_PocetnoStanjeSaldakonti)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_SqlPocetnoStanjeRekurzivno(benchmark::State& state)
{
    StaraGodina& g = Stara();
    // The bare copy of the same rows, with the indexes the walk uses.
    GolaBaza gola(":memory:");
    // CREATE TABLE AS copies rows but no indexes, so the two on zatkup are made afterwards, one
    // for each direction of the walk. After DETACH the timed query reads from memory alone.
    gola.Izvrsi("ATTACH '" + g.stara.put +
                "/tables.sqlite' AS s; "
                "CREATE TABLE dnekup AS SELECT Knjizenje, Dokument, Iznos, DokumTem FROM s.dnekup; "
                "CREATE TABLE zatkup AS SELECT KnjizenjeRn, KnjizenjePl, Iznos FROM s.zatkup; DETACH s; "
                "CREATE INDEX zr ON zatkup(KnjizenjeRn); CREATE INDEX zp ON zatkup(KnjizenjePl)");
    double skup = 0;
    for (auto _ : state)
        skup = gola.Broj(
            "WITH RECURSIVE otvoreni(k) AS (SELECT d.Knjizenje FROM dnekup d WHERE d.Dokument <> 4 AND round(d.Iznos, "
            "4) "
            "<> (SELECT round(total(z.Iznos), 4) FROM zatkup z WHERE (d.DokumTem = 51 AND z.KnjizenjeRn = d.Knjizenje) "
            "OR (d.DokumTem <> 51 AND z.KnjizenjePl = d.Knjizenje))), "
            "zatvaranje(k) AS (SELECT k FROM otvoreni UNION SELECT z.KnjizenjePl FROM zatkup z JOIN zatvaranje ON "
            "z.KnjizenjeRn = zatvaranje.k UNION SELECT z.KnjizenjeRn FROM zatkup z JOIN zatvaranje ON z.KnjizenjePl = "
            "zatvaranje.k) SELECT count(*) FROM zatvaranje");
    state.counters["documents"] = skup;
}
BENCHMARK(BM_SqlPocetnoStanjeRekurzivno)->Unit(benchmark::kMillisecond)->Iterations(3);

// Bare SQLite writing what the carry-over writes: the recursive query's documents and the
// matchings between them copied into the current year's empty tables (the same indexes and
// collations) in one transaction, committed with synchronous=FULL as the store commits. The
// floor of the carry-over's writing, beside the query that only counts the set.
void BM_SqlPocetnoStanjeUpis(benchmark::State& state)
{
    StaraGodina& g = Stara();
    GolaBaza gola(g.nova.put + "/tables.sqlite");
    // These settings belong to the connection or the file and are made once, outside the loop. A
    // negative cache_size is in KiB, so -32768 means 32 MiB.
    gola.Izvrsi("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA cache_size=-32768; ATTACH '" + g.stara.put +
                "/tables.sqlite' AS s");
    double dokumenata = 0, zatvaranja = 0;
    for (auto _ : state) {
        // The set is stored first because both copies need it. SELECT * relies on the two years
        // having the same columns in the same order. The temporary table is dropped before COMMIT
        // so that the next iteration can create it again.
        gola.Izvrsi(
            "BEGIN IMMEDIATE; "
            "CREATE TEMP TABLE skup(k INTEGER PRIMARY KEY); "
            "WITH RECURSIVE otvoreni(k) AS (SELECT d.Knjizenje FROM s.dnekup d WHERE d.Dokument <> 4 AND "
            "round(d.Iznos, 4) <> (SELECT round(total(z.Iznos), 4) FROM s.zatkup z WHERE (d.DokumTem = 51 AND "
            "z.KnjizenjeRn = d.Knjizenje) OR (d.DokumTem <> 51 AND z.KnjizenjePl = d.Knjizenje))), "
            "zatvaranje(k) AS (SELECT k FROM otvoreni UNION SELECT z.KnjizenjePl FROM s.zatkup z JOIN zatvaranje ON "
            "z.KnjizenjeRn = zatvaranje.k UNION SELECT z.KnjizenjeRn FROM s.zatkup z JOIN zatvaranje ON "
            "z.KnjizenjePl = zatvaranje.k) INSERT INTO skup SELECT k FROM zatvaranje; "
            "INSERT INTO main.dnekup SELECT * FROM s.dnekup WHERE Knjizenje IN skup; "
            "INSERT INTO main.zatkup SELECT * FROM s.zatkup WHERE KnjizenjeRn IN skup AND KnjizenjePl IN skup; "
            "DROP TABLE skup; COMMIT");
        state.PauseTiming();
        // Both counts are taken before the DELETE, which leaves the current year empty for the
        // next iteration or benchmark.
        dokumenata = gola.Broj("SELECT count(*) FROM main.dnekup");
        zatvaranja = gola.Broj("SELECT count(*) FROM main.zatkup");
        gola.Izvrsi("DELETE FROM main.dnekup; DELETE FROM main.zatkup");
        state.ResumeTiming();
    }
    state.counters["documents"] = dokumenata;
    state.counters["matchings"] = zatvaranja;
}
BENCHMARK(BM_SqlPocetnoStanjeUpis)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- "Promet dnevnika" ----

struct Dnevnik {
    PrivremenaMapa godina{"dnekup"};
    Dnevnik()
    {
        Pripremi();
        TData d;
        OtvoriTablice({d.taDneKup}, godina.put);
        auto store = d.taDneKup->GetStore();
        store->StartTransaction();
        for (int k = 1; k <= kDnevnik; ++k) {
            // The four kinds take turns, 50,000 documents each; kind 4 falls on the numbers with k
            // % 4 = 3.
            const int vrsta = 1 + k % 4;
            d.taDneKup->Append();
            d.taDneKup->FieldByName("Knjizenje")->SetAsInteger(k);
            d.taDneKup->FieldByName("Dokument")->SetAsInteger(vrsta);
            d.taDneKup->FieldByName("Godina")->SetAsInteger(2003);
            d.taDneKup->FieldByName("Broj")->SetAsInteger(k);
            d.taDneKup->FieldByName("Partner")->SetAsInteger(1 + k % 3000);
            // Amounts lie between 0 and 999,99, negative for kind 4: document 3 gets -(111 / 100)
            // = -1,11. The largest product, 200,000 x 37 = 7,400,000, fits an int.
            d.taDneKup->FieldByName("Iznos")->SetAsFloat((vrsta == 4 ? -1 : 1) * ((k * 37) % 100000) / 100.0);
            // Kind 4 is split evenly between the two sides: document 3 gets 52 and counts as
            // credit, document 7 gets 51 and counts as debit. Both branches of the sum are thus
            // exercised.
            d.taDneKup->FieldByName("DokumTem")->SetAsInteger(vrsta == 3 || (vrsta == 4 && k % 8 == 3) ? 52 : 51);
            d.taDneKup->Post();
        }
        store->Commit();
    }
};

Dnevnik& Dnevnika()
{
    static Dnevnik d;
    return d;
}

// The run leaves the journal's rows as they are, so the iterations need no emptying between them
// and the sums of the last one stand for them all.
void BM_PrometDnevnikaSaldakonti(benchmark::State& state)
{
    Dnevnik& dn = Dnevnika();
    TData d;
    OtvoriTablice({d.taDneKup}, dn.godina.put);
    PrometDokumenata p;
    int dojava = 0;
    for (auto _ : state) {
        // Reset in each iteration, so the counter reports the calls of one run and not of however
        // many the library chose to make.
        dojava = 0;
        p = PrometDnevnika(StranaKupci(), d.taDneKup, [&](const PrometDokumenata&) { ++dojava; });
    }
    GolaBaza gola(dn.godina.put + "/tables.sqlite", SQLITE_OPEN_READONLY);
    // Kinds 1 and 2 are debit and kind 3 is credit, while kind 4 follows DokumTem. A CASE without
    // ELSE gives NULL for the other rows, which total() passes over. Each amount is rounded before
    // it is added, so the sum is one of four-decimal amounts.
    const std::string zbroj = "SELECT round(total(CASE WHEN Dokument IN (1, 2) OR (Dokument = 4 AND DokumTem = 51) "
                              "THEN round(Iznos, 4) END), 4), "
                              "round(total(CASE WHEN Dokument = 3 OR (Dokument = 4 AND DokumTem <> 51) THEN "
                              "round(Iznos, 4) END), 4) FROM dnekup";
    // The tolerance is half a unit of the fourth decimal: a real difference of 0,0001 is reported,
    // while the noise of binary fractions is not.
    if (std::abs(gola.Broj(zbroj, 0) - p.duguje.ToDouble()) > 0.00005 ||
        std::abs(gola.Broj(zbroj, 1) - p.potrazuje.ToDouble()) > 0.00005)
        state.SkipWithError("the sums differ from the SQL sum");
    state.counters["documents"] = double(p.dokumenata);
    state.counters["label_updates"] = dojava;
    state.counters["debit"] = p.duguje.ToDouble();
    state.counters["credit"] = p.potrazuje.ToDouble();
}
BENCHMARK(BM_PrometDnevnikaSaldakonti)->Unit(benchmark::kMillisecond);

// The query works out both sums although the debit alone is reported. Without the second one it
// would do less work than the run it stands beside.
void BM_SqlPrometDnevnika(benchmark::State& state)
{
    Dnevnik& dn = Dnevnika();
    GolaBaza gola(dn.godina.put + "/tables.sqlite", SQLITE_OPEN_READONLY);
    double duguje = 0;
    for (auto _ : state)
        duguje =
            gola.Broj("SELECT total(CASE WHEN Dokument IN (1, 2) OR (Dokument = 4 AND DokumTem = 51) THEN "
                      "round(Iznos, 4) END), total(CASE WHEN Dokument = 3 OR (Dokument = 4 AND DokumTem <> 51) THEN "
                      "round(Iznos, 4) END) FROM dnekup");
    state.counters["debit"] = duguje;
}
BENCHMARK(BM_SqlPrometDnevnika)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace kontaro
