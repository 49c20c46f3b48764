// The work orders register: numbering, the duplicate check, the partner, the
// date picker and the description's stored texts.
#include "kontaro/stock/_2400700Radnal.h"

#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0003100IzaberiDatum.h"
#include "kontaro/stock/ProzorRobe.h"
#include "platform/base/DateFormat.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

namespace kontaro {

namespace {
// Keeps the register of work orders on top of the general register window, which gets its table,
// indexes and texts from OpisNaloga. The constructor adds the columns, the edits, the partner
// lookup and a description preview under the grid. A new order is filled by Zadano, and Provjere
// checks the year and number pair and the partner. Stored texts reach the description in two ways:
// number 1 as the default of a new order, or one picked through btOpisClick, which arrives when
// the window is activated again.
const bool registrirana = RegistrirajKlasu<Tfm2400700Radnal>("Tfm2400700Radnal");

const char* const kTekstovi = "tekst_radninalog";
constexpr int kVisinaOpisa = 110;

OpisRegistra OpisNaloga()
{
    OpisRegistra o;
    o.tablica = "Radnal";
    o.put = PutSkupnePar;
    o.naslov = "Radni nalozi";
    o.primarni = {"Record"};
    o.kljuc = "Broj";
    o.naziv = "";
    o.indeks = "god_broj";
    // The order matters: Trazi takes search entry 0 as the number and any other as the date.
    o.trazenje = {{"broj naloga", "god_broj"}, {"datum naloga ", "datum"}};
    o.redoslijed = {{"broju", "god_broj"}, {"datumu", "datum"}};
    o.imeRedoslijeda = "rgRedoslijed";
    o.brava = "_lockSkupnePar";
    o.brisanjePodBravom = true;
    o.porukaZakljucan = "Zapis je zaključan od strane drugog korisnika, probajte ponovo!";
    o.pitanjeBrisanja = "Brisanje tekućeg radnog naloga iz evidencije?!";
    o.brisanjePraznogPita = false;
    o.odabirSve = true;
    o.velicina = 1;
    o.helpContext = 240070000;
    return o;
}
}  // namespace

Tfm2400700Radnal::Tfm2400700Radnal(TComponent* AOwner) : TfmRegistar(AOwner, OpisNaloga())
{
    OtvoriTablicu(pregled_.taPartneri, PutSkupne);
    OtvoriTablicu(pregled_.taVri_sif, PutSkupne);
    TTable* partneri = pregled_.taPartneri;
    // Gives an empty name for a code that is no number or isn't found. The table pointer is
    // captured by value because the lambda outlives the constructor.
    const auto nazivPartnera = [partneri](const std::string& sifra) -> std::string {
        std::int64_t s = 0;
        if (!TryStrToInt64(Trim(sifra), s) || !NadjiPoIndeksu(partneri, "", {Variant(s)})) return "";
        return partneri->FieldByName("Naziv")->AsString();
    };
    // Both the browsing and the editing table get the calculated partner text: code 12 with the
    // name Alfa shows as "12 Alfa", cut to 60 characters. An unknown code is shown alone.
    for (TTable* t : {Pregled(), Uredjivanje()})
        t->OnCalcFields = [partneri](TDataSet& d) {
            const std::string sifra = d.FieldByName("Partner")->AsString();
            std::string opis = sifra;
            std::int64_t s = 0;
            if (TryStrToInt64(Trim(sifra), s) && NadjiPoIndeksu(partneri, "", {Variant(s)}))
                opis += " " + partneri->FieldByName("Naziv")->AsString();
            d.FieldByName("cfPartner")->SetAsString(Copy(opis, 1, 60));
        };
    // Comes after the OnCalcFields handlers are set, so that rows already read get their cfPartner
    // too.
    Pregled()->Refresh();

    DodajStupac("Godina", "Godina");
    DodajStupac("Broj", "Broj");
    DodajStupac("Datum", "Datum");
    DodajStupac("cfPartner", "Partner");
    DodajStupac("Predmet", "Predmet");
    DodajStupac("Veza", "Veza");

    // The year can't be typed; Zadano fills it with the current business year.
    DodajPolje("Godina", "Godina i broj", 140, 12, 50)->ReadOnly = true;
    Polje("Godina")->TabStop = false;
    DodajPolje("Broj", "", 194, 12, 70);
    DodajPolje("Datum", "Datum", 140, 40, 80);
    btDatum = MakeControl<TButton>(this, sbEkran, "btDatum", 222, 40, 21, 21);
    btDatum->SetCaption("...");
    btDatum->TabStop = false;
    btDatum->OnClick = [this](TObject* s) { btDatumClick(s); };
    partner = DodajPoljeSifre(
        "Partner", "Partner", 140, 68, [](const std::string& nacin) { Pozovi1500100Partneri(nacin); }, nazivPartnera);
    DodajPolje("Veza", "Veza", 140, 96, 330)->MaxLength = 50;
    DodajPolje("Predmet", "Predmet", 140, 124, 330)->MaxLength = 80;
    auto* lbOpis = MakeControl<TLabel>(this, sbEkran, "lbOpis", 16, 152, 300, 13);
    lbOpis->SetCaption("Detaljan opis radnog naloga");
    btOpis = MakeControl<TButton>(this, sbEkran, "btOpis", 449, 148, 21, 21);
    btOpis->SetCaption("...");
    btOpis->TabStop = false;
    btOpis->SetHint("Izbor pohranjenog teksta");
    btOpis->ShowHint = true;
    btOpis->OnClick = [this](TObject* s) { btOpisClick(s); };
    deOpis = MakeControl<TDBRichEdit>(this, sbEkran, "deOpis", 16, 172, 454, 200);
    deOpis->SetDataField("Opis");
    lbOpis->FocusControl = deOpis;

    deOpisPregled = MakeControl<TDBRichEdit>(this, tsTabela, "deOpisPregled", 0, 0, 100, kVisinaOpisa);
    deOpisPregled->SetDataField("Opis");
    deOpisPregled->SetDataSource(Izvor(pregled_));
    deOpisPregled->ReadOnly = true;
    deOpisPregled->TabStop = false;
    // Splits the page between grid and preview with a gap of 4. At a height of 500 the grid takes
    // 386 and the preview starts at 390. Below 154 the grid stays 40 high and the preview stays at
    // 44, so the two never overlap.
    const auto razmjesti = [this] {
        const int visina = tsTabela->Height();
        DBGrid1->SetBounds(0, 0, tsTabela->Width(), std::max(40, visina - kVisinaOpisa - 4));
        deOpisPregled->SetBounds(0, std::max(44, visina - kVisinaOpisa), tsTabela->Width(), kVisinaOpisa);
    };
    // The earlier resize handler is kept and called first; replacing it outright would lose its
    // work.
    const auto staro = OnResize;
    OnResize = [staro, razmjesti](TObject* s) {
        if (staro) staro(s);
        razmjesti();
    };
    razmjesti();

    // A stored text picked for the description replaces it; other codes go to their edits.
    const auto staroAktiviranje = OnActivate;
    // Takes the picked code only if it was meant for this window and the focus is in the
    // description. The shared value is cleared before the earlier handler runs, or that handler
    // would find the text's code and could treat it as its own. The text is written only while the
    // record is being edited or inserted.
    OnActivate = [this, staroAktiviranje](TObject* s) {
        if (!IzabranaVrijednost.IsNull() && PrimateljIzbora == this && ActiveControl() == deOpis) {
            const Variant sifra = IzabranaVrijednost;
            IzabranaVrijednost = Variant::Null();
            const std::optional<std::string> tekst = TekstNaloga(sifra);
            TTable* u = Uredjivanje();
            if (tekst && (u->State() == dsEdit || u->State() == dsInsert)) u->FieldByName("Opis")->SetAsString(*tekst);
        }
        staroAktiviranje(s);
    };

    PostaviIzvorPodataka(Izvor(pregled_), sbEkran);
    PostaviStanje();
    Pregled()->Last();
}

// The register has no name field, its naziv being empty, so the date edit is given in its place.
TWinControl* Tfm2400700Radnal::PoljeNaziva() const
{
    return Polje("Datum");
}

// Looks up the pair of text group and code. A null code, a code that is no number and a missing
// row all give nullopt, which keeps them apart from a stored text that is empty.
std::optional<std::string> Tfm2400700Radnal::TekstNaloga(const Variant& sifra)
{
    std::int64_t s = 0;
    if (sifra.IsNull() || !TryStrToInt64(Trim(sifra.AsString()), s)) return std::nullopt;
    TTable* v = pregled_.taVri_sif;
    if (!NadjiPoIndeksu(v, "", {Variant(std::string(kTekstovi)), Variant(s)})) return std::nullopt;
    return v->FieldByName("Tekst")->AsString();
}

void Tfm2400700Radnal::Zadano()
{
    // With both old key values null, Provjere treats the key of a new order as changed and looks
    // for duplicates.
    staraGodina_ = Variant::Null();
    StaraSifra = Variant::Null();
    TTable* u = Uredjivanje();
    u->FieldByName("Godina")->SetAsString(TekucaGodina);
    u->FieldByName("Datum")->SetAsDateTime(Date());
    // Without a stored text number 1, the description is left as it is.
    if (const std::optional<std::string> tekst = TekstNaloga(Variant(1))) u->FieldByName("Opis")->SetAsString(*tekst);
}

void Tfm2400700Radnal::bbIzmjenaClick(TObject* Sender)
{
    // The base class goes first and may not reach the edit state; the old year is remembered only
    // when it did.
    TfmRegistar::bbIzmjenaClick(Sender);
    if (Stanje() != dsEdit) return;
    staraGodina_ = Uredjivanje()->FieldByName("Godina")->Value();
}

void Tfm2400700Radnal::Provjere()
{
    TTable* u = Uredjivanje();
    TField* godina = u->FieldByName("Godina");
    TField* broj = u->FieldByName("Broj");
    if (godina->IsNull()) Odbij("Neispravan unos u polje godina, niste upisali podatak", Polje("Godina"));
    if (broj->IsNull()) Odbij("Neispravan unos u polje broj, niste upisali podatak", Polje("Broj"));
    // An unchanged key is not looked up, since the search would find the order itself and call it
    // a duplicate. Editing 2024/15 without touching the key skips the search; renumbering it to 16
    // runs it.
    const bool promijenjen = StaraSifra.IsNull() || staraGodina_.IsNull() || !(godina->Value() == staraGodina_) ||
                             !(broj->Value() == StaraSifra);
    TTable* t = Trazenje();
    if (promijenjen && PostojiKljuc(t, "god_broj", {godina->Value(), broj->Value()})) {
        // The highest (year, number) pair of the register + 1.
        t->SetIndexName("god_broj");
        // The last row by god_broj decides: with 2023/90 and 2024/15 in the register, 16 is
        // proposed, not 91. It is written into the field before Odbij, so the user finds it
        // already filled in.
        t->Last();
        broj->SetAsInteger(int(t->FieldByName("Broj")->AsInteger() + 1));
        t->SetIndexName("");
        Odbij("Broj naloga već postoji, stavljam sljedeći veći...", Polje("Broj"));
    }
    TField* p = u->FieldByName("Partner");
    // An empty partner or 0 means an order without a partner and is accepted; any other code must
    // exist.
    if (!p->IsNull() && p->AsInteger() != 0 && !NadjiPoIndeksu(pregled_.taPartneri, "", {Variant(p->AsInteger())}))
        Odbij("Šifra partnera ne postoji", partner.sifra);
}

// The search moves a separate table, and the browsed one follows at the end by the Record found.
// Numbers are sought within the current year only, so typing 15 in 2024 looks for the pair 2024
// and 15 or the nearest to it.
void Tfm2400700Radnal::Trazi(const std::string& tekst)
{
    TTable* t = Trazenje();
    if (t->IsEmpty()) return;
    // A list with nothing selected, index -1, counts as a search by number.
    if (std::max(0, cbTrazi->ItemIndex()) == 0) {
        NadjiNajblizi(t, "god_broj", {Variant(StrToInt(TekucaGodina)), Variant(StrToInt64(Trim(tekst)))});
    } else {
        NadjiNajblizi(t, "datum", {Variant(StrToDate(Trim(tekst)))});
    }
    Pregled()->Locate("Record", KljucZapisa(t));
}

void Tfm2400700Radnal::btDatumClick(TObject*)
{
    IzaberiDatum(uredjivanje_.taRadnalDatum, Polje("Datum"));
}

void Tfm2400700Radnal::btOpisClick(TObject*)
{
    // The focus must be in deOpis before the list opens, because the activation handler accepts a
    // picked text only when that is the active control. The button itself may have taken the
    // focus.
    FokusNa(deOpis);
    Pozovi0001700Vri_sif(kTekstovi, "");
}

void Tfm2400700Radnal::Ispis()
{
    OtvoriIzvjestajeRobe(9);
}

}  // namespace kontaro
