// The work types of the pay rows: their register and the picker of a work type's code.
#include "kontaro/payroll/_3100500VrsteRada.h"

#include "kontaro/payroll/SifrePlace.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

#include <algorithm>
#include <tuple>

namespace kontaro {

namespace {
// Keeps the work types that pay rows refer to, and separates the program's own codes from those
// users add. Projektant decides this separation in three places: whether the code field can be
// typed in, which code a new record gets and whether a record may be deleted. The boundary in each
// numeric test is kPrvaKorisnicka, so the new code and the deletion rule stay in step. Kind, group
// and calculation type are codes from one shared table, named in the grid and verified before
// saving.
const bool registrirana = RegistrirajKlasu<Tfm3100500VrsteRada>("Tfm3100500VrsteRada");

OpisRegistra OpisVrsta()
{
    OpisRegistra o = OpisRegistraPlace("VrsteRada", "Vrste rada kod obračuna plaća", 310000016);
    o.trazenje = {{"šifru", ""}, {"naziv ", "naziv"}};
    o.redoslijed = {{"šifri", ""}, {"nazivu", "naziv"}};
    return o;
}

bool Projektant()
{
    // NoviKljuc and MozeBrisati ask this on each call, while the code field takes its read-only
    // state from it once, when the window is built.
    return TekuciKorisnik == 0;
}
}  // namespace

Tfm3100500VrsteRada::Tfm3100500VrsteRada(TComponent* AOwner) : TfmRegistarPlace(AOwner, OpisVrsta())
{
    OtvoriTablicu(pregled_.taVri_sif, PutSkupne);
    TTable* vri = pregled_.taVri_sif;
    // Three list codes become names and the income-tax flag becomes "DA" or "NE", because the grid
    // shows these calculated fields and not the stored values.
    Pregled()->OnCalcFields = [vri](TDataSet& d) {
        d.FieldByName("cfTip_rada")->SetAsString(NazivPopisa(vri, "tip_rada", d.FieldByName("Tip_rada")));
        d.FieldByName("cfSkupina_rada")->SetAsString(NazivPopisa(vri, "skupina_rada", d.FieldByName("Skupina_rada")));
        d.FieldByName("cfTip_obracuna")->SetAsString(NazivPopisa(vri, "tip_obracuna", d.FieldByName("Tip_obracuna")));
        d.FieldByName("cfOsnovicazaDohodak")
            ->SetAsString(d.FieldByName("OsnovicaZaDohodak")->AsBoolean() ? "DA" : "NE");
    };
    Pregled()->Refresh();
    cbTrazi->SetItemIndex(1);

    // Widths that let the eight columns share the window's width.
    for (auto [polje, naslov, sirina] : {std::tuple{"Sifra", "Šifra", 45},
                                         {"Naziv", "Naziv", 160},
                                         {"cfTip_rada", "Tip vrste rada", 130},
                                         {"cfSkupina_rada", "Skupina za doprinose", 130},
                                         {"Koeficijent", "Koeficijent uvećanja", 110},
                                         {"cfTip_obracuna", "Tip obračuna", 170},
                                         {"BrojRazdobljaUnazad", "Broj razdoblja za prosjek", 140},
                                         {"cfOsnovicazaDohodak", "Osnovica za dohodak", 115}})
        DodajStupac(polje, naslov)->SetWidth(sirina);

    constexpr int kPolje = 190;
    // The label starts at 16 and is 168 wide, ending at 184, which leaves 6 before the edits at
    // 190. The two helpers below use it so that text edits and code fields line up.
    const auto natpis = [this](const std::string& ime, const std::string& tekst, int vrh) {
        auto* l = MakeControl<TLabel>(this, sbEkran, "lb" + ime, 16, vrh + 3, kPolje - 22, 13);
        l->SetCaption(tekst);
        return l;
    };
    const auto polje = [&](const std::string& ime, const std::string& tekst, int vrh, int sirina) {
        TLabel* l = natpis(ime, tekst, vrh);
        TDBEdit* e = DodajPolje(ime, "", kPolje, vrh, sirina);
        l->FocusControl = e;
        return e;
    };
    // Returns the whole field group because Provjere later needs its code edit to point at the
    // wrong entry.
    const auto popis = [&](const std::string& ime, const std::string& tekst, int vrh, const std::string& sifrarnik) {
        TLabel* l = natpis(ime, tekst, vrh);
        PoljeSifre p = DodajSifruPopisa(ime, "", kPolje, vrh, sifrarnik);
        l->FocusControl = p.sifra;
        return p;
    };
    TDBEdit* sifra = polje("Sifra", "Šifra", 12, 60);
    sifra->MaxLength = 9;
    // The delivered codes are the program's: only user 0 types a code.
    sifra->ReadOnly = !Projektant();
    if (sifra->ReadOnly) sifra->Color = clBtnFace;
    polje("Naziv", "Naziv", 40, 320)->MaxLength = 50;
    tipRada = popis("Tip_rada", "Tip vrste rada", 68, "tip_rada");
    skupinaRada = popis("Skupina_rada", "U skupini za doprinos", 96, "skupina_rada");
    TDBEdit* koeficijent = polje("Koeficijent", "Koeficijent uvećanja", 124, 80);
    // Up to three decimals can be typed for the coefficient; the number of periods below takes
    // whole numbers.
    koeficijent->OnKeyPress = [koeficijent](TObject*, TChar& tipka) { FiltarIznosa(koeficijent, tipka, 3); };
    tipObracuna = popis("Tip_obracuna", "Tip obračuna", 152, "tip_obracuna");
    TDBEdit* razdoblja = polje("BrojRazdobljaUnazad", "Broj razdoblja za prosjek", 180, 60);
    razdoblja->OnKeyPress = [razdoblja](TObject*, TChar& tipka) { FiltarIznosa(razdoblja, tipka, 0); };
    cbOsnovicaZaDohodak = MakeControl<TDBCheckBox>(this, sbEkran, "cbOsnovicaZaDohodak", kPolje, 208, 240, 20);
    cbOsnovicaZaDohodak->SetCaption("Osnovica za porez na dohodak");
    cbOsnovicaZaDohodak->SetDataField("OsnovicaZaDohodak");
    PostaviIzvorPodataka(Izvor(pregled_), sbEkran);
    PostaviStanje();
}

Variant Tfm3100500VrsteRada::NoviKljuc()
{
    // The base class proposes the code first and this only raises it. For an ordinary user a
    // proposed 121 becomes 501, while 640 stays 640; user 0 keeps 121.
    const Variant kljuc = TfmRegistarPlace::NoviKljuc();
    if (Projektant()) return kljuc;
    return Variant(std::max<std::int64_t>(kljuc.AsInteger(), kPrvaKorisnicka));
}

void Tfm3100500VrsteRada::Zadano()
{
    StaraSifra = Variant::Null();
    TTable* u = Uredjivanje();
    // Starting at 1 satisfies the check in Provjere, which refuses a coefficient of zero.
    u->FieldByName("Koeficijent")->SetAsFloat(1);
    u->FieldByName("OsnovicaZaDohodak")->SetAsBoolean(true);
}

void Tfm3100500VrsteRada::Provjere()
{
    TTable* u = Uredjivanje();
    ProvjeriSifruINaziv();
    TTable* vri = uredjivanje_.taVri_sif;
    // The three list codes are checked one after another, each against its own list in the same
    // table, and the refusal names the first that fails.
    if (!UnosPopisa(vri, "tip_rada", SifraPolja(u->FieldByName("Tip_rada"))))
        Odbij("Tip rada nije evidentiran", tipRada.sifra);
    if (!UnosPopisa(vri, "skupina_rada", SifraPolja(u->FieldByName("Skupina_rada"))))
        Odbij("Skupina rada nije evidentirana", skupinaRada.sifra);
    if (!UnosPopisa(vri, "tip_obracuna", SifraPolja(u->FieldByName("Tip_obracuna"))))
        Odbij("Tip obračuna nije evidentiran", tipObracuna.sifra);
    // Written as "not greater than zero" so that a value that is not a number is refused along
    // with zero and negatives.
    if (!(u->FieldByName("Koeficijent")->AsFloat() > 0))
        Odbij("Koficijent mora biti veći od nule!", Polje("Koeficijent"));
    // Zero is accepted here, unlike for the coefficient; -1 is refused.
    if (SifraPolja(u->FieldByName("BrojRazdobljaUnazad")) < 0)
        Odbij("Broj razdoblja ne može biti negativan!", Polje("BrojRazdobljaUnazad"));
}

bool Tfm3100500VrsteRada::MozeBrisati()
{
    // A delivered work type stays for everyone but user 0, without a word.
    return Projektant() || SifraPolja(Pregled()->FieldByName("Sifra")) >= kPrvaKorisnicka;
}

void Tfm3100500VrsteRada::Ispis()
{
    Pozovi3101300OpRepUpit(2);
}

}  // namespace kontaro
