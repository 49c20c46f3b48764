// The list of jobs.
#include "kontaro/payroll/_3000403KadRepPoslovi.h"

#include "kontaro/common/DijeloviIzvjestaja.h"
#include "kontaro/common/OkvirIzvjestaja.h"
#include "platform/db/Table.h"

namespace kontaro {

using namespace report;

// Lists the jobs by code or by name, whole or cut to a range, one line a job. The constructor sets
// index, range and criterion line first, then the columns and the detail labels. The row callback
// later fills those labels from the current job and looks up the qualification's name in the code
// lists.
Tfm3000403KadRepPoslovi::Tfm3000403KadRepPoslovi(const KriterijiIspisa& k) : TObrazacPlace(k.naslov, k.kopije)
{
    TTable* t = podaci_.taPoslovi;
    TTable* vri = podaci_.taVri_sif;
    OtvoriTablicu(t, PutSkupnePar);
    OtvoriTablicu(vri, PutSkupne);
    // Drops a range left on the table before the index changes; the new range is set below, once
    // the chosen index is in force.
    t->CancelRange();
    const bool poSifri = k.redoslijed == 0;
    t->SetIndexName(poSifri ? "" : "naziv");
    const std::string po = poSifri ? "Kriterij ispisa po šifri: " : "Kriterij ispisa po nazivu: ";
    if (k.svi)
        Kriterij(po + "svi poslovi");
    else {
        OgraniciRaspon(t, poSifri, k.od, k.doo);
        Kriterij(po + "od " + k.od + " do " + k.doo);
    }
    // Positions and widths match the labels of the detail band below, so change both together.
    Stupci({{{"Šifra", 0, 12, true},
             {"Naziv", 15, 75, false},
             {"Broj bodova", 91, 22, true},
             {"Broj izvršilaca", 114, 26, true},
             {"Potrebna kvalifikacija", 143, 47, false}}});
    auto& d = Detalj(t, 5);
    auto* sifra = &TekstTrake(d, "qrSifra", 0, 0.5, 12, "", true);
    auto* naziv = &Prelomljen(TekstTrake(d, "qrNaziv", 15, 0.5, 75));
    auto* bodovi = &TekstTrake(d, "qrBodovi", 91, 0.5, 22, "", true);
    auto* izvrsitelji = &TekstTrake(d, "qrBrojIzvr", 114, 0.5, 26, "", true);
    auto* kvalifikacija = &Prelomljen(TekstTrake(d, "qrKvalifikacija", 143, 0.5, 47));
    PrijeRetka([=] {
        sifra->Caption = t->FieldByName("Sifra")->AsString();
        naziv->Caption = t->FieldByName("Naziv")->AsString();
        bodovi->Caption = t->FieldByName("Bodovi")->AsString();
        izvrsitelji->Caption = t->FieldByName("Broj_izvr")->AsString();
        kvalifikacija->Caption = NazivSifre(vri, "kvalifikacije", t->FieldByName("Kvalifikacija"));
        return true;
    });
    Zbroj("Ukupno poslova u izvještaju: ");
}

}  // namespace kontaro
