// A busy month posted into the customer subledger: 10,000 invoices of 10 items
// each into an empty subledger with customer vouchers and the VAT book kept by
// the posting (10,000 documents, 30,000 voucher lines, 10,000 book rows), then
// a second run that finds every invoice posted and skips it; beside bare SQLite
// producing the same rows with INSERT ... SELECT. The counter "lock_s" is how
// long the run held the subledger's, the invoices' and the VAT books' locks.
//
//   build/kontaro/invoicing/kontaro_invoicing_bench --benchmark_filter=Prijenos
#include "kontaro/common/Transakcija.h"
#include "kontaro/common/testing/MjerniPodaci.h"
#include "kontaro/data/_1010000Data.h"
#include "kontaro/invoicing/PrijenosRacuna.h"
#include "platform/base/FormatSettings.h"
#include "platform/testing/OffscreenApp.h"

#include <benchmark/benchmark.h>

#include <string>

namespace kontaro {

namespace {

// These sizes feed both the program's data and the bare SQLite copy, but not all through the
// constants: the SQL text writes the 500 customers out as a literal, so a change to kPartnera must
// be made there too.
constexpr int kRacuna = 10'000;
constexpr int kStavakaRacuna = 10;
constexpr int kPartnera = 500;
constexpr int kArtikala = 100;

// One set of temporary folders with the source data of the month and the tables open on them. The
// folders are declared before the two TData members, so on destruction the tables go first and
// their folders after them.
struct Mjesec {
    PrivremenaMapa skupne{"vri_sif.db", "porPromet", "partneri", "konta", "sistem.DB"};
    PrivremenaMapa firma{"roba", "prekidPar.db"};
    PrivremenaMapa godina{"irnv", "IrnvSt", "_lockFakt", "dnegk", "ira", "_lockPorev", "dnekup", "temkup", "_lockKup"};
    TData rad, drugi;

    // Builds the source rows once: the invoices and what they refer to. The posting's target
    // tables are not filled here; Isprazni and Prenesi work on those.
    Mjesec()
    {
        EnsureOffscreenApp();
        UseCroatianFormatSettings();
        PutSkupne = PutSistem = skupne.put;
        PutSkupnePar = firma.put;
        PutGodine = godina.put;
        TekucaGodina = "2003";
        // No folder is passed to this call, so the global paths above have to be set before it.
        OtvoriTablicePrijenosa(rad, drugi);
        // The rows go in under three transactions, one for each folder's tables: shared lists,
        // then articles, then invoices with their items. Each is confirmed before the next one
        // opens.
        Transakcija ts(rad.taPartneri);
        DodajRed(rad.taPorPromet,
                 {{"Sifra", Variant(1)},
                  {"Naziv", Variant("PDV 25")},
                  {"Stopa", Variant(25.0)},
                  {"Konto", Variant("2400")}});
        // Accounts for the voucher lines. The invoices below carry TipIrnv 2, whose account here
        // is 7600; with 1200 and the tax group's 2400 these are the three accounts that the bare
        // SQLite statements write as literals, so the two places must agree.
        for (auto [popis, sifra, konto] : {std::tuple{"auto_konta", 1, "1200"},
                                           std::tuple{"tipirnv", 1, "7500"},
                                           std::tuple{"tipirnv", 2, "7600"},
                                           std::tuple{"tipirnv", 3, "7700"}})
            DodajRed(rad.taVri_sif,
                     {{"Sifrarnik", Variant(popis)},
                      {"Sifra", Variant(sifra)},
                      {"Naziv", Variant(std::string(popis) + " " + std::to_string(sifra))},
                      {"Konto", Variant(konto)}});
        // The LL suffix makes the sum 64-bit, as 10,000,000,000 does not fit in 32 bits. Customer
        // 1 gets 10000000001, the same number the SQLite copy computes.
        for (int p = 1; p <= kPartnera; ++p)
            DodajRed(rad.taPartneri,
                     {{"Sifra", Variant(p)},
                      {"Naziv", Variant("Kupac " + std::to_string(p))},
                      {"Mjesto", Variant("Split")},
                      {"Maticni_broj", Variant(std::to_string(10'000'000'000LL + p))}});
        ts.Potvrdi();
        Transakcija tf(rad.taRoba);
        for (int i = 1; i <= kArtikala; ++i)
            DodajRed(rad.taRoba,
                     {{"Sifra", Variant(i)},
                      {"Naziv", Variant("Artikl " + std::to_string(i))},
                      {"Tip", Variant(1)},
                      {"Porez", Variant(1)}});
        tf.Potvrdi();
        Transakcija tg(rad.taIrnv);
        // Adding r % 28 gives 1 to 28 March, so no invoice leaves the month; the due date is 15
        // days after the invoice's own. Invoice 28 falls on 1 March again.
        const TDateTime datum = EncodeDate(2003, 3, 1);
        for (int r = 1; r <= kRacuna; ++r) {
            DodajRed(rad.taIrnv,
                     {{"Godina", Variant(2003)},
                      {"Broj", Variant(r)},
                      {"Datum", Variant::FromDateTime(datum + r % 28)},
                      {"Dospjece", Variant::FromDateTime(datum + 15 + r % 28)},
                      {"Partner", Variant(1 + r % kPartnera)},
                      {"Skladiste", Variant(1)},
                      {"Cjenik", Variant(0)},
                      {"TipIrnv", Variant(2)},
                      {"Tip_ira", Variant(1)},
                      {"Tip_ira_unos", Variant(1)}});
            // Quantity and price depend only on the item number, so all invoices have the same
            // total. Item 1 is 2 × (11 + 2.25) = 26.50; the ten items make 442.25 net, 110.5625
            // tax and 552.8125 in all. Only the article varies with the invoice: invoice 1, item 1
            // takes article 3.
            for (int s = 1; s <= kStavakaRacuna; ++s)
                DodajRed(rad.taIrnvSt,
                         {{"Godina", Variant(2003)},
                          {"Broj", Variant(r)},
                          {"Redbr", Variant(s)},
                          {"Sifra", Variant(1 + (r + s) % kArtikala)},
                          {"Kolicina", Variant(double(1 + s % 4))},
                          {"Nc", Variant(10.0 + s)},
                          {"Marza", Variant(2.25)},
                          {"Rabat", Variant(0.0)},
                          {"PorezTb", Variant(1)},
                          {"PorezStopa", Variant(25.0)}});
        }
        tg.Potvrdi();
    }
    // Takes the posting's results away and leaves the invoices, so that the next Prenesi finds
    // them unposted.
    void Isprazni()
    {
        for (TTable* t : {rad.taDneKup, rad.taTemKup, rad.taIra}) t->EmptyTable();
        // The tables were emptied through rad, while drugi has a subledger table object of its
        // own, so that one is refreshed as well before the next posting uses it.
        for (TTable* t : {rad.taDneKup, rad.taTemKup, rad.taIra, drugi.taDneKup}) t->Refresh();
    }
    // Posts the invoices of 2003 with vouchers and the VAT book both switched on; the expected
    // 30,000 lines and 10,000 book rows depend on these two switches. What it does depends on the
    // state left behind: after Isprazni it posts, after an earlier full run it skips.
    IshodPrijenosaRacuna Prenesi()
    {
        OdabirRacuna odabir;
        odabir.godina = 2003;
        PostavkePrijenosa p;
        p.temeljnice = true;
        p.knjigaPdv = true;
        return PrenesiRacune(rad, drugi, odabir, p);
    }
};

// Built on the first call and then shared by the benchmarks below, so what one of them posts is
// still there for the next. They call it before their timed loops, which keeps the building out of
// the measured time.
Mjesec& Podaci()
{
    static Mjesec m;
    return m;
}

// Documents, book rows and lock time come from the outcome passed in, but the lines are counted in
// the table itself. A repeated run therefore shows 0 documents beside the 30,000 lines already
// there.
void Brojila(benchmark::State& state, Mjesec& m, const IshodPrijenosaRacuna& ishod)
{
    state.counters["documents"] = double(ishod.proknjizeno);
    state.counters["book_rows"] = double(ishod.upisanoUKnjigu);
    state.counters["lines"] = double(m.rad.taTemKup->RecordCount());
    state.counters["lock_s"] = ishod.sekundeBrava;
}

void BM_PrijenosRacuna(benchmark::State& state)
{
    Mjesec& m = Podaci();
    IshodPrijenosaRacuna ishod;
    for (auto _ : state) {
        state.PauseTiming();
        // Needed before each iteration: without it the second one would find its invoices posted
        // and measure skipping instead of posting.
        m.Isprazni();
        state.ResumeTiming();
        ishod = m.Prenesi();
    }
    // The outcome is overwritten in each iteration, so this checks the last one.
    if (!ishod.dovrseno || ishod.proknjizeno != kRacuna || ishod.upisanoUKnjigu != kRacuna)
        state.SkipWithError("not every invoice was posted");
    Brojila(state, m, ishod);
}
BENCHMARK(BM_PrijenosRacuna)->Unit(benchmark::kMillisecond)->Iterations(2);

// Everything posted already: each invoice is looked up in the subledger and skipped.
void BM_PrijenosRacunaPonovo(benchmark::State& state)
{
    Mjesec& m = Podaci();
    // The subledger is already full if the posting benchmark ran earlier in this process. When a
    // filter selects this benchmark alone it is empty, so it is filled here, outside the timing;
    // emptying first also clears a partial posting.
    if (m.rad.taDneKup->RecordCount() != kRacuna) {
        m.Isprazni();
        m.Prenesi();
    }
    IshodPrijenosaRacuna ishod;
    // No reset between iterations: a run that posts nothing leaves the tables as it found them, so
    // each iteration starts from the same state.
    for (auto _ : state) ishod = m.Prenesi();
    if (!ishod.dovrseno || ishod.proknjizeno != 0) state.SkipWithError("an invoice was posted twice");
    Brojila(state, m, ishod);
}
BENCHMARK(BM_PrijenosRacunaPonovo)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same rows on bare SQLite: the invoices and items copied into plain tables (untimed),
// then documents, lines and book rows each made by one INSERT ... SELECT; the second
// statement set finds every invoice posted.
void BM_PrijenosRacunaSqlite(benchmark::State& state)
{
    Mjesec& m = Podaci();
    // A separate database file in the year's folder, so its tables can bear the same names as the
    // program's without touching them.
    GolaBaza gola(m.godina.put + "/gola.sqlite");
    // The drops let the function run again on a file left from an earlier call. The two indexes on
    // dnekup serve the "already posted" lookup: one finds the invoice's document, the other a
    // reversal of it.
    gola.Izvrsi(
        "DROP TABLE IF EXISTS irnv; DROP TABLE IF EXISTS irnvst; DROP TABLE IF EXISTS dnekup;"
        "DROP TABLE IF EXISTS temkup; DROP TABLE IF EXISTS ira;"
        "CREATE TABLE irnv(Godina, Broj, Datum, Partner, Dospjece, TipIrnv, Tip_ira, Tip_ira_unos, Jedinica);"
        "CREATE UNIQUE INDEX irnv_gb ON irnv(Godina, Broj);"
        "CREATE TABLE irnvst(Godina, Broj, Redbr, Sifra, Kolicina, Nc, Marza, Rabat, PorezTb, PorezStopa);"
        "CREATE INDEX irnvst_gbr ON irnvst(Godina, Broj, Redbr);"
        "CREATE TABLE dnekup(Knjizenje INTEGER PRIMARY KEY, Dokument, Godina, Broj, Datum, Partner, OpisKnj,"
        " Iznos, DatumDosp, Tip_ira, Tip_ira_unos, Porez, DokumTem, BrojTemeljnice, BrojStorniranogKnjizenja);"
        "CREATE INDEX dnekup_dgb ON dnekup(Dokument, Godina, Broj);"
        "CREATE INDEX dnekup_storno ON dnekup(BrojStorniranogKnjizenja);"
        "CREATE TABLE temkup(Record INTEGER PRIMARY KEY, DokumTem, BrojTemeljnice, Knjizenje, Redbr, Konto,"
        " Duguje, Potrazuje, Jedinica);"
        "CREATE TABLE ira(Knjizenje, Tip, Redbr, Brojrn, Datum, Partner, Naziv, Matbroj, IznosRn, OsnObvez, PorObvez);"
        "CREATE INDEX ira_knjizenje ON ira(Knjizenje);"
        "CREATE TABLE partneri(Sifra INTEGER PRIMARY KEY, Naziv, Mjesto, Maticni_broj);");
    {
        sqlite3* db = gola.Db();
        // One transaction spans the 100,000 item inserts and the SQL below, which ends with the
        // COMMIT; otherwise each insert would commit on its own.
        gola.Izvrsi("BEGIN");
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO irnvst VALUES(2003, ?, ?, ?, ?, ?, 2.25, 0, 1, 25)", -1, &s, nullptr);
        // The rows are generated by the constructor's formulas, not read from its tables, so a
        // change to the quantities, prices or articles there has to be repeated here.
        for (int r = 1; r <= kRacuna; ++r)
            for (int i = 1; i <= kStavakaRacuna; ++i) {
                sqlite3_bind_int(s, 1, r);
                sqlite3_bind_int(s, 2, i);
                sqlite3_bind_int(s, 3, 1 + (r + i) % kArtikala);
                sqlite3_bind_double(s, 4, 1 + i % 4);
                sqlite3_bind_double(s, 5, 10.0 + i);
                sqlite3_step(s);
                // A stepped statement must be reset before new values can be bound to it.
                sqlite3_reset(s);
            }
        sqlite3_finalize(s);
        // Each recursive query counts upwards from 1 and stops at its limit, giving one invoice or
        // one customer for each number.
        gola.Izvrsi("WITH RECURSIVE n(r) AS (SELECT 1 UNION ALL SELECT r + 1 FROM n WHERE r < " +
                    std::to_string(kRacuna) +
                    ") INSERT INTO irnv SELECT 2003, r, 37680 + r % 28, 1 + r % 500, 37695 + r % 28, 2, 1, 1, NULL "
                    "FROM n;"
                    "WITH RECURSIVE n(p) AS (SELECT 1 UNION ALL SELECT p + 1 FROM n WHERE p < 500) "
                    "INSERT INTO partneri SELECT p, 'Kupac ' || p, 'Split', 10000000000 + p FROM n;"
                    "COMMIT");
    }
    // Documents come first, because lines and book rows are made from them: both take the
    // documents numbered above the highest Knjizenje they already hold. On empty tables that is 0,
    // so documents 1 to 10,000 all qualify. An invoice is skipped if it has a document that no
    // other document reverses. Each document gives three lines: 552.8125 debit on 1200, then
    // 442.25 and 110.5625 credit on 7600 and 2400. The net is total less tax, so the lines balance
    // even after rounding.
    const std::string prijenos =
        "BEGIN;"
        "INSERT INTO dnekup SELECT (SELECT ifnull(max(Knjizenje), 0) FROM dnekup) + row_number() OVER (ORDER BY "
        " i.Godina, i.Broj), 1, i.Godina, i.Broj, i.Datum, i.Partner, '',"
        " round(sum((1 + s.PorezStopa * 0.01) * (s.Nc + s.Marza - s.Rabat) * s.Kolicina), 4), i.Dospjece, i.Tip_ira,"
        " i.Tip_ira_unos, round(sum(s.PorezStopa * 0.01 * (s.Nc + s.Marza - s.Rabat) * s.Kolicina), 4), 51, 1, NULL"
        " FROM irnv i JOIN irnvst s ON s.Godina = i.Godina AND s.Broj = i.Broj"
        " WHERE NOT EXISTS (SELECT 1 FROM dnekup d WHERE d.Dokument = 1 AND d.Godina = i.Godina AND d.Broj = i.Broj"
        "  AND NOT EXISTS (SELECT 1 FROM dnekup st WHERE st.BrojStorniranogKnjizenja = d.Knjizenje))"
        " GROUP BY i.Godina, i.Broj;"
        "INSERT INTO temkup(DokumTem, BrojTemeljnice, Knjizenje, Redbr, Konto, Duguje, Potrazuje, Jedinica)"
        " SELECT 51, 1, d.Knjizenje, l.Redbr, l.Konto, CASE l.Redbr WHEN 1 THEN d.Iznos END,"
        "  CASE l.Redbr WHEN 2 THEN d.Iznos - d.Porez WHEN 3 THEN d.Porez END, NULL"
        " FROM dnekup d CROSS JOIN (SELECT 1 AS Redbr, '1200' AS Konto UNION ALL SELECT 2, '7600' UNION ALL"
        "  SELECT 3, '2400') l WHERE d.Knjizenje > (SELECT ifnull(max(Knjizenje), 0) FROM temkup);"
        "INSERT INTO ira SELECT d.Knjizenje, 1, (SELECT count(*) FROM ira) + row_number() OVER (ORDER BY d.Knjizenje), "
        "d.Broj,"
        "  d.Datum, d.Partner, p.Naziv || ' ' || p.Mjesto, p.Maticni_broj, d.Iznos, d.Iznos - d.Porez, d.Porez"
        " FROM dnekup d JOIN partneri p ON p.Sifra = d.Partner"
        " WHERE d.Knjizenje > (SELECT ifnull(max(Knjizenje), 0) FROM ira);"
        "COMMIT";
    // The measured time covers both a full posting and the repeat that skips everything, so it
    // compares with the two benchmarks above taken together, not with the first alone.
    for (auto _ : state) {
        state.PauseTiming();
        gola.Izvrsi("DELETE FROM dnekup; DELETE FROM temkup; DELETE FROM ira");
        state.ResumeTiming();
        gola.Izvrsi(prijenos);
        gola.Izvrsi(prijenos);  // the second run: nothing left to post
    }
    state.counters["documents"] = gola.Broj("SELECT count(*) FROM dnekup");
    state.counters["lines"] = gola.Broj("SELECT count(*) FROM temkup");
    state.counters["book_rows"] = gola.Broj("SELECT count(*) FROM ira");
    // Counted after the repeat run, so this also shows that it added nothing: posting twice would
    // have left 20,000 documents.
    if (gola.Broj("SELECT count(*) FROM dnekup") != kRacuna) state.SkipWithError("bare SQLite posted a different set");
}
BENCHMARK(BM_PrijenosRacunaSqlite)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

}  // namespace kontaro
