// What "Storniraj" costs on a large transfer: 2,000 items from warehouse 1 to
// 2 with 2,000 counter-lines reversed, two reversals, 4,000 stock updates in
// one transaction, beside bare SQLite writing the same rows and updates by
// prepared statements in one transaction.
//
//   build/kontaro/stock/kontaro_stock_bench --benchmark_filter=Storno
#include "kontaro/common/testing/MjerniPodaci.h"
#include "kontaro/common/Transakcija.h"
#include "kontaro/common/ZaliheRobe.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/stock/StornoDokumentaRobe.h"
#include "platform/base/Croatian.h"
#include "platform/base/FormatSettings.h"
#include "platform/db/Table.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace kontaro {

namespace {

// Item lines on each side of the transfer. One reversal therefore writes twice this many item rows
// and this many counter-lines.
constexpr int kStavaka = 2'000;

// The store's text order, for the indexes bare SQLite writes into.
int Usporedba(void*, int la, const void* a, int lb, const void* b)
{
    // SQLite passes both texts with their lengths in bytes and without a promised terminating
    // zero, so the views are built from la and lb.
    return CroatianCompareText(std::string_view(static_cast<const char*>(a), std::size_t(la)),
                               std::string_view(static_cast<const char*>(b), std::size_t(lb)));
}

// The year's store with the transfer 1 (issuing, warehouse 1 to 2) and 2 (receiving), one piece
// of each article at 2,00 per item, 2,000 counter-lines, and 5 pieces of each on both sides.
struct Predlozak {
    PrivremenaMapa godina{"zalRob", "dnerob", "stavrob", "temrob", "dnegk", "_lockRob"};
    Predlozak()
    {
        TData d;
        OtvoriTablice({d.taDnerob, d.taStavrob, d.taTemrob, d.taZalrob}, godina.put);
        // One transaction takes in all 10,002 rows: 2 heads, 4,000 items, 4,000 stock rows and
        // 2,000 counter-lines. Potvrdi() has to come before the constructor ends, since the copies
        // are taken from the finished file.
        Transakcija t(d.taDnerob);
        const TDateTime datum = EncodeDate(2003, 1, 2);
        // The issuing side is booking 1, written as a negative receipt (Ulaz -1, Izlaz 0) in
        // warehouse 1; booking 2 receives +1 in warehouse 2. Partner holds the other warehouse of
        // the pair, and Mskl01 is 0 on the issuing side and 1 on the receiving one.
        for (auto [knjizenje, skladiste, partner, mskl01, kolicina] :
             {std::tuple{1, 1, 2, 0, -1.0}, std::tuple{2, 2, 1, 1, 1.0}}) {
            DodajRed(d.taDnerob,
                     {{"Knjizenje", Variant(knjizenje)},
                      {"Dokument", Variant(5)},
                      {"Godina", Variant(2003)},
                      {"Broj", Variant(1)},
                      {"Datum", Variant(datum)},
                      {"Skladiste", Variant(skladiste)},
                      {"Partner", Variant(partner)},
                      {"Mskl01", Variant(mskl01)},
                      {"DokumTem", Variant(55)},
                      {"BrojTemeljnice", Variant(1)}});
            for (int a = 1; a <= kStavaka; ++a) {
                DodajRed(d.taStavrob,
                         {{"Knjizenje", Variant(knjizenje)},
                          {"Redbr", Variant(a)},
                          {"Sifra", Variant(a)},
                          {"Ulaz", Variant(kolicina)},
                          {"Izlaz", Variant(0.0)},
                          {"Cijena", Variant(2.0)},
                          {"Skladiste", Variant(skladiste)},
                          {"Datum", Variant(datum)}});
                // Stock is set outright to 5 pieces at 2,00, not worked out from the item lines.
                // Undoing the transfer should thus leave 6 pieces in warehouse 1 and 4 in
                // warehouse 2.
                DodajRed(d.taZalrob,
                         {{"Skladiste", Variant(skladiste)},
                          {"Sifra", Variant(a)},
                          {"Stanje", Variant(5.0)},
                          {"Cijena", Variant(2.0)}});
            }
        }
        // Only booking 1 has counter-lines. Odd ones debit 6600 and even ones credit 6601 with
        // 2,00 each, so 1,000 of either kind balance at 2,000.
        for (int r = 1; r <= kStavaka; ++r)
            DodajRed(d.taTemrob,
                     {{"DokumTem", Variant(55)},
                      {"BrojTemeljnice", Variant(1)},
                      {"Knjizenje", Variant(1)},
                      {"Redbr", Variant(r)},
                      {"Konto", Variant(r % 2 ? "6600" : "6601")},
                      {"Duguje", Variant(r % 2 ? 2.0 : 0.0)},
                      {"Potrazuje", Variant(r % 2 ? 0.0 : 2.0)},
                      {"Jedinica", Variant(0)}});
        t.Potvrdi();
    }
};

const Predlozak& Podaci()
{
    // Built at the first call and kept until the program ends, so both benchmarks start from the
    // same data. It must stay unchanged, as each later copy is taken from it.
    static Predlozak p;
    return p;
}

// A fresh copy of the template's store to reverse in.
struct Kopija {
    PrivremenaMapa godina{};
    Kopija()
    {
        // A reversal changes stock and adds rows, so every iteration needs a store that has not
        // had one. Without overwrite_existing, copy_file would fail if the new folder already held
        // a tables.sqlite.
        std::filesystem::copy_file(Podaci().godina.put + "/tables.sqlite",
                                   godina.put + "/tables.sqlite",
                                   std::filesystem::copy_options::overwrite_existing);
    }
};

void BM_StornoMedjuskladisnice(benchmark::State& state)
{
    UseCroatianFormatSettings();
    // A program-wide setting, not put back afterwards, so it also holds for whatever runs later in
    // the same process.
    MetodaZaliha = 1;
    Podaci();
    for (auto _ : state) {
        state.PauseTiming();
        auto kopija = std::make_unique<Kopija>();
        // Held by pointer so that the tables can be let go before the folder that holds their
        // store.
        auto d = std::make_unique<TData>();
        OtvoriTablice({d->taDnerob, d->taStavrob, d->taTemrob, d->taZalrob, d->taDneGk}, kopija->godina.put);
        StornoRobe storno{1, 2003, EncodeDate(2003, 3, 1), [](int) { return std::string("Međuskladišnica"); }};
        std::string poruka;
        state.ResumeTiming();
        const bool uspjelo = StornirajDokumentRobe(*d, d->taDneGk, 1, storno, poruka);
        state.PauseTiming();
        if (!uspjelo) state.SkipWithError(poruka.c_str());
        GolaBaza provjera(kopija->godina.put + "/tables.sqlite", SQLITE_OPEN_READONLY);
        // The counts double: 4,000 item rows become 8,000 and 2,000 counter-lines become 4,000.
        // Article 7 stands for the stock of the receiving side, where 5 pieces less the 1 taken
        // back leave 4.
        if (provjera.Broj("SELECT count(*) FROM stavrob") != 4 * kStavaka ||
            provjera.Broj("SELECT count(*) FROM temrob") != 2 * kStavaka ||
            provjera.Broj("SELECT Stanje FROM zalRob WHERE Skladiste = 2 AND Sifra = 7") != 4)
            state.SkipWithError("the reversal did not write both sides");
        d.reset();
        kopija.reset();
        // The library stops the timer itself when the loop ends, so each iteration has to leave it
        // running.
        state.ResumeTiming();
    }
    state.counters["items"] = 2 * kStavaka;
}
BENCHMARK(BM_StornoMedjuskladisnice)->Unit(benchmark::kMillisecond)->Iterations(5);

// Bare SQLite: the two heads, 4,000 item rows, 4,000 stock rows read and rewritten and 2,000
// counter-lines, by prepared statements in one transaction.
void BM_StornoGoliUpis(benchmark::State& state)
{
    Podaci();
    for (auto _ : state) {
        state.PauseTiming();
        auto kopija = std::make_unique<Kopija>();
        auto sql = std::make_unique<GolaBaza>(kopija->godina.put + "/tables.sqlite");
        // With FULL, SQLite syncs to disk at the commit, and that wait falls in the timed part.
        // The setting has to precede BEGIN, because SQLite refuses to change it inside a
        // transaction.
        sql->Izvrsi("PRAGMA synchronous=FULL");
        sqlite3* db = sql->Db();
        // SQLite keeps only the name of a collation in the schema, so each connection must
        // register HR_CI before it uses an index ordered by it.
        sqlite3_create_collation(db, "HR_CI", SQLITE_UTF8, nullptr, Usporedba);
        const auto pripremi = [db](const char* tekst) {
            sqlite3_stmt* s = nullptr;
            if (sqlite3_prepare_v2(db, tekst, -1, &s, nullptr) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db));
            return s;
        };
        // Fits only statements that return no rows, as a SELECT would give SQLITE_ROW first. The
        // reset makes the statement ready for new values; the old bindings stay until overwritten.
        const auto korak = [db](sqlite3_stmt* s) {
            if (sqlite3_step(s) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
            sqlite3_reset(s);
        };
        state.ResumeTiming();
        // IMMEDIATE takes the write lock at once, so no other connection can add rows between
        // reading the highest Record numbers and the inserts that continue them.
        sql->Izvrsi("BEGIN IMMEDIATE");
        // An empty table gives 0 through coalesce. The counter is raised before it is bound, so
        // the first new row gets the highest number plus one.
        int recordStavke = int(sql->Broj("SELECT coalesce(max(Record), 0) FROM stavrob"));
        int recordLinije = int(sql->Broj("SELECT coalesce(max(Record), 0) FROM temrob"));
        sqlite3_stmt* glava = pripremi(
            "INSERT INTO dnerob(Knjizenje, Dokument, Godina, Broj, Datum, Skladiste, Partner, Mskl01, KnjStornirano, "
            "DokumTem, BrojTemeljnice, Opisknj) VALUES(?, 21, 2003, ?, 37681, ?, ?, ?, ?, 55, 1, 'Stornirano')");
        sqlite3_stmt* stavka =
            pripremi("INSERT INTO stavrob(Knjizenje, Redbr, Sifra, Ulaz, Izlaz, Cijena, Skladiste, Datum, Record) "
                     "VALUES(?, ?, ?, ?, 0, 2, ?, 37681, ?)");
        // The stock row's __rid is read along with its values, so the update goes straight to that
        // row without a second search by warehouse and article.
        sqlite3_stmt* citaj = pripremi("SELECT __rid, Stanje, Cijena FROM zalRob WHERE Skladiste = ? AND Sifra = ?");
        sqlite3_stmt* pisi = pripremi("UPDATE zalRob SET Stanje = ?, Cijena = ?, Datum = 37681 WHERE __rid = ?");
        sqlite3_stmt* linija = pripremi(
            "INSERT INTO temrob(DokumTem, BrojTemeljnice, Knjizenje, Redbr, Konto, Duguje, Potrazuje, Jedinica, "
            "Record) VALUES(55, 1, 3, ?, ?, ?, ?, 0, ?)");
        // Booking 3 undoes booking 1 with +1 in warehouse 1, and booking 4 undoes booking 2 with
        // -1 in warehouse 2. The sixth value is the number of the booking undone.
        for (auto [knjizenje, broj, skladiste, partner, mskl01, storniran, kolicina] :
             {std::tuple{3, 1, 1, 2, 0, 1, 1.0}, std::tuple{4, 2, 2, 1, 1, 2, -1.0}}) {
            // SQLite numbers parameters from 1 and the array starts at 0, hence i - 1.
            for (int i = 1; i <= 5; ++i)
                sqlite3_bind_int(glava, i, std::array{knjizenje, broj, skladiste, partner, mskl01}[i - 1]);
            sqlite3_bind_int(glava, 6, storniran);
            korak(glava);
            for (int a = 1; a <= kStavaka; ++a) {
                sqlite3_bind_int(stavka, 1, knjizenje);
                sqlite3_bind_int(stavka, 2, a);
                sqlite3_bind_int(stavka, 3, a);
                sqlite3_bind_double(stavka, 4, kolicina);
                sqlite3_bind_int(stavka, 5, skladiste);
                sqlite3_bind_int(stavka, 6, ++recordStavke);
                korak(stavka);
                sqlite3_bind_int(citaj, 1, skladiste);
                sqlite3_bind_int(citaj, 2, a);
                if (sqlite3_step(citaj) != SQLITE_ROW) throw std::runtime_error("no stock row");
                const sqlite3_int64 rid = sqlite3_column_int64(citaj, 0);
                const double stanje = sqlite3_column_double(citaj, 1), cijena = sqlite3_column_double(citaj, 2);
                // The columns are read before this, as their values end with the reset. Without
                // it, the next article could not be bound.
                sqlite3_reset(citaj);
                sqlite3_bind_double(pisi, 1, stanje + kolicina);
                // Average price weighted by quantity: in warehouse 2, (5 * 2 - 1 * 2) / (5 - 1) =
                // 2, so the price stays. The divisor cannot be zero here, as stock starts at 5 and
                // moves by one.
                sqlite3_bind_double(pisi, 2, (stanje * cijena + kolicina * 2) / (stanje + kolicina));
                sqlite3_bind_int64(pisi, 3, rid);
                korak(pisi);
            }
        }
        for (int r = 1; r <= kStavaka; ++r) {
            sqlite3_bind_int(linija, 1, r);
            sqlite3_bind_text(linija, 2, r % 2 ? "6600" : "6601", -1, SQLITE_STATIC);
            // Each line keeps its account and side and only turns its sign, so 2,00 and -2,00 on
            // 6600 cancel out.
            sqlite3_bind_double(linija, 3, r % 2 ? -2.0 : 0.0);
            sqlite3_bind_double(linija, 4, r % 2 ? 0.0 : -2.0);
            sqlite3_bind_int(linija, 5, ++recordLinije);
            korak(linija);
        }
        // Statements must be finalized before their connection goes, since sqlite3_close refuses
        // one that still has them.
        for (sqlite3_stmt* s : {glava, stavka, citaj, pisi, linija}) sqlite3_finalize(s);
        sql->Izvrsi("COMMIT");
        state.PauseTiming();
        sql.reset();
        kopija.reset();
        state.ResumeTiming();
    }
    state.counters["items"] = 2 * kStavaka;
}
BENCHMARK(BM_StornoGoliUpis)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

}  // namespace kontaro
