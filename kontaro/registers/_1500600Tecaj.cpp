// The exchange rates (`tecaj`, "Tečajne liste"): kuna for a number of units of a currency, by rate
// list and date.
#include "kontaro/registers/_1500600Tecaj.h"

#include "kontaro/common/_0003100IzaberiDatum.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "platform/base/DateFormat.h"
#include "platform/base/DateTime.h"
#include "platform/db/Table.h"
#include "platform/win/VirtualKeys.h"

namespace kontaro {

namespace {
// Shows exchange rates for one list and one currency at a time and edits them. Two side lists,
// each a separate cursor on the same code table, choose the pair, and a row change in either
// narrows the rates grid through OgraniciNaPar. Zadano or NakonStanja remembers the key an edit
// starts with, Provjere compares the record with it, and PregledNaSpremljeni moves the lists to
// the saved pair. Names and codes are looked up through further cursors, so that a lookup does not
// move the side lists.
const bool registrirana = RegistrirajFormu(
    "Tfm1500600Tecaj", [](TComponent* vlasnik) -> TCustomForm* { return new Tfm1500600Tecaj(vlasnik); });

constexpr const char* kListe = "vrste_tecaja";
constexpr const char* kValute = "valuta";
constexpr int kSirinaPopisa = 170;
constexpr const char* kIspisTecaja = "Tfm1500602TecajRepUpit";

OpisRegistra OpisTecaja()
{
    OpisRegistra o;
    o.tablica = "Tecaj";
    o.put = PutSkupne;
    o.naslov = "Tečajne liste";
    o.primarni = {"Tecaj", "Valuta", "Datum"};
    o.kljuc = "Tecaj";
    o.numerira = false;
    o.trazenje = {{"tečajnu listu", ""}, {"valutu za tečaj", ""}, {"datum za tečaj i valutu", ""}};
    o.velicina = 1;
    return o;
}

// A cursor on one code list of `vri_sif`, at its first entry.
void OtvoriPopis(TData& d, const char* sifrarnik)
{
    TTable* t = d.taVri_sif;
    OtvoriTablicu(t, PutSkupne);
    // Equal bounds on the first key field keep the cursor within one code list, so First and the
    // grid see just its entries.
    t->SetRange({Variant(sifrarnik)}, {Variant(sifrarnik)});
    t->First();
}

TDBGrid* MrezaPopisa(TComponent* vlasnik, TWinControl* roditelj, const char* ime, TDataSource* izvor,
                     const char* naslov)
{
    auto* g = MakeControl<TDBGrid>(vlasnik, roditelj, ime, 0, 0, kSirinaPopisa, 100);
    g->Options = (g->Options | dgRowSelect) & ~unsigned(dgEditing);
    g->SetDataSource(izvor);
    TColumn* c = g->Columns().Add();
    c->FieldName = "Naziv";
    c->Title.SetCaption(naslov);
    c->SetWidth(kSirinaPopisa - 24);
    c->ReadOnly = true;
    return g;
}
}  // namespace

Tfm1500600Tecaj::Tfm1500600Tecaj(TComponent* AOwner) : TfmRegistar(AOwner, OpisTecaja())
{
    OtvoriPopis(liste_, kListe);
    OtvoriPopis(valute_, kValute);
    OtvoriTablicu(pregled_.taVri_sif, PutSkupne);
    OtvoriTablicu(uredjivanje_.taVri_sif, PutSkupne);
    // The names come through the taVri_sif of pregled_, since liste_ and valute_ hold the visible
    // choice and must not move.
    pregled_.taTecaj->OnCalcFields = [this](TDataSet&) {
        TData& d = pregled_;
        d.taTecajcfTecaj->SetAsString(NazivIzPopisa(kListe, d.taTecajTecaj->Value()));
        d.taTecajcfValuta->SetAsString(NazivIzPopisa(kValute, d.taTecajValuta->Value()));
    };

    // The two lists beside the rates of the chosen pair.
    DBGrid1->Align = alNone;  // the rates share the page with the lists
    dgListe = MrezaPopisa(this, tsTabela, "dgListe", liste_.dsVri_sif, "Tečajna lista");
    dgValute = MrezaPopisa(this, tsTabela, "dgValute", valute_.dsVri_sif, "Valuta");
    DodajStupac("Datum", "Datum");
    DodajStupac("Iznos_tecaja", "Tečaj")->SetAlignment(taRightJustify);
    DodajStupac("Iznos_valute", "Valuta");
    for (TDataSource* izvor : {liste_.dsVri_sif, valute_.dsVri_sif})
        izvor->OnDataChange = [this](TDataSource&, TField* polje) {
            // A null field means the row or the whole data set changed; a change of one field
            // leaves the range alone.
            if (!polje) OgraniciNaPar();
        };
    OgraniciNaPar();
    // The base class may have set a resize handler; it is kept and run first, so the grids are
    // placed after its layout.
    auto pregledPromjena = OnResize;
    OnResize = [this, pregledPromjena](TObject* s) {
        if (pregledPromjena) pregledPromjena(s);
        RasporediMreze();
    };

    lista = DodajSifruPopisa("Tecaj", "Tečajna lista", 140, 12, kListe);
    valuta = DodajSifruPopisa("Valuta", "Valuta", 140, 40, kValute);
    TDBEdit* datum = DodajPolje("Datum", "Datum", 140, 68, 100);
    btDatum = MakeControl<TButton>(this, sbEkran, "btDatum", 242, 68, 21, 21);
    btDatum->SetCaption("...");
    btDatum->TabStop = false;
    btDatum->OnClick = [this](TObject* s) { btDatumClick(s); };
    datum->OnKeyPress = [this](TObject* s, TChar& tipka) {
        if (tipka != 10) return;  // Ctrl+Enter opens the date picker
        // Zeroing the key consumes it, so the edit does not process it as well.
        tipka = 0;
        btDatumClick(s);
    };
    DodajPolje("Iznos_valute", "Iznos valute", 140, 96, 60);
    TDBEdit* iznos = DodajPolje("Iznos_tecaja", "Iznos kn", 140, 124, 120);
    iznos->OnKeyPress = [iznos](TObject*, TChar& tipka) { FiltarIznosa(iznos, tipka, 4); };
    PostaviIzvorPodataka(Izvor(pregled_), sbEkran);
    RasporediMreze();
    PostaviStanje();
}

// Finds the name for a code of the given list. A null code, a closed table or an unknown code
// yields an empty text, so a calculated field stays blank instead of failing.
std::string Tfm1500600Tecaj::NazivIzPopisa(const std::string& sifrarnik, const Variant& sifra) const
{
    TTable* vri = pregled_.taVri_sif;
    if (sifra.IsNull() || !vri->Active()) return "";
    return NadjiPoIndeksu(vri, "", {Variant(sifrarnik), sifra}) ? vri->FieldByName("Naziv")->AsString() : std::string();
}

void Tfm1500600Tecaj::RasporediMreze()
{
    // The lists keep their width at the left; the rates take the rest.
    const int visina = tsTabela->Height();
    dgListe->SetBounds(0, 0, kSirinaPopisa, visina);
    dgValute->SetBounds(kSirinaPopisa + 4, 0, kSirinaPopisa, visina);
    // The two lists and two gaps of 4 take 348 pixels, so a page 1000 wide leaves 652 for the
    // rates. On a page narrower than 448 the rates keep 100 and run past the edge.
    const int lijevo = 2 * kSirinaPopisa + 8;
    DBGrid1->SetBounds(lijevo, 0, std::max(100, tsTabela->Width() - lijevo), visina);
}

// An empty list stands in as code -1, so a range is still set on both fields and the grid does not
// keep the previous pair.
void Tfm1500600Tecaj::OgraniciNaPar()
{
    // The rates grid shows the rates of the chosen list and currency, by date.
    const Variant l = Liste()->IsEmpty() ? Variant(-1) : Liste()->FieldByName("Sifra")->Value();
    const Variant v = Valute()->IsEmpty() ? Variant(-1) : Valute()->FieldByName("Sifra")->Value();
    Pregled()->SetRange({l, v}, {l, v});
}

// Sets the buttons for the new state and takes the old key once per edit. The flag blocks a second
// reading, which could pick up a key the user has already changed, and it is dropped when editing
// ends.
void Tfm1500600Tecaj::NakonStanja(bool uredjuje)
{
    bbPrijenos->SetEnabled(!uredjuje && Pozivatelj());
    bbIspis->SetEnabled(!uredjuje && FormaPostoji(kIspisTecaja));
    if (!uredjuje) {
        zapamceno_ = false;
        return;
    }
    if (zapamceno_) return;
    // An edit remembers the key it began with; a new record remembers 0, 0 and today (Zadano).
    TTable* u = Uredjivanje();
    staraLista_ = u->FieldByName("Tecaj")->AsInteger();
    staraValuta_ = u->FieldByName("Valuta")->AsInteger();
    stariDatum_ = u->FieldByName("Datum")->AsDateTime();
    zapamceno_ = true;
}

// Remembers a starting key and sets the flag first, so that NakonStanja does not take the
// prefilled codes for the old key; Provjere would then see them as unchanged and skip the
// duplicate test.
void Tfm1500600Tecaj::Zadano()
{
    staraLista_ = staraValuta_ = 0;
    stariDatum_ = Date();
    zapamceno_ = true;
    TTable* u = Uredjivanje();
    u->FieldByName("Datum")->SetAsDateTime(Date());
    // Read afresh: a table empty when the window opened has rates by now.
    Trazenje()->Refresh();
    if (Trazenje()->IsEmpty()) return;
    TTable* p = Pregled();
    if (!Liste()->IsEmpty()) u->FieldByName("Tecaj")->SetValue(Liste()->FieldByName("Sifra")->Value());
    if (!Valute()->IsEmpty()) u->FieldByName("Valuta")->SetValue(Valute()->FieldByName("Sifra")->Value());
    // The grid's current row supplies the amounts as a starting point, while the date stays today.
    if (!p->IsEmpty()) {
        u->FieldByName("Iznos_valute")->SetValue(p->FieldByName("Iznos_valute")->Value());
        u->FieldByName("Iznos_tecaja")->SetValue(p->FieldByName("Iznos_tecaja")->Value());
    }
}

void Tfm1500600Tecaj::Provjere()
{
    TTable* u = Uredjivanje();
    TTable* vri = uredjivanje_.taVri_sif;
    const std::vector<std::string> naslov{""};
    const Variant l = u->FieldByName("Tecaj")->Value();
    const Variant v = u->FieldByName("Valuta")->Value();
    // A list or currency left as it was is accepted without a lookup, so an old rate can be saved
    // even if its code has since gone from the code table. A null does not count as unchanged.
    const bool istaLista = !l.IsNull() && l.AsInteger() == staraLista_;
    const bool istaValuta = !v.IsNull() && v.AsInteger() == staraValuta_;
    if (!istaLista && (l.IsNull() || !PostojiKljuc(vri, "", {Variant(kListe), l})))
        Odbij("Neispravan unos u polje tečajna lista", lista.sifra, naslov);
    if (!istaValuta && (v.IsNull() || !PostojiKljuc(vri, "", {Variant(kValute), v})))
        Odbij("Neispravan unos u polje valuta, ne postoji", valuta.sifra, naslov);
    TField* datum = u->FieldByName("Datum");
    const bool istiDatum = !datum->IsNull() && datum->AsDateTime() == stariDatum_;
    // The lookup is needed as soon as one part of the key differs; with all three unchanged the
    // record would find itself.
    if (!(istaLista && istaValuta && istiDatum) && PostojiKljuc(Trazenje(), "", {l, v, datum->Value()}))
        Odbij("Tečajna lista za tu valutu i datum već postoji...", Polje("Datum"), naslov);
    const int jedinica = u->FieldByName("Iznos_valute")->AsInteger();
    if (jedinica <= 0 || jedinica > 100) Odbij("Neispravan unos...", Polje("Iznos_valute"), naslov);
    if (!(u->FieldByName("Iznos_tecaja")->AsCurrency() > Currency()))
        Odbij("Neispravan unos...", Polje("Iznos_tecaja"), naslov);
}

// Each Locate may already reset the range through OnDataChange, with one list still on the old
// row. The explicit call sets it once both have been moved, and the base class runs last, on the
// right pair.
void Tfm1500600Tecaj::PregledNaSpremljeni()
{
    // The lists move to the saved rate's list and currency, so that its pair is shown.
    TTable* u = Uredjivanje();
    const Variant l = u->FieldByName("Tecaj")->Value();
    const Variant v = u->FieldByName("Valuta")->Value();
    Liste()->Refresh();
    Liste()->Locate("Sifra", {l});
    Valute()->Refresh();
    Valute()->Locate("Sifra", {v});
    OgraniciNaPar();
    TfmRegistar::PregledNaSpremljeni();
}

// The cases follow the order of trazenje. Searching by list or currency moves that side list and
// the rates follow; a date is searched within the pair shown.
void Tfm1500600Tecaj::Trazi(const std::string& tekst)
{
    switch (cbTrazi->ItemIndex()) {
        case 1: NadjiNajblizi(Valute(), "sifrarnik_naziv", {Variant(kValute), Variant(tekst)}); return;
        case 2: {
            TTable* p = Pregled();
            TDateTime datum = 0;
            if (p->IsEmpty() || !TryStrToDate(tekst, datum)) return;
            const Variant l = p->FieldByName("Tecaj")->Value(), v = p->FieldByName("Valuta")->Value();
            TTable* t = Trazenje();
            // The nearest key may belong to another pair; the grid moves only when list and
            // currency still match, and otherwise stays where it is.
            NadjiNajblizi(t, "", {l, v, Variant(datum)});
            if (!t->Eof() && t->FieldByName("Tecaj")->Value() == l && t->FieldByName("Valuta")->Value() == v)
                p->Locate("Tecaj;Valuta;Datum", KljucZapisa(t));
            return;
        }
        default: NadjiNajblizi(Liste(), "sifrarnik_naziv", {Variant(kListe), Variant(tekst)});
    }
}

void Tfm1500600Tecaj::btDatumClick(TObject*)
{
    IzaberiDatum(uredjivanje_.taTecajDatum, Polje("Datum"));
}

// Hands back the list code alone, without the currency and date that complete the key.
Variant Tfm1500600Tecaj::IzabraniKljuc()
{
    return Pregled()->FieldByName("Tecaj")->Value();
}

// The rates' print is a new request window each time.
void Tfm1500600Tecaj::Ispis()
{
    if (FormaPostoji(kIspisTecaja)) pozivi::NoviProzor(kIspisTecaja);
}

}  // namespace kontaro
