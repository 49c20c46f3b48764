// Order items: new and changed items, the item check, the save and "Sljedeći"
// under `_lockRob`, deletion, renumbering (under `_lockRob`, one transaction)
// and leaving the items.
#include "kontaro/common/VratiIndeks.h"
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/invoicing/RacunVP.h"
#include "kontaro/invoicing/UredjivanjeDokumenta.h"
#include "kontaro/invoicing/_2500200Narudzbe.h"
#include "platform/base/Errors.h"
#include "platform/base/Text.h"

namespace kontaro {

// Handlers for the item part of the order window, all built around the current state and the
// cursors that `Stavka()`, `Stavke()` and `Glava()` give. New and change handlers put the record
// into an editing state, `SpremiStavku` stores it and returns to item browsing, and "Sljedeći"
// chains that save with the next new or change step. Save and next do nothing outside the two
// editing states. After a save or a deletion the item list is refreshed and the totals are summed
// again.
void Tfm2500200Narudzbe::bbUnosStavkeClick(TObject*)
{
    const Variant godina = Glava()->FieldByName("Godina")->Value();
    const Variant broj = Glava()->FieldByName("Broj")->Value();
    std::int64_t redbr = 1;
    {
        // The look-up cursor gets its index and range back.
        VratiIndeks vrati(trazenje_.taNaruSt);
        // Runs before `Append`, and inside its own block so that the look-up cursor is restored
        // before the new record is begun.
        redbr = SljedeciRedbrStavke(trazenje_.taNaruSt, godina, broj);
    }
    Stavka()->Append();
    PostaviStanje(kUnosStavke);
    Stavka()->FieldByName("Godina")->SetValue(godina);
    Stavka()->FieldByName("Broj")->SetValue(broj);
    Stavka()->FieldByName("Redbr")->SetAsInteger(redbr);
    PageControl->SetActivePage(pgEkran);
    FokusNa(deSifra);
}

void Tfm2500200Narudzbe::bbIzmjenaStavkeClick(TObject*)
{
    // The emptiness test comes first, so no attempt is made to take a record for editing when the
    // order has no items.
    if (Stavka()->IsEmpty() || !UzmiStavkuZaIzmjenu(Stavka())) return;
    PostaviStanje(kIzmjenaStavke);
    PrikaziIznosStavke();
    FokusNa(deSifra);
}

// --- check and save ----------------------------------------------------------------

void Tfm2500200Narudzbe::ProvjeriStavku()
{
    PageControl->SetActivePage(pgEkran);
    int sifra = 0;
    try {
        sifra = CijeliBrojRacuna(deSifra->Text());
    } catch (const std::exception&) {
        OdbijUnos("Šifra artikla ne postoji!", deSifra);
    }
    if (Trim(deSifra->Text()).empty() || !pregled_.taRoba->FindKey({Variant(sifra)}))
        OdbijUnos("Šifra artikla ne postoji!", deSifra);
    // Written as a negated `> 0`, so zero, negative amounts and a value that compares with nothing
    // are all refused.
    if (!(Stavka()->FieldByName("Kolicina")->AsFloat() > 0)) OdbijUnos("Obavezan unos VEĆI od nule!", deKolicina);
}

bool Tfm2500200Narudzbe::SpremiStavku()
{
    // The callback moves the text of the focused data edit into its field, since a save started
    // from the keyboard may leave the focus where it was. With another kind of control focused the
    // cast gives null and nothing is moved.
    if (!SpremiPodBravom(this, pregled_.taLockRob, Stavka(), [this] {
            if (auto* e = dynamic_cast<TDBEdit*>(ActiveControl())) e->UpdateRecord();
        }))
        return false;
    PostaviStanje(kPregledStavaka);
    ZbrojUredjivanja();
    try {
        // The item is already stored here, so a failed refresh is swallowed and the method still
        // reports success.
        Stavke()->Refresh();
    } catch (const std::exception&) {}
    FokusNa(bbUnosStavke);
    return true;
}

void Tfm2500200Narudzbe::bbSpremiStavkeClick(TObject*)
{
    if (stanje_ == kUnosStavke || stanje_ == kIzmjenaStavke) SpremiStavku();
}

void Tfm2500200Narudzbe::bbSljedeciStavkeClick(TObject*)
{
    if (stanje_ != kUnosStavke && stanje_ != kIzmjenaStavke) return;
    // Whether this was a new item is worked out before the call, because `SpremiStavku` sets the
    // state to `kPregledStavaka` and the test would then give false.
    SpremiISljedecu(
        this,
        stanje_ == kUnosStavke,
        Stavka(),
        [this] { return SpremiStavku(); },
        [this] { bbUnosStavkeClick(nullptr); },
        [this] { bbIzmjenaStavkeClick(nullptr); });
}

void Tfm2500200Narudzbe::bbOdustaniStavkeClick(TObject*)
{
    PostaviStanje(kPregledStavaka);
    FokusNa(bbUnosStavke);
}

// --- delete, renumber, leave ------------------------------------------------------------

void Tfm2500200Narudzbe::bbBrisanjeStavkeClick(TObject*)
{
    if (PorukaDlg({"Obavijest"}, {"&Brisanje", "&Prekid"}, "Brisanje tekuće stavke!") == 2) return;
    if (Stavka()->IsEmpty()) return;
    try {
        Stavka()->Edit();
        Stavka()->Delete();
    } catch (const std::exception&) {
        // A failed deletion can leave the record in the edit begun above; it is cancelled so that
        // the refreshes and totals below start from browsing.
        if (Stavka()->State() != dsBrowse) Stavka()->Cancel();
        PorukaDlg({"Upozorenje", "upozorenje"}, {"OK"}, "Ne može se obrisati zapis!");
    }
    try {
        Stavke()->Refresh();
        Stavka()->Refresh();
    } catch (const std::exception&) {}
    ZbrojUredjivanja();
}

void Tfm2500200Narudzbe::bbRenumStavakaClick(TObject*)
{
    RenumerirajStavke(pregled_.taLockRob, Glava(), trazenje_.taNaruSt, Stavke(), Stavka());
}

void Tfm2500200Narudzbe::bbIzlazStavkeClick(TObject*)
{
    // The key is taken before the refresh, which may leave the cursor on another order; `Locate`
    // then goes back to this one.
    const Variant godina = Glava()->FieldByName("Godina")->Value(), broj = Glava()->FieldByName("Broj")->Value();
    PostaviStanje(kPregled);
    try {
        Glave()->Refresh();
        Glave()->Locate("Godina;Broj", {godina, broj});
    } catch (const std::exception&) {}
    sbEkran->ScrollTo(0, 0);
}

}  // namespace kontaro
