// The wholesale invoice window: building it, its modes, the calculated fields
// of the list and the items, the totals, the search and the picker hand-back.
#include "kontaro/invoicing/_2500300RacuniVP.h"

#include "kontaro/common/PoljaDokumenta.h"
#include "kontaro/common/NavigatorPregleda.h"
#include "kontaro/common/RacunStavke.h"
#include "kontaro/common/Registar.h"
#include "kontaro/common/ZaliheRobe.h"
#include "kontaro/common/_0003100IzaberiDatum.h"
#include "kontaro/invoicing/OkvirDokumenta.h"
#include "kontaro/invoicing/RacunVP.h"
#include "platform/base/DateFormat.h"
#include "platform/base/Errors.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/vcl/Application.h"

#include <algorithm>

namespace kontaro {

namespace {

// Initialising this constant at program start makes the registration call that ties the class to
// its name. The constructor mentions the constant merely so that it counts as used.
const bool registrirana = RegistrirajKlasu<Tfm2500300RacuniVP>("Tfm2500300RacuniVP");

const char* const kNaslov = "Veleprodajni računi";

}  // namespace

// The one-argument form builds the invoice variant. The second argument of the other constructor
// turns the same class into the pro-forma window, and predracun_ then decides columns, fields,
// opened tables and captions.
Tfm2500300RacuniVP::Tfm2500300RacuniVP(TComponent* AOwner) : Tfm2500300RacuniVP(AOwner, false) {}

// The order matters: controls first, because the data handlers write to labels and edits; then the
// handlers, so that the first rows read are already calculated; then the tables; and last the
// mode, captions and switches, some of which read tables that must be open by then.
Tfm2500300RacuniVP::Tfm2500300RacuniVP(TComponent* AOwner, bool predracun) : TForm(AOwner), predracun_(predracun)
{
    (void)registrirana;
    NapraviProzor();
    // The browse and edit copies get their items tied to the current head and calculated. The
    // lookup copy is left untied here, so its items can be read for a document other than the one
    // on screen, as PrikaziZbrojeve does.
    for (TData* d : {&pregled_, &uredjivanje_})
        PoveziStavkeSGlavom(
            GlaveU(*d), StavkeU(*d), d->Izvor(IzvorGlava()), [this](TDataSet& s) { IzracunajStavku(s); });
    pregled_.taCjenici->SetIndexName("sifra_artikl");
    trazenje_.taCjenici->SetIndexName("sifra_artikl");
    // Head calculation is attached to the browse copy alone; the edit copy gets no handler for its
    // head's calculated fields here.
    GlaveU(pregled_)->OnCalcFields = [this](TDataSet& g) { IzracunajGlavu(g); };
    // A null field means the row as a whole changed, for example because the user moved to another
    // document. A change reported for a single field is skipped, so the items are not summed again
    // for it.
    pregled_.Izvor(IzvorGlava())->OnDataChange = [this](TDataSource&, TField* polje) {
        if (!polje) ZbrojeviPregleda();
    };
    // The checks hang on BeforePost, so they run for a post of the edit copy however it was
    // started, and an exception thrown in them stops that post. A new save path therefore needs no
    // check call of its own.
    GlaveU(uredjivanje_)->BeforePost = [this](TDataSet&) { ProvjeriGlavu(); };
    StavkeU(uredjivanje_)->BeforePost = [this](TDataSet&) { ProvjeriStavku(); };
    // One handler serves both item sources, since PostaviStanje moves the item panel between the
    // two copies. While an item is being entered or changed it does nothing, so moves in the
    // background do not redraw the price display under the user's hands.
    const auto cijenePregleda = [this](TDataSource&, TField*) {
        if (stanje_ != kUnosStavke && stanje_ != kIzmjenaStavke) PrikaziCijenePregleda();
    };
    pregled_.Izvor(IzvorStavaka())->OnDataChange = cijenePregleda;
    uredjivanje_.Izvor(IzvorStavaka())->OnDataChange = cijenePregleda;
    OtvoriTabliceProzora();

    cbVidljivaMarza->SetChecked(false);
    paNcMarza->SetVisible(false);
    // The unit panel is hidden when the switch is off. Nothing here shows it again, so a changed
    // switch takes effect when the window is next built.
    if (!CitajPrekidac("gk_jedinice", "").AsBoolean()) paJedinica->SetVisible(false);
    PostaviStanje(kPregled);
    PageControl->SetActivePage(pgTabela);
    cbTrazi->SetItemIndex(0);
    SetCaption(predracun_ ? "Predračuni" : kNaslov);
    // The list opens on the last document in the order of its current index, not on the first.
    Glave()->Last();
    // The method is read before MetodaZaliha is tested for the status text. The value 0 shows the
    // manual method, and every other value shows average prices.
    CitajMetoduZaliha();
    sb->Panels()[1].Text = MetodaZaliha == 0 ? "Aktivna ručna metoda" : "Aktivna metoda prosječnih cijena";
    // Both switches come from a table that OtvoriTabliceProzora opened, so these reads cannot move
    // above that call.
    autoPorev_ = CitajPrekidacParIzTablice("auto_porev_fakt", "", pregled_.taPrekidPar).AsBoolean();
    automatskaOtpremnica_ = CitajPrekidacParIzTablice("automatska_otpremnica", "", pregled_.taPrekidPar).AsBoolean();
    // The controls are found by component name because the two captions have no member to reach
    // them by. A name that finds nothing is skipped silently, so renaming one of these controls
    // would leave it visible whatever autoPorev_ says.
    for (const char* ime : {"deTip_ira",
                            "edTip_ira",
                            "btTip_ira",
                            "lbTip_ira",
                            "deTip_ira_unos",
                            "edTip_ira_unos",
                            "btTip_ira_unos",
                            "lbTip_ira_unos"})
        if (auto* c = dynamic_cast<TControl*>(FindComponent(ime))) c->SetVisible(autoPorev_);
    VelicinaNaMalomZaslonu(this, 3);
}

// The TData members are destroyed after this body but before the form base that owns the controls.
// Controls are therefore unhooked from their data sources here, or they would go on pointing at
// sources that no longer exist.
Tfm2500300RacuniVP::~Tfm2500300RacuniVP()
{
    OdvojiProzorDokumenta(this,
                          {paGlava, paStavke},
                          {deTekstPrijePre, deTekstIzaPre, deTekstPrije, deTekstIza},
                          {grdGlava, grdStavke, grdStavkeEkran},
                          {NavigatorGlava, NavigatorStavke, NavigatorStavkeEkran});
    // The radio group fits none of the lists passed above, so it is detached by itself, just as
    // PostaviStanje attaches it by itself.
    deTipirnv->SetDataSource(nullptr);
    // The item handlers call back into this window, and the items point at the source of their
    // head. Both ties are cut while everything still exists, so tearing down the data copies
    // cannot reach labels or a master that is already going away.
    for (TData* d : {&pregled_, &uredjivanje_}) {
        d->Izvor(IzvorStavaka())->OnDataChange = nullptr;
        StavkeU(*d)->SetMasterSource(nullptr);
    }
    pregled_.Izvor(IzvorGlava())->OnDataChange = nullptr;
}

// Tables are opened in three groups, one for each data path. The registers come before the yearly
// documents because calculating a document row looks up partners, units and articles.
void Tfm2500300RacuniVP::OtvoriTabliceProzora()
{
    OtvoriTablice({pregled_.taVri_sif,
                   trazenje_.taVri_sif,
                   pregled_.taKonta,
                   pregled_.taPartneri,
                   trazenje_.taPartneri,
                   pregled_.taPorPromet,
                   trazenje_.taPorPromet,
                   pregled_.taKorisnici,
                   trazenje_.taKorisnici,
                   pregled_.taPrekid},
                  PutSkupne);
    OtvoriTablice({pregled_.taJedinice,
                   trazenje_.taJedinice,
                   pregled_.taRoba,
                   trazenje_.taRoba,
                   pregled_.taCjenici,
                   trazenje_.taCjenici,
                   pregled_.taCjeniciPop,
                   trazenje_.taCjeniciPop,
                   pregled_.taPrekidPar},
                  PutSkupnePar);
    std::vector<TTable*> godina;
    if (predracun_) {
        // A pro-forma moves no stock: its transfer makes an invoice and its book row.
        godina = {pregled_.taZalrob,
                  trazenje_.taZalrob,
                  pregled_.taIrnv,
                  pregled_.taIrnvSt,
                  pregled_.taLockFakt,
                  pregled_.taIra,
                  pregled_.taLockPorev};
    } else {
        // The delivery note tables are opened in all three copies for invoices: IzracunajGlavu
        // reads the browse and edit copies, BrojPromijenjen the lookup and browse copies. They go
        // into the list ahead of the heads, which need them as soon as their rows are calculated.
        for (TData* d : {&pregled_, &uredjivanje_, &trazenje_}) {
            godina.push_back(d->taDnerob);
            godina.push_back(d->taStavrob);
        }
        godina.insert(godina.end(),
                      {pregled_.taZalrob,
                       trazenje_.taZalrob,
                       uredjivanje_.taTemrob,
                       trazenje_.taTemrob,
                       pregled_.taDneGk,
                       trazenje_.taDneGk,
                       pregled_.taDneKup,
                       pregled_.taLockRob,
                       pregled_.taLockFakt,
                       pregled_.taIra,
                       pregled_.taLockPorev});
    }
    // The heads last: opening them calculates their rows.
    for (TData* d : {&trazenje_, &uredjivanje_, &pregled_}) {
        // The browse copy closes the loop, since it is the one whose heads have the calculation
        // handler. By then the delivery notes of the edit copy, which that handler also reads,
        // have been listed before it.
        godina.push_back(GlaveU(*d));
        godina.push_back(StavkeU(*d));
    }
    OtvoriTablice(godina, PutGodine);
}

// --- building -------------------------------------------------------------------

TDBEdit* Tfm2500300RacuniVP::Polje(TWinControl* roditelj, const std::string& polje, const std::string& natpis, int x,
                                   int y, int sirina, int lijevoNatpisa)
{
    return DodajPoljeDokumenta(this, roditelj, polje, natpis, x, y, sirina, lijevoNatpisa);
}

// Builds a code field together with its picker button and name box. The first function opens the
// register for picking, and the second turns the typed code into the name, returning an empty text
// when there is nothing to show.
Tfm2500300RacuniVP::Sifra Tfm2500300RacuniVP::PoljeSifre(TWinControl* roditelj, const std::string& polje,
                                                         const std::string& natpis, int x, int y,
                                                         std::function<void(const std::string&)> izbornik,
                                                         std::function<std::string(const std::string&)> naziv,
                                                         int sirinaNaziva)
{
    return DodajPoljeSifreDokumenta(
        this, roditelj, polje, natpis, x, y, 60, 8, std::move(izbornik), std::move(naziv), sirinaNaziva);
}

TButton* Tfm2500300RacuniVP::GumbDatuma(TWinControl* roditelj, const std::string& ime, int x, int y, TDBEdit* polje)
{
    auto* b = MakeControl<TButton>(this, roditelj, ime, x, y, 21, 21);
    b->SetCaption("...");
    b->TabStop = false;
    // The target field is looked up at the click, from the name the edit is bound to, and always
    // in the head of the edit copy. The date thus goes to the document being edited, even though
    // the panel is bound to the browse copy in browse mode.
    b->OnClick = [this, polje](TObject*) { IzaberiDatum(Glava()->FieldByName(polje->DataField()), polje); };
    return b;
}

// Finds the name of a code in one register of the shared code table, whose key is the register
// name and then the number. An empty or unknown code gives an empty text. The search moves the
// cursor of the browse copy's table, so callers must not rely on its position afterwards.
std::string Tfm2500300RacuniVP::NazivSifre(const std::string& sifrarnik, const std::string& sifra) const
{
    if (sifra.empty()) return "";
    TTable* vri = pregled_.taVri_sif;
    if (!vri->FindKey({Variant(sifrarnik), Variant(CijeliBrojRacuna(sifra))})) return "";
    return vri->FieldByName("Naziv")->AsString();
}

void Tfm2500300RacuniVP::NapraviProzor()
{
    // Tall enough for the head and the first rows of the items where the screen allows.
    NapraviProzorDokumenta(this, 250030000, 600, 760, 2);
    sb->Panels()[1].Width = 220;

    NapraviVrhDokumenta(this,
                        "Unos novog dokumenta",
                        "Brisanje dokumenta sa stavkama",
                        {std::string("broj ") + Dokumenta(), std::string("datum ") + Dokumenta()},
                        [this](TPanel* paVrh) {
                            cbVidljivaMarza = MakeControl<TCheckBox>(this, paVrh, "cbVidljivaMarza", 520, 8, 250, 17);
                            cbVidljivaMarza->SetCaption("Vidljiva nabavna cijena i marža");
                        });
    NapraviStraniceDokumenta(this, 514);

    grdGlava = MakeControl<TDBGrid>(this, pgTabela, "grdGlava", 0, 0, 796, 220);
    grdGlava->SetDataSource(pregled_.Izvor(IzvorGlava()));
    // The delivery note column exists for invoices alone, because IzracunajGlavu fills
    // cfOtpremnica only there. The widths add up to 724 for pro-formas and 754 for invoices, which
    // leaves room for a scroll bar in the 796 wide grid.
    if (predracun_)
        StupciPregleda(grdGlava,
                       {{"Godina", "God", 34},
                        {"Broj", "Broj", 50},
                        {"Datum", "Datum", 70},
                        {"Dospjece", "Dospjeće", 70},
                        {"cfPartner", "Kupac", 300},
                        {"cfSkladiste", "Skladište", 200}});
    else
        StupciPregleda(grdGlava,
                       {{"Godina", "God", 34},
                        {"Broj", "Broj", 50},
                        {"Datum", "Datum", 70},
                        {"Dospjece", "Dospjeće", 70},
                        {"cfPartner", "Kupac", 220},
                        {"cfOtpremnica", "Otpremnica", 160},
                        {"cfSkladiste", "Skladište", 150}});
    // Index 1 is the number column in both layouts above. A column inserted before it would take
    // over the bold type.
    grdGlava->Columns()[1]->Font().Style = fsBold;
    NavigatorGlava->SetDataSource(pregled_.Izvor(IzvorGlava()));
    auto* lbUkupno = MakeControl<TLabel>(this, pgTabela, "lbUkupnoPre", 8, 228, 130, 13);
    lbUkupno->SetCaption(std::string("Ukupan iznos ") + Dokumenta());
    lbIznosGlavePre1 = MakeControl<TLabel>(this, pgTabela, "lbIznosGlavePre1", 150, 228, 100, 13);
    lbIznosGlavePre2 = MakeControl<TLabel>(this, pgTabela, "lbIznosGlavePre2", 260, 228, 100, 13);
    for (TLabel* l : {lbIznosGlavePre1, lbIznosGlavePre2}) l->Alignment = taRightJustify;
    NavigatorStavke = NavigatorPregleda(this, pgTabela, "NavigatorStavke", 420, 222);
    NavigatorStavke->SetDataSource(pregled_.Izvor(IzvorStavaka()));
    grdStavke = MakeControl<TDBGrid>(this, pgTabela, "grdStavke", 0, 248, 796, 160);
    grdStavke->SetDataSource(pregled_.Izvor(IzvorStavaka()));
    // The column list is kept in a variable because it is used twice: for the grid on the list
    // page now, and for the one on the screen page after NapraviStavke has run. Both grids
    // therefore show the same item columns.
    const std::initializer_list<StupacPregleda> stupciStavaka = {{"Redbr", "Rbr", 30},
                                                                 {"cfSifra", "Artikl", 260},
                                                                 {"cfJedmj", "Jed.mj.", 50},
                                                                 {"Kolicina", "Količina", 80},
                                                                 {"cfPc1", "Cijena bez poreza", 110},
                                                                 {"cfIznos", "Iznos s porezom", 110}};
    StupciPregleda(grdStavke, stupciStavaka);
    deTekstPrijePre = MakeControl<TDBMemo>(this, pgTabela, "deTekstPrijePre", 0, 412, 396, 72);
    deTekstIzaPre = MakeControl<TDBMemo>(this, pgTabela, "deTekstIzaPre", 400, 412, 396, 72);
    for (TDBMemo* m : {deTekstPrijePre, deTekstIzaPre}) {
        m->ReadOnly = true;
        m->SetDataSource(pregled_.Izvor(IzvorGlava()));
    }
    deTekstPrijePre->SetDataField("TekstPrije");
    deTekstIzaPre->SetDataField("TekstIza");

    sbEkran = MakeControl<TScrollBox>(this, pgEkran, "sbEkran", 0, 0, 796, 488);
    sbEkran->Align = alClient;
    NapraviGlavu();
    NapraviStavke();
    StupciPregleda(grdStavkeEkran, stupciStavaka);

    bbUnos->OnClick = [this](TObject* s) { bbUnosClick(s); };
    bbIzmjena->OnClick = [this](TObject* s) { bbIzmjenaClick(s); };
    bbBrisanje->OnClick = [this](TObject* s) { bbBrisanjeClick(s); };
    bbIspis->OnClick = [this](TObject*) { Pozovi2500500FakRepUpit(predracun_ ? 1 : 0); };
    bbIzlaz->OnClick = [this](TObject*) { Close(); };
    bbPrijenos->OnClick = [this](TObject* s) { bbPrijenosClick(s); };
    bbOdustani->OnClick = [this](TObject* s) { bbOdustaniClick(s); };
    bbSpremiGlavu->OnClick = [this](TObject* s) { bbSpremiGlavuClick(s); };
    edTrazi->OnChange = [this](TObject* s) { edTraziChange(s); };
    // A double click hands the number back only when another window opened this one as a picker.
    // In ordinary use it does nothing.
    grdGlava->OnDblClick = [this](TObject* s) {
        if (pozivatelj_) bbPrijenosClick(s);
    };
    cbVidljivaMarza->OnClick = [this](TObject*) { UkljuciMarzu(cbVidljivaMarza->Checked()); };
    // The text registers are opened from the memo buttons without a result coming back through the
    // call. What was chosen is collected here, when this window becomes active again, which is why
    // both memos and the edited head are passed along.
    OnActivate = [this](TObject*) {
        PreuzmiTekstIliIzbor(
            this, {deTekstPrije, deTekstIza}, pregled_.taVri_sif, "tekst_racunivp", Glava(), false, Glave(), Stavke());
    };
    // Closing is tied to the exit button: while it is disabled, the title bar and Close are
    // refused as well. The button is among the controls handed to PrimijeniStanje, so a change in
    // how modes enable it also changes when the window may close.
    OnCloseQuery = [this](TObject*, bool& moze) { moze = bbIzlaz->Enabled(); };
    // The form frees itself on closing, so it has to be created on the heap, and pointers to it
    // are dead afterwards.
    OnClose = [](TObject*, TCloseAction& akcija) { akcija = caFree; };
    // Collected last, since it copies the pointers of controls built above and in NapraviGlavu and
    // NapraviStavke. PostaviStanje passes it on at each change of mode, so a new button that
    // should follow the modes has to be added here.
    kontrole_ = {paGlava,
                 paStavke,
                 paTipkeGlava,
                 paTipkeStavke,
                 {bbUnos, bbIzmjena, bbBrisanje, bbIzlaz, bbPrijenos},
                 {grdStavkeEkran, NavigatorStavkeEkran},
                 {bbUnosStavke, bbIzmjenaStavke, bbBrisanjeStavke, bbRenumStavaka, bbRabat},
                 {bbSpremiStavke, bbSljedeciStavke, bbOdustaniStavke},
                 sb};
}

// Lays out the head from top to bottom with a running y, so a row added in the middle pushes the
// later ones down. The controls in the right-hand column at 480 have fixed heights and do not
// follow y.
void Tfm2500300RacuniVP::NapraviGlavu()
{
    paGlava = MakeControl<TPanel>(this, sbEkran, "paGlava", 0, 0, 760, 330);
    TWinControl* g = paGlava;
    lbGlava = MakeControl<TLabel>(this, g, "lbGlava", 8, 4, 500, 13);
    lbGlava->SetCaption(std::string("Glava ") + Dokumenta());
    const int x = 130;
    int y = 22;
    deGodina = Polje(g, "Godina", "Godina i broj", x, y, 40);
    deGodina->MaxLength = 4;
    deBroj = Polje(g, "Broj", "", x + 44, y, 70);
    y += 24;
    deDatum = Polje(g, "Datum", "Datum", x, y, 80);
    btDatum = GumbDatuma(g, "btDatum", x + 82, y, deDatum);
    y += 24;
    TTable* partneri = pregled_.taPartneri;
    Sifra p = PoljeSifre(
        g,
        "Partner",
        "Kupac",
        x,
        y,
        [](const std::string& nacin) { Pozovi1500100Partneri(nacin); },
        [partneri](const std::string& sifra) -> std::string {
            if (sifra.empty() || !partneri->FindKey({Variant(CijeliBrojRacuna(sifra))})) return "";
            return partneri->FieldByName("Naziv")->AsString();
        },
        260);
    dePartner = p.polje;
    btPartner = p.gumb;
    edPartner = p.naziv;
    y += 24;
    auto* lbRabat = MakeControl<TLabel>(this, g, "lbRabatStopaKupac", 8, y + 3, 110, 13);
    lbRabat->SetCaption("Rabat %");
    // A plain edit with no data field behind it: PartnerPromijenjen fills it from the partner's
    // record, and posting the head does not store it.
    edRabatStopaKupac = MakeControl<TEdit>(this, g, "edRabatStopaKupac", x, y, 80, 21);
    edRabatStopaKupac->OnKeyPress = [this](TObject*, TChar& k) { FiltarIznosa(edRabatStopaKupac, k, 6); };
    deTipirnv = MakeControl<TDBRadioGroup>(this, g, "deTipirnv", 480, 16, 200, 56);
    deTipirnv->SetCaption("Tip prihoda (računa)");
    // Captions and stored values are paired by position: "proizvodi" is saved as 1 and "trgovačka
    // roba" as 2. The two lists must keep the same order and length.
    deTipirnv->Items().Add("proizvodi");
    deTipirnv->Items().Add("trgovačka roba");
    deTipirnv->Values().Add("1");
    deTipirnv->Values().Add("2");
    deTipirnv->SetDataField("TipIrnv");
    deTipirnv->SetHint("Tip prihoda za kontiranje u kupcima");
    deTipirnv->ShowHint = true;
    y += 24;
    TTable* jedinice = pregled_.taJedinice;
    Sifra s = PoljeSifre(
        g,
        "Skladiste",
        "Skladište",
        x,
        y,
        [](const std::string& nacin) { Pozovi1500500Jedinice(nacin); },
        [jedinice](const std::string& sifra) -> std::string {
            // Only a unit whose Tip is 2 counts as a warehouse. Another existing unit leaves the
            // name empty, just like an unknown code, whereas the business unit field further down
            // accepts every type.
            if (sifra.empty() || !jedinice->FindKey({Variant(CijeliBrojRacuna(sifra))}) ||
                jedinice->FieldByName("Tip")->AsInteger() != 2)
                return "";
            return jedinice->FieldByName("Naziv")->AsString();
        });
    deSkladiste = s.polje;
    btSkladiste = s.gumb;
    edSkladiste = s.naziv;
    y += 24;
    TTable* cjenici = pregled_.taCjeniciPop;
    Sifra c = PoljeSifre(
        g,
        "Cjenik",
        "Cjenik",
        x,
        y,
        [](const std::string& nacin) { Pozovi2500100CjeniciPop(nacin); },
        [cjenici](const std::string& sifra) -> std::string {
            if (sifra.empty() || !cjenici->FindKey({Variant(CijeliBrojRacuna(sifra))})) return "";
            return cjenici->FieldByName("Naziv")->AsString();
        });
    deCjenik = c.polje;
    btCjenik = c.gumb;
    edCjenik = c.naziv;
    {
        const int xp = 480;
        Sifra t = PoljeSifre(
            g,
            "Tip_ira",
            "",
            xp,
            96,
            [](const std::string& nacin) { Pozovi0001700Vri_sif("tip_ira", nacin); },
            [this](const std::string& sifra) { return NazivSifre("tip_ira", sifra); },
            140);
        Sifra tu = PoljeSifre(
            g,
            "Tip_ira_unos",
            "",
            xp,
            140,
            [](const std::string& nacin) { Pozovi0001700Vri_sif("tip_ira_unos", nacin); },
            [this](const std::string& sifra) { return NazivSifre("tip_ira_unos", sifra); },
            140);
        deTip_ira = t.polje;
        btTip_ira = t.gumb;
        edTip_ira = t.naziv;
        deTip_ira_unos = tu.polje;
        btTip_ira_unos = tu.gumb;
        edTip_ira_unos = tu.naziv;
        // Both captions are made by hand because the code fields above were given an empty one and
        // these stand over the field instead of to its left.
        auto* l1 = MakeControl<TLabel>(this, g, "lbTip_ira", xp, 80, 200, 13);
        l1->SetCaption("Tip knjige I-RA");
        auto* l2 = MakeControl<TLabel>(this, g, "lbTip_ira_unos", xp, 124, 200, 13);
        l2->SetCaption("Tip unosa u I-RA");
    }
    y += 28;
    if (!predracun_) {
        auto* lbPred = MakeControl<TLabel>(this, g, "lbPredracun", 8, y + 3, 120, 13);
        lbPred->SetCaption("Predračun / avans");
        dePredGod = Polje(g, "PredGod", "", x, y, 40);
        dePredGod->MaxLength = 4;
        dePredBroj = Polje(g, "PredBroj", "", x + 44, y, 60);
        dePredDat = Polje(g, "PredDat", "", x + 110, y, 80);
        btPredDat = GumbDatuma(g, "btPredDat", x + 192, y, dePredDat);
        dePredIznos = Polje(g, "PredIznos", "", x + 220, y, 100);
        y += 24;
        auto* lbOtpr = MakeControl<TLabel>(this, g, "lbOtpremnica", 8, y + 3, 120, 13);
        lbOtpr->SetCaption("Postojeća otpremnica");
        edOtpremnica = MakeControl<TEdit>(this, g, "edOtpremnica", x, y, 300, 21);
        edOtpremnica->ReadOnly = true;
        edOtpremnica->TabStop = false;
        paDatumOtpr = MakeControl<TPanel>(this, g, "paDatumOtpr", 440, y - 2, 300, 25);
        auto* lbDatumOtpr = MakeControl<TLabel>(this, paDatumOtpr, "lbDatumOtpr", 4, 5, 110, 13);
        lbDatumOtpr->SetCaption("Datum otpremnice");
        edDatumOtpr = MakeControl<TEdit>(this, paDatumOtpr, "edDatumOtpr", 120, 2, 80, 21);
        btDatumOtpr = MakeControl<TButton>(this, paDatumOtpr, "btDatumOtpr", 202, 2, 21, 21);
        btDatumOtpr->SetCaption("...");
        btDatumOtpr->TabStop = false;
        btDatumOtpr->OnClick = [this](TObject*) { IzaberiDatum(edDatumOtpr); };
    } else {
        // The invoice-only controls are null in a pro-forma. Code that touches them has to test
        // first, as BrojPromijenjen, PostaviStanje and the digit filter below do.
        dePredGod = dePredBroj = dePredDat = dePredIznos = nullptr;
        btPredDat = btDatumOtpr = nullptr;
        edOtpremnica = edDatumOtpr = nullptr;
        paDatumOtpr = nullptr;
        // Takes back one row, which the next step adds again. The payment model thus lands at 170
        // in a pro-forma, where an invoice has its advance row, and at 218 in an invoice.
        y -= 24;
    }
    y += 24;
    deModelPlac = Polje(g, "ModelPlac", "Model plaćanja", x, y, 220);
    deModelPlac->SetHint("00 KKKK-BBBB-GGGG (OznakaModela ŠifraKupca-BrojRačuna-GodinaRačuna)");
    deModelPlac->ShowHint = true;
    // Proposes the payment reference on entering the empty field, and only while a head is being
    // entered or changed, because it writes to the bound field. Partner 15, number 7 and year 2024
    // give "00 15-7-20242" for an invoice and "00 15-7-20241" for a pro-forma. Once filled it is
    // not rebuilt, so a later change of partner or number leaves it as it was.
    deModelPlac->OnEnter = [this](TObject*) {
        if (!Trim(deModelPlac->Text()).empty() || (stanje_ != kUnosGlave && stanje_ != kIzmjenaGlave)) return;
        deModelPlac->Field()->SetAsString("00 " + dePartner->Text() + "-" + deBroj->Text() + "-" + deGodina->Text() +
                                          (predracun_ ? "1" : "2"));
    };
    y += 24;
    Sifra n = PoljeSifre(
        g,
        "NacinPlac",
        "Način plaćanja",
        x,
        y,
        [](const std::string& nacin) { Pozovi0001700Vri_sif("nacini_placanja", nacin); },
        [this](const std::string& sifra) { return NazivSifre("nacini_placanja", sifra); });
    deNacinPlac = n.polje;
    btNacinPlac = n.gumb;
    edNacinPlac = n.naziv;
    y += 24;
    deDospjece = Polje(g, "Dospjece", "Datum dospjeća", x, y, 80);
    btDospjece = GumbDatuma(g, "btDospjece", x + 82, y, deDospjece);
    y += 24;
    TTable* korisnici = pregled_.taKorisnici;
    const auto korisnik = [korisnici](const std::string& sifra) -> std::string {
        if (sifra.empty() || !korisnici->FindKey({Variant(CijeliBrojRacuna(sifra))})) return "";
        return korisnici->FieldByName("Naziv")->AsString();
    };
    Sifra f = PoljeSifre(
        g, "Fakturirao", "Fakturirao", x, y, [](const std::string& nacin) { Pozovi1500800Korisnici(nacin); }, korisnik);
    deFakturirao = f.polje;
    btFakturirao = f.gumb;
    edFakturirao = f.naziv;
    Sifra o = PoljeSifre(
        g,
        "Odobrio",
        "Odobrio",
        x + 380,
        y,
        [](const std::string& nacin) { Pozovi1500800Korisnici(nacin); },
        korisnik,
        160);
    // This field stands in the right half of a shared row, so its caption is moved beside it: from
    // 450 to 506, just before the field at 510.
    if (auto* l = dynamic_cast<TLabel*>(FindComponent("lbOdobrio"))) l->SetBounds(x + 320, y + 3, 56, 13);
    deOdobrio = o.polje;
    btOdobrio = o.gumb;
    edOdobrio = o.naziv;
    y += 24;
    // The unit has a panel of its own so that the constructor can hide caption, field, button and
    // name in one step. Positions inside it are relative to the panel, hence the 2 in place of y.
    // Its row stays reserved when hidden.
    paJedinica = MakeControl<TPanel>(this, g, "paJedinica", 0, y - 2, 480, 25);
    Sifra j = PoljeSifre(
        paJedinica,
        "Jedinica",
        "Poslovna jedinica",
        x,
        2,
        [](const std::string& nacin) { Pozovi1500500Jedinice(nacin); },
        [jedinice](const std::string& sifra) -> std::string {
            if (sifra.empty() || !jedinice->FindKey({Variant(CijeliBrojRacuna(sifra))})) return "";
            return jedinice->FieldByName("Naziv")->AsString();
        });
    deJedinica = j.polje;
    btJedinica = j.gumb;
    edJedinica = j.naziv;
    y += 26;
    // Builds a caption, memo and button for one text and returns the button through the reference.
    // An xx equal to x means the left column, with the caption at 8 and the memo at 130; otherwise
    // the caption stands at xx and the memo 120 further right, here 390 and 510.
    const auto tekst = [this, g, x](const char* ime, const char* natpis, int xx, int yy, TButton*& gumb) {
        auto* l = MakeControl<TLabel>(this, g, std::string("lb") + ime, xx == x ? 8 : xx, yy + 3, 120, 13);
        l->SetCaption(natpis);
        auto* m = MakeControl<TDBMemo>(this, g, std::string("de") + ime, xx == x ? x : xx + 120, yy, 230, 40);
        m->SetDataField(ime);
        gumb = MakeControl<TButton>(this, g, std::string("bt") + ime, (xx == x ? x : xx + 120) + 232, yy, 21, 21);
        gumb->SetCaption("...");
        gumb->TabStop = false;
        gumb->SetHint("Poziv šifrarnika tekstova");
        gumb->ShowHint = true;
        gumb->OnClick = [this, m](TObject*) {
            // The focus is put on this memo before the register opens, so that it is the active
            // control of this window when the user comes back and OnActivate collects the text.
            FokusNa(m);
            Pozovi0001700Vri_sif("tekst_racunivp", "");
        };
        return m;
    };
    deTekstPrije = tekst("TekstPrije", "Tekst prije stavaka", x, y, btTekstPrije);
    deTekstIza = tekst("TekstIza", "Tekst iza stavaka", 390, y, btTekstIza);
    y += 44;
    // The panel was created with a provisional height and now gets the real one: 384 for an
    // invoice, 336 for a pro-forma, which lacks two rows of 24. The button panel below starts at
    // the same y.
    paGlava->SetBounds(0, 0, 760, y);

    paTipkeGlava = MakeControl<TPanel>(this, sbEkran, "paTipkeGlava", 0, y, 760, 34);
    bbOdustani = MakeControl<TBitBtn>(this, paTipkeGlava, "bbOdustani", 8, 4, 90, 25);
    bbOdustani->SetCaption("&Odustani");
    bbSpremiGlavu = MakeControl<TBitBtn>(this, paTipkeGlava, "bbSpremiGlavu", 104, 4, 90, 25);
    bbSpremiGlavu->SetCaption("&Spremi");

    deBroj->OnChange = [this](TObject*) { BrojPromijenjen(); };
    // PoljeSifre may already have put a handler on this field, so it is kept and run first.
    // PartnerPromijenjen leads to BrojPromijenjen, which copies the text of edPartner into the
    // captions and would otherwise show the previous partner.
    dePartner->OnChange = [this, inner = dePartner->OnChange](TObject* s) {
        if (inner) inner(s);
        PartnerPromijenjen();
    };
    for (TDBEdit* e : {deGodina, deBroj, dePredGod, dePredBroj})
        if (e)
            e->OnKeyPress = [](TObject*, TChar& k) {
                // Characters below the space pass through, which keeps Backspace and Enter
                // working. Everything else that is not a digit is swallowed by setting the key to
                // 0.
                if (k >= U' ' && !JeZnamenka(k)) k = 0;
            };
}

// --- calculated fields and totals ---------------------------------------------------

void Tfm2500300RacuniVP::IzracunajGlavu(TDataSet& glava)
{
    try {
        glava.FieldByName("cfPartner")
            ->SetAsString(Copy(TekstPartnera(pregled_.taPartneri, glava.FieldByName("Partner"), !predracun_), 1, 60));
        TTable* jedinice = pregled_.taJedinice;
        // A head without a warehouse is caught before the search, and an unknown unit gives an
        // empty text too. Otherwise code and name are joined and cut to 60 characters, as is the
        // partner.
        const Variant skladiste = glava.FieldByName("Skladiste")->Value();
        glava.FieldByName("cfSkladiste")
            ->SetAsString(!skladiste.IsNull() && jedinice->FindKey({skladiste})
                              ? Copy(glava.FieldByName("Skladiste")->AsString() + " " +
                                         jedinice->FieldByName("Naziv")->AsString(),
                                     1,
                                     60)
                              : std::string());
        if (!predracun_)
            glava.FieldByName("cfOtpremnica")
                ->SetAsString(Copy(TekstOtpremnica(OtpremniceRacuna(pregled_.taDnerob,
                                                                    uredjivanje_.taDnerob,
                                                                    glava.FieldByName("Godina")->Value(),
                                                                    glava.FieldByName("Broj")->Value())),
                                   1,
                                   60));
    } catch (const std::exception&) {
        // a row that cannot be read stays as it is
    }
}

// The article is filled in first, then the net price and the amount with tax are worked out from
// quantity, cost, margin, rebate and tax rate. Both results are stored as formatted text with two
// decimals, so they are for display; totals are computed from the items themselves.
void Tfm2500300RacuniVP::IzracunajStavku(TDataSet& stavka)
{
    try {
        IzracunajArtiklStavke(stavka, pregled_.taRoba, pregled_.taVri_sif);
        const StavkaRacuna s{stavka.FieldByName("Kolicina")->AsFloat(),
                             stavka.FieldByName("Nc")->AsFloat(),
                             stavka.FieldByName("Marza")->AsFloat(),
                             stavka.FieldByName("Rabat")->AsFloat(),
                             stavka.FieldByName("PorezStopa")->AsFloat()};
        stavka.FieldByName("cfPc1")->SetAsString(FormatCurr(",0.00", ZaokruzenaNetoCijena(s)));
        stavka.FieldByName("cfIznos")->SetAsString(FormatFloat(",0.00", double(kontaro::IznosStavke(s))));
    } catch (const std::exception&) {
        // a row that cannot be read stays as it is
    }
}

// Sums a document through the lookup copy, so the item row selected in the grids stays where it
// is. An empty table or a head still being inserted shows the initial totals. After an error the
// captions are still rewritten, so the sums of the previous document do not remain on screen.
void Tfm2500300RacuniVP::PrikaziZbrojeve(TLabel* neto, TLabel* bruto, TTable* glave)
{
    ZbrojeviZaslona z;
    try {
        if (!glave->IsEmpty() && !(glave->State() == dsInsert && stanje_ == kUnosGlave))
            z = ZbrojiZaslon(StavkeRacuna(
                StavkeU(trazenje_), glave->FieldByName("Godina")->Value(), glave->FieldByName("Broj")->Value()));
    } catch (const std::exception&) {}
    neto->SetCaption(FormatCurr(",0.00", z.neto));
    bruto->SetCaption(FormatCurr(",0.00", z.bruto));
}

// The labels on the list page follow the list in every mode. Those on the screen page do so in
// browse mode only, because during editing they belong to the document being edited and
// ZbrojeviUredjivanja sets them.
void Tfm2500300RacuniVP::ZbrojeviPregleda()
{
    PrikaziZbrojeve(lbIznosGlavePre1, lbIznosGlavePre2, Glave());
    if (stanje_ == kPregled) PrikaziZbrojeve(lbIznosGlaveEkr1, lbIznosGlaveEkr2, Glave());
}

void Tfm2500300RacuniVP::ZbrojeviUredjivanja()
{
    // The items were posted through the edit copy but are summed through the lookup copy, which
    // has to be refreshed first to see them.
    StavkeU(trazenje_)->Refresh();
    PrikaziZbrojeve(lbIznosGlaveEkr1, lbIznosGlaveEkr2, Glava());
}

// Called at each change of the number, including half-typed ones. The text starts empty and is
// replaced only when the lookup succeeds, so a missing year or an unreadable number clears the
// delivery notes shown for the previous number. The two captions are updated in either case.
void Tfm2500300RacuniVP::BrojPromijenjen()
{
    std::string tekst;
    try {
        const std::string godina = Trim(deGodina->Text()), broj = Trim(deBroj->Text());
        if (edOtpremnica && !godina.empty() && !broj.empty())
            tekst = TekstOtpremnica(OtpremniceRacuna(trazenje_.taDnerob,
                                                     pregled_.taDnerob,
                                                     Variant(CijeliBrojRacuna(godina)),
                                                     Variant(CijeliBrojRacuna(broj))));
    } catch (const std::exception&) {}
    if (edOtpremnica) edOtpremnica->SetText(tekst);
    const std::string kupac = edPartner->Text();
    lbGlava->SetCaption(std::string("Glava ") + Dokumenta() + " " + deBroj->Text() + " - " + kupac);
    lbStavke->SetCaption(std::string("Stavke ") + Dokumenta() + " " + deBroj->Text() + " - " + kupac);
}

// Refreshes the captions, then takes the rebate from the partner's record, replacing whatever
// stood in the box. The format shows two to six decimals: 12.5 appears with two, 3.125 with three.
// With no partner found the box is emptied.
void Tfm2500300RacuniVP::PartnerPromijenjen()
{
    BrojPromijenjen();
    std::string rabat;
    try {
        const std::string sifra = Trim(dePartner->Text());
        if (!sifra.empty() && trazenje_.taPartneri->FindKey({Variant(CijeliBrojRacuna(sifra))}))
            rabat = FormatFloat(",0.00####", trazenje_.taPartneri->FieldByName("Rabat")->AsFloat());
    } catch (const std::exception&) {}
    edRabatStopaKupac->SetText(rabat);
}

// --- modes -------------------------------------------------------------------------

void Tfm2500300RacuniVP::PostaviStanje(int stanje)
{
    OdbaciZaStanje(stanje, Stavka(), Glava());
    stanje_ = stanje;
    const bool pregled = stanje == kPregled;
    const bool stavka = stanje == kUnosStavke || stanje == kIzmjenaStavke;
    // Browse mode binds the panels to the list copy, and the two head modes bind them to the edit
    // copy. Other modes keep the bindings they find, so item work has to be reached through a head
    // mode; coming straight from browse, the item fields would still be tied to the list.
    if (pregled || stanje == kUnosGlave || stanje == kIzmjenaGlave) {
        const TData& d = pregled ? pregled_ : uredjivanje_;
        PostaviIzvorPodataka(d.Izvor(IzvorGlava()), paGlava);
        deTipirnv->SetDataSource(d.Izvor(IzvorGlava()));
        for (TDBMemo* m : {deTekstPrije, deTekstIza}) m->SetDataSource(d.Izvor(IzvorGlava()));
        PostaviIzvorPodataka(d.Izvor(IzvorStavaka()), paStavke);
        grdStavkeEkran->SetDataSource(d.Izvor(IzvorStavaka()));
        NavigatorStavkeEkran->SetDataSource(d.Izvor(IzvorStavaka()));
        if (!pregled) Stavka()->Refresh();
    }
    if (pregled && paDatumOtpr) paDatumOtpr->SetVisible(false);
    PrimijeniStanje(kontrole_, stanje);
    // The stock text and live prices belong to one item being entered. On leaving that work the
    // text is cleared and the prices are redrawn here, because the data handler stayed silent
    // until now and no row change need follow.
    if (!stavka) lbStanjeZalihe->SetCaption("");
    if (!stavka) PrikaziCijenePregleda();
}

// --- entry, search, hand-back ------------------------------------------------------------

void Tfm2500300RacuniVP::Pokreni(const UlazForme& ulaz)
{
    // pozivatelj_ is handed over for the entry step. The double click and bbPrijenosClick act only
    // when it is set, which is how picker use differs from ordinary use.
    UlazDokumenta(*this, ulaz, pozivatelj_, bbPrijenos, edTrazi);
}

// Runs at every keystroke. The nearest match is sought in the lookup copy, and the list moves only
// once a row has been found, so an unfinished date leaves the selection alone.
void Tfm2500300RacuniVP::edTraziChange(TObject*)
{
    try {
        TTable* t = GlaveU(trazenje_);
        t->CancelRange();
        if (t->IsEmpty()) return;
        // Entry 1 of the search box means the date; any other choice is read as a number. Numbers
        // are sought within the current year, because they start again each year: typing 12 goes
        // to document 12 of TekucaGodina or its nearest neighbour.
        if (cbTrazi->ItemIndex() == 1)
            NadjiNajblizi(t, "datum", {Variant(StrToDate(edTrazi->Text()))});
        else
            NadjiNajblizi(
                t, "god_broj", {Variant(TekstUBroj(TekucaGodina)), Variant(CijeliBrojRacuna(edTrazi->Text()))});
        // The row is carried over by its key, year and number, since the two copies have separate
        // cursors. Moving the list also triggers its data handler, which updates the totals.
        Glave()->Locate("Godina;Broj", {t->FieldByName("Godina")->Value(), t->FieldByName("Broj")->Value()});
    } catch (const std::exception&) {
        // a text that is no number or date: the list stays where it was
    }
}

void Tfm2500300RacuniVP::bbPrijenosClick(TObject*)
{
    if (!pozivatelj_) return;
    // The result is set before control goes back, so the caller finds it ready. It holds the
    // number without the year, and null when the list is empty.
    IzabranaVrijednost = Glave()->IsEmpty() ? Variant::Null() : Glave()->FieldByName("Broj")->Value();
    VratiIzIzbornika(this, pozivatelj_);
}

// Brings the screen up to date after a change: the list, its items and the edited items are read
// again, while the edited head is not. A failed refresh skips the remaining ones, but the totals
// are recomputed all the same.
void Tfm2500300RacuniVP::OsvjeziDokument()
{
    try {
        Glave()->Refresh();
        Stavke()->Refresh();
        Stavka()->Refresh();
    } catch (const std::exception&) {}
    ZbrojeviPregleda();
    ZbrojeviUredjivanja();
}

}  // namespace kontaro
