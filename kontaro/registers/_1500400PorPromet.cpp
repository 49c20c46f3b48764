// The sales-tax tariff groups (`porPromet`, "Tarifne skupine poreza na promet"): register and
// picker.
#include "kontaro/registers/_1500400PorPromet.h"

#include "kontaro/common/_0010100Pozivi.h"
#include "kontaro/registers/KontniPlan.h"
#include "platform/base/Errors.h"
#include "platform/base/NumberFormat.h"
#include "platform/db/Table.h"

namespace kontaro {

namespace {
// Registers the window for the tariff groups under its class name and sets it up on top of the
// general register. OpisPorPrometa gives the base class the table, keys and search choices; the
// constructor adds columns, fields and an account entry backed by a second table, the chart of
// accounts. Before a save Provjere goes through the record field by field and relies on Odbij to
// end the check at the first fault.
const bool registrirana = RegistrirajFormu(
    "Tfm1500400PorPromet", [](TComponent* vlasnik) -> TCustomForm* { return new Tfm1500400PorPromet(vlasnik); });

OpisRegistra OpisPorPrometa()
{
    OpisRegistra o;
    o.tablica = "PorPromet";
    o.put = PutSkupne;
    o.naslov = "Tarifne skupine poreza na promet";
    o.primarni = {"Sifra"};
    o.kljuc = "Sifra";
    o.naziv = "Naziv";
    o.trazenje = {{"tarifu", ""}, {"opis ", "naziv"}};
    o.velicina = 1;
    o.odabirSve = true;
    return o;
}
}  // namespace

Tfm1500400PorPromet::Tfm1500400PorPromet(TComponent* AOwner) : TfmRegistar(AOwner, OpisPorPrometa())
{
    OtvoriTablicu(pregled_.taKonta, PutSkupne);
    // The rate is edited as a plain number; a typed percent sign or blank is dropped.
    TField* stopa = Uredjivanje()->FieldByName("Stopa");
    stopa->EditFormat = "0.####";
    // Typed text is cleaned before it is parsed: "25 %" becomes "25" and is stored as 25. Text
    // with nothing left clears the field to null, which Provjere later refuses, and text that does
    // not parse raises an exception before a value is assigned.
    stopa->OnSetText = [](TField& polje, const std::string& tekst) {
        std::string broj;
        for (char c : tekst)
            if (c != '%' && c != ' ') broj += c;
        double vrijednost = 0;
        if (broj.empty())
            polje.Clear();
        else if (TryStrToFloat(broj, vrijednost))
            polje.SetAsFloat(vrijednost);
        else
            throw Exception("Neispravan broj!");
    };
    DodajStupac("Sifra", "Tarifa");
    DodajStupac("Naziv", "Opis tarife");
    DodajStupac("Stopa", "Stopa");
    DodajStupac("Konto", "Konto poreza");
    DodajPolje("Sifra", "Tarifa", 140, 12, 60)->MaxLength = 5;
    DodajPolje("Naziv", "Opis", 140, 40, 400);
    DodajPolje("Stopa", "Stopa", 140, 68, 100);
    TTable* konta = pregled_.taKonta;
    konto = DodajPoljeSifre(
        "Konto",
        "Konto",
        140,
        96,
        [](const std::string&) { Pozovi1500300Konta(""); },
        [konta](const std::string& k) { return OpisKonta(konta, k); });
    SamoZnamenkeKonta(konto.sifra);
    PostaviStanje();
}

// Hands back the code field for a new record and the name field for an existing one.
TWinControl* Tfm1500400PorPromet::PoljeNaziva() const
{
    return Stanje() == dsInsert ? Polje("Sifra") : Polje("Naziv");
}

void Tfm1500400PorPromet::Zadano()
{
    Uredjivanje()->FieldByName("Stopa")->SetAsFloat(0);
}

void Tfm1500400PorPromet::Provjere()
{
    const std::vector<std::string> naslov = {"", ""};
    TTable* u = Uredjivanje();
    TField* sifra = u->FieldByName("Sifra");
    if (sifra->IsNull()) Odbij("Neispravan unos u polje tarifa, niste upisali podatak", Polje("Sifra"), naslov);
    // The lookup is skipped while the code is unchanged, as the record would otherwise find itself
    // and be refused.
    if (!(sifra->Value() == StaraSifra) && PostojiKljuc(Trazenje(), "", {sifra->Value()}))
        Odbij("Tarifa već postoji...", Polje("Sifra"), naslov);
    const std::string naziv = u->FieldByName("Naziv")->AsString();
    if (naziv.empty()) Odbij("Neispravan unos, niste upisali podatak", Polje("Naziv"), naslov);
    // A null old name counts as empty, so a first name is looked up too.
    const std::string stari = StariNaziv.IsNull() ? std::string() : StariNaziv.AsString();
    if (naziv != stari && PostojiKljuc(Trazenje(), "naziv", {Variant(naziv)}))
        Odbij("Naziv već postoji", Polje("Naziv"), naslov);
    TField* stopa = u->FieldByName("Stopa");
    if (stopa->IsNull()) Odbij("Neispravan unos u polje stopa, niste upisali podatak", Polje("Stopa"), naslov);
    // Both ends are allowed: 0 and 99 pass, 99.5 is refused.
    if (stopa->AsFloat() < 0 || stopa->AsFloat() > 99) Odbij("Neispravan unos u polje stopa", Polje("Stopa"), naslov);
    TTable* konta = pregled_.taKonta;
    const std::string racun = konto.sifra->Text();
    // A successful find also leaves konta on that account, and the synthetic check below reads its
    // row.
    if (racun.empty() || !NadjiPoIndeksu(konta, "", {Variant(racun)}))
        Odbij("Konto koji ste upisali ne postoji u kontnom planu!", konto.sifra, naslov);
    if (konta->FieldByName("Sintetika_analitika")->AsString() == "S")
        Odbij("Ne možete knjižiti na sintetički konto!", konto.sifra, naslov);
}

void Tfm1500400PorPromet::Ispis()
{
    pozivi::JedanProzor("Tfm1500402PorPrometRepUpit");
}

}  // namespace kontaro
