// The small table routines every form and data-aware control goes through instead of calling edit,
// post, cancel and append itself.
#include "brissa/components/TableRoutines.h"

#include "brissa/components/DataFolders.h"
#include "brissa/components/MyTableX.h"
#include "brissa/components/Pitanje.h"
#include "brissa/components/SchemaHooks.h"
#include "brissa/components/TableList.h"
#include "platform/base/Errors.h"
#include "platform/base/Text.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Session.h"
#include "platform/db/Store.h"
#include "platform/db/Table.h"
#include "platform/db/TableUpkeep.h"
#include "platform/vcl/Controls.h"

#include <algorithm>
#include <filesystem>
#include <fnmatch.h>
#include <vector>

namespace brissa {

// In this file only GuardedEdit raises the flag, around its own Edit and Cancel calls; the posts
// and appends below run with it down.
bool UredjivanjeTablice = false;

// Outside GuardedEdit the answer is null even while a data event is being delivered, so a handler
// that gets a data set back knows the event came from an edit started here.
TDataSet* IzvorObavijesti()
{
    return UredjivanjeTablice ? TDataSet::DeliveringEvent() : nullptr;
}

namespace {

bool Closed(TDataSet* d)
{
    return d->State() == dsInactive;
}

// Edits under the edit-start switch with the controls disabled; true when it worked.
bool GuardedEdit(TDataSet* d, bool cancelAfter)
{
    // A local object lowers the flag on every way out of the function, including an exception from
    // EnableControls.
    struct Switch {
        Switch() { UredjivanjeTablice = true; }
        ~Switch() { UredjivanjeTablice = false; }
        Switch(const Switch&) = delete;
        Switch& operator=(const Switch&) = delete;
    } editing;
    d->DisableControls();
    bool ok = true;
    // A failed edit is swallowed and shows only in the returned false. UrediTablicu and
    // ZapisiIUredi ignore that result and read the state afterwards; MozeSeUredivati returns it.
    try {
        d->Edit();
        if (cancelAfter) d->Cancel();
    } catch (...) {
        ok = false;
        // The clean-up cancel may fail as well; its exception must stop here so that
        // EnableControls still runs and balances DisableControls.
        try {
            d->Cancel();
        } catch (...) {}
    }
    d->EnableControls();
    return ok;
}

// Null comes back for a null data set, one that is not a TTable, a table without a master source,
// and a source without a data set, so callers test only the result.
TDataSet* MasterDataSet(TDataSet* d)
{
    auto* t = dynamic_cast<TTable*>(d);
    if (!t || !t->MasterSource()) return nullptr;
    return t->MasterSource()->DataSet();
}

// A master in dsInsert does not count as pending; only a modified dsEdit does.
bool PendingEdit(TDataSet* d)
{
    return d && d->State() == dsEdit && d->Modified();
}

// Blanks and semicolons both separate, and empty pieces are dropped: "A; B" gives A and B.
std::vector<std::string> Words(const std::string& list)
{
    std::vector<std::string> out;
    std::string w;
    for (char c : list) {
        if (c == ' ' || c == ';') {
            if (!w.empty()) out.push_back(w);
            w.clear();
        } else {
            w += c;
        }
    }
    if (!w.empty()) out.push_back(w);
    return out;
}

// Fields are paired by position up to the shorter list: three targets and two sources copy two
// values. The table is not put into edit state here, and values copied before a failure stay in
// the record.
bool CopyMaster(TTable* table, const std::vector<std::string>& targets, const std::vector<std::string>& sources,
                const std::string& where)
{
    try {
        TDataSet* master = MasterDataSet(table);
        // Thrown only to reach the handler below, so that a missing master gives the same kind of
        // message as a missing field.
        if (!master) DatabaseError("No master data set");
        std::size_t n = std::min(targets.size(), sources.size());
        for (std::size_t i = 0; i < n; ++i)
            table->FieldByName(targets[i])->SetAsString(master->FieldByName(sources[i])->AsString());
        return true;
    } catch (const std::exception& e) {
        PorukaGreske(where + ":", e);
        return false;
    }
}

// The table's index fields come first; the IndexFieldNames text is split only when the table
// reports none.
std::vector<std::string> IndexFieldList(TTable* table)
{
    std::vector<std::string> out;
    for (int i = 0; i < table->IndexFieldCount(); ++i) out.push_back(table->IndexFields(i)->FieldName());
    if (out.empty()) out = Words(table->IndexFieldNames());
    return out;
}

struct GroupLock {
    int lock;
    int site;
};

// Runs the group's upkeep on a table, retried while the release hook frees tables.
void RunUpkeep(TTable* table, int mode, int firstSite)
{
    auto* t = dynamic_cast<TMyTableX*>(table);
    if (t && Table_Open(*t) > 0) return;
    int group = GrupaMape(table->DatabaseName());
    TSchemaHooks* hooks = HookGrupe(group);
    if (!hooks || !hooks->Odrzavanje) return;
    for (;;) {
        try {
            // With RegistarZauzet set the section is treated as already held. Entering it again
            // would raise "Deathlock !?", since sections never wait.
            bool held = t && t->RegistarZauzet;
            // Each group has its own section and site number: a repair (firstSite 53) of a group 2
            // table takes section 5 at site 54.
            int lock = 3 + group, site = firstSite + group - 1;
            if (!held) Zakljucaj(lock, site);
            try {
                hooks->OtvaranjeForme = t && t->OtvaraSe;
                hooks->Odrzavanje(PutanjaGrupe(group), UpperCase(table->TableName()), mode);
            } catch (...) {
                // The section has to be free before the error leaves this block, or the next round
                // of the loop would run into its own lock.
                if (!held) Otkljucaj(lock, site);
                throw;
            }
            if (!held) Otkljucaj(lock, site);
            return;
        } catch (const std::exception& e) {
            // "ESC" passes through untouched. Any other error text is stored for PrekiniPorukom,
            // and the upkeep is tried again only as long as the release hook says it closed
            // something; with the default hook the first failure is final.
            if (JeTihiPrekid(e)) throw;
            TekstGreske = e.what();
            if (PozoviOslobadjanje()) continue;
            PrekiniPorukom();
        }
    }
}

}  // namespace

// A data set already in edit or insert state is accepted as it is, with its unsaved changes.
bool UrediTablicu(TDataSet* d)
{
    if (!d) return false;
    if (d->State() == dsEdit || d->State() == dsInsert) return true;
    if (Closed(d) || d->State() == dsCalcFields) return false;
    // A key search in progress is abandoned, because the edit below starts only from browse state.
    if (d->State() == dsSetKey) d->Cancel();
    if (d->State() != dsBrowse) return false;
    GuardedEdit(d, false);
    return d->State() == dsEdit || d->State() == dsInsert;
}

// Unlike UrediTablicu, this settles the pending record through PostPending first and then starts a
// fresh edit, so true means dsEdit and never dsInsert.
bool ZapisiIUredi(TDataSet* d)
{
    if (!d || Closed(d) || d->State() == dsCalcFields) return false;
    if (d->State() == dsSetKey)
        d->Cancel();
    else
        PostPending(d);
    if (d->State() != dsBrowse) return d->State() == dsEdit;
    GuardedEdit(d, false);
    return d->State() == dsEdit;
}

// True means the data set ended in browse state. PostPending may have got there by cancelling a
// record that could not be posted, so true does not prove that the record was saved.
bool ZavrsiUnos(TDataSet* d)
{
    if (!d || Closed(d)) return false;
    if (d->State() == dsEdit || d->State() == dsInsert) PostPending(d);
    return d->State() == dsBrowse;
}

bool DodajNoviZapis(TDataSet* d)
{
    if (!d || Closed(d) || d->State() == dsCalcFields) return false;
    // The pending record must be settled first; if that does not lead back to browse state,
    // nothing is appended.
    PostPending(d);
    if (d->State() != dsBrowse) return false;
    d->DisableControls();
    try {
        d->Append();
    } catch (...) {
        // An Append error goes on to the caller, unlike the failures in GuardedEdit, but the
        // controls are enabled again before it leaves.
        d->EnableControls();
        throw;
    }
    d->EnableControls();
    return d->State() == dsInsert;
}

// The test is a real edit followed at once by a cancel, so a browsing data set ends up browsing
// again. One already in edit or insert state answers true without being touched.
bool MozeSeUredivati(TDataSet* d)
{
    if (!d) return false;
    if (d->State() == dsEdit || d->State() == dsInsert) return true;
    if (Closed(d) || d->State() == dsCalcFields) return false;
    if (d->State() == dsSetKey) d->Cancel();
    if (d->State() != dsBrowse) return true;
    return GuardedEdit(d, true);
}

// True means busy, and null or closed data sets count as busy too. The question has side effects:
// it can post the master's changes and the table's own.
bool ZapisZauzet(TDataSet* d)
{
    if (!d) return true;
    // The master's changes go first; when they cannot be posted, the detail record is reported
    // busy without being tried.
    if (TDataSet* master = MasterDataSet(d); PendingEdit(master)) {
        try {
            master->Post();
        } catch (...) {
            return true;
        }
    }
    if (d->State() == dsInsert) return false;
    if (Closed(d) || d->State() == dsCalcFields) return true;
    if (d->State() == dsEdit) {
        // An edit without changes, or in a data set that is not a TTable, counts as free and is
        // left open.
        if (!dynamic_cast<TTable*>(d) || !d->Modified()) return false;
        try {
            d->Post();
            return false;
        } catch (...) {
            return true;
        }
    }
    return !MozeSeUredivati(d);
}

// Failures are dropped silently, and a failed master post also skips the table's own post, since
// both share one try block.
void ZapisiMasterITablicu(TDataSet* d)
{
    if (!dynamic_cast<TTable*>(d)) return;
    try {
        if (TDataSet* master = MasterDataSet(d); PendingEdit(master)) master->Post();
        if (PendingEdit(d)) d->Post();
    } catch (...) {}
}

bool PostaviTrazenje(TDataSource* source)
{
    auto* t = source ? dynamic_cast<TTable*>(source->DataSet()) : nullptr;
    if (!t || Closed(t) || t->State() == dsCalcFields) return false;
    // Unsaved changes are discarded here, not posted.
    if (t->State() == dsEdit || t->State() == dsInsert) t->Cancel();
    int failures = 0;
    while (t->State() == dsBrowse) {
        try {
            t->SetKey();
        } catch (const std::exception& e) {
            // Twenty failures are retried without a word; the 21st is logged and the user is
            // asked. Each yes resets the count and so allows 21 more attempts.
            if (++failures < 21) continue;
            failures = 0;
            ZapisiGreskuBaze(e);
            if (!PitajDaNe(OpisGreske(e) + "\r\nŽelite li da pokušam ponovno ?")) break;
        }
    }
    return t->State() == dsSetKey;
}

// A closed data set is opened to answer the question and stays open; an error from Open reaches
// the caller.
bool ImaZapisa(TDataSet* d)
{
    if (!d) return false;
    if (!d->Active()) d->Open();
    return !d->IsEmpty();
}

bool AktivirajTablicu(TDataSet* d)
{
    if (!d) return false;
    if (!d->Active()) d->Open();
    return d->Active();
}

// Only a TMyTableX can refuse; any other data set, and null, is free.
bool SlobodnoZaPromjenu(TDataSet* d)
{
    auto* t = dynamic_cast<TMyTableX*>(d);
    return !t || t->FreeToModify || t->PrivremenoSlobodna;
}

void PostPending(TDataSet* d)
{
    if (!d) return;
    if (d->State() == dsEdit) {
        try {
            d->Post();
        } catch (const std::exception& e) {
            if (JeTihiPrekid(e) || dynamic_cast<const EAbort*>(&e)) {
                // A quiet abort drops the changes without a message; other errors are shown first
                // and then cancelled in the same way.
                if (d->State() != dsBrowse) d->Cancel();
                return;
            }
            PorukaGreskeRutine("PostPending(" + d->Name + ")", e);
            if (d->State() != dsBrowse) d->Cancel();
        }
    } else if (d->State() == dsInsert && SlobodnoZaPromjenu(d)) {
        // The count before the post is the reference for the handler: a higher count after the
        // failure means that a record was added all the same, and it is deleted.
        int before = d->RecordCount();
        try {
            d->Post();
        } catch (const std::exception& e) {
            if (!JeTihiPrekid(e) && !dynamic_cast<const EAbort*>(&e))
                PorukaGreskeRutine("PostPending(" + d->Name + ")", e);
            if (d->State() != dsBrowse) d->Cancel();
            if (d->RecordCount() > before) d->Delete();
            d->Refresh();
        }
    } else if (d->State() != dsBrowse && d->State() != dsInactive) {
        // Key searches end here, and so does a new record in a table that is not free for changes:
        // it is cancelled, not posted.
        d->Cancel();
    }
}

// Gentler than PostPending: a new record is left alone, and an edit whose post fails is not
// cancelled, so the typed values remain.
void PostIt(TDataSet* d)
{
    if (!d) return;
    try {
        if (d->State() == dsEdit)
            d->Post();
        else if (d->State() != dsBrowse && d->State() != dsInsert && d->State() != dsInactive)
            d->Cancel();
    } catch (const std::exception& e) {
        if (!JeTihiPrekid(e) && !dynamic_cast<const EAbort*>(&e)) PorukaGreskeRutine("PostIt(" + d->Name + ")", e);
    }
}

void PonistiUnos(TDataSet* d)
{
    if (d && d->State() != dsBrowse && d->State() != dsInactive) d->Cancel();
}

// The fields named are the master's; their values go into this table's index fields in index
// order.
bool Relate(TTable* table, const std::string& fields)
{
    if (!table) return false;
    std::vector<std::string> sources = Words(fields);
    if (sources.empty()) return false;
    return CopyMaster(table, IndexFieldList(table), sources, "Relate(" + table->Name + ",\"" + fields + "\")");
}

bool Relate3(TTable* table, const std::string& targetFields, const std::string& sourceFields)
{
    if (!table) return false;
    std::vector<std::string> targets = Words(targetFields), sources = Words(sourceFields);
    if (targets.empty() || sources.empty()) return false;
    return CopyMaster(
        table, targets, sources, "Relate3(" + table->Name + ",\"" + targetFields + "\",\"" + sourceFields + "\")");
}

// Works like Relate, with the source fields taken from the table's MasterFields.
bool RelateIt(TTable* table)
{
    if (!table) return false;
    std::vector<std::string> sources = Words(table->MasterFields());
    if (sources.empty()) return false;
    return CopyMaster(table, IndexFieldList(table), sources, "RelateIt(" + table->Name + ")");
}

bool ImaMasterVrijednosti(TTable* table)
{
    try {
        TDataSet* master = MasterDataSet(table);
        if (!master) return false;
        // One empty value is enough for false, and a field that does not exist gives false through
        // the handler. With no master fields listed the loop has nothing to refuse and the answer
        // is true.
        for (const std::string& name : Words(table->MasterFields()))
            if (master->FieldByName(name)->AsString().empty()) return false;
        return true;
    } catch (...) {
        return false;
    }
}

std::string OsnovnoIme(const std::string& tableName)
{
    std::string n = tableName.substr(0, 40);
    std::size_t dot = n.find('.');
    // Removes the dot and at most three characters after it: "ROBA.DB" becomes "ROBA".
    if (dot != std::string::npos) n.erase(dot, 4);
    return n;
}

void BrisiDatoteke(const std::string& mask)
{
    namespace fs = std::filesystem;
    fs::path p(mask);
    fs::path folder = p.has_parent_path() ? p.parent_path() : fs::path(".");
    // Mask and file names are both put in upper case before matching, so case does not matter.
    std::string pattern = UpperCase(p.filename().string());
    std::error_code ec;
    // The table files of the store in that folder.
    if (fs::exists(folder / "tables.sqlite", ec)) {
        std::vector<std::string> names;
        for (const std::string& table : Session().GetTableNames(folder.string()))
            for (const TableFileInfo& f : TableFiles(folder.string(), table)) names.push_back(f.Name);
        // Index files before the table files, so that a mask such as BASE.* drops both.
        auto isData = [](const std::string& n) { return n.size() > 3 && SameText(n.substr(n.size() - 3), ".DB"); };
        // The sort is stable and only moves names ending in .DB to the back: BASE.DB, BASE.PX
        // becomes BASE.PX, BASE.DB.
        std::stable_sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
            return !isData(a) && isData(b);
        });
        for (const std::string& name : names)
            if (fnmatch(pattern.c_str(), UpperCase(name).c_str(), 0) == 0) DeleteTableFile(folder.string(), name);
    }
    // Plain files.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string name = it->path().filename().string();
        // The store's own database, and companion files whose names begin with its name, must
        // survive even a mask of *.
        if (name.rfind("tables.sqlite", 0) == 0) continue;
        if (fnmatch(pattern.c_str(), UpperCase(name).c_str(), 0) == 0) fs::remove(it->path(), ec);
    }
}

void BrisiIndekse(const std::string& tableName, const std::string& databaseName)
{
    int group = GrupaMape(databaseName);
    if (group == 0) return;
    std::string folder = PutanjaGrupe(group), base = OsnovnoIme(tableName);
    if (StoreForDirectory(folder)->TableExists(base)) DeleteIndexFiles(folder, base);
}

void BrisiTablicu(const std::string& tableName, const std::string& databaseName)
{
    int group = GrupaMape(databaseName);
    if (group == 0) return;
    DeleteTableFiles(PutanjaGrupe(group), OsnovnoIme(tableName));
}

// Mode 1 asks the schema hook for a repair; groups 1 to 3 use sites 53 to 55.
void PopraviTablicu(TTable* table)
{
    if (table) RunUpkeep(table, 1, 53);
}

// Mode 0 asks for a check only, at sites 56 to 58.
void ProvjeriTablicu(TTable* table)
{
    if (table) RunUpkeep(table, 0, 56);
}

void ObnoviTablicu(const std::string& tableName, const std::string& databaseName)
{
    int group = GrupaMape(databaseName);
    TSchemaHooks* hooks = HookGrupe(group);
    if (!hooks || !hooks->Odrzavanje) return;
    // Works by name without a table component, so there is no open-table test and no retry through
    // the release hook; an error goes straight to the caller and the section is released by scope.
    TBravaDrzi lock(3 + group, 58 + group);
    hooks->OtvaranjeForme = false;
    hooks->Odrzavanje(PutanjaGrupe(group), tableName, 1);
}

void UskladiDatume(TTable* table)
{
    if (!table) return;
    int group = GrupaMape(table->DatabaseName());
    if (group == 1 || group == 2) PostaviDatumeDatoteka(PutanjaGrupe(group), UpperCase(table->TableName()));
}

void PostaviDatumeDatoteka(const std::string& folder, const std::string& fileName)
{
    // Every file of the view carries the table's last change already; a
    // table that is not there is passed over.
    (void)TableFiles(folder, OsnovnoIme(fileName));
}

void SpremiPromjene(TDataSet* d)
{
    if (!d) return;
    if (auto* t = dynamic_cast<TMyTableX*>(d)) {
        // The pending record has to be posted before the buffers are flushed, or it would not be
        // part of what is written.
        PostPending(t);
        // Tables of LINK are not flushed and keep their Promijenjena mark; for others the mark is
        // cleared even when the cursor is closed.
        if (t->Promijenjena && UpperCase(t->DatabaseName()) != "LINK") {
            if (t->KursorOtvoren()) t->FlushBuffers();
            t->Promijenjena = false;
        }
    } else if (auto* plain = dynamic_cast<TTable*>(d)) {
        if (plain->Active()) plain->FlushBuffers();
    }
}

void SpremiTablicu(TDataSet* d)
{
    if (d) SpremiPromjene(d);
}

// The colour is set to clWindow whatever it was before OnemoguciKontrolu, so a control with a
// colour of its own does not get it back.
void OmoguciKontrolu(TWinControl* c)
{
    if (!c) return;
    c->TabStop = true;
    c->SetEnabled(true);
    c->Color = clWindow;
    c->Invalidate();
}

void OnemoguciKontrolu(TWinControl* c)
{
    if (!c) return;
    c->TabStop = false;
    c->SetEnabled(false);
    c->Color = clBtnFace;
    c->Invalidate();
}

}  // namespace brissa
