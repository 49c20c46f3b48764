// The prices form ("Cjenici artikala i usluga").
#include "kontaro/invoicing/_2500101Cjenici.h"

#include "kontaro/common/Cjenici.h"
#include "kontaro/common/Transakcija.h"
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0005500Cekaj.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "kontaro/invoicing/ObradeCjenika.h"
#include "kontaro/invoicing/_2500102CjeniciKopiranje.h"
#include "kontaro/invoicing/_2500103CjeniciPovecanje.h"
#include "platform/base/Currency.h"
#include "platform/base/NumberFormat.h"
#include "platform/vcl/Application.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

namespace kontaro {

namespace {
// Shows the articles with stock, cost, margin, tax and price for one chosen price list and one
// warehouse, and lets the margin or the price be entered. The rows come from the article table,
// while prices sit in a table of their own, so the grid gets them through calculated fields and
// the panel through plain edit boxes. `cjenik_` and `skladiste_` hold the choice that the filter,
// the calculation and the panel look up with, and must be set before rows are read. Typing runs
// through Upisano into PravilaPanela, which derives the other figures; on saving, Provjere writes
// the entered one to the price table.
const bool registrirana = RegistrirajKlasu<Tfm2500101Cjenici>("Tfm2500101Cjenici");

OpisRegistra OpisCijena()
{
    OpisRegistra o;
    // The register edits the article's row, not the price's; the price is written beside it by
    // Provjere.
    o.tablica = "Roba";
    o.put = PutSkupnePar;
    o.naslov = "Cjenici artikala i usluga";
    o.primarni = {"Sifra"};
    o.kljuc = "Sifra";
    o.numerira = false;
    o.indeks = "naziv";
    o.trazenje = {{"šifru", ""}, {"naziv ", "naziv"}, {"kataloški broj", "katbroj"}};
    o.redoslijed = {{"šifri", ""}, {"nazivu", "naziv"}};
    o.imeRedoslijeda = "rgRedoslijed";
    o.brava = "_lockSkupnePar";
    o.transakcija = true;  // the price row and the article's post are one change
    o.porukaZakljucan = "Zapis je zaključan od strane drugog korisnika, probajte ponovo!";
    // A screen 800 pixels wide gives 3, one of 1024 gives 2.
    o.velicina = Screen->Width() < 810 ? 3 : 2;
    o.helpContext = 250010100;
    return o;
}

// ",0.00####": thousands, at least two decimals, up to six.
std::string Iznos(Currency c)
{
    return FormatCurr(",0.00####", c);
}

// Text of a margin or price in the grid: a star marks a figure that was entered, no star one that
// was derived, and a dash a derived zero. An entered margin of 25 gives "* ", the amount with two
// decimals and " %". An entered zero keeps its star, since `zadano` is tested first.
std::string Oznaka(bool zadano, Currency c, const std::string& sufiks)
{
    if (zadano) return "* " + FormatCurr(",0.00", c) + sufiks;
    if (c == Currency()) return "-";
    return FormatCurr(",0.00", c) + sufiks;
}
}  // namespace

Tfm2500101Cjenici::Tfm2500101Cjenici(TComponent* AOwner) : TfmRegistar(AOwner, OpisCijena())
{
    TData& p = pregled_;
    // The index has to match the order of the values given to FindKey: list then article here,
    // warehouse then article for the stock below.
    p.taCjenici->SetIndexName("sifra_artikl");
    uredjivanje_.taCjenici->SetIndexName("sifra_artikl");
    p.taZalrob->SetIndexName("skladiste_sifra");
    OtvoriTablice({p.taZalrob}, PutGodine);
    OtvoriTablice({p.taCjeniciPop, p.taJedinice, p.taCjenici, uredjivanje_.taCjenici, trazenje_->taCjenici},
                  PutSkupnePar);
    OtvoriTablice({p.taVri_sif, p.taPorPromet, p.taPrekid}, PutSkupne);
    p.taRoba->OnCalcFields = [this](TDataSet&) { Izracunaj(); };
    // An article passes only if the current list has a row for it with a margin or a price other
    // than zero: margin 0 with price 12.50 stays, both at 0 drops out. The search moves the
    // browsing price cursor, so other code must find its row again before reading from it.
    // `cjenik_` is read at each call, so a new choice counts as soon as the filter runs again.
    p.taRoba->OnFilterRecord = [this](TDataSet& d, bool& prihvati) {
        TTable* c = pregled_.taCjenici;
        prihvati = c->FindKey({Variant(cjenik_), d.FieldByName("Sifra")->Value()}) &&
                   (IznosPolja(c->FieldByName("MarzaStopa")) != Currency() ||
                    IznosPolja(c->FieldByName("Cijena1")) != Currency());
    };

    DodajStupac("Sifra", "Šifra");
    DodajStupac("Katbroj", "Kataloški broj");
    DodajStupac("Naziv", "Naziv");
    DodajStupac("cfStanje", "Stanje");
    for (const auto& [polje, naslov] :
         std::initializer_list<std::pair<const char*, const char*>>{{"cfCijena2", "Cijena s porezom"},
                                                                    {"cfPorez", "TB Porez "},
                                                                    {"cfPorezIznos", "Iznos poreza"},
                                                                    {"cfCijena1", "Cijena bez poreza"},
                                                                    {"cfMarzaStopa", "Marža"},
                                                                    {"cfMarza", "Iznos marže"},
                                                                    {"cfNc", "Nabavna cijena"}}) {
        TColumn* stupac = DodajStupac(polje, naslov);
        stupac->Font().Style = fsBold;
    }
    DodajStupac("cfJedmj", "JedMj");
    DodajStupac("Klas", "Klasifikacija");
    DodajStupac("cfTip", "Tip");
    DodajStupac("Minz", "Min zalihe");
    DodajStupac("Maxz", "Max zalihe");

    NapraviVrh();
    NapraviPanel();
    if (gbRedoslijed) gbRedoslijed->SetCaption("&Redoslijed artikala po");
    bbUnos->SetVisible(false);
    bbBrisanje->OnClick = [this](TObject* s) { bbBrisanjeCijeneClick(s); };
    // A null field means that the record as a whole changed, such as after a move to another row;
    // changes of a single field do not refill the panel.
    Izvor(pregled_)->OnDataChange = [this](TDataSource&, TField* polje) {
        if (!polje) Prikazi();
    };

    const Variant trazenje = CitajPrekidacIzTablice("inicijalno_trazenje_artikala", "N", p.taPrekid);
    const int nacin = trazenje.IsNull() ? 0 : int(trazenje.AsInteger());
    // A missing setting counts as 0 and selects entry 1; a setting of 1 selects entry 2; any other
    // value leaves the box without a selection.
    cbTrazi->SetItemIndex(nacin == 0 ? 1 : nacin == 1 ? 2 : -1);
    PostaviIzvorPodataka(Izvor(pregled_), sbEkran);
    PostaviStanje();
}

Tfm2500101Cjenici::~Tfm2500101Cjenici()
{
    // The cursors close after the editing instance is gone: their events must not reach this window.
    Izvor(pregled_)->OnDataChange = nullptr;
    pregled_.taRoba->OnCalcFields = nullptr;
    pregled_.taRoba->OnFilterRecord = nullptr;
}

void Tfm2500101Cjenici::NapraviVrh()
{
    paCjenikSkladiste = MakeControl<TPanel>(this, this, "paCjenikSkladiste", 0, 46, 700, 40);
    paCjenikSkladiste->Align = alTop;
    auto* lbCjenici = MakeControl<TLabel>(this, paCjenikSkladiste, "lbCjenici", 8, 12, 44, 13);
    lbCjenici->SetCaption("&Cjenik");
    cbCjenici = MakeControl<TComboBox>(this, paCjenikSkladiste, "cbCjenici", 56, 8, 180, 21);
    cbCjenici->Style = csDropDownList;
    lbCjenici->FocusControl = cbCjenici;
    btSkladiste = MakeControl<TButton>(this, paCjenikSkladiste, "btSkladiste", 238, 8, 21, 21);
    btSkladiste->SetCaption("...");
    auto* lbSkladiste = MakeControl<TLabel>(this, paCjenikSkladiste, "lbSkladiste", 270, 12, 54, 13);
    lbSkladiste->SetCaption("S&kladište");
    cbSkladiste = MakeControl<TComboBox>(this, paCjenikSkladiste, "cbSkladiste", 328, 8, 180, 21);
    cbSkladiste->Style = csDropDownList;
    lbSkladiste->FocusControl = cbSkladiste;
    Button1 = MakeControl<TButton>(this, paCjenikSkladiste, "Button1", 510, 8, 21, 21);
    Button1->SetCaption("...");
    for (TButton* b : {btSkladiste, Button1}) {
        b->SetHint("Poziv prozora poslovnih jedinica");
        b->ShowHint = true;
        b->TabStop = false;
    }
    cbSamoArtikliCijena = MakeControl<TCheckBox>(this, paCjenikSkladiste, "cbSamoArtikliCijena", 540, 4, 300, 32);
    cbSamoArtikliCijena->SetCaption("Prikaz samo artikala koji imaju zadanu cijenu ili maržu");

    cbCjenici->OnChange = [this](TObject* s) { cbCjeniciChange(s); };
    cbSkladiste->OnChange = [this](TObject* s) { cbSkladisteChange(s); };
    cbSamoArtikliCijena->OnClick = [this](TObject* s) { cbSamoArtikliCijenaClick(s); };
    // In spite of its name this button stands beside the price-list box and opens the price lists;
    // Button1, beside the warehouse box, opens the business units.
    btSkladiste->OnClick = [](TObject*) { Pozovi2500100CjeniciPop("meni"); };
    Button1->OnClick = [](TObject*) { Pozovi1500500Jedinice("meni"); };

    // The extra buttons continue to the right of bbPrijenos in steps of 64 pixels, each 62 wide:
    // with its left edge at 200 they start at 264, 328, 392 and 456. The base class must have made
    // bbPrijenos and paTipke by now.
    int lijevo = bbPrijenos->Left() + 64;
    const auto tipka = [this, &lijevo](const char* ime, const char* natpis) {
        auto* t = MakeControl<TBitBtn>(this, paTipke, ime, lijevo, 4, 62, 25);
        t->SetCaption(natpis);
        lijevo += 64;
        return t;
    };
    bbBrisanjeSvi = tipka("bbBrisanjeSvi", "Obriši sve");
    bbKopiranje = tipka("bbKopiranje", "&Kopiranje");
    bbPovecanje = tipka("bbPovecanje", "Povećanje");
    btArtikli = tipka("btArtikli", "&Artikli");
    bbBrisanjeSvi->OnClick = [this](TObject* s) { bbBrisanjeSviClick(s); };
    bbKopiranje->OnClick = [this](TObject* s) { bbKopiranjeClick(s); };
    bbPovecanje->OnClick = [this](TObject* s) { bbPovecanjeClick(s); };
    btArtikli->OnClick = [this](TObject* s) { btArtikliClick(s); };
}

void Tfm2500101Cjenici::NapraviPanel()
{
    TDBEdit* deSifra = DodajPolje("Sifra", "Šifra", 160, 12, 80);
    TDBEdit* deNaziv = DodajPolje("Naziv", "Naziv", 160, 40, 420);
    // Code and name only identify the article here: they can be read but not changed, and Tab
    // passes them by.
    for (TDBEdit* e : {deSifra, deNaziv}) {
        e->TabStop = false;
        e->Color = clBtnFace;
    }
    deNaziv->ReadOnly = true;
    deSifra->ReadOnly = true;
    int vrh = 72;
    // Makes one row of the panel, a caption if there is one and the value label, and moves `vrh`
    // on to the next row before returning.
    const auto oznaka = [this, &vrh](const char* ime, const char* natpis) {
        if (*natpis) {
            auto* l = MakeControl<TLabel>(this, sbEkran, std::string(ime) + "Natpis", 36, vrh + 3, 120, 13);
            l->SetCaption(natpis);
        }
        auto* v = MakeControl<TLabel>(this, sbEkran, ime, 160, vrh + 3, 120, 13);
        vrh += 26;
        return v;
    };
    lbStanje = oznaka("lbStanje", "Stanje skladišta");
    // `vrh` already points to the next row, so the unit takes its height from the label it belongs
    // to.
    lbJedMj = MakeControl<TLabel>(this, sbEkran, "lbJedMj", 290, lbStanje->Top(), 60, 13);
    lbNC = oznaka("lbNC", "Tekuća nabavna cijena");
    // Kept for the tick boxes made further down. Two rows of 26 from 72 put the margin at 124 and
    // the price 28 lower at 152; the ticks, at 2 and 30 inside their panel, land at 126 and 154,
    // level with the two boxes.
    const int vrhMarze = vrh;
    auto* lbMarzaStopa = MakeControl<TLabel>(this, sbEkran, "lbMarzaStopaNatpis", 36, vrh + 3, 120, 13);
    lbMarzaStopa->SetCaption("Marža");
    edMarzaStopa = MakeControl<TEdit>(this, sbEkran, "edMarzaStopa", 160, vrh, 100, 21);
    auto* lbPostotak = MakeControl<TLabel>(this, sbEkran, "lbPostotak", 264, vrh + 3, 12, 13);
    lbPostotak->SetCaption("%");
    lbMarza = MakeControl<TLabel>(this, sbEkran, "lbMarza", 290, vrh + 3, 100, 13);
    lbMarzaStopa->FocusControl = edMarzaStopa;
    vrh += 28;
    auto* lbCijena1 = MakeControl<TLabel>(this, sbEkran, "lbCijena1Natpis", 36, vrh + 3, 120, 13);
    lbCijena1->SetCaption("Cijena bez poreza");
    edCijena1 = MakeControl<TEdit>(this, sbEkran, "edCijena1", 160, vrh, 100, 21);
    lbCijena1->FocusControl = edCijena1;
    vrh += 28;
    lbPorezStopa = oznaka("lbPorezStopa", "Porez");
    lbPorez = MakeControl<TLabel>(this, sbEkran, "lbPorez", 290, lbPorezStopa->Top(), 100, 13);
    lbCijena2 = oznaka("lbCijena2", "Cijena s porezom");

    paZadano = MakeControl<TPanel>(this, sbEkran, "paZadano", 8, vrhMarze, 24, 50);
    paZadano->BevelOuter = bvNone;
    // The disabled panel keeps the user from clicking the ticks; they are set by code alone, to
    // show which of the two figures was entered.
    paZadano->SetEnabled(false);
    paZadano->SetHint("Oznaka što je zadano");
    paZadano->ShowHint = true;
    cbZadanoMarza = MakeControl<TCheckBox>(this, paZadano, "cbZadanoMarza", 4, 2, 16, 17);
    cbZadanoCijena = MakeControl<TCheckBox>(this, paZadano, "cbZadanoCijena", 4, 30, 16, 17);

    for (TEdit* e : {edMarzaStopa, edCijena1})
        e->OnKeyPress = [e](TObject*, TChar& tipka) { FiltarIznosa(e, tipka, 6); };
    // These also fire when code sets the text, which is why Upisano checks the state and the focus
    // first.
    edMarzaStopa->OnChange = [this](TObject* s) { edMarzaStopaChange(s); };
    edCijena1->OnChange = [this](TObject* s) { edCijena1Change(s); };
}

// --- entry -------------------------------------------------------------------

bool Tfm2500101Cjenici::Zatvori(const std::string& poruka)
{
    PorukaDlg({"Obavijest"}, {"OK"}, poruka);
    Close();
    return false;
}

void Tfm2500101Cjenici::Pokreni(const UlazForme& ulaz)
{
    TData& p = pregled_;
    // A window that is already open may be in the middle of an entry; that entry is dropped before
    // the new list and warehouse are set.
    if (ulaz.vecOtvoren && Stanje() != dsBrowse && Stanje() != dsInactive) Uredjivanje()->Cancel();
    // A caller may pass no values or only the first; whatever is missing counts as code 0.
    const int skladiste = ulaz.vrijednosti.size() > 0 ? int(ulaz.vrijednosti[0].AsInteger()) : 0;
    const int cjenik = ulaz.vrijednosti.size() > 1 ? int(ulaz.vrijednosti[1].AsInteger()) : 0;
    const auto odaberi = [](TComboBox* box, int sifra) {
        // The first entry is chosen beforehand, so a code that is not in the box still leaves a
        // valid selection.
        box->SetItemIndex(0);
        for (int i = 0; i < box->Items().Count(); ++i)
            if (SifraStavke(box->Items()[i]) == sifra) box->SetItemIndex(i);
    };
    if (!PopuniCjenike(cbCjenici, p.taCjeniciPop)) {
        Zatvori("Nema otvorenih cjenika za partnera.\nOtvorite nove cjenike u popisu cjenika.");
        return;
    }
    odaberi(cbCjenici, cjenik);
    cbSkladiste->Items().Clear();
    TTable* j = p.taJedinice;
    j->Refresh();
    for (j->First(); !j->Eof(); j->Next())
        if (j->FieldByName("Tip")->AsInteger() == 2)
            cbSkladiste->Items().Add(j->FieldByName("Sifra")->AsString() + " " + j->FieldByName("Naziv")->AsString());
    if (cbSkladiste->Items().Count() == 0) {
        Zatvori("Nema otvorenih poslovnih jedinica tipa skladište.\nOtvorite nova skladišta u šifrarnicima -> "
                "poslovne jedinice.");
        return;
    }
    odaberi(cbSkladiste, skladiste);
    // Both codes are set before the base class starts and the articles are reread, because
    // Izracunaj and the filter search with them for each row.
    cjenik_ = SifraStavke(cbCjenici->Text());
    skladiste_ = SifraStavke(cbSkladiste->Text());
    TfmRegistar::Pokreni(ulaz);
    p.taRoba->Refresh();
    Prikazi();
}

// --- the grid's fields and the panel -------------------------------------------

void Tfm2500101Cjenici::Izracunaj()
{
    // Runs for a row of the article cursor each time its calculated fields are needed. It moves
    // the stock, tax, unit and price cursors, so nobody may count on where those stand after rows
    // have been read.
    TData& d = pregled_;
    TTable* r = d.taRoba;
    try {
        const Variant sifra = r->FieldByName("Sifra")->Value();
        // These start at zero, so an article with no stock row in this warehouse is calculated
        // with no stock and no cost, and one without a tax row with no tax.
        Currency nc, stanje, stopa;
        if (d.taZalrob->FindKey({Variant(skladiste_), sifra})) {
            nc = IznosPolja(d.taZalrob->FieldByName("Cijena"));
            stanje = IznosPolja(d.taZalrob->FieldByName("Stanje"));
        }
        const Variant porez = r->FieldByName("Porez")->Value();
        std::string tarifa;
        if (!porez.IsNull() && d.taPorPromet->FindKey({porez})) {
            stopa = IznosPolja(d.taPorPromet->FieldByName("Stopa"));
            // Code and rate in one text: code 3 with a rate of 25 shows as "3 25%".
            tarifa = d.taPorPromet->FieldByName("Sifra")->AsString() + " " + FormatCurr("0.##", stopa) + "%";
        }
        const int tip = int(r->FieldByName("Tip")->AsInteger());
        r->FieldByName("cfTip")->SetAsString(tip == 1 ? "Artikl" : tip == 6 ? "Usluga" : "");
        r->FieldByName("cfPorez")->SetAsString(tarifa);
        const Variant jedinica = r->FieldByName("Jedmj")->Value();
        std::string jedmj;
        if (!jedinica.IsNull() && d.taVri_sif->FindKey({Variant("jedinice_mjera"), jedinica}))
            jedmj = d.taVri_sif->FieldByName("Skr_naziv")->AsString();
        r->FieldByName("cfJedmj")->SetAsString(jedmj);
        r->FieldByName("cfStanje")->SetAsFloat(stanje.ToDouble());
        r->FieldByName("cfNc")->SetAsFloat(nc.ToDouble());
        // Left null when the list has no row for the article, which tells IzracunajCijenu that
        // neither figure was given.
        Variant marza, cijena;
        if (d.taCjenici->FindKey({Variant(cjenik_), sifra})) {
            marza = d.taCjenici->FieldByName("MarzaStopa")->Value();
            cijena = d.taCjenici->FieldByName("Cijena1")->Value();
        }
        const CijenaUCjeniku c = IzracunajCijenu(nc, marza, cijena, stopa);
        // Margin and price are text fields, because they need room for the star or the dash; the
        // pure amounts around them stay numbers.
        r->FieldByName("cfMarzaStopa")->SetAsString(Oznaka(c.zadanaMarza, c.marzaStopa, " %"));
        r->FieldByName("cfMarza")->SetAsFloat(c.marza.ToDouble());
        r->FieldByName("cfCijena1")->SetAsString(Oznaka(c.zadanaCijena, c.cijena, ""));
        r->FieldByName("cfPorezIznos")->SetAsFloat(c.porez.ToDouble());
        r->FieldByName("cfCijena2")->SetAsFloat(c.cijenaSPorezom.ToDouble());
    } catch (const std::exception&) {
        // a row that cannot be calculated keeps what it shows
    }
}

void Tfm2500101Cjenici::Prikazi()
{
    // While an entry is under way the boxes hold what the user has typed, and a refill from the
    // tables would wipe it out.
    if (Stanje() != dsBrowse) return;
    TData& d = pregled_;
    try {
        // Everything is emptied first, so an article without stock, tax or price rows, or an empty
        // list, does not show the previous article's figures.
        lbStanje->SetCaption("");
        lbNC->SetCaption("");
        lbPorezStopa->SetCaption("");
        lbJedMj->SetCaption("");
        edMarzaStopa->SetText("");
        edCijena1->SetText("");
        cbZadanoMarza->SetChecked(false);
        cbZadanoCijena->SetChecked(false);
        lbMarza->SetCaption("");
        lbPorez->SetCaption("");
        lbCijena2->SetCaption("");
        TTable* r = d.taRoba;
        if (r->IsEmpty()) return;
        const Variant sifra = r->FieldByName("Sifra")->Value();
        if (d.taZalrob->FindKey({Variant(skladiste_), sifra})) {
            lbStanje->SetCaption(Iznos(IznosPolja(d.taZalrob->FieldByName("Stanje"))));
            lbNC->SetCaption(Iznos(IznosPolja(d.taZalrob->FieldByName("Cijena"))));
        }
        const Variant porez = r->FieldByName("Porez")->Value();
        if (!porez.IsNull() && d.taPorPromet->FindKey({porez}))
            lbPorezStopa->SetCaption(Iznos(IznosPolja(d.taPorPromet->FieldByName("Stopa"))));
        // Taken from the calculated field, so the search for the unit is not repeated here.
        lbJedMj->SetCaption(r->FieldByName("cfJedmj")->AsString());
        if (d.taCjenici->FindKey({Variant(cjenik_), sifra})) {
            const Currency marza = IznosPolja(d.taCjenici->FieldByName("MarzaStopa"));
            const Currency cijena = IznosPolja(d.taCjenici->FieldByName("Cijena1"));
            // The margin comes first: a row holding margin 20 and price 12 is shown as given by
            // margin, and the price box is left to PravilaPanela. Figures of zero or less leave
            // both ticks off.
            if (marza > Currency()) {
                cbZadanoMarza->SetChecked(true);
                edMarzaStopa->SetText(Iznos(marza));
            } else if (cijena > Currency()) {
                cbZadanoCijena->SetChecked(true);
                edCijena1->SetText(Iznos(cijena));
            }
        }
        // With neither figure given there is nothing to derive from, and the boxes stay empty.
        if (cbZadanoMarza->Checked() || cbZadanoCijena->Checked()) PravilaPanela(cbZadanoMarza->Checked());
    } catch (const std::exception&) {
        // the panel keeps what it shows
    }
}

// Derives the rest of the panel from the entered figure, the margin if `marza` is true and
// otherwise the price. It reads cost and tax rate back from the labels and not from the tables, so
// Prikazi must have filled those for the current article. The tax labels are written only for a
// price above zero; callers clear them beforehand.
void Tfm2500101Cjenici::PravilaPanela(bool marza)
{
    const Currency nula;
    const Currency nc = TekstUIznos(lbNC->Caption());
    if (marza) {
        if (nc > nula) {
            // The tax rate is passed as zero because only margin and price are wanted here; the
            // tax follows below, once for both cases.
            const CijenaUCjeniku c =
                IzracunajCijenu(nc, Variant(TekstUIznos(edMarzaStopa->Text()).ToDouble()), Variant::Null(), Currency());
            lbMarza->SetCaption(Iznos(c.marza));
            // Setting the other box fires its own change event, which Upisano ignores because that
            // box does not have the focus.
            edCijena1->SetText(Iznos(c.cijena));
        } else {
            // Without a cost price a margin cannot be turned into a price, so nothing is shown
            // rather than a stale figure.
            lbMarza->SetCaption("");
            edCijena1->SetText("");
        }
    } else {
        if (nc > nula) {
            const CijenaUCjeniku c =
                IzracunajCijenu(nc, Variant::Null(), Variant(TekstUIznos(edCijena1->Text()).ToDouble()), Currency());
            lbMarza->SetCaption(Iznos(c.marza));
            edMarzaStopa->SetText(Iznos(c.marzaStopa));
        } else {
            lbMarza->SetCaption("");
            edMarzaStopa->SetText("");
        }
    }
    // Read back from the box, so an entered price and one derived from the margin take the same
    // path to the tax. The cost is no longer needed and goes in as zero.
    const Currency cijena = TekstUIznos(edCijena1->Text());
    if (cijena > nula) {
        const CijenaUCjeniku c = IzracunajCijenu(
            Currency(), Variant::Null(), Variant(cijena.ToDouble()), TekstUIznos(lbPorezStopa->Caption()));
        lbPorez->SetCaption(Iznos(c.porez));
        lbCijena2->SetCaption(Iznos(c.cijenaSPorezom));
    }
}

void Tfm2500101Cjenici::Upisano(bool marza, TEdit* edit)
{
    // Only typing counts. The two boxes write into each other, and without the focus test the
    // derived one would answer as if it had been entered, flip the ticks and overwrite what the
    // user is typing.
    if (Stanje() == dsBrowse || ActiveControl() != edit) return;
    try {
        cbZadanoMarza->SetChecked(marza);
        cbZadanoCijena->SetChecked(!marza);
        // Cleared first because PravilaPanela leaves the tax labels alone when there is no price.
        lbPorez->SetCaption("");
        lbCijena2->SetCaption("");
        PravilaPanela(marza);
    } catch (const std::exception&) {
        // the panel keeps what it shows
    }
}

void Tfm2500101Cjenici::edMarzaStopaChange(TObject*)
{
    Upisano(true, edMarzaStopa);
}

void Tfm2500101Cjenici::edCijena1Change(TObject*)
{
    Upisano(false, edCijena1);
}

// --- list, warehouse, filter ---------------------------------------------------

void Tfm2500101Cjenici::PromjenaIzbora(int& sifra, TComboBox* box)
{
    TTable* r = pregled_.taRoba;
    // The article is remembered so that the cursor can return to it after the reread; if the new
    // list filters it out, Locate does not find it.
    const Variant artikl = r->IsEmpty() ? Variant::Null() : r->FieldByName("Sifra")->Value();
    // `sifra` refers to `cjenik_` or `skladiste_` itself, so the new choice is in force before the
    // filter and the calculation run below.
    sifra = SifraStavke(box->Text());
    if (cbSamoArtikliCijena->Checked()) {
        // Switched off and on again so that rows already judged under the previous choice are
        // judged anew.
        r->SetFiltered(false);
        r->SetFiltered(true);
    }
    r->Refresh();
    if (!artikl.IsNull()) r->Locate("Sifra", {artikl});
    Prikazi();
}

void Tfm2500101Cjenici::cbCjeniciChange(TObject*)
{
    PromjenaIzbora(cjenik_, cbCjenici);
}

void Tfm2500101Cjenici::cbSkladisteChange(TObject*)
{
    PromjenaIzbora(skladiste_, cbSkladiste);
}

void Tfm2500101Cjenici::cbSamoArtikliCijenaClick(TObject*)
{
    CekajProzor("otvori", {"", "Filtriranje artikala..."});
    try {
        pregled_.taRoba->SetFiltered(cbSamoArtikliCijena->Checked());
    } catch (...) {
        // The wait window has to close on an error too, before the error goes on to the caller.
        CekajProzor("zatvori", {});
        throw;
    }
    CekajProzor("zatvori", {});
    Prikazi();
}

// --- states, saving ------------------------------------------------------------------

TWinControl* Tfm2500101Cjenici::PoljeNaziva() const
{
    // The name cannot be changed here, so the margin box is given to the base class in its place.
    return edMarzaStopa;
}

void Tfm2500101Cjenici::NakonStanja(bool uredjuje)
{
    // List and warehouse stay fixed during an entry, because Provjere writes to whatever list
    // `cjenik_` holds at the moment of saving.
    paCjenikSkladiste->SetEnabled(!uredjuje);
    for (TControl* c : std::initializer_list<TControl*>{bbBrisanjeSvi, bbKopiranje, bbPovecanje})
        c->SetEnabled(!uredjuje);
    for (TEdit* e : {edMarzaStopa, edCijena1}) e->SetEnabled(uredjuje);
    bbIspis->SetEnabled(true);
}

void Tfm2500101Cjenici::Provjere()
{
    const Currency marza = TekstUIznos(edMarzaStopa->Text());
    const Currency cijena = TekstUIznos(edCijena1->Text());
    // One figure above or below zero is enough; the entry is refused when both read as zero.
    if (marza == Currency() && cijena == Currency()) Odbij("Neispravan unos, niste upisali podatak", edMarzaStopa);
    ZadanaCijena zadano;
    // The tick decides which figure is stored. With 25 typed as margin and a price derived beside
    // it, only the margin of 25 is handed on; the derived price is worked out again from the cost
    // whenever it is shown.
    zadano.marza = cbZadanoMarza->Checked();
    zadano.vrijednost = (zadano.marza ? marza : cijena).ToDouble();
    // Written on the editing cursor, as part of the save that also posts the article, so a failed
    // save does not leave a price behind.
    UpisiCijenu(uredjivanje_.taCjenici, cjenik_, int(Uredjivanje()->FieldByName("Sifra")->AsInteger()), zadano);
}

void Tfm2500101Cjenici::NakonAktiviranja()
{
    // The prices are reread before the articles, whose calculated fields draw on them.
    pregled_.taCjenici->Refresh();
    pregled_.taRoba->Refresh();
    Prikazi();
}

void Tfm2500101Cjenici::Ispis()
{
    Pozovi2500500FakRepUpit(8);
}

// --- deleting ------------------------------------------------------------------------

void Tfm2500101Cjenici::bbBrisanjeCijeneClick(TObject*)
{
    TTable* r = pregled_.taRoba;
    if (r->IsEmpty()) return;
    if (PorukaDlg({"", "obavijest"}, {"&Odustani", "&Briši"}, "Brisanje tekućeg cijene iz cjenika?!") != 2) return;
    TTable* c = pregled_.taCjenici;
    if (!ZakljucajTablice({Brava()})) return;
    bool uspjelo = true;
    try {
        // The filter and the calculation move this cursor, so the row is sought again by list and
        // article. An article without a row in this list has nothing to delete, and that counts as
        // success. The article itself stays.
        if (c->FindKey({Variant(cjenik_), r->FieldByName("Sifra")->Value()})) {
            // Edit takes the row first, so one held by another user fails here and ends in the
            // message below.
            c->Edit();
            c->Delete();
        }
    } catch (const std::exception&) {
        uspjelo = false;
        if (c->State() != dsBrowse) c->Cancel();
    }
    // Freed before the message, so the lock does not last as long as the dialog stays open.
    OtkljucajTablice({Brava()});
    if (!uspjelo) {
        PorukaDlg({"Upozorenje", "upozorenje"}, {"OK"}, "Ne može se obrisati zapis!");
        return;
    }
    r->Refresh();
    Prikazi();
    PustiZvuk("brisanje_jednog_zapisa");
}

void Tfm2500101Cjenici::bbBrisanjeSviClick(TObject*)
{
    if (PorukaDlg({"", "obavijest"},
                  {"&Odustani", "&Briši"},
                  "Brisanje svih cijena cjenika " + std::to_string(cjenik_) + "?!!!") != 2)
        return;
    if (!ZakljucajTablice({Brava()})) return;
    // Opened only once the lock is held, so the early return above leaves no wait window behind.
    CekajProzor("otvori", {"Pričekajte...", "Brisanje cijena..."});
    bool uspjelo = true;
    try {
        // all of the list's prices or none
        Transakcija brisanje(pregled_.taCjenici);
        // Takes `cjenik_`, the list named in the question, and removes its prices for all
        // articles, including those the filter or the search does not show at the moment.
        ObrisiCijene(pregled_.taCjenici, cjenik_);
        brisanje.Potvrdi();
    } catch (const std::exception&) {
        uspjelo = false;
    }
    CekajProzor("zatvori", {});
    OtkljucajTablice({Brava()});
    // Reread after a failure as well, so the grid shows what the table really holds.
    pregled_.taCjenici->Refresh();
    pregled_.taRoba->Refresh();
    Prikazi();
    if (!uspjelo) {
        PorukaDlg({"Upozorenje", "upozorenje"}, {"OK"}, "Ne može se obrisati zapis!");
        return;
    }
    PustiZvuk("brisanje_jednog_zapisa");
    PorukaDlg({"Obavijest"}, {"OK"}, "Brisanje je uspješno završeno");
}

// --- the other windows -------------------------------------------------------------------

void Tfm2500101Cjenici::bbKopiranjeClick(TObject*)
{
    Tfm2500102CjeniciKopiranje dijalog(this);
    dijalog.Prikazi();
    // The dialog may have changed prices through cursors of its own, so both tables are reread
    // when it returns.
    NakonAktiviranja();
}

void Tfm2500101Cjenici::bbPovecanjeClick(TObject*)
{
    Tfm2500103CjeniciPovecanje dijalog(this);
    dijalog.Prikazi();
    NakonAktiviranja();
}

void Tfm2500101Cjenici::btArtikliClick(TObject*)
{
    Pozovi1501000Roba("");
    // The article window is looked up by its class name once it has been opened, and a new entry
    // is started in it at once. If it is not there or is not a register, the cast gives null and
    // nothing more happens.
    if (auto* roba = dynamic_cast<TfmRegistar*>(FormaKlase("Tfm1501000Roba"))) roba->bbUnosClick(nullptr);
}

}  // namespace kontaro
