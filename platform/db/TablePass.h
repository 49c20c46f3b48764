#pragma once
// One ordered pass over a table: every row of an index order, or of the rows
// whose leading key fields equal a key, read from the store in large batches
// without moving a cursor and without filling field objects. For long runs
// that need many rows of a table at once (the matchings of a whole ledger,
// the documents of a year) where a keyed read per row would cost a seek and
// a batch of its own.
//
// What a pass promises:
// - The rows come in the order the cursors use (the index's key columns,
//   among equal keys the row id; no index: insertion order), each once.
// - It reads the store as each batch finds it, as a cursor does: a row that
//   another cursor writes meanwhile shows when it lies after the rows read.
// - The table's own range, filter, master link and position do not apply and
//   do not change; calculated and lookup fields are not computed.
// - It works on every store of the layer (SQLite, the server, a Paradox file).
//
// `ReadTableRow` reads one row by the row id a pass gave, through the store's
// own key, for a run that keeps only ids and a few fields in memory.

#include "platform/db/DbTypes.h"
#include "platform/db/Store.h"

#include <cstdint>
#include <string>
#include <vector>

class TTable;

class TTablePass {
public:
    // `table` open; `indexName` empty: the natural order. EDatabaseError for an unknown index.
    explicit TTablePass(TTable& table, const std::string& indexName = "");

    // Only the rows whose first key.size() key fields equal `key`; the next
    // Next() starts again at the first such row. An empty key: every row.
    void SetRange(const std::vector<Variant>& key);

    // The position of a field in Row() (EDatabaseError when there is none).
    int Field(const std::string& name) const;

    // Moves to the next row; false at the end.
    bool Next();
    const DbRow& Row() const { return rows_[pos_ - 1].values; }
    std::int64_t RowId() const { return rows_[pos_ - 1].rid; }

    // The current row's cells: a null reads as 0.
    std::int64_t Int(int field) const;
    double Float(int field) const;
    bool IsNull(int field) const { return Row()[static_cast<std::size_t>(field)].IsNull(); }
    // As the field's Value() gives it.
    Variant Value(int field) const;

private:
    StoreTable* table_;  // the open table's own
    OrderSpec order_;
    StoreRange range_;
    std::vector<FetchedRow> rows_;
    std::size_t pos_ = 0, count_ = 0, batch_ = 0;
    SeekPosition from_;
    bool started_ = false, end_ = false;
};

// The row of `table` with row id `rid` into `row` (the table's fields in
// order); false when it is gone.
bool ReadTableRow(TTable& table, std::int64_t rid, DbRow& row);
