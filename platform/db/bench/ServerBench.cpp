// The table layer on the server store beside the same work done with bare
// libpq on the same server and table, and the loads of several workstations:
// two processes incrementing one record under its lock, and writers killed in
// the middle of multi-table saves, with every save acknowledged before the
// kill found after it. Needs a server: run under
//   platform/testing/with-scratch-server env DESK_BENCH_STORE_SERVER=1 build/platform/db/platform_db_bench
// (any non-empty value takes the setting DESK_TEST_STORE_SERVER names); the
// other benchmarks stay on SQLite.
#include "BenchTable.h"

#include "platform/base/Croatian.h"
#include "platform/db/DbErrors.h"
#include "platform/db/PgConnection.h"
#include "platform/db/ServerSettings.h"
#include "platform/db/Session.h"
#include "platform/db/Store.h"
#include "platform/db/Table.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <new>
#include <string>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace bench_table;

// Two places rely on this text: MakeDir puts it into the directory names, and the store factory
// looks for it in a path to choose the server.
constexpr const char* kPrefix = "desk_db_bench_server_";

const char* ServerSetting()
{
    const char* on = std::getenv("DESK_BENCH_STORE_SERVER");
    const char* setting = std::getenv("DESK_TEST_STORE_SERVER");
    // Both variables must be set and non-empty. The first only switches these benchmarks on; the
    // text returned is that of the second, and null means there is no server to use.
    return on && *on && setting && *setting ? setting : nullptr;
}

// Directories of these benchmarks live on the server, every other one in SQLite.
const bool kFactory = [] {
    // Without a server the store factory is left as it was, so the other benchmarks in the program
    // are not touched.
    if (!ServerSetting()) return false;
    SetStoreFactory([](const std::string& dir) {
        // The prefix is searched for anywhere in the path, since the directory's name comes after
        // that of its parent.
        if (dir.find(kPrefix) == std::string::npos) return OpenSqliteStore(dir);
        ServerChoice c{ServerSetting(), SchemaNameForPath(dir)};
        return OpenServerStore(dir, c);
    });
    return true;
}();

// Goes first in a benchmark, before Filled() or Bare(), which need the setting. It returns from
// the calling function, so it fits only functions returning void.
#define NEEDS_SERVER(state)                                                                                            \
    if (!kFactory) {                                                                                                   \
        state.SkipWithError("needs a server: DESK_BENCH_STORE_SERVER under with-scratch-server");                      \
        return;                                                                                                        \
    }

std::string MakeDir(const std::string& name)
{
    // The qualified name is required, because this one-argument function hides the two-argument
    // one of the same name.
    return bench_table::MakeDir(kPrefix, name);
}

// Opens a new connection on each call, separate from the one the layer uses. The caller owns it.
std::unique_ptr<PgConnection> Bare()
{
    return std::make_unique<PgConnection>(ReadServerLogin(ServerSetting()));
}

std::string Table(const std::string& dir, const char* name)
{
    // The schema name is derived from the path, so a directory has to be spelled one way.
    // canonical() resolves links and relative parts, and throws if the directory does not exist.
    std::string schema = SchemaNameForPath(std::filesystem::canonical(dir).string());
    // PostgreSQL folds unquoted names to lower case, so the quotes keep the spelling. A name must
    // not contain a double quote itself.
    auto q = [](const std::string& n) { return "\"" + n + "\""; };
    return q(schema) + "." + q(name);
}

void BareInsert(PgConnection& c, const std::string& table, int from, int count)
{
    c.Prepare("ins",
              "INSERT INTO " + table +
                  "(\"Id\", \"Naziv\", \"__ci_Naziv\", \"__cs_Naziv\", \"Iznos\") VALUES($1, $2, $3, $4, $5)");
    // The same values and sort keys as the store writes.
    PgParams p;
    // Commits once per Batch rows. The inner loop's second condition cuts the last batch short
    // when `count` is not a multiple of Batch.
    for (int start = from; start < from + count; start += Batch) {
        c.Exec("BEGIN");
        for (int i = start; i < start + Batch && i < from + count; ++i) {
            std::string w = Word(i);
            p.Clear();
            p.AddInt(i);
            p.AddText(w);
            // The FindKey benchmarks search "__ci_Naziv" with the result of this same function, so
            // a key made any other way would not be found.
            p.AddOwnedBytes(CroatianSortKey(w));
            p.AddOwnedBytes(CroatianSortKeyStr(w));
            p.AddFloat(i * 0.25);
            c.ExecPrepared("ins", p);
        }
        c.Exec("COMMIT");
    }
    // Frees the name, so that a second call on the same connection can prepare "ins" again.
    c.Exec("DEALLOCATE ins");
}

const std::string& Filled()
{
    static std::string dir = [] {
        std::string d = MakeDir("read");
        // The exit handler runs after `dir` has been destroyed, so it reads this copy, which is
        // never freed.
        static const std::string* made = new std::string(d);
        std::atexit([] { std::filesystem::remove_all(*made); });
        CreateBenchTable(d, "art");
        auto c = Bare();
        BareInsert(*c, Table(d, "art"), 0, Rows);
        // Gives the planner statistics on the rows just loaded. Until they are gathered it may
        // misjudge the table's size and choose a plan other than the index the reads are meant to
        // use.
        c->Exec("ANALYZE " + Table(d, "art"));
        return d;
    }();
    return dir;
}

// ---- appending
void BM_Server_Append_Layer(benchmark::State& state)
{
    NEEDS_SERVER(state);
    for (auto _ : state) {
        std::string dir = MakeDir("append_layer");
        AppendThroughLayer(dir);
        std::filesystem::remove_all(dir);
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
// A single iteration already appends Rows records, and the timing takes in creating and removing
// the directory as well.
BENCHMARK(BM_Server_Append_Layer)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Server_Append_Bare(benchmark::State& state)
{
    NEEDS_SERVER(state);
    for (auto _ : state) {
        std::string dir = MakeDir("append_bare");
        // The table is created through the layer on this side too, so only the way the rows are
        // written differs.
        CreateBenchTable(dir, "art");
        auto c = Bare();
        BareInsert(*c, Table(dir, "art"), 0, Rows);
        std::filesystem::remove_all(dir);
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_Server_Append_Bare)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- full scan in the order of the name index
void BM_Server_ScanIndexOrder_Layer(benchmark::State& state)
{
    NEEDS_SERVER(state);
    ScanThroughLayer(state, Filled());
}
BENCHMARK(BM_Server_ScanIndexOrder_Layer)->Unit(benchmark::kMillisecond);

void BM_Server_ScanIndexOrder_Bare(benchmark::State& state)
{
    NEEDS_SERVER(state);
    auto c = Bare();
    std::string table = Table(Filled(), "art");
    for (auto _ : state) {
        double sum = 0;
        int n = 0;
        // The cursor lives only as long as its transaction, so BEGIN has to come before DECLARE,
        // and the COMMIT after the loop closes it.
        c->Exec("BEGIN");
        // PostgreSQL puts nulls last in an ascending order unless told otherwise. An index can
        // deliver the rows already sorted only if it was built with the same placing of nulls.
        c->Exec("DECLARE scan NO SCROLL CURSOR FOR SELECT \"__rid\", \"Id\", \"Naziv\", \"Iznos\" FROM " + table +
                " ORDER BY \"__ci_Naziv\" NULLS FIRST, \"__rid\"");
        for (;;) {
            // Fetching in portions avoids holding the whole result in memory. With 1,000,000 rows
            // there are 977 portions, the last one partly filled, and then an empty one that ends
            // the loop.
            PgResult r = c->Exec("FETCH 1024 FROM scan");
            if (r.Rows() == 0) break;
            for (int i = 0; i < r.Rows(); ++i) {
                std::string naziv(r.Bytes(i, 2));
                benchmark::DoNotOptimize(naziv);
                sum += r.Float(i, 3);
                ++n;
            }
        }
        c->Exec("COMMIT");
        benchmark::DoNotOptimize(sum);
        if (n != Rows) state.SkipWithError("wrong count");
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_Server_ScanIndexOrder_Bare)->Unit(benchmark::kMillisecond);

// ---- 100,000 FindKey on the secondary index
void BM_Server_FindKey_Layer(benchmark::State& state)
{
    NEEDS_SERVER(state);
    FindKeysThroughLayer(state, Filled());
}
BENCHMARK(BM_Server_FindKey_Layer)->Unit(benchmark::kMillisecond);

void BM_Server_FindKey_Bare(benchmark::State& state)
{
    NEEDS_SERVER(state);
    auto c = Bare();
    c->Prepare("find",
               "SELECT \"__rid\", \"Id\", \"Naziv\", \"Iznos\" FROM " + Table(Filled(), "art") +
                   " WHERE \"__ci_Naziv\" = $1 ORDER BY \"__ci_Naziv\" NULLS FIRST, \"__rid\" LIMIT 1");
    std::vector<std::string> keys = Keys(100000);
    PgParams p;
    for (auto _ : state) {
        int found = 0;
        for (const std::string& k : keys) {
            p.Clear();
            p.AddOwnedBytes(CroatianSortKey(k));
            // LIMIT 1 makes this 0 or 1, so the sum is the number of keys found.
            found += c->ExecPrepared("find", p).Rows();
        }
        if (found != 100000) state.SkipWithError("not found");
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_Server_FindKey_Bare)->Unit(benchmark::kMillisecond);

// ---- FindKey through the layer and the same read in bare libpq, in turns
// of 1,000 (counters layer/bare, layer_us, bare_us)
void BM_Server_FindKey_LayerBesideBare(benchmark::State& state)
{
    NEEDS_SERVER(state);
    TTable t;
    OpenArt(t, Filled(), "naziv");
    auto c = Bare();
    c->Prepare("find_turns",
               "SELECT \"__rid\", \"Id\", \"Naziv\", \"Iznos\" FROM " + Table(Filled(), "art") +
                   " WHERE \"__ci_Naziv\" = $1 ORDER BY \"__ci_Naziv\" NULLS FIRST, \"__rid\" LIMIT 1");
    const std::vector<std::string> keys = Keys(100000);
    constexpr int Turn = 1000;
    PgParams p;
    RunBesideBare(
        state,
        Turn,
        [&](int round) {
            int found = 0;
            // Each round takes the next 1,000 keys: round 2 uses 2000 to 2999, and round 100
            // starts again at 0. The bare side computes the same positions, so both look up the
            // same keys in a given round.
            for (int i = 0; i < Turn; ++i)
                found += t.FindKey({Variant(keys[static_cast<std::size_t>((round * Turn + i) % 100000)])}) ? 1 : 0;
            return found == Turn;
        },
        [&](int round) {
            int found = 0;
            for (int i = 0; i < Turn; ++i) {
                p.Clear();
                p.AddOwnedBytes(CroatianSortKey(keys[static_cast<std::size_t>((round * Turn + i) % 100000)]));
                found += c->ExecPrepared("find_turns", p).Rows();
            }
            return found == Turn;
        });
}
BENCHMARK(BM_Server_FindKey_LayerBesideBare)->Unit(benchmark::kMillisecond);

// ---- a range of 1,000 records out of 1,000,000
void BM_Server_Range1000_Layer(benchmark::State& state)
{
    NEEDS_SERVER(state);
    RangesThroughLayer(state, Filled());
}
BENCHMARK(BM_Server_Range1000_Layer)->Unit(benchmark::kMicrosecond);

void BM_Server_Range1000_Bare(benchmark::State& state)
{
    NEEDS_SERVER(state);
    auto c = Bare();
    c->Prepare("range",
               "SELECT \"__rid\", \"Id\", \"Naziv\", \"Iznos\" FROM " + Table(Filled(), "art") +
                   " WHERE \"Id\" >= $1 AND \"Id\" <= $2 ORDER BY \"Id\"");
    int start = 123456;
    PgParams p;
    for (auto _ : state) {
        p.Clear();
        p.AddInt(start);
        // Both bounds are inclusive, so start to start + 999 is 1,000 ids.
        p.AddInt(start + 999);
        PgResult r = c->ExecPrepared("range", p);
        double sum = 0;
        for (int i = 0; i < r.Rows(); ++i) sum += r.Float(i, 3);
        benchmark::DoNotOptimize(sum);
        if (r.Rows() != 1000) state.SkipWithError("wrong count");
        // Moves to another part of the table each time, first from 123456 to 131375. With
        // 1,000,000 rows the start stays below 999,000, so the last id asked for is at most
        // 999,998 and the range is always full.
        start = (start + 7919) % (Rows - 1000);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Server_Range1000_Bare)->Unit(benchmark::kMicrosecond);

// ---- two workstations incrementing one record under its lock
void Increment(const std::string& dir, int times)
{
    TTable t;
    t.SetDatabaseName(dir);
    t.SetTableName("brojac");
    t.Open();
    TField* value = t.FieldByName("Vrijednost");
    // `done` advances only after a successful Post, so a refused lock repeats the same increment
    // instead of dropping it. Exceptions other than ELockError leave the function.
    for (int done = 0; done < times;) {
        try {
            t.Edit();  // locks the record and rereads it
        } catch (const ELockError&) {
            std::this_thread::yield();
            continue;
        }
        // The value must be read after Edit has taken the lock. One read earlier could be out of
        // date, and writing it back would wipe out the other process's increment.
        value->SetAsInteger(value->AsInteger() + 1);
        t.Post();
        ++done;
    }
}

void BM_Server_TwoProcessesIncrementOneRecord(benchmark::State& state)
{
    NEEDS_SERVER(state);
    constexpr int kEach = 10000;
    for (auto _ : state) {
        std::string dir = MakeDir("increments");
        {
            TTable t;
            t.SetDatabaseName(dir);
            t.SetTableName("brojac");
            t.FieldDefs().Add("Vrijednost", ftInteger);
            t.CreateTable();
            t.Open();
            // The single record that both processes will fight over, starting at 0.
            t.AppendRecord({0});
        }
        // No store is open here: each process makes its own connection.
        pid_t child = ::fork();
        // The child must not return into the benchmark program. It leaves by _exit, which skips
        // exit handlers: a normal exit would run the one from Filled() and delete a directory the
        // parent still uses.
        if (child == 0) {
            try {
                Increment(dir, kEach);
            } catch (...) {
                ::_exit(1);
            }
            ::_exit(0);
        }
        // The parent does its own 10,000 while the child does the same, and waits for the child
        // before the total is read.
        Increment(dir, kEach);
        int status = 0;
        ::waitpid(child, &status, 0);
        TTable t;
        t.SetDatabaseName(dir);
        t.SetTableName("brojac");
        t.Open();
        long total = static_cast<long>(t.FieldByName("Vrijednost")->AsInteger());
        // Each process adds 10,000 to a record that began at 0, so a final value of 19,998 shows
        // as 2 lost updates.
        state.counters["lost_updates"] = static_cast<double>(2 * kEach - total);
        if (total != 2 * kEach || !WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("updates lost");
        t.Close();
        std::filesystem::remove_all(dir);
    }
    state.SetItemsProcessed(state.iterations() * 2 * kEach);
}
BENCHMARK(BM_Server_TwoProcessesIncrementOneRecord)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- writers killed in the middle of multi-table saves, many times over
// The number of the last save whose commit returned, in memory the killed
// writer shares with the benchmark.
std::atomic<long>* Acknowledged()
{
    // The first call has to happen before the fork, as it does in the kill loop, or parent and
    // child would each map memory of their own. A shared mapping keeps the child's last number
    // after the child is killed.
    static std::atomic<long>* shared = [] {
        void* m = ::mmap(nullptr, sizeof(std::atomic<long>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        return m == MAP_FAILED ? nullptr : new (m) std::atomic<long>(0);
    }();
    return shared;
}

void Saves(const std::string& dir)
{
    TDatabase db("bench_server_saves", dir);
    TTable head, item;
    head.SetDatabaseName("bench_server_saves");
    head.SetTableName("head");
    item.SetDatabaseName("bench_server_saves");
    item.SetTableName("item");
    head.Open();
    item.Open();
    // Has no end of its own: the writer runs until it is killed or an exception leaves the
    // function.
    for (int i = 1;; ++i) {
        db.StartTransaction();
        head.Append();
        // The process number is the first part of both keys, which keeps one writer's saves apart
        // from another's although each starts counting at 1.
        head.FieldByName("Proces")->SetAsInteger(::getpid());
        head.FieldByName("Broj")->SetAsInteger(i);
        head.Post();
        for (int k = 1; k <= 3; ++k) {
            item.Append();
            item.FieldByName("Proces")->SetAsInteger(::getpid());
            item.FieldByName("Broj")->SetAsInteger(i);
            item.FieldByName("Stavka")->SetAsInteger(k);
            item.Post();
        }
        db.Commit();
        // Stored only after Commit has returned. A kill between the two leaves the number one too
        // low but never too high, so no save is counted as acknowledged without a commit.
        Acknowledged()->store(i);
    }
}

void BM_Server_KilledWritersLoseNothingCommitted(benchmark::State& state)
{
    NEEDS_SERVER(state);
    constexpr int kKills = 200;
    std::string dir = MakeDir("kills");
    {
        TTable h, i;
        h.SetDatabaseName(dir);
        h.SetTableName("head");
        h.FieldDefs().Add("Proces", ftInteger);
        h.FieldDefs().Add("Broj", ftInteger);
        h.IndexDefs().Add("", "Proces;Broj", ixPrimary);
        h.CreateTable();
        i.SetDatabaseName(dir);
        i.SetTableName("item");
        i.FieldDefs().Add("Proces", ftInteger);
        i.FieldDefs().Add("Broj", ftInteger);
        i.FieldDefs().Add("Stavka", ftInteger);
        i.IndexDefs().Add("", "Proces;Broj;Stavka", ixPrimary);
        i.CreateTable();
    }
    std::mt19937 rng(3);
    long heads = 0, halves = 0, acknowledged = 0, lost = 0;
    std::vector<std::pair<pid_t, long>> acks;  // each writer and its last acknowledged save
    for (auto _ : state) {
        for (int k = 0; k < kKills; ++k) {
            // Cleared for each writer, since one killed before its first commit would otherwise be
            // credited with the saves of the writer before it.
            Acknowledged()->store(0);
            pid_t child = ::fork();
            if (child == 0) {
                try {
                    Saves(dir);
                } catch (...) {}
                ::_exit(0);
            }
            // Lets the writer run for 20 to 99 milliseconds, so that the kills land at different
            // points of a save.
            std::this_thread::sleep_for(std::chrono::milliseconds(20 + rng() % 80));
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            // Read after the child has been waited for, so the number can no longer change.
            acks.emplace_back(child, Acknowledged()->load());
        }
        // Every head has its three items, and no item is without its head.
        TTable h, i;
        h.SetDatabaseName(dir);
        h.SetTableName("head");
        h.Open();
        i.SetDatabaseName(dir);
        i.SetTableName("item");
        i.Open();
        heads = h.RecordCount();
        long items = i.RecordCount();
        for (h.First(); !h.Eof(); h.Next()) {
            // Only the first two of the three key fields are given, which selects all the items of
            // this head.
            i.SetRange({h.FieldByName("Proces")->AsInteger(), h.FieldByName("Broj")->AsInteger()},
                       {h.FieldByName("Proces")->AsInteger(), h.FieldByName("Broj")->AsInteger()});
            if (i.RecordCount() != 3) ++halves;
        }
        i.CancelRange();
        // Once each head is known to have three items, any surplus in the total is items without a
        // head: 5 heads with 16 items would show here.
        if (items != 3 * heads) ++halves;
        // Every save whose commit returned before the kill is there.
        for (const auto& [pid, last] : acks) {
            // This writer was killed before any commit was acknowledged, so nothing can be
            // demanded of it.
            if (last == 0) continue;
            h.SetRange({static_cast<long>(pid), 1}, {static_cast<long>(pid), last});
            acknowledged += last;
            // Saves are numbered from 1 without gaps, so the range must hold `last` heads: 39
            // found where 40 were acknowledged is one lost. A save committed but not yet
            // acknowledged has a higher number and lies outside the range.
            lost += last - h.RecordCount();
        }
        h.CancelRange();
        // A failed integrity check is added to the same counter, so it too is reported as a
        // half-written save.
        if (!StoreForDirectory(dir)->CheckIntegrity()) ++halves;
    }
    state.counters["kills"] = kKills;
    state.counters["saves_committed"] = static_cast<double>(heads);
    state.counters["half_saves"] = static_cast<double>(halves);
    state.counters["acknowledged"] = static_cast<double>(acknowledged);
    state.counters["lost_after_ack"] = static_cast<double>(lost);
    if (halves) state.SkipWithError("a save was found half-written");
    if (lost) state.SkipWithError("a save acknowledged before the kill was lost");
    std::filesystem::remove_all(dir);
}
// Stays at one iteration: `acks` is not emptied between iterations, so a second one would count
// the first one's writers again.
BENCHMARK(BM_Server_KilledWritersLoseNothingCommitted)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
