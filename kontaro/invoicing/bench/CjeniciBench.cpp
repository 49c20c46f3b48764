// What a clerk waits for in the prices: the prices form over 20,000 articles,
// 3 lists and 2 warehouses with 40,000 price rows (opening with its first
// screen, the "only priced" filter switched on and off, a list change), and
// the copy and coefficient runs over both lists of prices, 40,000 rows, each
// beside bare SQLite doing the same work on the same store in the same run.
//
//   build/kontaro/invoicing/kontaro_invoicing_bench
#include "kontaro/common/testing/MjerniPodaci.h"
#include "kontaro/common/Transakcija.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/data/Instalacija.h"
#include "kontaro/data/Shema.h"
#include "kontaro/invoicing/ObradeCjenika.h"
#include "kontaro/invoicing/_2500101Cjenici.h"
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

// Times the prices form and the bulk price runs on a store that is built once, and times plain SQL
// on the same database files for comparison. Podaci builds the store on its first call, and each
// benchmark calls it before its loop, so the building is not measured. The form benchmarks go
// through Otvori, which also draws the first screen. The store is shared and not rebuilt: the copy
// runs fill list 2 and the coefficient runs rewrite lists 0 and 1, so what one benchmark leaves
// behind is what the next one finds.
constexpr int kArtikala = 20'000;

// The firm: articles, lists 0 to 2, warehouses 1 and 2 with stock for every article,
// list 0 with a margin on every article, list 1 with a price on every article.
struct Firma {
    // One folder for each path set below. Articles, price lists and units go into the second and
    // stock into the third, so they end up in different database files and the bare SQL join has
    // to attach one to the other.
    PrivremenaMapa skupne{"vri_sif.db", "pop_sif.db", "porPromet", "prekid.db", "_lockSkupne", "sistem.DB", "sound"};
    PrivremenaMapa firma{"roba", "cjeniciPop", "Cjenici", "jedinice", "_lockSkupnePar"};
    PrivremenaMapa godina{"zalRob"};

    Firma()
    {
        EnsureOffscreenApp();
        UseCroatianFormatSettings();
        // These globals must be set before a form or table is opened: the copy and coefficient
        // runs open their tables through PutSkupnePar, and Otvori hands the form no path at all.
        PutSkupne = skupne.put;
        PutSistem = skupne.put;
        PutSkupnePar = firma.put;
        PutGodine = godina.put;
        TData d;
        OtvoriTablice({d.taRoba, d.taCjeniciPop, d.taCjenici, d.taJedinice}, firma.put);
        OtvoriTablice({d.taPorPromet}, skupne.put);
        OtvoriTablice({d.taZalrob}, godina.put);
        d.taPorPromet->Append();
        d.taPorPromet->FieldByName("Sifra")->SetAsInteger(1);
        d.taPorPromet->FieldByName("Naziv")->SetAsString("PDV 25");
        d.taPorPromet->FieldByName("Stopa")->SetAsFloat(25);
        d.taPorPromet->Post();
        {
            // About 60,000 rows go in under one commit instead of one each. The block ends this
            // transaction before the stock gets its own.
            Transakcija t(d.taRoba);
            // List 2 gets a name but no prices here; it is the target of the copy runs.
            for (int c = 0; c < 3; ++c) {
                d.taCjeniciPop->Append();
                d.taCjeniciPop->FieldByName("Sifra")->SetAsInteger(c);
                d.taCjeniciPop->FieldByName("Naziv")->SetAsString("Cjenik " + std::to_string(c));
                d.taCjeniciPop->Post();
            }
            for (int s = 1; s <= 2; ++s) {
                d.taJedinice->Append();
                d.taJedinice->FieldByName("Sifra")->SetAsInteger(s);
                d.taJedinice->FieldByName("Naziv")->SetAsString("Skladište " + std::to_string(s));
                d.taJedinice->FieldByName("Tip")->SetAsInteger(2);
                d.taJedinice->Post();
            }
            for (int i = 1; i <= kArtikala; ++i) {
                d.taRoba->Append();
                d.taRoba->FieldByName("Sifra")->SetAsInteger(i);
                // Adding 100000 gives every name the same number of digits, so the order by name
                // is also the order by number: "Artikl 100002" comes before "Artikl 100010", where
                // plain 2 would sort after 10.
                d.taRoba->FieldByName("Naziv")->SetAsString("Artikl " + std::to_string(100000 + i));
                d.taRoba->FieldByName("Tip")->SetAsInteger(1);
                d.taRoba->FieldByName("Porez")->SetAsInteger(1);
                d.taRoba->Post();
                d.taCjenici->Append();
                d.taCjenici->FieldByName("Sifra")->SetAsInteger(0);
                d.taCjenici->FieldByName("Artikl")->SetAsInteger(i);
                // Margins run from 10 to 49, article 45 getting 10 + 5 = 15. None is zero, which
                // is why the filter for priced articles must keep the whole of list 0.
                d.taCjenici->FieldByName("MarzaStopa")->SetAsFloat(10 + i % 40);
                d.taCjenici->Post();
                d.taCjenici->Append();
                d.taCjenici->FieldByName("Sifra")->SetAsInteger(1);
                d.taCjenici->FieldByName("Artikl")->SetAsInteger(i);
                // Prices run from 5 to 104, article 250 getting 5 + 50 = 55. These rows get no
                // margin, so a coefficient works on the price itself.
                d.taCjenici->FieldByName("Cijena1")->SetAsFloat(5 + i % 100);
                d.taCjenici->Post();
            }
            t.Potvrdi();
        }
        // The stock lies in the year's folder, apart from the tables above, so it has a
        // transaction of its own.
        Transakcija t(d.taZalrob);
        for (int s = 1; s <= 2; ++s)
            for (int i = 1; i <= kArtikala; ++i) {
                d.taZalrob->Append();
                d.taZalrob->FieldByName("Skladiste")->SetAsInteger(s);
                d.taZalrob->FieldByName("Sifra")->SetAsInteger(i);
                // Stock runs from 0 to 49; every fiftieth article has none.
                d.taZalrob->FieldByName("Stanje")->SetAsFloat(i % 50);
                d.taZalrob->FieldByName("Cijena")->SetAsFloat(3 + i % 17);
                d.taZalrob->Post();
            }
        t.Potvrdi();
    }
};

// The static local is built at the first call and lives until the program ends, so the folders and
// the paths to them stay valid for all the benchmarks.
Firma& Podaci()
{
    static Firma f;
    return f;
}

// Opens the form the way the program does and then finds it by its class name. The refresh and the
// event pass belong to the opening, so a caller that times this call also times the drawing. The
// caller deletes the form.
Tfm2500101Cjenici* Otvori()
{
    Pozovi2500101Cjenici("meni", 1, 0);
    auto* f = dynamic_cast<Tfm2500101Cjenici*>(FormaKlase("Tfm2500101Cjenici"));
    if (!f) throw std::runtime_error("the prices form did not open");
    vcl::views::RefreshAll();  // the first screen of rows, calculated
    ProcessPendingEvents();
    return f;
}

void BM_OtvaranjeCjenika(benchmark::State& state)
{
    Podaci();
    for (auto _ : state) {
        Tfm2500101Cjenici* f = Otvori();
        // Closing the form and handling the events it leaves are kept off the clock, so only the
        // opening counts.
        state.PauseTiming();
        delete f;
        ProcessPendingEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OtvaranjeCjenika)->Unit(benchmark::kMillisecond)->Iterations(3);

// One iteration covers both switches, on and off, each with its refresh. The handler is called
// directly after the box is set, and the events are processed before the next step so that no work
// slips out of the measured time.
void BM_FilterCijena(benchmark::State& state)
{
    Podaci();
    Tfm2500101Cjenici* f = Otvori();
    int redova = 0;
    for (auto _ : state) {
        f->cbSamoArtikliCijena->SetChecked(true);
        f->cbSamoArtikliCijenaClick(nullptr);
        vcl::views::RefreshAll();
        ProcessPendingEvents();
        // Read while the filter is still on, so the check after the loop tests the filtered view
        // and not the full one.
        redova = f->Pregled()->RecordCount();
        f->cbSamoArtikliCijena->SetChecked(false);
        f->cbSamoArtikliCijenaClick(nullptr);
        vcl::views::RefreshAll();
        ProcessPendingEvents();
    }
    if (redova != kArtikala) state.SkipWithError("every article of list 0 has a price");
    state.counters["rows"] = redova;
    delete f;
}
BENCHMARK(BM_FilterCijena)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PromjenaCjenika(benchmark::State& state)
{
    Podaci();
    Tfm2500101Cjenici* f = Otvori();
    int i = 0;
    for (auto _ : state) {
        // The index goes 1, 0, 1, 0, so each iteration picks a different list from the one before
        // it.
        f->cbCjenici->SetItemIndex(++i % 2);
        f->cbCjeniciChange(nullptr);
        vcl::views::RefreshAll();
        ProcessPendingEvents();
    }
    delete f;
}
BENCHMARK(BM_PromjenaCjenika)->Unit(benchmark::kMillisecond)->Iterations(4);

// Bare SQLite: the grid's first screen, each article joined with its stock level and price.
void BM_SqlitePrviEkran(benchmark::State& state)
{
    Firma& p = Podaci();
    GolaBaza sql(p.firma.put + "/tables.sqlite");
    // The stock is in the year's database file; attached as g, it can be joined with the articles
    // in one statement.
    sql.Izvrsi("ATTACH '" + p.godina.put + "/tables.sqlite' AS g");
    int n = 0;
    // Warehouse 1 and list 0 give at most one stock and one price row for an article, so the joins
    // do not multiply the rows and the limit yields articles 1 to 40.
    for (auto _ : state)
        n = static_cast<int>(
            sql.Broj("SELECT count(*) FROM (SELECT r.Sifra, z.Stanje, z.Cijena, c.MarzaStopa, c.Cijena1 FROM roba r "
                     "LEFT JOIN g.zalRob z ON z.Skladiste = 1 AND z.Sifra = r.Sifra LEFT JOIN Cjenici c ON c.Sifra = 0 "
                     "AND c.Artikl = r.Sifra ORDER BY r.Naziv LIMIT 40)"));
    state.counters["rows"] = n;
}
BENCHMARK(BM_SqlitePrviEkran)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_KopiranjeCijena(benchmark::State& state)
{
    Podaci();
    // Source and target are separate table objects on the same store, so reading one list and
    // writing the other do not share a position.
    TData izvor, cilj;
    OtvoriTablice({izvor.taCjenici, cilj.taCjenici}, PutSkupnePar);
    int broj = 0;
    // List 0 (margins) and then list 1 (prices) onto list 2: every row of both is copied.
    for (auto _ : state)
        broj =
            KopirajCijene(izvor.taCjenici, cilj.taCjenici, 0, 2) + KopirajCijene(izvor.taCjenici, cilj.taCjenici, 1, 2);
    // The count is that of the last iteration, both copies added: 20,000 margins and 20,000
    // prices. A different count marks the benchmark as failed.
    if (broj != 2 * kArtikala) state.SkipWithError("not every price was copied");
    state.counters["rows"] = broj;
}
BENCHMARK(BM_KopiranjeCijena)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_SqliteKopiranje(benchmark::State& state)
{
    Firma& p = Podaci();
    GolaBaza sql(p.firma.put + "/tables.sqlite");
    for (auto _ : state) {
        // One transaction for each source list, matching the two calls of KopirajCijene. The
        // second pass overwrites what the first wrote, so list 2 ends with the prices of list 1
        // and no margins.
        for (const char* izvor : {"0", "1"}) {
            const std::string s = izvor;
            sql.Izvrsi("BEGIN");
            // Articles already in the target are updated first and the missing ones inserted
            // after. In the other order the update would touch the newly inserted rows a second
            // time.
            sql.Izvrsi("UPDATE Cjenici AS t SET MarzaStopa = s.MarzaStopa, Cijena1 = s.Cijena1 FROM Cjenici AS s "
                       "WHERE s.Sifra = " +
                       s + " AND t.Sifra = 2 AND t.Artikl = s.Artikl");
            sql.Izvrsi("INSERT INTO Cjenici (Sifra, Artikl, MarzaStopa, Cijena1) SELECT 2, s.Artikl, s.MarzaStopa, "
                       "s.Cijena1 FROM Cjenici s WHERE s.Sifra = " +
                       s +
                       " AND NOT EXISTS (SELECT 1 FROM Cjenici t "
                       "WHERE t.Sifra = 2 AND t.Artikl = s.Artikl)");
            sql.Izvrsi("COMMIT");
        }
    }
    // Counts the rows standing in list 2, one per article, so it shows 20,000 where the copy
    // benchmark above adds up both copies and shows 40,000.
    state.counters["rows"] = sql.Broj("SELECT count(*) FROM Cjenici WHERE Sifra = 2");
}
BENCHMARK(BM_SqliteKopiranje)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_PovecanjeCijena(benchmark::State& state)
{
    Podaci();
    TData d;
    OtvoriTablice({d.taCjenici}, PutSkupnePar);
    int broj = 0;
    bool gore = true;
    // The margins of list 0 and the prices of list 1, doubled and halved in turn.
    for (auto _ : state) {
        // Currency keeps four decimals, so the raw value 5000 is 0.5, the same factor the SQL
        // below uses.
        const Currency k = gore ? Currency(2) : Currency::FromRaw(5000);
        broj = PromijeniCijene(d.taCjenici, 0, k) + PromijeniCijene(d.taCjenici, 1, k);
        gore = !gore;
    }
    if (broj != 2 * kArtikala) state.SkipWithError("not every row was visited");
    state.counters["rows"] = broj;
}
// With two iterations the doubling is followed by the halving, so the lists come back to their
// starting values for the next benchmark; an odd number would leave them doubled.
BENCHMARK(BM_PovecanjeCijena)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_SqlitePovecanje(benchmark::State& state)
{
    Firma& p = Podaci();
    GolaBaza sql(p.firma.put + "/tables.sqlite");
    bool gore = true;
    for (auto _ : state) {
        const std::string k = gore ? "2" : "0.5";
        gore = !gore;
        for (const char* cjenik : {"0", "1"}) {
            const std::string c = cjenik;
            sql.Izvrsi("BEGIN");
            // The coefficient applies to the price that a margin stands for, not to the margin: 15
            // doubled is (15 + 100) * 2 - 100 = 130, and halved again (130 + 100) * 0.5 - 100 =
            // 15. Cijena1 changes only in rows without a margin, 55 becoming 110. Both CASE
            // expressions see the row as it was before the update.
            sql.Izvrsi("UPDATE Cjenici SET MarzaStopa = CASE WHEN coalesce(MarzaStopa, 0) <> 0 THEN "
                       "round((MarzaStopa + 100) * " +
                       k +
                       " - 100, 4) ELSE MarzaStopa END, Cijena1 = CASE WHEN "
                       "coalesce(MarzaStopa, 0) = 0 AND coalesce(Cijena1, 0) <> 0 THEN round(Cijena1 * " +
                       k + ", 4) ELSE Cijena1 END WHERE Sifra = " + c);
            // Runs after the update because it judges the new values: a margin of 100 halved
            // becomes 0, and such a row goes if it has no price either. The margins here move
            // between 10 to 49 and 120 to 198, so no row is removed.
            sql.Izvrsi("DELETE FROM Cjenici WHERE Sifra = " + c +
                       " AND round(coalesce(MarzaStopa, 0), 4) = 0 AND "
                       "round(coalesce(Cijena1, 0), 4) = 0");
            sql.Izvrsi("COMMIT");
        }
    }
    state.counters["rows"] = sql.Broj("SELECT count(*) FROM Cjenici WHERE Sifra IN (0, 1)");
}
BENCHMARK(BM_SqlitePovecanje)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

}  // namespace kontaro
