#pragma once
// Small helpers of the table tests: a table made from a compact definition.

#include "platform/db/Table.h"
#include "platform/testing/ScratchDir.h"

#include <string>
#include <vector>

struct FieldSpec {
    const char* name;
    TFieldType type;
    int size;
};

struct IndexSpec {
    const char* name;
    const char* fields;
    TIndexOptions options;
};

inline void MakeTable(const std::string& dir, const std::string& name, const std::vector<FieldSpec>& fields,
                      const std::vector<IndexSpec>& indexes = {})
{
    TTable t;
    t.SetDatabaseName(dir);
    t.SetTableName(name);
    for (const FieldSpec& f : fields) t.FieldDefs().Add(f.name, f.type, f.size);
    for (const IndexSpec& i : indexes) t.IndexDefs().Add(i.name, i.fields, i.options);
    t.CreateTable();
}

inline void OpenTable(TTable& t, const std::string& dir, const std::string& name, const std::string& index = "")
{
    t.SetDatabaseName(dir);
    t.SetTableName(name);
    if (!index.empty()) t.SetIndexName(index);
    t.Open();
}

// The values of one field over the rows the cursor shows, from the first.
inline std::vector<std::string> Column(TTable& t, const std::string& field)
{
    std::vector<std::string> out;
    for (t.First(); !t.Eof(); t.Next()) out.push_back(t.FieldByName(field)->AsString());
    return out;
}
