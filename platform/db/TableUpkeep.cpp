// Upkeep of whole tables.
#include "platform/db/TableUpkeep.h"

#include "platform/db/DbErrors.h"
#include "platform/db/ParadoxReader.h"
#include "platform/db/ServerSettings.h"
#include "platform/db/Store.h"
#include "platform/db/Table.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace {

// Copies one file to a new name (never over an existing one). A failure
// raises filesystem_error with the system's own cause (a full disk is
// ENOSPC, where the standard library's copy reports only an I/O error).
void CopyNewFile(const std::filesystem::path& from, const std::filesystem::path& to)
{
    // It throws on every call, so descriptors must be closed before it is called; nothing after
    // the call runs.
    const auto fail = [&](int error) {
        throw std::filesystem::filesystem_error(
            "cannot copy file", from, to, std::error_code(error, std::generic_category()));
    };
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) fail(errno);
    // O_EXCL makes the open fail with EEXIST when the name is taken, instead of writing into that
    // file.
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0) {
        // The cause is saved first, because close() may overwrite errno.
        const int error = errno;
        ::close(in);
        fail(error);
    }
    int error = 0;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        // A read broken off by a signal has moved no data and is simply tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            if (got < 0) error = errno;
            break;
        }
        // write() may take fewer bytes than offered, so the loop goes on from `done`: with 65536
        // bytes read and 40000 written, the next call offers the remaining 25536. An EINTR leaves
        // `done` as it was and the same piece is offered again.
        for (ssize_t done = 0; done < got && !error;) {
            const ssize_t put = ::write(out, buffer + done, std::size_t(got - done));
            if (put < 0 && errno != EINTR) error = errno;
            if (put > 0) done += put;
        }
        if (error) break;
    }
    // Some file systems report a failed write only at close, so its result counts too, unless an
    // earlier error is already held: the first cause is the one raised.
    if (::close(out) != 0 && !error) error = errno;
    ::close(in);
    if (error) fail(error);
}

// A cell of one type turned into another, through text when the types differ.
DbValue Convert(const DbValue& cell, TFieldType from, TFieldType to)
{
    if (cell.IsNull()) return {};
    // Types that keep their value in the same form need no conversion. Currency, BCD and boolean
    // are left out of the integer case although they may be stored as integers, so ftInteger to
    // ftCurrency goes through a Variant below instead of handing over the raw stored number.
    bool sameStorage = from == to ||
                       (IsIntegerStored(from) && IsIntegerStored(to) && from != ftCurrency && to != ftCurrency &&
                        from != ftBCD && to != ftBCD && from != ftBoolean && to != ftBoolean) ||
                       (IsFloatStored(from) && IsFloatStored(to)) || (IsTextType(from) && IsTextType(to));
    if (sameStorage) return cell;
    try {
        Variant v = CellToVariant(cell, from);
        if (to == ftBoolean || from == ftBoolean || IsTextType(to)) return VariantToCell(v, to);
        // Text going to a type that is neither text nor boolean is handed over as a string
        // Variant, which leaves the parsing to VariantToCell.
        if (IsTextType(from)) return VariantToCell(Variant(v.AsString()), to);
        return VariantToCell(v, to);
    } catch (const Exception&) {
        // A value that does not convert becomes null, so one bad cell does not stop the copy of a
        // whole table.
        return {};
    }
}

// For each destination field, gives the position of the source field of the same name, or a
// negative number when there is none. Source (Id, Naziv) and destination (Naziv, Iznos, Id) give
// {1, -1, 0}.
std::vector<int> PairFields(const TFieldDefs& from, const TFieldDefs& to)
{
    std::vector<int> pair(static_cast<std::size_t>(to.Count()), -1);
    for (int i = 0; i < to.Count(); ++i) pair[static_cast<std::size_t>(i)] = from.IndexOf(to[i].Name);
    return pair;
}

// Copies rows store table to store table.
int CopyStoreRows(StoreTable& from, StoreTable& to)
{
    const TFieldDefs& src = from.Schema().Fields;
    const TFieldDefs& dst = to.Schema().Fields;
    std::vector<int> pair = PairFields(src, dst);
    // No order keys and no bounds are set: the walk covers the whole table, and a row id alone is
    // enough to say where the next batch begins.
    OrderSpec natural;
    StoreRange all;
    std::vector<FetchedRow> batch;
    SeekPosition pos;
    bool hasPos = false;
    int copied = 0;
    DbRow row;
    for (;;) {
        // The first fetch has no position and begins at the start of the table; later ones
        // continue from the last row id of the batch before.
        std::size_t n = from.Fetch(natural, all, hasPos ? &pos : nullptr, true, 512, batch);
        for (std::size_t k = 0; k < n; ++k) {
            // The row is blanked for each record, so fields without a source stay null and nothing
            // is carried over from the previous row.
            row.assign(static_cast<std::size_t>(dst.Count()), DbValue{});
            for (int i = 0; i < dst.Count(); ++i) {
                int s = pair[static_cast<std::size_t>(i)];
                if (s >= 0)
                    row[static_cast<std::size_t>(i)] =
                        Convert(batch[k].values[static_cast<std::size_t>(s)], src[s].DataType, dst[i].DataType);
            }
            to.Insert(row);
            ++copied;
        }
        // A batch that is not full is the last one: 1300 rows come as 512, 512 and 276, while 1024
        // rows need a third, empty fetch. Leaving here also guarantees that batch[n - 1] below
        // exists.
        if (n < 512) break;
        pos.hasRid = true;
        // The row at the position was already copied; an inclusive start would insert it twice.
        pos.inclusive = false;
        pos.rid = batch[n - 1].rid;
        hasPos = true;
    }
    return copied;
}

// Strips a trailing ".db" from a table name. A name of three characters or fewer is kept whole, so
// the result never becomes empty through the cut.
std::string BaseName(const std::string& table)
{
    std::string n = table;
    if (n.size() > 3 && SameName(n.substr(n.size() - 3), ".db")) n.resize(n.size() - 3);
    return n;
}

// Pads to at least two digits: 7 gives "07", 100 gives "100". The buffer has room for every int.
std::string TwoDigits(int n)
{
    char b[16];
    std::snprintf(b, sizeof b, "%02d", n);
    return b;
}

}  // namespace

int CopyRows(TTable& source, TTable& destination)
{
    int copied = 0;
    // Both tables have their controls switched off for the walk, and both exits below switch them
    // on again, so each call here needs its match there.
    source.DisableControls();
    destination.DisableControls();
    try {
        for (source.First(); !source.Eof(); source.Next()) {
            destination.Append();
            for (int i = 0; i < destination.FieldCount(); ++i) {
                TField* to = destination.Fields(i);
                // Only stored fields are filled, and autoincrement fields are left to the
                // destination. CopyStoreRows differs here: it carries the old numbers over.
                if (to->FieldKind() != fkData || to->DataType() == ftAutoInc) continue;
                TField* from = source.FindField(to->FieldName());
                if (!from || from->IsNull()) continue;
                try {
                    if (from->DataType() == to->DataType())
                        to->SetValue(from->Value());
                    else
                        to->SetAsString(from->AsString());
                } catch (const Exception&) {
                    // Clearing also removes whatever the failed assignment may have left, and the
                    // row is still posted with its other fields.
                    to->Clear();
                }
            }
            destination.Post();
            ++copied;
        }
    } catch (...) {
        source.EnableControls();
        destination.EnableControls();
        throw;
    }
    source.EnableControls();
    destination.EnableControls();
    return copied;
}

void CopyTable(const std::string& fromDirectory, const std::string& fromTable, const std::string& toDirectory,
               const std::string& toTable, bool replaceExisting)
{
    auto from = StoreForDirectory(fromDirectory);
    auto to = StoreForDirectory(toDirectory);
    TableSchema schema = from->Schema(fromTable);
    schema.Name = BaseName(toTable);
    // The indexes are set aside so that the table is created without them; they are added once the
    // rows are in, rather than being kept up with each insert.
    TIndexDefs indexes = schema.Indexes;
    schema.Indexes.Clear();
    // Joins a transaction that is already open, as when CopyDataDirectory copies many tables;
    // committing or rolling back is then left to whoever started it.
    bool own = !to->InTransaction();
    if (own) to->StartTransaction();
    try {
        // The deletion is part of the transaction, so a failed copy brings the replaced table
        // back. Without `replaceExisting` a taken name makes CreateTable fail.
        if (replaceExisting && to->TableExists(schema.Name)) to->DeleteTable(schema.Name);
        to->CreateTable(schema);
        auto src = from->OpenTable(fromTable);
        auto dst = to->OpenTable(schema.Name);
        CopyStoreRows(*src, *dst);
        // The counter is carried over as well as the rows, so numbers whose rows were deleted in
        // the source are not given out again.
        to->SetAutoIncCounter(schema.Name, from->AutoIncCounter(fromTable));
        for (const TIndexDef& ix : indexes.Items()) to->AddIndex(schema.Name, ix);
        if (own) to->Commit();
    } catch (...) {
        if (own) to->Rollback();
        throw;
    }
}

void CopyDataDirectory(const std::string& fromDirectory, const std::string& toDirectory)
{
    namespace fs = std::filesystem;
    fs::create_directories(toDirectory);
    // The lock file holds the locks of the processes on the template's store, not data: the
    // copy's store makes its own.
    const fs::path locks = fs::path(StoreFileName(fromDirectory) + "-locks").filename();
    // Only the top level is copied, subdirectories are not entered. CopyNewFile refuses an
    // existing name, so the target must not already hold files of the same names.
    for (const fs::directory_entry& e : fs::directory_iterator(fromDirectory))
        if (e.is_regular_file() && e.path().filename() != locks)
            CopyNewFile(e.path(), fs::path(toDirectory) / e.path().filename());
    // A store kept in a file has come over with the files above; only server tables still need
    // copying.
    if (!DirectoryOnServer(toDirectory)) return;
    auto to = StoreForDirectory(toDirectory);
    // One transaction spans all tables: CopyTable finds it open and does not commit by itself,
    // which relies on StoreForDirectory giving it this same store. A failure undoes the tables,
    // but not the files copied above.
    to->StartTransaction();
    try {
        for (const std::string& table : StoreForDirectory(fromDirectory)->TableNames())
            CopyTable(fromDirectory, table, toDirectory, table);
        to->Commit();
    } catch (...) {
        to->Rollback();
        throw;
    }
}

void DeleteDataDirectory(const std::string& directory)
{
    namespace fs = std::filesystem;
    if (!fs::is_directory(directory)) return;
    std::vector<std::string> directories{directory};
    // Links to directories are passed over, so tables belonging to a directory outside this tree
    // are not deleted.
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(directory))
        if (e.is_directory() && !e.is_symlink()) directories.push_back(e.path().string());
    for (const std::string& d : directories) {
        if (!DirectoryOnServer(d)) continue;
        auto store = StoreForDirectory(d);
        for (const std::string& table : store->TableNames()) store->DeleteTable(table);
    }
    // The directory goes last: if deleting a table raises an error, the tree is still there and
    // the call can be repeated.
    fs::remove_all(directory);
}

void RestructureTable(const std::string& directory, const std::string& table, const TFieldDefs& fields,
                      const TIndexDefs& indexes)
{
    auto store = StoreForDirectory(directory);
    TableSchema old = store->Schema(table);
    // The exclusive open keeps others out while the table is replaced. It is taken under the old
    // id, and both exits must release it with that same id, since the table of that name is a new
    // one afterwards.
    if (!store->TryOpen(old.Id, TableOpenMode::Exclusive, &old)) RaiseTableBusy(table);
    // Read before the old table is dropped, for its counter goes with it; it is set again after
    // the rename.
    std::int64_t counter = store->AutoIncCounter(table);
    store->StartTransaction();
    try {
        const std::string work = "_NEW_";
        // A work table left under this name would make CreateTable fail.
        if (store->TableExists(work)) store->DeleteTable(work);
        TableSchema schema;
        schema.Name = work;
        schema.Fields = fields;
        store->CreateTable(schema);
        {
            // The inner block closes both tables before the old one is deleted and the work table
            // renamed.
            auto src = store->OpenTable(table);
            auto dst = store->OpenTable(work);
            CopyStoreRows(*src, *dst);
        }
        store->DeleteTable(table);
        store->RenameTable(work, old.Name);
        store->SetAutoIncCounter(old.Name, counter);
        for (const TIndexDef& ix : indexes.Items()) store->AddIndex(old.Name, ix);
        store->Commit();
    } catch (...) {
        store->Rollback();
        store->CloseOpen(old.Id, &old);
        throw;
    }
    store->CloseOpen(old.Id, &old);
}

void ReindexTable(const std::string& directory, const std::string& table)
{
    StoreForDirectory(directory)->Reindex(table);
}

bool RepairTable(const std::string& directory, const std::string& table)
{
    auto store = StoreForDirectory(directory);
    // Checked before the repair, since the result tells the state found, not the state left. The
    // check covers the whole store, so false may come from another table; the repair runs either
    // way.
    bool sound = store->CheckIntegrity();
    TableSchema schema = store->Schema(table);
    if (!store->TryOpen(schema.Id, TableOpenMode::Exclusive, &schema)) RaiseTableBusy(table);
    try {
        store->Repair(table);
    } catch (...) {
        store->CloseOpen(schema.Id, &schema);
        throw;
    }
    store->CloseOpen(schema.Id, &schema);
    return sound;
}

int ImportParadoxTable(const std::string& fileDirectory, const std::string& fileName, const std::string& toDirectory,
                       const std::string& toTable)
{
    auto file = OpenParadoxTable(fileDirectory, fileName);
    auto to = StoreForDirectory(toDirectory);
    TableSchema schema = file->Schema();
    schema.Name = BaseName(toTable);
    TIndexDefs indexes = schema.Indexes;
    schema.Indexes.Clear();
    // Unlike CopyTable, this starts a transaction without asking whether one is open. The old
    // table is deleted inside it, so a failed import leaves that table in place.
    to->StartTransaction();
    int n = 0;
    try {
        if (to->TableExists(schema.Name)) to->DeleteTable(schema.Name);
        to->CreateTable(schema);
        auto dst = to->OpenTable(schema.Name);
        n = CopyStoreRows(*file, *dst);
        for (const TIndexDef& ix : indexes.Items()) to->AddIndex(schema.Name, ix);
        to->Commit();
    } catch (...) {
        to->Rollback();
        throw;
    }
    return n;
}

std::vector<TableFileInfo> TableFiles(const std::string& directory, const std::string& table)
{
    std::vector<TableFileInfo> out;
    auto store = StoreForDirectory(directory);
    if (!store->TableExists(table)) return out;
    TableSchema schema = store->Schema(table);
    double modified = store->Modified(table);
    std::string base = BaseName(schema.Name);
    out.push_back({base + ".DB", modified});
    // Secondary indexes are numbered by their order in the schema, the primary one not counted: a
    // primary and two secondary ones give .PX, .X01, .Y01, .X02 and .Y02. DeleteTableFile counts
    // the same way, so the two must change together.
    int secondary = 0;
    for (const TIndexDef& ix : schema.Indexes.Items()) {
        if (ix.IsPrimary()) {
            out.push_back({base + ".PX", modified});
        } else {
            ++secondary;
            out.push_back({base + ".X" + TwoDigits(secondary), modified});
            out.push_back({base + ".Y" + TwoDigits(secondary), modified});
        }
    }
    bool memo = false;
    // One .MB entry stands for all blob fields, however many there are.
    for (const TFieldDef& f : schema.Fields.Items()) memo = memo || IsBlobType(f.DataType);
    if (memo) out.push_back({base + ".MB", modified});
    return out;
}

int IndexFileCount(const std::string& directory, const std::string& table)
{
    int n = 0;
    for (const TableFileInfo& f : TableFiles(directory, table)) {
        std::string ext = f.Name.substr(f.Name.rfind('.') + 1);
        // The first letter is enough to tell index files from .DB and .MB: a primary and two
        // secondary indexes count 1 + 2 * 2 = 5.
        n += (ext[0] == 'P' || ext[0] == 'X' || ext[0] == 'Y') ? 1 : 0;
    }
    return n;
}

void DeleteIndexFiles(const std::string& directory, const std::string& table)
{
    auto store = StoreForDirectory(directory);
    if (store->TableExists(table)) store->DeleteAllIndexes(table);
}

bool DeleteTableFile(const std::string& directory, const std::string& fileName)
{
    // The last dot separates the extension, so a table name may itself contain dots.
    std::size_t dot = fileName.rfind('.');
    if (dot == std::string::npos) return false;
    std::string base = fileName.substr(0, dot), ext = fileName.substr(dot + 1);
    auto store = StoreForDirectory(directory);
    if (!store->TableExists(base)) return false;
    if (SameName(ext, "DB")) {
        store->DeleteTable(base);
        return true;
    }
    TableSchema schema = store->Schema(base);
    if (SameName(ext, "PX")) {
        if (schema.Indexes.IndexOf("") < 0) return false;
        store->DeleteIndex(base, "");
        return true;
    }
    if (ext.size() == 3 && (ext[0] == 'X' || ext[0] == 'x' || ext[0] == 'Y' || ext[0] == 'y') &&
        std::isdigit(static_cast<unsigned char>(ext[1])) && std::isdigit(static_cast<unsigned char>(ext[2]))) {
        // "X12" gives 12. Counting starts at 1, so "X00" matches no index and the result is false.
        // X and Y with the same number mean the same index, and the numbers are counted anew from
        // the schema on each call, so after a deletion the later indexes move down by one.
        int wanted = (ext[1] - '0') * 10 + (ext[2] - '0'), n = 0;
        for (const TIndexDef& ix : schema.Indexes.Items()) {
            if (ix.IsPrimary()) continue;
            if (++n == wanted) {
                store->DeleteIndex(base, ix.Name);
                return true;
            }
        }
    }
    return false;
}

void DeleteTableFiles(const std::string& directory, const std::string& table)
{
    auto store = StoreForDirectory(directory);
    if (store->TableExists(table)) store->DeleteTable(table);
}
