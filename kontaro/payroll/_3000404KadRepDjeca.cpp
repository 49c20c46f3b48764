// The list of the employees' children.
#include "kontaro/payroll/_3000404KadRepDjeca.h"

#include "kontaro/common/DijeloviIzvjestaja.h"
#include "kontaro/common/OkvirIzvjestaja.h"
#include "kontaro/payroll/SifrePlace.h"
#include "platform/db/Table.h"

namespace kontaro {

using namespace report;

// Lists children in the order of the parent's code and the child's name, for the whole table or a
// range of employee codes. The detail band runs over the children's table; the row callback finds
// the parent in the employees' table by code and takes the sex from the code lists. No row is
// turned down there, so the range alone decides what is printed.
Tfm3000404KadRepDjeca::Tfm3000404KadRepDjeca(const KriterijiIspisa& k) : TObrazacPlace(k.naslov, k.kopije)
{
    TTable* t = podaci_.taDjeca;
    TTable* radnici = podaci_.taRadnici;
    TTable* vri = podaci_.taVri_sif;
    OtvoriTablice({t, radnici}, PutSkupnePar);
    OtvoriTablicu(vri, PutSkupne);
    t->CancelRange();
    // Set before the range below, because the limits are employee codes and apply to this index.
    t->SetIndexName("sifra_radnika_ime");
    if (k.svi)
        Kriterij("Kriterij ispisa po šifri djelatnika: sva djeca");
    else {
        OgraniciRaspon(t, true, k.od, k.doo);
        Kriterij("Kriterij ispisa po šifri djelatnika: od " + k.od + " do " + k.doo);
    }
    Stupci({{{"Djelatnik - roditelj", 0, 70, false},
             {"Ime djeteta", 72, 45, false},
             {"Spol", 118, 25, false},
             {"Datum rođenja", 144, 26, false},
             {"Osiguran", 171, 19, false}}});
    auto& d = Detalj(t, 5);
    auto* roditelj = &Prelomljen(TekstTrake(d, "qrRoditelj", 0, 0.5, 70));
    auto* ime = &Prelomljen(TekstTrake(d, "qrIme", 72, 0.5, 45));
    auto* spol = &TekstTrake(d, "qrSpol", 118, 0.5, 25);
    auto* rodjen = &TekstTrake(d, "qrDatumRodjenja", 144, 0.5, 26);
    auto* osiguran = &TekstTrake(d, "qrOsiguran", 171, 0.5, 19);
    PrijeRetka([=] {
        const TField* sifra = t->FieldByName("Sifra_radnika");
        roditelj->Caption = !sifra->IsNull() && NadjiPoIndeksu(radnici, "", {Variant(SifraPolja(sifra))})
                                ? radnici->FieldByName("Sifra")->AsString() + " " +
                                      radnici->FieldByName("Prezime")->AsString() + " " +
                                      radnici->FieldByName("Ime")->AsString()
                                : sifra->AsString() + " ???";
        ime->Caption = t->FieldByName("Ime")->AsString();
        spol->Caption = NazivSifre(vri, "spol", t->FieldByName("Spol"));
        rodjen->Caption = TekstDatuma(t->FieldByName("Datum_rodjenja"));
        // Left blank rather than "NE", so the insured stand out.
        osiguran->Caption = t->FieldByName("Osiguran")->AsBoolean() ? "DA" : "";
        return true;
    });
    Zbroj("Ukupno djece u izvještaju: ");
}

}  // namespace kontaro
