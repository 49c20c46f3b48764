// The list of contributions.
#include "kontaro/payroll/_3101302OpRepDoprinosi.h"

#include "kontaro/common/DijeloviIzvjestaja.h"
#include "kontaro/common/OkvirIzvjestaja.h"
#include "kontaro/payroll/_3101301OpRepRazdoblja.h"
#include "platform/db/Table.h"

namespace kontaro {

using namespace report;

// Prepares the tables and the range first, then lays out one line per contribution; the row
// callback later fills the labels from the record the table stands on.
Tfm3101302OpRepDoprinosi::Tfm3101302OpRepDoprinosi(const KriterijiIspisa& k) : TObrazacPlace(k.naslov, k.kopije)
{
    TTable* t = podaci_.taDoprinosi;
    TTable* vri = podaci_.taVri_sif;
    OtvoriTablice({t, vri}, PutSkupne);
    t->CancelRange();
    // The range below is by order number, so this index must be current before it is set.
    t->SetIndexName("redbr");
    if (k.svi)
        Kriterij("Kriterij ispisa po rednom broju: svi Doprinosi");
    else {
        // The flag is the one the list of work types passes for its order by code.
        OgraniciRaspon(t, true, k.od, k.doo);
        Kriterij("Kriterij ispisa po rednom broju: od " + k.od + " do " + k.doo);
    }
    Stupci({{{"R.br.", 0, 12, true},
             {"Šifra", 14, 12, true},
             {"Naziv", 28, 62, false},
             {"Tip", 91, 40, false},
             {"Skupina rada", 132, 36, false},
             {"Stopa", 169, 21, true}}});
    // The labels keep the left edges and widths of the headings above.
    auto& d = Detalj(t, 5.5);
    auto* redBr = &TekstTrake(d, "qrRedBr", 0, 0.5, 12, "", true);
    auto* sifra = &TekstTrake(d, "qrSifra", 14, 0.5, 12, "", true);
    auto* naziv = &TekstTrake(d, "qrNaziv", 28, 0.5, 62);
    auto* tip = &TekstTrake(d, "qrTip", 91, 0.5, 40);
    auto* skupina = &TekstTrake(d, "qrSkupina", 132, 0.5, 36);
    auto* stopa = &TekstTrake(d, "qrStopa", 169, 0.5, 21, "", true);
    PrijeRetka([=] {
        redBr->Caption = t->FieldByName("RedBr")->AsString();
        sifra->Caption = t->FieldByName("Sifra")->AsString();
        naziv->Caption = t->FieldByName("Naziv")->AsString();
        // The record holds only codes; their names come from the shared code-list table, picked by
        // the list's name and the code.
        tip->Caption = NazivSifre(vri, "tip_doprinosa", t->FieldByName("Tip_doprinosa"));
        skupina->Caption = NazivSifre(vri, "skupina_rada", t->FieldByName("Skupina_rada"));
        stopa->Caption = TekstStope(t->FieldByName("Stopa")->AsFloat());
        return true;
    });
    Zbroj("Ukupno doprinosa u izvještaju: ");
}

}  // namespace kontaro
