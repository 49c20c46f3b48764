// One ordered pass over a table in large batches of the store.
#include "platform/db/TablePass.h"

#include "platform/db/DbErrors.h"
#include "platform/db/Table.h"

#include <algorithm>

namespace {
// Rows per fetch: a pass asks for 64, 256, 1024 and then 4096 each time, so a short key range
// reads little and a long pass needs few fetches.
constexpr std::size_t kFirstBatch = 64, kLargestBatch = 4096;
}

TTablePass::TTablePass(TTable& table, const std::string& indexName) : table_(table.GetStoreTable())
{
    if (!table_) DatabaseError(table.TableName() + ": the table is not open");
    const TableSchema& schema = table_->Schema();
    int index = -1;
    if (!indexName.empty()) {
        index = schema.Indexes.IndexOf(indexName);
        if (index < 0) DatabaseError(table.TableName() + ": Index '" + indexName + "' not found");
    }
    order_ = MakeOrder(schema, index);
}

void TTablePass::SetRange(const std::vector<Variant>& key)
{
    if (key.size() > order_.columns.size()) DatabaseError("The key has more fields than the index");
    range_ = {};
    // Each value takes the type of the index column at its place; a key shorter than the index
    // leaves the later columns unrestricted.
    for (std::size_t i = 0; i < key.size(); ++i) range_.eq.push_back(VariantToCell(key[i], order_.columns[i].type));
    // Drops the rows already read, so Row() and RowId() have no row until Next() returns true.
    started_ = end_ = false;
    pos_ = count_ = 0;
}

int TTablePass::Field(const std::string& name) const
{
    const int i = table_->Schema().Fields.IndexOf(name);
    if (i < 0) DatabaseError("Field '" + name + "' not found");
    return i;
}

bool TTablePass::Next()
{
    // pos_ stands one past the current row, which is why Row() reads rows_[pos_ - 1].
    if (pos_ < count_) {
        ++pos_;
        return true;
    }
    if (end_) return false;
    batch_ = started_ ? std::min(batch_ * 4, kLargestBatch) : kFirstBatch;
    count_ = table_->Fetch(order_, range_, started_ ? &from_ : nullptr, true, batch_, rows_);
    started_ = true;
    pos_ = 0;
    // A short batch ends the pass without another fetch. With exactly 64 rows the first batch is
    // full, so a second fetch finds 0 and returns false.
    if (count_ < batch_) end_ = true;
    if (count_ == 0) return false;
    const FetchedRow& last = rows_[count_ - 1];
    // The next fetch resumes after this row: the row id separates equal keys, and the exclusive
    // position keeps the row from coming twice.
    from_.key.resize(order_.columns.size());
    for (std::size_t i = 0; i < order_.columns.size(); ++i)
        from_.key[i] = last.values[static_cast<std::size_t>(order_.columns[i].field)];
    from_.hasRid = true;
    from_.rid = last.rid;
    from_.inclusive = false;
    pos_ = 1;
    return true;
}

std::int64_t TTablePass::Int(int field) const
{
    const DbValue& v = Row()[static_cast<std::size_t>(field)];
    switch (v.kind) {
        case DbValue::Kind::Int: return v.i;
        // Truncates toward zero: -2.7 gives -2.
        case DbValue::Kind::Float: return static_cast<std::int64_t>(v.d);
        // Text and other kinds read as 0 too, not just nulls.
        default: return 0;
    }
}

double TTablePass::Float(int field) const
{
    const DbValue& v = Row()[static_cast<std::size_t>(field)];
    switch (v.kind) {
        case DbValue::Kind::Int: return static_cast<double>(v.i);
        case DbValue::Kind::Float: return v.d;
        default: return 0;
    }
}

Variant TTablePass::Value(int field) const
{
    return CellToVariant(Row()[static_cast<std::size_t>(field)], table_->Schema().Fields[field].DataType);
}

bool ReadTableRow(TTable& table, std::int64_t rid, DbRow& row)
{
    StoreTable* t = table.GetStoreTable();
    if (!t) DatabaseError(table.TableName() + ": the table is not open");
    return t->ReadRow(rid, row);
}
