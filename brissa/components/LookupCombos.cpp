// The lookup combos: a code written into a field of the edited table (DataSource.
#include "brissa/components/LookupCombos.h"

#include "brissa/components/CodeNotices.h"
#include "brissa/components/DataEntry.h"
#include "brissa/components/FieldHelp.h"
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

// Turns a combo box into the entry of a code that is kept in one table and described in another.
// The lookup table switches between two modes: linked to the edited record by its code, or ordered
// for searching and listing. PripremiKljuc works out both links and orders, and DoEnter then opens
// an entry by noting the current value. Typing or the list changes the text, PotvrdiSifru resolves
// it against the lookup table and writes the code, and NapustiPolje closes the entry and undoes
// what was not accepted. Whoever switches to list mode must switch back, or the lookup row stops
// following the edited record.
bool Editing(TDataSet* t)
{
    return t->State() == dsEdit || t->State() == dsInsert;
}

// Writes a code into the edited field and posts it, when the record can be edited.
void ZapisiIObjavi(TTable* table, TField* field, const std::string& code)
{
    if (!UrediTablicu(table)) return;
    field->SetText(code);
    table->Post();
}

}  // namespace

TDBLookupKod::TDBLookupKod(TComponent* AOwner, Clan clan) : TDBLookupCombo(AOwner), clan_(clan)
{
    SetHeight(21);
}

// Null when there is no source or its dataset is not a TTable; PripremiKljuc then leaves the
// control unprepared and PotvrdiSifru returns 0.
TTable* TDBLookupKod::Tablica() const
{
    return DataSource() ? dynamic_cast<TTable*>(DataSource()->DataSet()) : nullptr;
}

TTable* TDBLookupKod::Popis() const
{
    return LookupSource() ? dynamic_cast<TTable*>(LookupSource()->DataSet()) : nullptr;
}

// Reads the row the lookup table stands on, so the result depends on the current mode and
// position. The lookup table must exist; a missing code field gives an empty string.
std::string TDBLookupKod::KodReda() const
{
    TField* f = Popis()->FindField(LookupField());
    return f ? f->Text() : std::string();
}

void TDBLookupKod::Loaded()
{
    Tag = 0;
    pripremljen_ = false;
    unosAktivan_ = false;
    promijenjen_ = false;
    prihvacen_ = false;
    neaktivan_ = true;
    // This may leave pripremljen_ false when a source or field name is not set yet; DoEnter tries
    // again.
    PripremiKljuc();
}

// The iskljuceno_ flag makes the pair count once however often either is called. The commit paths
// turn the controls on early at different points, and the final Ukljuci must not upset the disable
// counts of the two tables.
void TDBLookupKod::Iskljuci()
{
    if (iskljuceno_) return;
    iskljuceno_ = true;
    Tablica()->DisableControls();
    Popis()->DisableControls();
}

void TDBLookupKod::Ukljuci()
{
    if (!iskljuceno_) return;
    iskljuceno_ = false;
    Popis()->EnableControls();
    Tablica()->EnableControls();
}

// ---- preparing and the two modes ----

void TDBLookupKod::PripremiKljuc()
{
    TTable* t = Tablica();
    TTable* l = Popis();
    if (!pripremljen_) {
        // Nothing is changed until both tables and both field names are known, so a later call
        // starts from the untouched settings.
        if (!t || !l || DataField().empty() || LookupField().empty()) return;
        SetDataField(UpperCase(DataField()));
        SetLookupField(UpperCase(LookupField()));
        SetLookupDisplay(UpperCase(LookupDisplay()));
        const std::string field = DataField(), code = LookupField();
        // The first field of the display list is the one searched: "NAZIV;MJESTO" gives NAZIV. If
        // it is the code field itself, the combo counts as having no display field and the text is
        // the code.
        prikazPolje_ = LookupDisplay().substr(0, LookupDisplay().find(';'));
        if (prikazPolje_ == code) prikazPolje_.clear();
        poljeTrazenja_ = prikazPolje_.empty() ? code : prikazPolje_;
        unos::Redoslijed order = unos::TekuciRedoslijed(l, code);
        const std::string index = order.tekst;
        std::string link;
        if (l->MasterSource())
            link = UpperCase(l->MasterFields());
        else
            l->SetMasterSource(DataSource());
        // A lookup table with its own master gets the same link and order for both modes, so
        // PrebaciNaPopis finds nothing to switch and stays in code mode.
        if (l->MasterSource() != DataSource()) {
            vezaSifre_ = vezaPopisa_ = unos::Do100(link);
            indeksSifre_ = indeksPopisa_ = unos::Do100(index);
        } else {
            // In code mode the edited field closes the link, so the lookup table shows the row of
            // the current code; list mode leaves that field out and shows all candidates. With
            // link and field both KUPAC, rest is empty, the code link is KUPAC and the list link
            // is empty.
            std::string rest = link == field ? std::string() : unos::BezPolja(link, field);
            vezaSifre_ = unos::Do100(rest.empty() ? field : rest + ";" + field);
            vezaPopisa_ = unos::Do100(rest);
            const bool imaPrikaz = !prikazPolje_.empty();
            // The orders follow the links. With index SIFRA, code SIFRA and display NAZIV, the
            // code order is SIFRA and the list order NAZIV.
            if (index == code || (imaPrikaz && index == prikazPolje_)) {
                indeksSifre_ = code;
                indeksPopisa_ = imaPrikaz ? prikazPolje_ : code;
            } else {
                // A compound order keeps its leading part in both modes: when GRUPA remains of the
                // index, the orders become "GRUPA;SIFRA" and "GRUPA;NAZIV".
                rest = unos::BezPolja(index, code);
                if (imaPrikaz) rest = unos::BezPolja(rest, prikazPolje_);
                indeksSifre_ = unos::Do100(rest.empty() ? code : rest + ";" + code);
                indeksPopisa_ =
                    imaPrikaz ? unos::Do100(rest.empty() ? prikazPolje_ : rest + ";" + prikazPolje_) : indeksSifre_;
            }
        }
        pripremljen_ = true;
    }
    // Runs on every entry, not just the first, because the order or link of the lookup table may
    // have been changed since. The link comes off first, as master fields are matched with the
    // fields of the current index.
    if (!SameText(l->IndexFieldNames(), indeksSifre_) || !SameText(l->MasterFields(), vezaSifre_)) {
        l->SetMasterFields("");
        l->SetIndexFieldNames(indeksSifre_);
        l->SetMasterFields(vezaSifre_);
    }
}

// Brings the lookup table to the search order with the code left out of the link. When both modes
// are equal, nacinPopisa_ stays false and PrebaciNaSifru has nothing to undo.
void TDBLookupKod::PrebaciNaPopis()
{
    if (nacinPopisa_ || (vezaSifre_ == vezaPopisa_ && indeksSifre_ == indeksPopisa_)) return;
    TTable* l = Popis();
    l->DisableControls();
    try {
        l->SetMasterFields("");
        if (indeksSifre_ != indeksPopisa_) l->SetIndexFieldNames(indeksPopisa_);
        l->SetMasterFields(vezaPopisa_);
        l->Refresh();
    } catch (...) {
        l->EnableControls();
        throw;
    }
    l->EnableControls();
    // Set after the switch has succeeded, so an exception leaves the flag at the old mode and the
    // next call tries again.
    nacinPopisa_ = true;
    LookupSource()->Tag = unos::TagPopisa;
}

// Goes back to the link by code, after which the lookup table stands on the row of the code in the
// edited record, not on the row last searched. Anything needed from a found row must be read
// before this call.
void TDBLookupKod::PrebaciNaSifru()
{
    if (!nacinPopisa_) return;
    TTable* l = Popis();
    l->DisableControls();
    try {
        l->SetMasterFields("");
        if (indeksSifre_ != indeksPopisa_) l->SetIndexFieldNames(indeksSifre_);
        l->SetMasterFields(vezaSifre_);
        l->Refresh();
    } catch (...) {
        l->EnableControls();
        throw;
    }
    l->EnableControls();
    nacinPopisa_ = false;
    LookupSource()->Tag = 0;
}

// ---- the list ----

void TDBLookupKod::DropDown()
{
    if (popisOtvoren_) return;
    TTable* l = Popis();
    // Kept before the mode switch, since the refreshed lookup table can change the text shown.
    const std::string typed = Text();
    SakrijPomocPrivremeno();
    unos::Tiho([&] {
        PrebaciNaPopis();
        if (!nacinPopisa_) return;
        l->DisableControls();
        unos::Tiho([&] {
            if (!PostaviTrazenje(LookupSource())) return;
            auto setKey = [&] {
                Relate(l, vezaPopisa_);
                l->FieldByName(poljeTrazenja_)->SetText(typed);
            };
            setKey();
            if (!l->GotoKey()) {
                // SetKey empties the search buffer, so the link fields and the text are filled in
                // again before the nearest row is sought.
                l->SetKey();
                setKey();
                l->GotoNearest();
            }
        });
        l->EnableControls();
        // The row reached stands highlighted and its text shows.
        if (TField* key = l->FindField(LookupField()); key && !l->IsEmpty()) {
            const int index = List().IndexOfKey(key->Value());
            if (index >= 0) SetItemIndex(index);
        }
    });
    // Opening the list counts as a change, so the next commit searches for the text even if it is
    // the same as before.
    promijenjen_ = true;
    popisOtvoren_ = true;
    TDBLookupCombo::DropDown();
}

void TDBLookupKod::CloseUp()
{
    if (!popisOtvoren_) return;
    VratiPomoc();
    unos::Tiho([&] { PrebaciNaSifru(); });
    popisOtvoren_ = false;
    TDBLookupCombo::CloseUp();
}

void TDBLookupKod::SelectItem(int index)
{
    // A row picked from the list shows its text; Enter or leaving takes it.
    if (index < 0 || index >= List().Count()) return;
    // Copied before CloseUp, which reorders and refreshes the lookup table, so the index may then
    // mean another row.
    const std::string text = List().Text(index);
    CloseUp();
    Otipkaj(text);
    promijenjen_ = true;
}

// Shows the text as typed by the user (so that the next key goes on from it).
void TDBLookupKod::Otipkaj(const std::string& text)
{
    SetText("");
    for (char32_t c : Utf8ToUtf32(text)) TDBLookupCombo::DefaultChar(c);
    // Whatever the base made of the single characters, the box must end up with exactly this text.
    if (Text() != text) SetText(text);
}

// ---- show and hide ----

void TDBLookupKod::ObradiPrikaz()
{
    if (SkrivanjeUTijeku) {
        // A control being hidden closes its entry without a commit; an unaccepted text goes back
        // to the current value.
        if (!neaktivan_ && pripremljen_) NapustiPolje();
        return;
    }
    if (unos::ProvjeriIzvor(this, DataSource(), "DataSource") && OnChange) OnChange(this);
    if (!DataSource() || !DataSource()->DataSet()) return;
    if (unos::ProvjeriIzvor(this, LookupSource(), "LookupSource") && OnChange) OnChange(this);
}

// ---- entering ----

void TDBLookupKod::DoEnter()
{
    FokusDalje = true;
    neaktivan_ = false;
    promijenjen_ = false;
    prihvacen_ = false;
    try {
        PripremiKljuc();
        if (!pripremljen_) unos::NijeDefinirana(this);
    } catch (...) {
        // With preparation failed, unosAktivan_ is still off: KeyPress swallows letters and Enter
        // commits nothing.
        return;
    }
    TTable* t = Tablica();
    TTable* l = Popis();
    if (clan_ != KljucnoPolje) {
        ZapisiMasterITablicu(t);
        unos::Tiho([&] {
            if (!l->IsEmpty()) {
                tekucaSifra_ = Text();
                tekuciKod_ = KodReda();
                PostIt(l);
            } else {
                // Without a display field, Trazenje accepts codes the lookup table does not hold,
                // so the current code comes from the edited field when no row matches.
                if (clan_ == Trazenje && prikazPolje_.empty()) {
                    tekucaSifra_ = Text();
                    tekuciKod_ = Field() ? Field()->Text() : std::string();
                } else {
                    tekucaSifra_.clear();
                    tekuciKod_.clear();
                }
                // A text with no lookup row behind it counts as changed, which makes the commit
                // resolve it instead of passing it through.
                promijenjen_ = !Text().empty();
            }
        });
        if (clan_ == Polje) unos::Tiho([&] { PostIt(t); });
    } else {
        unos::Tiho([&] {
            if (!l->IsEmpty()) PostIt(l);
            tekucaSifra_ = Text();
            tekuciKod_ = l->IsEmpty() ? std::string() : KodReda();
            PostIt(t);
        });
    }
    unosAktivan_ = true;
    // The values at entry are kept apart from the current ones, which the commit overwrites;
    // NapustiPolje can then still put them back.
    ulaznaSifra_ = tekucaSifra_;
    ulazniKod_ = tekuciKod_;
    TDBLookupCombo::DoEnter();
    unos::PomocNaUlazu(this, t, DataField());
}

// ---- typing and keys ----

void TDBLookupKod::KeyPress(TChar& key)
{
    if (key == U'\r' && unosAktivan_) {
        key = 0;
        // The commit hangs on the Enter character, not on the key press, so DefaultKeyDown can
        // first take over the row of an open list.
        PotvrdiSifru();
    } else if (key >= 32 && key != 127) {
        if (!unosAktivan_) {
            key = 0;
        } else {
            if (popisOtvoren_) {
                // The list closes and the letter goes on from the text shown.
                const std::string shown = Text();
                CloseUp();
                Otipkaj(shown);
            }
            if (Capitalize) key = unos::VelikoSlovo(key);
        }
    }
    TDBLookupCombo::KeyPress(key);
}

void TDBLookupKod::Change()
{
    TDBLookupCombo::Change();
    if (unosAktivan_) promijenjen_ = true;
}

void TDBLookupKod::KeyDown(WORD& key, TShiftState shift)
{
    TTable* t = Tablica();
    if (key == VK_F1 && t) {
        key = 0;
        unos::TipkaPomoci(this, t, DataField(), shift);
    } else if (key == VK_F2 && NoModifier(shift)) {
        if (popisOtvoren_) CloseUp();
        if (unosAktivan_ && OnF2Press) {
            // The handler may choose another value, so the next commit must search again. The
            // current code is put back and pending edits are settled before it runs, and the
            // lookup table is refreshed after it.
            promijenjen_ = true;
            unos::Tiho([&] {
                SetValue(tekuciKod_);
                PostIt(t);
                PonistiUnos(Popis());
            });
            key = 0;
            unos::PozoviF2(this, OnF2Press);
            unos::Tiho([&] { Popis()->Refresh(); });
        }
    } else if (unosAktivan_ && (key == VK_LEFT || key == VK_RIGHT) && NoModifier(shift) && Text().empty()) {
        PrebaciFokus(this, key == VK_RIGHT);
        key = 0;
    } else if (unosAktivan_ && key == VK_DELETE && Only(shift, ssCtrl) && (clan_ == Polje || clan_ == KljucnoPolje) &&
               !tekucaSifra_.empty()) {
        ObrisiSifru();
        key = 0;
    }
    TDBLookupCombo::KeyDown(key, shift);
}

void TDBLookupKod::DefaultKeyDown(WORD key, TShiftState shift)
{
    if (key == VK_RETURN && unosAktivan_) {
        // The Enter character commits; an open list first shows the row it stands on.
        if (DroppedDown()) {
            const int index = ListIndex();
            const std::string text = index >= 0 ? List().Text(index) : Text();
            CloseUp();
            Otipkaj(text);
        }
        return;
    }
    TDBLookupCombo::DefaultKeyDown(key, shift);
}

// ---- committing ----

int TDBLookupKod::TraziUPopisu(const std::string& text)
{
    TTable* l = Popis();
    PrebaciNaPopis();
    l->Refresh();
    if (!PostaviTrazenje(LookupSource())) return -1;
    Relate(l, vezaPopisa_);
    try {
        l->FieldByName(poljeTrazenja_)->SetText(text);
    } catch (...) {
        MessageBeep(MB_ICONQUESTION);
        unos::Tiho([&] { l->Cancel(); });
        return -2;
    }
    return l->GotoKey() ? 1 : 0;
}

// Returns 1 for accepted, 2 for accepted after a failed creation when the value was found after
// all, 0 for refused and -1 when a blanked key got its old text back. Positive results set
// prihvacen_, which NapustiPolje uses to decide what to undo.
int TDBLookupKod::PotvrdiSifru()
{
    TTable* t = Tablica();
    TTable* l = Popis();
    if (!t || !l || !Field()) return 0;
    const bool wasEditing = Editing(t);
    // Both are noted now because the steps below change them: the table may leave insert state,
    // and PotvrdiUPopisu replaces tekuciKod_ while PotvrdiKljuc still needs the old code.
    umetanjeNaPocetku_ = t->State() == dsInsert;
    kodPrijePotvrde_ = tekuciKod_;
    Iskljuci();
    if (popisOtvoren_) CloseUp();
    int result = 1;
    unos::Tiho([&] {
        if (prikazPolje_.empty() && UrediTablicu(t)) {
            // Here the text is the code itself, so it goes through the field and back, and the
            // search uses the form the field gives it.
            Field()->SetText(Text());
            SetText(Field()->Text());
        }
        std::string s = Text();
        if (wasEditing) {
            std::string tidy = s;
            SrediTekst(tidy);
            if (tidy != s) {
                SetText(tidy);
                s = tidy;
            }
        }
        if (DisplayName.empty()) DisplayName = l->FieldByName(poljeTrazenja_)->GetDisplayLabel();
        // An untouched text needs no search; it is refused only when it is empty and Required is
        // set.
        if (!promijenjen_) {
            result = s.empty() && Required ? 0 : 1;
            return;
        }
        if (s.empty()) {
            // A key cannot be blanked: the old text returns and the pending edits of both tables
            // are undone.
            if (clan_ == KljucnoPolje) {
                SetText(tekucaSifra_);
                PonistiUnos(t);
                PonistiUnos(l);
                tekucaSifra_.clear();
                tekuciKod_.clear();
                result = -1;
                return;
            }
            PonistiUnos(l);
            tekucaSifra_.clear();
            tekuciKod_.clear();
            // Disabled controls also suspend the master/detail link, so they come on before the
            // code is written and the lookup table can follow it.
            Ukljuci();
            ZapisiIObjavi(t, Field(), "");
            SetText("");
            result = Required ? 0 : 1;
            return;
        }
        result = PotvrdiUPopisu(s);
        if (clan_ == KljucnoPolje) PotvrdiKljuc(s, result);
    });
    prihvacen_ = result > 0;
    ZavrsiPotvrdu(result);
    Ukljuci();
    return result;
}

// Writes the current code into the edited field and posts it (TDBLookupKeyField:
// with the permission to store a record the edited table was inserting).
void TDBLookupKod::ZapisiKod(bool allowInsert)
{
    TTable* t = Tablica();
    const bool bracket = allowInsert && clan_ == KljucnoPolje && umetanjeNaPocetku_;
    if (bracket) DozvoliPromjene(t);
    try {
        ZapisiIObjavi(t, Field(), tekuciKod_);
    } catch (...) {
        // The permission must be withdrawn when the write throws as well, or the table would stay
        // open to changes.
        if (bracket) ZabraniPromjene(t);
        throw;
    }
    if (bracket) ZabraniPromjene(t);
}

int TDBLookupKod::PotvrdiUPopisu(const std::string& s)
{
    TTable* t = Tablica();
    TTable* l = Popis();
    const int found = TraziUPopisu(s);
    if (found == -1) return 1;
    if (found == -2) return 0;
    if (found == 1) {
        // Text and code are taken while the lookup table still stands on the found row, because
        // PrebaciNaSifru moves it back to the row of the old code.
        tekucaSifra_ = s;
        TField* code = l->FieldByName(LookupField());
        tekuciKod_ = prikazPolje_.empty() && clan_ != KljucnoPolje ? code->AsString() : code->Text();
        PrebaciNaSifru();
        Ukljuci();
        ZapisiKod(true);
        return 1;
    }
    if (clan_ == SamoPostojeci || clan_ == Trazenje) {
        if (clan_ == Trazenje && prikazPolje_.empty()) {
            tekucaSifra_ = s;
            tekuciKod_ = Field()->Text();
            PrebaciNaSifru();
            Ukljuci();
            ZapisiKod(false);
            return 1;
        }
        JaviNemaSifre(DisplayName, s);
        if (tekucaSifra_.empty()) {
            PrebaciNaSifru();
        } else {
            LookupSource()->Tag = unos::TagPopisa;
            PrebaciNaSifru();
            Ukljuci();
            // Without a display field PotvrdiSifru has already put the typed text into the field,
            // so the old code is written over it.
            unos::Tiho([&] { ZapisiIObjavi(t, Field(), tekuciKod_); });
            LookupSource()->Tag = 0;
        }
        return 0;
    }
    // No question is asked while the control is being left; a missing value is then refused and
    // the old code put back below.
    if (!IzlazUTijeku && PitajNovuSifru(DisplayName, s)) return NovaSifraPopisa(s);
    if (tekucaSifra_.empty()) {
        PrebaciNaSifru();
        return 0;
    }
    if (!IzlazUTijeku && PitajPromjenuSifre(DisplayName, tekucaSifra_, s)) {
        // The failed search left the lookup table away from the old row, so it is found again by
        // the old value before being edited. OnRename runs before the new text goes in and still
        // sees the old one.
        if (TraziUPopisu(tekucaSifra_) == 1 && UrediTablicu(l)) {
            tekucaSifra_ = s;
            if (OnRename && Editing(l)) OnRename(*l);
            l->FieldByName(poljeTrazenja_)->SetText(s);
            l->Post();
            // Read again after Post, since without a display field the renamed text is the code
            // itself.
            tekuciKod_ = KodReda();
            PrebaciNaSifru();
            Ukljuci();
            ZapisiKod(true);
        }
        return 1;
    }
    PrebaciNaSifru();
    Ukljuci();
    if (UrediTablicu(t)) Field()->SetText(tekuciKod_);
    return 0;
}

// A new row of the lookup table for a value it does not hold.
int TDBLookupKod::NovaSifraPopisa(const std::string& s)
{
    TTable* l = Popis();
    int result = 1;
    DozvoliPromjene(l);
    bool appended = false;
    unos::Tiho([&] { appended = DodajNoviZapis(l); });
    if (!appended) {
        // Refused: nothing is written, no new row, no event.
        ZabraniPromjene(l);
        PrebaciNaSifru();
        return 0;
    }
    Relate(l, vezaPopisa_);
    l->FieldByName(poljeTrazenja_)->SetText(s);
    try {
        l->Post();
    } catch (...) {
        unos::OdbaciNovi(l);
        result = 0;
        // The row may exist after all, for instance added meanwhile by another user. It is then
        // used like a found one with result 2, and OnNew is not raised.
        if (TraziUPopisu(s) == 1) result = 2;
    }
    if (result > 0) {
        tekucaSifra_ = s;
        tekuciKod_ = KodReda();
    }
    PrebaciNaSifru();
    Ukljuci();
    if (result > 0) ZapisiKod(true);
    ZabraniPromjene(l);
    if (result == 1) unos::JaviNovi(OnNew, l);
    return result;
}

// TDBLookupKeyField: the code resolved in the lookup table is searched in
// the edited table; a missing record is created, or the current one's key changed.
void TDBLookupKod::PotvrdiKljuc(const std::string& s, int& result)
{
    TTable* t = Tablica();
    TTable* l = Popis();
    const std::string c = prikazPolje_.empty() ? s : KodReda();
    auto search = [&](const std::string& code) -> int {
        if (!PostaviTrazenje(DataSource())) return -1;
        RelateIt(t);
        try {
            Field()->SetText(code);
        } catch (...) {
            MessageBeep(MB_ICONQUESTION);
            unos::PonistiSMasterom(t);
            unos::Tiho([&] { l->Cancel(); });
            return -2;
        }
        // The buffer holds the master fields from RelateIt and the code, so the code is sought
        // among the records of the current master.
        return t->GotoKey() ? 1 : 0;
    };
    const int found = search(c);
    if (found == -1) return;
    if (found == -2) {
        result = 0;
        return;
    }
    Ukljuci();
    if (found == 1) {
        tekuciKod_ = c;
        if (UrediTablicu(t)) Field()->SetText(tekuciKod_);
        return;
    }
    if (kodPrijePotvrde_.empty()) {
        // A new record.
        const unos::NoviZapis novi = unos::DodajSKodom(t, [&] {
            RelateIt(t);
            Field()->SetText(c);
        });
        if (novi == unos::NoviZapis::Odbijen) {
            result = 0;
            return;
        }
        // A saved record gives 1. After a failed save the code is searched once more: found gives
        // 2, otherwise the commit is refused with 0.
        result = novi == unos::NoviZapis::Spremljen ? 1 : search(c) == 1 ? 2 : 0;
        if (result > 0) tekuciKod_ = c;
        PrebaciNaSifru();
        if (result > 0) ZapisiIObjavi(t, Field(), tekuciKod_);
        ZabraniPromjene(t);
        if (result == 1) unos::JaviNovi(OnNew, t);
        return;
    }
    // The key of the current record changes.
    if (search(kodPrijePotvrde_) == 1) {
        tekucaSifra_ = s;
        PrebaciNaSifru();
        if (OnRename && UrediTablicu(t)) OnRename(*t);
        tekuciKod_ = c;
        ZapisiIObjavi(t, Field(), tekuciKod_);
    }
}

void TDBLookupKod::ZavrsiPotvrdu(int result)
{
    if (IzlazUTijeku) return;
    // After a refusal the entry stays open with its text, so the user can correct it in place.
    if (result == 0) {
        Ukljuci();
        if (CanFocus()) unos::Tiho([&] { SetFocus(); });
        return;
    }
    NapustiPolje();
    // A handler run by NapustiPolje may clear FokusDalje to keep the focus here; a fresh entry
    // then starts. Otherwise the focus moves, forward when accepted and backward when not.
    if (FokusDalje) {
        PrebaciFokus(this, prihvacen_);
        return;
    }
    DoEnter();
    FokusDalje = true;
}

// ---- leaving ----

void TDBLookupKod::DoExit()
{
    unos::IzlazIzKontrole(
        !neaktivan_ && pripremljen_, prihvacen_, [&] { PotvrdiSifru(); }, [&] { NapustiPolje(); });
}

void TDBLookupKod::NapustiPolje()
{
    TTable* t = Tablica();
    TTable* l = Popis();
    Iskljuci();
    // Set first, because moving the focus later calls DoExit, whose condition must then be false
    // so the value is not committed twice.
    neaktivan_ = true;
    unos::Tiho([&] {
        if (popisOtvoren_) CloseUp();
        if (Text().empty()) {
            // Leaving an emptied box brings back the current value if there was one; otherwise the
            // pending rows are dropped.
            if (!tekucaSifra_.empty()) {
                SetValue(tekuciKod_);
                if (UrediTablicu(t)) Field()->SetText(tekuciKod_);
            } else {
                PonistiUnos(l);
                if (clan_ == KljucnoPolje) PonistiUnos(t);
            }
        }
        PrebaciNaSifru();
        // Undoes an entry that was not accepted. An unchanged key drops just the records being
        // inserted, an entry that began without a value drops its edits, and in the remaining
        // cases the current code goes back into the field.
        if (!prihvacen_ && (Text() != tekucaSifra_ || t->State() == dsInsert)) {
            if (clan_ == KljucnoPolje && Text() == tekucaSifra_) {
                if (t->State() == dsInsert) PonistiUnos(t);
                if (l->State() == dsInsert) PonistiUnos(l);
            } else if (tekucaSifra_.empty()) {
                if (clan_ == KljucnoPolje) {
                    PonistiUnos(t);
                    PonistiUnos(l);
                } else {
                    SetValue("");
                    PonistiUnos(l);
                    if (UrediTablicu(t)) Field()->SetText(tekuciKod_);
                }
            } else if (UrediTablicu(t)) {
                SetValue(tekuciKod_);
                Field()->SetText(tekuciKod_);
            }
        }
        // Brings the lookup table back in step when its row does not carry the code in the field.
        // Trazenje is left out, since its field may hold a code with no row.
        if (clan_ != Trazenje && !l->IsEmpty() && KodReda() != Field()->Text()) {
            TraziUPopisu(Text());
            PrebaciNaSifru();
        }
    });
    unosAktivan_ = false;
    unos::PomocNaIzlazu(this);
    TComboBox::DoExit();  // OnExit; the typed text was handled above
    Ukljuci();
    DataSource()->Tag = 0;
    if (clan_ != KljucnoPolje) LookupSource()->Tag = 0;
    unos::JaviIzlaz(
        this,
        OnExitChanged,
        t,
        promijenjen_ && prihvacen_,
        [&] { return Text() != ulaznaSifra_; },
        [&] {
            // Returns the text value, code and field to their state at entry.
            tekucaSifra_ = ulaznaSifra_;
            tekuciKod_ = ulazniKod_;
            Field()->SetText(ulazniKod_);
        });
}

// ---- deleting ----

void TDBLookupKod::ObrisiSifru()
{
    TTable* t = Tablica();
    TTable* l = Popis();
    Iskljuci();
    // Polje deletes in the lookup table, after a question and while the box still shows the
    // current value; the focus stays here. KljucnoPolje deletes the edited record itself and moves
    // on.
    if (clan_ == Polje) {
        unos::Tiho([&] {
            if (DisplayName.empty()) DisplayName = l->FieldByName(poljeTrazenja_)->GetDisplayLabel();
            if (tekucaSifra_.empty()) {
                PonistiUnos(l);
            } else if (Text() == tekucaSifra_ && PitajBrisanjeSifre(DisplayName, tekucaSifra_)) {
                if (OnDelete) {
                    // OnDelete gets the lookup table in code mode, standing on the row of the
                    // current code.
                    PrebaciNaSifru();
                    OnDelete(*l);
                }
                PrebaciNaPopis();
                unos::OdbaciNovi(l);
                PrebaciNaSifru();
                tekucaSifra_.clear();
                tekuciKod_.clear();
            }
        });
        Ukljuci();
        if (CanFocus()) unos::Tiho([&] { SetFocus(); });
        return;
    }
    unos::Tiho([&] {
        if (DisplayName.empty()) DisplayName = Field()->GetDisplayLabel();
        if (t->State() != dsInsert) {
            if (OnDelete) OnDelete(*t);
            t->Delete();
            t->Last();
            // Both values are taken from the record now shown. With the deleted ones left in
            // place, NapustiPolje would see a difference from the text and write the deleted code
            // into that last record.
            tekuciKod_ = Field()->Text();
            tekucaSifra_ = l->IsEmpty() ? std::string() : l->FieldByName(poljeTrazenja_)->Text();
        } else {
            t->Cancel();
        }
    });
    Ukljuci();
    NapustiPolje();
    PrebaciFokus(this, false);
}

}  // namespace brissa
