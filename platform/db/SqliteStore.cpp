// The SQLite store: one database file per data directory, each table a SQLite
// table with a row-id column and one column per field, each index a SQLite
// index (Croatian collations for text keys). Reads are bounded keyset batches
// over an index; locks live in a lock file beside the database.
#include "platform/db/Store.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/base/Croatian.h"
#include "platform/base/DateTime.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Filter.h"
#include "platform/db/FilterExpr.h"
#include "platform/db/KeysetScan.h"
#include "platform/db/LockFile.h"
#include "platform/db/SharedLockTable.h"
#include "platform/db/StoreLocks.h"
#include "platform/db/StoreMeta.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace {

// Backs the HR_CI collation named in index definitions, filters and ORDER BY clauses. Stored
// indexes are sorted by this order, so a change in how CroatianCompareText ranks two strings
// leaves existing index files in the old order until they are rebuilt. SQLite passes byte lengths
// and text without a terminator, hence the views built from pointer and length.
int CollateCi(void*, int la, const void* a, int lb, const void* b)
{
    return CroatianCompareText(std::string_view(static_cast<const char*>(a), static_cast<std::size_t>(la)),
                               std::string_view(static_cast<const char*>(b), static_cast<std::size_t>(lb)));
}

// The case-sensitive counterpart, HR_CS. ColumnExpr chooses between the two per key column, and
// the same rule about existing indexes holds.
int CollateCs(void*, int la, const void* a, int lb, const void* b)
{
    return CroatianCompareStr(std::string_view(static_cast<const char*>(a), static_cast<std::size_t>(la)),
                              std::string_view(static_cast<const char*>(b), static_cast<std::size_t>(lb)));
}

std::string Quote(std::string_view name)
{
    return QuoteName(name);
}
std::string CanonicalName(std::string_view name)
{
    return CanonicalTableName(name);
}

// The declared type settles how SQLite stores a cell. The SqliteTable constructor fills cellKinds_
// with the same tests in the same order, and ReadColumns reads cells by that list, so a type moved
// here has to move there too. What is neither text, blob nor float falls to INTEGER.
const char* SqlType(TFieldType t)
{
    if (IsTextType(t)) return "TEXT";
    if (t == ftBlob || t == ftGraphic) return "BLOB";
    if (IsFloatStored(t)) return "REAL";
    return "INTEGER";
}

// One spelling of a key column for index definitions, conditions and ORDER BY alike. SQLite uses
// an index for a comparison or a sort only when the collations agree, so building the text in one
// place is what lets SegmentStmt insist on its index.
std::string ColumnExpr(const TFieldDefs& fields, const KeyColumn& c)
{
    std::string e = Quote(fields[c.field].Name);
    if (IsTextType(c.type)) e += c.caseInsensitive ? " COLLATE HR_CI" : " COLLATE HR_CS";
    return e;
}

double NowDays()
{
    return Now();
}

class SqliteStore;

// A prepared statement that resets itself when the scope ends.
class StmtUse {
public:
    // Borrows the statement: the table's map owns it and Drop finalizes it. At most one StmtUse
    // may be active on a statement at a time, since the destructor rewinds it for the next caller.
    explicit StmtUse(sqlite3_stmt* s) : s_(s) {}
    ~StmtUse()
    {
        // A SELECT left part way keeps its read open, so it is rewound even when an exception ends
        // the scope. The bindings go too because Bind hands SQLite pointers into the caller's
        // values, which may be gone by the next use.
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    sqlite3_stmt* get() const { return s_; }

private:
    sqlite3_stmt* s_;
};

// One open table. Reads and writes go through prepared statements kept by key in stmts_, whose SQL
// is built on first use. Row changes run in a WriteScope of the store, report themselves through
// Changed and then raise version_. Once dropped, the object refuses to prepare anything more, so a
// caller still holding it gets an error instead of touching a table that has changed underneath.
class SqliteTable final : public StoreTable {
public:
    SqliteTable(SqliteStore& store, TableSchema schema, std::vector<StoredIndex> indexes, std::int64_t version);
    ~SqliteTable() override;

    const TableSchema& Schema() const override { return schema_; }
    bool IsReadOnly() const override { return false; }
    std::string Description() const override;
    std::size_t Fetch(const OrderSpec& order, const StoreRange& range, const SeekPosition* from, bool forward,
                      std::size_t limit, std::vector<FetchedRow>& out) override;
    bool FetchWhere(const OrderSpec& order, const StoreRange& range, const SeekPosition* from, bool forward,
                    std::size_t limit, const FilterExpr& where, std::vector<FetchedRow>& out,
                    std::size_t& count) override;
    bool ReadRow(std::int64_t rid, DbRow& out) override;
    std::int64_t Count(const OrderSpec& order, const StoreRange& range) override;
    bool CountFiltered(const OrderSpec& order, const StoreRange& range, const FilterExpr& filter,
                       std::int64_t& count) override;
    std::int64_t Insert(DbRow& values) override;
    void Update(std::int64_t rid, DbRow& values, const DbRow& stored) override;
    void Delete(std::int64_t rid) override;
    void DeleteRows(const std::vector<std::int64_t>& rids) override;
    std::uint64_t Version() const override { return version_; }

    // The definition's version in __desk_tables as it stood when this object was made. Index
    // changes, repairs and renames raise the stored number, so a difference tells that this object
    // describes an older definition. It is unrelated to Version(), which counts changes of rows.
    std::int64_t SchemaVersion() const { return schemaVersion_; }
    void Drop();  // the table went away: finalize statements
    void Touch() { ++version_; }

private:
    sqlite3_stmt* Prepare(const std::string& key, const std::string& sql);
    template <class MakeSql>
    sqlite3_stmt* PrepareLazy(const char* key, MakeSql make)
    {
        // Looks the key up before calling make, so a statement in frequent use costs no string
        // building. After Drop the lookup is not trusted and Prepare raises the error.
        auto it = stmts_.find(key);
        if (it != stmts_.end() && !dropped_) return it->second;
        return Prepare(key, make());
    }
    // A segment's statement; `extra`, when given, is one more condition (its
    // parameters numbered after the segment's, the limit's last).
    sqlite3_stmt* SegmentStmt(const OrderSpec& order, const std::vector<KeyCond>& conds, bool forward, bool count,
                              const std::string* extra = nullptr, std::size_t extraParams = 0);
    // Common to Fetch and FetchWhere; extra is null for a plain read. The extraValues are
    // pointers, so what they point to must live until the call returns.
    std::size_t FetchSegments(const OrderSpec& order, const StoreRange& range, const SeekPosition* from, bool forward,
                              std::size_t limit, std::vector<FetchedRow>& out, const std::string* extra,
                              const std::vector<const DbValue*>& extraValues);
    void BindConds(sqlite3_stmt* s, int& pos, const std::vector<KeyCond>& conds);
    void Bind(sqlite3_stmt* s, int& pos, const DbValue& v);
    void ReadColumns(sqlite3_stmt* s, int first, DbRow& out);
    void CheckNullUniqueness(const DbRow& values, std::int64_t rid);
    void BindRow(sqlite3_stmt* s, const DbRow& values);
    void Normalize(DbRow& values);
    [[noreturn]] void Fail(int rc, const char* what);

    SqliteStore& store_;
    TableSchema schema_;
    // Runs parallel to schema_.Indexes: LoadMeta fills both from one list in one order. An
    // OrderSpec's index is a position that SegmentStmt uses here to find the SQLite name, so the
    // two lists must not be reordered separately.
    std::vector<StoredIndex> stored_;
    // The key columns of the unique indexes, kept for CheckNullUniqueness alone; keys without
    // blanks are left to SQLite's own unique indexes.
    std::vector<OrderSpec> uniqueOrders_;
    std::int64_t schemaVersion_;
    // Starts at 1 and rises after each successful write through this object, and when the store
    // calls Touch, as after a rollback. A reader that remembers the number can tell that its rows
    // may be out of date.
    std::uint64_t version_ = 1;
    // Keys share one namespace, told apart by how they begin: R, I, D and DR for fixed statements,
    // W and a digit per field for updates, U for key checks, and C, F or B for segments. A new
    // kind of statement needs a beginning of its own, or it would be handed another's SQL.
    std::unordered_map<std::string, sqlite3_stmt*> stmts_;
    std::string columnList_;
    std::vector<DbValue::Kind> cellKinds_;  // per field, the kind its stored cells read as
    // Work buffers reused between calls to spare allocations. SegmentStmt overwrites key_, and
    // Count, CountFiltered and FetchSegments overwrite conds_, so neither may be relied on across
    // a nested call of those methods.
    std::string key_;
    std::vector<KeyCond> conds_;
    std::vector<int> autoIncFields_;
    std::string updateKey_;
    // Counts the update statements built so far, whatever fields they set. At the limit a new
    // combination of changed fields falls back to the statement that sets all fields, which may
    // itself still have to be built: 32 combinations can thus become 33 statements, no more.
    int updateStatements_ = 0;
    static constexpr int MaxUpdateStatements = 32;
    bool dropped_ = false;
};

// One connection to the database of a directory, shared by the tables opened from it. The
// connection is in one of three states: idle, in a held read, or in a write transaction, which is
// either the program's (explicitTx_) or a WriteScope's. Begin ends a held read before it opens a
// write, since SQLite does not nest transactions.
class SqliteStore final : public StoreWithLocks, public std::enable_shared_from_this<SqliteStore> {
public:
    explicit SqliteStore(std::string directory);
    ~SqliteStore() override;

    const std::string& Directory() const override { return dir_; }
    bool TableExists(std::string_view name) override;
    std::vector<std::string> TableNames() override;
    std::shared_ptr<StoreTable> OpenTable(std::string_view name) override;
    TableSchema Schema(std::string_view name) override;
    void CreateTable(const TableSchema& schema) override;
    void DeleteTable(std::string_view name) override;
    void RenameTable(std::string_view from, std::string_view to) override;
    void EmptyTable(std::string_view name) override;
    void AddIndex(std::string_view table, const TIndexDef& index) override;
    void DeleteIndex(std::string_view table, std::string_view indexName) override;
    void DeleteAllIndexes(std::string_view table) override;
    void Reindex(std::string_view table) override;
    bool CheckIntegrity() override;
    void Repair(std::string_view table) override;
    double Modified(std::string_view table) override;
    std::int64_t AutoIncCounter(std::string_view table) override;
    void SetAutoIncCounter(std::string_view table, std::int64_t value) override;

    void StartTransaction() override;
    void Commit() override;
    void Rollback() override;
    bool InTransaction() const override { return explicitTx_; }
    // SQLite refuses to change this setting inside a transaction, so a held read has to end first.
    // With WAL, NORMAL leaves out the sync at each commit: a power cut may lose the latest commits
    // but does not damage the file.
    void SetScratch(bool scratch) override
    {
        EndHeldRead();
        Exec(scratch ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL");
    }


    sqlite3* Db() const { return db_; }
    void Exec(const char* sql);

    // Reads outside a transaction that follow each other share one read
    // transaction of SQLite (its locks taken once, not per statement) while
    // no other process has committed since it began: a read after another
    // process's commit begins afresh, so it sees the commit as before. It
    // ends before every write, transaction, lock and question about the
    // store's tables, after a short while in any case (other processes'
    // checkpoints can then pass it), and when the program is idle.
    void HoldRead();
    void EndHeldRead();
    bool TryOpen(std::int64_t tableId, TableOpenMode mode, const void* owner) override
    {
        EndHeldRead();
        return StoreWithLocks::TryOpen(tableId, mode, owner);
    }
    bool TryLockRecord(std::int64_t tableId, std::int64_t rid, const void* owner) override
    {
        EndHeldRead();  // the row read under the lock is the one stored now
        return StoreWithLocks::TryLockRecord(tableId, rid, owner);
    }
    bool TryWriteLock(std::int64_t tableId, const void* owner) override
    {
        EndHeldRead();
        return StoreWithLocks::TryWriteLock(tableId, owner);
    }
    void ReleaseReads() override { EndHeldRead(); }
    [[noreturn]] void Fail(int rc, const std::string& what);

    // A write outside an explicit transaction runs in one of its own.
    class WriteScope {
    public:
        // Scopes do not nest outside the program's transaction: a second one would issue BEGIN
        // inside the first and fail. If Begin throws here the destructor does not run, and there
        // is nothing to undo.
        explicit WriteScope(SqliteStore& s) : s_(s), own_(!s.explicitTx_)
        {
            if (own_) s_.Begin();
        }
        ~WriteScope()
        {
            // Undoes the scope's own transaction when an exception passes. Inside the program's
            // transaction nothing is rolled back here, and what went before stays pending until
            // the program commits or rolls back.
            if (own_ && !done_) s_.RollbackQuiet();
        }
        void Commit()
        {
            // The flag is set after the COMMIT has succeeded, so one that throws still leads to
            // the rollback in the destructor.
            if (own_) s_.CommitRaw();
            done_ = true;
        }

    private:
        SqliteStore& s_;
        bool own_;
        bool done_ = false;
    };

    std::int64_t NextAutoInc(std::int64_t tableId, std::int64_t atLeast);
    void MarkModified(std::int64_t tableId);
    // A write of the table: its last change now, or at the commit of the open transaction.
    void Changed(std::int64_t tableId)
    {
        // Inside a transaction the table's id is just noted, so a thousand inserts into one table
        // cost one update of the modified column at Commit instead of a thousand.
        if (explicitTx_)
            touched_.insert(tableId);
        else
            MarkModified(tableId);
    }

private:
    using HeldClock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds HeldReadAtMost{50};
    static constexpr std::size_t LogHeaderSize = 48;  // the WAL index header, first copy
    static constexpr int LogIndexPage = 32768;        // SQLite maps its WAL index in pages of this size
    void MapLogIndex();
    bool LogUnchanged() const;
    // True while the transaction HoldRead began is taken to be open. EndHeldRead checks with
    // SQLite before it ends it, because SQLite can have closed it on its own after an error.
    bool readHeld_ = false;
    HeldClock::time_point heldSince_;
    unsigned char heldHeader_[LogHeaderSize] = {};
    // Null means that reads are not held at all. It is set once in MapLogIndex, after both
    // statements below were prepared, so a value here also vouches for beginRead_ and endRead_.
    const void* logIndex_ = nullptr;  // the start of the WAL index (the -shm file) as SQLite maps it
    sqlite3_stmt* beginRead_ = nullptr;
    sqlite3_stmt* endRead_ = nullptr;

    using Meta = StoredTable;
    bool LoadMeta(std::string_view name, Meta& meta);
    Meta Existing(std::string_view name);  // raises ENotFoundError for a table that is not there
    void SaveIndexes(const Meta& meta);
    void Begin();
    void CommitRaw();
    void RollbackQuiet();
    std::string CreateIndexSql(const Meta& meta, const StoredIndex& ix);

    std::string dir_;
    sqlite3* db_ = nullptr;
    // Prepared once: a table with a counter takes it on every insert (moved on, then read: an
    // UPDATE ... RETURNING would build a temporary table for its one value every time).
    sqlite3_stmt* autoIncStmt_ = nullptr;
    sqlite3_stmt* autoIncReadStmt_ = nullptr;
    bool explicitTx_ = false;
    // A set, so a table written many times is marked once. Its ids are turned into modified times
    // just before the COMMIT.
    std::set<std::int64_t> touched_;  // tables changed in the open transaction
    // The counters the open transaction moved on, by table: taken from the store
    // the first time, then counted here and written at the commit (no other
    // connection writes while the transaction is open).
    std::unordered_map<std::int64_t, std::int64_t> heldAutoInc_;
    void WriteHeldAutoInc();
    OpenTables<SqliteTable> tables_;

    // Other processes see open locks as byte-range locks on the lock file,
    // and write and record locks in the table mapped from it (no system call
    // per lock).
    class FileLockSpace final : public LockSpace {
    public:
        explicit FileLockSpace(const std::string& path) : file_(path), table_(file_) {}
        bool TryLock(const LockKey& k, bool exclusive) override
        {
            if (k.kind == LockKey::Open) return file_.TryLock(LockFile::OpenByte(k.table), exclusive);
            return table_.TryLock(k.kind, k.table, k.rid);  // write and record locks are exclusive
        }
        void Unlock(const LockKey& k) override
        {
            if (k.kind == LockKey::Open)
                file_.Unlock(LockFile::OpenByte(k.table));
            else
                table_.Unlock(k.kind, k.table, k.rid);
        }
        bool LockedElsewhere(const LockKey& k) override
        {
            if (k.kind == LockKey::Open) return file_.LockedElsewhere(LockFile::OpenByte(k.table));
            return table_.LockedElsewhere(k.kind, k.table, k.rid);
        }

    private:
        LockFile file_;
        // Declared after file_ on purpose: it is built on the open lock file, and its destructor
        // still gives its slot back through that file, so it must be destroyed first.
        SharedLockTable table_;
    };
    std::unique_ptr<FileLockSpace> lockSpace_;
};

// ---------------------------------------------------------------- store

namespace {
// A store holds users and password digests: its file is the owner's alone
// whatever the umask (SQLite gives its journal files the same mode). A new
// file is made here, exclusively; a file left at the old default (readable
// by others, writable by no one else) is brought to 0600, while a store
// shared on purpose (group-writable) keeps its mode.
void KeepStoreFilePrivate(const std::string& file)
{
    // O_EXCL makes this succeed just for a file that was not there, so an existing store is not
    // touched by this branch. SQLite accepts the empty file as a new database.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::fchmod(fd, 0600);
        ::close(fd);
        return;
    }
    struct stat st;
    // By mode: 0644 has bits for others but no write bit among them, so it becomes 0600; 0664 has
    // the group's write bit and is kept; 0600 needs nothing. Files of another user are left alone,
    // and so are symbolic links, because lstat reports the link itself.
    if (::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) != 0 &&
        (st.st_mode & 022) == 0)
        ::chmod(file.c_str(), 0600);
}
}  // namespace

SqliteStore::SqliteStore(std::string directory) : dir_(std::move(directory))
{
    std::string file = StoreFileName(dir_);
    // Has to come before the open, which would otherwise create the file with the mode the umask
    // allows.
    KeepStoreFilePrivate(file);
    int rc =
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails, and the message is read
        // from it. It must still be closed; closing null, as after a lack of memory, does nothing.
        // The message is copied first because the close frees it.
        std::string msg = db_ ? sqlite3_errmsg(db_) : "cannot open";
        sqlite3_close(db_);
        db_ = nullptr;
        RaiseEngineError(DbErrorCode::General,
                         "Cannot open the data store " + file + ": " + msg + "\nDirectory: " + dir_);
    }
    // Result codes now carry a detail in their upper bits, so comparisons with a primary code
    // elsewhere mask with 0xFF first.
    sqlite3_extended_result_codes(db_, 1);
    // What a damaged or crafted file can make SQLite do: no writes to the
    // schema behind its back, no functions or virtual tables run from the
    // schema, no extensions loaded.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    // The collations must be registered before a statement that touches an index using them:
    // SQLite knows them by name alone and fails such a statement when the name is missing.
    sqlite3_create_collation(db_, "HR_CI", SQLITE_UTF8, nullptr, CollateCi);
    sqlite3_create_collation(db_, "HR_CS", SQLITE_UTF8, nullptr, CollateCs);
    // Ten seconds, in milliseconds: how long a statement waits for another process's write lock
    // before SQLITE_BUSY comes back and Fail reports the table as locked.
    sqlite3_busy_timeout(db_, 10000);
    try {
        // Switching to WAL needs the file to itself for a moment; a second
        // process opening the same store at that instant gets "locked" at
        // once (the busy handler is not asked), so the switch is retried.
        for (int attempt = 0; attempt < 200; ++attempt) {
            const int code = sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
            // Leaves the loop on success and on errors that waiting cannot cure. The pauses add up
            // to at most 200 times 25 ms, five seconds.
            if (code == SQLITE_OK || ((code & 0xff) != SQLITE_BUSY && (code & 0xff) != SQLITE_LOCKED)) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        // Repeats the switch through Exec so that a failure the loop gave up on is raised. When
        // the loop succeeded, this changes nothing.
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA synchronous=FULL");
        // A negative size counts KiB instead of pages, so this is a cache of 32 MiB per
        // connection.
        Exec("PRAGMA cache_size=-32768");
        Exec("PRAGMA temp_store=MEMORY");
        // The catalogue, one row per table, with field and index definitions as serialized text.
        // AUTOINCREMENT keeps the id of a deleted table from being given out again, and locks and
        // index names are built on that id. NOCASE makes names that differ only in ASCII case the
        // same table. The ixseq column numbers indexes, and version marks changes of definition.
        Exec("CREATE TABLE IF NOT EXISTS __desk_tables(id INTEGER PRIMARY KEY AUTOINCREMENT,"
             " name TEXT NOT NULL UNIQUE COLLATE NOCASE, fields TEXT NOT NULL, indexes TEXT NOT NULL,"
             " autoinc INTEGER NOT NULL DEFAULT 0, modified REAL NOT NULL DEFAULT 0,"
             " ixseq INTEGER NOT NULL DEFAULT 0, version INTEGER NOT NULL DEFAULT 0)");
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the connection is
        // closed here.
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
    lockSpace_ = std::make_unique<FileLockSpace>(file + "-locks");
    UseLockSpace(*lockSpace_);
    MapLogIndex();
}

void SqliteStore::MapLogIndex()
{
    // SQLite's own map of the WAL index, through its file's methods: a
    // descriptor of ours on the -shm file would drop SQLite's locks on it
    // when closed. Without it no read is held: each statement reads on its own.
    sqlite3_file* file = nullptr;
    // The shared-memory methods exist from version 2 of SQLite's file methods on; the version is
    // tested before xShmMap is read because an older structure ends before that member.
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods ||
        file->pMethods->iVersion < 2 || !file->pMethods->xShmMap)
        return;
    volatile void* region = nullptr;
    // The zero before the last argument asks SQLite not to extend the file: a region that does not
    // exist yet comes back as null and is treated as no map.
    if (file->pMethods->xShmMap(file, 0, LogIndexPage, 0, &region) != SQLITE_OK || !region) return;
    if (sqlite3_prepare_v2(db_, "BEGIN", -1, &beginRead_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "COMMIT", -1, &endRead_, nullptr) != SQLITE_OK)
        return;
    // Set last. The early returns above leave it null, which switches held reads off while
    // everything else keeps working; a statement already prepared is finalized by the destructor.
    logIndex_ = const_cast<const void*>(region);
}

bool SqliteStore::LogUnchanged() const
{
    // A commit of any process rewrites the header (its change counter, the
    // last frame); a header read while being written differs, and the next
    // read begins afresh.
    unsigned char now[LogHeaderSize];
    std::atomic_thread_fence(std::memory_order_acquire);
    std::memcpy(now, logIndex_, LogHeaderSize);
    return std::memcmp(now, heldHeader_, LogHeaderSize) == 0;
}

void SqliteStore::HoldRead()
{
    // Reads inside the program's transaction already share that one, and without the map a foreign
    // commit could not be noticed.
    if (explicitTx_ || !logIndex_) return;
    const HeldClock::time_point now = HeldClock::now();
    if (readHeld_) {
        // Both tests must pass for the snapshot to be kept. At 30 ms with an unchanged header the
        // read goes on; at 60 ms it is renewed even if nobody wrote.
        if (now - heldSince_ <= HeldReadAtMost && LogUnchanged()) return;
        EndHeldRead();
    }
    if (!sqlite3_get_autocommit(db_)) return;  // a write's own transaction is open: the reads share it
    // The header before the snapshot: a commit between the two is seen as a change.
    std::atomic_thread_fence(std::memory_order_acquire);
    std::memcpy(heldHeader_, logIndex_, LogHeaderSize);
    // A plain BEGIN takes no snapshot yet; the first SELECT after it does. The header saved above
    // is therefore never newer than the snapshot, and the worst case is one needless renewal. If
    // BEGIN fails, the caller's statement simply reads on its own.
    if (sqlite3_step(beginRead_) != SQLITE_DONE) {
        sqlite3_reset(beginRead_);
        return;
    }
    sqlite3_reset(beginRead_);
    readHeld_ = true;
    heldSince_ = now;
}

void SqliteStore::EndHeldRead()
{
    if (!readHeld_) return;
    readHeld_ = false;
    // SQLite is back in autocommit when it has rolled the transaction back itself, and a COMMIT
    // would then be an error.
    if (sqlite3_get_autocommit(db_)) return;
    // If the COMMIT does not go through, the rollback makes sure the transaction does not stay
    // open and block the next BEGIN. Nothing was written in a held read, so either way of ending
    // it gives the same result.
    if (sqlite3_step(endRead_) != SQLITE_DONE) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_reset(endRead_);
}

SqliteStore::~SqliteStore()
{
    // The order matters: the held read still needs endRead_, the tables' statements live on this
    // connection, and an unfinished transaction of the program is rolled back before the close.
    // Finalizing a statement that was not prepared is harmless, as SQLite ignores null.
    EndHeldRead();
    tables_.DropAll();
    if (explicitTx_) RollbackQuiet();
    sqlite3_finalize(beginRead_);
    sqlite3_finalize(endRead_);
    sqlite3_finalize(autoIncStmt_);
    sqlite3_finalize(autoIncReadStmt_);
    sqlite3_close_v2(db_);
}

// Turns a SQLite result into the exception the rest of the program expects, and does not return.
// The connection's message belongs to its latest call, so callers should come here before they use
// the connection for anything else.
void SqliteStore::Fail(int rc, const std::string& what)
{
    // The cause of a failed write, before anything else can change it.
    const int systemError = sqlite3_system_errno(db_) ? sqlite3_system_errno(db_) : errno;
    // Drops the detail bits: a unique index violation arrives as 2067, which is 8 * 256 + 19, and
    // leaves 19, SQLITE_CONSTRAINT.
    int primary = rc & 0xFF;
    std::string msg = what + ": " + sqlite3_errmsg(db_) + "\nDirectory: " + dir_;
    if (primary == SQLITE_CONSTRAINT) throw EKeyViolation();
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        throw ELockError(DbErrorCode::TableLocked, "Table is locked by another user.\n" + msg);
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB)
        RaiseEngineError(DbErrorCode::Corrupt, "Corrupt table.\n" + msg);
    if (primary == SQLITE_READONLY) RaiseEngineError(DbErrorCode::ReadOnly, "Table is read only.\n" + msg);
    // A file the disk had no room for: SQLite says "full" for a short write
    // and an I/O error when nothing could be written or a file not grown
    // (the file-size limit).
    if (primary == SQLITE_FULL || (primary == SQLITE_IOERR && (systemError == ENOSPC || systemError == EFBIG)))
        RaiseEngineError(DbErrorCode::DiskFull, "Disk full.\n" + msg);
    RaiseEngineError(DbErrorCode::General, msg);
}

void SqliteStore::Exec(const char* sql)
{
    char* err = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &err);
    // The separate copy of the message is not needed, since Fail reads the text from the
    // connection, but SQLite allocated it and it has to be freed before Fail throws.
    if (err) sqlite3_free(err);
    if (rc != SQLITE_OK) Fail(rc, std::string("SQL ") + sql);
}

void SqliteStore::Begin()
{
    EndHeldRead();
    // IMMEDIATE takes the write lock at once. A plain BEGIN would take it at the first write,
    // where SQLite can refuse without waiting if another process has committed since the first
    // read; here the wait happens up front, under the busy timeout.
    Exec("BEGIN IMMEDIATE");
}
void SqliteStore::CommitRaw()
{
    Exec("COMMIT");
}
void SqliteStore::RollbackQuiet()
{
    // Runs from destructors while an exception may be on its way, so it ignores errors instead of
    // raising. After some failures, a full disk for one, SQLite has rolled back already and there
    // is nothing left to end.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteStore::StartTransaction()
{
    if (explicitTx_) RaiseEngineError(DbErrorCode::General, "A transaction is already active.");
    // The flag follows a successful BEGIN; if another process holds the write lock too long, the
    // exception leaves the store as if no transaction had been asked for.
    Begin();
    explicitTx_ = true;
    touched_.clear();
    heldAutoInc_.clear();
}

void SqliteStore::Commit()
{
    if (!explicitTx_) RaiseEngineError(DbErrorCode::General, "No transaction is active.");
    // Counters and modified times are written before the COMMIT, so they become durable together
    // with the rows or not at all.
    WriteHeldAutoInc();
    for (std::int64_t id : touched_) MarkModified(id);
    touched_.clear();
    CommitRaw();
    // Reached when the COMMIT succeeded. After a failure the flag still stands, and the program
    // can call Rollback.
    explicitTx_ = false;
}

void SqliteStore::Rollback()
{
    // Without a transaction this does nothing, unlike Commit, so it can be called in clean-up code
    // without asking first.
    if (!explicitTx_) return;
    explicitTx_ = false;
    // The numbers counted in memory go with the rows that used them; the next insert starts from
    // the counter in the store again.
    heldAutoInc_.clear();
    RollbackQuiet();
    // Rows read under the transaction may be gone: every cursor rereads.
    tables_.TouchAll();
}

// Returns false and leaves meta as it was when no table has that name; other failures raise. The
// index list goes out twice in the same order: as StoredIndex with its SQLite name, and as the
// plain definitions in the schema.
bool SqliteStore::LoadMeta(std::string_view name, Meta& meta)
{
    HoldRead();
    std::string canonical = CanonicalName(name);
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(
        db_, "SELECT id, name, fields, indexes, version FROM __desk_tables WHERE name = ?1", -1, &s, nullptr);
    if (rc != SQLITE_OK) Fail(rc, "metadata");
    sqlite3_bind_text(s, 1, canonical.data(), static_cast<int>(canonical.size()), SQLITE_TRANSIENT);
    rc = sqlite3_step(s);
    bool found = rc == SQLITE_ROW;
    if (found) {
        meta.id = sqlite3_column_int64(s, 0);
        meta.name = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        meta.schema.Name = meta.name;
        meta.schema.Id = meta.id;
        meta.schema.Fields = ParseFields(reinterpret_cast<const char*>(sqlite3_column_text(s, 2)));
        meta.indexes = ParseIndexes(reinterpret_cast<const char*>(sqlite3_column_text(s, 3)));
        meta.version = sqlite3_column_int64(s, 4);
        meta.schema.Indexes.Clear();
        for (const StoredIndex& i : meta.indexes) meta.schema.Indexes.Items().push_back(i.def);
    }
    // Finalized before the result is judged, because Fail throws and would leave the statement
    // behind. The strings read above have been copied by then.
    sqlite3_finalize(s);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail(rc, "metadata");
    return found;
}

SqliteStore::Meta SqliteStore::Existing(std::string_view name)
{
    Meta m;
    if (!LoadMeta(name, m)) RaiseTableNotFound(std::string(name), dir_);
    return m;
}

// Must run in the same WriteScope as the CREATE or DROP INDEX it records; otherwise the catalogue
// could name an index that does not exist. Raising version marks tables opened before as outdated.
void SqliteStore::SaveIndexes(const Meta& meta)
{
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(
        db_, "UPDATE __desk_tables SET indexes = ?1, version = version + 1 WHERE id = ?2", -1, &s, nullptr);
    std::string text = SerializeIndexes(meta.indexes);
    sqlite3_bind_text(s, 1, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(s, 2, meta.id);
    int rc = sqlite3_step(s);
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) Fail(rc, "metadata");
}

bool SqliteStore::TableExists(std::string_view name)
{
    Meta m;
    return LoadMeta(name, m);
}

std::vector<std::string> SqliteStore::TableNames()
{
    HoldRead();
    std::vector<std::string> out;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db_, "SELECT name FROM __desk_tables ORDER BY name", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    return out;
}

TableSchema SqliteStore::Schema(std::string_view name)
{
    Meta m = Existing(name);
    return m.schema;
}

std::shared_ptr<StoreTable> SqliteStore::OpenTable(std::string_view name)
{
    Meta m = Existing(name);
    return tables_.Get(m, [&] { return std::make_shared<SqliteTable>(*this, m.schema, m.indexes, m.version); });
}

// For table id 3, a text column without case and a descending number give: CREATE INDEX __ix3_1 ON
// T(NAME COLLATE HR_CI, NO DESC). Collation and direction must match what SegmentStmt asks for, or
// SQLite could not read the rows in order from this index.
std::string SqliteStore::CreateIndexSql(const Meta& meta, const StoredIndex& ix)
{
    OrderSpec order = IndexOrder(meta.schema.Fields, ix.def);
    std::string sql = std::string(ix.def.IsUnique() ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") + Quote(ix.sqlName) +
                      " ON " + Quote(meta.name) + "(";
    for (std::size_t i = 0; i < order.columns.size(); ++i) {
        if (i) sql += ", ";
        sql += ColumnExpr(meta.schema.Fields, order.columns[i]);
        if (order.columns[i].descending) sql += " DESC";
    }
    return sql + ")";
}

void SqliteStore::CreateTable(const TableSchema& schema)
{
    std::string name = CanonicalName(schema.Name);
    // rfind with position 0 tests how the name begins. The first prefix is kept for the store's
    // own tables, the catalogue among them, and SQLite refuses the second itself.
    if (name.empty() || name.rfind("__desk", 0) == 0 || name.rfind("sqlite_", 0) == 0)
        RaiseEngineError(DbErrorCode::InvalidDefinition, "Invalid table name: " + schema.Name);
    // A table may have no fields at all (the empty lock tables): it is then its
    // hidden row id alone.
    for (int i = 0; i < schema.Fields.Count(); ++i) {
        const TFieldDef& f = schema.Fields[i];
        // The row id column is spelled __rid in the SQL text throughout, so a field of that name
        // would clash with it.
        if (f.Name.empty() || SameName(f.Name, "__rid") || f.DataType == ftUnknown)
            RaiseEngineError(DbErrorCode::InvalidDefinition, "Invalid field definition: " + f.Name);
        // The lookup gives the first field of that name: for A, B, A the third one is found at 0
        // instead of 2, and that marks the duplicate.
        if (schema.Fields.IndexOf(f.Name) != i)
            RaiseEngineError(DbErrorCode::InvalidDefinition, "Duplicate field name: " + f.Name);
    }
    // The write lock is taken before the check for an existing table, so no other process can
    // create the same name between the check and the CREATE.
    WriteScope w(*this);
    Meta existing;
    if (LoadMeta(name, existing)) RaiseEngineError(DbErrorCode::TableExists, "Table already exists.\nTable: " + name);
    // An INTEGER PRIMARY KEY is SQLite's own row id under another name, so SQLite assigns it on
    // insert, and Insert can read it back with sqlite3_last_insert_rowid.
    std::string sql = "CREATE TABLE " + Quote(name) + "(\"__rid\" INTEGER PRIMARY KEY";
    for (const TFieldDef& f : schema.Fields.Items()) sql += ", " + Quote(f.Name) + " " + SqlType(f.DataType);
    sql += ")";
    Exec(sql.c_str());
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(
        db_, "INSERT INTO __desk_tables(name, fields, indexes, modified) VALUES(?1, ?2, '', ?3)", -1, &s, nullptr);
    std::string fields = SerializeFields(schema.Fields);
    sqlite3_bind_text(s, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 2, fields.data(), static_cast<int>(fields.size()), SQLITE_TRANSIENT);
    sqlite3_bind_double(s, 3, NowDays());
    int rc = sqlite3_step(s);
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) Fail(rc, "create table");
    // Committed before the indexes are added, because AddIndex opens a WriteScope itself and a
    // BEGIN inside this one would fail. Inside the program's transaction both scopes are passive
    // and all of it belongs to that transaction.
    w.Commit();
    for (const TIndexDef& ix : schema.Indexes.Items()) AddIndex(name, ix);
}

void SqliteStore::AddIndex(std::string_view table, const TIndexDef& index)
{
    WriteScope w(*this);
    Meta m = Existing(table);
    CheckNewIndex(m, index, true);
    sqlite3_stmt* s = nullptr;
    // The sequence moves on for each index and does not go back when one is deleted, so a name is
    // not used twice: the second index of table 3 is __ix3_2 even if the first is gone.
    sqlite3_prepare_v2(
        db_, "UPDATE __desk_tables SET ixseq = ixseq + 1 WHERE id = ?1 RETURNING ixseq", -1, &s, nullptr);
    sqlite3_bind_int64(s, 1, m.id);
    std::int64_t seq = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : 0;
    sqlite3_finalize(s);
    StoredIndex ix;
    ix.sqlName = "__ix" + std::to_string(m.id) + "_" + std::to_string(seq);
    ix.def = index;
    // A primary index is stored without a name, whatever name came with the definition.
    if (ix.def.IsPrimary()) ix.def.Name.clear();
    std::string sql = CreateIndexSql(m, ix);
    int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // Creating a unique index over existing rows fails when two of them share a key. The
        // exception unwinds the WriteScope, which also takes the new sequence number back.
        if ((rc & 0xFF) == SQLITE_CONSTRAINT) throw EKeyViolation("The rows hold equal keys for index " + index.Name);
        Fail(rc, "create index");
    }
    // Keys with blanks must be unique too: the SQLite index lets equal keys with nulls pass.
    if (ix.def.IsUnique()) {
        OrderSpec order = IndexOrder(m.schema.Fields, ix.def);
        std::string cols, anyNull;
        for (std::size_t i = 0; i < order.columns.size(); ++i) {
            std::string c = ColumnExpr(m.schema.Fields, order.columns[i]);
            cols += (i ? ", " : "") + c;
            anyNull += std::string(i ? " OR " : "") + Quote(m.schema.Fields[order.columns[i].field].Name) + " IS NULL";
        }
        // GROUP BY puts nulls together, while a unique index treats each null as different. Two
        // rows (null, 5) pass the index but form one group of two here, so the index is refused
        // and the CREATE just done is rolled back with the scope. Rows without a null are left
        // out, as the index has tested those.
        std::string check = "SELECT 1 FROM " + Quote(m.name) + " WHERE " + anyNull + " GROUP BY " + cols +
                            " HAVING count(*) > 1 LIMIT 1";
        sqlite3_prepare_v2(db_, check.c_str(), -1, &s, nullptr);
        rc = sqlite3_step(s);
        sqlite3_finalize(s);
        if (rc == SQLITE_ROW) throw EKeyViolation("The rows hold equal keys for index " + index.Name);
    }
    AddStoredIndex(m.indexes, ix);
    SaveIndexes(m);
    w.Commit();
}

void SqliteStore::DeleteIndex(std::string_view table, std::string_view indexName)
{
    WriteScope w(*this);
    Meta m = Existing(table);
    if (int i = FindStoredIndex(m.indexes, indexName); i >= 0) {
        // IF EXISTS lets a definition be removed even when the SQLite index behind it is already
        // gone.
        Exec(("DROP INDEX IF EXISTS " + Quote(m.indexes[static_cast<std::size_t>(i)].sqlName)).c_str());
        m.indexes.erase(m.indexes.begin() + i);
        SaveIndexes(m);
        w.Commit();
        return;
    }
    RaiseEngineError(DbErrorCode::IndexNotFound, "Index does not exist.\nIndex: " + std::string(indexName));
}

void SqliteStore::DeleteAllIndexes(std::string_view table)
{
    WriteScope w(*this);
    Meta m = Existing(table);
    for (const StoredIndex& i : m.indexes) Exec(("DROP INDEX IF EXISTS " + Quote(i.sqlName)).c_str());
    m.indexes.clear();
    SaveIndexes(m);
    w.Commit();
}

void SqliteStore::Reindex(std::string_view table)
{
    Meta m = Existing(table);
    Exec(("REINDEX " + Quote(m.name)).c_str());
}

bool SqliteStore::CheckIntegrity()
{
    // The check should see the file as it is now, not through a snapshot held from earlier reads.
    EndHeldRead();
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &s, nullptr) != SQLITE_OK) return false;
    // SQLite answers with a single row "ok" when it finds nothing, and with descriptions of the
    // problems otherwise. It covers the whole database file, not one table.
    bool ok = sqlite3_step(s) == SQLITE_ROW &&
              std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "ok") == 0;
    sqlite3_finalize(s);
    return ok;
}

void SqliteStore::Repair(std::string_view table)
{
    // Rebuild the table from its rows: copy out, drop, create, copy back, indexes anew.
    Meta m = Existing(table);
    tables_.Forget(m.name);
    WriteScope w(*this);
    std::string tmp = Quote("__desk_repair");
    Exec(("DROP TABLE IF EXISTS " + tmp).c_str());
    // The copy has the row id as an ordinary first column, so SELECT * later puts it back into
    // __rid and each row keeps its id.
    Exec(("CREATE TABLE " + tmp + " AS SELECT * FROM " + Quote(m.name)).c_str());
    // The indexes go before the rows are deleted, so neither the deletion nor the copy back has to
    // walk or update an index that may be damaged.
    for (const StoredIndex& i : m.indexes) Exec(("DROP INDEX IF EXISTS " + Quote(i.sqlName)).c_str());
    Exec(("DELETE FROM " + Quote(m.name)).c_str());
    Exec(("INSERT INTO " + Quote(m.name) + " SELECT * FROM " + tmp).c_str());
    Exec(("DROP TABLE " + tmp).c_str());
    for (const StoredIndex& i : m.indexes) {
        int rc = sqlite3_exec(db_, CreateIndexSql(m, i).c_str(), nullptr, nullptr, nullptr);
        // Raising here rolls the whole repair back, for instance when the rows turn out to hold
        // equal keys for a unique index.
        if (rc != SQLITE_OK) Fail(rc, "rebuild index");
    }
    Exec(("UPDATE __desk_tables SET version = version + 1 WHERE id = " + std::to_string(m.id)).c_str());
    w.Commit();
}

// A number of days, as NowDays wrote it. Row changes in an open transaction show up at its commit,
// when the touched tables are marked.
double SqliteStore::Modified(std::string_view table)
{
    Meta m = Existing(table);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db_, "SELECT modified FROM __desk_tables WHERE id = ?1", -1, &s, nullptr);
    sqlite3_bind_int64(s, 1, m.id);
    double d = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_double(s, 0) : 0;
    sqlite3_finalize(s);
    return d;
}

std::int64_t SqliteStore::AutoIncCounter(std::string_view table)
{
    Meta m = Existing(table);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db_, "SELECT autoinc FROM __desk_tables WHERE id = ?1", -1, &s, nullptr);
    sqlite3_bind_int64(s, 1, m.id);
    std::int64_t v = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : 0;
    sqlite3_finalize(s);
    const auto held = heldAutoInc_.find(m.id);
    // In a transaction the counter in memory runs ahead of the stored one: with 11 in the store
    // and 15 held, the answer is 15.
    return held != heldAutoInc_.end() ? std::max(v, held->second) : v;
}

void SqliteStore::SetAutoIncCounter(std::string_view table, std::int64_t value)
{
    Meta m = Existing(table);
    const auto held = heldAutoInc_.find(m.id);
    // A held counter has to follow, or the next insert of the transaction would go on from the
    // lower number. Here and in the statement below the counter can be raised but not lowered.
    if (held != heldAutoInc_.end()) held->second = std::max(held->second, value);
    Exec(("UPDATE __desk_tables SET autoinc = max(autoinc, " + std::to_string(value) +
          ") WHERE id = " + std::to_string(m.id))
             .c_str());
}

void SqliteStore::MarkModified(std::int64_t tableId)
{
    static const char* sql = "UPDATE __desk_tables SET modified = ?1 WHERE id = ?2";
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
    sqlite3_bind_double(s, 1, NowDays());
    sqlite3_bind_int64(s, 2, tableId);
    int rc = sqlite3_step(s);
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) Fail(rc, "metadata");
}

void SqliteStore::WriteHeldAutoInc()
{
    // The max keeps a stored counter that is already higher. The list is emptied afterwards, so
    // the next transaction takes its first number from the store.
    for (const auto& [id, value] : heldAutoInc_)
        Exec(("UPDATE __desk_tables SET autoinc = max(autoinc, " + std::to_string(value) +
              ") WHERE id = " + std::to_string(id))
                 .c_str());
    heldAutoInc_.clear();
}

// Moves the counter on by one, or up to atLeast if that is higher, and returns it. From 10:
// atLeast 0 gives 11, 5 gives 11, and 20 gives 20, after which the next is 21.
std::int64_t SqliteStore::NextAutoInc(std::int64_t tableId, std::int64_t atLeast)
{
    // Always inside a write transaction (the insert's own or the program's), so the two go
    // together. Inside the program's, after the first the counter moves in memory.
    if (explicitTx_) {
        const auto held = heldAutoInc_.find(tableId);
        // With 11 taken from the store by the first insert, the following ones get 12 and 13
        // without a statement, and the commit writes 13 once.
        if (held != heldAutoInc_.end()) return held->second = std::max(held->second + 1, atLeast);
    }
    // Tests the first statement for both, as the two are prepared together and kept until the
    // store closes.
    if (!autoIncStmt_) {
        sqlite3_prepare_v3(db_,
                           "UPDATE __desk_tables SET autoinc = max(autoinc + 1, ?2) WHERE id = ?1",
                           -1,
                           SQLITE_PREPARE_PERSISTENT,
                           &autoIncStmt_,
                           nullptr);
        sqlite3_prepare_v3(db_,
                           "SELECT autoinc FROM __desk_tables WHERE id = ?1",
                           -1,
                           SQLITE_PREPARE_PERSISTENT,
                           &autoIncReadStmt_,
                           nullptr);
    }
    sqlite3_stmt* s = autoIncStmt_;
    sqlite3_bind_int64(s, 1, tableId);
    sqlite3_bind_int64(s, 2, atLeast);
    int rc = sqlite3_step(s);
    // Reset before the read below, so the update is finished and its statement is ready for the
    // next insert. The result was saved first, since Fail needs it.
    sqlite3_reset(s);
    if (rc != SQLITE_DONE) Fail(rc, "autoincrement");
    s = autoIncReadStmt_;
    sqlite3_bind_int64(s, 1, tableId);
    rc = sqlite3_step(s);
    const std::int64_t v = rc == SQLITE_ROW ? sqlite3_column_int64(s, 0) : 0;
    sqlite3_reset(s);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail(rc, "autoincrement");
    if (explicitTx_) heldAutoInc_[tableId] = v;
    return v;
}

void SqliteStore::DeleteTable(std::string_view name)
{
    Meta m = Existing(name);
    tables_.Forget(m.name);
    heldAutoInc_.erase(m.id);
    WriteScope w(*this);
    // SQLite drops the table's indexes along with it, so they are not dropped one by one.
    Exec(("DROP TABLE " + Quote(m.name)).c_str());
    Exec(("DELETE FROM __desk_tables WHERE id = " + std::to_string(m.id)).c_str());
    w.Commit();
}

void SqliteStore::RenameTable(std::string_view from, std::string_view to)
{
    Meta m, other;
    if (!LoadMeta(from, m)) RaiseTableNotFound(std::string(from), dir_);
    std::string target = CanonicalName(to);
    // Name lookup ignores ASCII case, so renaming a table to a different spelling of its own name
    // finds the table itself; the id tells that apart from a real clash.
    if (LoadMeta(target, other) && other.id != m.id)
        RaiseEngineError(DbErrorCode::TableExists, "Table already exists.\nTable: " + target);
    tables_.Forget(m.name);
    WriteScope w(*this);
    if (m.name != target) {
        // A case-only rename goes through a temporary name.
        Exec(("ALTER TABLE " + Quote(m.name) + " RENAME TO " + Quote("__desk_rename")).c_str());
        Exec(("ALTER TABLE " + Quote("__desk_rename") + " RENAME TO " + Quote(target)).c_str());
    }
    // The id stays the same, so the index names built from it remain valid and need no change.
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db_, "UPDATE __desk_tables SET name = ?1, version = version + 1 WHERE id = ?2", -1, &s, nullptr);
    sqlite3_bind_text(s, 1, target.data(), static_cast<int>(target.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(s, 2, m.id);
    int rc = sqlite3_step(s);
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) Fail(rc, "rename");
    w.Commit();
}

// The autoincrement counter is left as it is, so rows added later do not reuse the numbers of
// deleted ones. Open tables are touched after the commit, so that readers fetch again what is
// really stored.
void SqliteStore::EmptyTable(std::string_view name)
{
    Meta m = Existing(name);
    WriteScope w(*this);
    Exec(("DELETE FROM " + Quote(m.name)).c_str());
    MarkModified(m.id);
    w.Commit();
    tables_.Touch(m.name);
}

// ---------------------------------------------------------------- table

SqliteTable::SqliteTable(SqliteStore& store, TableSchema schema, std::vector<StoredIndex> indexes, std::int64_t version)
    : store_(store),
      schema_(std::move(schema)),
      stored_(std::move(indexes)),
      schemaVersion_(version)
{
    // The row id is column 0 of a fetched row and the fields follow in schema order, which is why
    // ReadColumns is called with 1 as its first column.
    columnList_ = "\"__rid\"";
    for (int i = 0; i < schema_.Fields.Count(); ++i) {
        columnList_ += ", " + Quote(schema_.Fields[i].Name);
        if (schema_.Fields[i].DataType == ftAutoInc) autoIncFields_.push_back(i);
        const TFieldType t = schema_.Fields[i].DataType;
        cellKinds_.push_back(IsTextType(t)                     ? DbValue::Kind::Text
                             : (t == ftBlob || t == ftGraphic) ? DbValue::Kind::Blob
                             : IsFloatStored(t)                ? DbValue::Kind::Float
                                                               : DbValue::Kind::Int);
    }
    for (int i = 0; i < schema_.Indexes.Count(); ++i)
        if (schema_.Indexes[i].IsUnique()) uniqueOrders_.push_back(MakeOrder(schema_, i));
    key_.reserve(64);
}

SqliteTable::~SqliteTable()
{
    Drop();
}

void SqliteTable::Drop()
{
    // Safe to repeat: the map is empty afterwards, so the destructor of a table dropped earlier
    // finalizes nothing a second time.
    for (auto& [k, s] : stmts_) sqlite3_finalize(s);
    stmts_.clear();
    dropped_ = true;
}

std::string SqliteTable::Description() const
{
    return store_.Directory() + "/" + schema_.Name;
}

void SqliteTable::Fail(int rc, const char* what)
{
    store_.Fail(rc, std::string(what) + " " + schema_.Name);
}

sqlite3_stmt* SqliteTable::Prepare(const std::string& key, const std::string& sql)
{
    // Checked before the lookup. The pointers finalized by Drop are gone from the map, and a fresh
    // statement could be compiled against a definition this object does not know.
    if (dropped_) RaiseEngineError(DbErrorCode::NotOpen, "The table was closed or restructured: " + schema_.Name);
    auto it = stmts_.find(key);
    if (it != stmts_.end()) return it->second;
    sqlite3_stmt* s = nullptr;
    // The persistent flag tells SQLite that the statement will be kept for long. It joins the map
    // only after it was prepared without error.
    int rc = sqlite3_prepare_v3(store_.Db(), sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
    if (rc != SQLITE_OK) Fail(rc, "prepare");
    stmts_.emplace(key, s);
    return s;
}

void SqliteTable::Bind(sqlite3_stmt* s, int& pos, const DbValue& v)
{
    switch (v.kind) {
        case DbValue::Kind::Null: sqlite3_bind_null(s, pos); break;
        case DbValue::Kind::Int: sqlite3_bind_int64(s, pos, v.i); break;
        case DbValue::Kind::Float: sqlite3_bind_double(s, pos, v.d); break;
        case DbValue::Kind::Text:
            // SQLITE_STATIC means SQLite reads the caller's memory without a copy. The value must
            // stay unchanged until StmtUse clears the bindings, so declare the use after the
            // values or keep them in the caller.
            sqlite3_bind_text(s, pos, v.s.data(), static_cast<int>(v.s.size()), SQLITE_STATIC);
            break;
        case DbValue::Kind::Blob:
            sqlite3_bind_blob(s, pos, v.s.data(), static_cast<int>(v.s.size()), SQLITE_STATIC);
            break;
    }
    ++pos;
}

void SqliteTable::ReadColumns(sqlite3_stmt* s, int first, DbRow& out)
{
    // One call per cell for its value: the connection is this thread's alone
    // (no mutex), so the column's value object is read as the column would be.
    const std::size_t n = cellKinds_.size();
    out.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        sqlite3_value* cell = sqlite3_column_value(s, first + static_cast<int>(i));
        DbValue& v = out[i];
        // Asked before the value is read, because the reading functions turn a null into zero or a
        // null pointer and the difference would be lost.
        if (sqlite3_value_type(cell) == SQLITE_NULL) {
            v.SetNull();
            continue;
        }
        switch (cellKinds_[i]) {
            case DbValue::Kind::Text:
                v.SetText(std::string_view(reinterpret_cast<const char*>(sqlite3_value_text(cell)),
                                           static_cast<std::size_t>(sqlite3_value_bytes(cell))));
                break;
            case DbValue::Kind::Blob:
                // For an empty blob SQLite gives a null pointer; with its length of zero that
                // makes a valid empty view, distinct from the null handled above.
                v.SetBlob(std::string_view(static_cast<const char*>(sqlite3_value_blob(cell)),
                                           static_cast<std::size_t>(sqlite3_value_bytes(cell))));
                break;
            case DbValue::Kind::Float: v.SetFloat(sqlite3_value_double(cell)); break;
            default: v.SetInt(sqlite3_value_int64(cell)); break;
        }
    }
}

void SqliteTable::BindConds(sqlite3_stmt* s, int& pos, const std::vector<KeyCond>& conds)
{
    for (const KeyCond& c : conds) {
        // SegmentStmt numbers its markers by the same test, so conditions that carry no value are
        // skipped in both places and the positions stay in step. A negative column stands for the
        // row id.
        if (!c.HasParameter()) continue;
        if (c.col < 0)
            sqlite3_bind_int64(s, pos++, c.rid);
        else
            Bind(s, pos, *c.value);
    }
}

// Builds the SQL of one segment or finds it by shape. The key holds the kinds of conditions, not
// their values, so scrolling through a table reuses the same few statements with new bindings. A
// counting statement has no order and no limit.
sqlite3_stmt* SqliteTable::SegmentStmt(const OrderSpec& order, const std::vector<KeyCond>& conds, bool forward,
                                       bool count, const std::string* extra, std::size_t extraParams)
{
    SegmentShapeKey(count ? 'C' : (forward ? 'F' : 'B'), order, conds, key_);
    if (extra) key_ += "|" + *extra;
    auto it = stmts_.find(key_);
    if (it != stmts_.end()) return it->second;

    std::string sql = count ? "SELECT count(*) FROM " + Quote(schema_.Name)
                            : "SELECT " + columnList_ + " FROM " + Quote(schema_.Name);
    // Insists on the index, so rows come in key order without a sort over the table; SQLite raises
    // an error if the index cannot serve. A count needs no order and leaves the choice to SQLite.
    if (order.index >= 0 && !count)
        sql += " INDEXED BY " + Quote(stored_[static_cast<std::size_t>(order.index)].sqlName);
    int param = 1;
    for (std::size_t i = 0; i < conds.size(); ++i) {
        const KeyCond& c = conds[i];
        sql += i ? " AND " : " WHERE ";
        std::string col =
            c.col < 0 ? "\"__rid\"" : ColumnExpr(schema_.Fields, order.columns[static_cast<std::size_t>(c.col)]);
        sql += KeyCondSql(col, c.op, "?" + std::to_string(param));
        if (c.HasParameter()) ++param;
    }
    if (extra) {
        sql += (conds.empty() ? " WHERE " : " AND ") + *extra;  // plain markers: numbered after the segment's
        param += static_cast<int>(extraParams);
    }
    if (!count) {
        sql += " ORDER BY ";
        for (const KeyColumn& c : order.columns) {
            sql += ColumnExpr(schema_.Fields, c);
            // An ascending column read forward compares false with true and stays ascending; read
            // backward it compares false with false and becomes DESC. A descending column turns
            // the other way.
            sql += (c.descending == forward) ? " DESC, " : ", ";
        }
        // Equal keys need a fixed order, or a batch that starts after a given row could skip or
        // repeat others. SQLite keeps equal index keys by ascending row id, so this order comes
        // from the index too.
        sql += forward ? "\"__rid\"" : "\"__rid\" DESC";
        sql += " LIMIT ?" + std::to_string(param);
    }
    return Prepare(key_, sql);
}

std::size_t SqliteTable::Fetch(const OrderSpec& order, const StoreRange& range, const SeekPosition* from, bool forward,
                               std::size_t limit, std::vector<FetchedRow>& out)
{
    return FetchSegments(order, range, from, forward, limit, out, nullptr, {});
}

// Reads segment after segment until limit rows are found. The vector is filled from the start and
// not shortened: its old elements are reused, so only the first n, as returned, belong to this
// read.
std::size_t SqliteTable::FetchSegments(const OrderSpec& order, const StoreRange& range, const SeekPosition* from,
                                       bool forward, std::size_t limit, std::vector<FetchedRow>& out,
                                       const std::string* extra, const std::vector<const DbValue*>& extraValues)
{
    store_.HoldRead();
    std::size_t n = 0;
    if (limit == 0) return 0;
    ForEachSegment(order, range, from, forward, conds_, [&](const std::vector<KeyCond>& conds) {
        if (SegmentHoldsNoRow(order, conds)) return true;  // nothing to read there
        sqlite3_stmt* s = SegmentStmt(order, conds, forward, false, extra, extraValues.size());
        StmtUse use(s);
        int pos = 1;
        BindConds(s, pos, conds);
        for (const DbValue* v : extraValues) Bind(s, pos, *v);
        // Each segment is asked for just what is missing: with a limit of 50 and 20 rows from the
        // first segment, the second gets 30.
        sqlite3_bind_int64(s, pos, static_cast<sqlite3_int64>(limit - n));
        int rc;
        while (n < limit && (rc = sqlite3_step(s)) == SQLITE_ROW) {
            if (out.size() <= n) out.emplace_back();
            out[n].rid = sqlite3_column_int64(s, 0);
            ReadColumns(s, 1, out[n].values);
            ++n;
        }
        // When the limit is reached the loop stops before another step, so rc is the last row's
        // and says nothing. Below the limit, anything but DONE is a failed read.
        if (n < limit && rc != SQLITE_DONE) Fail(rc, "read");
        // True asks for the next segment, false stops the walk.
        return n < limit;
    });
    return n;
}

bool SqliteTable::FetchWhere(const OrderSpec& order, const StoreRange& range, const SeekPosition* from, bool forward,
                             std::size_t limit, const FilterExpr& where, std::vector<FetchedRow>& out,
                             std::size_t& count)
{
    // Plain "?" markers: SQLite numbers them after the segment's own.
    std::string sql;
    std::vector<const DbValue*> values;
    auto operand = [&](const FilterExpr& e, const std::string& col, std::string& lhs, std::string& p) {
        // Text compared with case goes by its bytes, not by the Croatian order HR_CS; without case
        // it uses the same collation as the indexes.
        lhs = col + (IsTextType(e.type) ? (e.caseInsensitive ? " COLLATE HR_CI" : " COLLATE BINARY") : "");
        p = "?";
        values.push_back(&e.value);
        return true;
    };
    // False means the filter cannot be put into SQL: nothing was read, count is untouched, and the
    // caller has to test the rows itself.
    if (!FilterSql(where, schema_.Fields, operand, sql)) return false;
    // With two markers in the segment and one in the filter, the filter's becomes ?3 and the limit
    // ?4. The filter's values are bound separately and its text is part of the statement key, so
    // the same filter with another value reuses the statement.
    count = FetchSegments(order, range, from, forward, limit, out, &sql, values);
    return true;
}

bool SqliteTable::ReadRow(std::int64_t rid, DbRow& out)
{
    store_.HoldRead();
    sqlite3_stmt* s = PrepareLazy(
        "R", [&] { return "SELECT " + columnList_ + " FROM " + Quote(schema_.Name) + " WHERE \"__rid\" = ?1"; });
    StmtUse use(s);
    sqlite3_bind_int64(s, 1, rid);
    int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
        ReadColumns(s, 1, out);
        return true;
    }
    if (rc != SQLITE_DONE) Fail(rc, "read");
    // No such row, which is an ordinary answer: it may have been deleted since its id was read.
    return false;
}

std::int64_t SqliteTable::Count(const OrderSpec& order, const StoreRange& range)
{
    store_.HoldRead();
    conds_.clear();
    AddRangeConds(order, range, conds_);
    sqlite3_stmt* s = SegmentStmt(order, conds_, true, true);
    StmtUse use(s);
    int pos = 1;
    BindConds(s, pos, conds_);
    int rc = sqlite3_step(s);
    // A count returns one row even for an empty range, so any other result is an error.
    if (rc != SQLITE_ROW) Fail(rc, "count");
    return sqlite3_column_int64(s, 0);
}


bool SqliteTable::CountFiltered(const OrderSpec& order, const StoreRange& range, const FilterExpr& filter,
                                std::int64_t& count)
{
    store_.HoldRead();
    conds_.clear();
    AddRangeConds(order, range, conds_);
    // The filter's markers carry explicit numbers from here on: with two values in the range the
    // first is ?3. The bindings further down follow the same order, range first and then filter.
    int param = 1;
    for (const KeyCond& c : conds_)
        if (c.HasParameter()) ++param;
    std::string where;
    std::vector<const DbValue*> values;
    auto operand = [&](const FilterExpr& e, const std::string& col, std::string& lhs, std::string& p) {
        lhs = col + (IsTextType(e.type) ? (e.caseInsensitive ? " COLLATE HR_CI" : " COLLATE BINARY") : "");
        p = "?" + std::to_string(param++);
        values.push_back(&e.value);
        return true;
    };
    if (!FilterSql(filter, schema_.Fields, operand, where)) return false;
    // The range's counting statement with the filter added.
    std::string sql = sqlite3_sql(SegmentStmt(order, conds_, true, true));
    sql += (conds_.empty() ? " WHERE " : " AND ") + where;
    sqlite3_stmt* s = nullptr;
    // Used once and finalized, not kept in the map. The counting statement it was built from stays
    // there for plain counts.
    int rc = sqlite3_prepare_v2(store_.Db(), sql.c_str(), -1, &s, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(s);
        Fail(rc, "count");
    }
    int pos = 1;
    BindConds(s, pos, conds_);
    for (const DbValue* v : values) Bind(s, pos, *v);
    rc = sqlite3_step(s);
    count = rc == SQLITE_ROW ? sqlite3_column_int64(s, 0) : 0;
    sqlite3_finalize(s);
    if (rc != SQLITE_ROW) Fail(rc, "count");
    return true;
}

void SqliteTable::Normalize(DbRow& values)
{
    // Brings the row to one cell per field, so the loops that index it by field position stay in
    // range.
    values.resize(static_cast<std::size_t>(schema_.Fields.Count()));
}

// A unique key that holds a blank must not be there twice either; SQLite's
// unique index lets such keys pass, so they are checked here.
void SqliteTable::CheckNullUniqueness(const DbRow& values, std::int64_t rid)
{
    for (std::size_t u = 0; u < uniqueOrders_.size(); ++u) {
        const OrderSpec& order = uniqueOrders_[u];
        bool anyNull = false;
        for (const KeyColumn& c : order.columns)
            anyNull = anyNull || values[static_cast<std::size_t>(c.field)].IsNull();
        if (!anyNull) continue;
        // The key records which columns are blank, as the SQL depends on it: for the first unique
        // index with a blank first column and a filled second it is U0nv. Each pattern gets one
        // statement.
        std::string key = "U" + std::to_string(u);
        std::string sql = "SELECT 1 FROM " + Quote(schema_.Name) + " WHERE \"__rid\" <> ?1";
        int p = 2;
        for (const KeyColumn& c : order.columns) {
            bool isNull = values[static_cast<std::size_t>(c.field)].IsNull();
            key += isNull ? 'n' : 'v';
            // A blank needs IS NULL, because a comparison with = is not true for null. The others
            // are numbered from ?2, after the row id, and the binding loop below skips the blanks
            // in the same way.
            sql += " AND " + ColumnExpr(schema_.Fields, c) + (isNull ? " IS NULL" : " = ?" + std::to_string(p++));
        }
        sql += " LIMIT 1";
        sqlite3_stmt* s = Prepare(key, sql);
        StmtUse use(s);
        sqlite3_bind_int64(s, 1, rid);
        int pos = 2;
        for (const KeyColumn& c : order.columns) {
            const DbValue& v = values[static_cast<std::size_t>(c.field)];
            if (!v.IsNull()) Bind(s, pos, v);
        }
        int rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) throw EKeyViolation();
        if (rc != SQLITE_DONE) Fail(rc, "key check");
    }
}

void SqliteTable::BindRow(sqlite3_stmt* s, const DbRow& values)
{
    int pos = 1;
    for (const DbValue& v : values) Bind(s, pos, v);
}

std::int64_t SqliteTable::Insert(DbRow& values)
{
    Normalize(values);
    // Opened before the counter is read, so the number and the row are stored together, and no
    // other process can take the same number in between.
    SqliteStore::WriteScope w(store_);
    for (int f : autoIncFields_) {
        DbValue& v = values[static_cast<std::size_t>(f)];
        // A number given explicitly (a copy keeping its numbers) moves the counter past it.
        std::int64_t next = store_.NextAutoInc(schema_.Id, v.IsNull() ? 0 : v.i);
        // A given number at or below the counter is replaced as well: with the counter at 10, a
        // blank and a 5 both become 11, while 20 is kept and moves the counter there. The caller
        // sees the number in values.
        if (v.IsNull() || v.i < next) v.SetInt(next);
    }
    // After the numbers are filled: a key of the counter alone holds no blank to check.
    CheckNullUniqueness(values, -1);
    sqlite3_stmt* s = PrepareLazy("I", [&] {
        // SQL has no form with an empty column list, so a table without fields needs this one.
        if (schema_.Fields.Count() == 0) return "INSERT INTO " + Quote(schema_.Name) + " DEFAULT VALUES";
        std::string sql = "INSERT INTO " + Quote(schema_.Name) + "(";
        std::string params;
        for (int i = 0; i < schema_.Fields.Count(); ++i) {
            sql += (i ? ", " : "") + Quote(schema_.Fields[i].Name);
            params += (i ? ", ?" : "?") + std::to_string(i + 1);
        }
        return sql + ") VALUES(" + params + ")";
    });
    {
        // The inner block ends the statement, and its pointers into values, before the commit.
        StmtUse use(s);
        BindRow(s, values);
        int rc = sqlite3_step(s);
        if (rc != SQLITE_DONE) Fail(rc, "insert into");
    }
    // Read before another insert on this connection could replace it; Changed and the commit add
    // no rows.
    std::int64_t rid = sqlite3_last_insert_rowid(store_.Db());
    store_.Changed(schema_.Id);
    w.Commit();
    ++version_;
    return rid;
}

void SqliteTable::Update(std::int64_t rid, DbRow& values, const DbRow& stored)
{
    Normalize(values);
    SqliteStore::WriteScope w(store_);
    CheckNullUniqueness(values, rid);
    // Only the cells that changed are written: an index none of whose columns
    // changed is left alone. One statement per set of changed fields.
    const std::size_t n = values.size();
    std::string& key = updateKey_;
    key.assign(1, 'W');
    // Without a stored row of matching size there is nothing to compare with, so all fields are
    // written.
    bool all = stored.size() != n;
    // With three fields of which the second changed, the key is W010 and the statement sets that
    // field to ?2 where __rid is ?4. Markers keep the number of their field, so the row id is at n
    // + 1 whatever is set.
    for (std::size_t i = 0; i < n; ++i) key += all || !SameCell(values[i], stored[i]) ? '1' : '0';
    if (!all && stmts_.find(key) == stmts_.end() && updateStatements_ >= MaxUpdateStatements) {
        all = true;  // a table changed in very many ways: the statement of every field serves
        key.replace(1, n, n, '1');
    }
    sqlite3_stmt* s = PrepareLazy(key.c_str(), [&] {
        ++updateStatements_;
        std::string sql = "UPDATE " + Quote(schema_.Name) + " SET ";
        bool any = false;
        for (std::size_t i = 0; i < n; ++i)
            if (key[i + 1] == '1') {
                sql += (any ? ", " : "") + Quote(schema_.Fields[static_cast<int>(i)].Name) + " = ?" +
                       std::to_string(i + 1);
                any = true;
            }
        // The statement still runs, so that a row deleted meanwhile is noticed by the count of
        // changed rows below.
        if (!any) sql += "\"__rid\" = \"__rid\"";  // nothing changed (or no fields): the row stays as it is
        return sql + " WHERE \"__rid\" = ?" + std::to_string(n + 1);
    });
    {
        StmtUse use(s);
        int pos = 1;
        for (std::size_t i = 0; i < n; ++i) {
            if (key[i + 1] == '1')
                Bind(s, pos, values[i]);
            else
                ++pos;
        }
        sqlite3_bind_int64(s, static_cast<int>(n) + 1, rid);
        int rc = sqlite3_step(s);
        if (rc != SQLITE_DONE) Fail(rc, "update");
        // SQLite counts a matched row as changed even if its values stay the same, so zero means
        // the row is no longer there. The exception undoes the scope's own transaction.
        if (sqlite3_changes(store_.Db()) == 0)
            RaiseEngineError(DbErrorCode::RecordDeleted, "Record/key deleted.\nTable: " + schema_.Name);
    }
    store_.Changed(schema_.Id);
    w.Commit();
    ++version_;
}

// Unlike Update, this does not ask whether a row was hit: deleting one that is already gone
// succeeds.
void SqliteTable::Delete(std::int64_t rid)
{
    SqliteStore::WriteScope w(store_);
    sqlite3_stmt* s = PrepareLazy("D", [&] { return "DELETE FROM " + Quote(schema_.Name) + " WHERE \"__rid\" = ?1"; });
    {
        StmtUse use(s);
        sqlite3_bind_int64(s, 1, rid);
        int rc = sqlite3_step(s);
        if (rc != SQLITE_DONE) Fail(rc, "delete from");
    }
    store_.Changed(schema_.Id);
    w.Commit();
    ++version_;
}

void SqliteTable::DeleteRows(const std::vector<std::int64_t>& rids)
{
    if (rids.empty()) return;
    if (rids.size() == 1) return Delete(rids.front());
    // One statement, so that a failure half way leaves every row in place
    // also inside an open transaction.
    std::string list(1, '[');
    // Builds a JSON array such as [4,7,9]. The whole list is one parameter, so a single prepared
    // statement serves any number of rows and SQLite's limit on parameters does not apply.
    for (std::int64_t rid : rids) {
        if (list.size() > 1) list += ',';
        list += std::to_string(rid);
    }
    list += ']';
    SqliteStore::WriteScope w(store_);
    sqlite3_stmt* s = PrepareLazy("DR", [&] {
        return "DELETE FROM " + Quote(schema_.Name) + " WHERE \"__rid\" IN (SELECT value FROM json_each(?1))";
    });
    {
        StmtUse use(s);
        sqlite3_bind_text(s, 1, list.data(), static_cast<int>(list.size()), SQLITE_TRANSIENT);
        int rc = sqlite3_step(s);
        if (rc != SQLITE_DONE) Fail(rc, "delete from");
    }
    store_.Changed(schema_.Id);
    w.Commit();
    ++version_;
}

// Weak pointers, so the map does not keep a store open: it closes with its last user, and the
// expired entry stays until the directory is opened again and replaces it.
std::map<std::string, std::weak_ptr<SqliteStore>>& Registry()
{
    static std::map<std::string, std::weak_ptr<SqliteStore>> registry;
    return registry;
}

}  // namespace

void ReleaseHeldReads()
{
    for (auto& [directory, store] : Registry())
        if (auto s = store.lock()) s->EndHeldRead();
}

// Hands out one shared store per directory in this process, so tables opened separately share a
// connection and with it a transaction.
std::shared_ptr<Store> OpenSqliteStore(const std::string& directory)
{
    struct stat st;
    if (directory.empty() || ::stat(directory.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        RaiseDirectoryNotFound(directory);
    char resolved[PATH_MAX];
    // Different spellings of a path, through links or relative parts, resolve to the same key and
    // so to the same store. If resolving fails, the path is used as given.
    std::string key = ::realpath(directory.c_str(), resolved) ? std::string(resolved) : directory;
    auto& reg = Registry();
    auto it = reg.find(key);
    if (it != reg.end())
        if (auto s = it->second.lock()) return s;
    auto s = std::make_shared<SqliteStore>(key);
    reg[key] = s;
    return s;
}
