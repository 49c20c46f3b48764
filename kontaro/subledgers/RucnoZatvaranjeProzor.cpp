// The manual-matching window: its two pages, the lists with their
// calculated columns, the turnover filter, the searches, the order of all
// matchings and the window's life.
#include "kontaro/subledgers/RucnoZatvaranje.h"
#include "kontaro/common/NavigatorPregleda.h"

#include "kontaro/common/_0005500Cekaj.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "platform/base/Errors.h"
#include "platform/base/Text.h"
#include "platform/vcl/Application.h"

namespace kontaro {

namespace {

// The bounds are only a start; alClient stretches the grid over what the other aligned controls of
// its parent leave free.
TDBGrid* Popis(TComponent* vlasnik, TWinControl* roditelj, const char* ime)
{
    auto* g = MakeControl<TDBGrid>(vlasnik, roditelj, ime, 0, 0, 100, 100);
    g->Align = alClient;
    g->ReadOnly = true;
    // Whole rows are selected and stay marked without the focus. Editing is masked out, as the
    // lists only show data and writing goes through the buttons.
    g->Options = (g->Options | dgRowSelect | dgAlwaysShowSelection) & ~unsigned(dgEditing);
    return g;
}

// An empty title or a zero width leaves that property of the new column as the grid set it. The
// column is returned so that a caller can go on with it, as NapraviStupce does for the alignment.
TColumn* Stupac(TDBGrid* g, const std::string& polje, const std::string& naslov = "", int sirina = 0)
{
    TColumn* c = g->Columns().Add();
    c->FieldName = polje;
    if (!naslov.empty()) c->Title.SetCaption(naslov);
    if (sirina > 0) c->SetWidth(sirina);
    return c;
}

// The storno column in red, the matched amount in bold.
void Istakni(TDBGrid* g, const char* crveno, const char* podebljano)
{
    // The handler keeps the two name pointers and not copies, so they must live as long as the
    // grid; the callers pass string literals. A null name turns that highlight off.
    g->OnDrawColumnCell = [g, crveno, podebljano](TObject*, const TRect& r, int stupac, TColumn* c, TGridDrawState s) {
        TCanvas* platno = g->Canvas();
        if (!platno || !c) return;
        if (crveno && SameText(c->FieldName, crveno)) platno->Font.Color = clRed;
        if (podebljano && SameText(c->FieldName, podebljano)) platno->Font.Style |= fsBold;
        // The font has to be changed before this call, which paints the cell with the canvas as it
        // stands.
        g->DefaultDrawColumnCell(r, stupac, c, s);
    };
}

TLabel* Natpis(TComponent* vlasnik, TWinControl* roditelj, const std::string& ime, const std::string& tekst, int x,
               int y, int sirina = 0)
{
    // Without a width the label gets 8 pixels for each byte of the text, so ten bytes give 80.
    auto* l = MakeControl<TLabel>(vlasnik, roditelj, ime, x, y, sirina ? sirina : 8 * int(tekst.size()), 13);
    l->SetCaption(tekst);
    return l;
}

}  // namespace

// The order matters: controls first, then their data sources and the events, then indexes, then
// the opening of the tables, and last the starting choices, which work on open tables.
TfmRucnoZatvaranje::TfmRucnoZatvaranje(TComponent* AOwner, const StranaSaldakonti& strana)
    : TForm(AOwner),
      strana_(strana)
{
    // Creates every control that the bindings below dereference.
    NapraviProzor();
    // Lists bound to their copies; the calculated columns on cursors of their own.
    grdPar->SetDataSource(PodaciPar.dsPartneri);
    DBNavigator1->SetDataSource(PodaciPar.dsPartneri);
    grdRn->SetDataSource(IzvorDokumenata(PodaciRn));
    DBNavigator3->SetDataSource(IzvorDokumenata(PodaciRn));
    grdPl->SetDataSource(IzvorDokumenata(PodaciPl));
    DBNavigator2->SetDataSource(IzvorDokumenata(PodaciPl));
    grdZat->SetDataSource(PodaciZat.Izvor("ds" + strana_.zatvaranja));
    DBNavigator4->SetDataSource(PodaciZat.Izvor("ds" + strana_.zatvaranja));
    NapraviStupce();
    PodaciPar.dsPartneri->OnDataChange = [this](TDataSource&, TField* polje) {
        // A null field means that the row or the whole list changed; a change of a single field's
        // value is passed over.
        if (!polje) PartneriDataChange();
    };
    IzvorDokumenata(PodaciRn)->OnDataChange = [this](TDataSource&, TField* polje) {
        if (!polje) RacuniDataChange();
    };
    IzvorDokumenata(PodaciPl)->OnDataChange = [this](TDataSource&, TField* polje) {
        if (!polje) UplateDataChange();
    };
    izracunRn_ = std::make_unique<TIzracunDokumenta>(strana_, vdRacun, true);
    izracunPl_ = std::make_unique<TIzracunDokumenta>(strana_, vdUplata, true);
    // The calculated columns and the partner filter are attached before the tables open, so the
    // first rows read already have them.
    Racuni()->OnCalcFields = [this](TDataSet& d) { izracunRn_->Izracunaj(d); };
    Uplate()->OnCalcFields = [this](TDataSet& d) { izracunPl_->Izracunaj(d); };
    SvaZatvaranja()->OnCalcFields = [this](TDataSet& z) { ZatvaranjaCalcFields(z); };
    PodaciPar.taPartneri->OnFilterRecord = [this](TDataSet& p, bool& prihvati) { PartneriFilterRecord(p, prihvati); };

    // The key starts with partner and kind, so one partner's documents of a kind stand together,
    // ordered by year and number.
    for (TTable* t : {Racuni(), Uplate()}) t->SetIndexName("par_dokument_godina_broj");
    Partneri()->SetIndexName("naziv");
    // PartneriFilterRecord searches this cursor by partner alone, the first part of this key.
    Dokumenti(PodaciPar)->SetIndexName("partner_knjizenje");
    Dokumenti(PodaciPom)->SetIndexName("brojstorknj");
    OtvoriTabliceProzora();
    SetCaption(strana_.naslov + " - pregled zatvaranja");
    cbSamoKarticePromet->SetChecked(false);
    cbTrazi->SetItemIndex(0);
    cbTraziRn->SetItemIndex(0);
    cbTraziPl->SetItemIndex(0);
    cbTraziZat->SetItemIndex(0);
    rgRedoslijed->SetItemIndex(0);
    // Called directly so that the order of the matchings is set here whether or not setting
    // ItemIndex raises the click event.
    rgRedoslijedClick(rgRedoslijed);
    PageControl->SetActivePage(pgZatvaranjeRucno);
    // Brings the document lists and the amounts in line with the first partner without relying on
    // an event from the opening.
    PartneriDataChange();
    // Applies to narrow screens, for example 800 pixels wide. An EAbort from the call is swallowed
    // so that it doesn't undo the construction.
    if (Screen->Width() < 810) {
        try {
            VelicinaForme(this, 3);
        } catch (const EAbort&) {
            // maximised: the creation ends here
        }
    }
}

// The TData members are destroyed before the base class frees the controls, so each grid,
// navigator and event has to let go of them here first.
TfmRucnoZatvaranje::~TfmRucnoZatvaranje()
{
    // Clearing an edit's text during destruction could raise OnChange and start a search on tables
    // that are going away.
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* e = dynamic_cast<TCustomEdit*>(Components(i))) e->OnChange = nullptr;
    for (TDBGrid* g : {grdPar, grdRn, grdPl, grdZat}) g->SetDataSource(nullptr);
    for (TDBNavigator* n : {DBNavigator1, DBNavigator2, DBNavigator3, DBNavigator4}) n->SetDataSource(nullptr);
    // These handlers capture this and update labels, so they must not run while the tables close.
    PodaciPar.dsPartneri->OnDataChange = nullptr;
    IzvorDokumenata(PodaciRn)->OnDataChange = nullptr;
    IzvorDokumenata(PodaciPl)->OnDataChange = nullptr;
}

// Document and matching tables open from the year's directory, partners and code lists from the
// shared one. A cursor that calculated fields or the filter read has to be open before the list
// that uses it.
void TfmRucnoZatvaranje::OtvoriTabliceProzora()
{
    OtvoriTablice({Racuni(),
                   Uplate(),
                   Dokumenti(PodaciPar),
                   Dokumenti(PodaciPom),
                   Zatvaranja(PodaciPar),
                   Zatvaranja(PodaciUpis),
                   Zatvaranja(PodaciPom),
                   Dokumenti(PodaciZat)},
                  PutGodine);
    // PodaciPar.taPartneri comes after Dokumenti(PodaciPar), which its filter searches.
    OtvoriTablice({PodaciPar.taVri_sif, PodaciPom.taVri_sif, PodaciPar.taPartneri, PodaciPom.taPartneri}, PutSkupne);
    // The list of all matchings opens after the others because ZatvaranjaCalcFields reads
    // documents, code lists and partners for each row.
    OtvoriTablice({SvaZatvaranja(), Brava()}, PutGodine);
}

// --- building -------------------------------------------------------------------

void TfmRucnoZatvaranje::NapraviProzor()
{
    HelpContext = 210100000;
    Font().Name = "Arial CE";
    Font().Size = 8;
    SetBounds(0, 0, 754, 526);

    paTipke = MakeControl<TPanel>(this, this, "paTipke", 0, 0, 754, 33);
    paTipke->Align = alTop;
    // The buttons of the top strip share one height and top edge, so a caller gives only the name,
    // texts, left edge and width.
    const auto tipka = [this](const char* ime, const char* natpis, int x, int sirina, const char* savjet) {
        auto* t = MakeControl<TBitBtn>(this, paTipke, ime, x, 4, sirina, 25);
        t->SetCaption(natpis);
        t->SetHint(savjet);
        t->ShowHint = true;
        return t;
    };
    bbIspis = tipka("bbIspis", "Iz&vještaji", 8, 90, "Ispis podataka u vidu izvještaja");
    bbAutoZatvaranje =
        tipka("bbAutoZatvaranje", "Automatsko zatvaranje", 102, 150, "Poziv prozora sa automatskim zatvaranjem");
    bbIzlaz = tipka("bbIzlaz", "I&zlaz", 256, 90, "Prekid rada i izlaz iz prozora");

    sb = MakeControl<TStatusBar>(this, this, "sb", 0, 507, 754, 19);
    sb->Align = alBottom;
    sb->Panels().resize(2);
    sb->Panels()[0].Width = 150;
    sb->Panels()[0].Text = "Status";

    // The start height is what the strip and the status bar leave: 526 - 33 - 19 = 474. alClient
    // keeps it so when the window is resized.
    PageControl = MakeControl<TPageControl>(this, this, "PageControl", 0, 33, 754, 474);
    PageControl->Align = alClient;
    pgZatvaranjePregled = MakeControl<TTabSheet>(this, PageControl, "pgZatvaranjePregled", 0, 0, 746, 446);
    pgZatvaranjePregled->SetCaption("Pregled svih zatvaranja");
    pgZatvaranjePregled->SetPageControl(PageControl);
    pgZatvaranjeRucno = MakeControl<TTabSheet>(this, PageControl, "pgZatvaranjeRucno", 0, 0, 746, 446);
    pgZatvaranjeRucno->SetCaption("Ručno zatvaranje");
    pgZatvaranjeRucno->SetPageControl(PageControl);
    // Both pages are built before the handlers below, which are attached to controls created in
    // them.
    NapraviPregled();
    NapraviRucno();

    bbIzlaz->OnClick = [this](TObject*) { Close(); };
    bbIspis->OnClick = [this](TObject*) {
        // The side decides which ledger's report window opens; both get the same argument.
        strana_.dobavljaci ? Pozovi2200800DobavRepUpit(6) : Pozovi2100800KupciRepUpit(6);
    };
    bbAutoZatvaranje->OnClick = [this](TObject*) {
        strana_.dobavljaci ? Pozovi2201001AutoZatDob() : Pozovi2101001AutoZatKup();
    };
    bbZatvori->OnClick = [this](TObject* s) { bbZatvoriClick(s); };
    bbOtvoriRn->OnClick = [this](TObject* s) { bbOtvoriRnClick(s); };
    bbOtvoriPl->OnClick = [this](TObject* s) { bbOtvoriPlClick(s); };
    bbBrisanjeZatvaranja->OnClick = [this](TObject* s) { bbBrisanjeZatvaranjaClick(s); };
    bbObrisiSvaZatvaranja->OnClick = [this](TObject* s) { bbObrisiSvaZatvaranjaClick(s); };
    cbSamoKarticePromet->OnClick = [this](TObject* s) { cbSamoKarticePrometClick(s); };
    edTrazi->OnChange = [this](TObject* s) { edTraziChange(s); };
    edTraziRn->OnChange = [this](TObject* s) { edTraziRnChange(s); };
    edTraziPl->OnChange = [this](TObject* s) { edTraziPlChange(s); };
    edTraziZat->OnChange = [this](TObject* s) { edTraziZatChange(s); };
    rgRedoslijed->OnClick = [this](TObject* s) { rgRedoslijedClick(s); };

    OnShow = [this](TObject*) {
        // SetFocus on a control that can't take the focus raises an error in the VCL, hence the
        // test.
        if (edTrazi->CanFocus()) edTrazi->SetFocus();
    };
    OnActivate = [this](TObject*) {
        // Runs at each return to the window, so that partners and matchings changed elsewhere
        // appear. A failed refresh must not disturb the activation.
        try {
            Partneri()->Refresh();
            SvaZatvaranja()->Refresh();
        } catch (const std::exception&) {
            // the lists keep what they showed
        }
    };
    // Only the left panel is sized: at a width of 1000 paRn gets 500 and paPl, aligned to the
    // client area, takes the rest.
    OnResize = [this](TObject*) { paRn->SetWidth(Width() / 2); };
    // The test covers every way of closing, the window frame included, so disabling bbIzlaz holds
    // the window open.
    OnCloseQuery = [this](TObject*, bool& moze) { moze = bbIzlaz->Enabled(); };
    // Closing frees the form, so a pointer to it must not be used afterwards.
    OnClose = [](TObject*, TCloseAction& akcija) { akcija = caFree; };
}

// Builds the page of all matchings: a tool panel on top and the grid in the remaining area.
void TfmRucnoZatvaranje::NapraviPregled()
{
    Panel5 = MakeControl<TPanel>(this, pgZatvaranjePregled, "Panel5", 0, 0, 746, 62);
    Panel5->Align = alTop;
    DBNavigator4 = NavigatorPregleda(this, Panel5, "DBNavigator4", 8, 6);
    auto* l = Natpis(this, Panel5, "lbTraziZat", "&Traži:", 142, 11, 40);
    cbTraziZat = MakeControl<TComboBox>(this, Panel5, "cbTraziZat", 184, 7, 150, 21);
    cbTraziZat->Style = csDropDownList;
    const std::string uplate = LowerCase(strana_.uplateMn);  // "uplate"
    // The order of the entries is a contract with edTraziZatChange, which maps the index to a
    // document kind. The first three search the business year; the last three expect the year in
    // the text, before a semicolon.
    for (const std::string& m : {std::string("broj računa"),
                                 "broj " + uplate,
                                 std::string("broj obavijesti"),
                                 std::string("godina; broj računa"),
                                 "godina;broj " + uplate,
                                 std::string("godina; broj obavijesti")})
        cbTraziZat->Items().Add(m);
    edTraziZat = MakeControl<TEdit>(this, Panel5, "edTraziZat", 184, 34, 150, 21);
    edTraziZat->SetHint("Upisivanjem pojedinih znakova će se pretraživati podaci");
    edTraziZat->ShowHint = true;
    l->FocusControl = edTraziZat;
    bbBrisanjeZatvaranja = MakeControl<TBitBtn>(this, Panel5, "bbBrisanjeZatvaranja", 344, 6, 140, 25);
    bbBrisanjeZatvaranja->SetCaption("O&briši zatvaranje");
    bbBrisanjeZatvaranja->SetHint("Brisanje tekućeg zatvaranja");
    bbBrisanjeZatvaranja->ShowHint = true;
    bbObrisiSvaZatvaranja = MakeControl<TBitBtn>(this, Panel5, "bbObrisiSvaZatvaranja", 344, 33, 140, 25);
    bbObrisiSvaZatvaranja->SetCaption("Obriši sva zatvaranja");
    bbObrisiSvaZatvaranja->SetHint("Brisanje svih zatvaranja");
    bbObrisiSvaZatvaranja->ShowHint = true;
    rgRedoslijed = MakeControl<TRadioGroup>(this, Panel5, "rgRedoslijed", 494, 4, 200, 52);
    rgRedoslijed->SetCaption("Redoslijed po");
    rgRedoslijed->Columns = 2;
    // Index 0 is the order by invoices and index 1 by payments, as rgRedoslijedClick reads them.
    rgRedoslijed->Items().Add("računima");
    rgRedoslijed->Items().Add(strana_.uplatama);
    grdZat = Popis(this, pgZatvaranjePregled, "grdZat");
    Istakni(grdZat, nullptr, "Iznos");
}

// Builds the matching page from the top down: partners with the amount panel beside them, then
// invoices on the left and payments on the right.
void TfmRucnoZatvaranje::NapraviRucno()
{
    Panel2 = MakeControl<TPanel>(this, pgZatvaranjeRucno, "Panel2", 0, 0, 746, 205);
    Panel2->Align = alTop;
    Panel2->BevelOuter = bvNone;
    Panel4 = MakeControl<TPanel>(this, Panel2, "Panel4", 0, 0, 746, 34);
    Panel4->Align = alTop;
    DBNavigator1 = NavigatorPregleda(this, Panel4, "DBNavigator1", 8, 4);
    auto* l = Natpis(this, Panel4, "lbTrazi", "&Traži:", 142, 9, 40);
    cbTrazi = MakeControl<TComboBox>(this, Panel4, "cbTrazi", 184, 5, 110, 21);
    cbTrazi->Style = csDropDownList;
    // The index selects the key in edTraziChange: 1 searches by code, anything else by name.
    cbTrazi->Items().Add("naziv firme");
    cbTrazi->Items().Add("šifru firme");
    edTrazi = MakeControl<TEdit>(this, Panel4, "edTrazi", 298, 5, 160, 21);
    edTrazi->SetHint("Upisivanjem pojedinih znakova će se pretraživati podaci");
    edTrazi->ShowHint = true;
    l->FocusControl = edTrazi;
    cbSamoKarticePromet = MakeControl<TCheckBox>(this, Panel4, "cbSamoKarticePromet", 470, 7, 220, 17);
    cbSamoKarticePromet->SetCaption("Prikaz samo kartica sa prometom");
    // The amount panel takes 346 of the 746 pixels on the right, so the partner grid starts 400
    // wide, with 205 - 34 = 171 pixels of height.
    NapraviIznose();
    grdPar = Popis(this, Panel2, "grdPar");

    // For suppliers Splitter1 stays null, so any use of it has to test it first.
    if (!strana_.dobavljaci) {
        Splitter1 = MakeControl<TSplitter>(this, pgZatvaranjeRucno, "Splitter1", 0, 205, 746, 4);
        Splitter1->Align = alTop;
        Splitter1->Cursor = crVSplit;
        Splitter1->MinSize = 60;
    }
    // The lower panels start below the splitter where there is one: 205 + 4 = 209, which leaves
    // them 446 - 209 = 237 pixels; without it they start at 205 and get 241.
    const int y = Splitter1 ? 209 : 205;
    paRn = MakeControl<TPanel>(this, pgZatvaranjeRucno, "paRn", 0, y, 377, 446 - y);
    paRn->Align = alLeft;
    paRn->BevelOuter = bvNone;
    paPl = MakeControl<TPanel>(this, pgZatvaranjeRucno, "paPl", 377, y, 369, 446 - y);
    paPl->Align = alClient;
    paPl->BevelOuter = bvNone;
    // One builder for the head of both document lists. The last three parameters are references to
    // the form's own pointers, which it fills with the controls it creates.
    const auto zaglavlje = [this](TPanel* roditelj,
                                  const char* ime,
                                  const std::string& naslov,
                                  const char* navigator,
                                  const char* trazi,
                                  const char* polje,
                                  TDBNavigator*& nav,
                                  TComboBox*& izbor,
                                  TEdit*& tekst) {
        auto* p = MakeControl<TPanel>(this, roditelj, ime, 0, 0, roditelj->Width(), 58);
        p->Align = alTop;
        auto* h = Natpis(this, p, std::string("lb") + ime, naslov, 8, 6, 300);
        h->Font().Style |= fsBold;
        nav = NavigatorPregleda(this, p, navigator, 8, 28);
        Natpis(this, p, std::string("lbTrazi") + ime, "Traži:", 140, 33, 36);
        izbor = MakeControl<TComboBox>(this, p, trazi, 176, 29, 100, 21);
        izbor->Style = csDropDownList;
        tekst = MakeControl<TEdit>(this, p, polje, 280, 29, 82, 21);
        tekst->SetHint("Upisivanjem pojedinih znakova će se pretraživati podaci");
        tekst->ShowHint = true;
        return p;
    };
    Panel6 = zaglavlje(paRn,
                       "Panel6",
                       "Računi i knjižne obavijesti",
                       "DBNavigator3",
                       "cbTraziRn",
                       "edTraziRn",
                       DBNavigator3,
                       cbTraziRn,
                       edTraziRn);
    // edTraziRnChange decodes the index by arithmetic: even entries are invoices and odd ones
    // notices, and from 2 on the text carries the year. Entries can't be reordered without
    // changing it.
    for (const char* m : {"račun", "obavijest", "godina; račun", "godina; obavijest"}) cbTraziRn->Items().Add(m);
    Panel7 = zaglavlje(paPl,
                       "Panel7",
                       strana_.uplatePartnera,
                       "DBNavigator2",
                       "cbTraziPl",
                       "edTraziPl",
                       DBNavigator2,
                       cbTraziPl,
                       edTraziPl);
    cbTraziPl->Items().Add(strana_.uplatu);
    // Index 1 is the search with a year, as edTraziPlChange tests it.
    cbTraziPl->Items().Add("godinu; " + strana_.uplatu);
    grdRn = Popis(this, paRn, "grdRn");
    grdPl = Popis(this, paPl, "grdPl");
    for (TDBGrid* g : {grdRn, grdPl}) Istakni(g, "cfStorniran", nullptr);
}

// Lays the panel out as a table with a text column and two value columns, one for each side of a
// matching.
void TfmRucnoZatvaranje::NapraviIznose()
{
    paIznosi = MakeControl<TPanel>(this, Panel2, "paIznosi", 400, 34, 346, 171);
    paIznosi->Align = alRight;
    paIznosi->BevelOuter = bvNone;
    // The columns don't overlap: the first ends at 110 + 108 = 218, eight pixels before the
    // second, which ends at 334 within the panel's 346.
    const int xRn = 110, xPl = 226, sirina = 108;
    Natpis(this, paIznosi, "lbNaslovRn", "Račun / obavijest", xRn, 6, sirina)->Alignment = taRightJustify;
    Natpis(this, paIznosi, "lbNaslovPl", strana_.uplata, xPl, 6, sirina)->Alignment = taRightJustify;
    // Creates one line of the table and returns its two value labels through the references, so
    // the form's members point at them.
    const auto red = [&](const char* naslov, const char* imeRn, const char* imePl, int y, TLabel*& rn, TLabel*& pl) {
        Natpis(this, paIznosi, std::string("lbRed") + imeRn, naslov, 8, y, 100);
        // The tuple carries the address of the member pointer, so the assignment in the loop
        // reaches the form's field and not a copy. The value labels keep a fixed width, as right
        // alignment needs an edge that doesn't move with the text.
        for (auto [ime, x, l] : {std::tuple{imeRn, xRn, &rn}, std::tuple{imePl, xPl, &pl}}) {
            *l = Natpis(this, paIznosi, ime, "-", x, y, sirina);
            (*l)->Alignment = taRightJustify;
            (*l)->AutoSize = false;
            (*l)->Font().Style |= fsBold;
        }
    };
    red("Ukupan iznos", "lbIznosRn", "lbIznosPl", 28, lbIznosRn, lbIznosPl);
    red("Zatvoren iznos", "lbZatvorenoRn", "lbZatvorenoPl", 48, lbZatvorenoRn, lbZatvorenoPl);
    red("Slobodno", "lbSlobodnoRn", "lbSlobodnoPl", 68, lbSlobodnoRn, lbSlobodnoPl);
    bbOtvoriRn = MakeControl<TBitBtn>(this, paIznosi, "bbOtvoriRn", xRn, 92, sirina, 25);
    bbOtvoriRn->SetCaption("Otvori račun/OK");
    bbOtvoriPl = MakeControl<TBitBtn>(this, paIznosi, "bbOtvoriPl", xPl, 92, sirina, 25);
    bbOtvoriPl->SetCaption("Otvori " + strana_.uplatu);
    bbZatvori = MakeControl<TBitBtn>(this, paIznosi, "bbZatvori", 8, 130, 90, 25);
    bbZatvori->SetCaption("Zatvori");
    // Enter presses this button while no other button has the focus.
    bbZatvori->Default = true;
    edZatvoriIznos = MakeControl<TEdit>(this, paIznosi, "edZatvoriIznos", xRn, 132, sirina, 21);
}

// Columns whose names begin with cf show calculated fields, which the OnCalcFields handlers fill
// for each row; the others show stored fields.
void TfmRucnoZatvaranje::NapraviStupce()
{
    const std::string& partner = strana_.partner;
    Stupac(grdPar, "Sifra", "Šifra", 50);
    for (const char* p : {"Naziv", "Mjesto", "Ulica", "Telefon", "Rabat", "Filter"}) Stupac(grdPar, p);
    // Index 1 is "Naziv", since "Sifra" was added before the loop.
    grdPar->Columns()[1]->SetWidth(180);
    Stupac(grdRn, "cfStorniran", "Storniran", 28);
    Stupac(grdRn, "datum", "Datum");
    Stupac(grdRn, "cfDokument", "Dokument", 60);
    Stupac(grdRn, "broj", "Broj", 48);
    Stupac(grdRn, "iznos", "Iznos", 80);
    Stupac(grdRn, "cfZatvoren", "Zatvoren sa", 75)->SetAlignment(taRightJustify);
    Stupac(grdRn, "opisknj", "Opis", 200);
    Stupac(grdRn, "datumdosp", "Dospjeće");
    Stupac(grdRn, "zatvaranje", "Oznaka zatvaranja", 120);
    Stupac(grdRn, "cfStorniraniDokument", "Račun za OK", 140);
    Stupac(grdRn, "knjizenje", "Knjiženje", 50);
    Stupac(grdRn, "cfBrojTemeljnice", "Temeljnica", 30);
    Stupac(grdRn, "godina", "Godina", 40);
    Stupac(grdRn, "cfPartneriNaziv", partner, 190);
    Stupac(grdPl, "cfStorniran", "Storniran", 28);
    Stupac(grdPl, "datum", "Datum");
    Stupac(grdPl, "broj", "Broj", 48);
    Stupac(grdPl, "cfBrojIzvoda", "Izvod", 70);
    Stupac(grdPl, "iznos", "Iznos", 80);
    Stupac(grdPl, "cfZatvoren", "Zatvoren sa", 75)->SetAlignment(taRightJustify);
    Stupac(grdPl, "opisknj", "Opis", 200);
    Stupac(grdPl, "zatvaranje", "Oznaka zatvaranja", 120);
    Stupac(grdPl, "knjizenje", "Knjiženje", 50);
    Stupac(grdPl, "godina", "Godina", 40);
    Stupac(grdPl, "cfDokument", "Dokument", 60);
    Stupac(grdPl, "cfBrojTemeljnice", "Temeljnica", 30);
    Stupac(grdPl, "cfPartneriNaziv", partner, 190);
    Stupac(grdZat, "cfDokumentRn", "Račun/Ok", 120);
    Stupac(grdZat, "cfIznosRn", "Iznos", 90);
    Stupac(grdZat, "cfDokumentPl", strana_.uplata, 120);
    Stupac(grdZat, "cfIznosPl", "Iznos", 90);
    Stupac(grdZat, "iznos", "Iznos zatvaranja", 100);
    Stupac(grdZat, "cfPartneriNaziv", partner, 220);
}

// --- calculated fields and the filter ---------------------------------------------

void TfmRucnoZatvaranje::ZatvaranjaCalcFields(TDataSet& z)
{
    try {
        // A cursor that no list is bound to, so the look-ups of each row don't move what the user
        // sees.
        TTable* dne = Dokumenti(PodaciZat);
        bool racunNadjen = false;
        Variant partner;
        for (const char* strana : {"Rn", "Pl"}) {
            const std::string s = strana;
            TField* dokument = z.FieldByName("cfDokument" + s);
            TField* iznos = z.FieldByName("cfIznos" + s);
            // Finds the document by the posting number stored in the matching, once for the
            // invoice side and once for the payment side. Year 2024 and number 15 appear as the
            // kind's short name followed by 2024/15.
            if (dne->FindKey({z.FieldByName("Knjizenje" + s)->Value()})) {
                dokument->SetAsString(
                    KratkiNaziv(
                        PodaciPar.taVri_sif, strana_.vrsteDokumenata, dne->FieldByName("Dokument")->AsInteger()) +
                    " " + dne->FieldByName("Godina")->AsString() + "/" + dne->FieldByName("Broj")->AsString());
                iznos->SetValue(dne->FieldByName("Iznos")->Value());
                if (s == "Rn") {
                    racunNadjen = true;
                    // The partner's name comes from the invoice side alone; if only the payment is
                    // found, the name column reports a missing posting.
                    partner = dne->FieldByName("Partner")->Value();
                }
            } else {
                // The amount isn't set on this path, so the column has no figure for a document
                // that wasn't found.
                dokument->SetAsString("Nema knjiženja");
            }
        }
        TTable* partneri = PodaciPom.taPartneri;
        // edTraziChange uses the same cursor and can leave it ordered by name; the look-up by the
        // partner's code needs the primary order.
        partneri->CancelRange();
        partneri->SetIndexName("");
        z.FieldByName("cfPartneriNaziv")
            ->SetAsString(racunNadjen ? NazivPartnera(partneri, partner) : "Nema knjiženja");
    } catch (const std::exception&) {
        // the fields computed so far stay
    }
}

void TfmRucnoZatvaranje::PartneriFilterRecord(TDataSet& p, bool& prihvati)
{
    try {
        // A partner counts as having turnover if at least one document of the year is found under
        // its code; the amounts play no part.
        prihvati = Dokumenti(PodaciPar)->FindKey({p.FieldByName("Sifra")->Value()});
    } catch (const std::exception&) {
        // When the look-up fails the partner is shown, so an error can't hide a card.
        prihvati = true;
    }
}

void TfmRucnoZatvaranje::cbSamoKarticePrometClick(TObject*)
{
    CekajProzor("otvori", {"", "Filtriranje partnera..."});
    try {
        // Switching the filter on makes the list test its rows through PartneriFilterRecord, one
        // document look-up for each partner, hence the wait window around it.
        Partneri()->SetFiltered(cbSamoKarticePromet->Checked());
    } catch (const std::exception&) {
        // the list keeps what it showed
    }
    // Reached after an error as well, since the handler above swallows it, so the wait window
    // doesn't stay open.
    CekajProzor("zatvori", {});
}

// --- searches ---------------------------------------------------------------------

void TfmRucnoZatvaranje::edTraziChange(TObject*)
{
    try {
        // The nearest match is sought on a helper cursor, because changing the index of the
        // visible list would reorder it under the user.
        TTable* pom = PodaciPom.taPartneri;
        if (pom->IsEmpty()) return;
        const std::string tekst = edTrazi->Text();
        if (cbTrazi->ItemIndex() == 1)
            NadjiNajblizi(pom, "", {Variant(CijeliBroj(tekst))});
        else
            NadjiNajblizi(pom, "naziv", {Variant(tekst)});
        // Moves the visible list to the partner found. With the turnover filter on, a partner
        // outside it isn't located and the list keeps its row.
        Partneri()->Locate("Sifra", {pom->FieldByName("Sifra")->Value()});
    } catch (const std::exception&) {
        // a text that is no key: the list stays where it was
    }
}

namespace {

// The key of a document search: the kind, then the year (the business year
// unless the mode gives one) and the number.
std::vector<Variant> KljucDokumenta(const Variant& partner, int vrsta, bool sGodinom, const std::string& tekst)
{
    // With partner 7, kind 1 and business year 2024 the text "15" gives the key 7, 1, 2024, 15.
    // With the year in the text "2023;15" gives 7, 1, 2023, 15, and "2023" alone a shorter key
    // that leads to that year's documents.
    std::vector<Variant> kljuc = {partner, Variant(vrsta)};
    if (!sGodinom) {
        kljuc.push_back(Variant(CijeliBroj(TekucaGodina)));
        kljuc.push_back(Variant(CijeliBroj(tekst)));
        return kljuc;
    }
    const std::vector<std::string> dijelovi = RastaviPopis(tekst, ';', false);
    // Without any part there is no year to search for; the callers catch the error and leave their
    // lists where they are.
    if (dijelovi.empty()) throw EConvertError("prazno");
    kljuc.push_back(Variant(CijeliBroj(dijelovi[0])));
    if (dijelovi.size() > 1) kljuc.push_back(Variant(CijeliBroj(dijelovi[1])));
    return kljuc;
}

}  // namespace

void TfmRucnoZatvaranje::TraziDokument(TTable* popis, int vrsta, bool sGodinom, const std::string& tekst)
{
    try {
        // An empty document list has no row to go to, and without a partner the key has no first
        // part.
        if (popis->IsEmpty() || Partneri()->IsEmpty()) return;
        TTable* pom = Dokumenti(PodaciPom);
        // A range left on the helper cursor would hide documents from the search.
        pom->CancelRange();
        NadjiNajblizi(pom,
                      "par_dokument_godina_broj",
                      KljucDokumenta(Partneri()->FieldByName("Sifra")->Value(), vrsta, sGodinom, tekst));
        // The nearest document may belong to another partner or kind. It is then not among the
        // rows of the visible list, so Locate fails and the selection stays.
        if (!pom->IsEmpty()) popis->Locate("Knjizenje", {pom->FieldByName("Knjizenje")->Value()});
    } catch (const std::exception&) {
        // a text that is no key: the list stays where it was
    }
}

void TfmRucnoZatvaranje::edTraziRnChange(TObject*)
{
    const int mod = cbTraziRn->ItemIndex();
    // Index 0 searches invoices (1) and index 1 notices (2) in the business year; 2 and 3 search
    // the same kinds with the year taken from the text.
    TraziDokument(Racuni(), mod % 2 == 0 ? 1 : 2, mod >= 2, edTraziRn->Text());
}

void TfmRucnoZatvaranje::edTraziPlChange(TObject*)
{
    // Payments are kind 3, so only the way the year is given depends on the choice.
    TraziDokument(Uplate(), 3, cbTraziPl->ItemIndex() == 1, edTraziPl->Text());
}

void TfmRucnoZatvaranje::edTraziZatChange(TObject*)
{
    try {
        TTable* pom = Zatvaranja(PodaciPom);
        if (pom->IsEmpty()) return;
        const int mod = cbTraziZat->ItemIndex();
        // The document kind for each entry of cbTraziZat, in the order in which NapraviPregled
        // adds them.
        static constexpr int vrste[] = {1, 3, 2, 1, 3, 2};
        // With nothing chosen ItemIndex is -1, which must not index the array.
        if (mod < 0 || mod > 5) return;
        std::vector<Variant> kljuc = KljucDokumenta(Variant(), vrste[mod], mod >= 3, edTraziZat->Text());
        // KljucDokumenta puts the partner first, a Null here, and it has to go for the rest to
        // line up with the index fields: kind, year and number.
        kljuc.erase(kljuc.begin());  // the matchings' keys have no partner
        pom->CancelRange();
        // A matching holds the numbers of both its documents, so a payment is sought through the
        // payment side's index and invoices and notices through the other.
        NadjiNajblizi(pom, vrste[mod] == 3 ? "pldok_god_broj" : "rndok_god_broj", kljuc);
        // The record's own key carries the position over to the visible list, whatever order that
        // list is in.
        if (!pom->IsEmpty()) SvaZatvaranja()->Locate("Record", {pom->FieldByName("Record")->Value()});
    } catch (const std::exception&) {}
}

void TfmRucnoZatvaranje::rgRedoslijedClick(TObject*)
{
    try {
        // Any choice other than 1, including none, gives the order by invoices.
        SvaZatvaranja()->SetIndexName(rgRedoslijed->ItemIndex() == 1 ? "pldok_god_broj" : "rndok_god_broj");
        // A closed table only takes the index name and uses it when it opens; an open one is read
        // again in the new order.
        if (SvaZatvaranja()->Active()) SvaZatvaranja()->Refresh();
    } catch (const std::exception&) {}
}

}  // namespace kontaro
