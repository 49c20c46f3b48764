// The firm's classifications of articles (`klas`, "Klasifikacije (nomenklature)").
#include "kontaro/registers/_1500900Klas.h"

#include "kontaro/common/_0010100Pozivi.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

namespace kontaro {

namespace {
// Keeps the list of classifications, each with a text code typed by the user and a name, both
// required and unique. OpisKlasifikacija tells the base register which table, indexes and lock to
// use. Zadano prepares a new record, and Provjere compares the record with StaraSifra and
// StariNaziv before it is saved.
const bool registrirana =
    RegistrirajFormu("Tfm1500900Klas", [](TComponent* vlasnik) -> TCustomForm* { return new Tfm1500900Klas(vlasnik); });

constexpr const char* kIspis = "Tfm1500901KlasRepUpit";

OpisRegistra OpisKlasifikacija()
{
    OpisRegistra o;
    o.tablica = "Klas";
    o.put = PutSkupnePar;
    o.naslov = "Klasifikacije (nomenklature)";
    o.primarni = {"Sifra"};
    o.kljuc = "Sifra";
    // The code is free text, so there is no next number to offer; Zadano suggests a starting code
    // instead.
    o.numerira = false;
    o.naziv = "Naziv";
    o.trazenje = {{"šifru", ""}, {"naziv ", "naziv"}};
    o.brava = "_lockRob";
    o.putBrave = PutGodine;
    o.velicina = 1;
    o.brisanjeZakljucava = false;
    return o;
}

// Turns a null old value into empty text, so a new record can be compared like an edited one.
std::string Tekst(const Variant& v)
{
    return v.IsNull() ? std::string() : v.AsString();
}
}  // namespace

Tfm1500900Klas::Tfm1500900Klas(TComponent* AOwner) : TfmRegistar(AOwner, OpisKlasifikacija())
{
    cbTrazi->SetItemIndex(1);
    DodajStupac("Sifra", "Klasifikacija");
    DodajStupac("Naziv", "Opis klasifikacije");
    // The article's classification field has the same limit of 30; they need to change together.
    DodajPolje("Sifra", "Klasifikacija", 140, 12, 220)->MaxLength = 30;
    DodajPolje("Naziv", "Naziv", 140, 40, 420)->MaxLength = 60;
    PostaviStanje();
}

void Tfm1500900Klas::Zadano()
{
    // A new classification starts from the code selected in the grid, the name empty.
    StaraSifra = Variant(std::string());
    TTable* p = Pregled();
    if (!p->IsEmpty()) Uredjivanje()->FieldByName("Sifra")->SetAsString(p->FieldByName("Sifra")->AsString());
}

void Tfm1500900Klas::Provjere()
{
    TTable* u = Uredjivanje();
    const std::string sifra = u->FieldByName("Sifra")->AsString();
    if (sifra.empty()) Odbij("Neispravan unos u polje klasifikacija, niste upisali podatak", Polje("Sifra"));
    if (sifra != Tekst(StaraSifra) && PostojiKljuc(Trazenje(), "", {Variant(sifra)}))
        Odbij("Klasifikacija već postoji...", Polje("Sifra"));
    const std::string naziv = u->FieldByName("Naziv")->AsString();
    if (naziv.empty()) Odbij("Neispravan unos, niste upisali podatak", Polje("Naziv"));
    // The name is compared without regard to case, the code above with it: changing only the case
    // of a name skips the lookup, changing that of a code does not.
    if (AnsiUpperCase(naziv) != AnsiUpperCase(Tekst(StariNaziv)) && PostojiKljuc(Trazenje(), "naziv", {Variant(naziv)}))
        Odbij("Naziv već postoji", Polje("Naziv"));
}

void Tfm1500900Klas::NakonStanja(bool uredjuje)
{
    // The list's print stays reachable while editing, once its request window exists.
    bbIspis->SetEnabled(FormaPostoji(kIspis));
    (void)uredjuje;
}

void Tfm1500900Klas::Ispis()
{
    if (FormaPostoji(kIspis)) Pozovi1500901KlasRepUpit();
}

}  // namespace kontaro
