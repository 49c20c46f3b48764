// The code edits: single-line data-aware edits that turn an edit box into the keyboard entry of a
// code list, all on one entry cycle (DataEntry.h).
#include "brissa/components/KeyEdits.h"

#include "brissa/components/CodeNotices.h"
#include "brissa/components/DataEntry.h"
#include "brissa/components/FocusMovement.h"
#include "brissa/components/ModifierKeys.h"
#include "brissa/components/TableList.h"
#include "brissa/components/TableRoutines.h"
#include "brissa/components/TextUtilities.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"
#include "platform/win/VirtualKeys.h"
#include "platform/win/WinWindows.h"

namespace brissa {

namespace {

// Runs the keyboard entry of a code: DoEnter remembers the code shown, typing marks a change,
// PotvrdiSifru checks the text against the table, and NapustiPolje closes the entry and puts back
// whatever was not accepted. Five kinds of edit share this cycle and differ only in their row of
// Osobine. The members tekucaSifra_, promijenjen_, prihvacen_ and neaktivan_ carry the state
// between the steps. PripremiKljuc must have worked out the index orders before an entry can
// search.
enum class Postojeci { Uredi, Pozicioniraj, Odbij };
// Says what an unknown code leads to in PotvrdiKljuc: a question first, a new record at once, or
// plain acceptance with no record. KreirajIliPromijeni belongs to the members that go through
// PotvrdiJedinstveno.
enum class Nepostojeci { Pitaj, Kreiraj, KreirajIliPromijeni, Nista };
// Used by ZavrsiPotvrdu when FokusDalje is off: begin a new entry, move on regardless, or just
// select the text.
enum class BezFokusaDalje { NoviUlaz, IpakDalje, SamoOznaci };

// What the members do differently; everything else is the one cycle.
struct Osobine {
    bool redoslijedKljuca;       // the table is put into the key order for good
    bool zapisujeNaUlazu;        // entry posts the master's and the table's pending edits
    bool dodajeNaUlazu;          // entry on an empty code of a record not inserting appends one
    bool umetanjeJePromjena;     // an entry on an inserting record counts as changed
    bool strelicePregledaju;     // Up/Down/PgUp/PgDn browse the records
    bool izlazPrijeFokusa;       // the arrows leave the entry before the focus moves
    bool krajDodaje;             // Down past the last record appends (else a beep)
    bool ctrlDelUzOstale;        // Ctrl+Del also with Shift or Alt held
    bool uvijekTraziVrijednost;  // an unchanged empty text is refused whatever Required says
    Postojeci postojeci;
    Nepostojeci nepostojeci;
    BezFokusaDalje bezFokusaDalje;
    bool osvjezavaPrijeTrazenja;  // the uniqueness search cancels and refreshes first
    bool izgledImena;             // grey and no tab stop while a code is shown; Tag 55
};

// The member's number is the index into the table, so the rows must follow the order of Clan. The
// values are positional: a field added to Osobine needs a value in the same place in each row.
const Osobine& OsobineClana(TDBKodEdit::Clan clan)
{
    using P = Postojeci;
    using N = Nepostojeci;
    using B = BezFokusaDalje;
    static const Osobine table[] = {
        /* KeyField  */ {
            true, false, true, true, true, false, true, false, true, P::Uredi, N::Pitaj, B::NoviUlaz, false, false},
        /* Key       */
        {true,
         false,
         true,
         true,
         true,
         false,
         true,
         true,
         true,
         P::Pozicioniraj,
         N::Kreiraj,
         B::IpakDalje,
         false,
         false},
        /* Field     */
        {false,
         true,
         false,
         true,
         false,
         false,
         false,
         false,
         false,
         P::Odbij,
         N::KreirajIliPromijeni,
         B::NoviUlaz,
         true,
         false},
        /* CodeField */
        {false,
         false,
         false,
         false,
         false,
         true,
         false,
         false,
         false,
         P::Odbij,
         N::KreirajIliPromijeni,
         B::SamoOznaci,
         false,
         true},
        /* JustKey   */
        {true,
         false,
         true,
         false,
         true,
         true,
         false,
         true,
         true,
         P::Pozicioniraj,
         N::Nista,
         B::SamoOznaci,
         false,
         false},
    };
    return table[clan];
}

bool Editing(TDataSet* t)
{
    return t->State() == dsEdit || t->State() == dsInsert;
}

}  // namespace

// Follows the record shown so that a code field's look is chosen for every
// record, also between two records with an empty code.

TDBKodEdit::TDBKodEdit(TComponent* AOwner, Clan clan) : TDBEdit(AOwner), clan_(clan)
{
    SetHeight(21);
    Required = clan == PoljeKoda;
    // Only the member with the name look gets a tracker. It calls back into this edit and is owned
    // by it, so the captured pointer does not outlive the edit.
    if (OsobineClana(clan).izgledImena) look_ = std::make_unique<unos::TPracenjeZapisa>([this] { IzaberiIzgled(); });
}

void TDBKodEdit::SetDataSource(TDataSource* source)
{
    TDBEdit::SetDataSource(source);
    if (look_) look_->SetDataSource(source);
}

void TDBKodEdit::SetDataField(const std::string& field)
{
    TDBEdit::SetDataField(field);
}

TTable* TDBKodEdit::Table() const
{
    // Null when there is no data source or its data set is not a TTable; callers that can run
    // without an entry have to check.
    return DataSource() ? dynamic_cast<TTable*>(DataSource()->DataSet()) : nullptr;
}

void TDBKodEdit::Loaded()
{
    const Osobine& o = OsobineClana(clan_);
    Tag = o.izgledImena ? unos::TagImena : 0;
    pripremljen_ = false;
    unosAktivan_ = false;
    neaktivan_ = true;
    // This may find no table or field yet and return with nothing prepared; DoEnter calls it
    // again.
    PripremiKljuc();
    if (o.izgledImena && TabStop) unos::PrimijeniIzgled(this, false);
}

// ---- preparing the order ----

void TDBKodEdit::PripremiKljuc()
{
    TTable* t = Table();
    // The orders are worked out once, from the table's state at the first successful call. Later
    // calls only put the table back into that order.
    if (!pripremljen_) {
        if (!t || DataField().empty()) return;
        masterPolja_ = unos::Do100(t->MasterFields());
        SetDataField(UpperCase(DataField()));
        const std::string field = DataField();
        unos::Redoslijed r = unos::TekuciRedoslijed(t, field);
        if (OsobineClana(clan_).redoslijedKljuca) {
            if (r.imaPolje) {
                kljucniIndeks_ = unos::Do100(r.tekst);
            } else {
                // With the order "GRUPA", the field "SIFRA" and a master link, the key order
                // becomes "GRUPA;SIFRA"; without a master link it is just "SIFRA".
                kljucniIndeks_ = unos::Do100(masterPolja_.empty() ? field : r.tekst + ";" + field);
            }
        } else {
            kljucniIndeks_ = unos::Do100(r.tekst);
            masterDioIndeksa_ = kljucniIndeks_;
            masterDioVeze_ = masterPolja_;
            // The field is not in the table's order, so the search needs an order of its own, in
            // which the field replaces the last one. From "GRUPA;NAZIV" and the field "SIFRA"
            // comes "GRUPA;SIFRA" with the master part "GRUPA"; from "NAZIV" alone comes "SIFRA".
            if (!r.imaPolje && !kljucniIndeks_.empty()) {
                std::string master = unos::BezZadnjegPolja(kljucniIndeks_);
                masterDioIndeksa_ = master;
                indeksTrazenja_ = unos::Do100(master.empty() ? field : master + ";" + field);
                masterDioVeze_ = unos::BezZadnjegPolja(masterPolja_);
            } else if (!r.imaPolje) {
                indeksTrazenja_ = field;
            } else {
                indeksTrazenja_ = kljucniIndeks_;
            }
            // A table without any order is shown in the search order from now on.
            if (kljucniIndeks_.empty()) {
                kljucniIndeks_ = indeksTrazenja_;
                t->SetIndexFieldNames(kljucniIndeks_);
            }
        }
        pripremljen_ = true;
    }
    unos::PostaviRedoslijed(t, kljucniIndeks_, masterPolja_);
}

// ---- show and hide ----

void TDBKodEdit::ObradiPrikaz()
{
    if (SkrivanjeUTijeku) {
        // An entry still open when the form is being hidden is closed without a check of the code,
        // so text not yet accepted is dropped.
        if (!neaktivan_ && pripremljen_) NapustiPolje();
        return;
    }
    if (unos::ProvjeriIzvor(this, DataSource(), "DataSource") && OnChange) OnChange(this);
}

// ---- entering ----

std::string TDBKodEdit::UlazniTekst() const
{
    // The field's text is preferred to what the edit shows; the edit is the source only while no
    // field is bound.
    return Field() ? Field()->Text() : Text();
}

void TDBKodEdit::DoEnter()
{
    const Osobine& o = OsobineClana(clan_);
    FokusDalje = true;
    neaktivan_ = false;
    // The flags are cleared before anything below can touch the text, so leftovers of the last
    // entry do not count as a change or an acceptance.
    promijenjen_ = false;
    prihvacen_ = false;
    TTable* t = Table();
    // Done before the order is set, so pending edits are posted here and not as a side effect of
    // the change of order.
    if (o.zapisujeNaUlazu) ZapisiMasterITablicu(t);
    unos::Tiho([&] {
        PripremiKljuc();
        if (!pripremljen_) unos::NijeDefinirana(this);
        unosAktivan_ = true;
        // A record being inserted has no code of its own yet. An empty tekucaSifra_ is how the
        // later steps recognise that there is nothing to go back to.
        tekucaSifra_ = t->State() == dsInsert ? std::string() : UlazniTekst();
        if (o.dodajeNaUlazu && tekucaSifra_.empty() && t->State() != dsInsert) {
            // While tiho_ is set, Change does not take the new record's text for typing by the
            // user.
            tiho_ = true;
            unos::Tiho([&] { DodajNoviZapis(t); });
            tiho_ = false;
        }
    });
    // Marks an inserting record as changed for the members that ask for it, so Enter on untouched
    // text is still checked against the table instead of being accepted as it stands.
    promijenjen_ = o.umetanjeJePromjena && t && t->State() == dsInsert;
    // Kept for the whole entry, while tekucaSifra_ moves on; NapustiPolje compares with it and can
    // go back to it.
    ulaznaSifra_ = tekucaSifra_;
    tiho_ = true;
    TDBEdit::DoEnter();
    tiho_ = false;
    unos::PomocNaUlazu(this, t, DataField());
    if (ReadOnly) {
        SetSelStart(0);
        SetSelLength(0);
    } else {
        SelectAll();
    }
}

// ---- typing ----

void TDBKodEdit::KeyPress(TChar& key)
{
    // Enter confirms the code only during an entry. The key is zeroed first, so the base class
    // does not handle it as well.
    if (key == U'\r') {
        if (unosAktivan_) {
            key = 0;
            PotvrdiSifru();
        }
    } else if (key >= 32 && key != 127) {
        if (!unosAktivan_)
            key = 0;
        else if (Capitalize)
            key = unos::VelikoSlovo(key);
    }
    // Control characters such as Backspace get here unchanged even without an active entry;
    // printable ones arrive as 0 in that case.
    TDBEdit::KeyPress(key);
}

void TDBKodEdit::Change()
{
    TDBEdit::Change();
    if (unosAktivan_) {
        // Text set by the program under tiho_ is not a change. Outside an entry a new text means
        // another record, so only the look is chosen again.
        if (!tiho_) promijenjen_ = true;
        return;
    }
    IzaberiIzgled();
}

void TDBKodEdit::IzaberiIzgled()
{
    // During an entry the edit keeps its entry look; NapustiPolje calls this once the entry is
    // over.
    if (OsobineClana(clan_).izgledImena && !unosAktivan_) unos::IzaberiIzgledImena(this, DataSource(), true);
}

// ---- keys ----

void TDBKodEdit::KeyDown(WORD& key, TShiftState shift)
{
    const Osobine& o = OsobineClana(clan_);
    TTable* t = Table();
    auto leaveTowards = [&](bool forward) {
        // Members with izlazPrijeFokusa finish the entry while they still have the focus. The exit
        // that the move of focus causes then finds neaktivan_ set.
        if (o.izlazPrijeFokusa) DoExit();
        PrebaciFokus(this, forward);
        key = 0;
    };
    const bool ctrlDel = o.ctrlDelUzOstale ? shift.Contains(ssCtrl) : Only(shift, ssCtrl);
    // Help works without an active entry, so it comes first. The empty branch after it stops the
    // other keys when no entry is active, and the branches below rely on that.
    if (key == VK_F1 && t) {
        key = 0;
        unos::TipkaPomoci(this, t, DataField(), shift);
    } else if (!unosAktivan_) {
    } else if (key == VK_F2 && NoModifier(shift) && OnF2Press) {
        // The handler may choose another code, so the entry counts as changed. The record is first
        // cancelled or restored to its current code and posted, so the handler does not start from
        // half-typed text.
        promijenjen_ = true;
        if (tekucaSifra_.empty()) {
            PonistiUnos(t);
        } else {
            SetText(tekucaSifra_);
            PostIt(t);
        }
        key = 0;
        unos::PozoviF2(this, OnF2Press);
    } else if ((key == VK_LEFT || key == VK_RIGHT) && NoModifier(shift) && Text().empty()) {
        // Left and right leave the edit only when it is empty; with text in it they move the caret
        // as usual.
        leaveTowards(key == VK_RIGHT);
    } else if (o.strelicePregledaju && ((key == VK_UP && NoModifier(shift)) ||
                                        (key == VK_PRIOR && (NoModifier(shift) || Only(shift, ssCtrl))))) {
        NaPrethodni();
        key = 0;
    } else if (o.strelicePregledaju && ((key == VK_DOWN && NoModifier(shift)) ||
                                        (key == VK_NEXT && (NoModifier(shift) || Only(shift, ssCtrl))))) {
        NaSljedeci();
        key = 0;
    } else if (!o.strelicePregledaju && (key == VK_UP || key == VK_DOWN) && NoModifier(shift)) {
        leaveTowards(key == VK_DOWN);
    } else if (key == VK_DELETE && ctrlDel && !tekucaSifra_.empty()) {
        ObrisiSifru();
        key = 0;
    }
    // Handled keys arrive here as 0, so the base class does not act on them again.
    TDBEdit::KeyDown(key, shift);
}

void TDBKodEdit::OdustaniIliZapisi()
{
    TTable* t = Table();
    // Browsing does not confirm a code: text that differs from the current code is cancelled, and
    // only an edit with the code unchanged is posted.
    if (Text() != tekucaSifra_)
        PonistiUnos(t);
    else if (t->State() == dsEdit)
        PostIt(t);
}

void TDBKodEdit::NaPrethodni()
{
    TTable* t = Table();
    if (t->State() != dsInsert) {
        OdustaniIliZapisi();
        if (!t->Bof()) t->Prior();
        tekucaSifra_ = t->State() == dsInsert ? std::string() : Text();
    } else if (tekucaSifra_.empty()) {
        // Going up from a new record without a code gives that record up. If the table has no
        // other record, a new one is appended at once, so the entry still has a record to work on.
        PonistiUnos(t);
        if (t->RecordCount() > 0) {
            tekucaSifra_ = Text();
        } else {
            unos::Tiho([&] { DodajNoviZapis(t); });
            tekucaSifra_.clear();
        }
    }
    SelectAll();
}

void TDBKodEdit::NaSljedeci()
{
    TTable* t = Table();
    if (t->State() != dsInsert) {
        OdustaniIliZapisi();
        // Eof is set only when Next finds no further record, so Down on the last record appends or
        // beeps at once, while reaching the last record does neither. On a record being inserted
        // this method just selects the text.
        if (!t->Eof()) t->Next();
        if (t->Eof()) {
            if (OsobineClana(clan_).krajDodaje)
                unos::Tiho([&] { DodajNoviZapis(t); });
            else
                MessageBeep(MB_ICONQUESTION);
        }
        tekucaSifra_ = t->State() == dsInsert ? std::string() : Text();
    }
    SelectAll();
}

// ---- committing ----

void TDBKodEdit::Iskljuci()
{
    // The flag pairs one DisableControls with one EnableControls, so both methods may be called
    // repeatedly on any path.
    if (iskljuceno_) return;
    Table()->DisableControls();
    iskljuceno_ = true;
}

void TDBKodEdit::Ukljuci()
{
    if (!iskljuceno_) return;
    // Cleared before the controls are enabled, so a call that arrives while they refresh does not
    // enable them twice.
    iskljuceno_ = false;
    Table()->EnableControls();
}

void TDBKodEdit::Odbij()
{
    MessageBeep(MB_ICONQUESTION);
    unos::Tiho([&] { Table()->Cancel(); });
}

// Looks the code up in the key order. Returns 1 when found, with the table on that record, 0 when
// it does not exist, -1 when the search could not be set up, and -2 when the field refused the
// text, for instance letters in a number field.
int TDBKodEdit::TraziKljuc(const std::string& code)
{
    TTable* t = Table();
    if (!PostaviTrazenje(DataSource())) return -1;
    RelateIt(t);
    try {
        Field()->SetText(code);
    } catch (...) {
        Odbij();
        return -2;
    }
    return t->GotoKey() ? 1 : 0;
}

int TDBKodEdit::PotvrdiSifru()
{
    const Osobine& o = OsobineClana(clan_);
    TTable* t = Table();
    if (!t || !Field()) return 0;
    // Read before the controls are disabled and the search begins, since both could come with a
    // change of the table's state.
    const bool wasEditing = Editing(t);
    Iskljuci();
    int result = 1;
    unos::Tiho([&] {
        std::string s = Text();
        if (wasEditing) {
            std::string tidy = s;
            SrediTekst(tidy);
            if (tidy != s) {
                SetText(tidy);
                s = tidy;
            }
        }
        if (DisplayName.empty()) DisplayName = Field()->GetDisplayLabel();
        // Unchanged text needs no search. It is refused only when it is empty and a value is
        // required.
        if (!promijenjen_) {
            result = s.empty() && (o.uvijekTraziVrijednost || Required) ? 0 : 1;
        } else if (s.empty()) {
            // Emptying the edit is taken as giving up: the current code returns and -1 sends the
            // focus backwards.
            SetText(tekucaSifra_);
            result = -1;
        } else {
            result = o.redoslijedKljuca ? PotvrdiKljuc(s) : PotvrdiJedinstveno(s);
        }
    });
    // The controls come back whatever happened (a step above may have done so already).
    Ukljuci();
    // Above zero means accepted, 0 refused, and -1 gone back to the earlier code. This has to be
    // set before ZavrsiPotvrdu, because NapustiPolje restores the old code unless prihvacen_ is
    // true.
    prihvacen_ = result > 0;
    ZavrsiPotvrdu(result);
    return result;
}

int TDBKodEdit::PotvrdiKljuc(const std::string& s)
{
    const Osobine& o = OsobineClana(clan_);
    TTable* t = Table();
    int found = TraziKljuc(s);
    // If the search could not be set up, the text is accepted unchecked; if the field refused it,
    // the user stays in the edit.
    if (found == -1) return 1;
    if (found == -2) return 0;
    if (found == 1) {
        if (o.postojeci == Postojeci::Pozicioniraj) TraziKljuc(s);
        tekucaSifra_ = s;
        Ukljuci();
        if (o.postojeci == Postojeci::Uredi && UrediTablicu(t)) Field()->SetText(tekucaSifra_);
        return 1;
    }
    if (o.nepostojeci == Nepostojeci::Nista) return 1;
    int result = 1;
    // No question is asked while the edit is being left; an unknown code then falls through to the
    // steps that bring back the old state.
    if (o.nepostojeci == Nepostojeci::Kreiraj || (!IzlazUTijeku && PitajNovuSifru(DisplayName, s))) {
        NovaSifraKljuca(s, result);
        return result;
    }
    // The code does not exist and nothing was created.
    if (tekucaSifra_.empty()) {
        PonistiUnos(t);
        return 0;
    }
    // The second offer is to rename the current record. The search by the old code puts the table
    // on that record, and only if it is found does Preimenuj write the new one: with "A1" current
    // and "B2" typed, A1 becomes B2.
    if (!IzlazUTijeku && PitajPromjenuSifre(DisplayName, tekucaSifra_, s)) {
        if (!PostaviTrazenje(DataSource())) return 1;
        RelateIt(t);
        Field()->SetText(tekucaSifra_);
        if (t->GotoKey()) {
            tekucaSifra_ = s;
            Ukljuci();
            Preimenuj(s);
        }
        return 1;
    }
    Ukljuci();
    // The rename was declined or could not be asked about, so the field gets its old code again
    // and the result is -1.
    if (UrediTablicu(t)) Field()->SetText(tekucaSifra_);
    return -1;
}

// A new record for a code that does not exist (TDBKeyField after its
// question, TDBKey at once).
void TDBKodEdit::NovaSifraKljuca(const std::string& s, int& result)
{
    TTable* t = Table();
    const unos::NoviZapis novi = unos::DodajSKodom(t, [&] {
        RelateIt(t);
        Field()->SetText(s);
    });
    if (novi == unos::NoviZapis::Odbijen) {
        result = 0;
        return;
    }
    // A record that was saved gives 1. Otherwise the code is searched again: if it now exists the
    // result is 2, an accepted code without a new record, and if not it is 0.
    result = novi == unos::NoviZapis::Spremljen ? 1 : TraziKljuc(s) == 1 ? 2 : 0;
    if (result != 0) tekucaSifra_ = s;
    Ukljuci();
    if (result != 0) {
        if (clan_ == Kljuc) SetText(tekucaSifra_);
        if (UrediTablicu(t)) Field()->SetText(tekucaSifra_);
    }
    ZabraniPromjene(t);
    // Only a record created here is announced; result 2 found an existing one.
    if (result == 1) unos::JaviNovi(OnNew, t);
}

// The opposite of TraziKljuc in its meaning: finding the code is the failure. On 1 and -2 the
// search has already been rejected with a beep and a cancel; 0 means the code is free.
int TDBKodEdit::TraziJedinstveno(const std::string& code)
{
    TTable* t = Table();
    if (!PostaviTrazenje(DataSource())) return -1;
    // The master part is taken from the two strings made in PripremiKljuc, because the table's own
    // master link is switched off during this search.
    Relate3(t, masterDioIndeksa_, masterDioVeze_);
    try {
        Field()->SetText(code);
    } catch (...) {
        Odbij();
        return -2;
    }
    if (!t->GotoKey()) return 0;
    Odbij();
    return 1;
}

int TDBKodEdit::PotvrdiJedinstveno(const std::string& s)
{
    const Osobine& o = OsobineClana(clan_);
    TTable* t = Table();
    // A record being inserted is appended again when the value is new (a
    // change of order would otherwise post it half made).
    if (o.osvjezavaPrijeTrazenja || t->State() == dsInsert) PonistiUnos(t);
    // The search runs over the whole table in the search order; the record
    // the entry began on is the one changed afterwards.
    TBookmark mark = t->State() == dsInsert || t->IsEmpty() ? nullptr : t->GetBookmark();
    // Puts back the display order first and the master link second, then the record, if its
    // bookmark still holds in that order. The bookmark is freed by the caller, not here.
    auto restore = [&] {
        unos::Tiho([&] {
            t->SetIndexFieldNames(kljucniIndeks_);
            t->SetMasterFields(masterPolja_);
            if (mark && t->BookmarkValid(mark)) t->GotoBookmark(mark);
        });
    };
    int found = -1;
    try {
        // The link goes before the order is changed, since it depends on the fields of the current
        // index.
        t->SetMasterFields("");
        t->SetIndexFieldNames(indeksTrazenja_);
        if (o.osvjezavaPrijeTrazenja) t->Refresh();
        found = TraziJedinstveno(s);
    } catch (...) {
        restore();
        if (mark) t->FreeBookmark(mark);
        // The table must not stay in the search order without its link, so both are restored
        // before the exception goes on.
        throw;
    }
    restore();
    if (mark) t->FreeBookmark(mark);
    if (found == -1) return 1;
    if (found != 0) return 0;

    // Without a current code there is no record to rename, so the value goes into a new one. The
    // returns from this branch pass through ZabraniPromjene, which closes what DozvoliPromjene
    // opened.
    if (tekucaSifra_.empty()) {
        int result = 1;
        DozvoliPromjene(t);
        bool appended = false;
        unos::Tiho([&] { appended = DodajNoviZapis(t); });
        if (!appended) {
            ZabraniPromjene(t);
            return 0;
        }
        RelateIt(t);
        Field()->SetText(s);
        try {
            t->Post();
            // Set only after the post has succeeded. After a failure it is still empty, so the
            // SetText below clears the edit.
            tekucaSifra_ = s;
        } catch (...) {
            ZabraniPromjene(t);
            unos::OdbaciNovi(t);
            result = 0;
            unos::Tiho([&] {
                t->SetMasterFields("");
                t->SetIndexFieldNames(indeksTrazenja_);
                TraziJedinstveno(s);
            });
            // The search above left the table in the search order without its link; the display
            // order and link come back here because restore has already done its work.
            unos::Tiho([&] {
                t->SetIndexFieldNames(kljucniIndeks_);
                t->SetMasterFields(masterPolja_);
            });
        }
        Ukljuci();
        SetText(tekucaSifra_);
        if (result != 0 && UrediTablicu(t)) Field()->SetText(tekucaSifra_);
        ZabraniPromjene(t);
        if (result == 1) unos::JaviNovi(OnNew, t);
        return result;
    }
    // The code is free and a record is current, so that record is renamed, posted, and then opened
    // for editing again with the new code.
    tekucaSifra_ = s;
    Ukljuci();
    Preimenuj(s);
    SetText(tekucaSifra_);
    if (UrediTablicu(t)) Field()->SetText(tekucaSifra_);
    return 1;
}

// The current record takes the new value (OnRename first), posted.
void TDBKodEdit::Preimenuj(const std::string& s)
{
    TTable* t = Table();
    if (UrediTablicu(t) && OnRename) OnRename(*t);
    // Asked a second time because the OnRename handler, which runs while the record still has its
    // old code, may have posted or cancelled the edit.
    if (!UrediTablicu(t)) return;
    Field()->SetText(s);
    t->Post();
}

void TDBKodEdit::ZavrsiPotvrdu(int result)
{
    // While the edit is being left, the focus is already on its way and must not be moved again
    // from here.
    if (IzlazUTijeku) return;
    if (result == 0) {
        // A refused code keeps the user in the edit with the text selected, ready to be typed
        // over. The entry is not closed.
        if (CanFocus()) unos::Tiho([&] { SetFocus(); });
        SelectAll();
        return;
    }
    NapustiPolje();
    const BezFokusaDalje b = OsobineClana(clan_).bezFokusaDalje;
    if (FokusDalje || b == BezFokusaDalje::IpakDalje) {
        // The focus goes forward after an accepted code and backward after result -1.
        PrebaciFokus(this, prihvacen_);
        return;
    }
    if (b == BezFokusaDalje::NoviUlaz) DoEnter();
    SelectAll();
    // Turning FokusDalje off holds for one confirmation only.
    FokusDalje = true;
}

// ---- leaving ----

void TDBKodEdit::DoExit()
{
    // The first argument tells whether an entry is still open. Once NapustiPolje has run,
    // neaktivan_ makes it false, so a second exit does not repeat the check.
    unos::IzlazIzKontrole(
        !neaktivan_ && pripremljen_, prihvacen_, [&] { PotvrdiSifru(); }, [&] { NapustiPolje(); });
}

void TDBKodEdit::NapustiPolje()
{
    TTable* t = Table();
    // Set before anything else, so an exit triggered by the steps below does not find the entry
    // open.
    neaktivan_ = true;
    unos::Tiho([&] {
        // An empty edit gets its code back, or the record is cancelled when there was none. Text
        // that differs and was not accepted is treated the same way, while an accepted code is
        // left as it is.
        if (Text().empty()) {
            if (!tekucaSifra_.empty()) {
                SetText(tekucaSifra_);
                if (UrediTablicu(t)) Field()->SetText(tekucaSifra_);
            } else {
                PonistiUnos(t);
            }
        } else if (!prihvacen_ && (Text() != tekucaSifra_ || t->State() == dsInsert)) {
            if (tekucaSifra_.empty()) {
                SetText("");
                PonistiUnos(t);
            } else if (UrediTablicu(t)) {
                SetText(tekucaSifra_);
                Field()->SetText(tekucaSifra_);
            }
        }
    });
    unosAktivan_ = false;
    unos::PomocNaIzlazu(this);
    TDBEdit::DoExit();
    // Only a change that was also accepted is passed on as such. The first function compares with
    // the code at entry, so typing the same code again can be told from a real change; the second
    // returns the edit and the field to that code.
    unos::JaviIzlaz(
        this,
        OnExitChanged,
        t,
        promijenjen_ && prihvacen_,
        [&] { return Text() != ulaznaSifra_; },
        [&] {
            SetText(ulaznaSifra_);
            Field()->SetText(ulaznaSifra_);
        });
    // Comes last because IzaberiIzgled does nothing while unosAktivan_ is true.
    IzaberiIzgled();
}

// ---- deleting ----

void TDBKodEdit::ObrisiSifru()
{
    TTable* t = Table();
    Iskljuci();
    unos::Tiho([&] {
        if (DisplayName.empty()) DisplayName = Field()->GetDisplayLabel();
        if (tekucaSifra_.empty())
            PonistiUnos(t);
        else if (Text() == tekucaSifra_ && PitajBrisanjeSifre(DisplayName, tekucaSifra_)) {
            // The handler runs before the deletion, while the record and its code can still be
            // read. Deletion needs the text to match the current code and the user to agree;
            // otherwise the text is just set back.
            if (OnDelete) OnDelete(*t);
            t->Delete();
            t->Last();
            // After the deletion the entry takes over the code of the last record, so the steps
            // that follow do not bring the deleted code back.
            tekucaSifra_ = Field()->Text();
        } else {
            SetText(tekucaSifra_);
        }
    });
    while (t->ControlsDisabled()) Ukljuci();
    NapustiPolje();
    PrebaciFokus(this, false);
}

}  // namespace brissa
