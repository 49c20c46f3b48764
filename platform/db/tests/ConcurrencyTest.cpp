// Two real processes on one data directory: the helper holds locks, the test sees them.
#include "DbTestUtil.h"

#include "platform/db/DbErrors.h"
#include "platform/db/Session.h"
#include "platform/testing/CommandOutput.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// A helper process whose "ready" line has been read.
class Helper {
public:
    explicit Helper(const std::vector<std::string>& args)
    {
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(fds[1], 1);
            ::close(fds[0]);
            std::vector<char*> argv;
            std::string exe = DB_LOCK_HELPER;
            argv.push_back(exe.data());
            std::vector<std::string> copy = args;
            for (std::string& a : copy) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(exe.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        out_ = ::fdopen(fds[0], "r");
        char line[256] = {};
        if (!std::fgets(line, sizeof line, out_)) line[0] = 0;
        first_ = line;
    }
    ~Helper()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_) std::fclose(out_);
    }
    const std::string& FirstLine() const { return first_; }
    void Kill()
    {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    // Whether the process has ended (with `code` its exit code), without waiting.
    bool Ended(int& code)
    {
        int status = 0;
        if (pid_ <= 0 || ::waitpid(pid_, &status, WNOHANG) != pid_) return false;
        pid_ = -1;
        code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return true;
    }
    int Wait()
    {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    FILE* out_ = nullptr;
    std::string first_;
};

class Concurrency : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeTable(dir.Path(), "netUser", {{"Mjesto", ftInteger, 0}}, {{"", "Mjesto", ixPrimary}});
        MakeTable(dir.Path(), "_lockKup", {{"X", ftInteger, 0}});
        TTable t;
        OpenTable(t, dir.Path(), "netUser");
        for (int i = 1; i <= 3; ++i) t.AppendRecord({i});
    }
    ScratchDir dir;
};

TEST_F(Concurrency, RecordLockOfAnotherCursorIsALockError)
{
    TTable a, b;
    OpenTable(a, dir.Path(), "netUser");
    OpenTable(b, dir.Path(), "netUser");
    a.Edit();
    try {
        b.Edit();
        FAIL();
    } catch (const ELockError& e) {
        EXPECT_EQ(e.ErrorCode(), DbErrorCode::RecordLocked);
    }
    EXPECT_EQ(b.State(), dsBrowse);
    EXPECT_THROW(b.Delete(), ELockError);
    b.Next();
    b.Edit();  // another record is free
    b.Cancel();
    a.Cancel();
    b.Prior();
    b.Edit();
    b.Cancel();
}

TEST_F(Concurrency, RecordLockOfAnotherProcessAndItsDeath)
{
    Helper h({dir.Path(), "netUser", "edit", "2", "30"});
    ASSERT_EQ(h.FirstLine(), "ready\n");
    TTable t;
    OpenTable(t, dir.Path(), "netUser");
    // Counting the places that cannot be claimed, as the workstation count does.
    int held = 0;
    for (t.First(); !t.Eof(); t.Next()) {
        try {
            t.Edit();
            t.Cancel();
        } catch (const ELockError&) {
            ++held;
            EXPECT_EQ(t.FieldByName("Mjesto")->AsInteger(), 2);
        }
    }
    EXPECT_EQ(held, 1);
    h.Kill();
    ASSERT_TRUE(t.FindKey({2}));
    // The death frees the lock: at once on the files; a database server frees
    // it when it notices the connection gone, a moment later.
    bool edited = false;
    for (int attempt = 0; attempt < 200 && !edited; ++attempt) {
        try {
            t.Edit();
            edited = true;
        } catch (const ELockError&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
    }
    ASSERT_TRUE(edited) << "the dead process's lock was never freed";
    t.Cancel();
}

// The records of a range deleted at once respect another process's locks
// as deletes one by one do: a record it edits, or its write lock, keeps every
// row in place; once it is gone, they all go.
TEST_F(Concurrency, RecordsDeletedAtOnceWaitForAnotherProcessesLocks)
{
    TTable t;
    OpenTable(t, dir.Path(), "netUser");
    t.SetRange({1}, {3});
    {
        Helper h({dir.Path(), "netUser", "edit", "2", "30"});
        ASSERT_EQ(h.FirstLine(), "ready\n");
        EXPECT_THROW(t.DeleteRecords(), ELockError);
        EXPECT_EQ(t.RecordCount(), 3);
    }
    {
        Helper h({dir.Path(), "netUser", "writelock", "30"});
        ASSERT_EQ(h.FirstLine(), "ready\n");
        try {
            t.DeleteRecords();
            FAIL() << "deleted under another process's write lock";
        } catch (const ELockError& e) {
            EXPECT_EQ(e.ErrorCode(), DbErrorCode::TableLocked);
        }
        EXPECT_EQ(t.RecordCount(), 3);
    }
    // The helpers are dead: a database server frees their locks a moment later.
    int deleted = -1;
    for (int attempt = 0; attempt < 200 && deleted < 0; ++attempt) {
        try {
            deleted = t.DeleteRecords();
        } catch (const ELockError&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
    }
    EXPECT_EQ(deleted, 3);
    EXPECT_TRUE(t.IsEmpty());
}

// A range of 30,000 records deleted at once holds a lock on each: another
// process's edit of one of them still keeps them all, and once it is gone
// they go together. (A lock table sized for a few thousand refused such a
// range whole.)
TEST_F(Concurrency, ARangeOfThirtyThousandRecordsDeletedAtOnceHoldsALockOnEach)
{
    if (const char* server = std::getenv("DESK_TEST_STORE_SERVER"); server && *server)
        GTEST_SKIP() << "the tables are on the server: its advisory locks are bounded by its own settings";
    constexpr int Rows = 30000;
    TTable t;
    OpenTable(t, dir.Path(), "netUser");
    {
        TDatabase db("concurrency_many", dir.Path());
        db.StartTransaction();
        for (int i = 4; i <= Rows; ++i) t.AppendRecord({i});
        db.Commit();
    }
    t.SetRange({1}, {Rows});
    {
        Helper h({dir.Path(), "netUser", "edit", "20000", "30"});
        ASSERT_EQ(h.FirstLine(), "ready\n");
        EXPECT_THROW(t.DeleteRecords(), ELockError);
        EXPECT_EQ(t.RecordCount(), Rows);
    }
    int deleted = -1;
    for (int attempt = 0; attempt < 200 && deleted < 0; ++attempt) {
        try {
            deleted = t.DeleteRecords();
        } catch (const ELockError&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
    }
    EXPECT_EQ(deleted, Rows);
    EXPECT_TRUE(t.IsEmpty());
}

TEST_F(Concurrency, WriteLockIsRetriedUntilTheOtherProcessReleasesIt)
{
    TTable lock;
    OpenTable(lock, dir.Path(), "_lockKup");
    Helper h({dir.Path(), "_lockKup", "writelock", "1.2"});
    ASSERT_EQ(h.FirstLine(), "ready\n");
    EXPECT_THROW(lock.LockTable(ltWriteLock), ELockError);
    int attempts = 1;
    bool locked = false;
    while (!locked && attempts < 9) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        ++attempts;
        try {
            lock.LockTable(ltWriteLock);
            locked = true;
        } catch (const ELockError&) {}
    }
    EXPECT_TRUE(locked);
    EXPECT_GE(attempts, 3);
    EXPECT_LE(attempts, 9);  // within the nine attempts of the module locks
    // Now the other process cannot take it.
    Helper h2({dir.Path(), "_lockKup", "writelock", "0"});
    EXPECT_EQ(h2.FirstLine().rfind("error Table is locked", 0), 0u);
    lock.UnlockTable(ltWriteLock);
}

TEST_F(Concurrency, WriteLockedTableRefusesOtherCursorsPosts)
{
    TTable a, b;
    OpenTable(a, dir.Path(), "netUser");
    OpenTable(b, dir.Path(), "netUser");
    a.LockTable(ltWriteLock);
    EXPECT_THROW(b.LockTable(ltWriteLock), ELockError);
    b.Append();
    b.FieldByName("Mjesto")->SetAsInteger(9);
    EXPECT_THROW(b.Post(), ELockError);
    a.UnlockTable(ltWriteLock);
    b.Post();
    EXPECT_EQ(b.RecordCount(), 4);
}

TEST_F(Concurrency, ExclusiveOpenIsRefusedWhileAnotherProcessHasTheTableOpen)
{
    {
        Helper h({dir.Path(), "netUser", "open", "30"});
        ASSERT_EQ(h.FirstLine(), "ready\n");
        TTable t;
        t.Exclusive = true;
        t.SetDatabaseName(dir.Path());
        t.SetTableName("netUser");
        try {
            t.Open();
            FAIL();
        } catch (const ELockError& e) {
            EXPECT_EQ(e.ErrorCode(), DbErrorCode::TableBusy);
        }
        h.Kill();
        t.Open();  // the holder is gone
        EXPECT_TRUE(t.Active());
        Helper h2({dir.Path(), "netUser", "open", "0"});
        EXPECT_EQ(h2.FirstLine().rfind("error Table is busy", 0), 0u);
    }
    TTable shared, excl;
    OpenTable(shared, dir.Path(), "netUser");
    excl.Exclusive = true;
    excl.SetDatabaseName(dir.Path());
    excl.SetTableName("netUser");
    EXPECT_THROW(excl.Open(), ELockError);
}

TEST_F(Concurrency, RefreshShowsAnotherProcessesPosts)
{
    MakeTable(dir.Path(), "head", {{"Broj", ftInteger, 0}}, {{"", "Broj", ixPrimary}});
    MakeTable(dir.Path(), "item", {{"Broj", ftInteger, 0}, {"Stavka", ftInteger, 0}}, {{"", "Broj;Stavka", ixPrimary}});
    TTable head;
    OpenTable(head, dir.Path(), "head");
    EXPECT_TRUE(head.IsEmpty());
    Helper h({dir.Path(), "save", "2"});
    ASSERT_EQ(h.FirstLine(), "ready\n");
    EXPECT_EQ(h.Wait(), 0);
    head.Refresh();
    EXPECT_EQ(head.RecordCount(), 2);
    EXPECT_EQ(head.FieldByName("Broj")->AsInteger(), 1);
}

// Reads in a row share one snapshot of the store, yet another process's
// commit shows at the very next read, and a reader that never pauses keeps
// no other process from writing.
TEST_F(Concurrency, ReadsInARowSeeAnotherProcessesCommitAtTheirNextRead)
{
    MakeTable(dir.Path(), "head", {{"Broj", ftInteger, 0}}, {{"", "Broj", ixPrimary}});
    MakeTable(dir.Path(), "item", {{"Broj", ftInteger, 0}, {"Stavka", ftInteger, 0}}, {{"", "Broj;Stavka", ixPrimary}});
    TTable head, item;
    OpenTable(head, dir.Path(), "head");
    OpenTable(item, dir.Path(), "item");
    const auto walk = [&] {
        int rows = 0;
        for (item.First(); !item.Eof(); item.Next()) ++rows;
        return rows;
    };
    for (int k = 1; k <= 12; ++k) {
        walk();  // reads just made, so the next one may share their snapshot
        Helper h({dir.Path(), "save", "1", std::to_string(k)});
        ASSERT_EQ(h.FirstLine(), "ready\n");
        ASSERT_EQ(h.Wait(), 0);
        head.Last();
        ASSERT_EQ(head.FieldByName("Broj")->AsInteger(), k);
        ASSERT_EQ(walk(), 3 * k);
    }
    // Reading all the time while the other process saves 200 heads.
    Helper h({dir.Path(), "save", "200", "13"});
    ASSERT_EQ(h.FirstLine(), "ready\n");
    int code = -1, seen = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!h.Ended(code) && std::chrono::steady_clock::now() < until) {
        const int rows = walk();
        EXPECT_GE(rows, seen);
        seen = rows;
    }
    EXPECT_EQ(code, 0) << "the writer did not finish beside the reader";
    EXPECT_EQ(walk(), 3 * 212);
}

TEST_F(Concurrency, AKilledMultiTableSaveLosesNoCommittedRecordAndLeavesNoHalfOne)
{
    MakeTable(dir.Path(), "head", {{"Broj", ftInteger, 0}}, {{"", "Broj", ixPrimary}});
    MakeTable(dir.Path(), "item", {{"Broj", ftInteger, 0}, {"Stavka", ftInteger, 0}}, {{"", "Broj;Stavka", ixPrimary}});
    {
        Helper h({dir.Path(), "save", "100000"});
        ASSERT_EQ(h.FirstLine(), "ready\n");
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        h.Kill();
    }
    TTable head, item;
    OpenTable(head, dir.Path(), "head");
    OpenTable(item, dir.Path(), "item");
    int heads = head.RecordCount();
    EXPECT_GT(heads, 0);
    EXPECT_EQ(item.RecordCount(), heads * 3);
    head.Last();
    EXPECT_EQ(head.FieldByName("Broj")->AsInteger(), heads);
    EXPECT_TRUE(StoreForDirectory(dir.Path())->CheckIntegrity());
}

}  // namespace

namespace {

// Waits (up to ten seconds) until a tracer is attached to this process.
void WaitForTracer()
{
    for (int i = 0; i < 1000; ++i) {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("TracerPid:", 0) == 0 && std::stoi(line.substr(10)) != 0) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// A run under a module lock appends, edits, posts and deletes rows without a
// file-lock call per row: strace counts the lock calls of a child that writes
// 250 rows so (the layer's locks are open file description locks; SQLite's
// own file locks are not counted).
TEST_F(Concurrency, RowsWrittenUnderAModuleLockMakeNoFileLockCallPerRow)
{
    if (CommandOutput("command -v strace").empty()) GTEST_SKIP() << "strace is not installed";
    MakeTable(dir.Path(), "stavke", {{"Broj", ftInteger, 0}, {"Iznos", ftFloat, 0}}, {{"", "Broj", ixPrimary}});
    const pid_t child = ::fork();
    if (child == 0) {
        ::prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY);
        WaitForTracer();
        int rc = 0;
        try {
            TTable lock, t;
            OpenTable(lock, dir.Path(), "_lockKup");
            OpenTable(t, dir.Path(), "stavke");
            lock.LockTable(ltWriteLock);
            for (int i = 1; i <= 100; ++i) t.AppendRecord({i, 0.0});
            for (int i = 1; i <= 100; ++i) {
                if (!t.FindKey({i})) rc = 2;
                t.Edit();
                t.FieldByName("Iznos")->SetAsFloat(i * 1.5);
                t.Post();
            }
            for (int i = 1; i <= 50; ++i) {
                if (!t.FindKey({i * 2})) rc = 2;
                t.Delete();
            }
            lock.UnlockTable(ltWriteLock);
        } catch (...) {
            rc = 1;
        }
        ::_exit(rc);
    }
    const std::string log = dir.Path() + "/trace.log";
    const std::string trace =
        CommandOutput("strace -qq -e trace=fcntl -o '" + log + "' -p " + std::to_string(child) + " 2>&1");
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << trace;
    std::ifstream in(log);
    std::stringstream calls;
    calls << in.rdbuf();
    if (calls.str().find("fcntl(") == std::string::npos) GTEST_SKIP() << "strace could not follow the child: " << trace;
    int lockCalls = 0;
    for (std::size_t at = 0; (at = calls.str().find("F_OFD_", at)) != std::string::npos; ++at) ++lockCalls;
    // Opening, the module lock and closing take a few; 250 rows took three each.
    EXPECT_LT(lockCalls, 30) << calls.str();
    TTable t;
    OpenTable(t, dir.Path(), "stavke");
    EXPECT_EQ(t.RecordCount(), 50);
    ASSERT_TRUE(t.FindKey({51}));
    EXPECT_EQ(t.FieldByName("Iznos")->AsFloat(), 76.5);
}

}  // namespace
