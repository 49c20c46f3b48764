// The shared payroll registers' description, their code and name checks and
// their rate field.
#include "kontaro/payroll/RegistarPlace.h"

#include "kontaro/payroll/SifrePlace.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

namespace kontaro {

// Gives the payroll registers a common description and common checks before a save.
// `OpisRegistraPlace` fills in the settings they share, and each check reports its failure through
// `Odbij` with the field concerned. `ProvjeriStopu` refers to the field "Stopa" that `DodajStopu`
// adds, so the two belong together in a register with a rate.
OpisRegistra OpisRegistraPlace(const std::string& tablica, const std::string& naslov, int helpContext)
{
    OpisRegistra o;
    o.tablica = tablica;
    o.put = PutSkupne;
    o.naslov = naslov;
    o.primarni = {"Sifra"};
    o.kljuc = "Sifra";
    o.naziv = "Naziv";
    o.brava = "_lockSkupne";
    o.zauzetKljuc = ZauzetKljuc::SljedeciTiho;
    o.porukaZakljucan = "Zapis je zaključan od strane drugog korisnika, probajte ponovo!";
    o.brisanjePraznogPita = false;
    o.helpContext = helpContext;
    return o;
}

void TfmRegistarPlace::ProvjeriSifruINaziv()
{
    ProvjeriKljuc("Neispravan unos u polje šifra, niste upisali podatak");
    TDBEdit* deNaziv = Polje("Naziv");
    // Trimming makes a name of spaces alone count as empty.
    const std::string naziv = Trim(deNaziv->Text());
    if (naziv.empty()) Odbij("Neispravan unos, niste upisali podatak", deNaziv);
    // `StariNaziv` goes along so that a record keeping its own name is not taken for a duplicate.
    if (NazivZauzet(Trazenje(), naziv, StariNaziv)) Odbij("Naziv već postoji", deNaziv);
}

TDBEdit* TfmRegistarPlace::DodajStopu(int vrh)
{
    TDBEdit* stopa = DodajPolje("Stopa", "Stopa", 140, vrh, 80);
    stopa->OnKeyPress = [stopa](TObject*, TChar& tipka) { FiltarIznosa(stopa, tipka, 3); };
    // The field ends at 140 + 80 = 220, so the sign stands 4 to its right.
    auto* posto = MakeControl<TLabel>(this, sbEkran, "lbPosto", 224, vrh + 3, 12, 13);
    posto->SetCaption("%");
    return stopa;
}

void TfmRegistarPlace::ProvjeriStopu()
{
    if (!(Uredjivanje()->FieldByName("Stopa")->AsFloat() > 0)) Odbij("Stopa mora biti veća od nule!", Polje("Stopa"));
}

}  // namespace kontaro
