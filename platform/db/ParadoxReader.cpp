// Reading Paradox .DB tables made elsewhere (code page 1250 or 852 text).
#include "platform/db/ParadoxReader.h"

#include "platform/base/CodePage.h"
#include "platform/base/Paths.h"
#include "platform/db/DbErrors.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// Turns the bytes of a .DB file into rows in memory and serves them through the StoreTable
// interface. OpenParadoxTable finds the file and reads it whole; ParseParadoxTable checks the
// header, builds the schema, then follows the chain of data blocks and decodes each record into a
// DbRow. Schema and rows move into a ParadoxTable, which refuses writes and answers Fetch from
// sorted lists of row positions, built on first use and kept. Damage the parser detects is raised
// through Corrupt, which does not return.
[[noreturn]] void Corrupt(const std::string& name, const std::string& why)
{
    RaiseEngineError(DbErrorCode::Corrupt, "Corrupt table.\nTable: " + name + "\n" + why);
}

// Little-endian reads that all end in U8's bounds check, so an offset past the end raises Corrupt.
// Both members are references: the bytes and the name must outlive the Reader.
struct Reader {
    const std::string& b;
    const std::string& name;
    unsigned U8(std::size_t o) const
    {
        if (o >= b.size()) Corrupt(name, "truncated header");
        return static_cast<unsigned char>(b[o]);
    }
    unsigned U16(std::size_t o) const { return U8(o) | (U8(o + 1) << 8); }
    std::uint32_t U32(std::size_t o) const { return U16(o) | (static_cast<std::uint32_t>(U16(o + 2)) << 16); }
};

// Numbers are big-endian with the sign bit flipped; all zero bytes are a blank.
bool DecodeInt(const unsigned char* p, int n, std::int64_t& out)
{
    bool blank = true;
    for (int i = 0; i < n; ++i) blank = blank && p[i] == 0;
    // Without this test a blank 2-byte field would decode as -32768.
    if (blank) return false;
    std::uint64_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | (i == 0 ? (p[0] ^ 0x80u) : p[i]);
    // sign-extend from n bytes
    int shift = 64 - 8 * n;
    // The value is moved to the top of the 64 bits and shifted back, which copies its sign down.
    // For n = 2 the bytes 7F FF become 0xFFFF after the flip, then -1 with a shift of 48; 80 05
    // gives 5.
    out = static_cast<std::int64_t>(v << shift) >> shift;
    return true;
}

// Decodes a big-endian double. A set top bit marks a non-negative number with only that bit
// flipped, a clear one a negative number with every bit inverted: 1.0 is stored as BF F0 and six
// zero bytes, -1.0 as 40 0F and six FF bytes. All zero bytes are a blank and leave out untouched.
bool DecodeDouble(const unsigned char* p, double& out)
{
    bool blank = true;
    for (int i = 0; i < 8; ++i) blank = blank && p[i] == 0;
    if (blank) return false;
    unsigned char q[8];
    if (p[0] & 0x80) {
        for (int i = 0; i < 8; ++i) q[i] = p[i];
        q[0] ^= 0x80;
    } else {
        for (int i = 0; i < 8; ++i) q[i] = static_cast<unsigned char>(~p[i]);
    }
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = (v << 8) | q[i];
    std::memcpy(&out, &v, 8);
    return true;
}

constexpr double DateDeltaDays = 693594;

// The rows never change after construction, so perms_ needs no invalidation and Version can be
// constant. A row's id is its index in rows_ plus one.
class ParadoxTable final : public StoreTable {
public:
    ParadoxTable(TableSchema schema, std::vector<DbRow> rows) : schema_(std::move(schema)), rows_(std::move(rows)) {}

    const TableSchema& Schema() const override { return schema_; }
    bool IsReadOnly() const override { return true; }
    std::string Description() const override { return schema_.Name; }

    // Finds the start by binary search in the sorted list, then walks until limit rows have passed
    // InRange or the list ends. Elements of out are reused and out is not shrunk, so only the
    // first n, the returned count, belong to this call.
    std::size_t Fetch(const OrderSpec& order, const StoreRange& range, const SeekPosition* from, bool forward,
                      std::size_t limit, std::vector<FetchedRow>& out) override
    {
        const std::vector<std::size_t>& perm = Perm(order);
        // Must hold for a leading run of the list, as partition_point needs. On equal keys the row
        // id decides: with rid 5, an inclusive position starts the walk at 5, an exclusive one at
        // 6. Without a row id the whole group of equal keys is kept or skipped together.
        auto before = [&](std::size_t r) {  // the row lies before the position in the order
            if (!from) return false;
            int c = CompareKeyPrefix(rows_[r], from->key, order);
            if (c != 0) return c < 0;
            if (from->hasRid) {
                std::int64_t rid = static_cast<std::int64_t>(r) + 1;
                return from->inclusive ? rid < from->rid : rid <= from->rid;
            }
            return !from->inclusive;
        };
        // The mirror for backward travel: on equal keys with rid 5, the walk starts at 5 when
        // inclusive and at 4 when not.
        auto after = [&](std::size_t r) {
            if (!from) return false;
            int c = CompareKeyPrefix(rows_[r], from->key, order);
            if (c != 0) return c > 0;
            if (from->hasRid) {
                std::int64_t rid = static_cast<std::int64_t>(r) + 1;
                return from->inclusive ? rid > from->rid : rid >= from->rid;
            }
            return !from->inclusive;
        };
        std::size_t n = 0;
        auto take = [&](std::size_t r) {
            if (!InRange(rows_[r], order, range)) return;
            if (out.size() <= n) out.emplace_back();
            out[n].rid = static_cast<std::int64_t>(r) + 1;
            out[n].values = rows_[r];
            ++n;
        };
        if (forward) {
            auto it = std::partition_point(perm.begin(), perm.end(), before);
            for (; it != perm.end() && n < limit; ++it) take(*it);
        } else {
            // Finds the first row after the position; the loop steps back before it reads, so it
            // begins with the last row not after it. Without a position it begins at the end of
            // the list.
            auto it = std::partition_point(perm.begin(), perm.end(), [&](std::size_t r) { return !after(r); });
            while (it != perm.begin() && n < limit) take(*--it);
        }
        return n;
    }

    bool ReadRow(std::int64_t rid, DbRow& out) override
    {
        if (rid < 1 || rid > static_cast<std::int64_t>(rows_.size())) return false;
        out = rows_[static_cast<std::size_t>(rid - 1)];
        return true;
    }

    std::int64_t Count(const OrderSpec& order, const StoreRange& range) override
    {
        std::int64_t n = 0;
        for (const DbRow& r : rows_) n += InRange(r, order, range) ? 1 : 0;
        return n;
    }

    std::int64_t Insert(DbRow&) override { ReadOnlyError(); }
    void Update(std::int64_t, DbRow&, const DbRow&) override { ReadOnlyError(); }
    void Delete(std::int64_t) override { ReadOnlyError(); }
    std::uint64_t Version() const override { return 1; }

private:
    [[noreturn]] void ReadOnlyError() const
    {
        RaiseEngineError(DbErrorCode::ReadOnly, "Table is read only.\nTable: " + schema_.Name);
    }

    // The leading columns must equal range.eq; lo and hi, both inclusive, bound only the next
    // column and are not looked at when eq covers the whole order. CompareKeyCells is also what
    // Perm sorts by, so on a descending column lo is the bound met first.
    static bool InRange(const DbRow& row, const OrderSpec& order, const StoreRange& range)
    {
        std::size_t e = std::min(range.eq.size(), order.columns.size());
        for (std::size_t i = 0; i < e; ++i)
            if (CompareKeyCells(row[static_cast<std::size_t>(order.columns[i].field)], range.eq[i], order.columns[i]) !=
                0)
                return false;
        if (e < order.columns.size()) {
            const DbValue& v = row[static_cast<std::size_t>(order.columns[e].field)];
            if (range.hasLo && CompareKeyCells(v, range.lo, order.columns[e]) < 0) return false;
            if (range.hasHi && CompareKeyCells(v, range.hi, order.columns[e]) > 0) return false;
        }
        return true;
    }

    const std::vector<std::size_t>& Perm(const OrderSpec& order)
    {
        std::string key;
        // The cache key spells out what the sort depends on: field 2, descending and
        // case-insensitive, gives "2di,". A new column property that affects comparison must go in
        // here, or orders differing only in it would share one list.
        for (const KeyColumn& c : order.columns)
            key += std::to_string(c.field) + (c.descending ? "d" : "a") + (c.caseInsensitive ? "i" : "s") + ",";
        auto it = perms_.find(key);
        if (it != perms_.end()) return it->second;
        std::vector<std::size_t> perm(rows_.size());
        for (std::size_t i = 0; i < perm.size(); ++i) perm[i] = i;
        std::stable_sort(perm.begin(), perm.end(), [&](std::size_t a, std::size_t b) {
            for (const KeyColumn& c : order.columns) {
                int r = CompareKeyCells(
                    rows_[a][static_cast<std::size_t>(c.field)], rows_[b][static_cast<std::size_t>(c.field)], c);
                if (r) return r < 0;
            }
            // Equal keys stay in row id order, which the position tests in Fetch rely on. An order
            // without columns gives file order.
            return a < b;
        });
        // The reference outlives later calls, since std::map does not move its elements on
        // insertion.
        return perms_.emplace(key, std::move(perm)).first->second;
    }

    TableSchema schema_;
    std::vector<DbRow> rows_;
    std::map<std::string, std::vector<std::size_t>> perms_;
};

// Reduces "dir/X.DB" to "X". Only '/' counts as a separator, and ".db" alone is kept as it is.
std::string BaseName(const std::string& tableName)
{
    std::string n = tableName;
    auto slash = n.find_last_of('/');
    if (slash != std::string::npos) n = n.substr(slash + 1);
    if (n.size() > 3 && SameName(n.substr(n.size() - 3), ".db")) n.resize(n.size() - 3);
    return n;
}

}  // namespace

// Scans the mapped directory so that names can be compared through SameName. A directory part in
// tableName is dropped. The result is empty when the directory cannot be opened or nothing
// matches; of several matches the first that readdir yields wins.
std::string ParadoxFilePath(const std::string& windowsDirectory, const std::string& tableName)
{
    const std::string directory = MapPath(windowsDirectory);
    std::string want = BaseName(tableName) + ".db";
    DIR* d = ::opendir(directory.c_str());
    if (!d) return {};
    std::string found;
    while (dirent* e = ::readdir(d)) {
        if (SameName(e->d_name, want)) {
            found = directory + "/" + e->d_name;
            break;
        }
    }
    ::closedir(d);
    return found;
}

bool ParadoxFileExists(const std::string& directory, const std::string& tableName)
{
    return !ParadoxFilePath(directory, tableName).empty();
}

std::shared_ptr<StoreTable> OpenParadoxTable(const std::string& directory, const std::string& tableName)
{
    std::string path = ParadoxFilePath(directory, tableName);
    if (path.empty()) RaiseTableNotFound(tableName, directory);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    if (!in.good() && !in.eof()) RaiseEngineError(DbErrorCode::General, "Cannot read " + path);
    return ParseParadoxTable(s.str(), BaseName(tableName));
}

std::shared_ptr<StoreTable> ParseParadoxTable(const std::string& b, const std::string& name)
{
    Reader r{b, name};
    if (b.size() < 0x78) Corrupt(name, "file too short");
    unsigned recordSize = r.U16(0x00);
    unsigned headerSize = r.U16(0x02);
    unsigned fileType = r.U8(0x04);
    unsigned blockKb = r.U8(0x05);
    std::uint32_t numRecords = r.U32(0x06);
    unsigned firstBlock = r.U16(0x0E);
    unsigned numFields = r.U16(0x21);
    unsigned keyFields = r.U16(0x23);
    unsigned version = r.U8(0x39);
    if (fileType != 0 && fileType != 2) Corrupt(name, "not a data file");
    // recordSize is a divisor further down, and headerSize is both the limit for the field names
    // and the base of the block offsets.
    if (recordSize == 0 || numFields == 0 || numFields > 255 || blockKb < 1 || blockKb > 32 || headerSize < 0x58 ||
        headerSize > b.size())
        Corrupt(name, "bad header");
    std::size_t blockSize = static_cast<std::size_t>(blockKb) * 0x400;
    CodePage cp = CodePage::Cp1250;
    std::size_t fieldInfo = version >= 5 ? 0x78 : 0x58;
    if (version >= 5 && r.U16(0x6A) == 852) cp = CodePage::Cp852;

    TableSchema schema;
    schema.Name = name;
    std::vector<unsigned> types(numFields), sizes(numFields);
    unsigned total = 0;
    for (unsigned i = 0; i < numFields; ++i) {
        types[i] = r.U8(fieldInfo + 2 * i);
        sizes[i] = r.U8(fieldInfo + 2 * i + 1);
        total += sizes[i];
    }
    // Records are decoded by stepping through these sizes, so a different sum could carry a field
    // past the record.
    if (total != recordSize) Corrupt(name, "field sizes do not add up to the record size");
    // After the field table: the table-name pointer, one pointer per field, the table name, the field names.
    std::size_t p = fieldInfo + 2 * numFields + 4 + 4 * numFields;
    // Skips the space of the table name. In version 5 with 3 fields, 120 + 6 + 4 + 12 = 142, and
    // the first field name is at 403.
    p += version >= 5 ? 261 : 79;
    for (unsigned i = 0; i < numFields; ++i) {
        std::size_t end = b.find('\0', p);
        if (end == std::string::npos || end >= headerSize) Corrupt(name, "field names");
        std::string fieldName = FromCodePage(std::string_view(b).substr(p, end - p), cp);
        p = end + 1;
        TFieldType t;
        int size = 0;
        switch (types[i]) {
            case 0x01:
                t = ftString;
                size = static_cast<int>(sizes[i]);
                break;
            case 0x02: t = ftDate; break;
            case 0x03: t = ftSmallint; break;
            case 0x04: t = ftInteger; break;
            case 0x05: t = ftCurrency; break;
            case 0x06: t = ftFloat; break;
            case 0x09: t = ftBoolean; break;
            case 0x0C:
                t = ftMemo;
                size = static_cast<int>(sizes[i]) - 10;
                break;
            case 0x0E:
                t = ftFmtMemo;
                size = static_cast<int>(sizes[i]) - 10;
                break;
            case 0x0D:
            case 0x0F:
            case 0x18:
                t = ftBlob;
                size = static_cast<int>(sizes[i]);
                break;
            case 0x10:
                t = ftGraphic;
                size = static_cast<int>(sizes[i]) - 10;
                break;
            case 0x14: t = ftTime; break;
            case 0x15: t = ftDateTime; break;
            case 0x16: t = ftAutoInc; break;
            case 0x17: t = ftBCD; break;
            default: Corrupt(name, "unknown field type " + std::to_string(types[i]));
        }
        // An empty or repeated name is replaced by its position: the third field becomes Field3.
        if (schema.Fields.IndexOf(fieldName) >= 0 || fieldName.empty()) fieldName = "Field" + std::to_string(i + 1);
        schema.Fields.Add(fieldName, t, size);
    }
    // The key is the first keyFields fields, joined as "A;B" for two. A count above numFields adds
    // no index.
    if (keyFields > 0 && keyFields <= numFields) {
        std::string fields;
        for (unsigned i = 0; i < keyFields; ++i) fields += (i ? ";" : "") + schema.Fields[static_cast<int>(i)].Name;
        schema.Indexes.Add("", fields, ixPrimary);
    }

    std::vector<DbRow> rows;
    std::vector<bool> seen;
    unsigned block = firstBlock;
    std::size_t guard = 0;
    // Block 0 ends the chain. A chain that ends before numRecords rows gives fewer rows without an
    // error.
    while (block != 0 && rows.size() < numRecords) {
        if (++guard > 1000000) Corrupt(name, "block chain loops");
        // Blocks count from 1: with a 2048-byte header and 4096-byte blocks, block 3 starts at
        // 10240.
        std::size_t off = headerSize + static_cast<std::size_t>(block - 1) * blockSize;
        if (off + 6 > b.size()) Corrupt(name, "block beyond the end");
        if (seen.size() <= block) seen.resize(block + 1);
        // Empty blocks add no rows, so the row count alone would not end a loop through them.
        if (seen[block]) Corrupt(name, "block chain loops");
        seen[block] = true;
        unsigned next = r.U16(off);
        // The distance from the block's first record to its last, negative for an empty block.
        // With a recordSize of 100, 200 means three records.
        int addDataSize = static_cast<std::int16_t>(r.U16(off + 4));
        if (addDataSize >= 0) {
            std::size_t count = static_cast<std::size_t>(addDataSize) / recordSize + 1;
            // The records must fit both the file and the block, because the raw pointers formed
            // below are not checked again.
            if (off + 6 + count * recordSize > b.size() || 6 + count * recordSize > blockSize)
                Corrupt(name, "records beyond the block");
            for (std::size_t k = 0; k < count && rows.size() < numRecords; ++k) {
                const unsigned char* rec = reinterpret_cast<const unsigned char*>(b.data()) + off + 6 + k * recordSize;
                DbRow row(numFields);
                std::size_t fo = 0;
                for (unsigned i = 0; i < numFields; ++i) {
                    const unsigned char* f = rec + fo;
                    unsigned n = sizes[i];
                    fo += n;
                    DbValue& v = row[i];
                    std::int64_t iv;
                    double dv;
                    switch (types[i]) {
                        case 0x01: {
                            // Text ends at the first zero byte, or at the full width without one.
                            // Empty text sets nothing, as blanks do in the other cases.
                            std::size_t len = 0;
                            while (len < n && f[len]) ++len;
                            if (len)
                                v.SetText(FromCodePage(std::string_view(reinterpret_cast<const char*>(f), len), cp));
                            break;
                        }
                        case 0x02:
                            // A field of unexpected width is left unset, like a blank. The bytes
                            // 80 0A 95 5B decode to 693595 and are stored as 1.0.
                            if (n == 4 && DecodeInt(f, 4, iv)) v.SetFloat(static_cast<double>(iv) - DateDeltaDays);
                            break;
                        case 0x03:
                            if (n == 2 && DecodeInt(f, 2, iv)) v.SetInt(iv);
                            break;
                        case 0x04:
                        case 0x16:
                            if (n == 4 && DecodeInt(f, 4, iv)) v.SetInt(iv);
                            break;
                        case 0x05:
                            if (n == 8 && DecodeDouble(f, dv)) v.SetInt(Currency::FromDouble(dv).Raw());
                            break;
                        case 0x06:
                            if (n == 8 && DecodeDouble(f, dv)) v.SetFloat(dv);
                            break;
                        case 0x09:
                            // A zero byte is a blank, 0x81 is true and other values are false.
                            if (n == 1 && f[0]) v.SetInt(f[0] == 0x81 ? 1 : 0);
                            break;
                        case 0x14:
                            // Milliseconds become a fraction of a day: 43200000 gives 0.5.
                            if (n == 4 && DecodeInt(f, 4, iv)) v.SetFloat(static_cast<double>(iv) / 86400000.0);
                            break;
                        case 0x15:
                            // Dividing first gives days, which take the same shift as dates and
                            // keep the time of day as the fraction.
                            if (n == 8 && DecodeDouble(f, dv)) v.SetFloat(dv / 86400000.0 - DateDeltaDays);
                            break;
                        case 0x0C:
                        // The last 10 bytes of the field are not read as text, so a 20-byte field
                        // yields at most 10 bytes.
                        case 0x0E: {
                            // The part of the memo kept in the record.
                            std::size_t len = 0;
                            while (n > 10 && len < n - 10 && f[len]) ++len;
                            if (len)
                                v.SetText(FromCodePage(std::string_view(reinterpret_cast<const char*>(f), len), cp));
                            break;
                        }
                        // Blob, graphic and BCD fields appear in the schema, but their cells stay
                        // as constructed.
                        default: break;
                    }
                }
                rows.push_back(std::move(row));
            }
        }
        block = next;
    }
    return std::make_shared<ParadoxTable>(std::move(schema), std::move(rows));
}
