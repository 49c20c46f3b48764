// The orders window: building it, its modes, the calculated fields of the
// list and the items, the totals, the search, activation and the picker hand-back.
#include "kontaro/invoicing/_2500200Narudzbe.h"

#include "kontaro/common/PoljaDokumenta.h"
#include "kontaro/common/DijeloviIzvjestaja.h"
#include "kontaro/common/NavigatorPregleda.h"
#include "kontaro/common/Registar.h"
#include "kontaro/common/VratiIndeks.h"
#include "kontaro/common/_0003100IzaberiDatum.h"
#include "kontaro/invoicing/OkvirDokumenta.h"
#include "kontaro/invoicing/RacunVP.h"
#include "platform/base/Errors.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/vcl/Application.h"

#include <algorithm>

namespace kontaro {

namespace {

// Shows the orders with their items, edits them, totals them and hands a chosen order's number
// back to a calling window. Three table sets work on the same data: pregled_ feeds the list,
// uredjivanje_ the entry panels during editing, and trazenje_ serves searches and sums, so that
// these do not move the rows on screen. PostaviStanje is the one place that changes the mode: it
// rebinds the panels, switches the controls and refreshes the total. The class is registered under
// its name while the program's statics are initialised, before any window of it exists.
const bool registrirana = RegistrirajKlasu<Tfm2500200Narudzbe>("Tfm2500200Narudzbe");

// The same key opens the codebook of texts and, in Aktiviran, picks up the text chosen there, so
// both uses must stay equal.
const char* const kTekstovi = "tekst_narudzba";

}  // namespace

// Adds price times quantity over the items of one order: 2 x 10.50 and 3 x 4.00 give 33.00, and an
// order without items gives zero. It moves the table's position, so callers pass trazenje_'s items
// and not a table shown in a grid.
Currency ZbrojNarudzbe(TTable* stavke, const Variant& godina, const Variant& broj)
{
    // Declared before the index and range are touched, so its destructor runs on every way out,
    // also when a field read throws.
    VratiIndeks vrati(stavke);
    // A range belongs to the index it was set on, so the old one is dropped before the index
    // changes.
    stavke->CancelRange();
    if (stavke->IndexName() != "god_broj_redbr") stavke->SetIndexName("god_broj_redbr");
    // Only the first two parts of the three-part index are given, which takes in every item number
    // of that order.
    stavke->SetRange({godina, broj}, {godina, broj});
    Currency zbroj;
    for (stavke->First(); !stavke->Eof(); stavke->Next())
        zbroj = Dodano(zbroj, stavke->FieldByName("Cijena")->AsFloat() * stavke->FieldByName("Kolicina")->AsFloat());
    return zbroj;
}

// The order matters: controls first, since the handlers write to their labels; then links and
// handlers; then the tables, whose opening already runs the calculations; the mode last, since it
// reads the open tables.
Tfm2500200Narudzbe::Tfm2500200Narudzbe(TComponent* AOwner) : TForm(AOwner)
{
    (void)registrirana;
    NapraviProzor();
    for (TData* d : {&pregled_, &uredjivanje_})
        PoveziStavkeSGlavom(d->taNaru, d->taNaruSt, d->dsNaru, [this](TDataSet& s) { IzracunajStavku(s); });
    // Only the browsing heads need this handler, because cfPartner is shown only in grdGlava.
    pregled_.taNaru->OnCalcFields = [this](TDataSet& g) { IzracunajGlavu(g); };
    // A null field means the row as a whole changed, not one value in it, so the total is summed
    // again on moving to another order and not on each field edit.
    pregled_.dsNaru->OnDataChange = [this](TDataSource&, TField* polje) {
        if (!polje) ZbrojPregleda();
    };
    // BeforePost runs before the row is written, so an exception from the check stops the save.
    Glava()->BeforePost = [this](TDataSet&) { ProvjeriGlavu(); };
    Stavka()->BeforePost = [this](TDataSet&) { ProvjeriStavku(); };
    OtvoriTabliceProzora();

    PostaviStanje(kPregled);
    PageControl->SetActivePage(pgTabela);
    cbTrazi->SetItemIndex(0);
    SetCaption("Narudžbe");
    Glave()->Last();
    VelicinaNaMalomZaslonu(this, 3);
}

Tfm2500200Narudzbe::~Tfm2500200Narudzbe()
{
    OdvojiProzorDokumenta(this,
                          {paGlava, paStavke},
                          {deTekstPrijePre, deTekstIzaPre, deTekstPrije, deTekstIza},
                          {grdGlava, grdStavke, grdStavkeEkran},
                          {NavigatorGlava, NavigatorStavke, NavigatorStavkeEkran});
    // The items stop following the heads before the tables go, and with the handler cleared below
    // no late change of row can call ZbrojPregleda on labels that are being destroyed.
    for (TData* d : {&pregled_, &uredjivanje_}) d->taNaruSt->SetMasterSource(nullptr);
    pregled_.dsNaru->OnDataChange = nullptr;
}

void Tfm2500200Narudzbe::OtvoriTabliceProzora()
{
    // The calculated fields look up partners, units and articles in these tables. They must be
    // open first, because the calculations swallow errors and the names would simply stay blank.
    OtvoriTablice({pregled_.taVri_sif, pregled_.taPartneri}, PutSkupne);
    OtvoriTablice({pregled_.taRoba}, PutSkupnePar);
    // The heads last: opening them calculates their rows.
    OtvoriTablice({pregled_.taLockRob,
                   trazenje_.taNaru,
                   trazenje_.taNaruSt,
                   uredjivanje_.taNaru,
                   uredjivanje_.taNaruSt,
                   pregled_.taNaru,
                   pregled_.taNaruSt},
                  PutGodine);
}

// --- building -------------------------------------------------------------------

TDBEdit* Tfm2500200Narudzbe::Polje(TWinControl* roditelj, const std::string& polje, const std::string& natpis, int x,
                                   int y, int sirina)
{
    return DodajPoljeDokumenta(this, roditelj, polje, natpis, x, y, sirina, 8);
}

// The shared helpers come first, as they create the pages, buttons and search box that the later
// lines place things on or attach handlers to.
void Tfm2500200Narudzbe::NapraviProzor()
{
    NapraviProzorDokumenta(this, 250020000, 560, 700, 1);

    NapraviVrhDokumenta(this, "Unos nove narudžbe", "Brisanje narudžbe sa stavkama", {"broj narudžbe"});
    NapraviStraniceDokumenta(this, 474);

    grdGlava = MakeControl<TDBGrid>(this, pgTabela, "grdGlava", 0, 0, 796, 200);
    grdGlava->SetDataSource(pregled_.dsNaru);
    StupciPregleda(grdGlava,
                   {{"Godina", "God", 34},
                    {"Broj", "Broj", 50},
                    {"Datum", "Datum", 70},
                    {"cfPartner", "Dobavljač", 360},
                    {"Veza", "Veza na dokument", 220}});
    // Columns count from 0, so this is "Broj"; it has to follow any change in the order of the
    // columns above.
    grdGlava->Columns()[1]->Font().Style = fsBold;
    NavigatorGlava->SetDataSource(pregled_.dsNaru);
    deTekstPrijePre = MakeControl<TDBMemo>(this, pgTabela, "deTekstPrijePre", 0, 204, 396, 60);
    deTekstIzaPre = MakeControl<TDBMemo>(this, pgTabela, "deTekstIzaPre", 400, 204, 396, 60);
    // These two memos stay on the browsing heads in every mode; PostaviStanje rebinds only the
    // pair on the entry page.
    for (TDBMemo* m : {deTekstPrijePre, deTekstIzaPre}) {
        m->ReadOnly = true;
        m->TabStop = false;
        m->SetDataSource(pregled_.dsNaru);
    }
    deTekstPrijePre->SetDataField("TekstPrije");
    deTekstIzaPre->SetDataField("TekstIza");
    auto* lbUkupno = MakeControl<TLabel>(this, pgTabela, "lbUkupnoPre", 8, 272, 140, 13);
    lbUkupno->SetCaption("Ukupan iznos narudžbe");
    lbIznosGlavePre = MakeControl<TLabel>(this, pgTabela, "lbIznosGlavePre", 150, 272, 110, 13);
    lbIznosGlavePre->Alignment = taRightJustify;
    NavigatorStavke = NavigatorPregleda(this, pgTabela, "NavigatorStavke", 420, 266);
    NavigatorStavke->SetDataSource(pregled_.dsNaruSt);
    grdStavke = MakeControl<TDBGrid>(this, pgTabela, "grdStavke", 0, 292, 796, 150);
    grdStavke->SetDataSource(pregled_.dsNaruSt);
    // Kept in a variable because both item grids use the same columns, and the second grid exists
    // only after NapraviStavke.
    const std::initializer_list<StupacPregleda> stupciStavaka = {{"Redbr", "Rbr", 30},
                                                                 {"cfSifra", "Artikl", 330},
                                                                 {"cfJedmj", "Jed.mj.", 50},
                                                                 {"Kolicina", "Količina", 100},
                                                                 {"Cijena", "Cijena", 110}};
    StupciPregleda(grdStavke, stupciStavaka);

    sbEkran = MakeControl<TScrollBox>(this, pgEkran, "sbEkran", 0, 0, 796, 448);
    sbEkran->Align = alClient;
    // The head goes first, since NapraviStavke takes its top from the button row made here.
    NapraviGlavu();
    NapraviStavke();
    StupciPregleda(grdStavkeEkran, stupciStavaka);

    bbUnos->OnClick = [this](TObject* s) { bbUnosClick(s); };
    bbIzmjena->OnClick = [this](TObject* s) { bbIzmjenaClick(s); };
    bbBrisanje->OnClick = [this](TObject* s) { bbBrisanjeClick(s); };
    bbIspis->OnClick = [](TObject*) { Pozovi2500500FakRepUpit(2); };
    bbIzlaz->OnClick = [this](TObject*) { Close(); };
    bbPrijenos->OnClick = [this](TObject* s) { bbPrijenosClick(s); };
    edTrazi->OnChange = [this](TObject* s) { edTraziChange(s); };
    // A double click hands the order back only when another window asked for one.
    grdGlava->OnDblClick = [this](TObject* s) {
        if (pozivatelj_) bbPrijenosClick(s);
    };
    OnActivate = [this](TObject*) { Aktiviran(); };
    // Collected only now because the pointers are copied: a control created later would be missing
    // from the set that PrimijeniStanje switches.
    kontrole_ = {paGlava,
                 paStavke,
                 paTipkeGlava,
                 paTipkeStavke,
                 {bbUnos, bbIzmjena, bbBrisanje, bbIzlaz, bbPrijenos},
                 {grdStavkeEkran, NavigatorStavkeEkran},
                 {bbUnosStavke, bbIzmjenaStavke, bbBrisanjeStavke, bbRenumStavaka},
                 {bbSpremiStavke, bbSljedeciStavke, bbOdustaniStavke},
                 sb};
    // The window closes only while bbIzlaz is enabled, so the mode that switches this button also
    // governs closing by the title bar.
    OnCloseQuery = [this](TObject*, bool& moze) { moze = bbIzlaz->Enabled(); };
    // Closing destroys the window, so no pointer to it may be used afterwards.
    OnClose = [](TObject*, TCloseAction& akcija) { akcija = caFree; };
}

void Tfm2500200Narudzbe::NapraviGlavu()
{
    paGlava = MakeControl<TPanel>(this, sbEkran, "paGlava", 0, 0, 760, 200);
    TWinControl* g = paGlava;
    const int x = 130;
    int y = 8;
    deGodina = Polje(g, "Godina", "Godina i broj", x, y, 40);
    deGodina->ReadOnly = true;
    deGodina->TabStop = false;
    deBroj = Polje(g, "Broj", "", x + 44, y, 70);
    // Characters below the space, such as Backspace, pass through; setting the key to 0 drops any
    // other that is not a digit.
    deBroj->OnKeyPress = [](TObject*, TChar& k) {
        if (k >= U' ' && !JeZnamenka(k)) k = 0;
    };
    y += 24;
    deDatum = Polje(g, "Datum", "Datum", x, y, 80);
    btDatum = MakeControl<TButton>(this, g, "btDatum", x + 82, y, 21, 21);
    btDatum->SetCaption("...");
    btDatum->TabStop = false;
    btDatum->OnClick = [this](TObject*) { IzaberiDatum(Glava()->FieldByName("Datum"), deDatum); };
    y += 24;
    deVeza = Polje(g, "Veza", "Oznaka za vezu", x, y, 300);
    y += 24;
    dePartner = Polje(g, "Partner", "Dobavljač", x, y, 60);
    btPartner = MakeControl<TButton>(this, g, "btPartner", x + 62, y, 21, 21);
    btPartner->SetCaption("...");
    btPartner->TabStop = false;
    edPartner = MakeControl<TEdit>(this, g, "edPartner", x + 86, y, 400, 21);
    edPartner->ReadOnly = true;
    edPartner->TabStop = false;
    TTable* partneri = pregled_.taPartneri;
    PoveziPoljeSifre(
        dePartner,
        btPartner,
        edPartner,
        [](const std::string& nacin) { Pozovi1500100Partneri(nacin); },
        [partneri](const std::string& sifra) -> std::string {
            // An empty code is caught before the conversion. FindKey leaves the table on the
            // partner it found, and the lines below read that row; an unknown code gives a blank
            // name.
            const std::string s = Trim(sifra);
            if (s.empty() || !partneri->FindKey({Variant(CijeliBrojRacuna(s))})) return "";
            return partneri->FieldByName("Naziv")->AsString() + " " + partneri->FieldByName("Mjesto")->AsString() +
                   " " + partneri->FieldByName("Ulica")->AsString();
        });
    y += 28;
    // One name drives everything: "TekstPrije" gives lbTekstPrije, deTekstPrije, btTekstPrije and
    // the data field. The button comes back through the reference, the memo as the result.
    const auto tekst = [this, g](const char* ime, const char* natpis, int xx, int yy, TButton*& gumb) {
        auto* l = MakeControl<TLabel>(this, g, std::string("lb") + ime, xx, yy, 200, 13);
        l->SetCaption(natpis);
        auto* m = MakeControl<TDBMemo>(this, g, std::string("de") + ime, xx, yy + 16, 330, 60);
        // Only the field is set here; the data source comes from PostaviStanje, which switches it
        // between browsing and editing.
        m->SetDataField(ime);
        l->FocusControl = m;
        gumb = MakeControl<TButton>(this, g, std::string("bt") + ime, xx + 332, yy + 16, 21, 21);
        gumb->SetCaption("...");
        gumb->TabStop = false;
        gumb->SetHint("Poziv šifrarnika tekstova");
        gumb->ShowHint = true;
        // The memo gets the focus before the codebook opens, and the chosen text is picked up
        // later, in Aktiviran. m is captured by value, since the local pointer ends with this
        // call.
        gumb->OnClick = [this, m](TObject*) {
            FokusNa(m);
            Pozovi0001700Vri_sif(kTekstovi, "");
        };
        return m;
    };
    deTekstPrije = tekst("TekstPrije", "Tekst prije stavaka", 8, y, btTekstPrije);
    deTekstIza = tekst("TekstIza", "Tekst iza stavaka", 390, y, btTekstIza);
    y += 82;
    // The running y ends at 190 (8 + 3 x 24 + 28 + 82), which replaces the provisional height of
    // 200 and puts the button row right under the panel.
    paGlava->SetHeight(y);

    paTipkeGlava = MakeControl<TPanel>(this, sbEkran, "paTipkeGlava", 0, y, 760, 34);
    bbSpremiGlavu = MakeControl<TBitBtn>(this, paTipkeGlava, "bbSpremiGlavu", 8, 4, 90, 25);
    bbSpremiGlavu->SetCaption("&Spremi");
    bbOdustani = MakeControl<TBitBtn>(this, paTipkeGlava, "bbOdustani", 104, 4, 90, 25);
    bbOdustani->SetCaption("&Odustani");
    bbSpremiGlavu->OnClick = [this](TObject* s) { bbSpremiGlavuClick(s); };
    bbOdustani->OnClick = [this](TObject* s) { bbOdustaniClick(s); };
}

void Tfm2500200Narudzbe::NapraviStavke()
{
    // With the head panel 190 high and its buttons 34, this is 224; the item panel then starts at
    // 250, its buttons at 330 and the navigator at 394. A change in height above moves all of
    // them.
    const int vrh = paTipkeGlava->Top() + paTipkeGlava->Height();
    auto* lbUkupno = MakeControl<TLabel>(this, sbEkran, "lbUkupnoEkr", 8, vrh + 6, 140, 13);
    lbUkupno->SetCaption("Ukupan iznos narudžbe");
    lbIznosGlaveEkr = MakeControl<TLabel>(this, sbEkran, "lbIznosGlaveEkr", 150, vrh + 6, 110, 13);
    lbIznosGlaveEkr->Alignment = taRightJustify;
    bevTopStavke = MakeControl<TBevel>(this, sbEkran, "bevTopStavke", 0, vrh + 24, 760, 2);
    bevTopStavke->SetVisible(false);

    paStavke = MakeControl<TPanel>(this, sbEkran, "paStavke", 0, vrh + 26, 760, 80);
    TWinControl* g = paStavke;
    const int x = 130;
    deRedbr = Polje(g, "Redbr", "Red br.", x, 4, 40);
    deRedbr->TabStop = false;
    deRedbr->ReadOnly = true;
    deSifra = Polje(g, "Sifra", "Artikl", x, 28, 60);
    btSifra = MakeControl<TButton>(this, g, "btSifra", x + 62, 28, 21, 21);
    btSifra->SetCaption("...");
    btSifra->TabStop = false;
    edSifra = MakeControl<TEdit>(this, g, "edSifra", x + 86, 28, 300, 21);
    edSifra->ReadOnly = true;
    edSifra->TabStop = false;
    auto* lbJedmj = MakeControl<TLabel>(this, g, "lbJedmj", x + 392, 31, 30, 13);
    lbJedmj->SetCaption("J.mj.");
    edJedmj = MakeControl<TEdit>(this, g, "edJedmj", x + 424, 28, 50, 21);
    edJedmj->ReadOnly = true;
    edJedmj->TabStop = false;
    edJedmj->Color = clBtnFace;
    PoveziIzbornikSifre(deSifra, btSifra, [](const std::string& nacin) { Pozovi1501000Roba(nacin); });
    deKolicina = Polje(g, "Kolicina", "Količina", x, 52, 90);
    auto* lbCijena = MakeControl<TLabel>(this, g, "lbCijena", x + 100, 55, 40, 13);
    lbCijena->SetCaption("Cijena");
    deCijena = MakeControl<TDBEdit>(this, g, "deCijena", x + 144, 52, 100, 21);
    deCijena->SetDataField("Cijena");
    lbCijena->FocusControl = deCijena;
    auto* lbIznos = MakeControl<TLabel>(this, g, "lbIznos", x + 256, 55, 70, 13);
    lbIznos->SetCaption("Iznos stavke");
    lbIznosStavke = MakeControl<TLabel>(this, g, "lbIznosStavke", x + 330, 55, 120, 13);
    lbIznosStavke->Alignment = taRightJustify;

    paTipkeStavke = MakeControl<TPanel>(this, sbEkran, "paTipkeStavke", 0, vrh + 106, 760, 62);
    NapraviTipkeStavakaProzora(this, paTipkeStavke);
    // Enter presses this button, so items can be typed one after another; it exists only after the
    // call above.
    bbSljedeciStavke->Default = true;

    const int ispod = vrh + 170;
    NavigatorStavkeEkran = NavigatorPregleda(this, sbEkran, "NavigatorStavkeEkran", 8, ispod);
    grdStavkeEkran = MakeControl<TDBGrid>(this, sbEkran, "grdStavkeEkran", 0, ispod + 26, 760, 200);

    // The handler already set on the edit is kept in inner and run first; a plain assignment would
    // lose it. The name and unit start empty and are written after the catch, so an empty, unknown
    // or unreadable code clears those of the previous article.
    deSifra->OnChange = [this, inner = deSifra->OnChange](TObject* s) {
        if (inner) inner(s);
        std::string naziv, jedmj;
        try {
            const std::string sifra = Trim(deSifra->Text());
            TTable* roba = pregled_.taRoba;
            if (!sifra.empty() && roba->FindKey({Variant(CijeliBrojRacuna(sifra))})) {
                naziv = roba->FieldByName("Naziv")->AsString();
                // The article holds only a code for its unit; the short name comes from the shared
                // codebook, under the group "jedinice_mjera".
                if (!roba->FieldByName("Jedmj")->IsNull() &&
                    pregled_.taVri_sif->FindKey({Variant("jedinice_mjera"), roba->FieldByName("Jedmj")->Value()}))
                    jedmj = pregled_.taVri_sif->FieldByName("Skr_naziv")->AsString();
            }
        } catch (const std::exception&) {}
        edSifra->SetText(naziv);
        edJedmj->SetText(jedmj);
    };
    deKolicina->OnKeyPress = [this](TObject*, TChar& k) { FiltarIznosa(deKolicina, k, 3); };
    deCijena->OnKeyPress = [this](TObject*, TChar& k) { FiltarIznosa(deCijena, k, 6); };
    // Both edits recompute the amount while the user types, before the row is saved.
    deKolicina->OnChange = [this](TObject*) { PrikaziIznosStavke(); };
    deCijena->OnChange = [this](TObject*) { PrikaziIznosStavke(); };
}

// --- calculated fields and totals ---------------------------------------------------

void Tfm2500200Narudzbe::IzracunajGlavu(TDataSet& glava)
{
    try {
        // Copy counts from 1, so at most the first 70 characters of the partner's text are kept.
        glava.FieldByName("cfPartner")
            ->SetAsString(Copy(TekstPartnera(pregled_.taPartneri, glava.FieldByName("Partner"), true), 1, 70));
    } catch (const std::exception&) {
        // a row that cannot be read stays as it is
    }
}

// Runs for the items of both table sets, yet looks articles and units up in pregled_'s tables for
// both, so only those need to be open.
void Tfm2500200Narudzbe::IzracunajStavku(TDataSet& stavka)
{
    try {
        IzracunajArtiklStavke(stavka, pregled_.taRoba, pregled_.taVri_sif);
    } catch (const std::exception&) {
        // a row that cannot be read stays as it is
    }
}

void Tfm2500200Narudzbe::ZbrojPregleda()
{
    // The text starts as zero and stays so for an empty list or a failed sum, instead of showing
    // the previous order's total.
    std::string tekst = FormatCurr(",0.00", Currency());
    try {
        if (!Glave()->IsEmpty())
            tekst = FormatCurr(",0.00",
                               ZbrojNarudzbe(trazenje_.taNaruSt,
                                             Glave()->FieldByName("Godina")->Value(),
                                             Glave()->FieldByName("Broj")->Value()));
    } catch (const std::exception&) {}
    lbIznosGlavePre->SetCaption(tekst);
    // While an order is being edited this label belongs to ZbrojUredjivanja, and a change of row
    // in the list must not overwrite it.
    if (stanje_ == kPregled) lbIznosGlaveEkr->SetCaption(tekst);
}

void Tfm2500200Narudzbe::ZbrojUredjivanja()
{
    Currency zbroj;
    try {
        // Items are saved through another table object, so this one is refreshed first to take in
        // rows just written or deleted. If anything here throws, the label shows zero.
        trazenje_.taNaruSt->Refresh();
        zbroj = ZbrojNarudzbe(
            trazenje_.taNaruSt, Glava()->FieldByName("Godina")->Value(), Glava()->FieldByName("Broj")->Value());
    } catch (const std::exception&) {}
    lbIznosGlaveEkr->SetCaption(FormatCurr(",0.00", zbroj));
}

void Tfm2500200Narudzbe::PrikaziIznosStavke()
{
    try {
        // Works from the texts in the edits, not from the fields, so it is ahead of the saved row.
        // The format shows two to six decimals: 2.5 x 4.20 appears with two, 1 x 1.2345 with four.
        // When a text cannot be converted, the last amount stays.
        lbIznosStavke->SetCaption(FormatFloat(
            ",0.00####",
            double(TekstUIznos(deCijena->Text()).ToLongDouble() * TekstUIznos(deKolicina->Text()).ToLongDouble())));
    } catch (const std::exception&) {}
}

// --- modes -------------------------------------------------------------------------

void Tfm2500200Narudzbe::PostaviStanje(int stanje)
{
    // Comes before the rebinding below, while the panels are still on the old table set.
    OdbaciZaStanje(stanje, Stavka(), Glava());
    // Set before ZbrojPregleda is called at the end, which writes the total on the entry page only
    // when stanje_ is already kPregled.
    stanje_ = stanje;
    const bool pregled = stanje == kPregled;
    // The item modes keep the sources that are in force, so they must be entered from a mode
    // already bound to uredjivanje_; straight from browsing, the panels would stay on the browsing
    // tables.
    if (pregled || stanje == kUnosGlave || stanje == kIzmjenaGlave) {
        const TData& d = pregled ? pregled_ : uredjivanje_;
        PostaviIzvorPodataka(d.dsNaru, paGlava);
        for (TDBMemo* m : {deTekstPrije, deTekstIza}) m->SetDataSource(d.dsNaru);
        PostaviIzvorPodataka(d.dsNaruSt, paStavke);
        grdStavkeEkran->SetDataSource(d.dsNaruSt);
        NavigatorStavkeEkran->SetDataSource(d.dsNaruSt);
        if (!pregled) Stavka()->Refresh();
    }
    PrimijeniStanje(kontrole_, stanje);
    // Cleared after the rebinding, because new texts in the price and quantity edits run
    // PrikaziIznosStavke and would fill the label again.
    if (stanje != kUnosStavke && stanje != kIzmjenaStavke) lbIznosStavke->SetCaption("");
    if (pregled) ZbrojPregleda();
}

// --- entry, activation, search, hand-back ---------------------------------------------

void Tfm2500200Narudzbe::Pokreni(const UlazForme& ulaz)
{
    UlazDokumenta(*this, ulaz, pozivatelj_, bbPrijenos, edTrazi);
}

void Tfm2500200Narudzbe::Aktiviran()
{
    // Activation also happens on return from a codebook, so this is where a picked text or value
    // reaches the order.
    PreuzmiTekstIliIzbor(
        this, {deTekstPrije, deTekstIza}, pregled_.taVri_sif, kTekstovi, Glava(), true, Glave(), Stavke());
}

void Tfm2500200Narudzbe::edTraziChange(TObject*)
{
    try {
        TTable* t = trazenje_.taNaru;
        // A range left over from earlier use would hide orders from the search.
        t->CancelRange();
        if (t->IndexName() != "god_broj") t->SetIndexName("god_broj");
        if (t->IsEmpty() || cbTrazi->ItemIndex() != 0) return;
        // The key follows the index, year first: typing 12 looks for order 12 of TekucaGodina, not
        // of another year.
        NadjiNajblizi(t, "god_broj", {Variant(TekstUBroj(TekucaGodina)), Variant(CijeliBrojRacuna(edTrazi->Text()))});
        // The search ran on its own table, so the list moves just once, to the order found, and
        // its total follows through OnDataChange.
        Glave()->Locate("Godina;Broj", {t->FieldByName("Godina")->Value(), t->FieldByName("Broj")->Value()});
    } catch (const std::exception&) {
        // a text that is no number: the list stays where it was
    }
}

void Tfm2500200Narudzbe::bbPrijenosClick(TObject*)
{
    if (!pozivatelj_) return;
    // Set before control returns to the caller. Only the number is handed over, not the year, and
    // an empty list gives Null.
    IzabranaVrijednost = Glave()->IsEmpty() ? Variant::Null() : Glave()->FieldByName("Broj")->Value();
    VratiIzIzbornika(this, pozivatelj_);
}

}  // namespace kontaro
