// The table component of every form of the point-of-sale program.
#include "brissa/components/MyTable.h"

#include "brissa/components/DataFolders.h"
#include "brissa/components/OpenRegistry.h"
#include "brissa/components/Pitanje.h"
#include "brissa/components/TableList.h"
#include "brissa/components/TableRoutines.h"
#include "brissa/components/TextUtilities.h"
#include "platform/base/Errors.h"
#include "platform/base/Text.h"
#include "platform/db/DbErrors.h"
#include "platform/db/TableUpkeep.h"

namespace brissa {

// Empty unless assigned, so it is tested before the call; DoAfterOpen calls it for tables with
// AutoOpen while OtvaraSe is set.
std::function<void()> KorakNapretkaTablice;

namespace {

bool IsRegistry(const TTable& t)
{
    return t.TableName() == "OPEN.DB";
}

// May return null when the folder's group has no hooks; each caller tests for that and then works
// without a schema.
TSchemaHooks* HooksOf(const TTable& t)
{
    return HookGrupe(GrupaMape(t.DatabaseName()));
}

}  // namespace

// An empty routine means that the schema has nothing for this table, and callers test it before
// calling. The name is passed in upper case.
TRutinaTablice RutinaNovogZapisa(TTable& table)
{
    TSchemaHooks* h = HooksOf(table);
    return h && h->NoviZapis ? h->NoviZapis(UpperCase(table.TableName())) : TRutinaTablice();
}

TRutinaTablice RutinaPolja(TTable& table)
{
    TSchemaHooks* h = HooksOf(table);
    return h && h->Polja ? h->Polja(UpperCase(table.TableName())) : TRutinaTablice();
}

TMyTable::TMyTable()
{
    AutoOpen = true;
    FreeToModify = false;
    FreeToDelete = true;
    FreeToInsert = true;
}

// Closes here because in the base destructor the overrides of this class would no longer be
// called. Clearing OstaviOtvorenu first makes it a real close; a cursor still kept is then closed
// under the final tag. Exceptions stop here, as one leaving a destructor ends the program.
TMyTable::~TMyTable()
{
    Unistava = true;
    OstaviOtvorenu = false;
    try {
        if (KursorOtvoren()) SetActive(false);
        if (Zadrzana) {
            Tag |= TagKonacnoZatvaranje;
            SetActive(false);
        }
    } catch (...) {}
}

// Closes the table with OstaviOtvorenu set for this one call, and puts the earlier setting back
// whether or not the close succeeds. Other datasets and closed tables are ignored.
void OdloziTablicu(TDataSet* table)
{
    auto* t = dynamic_cast<TMyTableX*>(table);
    if (!t || !t->Active()) return;
    bool had = t->OstaviOtvorenu;
    t->OstaviOtvorenu = true;
    try {
        t->Close();
    } catch (...) {
        t->OstaviOtvorenu = had;
        throw;
    }
    t->OstaviOtvorenu = had;
}

void TMyTable::InternalOpen()
{
    if (TSchemaHooks* h = HooksOf(*this); h && h->BrojIndeksa) {
        int expected = h->BrojIndeksa(UpperCase(TableName()));
        std::string dir = Directory();
        // A negative count means that the schema does not know the table, and a table not yet on
        // disk has no indexes to count; both skip the check. Three expected and two found raises
        // the error before anything is opened.
        if (expected >= 0 && StoreForDirectory(dir)->TableExists(OsnovnoIme(TableName())) &&
            IndexFileCount(dir, OsnovnoIme(TableName())) != expected)
            RaiseEngineError(DbErrorCode::Corrupt, "Index is out of date: " + TableName());
    }
    TMyTableX::InternalOpen();
}

void TMyTable::LookUpSchemaRoutines()
{
    NoviZapisSheme = RutinaNovogZapisa(*this);
    NakonOtvaranjaSheme = RutinaPolja(*this);
}

// Finds out through a second table object who else uses the registry. An exclusive open that
// succeeds proves there is no other user. If it fails, a shared open tells a registry in use from
// one that cannot be opened at all, which goes to PopraviTablicu.
void TMyTable::OpenRegistryFirst()
{
    // Set in advance so that posts to the registry do not call OznaciPromjenu.
    PromjenaZapisana = true;
    LookUpSchemaRoutines();
    TTable probe;
    probe.SetDatabaseName(DatabaseName());
    probe.SetTableName(TableName());
    probe.TableType = TableType;
    probe.Exclusive = true;
    try {
        probe.Open();
        PrviKorisnik = true;
        probe.Close();
    } catch (...) {}
    if (PrviKorisnik) {
        ProvjeriTablicu(&probe);
        return;
    }
    probe.Exclusive = false;
    // Assumed until the shared open succeeds; if that fails too, the flag stays set and leads to
    // the repair below.
    PrviKorisnik = true;
    try {
        probe.Open();
        PrviKorisnik = false;
        probe.Close();
    } catch (...) {}
    if (PrviKorisnik) PopraviTablicu(&probe);
}

void TMyTable::DoBeforeOpenStep()
{
    if (PopraviPriOtvaranju) {
        if (!IsRegistry(*this) && TablesOpen(*this) == 0) {
            // Cleared before the repair, so that an open of this table during it does not start
            // another one. While the table is open elsewhere the flag stays set.
            PopraviPriOtvaranju = false;
            PopraviTablicu(this);
        }
        return;
    }
    PrviKorisnik = false;
    // A kept cursor was not signed off by DoAfterClose, so it is not registered again and keeps
    // its schema routines.
    if (Zadrzana) {
        PromjenaZapisana = true;
    } else {
        // The fields are made anew at the open, so pointers to the old ones must not outlive it.
        PoljeStavki = PoljeAktivan = PoljeSifreKonta = PoljeKonta = nullptr;
        const std::string session = SesijaBaze(DatabaseName());
        if (!session.empty() && !SameText(session, SessionName)) SessionName = session;
        if (IsRegistry(*this)) {
            OpenRegistryFirst();
        } else {
            // Lets the first post or delete after this open mark the change.
            PromjenaZapisana = false;
            PrijaviOtvaranje(this);
            LookUpSchemaRoutines();
        }
    }
    Fire(BeforeOpen);
}

// Runs for the first user of the registry: a count still above zero belongs to a copy that ended
// without closing. With Open 2 and Changed set, BrisiIndekse is called and the count goes to 0;
// with Changed clear, only the count is reset.
void TMyTable::RecoverAfterCrash()
{
    First();
    try {
        LockTable(ltWriteLock);
    } catch (...) {
        // Without the write lock the claim to be the first user does not hold, so nothing is
        // reset.
        PrviKorisnik = false;
        return;
    }
    TSchemaHooks* h = HooksOf(*this);
    try {
        for (First(); !Eof(); Next()) {
            TField* file = FindField("File");
            TField* open = FindField("Open");
            TField* changed = FindField("Changed");
            if (!file || !open || !changed) break;
            std::string name = UpperCase(file->AsString());
            // Only a table of the schema, never a mask or a path.
            bool known = h && h->BrojIndeksa && h->BrojIndeksa(name) >= 0;
            if (known && changed->AsBoolean() && open->AsInteger() != 0) BrisiIndekse(name, DatabaseName());
            // The first user knows that no other copy has anything open.
            if (open->AsInteger() != 0) {
                Edit();
                open->SetAsInteger(0);
                Post();
            }
        }
    } catch (...) {
        UnlockTable(ltWriteLock);
        throw;
    }
    UnlockTable(ltWriteLock);
    First();
}

// Leaves a pointer null when the field is missing or of an unsuitable type, and the later checks
// then skip it. The two account fields are set together or not at all, because DoBeforePost tests
// only PoljeSifreKonta before using both.
void TMyTable::FindSpecialFields()
{
    PoljeSifreKonta = PoljeKonta = nullptr;
    if (TableName() == "KONTA.DB" && UpperCase(DatabaseName()) == "GLOBAL") {
        TField* code = FindField("Code");
        TField* konto = FindField("Konto");
        if (code && IsIntegerStored(code->DataType()) && code->DataType() != ftBoolean && konto &&
            konto->DataType() == ftString) {
            PoljeSifreKonta = code;
            PoljeKonta = konto;
        }
    }
    TField* items = FindField("Items");
    PoljeStavki = items && (items->DataType() == ftInteger || items->DataType() == ftSmallint ||
                            items->DataType() == ftWord || items->DataType() == ftAutoInc)
                      ? items
                      : nullptr;
    TField* active = FindField("Active");
    PoljeAktivan = active && active->DataType() == ftString ? active : nullptr;
}

void TMyTable::DoAfterOpen()
{
    // The registry opened by a later copy skips the set-up; a kept cursor
    // does not, since its fields are made anew at every open and would lose
    // their kinds (the amounts' rounding and form).
    bool routines = !(!PrviKorisnik && PromjenaZapisana) || TableName() != "OPEN.DB";
    if (routines && NakonOtvaranjaSheme) NakonOtvaranjaSheme(*this);
    if (PrviKorisnik) RecoverAfterCrash();
    if (routines) FindSpecialFields();
    // Tables of this database start empty at every open. It happens before AfterOpen, so handlers
    // never see the old rows.
    if (UpperCase(DatabaseName()) == "LINK" && !IsEmpty()) {
        if (State() != dsBrowse) Cancel();
        EmptyTable();
    }
    if (AutoOpen && OtvaraSe && KorakNapretkaTablice) KorakNapretkaTablice();
    Fire(AfterOpen);
}

void TMyTable::DoBeforeInsert()
{
    // Abort stops the insert without a message, and BeforeInsert is not fired.
    if (!FreeToInsert && !SlobodnoZaPromjenu(this)) Abort();
    Fire(BeforeInsert);
}

void TMyTable::DoBeforeEdit()
{
    Fire(BeforeEdit);
}

void TMyTable::DoOnNewRecord()
{
    // The schema's values go in first, so that a form's OnNewRecord can still replace them.
    if (NoviZapisSheme) NoviZapisSheme(*this);
    Fire(OnNewRecord);
}

void TMyTable::DoBeforePost()
{
    try {
        Fire(BeforePost);
    } catch (...) {
        // A handler's failure discards the whole record, not just the post.
        Cancel();
        throw;
    }
    if (!FreeToModify && State() == dsInsert && !SlobodnoZaPromjenu(this)) {
        Cancel();
        Abort();
    }
    if (PoljeSifreKonta && (State() == dsEdit || State() == dsInsert)) {
        // The code follows the text in Konto, read after BeforePost so that a handler's change
        // counts. With Items at 0 a differing code is rewritten; with Items at 4 the post is
        // refused and the record stays in editing.
        std::int64_t code = KodUBroj(PoljeKonta->AsString());
        if (code != PoljeSifreKonta->AsInteger()) {
            if (PoljeStavki && PoljeStavki->AsInteger() != 0) {
                Poruka("Nije dozvoljena promjena konta,\r\njer postoje podaci vezani uz konto.");
                Abort();
            }
            PoljeSifreKonta->SetAsInteger(code);
        }
    }
}

void TMyTable::DoAfterPost()
{
    // The change is marked once per open, while Promijenjena is set at each post.
    if (!PromjenaZapisana) {
        OznaciPromjenu(this);
        PromjenaZapisana = true;
    }
    Promijenjena = true;
    Fire(AfterPost);
}

void TMyTable::DoBeforeDelete()
{
    if (!FreeToDelete && !SlobodnoZaPromjenu(this)) {
        Poruka("Nije dozvoljeno brisanje.");
        Abort();
    }
    // Items other than 0 means that other data refer to this record, so it stays even when
    // deleting is free.
    if (PoljeStavki && PoljeStavki->AsInteger() != 0) {
        Poruka("Nije dozvoljeno brisanje šifre,\r\njer postoje podaci vezani uz šifru.");
        Abort();
    }
    Fire(BeforeDelete);
}

void TMyTable::DoAfterDelete()
{
    if (!PromjenaZapisana) {
        OznaciPromjenu(this);
        PromjenaZapisana = true;
    }
    Promijenjena = true;
    Obrisano = true;
    Fire(AfterDelete);
}

void TMyTable::DoBeforeClose()
{
    Fire(BeforeClose);
    // Comes after the handler, so that changes it posts are included.
    if (!Exclusive) SpremiPromjene(this);
}

void TMyTable::DoAfterClose()
{
    if (!Zadrzana && !IsRegistry(*this)) OdjaviOtvaranje(this);
    // In the final close from the destructor the handlers are no longer called.
    if (Tag & TagKonacnoZatvaranje) return;
    PromjenaZapisana = PrivremenoSlobodna = Promijenjena = Obrisano = false;
    Fire(AfterClose);
}

// Shows the handler the last record and then goes to the first one, also after an error; the
// earlier position is not kept.
void TMyTable::DoInUse()
{
    if (!OnNewLastRecord || IsEmpty()) return;
    // The controls do not follow the visit to the last record.
    DisableControls();
    try {
        Last();
        OnNewLastRecord(*this);
    } catch (...) {
        First();
        EnableControls();
        throw;
    }
    First();
    EnableControls();
}

}  // namespace brissa
