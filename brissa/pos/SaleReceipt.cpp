// The sale screen prints its receipt: whole after payment (Ispis40), or
// line by line two lines behind the entry (Ispisi1, parallel printing).

#include "brissa/pos/SaleScreen.h"

#include "brissa/components/Pitanje.h"
#include "brissa/components/ReceiptLink.h"
#include "brissa/pos/Konfiguracija.h"
#include "brissa/pos/ReceiptPrint.h"

namespace brissa {

namespace {

StavkaIspisa Stavka(TDataSet* s)
{
    StavkaIspisa st;
    st.Naziv = s->FieldByName("Naziv")->AsString();
    st.Opis = s->FieldByName("Opis")->AsString();
    st.Kolicina = s->FieldByName("Kolicina")->AsFloat();
    st.Cijena = s->FieldByName("Cijena")->AsFloat();
    st.Vrijednost = s->FieldByName("Vrijednost")->AsFloat();
    return st;
}

}  // namespace

// Prints what is not yet on paper and closes the job. A receipt without a kind of payment is
// refused, so nothing unpaid gets out this way.
bool TDudeForm::Ispis40()
{
    if (!ImaGlavu() || tGlava->FieldByName("Placanje")->AsInteger() == 0) return false;
    if (!ParaIspis && !AutoPrint && !PitajDaNe("Želite li ispisati račun?")) return false;
    int broj = static_cast<int>(tGlava->FieldByName("Broj")->AsInteger());
    bool ok = IspisOtvoren ? PocniIspis() : OtvoriIspis(DajPisac(), true, false);
    // The number is kept for a later F10. A job already open from parallel printing goes on
    // instead, so that it gets closed below even when ok is false.
    if (!ok && !IspisOtvoren) {
        NeispisaniRacun = broj;
        return false;
    }
    IspisOtvoren = true;
    RacunIspisa r;
    r.Broj = broj;
    r.Vrsta = tGlava->FieldByName("Vrsta")->AsString();
    r.Storno = tGlava->FieldByName("Storno")->AsBoolean();
    r.Vrijednost = tGlava->FieldByName("Vrijednost")->AsFloat();
    r.Gotovina = tGlava->FieldByName("Gotovina")->AsFloat();
    r.Uplaceno = tGlava->FieldByName("Uplaceno")->AsFloat();
    r.Datum = tGlava->FieldByName("Sys_Datum")->AsDateTime();
    r.Vrijeme = tGlava->FieldByName("Sys_Time")->AsDateTime();
    if (tUsers->FindKey({Variant(tGlava->FieldByName("Operater")->AsInteger())}))
        r.Blagajnik = tUsers->FieldByName("UserName")->AsString();
    if (tPlacanje->FindKey({Variant(tGlava->FieldByName("Placanje")->AsInteger())}))
        r.OpisPlacanja = tPlacanje->FieldByName("Opis")->AsString();
    bool pos = PosPisac();
    if (ok && LadicaPrn) ok = SaljiNaLink("\x07");
    // The heading is left out when parallel printing has already put it out together with the
    // first line.
    if (ok && (!ParaIspis || IspisanoStavki == 0)) ok = PocniRacun() && IspisiRedove(NaslovRacuna(r, pos));
    if (ok) {
        tStavke->DisableControls();
        for (tStavke->First(); !tStavke->Eof(); tStavke->Next()) {
            // The tax is summed over the whole receipt, including lines printed earlier and those
            // passed after an error, because the footer needs the full amount.
            r.Porez += tStavke->FieldByName("Porez")->AsFloat();
            if (ok && tStavke->FieldByName("Stavka")->AsInteger() > IspisanoStavki) {
                ok = IspisiRed(RedStavke(Stavka(tStavke.get()), pos));
                ++IspisanoStavki;
            }
        }
        tStavke->EnableControls();
    }
    ok = ok && IspisiRedove(PodnozjeRacuna(r));
    // Reset after a failure too, since a count above 0 locks lines against changes and keeps the
    // window from closing.
    IspisanoStavki = 0;
    ok = ok && ZavrsiRacun();
    // A job opened for parallel printing ends with the receipt, so nothing of it is dropped.
    while (ok && DubinaIspisa() > 1) ok = ZavrsiIspis();
    // ZatvoriIspis stands before ok in the expression so that it runs even after a failure.
    ok = ZatvoriIspis() && ok;
    IspisOtvoren = false;
    NaVrh();
    if (ok && NeispisaniRacun == broj) NeispisaniRacun = 0;
    if (!ok) NeispisaniRacun = broj;
    return ok;
}

// Prints the next line of an unfinished receipt. The heading goes out before the first line, when
// kind and cancellation mark are all that is handed over.
void TDudeForm::Ispisi1()
{
    if (!IspisOtvoren && !OtvoriIspis(DajPisac(), true, false)) return;
    IspisOtvoren = true;
    RacunIspisa r;
    r.Vrsta = tGlava->FieldByName("Vrsta")->AsString();
    r.Storno = tGlava->FieldByName("Storno")->AsBoolean();
    bool ok = IspisanoStavki == 0 ? PocniRacun() && IspisiRedove(NaslovRacuna(r, PosPisac())) : PocniIspis();
    NaVrh();
    int trenutna = tStavke->IsEmpty() ? 0 : static_cast<int>(tStavke->FieldByName("Stavka")->AsInteger());
    tStavke->DisableControls();
    if (ok) {
        tStavke->First();
        // With 2 lines printed, the move from the first line ends on the third, as the lines are
        // numbered without gaps.
        tStavke->MoveBy(IspisanoStavki);
        ++IspisanoStavki;
        ok = IspisiRed(RedStavke(Stavka(tStavke.get()), PosPisac()));
    }
    // Returns to the line the cashier was on, before the controls show the table again.
    tStavke->FindKey({tGlava->FieldByName("Broj")->Value(), Variant(trenutna)});
    tStavke->EnableControls();
    ok = ok && ZavrsiIspis();
    NaVrh();
    if (!ok) {
        // With the count back at 0, Ispis40 later prints the receipt from its heading on.
        IspisanoStavki = 0;
        ZatvoriIspis();
        IspisOtvoren = false;
    }
}

}  // namespace brissa
