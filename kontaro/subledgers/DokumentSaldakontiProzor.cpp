// The document entry window: building it, its states, entry, search, order,
// the look-up fields and the picker hand-back.
#include "kontaro/subledgers/DokumentSaldakonti.h"
#include "kontaro/common/PoljaDokumenta.h"
#include "kontaro/common/NavigatorPregleda.h"

#include <algorithm>

#include "kontaro/common/Registar.h"
#include "kontaro/common/StanjeGlave.h"
#include "kontaro/common/_0003100IzaberiDatum.h"
#include "platform/base/DateFormat.h"
#include "platform/base/Errors.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/vcl/Application.h"

#include <charconv>

namespace kontaro {

namespace {

// Picks the wording by document kind; a kind that is neither invoice nor notice gets the payment
// text.
std::string Natpis(int vrsta, const char* racun, const char* obavijest, const char* uplata)
{
    return vrsta == vdRacun ? racun : vrsta == vdObavijest ? obavijest : uplata;
}

}  // namespace

// The order of the steps counts. Controls exist before the handlers that use them, the handlers of
// the edit copy are set before the tables open, and the switches are read only once their table is
// open. The window starts in the browse state on the last document.
TfmDokumentSaldakonti::TfmDokumentSaldakonti(TComponent* AOwner, const StranaSaldakonti& strana, int vrsta)
    : TForm(AOwner),
      strana_(strana),
      vrsta_(vrsta)
{
    NapraviProzor();
    TTable* p = Pregled();
    TTable* u = Uredjivanje();
    // Lines are details of their copy's document by the posting number.
    for (TData* d : {&pregled_, &uredjivanje_}) {
        TTable* s = Stavke(*d);
        s->SetIndexName("knjizenje_redbr");
        // The line tables follow their own copy's head: moving in the grid changes the browse
        // lines, while the edit lines stay with the head being edited.
        s->SetMasterSource(IzvorDokumenata(*d));
        s->SetMasterFields("Knjizenje");
        s->OnCalcFields = [this](TDataSet& st) { IzracunajPoljaStavke(st); };
    }
    u->SetIndexName("dokument_godina_broj");
    // Storniran and NadjiDokument receive this copy as their storno cursor, so it is put on that
    // index here; the methods that call them with it rely on the index or set it again.
    Dokumenti(cetvrti_)->SetIndexName("brojstorknj");
    // In the lines state the first status panel belongs to the lines, and a change of the head's
    // state must not overwrite it.
    IzvorDokumenata(uredjivanje_)->OnStateChange = [this](TDataSource&) {
        if (stanje_ != rsStavke) PrikaziStanjeGlave();
    };
    // Attached to the table and not to the save button, so any Post of the edit copy passes the
    // head check. The lines get the same treatment below.
    u->BeforePost = [this](TDataSet&) { ProvjeriGlavu(); };
    IzvorStavaka(uredjivanje_)->OnStateChange = [this](TDataSource&) { PrikaziStanjeStavaka(); };
    StavkeUredjivanja()->BeforePost = [this](TDataSet&) { ProvjeriStavku(); };
    OtvoriTabliceProzora();
    izracun_ = std::make_unique<TIzracunDokumenta>(strana_, vrsta_);
    p->OnCalcFields = [this](TDataSet& d) { izracun_->Izracunaj(d); };
    // A null field means the current row changed, not a single value, and only then do the totals
    // need recalculating.
    IzvorDokumenata(pregled_)->OnDataChange = [this](TDataSource&, TField* polje) {
        if (!polje) PrikaziSaldoPregleda();
    };

    const bool jedinice = CitajPrekidac("gk_jedinice", "").AsBoolean();
    for (TControl* c : std::initializer_list<TControl*>{lbJedinica, deJedinica, btJedinica, edJedinica})
        c->SetVisible(jedinice);
    // Limits the edit copy to this window's kind. It works on the index set above, whose first
    // part is the kind.
    u->SetRange({Variant(vrsta_)}, {Variant(vrsta_)});
    // Payments do not have voucher lines here, whatever the switch says. The value also decides
    // whether the line panel may be shown for a document.
    temeljnice_ = vrsta_ != vdUplata &&
                  CitajPrekidacParIzTablice(strana_.prekidacTemeljnica, "", pregled_.taPrekidPar).AsBoolean();
    paDonji->SetVisible(temeljnice_);
    sb->Panels()[1].Text = temeljnice_ ? "Temeljnice: Uključene" : "Temeljnice: Isključene";
    // Binds the panels for the first time. stanje_ is 0 until this call, which is none of the
    // three working states.
    PostaviStanje(rsPregled);
    SetCaption(strana_.naslov + " - " +
               Natpis(vrsta_, strana_.racuni.c_str(), "knjižne obavijesti", strana_.uplate.c_str()));
    PageControl->SetActivePage(pageTabela);
    cbTrazi->SetItemIndex(0);
    rgRedoslijed->SetItemIndex(0);
    // Called directly to be sure that the browse copy gets its index and kind range before Last
    // positions it.
    rgRedoslijedClick(rgRedoslijed);
    p->Last();
    if (vrsta_ == vdRacun) {
        // Read only for invoices, so pdv_ stays false in the notice and payment windows and their
        // saves write no VAT-book row.
        pdv_ = CitajPrekidacParIzTablice(strana_.prekidacPdv, "", pregled_.taPrekidPar).AsBoolean();
        for (TWinControl* k : {static_cast<TWinControl*>(deTip),
                               static_cast<TWinControl*>(btTip),
                               static_cast<TWinControl*>(edTip),
                               static_cast<TWinControl*>(deTipUnosa),
                               static_cast<TWinControl*>(btTipUnosa),
                               static_cast<TWinControl*>(edTipUnosa),
                               static_cast<TWinControl*>(dePorez)})
            k->SetVisible(pdv_);
        // The labels have no members of their own, so they are found by name. NapraviGlavu gives
        // the first two these fixed names, because they are created under the side's field names.
        for (const char* ime : {"lbTip", "lbTipUnosa", "lbPorez"})
            if (auto* l = dynamic_cast<TControl*>(FindComponent(ime))) l->SetVisible(pdv_);
    }
    // With voucher lines the window opens tall enough to show their grid
    // below the head without scrolling, as far as the screen allows.
    if (temeljnice_) {
        // For instance, a panel at 270 that is 250 high needs 524; with 400 visible 124 is
        // lacking, so a window of 600 grows to 724. On a screen 700 high it would stop at 660.
        const int nedostaje = paDonji->Top() + paDonji->Height() + 4 - sbEkran->Height();
        if (nedostaje > 0) SetBounds(Left(), Top(), Width(), std::min(Height() + nedostaje, Screen->Height() - 40));
    }
    if (Screen->Width() < 810) {
        try {
            VelicinaForme(this, 3);
        } catch (const EAbort&) {
            // maximised: the creation ends here
        }
    }
}

TfmDokumentSaldakonti::~TfmDokumentSaldakonti()
{
    // The form is going away, so a value picked for it must not be kept waiting.
    ZaboraviIzborZa(this);
    // The copies go before the controls: nothing may answer their last events.
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* e = dynamic_cast<TCustomEdit*>(Components(i))) e->OnChange = nullptr;
    // The TData members are destroyed before the form base that owns the controls, so each panel,
    // grid and navigator is detached from its source here. Otherwise they would point at tables
    // already gone.
    PostaviIzvorPodataka(nullptr, paGlava);
    PostaviIzvorPodataka(nullptr, paStavke);
    for (TDBGrid* g : {grdGlava, grdStavkeEkran}) g->SetDataSource(nullptr);
    for (TDBNavigator* n : {DBNavigator1, DBNavigator2}) n->SetDataSource(nullptr);
    // The link between lines and heads is cut within both copies too, so closing the heads does
    // not make the lines follow a last time.
    for (TData* d : {&pregled_, &uredjivanje_}) Stavke(*d)->SetMasterSource(nullptr);
    IzvorDokumenata(pregled_)->OnDataChange = nullptr;
}

// --- tables ---------------------------------------------------------------------

TTable* TfmDokumentSaldakonti::Dokumenti(const TData& d) const
{
    // The names of tables and sources are composed from the side's description, which lets one
    // window serve customers and suppliers. The caller chooses the copy and with it the cursor
    // that gets moved.
    return d.Tablica("ta" + strana_.dokumenti);
}
TTable* TfmDokumentSaldakonti::Stavke(const TData& d) const
{
    return d.Tablica("ta" + strana_.stavke);
}
TTable* TfmDokumentSaldakonti::Zatvaranja(const TData& d) const
{
    return d.Tablica("ta" + strana_.zatvaranja);
}
TTable* TfmDokumentSaldakonti::Brava(const TData& d) const
{
    return d.Tablica("ta" + strana_.brava);
}
TTable* TfmDokumentSaldakonti::KnjigaPdv() const
{
    // Taken from the browse copy alone, and opened only in the invoice window. Callers must check
    // the kind first.
    return pregled_.Tablica("ta" + strana_.knjiga);
}
TDataSource* TfmDokumentSaldakonti::IzvorDokumenata(const TData& d) const
{
    return d.Izvor("ds" + strana_.dokumenti);
}
TDataSource* TfmDokumentSaldakonti::IzvorStavaka(const TData& d) const
{
    return d.Izvor("ds" + strana_.stavke);
}

void TfmDokumentSaldakonti::OtvoriTabliceProzora()
{
    // The look-up registers first: opening the documents already calculates their rows.
    OtvoriTablice({pregled_.taVri_sif, uredjivanje_.taVri_sif, rad_.taVri_sif, pregled_.taKonta, pregled_.taPartneri},
                  PutSkupne);
    // Shared registers, registers in the second shared folder and the tables of the year lie under
    // three different paths, hence the three calls.
    OtvoriTablice({pregled_.taJedinice, pregled_.taPrekidPar}, PutSkupnePar);
    std::vector<TTable*> godina;
    // Each copy opens its own documents and lines, so searching or numbering in one does not move
    // the row shown or edited in another.
    for (TData* d : {&pregled_, &uredjivanje_, &rad_, &cetvrti_}) {
        godina.push_back(Dokumenti(*d));
        godina.push_back(Stavke(*d));
    }
    godina.push_back(pregled_.taDneGk);
    // Matchings are opened in the browse and work copies only; the edit and fourth copies must not
    // be asked for theirs. Code that rewrites or deletes matchings uses the work copy.
    godina.push_back(Zatvaranja(pregled_));
    godina.push_back(Zatvaranja(rad_));
    godina.push_back(Brava(pregled_));
    // The VAT book and its lock are opened for invoices only. The save adds that lock, and
    // ImaRedUKnjiziPdv reads the book, under the same condition.
    if (vrsta_ == vdRacun) {
        godina.push_back(KnjigaPdv());
        godina.push_back(pregled_.taLockPorev);
    }
    OtvoriTablice(godina, PutGodine);
}

// --- building -------------------------------------------------------------------

TDBEdit* TfmDokumentSaldakonti::Polje(TWinControl* roditelj, const std::string& polje, const std::string& natpis, int x,
                                      int y, int sirina, int lijevoNatpisa)
{
    return DodajPoljeDokumenta(this, roditelj, polje, natpis, x, y, sirina, lijevoNatpisa);
}

TfmDokumentSaldakonti::Sifra TfmDokumentSaldakonti::PoljeSifre(TWinControl* roditelj, const std::string& polje,
                                                               const std::string& natpis, int x, int y,
                                                               std::function<void(const std::string&)> izbornik,
                                                               std::function<std::string(const std::string&)> naziv,
                                                               int sirinaNaziva)
{
    return DodajPoljeSifreDokumenta(
        this, roditelj, polje, natpis, x, y, 60, 8, std::move(izbornik), std::move(naziv), sirinaNaziva);
}

std::string TfmDokumentSaldakonti::NazivSifre(const std::string& sifrarnik, const std::string& sifra) const
{
    // An empty code is a normal state while typing and has an empty name. An unknown code also
    // gives an empty name, so the name field does not keep the one shown before.
    if (sifra.empty()) return "";
    TTable* vri = pregled_.taVri_sif;
    // The register's name and the code together form the key, since one table holds many
    // registers.
    if (!vri->FindKey({Variant(sifrarnik), Variant(CijeliBroj(sifra))})) return "";
    return vri->FieldByName("Naziv")->AsString();
}

// Builds the controls only; no table is open yet. The grid and navigator are bound to the browse
// copy here, while the head and line panels get their source from PostaviStanje. The button
// handlers come last, when the head and line panels have created their buttons.
void TfmDokumentSaldakonti::NapraviProzor()
{
    HelpContext = vrsta_ == vdRacun ? 210010000 : vrsta_ == vdObavijest ? 210020000 : 210030000;
    Font().Name = "Arial CE";
    Font().Size = 8;
    // The form sees the keys before the focused control does.
    KeyPreview = true;
    SetBounds(0, 0, 800, 600);

    sb = MakeControl<TStatusBar>(this, this, "sb", 0, 580, 800, 19);
    sb->Align = alBottom;
    // The first panel shows the state of the head or the lines, the second whether vouchers are
    // on.
    sb->Panels().resize(2);
    sb->Panels()[0].Width = 100;
    sb->Panels()[1].Width = 100;

    auto* paVrh = MakeControl<TPanel>(this, this, "paVrh", 0, 0, 800, 34);
    paVrh->Align = alTop;
    DBNavigator1 = NavigatorPregleda(this, paVrh, "DBNavigator1", 8, 5);
    lbTrazi = MakeControl<TLabel>(this, paVrh, "lbTrazi", 144, 10, 40, 13);
    lbTrazi->SetCaption("&Traži:");
    cbTrazi = MakeControl<TComboBox>(this, paVrh, "cbTrazi", 186, 6, 110, 21);
    cbTrazi->Style = csDropDownList;
    // The order is part of the search: edTraziChange passes on the item's index, not its text. A
    // new item in the middle would shift the meaning of those after it.
    for (const char* m : {"broj", "datum", "godina;broj", "knjiženje"}) cbTrazi->Items().Add(m);
    edTrazi = MakeControl<TEdit>(this, paVrh, "edTrazi", 300, 6, 160, 21);
    edTrazi->SetHint("Upisivanjem pojedinih znakova će se pretraživati podaci");
    edTrazi->ShowHint = true;
    lbTrazi->FocusControl = edTrazi;

    paTipke = MakeControl<TPanel>(this, this, "paTipke", 0, 34, 800, 62);
    paTipke->Align = alTop;
    const auto tipka = [this](const char* ime, const char* natpis, int x, int y, const std::string& savjet) {
        auto* t = MakeControl<TBitBtn>(this, paTipke, ime, x, y, 80, 25);
        t->SetCaption(natpis);
        t->SetHint(savjet);
        t->ShowHint = true;
        return t;
    };
    const bool racun = vrsta_ == vdRacun;
    bbUnos = tipka("bbUnos", "&Unos", 8, 4, "Unos novog dokumenta");
    bbIzlaz = tipka("bbIzlaz", "I&zlaz", 92, 4, "Prekid rada i izlaz iz prozora");
    bbKartice = tipka("bbKartice", "&Kartice", 176, 4, "Poziv prozora sa prikazom kartica");
    bbPrijenos = tipka("bbPrijenos",
                       "Prijenos",
                       260,
                       4,
                       "Prijenos podataka | Prijenos podatka iz tekućeg reda tabele u ekran za unos i izmjenu iz "
                       "kojeg je pozvan izbornik");
    bbIzmjena = tipka("bbIzmjena",
                      "&Izmjena",
                      8,
                      32,
                      vrsta_ == vdObavijest ? "Izmjena tekućeg dokumenta (trenutno pozicioniran)"
                                            : "Izmjena tekućeg dokumenta (trenutno pozicioniranog)");
    bbBrisanje = tipka(
        "bbBrisanje", "&Brisanje", 92, 32, racun ? "Tekuće pozicioniranog dokumenta" : "Brisanje tekućeg dokumenta");
    bbIspis = tipka("bbIspis", "Iz&vještaji", 176, 32, "Poziv prozora sa popisom izvještaja");
    bbStorniraj = tipka(
        "bbStorniraj", "Storniraj", 260, 32, racun ? "Stornirnje tekućeg dokumenta" : "Storniranje tekućeg dokumenta");
    // Hidden in ordinary use; Pokreni hands the button to UlazDokumenta for the picker use.
    bbPrijenos->SetVisible(false);
    cbPocetnoStanje = MakeControl<TCheckBox>(this, paTipke, "cbPocetnoStanje", 350, 8, 170, 17);
    cbPocetnoStanje->SetCaption("Unos kao početno stanje");
    rgRedoslijed = MakeControl<TRadioGroup>(this, paTipke, "rgRedoslijed", 560, 4, 180, 50);
    rgRedoslijed->SetCaption("Redoslijed po");
    rgRedoslijed->Columns = 2;
    // The position matters here as well: rgRedoslijedClick takes index 1 as the order by date and
    // any other as the order by number.
    rgRedoslijed->Items().Add("broju");
    rgRedoslijed->Items().Add("datumu");
    if (racun) {
        rgRedoslijed->SetHint("Promjena redoslijeda prikaza");
        rgRedoslijed->ShowHint = true;
        cbPocetnoStanje->SetHint("Da li unos dokumenta kao početno stanje");
        cbPocetnoStanje->ShowHint = true;
    }

    PageControl = MakeControl<TPageControl>(this, this, "PageControl", 0, 96, 800, 484);
    PageControl->Align = alClient;
    pageTabela = MakeControl<TTabSheet>(this, PageControl, "pageTabela", 0, 0, 796, 458);
    pageTabela->SetCaption("T&abelarni prikaz");
    pageTabela->SetPageControl(PageControl);
    pageEkran = MakeControl<TTabSheet>(this, PageControl, "pageEkran", 0, 0, 796, 458);
    pageEkran->SetCaption("&Ekranski prikaz");
    pageEkran->SetPageControl(PageControl);
    grdGlava = MakeControl<TDBGrid>(this, pageTabela, "grdGlava", 0, 0, 796, 458);
    grdGlava->Align = alClient;
    // Whole rows are selected and nothing can be typed into the grid, so changes have to go
    // through the edit copy and its checks.
    grdGlava->Options = (grdGlava->Options | dgRowSelect | dgAlwaysShowSelection) & ~unsigned(dgEditing);
    grdGlava->SetDataSource(IzvorDokumenata(pregled_));
    DBNavigator1->SetDataSource(IzvorDokumenata(pregled_));
    NapraviStupce();
    sbEkran = MakeControl<TScrollBox>(this, pageEkran, "sbEkran", 0, 0, 796, 458);
    sbEkran->Align = alClient;
    NapraviGlavu();
    NapraviStavke();

    bbUnos->OnClick = [this](TObject* s) { bbUnosClick(s); };
    bbIzmjena->OnClick = [this](TObject* s) { bbIzmjenaClick(s); };
    bbBrisanje->OnClick = [this](TObject* s) { bbBrisanjeClick(s); };
    bbIspis->OnClick = [this](TObject* s) { bbIspisClick(s); };
    bbKartice->OnClick = [this](TObject* s) { bbKarticeClick(s); };
    bbStorniraj->OnClick = [this](TObject* s) { bbStornirajClick(s); };
    bbPrijenos->OnClick = [this](TObject* s) { bbPrijenosClick(s); };
    bbIzlaz->OnClick = [this](TObject*) { Close(); };
    bbOdustani->OnClick = [this](TObject* s) { bbOdustaniClick(s); };
    bbSpremiGlavu->OnClick = [this](TObject* s) { bbSpremiGlavuClick(s); };
    edTrazi->OnChange = [this](TObject* s) { edTraziChange(s); };
    rgRedoslijed->OnClick = [this](TObject* s) { rgRedoslijedClick(s); };
    // Outside picker use there is no caller, and a double click does nothing.
    grdGlava->OnDblClick = [this](TObject* s) {
        if (pozivatelj_) bbPrijenosClick(s);
    };
    OnActivate = [this](TObject*) {
        // A picker opened from this window leaves its choice behind, and it is taken over when the
        // window becomes active again. The refresh after it shows what other windows or
        // workstations have changed meanwhile.
        PreuzmiIzabranuVrijednost(this);
        try {
            Pregled()->Refresh();
            StavkePregleda()->Refresh();
        } catch (const std::exception&) {
            // the grid keeps what it showed
        }
    };
    // The exit button's enabled state decides about every way of closing, the title bar included.
    // PostaviStanje enables it only in the browse state, so a head or its lines cannot be
    // abandoned by closing the window.
    OnCloseQuery = [this](TObject*, bool& moze) { moze = bbIzlaz->Enabled(); };
    // The form frees itself on closing, so a pointer to it must not be used afterwards.
    OnClose = [](TObject*, TCloseAction& akcija) { akcija = caFree; };
}

void TfmDokumentSaldakonti::NapraviStupce()
{
    const auto stupac = [this](const std::string& polje, const std::string& naslov, int sirina) {
        TColumn* c = grdGlava->Columns().Add();
        c->FieldName = polje;
        c->Title.SetCaption(naslov);
        // Width 0 leaves the column at its default width, as for the dates.
        if (sirina > 0) c->SetWidth(sirina);
        return c;
    };
    stupac("cfStorniran", "Storniran", 28)->Font().Color = clRed;
    stupac("cfBrojTemeljnice", "Temeljnica", 23);
    stupac("Knjizenje", "Knjiženje", 48);
    stupac("Godina", "Godina", 40);
    stupac("Broj", vrsta_ == vdUplata ? "Br uplate" : "Broj", 48)->SetAlignment(taRightJustify);
    stupac("Datum", "Datum", 0);
    if (vrsta_ == vdUplata)
        stupac("cfBrojIzvoda", "Izvod", 0);
    else
        stupac("DatumDosp", "Dospjeće", 0);
    stupac("cfPartneriNaziv", strana_.partner, 190);
    stupac("Iznos", "Iznos", 90);
    stupac("cfZatvoren",
           "Zatvoren sa",
           vrsta_ == vdRacun       ? 75
           : vrsta_ == vdObavijest ? 78
                                   : 79)
        ->SetAlignment(taRightJustify);
    if (vrsta_ == vdObavijest) stupac("cfStorniraniDokument", "Račun", 159);
    stupac("OpisKnj", Natpis(vrsta_, "Opis računa", "Opis", "Opis uplate"), 269);
    stupac("Zatvaranje", "Oznaka zatvaranja", 193);
    if (strana_.dobavljaci && vrsta_ == vdRacun) stupac("BrojOdDob", "Broj računa od dobavljača", 130);
}

void TfmDokumentSaldakonti::NapraviGlavu()
{
    paGlava = MakeControl<TPanel>(this, sbEkran, "paGlava", 0, 0, 780, 236);
    TWinControl* g = paGlava;
    const int x = 150;
    // y runs down the panel row by row, and each kind adds its own rows. The fields after the
    // branches and the panel's height follow from where it ends.
    int y = 8;
    // The posting number is shown but not typed: bbUnosClick proposes it, and a change keeps it.
    // Its OnChange below still serves to notice that another document is shown.
    deKnjizenje = Polje(g, "Knjizenje", "Knjiženje", x, y, 70);
    deKnjizenje->SetEnabled(false);
    deKnjizenje->Color = clBtnFace;
    deKnjizenje->TabStop = false;
    lbStorniran = MakeControl<TLabel>(this, g, "lbStorniran", x + 80, y + 3, 120, 13);
    lbStorniran->SetCaption("Storniran dokument");
    lbStorniran->Font().Color = clRed;
    lbStorniran->SetVisible(false);
    lbPs = MakeControl<TLabel>(this, g, "lbPs", x + 210, y + 3, 30, 13);
    lbPs->SetCaption("PS");
    lbPs->Color = clYellow;
    lbPs->Transparent = false;
    lbPs->SetVisible(false);
    y += 24;
    deGodina = Polje(g, "Godina", vrsta_ == vdUplata ? "God i redni broj uplate" : "Godina i broj", x, y, 40);
    deGodina->TabStop = false;
    deGodina->MaxLength = 4;
    deBroj = Polje(g, "Broj", "", x + 44, y, 70);
    y += 24;
    deDatum = Polje(g, "Datum", "Datum", x, y, 80);
    btDatum = MakeControl<TButton>(this, g, "btDatum", x + 82, y, 21, 21);
    btDatum->SetCaption("...");
    btDatum->TabStop = false;
    // The picked date goes straight into the edit copy's field. The button lies on the head panel,
    // which is enabled only in the head state, when that copy is being edited.
    btDatum->OnClick = [this](TObject*) { IzaberiDatum(Uredjivanje()->FieldByName("Datum"), deDatum); };
    if (strana_.dobavljaci && vrsta_ == vdRacun)
        deBrojOdDob = Polje(g, "BrojOdDob", "Broj računa od dobavljača", 420, y, 120, 280);
    y += 24;
    // Not called for payments, so deDatumDosp and btDatumDosp stay null there. UredjivacGlave may
    // then return null, which FokusNa tolerates.
    const auto datumDospijeca = [this, g, x](int yy) {
        deDatumDosp = Polje(g, "DatumDosp", "Datum dospjeća", x, yy, 80);
        btDatumDosp = MakeControl<TButton>(this, g, "btDatumDosp", x + 82, yy, 21, 21);
        btDatumDosp->SetCaption("...");
        btDatumDosp->TabStop = false;
        btDatumDosp->OnClick = [this](TObject*) { IzaberiDatum(Uredjivanje()->FieldByName("DatumDosp"), deDatumDosp); };
    };
    // With izbornik false the partner is shown but cannot be typed or picked. Notices use it so,
    // because their partner comes from the invoice through BrojRacunaPromijenjen.
    const auto partner = [this, g, x](int yy, bool izbornik) {
        TTable* partneri = pregled_.taPartneri;
        Sifra s = PoljeSifre(
            g,
            "Partner",
            strana_.partner,
            x,
            yy,
            [](const std::string& nacin) { Pozovi1500100Partneri(nacin); },
            [partneri](const std::string& sifra) -> std::string {
                // An empty code is tested before the conversion to a number. An unknown partner
                // gives an empty name, not an error.
                if (sifra.empty() || !partneri->FindKey({Variant(CijeliBroj(sifra))})) return "";
                return partneri->FieldByName("Naziv")->AsString();
            });
        dePartner = s.polje;
        edpartner = s.naziv;
        edpartner->SetName("edpartner");
        btPartner = s.gumb;
        if (!izbornik) {
            // The key handler that came with the look-up field is removed too, since making the
            // edit read-only would not by itself stop that handler.
            dePartner->OnKeyPress = nullptr;
            dePartner->ReadOnly = true;
            dePartner->Color = clBtnFace;
            dePartner->TabStop = false;
            btPartner->SetVisible(false);
        }
    };
    if (vrsta_ == vdObavijest) {
        auto* okvir = MakeControl<TBevel>(this, g, "Bevel1", 4, y - 2, 560, 52);
        (void)okvir;
        deGodinaRacuna = Polje(g, "GodinaRacuna", "Godina i broj računa", x, y, 40);
        deGodinaRacuna->TabStop = false;
        deGodinaRacuna->MaxLength = 4;
        deBrojRacuna = Polje(g, "BrojRacuna", "", x + 44, y, 70);
        btBrojRacuna = MakeControl<TButton>(this, g, "btBrojRacuna", x + 116, y, 21, 21);
        btBrojRacuna->SetCaption("...");
        btBrojRacuna->TabStop = false;
        btBrojRacuna->OnClick = [this](TObject*) {
            FokusNa(deBrojRacuna);
            strana_.dobavljaci ? Pozovi2200100RacunDob("") : Pozovi2100100RacunKup("");
        };
        // Year and number identify the invoice only together, so a change in either one repeats
        // the search.
        deBrojRacuna->OnChange = [this](TObject*) { BrojRacunaPromijenjen(); };
        deGodinaRacuna->OnChange = [this](TObject*) { BrojRacunaPromijenjen(); };
        y += 24;
        auto* l = MakeControl<TLabel>(this, g, "lbIznosRacuna", 8, y + 3, 120, 13);
        l->SetCaption("Iznos");
        // Amount and date of the invoice are plain edits without a data field: they are only
        // displayed and are not stored with the notice.
        edIznosRacuna = MakeControl<TEdit>(this, g, "edIznosRacuna", x, y, 100, 21);
        edIznosRacuna->ReadOnly = true;
        edIznosRacuna->TabStop = false;
        auto* ld = MakeControl<TLabel>(this, g, "lbDatumRacuna", x + 110, y + 3, 40, 13);
        ld->SetCaption("Datum");
        edDatumRacuna = MakeControl<TEdit>(this, g, "edDatumRacuna", x + 150, y, 80, 21);
        edDatumRacuna->ReadOnly = true;
        edDatumRacuna->TabStop = false;
        y += 28;
        partner(y, false);
        y += 24;
        datumDospijeca(y);
        y += 24;
    } else if (vrsta_ == vdUplata) {
        Sifra s = PoljeSifre(
            g,
            "NacinPlacanja",
            "Način plaćanja",
            x,
            y,
            [](const std::string& nacin) { Pozovi0001700Vri_sif("nacini_placanja", nacin); },
            [this](const std::string& sifra) { return NazivSifre("nacini_placanja", sifra); });
        deNacinPlacanja = s.polje;
        btNacinPlacanja = s.gumb;
        edNacinPlacanja = s.naziv;
        y += 24;
        deBrojIzvoda = Polje(g, "BrojIzvoda", "Broj izvoda (dokumenta)", x, y, 80);
        y += 24;
        partner(y, true);
        y += 24;
    } else {
        partner(y, true);
        y += 24;
        datumDospijeca(y);
        y += 24;
    }
    deZatvaranje = Polje(g, "Zatvaranje", "Oznaka za zatvaranje", x, y, 200);
    y += 24;
    deOpisknj = Polje(g, "OpisKnj", Natpis(vrsta_, "Opis računa", "Opis knjižne obavijesti", "Opis uplate"), x, y, 400);
    deOpisknj->SetName("deOpisknj");
    y += 24;
    deIznos = Polje(g, "Iznos", "Iznos", x, y, 100);
    deIznos->OnKeyPress = [this](TObject*, TChar& k) { FiltarIznosa(deIznos, k, 2); };
    // The notice's head has the invoice's rows more: the panel grows to its last row.
    const int visinaGlave = std::max(236, y + 21 + 8);
    // The amount row starts at 176 for an invoice, 200 for a payment and 228 for a notice. Adding
    // 21 and 8 gives 205, 229 and 257, so the first two keep the minimum of 236 and the notice's
    // panel grows to 257. The button panel is placed at the same height.
    paGlava->SetBounds(0, 0, 780, visinaGlave);
    // Not for the user: bound to the voucher number, it reports through OnChange each time another
    // document or a new number appears, which switches the line panel and the "PS" mark.
    deBrojTemeljniceGlave = MakeControl<TDBEdit>(
        this, g, strana_.dobavljaci ? "deBrojTemeljniceDnedob" : "deBrojTemeljniceDnekup", x + 300, y, 40, 21);
    deBrojTemeljniceGlave->SetDataField("BrojTemeljnice");
    deBrojTemeljniceGlave->SetVisible(false);
    deBrojTemeljniceGlave->TabStop = false;
    deBrojTemeljniceGlave->OnChange = [this](TObject*) { BrojTemeljniceGlavePromijenjen(); };
    deKnjizenje->OnChange = [this](TObject*) {
        bool storniran = false;
        try {
            // An empty or unreadable posting number counts as not cancelled, so the red label
            // disappears when there is no document to show.
            storniran =
                !Trim(deKnjizenje->Text()).empty() && Storniran(Dokumenti(cetvrti_), CijeliBroj(deKnjizenje->Text()));
        } catch (const std::exception&) {}
        lbStorniran->SetVisible(storniran);
    };
    if (vrsta_ == vdRacun) {
        // The VAT fields form a second column at 560 and start again from the top. Their last row
        // is at 128, well inside the panel's height, so y may be reused here after that height was
        // fixed.
        y = 8;
        const int xp = 560;
        const std::string& tip = strana_.tipPdv;
        const std::string& tipUnosa = strana_.tipUnosaPdv;
        Sifra t = PoljeSifre(
            g,
            tip,
            "Tip knjige " + strana_.oznakaKnjigeCrtica,
            xp,
            y + 24,
            [tip](const std::string& nacin) { Pozovi0001700Vri_sif(StranaSaldakonti::Sifrarnik(tip), nacin); },
            [this, tip](const std::string& sifra) { return NazivSifre(StranaSaldakonti::Sifrarnik(tip), sifra); },
            120);
        Sifra tu = PoljeSifre(
            g,
            tipUnosa,
            "Tip unosa u knjigu " + strana_.oznakaKnjigeCrtica,
            xp,
            y + 72,
            [tipUnosa](const std::string& nacin) {
                Pozovi0001700Vri_sif(StranaSaldakonti::Sifrarnik(tipUnosa), nacin);
            },
            [this, tipUnosa](const std::string& sifra) {
                return NazivSifre(StranaSaldakonti::Sifrarnik(tipUnosa), sifra);
            },
            120);
        deTip = t.polje;
        btTip = t.gumb;
        edTip = t.naziv;
        deTipUnosa = tu.polje;
        btTipUnosa = tu.gumb;
        edTipUnosa = tu.naziv;
        // the labels stand above their fields here
        for (auto [polje, yy] : {std::pair{tip, y + 8}, std::pair{tipUnosa, y + 56}}) {
            // The labels are found under the names made from the field names, then renamed to
            // names common to both sides, by which the constructor looks them up to show or hide
            // them.
            auto* l = dynamic_cast<TLabel*>(FindComponent("lb" + polje));
            l->SetBounds(xp, yy, 200, 13);
            l->SetName(polje == tip ? "lbTip" : "lbTipUnosa");
        }
        // The label's left edge is given explicitly, since the default of 8 would put it in the
        // first column; the next line lifts it above the field.
        dePorez = Polje(g, "Porez", "Porez", xp, y + 120, 100, xp);
        if (auto* l = dynamic_cast<TLabel*>(FindComponent("lbPorez"))) l->SetBounds(xp, y + 104, 100, 13);
        dePorez->OnKeyPress = [this](TObject*, TChar& k) { FiltarIznosa(dePorez, k, 2); };
    }

    paTipkeGlava = MakeControl<TPanel>(this, sbEkran, "paTipkeGlava", 0, visinaGlave, 780, 34);
    bbOdustani = MakeControl<TBitBtn>(this, paTipkeGlava, "bbOdustani", 8, 4, 90, 25);
    bbOdustani->SetCaption("&Odustani");
    bbOdustani->SetHint(vrsta_ == vdRacun ? "Odustanak od unosa/izmjene dokumenta"
                                          : "Odustanak od unosa/izmjene glave knjiženja");
    bbSpremiGlavu = MakeControl<TBitBtn>(this, paTipkeGlava, "bbSpremiGlavu", 104, 4, 90, 25);
    bbSpremiGlavu->SetCaption("&Spremi");
    bbSpremiGlavu->SetHint(vrsta_ == vdRacun ? "Spremi tekući dokument" : "Spremi glavu knjiženja");
    bbOdustani->ShowHint = bbSpremiGlavu->ShowHint = true;
}

void TfmDokumentSaldakonti::FokusNa(TWinControl* kontrola)
{
    // Null and controls that cannot take the focus are ignored, so callers may pass a field that
    // this kind does not have.
    if (kontrola && kontrola->CanFocus()) kontrola->SetFocus();
}

// --- states ---------------------------------------------------------------------

void TfmDokumentSaldakonti::PostaviStanje(int stanje)
{
    // Set first, because rebinding the sources below can fire handlers that look at stanje_.
    stanje_ = stanje;
    // Entering the lines keeps the binding to the edit copy made by the head state. The other two
    // states bind head, lines, grid and navigator together, so all of them show the same copy.
    if (stanje != rsStavke) {
        const TData& d = stanje == rsPregled ? pregled_ : uredjivanje_;
        PostaviIzvorPodataka(IzvorDokumenata(d), paGlava);
        PostaviIzvorPodataka(IzvorStavaka(d), paStavke);
        grdStavkeEkran->SetDataSource(IzvorStavaka(d));
        DBNavigator2->SetDataSource(IzvorStavaka(d));
        // The edit copy's lines may have been changed through another copy, so they are read again
        // before the head is worked on.
        if (stanje == rsGlava) StavkeUredjivanja()->Refresh();
    }
    // Only one of the two panels accepts input at a time, and neither does while browsing.
    paGlava->SetEnabled(stanje == rsGlava);
    paTipkeGlava->SetVisible(stanje == rsGlava);
    paStavke->SetEnabled(stanje == rsStavke);
    paTipkeStavke->SetVisible(stanje == rsStavke);
    // The lines state leaves these buttons as the head state set them, disabled. With the exit
    // button among them, the window stays closed to leaving until the browse state returns.
    if (stanje != rsStavke)
        for (TControl* c : std::initializer_list<TControl*>{bbUnos, bbIzmjena, bbBrisanje, bbStorniraj, bbIzlaz})
            c->SetEnabled(stanje == rsPregled);
    bbPrijenos->SetEnabled(stanje == rsPregled);
    // The panel belongs to the head again once the lines are left (their
    // head's edit state was dropped while the lines still held the panel).
    if (stanje == rsStavke)
        PrikaziStanjeStavaka();
    else
        PrikaziStanjeGlave();
}

void TfmDokumentSaldakonti::PrikaziStanjeGlave()
{
    // A state without a name gives null, and the panel then keeps its previous text.
    if (const char* naziv = NazivStanjaGlave(Uredjivanje()->State())) sb->Panels()[0].Text = naziv;
    sb->Invalidate();
}

void TfmDokumentSaldakonti::BrojTemeljniceGlavePromijenjen()
{
    int broj = 0;
    try {
        broj = CijeliBroj(deBrojTemeljniceGlave->Text());
    } catch (const std::exception&) {
        // Text that is no number leaves the panel and the label as they are.
        return;
    }
    // Number 15 shows the lines if vouchers are on and hides them if they are off. Number 0 hides
    // them in both cases and shows "PS". The save later reads this visibility to decide whether to
    // go on to the lines.
    paDonji->SetVisible(broj != 0 && temeljnice_);
    lbPs->SetVisible(broj == 0);
}

void TfmDokumentSaldakonti::BrojRacunaPromijenjen()
{
    TTable* rad = Dokumenti(rad_);
    bool nadjen = false;
    try {
        // Earlier searches may have left a range on the work cursor, which would hide the invoice
        // looked for.
        rad->CancelRange();
        rad->SetIndexName("dokument_godina_broj");
        TTable* storno = Dokumenti(cetvrti_);
        storno->SetIndexName("brojstorknj");
        nadjen = NadjiDokument(rad,
                               storno,
                               vdRacun,
                               Variant(CijeliBroj(deGodinaRacuna->Text())),
                               Variant(CijeliBroj(deBrojRacuna->Text())));
    } catch (const std::exception&) {
        // A half-typed year or number is treated like an invoice that does not exist, without a
        // message.
        nadjen = false;
    }
    edIznosRacuna->SetText(nadjen ? FormatIznosa(IznosPolja(rad->FieldByName("Iznos"))) : "");
    edDatumRacuna->SetText(nadjen ? DateToStr(rad->FieldByName("Datum")->AsDateTime()) : "");
    // When no invoice is found the partner becomes null as well, so the notice does not keep the
    // partner of the number typed before.
    const Variant partner = nadjen ? rad->FieldByName("Partner")->Value() : Variant::Null();
    TTable* u = Uredjivanje();
    // These fields also change while the user merely browses notices. The partner may be written
    // only while a head is being entered or changed, as the edit copy accepts no value otherwise.
    if (stanje_ == rsGlava && (u->State() == dsInsert || u->State() == dsEdit))
        u->FieldByName("Partner")->SetValue(partner);
}

// --- entry, search, order, hand-back ------------------------------------------------

void TfmDokumentSaldakonti::Pokreni(const UlazForme& ulaz)
{
    // The common entry receives the caller, the hand-back button and the search field. While
    // pozivatelj_ is null, the hand-back and the double click do nothing.
    UlazDokumenta(*this, ulaz, pozivatelj_, bbPrijenos, edTrazi);
}

void TfmDokumentSaldakonti::edTraziChange(TObject*)
{
    try {
        TTable* rad = Dokumenti(rad_);
        // The search runs on the work copy, and the grid moves only after a hit, by the unique
        // posting number. An unfinished text therefore does not make the grid jump.
        if (NadjiTrazeno(rad, vrsta_, cbTrazi->ItemIndex(), edTrazi->Text()))
            Pregled()->Locate("Knjizenje", {rad->FieldByName("Knjizenje")->Value()});
    } catch (const std::exception&) {
        // a text that is no number or date: the grid stays where it was
    }
}

void TfmDokumentSaldakonti::rgRedoslijedClick(TObject*)
{
    TTable* p = Pregled();
    // The index is set before the range, because the range applies to the fields of the active
    // index. Both indexes begin with the kind, so the same range of one value keeps the other
    // kinds out in either order.
    p->SetIndexName(rgRedoslijed->ItemIndex() == 1 ? "dokument_datum_g_b" : "dokument_godina_broj");
    p->CancelRange();
    p->SetRange({Variant(vrsta_)}, {Variant(vrsta_)});
}

void TfmDokumentSaldakonti::bbPrijenosClick(TObject*)
{
    if (!pozivatelj_) return;
    TTable* p = Pregled();
    // An empty grid hands back null, so the caller can tell that nothing was chosen.
    IzabranaVrijednost = p->IsEmpty() ? Variant::Null() : p->FieldByName("Broj")->Value();
    VratiIzIzbornika(this, pozivatelj_);
}

void TfmDokumentSaldakonti::bbIspisClick(TObject*)
{
    strana_.dobavljaci ? Pozovi2200800DobavRepUpit(1) : Pozovi2100800KupciRepUpit(1);
}

void TfmDokumentSaldakonti::bbKarticeClick(TObject*)
{
    strana_.dobavljaci ? Pozovi2200500KarticeDob() : Pozovi2100500KarticeKup();
}

}  // namespace kontaro
