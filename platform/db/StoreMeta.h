#pragma once
// What every SQL store keeps the same way: quoted names, table names without
// ".DB", and the text form of field and index definitions in its metadata.

#include "platform/db/Store.h"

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
