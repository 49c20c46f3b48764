// The purchase-price calculation window: heads, items with the price chain on
// the panel, the price-list update of each saved item, deletion, renumbering,
// the cost dialog and the picker's hand-back.
#include "kontaro/stock/_2400500KalkRob.h"

#include "kontaro/common/Registar.h"
#include "kontaro/common/ZaliheRobe.h"
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0003100IzaberiDatum.h"
#include "kontaro/stock/UpisKalkulacije.h"
#include "kontaro/stock/_2400501KalkRobTros.h"
#include "platform/base/Errors.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"
#include "platform/vcl/Application.h"

namespace kontaro {

namespace {

// Enters purchase calculations: a head, its items with the chain from invoice price to selling
// price, and the price list updated from a saved item. Three table sets share the work: pregled_
// for browsing, uredjivanje_ for the record being edited, provjera_ for searches, key checks, sums
// and renumbering without moving the other two. PostaviStanje switches the panels between the
// first two and decides what is enabled. On leaving an input, Izlaz applies its effect to the
// record and IzracunajStavku redraws the chain. A head must be saved before its items, and it
// stays in edit while they are worked on.
const bool registrirana = RegistrirajKlasu<Tfm2400500KalkRob>("Tfm2400500KalkRob");

// The position is the cost's index throughout: kTros[n] goes with tros[n], edTrosStopa[n],
// edTrosIznos[n] and edUkTros[n], and the label shows n + 1.
const char* const kTros[] = {"Tros1", "Tros2", "Tros3", "Tros4"};
const char* const kNaslov = "Ulazne kalkulacije";
// Stands in PorukaGreske from the start of a save, so a failure that sets no text of its own still
// shows a sensible message.
const char* const kNijeSpremljeno = "Neuspjelo spremanje, probajte ponovo spremiti podatke!";
const char* const kGreskaCjenika = "Greška kod ažuriranja cjenika...";
constexpr int kSirina = 800;

// At least two and at most six decimals: 12.5 shows as 12.50, 1.2345678 as 1.234568, with the
// separators of the locale.
std::string Cijena(long double v)
{
    return FormatFloat(",0.00####", double(v));
}

// Amounts get two decimals, unlike the unit prices formatted by Cijena.
std::string Iznos(Currency c)
{
    return FormatCurr(",0.00", c);
}

}  // namespace

// Controls are built first, then the tables get their indexes, links and handlers, and are opened
// after that; PostaviStanje(0) comes last because it touches nearly everything built before it.
Tfm2400500KalkRob::Tfm2400500KalkRob(TComponent* AOwner) : TForm(AOwner)
{
    SetCaption(kNaslov);
    Font().Name = "Arial CE";
    Font().Size = 8;
    SetBounds(0, 0, kSirina, 880);  // the head and the item panel without scrolling
    NapraviVrh();
    sb = MakeControl<TStatusBar>(this, this, "sb", 0, 861, kSirina, 19);
    sb->Align = alBottom;
    sb->Panels().push_back({"", 200, taLeftJustify});
    sb->Panels().push_back({"", 400, taLeftJustify});
    NapraviStraniceRobe(this, 80, [this] { NapraviGridove(); });
    NapraviGlavu();
    NapraviStavku();

    // The three sets: browsing, editing, checking.
    TData& p = pregled_;
    p.taKalk->SetIndexName("god_broj");
    // The master link below matches Godina and Broj with the leading fields of this index, so the
    // items follow their head and come in order of Redbr.
    p.taKalkSt->SetIndexName("god_broj_redbr");
    p.taKalkSt->SetMasterFields("Godina;Broj");
    p.taKalkSt->SetMasterSource(p.dsKalk);
    // The editing set has its own cursors and its own head-to-item link, so moving in the browsing
    // grids does not disturb a record under entry.
    uredjivanje_.taKalk->SetIndexName("god_broj");
    uredjivanje_.taKalkSt->SetIndexName("god_broj_redbr");
    uredjivanje_.taKalkSt->SetMasterFields("Godina;Broj");
    uredjivanje_.taKalkSt->SetMasterSource(uredjivanje_.dsKalk);
    // PrikaziCjenik searches by price list and then article, in the order of this index.
    p.taCjenici->SetIndexName("sifra_artikl");
    // The same calculations serve browsing and editing, so a head or an item shows the same
    // figures in both sets. They must be attached before the tables open, since opening already
    // computes records.
    for (TTable* t : {p.taKalk, uredjivanje_.taKalk}) t->OnCalcFields = [this](TDataSet& d) { IzracunajGlavu(d); };
    for (TTable* t : {p.taKalkSt, uredjivanje_.taKalkSt}) t->OnCalcFields = [this](TDataSet& d) { Izracunaj(d); };
    // The registers open before the heads and items, whose calculated fields look names up in
    // them.
    OtvoriTablice({p.taVri_sif, p.taPartneri, p.taTecaj, p.taPorPromet}, PutSkupne);
    OtvoriTablice({p.taJedinice, p.taRoba, p.taCjeniciPop, p.taCjenici, p.taLockSkupnePar}, PutSkupnePar);
    OtvoriTablice({p.taKalk, p.taKalkSt, p.taLockRob}, PutGodine);
    OtvoriTablice({uredjivanje_.taKalk, uredjivanje_.taKalkSt}, PutGodine);
    OtvoriTablice({provjera_.taKalk, provjera_.taKalkSt}, PutGodine);
    // In this order Last lands on the highest number of the latest year, which bbUnosClick uses to
    // number a new head.
    provjera_.taKalk->SetIndexName("god_broj");

    // A non-null field means that a single value changed; totals matter when the record changes.
    // The box under the grid follows the browsed head in any state, the totals column of the item
    // panel just in state 0, as otherwise it belongs to the head being edited.
    p.dsKalk->OnDataChange = [this](TDataSource&, TField* polje) {
        if (polje) return;
        PrikaziUkupno(Glave(), edUkupnoNabava);
        if (stanje_ == 0) PrikaziUkupno(Glave(), nullptr);
    };
    // The counterpart for editing: outside state 0 the totals column follows the head in the
    // editing set.
    uredjivanje_.dsKalk->OnDataChange = [this](TDataSource&, TField* polje) {
        if (!polje && stanje_ != 0) PrikaziUkupno(GlavaUredjivanja(), nullptr);
    };
    for (TDataSource* ds : {p.dsKalkSt, uredjivanje_.dsKalkSt})
        ds->OnDataChange = [this](TDataSource&, TField* polje) {
            // During entry of an item the panel is not redrawn from here; leaving an input
            // recomputes it through Izlaz, and text being typed into the plain edits is not
            // overwritten.
            if (!polje && (stanje_ == 0 || stanje_ == 21)) PrikaziStavku();
        };
    // Runs inside Post, whichever path calls it. Abort raises the silent exception, so the record
    // is not written.
    uredjivanje_.taKalk->BeforePost = [this](TDataSet&) {
        if (!ProvjeriGlavu()) Abort();
    };
    uredjivanje_.taKalkSt->BeforePost = [this](TDataSet&) {
        if (!ProvjeriStavku()) Abort();
    };

    // The method is just information in the status bar; failing to read it must not keep the
    // window from opening.
    try {
        CitajMetoduZaliha();
        if (MetodaZaliha == 0) sb->Panels()[1].Text = "Aktivna ručna metoda";
        if (MetodaZaliha == 1) sb->Panels()[1].Text = "Aktivna metoda prosječnih cijena";
    } catch (const std::exception&) {}

    OnActivate = [this](TObject*) {
        PreuzmiIzabranuVrijednost(this);
        try {
            Glave()->Refresh();
            Stavke()->Refresh();
        } catch (const std::exception&) {}
    };
    // bbIzlaz is disabled from the start of a head's entry until state 0 returns, which also
    // blocks closing while items are edited. zatvoren_ overrides this for the start without price
    // lists.
    OnCloseQuery = [this](TObject*, bool& moze) { moze = zatvoren_ || bbIzlaz->Enabled(); };
    OnClose = [](TObject*, TCloseAction& akcija) { akcija = caFree; };
    PageControl->SetActivePage(tsTabela);
    cbTrazi->SetItemIndex(0);
    PostaviStanje(0);
}

// The tables are destroyed before the controls, and their handlers use both, so the handlers are
// cleared first. A pending item or head is then abandoned, not saved.
Tfm2400500KalkRob::~Tfm2400500KalkRob()
{
    ZaboraviIzborZa(this);
    // The sets go with the window: no display runs while they close.
    for (auto& [polje, e] : polja_) {
        e->OnChange = nullptr;
        e->OnExit = nullptr;
    }
    for (TData* d : {&pregled_, &uredjivanje_}) {
        d->dsKalk->OnDataChange = nullptr;
        d->dsKalkSt->OnDataChange = nullptr;
        d->taKalk->BeforePost = nullptr;
        d->taKalkSt->BeforePost = nullptr;
    }
    // The item goes before its head, as in PostaviStanje(0).
    OdustaniOdUredjivanjaTiho({uredjivanje_.taKalkSt, uredjivanje_.taKalk});
}

// --- building ----------------------------------------------------------------

void Tfm2400500KalkRob::NapraviVrh()
{
    NapraviVrhRobe(this, 80, 88, 92, 11);
    const TrazenjeRobe t = NapraviTrazenje(this, paVrh, 46, pregled_.dsKalk, "broj kalkulacije");
    DBNavigator1 = t.navigator;
    lbTrazi = t.lbTrazi;
    edTrazi = t.edTrazi;
    cbTrazi = t.cbTrazi;

    edTrazi->OnChange = [this](TObject* s) { edTraziChange(s); };
}

void Tfm2400500KalkRob::NapraviGridove()
{
    DBGrid1 = MakeControl<TDBGrid>(this, tsTabela, "DBGrid1", 0, 0, kSirina - 8, 170);
    DBGrid1->Align = alTop;
    DBGrid1->SetDataSource(pregled_.dsKalk);
    StupciPregleda(DBGrid1,
                   {{"Godina", "God", 40},
                    {"Broj", "Broj", 60},
                    {"Datum", "Datum", 80},
                    {"Opis", "Opis ", 250},
                    {"cfPartner", "Dobavljač", 250}});
    // A double click hands the calculation back just when another window opened this one to choose
    // from; otherwise it does nothing.
    DBGrid1->OnDblClick = [this](TObject* s) {
        if (pozivatelj_) bbPrijenosClick(s);
    };
    auto* paDno = MakeControl<TPanel>(this, tsTabela, "paUkupno", 0, 440, kSirina - 8, 28);
    paDno->Align = alBottom;
    paDno->SetCaption("");
    auto* lb = MakeControl<TLabel>(this, paDno, "lbUkupnoNabava", 8, 7, 220, 13);
    lb->SetCaption("Ukupno iznos nabave za kalkulaciju:");
    // Filled by PrikaziUkupno through the data change handler of the browsed heads.
    edUkupnoNabava = MakeControl<TEdit>(this, paDno, "edUkupnoNabava", 232, 3, 120, 21);
    edUkupnoNabava->ReadOnly = true;
    edUkupnoNabava->TabStop = false;
    DBGrid2 = MakeControl<TDBGrid>(this, tsTabela, "DBGrid2", 0, 170, kSirina - 8, 270);
    DBGrid2->Align = alClient;
    DBGrid2->SetDataSource(pregled_.dsKalkSt);
    StupciPregleda(DBGrid2,
                   {{"Redbr", "Rbr", 32},
                    {"cfSifra", "Artikl", 160},
                    {"cfJedmj", "Jed.mj.", 45},
                    {"Kolicina", "Količina", 70},
                    {"DevFc", "Devizna fak. cij.", 80},
                    {"FC", "Fakturna cijena", 80},
                    {"Rabat", "Rabat", 60},
                    {"Tros1", "Trošak 1", 60},
                    {"Tros2", "Trošak 2", 60},
                    {"Tros3", "Trošak 3", 60},
                    {"Tros4", "Trošak 4", 60},
                    {"cfNc", "Nabavna cijena", 80},
                    {"Marza", "Marža", 70},
                    {"cfPorez", "Porez", 70},
                    {"cfPc", "Prodajna cijena", 80}});
}

// Going through polja_ registers the input, which lets Polje find it by field name, PostaviStanje
// enable it and the destructor clear its handlers.
TDBEdit* Tfm2400500KalkRob::DodajPolje(TWinControl* roditelj, const std::string& polje, int lijevo, int vrh, int sirina)
{
    return polja_.Dodaj(this, roditelj, polje, lijevo, vrh, sirina);
}

// With unos false the box is a pure display: read-only and skipped by Tab.
TEdit* Tfm2400500KalkRob::DodajPrikaz(TWinControl* roditelj, const std::string& ime, int lijevo, int vrh, bool unos)
{
    auto* e = MakeControl<TEdit>(this, roditelj, ime, lijevo, vrh, 100, 21);
    if (!unos) {
        e->ReadOnly = true;
        e->TabStop = false;
    }
    return e;
}

TDBEdit* Tfm2400500KalkRob::Polje(const std::string& polje) const
{
    return polja_(polje);
}

// The action is stored by control as well as run on exit, because SpremiStavku needs it for a
// control that still has the focus. Inputs without an effect of their own are registered with an
// empty action so that leaving them still recomputes the item.
void Tfm2400500KalkRob::PoveziIzlaz(TWinControl* kontrola, std::function<void()> izlaz)
{
    izlazi_[kontrola] = izlaz;
    kontrola->OnExit = [this, kontrola](TObject*) { Izlaz(kontrola); };
}

void Tfm2400500KalkRob::NapraviGlavu()
{
    paGlava = MakeControl<TPanel>(this, sbEkran, "paGlava", 0, 0, kSirina - 30, 150);
    paGlava->SetCaption("");
    const auto natpis = [&](const char* ime, const char* tekst, int x, int y) {
        auto* l = MakeControl<TLabel>(this, paGlava, ime, x, y + 3, 110, 13);
        l->SetCaption(tekst);
        return l;
    };
    btDatum = DodajGodinuBrojDatum(
        this, paGlava, polja_, "lbGodina", [this] { return uredjivanje_.taKalk->FieldByName("Datum"); });
    natpis("lbOpis", "Opis (npr. broj fakture, otpremnice i sl.)", 8, 34)->SetWidth(240);
    DodajPolje(paGlava, "Opis", 250, 34, 430)->MaxLength = 150;
    // Builds one row of a code with its picker button and a read-only name beside it. The button
    // and the name are left out of the Tab order, so Tab goes from code to code.
    const auto sifra = [&](const char* polje, const char* tekst, int y, TButton*& gumb, TEdit*& naziv) {
        natpis((std::string("lb") + polje).c_str(), tekst, 8, y);
        TDBEdit* e = DodajPolje(paGlava, polje, 120, y, 60);
        gumb = MakeControl<TButton>(this, paGlava, std::string("bt") + polje, 182, y, 21, 21);
        gumb->SetCaption("...");
        gumb->TabStop = false;
        naziv = MakeControl<TEdit>(this, paGlava, std::string("ed") + polje + "Naziv", 206, y, 300, 21);
        naziv->ReadOnly = true;
        naziv->TabStop = false;
        return e;
    };
    TDBEdit* partner = sifra("Partner", "Dobavljač", 60, btPartner, edPartnerNaziv);
    TDBEdit* tecaj = sifra("Tecaj", "Tečajna lista", 86, btTecaj, edTecajNaziv);
    TDBEdit* valuta = sifra("Valuta", "Valuta", 112, btValuta, edValutaNaziv);
    PoveziIzbornikSifre(partner, btPartner, [](const std::string& n) { Pozovi1500100Partneri(n); });
    PoveziIzbornikSifre(tecaj, btTecaj, [](const std::string& n) { Pozovi0001700Vri_sif("vrste_tecaja", n); });
    PoveziIzbornikSifre(valuta, btValuta, [](const std::string& n) { Pozovi0001700Vri_sif("valuta", n); });
    // Looks the name up while the code is typed. Text that is not a number becomes -1 and, like an
    // unknown code, clears the name.
    partner->OnChange = [this, partner](TObject*) {
        const std::int64_t s = CijeliBroj(partner->Text(), -1);
        edPartnerNaziv->SetText(s >= 0 && NadjiPoIndeksu(pregled_.taPartneri, "", {Variant(s)})
                                    ? pregled_.taPartneri->FieldByName("Naziv")->AsString()
                                    : std::string());
    };
    // The rate needs both the list and the currency, so a change of either one redisplays both
    // names and the rate.
    tecaj->OnChange = [this](TObject*) { PrikaziTecaj(); };
    valuta->OnChange = [this](TObject*) { PrikaziTecaj(); };
    lbJedinicniTecaj = MakeControl<TLabel>(this, paGlava, "lbJedinicniTecaj", 520, 90, 200, 13);
    lbJedinicniTecaj->SetCaption("");
    bbTecajevi = MakeControl<TBitBtn>(this, paGlava, "bbTecajevi", 520, 110, 80, 25);
    bbTecajevi->SetCaption("Tečajevi");
    bbTecajevi->OnClick = [](TObject*) { Pozovi1500600Tecaj("meni"); };
    bbSpremiGlavu = MakeControl<TBitBtn>(this, paGlava, "bbSpremiGlavu", 610, 8, 80, 25);
    bbSpremiGlavu->SetCaption("&Spremi");
    bbSpremiGlavu->OnClick = [this](TObject* s) { bbSpremiGlavuClick(s); };
    bbOdustaniGlavu = MakeControl<TBitBtn>(this, paGlava, "bbOdustaniGlavu", 610, 40, 80, 25);
    bbOdustaniGlavu->SetCaption("&Odustani");
    bbOdustaniGlavu->OnClick = [this](TObject* s) { bbOdustaniGlavuClick(s); };
}

void Tfm2400500KalkRob::NapraviStavku()
{
    paStavka = MakeControl<TPanel>(this, sbEkran, "paStavka", 0, 152, kSirina - 30, 430);
    paStavka->SetCaption("");
    const auto natpis = [&](const std::string& ime, const std::string& tekst, int x, int y, int w = 110) {
        auto* l = MakeControl<TLabel>(this, paStavka, ime, x, y + 3, w, 13);
        l->SetCaption(tekst);
        return l;
    };
    const RedArtikla artikl = DodajRedArtikla(this, paStavka, polja_, "edSifraNaziv", [this] { PrikaziArtikl(); });
    btSifra = artikl.gumb;
    edSifraNaziv = artikl.naziv;
    edJedmj = artikl.jedmj;

    // These x positions are the columns used by the rows below: rate, amount per unit, amount for
    // the quantity, total of the whole calculation.
    for (auto [ime, x, tekst] : {std::tuple{"lbStopa", 120, " Stopa % "},
                                 {"lbJedinica", 230, " Iznos za jedinicu "},
                                 {"lbKolicinu", 340, " Iznos za količinu "},
                                 {"lbZaKalkulaciju", 450, " Za kalkulaciju "}})
        natpis(ime, tekst, x, 32, 105);
    int y = 52;
    // Returns the top of the current row and moves y on by 24, so the rows lie at 52, 76, 100 and
    // so on. The label is named after its top, which is how the foreign price row is found again
    // below.
    const auto red = [&](const std::string& tekst) {
        natpis("lb" + std::to_string(y), tekst, 8, y);
        const int v = y;
        y += 24;
        return v;
    };
    // Limits the decimals while typing: three for the quantity, six for prices and rates.
    const auto kolicina = [this](TCustomEdit* e, int decimala) {
        e->OnKeyPress = [e, decimala](TObject*, TChar& k) { FiltarIznosa(e, k, decimala); };
    };
    int v = red("Količina");
    kolicina(DodajPolje(paStavka, "Kolicina", 230, v, 100), 3);
    v = red("Devizna fakt.cijena.");
    // The row begins at 76, so this finds "lb76". ProvjeriGlavu hides the label together with its
    // inputs when the head has no currency.
    lbDevFc = static_cast<TLabel*>(FindComponent("lb" + std::to_string(v)));
    kolicina(DodajPolje(paStavka, "DevFc", 230, v, 100), 6);
    edDevFcIznos = DodajPrikaz(paStavka, "edDevFcIznos", 340, v, false);
    v = red("Fakturna cijena");
    kolicina(DodajPolje(paStavka, "FC", 230, v, 100), 6);
    edFcIznos = DodajPrikaz(paStavka, "edFcIznos", 340, v, false);
    v = red("Rabat");
    edRabatStopa = DodajPrikaz(paStavka, "edRabatStopa", 120, v, true);
    kolicina(edRabatStopa, 6);
    kolicina(DodajPolje(paStavka, "Rabat", 230, v, 100), 6);
    edRabatIznos = DodajPrikaz(paStavka, "edRabatIznos", 340, v, false);
    for (int n = 0; n < 4; ++n) {
        v = red("Trošak " + std::to_string(n + 1));
        edTrosStopa[n] = DodajPrikaz(paStavka, "edTros" + std::to_string(n + 1) + "Stopa", 120, v, true);
        kolicina(edTrosStopa[n], 6);
        kolicina(DodajPolje(paStavka, kTros[n], 230, v, 100), 6);
        edTrosIznos[n] = DodajPrikaz(paStavka, "edTros" + std::to_string(n + 1) + "Iznos", 340, v, false);
        edUkTros[n] = DodajPrikaz(paStavka, "edUkTros" + std::to_string(n + 1), 450, v, false);
    }
    v = red("Nabavna cijena");
    edNc = DodajPrikaz(paStavka, "edNc", 230, v, false);
    edNcIznos = DodajPrikaz(paStavka, "edNcIznos", 340, v, false);
    edUkNabava = DodajPrikaz(paStavka, "edUkNabava", 450, v, false);
    v = red("Marža");
    edMarzaStopa = DodajPrikaz(paStavka, "edMarzaStopa", 120, v, true);
    kolicina(edMarzaStopa, 6);
    kolicina(DodajPolje(paStavka, "Marza", 230, v, 100), 6);
    edMarzaIznos = DodajPrikaz(paStavka, "edMarzaIznos", 340, v, false);
    edUkMarza = DodajPrikaz(paStavka, "edUkMarza", 450, v, false);
    v = red("Cijena bez poreza");
    edBezPoreza = DodajPrikaz(paStavka, "edBezPoreza", 230, v, true);
    kolicina(edBezPoreza, 6);
    edBezPorezaIznos = DodajPrikaz(paStavka, "edBezPorezaIznos", 340, v, false);
    edUkBezPoreza = DodajPrikaz(paStavka, "edUkBezPoreza", 450, v, false);
    v = red("Porez  TB");
    // Tax is display only; its rate comes with the article.
    edPorezTB = DodajPrikaz(paStavka, "edPorezTB", 120, v, false);
    edPorez = DodajPrikaz(paStavka, "edPorez", 230, v, false);
    edPorezIznos = DodajPrikaz(paStavka, "edPorezIznos", 340, v, false);
    edUkPorez = DodajPrikaz(paStavka, "edUkPorez", 450, v, false);
    v = red("Prodajna cijena");
    edProdajna = DodajPrikaz(paStavka, "edProdajna", 230, v, true);
    kolicina(edProdajna, 6);
    edProdajnaIznos = DodajPrikaz(paStavka, "edProdajnaIznos", 340, v, false);
    edUkProdaja = DodajPrikaz(paStavka, "edUkProdaja", 450, v, false);

    // What each input drives, then the common recomputation.
    const auto stavka = [this](auto promjena) {
        // Wraps an input's effect: read the item as it stands, change the copy, write back what
        // differs. Izlaz recomputes the display afterwards.
        return [this, promjena] {
            StavkaKalkulacije s = Stavka();
            promjena(s);
            Upisi(s);
        };
    };
    PoveziIzlaz(Polje("Kolicina"), [] {});
    // Uses the rate that ProvjeriGlavu stored when the head was saved, and so do entries of the
    // invoice price.
    PoveziIzlaz(Polje("DevFc"), stavka([this](StavkaKalkulacije& s) { UnesenDevFc(s, jedinicniTecaj_); }));
    PoveziIzlaz(Polje("FC"), stavka([this](StavkaKalkulacije& s) { UnesenFc(s, jedinicniTecaj_); }));
    PoveziIzlaz(edRabatStopa,
                stavka([this](StavkaKalkulacije& s) { UnesenaStopaRabata(s, TekstUIznos(edRabatStopa->Text())); }));
    PoveziIzlaz(Polje("Rabat"), [] {});
    for (int n = 0; n < 4; ++n) {
        PoveziIzlaz(edTrosStopa[n], stavka([this, n](StavkaKalkulacije& s) {
                        UnesenaStopaTroska(s, n, TekstUIznos(edTrosStopa[n]->Text()));
                    }));
        PoveziIzlaz(Polje(kTros[n]), [] {});
    }
    // The purchase price here is the one from the last IzracunajStavku, so the effect relies on
    // the panel having been recomputed after the previous input.
    PoveziIzlaz(edMarzaStopa, stavka([this](StavkaKalkulacije& s) {
                    UnesenaStopaMarze(s, TekstUIznos(edMarzaStopa->Text()), prikaz_.nc);
                }));
    PoveziIzlaz(Polje("Marza"), [] {});
    // Neither this price nor the selling price below is a field that Upisi writes; what the user
    // types survives through the stored fields, from which both are computed again.
    PoveziIzlaz(edBezPoreza, stavka([this](StavkaKalkulacije& s) {
                    UnesenaCijenaBezPoreza(s, TekstUIznos(edBezPoreza->Text()), prikaz_.nc);
                }));
    PoveziIzlaz(edProdajna, stavka([this](StavkaKalkulacije& s) {
                    UnesenaProdajnaCijena(s, TekstUIznos(edProdajna->Text()), prikaz_.nc);
                }));
    PoveziIzlaz(artikl.sifra, [this] { PrikaziArtikl(); });

    y += 6;
    // Pokreni fills it with the code, a space and the name; the code is later cut out of that text
    // again.
    cbCjenici = MakeControl<TComboBox>(this, paStavka, "cbCjenici", 120, y, 240, 21);
    cbCjenici->Style = csDropDownList;
    cbCjenici->OnChange = [this](TObject* s) { cbCjeniciChange(s); };
    cbAzurirajCjenik = MakeControl<TCheckBox>(this, paStavka, "cbAzurirajCjenik", 370, y, 220, 21);
    cbAzurirajCjenik->SetCaption("Upisom stavke ažuriraj cjenik");
    cbAzurirajCjenik->SetChecked(true);
    // The order matters: PrikaziCjenik selects 0 for a margin and 1 for a price, and UpisiCjenik
    // writes a margin for 0.
    rgCjenik = MakeControl<TRadioGroup>(this, paStavka, "rgCjenik", 596, y - 8, 170, 40);
    rgCjenik->Items().Add("marža");
    rgCjenik->Items().Add("cijena");
    rgCjenik->Columns = 2;
    rgCjenik->SetHint("Oznaka što je zadano u cjeniku");
    rgCjenik->ShowHint = true;
    y += 26;
    lbCjenik = MakeControl<TLabel>(this, paStavka, "lbCjenik", 120, y, 400, 13);
    lbCjenik->SetCaption("");
    y += 20;

    NapraviTipkeStavakaRobe(this,
                            paStavka,
                            y,
                            kSirina - 30,
                            bbTroskoviStavaka,
                            "bbTroskoviStavaka",
                            "Trošk&ovi",
                            &Tfm2400500KalkRob::bbTroskoviStavakaClick);
    y += 40;
    // Bound to the editing set, so the row selected here is the item that the edit and delete
    // buttons work on.
    DBGrid3 = MakeControl<TDBGrid>(this, paStavka, "DBGrid3", 0, y, kSirina - 30, 140);
    DBGrid3->SetDataSource(uredjivanje_.dsKalkSt);
    StupciPregleda(DBGrid3,
                   {{"Redbr", "Rbr", 32},
                    {"cfSifra", "Artikl", 200},
                    {"Kolicina", "Količina", 70},
                    {"FC", "Fakturna cijena", 90},
                    {"cfNc", "Nabavna cijena", 90},
                    {"Marza", "Marža", 80},
                    {"cfPc", "Prodajna cijena", 90}});
    // Thirteen rows of 24 bring y from 52 to 364; the price list and buttons put the grid at 456,
    // so the panel is 602 high.
    paStavka->SetHeight(y + 146);
}

// --- entry, states -------------------------------------------------------------

void Tfm2400500KalkRob::Pokreni(const UlazForme& ulaz)
{
    // The caller may pass a partner as the first value; it is preset in new heads. A missing or
    // null value gives 0.
    zadaniPartner_ =
        ulaz.vrijednosti.empty() || ulaz.vrijednosti[0].IsNull() ? 0 : int(ulaz.vrijednosti[0].AsInteger());
    // Done at the first opening alone; a window that was already open keeps its price lists, the
    // chosen one and its position, and is not filled twice.
    if (!ulaz.vecOtvoren) {
        TTable* pop = pregled_.taCjeniciPop;
        pop->Refresh();
        for (pop->First(); !pop->Eof(); pop->Next())
            cbCjenici->Items().Add(pop->FieldByName("Sifra")->AsString() + " " + pop->FieldByName("Naziv")->AsString());
        if (cbCjenici->Items().Count() == 0) {
            PorukaDlg(
                {"Obavijest"}, {"OK"}, "Nema otvorenih cjenika za partnera.\nOtvorite nove cjenike u popisu cjenika.");
            // Must be set before Close, so that OnCloseQuery lets the window go whatever the state
            // of its exit button.
            zatvoren_ = true;
            Close();
            return;
        }
        cbCjenici->SetItemIndex(0);
        // Takes the text up to the first space: for "12 Veleprodaja" that is code 12.
        tekuciCjenik_ = int(CijeliBroj(Copy(cbCjenici->Text(), 1, Pos(" ", cbCjenici->Text()))));
        Glave()->Last();
        if (Screen->Width() < 810) VelicinaForme(this, 3);
    }
    UlazDokumenta(*this, ulaz, pozivatelj_, bbPrijenos, edTrazi);
}

// The one place where states change: 0 browses, 2 and 3 are a head under entry, 21 offers the
// items of a saved head, 22 is a new item and 23 an opened one. Callers that add a record call
// Append first, so that the controls are attached to a record already in insert.
void Tfm2400500KalkRob::PostaviStanje(int stanje)
{
    stanje_ = stanje;
    TTable* glava = GlavaUredjivanja();
    TTable* stavka = StavkaUredjivanja();
    const bool glavaUnos = stanje == 2 || stanje == 3;
    const bool stavke = stanje >= 21;
    if (stanje == 0) {
        // The item is abandoned before the head it belongs to.
        OdustaniOdUredjivanja(stavka);
        OdustaniOdUredjivanja(glava);
    }
    // Returning to the list of items drops an unsaved one, but the head stays in edit.
    if (stanje == 21) OdustaniOdUredjivanja(stavka);
    // Brings the items in line with the head that has just been opened or added.
    if (glavaUnos) stavka->Refresh();
    // The same controls serve both purposes: in state 0 they show the browsed record, in the
    // others the one in the editing set.
    PostaviIzvorPodataka(stanje == 0 ? pregled_.dsKalk : uredjivanje_.dsKalk, paGlava);
    PostaviIzvorPodataka(stanje == 0 ? pregled_.dsKalkSt : uredjivanje_.dsKalkSt, paStavka);
    sb->Panels()[0].Text = NazivStanjaRobe(stanje);
    sb->Invalidate();
    paGlava->SetEnabled(glavaUnos);
    bbSpremiGlavu->SetVisible(glavaUnos);
    bbOdustaniGlavu->SetVisible(glavaUnos);
    paStavka->SetEnabled(stavke);
    const bool stavkaUnos = UredjujeStavku();
    for (TControl* c : std::initializer_list<TControl*>{paTipkeStavke, cbCjenici, cbAzurirajCjenik, rgCjenik, lbCjenik})
        c->SetVisible(stavke);
    // Inputs of the head are skipped because their whole panel was enabled or disabled above; the
    // item panel stays enabled from 21 on, so its inputs must be set one by one.
    for (auto& [polje, e] : polja_)
        if (e->Parent() == paStavka) e->SetEnabled(stavkaUnos);
    for (TEdit* e : {edRabatStopa,
                     edMarzaStopa,
                     edBezPoreza,
                     edProdajna,
                     edTrosStopa[0],
                     edTrosStopa[1],
                     edTrosStopa[2],
                     edTrosStopa[3]})
        e->SetEnabled(stavkaUnos);
    btSifra->SetEnabled(stavkaUnos);
    // These act on the selected item and are offered while none is being entered; the save and
    // cancel buttons below are their opposite.
    for (TControl* c : std::initializer_list<TControl*>{
             bbUnosStavke, bbIzmjenaStavke, bbBrisanjeStavke, bbRenumStavaka, bbTroskoviStavaka})
        c->SetEnabled(stanje == 21);
    for (TControl* c : std::initializer_list<TControl*>{bbSpremiStavke, bbSljedeciStavke, bbOdustaniStavke})
        c->SetEnabled(stavkaUnos);
    DBGrid3->SetEnabled(stanje == 21);
    // The item states leave these buttons alone. They were disabled when the head was opened and
    // come back in state 0.
    if (stanje == 0 || stanje == 2 || stanje == 3)
        for (TControl* c : std::initializer_list<TControl*>{bbUnos, bbIzmjena, bbBrisanje, bbIzlaz, bbPrijenos})
            c->SetEnabled(stanje == 0);
    if (stanje == 0) {
        // Saving a head without a currency hides the foreign price row; browsing shows it again.
        for (TControl* c : std::initializer_list<TControl*>{lbDevFc, Polje("DevFc"), edDevFcIznos}) c->SetVisible(true);
        PrikaziGlavu();
        PrikaziStavku();
    }
    if (stavke) PrikaziArtikl();
}

// --- calculated fields, display ------------------------------------------------

void Tfm2400500KalkRob::IzracunajGlavu(TDataSet& d)
{
    const std::string sifra = d.FieldByName("Partner")->AsString();
    // The fallback when the partner is missing or the look-up fails: code 15 shows as "Partner 15"
    // instead of the code and name.
    std::string opis = "Partner " + sifra;
    try {
        if (!d.FieldByName("Partner")->IsNull() &&
            NadjiPoIndeksu(pregled_.taPartneri, "", {d.FieldByName("Partner")->Value()}))
            opis = sifra + " " + pregled_.taPartneri->FieldByName("Naziv")->AsString();
    } catch (const std::exception&) {}
    d.FieldByName("cfPartner")->SetAsString(Copy(opis, 1, 80));
}

// Computes an item's purchase price, tax and selling price for the grids. With FC 100, Rabat 10,
// Tros1 4 and Tros2 1, cfNc is 95; Marza 5 and a rate of 25 give a tax of 25 and cfPc 125.
void Tfm2400500KalkRob::Izracunaj(TDataSet& d)
{
    const auto f = [&](const char* polje) { return (long double)d.FieldByName(polje)->AsFloat(); };
    const long double nc = f("FC") - f("Rabat") + f("Tros1") + f("Tros2") + f("Tros3") + f("Tros4");
    d.FieldByName("cfNc")->SetAsFloat(double(nc));
    // Read back from the field, so that tax and selling price start from the value the field
    // really holds and the grid shows.
    const long double ncPolje = d.FieldByName("cfNc")->AsFloat();
    d.FieldByName("cfPorez")->SetAsFloat(double(f("PorezStopa") * (ncPolje + f("Marza")) * 0.01L));
    d.FieldByName("cfPc")->SetAsFloat(double(ncPolje + f("Marza") + (long double)d.FieldByName("cfPorez")->AsFloat()));
    IzracunajArtiklStavke(d, pregled_.taRoba, pregled_.taVri_sif, 80);  // the calculations' grid shows 80 characters
}

// Fires the change handlers by hand, so the names and the rate appear even when the codes' text
// has not changed.
void Tfm2400500KalkRob::PrikaziGlavu()
{
    for (const char* polje : {"Partner", "Tecaj", "Valuta"})
        if (TDBEdit* e = Polje(polje); e && e->OnChange) e->OnChange(e);
}

void Tfm2400500KalkRob::PrikaziTecaj()
{
    // Shows the name of a code and returns the code, or -1 if it is not a number or not in the
    // register.
    const auto naziv = [this](const char* popis, TDBEdit* e, TEdit* prikaz) {
        const std::int64_t s = CijeliBroj(e->Text(), -1);
        const bool ima = s >= 0 && NadjiPoIndeksu(pregled_.taVri_sif, "", {Variant(popis), Variant(s)});
        prikaz->SetText(ima ? pregled_.taVri_sif->FieldByName("Naziv")->AsString() : std::string());
        return ima ? s : -1;
    };
    try {
        const std::int64_t lista = naziv("vrste_tecaja", Polje("Tecaj"), edTecajNaziv);
        const std::int64_t valuta = naziv("valuta", Polje("Valuta"), edValutaNaziv);
        // Both codes must be known; with one missing there is no rate to show.
        if (lista < 0 || valuta < 0) {
            lbJedinicniTecaj->SetCaption("");
            return;
        }
        // The rate depends on the head's date; while that is empty, today's is used.
        TTable* glava = stanje_ == 0 ? Glave() : GlavaUredjivanja();
        const TDateTime datum =
            glava->FieldByName("Datum")->IsNull() ? Date() : glava->FieldByName("Datum")->AsDateTime();
        const Currency t = TecajNaDan(int(lista), int(valuta), pregled_.taTecaj, datum);
        lbJedinicniTecaj->SetCaption("Jedinični tečaj: " + FloatToStr(t.ToDouble()) + " kn");
    } catch (const std::exception&) {
        lbJedinicniTecaj->SetCaption("");
    }
}

// With a box given, writes just the purchase total into it; with null it fills the whole totals
// column. An empty head, one without a number or a failed read shows zeros, because the sum starts
// empty.
void Tfm2400500KalkRob::PrikaziUkupno(TTable* glava, TEdit* polje)
{
    ZbrojKalkulacije z;
    try {
        // A new head counts although its table may still be empty, since it is in insert state.
        if ((!glava->IsEmpty() || glava->State() == dsInsert) && !glava->FieldByName("Broj")->IsNull()) {
            const int godina = int(glava->FieldByName("Godina")->AsInteger());
            const std::int64_t broj = glava->FieldByName("Broj")->AsInteger();
            const bool uredjuje = glava == GlavaUredjivanja();
            // The sum of the edited head is kept in zbroj_ so the items are not read again after
            // each save. It is valid for one year and number, and whatever changes stored items in
            // another way must reset it.
            if (uredjuje && zbroj_ && zbroj_->godina == godina && zbroj_->broj == broj) {
                z = zbroj_->zbroj;
            } else {
                // Read through the checking set, so the sum does not move the item selected in a
                // grid.
                for (const StavkaKalkulacije& s : CitajStavkeKalkulacije(provjera_.taKalkSt, godina, broj).stavke)
                    z.Dodaj(s);
                if (uredjuje) zbroj_ = ZbrojGlave{godina, broj, z};
            }
        }
    } catch (const std::exception&) {
        zbroj_.reset();
    }
    if (polje) {
        polje->SetText(Iznos(z.nabava));
        return;
    }
    edUkNabava->SetText(Iznos(z.nabava));
    edUkMarza->SetText(Iznos(z.marza));
    edUkBezPoreza->SetText(Iznos(z.BezPoreza()));
    edUkPorez->SetText(Iznos(z.porez));
    edUkProdaja->SetText(Iznos(z.Prodaja()));
    for (int n = 0; n < 4; ++n) edUkTros[n]->SetText(Iznos(z.tros[n]));
}

StavkaKalkulacije Tfm2400500KalkRob::Stavka() const
{
    TTable* t = stanje_ == 0 ? pregled_.taKalkSt : uredjivanje_.taKalkSt;
    // No item gives zeros. The state test matters: the first item of a calculation is in insert
    // while the table is still empty, and its values must be read.
    if (t->IsEmpty() && t->State() == dsBrowse) return {};
    return StavkaIzZapisa(t);
}

// Writes the fields that really differ, so leaving an input without a change does not mark the
// record as modified. The item must be in edit or insert.
void Tfm2400500KalkRob::Upisi(const StavkaKalkulacije& s)
{
    TTable* t = StavkaUredjivanja();
    const StavkaKalkulacije stara = Stavka();
    const auto upisi = [t](const char* polje, double stara, double nova) {
        if (stara != nova) t->FieldByName(polje)->SetAsFloat(nova);
    };
    upisi("DevFc", stara.devFc, s.devFc);
    upisi("FC", stara.fc, s.fc);
    upisi("Rabat", stara.rabat, s.rabat);
    for (int n = 0; n < 4; ++n) upisi(kTros[n], stara.tros[n], s.tros[n]);
    upisi("Marza", stara.marza, s.marza);
}

// Redraws the price chain from the record and leaves the results in prikaz_, whose purchase price
// the next margin or price entry uses.
void Tfm2400500KalkRob::IzracunajStavku()
{
    const StavkaKalkulacije s = Stavka();
    // The qualifier is needed: without it the name would find this member function instead of the
    // free one.
    kontaro::IzracunajStavku(s, prikaz_);
    const PrikazStavke& p = prikaz_;
    const long double q = p.kolicina.ToLongDouble();
    // No computed rate keeps the text that is already in the box; the cost rates below follow the
    // same rule.
    edRabatStopa->SetText(p.rabatStopa ? Cijena(*p.rabatStopa) : edRabatStopa->Text());
    for (int n = 0; n < 4; ++n) {
        if (p.trosStopa[n]) edTrosStopa[n]->SetText(Cijena(*p.trosStopa[n]));
        edTrosIznos[n]->SetText(Iznos(Procitano(s.tros[n] * q)));
    }
    // Unit values times quantity: an invoice price of 12.5 and a quantity of 3 show 37.50.
    edDevFcIznos->SetText(Iznos(Procitano(s.devFc * q)));
    edFcIznos->SetText(Iznos(Procitano(s.fc * q)));
    edRabatIznos->SetText(Iznos(Procitano(s.rabat * q)));
    edNc->SetText(Cijena(p.nc.ToLongDouble()));
    edNcIznos->SetText(Iznos(p.ncIznos));
    if (p.nc.IsZero()) return;  // the later values keep their text
    edMarzaStopa->SetText(Cijena(p.marzaStopa));
    edMarzaIznos->SetText(Iznos(p.marzaIznos));
    edBezPoreza->SetText(Cijena(p.bezPoreza.ToLongDouble()));
    edBezPorezaIznos->SetText(Iznos(p.bezPorezaIznos));
    edPorez->SetText(Cijena(p.porez.ToLongDouble()));
    edPorezIznos->SetText(Iznos(p.porezIznos));
    edProdajna->SetText(Cijena(p.prodajna.ToLongDouble()));
    edProdajnaIznos->SetText(Iznos(p.prodajnaIznos));
}

void Tfm2400500KalkRob::PrikaziStavku()
{
    TTable* t = stanje_ == 0 ? Stavke() : StavkaUredjivanja();
    if (t->IsEmpty() && t->State() == dsBrowse) {
        // Also forgets the last purchase price, so that no later entry computes with the previous
        // item's value.
        prikaz_ = {};
        for (TEdit* e :
             {edRabatStopa,   edMarzaStopa,    edNc,           edBezPoreza,    edPorez,        edProdajna,
              edDevFcIznos,   edFcIznos,       edRabatIznos,   edMarzaIznos,   edNcIznos,      edBezPorezaIznos,
              edPorezIznos,   edProdajnaIznos, edTrosStopa[0], edTrosStopa[1], edTrosStopa[2], edTrosStopa[3],
              edTrosIznos[0], edTrosIznos[1],  edTrosIznos[2], edTrosIznos[3], edPorezTB})
            e->SetText("");
        edSifraNaziv->SetText("");
        edJedmj->SetText("");
        return;
    }
    IzracunajStavku();
    // Shows the unit tax again from the stored rate, with up to eight decimals instead of six: (95
    // + 5) * 25 / 100 = 25.
    if (!prikaz_.nc.IsZero()) {
        const StavkaKalkulacije s = Stavka();
        edPorez->SetText(
            FormatFloat(",0.00######", double((prikaz_.nc.ToLongDouble() + s.marza) * s.porezStopa / 100)));
    }
    PrikaziArtikl();
}

// Takes the code from the input's text, not from the record, so the name and the unit follow the
// typing. It ends by showing the price list entry of the same article.
void Tfm2400500KalkRob::PrikaziArtikl()
{
    TDBEdit* e = Polje("Sifra");
    TTable* t = stanje_ == 0 ? Stavke() : StavkaUredjivanja();
    const std::int64_t sifra = CijeliBroj(e->Text(), -1);
    bool ima = false;
    try {
        ima = sifra >= 0 && NadjiPoIndeksu(pregled_.taRoba, "", {Variant(sifra)});
    } catch (const std::exception&) {}
    TTable* roba = pregled_.taRoba;
    edSifraNaziv->SetText(ima ? roba->FieldByName("Naziv")->AsString() : std::string());
    std::string jedmj;
    // Both remain 0 if the article, its tax group or the group's row is not found.
    double stopa = 0;
    int tarifa = 0;
    if (ima) {
        if (!roba->FieldByName("Jedmj")->IsNull() &&
            NadjiPoIndeksu(pregled_.taVri_sif, "", {Variant("jedinice_mjera"), roba->FieldByName("Jedmj")->Value()}))
            jedmj = pregled_.taVri_sif->FieldByName("Skr_naziv")->AsString();
        if (!roba->FieldByName("Porez")->IsNull() &&
            NadjiPoIndeksu(pregled_.taPorPromet, "", {roba->FieldByName("Porez")->Value()})) {
            stopa = pregled_.taPorPromet->FieldByName("Stopa")->AsFloat();
            tarifa = int(pregled_.taPorPromet->FieldByName("Sifra")->AsInteger());
        }
    }
    edJedmj->SetText(jedmj);
    // The tax group is taken when the article is entered: a stored item keeps its snapshot.
    if (UredjujeStavku() && ActiveControl() == e && (t->State() == dsEdit || t->State() == dsInsert)) {
        // Writes on a difference, to leave an unchanged record alone. The null test is needed
        // because an empty field reads as 0 and would pass for a rate of 0.
        if (t->FieldByName("PorezStopa")->AsFloat() != stopa || t->FieldByName("PorezStopa")->IsNull())
            t->FieldByName("PorezStopa")->SetAsFloat(stopa);
        if (t->FieldByName("PorezTarifa")->AsInteger() != tarifa || t->FieldByName("PorezTarifa")->IsNull())
            t->FieldByName("PorezTarifa")->SetAsInteger(tarifa);
    }
    // Shows the tax group held by the item, not the article's current one, so an old calculation
    // keeps displaying what it was computed with.
    if (!t->IsEmpty() || t->State() != dsBrowse)
        edPorezTB->SetText(t->FieldByName("PorezTarifa")->AsString() + "  " +
                           FormatFloat(",0.00##", t->FieldByName("PorezStopa")->AsFloat()) + "%");
    PrikaziCjenik();
}

// Shows what the chosen price list holds for the article and sets rgCjenik accordingly, which also
// decides what UpisiCjenik will write unless the user changes it.
void Tfm2400500KalkRob::PrikaziCjenik()
{
    const std::int64_t sifra = CijeliBroj(Polje("Sifra")->Text(), -1);
    TTable* c = pregled_.taCjenici;
    bool ima = false;
    try {
        ima = sifra >= 0 && c->FindKey({Variant(tekuciCjenik_), Variant(sifra)});
    } catch (const std::exception&) {}
    // No entry leaves the radio group without a choice; saving then writes a price, since just
    // item 0 means a margin.
    if (!ima) {
        rgCjenik->SetItemIndex(-1);
        lbCjenik->SetCaption("");
        return;
    }
    // A margin other than 0 counts as given by margin; 0 or null means the entry is given by
    // price, read from Cijena1.
    const double marza = c->FieldByName("MarzaStopa")->IsNull() ? 0 : c->FieldByName("MarzaStopa")->AsFloat();
    if (marza != 0) {
        rgCjenik->SetItemIndex(0);
        lbCjenik->SetCaption("U cjeniku: marža " + FormatFloat(",0.00####", marza) + "%");
    } else {
        rgCjenik->SetItemIndex(1);
        lbCjenik->SetCaption("U cjeniku: cijena " + FormatFloat(",0.00####", c->FieldByName("Cijena1")->AsFloat()));
    }
}

void Tfm2400500KalkRob::cbCjeniciChange(TObject*)
{
    const std::string t = cbCjenici->Text();
    tekuciCjenik_ = int(CijeliBroj(Copy(t, 1, Pos(" ", t))));
    PrikaziCjenik();
}

// The input's own effect comes first and the recomputation second, because the effect needs
// prikaz_ as it was and the display needs the record as changed. Outside item entry, leaving a
// control does nothing.
void Tfm2400500KalkRob::Izlaz(TWinControl* kontrola)
{
    if (!UredjujeStavku()) return;
    const auto i = izlazi_.find(kontrola);
    if (i == izlazi_.end()) return;
    i->second();
    IzracunajStavku();
}

// --- heads ---------------------------------------------------------------------

void Tfm2400500KalkRob::bbUnosClick(TObject*)
{
    try {
        // Null old values tell ProvjeriGlavu that this head has no stored key yet, so its number
        // is checked for duplicates.
        staraGodina_ = Variant::Null();
        stariBroj_ = Variant::Null();
        zbroj_.reset();
        TTable* k = provjera_.taKalk;
        k->Refresh();
        k->Last();
        // One more than the number of the last head in year and number order, or 1 when there are
        // none: after 41 comes 42. It is a proposal; ProvjeriGlavu checks it at saving.
        const std::int64_t broj = k->IsEmpty() ? 1 : k->FieldByName("Broj")->AsInteger() + 1;
        TTable* g = GlavaUredjivanja();
        g->Append();
        PostaviStanje(2);
        g->FieldByName("Godina")->SetAsString(TekucaGodina);
        g->FieldByName("Broj")->SetAsInteger(broj);
        g->FieldByName("Datum")->SetAsDateTime(Date());
        g->FieldByName("Partner")->SetAsInteger(zadaniPartner_);
        // Clears the rate of the head worked on before; saving this head sets it anew.
        jedinicniTecaj_ = Currency();
        PrikaziGlavu();
        PrikaziUkupno(g, nullptr);
        PrikaziStavku();
        PageControl->SetActivePage(tsEkran);
        Polje("Broj")->SetFocus();
    } catch (const std::exception&) {
        // Abandons a half-made head and returns to browsing.
        PostaviStanje(0);
    }
}

void Tfm2400500KalkRob::bbIzmjenaClick(TObject*)
{
    if (Glave()->IsEmpty()) return;
    TTable* g = GlavaUredjivanja();
    IzmijeniGlavuRobe(this, g, [this, g] {
        g->Refresh();
        // Finds the browsed head in the editing set by its Record. If it has disappeared
        // meanwhile, the exception stops the edit before another head is opened in its place.
        if (!g->Locate("Record", {Glave()->FieldByName("Record")->Value()})) throw Exception("Zapis nije nađen");
        // The stored key is remembered, so that saving the head under its own number is not taken
        // for a duplicate.
        staraGodina_ = g->FieldByName("Godina")->Value();
        stariBroj_ = g->FieldByName("Broj")->Value();
        zbroj_.reset();
    });
}

bool Tfm2400500KalkRob::ProvjeriGlavu()
{
    TTable* g = GlavaUredjivanja();
    TField* godina = g->FieldByName("Godina");
    TField* broj = g->FieldByName("Broj");
    // The key is looked up just when it is new or changed; an unchanged one would find the head
    // itself.
    const bool promijenjen = staraGodina_.IsNull() || stariBroj_.IsNull() || !(godina->Value() == staraGodina_) ||
                             !(broj->Value() == stariBroj_);
    if (promijenjen && PostojiKljuc(provjera_.taKalk, "god_broj", {godina->Value(), broj->Value()})) {
        // Raises the number by one, so 42 becomes 43; the next save checks the new number in turn.
        broj->SetAsInteger(int(broj->AsInteger() + 1));
        OdbijUnosRobe("Godina i broj dokumenta su već evidentirani, stavljam sljedeći veći broj!", Polje("Broj"));
    }
    TField* partner = g->FieldByName("Partner");
    if (partner->IsNull() || !NadjiPoIndeksu(pregled_.taPartneri, "", {partner->Value()}))
        OdbijUnosRobe("Šifra partnera ne postoji!", Polje("Partner"));
    TField* lista = g->FieldByName("Tecaj");
    TField* valuta = g->FieldByName("Valuta");
    // Filling in either code makes the calculation a foreign one, and the search below then needs
    // a rate for both.
    const bool devizna = !lista->IsNull() || !valuta->IsNull();
    if (devizna) {
        TTable* t = pregled_.taTecaj;
        // FindNearest stops at the first row at or after the key, which may belong to another list
        // or currency, so both fields are compared before the row is accepted.
        t->FindNearest({lista->Value(), valuta->Value()});
        if (t->IsEmpty() || t->Eof() || !(t->FieldByName("Tecaj")->Value() == lista->Value()) ||
            !(t->FieldByName("Valuta")->Value() == valuta->Value()))
            OdbijUnosRobe("Nema tečaja za tečajnu listu i valutu!", Polje("Tecaj"));
        jedinicniTecaj_ =
            TecajNaDan(int(lista->AsInteger()),
                       int(valuta->AsInteger()),
                       t,
                       g->FieldByName("Datum")->IsNull() ? Date() : g->FieldByName("Datum")->AsDateTime());
    } else {
        jedinicniTecaj_ = Currency();
    }
    // The foreign price row is of use just with a currency.
    for (TControl* c : std::initializer_list<TControl*>{lbDevFc, Polje("DevFc"), edDevFcIznos}) c->SetVisible(devizna);
    return true;
}

void Tfm2400500KalkRob::bbSpremiGlavuClick(TObject*)
{
    PorukaGreske = kNijeSpremljeno;
    TTable* brava = pregled_.taLockRob;
    // The goods lock covers the duplicate check, which runs inside Post, and the write, so two
    // stations holding the lock in turn cannot take the same number.
    if (!ZakljucajTablice({brava})) return;
    TTable* g = GlavaUredjivanja();
    try {
        g->Post();
        g->Edit();  // the head stays held while its items are worked on
    } catch (const std::exception&) {
        OtkljucajTablice({brava});
        PorukaDlg({"Obavijest"}, {"OK"}, PorukaGreske);
        return;
    }
    OtkljucajTablice({brava});
    // After the save this is the stored key; without it a second save would report the head as its
    // own duplicate.
    staraGodina_ = g->FieldByName("Godina")->Value();
    stariBroj_ = g->FieldByName("Broj")->Value();
    try {
        Glave()->Refresh();
        Glave()->Locate("Record", {g->FieldByName("Record")->Value()});
    } catch (const std::exception&) {}
    StavkaUredjivanja()->Refresh();
    // A head without items goes straight on to entering the first one; otherwise the user lands on
    // the list of items.
    if (StavkaUredjivanja()->IsEmpty()) {
        // State 21 comes first in both cases, since the entry of an item starts from it.
        PostaviStanje(21);
        bbUnosStavkeClick(nullptr);
        return;
    }
    PostaviStanje(21);
    PrikaziStavku();
    bbUnosStavke->SetFocus();
}

void Tfm2400500KalkRob::bbOdustaniGlavuClick(TObject*)
{
    PostaviStanje(0);
}

void Tfm2400500KalkRob::bbBrisanjeClick(TObject*)
{
    TTable* g = Glave();
    if (g->IsEmpty()) return;
    if (PorukaDlg({"", "obavijest"}, {"&Odustani", "&Briši"}, "Brisanje tekuće kalkulacije sa stavkama?!") != 2) return;
    bool obrisano = false;
    try {
        g->Edit();  // the head's record lock first
        obrisano = ObrisiKalkulaciju(g, provjera_.taKalkSt, pregled_.taLockRob);
    } catch (const std::exception&) {
        // Releases the head if the deletion failed after Edit. A false result and an exception end
        // in the same message.
        if (g->State() != dsBrowse) g->Cancel();
    }
    if (!obrisano) {
        PorukaDlg({"Upozorenje", "upozorenje"}, {"OK"}, "Ne može se obrisati zapis!");
        return;
    }
    PustiZvuk("brisanje_jednog_zapisa");
}

void Tfm2400500KalkRob::edTraziChange(TObject*)
{
    if (cbTrazi->ItemIndex() > 0 || Glave()->IsEmpty()) return;
    try {
        TTable* k = provjera_.taKalk;
        // Searches in the checking set within the current year, then moves the grid to the found
        // Record. Empty or non-numeric text makes StrToInt64 throw, and the grid stays put.
        NadjiNajblizi(k, "god_broj", {Variant(StrToInt(TekucaGodina)), Variant(StrToInt64(Trim(edTrazi->Text())))});
        Glave()->Locate("Record", {k->FieldByName("Record")->Value()});
    } catch (const std::exception&) {
        // the grid stays where it was
    }
}

void Tfm2400500KalkRob::bbPrijenosClick(TObject*)
{
    if (!pozivatelj_ || Glave()->IsEmpty()) return;
    IzabranaVrijednost = Glave()->FieldByName("Broj")->Value();
    VratiIzIzbornika(this, pozivatelj_);
}

void Tfm2400500KalkRob::OsvjeziKalkulaciju()
{
    // The kept sum must go first, or the totals below would still show the items as they were
    // before.
    zbroj_.reset();
    try {
        Glave()->Refresh();
        Stavke()->Refresh();
        StavkaUredjivanja()->Refresh();
    } catch (const std::exception&) {}
    PrikaziStavku();
    PrikaziUkupno(stanje_ == 0 ? Glave() : GlavaUredjivanja(), nullptr);
    PrikaziUkupno(Glave(), edUkupnoNabava);
}

// --- items ---------------------------------------------------------------------

void Tfm2400500KalkRob::bbUnosStavkeClick(TObject*)
{
    TTable* g = GlavaUredjivanja();
    const int godina = int(g->FieldByName("Godina")->AsInteger());
    const std::int64_t broj = g->FieldByName("Broj")->AsInteger();
    // Numbered through the checking set before Append, so the cursor of the editing set is not
    // moved by the count.
    const int redbr = SljedeciRedniBroj(provjera_.taKalkSt, "god_broj_redbr", {Variant(godina), Variant(broj)}, false);
    TTable* s = StavkaUredjivanja();
    // Append comes before state 22, which attaches and enables the inputs for the new record; the
    // key fields are then copied from the head.
    s->Append();
    PostaviStanje(22);
    s->FieldByName("Godina")->SetAsInteger(godina);
    s->FieldByName("Broj")->SetAsInteger(broj);
    s->FieldByName("Redbr")->SetAsInteger(redbr);
    PageControl->SetActivePage(tsEkran);
    Polje("Sifra")->SetFocus();
    // Clears what the previous item left, above all its purchase price; the boxes start at zero
    // instead of with old values.
    prikaz_ = {};
    for (TEdit* e : {edRabatStopa,   edMarzaStopa,    edNc,           edBezPoreza,    edPorez,        edProdajna,
                     edDevFcIznos,   edFcIznos,       edRabatIznos,   edMarzaIznos,   edNcIznos,      edBezPorezaIznos,
                     edPorezIznos,   edProdajnaIznos, edTrosStopa[0], edTrosStopa[1], edTrosStopa[2], edTrosStopa[3],
                     edTrosIznos[0], edTrosIznos[1],  edTrosIznos[2], edTrosIznos[3]})
        e->SetText(Iznos(Currency()));
    edPorezTB->SetText("");
    rgCjenik->SetItemIndex(-1);
    lbCjenik->SetCaption("");
}

void Tfm2400500KalkRob::bbIzmjenaStavkeClick(TObject*)
{
    TTable* s = StavkaUredjivanja();
    // If the item cannot be taken for editing, the state stays at 21 and nothing is enabled.
    if (s->IsEmpty() || !UzmiStavkuRobe(s)) return;
    PostaviStanje(23);
    Polje("Sifra")->SetFocus();
}

// Runs before the item is posted. A refusal carries the name of the field at fault, which leads to
// its input.
bool Tfm2400500KalkRob::ProvjeriStavku()
{
    TTable* t = StavkaUredjivanja();
    const bool artikl = PostojiArtiklStavke(t, pregled_.taRoba);
    if (const std::optional<Odbijanje> o = ProvjeraStavkeKalkulacije(StavkaIzZapisa(t), artikl))
        OdbijUnosRobe(o->poruka, Polje(o->polje));
    return true;
}

void Tfm2400500KalkRob::UpisiCjenik()
{
    const bool marza = rgCjenik->ItemIndex() == 0;
    // Read from the display, so the panel must be up to date. The price that goes into the list is
    // the one without tax.
    const Currency vrijednost = TekstUIznos(marza ? edMarzaStopa->Text() : edBezPoreza->Text());
    UpisiCijenuStavke(pregled_.taCjenici,
                      {tekuciCjenik_, int(StavkaUredjivanja()->FieldByName("Sifra")->AsInteger()), marza, vrijednost});
}

bool Tfm2400500KalkRob::SpremiStavku()
{
    PorukaGreske = kNijeSpremljeno;
    // Read once, so that the locks taken and the update done further down agree.
    const bool cjenik = cbAzurirajCjenik->Checked();
    std::vector<TTable*> brave = {pregled_.taLockRob};
    if (cjenik) brave.push_back(pregled_.taLockSkupnePar);
    if (!ZakljucajTablice(brave)) return false;
    TTable* s = StavkaUredjivanja();
    // Remembered now, because the state changes before the end of the save.
    const bool nova = stanje_ == 22;  // numbered after the last item
    try {
        // Saving may come while an input still has the focus and its exit has not run.
        // UpdateRecord moves the typed text into the field, then the input's effect and the
        // recomputation follow, so the last entry is part of what is saved.
        if (TWinControl* a = ActiveControl(); a && izlazi_.count(a)) {
            try {
                if (auto* db = dynamic_cast<TDBEdit*>(a)) db->UpdateRecord();
                Izlaz(a);
            } catch (const std::exception&) {}
        }
        // Copied before Post, for adding to the kept sum.
        const StavkaKalkulacije stavka = StavkaIzZapisa(s);
        s->Post();
        // A new item is simply added to the kept sum of its head. A changed one would first need
        // its old values taken out, so the sum is dropped and read again.
        if (nova && zbroj_ && zbroj_->godina == int(s->FieldByName("Godina")->AsInteger()) &&
            zbroj_->broj == s->FieldByName("Broj")->AsInteger())
            zbroj_->zbroj.Dodaj(stavka);
        else
            zbroj_.reset();
    } catch (const std::exception&) {
        OtkljucajTablice(brave);
        PorukaDlg({"Obavijest"}, {"OK"}, PorukaGreske);
        return false;
    }
    // The item is already stored by now: a failure in the price list is reported, but the item
    // stays saved.
    if (cjenik) {
        try {
            PorukaGreske = kGreskaCjenika;
            UpisiCjenik();
        } catch (const std::exception&) {
            OtkljucajTablice(brave);
            // Emptied so that the locks, just released ahead of the message, are not released a
            // second time below.
            brave.clear();
            PorukaDlg({"Obavijest"}, {"OK"}, kGreskaCjenika);
        }
    }
    PostaviStanje(21);
    // The totals are read while the lock is still held in the normal case.
    PrikaziUkupno(GlavaUredjivanja(), nullptr);
    if (!brave.empty()) OtkljucajTablice(brave);
    try {
        Stavke()->Refresh();
    } catch (const std::exception&) {}
    PrikaziStavku();
    if (bbUnosStavke->CanFocus()) bbUnosStavke->SetFocus();
    return true;
}

void Tfm2400500KalkRob::bbSpremiStavkeClick(TObject*)
{
    SpremiStavku();
}

void Tfm2400500KalkRob::bbSljedeciStavkeClick(TObject* s)
{
    SpremiISljedecuRobe(
        this,
        stanje_,
        StavkaUredjivanja(),
        [this] { return SpremiStavku(); },
        [this, s] { bbUnosStavkeClick(s); },
        [this, s] { bbIzmjenaStavkeClick(s); });
}

void Tfm2400500KalkRob::bbOdustaniStavkeClick(TObject*)
{
    // State 21 abandons the item under entry, and the panel is then redrawn from the item that is
    // current.
    PostaviStanje(21);
    PrikaziStavku();
    bbUnosStavke->SetFocus();
}

void Tfm2400500KalkRob::bbBrisanjeStavkeClick(TObject*)
{
    if (!PotvrdiBrisanjeStavke() || StavkaUredjivanja()->IsEmpty()) return;
    ObrisiStavkuKalkulacije(StavkaUredjivanja(), pregled_.taLockRob);  // a failure is silent
    OsvjeziKalkulaciju();
}

void Tfm2400500KalkRob::bbRenumStavakaClick(TObject*)
{
    TTable* g = GlavaUredjivanja();
    // Goes through the checking set, so both other sets must be refreshed afterwards to show the
    // new numbers.
    RenumerirajStavkeKalkulacije(provjera_.taKalkSt,
                                 pregled_.taLockRob,
                                 int(g->FieldByName("Godina")->AsInteger()),
                                 g->FieldByName("Broj")->AsInteger());
    OsvjeziKalkulaciju();
}

void Tfm2400500KalkRob::bbTroskoviStavakaClick(TObject*)
{
    TTable* g = GlavaUredjivanja();
    auto* dijalog = new Tfm2400501KalkRobTros(this);
    dijalog->Pokreni(int(g->FieldByName("Godina")->AsInteger()), g->FieldByName("Broj")->AsInteger());
    dijalog->ShowModal();
    // The dialog is owned by this form and would otherwise live until the form closes. Its changes
    // to the items are picked up by the refresh below.
    delete dijalog;
    OsvjeziKalkulaciju();
}

void Tfm2400500KalkRob::bbIzlazStavkeClick(TObject*)
{
    // Taken before state 0, which abandons the edit of the head; it then serves to find the same
    // head in the browsing grid.
    const Variant zapis = GlavaUredjivanja()->FieldByName("Record")->Value();
    PostaviStanje(0);
    try {
        Glave()->Refresh();
        Glave()->Locate("Record", {zapis});
    } catch (const std::exception&) {}
    PageControl->SetActivePage(tsTabela);
}

}  // namespace kontaro
