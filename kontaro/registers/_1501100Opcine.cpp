// The towns and municipalities (`opcine`, "Popis gradova/općina") with their county and tax office:
// register and picker, lock-taking saves under `_lockSkupne`.
#include "kontaro/registers/_1501100Opcine.h"

#include "kontaro/common/_0010100Pozivi.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

namespace kontaro {

namespace {
// Maintains the register of towns and municipalities on top of TfmRegistar, which is configured by
// the description from OpisOpcina. Two sets of tables are used: pregled_ serves the browsing grid,
// where county and tax office names are calculated fields, and uredjivanje_ serves the checks made
// on a record being edited. County and tax office are stored as codes and resolved through the
// shared code list taVri_sif.
const bool registrirana = RegistrirajFormu(
    "Tfm1501100Opcine", [](TComponent* vlasnik) -> TCustomForm* { return new Tfm1501100Opcine(vlasnik); });

OpisRegistra OpisOpcina()
{
    OpisRegistra o;
    o.tablica = "Opcine";
    o.put = PutSkupne;
    o.naslov = "Popis gradova/općina";
    o.primarni = {"Sifra"};
    o.kljuc = "Sifra";
    o.naziv = "Naziv";
    o.indeks = "naziv";
    o.trazenje = {{"šifru", ""}, {"naziv ", "naziv"}};
    // The order of these entries gives the number passed to Redoslijed(), where 0 means by code
    // and anything else by name.
    o.redoslijed = {{"šifri", ""}, {"nazivu", "naziv"}};
    o.imeRedoslijeda = "rgRedoslijed";
    o.brava = "_lockSkupne";
    o.porukaZakljucan = "Zapis je zaključan od strane drugog korisnika, probajte ponovo!";
    o.brisanjeZakljucava = false;
    return o;
}
}  // namespace

Tfm1501100Opcine::Tfm1501100Opcine(TComponent* AOwner) : TfmRegistar(AOwner, OpisOpcina())
{
    Uredjivanje()->SetIndexName("");
    cbTrazi->SetItemIndex(1);
    // The code list is opened before the handler below is attached, because NazivIzPopisa returns
    // a blank while that table is closed.
    OtvoriTablicu(pregled_.taVri_sif, PutSkupne);
    pregled_.taOpcine->OnCalcFields = [this](TDataSet&) {
        TData& d = pregled_;
        d.taOpcinecfPorezna_ispostava->SetAsString(
            NazivIzPopisa("porezne_ispostave", d.taOpcinePorezna_ispostava->Value()));
        d.taOpcinecfZupanija->SetAsString(NazivIzPopisa("zupanije", d.taOpcineZupanija->Value()));
    };
    // The base constructor has already run without the handler, so the refresh is what gives rows
    // read earlier their calculated names.
    pregled_.taOpcine->Refresh();
    DodajStupac("Sifra", "Šifra");
    DodajStupac("Naziv", "Naziv");
    DodajStupac("cfPorezna_ispostava", "Porezna ispostava");
    DodajStupac("cfZupanija", "Županija");
    DodajPolje("Sifra", "Šifra", 140, 12, 80);
    DodajPolje("Naziv", "Naziv", 140, 40, 320);
    zupanija = DodajSifruPopisa("Zupanija", "Županija", 140, 68, "zupanije");
    poreznaIspostava = DodajSifruPopisa("Porezna_ispostava", "Porezna ispostava", 140, 96, "porezne_ispostave");
    PostaviStanje();
}

// Runs for each calculated row, so a missing code, a closed list or an unknown code yields a blank
// instead of an error. The search moves the cursor of pregled_.taVri_sif, not that of the table
// Provjere uses.
std::string Tfm1501100Opcine::NazivIzPopisa(const std::string& sifrarnik, const Variant& sifra)
{
    if (sifra.IsNull() || !pregled_.taVri_sif->Active()) return "";
    return NadjiPoIndeksu(pregled_.taVri_sif, "", {Variant(sifrarnik), sifra})
               ? pregled_.taVri_sif->FieldByName("Naziv")->AsString()
               : std::string();
}

// The editing state is ignored: the order choice is enabled either way, provided the group exists.
void Tfm1501100Opcine::NakonStanja(bool)
{
    if (gbRedoslijed) gbRedoslijed->SetEnabled(true);
}

void Tfm1501100Opcine::Redoslijed(int izbor)
{
    Pregled()->SetIndexName(izbor == 0 ? "" : "naziv");
}

// The old code is cleared after the base call, so it is null for a new record whatever the base
// left there.
Variant Tfm1501100Opcine::NoviKljuc()
{
    Variant kljuc = TfmRegistar::NoviKljuc();
    StaraSifra = Variant::Null();
    return kljuc;
}

void Tfm1501100Opcine::Provjere()
{
    TTable* u = Uredjivanje();
    // a code taken meanwhile at another workstation gives way to the next free one
    ProvjeriKljuc("Neispravan unos u polje šifra, niste upisali podatak");
    const std::string naziv = u->FieldByName("Naziv")->AsString();
    if (naziv.empty()) Odbij("Neispravan unos, niste upisali podatak", Polje("Naziv"));
    // A new record has no old name, so its name is always looked up. For an existing one the
    // search is skipped when only letter case changed, as from "Split" to "SPLIT", since it could
    // find the record itself.
    const std::string stari = StariNaziv.IsNull() ? std::string() : StariNaziv.AsString();
    if (AnsiUpperCase(naziv) != AnsiUpperCase(stari) && PostojiKljuc(Trazenje(), "naziv", {Variant(naziv)}))
        Odbij("Naziv već postoji", Polje("Naziv"));
    // Both codes are mandatory. The list name is part of the key, so a number that exists only as
    // a county cannot pass as a tax office.
    TTable* vri = uredjivanje_.taVri_sif;
    if (u->FieldByName("Porezna_ispostava")->IsNull() ||
        !PostojiKljuc(vri, "", {Variant("porezne_ispostave"), u->FieldByName("Porezna_ispostava")->Value()}))
        Odbij("Porezna ispostava nije evidentirana", poreznaIspostava.sifra);
    if (u->FieldByName("Zupanija")->IsNull() ||
        !PostojiKljuc(vri, "", {Variant("zupanije"), u->FieldByName("Zupanija")->Value()}))
        Odbij("Županija nije evidentirana", zupanija.sifra);
}

void Tfm1501100Opcine::Ispis()
{
    Pozovi1501101OpcineRepUpit();
}

}  // namespace kontaro
