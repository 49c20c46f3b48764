// The allowed values of the switches of a level (the designer's).
#include "kontaro/registers/_0004000vri_prekid.h"

#include "kontaro/common/IspisPopisa.h"
#include "kontaro/common/_0003000Poruka.h"
#include "platform/db/Table.h"

namespace kontaro {

namespace {
// Edits and prints the allowed values of switches, at the level described by the RazinaPrekidaca
// given to the constructor. That record supplies the table names, the folder and the title suffix,
// so the second registered form is only a subclass passing another level. Above the edit fields,
// the switch's description and group are shown from a table that follows the current value row.
// For a new record NoviKljuc runs first and leaves the switch in noviPrekidac_, from which Zadano
// fills the field and PoljeNaziva chooses the focus.
const bool registrirana = RegistrirajFormu(
    "Tfm0004000vri_prekid", [](TComponent* vlasnik) -> TCustomForm* { return new Tfm0004000vri_prekid(vlasnik); });
const bool registriranaPar = RegistrirajFormu(
    "Tfm0004500vri_prekidPar", [](TComponent* v) -> TCustomForm* { return new Tfm0004500vri_prekidPar(v); });

OpisRegistra OpisVrijednosti(const RazinaPrekidaca& r)
{
    OpisRegistra o;
    o.tablica = r.vrijednosti;
    // The level holds a pointer to the folder, so the path is read when the form is created and
    // must be set by then.
    o.put = *r.put;
    o.naslov = "Vrijednosti svih prekidača" + r.dodatak;
    o.primarni = {"Prekidac", "Sifra"};
    o.kljuc = "Sifra";
    o.naziv = "vrijednost";
    o.trazenje = {{"naziv", ""}};
    o.trazenjePolje = false;
    o.imeTrazenja = "edTraziNaziv";
    o.zatvaranjeUvijek = true;
    o.porukaSpremanja = "Podaci se ne mogu upisati, zapis je vjerovatno zauzet ili već postoji!";
    o.vrstaBrisanja = "upozorenje";
    o.brisanjeZakljucava = false;
    o.zvukBrisanja = false;
    return o;
}
}  // namespace

// Only a reference to the level is kept, so it must outlive the form; RazinaPrograma and
// RazinaPartnera return static objects that do.
Tfm0004000vri_prekid::Tfm0004000vri_prekid(TComponent* AOwner, const RazinaPrekidaca& razina)
    : TfmRegistar(AOwner, OpisVrijednosti(razina)),
      razina_(razina)
{
    TTable* prekid = pregled_.Tablica("ta" + razina_.prekid);
    // Here the values are the master and the switch the detail: moving to another value row brings
    // up the switch it belongs to.
    prekid->SetMasterFields("Prekidac");
    prekid->SetMasterSource(Izvor(pregled_));
    OtvoriTablicu(prekid, *razina_.put);

    DodajStupac("Prekidac", "Prekidač");
    DodajStupac("Sifra", "Šifra");
    DodajStupac("vrijednost", "Vrijednost");
    auto* gbPrekidac = MakeControl<TGroupBox>(this, sbEkran, "gbPrekidac", 16, 8, 600, 72);
    gbPrekidac->SetCaption("");
    const auto prikaz = [&](const char* ime, const char* natpis, const char* polje, int vrh) {
        auto* l = MakeControl<TLabel>(this, gbPrekidac, std::string("lb") + ime, 8, vrh + 3, 110, 13);
        l->SetCaption(natpis);
        auto* e = MakeControl<TDBEdit>(this, gbPrekidac, std::string("de") + ime, 124, vrh, 460, 21);
        e->SetDataSource(pregled_.Izvor("ds" + razina_.prekid));
        e->SetDataField(polje);
        // The description and group belong to the switch table and are shown for reference, so
        // they are read-only and skipped by Tab.
        e->ReadOnly = true;
        e->TabStop = false;
        return e;
    };
    deOpisPrekidaca = prikaz("OpisPrekidaca", "Opis prekidača", "Opis_prekidaca", 12);
    deGrupa = prikaz("Grupa", "Grupa", "Grupa", 40);
    DodajPolje("Prekidac", "Prekidač", 140, 92, 280);
    DodajPolje("Sifra", "Šifra", 140, 120, 60);
    DodajPolje("vrijednost", "Vrijednost", 140, 148, 240);
    PostaviStanje();
}

// Proposes the next code for the switch of the current row: with codes 1, 2 and 3 it returns 4. If
// there is no such switch, noviPrekidac_ is left empty, the code is 1 and the user types the
// switch.
Variant Tfm0004000vri_prekid::NoviKljuc()
{
    noviPrekidac_ = Pregled()->IsEmpty() ? std::string() : Pregled()->FieldByName("Prekidac")->AsString();
    TTable* t = Trazenje();
    t->SetIndexName("");
    t->CancelRange();
    t->Refresh();
    t->SetRange({Variant(noviPrekidac_)}, {Variant(noviPrekidac_)});
    int sifra = 1;
    if (noviPrekidac_.empty() || t->IsEmpty())
        noviPrekidac_.clear();
    else {
        t->Last();
        sifra = int(t->FieldByName("Sifra")->AsInteger()) + 1;
    }
    // Trazi and the duplicate check use the same table and must be able to reach the other
    // switches.
    t->CancelRange();
    return Variant(sifra);
}

void Tfm0004000vri_prekid::Zadano()
{
    if (!noviPrekidac_.empty()) Uredjivanje()->FieldByName("Prekidac")->SetAsString(noviPrekidac_);
}

TWinControl* Tfm0004000vri_prekid::PoljeNaziva() const
{
    if (Stanje() == dsInsert && noviPrekidac_.empty()) return Polje("Prekidac");
    return Polje("vrijednost");
}

void Tfm0004000vri_prekid::Provjere()
{
    TTable* u = Uredjivanje();
    TField* sifra = u->FieldByName("Sifra");
    if (sifra->IsNull()) Odbij("Neispravan unos u polje šifra, niste upisali podatak", Polje("Sifra"));
    // Codes repeat from switch to switch, so the lookup needs both key fields. An unchanged code
    // is skipped, since the record would find itself.
    if (!(sifra->Value() == StaraSifra) &&
        PostojiKljuc(Trazenje(), "", {u->FieldByName("Prekidac")->Value(), sifra->Value()}))
        Odbij("Podatak već postoji", Polje("Sifra"), {""});
    if (u->FieldByName("vrijednost")->AsString().empty())
        Odbij("Neispravan unos, niste upisali podatak", Polje("vrijednost"));
}

void Tfm0004000vri_prekid::Trazi(const std::string& tekst)
{
    TTable* t = Trazenje();
    // The primary key begins with Prekidac, so the text is matched against the switch's name and
    // not its value.
    NadjiNajblizi(t, "", {Variant(tekst)});
    Pregled()->Locate("Prekidac;Sifra", {t->FieldByName("Prekidac")->Value(), t->FieldByName("Sifra")->Value()});
}

void Tfm0004000vri_prekid::Ispis()
{
    // The buttons count from 1: 1 prints everything, 2 only the current row's switch, and any
    // other answer prints nothing.
    const int izbor = PorukaDlg({""}, {"Svi", "Tekući", "Prekid"}, "Odaberite kriterij za ispis!");
    if (izbor == 1)
        Ispisi0004001Vri_prekid(razina_, "");
    else if (izbor == 2 && !Pregled()->IsEmpty())
        Ispisi0004001Vri_prekid(razina_, Pregled()->FieldByName("Prekidac")->AsString());
}

void Ispisi0004001Vri_prekid(const RazinaPrekidaca& razina, const std::string& prekidac)
{
    TData d;
    TTable* t = d.Tablica("ta" + razina.vrijednosti);
    OtvoriTablicu(t, *razina.put);
    // Primary key order keeps the rows of a switch together for the group, and lets the range
    // below work on Prekidac alone.
    t->SetIndexName("");
    std::string naslov = "Vrijednosti svih prekidača";
    if (!prekidac.empty()) {
        t->SetRange({Variant(prekidac)}, {Variant(prekidac)});
        naslov = "Vrijednosti prekidača: " + prekidac;
    }
    TIspisPopisa ispis(naslov + razina.dodatak, t);
    ispis.DodajGrupu("Prekidac");
    ispis.DodajStupac("Sifra", "Šifra", 20);
    ispis.DodajStupac("vrijednost", "Vrijednost", 100);
    ispis.Prikazi();
}

}  // namespace kontaro
