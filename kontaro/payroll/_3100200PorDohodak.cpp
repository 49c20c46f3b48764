// The income-tax brackets: their register and the picker of a bracket's number.
#include "kontaro/payroll/_3100200PorDohodak.h"

#include "platform/db/Table.h"

namespace kontaro {

namespace {
// Presents the income-tax brackets as a register. OpisRazreda gives the base class the table, key,
// search and lock. The constructor then builds the grid columns and edit fields and connects them
// to the data source of the browsed rows. Defaults and checks work on the separate editing table,
// so rows are shown from one table instance and written through another.
const bool registrirana = RegistrirajKlasu<Tfm3100200PorDohodak>("Tfm3100200PorDohodak");

OpisRegistra OpisRazreda()
{
    OpisRegistra o;
    o.tablica = "PorDohodak";
    o.put = PutSkupne;
    o.naslov = "Porez na dohodak";
    o.primarni = {"RedBr"};
    o.kljuc = "RedBr";
    o.trazenje = {{"redni broj", ""}};
    o.brava = "_lockSkupne";
    o.zauzetKljuc = ZauzetKljuc::SljedeciOdbij;
    o.porukaZauzetKljuc = "Redni broj već postoji...";
    o.porukaZakljucan = "Zapis je zaključan od strane drugog korisnika, probajte ponovo!";
    o.brisanjePraznogPita = false;
    o.velicina = 1;
    o.helpContext = 310000009;
    return o;
}
}  // namespace

Tfm3100200PorDohodak::Tfm3100200PorDohodak(TComponent* AOwner) : TfmRegistar(AOwner, OpisRazreda())
{
    // The yes/no field is turned into the text "DA" or "NE" for the grid. The handler is set
    // before Refresh so that the reloaded rows get their text.
    Pregled()->OnCalcFields = [](TDataSet& d) {
        d.FieldByName("cfStopaNasve")->SetAsString(d.FieldByName("StopaNaSve")->AsBoolean() ? "DA" : "NE");
    };
    Pregled()->Refresh();

    DodajStupac("RedBr", "Red.br.");
    DodajStupac("PrekoIznosa", "Iznos > x osobnih odbitaka");
    DodajStupac("DoIznosa", "Iznos <= x osobnih odbitaka");
    DodajStupac("Pausal", "Paušalni iznos");
    DodajStupac("Stopa", "Stopa poreza");
    DodajStupac("cfStopaNasve", "Stopa na ukupni iznos");

    constexpr int kPolje = 200;
    // Builds one line: a caption tied to its edit, and an optional unit label. With kPolje at 200
    // the edit spans 200 to 300 and the unit starts at 306.
    const auto polje = [this](const std::string& ime, const std::string& natpis, int vrh, const char* iza) {
        auto* l = MakeControl<TLabel>(this, sbEkran, "lb" + ime, 16, vrh + 3, kPolje - 22, 13);
        l->SetCaption(natpis);
        TDBEdit* e = DodajPolje(ime, "", kPolje, vrh, 100);
        l->FocusControl = e;
        if (iza) {
            auto* i = MakeControl<TLabel>(this, sbEkran, "lb" + ime + "Iza", kPolje + 106, vrh + 3, 120, 13);
            i->SetCaption(iza);
        }
        return e;
    };
    // Nine digits keep the number within a 32-bit integer: 999999999 is below 2147483647.
    polje("RedBr", "Redni broj", 12, nullptr)->MaxLength = 9;
    polje("PrekoIznosa", "Iznos veći od", 40, "osobnih odbitaka");
    polje("DoIznosa", "Iznos manji ili jednak od", 68, "osobnih odbitaka");
    polje("Pausal", "Paušalni iznos", 96, nullptr);
    polje("Stopa", "Stopa poreza", 124, nullptr);
    cbStopaNaSve = MakeControl<TDBCheckBox>(this, sbEkran, "cbStopaNaSve", kPolje, 152, 200, 20);
    cbStopaNaSve->SetCaption("Stopa na ukupan iznos");
    cbStopaNaSve->SetDataField("StopaNaSve");
    // Comes after the controls are made, because the data source is handed to the page as a whole.
    PostaviIzvorPodataka(Izvor(pregled_), sbEkran);
    PostaviStanje();
}

TWinControl* Tfm3100200PorDohodak::PoljeNaziva() const
{
    return Polje("RedBr");
}

void Tfm3100200PorDohodak::Zadano()
{
    StaraSifra = Variant::Null();
    // Set explicitly, so that a new bracket starts with a definite "no" instead of an empty value.
    Uredjivanje()->FieldByName("StopaNaSve")->SetAsBoolean(false);
}

void Tfm3100200PorDohodak::Provjere()
{
    // The bounds, the amount and the rate are the user's to set.
    ProvjeriKljuc("Neispravan unos u polje redni broj, niste upisali podatak");
}

void Tfm3100200PorDohodak::Ispis()
{
    Pozovi3101300OpRepUpit(0);
}

}  // namespace kontaro
