// The firm's articles and services (`roba`, "Artikli i usluge"): register and article picker; saves
// under the goods module's lock `_lockRob`.
#include "kontaro/registers/_1501000Roba.h"

#include "kontaro/common/_0010100Pozivi.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"
#include "platform/vcl/DBRichEdit.h"

namespace kontaro {

namespace {
// Keeps the articles and services, with fields that point into other registers: unit, tax rate,
// classification and producer. Those tables are open beside the main one and serve three ends: the
// calculated grid columns, the names for the codes typed in the editor, and the checks in Provjere
// that a code exists. Some of the checks depend on switches that are read from a table at each
// save. Zadano and NakonStanja note the old catalogue number before the user types, and zapamceno_
// keeps it from being overwritten during the edit.
const bool registrirana =
    RegistrirajFormu("Tfm1501000Roba", [](TComponent* vlasnik) -> TCustomForm* { return new Tfm1501000Roba(vlasnik); });

constexpr const char* kJedinice = "jedinice_mjera";
constexpr const char* kIspis = "Tfm1501001RobaRepUpit";
// The values stored in "Tip". The radio group in the constructor repeats them as the texts "1" and
// "6", which must stay the same.
constexpr int kArtikl = 1, kUsluga = 6;

OpisRegistra OpisRobe()
{
    OpisRegistra o;
    o.tablica = "Roba";
    o.put = PutSkupnePar;
    o.naslov = "Artikli i usluge";
    o.primarni = {"Sifra"};
    o.kljuc = "Sifra";
    o.naziv = "Naziv";
    o.indeks = "naziv";
    // The constructor preselects an entry by its position, 1 for the name and 2 for the catalogue
    // number, so the order matters.
    o.trazenje = {{"šifru", ""}, {"naziv ", "naziv"}, {"kataloški broj", "katbroj"}};
    // Redoslijed has the same three indexes in the same order and picks by position; a new order
    // has to be added in both places.
    o.redoslijed = {{"šifri", ""}, {"nazivu", "naziv"}, {"klasif.", "klas_naziv"}};
    o.imeRedoslijeda = "rgRedoslijed";
    o.brava = "_lockRob";
    o.putBrave = PutGodine;
    o.porukaZakljucan = "Zapis je zaključan od strane drugog korisnika, probajte ponovo!";
    o.brisanjeZakljucava = false;
    return o;
}

std::string Tekst(const Variant& v)
{
    return v.IsNull() ? std::string() : v.AsString();
}
}  // namespace

Tfm1501000Roba::Tfm1501000Roba(TComponent* AOwner) : TfmRegistar(AOwner, OpisRobe())
{
    // The description asks for the order by name; the editing cursor is put back on the code.
    Uredjivanje()->SetIndexName("");
    for (TTable* t : {pregled_.taVri_sif, pregled_.taPorPromet, pregled_.taPartneri, pregled_.taPrekid})
        OtvoriTablicu(t, PutSkupne);
    OtvoriTablicu(pregled_.taKlas, PutSkupnePar);
    // The preselected search: 0 (or no switch) by name, 1 by catalogue number, else none.
    const Variant trazenje = CitajPrekidacIzTablice("inicijalno_trazenje_artikala", "broj", pregled_.taPrekid);
    const int izbor = trazenje.IsNull() ? 0 : int(trazenje.AsInteger());
    // A switch value of 0 gives item 1, 1 gives item 2, and another such as 5 gives -1, with
    // nothing chosen, where Trazi does nothing until the user picks a search.
    cbTrazi->SetItemIndex(izbor == 0 ? 1 : izbor == 1 ? 2 : -1);

    pregled_.taRoba->OnCalcFields = [this](TDataSet&) {
        TData& d = pregled_;
        const int tip = d.taRobaTip->AsInteger();
        // A type other than the two known ones leaves the cell empty.
        d.taRobacfTip->SetAsString(tip == kArtikl ? "Artikl" : tip == kUsluga ? "Usluga" : "");
        d.taRobacfJedmj->SetAsString(NazivJedinice(d.taRobaJedmj->Value(), false));
        d.taRobacfPorez->SetAsString(NazivTarife(d.taRobaPorez->Value(), false));
    };
    pregled_.taRoba->Refresh();
    DodajStupac("Sifra", "Šifra");
    DodajStupac("Katbroj", "Kataloški broj");
    DodajStupac("Naziv", "Naziv");
    DodajStupac("cfTip", "Tip");
    DodajStupac("Klas", "Klasifikacija");
    DodajStupac("cfJedmj", "JedMj");
    DodajStupac("cfPorez", "Šifra poreza");
    DodajStupac("Minz", "Min zalihe")->SetAlignment(taRightJustify);
    DodajStupac("Maxz", "Max zalihe")->SetAlignment(taRightJustify);
    // The format's three parts are for positive, negative and zero: 2.5 shows as 2.500 and 0 as a
    // dash. The empty middle part makes negative amounts use the first.
    for (TFloatField* z : {pregled_.taRobaMinz, pregled_.taRobaMaxz}) z->DisplayFormat = "0.000;;-";

    DodajPolje("Sifra", "Šifra", 140, 12, 80);
    DodajPolje("Naziv", "Naziv", 140, 40, 420)->MaxLength = 60;
    rgTip = MakeControl<TDBRadioGroup>(this, sbEkran, "rgTip", 140, 66, 200, 40);
    rgTip->SetCaption("Tip");
    rgTip->Columns = 2;
    rgTip->Items().Add("artikl");
    rgTip->Items().Add("usluga");
    // Values run parallel to Items: "artikl" stores 1 and "usluga" stores 6, so both lists need
    // the same order.
    rgTip->Values().Add("1");
    rgTip->Values().Add("6");
    rgTip->SetDataField("Tip");
    jedinica = DodajPoljeSifre(
        "Jedmj",
        "Jedinica mjere",
        140,
        112,
        [](const std::string& nacin) { Pozovi0001700Vri_sif(kJedinice, nacin); },
        [this](const std::string& s) { return NazivJedinice(Variant(s), true); });
    DodajPolje("Katbroj", "Kataloški broj", 140, 140, 220)->MaxLength = 30;
    DodajPolje("Ean13", "EAN13 kod", 140, 168, 120)->MaxLength = 13;
    tarifa = DodajPoljeSifre(
        "Porez",
        "Tarifa poreza",
        140,
        196,
        [](const std::string& nacin) { Pozovi1500400PorPromet(nacin); },
        [this](const std::string& s) { return NazivTarife(Variant(s), true); });
    klasifikacija = DodajPoljeSifre(
        "Klas",
        "Klasifikacija",
        140,
        224,
        [](const std::string& nacin) { Pozovi1500900Klas(nacin); },
        [this](const std::string& s) -> std::string {
            if (s.empty() || !NadjiPoIndeksu(pregled_.taKlas, "", {Variant(s)})) return "";
            return pregled_.taKlasNaziv->AsString();
        });
    klasifikacija.sifra->MaxLength = 30;
    // Letters are part of a classification code: only Ctrl+Enter opens its picker.
    klasifikacija.sifra->OnKeyPress = [](TObject*, TChar& tipka) {
        // Character 10 is what Ctrl+Enter sends. It is zeroed so that it does not reach the code's
        // text; other keys pass through unchanged.
        if (tipka != 10) return;
        tipka = 0;
        Pozovi1500900Klas("");
    };
    proizvodjac = DodajPoljeSifre(
        "Proizvodjac",
        "Proizvođač",
        140,
        252,
        [](const std::string& nacin) { Pozovi1500100Partneri(nacin); },
        [this](const std::string& s) -> std::string {
            int broj = 0;
            // The code comes as text while it is being typed, so an empty or non-numeric one gives
            // an empty name instead of a conversion error.
            if (!TryStrToInt(s, broj) || !NadjiPoIndeksu(pregled_.taPartneri, "", {Variant(broj)})) return "";
            return pregled_.taPartneriNaziv->AsString();
        });
    auto* lbOpis = MakeControl<TLabel>(this, sbEkran, "lbOpis", 16, 283, 120, 13);
    lbOpis->SetCaption("Dugi opis artikla-usluge");
    reOpis = MakeControl<TDBRichEdit>(this, sbEkran, "reOpis", 140, 280, 420, 100);
    reOpis->SetDataField("Opis");
    for (auto [polje, natpis, vrh] :
         {std::tuple{"Minz", "Minimalne zalihe", 388}, {"Maxz", "Maksimalne zalihe", 416}}) {
        TDBEdit* e = DodajPolje(polje, natpis, 140, vrh, 120);
        // The pointer is captured by value because the loop's variable is gone by the time a key
        // is pressed. The 3 matches the three decimals shown in the grid.
        e->OnKeyPress = [e](TObject*, TChar& tipka) { FiltarIznosa(e, tipka, 3); };
    }
    PostaviIzvorPodataka(Izvor(pregled_), sbEkran);
    PostaviStanje();
}

// Takes the code as a field's value or as typed text, and looks it up under the list's name and
// the number. For a unit "kg" named "kilogram" the grid gets "kg" and the editor, with puni, "kg
// kilogram".
std::string Tfm1501000Roba::NazivJedinice(const Variant& sifra, bool puni)
{
    TTable* vri = pregled_.taVri_sif;
    int broj = 0;
    if (sifra.IsNull() || !TryStrToInt(sifra.AsString(), broj) ||
        !NadjiPoIndeksu(vri, "", {Variant(kJedinice), Variant(broj)}))
        return "";
    const std::string skr = vri->FieldByName("Skr_naziv")->AsString();
    return puni ? skr + " " + vri->FieldByName("Naziv")->AsString() : skr;
}

// For rate 25 under code 3 the short form is "3 25%", while the full one puts the name in place of
// the code, as "25% " and the name. Null, non-numeric and unknown codes give empty text.
std::string Tfm1501000Roba::NazivTarife(const Variant& sifra, bool puni)
{
    TTable* t = pregled_.taPorPromet;
    int broj = 0;
    if (sifra.IsNull() || !TryStrToInt(sifra.AsString(), broj) || !NadjiPoIndeksu(t, "", {Variant(broj)})) return "";
    const std::string stopa = pregled_.taPorPrometStopa->AsString();
    if (puni) return stopa + "% " + pregled_.taPorPrometNaziv->AsString();
    return pregled_.taPorPrometSifra->AsString() + " " + stopa + "%";
}

// The table is refreshed at each question, so a switch changed at another workstation counts from
// the next save. A switch that is not there counts as off.
bool Tfm1501000Roba::Prekidac(const char* ime) const
{
    pregled_.taPrekid->Refresh();
    const Variant v = CitajPrekidacIzTablice(ime, "", pregled_.taPrekid);
    return !v.IsNull() && v.AsBoolean();
}

void Tfm1501000Roba::Zadano()
{
    // The first article is an article; a later one takes the type of the grid's row.
    StaraSifra = Variant::Null();
    StariNaziv = Variant(std::string());
    stariKatbroj_.clear();
    // Tells NakonStanja that the old values are already set for a new record, so it does not read
    // the catalogue number again.
    zapamceno_ = true;
    TTable* p = Pregled();
    const int tip = p->IsEmpty() ? kArtikl : int(p->FieldByName("Tip")->AsInteger());
    Uredjivanje()->FieldByName("Tip")->SetAsInteger(tip);
}

void Tfm1501000Roba::NakonStanja(bool uredjuje)
{
    // The order of the grid may be changed during an edit too, since Redoslijed does not touch the
    // editing table. The group may be missing, hence the test.
    if (gbRedoslijed) gbRedoslijed->SetEnabled(true);
    bbIspis->SetEnabled(!uredjuje && FormaPostoji(kIspis));
    if (!uredjuje) {
        // Leaving the edit forgets the note, so the next one takes its own old catalogue number.
        zapamceno_ = false;
        return;
    }
    // If the state is set again during one edit, the field may already hold typed text; only the
    // first pass sees the stored number.
    if (zapamceno_) return;
    stariKatbroj_ = Uredjivanje()->FieldByName("Katbroj")->AsString();
    zapamceno_ = true;
}

void Tfm1501000Roba::Provjere()
{
    TTable* u = Uredjivanje();
    TTable* t = Trazenje();
    // a code taken meanwhile (or typed) gives way to the next free one
    ProvjeriKljuc("Neispravan unos u polje šifra, niste upisali podatak");
    const std::string naziv = u->FieldByName("Naziv")->AsString();
    if (naziv.empty()) Odbij("Neispravan unos, niste upisali podatak", Polje("Naziv"));
    // Duplicate names are refused only while the switch is on, and a name changed only in case is
    // not looked up, as the lookup could find the article itself.
    if (Prekidac("artikli_kontrola_naziv") && AnsiUpperCase(naziv) != AnsiUpperCase(Tekst(StariNaziv)) &&
        PostojiKljuc(t, "naziv", {Variant(naziv)}))
        Odbij("Naziv već postoji", Polje("Naziv"));
    const std::string katbroj = u->FieldByName("Katbroj")->AsString();
    // Two separate switches: this one makes the catalogue number obligatory, the next one makes it
    // unique. With only the second on, any number of articles may go without one.
    if (Prekidac("artikli_kontrola_katbroj_unos") && katbroj.empty())
        Odbij("Neispravan unos, niste upisali podatak", Polje("Katbroj"));
    if (Prekidac("artikli_kontrola_katbroj") && !katbroj.empty() &&
        AnsiUpperCase(katbroj) != AnsiUpperCase(stariKatbroj_) && PostojiKljuc(t, "katbroj", {Variant(katbroj)}))
        Odbij("Kataloški broj je već evidentiran", Polje("Katbroj"));
    TField* jedmj = u->FieldByName("Jedmj");
    // Unit and tax rate are obligatory, so null is refused as well as an unknown code. They are
    // checked even when unchanged, so an old article whose unit has left the list cannot be saved
    // until it gets another.
    if (jedmj->IsNull() || !PostojiKljuc(pregled_.taVri_sif, "", {Variant(kJedinice), jedmj->Value()}))
        Odbij("Jedinica mjere nije evidentirana", jedinica.sifra);
    TField* porez = u->FieldByName("Porez");
    if (porez->IsNull() || !PostojiKljuc(pregled_.taPorPromet, "", {porez->Value()}))
        Odbij("Tarifa poreza nije evidentirana", tarifa.sifra);
    const std::string klas = u->FieldByName("Klas")->AsString();
    // Classification and producer may stay empty; only a code that was entered has to exist.
    if (!klas.empty() && !PostojiKljuc(pregled_.taKlas, "", {Variant(klas)}))
        Odbij("Klasifikacija nije evidentirana", klasifikacija.sifra);
    TField* partner = u->FieldByName("Proizvodjac");
    if (!partner->IsNull() && !PostojiKljuc(pregled_.taPartneri, "", {partner->Value()}))
        Odbij("Poslovni partner-proizvođač nije evidentiran", proizvodjac.sifra);
}

void Tfm1501000Roba::Trazi(const std::string& tekst)
{
    if (cbTrazi->ItemIndex() < 0) return;  // no search chosen yet
    TfmRegistar::Trazi(tekst);
}

void Tfm1501000Roba::Redoslijed(int izbor)
{
    // Only the grid changes its order; the editing cursor stays on the code.
    static const char* const indeksi[] = {"", "naziv", "klas_naziv"};
    // A choice outside 0 to 2, such as -1 for none, leaves the present order. Index 0 is the empty
    // name, the primary index by code.
    if (izbor >= 0 && izbor < 3) Pregled()->SetIndexName(indeksi[izbor]);
}

void Tfm1501000Roba::Ispis()
{
    // The request window is optional: without its form the call does nothing, just as NakonStanja
    // then keeps the button disabled.
    if (FormaPostoji(kIspis)) Pozovi1501001RobaRepUpit();
}

}  // namespace kontaro
