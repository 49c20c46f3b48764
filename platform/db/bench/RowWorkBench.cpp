// The per-row work of long runs through the layer, each beside the same work
// done with the bare SQLite C API on the same store file and timed with it in
// turns: Edit and Post of a row found by key, Delete by key, a range deleted
// at once, Locate on an indexed and on a non-indexed field, FindNearest as a
// search box types, a lookup field and a calculated field read on every row,
// and a master-detail walk.
#include "BareSqlite.h"
#include "BenchTable.h"

#include "platform/db/Field.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace bench_table;

// RandomArticles draws keys modulo this number and ItemArticle does the same, so article keys run
// from 0 to 99999, within the count that Filled() inserts.
constexpr int Articles = 100000;
constexpr int Heads = 2000;
constexpr int ItemsPerHead = 10;
constexpr int Items = Heads * ItemsPerHead;
constexpr int Round = 1000;  // operations of one round of the keyed benchmarks

// The item of number i: its head, line, article and quantity.
int ItemHead(int i)
{
    return i / ItemsPerHead + 1;
}
int ItemArticle(int i)
{
    // 7919 shares no factor with 100000, so the 20,000 items get 20,000 different articles
    // scattered over the table instead of neighbours. Item 13 gets 102947 % 100000 = 2947. The
    // result stays below Articles, so a lookup has a row to find.
    return static_cast<int>((static_cast<unsigned>(i) * 7919u) % Articles);
}
double ItemQuantity(int i)
{
    // Halves are exact in binary and differ for each item, so a search for equality on "Kol" can
    // hit only the item meant: 12.5 is item 25 alone.
    return i * 0.5;
}

// Makes the tables through the layer, so that both sides of a benchmark work on the layer's own
// schema. The local tables are gone when this returns, before Filled() opens its bare connection
// to write the rows.
void CreateTables(const std::string& dir)
{
    CreateBenchTable(dir, "art");
    TTable heads;
    heads.SetDatabaseName(dir);
    heads.SetTableName("glave");
    heads.FieldDefs().Add("Broj", ftInteger);
    heads.FieldDefs().Add("Datum", ftFloat);
    heads.IndexDefs().Add("", "Broj", ixPrimary);
    heads.CreateTable();
    TTable items;
    items.SetDatabaseName(dir);
    items.SetTableName("stavke");
    items.FieldDefs().Add("Glava", ftInteger);
    items.FieldDefs().Add("Rbr", ftInteger);
    items.FieldDefs().Add("Art", ftInteger);
    items.FieldDefs().Add("Kol", ftFloat);
    // The key starts with "Glava", which is what the detail of the master-detail walk selects by.
    // "Kol" stays out of every index here, and BM_LocateNonIndexedField depends on that.
    items.IndexDefs().Add("", "Glava;Rbr", ixPrimary);
    items.CreateTable();
}

void FillHeadsAndItems(sqlite3* db)
{
    // One transaction for all 22,000 rows. Without it SQLite would commit after each insert.
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* h = PrepareBare(db, "INSERT INTO \"glave\"(\"Broj\", \"Datum\") VALUES(?1, ?2)");
    for (int b = 1; b <= Heads; ++b) {
        sqlite3_bind_int64(h, 1, b);
        // The division is between integers, so neighbouring heads share a date: heads 10 to 19 all
        // get 45001, and head 2000 gets 45200.
        sqlite3_bind_double(h, 2, 45000 + b / 10);
        sqlite3_step(h);
        // A statement that has been stepped refuses new bindings until it is reset, so this has to
        // come before the next turn of the loop.
        sqlite3_reset(h);
    }
    sqlite3_finalize(h);
    sqlite3_stmt* s =
        PrepareBare(db, "INSERT INTO \"stavke\"(\"Glava\", \"Rbr\", \"Art\", \"Kol\") VALUES(?1, ?2, ?3, ?4)");
    for (int i = 0; i < Items; ++i) {
        sqlite3_bind_int64(s, 1, ItemHead(i));
        sqlite3_bind_int64(s, 2, i % ItemsPerHead + 1);
        sqlite3_bind_int64(s, 3, ItemArticle(i));
        sqlite3_bind_double(s, 4, ItemQuantity(i));
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

// The directory of these benchmarks: articles, heads and their items, made
// once and removed when the program ends.
const std::string& Filled()
{
    // The initializer runs on the first call only, and later calls return the same path. Whichever
    // benchmark calls first pays for the filling, so call it during setup and not in timed code.
    static std::string dir = [] {
        std::string d = MakeDir("desk_db_bench_", "rows");
        // The exit handler is registered before `dir` is fully constructed, so `dir` is destroyed
        // before the handler runs. The handler therefore reads this separate copy, which is never
        // freed. Being static, it also needs no capture, which a function passed to atexit could
        // not have.
        static const std::string* made = new std::string(d);
        std::atexit([] { std::filesystem::remove_all(*made); });
        CreateTables(d);
        sqlite3* db = OpenBare(d);
        BareInsert(db, "art", 0, Articles);
        FillHeadsAndItems(db);
        sqlite3_close(db);
        return d;
    }();
    return dir;
}

// Article numbers in a random order, `n` of them.
std::vector<int> RandomArticles(int n, unsigned seed)
{
    // A fixed seed gives the same keys in every run. Keys may repeat within the list, which suits
    // reads and edits but not deletes; BM_DeleteByKey shuffles distinct keys instead.
    std::mt19937 rng(seed);
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(static_cast<int>(rng() % Articles));
    return out;
}

// A bare connection to the filled store together with the statements prepared on it. It owns both:
// callers bind, step and reset the statements but must not finalize them, and must not use them
// after this object is gone.
class Bare {
public:
    Bare() : db_(OpenBare(Filled())) {}
    ~Bare()
    {
        // The statements go first, because sqlite3_close refuses to close a connection that still
        // has unfinalized statements.
        for (sqlite3_stmt* s : stmts_) sqlite3_finalize(s);
        sqlite3_close(db_);
    }
    // A copy would finalize the same statements and close the same connection a second time.
    Bare(const Bare&) = delete;
    Bare& operator=(const Bare&) = delete;
    sqlite3* Db() const { return db_; }
    sqlite3_stmt* Prepare(const std::string& sql)
    {
        // The vector holds only pointers, so its growth leaves the statements handed out earlier
        // valid.
        stmts_.push_back(PrepareBare(db_, sql));
        return stmts_.back();
    }
    void Exec(const char* sql) { sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3* db_;
    std::vector<sqlite3_stmt*> stmts_;
};

// Should several rows carry the same "Id", the order by "__rid" makes the one with the lowest
// "__rid" the answer. Shared by the edit, lookup and keyed-read benchmarks.
const char* kArticleById =
    "SELECT \"__rid\", \"Id\", \"Naziv\", \"Iznos\" FROM \"art\" WHERE \"Id\" = ?1 ORDER BY \"Id\", \"__rid\" LIMIT 1";

// ---- Edit and Post of a row found by its key, a round in one transaction
void BM_EditPostByKey(benchmark::State& state)
{
    // The table below is opened under this name and not by its directory, which ties its edits to
    // the transactions started on `database`.
    TDatabase database("bench_rows_edit", Filled());
    TTable t;
    t.SetDatabaseName("bench_rows_edit");
    t.SetTableName("art");
    t.Open();
    TField* iznos = t.FieldByName("Iznos");
    Bare bare;
    sqlite3_stmt* find = bare.Prepare(kArticleById);
    sqlite3_stmt* update = bare.Prepare("UPDATE \"art\" SET \"Iznos\" = ?1 WHERE \"__rid\" = ?2");
    // One list serves both sides, so they edit the same rows in the same order. A key drawn twice
    // is simply edited twice in the round.
    std::vector<int> keys = RandomArticles(Round, 5);
    BareRecord rec;
    RunBesideBare(
        state,
        Round,
        [&](int round) {
            database.StartTransaction();
            int done = 0;
            for (int k : keys) {
                // A missing row is skipped, not reported on the spot; `done` then stays short of
                // Round and the whole round returns false.
                if (!t.FindKey({k})) continue;
                t.Edit();
                iznos->SetAsFloat(iznos->AsFloat() + round);
                t.Post();
                ++done;
            }
            // Both sides write to the same table over different connections, in turns. The
            // transaction has to end here, because SQLite allows one writer at a time and the bare
            // side's BEGIN IMMEDIATE would otherwise not get the write lock.
            database.Commit();
            return done == Round;
        },
        [&](int round) {
            bare.Exec("BEGIN IMMEDIATE");
            int done = 0;
            for (int k : keys) {
                sqlite3_bind_int64(find, 1, k);
                const bool found = sqlite3_step(find) == SQLITE_ROW;
                if (found) rec.Read(find);
                // Ends the read before the update starts. Column values cannot be read from a
                // reset statement, so the update below takes them from `rec`.
                sqlite3_reset(find);
                if (!found) continue;
                sqlite3_bind_double(update, 1, rec.iznos + round);
                sqlite3_bind_int64(update, 2, rec.rid);
                done += sqlite3_step(update) == SQLITE_DONE ? 1 : 0;
                sqlite3_reset(update);
            }
            bare.Exec("COMMIT");
            return done == Round;
        });
}
BENCHMARK(BM_EditPostByKey)->Unit(benchmark::kMillisecond);

// ---- Delete of a row found by its key, a round in one transaction. Each
// side deletes rows of its own table, filled anew before the benchmark.
void BM_DeleteByKey(benchmark::State& state)
{
    // Has to agree with the Iterations(40) of the registration. Each round uses up 1,000 keys for
    // good, so the 40,000 rows last for exactly 40 rounds.
    constexpr int Rounds = 40;
    const std::string& dir = Filled();
    for (const char* name : {"brisi_layer", "brisi_bare"}) {
        CreateBenchTable(dir, name);
        sqlite3* db = OpenBare(dir);
        BareInsert(db, name, 0, Rounds * Round);
        sqlite3_close(db);
    }
    std::vector<int> order(Rounds * Round);
    for (int i = 0; i < Rounds * Round; ++i) order[static_cast<std::size_t>(i)] = i;
    // Every id from 0 to 39999 occurs once, so no key is looked for again after its row is gone.
    // The fixed seed keeps the order the same from run to run.
    std::shuffle(order.begin(), order.end(), std::mt19937(9));
    TDatabase database("bench_rows_delete", dir);
    TTable t;
    t.SetDatabaseName("bench_rows_delete");
    t.SetTableName("brisi_layer");
    t.Open();
    Bare bare;
    sqlite3_stmt* find = bare.Prepare("SELECT \"__rid\", \"Id\", \"Naziv\", \"Iznos\" FROM \"brisi_bare\" WHERE \"Id\" "
                                      "= ?1 ORDER BY \"Id\", \"__rid\" LIMIT 1");
    sqlite3_stmt* del = bare.Prepare("DELETE FROM \"brisi_bare\" WHERE \"__rid\" = ?1");
    BareRecord rec;
    auto keysOf = [&](int round) {
        // Round 3 gets the keys at positions 3000 to 3999. Round 40 would wrap to position 0,
        // whose rows are already deleted, and its count would come out short. Both sides build
        // this copy inside their turn, so its cost falls on both alike.
        return std::vector<int>(order.begin() + (round % Rounds) * Round, order.begin() + (round % Rounds + 1) * Round);
    };
    RunBesideBare(
        state,
        Round,
        [&](int round) {
            database.StartTransaction();
            int done = 0;
            for (int k : keysOf(round)) {
                if (!t.FindKey({k})) continue;
                t.Delete();
                ++done;
            }
            database.Commit();
            return done == Round;
        },
        [&](int round) {
            bare.Exec("BEGIN IMMEDIATE");
            int done = 0;
            for (int k : keysOf(round)) {
                sqlite3_bind_int64(find, 1, k);
                const bool found = sqlite3_step(find) == SQLITE_ROW;
                if (found) rec.Read(find);
                sqlite3_reset(find);
                if (!found) continue;
                sqlite3_bind_int64(del, 1, rec.rid);
                done += sqlite3_step(del) == SQLITE_DONE ? 1 : 0;
                sqlite3_reset(del);
            }
            bare.Exec("COMMIT");
            return done == Round;
        });
    t.Close();
    sqlite3* db = OpenBare(dir);
    // sqlite3_exec runs both statements one after the other. The tables stay in the shared
    // directory, only emptied, until the program ends.
    sqlite3_exec(db, "DELETE FROM \"brisi_layer\"; DELETE FROM \"brisi_bare\"", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}
// The count is fixed because more rounds than the function's Rounds would find no rows left to
// delete.
BENCHMARK(BM_DeleteByKey)->Iterations(40)->Unit(benchmark::kMillisecond);

// ---- A range of rows deleted at once, each checked and record-locked (every
// lock held until the rows are gone), beside one bare DELETE of the same
// range; both tables are filled anew before each turn, untimed. The figure
// per row must not grow with the size of the range.
void BM_DeleteRangeAtOnce(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const int rows = static_cast<int>(state.range(0));
    const std::string& dir = Filled();
    // The size is part of the name, so each registered size has its own pair of tables, such as
    // ostavi_layer_1000 and ostavi_bare_1000.
    const std::string layerName = "ostavi_layer_" + std::to_string(rows),
                      bareName = "ostavi_bare_" + std::to_string(rows);
    CreateBenchTable(dir, layerName.c_str());
    CreateBenchTable(dir, bareName.c_str());
    TDatabase database("bench_rows_range_delete", dir);
    TTable t;
    t.SetDatabaseName("bench_rows_range_delete");
    t.SetTableName(layerName);
    t.Open();
    Bare bare;
    sqlite3_stmt* del = bare.Prepare("DELETE FROM \"" + bareName + "\" WHERE \"Id\" BETWEEN ?1 AND ?2");
    Clock::duration inLayer{}, inBare{};
    // Swapped after each iteration so that neither side always runs on what the other has just
    // warmed up.
    bool layerFirst = true;
    for (auto _ : state) {
        state.PauseTiming();
        {
            sqlite3* db = OpenBare(dir);
            // Both tables are empty at this point, since the previous iteration deleted the full
            // range on each side. Rows left behind would make the counts below differ from `rows`.
            BareInsert(db, layerName.c_str(), 0, rows);
            BareInsert(db, bareName.c_str(), 0, rows);
            sqlite3_close(db);
        }
        // Both ends are inclusive, so ids 0 to rows - 1 cover the whole fill. It is set after the
        // rows are in and while the timer is paused.
        t.SetRange({0}, {rows - 1});
        state.ResumeTiming();
        for (int turn = 0; turn < 2; ++turn) {
            const Clock::time_point from = Clock::now();
            // With layerFirst true the layer takes turn 0 and the bare side turn 1; with false it
            // is the other way round. Either way each side runs once per iteration.
            if ((turn == 0) == layerFirst) {
                database.StartTransaction();
                const int deleted = t.DeleteRecords();
                database.Commit();
                // Read after the commit, as on the bare side, so that both figures include making
                // the deletion durable.
                inLayer += Clock::now() - from;
                if (deleted != rows) state.SkipWithError("wrong result through the layer");
            } else {
                bare.Exec("BEGIN IMMEDIATE");
                sqlite3_bind_int64(del, 1, 0);
                sqlite3_bind_int64(del, 2, rows - 1);
                // The order of the two tests matters: sqlite3_changes reports on the last
                // completed statement, so it says something about this DELETE only after the step
                // has finished.
                const bool done = sqlite3_step(del) == SQLITE_DONE && sqlite3_changes(bare.Db()) == rows;
                sqlite3_reset(del);
                bare.Exec("COMMIT");
                inBare += Clock::now() - from;
                if (!done) state.SkipWithError("wrong result through the bare API");
            }
        }
        layerFirst = !layerFirst;
    }
    // The divisor is rows deleted, not iterations: 4 iterations of 7,500 rows make 30,000. This is
    // what lets the three sizes be compared.
    ReportBesideBare(state, static_cast<double>(state.iterations()) * rows, inLayer, inBare);
    t.Close();
}
// An even number of iterations lets each side go first equally often, here twice.
BENCHMARK(BM_DeleteRangeAtOnce)->Arg(1000)->Arg(7500)->Arg(75000)->Iterations(4)->Unit(benchmark::kMillisecond);

// ---- Locate on the field of the current index (case-insensitive names)
void BM_LocateIndexedField(benchmark::State& state)
{
    TTable t;
    OpenArt(t, Filled(), "naziv");
    Bare bare;
    // HR_CI is not one of SQLite's built-in collations, so the connection must have it registered
    // before this is prepared. It is repeated in ORDER BY because COLLATE in the WHERE clause
    // applies to that comparison alone.
    sqlite3_stmt* find =
        bare.Prepare("SELECT \"__rid\", \"Id\", \"Naziv\", \"Iznos\" FROM \"art\" WHERE \"Naziv\" COLLATE HR_CI = ?1"
                     " ORDER BY \"Naziv\" COLLATE HR_CI, \"__rid\" LIMIT 1");
    std::vector<std::string> names;
    // The names are searched in capitals, so the search has to ignore case to match names stored
    // in another case.
    for (int k : RandomArticles(Round, 13)) names.push_back(CroatianUpper(Word(k)));
    BareRecord rec;
    RunBesideBare(
        state,
        Round,
        [&](int) {
            int found = 0;
            for (const std::string& n : names) found += t.Locate("Naziv", Variant(n), loCaseInsensitive) ? 1 : 0;
            return found == Round;
        },
        [&](int) {
            int found = 0;
            for (const std::string& n : names) {
                // SQLITE_STATIC makes SQLite keep the pointer without copying the text. That holds
                // because `names` outlives the step and does not change meanwhile.
                sqlite3_bind_text(find, 1, n.data(), static_cast<int>(n.size()), SQLITE_STATIC);
                if (sqlite3_step(find) == SQLITE_ROW) {
                    rec.Read(find);
                    ++found;
                }
                sqlite3_reset(find);
            }
            return found == Round;
        });
}
BENCHMARK(BM_LocateIndexedField)->Unit(benchmark::kMillisecond);

// ---- FindNearest on each longer beginning of a name, as typed into a search box
void BM_FindNearestTyping(benchmark::State& state)
{
    TTable t;
    OpenArt(t, Filled(), "naziv");
    Bare bare;
    sqlite3_stmt* find =
        bare.Prepare("SELECT \"__rid\", \"Id\", \"Naziv\", \"Iznos\" FROM \"art\" WHERE \"Naziv\" COLLATE HR_CI >= ?1"
                     " ORDER BY \"Naziv\" COLLATE HR_CI, \"__rid\" LIMIT 1");
    const std::vector<std::string> typed = TypedBeginnings(200, Articles, 19);
    // The number of beginnings depends on the lengths of the 200 names, so the list's own size is
    // the count of operations per round.
    const int n = static_cast<int>(typed.size());
    BareRecord rec;
    RunBesideBare(
        state,
        n,
        [&](int) {
            int found = 0;
            for (const std::string& p : typed) {
                t.FindNearest({Variant(p)});
                // FindNearest stops at the first row at or after the value. The end of the table
                // means there was none, and counts as a miss.
                found += t.Eof() ? 0 : 1;
            }
            return found == n;
        },
        [&](int) {
            int found = 0;
            for (const std::string& p : typed) {
                sqlite3_bind_text(find, 1, p.data(), static_cast<int>(p.size()), SQLITE_STATIC);
                if (sqlite3_step(find) == SQLITE_ROW) {
                    rec.Read(find);
                    ++found;
                }
                sqlite3_reset(find);
            }
            return found == n;
        });
}
BENCHMARK(BM_FindNearestTyping)->Unit(benchmark::kMillisecond);

// ---- Locate on a field no index has: the first row in the current order
// that holds the value, among the 20,000 items
void BM_LocateNonIndexedField(benchmark::State& state)
{
    // Kept small because without an index a search reads the items in order until it meets the
    // value: item 15000 has 15,000 rows before it.
    constexpr int Searches = 20;
    TTable t;
    t.SetDatabaseName(Filled());
    t.SetTableName("stavke");
    t.Open();
    Bare bare;
    sqlite3_stmt* find =
        bare.Prepare("SELECT \"__rid\", \"Glava\", \"Rbr\", \"Art\", \"Kol\" FROM \"stavke\" WHERE \"Kol\" = ?1"
                     " ORDER BY \"Glava\", \"Rbr\", \"__rid\" LIMIT 1");
    std::mt19937 rng(17);
    std::vector<int> items;
    for (int i = 0; i < Searches; ++i) items.push_back(static_cast<int>(rng() % Items));
    RunBesideBare(
        state,
        Searches,
        [&](int) {
            int found = 0;
            // Finding some row is not enough: the line number is checked too. For item 25 the
            // value 12.5 must lead to a row with "Rbr" 6.
            for (int i : items)
                found += t.Locate("Kol", Variant(ItemQuantity(i))) &&
                         t.FieldByName("Rbr")->AsInteger() == i % ItemsPerHead + 1;
            return found == Searches;
        },
        [&](int) {
            int found = 0;
            for (int i : items) {
                sqlite3_bind_double(find, 1, ItemQuantity(i));
                // Columns count from 0, so 2 is "Rbr", after "__rid" and "Glava".
                if (sqlite3_step(find) == SQLITE_ROW) found += sqlite3_column_int64(find, 2) == i % ItemsPerHead + 1;
                sqlite3_reset(find);
            }
            return found == Searches;
        });
}
BENCHMARK(BM_LocateNonIndexedField)->Unit(benchmark::kMillisecond);

// ---- every item read with the article's name, a lookup field, beside a
// scan of the items with a keyed query per row
void BM_LookupFieldPerRow(benchmark::State& state)
{
    // Declared before `t`, whose lookup field keeps its address, so that it is destroyed after
    // `t`.
    TTable articles;
    OpenArt(articles, Filled(), "");
    TTable t;
    // Added before Open. For each item, "Art" is looked up as "Id" in `articles`, and the "Naziv"
    // found there is read as "NazivArt".
    TField* name = t.AddLookupField<TStringField>("Art", &articles, "Id", "Naziv", "NazivArt", 40);
    t.SetDatabaseName(Filled());
    t.SetTableName("stavke");
    t.Open();
    Bare bare;
    sqlite3_stmt* scan = bare.Prepare("SELECT \"__rid\", \"Glava\", \"Rbr\", \"Art\", \"Kol\" FROM \"stavke\" ORDER BY "
                                      "\"Glava\", \"Rbr\", \"__rid\"");
    sqlite3_stmt* find = bare.Prepare(kArticleById);
    BareRecord rec;
    RunBesideBare(
        state,
        Items,
        [&](int) {
            std::size_t chars = 0;
            int n = 0;
            for (t.First(); !t.Eof(); t.Next()) {
                chars += name->AsString().size();
                ++n;
            }
            benchmark::DoNotOptimize(chars);
            // The length total is checked as well as the row count, because a lookup that found
            // nothing would still walk all the items.
            return n == Items && chars > 0;
        },
        [&](int) {
            std::size_t chars = 0;
            int n = 0;
            while (sqlite3_step(scan) == SQLITE_ROW) {
                sqlite3_bind_int64(find, 1, sqlite3_column_int64(scan, 3));
                if (sqlite3_step(find) == SQLITE_ROW) {
                    rec.Read(find);
                    chars += rec.naziv.size();
                }
                sqlite3_reset(find);
                ++n;
            }
            // Puts the scan back at its first row for the next round and ends the read it held
            // open.
            sqlite3_reset(scan);
            benchmark::DoNotOptimize(chars);
            return n == Items && chars > 0;
        });
}
BENCHMARK(BM_LookupFieldPerRow)->Unit(benchmark::kMillisecond);

// ---- what a statement's own read transaction costs: keyed reads of the
// bare API, each alone (as every read of the layer outside a transaction),
// and the same reads while a walk's statement holds one open (as the bare
// sides of the lookup and master-detail benchmarks do). Counters own_us and
// shared_us per read.
void BM_BareKeyedReadsAloneAndInsideAWalk(benchmark::State& state)
{
    Bare bare;
    sqlite3_stmt* find = bare.Prepare(kArticleById);
    sqlite3_stmt* walk = bare.Prepare("SELECT \"__rid\" FROM \"stavke\" ORDER BY \"Glava\", \"Rbr\", \"__rid\"");
    std::vector<int> keys = RandomArticles(Round, 23);
    BareRecord rec;
    auto reads = [&] {
        for (int k : keys) {
            sqlite3_bind_int64(find, 1, k);
            if (sqlite3_step(find) == SQLITE_ROW) rec.Read(find);
            sqlite3_reset(find);
        }
    };
    using Clock = std::chrono::steady_clock;
    Clock::duration alone{}, inside{};
    for (auto _ : state) {
        Clock::time_point from = Clock::now();
        reads();
        alone += Clock::now() - from;
        // One step is enough: the statement stays active on its first row until the reset below.
        // The clock is read again afterwards, so this step counts for neither figure.
        sqlite3_step(walk);
        from = Clock::now();
        reads();
        inside += Clock::now() - from;
        // Ends the walk's read transaction. Without it the first group of reads in the next
        // iteration would no longer be alone.
        sqlite3_reset(walk);
    }
    const double n = static_cast<double>(state.iterations()) * Round;
    // Total microseconds over reads made: with 10 iterations n is 10,000, so 20,000 microseconds
    // in all would show as 2.
    state.counters["own_us"] = std::chrono::duration<double, std::micro>(alone).count() / n;
    state.counters["shared_us"] = std::chrono::duration<double, std::micro>(inside).count() / n;
}
BENCHMARK(BM_BareKeyedReadsAloneAndInsideAWalk)->Unit(benchmark::kMillisecond);

// ---- every item read with a calculated field (the quantity's value)
void BM_CalculatedFieldPerRow(benchmark::State& state)
{
    TTable t;
    TField* value = t.AddCalcField<TFloatField>("Vrijednost");
    TField* kol = nullptr;
    t.OnCalcFields = [&](TDataSet& d) {
        // Looked up on the first call and kept, so the name is not searched for again on every
        // row.
        if (!kol) kol = d.FieldByName("Kol");
        value->SetAsFloat(kol->AsFloat() * 1.25);
    };
    t.SetDatabaseName(Filled());
    t.SetTableName("stavke");
    t.Open();
    Bare bare;
    sqlite3_stmt* scan = bare.Prepare("SELECT \"__rid\", \"Glava\", \"Rbr\", \"Art\", \"Kol\" FROM \"stavke\" ORDER BY "
                                      "\"Glava\", \"Rbr\", \"__rid\"");
    RunBesideBare(
        state,
        Items,
        [&](int) {
            double sum = 0;
            int n = 0;
            for (t.First(); !t.Eof(); t.Next()) {
                sum += value->AsFloat();
                ++n;
            }
            benchmark::DoNotOptimize(sum);
            // The quantities add up to 99,995,000, so the sum should be 124,993,750. A handler
            // that is not called would leave it at zero and fail the round.
            return n == Items && sum > 0;
        },
        [&](int) {
            double sum = 0;
            int n = 0;
            while (sqlite3_step(scan) == SQLITE_ROW) {
                sum += sqlite3_column_double(scan, 4) * 1.25;
                ++n;
            }
            sqlite3_reset(scan);
            benchmark::DoNotOptimize(sum);
            return n == Items && sum > 0;
        });
}
BENCHMARK(BM_CalculatedFieldPerRow)->Unit(benchmark::kMillisecond);

// ---- every head with its items: the detail follows the master
void BM_MasterDetailWalk(benchmark::State& state)
{
    TTable heads, items;
    TDataSource source(&heads);
    heads.SetDatabaseName(Filled());
    heads.SetTableName("glave");
    heads.Open();
    // The link is set before Open, so the items are tied to the current head from the start.
    // "Broj" of the head is matched with "Glava", the first field of the items' key.
    items.SetMasterSource(&source);
    items.SetMasterFields("Broj");
    items.SetDatabaseName(Filled());
    items.SetTableName("stavke");
    items.Open();
    TField* kol = items.FieldByName("Kol");
    Bare bare;
    sqlite3_stmt* scan =
        bare.Prepare("SELECT \"__rid\", \"Broj\", \"Datum\" FROM \"glave\" ORDER BY \"Broj\", \"__rid\"");
    sqlite3_stmt* detail =
        bare.Prepare("SELECT \"__rid\", \"Glava\", \"Rbr\", \"Art\", \"Kol\" FROM \"stavke\" WHERE \"Glava\" = ?1"
                     " ORDER BY \"Glava\", \"Rbr\", \"__rid\"");
    RunBesideBare(
        state,
        Heads,
        [&](int) {
            double sum = 0;
            int n = 0;
            // Moving to the next head changes which items the inner loop sees, and First starts
            // them over. The total must be 2,000 × 10 = 20,000; a detail that did not follow would
            // return all items for each head.
            for (heads.First(); !heads.Eof(); heads.Next())
                for (items.First(); !items.Eof(); items.Next()) {
                    sum += kol->AsFloat();
                    ++n;
                }
            benchmark::DoNotOptimize(sum);
            return n == Items;
        },
        [&](int) {
            double sum = 0;
            int n = 0;
            while (sqlite3_step(scan) == SQLITE_ROW) {
                sqlite3_bind_int64(detail, 1, sqlite3_column_int64(scan, 1));
                while (sqlite3_step(detail) == SQLITE_ROW) {
                    sum += sqlite3_column_double(detail, 4);
                    ++n;
                }
                // Needed before the next head's number can be bound, even though the inner loop
                // has run to the end.
                sqlite3_reset(detail);
            }
            sqlite3_reset(scan);
            benchmark::DoNotOptimize(sum);
            return n == Items;
        });
}
BENCHMARK(BM_MasterDetailWalk)->Unit(benchmark::kMillisecond);

}  // namespace
