// The chart of accounts (`konta`, "Kontni plan"): register and account picker.
#include "kontaro/registers/_1500300Konta.h"

#include "kontaro/common/_0010100Pozivi.h"
#include "kontaro/registers/KontniPlan.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

namespace kontaro {

namespace {
// Shows and edits the chart of accounts, on top of the general register form. The list begins with
// analytic accounts only, and a check box brings in the synthetic ones; searching follows the same
// choice. For a new account Zadano proposes a code and type from the current row, and Provjere
// tests the code against the existing accounts before a save. Provjere and Trazi share one search
// table, so a filter set for a search has to be removed afterwards.
const bool registrirana = RegistrirajFormu(
    "Tfm1500300Konta", [](TComponent* vlasnik) -> TCustomForm* { return new Tfm1500300Konta(vlasnik); });

OpisRegistra OpisKonta()
{
    OpisRegistra o;
    o.tablica = "Konta";
    o.put = PutSkupne;
    o.naslov = "Kontni plan";
    o.primarni = {"Konto"};
    o.kljuc = "Konto";
    // Account codes are not numbered by the base class; Zadano proposes one and the user may
    // change it.
    o.numerira = false;
    o.naziv = "Naziv";
    o.trazenje = {{"konto", ""}, {"naziv konta ", "naziv"}};
    o.redoslijed = {{"kontu", ""}, {"nazivu", "naziv"}};
    o.velicina = 2;
    o.odabirSve = true;
    o.porukaSpremanja = "Neuspješno spremanje podataka!";
    o.naslovPorukeSpremanja = {"Obavijest", ""};
    o.porukaSpremanjaNakonProvjere = true;
    return o;
}

// Gives the account type as one character, with a space for an empty field, so that a missing type
// matches neither 'S' nor 'A'.
char Tip(const TTable* konta)
{
    const std::string tip = konta->FieldByName("Sintetika_analitika")->AsString();
    return tip.empty() ? ' ' : tip[0];
}
}  // namespace

Tfm1500300Konta::Tfm1500300Konta(TComponent* AOwner) : TfmRegistar(AOwner, OpisKonta())
{
    TTable* p = Pregled();
    p->OnCalcFields = [this](TDataSet& d) {
        const auto* t = static_cast<TTable*>(&d);
        const char tip = Tip(t);
        // The last argument depends on the index in use, so the displayed text changes with the
        // order. That is why Redoslijed has to refresh the rows.
        d.FieldByName("cfKonto")->SetAsString(PrikazKonta(
            d.FieldByName("Konto")->AsString(), d.FieldByName("Naziv")->AsString(), tip, t->IndexName().empty()));
        d.FieldByName("cfsintetika_analitika")->SetAsString(tip == 'S' ? "Sintetika" : tip == 'A' ? "Analitika" : "");
        const std::int64_t oznaka = d.FieldByName("Prihod_trosak")->AsInteger();
        // Only 1 and 2 get a word; 0 and other values leave the column blank. The numbers match
        // the values given to the radio group below.
        d.FieldByName("cfprihod_trosak")->SetAsString(oznaka == 1 ? "Prihod" : oznaka == 2 ? "Trošak" : "");
    };
    PostaviFilter(p, true);

    // Makes the top panel 22 higher for the check box, which stands at 46 and is 17 high.
    paVrh->SetHeight(paVrh->Height() + 22);
    cbSintetika = MakeControl<TCheckBox>(this, paVrh, "cbSintetika", edTrazi->Left(), 46, 170, 17);
    cbSintetika->SetCaption("Prikaz sintetičkih konta");
    cbSintetika->OnClick = [this](TObject* s) { cbSintetikaClick(s); };

    DodajStupac("cfKonto", "Konto")->SetWidth(420);
    DodajStupac("cfsintetika_analitika", "Sintetika/analitika");
    DodajStupac("cfprihod_trosak", "Prihod/trošak");

    TDBEdit* konto = DodajPolje("Konto", "Šifra konta", 140, 12, 100);
    konto->MaxLength = 10;
    konto->OnKeyPress = [](TObject*, TChar& tipka) {
        // Setting the key to 0 drops it. Backspace has to be let through explicitly, since it
        // arrives here as a character too and could otherwise not delete.
        if (tipka != '\b' && !JeZnamenka(tipka)) tipka = 0;
    };
    DodajPolje("Naziv", "Naziv konta", 140, 40, 420);
    rgSintetika_analitika = MakeControl<TDBRadioGroup>(this, sbEkran, "rgSintetika_analitika", 16, 72, 250, 64);
    rgSintetika_analitika->SetCaption("Tip konta");
    rgSintetika_analitika->Items().Add("Sintetički konto");
    rgSintetika_analitika->Items().Add("Analitički konto");
    // Values pair with Items by position: the first caption stores "S", the second "A". Reordering
    // one list alone would store the wrong type.
    rgSintetika_analitika->Values().Add("S");
    rgSintetika_analitika->Values().Add("A");
    rgSintetika_analitika->SetDataField("Sintetika_analitika");
    rgPrihod_trosak = MakeControl<TDBRadioGroup>(this, sbEkran, "rgPrihod_trosak", 276, 72, 284, 84);
    rgPrihod_trosak->SetCaption("Oznaka za izvještaj prihoda i troškova");
    rgPrihod_trosak->Items().Add("Ne sudjeluje u izvještaju");
    rgPrihod_trosak->Items().Add("Sudjeluje kao prihod");
    rgPrihod_trosak->Items().Add("Sudjeluje kao trošak");
    for (const char* v : {"0", "1", "2"}) rgPrihod_trosak->Values().Add(v);
    rgPrihod_trosak->SetDataField("Prihod_trosak");
    PostaviIzvorPodataka(Izvor(pregled_), sbEkran);
    PostaviStanje();
    OnResize(this);
}

// Installs the filter and switches it on or off. The handler stays attached even when off, so
// cbSintetikaClick needs only to change the switch.
void Tfm1500300Konta::PostaviFilter(TTable* konta, bool samoAnaliticka)
{
    konta->OnFilterRecord = [](TDataSet& d, bool& prihvati) {
        prihvati = d.FieldByName("Sintetika_analitika")->AsString() == "A";
    };
    konta->SetFiltered(samoAnaliticka);
}

// A new account starts at its code, an existing one at its name.
TWinControl* Tfm1500300Konta::PoljeNaziva() const
{
    return Stanje() == dsInsert ? Polje("Konto") : Polje("Naziv");
}

void Tfm1500300Konta::Zadano()
{
    // An empty old code makes Provjere treat the entered code as changed, so a new account goes
    // through the duplicate and hierarchy tests.
    StaraSifra = Variant(std::string());
    TTable* p = Pregled();
    TTable* u = Uredjivanje();
    u->FieldByName("Prihod_trosak")->SetAsInteger(0);
    // Rows hidden by the filter do not count here. With nothing in the list there is no code to
    // continue from, so only the type is set, to synthetic.
    if (p->IsEmpty()) {
        u->FieldByName("Sintetika_analitika")->SetAsString("S");
        return;
    }
    // Code and type both come from the current row, so the proposal continues the account the user
    // stands on.
    u->FieldByName("Konto")->SetAsString(SljedeciKonto(p->FieldByName("Konto")->AsString()));
    u->FieldByName("Sintetika_analitika")->SetAsString(p->FieldByName("Sintetika_analitika")->AsString());
}

void Tfm1500300Konta::Provjere()
{
    const std::vector<std::string> naslov = {"", ""};
    TTable* u = Uredjivanje();
    TDBEdit* deKonto = Polje("Konto");
    const std::string konto = u->FieldByName("Konto")->AsString();
    if (konto.empty()) Odbij("Neispravan unos u polje konto, niste upisali podatak", deKonto, naslov);
    TTable* t = Trazenje();
    t->SetIndexName("");
    const std::string stara = StaraSifra.IsNull() ? std::string() : StaraSifra.AsString();
    // An unchanged code skips these tests; otherwise an edited account would find itself and be
    // refused as a duplicate.
    if (konto != stara) {
        if (PostojiKljuc(t, "", {Variant(konto)})) Odbij("Konto već postoji...", deKonto, naslov);
        // The function passed in answers what type a given account has, or nothing if there is no
        // such account. The hierarchy rule can thus be tested without knowing about tables.
        const std::string greska = GreskaHijerarhije(konto, Tip(u), [t](const std::string& k) -> std::optional<char> {
            if (!NadjiPoIndeksu(t, "", {Variant(k)})) return std::nullopt;
            return Tip(t);
        });
        if (!greska.empty()) Odbij(greska, deKonto, naslov);
    }
    const std::string naziv = u->FieldByName("Naziv")->AsString();
    if (naziv.empty()) Odbij("Neispravan unos, niste upisali podatak", Polje("Naziv"), naslov);
    const std::string stari = StariNaziv.IsNull() ? std::string() : StariNaziv.AsString();
    // Searched only when the name differs from the old one, for the same reason as the code.
    if (naziv != stari && PostojiKljuc(t, "naziv", {Variant(naziv)}))
        Odbij("Naziv već postoji", Polje("Naziv"), naslov);
}

// Filters the search table like the visible list, so a search does not land on a synthetic account
// that the list hides.
void Tfm1500300Konta::Trazi(const std::string& tekst)
{
    TTable* t = Trazenje();
    PostaviFilter(t, !cbSintetika->Checked());
    try {
        TfmRegistar::Trazi(tekst);
    } catch (...) {
        // The filter must go on failure as well: Provjere searches this table, and with the filter
        // left on it would not see synthetic accounts and could miss a duplicate code.
        t->SetFiltered(false);
        throw;
    }
    t->SetFiltered(false);
}

void Tfm1500300Konta::cbSintetikaClick(TObject*)
{
    TTable* p = Pregled();
    // The code is kept before the filter changes, because the current row may vanish with it. The
    // list then goes to the nearest account, unless nothing is left to show.
    const std::string konto = p->IsEmpty() ? std::string() : p->FieldByName("Konto")->AsString();
    p->SetFiltered(!cbSintetika->Checked());
    if (!p->IsEmpty()) NadjiNajblizi(p, "", {Variant(konto)});
}

void Tfm1500300Konta::Redoslijed(int izbor)
{
    TfmRegistar::Redoslijed(izbor);
    Pregled()->Refresh();  // the indentation follows the order
}

void Tfm1500300Konta::Ispis()
{
    pozivi::JedanProzor("Tfm1500302KontaRepUpit");
}

}  // namespace kontaro
