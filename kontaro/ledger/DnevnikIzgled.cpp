// The journal window's controls: the top bar and buttons, the grid page with
// the turnover panel, the head panel and the item panel with the statement
// controls, and the wiring of their handlers.
#include "kontaro/ledger/Dnevnik.h"

#include "kontaro/common/PoljaDokumenta.h"
#include "kontaro/common/PanelStavaka.h"
#include "kontaro/common/Registar.h"
#include "kontaro/common/StavkaTemeljnice.h"
#include "kontaro/common/_0003100IzaberiDatum.h"
#include "platform/base/Text.h"

namespace kontaro {

namespace {

// Builds the journal window in code, from the outside in. NapraviProzor makes the bars and the two
// pages, has NapraviTabelu fill the grid page and NapraviGlavu and NapraviStavke fill the edit
// page, and then attaches the handlers. The grids of the first page are bound to the browsing copy
// of the tables. Small helpers give repeated labels, fields and buttons their name, place and
// caption, and the names matter, because some labels are later found again by name. The controls
// are kept in the form's members, through which the rest of the class works with them.
TLabel* Natpis(TComponent* vlasnik, TWinControl* roditelj, const std::string& ime, const std::string& tekst, int x,
               int y, int sirina, bool iznos = false)
{
    auto* l = MakeControl<TLabel>(vlasnik, roditelj, ime, x, y, sirina, 13);
    l->SetCaption(tekst);
    // Amounts need a fixed width: with AutoSize the label would shrink to its text and the right
    // edges would no longer line up. Labels at 80 with width 140 all end at 220.
    if (iznos) {
        l->Font().Style = fsBold;
        l->Alignment = taRightJustify;
        l->AutoSize = false;
    }
    return l;
}

}  // namespace

TDBEdit* Tfm2000100Dnegk::Polje(TWinControl* roditelj, const std::string& polje, const std::string& natpis, int x,
                                int y, int sirina, int lijevoNatpisa)
{
    return DodajPoljeDokumenta(this, roditelj, polje, natpis, x, y, sirina, lijevoNatpisa);
}

Tfm2000100Dnegk::Sifra Tfm2000100Dnegk::PoljeSifre(TWinControl* roditelj, const std::string& polje,
                                                   const std::string& natpis, int x, int y, int lijevoNatpisa,
                                                   std::function<void(const std::string&)> izbornik,
                                                   std::function<std::string(const std::string&)> naziv,
                                                   int sirinaNaziva)
{
    const PoljeSifreDokumenta p = DodajPoljeSifreDokumenta(
        this, roditelj, polje, natpis, x, y, 70, lijevoNatpisa, std::move(izbornik), std::move(naziv), sirinaNaziva);
    // The label is found by its name, "lb" and the field's name, such as "lbJedinica" for
    // Jedinica. The cast gives a null pointer when no such label exists.
    return {p.polje, p.gumb, p.naziv, dynamic_cast<TLabel*>(FindComponent("lb" + polje))};
}

void Tfm2000100Dnegk::NapraviProzor()
{
    HelpContext = 200010000;
    Font().Name = "Arial CE";
    Font().Size = 8;
    // The form sees key presses before the control that has the focus.
    KeyPreview = true;
    SetBounds(0, 0, 800, 700);

    sb = MakeControl<TStatusBar>(this, this, "sb", 0, 680, 800, 19);
    sb->Align = alBottom;
    // The panel has to exist before its width can be set by index.
    sb->Panels().resize(1);
    sb->Panels()[0].Width = 120;

    auto* paVrh = MakeControl<TPanel>(this, this, "paVrh", 0, 0, 800, 34);
    paVrh->Align = alTop;
    DBNavigator1 = MakeControl<TDBNavigator>(this, paVrh, "DBNavigator1", 8, 5, 125, 25);
    // Only moving and refreshing are offered; inserting, changing and deleting go through the
    // window's own buttons.
    DBNavigator1->SetVisibleButtons(NavButton(nbFirst) | NavButton(nbPrior) | NavButton(nbNext) | NavButton(nbLast) |
                                    NavButton(nbRefresh));
    // The navigator takes one line for each of its ten buttons, shown or not. The five empty lines
    // stand for insert, delete, edit, post and cancel, so that the last text lands on refresh.
    DBNavigator1->Hints().SetText(
        "Prvi red\nPrethodni red\nSljedeći red\nPosljednji red\n\n\n\n\n\nObnovi, osvježi podatke sa diska");
    DBNavigator1->ShowHint = true;
    DBNavigator1->SetDataSource(pregled_.dsDneGk);
    lbTrazi = Natpis(this, paVrh, "lbTrazi", "&Traži:", 144, 10, 40);
    cbTrazi = MakeControl<TComboBox>(this, paVrh, "cbTrazi", 186, 6, 150, 21);
    cbTrazi->Style = csDropDownList;
    for (const char* m : {"knjiženje", "datum knjiženja", "naziv dokumenta ; broj"}) cbTrazi->Items().Add(m);
    edTrazi = MakeControl<TEdit>(this, paVrh, "edTrazi", 340, 6, 180, 21);
    edTrazi->SetHint("Upisivanjem pojedinih znakova će se pretraživati podaci");
    edTrazi->ShowHint = true;
    // A label cannot take the focus, so its access key, Alt+T, moves to the search box instead.
    lbTrazi->FocusControl = edTrazi;

    paTipke = MakeControl<TPanel>(this, this, "paTipke", 0, 34, 800, 62);
    // The bars stack from the top: 34 and 62 high, they end at 96, where the pages begin. The
    // pages' 584 reach to 680, the top of the status bar. A change in one height has to be carried
    // into the others.
    paTipke->Align = alTop;
    const auto tipka = [this](const char* ime, const char* natpis, int x, int y, const std::string& savjet) {
        // The buttons are 86 wide and placed 90 apart, at 8, 98, 188 and 278, which leaves a gap
        // of 4.
        auto* t = MakeControl<TBitBtn>(this, paTipke, ime, x, y, 86, 25);
        t->SetCaption(natpis);
        t->SetHint(savjet);
        t->ShowHint = true;
        return t;
    };
    bbUnos = tipka("bbUnos", "&Unos", 8, 4, "Unos novog knjiženja");
    bbIzmjena = tipka("bbIzmjena", "&Izmjena", 98, 4, "Izmjena tekućeg knjiženja");
    bbBrisanje = tipka("bbBrisanje", "&Brisanje", 188, 4, "Brisanje tekućeg knjiženja sa svim stavkama");
    bbIzlaz = tipka("bbIzlaz", "I&zlaz", 278, 4, "Prekid rada i izlaz iz prozora");
    bbIspis = tipka("bbIspis", "Iz&vještaji", 8, 32, "Poziv prozora sa popisom izvještaja");
    bbKartice = tipka("bbKartice", "&Kartice", 98, 32, "Poziv prozora sa prikazom kartica");
    bbPrijenos = tipka("bbPrijenos",
                       "Prijenos",
                       188,
                       32,
                       "Prijenos podataka | Prijenos podatka iz tekućeg reda tabele u ekran za unos i izmjenu iz "
                       "kojeg je pozvan izbornik");
    bbUnos->Default = true;
    bbPrijenos->Default = true;
    // Hidden from the start. The double-click on the heads' grid looks at this visibility too, so
    // hiding the button also turns off that way of transferring.
    bbPrijenos->SetVisible(false);
    rgRedoslijed = MakeControl<TRadioGroup>(this, paTipke, "rgRedoslijed", 400, 4, 280, 50);
    rgRedoslijed->SetCaption("Redoslijed po");
    rgRedoslijed->Columns = 3;
    for (const char* r : {"knjiženju", "datumu", "dokumentu"}) rgRedoslijed->Items().Add(r);

    PageControl = MakeControl<TPageControl>(this, this, "PageControl", 0, 96, 800, 584);
    PageControl->Align = alClient;
    pageTabela = MakeControl<TTabSheet>(this, PageControl, "pageTabela", 0, 0, 796, 558);
    pageTabela->SetCaption("T&abelarni prikaz");
    // The sheet joins the page control here, and the order of these calls gives the order of the
    // tabs.
    pageTabela->SetPageControl(PageControl);
    pageEkran = MakeControl<TTabSheet>(this, PageControl, "pageEkran", 0, 0, 796, 558);
    pageEkran->SetCaption("&Ekranski prikaz");
    pageEkran->SetPageControl(PageControl);
    NapraviTabelu();
    // The scroll box must exist before the next two calls, which put their panels into it.
    sbEkran = MakeControl<TScrollBox>(this, pageEkran, "sbEkran", 0, 0, 796, 558);
    sbEkran->Align = alClient;
    NapraviGlavu();
    NapraviStavke();

    // The handlers are attached only after the builders have run, because several of the controls
    // below, such as bbOdustani and bbPrometDnevnika, are created in them.
    bbUnos->OnClick = [this](TObject* s) { bbUnosClick(s); };
    bbIzmjena->OnClick = [this](TObject* s) { bbIzmjenaClick(s); };
    bbBrisanje->OnClick = [this](TObject* s) { bbBrisanjeClick(s); };
    bbIspis->OnClick = [this](TObject* s) { bbIspisClick(s); };
    bbKartice->OnClick = [this](TObject* s) { bbKarticeClick(s); };
    bbPrijenos->OnClick = [this](TObject* s) { bbPrijenosClick(s); };
    // Close asks OnCloseQuery first, so the button and the window's own close box pass the same
    // test.
    bbIzlaz->OnClick = [this](TObject*) { Close(); };
    bbOdustani->OnClick = [this](TObject* s) { bbOdustaniClick(s); };
    bbSpremiGlavu->OnClick = [this](TObject* s) { bbSpremiGlavuClick(s); };
    bbPrometDnevnika->OnClick = [this](TObject* s) { bbPrometDnevnikaClick(s); };
    edTrazi->OnChange = [this](TObject* s) { edTraziChange(s); };
    rgRedoslijed->OnClick = [this](TObject* s) { rgRedoslijedClick(s); };
    grdGlava->OnDblClick = [this](TObject* s) {
        // The transfer needs both a window that asked for a posting and a visible button;
        // otherwise a double-click does nothing.
        if (pozivatelj_ && bbPrijenos->Visible()) bbPrijenosClick(s);
    };
    OnActivate = [this](TObject*) {
        // Stands outside the try, so an error from it is not swallowed like a failed refresh.
        PreuzmiIzabranuVrijednost(this);
        try {
            // Each activation reads both tables again, so changes made in other windows or at
            // other workstations appear when the user comes back.
            pregled_.taDneGk->Refresh();
            pregled_.taStavGk->Refresh();
        } catch (const std::exception&) {
            // the grids keep what they showed
        }
    };
    // The enabled state of bbIzlaz decides whether the window may close at all. Code that enables
    // or disables that button changes this rule with it.
    OnCloseQuery = [this](TObject*, bool& moze) { moze = bbIzlaz->Enabled(); };
    // The form is destroyed after closing, so a pointer to it must not be used afterwards.
    OnClose = [](TObject*, TCloseAction& akcija) { akcija = caFree; };
}

void Tfm2000100Dnegk::NapraviTabelu()
{
    auto* paDesno = MakeControl<TPanel>(this, pageTabela, "paPromet", 556, 0, 240, 558);
    paDesno->Align = alRight;
    // The pointers to fixed captions are dropped, since the form owns the labels and frees them.
    // Only labels whose text changes are kept in members.
    Natpis(this, paDesno, "lbPrometTekuceg", "Promet tekućeg knjiženja", 8, 8, 220);
    Natpis(this, paDesno, "lbDugujePregled", "Duguje", 8, 28, 60);
    Natpis(this, paDesno, "lbPotrazujePregled", "Potražuje", 8, 46, 60);
    lbUkupnoDugujePregled = Natpis(this, paDesno, "lbUkupnoDugujePregled", "", 80, 28, 140, true);
    lbUkupnoPotrazujePregled = Natpis(this, paDesno, "lbUkupnoPotrazujePregled", "", 80, 46, 140, true);
    Natpis(this, paDesno, "lbPrometZiro", "Promet izvoda", 8, 68, 220);
    lbDugujePrometZiro = Natpis(this, paDesno, "lbDugujePrometZiro", "", 80, 86, 140, true);
    lbPotrazujePrometZiro = Natpis(this, paDesno, "lbPotrazujePrometZiro", "", 80, 104, 140, true);
    bbPrometDnevnika = MakeControl<TBitBtn>(this, paDesno, "bbPrometDnevnika", 8, 128, 140, 25);
    bbPrometDnevnika->SetCaption("Promet dnevnika");
    bbPrometDnevnika->SetHint("Izračun prometa cijelog dnevnika");
    bbPrometDnevnika->ShowHint = true;
    Natpis(this, paDesno, "lbDnevnikD", "Duguje", 8, 160, 60);
    Natpis(this, paDesno, "lbDnevnikP", "Potražuje", 8, 178, 60);
    lbDnevnikDuguje = Natpis(this, paDesno, "lbDnevnikDuguje", "", 80, 160, 140, true);
    lbDnevnikPotrazuje = Natpis(this, paDesno, "lbDnevnikPotrazuje", "", 80, 178, 140, true);

    grdGlava = MakeControl<TDBGrid>(this, pageTabela, "grdGlava", 0, 0, 556, 280);
    grdGlava->Align = alTop;
    // Selects whole rows, keeps the selection visible when the focus is elsewhere, and clears the
    // editing bit while leaving the other options as they were.
    grdGlava->Options = (grdGlava->Options | dgRowSelect | dgAlwaysShowSelection) & ~unsigned(dgEditing);
    grdGlava->SetDataSource(pregled_.dsDneGk);
    // Each entry gives a column's field, heading and width, in display order. The widths add up to
    // 464 and fit the grid's 556.
    for (auto [polje, naslov, sirina] : {std::tuple{"Knjizenje", "Knjiž.", 50},
                                         std::tuple{"Datum", "Datum", 74},
                                         std::tuple{"cfdokument", "Dokument", 240},
                                         std::tuple{"Broj", "Broj", 60},
                                         std::tuple{"Godina", "God", 40}}) {
        TColumn* c = grdGlava->Columns().Add();
        c->FieldName = polje;
        c->Title.SetCaption(naslov);
        c->SetWidth(sirina);
    }
    grdStavke = MakeControl<TDBGrid>(this, pageTabela, "grdStavke", 0, 280, 556, 278);
    grdStavke->Align = alClient;
    grdStavke->Options = (grdStavke->Options | dgRowSelect) & ~unsigned(dgEditing);
    // The Tab key passes over the items' grid; the mouse still reaches it.
    grdStavke->TabStop = false;
    grdStavke->SetDataSource(pregled_.dsStavGk);
    // These widths add up to 780, more than the grid's 556, so the last columns are reached by
    // scrolling sideways.
    for (auto [polje, naslov, sirina] : {std::tuple{"Redbr", "Rbr", 30},
                                         std::tuple{"cfKontaNaziv", "Konto", 200},
                                         std::tuple{"Duguje", "Duguje", 90},
                                         std::tuple{"Potrazuje", "Potražuje", 90},
                                         std::tuple{"cfOpis", "Opis stavke", 220},
                                         std::tuple{"cfJediniceNaziv", "Poslovna jedinica", 150}}) {
        TColumn* c = grdStavke->Columns().Add();
        c->FieldName = polje;
        c->Title.SetCaption(naslov);
        c->SetWidth(sirina);
    }
}

void Tfm2000100Dnegk::NapraviGlavu()
{
    paGlava = MakeControl<TPanel>(this, sbEkran, "paGlava", 0, 0, 780, 110);
    TWinControl* g = paGlava;
    // The common left edge of the head's edits; the rows below it are 24 apart, at 8, 32, 56 and
    // 80.
    const int x = 160;
    deKnjizenje = Polje(g, "Knjizenje", "Broj knjiženja", x, 8, 70);
    // The number is assigned by the program. The user can neither type it nor stop on it with Tab.
    deKnjizenje->ReadOnly = true;
    deKnjizenje->TabStop = false;
    Sifra d = PoljeSifre(
        g,
        "Dokument",
        "Šifra i naziv dokumenta",
        x,
        32,
        8,
        [](const std::string& nacin) { Pozovi0001700Vri_sif("dokum_gk", nacin); },
        [this](const std::string& sifra) { return NazivDokumenta(sifra); },
        300);
    deDokument = d.polje;
    btDokument = d.gumb;
    edDokument = d.naziv;
    // The handler that PoljeSifre installed is copied into the closure before it is replaced, and
    // it runs first. Assigning a new handler alone would switch it off. The test covers the case
    // where none was installed.
    deDokument->OnChange = [this, pokazi = deDokument->OnChange](TObject* o) {
        if (pokazi) pokazi(o);
        deDokumentChange();
    };
    deGodina = Polje(g, "Godina", "Godina i broj", x, 56, 40);
    // The year comes from TekucaGodina when a posting is begun, so it is shown here but not typed.
    deGodina->ReadOnly = true;
    deGodina->TabStop = false;
    // Sits on the year's row, 4 to the right of it: 160 + 40 + 4 = 204. Its caption is empty
    // because the year's label names both fields.
    deBroj = Polje(g, "Broj", "", x + 44, 56, 70);
    deDatum = Polje(g, "Datum", "Datum knjiženja", x, 80, 80);
    btDatum = MakeControl<TButton>(this, g, "btDatum", x + 82, 80, 21, 21);
    btDatum->SetCaption("...");
    btDatum->TabStop = false;
    // The field is fetched at the click, not while the window is being built, and it is the
    // editing copy's, so the chosen date goes into the head being entered.
    btDatum->OnClick = [this](TObject*) { IzaberiDatum(uredjivanje_.taDneGk->FieldByName("Datum"), deDatum); };

    paTipkeGlava = MakeControl<TPanel>(this, sbEkran, "paTipkeGlava", 0, 110, 780, 34);
    bbOdustani = MakeControl<TBitBtn>(this, paTipkeGlava, "bbOdustani", 8, 4, 90, 25);
    bbOdustani->SetCaption("&Odustani");
    bbOdustani->SetHint("Odustanak od unosa/izmjene glave knjiženja");
    bbSpremiGlavu = MakeControl<TBitBtn>(this, paTipkeGlava, "bbSpremiGlavu", 104, 4, 90, 25);
    bbSpremiGlavu->SetCaption("&Spremi");
    bbSpremiGlavu->SetHint("Spremi glavu knjiženja");
    bbSpremiGlavu->Default = true;
    bbOdustani->ShowHint = bbSpremiGlavu->ShowHint = true;
}

void Tfm2000100Dnegk::NapraviStavke()
{
    // The panels in the scroll box have fixed places, each starting where the one above ends: the
    // items at 146 with height 136 end at 282, the buttons end at 346 and the totals at 390, where
    // the grid begins. A higher panel means moving all those below it.
    paStavke = MakeControl<TPanel>(this, sbEkran, "paStavke", 0, 146, 780, 136);
    TWinControl* s = paStavke;
    deRedbr = Polje(s, "Redbr", "Red br.", 140, 6, 40);
    // The pointer is copied into the closure, which outlives this method; capturing the local
    // variable by reference would leave it dangling.
    TTable* konta = pregled_.taKonta;
    // Unlike the other code fields, this one ignores the mode its button passes and opens the
    // chart of accounts the same way each time.
    Sifra konto = PoljeSifre(
        s,
        "Konto",
        "Konto",
        140,
        30,
        8,
        [](const std::string&) { Pozovi1500300Konta(""); },
        [konta](const std::string& sifra) { return SifraINazivKonta(konta, sifra); },
        200);
    deKonto = konto.polje;
    btKonto = konto.gumb;
    edKonto = konto.naziv;
    deKonto->OnKeyPress = [](TObject*, TChar& tipka) { FiltarKonta(tipka); };
    deOpis = Polje(s, "Opis", "Opis stavke", 140, 54, 300);
    TTable* jedinice = pregled_.taJedinice;
    Sifra jedinica = PoljeSifre(
        s,
        "Jedinica",
        "Poslovna jedinica",
        140,
        78,
        8,
        [](const std::string& nacin) { Pozovi1500500Jedinice(nacin); },
        [jedinice](const std::string& sifra) -> std::string {
            // Empty text is tested first, so it is never converted to a number. A code without a
            // row gives an empty name. The search moves the browsing copy's cursor in the units'
            // table.
            if (sifra.empty() || !jedinice->FindKey({Variant(std::int64_t(TekstUBroj(sifra)))})) return "";
            return jedinice->FieldByName("Naziv")->AsString();
        },
        200);
    deJedinica = jedinica.polje;
    btJedinica = jedinica.gumb;
    edJedinica = jedinica.naziv;
    lbJedinica = jedinica.natpis;
    deDuguje = Polje(s, "Duguje", "&Duguje", 140, 106, 100);
    // Shares the row with deDuguje, so its label starts at 260 instead of the usual 8.
    dePotrazuje = Polje(s, "Potrazuje", "&Potražuje", 340, 106, 100, 260);
    // The key is passed by reference, so the filter can change or cancel it before the edit
    // receives it.
    deDuguje->OnKeyPress = [this](TObject*, TChar& k) { FiltarIznosa(deDuguje, k, 2); };
    dePotrazuje->OnKeyPress = [this](TObject*, TChar& k) { FiltarIznosa(dePotrazuje, k, 2); };

    // The statement's controls (shown on bank-statement postings only).
    drgKd_tip = MakeControl<TDBRadioGroup>(this, s, "drgKd_tip", 470, 2, 306, 44);
    drgKd_tip->SetCaption("Tip stavke");
    drgKd_tip->Columns = 3;
    for (const char* t : {"financijsko", "kupci", "dobavljači"}) drgKd_tip->Items().Add(t);
    // Captions and values are matched by position: the second caption, "kupci", stores 1 and the
    // third, "dobavljači", stores 2. A new kind has to be added at the same place in both lists.
    for (const char* v : {"0", "1", "2"}) drgKd_tip->Values().Add(v);
    drgKd_tip->SetDataField("Kd_tip");
    // deDokumentChange calls the same handler with a null sender, so the handler must not rely on
    // it.
    drgKd_tip->OnClick = [this](TObject* o) { drgKd_tipChange(o); };
    TTable* partneri = pregled_.taPartneri;
    Sifra partner = PoljeSifre(
        s,
        "Kd_partner",
        "Partner",
        530,
        54,
        470,
        [](const std::string& nacin) { Pozovi1500100Partneri(nacin); },
        [partneri](const std::string& sifra) -> std::string {
            // Works like the unit's look-up above: no code or an unknown partner leaves the name
            // empty.
            if (sifra.empty() || !partneri->FindKey({Variant(std::int64_t(TekstUBroj(sifra)))})) return "";
            return partneri->FieldByName("Naziv")->AsString();
        },
        146);
    deKd_partner = partner.polje;
    btKd_partner = partner.gumb;
    edKd_partner = partner.naziv;
    lbPartner = partner.natpis;
    // PoljeSifre finds the label as "lbKd_partner", so it may be renamed only after that call has
    // returned.
    lbPartner->SetName("lbPartner");
    deKd_zatvaranje = Polje(s, "Kd_zatvaranje", "Oznaka za zatvaranje", 596, 78, 180, 470);
    // The name searched for must follow the field's name in the line above; a label that is not
    // found would leave a null pointer, which the next line uses.
    lbZatvaranje = dynamic_cast<TLabel*>(FindComponent("lbKd_zatvaranje"));
    lbZatvaranje->SetName("lbZatvaranje");

    paTipkeStavke = MakeControl<TPanel>(this, sbEkran, "paTipkeStavke", 0, 282, 780, 64);
    // The place of the next button, shared by reference with `tipka`, which moves it on at each
    // call. The function may therefore be used only while this method runs.
    int x = 8, y = 4;
    const auto tipka = [this, &x, &y](const char* ime, const char* natpis, const char* savjet) {
        auto* t = MakeControl<TBitBtn>(this, paTipkeStavke, ime, x, y, 90, 25);
        t->SetCaption(natpis);
        t->SetHint(savjet);
        t->ShowHint = true;
        x += 94;
        // Eight buttons fit in a row: the eighth stands at 8 + 7 * 94 = 666, after which x is 760
        // and the next row begins. The second row, at 34 with height 25, ends at 59 inside the
        // panel's 64.
        if (x > 700) {
            x = 8;
            y += 30;
        }
        return t;
    };
    // Places are given in the order of the calls, so the shared buttons come first and the
    // statement's two take the places after them.
    DodajTipkeStavaka(this, tipka);
    // The bank statement's two beside the lines' own.
    bbPrometStavke = tipka("bbPrometStavke", "Pro&met", "Upiši promet za izvod");
    bbSaldakontiStavke =
        tipka("bbSaldakontiStavke", "Saldako&nti", "Prijenos plaćanja u saldakonti kupaca i dobavljača");

    paUkupno = MakeControl<TPanel>(this, sbEkran, "paUkupno", 0, 346, 780, 44);
    const UkupnoStavaka u = DodajUkupnoStavaka(this, paUkupno, 120);
    lbUkupnoDuguje = u.duguje;
    lbUkupnoPotrazuje = u.potrazuje;
    lbUkupnoSaldoD = u.saldoD;
    lbUkupnoSaldoP = u.saldoP;

    // The column widths add up to 760, within the 780 of the panels above.
    grdStavkeEkran = DodajGridStavaka(this,
                                      sbEkran,
                                      390,
                                      120,
                                      {{"Redbr", "Rbr", 30},
                                       {"cfKontaNaziv", "Konto", 220},
                                       {"Duguje", "Duguje", 90},
                                       {"Potrazuje", "Potražuje", 90},
                                       {"cfOpis", "Opis stavke", 200},
                                       {"cfJediniceNaziv", "Poslovna jedinica", 130}});
    // The grid starts at 390 and is 120 high, so it ends at 510, just above the navigator at 512.
    DBNavigator2 = MakeControl<TDBNavigator>(this, sbEkran, "DBNavigator2", 8, 512, 125, 22);
    DBNavigator2->SetVisibleButtons(NavButton(nbFirst) | NavButton(nbPrior) | NavButton(nbNext) | NavButton(nbLast) |
                                    NavButton(nbRefresh));

    // The shared wiring needs the item buttons to exist already, so it stands after they have been
    // made.
    PoveziTipkeStavaka(this);
    bbPrometStavke->OnClick = [this](TObject* o) { bbPrometStavkeClick(o); };
    bbSaldakontiStavke->OnClick = [this](TObject* o) { bbSaldakontiStavkeClick(o); };
}

}  // namespace kontaro
