// The manual-matching window's amount panel and its writes: closing,
// opening a document, deleting one or every matching.
#include "kontaro/subledgers/RucnoZatvaranje.h"

#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0005500Cekaj.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"

namespace kontaro {

// --- row changes and the amount panel ---------------------------------------------

void TfmRucnoZatvaranje::PartneriDataChange()
{
    try {
        // With no partner row the key falls back to -1, so both lists still get a new range
        // instead of keeping the rows of the partner selected before.
        const Variant sifra = Partneri()->IsEmpty() ? Variant(-1) : Partneri()->FieldByName("Sifra")->Value();
        // The second key column splits one partner's documents between the lists: 1 and 2 go to
        // Racuni, 3 goes to Uplate. For partner 7 the ranges run (7,1) to (7,2) and (7,3) to
        // (7,3).
        Racuni()->SetRange({sifra, Variant(1)}, {sifra, Variant(2)});
        Uplate()->SetRange({sifra, Variant(3)}, {sifra, Variant(3)});
        Racuni()->Last();
        Uplate()->Last();
        // Each call recomputes one side and then the offer from both, so the offer fits the new
        // partner only after the second call.
        RacuniDataChange();
        UplateDataChange();
    } catch (const std::exception&) {
        // the panel keeps what was computed
    }
}

// Works out the amounts of the list's current row from the matchings booked under its Knjizenje;
// an empty list gives default amounts. It leaves the PodaciPar table on another index with its
// range cancelled, so other users of that table must set both themselves, as Otvori does.
IznosiDokumenta TfmRucnoZatvaranje::IznosiReda(TTable* d, bool uplata)
{
    if (d->IsEmpty()) return IznosiDokumenta();
    const std::int64_t knjizenje = d->FieldByName("Knjizenje")->AsInteger();
    const Currency iznos = IznosPolja(d->FieldByName("Iznos"));
    TTable* z = Zatvaranja(PodaciPar);
    z->CancelRange();
    z->SetIndexName(uplata ? "knjizenjePl" : "knjizenjeRn");
    const Currency zatvoreno = ZbrojZatvaranja(z, knjizenje);
    const bool storniran = Storniran(Dokumenti(PodaciPom), knjizenje);
    return uplata ? IznosiUplate(iznos, zatvoreno, storniran) : IznosiRacuna(iznos, zatvoreno, storniran);
}

void TfmRucnoZatvaranje::RacuniDataChange()
{
    StranaDataChange(false);
}
void TfmRucnoZatvaranje::UplateDataChange()
{
    StranaDataChange(true);
}

void TfmRucnoZatvaranje::StranaDataChange(bool uplata)
{
    IznosiDokumenta& iznosi = uplata ? pl_ : rn_;
    // Reset before reading, so a failed read leaves this side at default amounts and not at those
    // of the previously selected row.
    iznosi = IznosiDokumenta();
    try {
        iznosi = IznosiReda(uplata ? Uplate() : Racuni(), uplata);
    } catch (const std::exception&) {
        // swallowed: the panel shows what it has
    }
    PrikaziIznose();
    Ponuda();
}

// Unlike StranaDataChange this lets a failed read reach the caller, so closing stops instead of
// being decided on old amounts. It also leaves the amount field alone, which keeps what the user
// typed.
void TfmRucnoZatvaranje::ProcitajIznose()
{
    rn_ = IznosiReda(Racuni(), false);
    pl_ = IznosiReda(Uplate(), true);
}

void TfmRucnoZatvaranje::PrikaziIznose()
{
    lbIznosRn->SetCaption(FormatIznosa(rn_.iznos));
    lbZatvorenoRn->SetCaption(FormatIznosa(rn_.zatvoreno));
    lbSlobodnoRn->SetCaption(FormatIznosa(rn_.slobodno));
    lbIznosPl->SetCaption(FormatIznosa(pl_.iznos));
    lbZatvorenoPl->SetCaption(FormatIznosa(pl_.zatvoreno));
    lbSlobodnoPl->SetCaption(FormatIznosa(pl_.slobodno));
}

// Overwrites whatever stands in the amount field, so it runs on row changes and not between
// reading the typed amount and writing it.
void TfmRucnoZatvaranje::Ponuda()
{
    zatvoriIznos_ = PonudaZatvaranja(rn_.slobodno, pl_.slobodno);
    edZatvoriIznos->SetText(FormatCurr("0.00########", zatvoriIznos_));
}

void TfmRucnoZatvaranje::OsvjeziPopise()
{
    Racuni()->Refresh();
    Uplate()->Refresh();
    SvaZatvaranja()->Refresh();
}

void TfmRucnoZatvaranje::Upozori(const std::string& tekst)
{
    PorukaDlg({"Upozorenje"}, {"OK"}, tekst);
}

void TfmRucnoZatvaranje::Neuspjeh(const std::string& tekst)
{
    PorukaDlg({""}, {"OK"}, tekst);
}

// --- closing ----------------------------------------------------------------------

void TfmRucnoZatvaranje::bbZatvoriClick(TObject*)
{
    // Without both documents there is nothing to match.
    if (Racuni()->IsEmpty() || Uplate()->IsEmpty()) return;
    TTable* brava = Brava();
    const bool dobavljaci = strana_.dobavljaci;
    bool zakljucano = false;
    // Clearing the flag makes a second call harmless: provjeri may already have released the lock
    // when a later exception reaches the catch block.
    const auto otkljucaj = [&] {
        if (zakljucano) OtkljucajTablice({brava});
        zakljucano = false;
    };
    // The customer side locks first and reads both open amounts under the lock.
    if (!dobavljaci) {
        if (!ZakljucajTablice({brava})) return;
        zakljucano = true;
        try {
            ProcitajIznose();
        } catch (...) {
            // This read stands outside the later try block, so it has to release the lock itself.
            otkljucaj();
            throw;
        }
        PrikaziIznose();
    }
    double broj = 0;
    if (!TryStrToFloat(Trim(edZatvoriIznos->Text()), broj)) {
        // Here, as in provjeri, the lock goes before the message opens; otherwise it would stay
        // held until the user answers.
        otkljucaj();
        Upozori("Neispravan iznos!");
        return;
    }
    const Currency iznos = Currency::FromDouble(broj);
    zatvoriIznos_ = iznos;
    // The converted amount is tested, not the typed number; zero ends the closing without a
    // message.
    if (iznos == Currency()) {
        otkljucaj();
        return;
    }
    // Reads rn_ and pl_ at the time of the call, so the same check serves before and after the
    // supplier side reads them again. A cancelled document is reported ahead of any fault in the
    // amount. On false the lock is already released and the user told, so callers just return.
    const auto provjeri = [&]() -> bool {
        std::string poruka;
        if (Storniran(Dokumenti(PodaciPom), Racuni()->FieldByName("Knjizenje")->AsInteger()) ||
            Storniran(Dokumenti(PodaciPom), Uplate()->FieldByName("Knjizenje")->AsInteger()))
            poruka = "Dokument je storniran!";
        else
            poruka = ProvjeraIznosaZatvaranja(rn_, pl_, iznos);
        if (poruka.empty()) return true;
        otkljucaj();
        Upozori(poruka);
        return false;
    };
    if (!provjeri()) return;
    bool uspjeh = false;
    try {
        if (dobavljaci) {
            // The supplier side takes the lock once its checks have passed,
            // then reads the open amounts again under it.
            if (ZakljucajTablice({brava})) {
                zakljucano = true;
                ProcitajIznose();
                PrikaziIznose();
                if (!provjeri()) return;
            }
        }
        // If the supplier side was refused the lock, nothing is written and uspjeh stays false,
        // which brings up the failure message at the end.
        if (zakljucano) {
            UpisiZatvaranje(Zatvaranja(PodaciUpis), IdentitetReda(Racuni()), IdentitetReda(Uplate()), iznos);
            UplateDataChange();
            RacuniDataChange();
            OsvjeziPopise();
            uspjeh = true;
        }
    } catch (...) {
        otkljucaj();
        Neuspjeh("Neuspjelo zatvaranje, pokušajte ponovo!");
        throw;
    }
    otkljucaj();
    if (!uspjeh) Neuspjeh("Neuspjelo zatvaranje, pokušajte ponovo!");
}

// --- opening and deleting ---------------------------------------------------------------

// Runs `posao` holding the ledger's lock. A lock not had says `neuspjeh`; a
// failure releases the lock, says `neuspjeh` and goes on to the error display.
// A wait window the work opened closes. True when the work ran.
bool TfmRucnoZatvaranje::PodBravom(const std::string& neuspjeh, const std::function<void()>& posao)
{
    TTable* brava = Brava();
    bool zakljucano = false;
    try {
        // If taking the lock throws, the flag is still false and the handler does not release a
        // lock it never got.
        zakljucano = ZakljucajTablice({brava});
        if (zakljucano) posao();
    } catch (...) {
        if (zakljucano) OtkljucajTablice({brava});
        if (CekajOtvoren) CekajProzor("zatvori", {});
        Neuspjeh(neuspjeh);
        throw;
    }
    if (zakljucano) OtkljucajTablice({brava});
    if (CekajOtvoren) CekajProzor("zatvori", {});
    if (!zakljucano) Neuspjeh(neuspjeh);
    return zakljucano;
}

void TfmRucnoZatvaranje::Otvori(bool uplata)
{
    const IznosiDokumenta& iznosi = uplata ? pl_ : rn_;
    TTable* dokumenti = uplata ? Uplate() : Racuni();
    // A free amount equal to the full amount means nothing is matched: 100 with 100 free stops
    // here, 100 with 40 free goes on.
    if (dokumenti->IsEmpty() || iznosi.iznos == iznosi.slobodno) return;
    PodBravom("Neuspjelo otvaranje, pokušajte ponovo!", [&] {
        TTable* z = Zatvaranja(PodaciPar);
        z->CancelRange();
        z->SetIndexName(uplata ? "knjizenjePl" : "knjizenjeRn");
        const Variant knjizenje = dokumenti->FieldByName("Knjizenje")->Value();
        // The range applies to the current index, so it follows the index change; equal ends limit
        // the deletion to this document's matchings.
        z->SetRange({knjizenje}, {knjizenje});
        // Every deletion shrinks the range, so the loop returns to the first row until none is
        // left; three matchings take three passes.
        for (z->First(); !z->IsEmpty(); z->First()) z->Delete();
        UplateDataChange();
        RacuniDataChange();
        OsvjeziPopise();
    });
}

void TfmRucnoZatvaranje::bbOtvoriRnClick(TObject*)
{
    Otvori(false);
}
void TfmRucnoZatvaranje::bbOtvoriPlClick(TObject*)
{
    Otvori(true);
}

void TfmRucnoZatvaranje::bbBrisanjeZatvaranjaClick(TObject*)
{
    TTable* z = SvaZatvaranja();
    if (z->IsEmpty()) return;
    // Buttons count from 1, so only 2, the second button, goes on to delete.
    if (PorukaDlg({""}, {"Ne", "&Brisanje"}, "Brisanje (otvaranje) selektiranog zatvaranja") != 2) return;
    PodBravom("Neuspjelo brisanje zatvaranja, pokušajte ponovo!", [&] {
        z->Delete();
        // The matching list is not refreshed here, since the row was deleted through that very
        // table.
        Racuni()->Refresh();
        Uplate()->Refresh();
        RacuniDataChange();
        UplateDataChange();
    });
}

void TfmRucnoZatvaranje::bbObrisiSvaZatvaranjaClick(TObject*)
{
    TTable* z = SvaZatvaranja();
    if (z->IsEmpty()) return;
    if (PorukaDlg({""}, {"Ne", "&Brisanje"}, "Brisanje SVIH ZATVARANJA!!!") != 2) return;
    const bool obrisano = PodBravom("Neuspjelo brisanje zatvaranja, pokušajte ponovo!", [&] {
        CekajProzor("otvori", {"", "Brisanje svih zatvaranja!"});
        // Keeps bound controls from following every single deletion; both ways out must enable
        // them again.
        z->DisableControls();
        try {
            // Without this, a range still set on the list would limit the deletion to the rows
            // inside it.
            z->CancelRange();
            for (z->First(); !z->IsEmpty(); z->First()) z->Delete();
        } catch (...) {
            z->EnableControls();
            throw;
        }
        z->EnableControls();
        Racuni()->Refresh();
        Uplate()->Refresh();
        RacuniDataChange();
        UplateDataChange();
    });
    // Shown after PodBravom returns, when the lock is released and the wait window closed.
    if (obrisano) PorukaDlg({"", "kraj"}, {"OK"}, "Uspješno su obrisana sva zatvaranja!");
}

}  // namespace kontaro
