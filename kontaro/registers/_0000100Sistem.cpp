// The settings editor ("Sistemska evidencija", `sistem.DB`) and its print.
#include "kontaro/registers/_0000100Sistem.h"

#include "kontaro/common/IspisPopisa.h"
#include "platform/db/Table.h"

namespace kontaro {

namespace {
// Runs during static initialisation and ties the class name to a factory, so the window can be
// created from its name alone.
const bool registrirana = RegistrirajFormu(
    "Tfm0000100Sistem", [](TComponent* vlasnik) -> TCustomForm* { return new Tfm0000100Sistem(vlasnik); });
}  // namespace

// Grid columns and edit fields are declared separately over the same five table fields.
// PostaviStanje comes last, when all the controls it may have to set exist.
Tfm0000100Sistem::Tfm0000100Sistem(TComponent* AOwner)
    : TfmSistemskiPopis(AOwner, "Sistem", "Sistemska evidencija", "grupa_skupina_naziv", 2, "upozorenje")
{
    DodajStupac("naziv", "Naziv");
    DodajStupac("vrijednost", "Vrijednost");
    DodajStupac("opis", "Opis");
    DodajStupac("grupa", "Grupa");
    DodajStupac("skupina", "Skupina");
    DodajPolje("naziv", "Naziv", 140, 12, 280);
    DodajPolje("vrijednost", "Vrijednost", 140, 40, 420);
    DodajPolje("opis", "Opis", 140, 68, 420);
    DodajPolje("grupa", "Grupa", 140, 96, 160);
    DodajPolje("skupina", "Skupina", 140, 124, 160);
    PostaviStanje();
}

void Tfm0000100Sistem::Ispis()
{
    Ispisi0000101Sistem();
}

void Ispisi0000101Sistem()
{
    // The print opens a cursor of its own, so it does not move the record shown in the editor. `d`
    // is declared before `ispis`, which uses its table, and so outlives it.
    TData d;
    OtvoriTablicu(d.taSistem, PutSistem);
    TIspisPopisa ispis("Sistem.db", d.taSistem);
    ispis.DodajStupac("naziv", "Naziv", 50);
    // Only name, value and description are printed; "grupa" and "skupina" stay in the editor.
    ispis.DodajStupac("vrijednost", "Vrijednost", 60);
    ispis.DodajStupac("opis", "Opis", 76);
    ispis.Prikazi();
}

}  // namespace kontaro
