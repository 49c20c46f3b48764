// The contact persons (`suradnici`, "Poslovni suradnici - fizičke osobe").
#include "kontaro/registers/_1500200Suradnici.h"

#include "kontaro/common/_0010100Pozivi.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

namespace kontaro {

namespace {
// Edits and browses the contact persons, on top of the general register form. The description from
// OpisSuradnika tells the base class which table, key and indexes to use, and the constructor adds
// the calculated columns and the edit fields. Pokreni stores the partner code passed by the
// caller, and Zadano later writes it into a new record. NakonStanja remembers the first name as
// editing begins, so that Provjere can tell before a save whether the person's names were changed
// and must be tested for a duplicate.
const bool registrirana = RegistrirajFormu(
    "Tfm1500200Suradnici", [](TComponent* vlasnik) -> TCustomForm* { return new Tfm1500200Suradnici(vlasnik); });

OpisRegistra OpisSuradnika()
{
    OpisRegistra o;
    o.tablica = "Suradnici";
    o.put = PutSkupne;
    o.naslov = "Poslovni suradnici - fizičke osobe";
    o.primarni = {"Sifra"};
    o.kljuc = "Sifra";
    o.naziv = "Prezime";
    // The same index orders the list, serves the search by surname and finds duplicates in
    // NadjiSuradnika, so its name has to change in all these places together.
    o.indeks = "prezime_ime";
    o.trazenje = {{"prezime", "prezime_ime"}, {"šifru", ""}};
    o.brava = "_lockSkupne";
    o.velicina = 0;  // the designed size
    o.vrstaZakljucan = "upozorenje";
    o.vrstaBrisanja = "upozorenje";
    o.brisanjeZakljucava = false;
    o.zvukBrisanja = false;
    return o;
}

// The person stored under these names, a missing first name stored either way.
bool NadjiSuradnika(TTable* t, const std::string& prezime, const std::string& ime)
{
    // The second search runs only when ime is empty and the first one found nothing: a surname
    // alone is tried with an empty text and then with Null. A hit leaves t on the found record,
    // whose code Provjere reads next.
    return NadjiPoIndeksu(t, "prezime_ime", {Variant(prezime), Variant(ime)}) ||
           (ime.empty() && NadjiPoIndeksu(t, "prezime_ime", {Variant(prezime), Variant::Null()}));
}
}  // namespace

Tfm1500200Suradnici::Tfm1500200Suradnici(TComponent* AOwner) : TfmRegistar(AOwner, OpisSuradnika())
{
    SetHeight(690);
    TData& p = pregled_;
    // Partners are opened twice on purpose: the calculated columns move the one in pregled_, the
    // name lookup of the edit field moves the one in uredjivanje_. Neither search disturbs the
    // position of the other.
    OtvoriTablice({p.taPartneri, p.taVri_sif, uredjivanje_.taPartneri}, PutSkupne);
    // Runs for each row shown and fills the two calculated columns. A person without a partner, or
    // with a code that is not found, gets an empty firm name.
    p.taSuradnici->OnCalcFields = [this](TDataSet&) {
        TData& d = pregled_;
        std::string firma;
        const Variant sifra = d.taSuradniciPartner->Value();
        if (!sifra.IsNull() && NadjiPoIndeksu(d.taPartneri, "", {sifra}))
            firma = d.taPartneri->FieldByName("Naziv")->AsString();
        d.taSuradnicicfPartner->SetAsString(firma);
        d.taSuradnicicfSuradnik->SetAsString(d.taSuradniciPrezime->AsString() + " " + d.taSuradniciIme->AsString());
    };
    // The handler is attached only after the base constructor has run, so the rows are read again
    // to get their calculated values.
    p.taSuradnici->Refresh();

    DodajStupac("Sifra", "Šifra");
    DodajStupac("cfSuradnik", "Prezime i ime");
    DodajStupac("Stelefon", "Telefon doma");
    DodajStupac("cfPartner", "Poduzeće-firma");
    DodajStupac("Funkcija", "Funkcija");

    NapraviPolja();
    // Stands after NapraviPolja, because the data source is given to controls that must already be
    // on sbEkran.
    PostaviIzvorPodataka(Izvor(pregled_), sbEkran);
    PostaviStanje();
}

void Tfm1500200Suradnici::NapraviPolja()
{
    // Finds a label by the name "lb" plus the field name, so it may be used only after that field
    // has been added.
    const auto oznaka = [this](const std::string& polje) { return static_cast<TLabel*>(FindComponent("lb" + polje)); };
    const auto savjet = [this](const std::string& polje, const std::string& tekst) {
        Polje(polje)->SetHint(tekst);
        Polje(polje)->ShowHint = true;
    };
    TTable* partneri = uredjivanje_.taPartneri;
    const auto nazivPartnera = [partneri](const std::string& sifra) -> std::string {
        // A blank code gives an empty name without a search. Text that is not a number is searched
        // as -1, and when nothing is found the name stays empty too.
        if (Trim(sifra).empty() || !NadjiPoIndeksu(partneri, "", {Variant(StrToIntDef(Trim(sifra), -1))})) return "";
        return partneri->FieldByName("Naziv")->AsString();
    };

    DodajPolje("Sifra", "Šifra", 132, 8, 70)->TabStop = false;
    DodajPolje("Prezime", "Prezime", 132, 36, 220);
    oznaka("Prezime")->Font().Style = fsBold;
    DodajPolje("Ime", "Ime", 132, 64, 220);
    oznaka("Ime")->Font().Style = fsBold;
    partner = DodajPoljeSifre(
        "Partner", "Firma", 132, 92, [](const std::string& nacin) { Pozovi1500100Partneri(nacin); }, nazivPartnera);
    savjet("Partner", "Šifra firme gdje radi");
    DodajPolje("Titula", "Titula", 132, 120, 150);
    DodajPolje("Funkcija", "Funkcija", 132, 148, 220);
    DodajPolje("Ptelefon", "Telefon", 132, 176, 220);
    savjet("Ptelefon", "Telefon na poslu");
    DodajPolje("Email", "E-mail", 132, 204, 220);
    savjet("Email", "Elektronska adresa na Internetu");

    auto* crta = MakeControl<TBevel>(this, sbEkran, "bvStanovanje", 8, 236, 440, 2);
    crta->Shape = bsTopLine;
    auto* naslov = MakeControl<TLabel>(this, sbEkran, "lbStanovanje", 8, 242, 240, 13);
    naslov->SetCaption("Osobni i podaci o stanovanju");
    naslov->Font().Style = fsBold;
    DodajPolje("Ulica", "&Ulica", 132, 262, 326);
    oznaka("Ulica")->FocusControl = Polje("Ulica");
    DodajPolje("Ptt", "Pošta", 132, 290, 50);
    DodajPolje("Mjesto", "Mjesto", 238, 290, 220);
    // Post code and town share a row. The post code box runs from 132 to 182, so the town's label
    // is moved to 192 with a width of 44 and ends at 236, just before its box at 238.
    oznaka("Mjesto")->SetBounds(192, 293, 44, 13);
    zemlja = DodajSifruPopisa("Zemlja", "Zemlja", 132, 318, "zemlja");
    DodajPolje("Stelefon", "Telefon", 132, 346, 220);
    spol = DodajSifruPopisa("Spol", "Spol", 132, 374, "spol");
    DodajPolje("Rodjen", "Datum rođenja", 132, 402, 80);

    auto* lbMemo = MakeControl<TLabel>(this, sbEkran, "lbMemo", 8, 433, 100, 13);
    lbMemo->SetCaption("Zabilješke");
    meMemo = MakeControl<TDBMemo>(this, sbEkran, "meMemo", 132, 430, 326, 70);
    meMemo->SetDataField("Memo");
    // Lets the Tab key type a tab into the note instead of leaving the field.
    meMemo->WantTabs = true;
    lbMemo->FocusControl = meMemo;
}

void Tfm1500200Suradnici::Pokreni(const UlazForme& ulaz)
{
    // Set before the base call, so that the code is ready if a new record is begun there. A call
    // without a value, or with Null, clears the partner of the previous call.
    suradnikPartner_ =
        ulaz.vrijednosti.empty() || ulaz.vrijednosti[0].IsNull() ? std::string() : Trim(ulaz.vrijednosti[0].AsString());
    TfmRegistar::Pokreni(ulaz);
}

void Tfm1500200Suradnici::Zadano()
{
    if (!suradnikPartner_.empty()) Uredjivanje()->FieldByName("Partner")->SetAsString(suradnikPartner_);
}

void Tfm1500200Suradnici::NakonStanja(bool)
{
    // The first name when editing began, beside the surname the pattern keeps.
    const TDataSetState s = Stanje();
    // Acts only when the state really changes. A repeated call during the same edit would
    // otherwise replace the old first name with one already retyped, and Provjere would miss the
    // change.
    if (s != zadnjeStanje_) {
        if (s == dsEdit)
            staroIme_ = Uredjivanje()->FieldByName("Ime")->Value();
        else if (s == dsInsert)
            staroIme_ = Variant(std::string());
        zadnjeStanje_ = s;
    }
}

// Checks the record before it is saved. Only the surname is required here; a first name may be
// missing.
void Tfm1500200Suradnici::Provjere()
{
    TTable* u = Uredjivanje();
    // a code taken meanwhile at another workstation gives way to the next free one
    ProvjeriKljuc("Neispravan unos u polje šifra, niste upisali podatak");
    const std::string prezime = u->FieldByName("Prezime")->AsString();
    const std::string ime = u->FieldByName("Ime")->AsString();
    if (prezime.empty()) Odbij("Neispravan unos, niste upisali podatak", Polje("Prezime"));
    // Turns Null into an empty text, so a first name that was Null and is now empty does not count
    // as changed.
    const auto tekst = [](const Variant& v) { return v.IsNull() ? std::string() : v.AsString(); };
    // Unchanged names are not searched, so a record can be saved again after an edit of, say, its
    // phone number.
    if (prezime != tekst(StariNaziv) || ime != tekst(staroIme_)) {
        // The index ignores case: a person who only corrects the capitals of
        // his own names finds himself, which is no clash.
        TTable* t = Trazenje();
        if (NadjiSuradnika(t, prezime, ime) && !(t->FieldByName("Sifra")->Value() == StaraSifra))
            Odbij("Prezime i ime već postoje", Polje("Prezime"));
    }
}

void Tfm1500200Suradnici::Ispis()
{
    Pozovi1500102PartneriRepUpit(1);
}

}  // namespace kontaro
