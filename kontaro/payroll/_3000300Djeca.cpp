// The children of the firm's employees, from the menu or from one employee's record.
#include "kontaro/payroll/_3000300Djeca.h"

#include "kontaro/payroll/SifrePlace.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

namespace kontaro {

namespace {
// Maintains the children of employees, ordered and searched by the parent's code and then the
// child's name. A child's row holds the parent as a code, which OpisRoditelja turns into a name
// for both the grid and the entry field. Pokreni and Trazi first position the search table and
// then carry its record key over to the browse table. StaraSifra and StaroIme, set by
// bbIzmjenaClick or Zadano, let Provjere tell whether the parent and name pair has changed.
const bool registrirana = RegistrirajKlasu<Tfm3000300Djeca>("Tfm3000300Djeca");

OpisRegistra OpisDjece()
{
    OpisRegistra o;
    o.tablica = "Djeca";
    o.put = PutSkupnePar;
    o.naslov = "Djeca djelatnika";
    o.primarni = {"Record"};
    o.numerira = false;
    o.indeks = "sifra_radnika_ime";
    o.trazenje = {{"šifru djelatnika", "sifra_radnika_ime"}};
    o.brava = "_lockSkupnePar";
    o.porukaZakljucan = "Zapis je zaključan od strane drugog korisnika, probajte ponovo!";
    o.velicina = 1;
    return o;
}

// "12 Horvat Ivan": the parent's code and name, or nothing when he is not in the register.
std::string OpisRoditelja(TTable* radnici, std::int64_t sifra, bool saSifrom)
{
    if (!NadjiPoIndeksu(radnici, "", {Variant(sifra)})) return "";
    const std::string ime = radnici->FieldByName("Prezime")->AsString() + " " + radnici->FieldByName("Ime")->AsString();
    // The code counts towards the 50 characters, so a long name loses its end and the code in
    // front stays whole.
    return Copy(saSifrom ? std::to_string(sifra) + " " + ime : ime, 1, 50);
}
}  // namespace

Tfm3000300Djeca::Tfm3000300Djeca(TComponent* AOwner) : TfmRegistar(AOwner, OpisDjece())
{
    OtvoriTablicu(pregled_.taVri_sif, PutSkupne);
    OtvoriTablicu(pregled_.taRadnici, PutSkupnePar);
    TTable* radnici = pregled_.taRadnici;
    // The handler keeps a copy of the table pointer, so the table has to live as long as the grid
    // uses it. Each lookup may move that table's current record, so no other code should count on
    // its position.
    Pregled()->OnCalcFields = [radnici](TDataSet& d) {
        d.FieldByName("cfSifra_radnika")
            ->SetAsString(OpisRoditelja(radnici, SifraPolja(d.FieldByName("Sifra_radnika")), true));
        d.FieldByName("cfOsiguran")->SetAsString(d.FieldByName("Osiguran")->AsBoolean() ? "DA" : "NE");
    };
    Pregled()->Refresh();

    DodajStupac("cfSifra_radnika", "Djelatnik");
    DodajStupac("Ime", "Ime djeteta");
    DodajStupac("Datum_rodjenja", "Datum rođenja");
    DodajStupac("cfOsiguran", "Osiguran");

    radnik = DodajPoljeSifre(
        "Sifra_radnika",
        "Djelatnik",
        140,
        12,
        [](const std::string& nacin) { Pozovi3000100Radnici(nacin); },
        [radnici](const std::string& s) {
            std::int64_t sifra = 0;
            // Empty or non-numeric text such as "abc" gives no name without a search. For "12" the
            // name comes back without the code, which the field already shows.
            return s.empty() || !TryStrToInt64(Trim(s), sifra) ? std::string() : OpisRoditelja(radnici, sifra, false);
        });
    DodajPolje("Ime", "Ime djeteta", 140, 40, 160)->MaxLength = 15;
    spol = DodajSifruPopisa("Spol", "Spol", 140, 68, "spol");
    DodajPolje("Datum_rodjenja", "Datum rođenja", 140, 96, 90)->MaxLength = 10;
    cbOsiguran = MakeControl<TDBCheckBox>(this, sbEkran, "cbOsiguran", 140, 124, 160, 20);
    cbOsiguran->SetCaption("Osiguran");
    cbOsiguran->SetDataField("Osiguran");
    PostaviIzvorPodataka(Izvor(pregled_), sbEkran);
    PostaviStanje();
}

TWinControl* Tfm3000300Djeca::PoljeNaziva() const
{
    // There is no name field for a child's parent here, so the parent's code field stands in where
    // the base class asks for the name control.
    return radnik.sifra;
}

void Tfm3000300Djeca::Pokreni(const UlazForme& ulaz)
{
    TfmRegistar::Pokreni(ulaz);
    // No extra value and a null one both become 0, which leaves the window as the base class
    // opened it.
    const std::int64_t roditelj =
        ulaz.vrijednosti.empty() || ulaz.vrijednosti[0].IsNull() ? 0 : ulaz.vrijednosti[0].AsInteger();
    if (roditelj == 0) return;
    TTable* t = Trazenje();
    try {
        t->Refresh();
        // Only the first part of the index is given, so a search for 12 lands on the first child
        // of 12 by name. If 12 has none, it may land on a child of 13, and the comparison below
        // then leaves the selection alone.
        NadjiNajblizi(t, "sifra_radnika_ime", {Variant(roditelj)});
        if (t->IsEmpty() || t->FieldByName("Sifra_radnika")->AsInteger() != roditelj) return;
        // The browse table is reread too, so that a record just found in the search table can be
        // located in it.
        Pregled()->Refresh();
        Pregled()->Locate("Record", KljucZapisa(t));
    } catch (const std::exception&) {
        // the list stays where it was
    }
}

void Tfm3000300Djeca::Trazi(const std::string& tekst)
{
    // The parent's code comes first in the order searched.
    std::int64_t sifra = 0;
    if (!TryStrToInt64(Trim(tekst), sifra)) return;
    TTable* t = Trazenje();
    // Unlike Pokreni, this takes the nearest record without comparing the parent, so a code
    // without children still moves the list.
    NadjiNajblizi(t, "sifra_radnika_ime", {Variant(sifra)});
    Pregled()->Locate("Record", KljucZapisa(t));
}

void Tfm3000300Djeca::bbIzmjenaClick(TObject* Sender)
{
    TfmRegistar::bbIzmjenaClick(Sender);
    // The base class may return without having entered editing; the old values are taken only when
    // it has, and before the user can change them.
    if (Stanje() != dsEdit) return;
    StaraSifra = Uredjivanje()->FieldByName("Sifra_radnika")->Value();
    StaroIme = Uredjivanje()->FieldByName("Ime")->Value();
}

void Tfm3000300Djeca::Zadano()
{
    // A null old parent makes Provjere run the duplicate search whatever name is entered.
    StaraSifra = Variant::Null();
    StaroIme = Variant(std::string());
    Trazenje()->Refresh();
    Uredjivanje()->FieldByName("Spol")->SetAsInteger(1);
    Uredjivanje()->FieldByName("Osiguran")->SetAsBoolean(true);
}

void Tfm3000300Djeca::Provjere()
{
    TTable* u = Uredjivanje();
    TField* roditelj = u->FieldByName("Sifra_radnika");
    // Tested before the value is read as a number, so that a missing parent gets its own message.
    if (roditelj->IsNull()) Odbij("Neispravan unos u polje šifra, niste upisali podatak", radnik.sifra);
    if (!PostojiSifra(pregled_.taRadnici, roditelj->AsInteger()))
        Odbij("Djelatnik ne postoji u evidenciji", radnik.sifra);
    TDBEdit* deIme = Polje("Ime");
    const std::string ime = Trim(deIme->Text());
    if (ime.empty()) Odbij("Neispravan unos, niste upisali podatak", deIme);
    const std::string staro = StaroIme.IsNull() ? std::string() : StaroIme.AsString();
    // One parent may not have two children of the same name. Moving Ana from 12 to 14 searches for
    // 14 with Ana; correcting "ana" to "Ana" under 12 does not search, as it could find the
    // child's own row.
    if ((StaraSifra.IsNull() || !(roditelj->Value() == StaraSifra) || AnsiUpperCase(ime) != AnsiUpperCase(staro)) &&
        PostojiKljuc(Trazenje(), "sifra_radnika_ime", {roditelj->Value(), Variant(ime)}))
        Odbij("Dijete za djelatnika je već evidentirano...", deIme);
    if (!UnosPopisa(pregled_.taVri_sif, "spol", SifraPolja(u->FieldByName("Spol"))))
        Odbij("Neispravan unos", spol.sifra);
}

void Tfm3000300Djeca::Ispis()
{
    // 3 is the number under which NapraviIzvjestaj prints the children.
    Pozovi3000400KadRepUpit(3);
}

}  // namespace kontaro
