// The browse grid of the point-of-sale forms.
#include "brissa/components/MyDBGrid.h"

#include "brissa/components/FocusMovement.h"
#include "brissa/components/ModifierKeys.h"
#include "brissa/components/MyTable.h"
#include "brissa/components/MyTableX.h"
#include "brissa/components/Pitanje.h"
#include "brissa/components/TextUtilities.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"
#include "platform/win/VirtualKeys.h"
#include "platform/win/WinWindows.h"

namespace brissa {

namespace {

// Counts only the fields before the last one, so with the code field an index may have 11 fields.
constexpr std::size_t NajviseKljucnih = 10;
constexpr TColor clInactiveCaption = clSystemColor | 3, clInactiveCaptionText = clSystemColor | 19;

std::string Cut32(const std::string& s)
{
    return s.substr(0, 32);
}

}  // namespace

TMyDBGrid::TMyDBGrid(TComponent* AOwner) : TDBGrid(AOwner)
{
    Options = dgEditing | dgTitles | dgIndicator | dgColLines | dgRowLines | dgRowSelect | dgConfirmDelete;
    TabStop = true;
    // DrawCell hangs on the grid's own event, so a handler assigned here by a form would replace
    // it and rows would lose the inactive colours.
    OnDrawColumnCell = [this](TObject*, const TRect& r, int c, TColumn* col, TGridDrawState st) {
        DrawCell(r, c, col, st);
    };
}

// The colours must be on the canvas before DefaultDrawColumnCell paints with them. PoljeAktivan is
// null when the table has no text field "Active", and such rows keep their normal look; an empty
// value differs from "D" and counts as inactive.
void TMyDBGrid::DrawCell(const TRect& rect, int column, TColumn* col, TGridDrawState state)
{
    auto* t = DataSource() ? dynamic_cast<TMyTable*>(DataSource()->DataSet()) : nullptr;
    if (t && t->PoljeAktivan && Canvas() && t->PoljeAktivan->AsString() != "D") {
        if (state & gdSelected) Canvas()->Brush.Color = clInactiveCaption;
        Canvas()->Font.Color = clInactiveCaptionText;
    }
    DefaultDrawColumnCell(rect, column, col, state);
}

TTable* TMyDBGrid::Table() const
{
    return DataSource() ? dynamic_cast<TTable*>(DataSource()->DataSet()) : nullptr;
}

// Splits the index at its semicolons: "BROJ;STAVKA;SIFRA" gives KljucnaPolja BROJ and STAVKA,
// PrefiksIndeksa "BROJ;STAVKA;" and the code field SIFRA. Returns false when there is no table,
// too many fields or no such last field.
bool TMyDBGrid::PripremiRedoslijed()
{
    TTable* t = Table();
    if (!t) return false;
    PretragaTekst.clear();
    PrefiksIndeksa.clear();
    KljucnaPolja.clear();
    std::string text = Cut32(UpperCase(t->IndexFieldNames()));
    // Kept because every change of index takes the master link off and must put the same one back.
    GlavnaPolja = t->MasterFields();
    for (std::size_t semi; (semi = text.find(';')) != std::string::npos;) {
        if (KljucnaPolja.size() == NajviseKljucnih) {
            Poruka(Name() + ":\r\nIndeks ima previše polja (najviše 11).");
            RedoslijedPripremljen = false;
            return false;
        }
        std::string part = Cut32(text.substr(0, semi));
        KljucnaPolja.push_back(part);
        PrefiksIndeksa += part + ";";
        text.erase(0, semi + 1);
    }
    if (!t->FindField(text)) text.clear();
    // PoljeSifre stays the code field from here on, while PoljeRedoslijeda follows the order in
    // use; the two differ only while the F2 order is on.
    PoljeSifre = PoljeRedoslijeda = text;
    NaslovStupca = RealTitle(text);
    RedoslijedPripremljen = !text.empty();
    return RedoslijedPripremljen;
}

// The analysis is repeated until it succeeds and then never again, so a later change of the
// table's index is not read in; DoEnter sets the analysed order back instead.
bool TMyDBGrid::Pripremljen()
{
    return RedoslijedPripremljen || PripremiRedoslijed();
}

// Taken from the field's label and not from the column, whose caption may be showing the search
// text at that moment.
std::string TMyDBGrid::RealTitle(const std::string& field) const
{
    TTable* t = Table();
    TField* f = t ? t->FindField(field) : nullptr;
    return f ? f->GetDisplayLabel() : std::string();
}

// The comparison ignores case because the analysed field names are in upper case and the columns'
// names need not be.
void TMyDBGrid::SetTitle(const std::string& field, const std::string& title)
{
    for (int i = 0; i < Columns().Count(); ++i)
        if (SameText(Columns()[i]->FieldName, field)) Columns()[i]->Title.SetCaption(title);
    Invalidate();
}

// Cuts the current value to as many characters as were typed, in upper case like the search text.
// With "KA" typed, a record "Kava" gives "KA", so equality means that the record matches.
std::string TMyDBGrid::CurrentPrefix() const
{
    TTable* t = Table();
    TField* f = t ? t->FindField(PoljeRedoslijeda) : nullptr;
    if (!f) return {};
    return Copy(AnsiUpperCase(f->AsString()), 1, static_cast<int>(CharCount(PretragaTekst)));
}

// Reorders the table by the leading fields plus the given field and returns to the noted values if
// the cursor moved. The values are read before the index changes, since afterwards the current
// record may be another one.
void TMyDBGrid::ChangeOrder(const std::string& field)
{
    TTable* t = Table();
    if (!t) return;
    TField* newField = t->FindField(field);
    std::string noted = newField ? newField->AsString() : std::string();
    std::vector<std::string> leading;
    for (const std::string& k : KljucnaPolja) leading.push_back(t->FieldByName(k)->AsString());
    t->DisableControls();
    try {
        t->SetMasterFields("");
        t->SetIndexFieldNames(PrefiksIndeksa + field);
        t->SetMasterFields(GlavnaPolja);
        if (newField && newField->AsString() != noted) {
            t->SetKey();
            for (std::size_t i = 0; i < KljucnaPolja.size(); ++i)
                t->FieldByName(KljucnaPolja[i])->SetAsString(leading[i]);
            newField->SetAsString(noted);
            t->GotoKey();
        }
    } catch (...) {
        // A table left in the key-search state could not be browsed, and each DisableControls
        // needs its EnableControls on this path too.
        if (t->State() == dsSetKey) t->Cancel();
        t->EnableControls();
        throw;
    }
    t->EnableControls();
}

// Switches between the code order and the name order. The old column gets its real title back
// before PoljeRedoslijeda changes, because afterwards nothing would tell which column showed the
// search text.
void TMyDBGrid::PromijeniRedoslijed()
{
    if (!Pripremljen()) return;
    TTable* t = Table();
    if (PoljeRedoslijeda != PoljeSifre) {
        SetTitle(PoljeRedoslijeda, NaslovStupca);
        ChangeOrder(PoljeSifre);
        PoljeRedoslijeda = PoljeSifre;
    } else {
        std::string target;
        for (const char* name : {"Naziv", "Opis"}) {
            TField* f = t->FindField(name);
            // A calculated field is not stored in the table, so no index can order by it; "Opis"
            // is tried only when "Naziv" does not qualify.
            if (f && f->Visible && f->FieldKind() != fkCalculated) {
                target = UpperCase(name);
                break;
            }
        }
        if (target.empty()) {
            MessageBeep(0);
            return;
        }
        SetTitle(PoljeSifre, NaslovStupca);
        try {
            ChangeOrder(target);
            PoljeRedoslijeda = target;
        } catch (...) {
            // The name order could not be set, for instance for want of an index, so the table
            // goes back to the code order and the grid stays usable.
            ChangeOrder(PoljeSifre);
            PoljeRedoslijeda = PoljeSifre;
        }
    }
    PretragaTekst.clear();
    NaslovStupca = RealTitle(PoljeRedoslijeda);
    SetTitle(PoljeRedoslijeda, PretragaTekst + "_");
}

bool TMyDBGrid::WantsKey(WORD key, TShiftState shift) const
{
    // Enter is claimed for the grid so that KeyPress can turn it into OnReturn or a move of the
    // focus.
    return key == VK_RETURN || TDBGrid::WantsKey(key, shift);
}

// A key set to 0 is used up, so OnKeyDown sees only what neither the preview nor the grid took.
// Space is an event only while nothing is typed; during a search it is left for KeyPress as part
// of the text.
void TMyDBGrid::KeyDown(WORD& key, TShiftState shift)
{
    // The form's key preview sees the key before the grid's own keys, so a
    // form's F2 (the card number of the payment) is not taken as the order.
    if (key != 0) PreviewKeyDown(key, shift);
    if (key != 0) {
        if (key == VK_SPACE && NoModifier(shift) && PretragaTekst.empty()) {
            if (OnSpace) OnSpace(this);
            key = 0;
        } else if (key == VK_SPACE && Only(shift, ssCtrl) && PretragaTekst.empty()) {
            if (OnCtrlSpace) OnCtrlSpace(this);
            key = 0;
        } else if (key == VK_F2 && NoModifier(shift)) {
            key = 0;
            PromijeniRedoslijed();
        } else if (key == VK_DELETE && NoModifier(shift) && Table() && Table()->FindField(PoljeRedoslijeda)) {
            // Delete empties the typed text and leaves the record alone.
            PretragaTekst.clear();
            SetTitle(PoljeRedoslijeda, "_");
            key = 0;
        }
    }
    if (key != 0 && OnKeyDown) OnKeyDown(this, key, shift);
}

void TMyDBGrid::KeyPress(TChar& key)
{
    if (key == U'\r') {
        if (OnReturn)
            OnReturn(this);
        else
            PrebaciFokus(this, true);
        // The code below compares against 33 and excludes 127, so control characters other than
        // Enter and Backspace do not start a search.
        key = 0;
    } else if (key == U'\b' || (key >= 33 && key != 127) || (key == U' ' && !PretragaTekst.empty())) {
        if (Pripremljen()) Search(key);
        key = 0;
    }
    TDBGrid::KeyPress(key);
}

// Adds or removes one character, moves to the nearest record and then drops the character again if
// no record fits. The text is thus kept in step with the current record.
void TMyDBGrid::Search(TChar key)
{
    TTable* t = Table();
    if (!t || !t->Active()) return;
    if (key == U'\b' && !PretragaTekst.empty()) PretragaTekst = DropLast(PretragaTekst);
    // If the record was changed since the last key, by an arrow key for instance, the old text no
    // longer fits it and a new search begins.
    if (!PretragaTekst.empty() && PretragaTekst != CurrentPrefix()) PretragaTekst.clear();
    if (key != U'\b') PretragaTekst += AnsiUpperCase(CharText(key));
    if (!PretragaTekst.empty() && PretragaTekst != CurrentPrefix()) {
        std::vector<std::string> leading;
        for (const std::string& k : KljucnaPolja) leading.push_back(t->FieldByName(k)->AsString());
        if (!FindByName) t->DisableControls();
        try {
            // The leading fields keep the values of the current record, so the search stays within
            // its group.
            auto setKey = [&](const std::string& text) {
                t->SetKey();
                for (std::size_t i = 0; i < KljucnaPolja.size(); ++i)
                    t->FieldByName(KljucnaPolja[i])->SetAsString(leading[i]);
                t->FieldByName(PoljeRedoslijeda)->SetAsString(text);
            };
            try {
                setKey(PretragaTekst);
            } catch (...) {
                // The field refused the text, such as a letter in a number field. The last
                // character is dropped and the key set again; the half-made key state has to be
                // cancelled first.
                if (key == U' ')
                    PretragaTekst.clear();
                else
                    PretragaTekst = DropLast(PretragaTekst);
                MessageBeep(0);
                if (t->State() == dsSetKey) t->Cancel();
                setKey(PretragaTekst);
            }
            t->GotoNearest();
            // With FindByName off, the value found is looked up once more as an exact key, and the
            // controls stay disabled so that the step between is not shown.
            if (!FindByName) {
                std::string found = t->FieldByName(PoljeRedoslijeda)->AsString();
                setKey(found);
                t->GotoKey();
            }
        } catch (...) {
            if (t->State() == dsSetKey) t->Cancel();
        }
        if (!FindByName) t->EnableControls();
    }
    if (!PretragaTekst.empty()) {
        std::string prefix = CurrentPrefix();
        // After the move a difference means that no record begins with the text. With KAVA and
        // KRUH in the table and "KA" typed, Z gives "KAZ" and lands on KRUH: "KRU" is greater, the
        // text returns to "KA", "KR" is still greater, and Prior goes back to KAVA.
        int c = CompareStr(prefix, PretragaTekst);
        if (c < 0) {
            PretragaTekst = DropLast(PretragaTekst);
            MessageBeep(0);
            if (!PretragaTekst.empty() && CompareStr(CurrentPrefix(), PretragaTekst) < 0) t->Next();
        } else if (c > 0) {
            PretragaTekst = DropLast(PretragaTekst);
            MessageBeep(0);
            if (CompareStr(CurrentPrefix(), PretragaTekst) > 0) t->Prior();
        }
    }
    SetTitle(PoljeRedoslijeda, PretragaTekst + "_");
}

void TMyDBGrid::DoEnter()
{
    TDBGrid::DoEnter();
    if (!Pripremljen()) return;
    PretragaTekst.clear();
    SetTitle(PoljeRedoslijeda, "_");
    TTable* t = Table();
    // Other code may have reordered the table while the focus was elsewhere; searching needs the
    // order that PoljeRedoslijeda names.
    if (t && UpperCase(t->IndexFieldNames()) != PrefiksIndeksa + PoljeRedoslijeda) {
        t->SetMasterFields("");
        t->SetIndexFieldNames(PrefiksIndeksa + PoljeRedoslijeda);
        t->SetMasterFields(GlavnaPolja);
    }
}

void TMyDBGrid::DoExit()
{
    // Tests the flag and not Pripremljen(), so that leaving the grid never starts the analysis or
    // shows its notice.
    if (RedoslijedPripremljen) {
        SetTitle(PoljeRedoslijeda, NaslovStupca);
        TTable* t = Table();
        if (PoljeRedoslijeda != PoljeSifre) {
            ChangeOrder(PoljeSifre);
            PoljeRedoslijeda = PoljeSifre;
            NaslovStupca = RealTitle(PoljeSifre);
        } else if (t && UpperCase(t->IndexFieldNames()) != PrefiksIndeksa + PoljeRedoslijeda) {
            t->SetMasterFields("");
            t->SetIndexFieldNames(PrefiksIndeksa + PoljeRedoslijeda);
            t->SetMasterFields(GlavnaPolja);
        }
        PretragaTekst.clear();
    }
    TDBGrid::DoExit();
}

void TMyDBGrid::BoundsChanged()
{
    TDBGrid::BoundsChanged();
    RasporediStupce();
}

// Each column gets its part of what is still left, so rounding losses pass on to the later ones.
// Widths 100, 50 and 50 in a grid 332 wide leave 97 to spare, shared as 48, 24 and 25. A negative
// spare narrows the columns.
void TMyDBGrid::RasporediStupce()
{
    int n = Columns().Count(), sum = 0;
    for (int i = 0; i < n; ++i) sum += Columns()[i]->Width();
    if (n == 0 || sum == 0) return;
    int spare = Width() - 11 - sum - 21 - n, rest = sum;
    for (int i = 0; i < n; ++i) {
        int w = Columns()[i]->Width();
        // Columns of zero width at the end find nothing left to share; the loop stops before it
        // could divide by zero.
        if (rest <= 0) break;
        int share = w == 0 ? 0 : spare * w / rest;
        rest -= w;
        spare -= share;
        Columns()[i]->SetWidth(w + share);
    }
    Invalidate();
}

// The missing links are reported by the grid's name before they are used, and a table already open
// is left as it is.
void TMyDBGrid::ObradiPrikaz()
{
    if (SkrivanjeUTijeku) return;
    RasporediStupce();
    if (!DataSource()) {
        Poruka(Name() + ":\r\nDataSource ?");
        return;
    }
    if (!DataSource()->DataSet()) {
        Poruka(Name() + ":\r\nDataSource.DataSet ?");
        return;
    }
    if (!DataSource()->DataSet()->Active()) AktivirajTablicuX(DataSource()->DataSet());
}

}  // namespace brissa
