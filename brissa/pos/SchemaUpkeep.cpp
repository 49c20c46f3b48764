// The upkeep of one database group (see Schema.h): its definitions, its hook unit (status texts)
// and its running switch.
#include "brissa/pos/SchemaUpkeep.h"

#include "brissa/components/Pitanje.h"
#include "brissa/components/TableRoutines.h"
#include "platform/base/Text.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Store.h"
#include "platform/db/Table.h"
#include "platform/db/TableUpkeep.h"

namespace brissa {

namespace {

// Holds a flag at true for as long as the object lives, so leaving by return or by exception also
// clears it. The destructor writes false without restoring an earlier value, so the flag must be
// false before a scope starts. Copying is deleted because a second owner would clear the flag too
// early.
class RunningScope {
public:
    explicit RunningScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~RunningScope() { flag_ = false; }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;

private:
    bool& flag_;
};

// Positions a table's first record and checks the count, the beginning and the end.
bool WalkHolds(TTable& t, int n)
{
    // Eof turns true only when a move tries to pass the last record. With n = 3, MoveBy(2) must
    // report 2 and leave Eof false, then Next must raise it. With n = 1 the MoveBy step is
    // skipped, and an empty table must show Bof and Eof together.
    t.Refresh();
    t.First();
    if (t.RecordCount() != n) return false;
    if (n == 0) return t.Bof() && t.Eof();
    if (!t.Bof()) return false;
    if (n > 1 && (t.MoveBy(n - 1) != n - 1 || t.Eof())) return false;
    t.Next();
    return t.Eof();
}

void OpenExclusive(TTable& t, const std::string& folder, const std::string& table)
{
    t.SetDatabaseName(folder);
    t.SetTableName(table);
    // Exclusive has to be set while the table is still closed, because it takes effect on Open.
    t.Exclusive = true;
    t.Open();
}

// A lock error of another copy, said plainly.
[[noreturn]] void TableBusy(const std::string& file, const std::exception& e)
{
    // The original error is logged first, since the exception thrown next has another type and
    // carries only its text.
    ZapisiGreskuBaze(e);
    throw EDatabaseError("Tablicu " + file + " koristi drugi korisnik; održavanje sada nije moguće.\r\n" +
                         OpisGreske(e));
}

}  // namespace

bool ProdjiIndekse(const std::string& folder, const std::string& table)
{
    TTable t;
    OpenExclusive(t, folder, table);
    try {
        // The count is taken once, before any index is chosen, so every index is measured against
        // the same number.
        int n = t.RecordCount();
        const auto& indexes = t.IndexDefs().Items();
        for (auto it = indexes.rbegin(); it != indexes.rend(); ++it) {
            t.SetIndexFieldNames(it->Fields);
            if (!WalkHolds(t, n)) return false;
        }
    } catch (const ELockError&) {
        // A lock says nothing about the state of the indexes, so it goes on to the caller instead
        // of counting as a failed walk, which would condemn the table.
        throw;
    } catch (...) {
        return false;
    }
    return true;
}

// Walks the rows without choosing an index. UskladiTablicu uses the answer to decide whether
// rebuilding the index files is enough or the rows themselves need a restructure.
bool ProdjiZapise(const std::string& folder, const std::string& table)
{
    TTable t;
    OpenExclusive(t, folder, table);
    try {
        return WalkHolds(t, t.RecordCount());
    } catch (const ELockError&) {
        throw;
    } catch (...) {
        return false;
    }
}

void TOdrzavanje::Run(const std::string& folder, const std::string& file, int mode)
{
    // A call that arrives while this object is already working leaves here, before mode_ and
    // folder_ are overwritten under the running one.
    if (running_) return;
    RunningScope running(running_);
    mode_ = mode;
    folder_ = folder;
    if (file.empty()) {
        // An exception from one table ends the loop, so the tables defined after it are not
        // reached in this run.
        for (const DefinicijaTablice& def : definitions_) UskladiTablicu(def);
        return;
    }
    if (const DefinicijaTablice* def = NadjiDefiniciju(definitions_, file)) UskladiTablicu(*def);
}

void TOdrzavanje::Create(const DefinicijaTablice& def)
{
    PrikaziStatus(hooks_, StatusKreiranje);
    std::string base = OsnovnoIme(def.Ime);
    // Runs only when the store does not know the table, and clears files left under its base name
    // before the new ones are written.
    DeleteTableFiles(folder_, base);
    TTable t;
    t.SetDatabaseName(folder_);
    t.SetTableName(base);
    t.FieldDefs() = def.Polja;
    t.IndexDefs() = def.Indeksi;
    t.CreateTable();
    PrikaziStatus(hooks_, "");
}

bool TOdrzavanje::IndexesMatch(const DefinicijaTablice& def)
{
    TableSchema schema = StoreForDirectory(folder_)->Schema(OsnovnoIme(def.Ime));
    // Equal counts plus finding each wanted name make the order of the indexes irrelevant; fields
    // and options must still agree for each name.
    if (schema.Indexes.Count() != def.Indeksi.Count()) return false;
    for (const TIndexDef& want : def.Indeksi.Items()) {
        const TIndexDef* have = schema.Indexes.Find(want.Name);
        if (!have || !SameName(have->Fields, want.Fields) || have->Options != want.Options) return false;
    }
    return true;
}

bool TOdrzavanje::Restructure(const DefinicijaTablice& def)
{
    PrikaziStatus(hooks_, StatusRestrukturiranje);
    std::string base = OsnovnoIme(def.Ime);
    try {
        RestructureTable(folder_, base, def.Polja, def.Indeksi);
    } catch (const ELockError& e) {
        // The status text is cleared first because TableBusy never returns.
        PrikaziStatus(hooks_, "");
        TableBusy(def.Ime, e);
    } catch (const std::exception& e) {
        PrikaziStatus(hooks_, "");
        PorukaGreske("Restrukturiranje tablice " + def.Ime + " nije uspjelo;\r\nstara tablica ostaje kakva je bila.",
                     e);
        return false;
    }
    PrikaziStatus(hooks_, "");
    return true;
}

bool TOdrzavanje::Reindex(const DefinicijaTablice& def)
{
    PrikaziStatus(hooks_, StatusReindeksiranje);
    std::string base = OsnovnoIme(def.Ime);
    TTable t;
    try {
        OpenExclusive(t, folder_, base);
    } catch (const ELockError& e) {
        PrikaziStatus(hooks_, "");
        TableBusy(def.Ime, e);
    }
    // From here a failure returns false instead of throwing, and UskladiTablicu then falls back to
    // a restructure. The table stays open exclusively from the deletion of the old index files
    // until the last new one is added.
    try {
        DeleteIndexFiles(folder_, base);
        for (const TIndexDef& ix : def.Indeksi.Items()) t.AddIndex(ix.Name, ix.Fields, ix.Options);
    } catch (...) {
        t.Close();
        PrikaziStatus(hooks_, "");
        return false;
    }
    t.Close();
    PrikaziStatus(hooks_, "");
    return true;
}

void TOdrzavanje::UskladiTablicu(const DefinicijaTablice& def)
{
    std::string base = OsnovnoIme(def.Ime);
    auto store = StoreForDirectory(folder_);
    if (!store->TableExists(base)) {
        Create(def);
        return;
    }
    // The cheapest test comes first and runs in both modes. A primary and two secondary indexes
    // make 1 + 2 * 2 = 5 files, so finding 4 condemns the index files at once.
    try {
        // The files of the view all carry the table's last change, so no
        // file is ever older than the table itself.
        bool condemned = IndexFileCount(folder_, base) != def.BrojIndeksnih;
        // Only a repair goes deeper, and the full walk is made only when the definitions already
        // agree.
        if (mode_ == 1 && !condemned) {
            condemned = !IndexesMatch(def);
            if (!condemned && def.Indeksi.Count() > 0) condemned = !ProdjiIndekse(folder_, base);
        }
        bool restructure = false;
        // Rebuilding indexes leaves the fields as they are, so a condemned table has its fields
        // compared even in mode 0; a sound one is compared only in mode 1.
        if (condemned || mode_ == 1) {
            restructure = !PoljaKaoDefinicija(store->Schema(base).Fields, def.Polja);
        }
        // Condemned indexes over readable rows need only a reindex; rows that cannot be walked
        // call for a restructure.
        if (condemned && !restructure) restructure = !ProdjiZapise(folder_, base);
        if (restructure) {
            Restructure(def);
        } else if (condemned) {
            if (!Reindex(def)) Restructure(def);
        }
    } catch (const ELockError& e) {
        TableBusy(def.Ime, e);
    }
}

// The name must match exactly, case included. The pointer refers into the group's vector, so it is
// valid only as long as that vector is unchanged.
const DefinicijaTablice* NadjiDefiniciju(const std::vector<DefinicijaTablice>& group, const std::string& file)
{
    for (const DefinicijaTablice& d : group)
        if (d.Ime == file) return &d;
    return nullptr;
}

void InstalirajShemu()
{
    // Captures the group's function, not its list, so the definitions are fetched at each lookup.
    // The name is put in upper case to suit the exact comparison, and -1 marks an unknown table,
    // as distinct from 0 index files.
    auto indexFiles = [](const std::vector<DefinicijaTablice>& (*group)()) {
        return [group](const std::string& file) {
            const DefinicijaTablice* d = NadjiDefiniciju(group(), UpperCase(file));
            return d ? d->BrojIndeksnih : -1;
        };
    };
    lokals.Odrzavanje = &OdrzavanjeLokal;
    lokals.Polja = &PoljaLokal;
    lokals.NoviZapis = [](const std::string&) { return TRutinaTablice(); };
    lokals.BrojIndeksa = indexFiles(&TabliceLokal);
    globals.Odrzavanje = &OdrzavanjeGlobal;
    globals.Polja = [](const std::string&) { return TRutinaTablice(); };
    // Copies the routine assigned just above, as the links group does below, so globals.Polja must
    // be set first.
    globals.NoviZapis = globals.Polja;
    globals.BrojIndeksa = indexFiles(&TabliceGlobal);
    links.Odrzavanje = &OdrzavanjeLink;
    links.Polja = globals.Polja;
    links.NoviZapis = globals.Polja;
    links.BrojIndeksa = indexFiles(&TabliceLink);
}

bool PoljaKaoDefinicija(const TFieldDefs& polja, const TFieldDefs& definicija)
{
    if (polja.Count() != definicija.Count()) return false;
    // Fields are compared by position, so two swapped fields count as a difference. Size matters
    // only for strings: lengths 20 and 30 differ, while the size of other types is ignored.
    for (int i = 0; i < polja.Count(); ++i) {
        const TFieldDef &a = polja[i], &b = definicija[i];
        if (!SameName(a.Name, b.Name) || a.DataType != b.DataType || (a.DataType == ftString && a.Size != b.Size) ||
            a.Required != b.Required)
            return false;
    }
    return true;
}

}  // namespace brissa
