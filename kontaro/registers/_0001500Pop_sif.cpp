// The catalogue of the code lists (`pop_sif`, "Popis šifrarnika").
#include "kontaro/registers/_0001500Pop_sif.h"

#include "kontaro/common/IspisPopisa.h"
#include "platform/base/Errors.h"
#include "platform/db/Table.h"
#include "platform/vcl/Dialogs.h"

namespace kontaro {

namespace {
// Builds the editor of the code-list catalogue on TfmRegistar and prints the catalogue.
// OpisKataloga describes the table and its key to the base class, and the constructor then adds
// the grid columns and edit controls. The overrides supply what is particular here: Provjere
// refuses a bad record through Odbij, Trazi moves the browse table, and Ispis hands over to the
// print. The print opens a TData of its own, so the form's current row stays put.
const bool registrirana = RegistrirajFormu(
    "Tfm0001500Pop_sif", [](TComponent* vlasnik) -> TCustomForm* { return new Tfm0001500Pop_sif(vlasnik); });

OpisRegistra OpisKataloga()
{
    OpisRegistra o;
    o.tablica = "Pop_sif";
    o.put = PutSkupne;
    o.naslov = "Popis šifrarnika";
    o.primarni = {"Sifrarnik"};
    o.kljuc = "Sifrarnik";
    o.naziv = "Naziv";
    o.trazenje = {{"naziv", ""}};
    o.trazenjePolje = false;
    o.imeTrazenja = "edTraziNaziv";
    o.instanci = 2;
    o.Jednostavan();
    return o;
}
}  // namespace

Tfm0001500Pop_sif::Tfm0001500Pop_sif(TComponent* AOwner) : TfmRegistar(AOwner, OpisKataloga())
{
    DodajStupac("Sifrarnik", "Šifrarnik");
    DodajStupac("Naziv", "Naziv šifrarnika");
    DodajStupac("Korisnik_prvi", "Prva šifra za korisnika");
    DodajPolje("Sifrarnik", "Šifrarnik", 140, 12, 200);
    DodajPolje("Naziv", "Naziv", 140, 40, 320);
    // The seven check boxes start at 72 and step by 22, which leaves vrh at 226; the two fields
    // after the loop therefore land at 232 and 260.
    int vrh = 72;
    for (auto [polje, natpis] :
         std::initializer_list<std::pair<const char*, const char*>>{{"Lskr_naziv", "Skraćeni naziv"},
                                                                    {"Lkonto", "Konto"},
                                                                    {"Ltekst", "Memo tekst"},
                                                                    {"LTip", "Tip"},
                                                                    {"Zasticen_unos", "Zaštićen unos"},
                                                                    {"Zasticen_izmjena", "Zaštićen izmjena"},
                                                                    {"Zasticen_brisanje", "Zaštićen brisanje"}}) {
        auto* c = MakeControl<TDBCheckBox>(this, sbEkran, std::string("cb") + polje, 140, vrh, 200, 17);
        c->SetCaption(natpis);
        c->SetDataField(polje);
        vrh += 22;
    }
    DodajPolje("Korisnik_prvi", "Prva šifra za korisnika", 140, vrh + 6, 60);
    DodajPolje("HelpContext", "HelpContext", 140, vrh + 34, 100);
    // The check boxes have only a field name so far, so the data source is given once all the
    // controls on sbEkran exist.
    PostaviIzvorPodataka(Izvor(pregled_), sbEkran);
    PostaviStanje();
}

// Abort raises an exception, so control never returns to Provjere, and each later check there can
// rely on the earlier ones having passed.
void Tfm0001500Pop_sif::Odbij(const std::string& tekst, TWinControl* kontrola)
{
    ShowMessage(tekst);
    FokusNa(kontrola);
    Abort();
}

void Tfm0001500Pop_sif::Provjere()
{
    TTable* u = Uredjivanje();
    const std::string sifrarnik = u->FieldByName("Sifrarnik")->AsString();
    if (sifrarnik.empty())
        Odbij("Neispravan unos u polje šifrarnik, ili niste upisali podatak, ili podatak već postoji",
              Polje("Sifrarnik"));
    // An unchanged key is not looked up, because the record would find itself and could never be
    // saved again.
    if (!(Variant(sifrarnik) == StaraSifra) && PostojiKljuc(Pregled(), "", {Variant(sifrarnik)}))
        Odbij("podatak već postoji", Polje("Sifrarnik"));
    if (u->FieldByName("Naziv")->AsString().empty()) Odbij("Neispravan unos, niste upisali podatak", Polje("Naziv"));
}

void Tfm0001500Pop_sif::Trazi(const std::string& tekst)
{
    // The empty index name means the primary key, so the typed text is matched against Sifrarnik.
    NadjiNajblizi(Pregled(), "", {Variant(tekst)});
}

void Tfm0001500Pop_sif::Ispis()
{
    Ispisi0001501Pop_sif();
}

void Ispisi0001501Pop_sif()
{
    TData d;
    OtvoriTablicu(d.taPop_sif, PutSkupne);
    TIspisPopisa ispis("Popis šifrarnika", d.taPop_sif);
    ispis.DodajStupac("Sifrarnik", "Šifrarnik", 40);
    ispis.DodajStupac("Naziv", "Naziv šifrarnika", 80);
    ispis.DodajStupac("Lskr_naziv", "Skr_naziv", 20);
    ispis.DodajStupac("Lkonto", "Konto", 20);
    ispis.DodajStupac("Ltekst", "Tekst", 20);
    ispis.Prikazi();
}

}  // namespace kontaro
