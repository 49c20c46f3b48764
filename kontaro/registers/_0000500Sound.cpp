// The event sounds editor ("Popis zvukova u programu", `sound`) and its print; "Testiranje" and a
// double-click play the row's event as the program plays it.
#include "kontaro/registers/_0000500Sound.h"

#include "kontaro/common/IspisPopisa.h"
#include "platform/db/Table.h"

namespace kontaro {

namespace {
const bool registrirana = RegistrirajFormu(
    "Tfm0000500Sound", [](TComponent* vlasnik) -> TCustomForm* { return new Tfm0000500Sound(vlasnik); });
}  // namespace

// Builds the editor on the shared name-keyed register and adds a test button. The button and a
// double-click on the grid lead to the same handler, so both play the current row.
Tfm0000500Sound::Tfm0000500Sound(TComponent* AOwner)
    : TfmSistemskiPopis(AOwner, "Sound", "Popis zvukova u programu", "", 2, "")
{
    DodajStupac("naziv", "Naziv");
    DodajStupac("sadrzaj", "Sadržaj");
    DodajStupac("brojBeepova", "Broj beepova");
    DodajStupac("opis", "Opis");
    DodajPolje("naziv", "Naziv", 140, 12, 280);
    DodajPolje("sadrzaj", "Sadržaj", 140, 40, 420);
    DodajPolje("opis", "Opis", 140, 68, 420);
    auto* beep = DodajPolje("brojBeepova", "Broj beepova (za zvuk uključen beep, a ne soundBlaster)", 140, 124, 60);
    // This caption is too long to stand beside its field, so the label, found by its component
    // name, moves to a line of its own at 96, above the field at 124. If it is not found, the
    // layout stays as it was.
    if (auto* l = dynamic_cast<TLabel*>(FindComponent("lbbrojBeepova"))) {
        l->SetBounds(16, 96, 420, 13);
    }
    (void)beep;
    bbTestiranje = MakeControl<TBitBtn>(this, paTipke, "bbTestiranje", bbPrijenos->Left() + 64, 4, 70, 25);
    bbTestiranje->SetCaption("Testiranje");
    bbTestiranje->OnClick = [this](TObject* s) { bbTestiranjeClick(s); };
    DBGrid1->OnDblClick = [this](TObject* s) { bbTestiranjeClick(s); };
    PostaviStanje();
}

void Tfm0000500Sound::NakonStanja(bool)
{
    // Sounds can be tested in whatever state the form is, so the argument is ignored. The check
    // allows for a call before the button has been made.
    if (bbTestiranje) bbTestiranje->SetEnabled(true);
}

void Tfm0000500Sound::bbTestiranjeClick(TObject*)
{
    // An empty table has no current row to take a name from.
    if (Pregled()->IsEmpty()) return;
    // The event's name is passed on, not the row's sound or beep count, so the lookup is the
    // program's own.
    PustiZvuk(Pregled()->FieldByName("naziv")->AsString());
}

void Tfm0000500Sound::Ispis()
{
    Ispisi0000501Sound();
}

void Ispisi0000501Sound()
{
    // A separate cursor keeps the printing from moving the editor's current row.
    TData d;
    OtvoriTablicu(d.taSound, PutSistem);
    TIspisPopisa ispis("Sound.db", d.taSound);
    ispis.DodajStupac("naziv", "Naziv", 50);
    ispis.DodajStupac("sadrzaj", "Sadržaj", 60);
    // The number of beeps is left out of the print.
    ispis.DodajStupac("opis", "Opis", 76);
    ispis.Prikazi();
}

}  // namespace kontaro
