// The firm's jobs with their points, their register and the picker of an employee's jobs.
#include "kontaro/payroll/_3000200Poslovi.h"

#include "kontaro/payroll/SifrePlace.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

namespace kontaro {

namespace {
// Maintains the job list: a browse grid with a calculated qualification text, an entry panel, and
// the checks a job has to pass. OpisPoslova describes the table, its orders and messages to the
// base register, and the constructor adds the lookup table, columns and fields on top. The grid
// and Provjere read the same lookup table, so the qualification shown and the one accepted come
// from one list.
const bool registrirana = RegistrirajKlasu<Tfm3000200Poslovi>("Tfm3000200Poslovi");

// An empty index name goes with the code, while "naziv" is the index Provjere also searches for
// duplicate names, so a change of that name has to be made in both places.
OpisRegistra OpisPoslova()
{
    OpisRegistra o;
    o.tablica = "Poslovi";
    o.put = PutSkupnePar;
    o.naslov = "Popis poslova djelatnika";
    o.primarni = {"Sifra"};
    o.kljuc = "Sifra";
    o.naziv = "Naziv";
    o.indeks = "naziv";
    o.trazenje = {{"šifru", ""}, {"naziv ", "naziv"}};
    o.redoslijed = {{"šifri", ""}, {"nazivu", "naziv"}};
    o.brava = "_lockSkupnePar";
    o.zauzetKljuc = ZauzetKljuc::SljedeciOdbij;
    o.porukaZauzetKljuc = "Neuspjelo spremanje, probajte ponovo spremiti podatke!";
    o.porukaZakljucan = "Zapis je zaključan od strane drugog korisnika, probajte ponovo!";
    o.velicina = 1;
    return o;
}
}  // namespace

Tfm3000200Poslovi::Tfm3000200Poslovi(TComponent* AOwner) : TfmRegistar(AOwner, OpisPoslova())
{
    OtvoriTablicu(pregled_.taVri_sif, PutSkupne);
    TTable* vri = pregled_.taVri_sif;
    // The lambda copies the table pointer, so it does not depend on the constructor's locals. The
    // text is read from the record UnosPopisa leaves current; a code not in the list gives an
    // empty text.
    Pregled()->OnCalcFields = [vri](TDataSet& d) {
        std::string opis;
        if (UnosPopisa(vri, "kvalifikacije", SifraPolja(d.FieldByName("Kvalifikacija"))))
            opis = vri->FieldByName("Skr_naziv")->AsString() + " " + vri->FieldByName("Naziv")->AsString();
        d.FieldByName("cfKvalifikacija")->SetAsString(Copy(opis, 1, 30));
    };
    // Refreshed only after the handler is attached, so that the rows get their calculated text.
    Pregled()->Refresh();
    cbTrazi->SetItemIndex(1);

    DodajStupac("Sifra", "Šifra");
    DodajStupac("Naziv", "Naziv");
    DodajStupac("Bodovi", "Broj bodova");
    DodajStupac("Broj_izvr", "Potrebno izvršilaca");
    DodajStupac("cfKvalifikacija", "Potrebna kvalifikacija");

    DodajPolje("Sifra", "Šifra", 140, 12, 60)->MaxLength = 9;
    DodajPolje("Naziv", "Naziv", 268, 12, 320)->MaxLength = 50;
    TDBEdit* bodovi = DodajPolje("Bodovi", "Broj bodova", 140, 40, 100);
    bodovi->OnKeyPress = [bodovi](TObject*, TChar& tipka) { FiltarIznosa(bodovi, tipka, 3); };
    TDBEdit* izvrsilaca = DodajPolje("Broj_izvr", "Potreban broj izvršilaca", 140, 68, 60);
    izvrsilaca->OnKeyPress = [izvrsilaca](TObject*, TChar& tipka) { FiltarIznosa(izvrsilaca, tipka, 0); };
    kvalifikacija = DodajSifruPopisa("Kvalifikacija", "Potrebna kvalifikacija", 140, 96, "kvalifikacije");
    if (TControl* natpis = dynamic_cast<TControl*>(FindComponent("lbNaziv"))) natpis->SetBounds(216, 15, 48, 13);
    // Comes after the fields are made, because the data source is handed to the panel as a whole.
    PostaviIzvorPodataka(Izvor(pregled_), sbEkran);
    PostaviStanje();
}

void Tfm3000200Poslovi::Provjere()
{
    TTable* u = Uredjivanje();
    ProvjeriKljuc("Neispravan unos u polje šifra, niste upisali podatak");
    TDBEdit* deNaziv = Polje("Naziv");
    const std::string naziv = Trim(u->FieldByName("Naziv")->AsString());
    if (naziv.empty()) Odbij("Neispravan unos, niste upisali podatak", deNaziv);
    const std::string stari = StariNaziv.IsNull() ? std::string() : StariNaziv.AsString();
    // The name is searched only if it changed beyond letter case, otherwise an edited job could
    // find its own row. "Vozač" to "VOZAČ" skips the search; a null old name counts as empty, so a
    // new name is searched.
    if (AnsiUpperCase(naziv) != AnsiUpperCase(stari) && PostojiKljuc(Trazenje(), "naziv", {Variant(naziv)}))
        Odbij("Naziv već postoji", deNaziv);
    if (!UnosPopisa(pregled_.taVri_sif, "kvalifikacije", SifraPolja(u->FieldByName("Kvalifikacija"))))
        Odbij("Kvalifikacija nije evidentirana", kvalifikacija.sifra);
    // Zero is refused along with negative values, while 0.5 passes.
    if (!(u->FieldByName("Bodovi")->AsFloat() > 0)) Odbij("Broj bodova mora biti veći od nule!", Polje("Bodovi"));
}

void Tfm3000200Poslovi::Ispis()
{
    // 2 is the number under which NapraviIzvjestaj prints the jobs.
    Pozovi3000400KadRepUpit(2);
}

}  // namespace kontaro
