#pragma once
// What every SQL store keeps the same way: quoted names, table names without
// ".DB", and the text form of field and index definitions in its metadata.

#include "platform/db/Store.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A name as a quoted SQL identifier ("a""b" for a"b): no name changes a statement.
std::string QuoteName(std::string_view name);
// "RN.DB" and "rn" name one table; the stored name drops a ".DB" ending.
std::string CanonicalTableName(std::string_view name);
std::string LowerAscii(std::string_view s);

// An index as kept in the metadata: its name in the store and its definition.
struct StoredIndex {
    std::string sqlName;
    TIndexDef def;
};

std::string SerializeFields(const TFieldDefs& fields);
TFieldDefs ParseFields(const std::string& text);
std::string SerializeIndexes(const std::vector<StoredIndex>& indexes);
std::vector<StoredIndex> ParseIndexes(const std::string& text);

// The order of one index definition over a table's fields.
OrderSpec IndexOrder(const TFieldDefs& fields, const TIndexDef& index);

// A table as the metadata describes it.
struct StoredTable {
    std::int64_t id = 0;
    std::string name;
    TableSchema schema;
    std::vector<StoredIndex> indexes;
    std::int64_t version = 0;  // grows with every change of the definition
};

// Refuses a new index the table cannot take: no fields, a field it does not
// have or that cannot be indexed, a name (or a primary index) already there.
void CheckNewIndex(const StoredTable& table, const TIndexDef& index, bool blobsIndexable);
// Position of the index of that name (empty: the primary one), -1 when there is none.
int FindStoredIndex(const std::vector<StoredIndex>& indexes, std::string_view name);
// Adds an index; the primary index comes first, as the table's own order.
void AddStoredIndex(std::vector<StoredIndex>& indexes, StoredIndex index);

// The store tables in use in this process, one per table: a table whose
// definition changed since it was made is dropped and made anew. T has
// SchemaVersion(), Drop() and Touch().
template <class T>
class OpenTables {
public:
    std::shared_ptr<T> Get(const StoredTable& meta, const std::function<std::shared_ptr<T>()>& make)
    {
        std::string key = LowerAscii(meta.name);
        auto it = tables_.find(key);
        if (it != tables_.end())
            if (auto t = it->second.lock()) {
                if (t->SchemaVersion() == meta.version) return t;
                t->Drop();
            }
        auto t = make();
        tables_[key] = t;
        return t;
    }
    // The table went away or is rebuilt: its statements go.
    void Forget(std::string_view name)
    {
        auto it = tables_.find(LowerAscii(name));
        if (it == tables_.end()) return;
        if (auto t = it->second.lock()) t->Drop();
        tables_.erase(it);
    }
    // Every cursor of the table rereads at its next move.
    void Touch(std::string_view name)
    {
        auto it = tables_.find(LowerAscii(name));
        if (it != tables_.end())
            if (auto t = it->second.lock()) t->Touch();
    }
    void TouchAll()
    {
        for (auto& [name, weak] : tables_)
            if (auto t = weak.lock()) t->Touch();
    }
    void DropAll()
    {
        for (auto& [name, weak] : tables_)
            if (auto t = weak.lock()) t->Drop();
    }

private:
    std::map<std::string, std::weak_ptr<T>, std::less<>> tables_;  // by lower-case name
};
