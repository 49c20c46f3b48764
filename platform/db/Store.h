#pragma once
// The seam under TTable: a store holds the tables of one data directory, a
// store table reads rows in the order of an index and writes rows. The SQLite
// store (one database file per directory) and the read-only Paradox file
// reader implement it; a server store for several workstations would too.
//
// Order model: an index orders rows by its key columns (null first, then
// values; a descending column reversed) and, among equal keys, by the row id.
// Every read is a bounded batch from a position, so no read keeps a snapshot
// open between calls and cost never depends on how far into the table a
// position lies.

#include "platform/db/Defs.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct FilterExpr;

struct TableSchema {
    std::string Name;     // as created ("RN", "partneri")
    std::int64_t Id = 0;  // stable for the table's life in its store (lock numbers)
    TFieldDefs Fields;
    TIndexDefs Indexes;  // the indexes that exist now
};

struct KeyColumn {
    int field = 0;  // position in the table's fields
    TFieldType type = ftUnknown;
    bool descending = false;
    bool caseInsensitive = false;
};

// An index order; no columns is the table's natural (insertion) order.
struct OrderSpec {
    std::vector<KeyColumn> columns;
    bool unique = false;
    int index = -1;  // position in the schema's indexes; -1 natural order
};

// Rows whose first eqCount key columns equal eq, and whose next column lies
// between lo and hi (each optional, inclusive, in index order).
struct StoreRange {
    std::vector<DbValue> eq;
    bool hasLo = false, hasHi = false;
    DbValue lo, hi;
    bool Empty() const { return eq.empty() && !hasLo && !hasHi; }
};

// A place in an order: a key prefix (all columns when hasRid) and a row id.
struct SeekPosition {
    std::vector<DbValue> key;
    bool inclusive = true;  // the rows at the position itself count
    bool hasRid = false;
    std::int64_t rid = 0;
};

struct FetchedRow {
    std::int64_t rid = 0;
    DbRow values;
};

class StoreTable {
public:
    virtual ~StoreTable() = default;
    virtual const TableSchema& Schema() const = 0;
    virtual bool IsReadOnly() const = 0;
    virtual std::string Description() const = 0;  // "directory/table" for messages

    // Up to `limit` rows in order (forward) or against it, from `from` (null:
    // the start, or the end going backward). Rows go to out[0..n), reusing the
    // elements already there; returns n.
    virtual std::size_t Fetch(const OrderSpec& order, const StoreRange& range, const SeekPosition* from, bool forward,
                              std::size_t limit, std::vector<FetchedRow>& out) = 0;
    // Fetch of only the rows for which `where` may hold: every row that
    // passes it is among those given (the caller tests each row itself).
    // False when the store cannot say the condition in its own terms; then
    // nothing is read.
    virtual bool FetchWhere(const OrderSpec& /*order*/, const StoreRange& /*range*/, const SeekPosition* /*from*/,
                            bool /*forward*/, std::size_t /*limit*/, const FilterExpr& /*where*/,
                            std::vector<FetchedRow>& /*out*/, std::size_t& /*count*/)
    {
        return false;
    }
    virtual bool ReadRow(std::int64_t rid, DbRow& out) = 0;
    virtual std::int64_t Count(const OrderSpec& order, const StoreRange& range) = 0;
    // The rows of the range that pass the filter, when the store can count them
    // itself (false: the caller reads and tests the rows).
    virtual bool CountFiltered(const OrderSpec& /*order*/, const StoreRange& /*range*/, const FilterExpr& /*filter*/,
                               std::int64_t& /*count*/)
    {
        return false;
    }

    // Writes; a unique index refusing the row raises EKeyViolation and nothing changes.
    virtual std::int64_t Insert(DbRow& values) = 0;  // fills autoincrement fields; returns the row id
    // `stored` is the row as the store holds it now (read under the record
    // lock): a store may write only the cells that differ from it.
    virtual void Update(std::int64_t rid, DbRow& values, const DbRow& stored) = 0;
    virtual void Delete(std::int64_t rid) = 0;
    // Several rows in one write: all of them go, or none does.
    virtual void DeleteRows(const std::vector<std::int64_t>& rids)
    {
        for (std::int64_t rid : rids) Delete(rid);
    }

    // Grows with every change made to the table through this process.
    virtual std::uint64_t Version() const = 0;

    // The last few rows changed through this process's cursors, each under the
    // version its change made, so that a cursor holding rows read ahead can
    // tell whether a change touches them. A version with no note (a change
    // made another way, a transaction rolled back) may have touched any row.
    struct RowChange {
        std::uint64_t version = 0;
        std::int64_t rid = -1;
        bool hasOld = false, hasNew = false;  // a delete has no new row, an insert no old one
        DbRow oldRow, newRow;
    };
    void NoteChange(std::int64_t rid, const DbRow* oldRow, const DbRow* newRow)
    {
        RowChange& c = changes_[Version() % NotedChanges];
        c.version = Version();
        c.rid = rid;
        c.hasOld = oldRow != nullptr;
        c.hasNew = newRow != nullptr;
        if (oldRow) c.oldRow = *oldRow;
        if (newRow) c.newRow = *newRow;
    }
    // The change that made `version`, when it was noted and is still kept.
    const RowChange* NotedChange(std::uint64_t version) const
    {
        const RowChange& c = changes_[version % NotedChanges];
        return c.version == version && version != 0 ? &c : nullptr;
    }

private:
    static constexpr std::size_t NotedChanges = 8;
    RowChange changes_[NotedChanges];
};

enum class TableOpenMode { Shared, Exclusive };

class Store {
public:
    virtual ~Store() = default;
    virtual const std::string& Directory() const = 0;

    virtual bool TableExists(std::string_view name) = 0;
    virtual std::vector<std::string> TableNames() = 0;
    // Raises ENotFoundError for a table that is not there.
    virtual std::shared_ptr<StoreTable> OpenTable(std::string_view name) = 0;
    virtual TableSchema Schema(std::string_view name) = 0;

    virtual void CreateTable(const TableSchema& schema) = 0;  // EDBEngineError TableExists when present
    virtual void DeleteTable(std::string_view name) = 0;
    virtual void RenameTable(std::string_view from, std::string_view to) = 0;
    virtual void EmptyTable(std::string_view name) = 0;
    virtual void AddIndex(std::string_view table, const TIndexDef& index) = 0;
    virtual void DeleteIndex(std::string_view table, std::string_view indexName) = 0;
    virtual void DeleteAllIndexes(std::string_view table) = 0;
    virtual void Reindex(std::string_view table) = 0;
    // True when the stored data and its indexes are consistent.
    virtual bool CheckIntegrity() = 0;
    // Rebuilds the table's storage and indexes from its rows.
    virtual void Repair(std::string_view table) = 0;
    // The last autoincrement number handed out, and moving it (restructure keeps numbers burnt).
    virtual std::int64_t AutoIncCounter(std::string_view table) = 0;
    virtual void SetAutoIncCounter(std::string_view table, std::int64_t value) = 0;
    // Last change of a table (days since 30.12.1899, local time).
    virtual double Modified(std::string_view table) = 0;

    // A save that spans tables: all or nothing.
    virtual void StartTransaction() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    virtual bool InTransaction() const = 0;
    // Throwaway data (a temporary directory's work tables) for this process:
    // a commit no longer waits for the disk. A crash may lose the last
    // commits, never the store's consistency. A server store ignores it.
    virtual void SetScratch(bool /*scratch*/) {}
    // Reads from now on see every commit made so far (a store that lets
    // reads in a row share one snapshot ends it).
    virtual void ReleaseReads() {}

    // Locks, seen by other cursors of this process and by other processes; a
    // process that ends loses its locks. `owner` tells the cursors apart.
    virtual bool TryOpen(std::int64_t tableId, TableOpenMode mode, const void* owner) = 0;
    virtual void CloseOpen(std::int64_t tableId, const void* owner) = 0;
    virtual bool TryLockRecord(std::int64_t tableId, std::int64_t rid, const void* owner) = 0;
    virtual void UnlockRecord(std::int64_t tableId, std::int64_t rid, const void* owner) = 0;
    virtual bool TryWriteLock(std::int64_t tableId, const void* owner) = 0;
    virtual void ReleaseWriteLock(std::int64_t tableId, const void* owner) = 0;
    virtual bool WriteLockedByOther(std::int64_t tableId, const void* owner) = 0;
    virtual bool RecordLockedByOther(std::int64_t tableId, std::int64_t rid, const void* owner) = 0;
};

// The store of a directory, shared by every table of this process on it.
// Raises ENotFoundError when the directory does not exist.
std::shared_ptr<Store> StoreForDirectory(const std::string& directory);
// Replaces how stores are made (a server store); an empty function restores SQLite.
void SetStoreFactory(std::function<std::shared_ptr<Store>(const std::string& directory)> factory);
// The directory's own SQLite store, whatever the installation's setting says.
std::shared_ptr<Store> OpenSqliteStore(const std::string& directory);
// Ends the snapshot every store of this process holds for reads in a row
// (the program is about to wait for events).
void ReleaseHeldReads();
// The store file inside a data directory.
std::string StoreFileName(const std::string& directory);

// Whether two cells hold the same stored value (floats bit for bit).
bool SameCell(const DbValue& a, const DbValue& b);
// Compares two cells of a key column as the stores order them (null first).
int CompareKeyCells(const DbValue& a, const DbValue& b, const KeyColumn& column);
// Compares a row's key with a key prefix (only the prefix's columns count).
int CompareKeyPrefix(const DbRow& row, const std::vector<DbValue>& prefix, const OrderSpec& order);
// Builds the order of an index of a schema (-1: natural order).
OrderSpec MakeOrder(const TableSchema& schema, int index);
