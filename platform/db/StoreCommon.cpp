// Key order shared by every store, and the choice of store for a directory.
#include "platform/db/Store.h"

#include "platform/base/Croatian.h"
#include "platform/base/Paths.h"
#include "platform/db/DbErrors.h"
#include "platform/db/ServerSettings.h"

#include <cstring>

// Defines the order and cell equality that the stores share, and picks the store that serves a
// directory. MakeOrder turns an index definition into key columns, CompareKeyPrefix walks those
// columns over a row, and CompareKeyCells settles each pair of cells. StoreForDirectory maps the
// path first, then asks an installed factory, then the server setting, and falls back to the
// directory's SQLite file. The factory is process-wide state, so SetStoreFactory affects only the
// lookups made after it.
bool SameCell(const DbValue& a, const DbValue& b)
{
    if (a.kind != b.kind) return false;
    switch (a.kind) {
        case DbValue::Kind::Null: return true;
        case DbValue::Kind::Int: return a.i == b.i;
        case DbValue::Kind::Float: return std::memcmp(&a.d, &b.d, sizeof a.d) == 0;
        default: return a.s == b.s;
    }
}

int CompareKeyCells(const DbValue& a, const DbValue& b, const KeyColumn& column)
{
    int r;
    if (a.IsNull() || b.IsNull()) {
        // Null counts as 0 and a value as 1: null against 5 gives 0 - 1 = -1, so null comes first,
        // and two nulls give 0.
        r = (a.IsNull() ? 0 : 1) - (b.IsNull() ? 0 : 1);
    } else if (a.kind == DbValue::Kind::Int && b.kind == DbValue::Kind::Int) {
        r = a.i < b.i ? -1 : (a.i > b.i ? 1 : 0);
    } else if (a.kind == DbValue::Kind::Text && b.kind == DbValue::Kind::Text) {
        r = column.caseInsensitive ? CroatianCompareText(a.s, b.s) : CroatianCompareStr(a.s, b.s);
        // Cut to -1, 0 or 1, so that the negation for a descending column cannot overflow.
        r = r < 0 ? -1 : (r > 0 ? 1 : 0);
    } else if (a.kind == DbValue::Kind::Blob || b.kind == DbValue::Kind::Blob) {
        r = a.s.compare(b.s);
        r = r < 0 ? -1 : (r > 0 ? 1 : 0);
    } else {
        // An integer against a float is compared as double, so Int 2 sorts before Float 2.5.
        double x = a.kind == DbValue::Kind::Int ? static_cast<double>(a.i) : a.d;
        double y = b.kind == DbValue::Kind::Int ? static_cast<double>(b.i) : b.d;
        r = x < y ? -1 : (x > y ? 1 : 0);
    }
    // The reversal covers nulls too: in a descending column they come last.
    return column.descending ? -r : r;
}

int CompareKeyPrefix(const DbRow& row, const std::vector<DbValue>& prefix, const OrderSpec& order)
{
    // Columns beyond the shorter of the two lists don't count, so an empty prefix matches every
    // row with 0. The row id is not compared here; a caller that needs the tie-break must add it.
    std::size_t n = std::min(prefix.size(), order.columns.size());
    for (std::size_t i = 0; i < n; ++i) {
        const KeyColumn& c = order.columns[i];
        int r = CompareKeyCells(row[static_cast<std::size_t>(c.field)], prefix[i], c);
        if (r != 0) return r;
    }
    return 0;
}

OrderSpec MakeOrder(const TableSchema& schema, int index)
{
    OrderSpec order;
    order.index = index;
    if (index < 0) return order;
    const TIndexDef& def = schema.Indexes[index];
    std::vector<std::string> desc = SplitFieldList(def.DescFields);
    for (const std::string& name : SplitFieldList(def.Fields)) {
        int f = schema.Fields.IndexOf(name);
        if (f < 0) RaiseEngineError(DbErrorCode::InvalidDefinition, "Field '" + name + "' not found for index");
        KeyColumn c;
        c.field = f;
        c.type = schema.Fields[f].DataType;
        bool isDesc = false;
        if (def.Options & ixDescending) {
            // With ixDescending set, an empty DescFields reverses every column, otherwise only the
            // fields it names. For fields A and B with DescFields naming B, A ascends and B
            // descends; without the option DescFields is ignored.
            isDesc = desc.empty();
            for (const std::string& d : desc) isDesc = isDesc || SameName(d, name);
        }
        c.descending = isDesc;
        c.caseInsensitive = (def.Options & ixCaseInsensitive) != 0 && IsTextType(c.type);
        order.columns.push_back(c);
    }
    order.unique = def.IsUnique();
    return order;
}

namespace {
std::function<std::shared_ptr<Store>(const std::string&)>& Factory()
{
    // Built on the first call, so it is ready even when a static initialiser elsewhere installs a
    // factory.
    static std::function<std::shared_ptr<Store>(const std::string&)> factory;
    return factory;
}
}  // namespace


std::shared_ptr<Store> StoreForDirectory(const std::string& directory)
{
    // The programs name directories as on Windows ("C:\PROGRAM\data\skupne");
    // a local path passes through unchanged.
    const std::string local = MapPath(directory);
    if (Factory()) return Factory()(local);
    // The installation's setting decides: a server for the tree, else the directory's own file.
    ServerChoice server;
    if (FindServerSetting(local, server)) return OpenServerStore(local, server);
    return OpenSqliteStore(local);
}

void SetStoreFactory(std::function<std::shared_ptr<Store>(const std::string&)> factory)
{
    Factory() = std::move(factory);
}

std::string StoreFileName(const std::string& directory)
{
    // Trailing slashes go, so "/data/x//" and "/data/x" both give "/data/x/tables.sqlite".
    std::string d = directory;
    while (d.size() > 1 && d.back() == '/') d.pop_back();
    return d + "/tables.sqlite";
}
