// The surtax rates by municipality: their register and the picker of a surtax code.
#include "kontaro/payroll/_3100300Prirez.h"

#include "kontaro/payroll/SifrePlace.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

namespace kontaro {

namespace {
// Keeps the surtax rates and ties each to a municipality. Two instances of the municipality table
// are open: one names the rows of the grid, the other serves the entry field and the check before
// saving. NazivOpcine does the lookup for both, and Provjere refuses a record whose municipality
// cannot be found.
const bool registrirana = RegistrirajKlasu<Tfm3100300Prirez>("Tfm3100300Prirez");

OpisRegistra OpisPrireza()
{
    OpisRegistra o = OpisRegistraPlace("Prirez", "Prirez na porez na dohodak", 310000009);
    o.trazenje = {{"šifru ", ""}, {"naziv", "naziv"}};
    o.redoslijed = {{"šifri", ""}, {"nazivu", "naziv"}};
    o.velicina = 1;
    return o;
}

// The municipality's name, empty when the code is not in the register.
std::string NazivOpcine(TTable* opcine, const std::string& tekst)
{
    std::int64_t sifra = 0;
    // Text is parsed before the lookup, so an unfinished or non-numeric entry gives an empty name
    // without searching the table.
    if (!TryStrToInt64(Trim(tekst), sifra) || !NadjiPoIndeksu(opcine, "", {Variant(sifra)})) return "";
    return opcine->FieldByName("Naziv")->AsString();
}
}  // namespace

Tfm3100300Prirez::Tfm3100300Prirez(TComponent* AOwner) : TfmRegistarPlace(AOwner, OpisPrireza())
{
    // NazivOpcine moves the cursor of the table it is given. Separate instances keep the grid's
    // recalculation from moving the row used by the entry.
    OtvoriTablicu(pregled_.taOpcine, PutSkupne);
    OtvoriTablicu(uredjivanje_.taOpcine, PutSkupne);
    TTable* opcine = pregled_.taOpcine;
    Pregled()->OnCalcFields = [opcine](TDataSet& d) {
        // The name is cut to its first 50 characters for the calculated field.
        d.FieldByName("cfOpcina")->SetAsString(Copy(NazivOpcine(opcine, d.FieldByName("Opcina")->AsString()), 1, 50));
    };
    Pregled()->Refresh();
    Pregled()->First();
    // Index 1 is the second entry of `trazenje`, the search by name.
    cbTrazi->SetItemIndex(1);

    DodajStupac("Sifra", "Šifra");
    DodajStupac("Naziv", "Naziv");
    DodajStupac("Stopa", "Stopa")->SetAlignment(taRightJustify);
    DodajStupac("cfOpcina", "Općina/grad");

    DodajPolje("Sifra", "Šifra", 140, 12, 60)->MaxLength = 9;
    DodajPolje("Naziv", "Naziv", 140, 40, 320)->MaxLength = 50;
    TTable* opcineUnosa = uredjivanje_.taOpcine;
    opcina = DodajPoljeSifre(
        "Opcina",
        "Općina/grad",
        140,
        68,
        [](const std::string& nacin) { Pozovi1501100Opcine(nacin); },
        [opcineUnosa](const std::string& s) { return NazivOpcine(opcineUnosa, s); });
    DodajStopu(96);
    PostaviIzvorPodataka(Izvor(pregled_), sbEkran);
    PostaviStanje();
}

void Tfm3100300Prirez::Zadano()
{
    StaraSifra = Variant::Null();
}

void Tfm3100300Prirez::Provjere()
{
    TTable* u = Uredjivanje();
    ProvjeriSifruINaziv();
    // The code and name are checked first, then the municipality, then the rate. This order
    // decides which message appears when several fields are wrong.
    if (!PostojiSifra(uredjivanje_.taOpcine, SifraPolja(u->FieldByName("Opcina"))))
        Odbij("Općina/grad nije evidentirana!", opcina.sifra);
    ProvjeriStopu();
}

void Tfm3100300Prirez::Ispis()
{
    Pozovi3101300OpRepUpit(0);
}

}  // namespace kontaro
