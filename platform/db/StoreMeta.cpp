// Names and metadata text shared by the SQL stores.
#include "platform/db/StoreMeta.h"

#include "platform/db/DbErrors.h"
#include "platform/db/Defs.h"

// Turns names and definitions into the text the SQL stores keep, and back again. Each field or
// index becomes one line of tab-separated parts, which SplitBy takes apart in the parsers, so the
// order of parts must match between each Serialize and Parse pair. The remaining functions check,
// find and add indexes in the stored list, where the primary index stands first and has no name.
std::string QuoteName(std::string_view name)
{
    std::string q = "\"";
    for (char c : name) {
        if (c == '"') q += '"';
        q += c;
    }
    q += '"';
    return q;
}

std::string CanonicalTableName(std::string_view name)
{
    std::string n(name);
    // The length test keeps a table named just ".db" from becoming empty. One ending is cut and
    // the rest keeps its case: "RN.DB" becomes "RN".
    if (n.size() > 3 && SameName(std::string_view(n).substr(n.size() - 3), ".db")) n.resize(n.size() - 3);
    return n;
}

std::string LowerAscii(std::string_view s)
{
    std::string r(s);
    // Only A to Z change, whatever the locale; bytes of other letters stay as they are, so names
    // differing in the case of such a letter give different keys.
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

namespace {
std::vector<std::string> SplitBy(const std::string& s, char sep)
{
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last part is added even when empty, so n separators give n + 1 parts. The parsers rely
    // on this for empty trailing values, and skip the empty line after the final newline.
    out.push_back(cur);
    return out;
}

}  // namespace

std::string SerializeFields(const TFieldDefs& f)
{
    std::string s;
    for (const TFieldDef& d : f.Items())
        s += d.Name + "\t" + std::to_string(int(d.DataType)) + "\t" + std::to_string(d.Size) + "\t" +
             (d.Required ? "1" : "0") + "\n";
    return s;
}

TFieldDefs ParseFields(const std::string& s)
{
    TFieldDefs f;
    for (const std::string& line : SplitBy(s, '\n')) {
        if (line.empty()) continue;
        auto p = SplitBy(line, '\t');
        // Short lines are skipped, and parts after the fourth are ignored. A size or type that is
        // not a number makes std::stoi throw.
        if (p.size() < 4) continue;
        f.Add(p[0], static_cast<TFieldType>(std::stoi(p[1])), std::stoi(p[2]), p[3] == "1");
    }
    return f;
}

std::string SerializeIndexes(const std::vector<StoredIndex>& ix)
{
    std::string s;
    for (const StoredIndex& i : ix)
        s += i.sqlName + "\t" + i.def.Name + "\t" + i.def.Fields + "\t" + std::to_string(int(i.def.Options)) + "\t" +
             i.def.DescFields + "\n";
    return s;
}

std::vector<StoredIndex> ParseIndexes(const std::string& s)
{
    std::vector<StoredIndex> out;
    for (const std::string& line : SplitBy(s, '\n')) {
        if (line.empty()) continue;
        auto p = SplitBy(line, '\t');
        // An index without descending fields still has five parts, because its line ends in a tab
        // and SplitBy keeps the empty part after it.
        if (p.size() < 5) continue;
        StoredIndex i;
        i.sqlName = p[0];
        i.def.Name = p[1];
        i.def.Fields = p[2];
        i.def.Options = static_cast<TIndexOptions>(std::stoi(p[3]));
        i.def.DescFields = p[4];
        out.push_back(std::move(i));
    }
    return out;
}

OrderSpec IndexOrder(const TFieldDefs& fields, const TIndexDef& index)
{
    // A throwaway schema with this one index lets MakeOrder do the work. The result's index is
    // therefore 0, not the position in the real table, and an unknown field raises as it does
    // there.
    TableSchema probe;
    probe.Fields = fields;
    probe.Indexes.Items().push_back(index);
    return MakeOrder(probe, 0);
}

void CheckNewIndex(const StoredTable& table, const TIndexDef& index, bool blobsIndexable)
{
    std::vector<std::string> fields = SplitFieldList(index.Fields);
    if (fields.empty()) RaiseEngineError(DbErrorCode::InvalidDefinition, "An index needs fields: " + index.Name);
    for (const std::string& f : fields) {
        int i = table.schema.Fields.IndexOf(f);
        if (i < 0)
            RaiseEngineError(DbErrorCode::InvalidDefinition, "Field '" + f + "' not found for index " + index.Name);
        if (!blobsIndexable && IsBlobType(table.schema.Fields[i].DataType))
            RaiseEngineError(DbErrorCode::InvalidDefinition, "Field '" + f + "' cannot be indexed: " + index.Name);
    }
    for (const StoredIndex& i : table.indexes)
        if ((index.IsPrimary() && i.def.IsPrimary()) || (!index.IsPrimary() && SameName(i.def.Name, index.Name)))
            RaiseEngineError(DbErrorCode::InvalidDefinition, "Index already exists: " + index.Name);
}

int FindStoredIndex(const std::vector<StoredIndex>& indexes, std::string_view name)
{
    for (std::size_t i = 0; i < indexes.size(); ++i)
        if (name.empty() ? indexes[i].def.IsPrimary() : SameName(indexes[i].def.Name, name)) return static_cast<int>(i);
    return -1;
}

void AddStoredIndex(std::vector<StoredIndex>& indexes, StoredIndex index)
{
    if (index.def.IsPrimary()) {
        index.def.Name.clear();
        // Inserting in front moves every other index up by one, so positions found earlier by
        // FindStoredIndex no longer hold: what was at 0 is now at 1.
        indexes.insert(indexes.begin(), std::move(index));
    } else {
        indexes.push_back(std::move(index));
    }
}
