// The value edits: single-line data-aware edits for the plain values of a record (names, prices,
// bar codes, passwords), on the entry cycle of DataEntry.h.
#include "brissa/components/ValueEdits.h"

#include "brissa/components/DataEntry.h"
#include "brissa/components/FocusMovement.h"
#include "brissa/components/ModifierKeys.h"
#include "brissa/components/Rounding.h"
#include "brissa/components/TableRoutines.h"
#include "platform/db/Table.h"
#include "platform/win/VirtualKeys.h"

namespace brissa {

namespace {

using Racun = double (*)(double base, double value);

// The routine that computes the result of each member (none for the plain ones).
Racun RacunClana(TDBVrijednost::Clan clan)
{
    // Indexed by the Clan value, so the order must follow that enum: VarP is 3 and picks
    // IznosOdPostotka1, VarN3 is 9 and picks PostotakOdIznosa3. A member added to the enum needs
    // an entry here at the same position, a null one if it computes nothing.
    static const Racun routines[] = {nullptr,
                                     nullptr,
                                     nullptr,
                                     IznosOdPostotka1,
                                     IznosOdPostotka2,
                                     IznosOdPostotka3,
                                     IznosOdPostotka4,
                                     PostotakOdIznosa1,
                                     PostotakOdIznosa2,
                                     PostotakOdIznosa3,
                                     PostotakOdIznosa4};
    return routines[clan];
}

}  // namespace


TDBVrijednost::TDBVrijednost(TComponent* AOwner, Clan clan) : TDBEdit(AOwner), clan_(clan)
{
    // Only the two name members follow the record shown. For the others look_ stays null, which is
    // why SetDataSource tests it.
    if (Ime()) look_ = std::make_unique<unos::TPracenjeZapisa>([this] { IzaberiIzgled(); });
}

void TDBVrijednost::SetDataSource(TDataSource* source)
{
    TDBEdit::SetDataSource(source);
    if (look_) look_->SetDataSource(source);
}

TDataSet* TDBVrijednost::Table() const
{
    return DataSource() ? DataSource()->DataSet() : nullptr;
}

void TDBVrijednost::Loaded()
{
    Tag = Ime() ? unos::TagImena : 0;
    unosAktivan_ = false;
    neaktivan_ = true;
    if (Ime() && TabStop) unos::PrimijeniIzgled(this, false);
}

void TDBVrijednost::ObradiPrikaz()
{
    // While controls are being hidden an open entry is ended here, and neither the data source
    // check nor OnChange runs.
    if (SkrivanjeUTijeku) {
        if (!neaktivan_) Izlaz();
        return;
    }
    if (unos::ProvjeriIzvor(this, DataSource(), "DataSource") && OnChange) OnChange(this);
}

void TDBVrijednost::DoEnter()
{
    ZapisiMasterITablicu(Table());
    // Every entry starts willing to let the focus go on. Izlaz clears this when the handler
    // refuses the value, and KeyPress reads it after Izlaz returns.
    FokusDalje = true;
    neaktivan_ = false;
    promijenjen_ = false;
    unosAktivan_ = true;
    // Izlaz uses this text twice: to tell a real change from a retyped equal value, and to put the
    // old value back after a refusal.
    ulaznaVrijednost_ = Field() ? Field()->Text() : Text();
    // Changes of the text raised while the inherited DoEnter runs are not typing, so Change must
    // not set promijenjen_ for them.
    tiho_ = true;
    TDBEdit::DoEnter();
    tiho_ = false;
    unos::PomocNaUlazu(this, Table(), DataField(), clan_ == VarN3 || clan_ == VarN4);
    if (ReadOnly) {
        SetSelStart(0);
        SetSelLength(0);
    } else {
        SelectAll();
    }
}

void TDBVrijednost::KeyPress(TChar& key)
{
    if (key == U'\r') {
        if (unosAktivan_) {
            // The key is cleared before leaving, so the inherited KeyPress gets no Enter. After a
            // refusal the control keeps the focus, so no enter event would come by itself, and
            // DoEnter is called directly to start a new entry.
            key = 0;
            Izlaz();
            if (FokusDalje) {
                PrebaciFokus(this, true);
            } else {
                SelectAll();
                DoEnter();
            }
        }
    } else if (key >= 32 && key != 127 && !unosAktivan_) {
        key = 0;
    }
    TDBEdit::KeyPress(key);
}

void TDBVrijednost::Change()
{
    TDBEdit::Change();
    if (unosAktivan_) {
        if (!tiho_) promijenjen_ = true;
        return;
    }
    IzaberiIzgled();
}

void TDBVrijednost::IzaberiIzgled()
{
    if (Ime() && !unosAktivan_) unos::IzaberiIzgledImena(this, DataSource(), clan_ == Name2);
}

void TDBVrijednost::KeyDown(WORD& key, TShiftState shift)
{
    // Izlaz comes before the focus moves, so the DoExit that the move causes finds neaktivan_ set
    // and neither writes nor fires anything again. Unlike Enter, the arrows do not look at
    // FokusDalje.
    auto leave = [&](bool forward) {
        Izlaz();
        PrebaciFokus(this, forward);
        key = 0;
    };
    if (key == VK_F1 && Table()) {
        key = 0;
        unos::TipkaPomoci(this, Table(), DataField(), shift);
    } else if (unosAktivan_ && NoModifier(shift)) {
        // With text in the edit, left and right are left to the caret; only in an empty one do
        // they move the focus.
        if ((key == VK_LEFT || key == VK_RIGHT) && Text().empty())
            leave(key == VK_RIGHT);
        else if (key == VK_UP || key == VK_DOWN)
            leave(key == VK_DOWN);
    }
    TDBEdit::KeyDown(key, shift);
}

void TDBVrijednost::DoExit()
{
    // The library's own writing of the typed text comes first: a text the
    // field refuses raises here and the focus stays.
    if (!neaktivan_) UpdateRecord();
    Izlaz();
}

void TDBVrijednost::Izracunaj()
{
    Racun routine = RacunClana(clan_);
    // The base goes first and the edit's own value second: base 200 and a typed 25 call
    // routine(200, 25).
    if (routine && Field_Res && Field_Base) Field_Res->SetAsFloat(routine(Field_Base->AsFloat(), Field()->AsFloat()));
}

void TDBVrijednost::Izlaz()
{
    if (neaktivan_) return;
    // Both flags change before any outside code is called, so a nested call from the inherited
    // DoExit or from a handler returns at the first line.
    neaktivan_ = true;
    unosAktivan_ = false;
    unos::PomocNaIzlazu(this);
    TDBEdit::DoExit();
    if (!promijenjen_ || (!Racuna() && !OnExitChanged)) {
        IzaberiIzgled();
        return;
    }
    TDataSet* t = Table();
    // Typed over but back to the starting text, such as 10 to 12 to 10: the handler still fires,
    // but the field is not written and nothing is computed.
    if (Text() == ulaznaVrijednost_) {
        if (UrediTablicu(t) && OnExitChanged) {
            try {
                OnExitChanged(this);
            } catch (...) {
                unos::PonistiSMasterom(t);
                FokusDalje = false;
            }
        }
    } else if (UrediTablicu(t)) {
        // A text the field cannot take, or a result that cannot be computed,
        // is not absorbed here: it reaches the application's error handling.
        Field()->SetText(Text());
        Izracunaj();
        if (OnExitChanged) {
            try {
                OnExitChanged(this);
            } catch (...) {
                unos::PonistiSMasterom(t);
                // After the cancel the old text goes back into the edit and the field, and the
                // result is computed again from it, so that Field_Res matches the restored value
                // when the record is posted.
                unos::Tiho([&] {
                    t->Edit();
                    SetText(ulaznaVrijednost_);
                    Field()->SetText(ulaznaVrijednost_);
                    Izracunaj();
                    t->Post();
                });
                FokusDalje = false;
            }
        }
    }
    IzaberiIzgled();
}

}  // namespace brissa
