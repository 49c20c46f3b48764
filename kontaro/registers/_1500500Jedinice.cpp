// The business units of the current firm (`jedinice` of the firm directory, "Poslovne jedinice u
// firmi").
#include "kontaro/registers/_1500500Jedinice.h"

#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "kontaro/registers/KontniPlan.h"
#include "platform/base/Errors.h"
#include "platform/db/Table.h"

namespace kontaro {

namespace {
// Registers and sets up the window for the firm's units. The units come from PutSkupnePar, while
// the chart used to describe and check the account is opened from PutSkupne. TekstTipa turns the
// stored type into text for the grid, and the unit list report calls it too. On a save Provjere
// tests code, name and account in that order; a taken code is replaced and the save stopped, so
// the user sees the new code first.
const bool registrirana = RegistrirajFormu(
    "Tfm1500500Jedinice", [](TComponent* vlasnik) -> TCustomForm* { return new Tfm1500500Jedinice(vlasnik); });

OpisRegistra OpisJedinica()
{
    OpisRegistra o;
    o.tablica = "Jedinice";
    o.put = PutSkupnePar;
    o.naslov = "Poslovne jedinice u firmi";
    o.primarni = {"Sifra"};
    o.kljuc = "Sifra";
    o.naziv = "Naziv";
    o.trazenje = {{"šifru", ""}, {"naziv ", "naziv"}};
    o.velicina = 1;
    return o;
}
}  // namespace

// A type outside 0 to 2 gives an empty text.
std::string Tfm1500500Jedinice::TekstTipa(std::int64_t tip)
{
    return tip == 0 ? "organizacijska" : tip == 1 ? "radna" : tip == 2 ? "skladište" : "";
}

Tfm1500500Jedinice::Tfm1500500Jedinice(TComponent* AOwner) : TfmRegistar(AOwner, OpisJedinica())
{
    OtvoriTablicu(pregled_.taKonta, PutSkupne);
    Pregled()->OnCalcFields = [](TDataSet& d) {
        d.FieldByName("cfTip")->SetAsString(TekstTipa(d.FieldByName("Tip")->AsInteger()));
    };
    // Rows read before the handler was attached have no cfTip yet; the refresh computes it.
    Pregled()->Refresh();
    DodajStupac("Sifra", "Šifra");
    DodajStupac("cfTip", "Tip jedinice");
    DodajStupac("Naziv", "Naziv");
    DodajStupac("Adresa", "Adresa");
    DodajStupac("Konto", "Konto");
    DodajPolje("Sifra", "Šifra", 140, 12, 60)->MaxLength = 5;
    rgTip = MakeControl<TDBRadioGroup>(this, sbEkran, "rgTip", 240, 4, 330, 64);
    rgTip->SetCaption("Tip jedinice");
    rgTip->Columns = 2;
    rgTip->Items().Add("organizacijska, uprava");
    rgTip->Items().Add("radna, pogon");
    rgTip->Items().Add("skladište, prodavaonica");
    // Values pair with the items by position, so both lists must keep the order 0, 1, 2 that
    // TekstTipa uses.
    for (const char* v : {"0", "1", "2"}) rgTip->Values().Add(v);
    rgTip->SetDataField("Tip");
    DodajPolje("Naziv", "Naziv", 140, 76, 320);
    DodajPolje("Adresa", "Adresa", 140, 104, 420);
    TTable* konta = pregled_.taKonta;
    konto = DodajPoljeSifre(
        "Konto",
        "Konto",
        140,
        132,
        [](const std::string&) { Pozovi1500300Konta(""); },
        [konta](const std::string& k) { return OpisKonta(konta, k); });
    SamoZnamenkeKonta(konto.sifra);
    lbNapomena = MakeControl<TLabel>(this, sbEkran, "lbNapomena", 16, 164, 560, 30);
    lbNapomena->WordWrap = true;
    lbNapomena->SetCaption("Napomena: ako koristite protustavke u robnom knijgovodstvu obavezno upišite analitički "
                           "konto koji postoji u kontnom planu");
    PostaviIzvorPodataka(Izvor(pregled_), sbEkran);
    PostaviStanje();
}

TWinControl* Tfm1500500Jedinice::PoljeNaziva() const
{
    return Stanje() == dsInsert ? Polje("Sifra") : Polje("Naziv");
}

void Tfm1500500Jedinice::Zadano()
{
    TTable* p = Pregled();
    // A new unit takes the type of the grid's current row, or 0 when there are no units yet.
    Uredjivanje()->FieldByName("Tip")->SetAsInteger(p->IsEmpty() ? 0 : p->FieldByName("Tip")->AsInteger());
}

void Tfm1500500Jedinice::Provjere()
{
    const std::vector<std::string> naslov = {"", ""};
    TTable* u = Uredjivanje();
    TField* sifra = u->FieldByName("Sifra");
    TDBEdit* deSifra = Polje("Sifra");
    if (sifra->IsNull()) Odbij("Neispravan unos u polje šifra, niste upisali podatak", deSifra, naslov);
    if (!(sifra->Value() == StaraSifra) && PostojiKljuc(Trazenje(), "", {sifra->Value()})) {
        PorukaDlg(naslov, {"OK"}, "Šifra već postoji, stavljam sljedeću veću...");
        // The search table is refreshed so that units added meanwhile count, and its last row in
        // key order then gives the number. With codes 1, 2 and 7, typing 2 again proposes 8; gaps
        // are not filled.
        TTable* t = Trazenje();
        t->SetIndexName("");
        t->Refresh();
        t->Last();
        sifra->SetAsInteger(t->FieldByName("Sifra")->AsInteger() + 1);
        PageControl->SetActivePage(tsEkran);
        FokusNa(deSifra);
        // Abort ends the save without a further message and leaves the new code in the field; the
        // next save checks it again.
        Abort();
    }
    const std::string naziv = u->FieldByName("Naziv")->AsString();
    if (naziv.empty()) Odbij("Neispravan unos, niste upisali podatak", Polje("Naziv"), naslov);
    const std::string stari = StariNaziv.IsNull() ? std::string() : StariNaziv.AsString();
    if (naziv != stari && PostojiKljuc(Trazenje(), "naziv", {Variant(naziv)}))
        Odbij("Naziv već postoji", Polje("Naziv"), naslov);
    const std::string racun = konto.sifra->Text();
    // The account is optional and its checks come last; a check added below this line would not
    // run for a unit without one.
    if (racun.empty()) return;
    TTable* konta = pregled_.taKonta;
    if (!NadjiPoIndeksu(konta, "", {Variant(racun)})) Odbij("Konto ne postoji", konto.sifra, naslov);
    if (konta->FieldByName("Sintetika_analitika")->AsString() == "S")
        Odbij("Upisali ste sintetiku, konto mora biti analitički", konto.sifra, naslov);
}

void Tfm1500500Jedinice::Ispis()
{
    pozivi::JedanProzor("Tfm1500502JediniceRepUpit");
}

}  // namespace kontaro
