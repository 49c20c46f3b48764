// The program's own table class.
#include "brissa/components/MyTableX.h"

#include "brissa/components/DatabaseCheck.h"
#include "brissa/components/SchemaHooks.h"
#include "brissa/components/TableList.h"
#include "brissa/components/TableRoutines.h"
#include "platform/base/Errors.h"
#include "platform/db/Defs.h"
#include "platform/base/Text.h"

namespace brissa {

namespace {

// Sets a flag for a scope and puts the old value back.
class FlagScope {
public:
    FlagScope(bool& flag, bool value) : flag_(flag), old_(flag) { flag_ = value; }
    ~FlagScope() { flag_ = old_; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
    bool old_;
};

// Sets one Tag bit for a scope. The bit is cleared at the end only if it was clear at the start,
// so an inner scope on the same bit does not end the outer one's setting, and other bits changed
// meanwhile keep their new values.
class TagBitScope {
public:
    TagBitScope(TDataSet& d, int bit) : d_(d), bit_(bit), had_((d.Tag & bit) != 0) { d_.Tag |= bit; }
    ~TagBitScope()
    {
        if (!had_) d_.Tag &= ~bit_;
    }
    TagBitScope(const TagBitScope&) = delete;
    TagBitScope& operator=(const TagBitScope&) = delete;

private:
    TDataSet& d_;
    int bit_;
    bool had_;
};

TDataSet* MasterOf(TTable& table)
{
    TDataSource* src = table.MasterSource();
    return src ? src->DataSet() : nullptr;
}

}  // namespace

void OmoguciSveKontrole(TDataSet& dataSet)
{
    while (dataSet.ControlsDisabled()) dataSet.EnableControls();
}

TMyTableX::TMyTableX()
{
    PrijaviTablicu(this);
}

TMyTableX::~TMyTableX()
{
    // Unistava and the cleared OstaviOtvorenu keep CloseTable out of its out-of-use branch, so an
    // open cursor really closes. Errors are swallowed because a destructor must not throw. The
    // table leaves both lists after the close, since CloseTable may itself add it to the kept
    // list.
    Unistava = true;
    try {
        OstaviOtvorenu = false;
        if (KursorOtvoren()) SetActive(false);
    } catch (...) {}
    MakniZadrzanu(*this);
    OdjaviTablicu(this);
}

bool TMyTableX::Active() const
{
    return TDataSet::Active() && !(Otvorena && !Omogucena);
}

void TMyTableX::SetTableName(const std::string& name)
{
    TTable::SetTableName(UpperCase(name));
}

void TMyTableX::RemoveField(TField* field)
{
    if (field && field->DataSet() == this) ZatvoriTablicuX(this);
    TTable::RemoveField(field);
}

bool TMyTableX::FollowsMaster() const
{
    TDataSet* source = IzvorObavijesti();
    return !source || source == this;
}

// Pairs the i-th master field with the i-th index field. With two master fields and an index of
// one field, the second finds no index field, so the link is marked broken and the answer is
// false. The first value is then already in values, so a caller must not use the list after false.
bool TMyTableX::MasterValues(TDataSet& master, std::vector<Variant>& values)
{
    const std::vector<std::string> names = SplitFieldList(MasterFields());
    for (std::size_t i = 0; i < names.size(); ++i) {
        TField* index = nullptr;
        try {
            if (static_cast<int>(i) < IndexFieldCount()) index = IndexFields(static_cast<int>(i));
        } catch (const std::exception&) {
            index = nullptr;  // the index names a field the table does not hold
        }
        TField* field = IspravnoIme(names[i]) ? master.FindField(names[i]) : nullptr;
        if (!index || !IspravnoIme(index->FieldName()) || !field || !IspravnoIme(field->FieldName())) {
            Tag |= TagPrekinutaVeza;
            return false;
        }
        values.push_back(field->Value());
    }
    Tag &= ~TagPrekinutaVeza;
    return true;
}

bool TMyTableX::SkipUnchangedMasterRange()
{
    const bool renew = (Tag & TagObnoviRaspon) != 0;
    Tag &= ~TagObnoviRaspon;
    return !renew;
}

// A const check that may open the table, hence the const_cast. dsCalcFields passes because the
// table is then in the middle of computing a record. While the check window is visible the open
// goes through AktivirajTablicuX, which also brings the masters up to date.
void TMyTableX::CheckActive() const
{
    if (Active() || State() == dsCalcFields) return;
    auto* self = const_cast<TMyTableX*>(this);
    if (ProzorProvjere && ProzorProvjere->Visible())
        AktivirajTablicuX(self);
    else
        self->SetActive(true);
}

// The Otvorena tests keep a table already counted open, or already counted closed, from being
// reported twice. The list is told before the base class handles the change.
void TMyTableX::StateChanged(TDataSetState oldState)
{
    if (oldState == dsInactive && State() != dsInactive && !Otvorena)
        NewTable_Opened(*this);
    else if (State() == dsInactive && Otvorena)
        NewTable_Closed(*this);
    TTable::StateChanged(oldState);
}

// Pending work is settled first, on an open as well as on a close: a changed record is posted, an
// unfinished new one is dropped. If Post raises, the table stays as it was.
void TMyTableX::SetActive(bool active)
{
    if (KursorOtvoren()) {
        if (State() == dsEdit)
            Post();
        else if (State() == dsInsert)
            Cancel();
    }
    if (active)
        OpenTable();
    else
        CloseTable();
}

// Asks for a release only above the limit; a count equal to NajviseOtvorenih does nothing. With
// withRegistry true a set RegistarZauzet also blocks it, so the close made by ZatvoriTablicuX
// releases no other tables.
void TMyTableX::ReleaseCheck(bool withRegistry)
{
    if (BrojOtvorenihTablica() > NajviseOtvorenih && !OtvaraSe && !(withRegistry && RegistarZauzet))
        PozoviOslobadjanje();
}

void TMyTableX::RefreshToFirst()
{
    TagBitScope quiet(*this, TagTihiRaspon);
    // The range goes first so that Refresh reads the records of the master's current row. The
    // quiet bit leaves the move to the first record to the last line here.
    ApplyMasterRange(false);
    Refresh();
    if (!Bof()) First();
}

void TMyTableX::ReEnable()
{
    // Enabling must come first: while Omogucena is false Active() answers false, and an operation
    // that calls CheckActive would start another open.
    NewTable_Enabled(*this);
    OmoguciSveKontrole(*this);
    if (Exclusive && UpperCase(DatabaseName()) == "LINK") {
        if (State() != dsBrowse) Cancel();
        EmptyTable();
    } else {
        RefreshToFirst();
    }
    ReleaseCheck(false);
}

// Takes an out-of-use table back, or opens a cursor in a loop. If the release hook frees nothing,
// the first failure leads to one repair and a second attempt, and the second failure raises the
// stored text.
void TMyTableX::OpenTable()
{
    if (TDataSet* master = MasterOf(*this); master && !master->Active()) master->SetActive(true);
    if (Active()) return;
    if (Otvorena) {
        ReEnable();
        DoInUse();
        return;
    }
    if (!OtvaraSe && BrojOtvorenihTablica() > NajviseOtvorenih) PozoviOslobadjanje();
    // Remembered now because Zadrzana is set anew after the open, while the steps for a reused
    // kept cursor still depend on its old value.
    bool kept = Zadrzana;
    DoBeforeOpenStep();
    bool failedOnce = false;
    for (;;) {
        try {
            // BeforeOpen has just run through DoBeforeOpenStep; inAttempt_ makes DoBeforeOpen
            // ignore the base class's own call during the attempt.
            FlagScope attempt(inAttempt_, true);
            TDataSet::SetActive(true);
            break;
        } catch (const std::exception& e) {
            if (KursorOtvoren()) throw;  // the open went through; an event failed after it
            std::string message = e.what();
            if (!JeTihiPrekid(e) && message != TekstGreske) TekstGreske = message;
            if (message == "CORRUPT") PrekiniPorukom();
            // A successful release does not use up the single repair, so attempts go on for as
            // long as the hook reports that it freed something.
            if (PozoviOslobadjanje()) continue;
            if (failedOnce) PrekiniPorukom();
            failedOnce = true;
            PopraviPriOtvaranju = true;
            DoBeforeOpenStep();
            // The flag still being set means that no repair was done in BeforeOpen, so another
            // attempt would meet the same failure.
            if (PopraviPriOtvaranju) {
                PopraviPriOtvaranju = false;
                PrekiniPorukom();
            }
        }
    }
    if (kept) MakniZadrzanu(*this);
    // A table with a broken master link is not marked, so a later close with ZadrziKursor does not
    // put it among the kept tables.
    Zadrzana = (Tag & TagPrekinutaVeza) == 0;
    OmoguciSveKontrole(*this);
    if (kept) {
        // The range may look unchanged on a reused cursor, and would be skipped without this bit.
        // It is cleared again below in case SkipUnchangedMasterRange was not asked.
        Tag |= TagObnoviRaspon;
        RefreshToFirst();
        Tag &= ~TagObnoviRaspon;
    }
    DoInUse();
}

void TMyTableX::CloseTable()
{
    if (KursorOtvoren() && Otvorena && OstaviOtvorenu && !Unistava) {
        // A second close of a table already out of use changes nothing.
        if (!Omogucena) return;
        DisableControls();
        NewTable_Disabled(*this);
        ReleaseCheck(true);
        return;
    }
    if (KursorOtvoren()) {
        Tag &= ~TagKonacnoZatvaranje;
        if (!(ZadrziKursor && Zadrzana)) Zadrzana = false;
        TDataSet::SetActive(false);
        if (Zadrzana) DodajZadrzanu(*this);
        ReleaseCheck(true);
        return;
    }
    // The cursor is already closed here, so no base close runs; AfterClose is therefore raised by
    // hand.
    if (Zadrzana && (Tag & TagKonacnoZatvaranje)) {
        if (!ZadrziKursor) Zadrzana = false;
        if (!Zadrzana) MakniZadrzanu(*this);
        DoAfterClose();
    }
}

void TMyTableX::DoBeforeOpen()
{
    if (!inAttempt_) TTable::DoBeforeOpen();
}

void TMyTableX::DoBeforeOpenStep()
{
    TTable::DoBeforeOpen();
}

// Works up the chain of masters by recursion, so the topmost master is current before its details
// are. A table merely out of use does not count as closed, because its state is not dsInactive.
bool AktivirajTablicuX(TDataSet* dataSet)
{
    if (!dataSet) return false;
    bool wasClosed = !dataSet->Active() && dataSet->State() == dsInactive;
    auto* t = dynamic_cast<TMyTableX*>(dataSet);
    if (t && wasClosed && !lokals.Status && ProzorProvjere) UsmjeriStatus(ProzorProvjere->Posao);
    bool needsWork = wasClosed;
    if (t) {
        if (TDataSet* master = MasterOf(*t)) {
            PocniProvjeru();
            try {
                if (AktivirajTablicuX(master)) needsWork = true;
            } catch (...) {
                ZavrsiProvjeru();
                throw;
            }
            ZavrsiProvjeru();
        }
    }
    (void)needsWork;
    if (dataSet->State() == dsInactive) {
        PrikaziProvjeru(dataSet->Name);
        try {
            if (t) {
                // OtvaraSe turns off the releases made for too many open tables, in OpenTable and
                // ReleaseCheck; the release after a failed attempt still runs.
                FlagScope opening(t->OtvaraSe, true);
                t->SetActive(true);
                TagBitScope quiet(*t, TagTihiRaspon);
                t->ApplyMasterRange(false);
                t->Refresh();
            } else {
                dataSet->SetActive(true);
            }
            OmoguciSveKontrole(*dataSet);
        } catch (...) {
            SakrijProvjeru();
            throw;
        }
        SakrijProvjeru();
    } else if (dataSet->State() != dsCalcFields) {
        dataSet->SetActive(true);
        OmoguciSveKontrole(*dataSet);
        // Refreshed in browse state only, so that a record being edited is left alone.
        if (dataSet->State() == dsBrowse) {
            TagBitScope quiet(*dataSet, TagTihiRaspon);
            if (auto* table = dynamic_cast<TTable*>(dataSet)) table->ApplyMasterRange(false);
            dataSet->Refresh();
        }
    }
    return wasClosed;
}

void OtvoriTablicuX(TDataSet* table)
{
    if (!table) return;
    if (auto* t = dynamic_cast<TMyTableX*>(table)) {
        FlagScope held(t->RegistarZauzet, true);
        t->SetActive(true);
    } else {
        table->SetActive(true);
    }
}

void ZatvoriTablicuX(TDataSet* table)
{
    if (!table) return;
    if (auto* t = dynamic_cast<TMyTableX*>(table)) {
        // Clearing OstaviOtvorenu leads CloseTable past the out-of-use branch. RegistarZauzet
        // stops the release check and makes RegistryLock in OpenRegistry.cpp take no lock for this
        // table.
        FlagScope real(t->OstaviOtvorenu, false);
        FlagScope held(t->RegistarZauzet, true);
        t->SetActive(false);
    } else {
        table->SetActive(false);
    }
}

void ZatvoriTablicuXZadrzi(TDataSet* table)
{
    if (!table) return;
    if (auto* t = dynamic_cast<TMyTableX*>(table)) {
        FlagScope real(t->OstaviOtvorenu, false);
        FlagScope keep(t->ZadrziKursor, true);
        FlagScope held(t->RegistarZauzet, true);
        t->SetActive(false);
    } else {
        table->SetActive(false);
    }
}

}  // namespace brissa
