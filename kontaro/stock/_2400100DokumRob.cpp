// The stock document window: one kind's heads per warehouse, the head's
// numbering and checks, items that move the automatic stock, the transfer's
// receiving side, document deletion and the picker's hand-back.
#include "kontaro/stock/_2400100DokumRob.h"

#include "kontaro/common/BrojeviRobe.h"
#include "kontaro/common/Registar.h"
#include "kontaro/common/StanjeGlave.h"
#include "kontaro/common/StavkaTemeljnice.h"
#include "kontaro/common/Transakcija.h"
#include "kontaro/common/ZaliheRobe.h"
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0003100IzaberiDatum.h"
#include "kontaro/data/VrsteDokumenataRobe.h"
#include "platform/base/Errors.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"
#include "kontaro/common/VratiIndeks.h"
#include "platform/vcl/Application.h"

namespace kontaro {

namespace {

// Runs the window for stock documents of one kind, warehouse by warehouse. Tables of `pregled_`
// feed the browse page, those of `uredjivanje_` hold the head, item and counter-line being edited,
// while `provjera_` and `pomocni_` are extra cursors for lookups and writes that leave the visible
// rows in place. PostaviStanje moves the window between browsing (0), head entry (2, 3), items (21
// to 23) and counter-lines (31 to 33). A saved head goes back into edit while its items are worked
// on. Writes that move stock take `taLockRob` first, run in UpisDokumentaRobe and release it
// before a message is shown.
const bool registrirana = RegistrirajKlasu<Tfm2400100DokumRob>("Tfm2400100DokumRob");

// Put into PorukaGreske before a save, so a failure that brings no text of its own still has
// something to show.
const char* const kNijeSpremljeno = "Neuspjelo spremanje, probajte ponovo spremiti podatke!";
const char* const kPrijemSeNeMijenja =
    "Izmjena/brisanje međuskladišnice se vrši na skladištu izlaza (ulaz s predznakom minus) robe!";
constexpr int kSirina = 800;

// The counter-lines' states beside the head's and the items'.
const char* NazivStanja(int s)
{
    switch (s) {
        case 31: return "Pregled protustavaka";
        case 32: return "Unos protustavke";
        case 33: return "Izmjena protustavke";
        default: return NazivStanjaRobe(s);
    }
}

// For these kinds the quantity is entered below zero: the quantity field turns a positive number
// round and ProvjeriStavku refuses zero or more. The two places must agree on the list, so both
// ask here.
bool NegativnaKolicina(int vrsta)
{
    return vrsta == 3 || vrsta == 5 || vrsta == 13 || vrsta == 14;
}

// For these kinds the price is the current one in zalRob: PostaviVrstu makes the price field
// read-only and PrikaziArtikl fills it. Kinds 3 and 5 are in both lists, so they take a negative
// quantity at the stock price.
bool CijenaSaZalihe(int vrsta)
{
    return vrsta == 3 || vrsta == 5 || vrsta == 11 || vrsta == 12 || vrsta == 15;
}

// The grid's columns, read-only, rows selected whole.
void Stupci(TDBGrid* grid, const std::vector<StupacPregleda>& stupci)
{
    grid->Columns().Clear();
    for (const StupacPregleda& s : stupci) {
        TColumn* c = grid->Columns().Add();
        c->FieldName = s.polje;
        c->Title.SetCaption(s.naslov);
        c->SetWidth(s.sirina);
        c->ReadOnly = true;
    }
    grid->Options = (grid->Options | dgRowSelect) & ~unsigned(dgEditing);
}

bool Otvorena(TTable* t)
{
    return t->State() == dsEdit || t->State() == dsInsert;
}

}  // namespace

// Builds the controls first, then links and opens the tables, and attaches the handlers that check
// a Post last. The kind is not known yet: `opis_` stays unset until PostaviVrstu, so handlers that
// use it have to test it.
Tfm2400100DokumRob::Tfm2400100DokumRob(TComponent* AOwner) : TForm(AOwner)
{
    SetCaption("Robno knjigovodstvo");
    Font().Name = "Arial CE";
    Font().Size = 8;
    SetBounds(0, 0, kSirina, 700);
    NapraviVrh();
    sb = MakeControl<TStatusBar>(this, this, "sb", 0, 681, kSirina, 19);
    sb->Align = alBottom;
    sb->Panels().push_back({"", 160, taLeftJustify});
    sb->Panels().push_back({"", 200, taLeftJustify});
    sb->Panels().push_back({"", 300, taLeftJustify});
    NapraviStraniceRobe(this, 110, [this] { NapraviGridove(); });
    NapraviGlavu();
    NapraviStavke();
    NapraviProtustavke();

    TData& p = pregled_;
    // The browse and the editing tables get the same links: items and counter-lines follow their
    // head through Knjizenje, so moving or changing the head changes both detail tables.
    for (TData* d : {&pregled_, &uredjivanje_}) {
        d->taDnerob->SetIndexName("skl_dok_god_broj");
        d->taStavrob->SetIndexName("knjizenje_redbr");
        d->taStavrob->SetMasterFields("Knjizenje");
        d->taStavrob->SetMasterSource(d->dsDnerob);
        d->taDnerob->OnCalcFields = [this](TDataSet& t) { IzracunajGlavu(t); };
        d->taStavrob->OnCalcFields = [this](TDataSet& t) { IzracunajStavku(t); };
        d->taTemrob->SetIndexName("knjizenje_redbr");
        d->taTemrob->SetMasterFields("Knjizenje");
        d->taTemrob->SetMasterSource(d->dsDnerob);
        d->taTemrob->OnCalcFields = [this](TDataSet& t) {
            // A lookup that fails leaves the calculated fields of that row unfilled instead of
            // breaking the drawing of the grid.
            try {
                IzracunajPoljaStavke(t, pregled_.taKonta, pregled_.taJedinice);
            } catch (const std::exception&) {}
        };
    }
    OtvoriTablice({p.taVri_sif, p.taPartneri, p.taKonta}, PutSkupne);
    OtvoriTablice({p.taJedinice, p.taRoba, p.taRadnal}, PutSkupnePar);
    OtvoriTablice({p.taDnerob, p.taStavrob, p.taTemrob, p.taZalrob, p.taDneGk, p.taKalk, p.taLockRob}, PutGodine);
    for (TData* d : {&uredjivanje_, &provjera_, &pomocni_})
        OtvoriTablice({d->taDnerob, d->taStavrob, d->taTemrob, d->taZalrob, d->taKalk, d->taKalkSt}, PutGodine);
    // Range on warehouse -1, meant to match nothing, so the editing set starts without a head.
    // bbUnosClick lifts the range and bbIzmjenaClick replaces it.
    uredjivanje_.taDnerob->SetRange({Variant(-1)}, {Variant(-1)});
    // PrikaziArtikl searches with FindKey by warehouse and article, so this index has to stay
    // selected on the table.
    p.taZalrob->SetIndexName("skladiste_sifra");
    // A null field means the record as a whole changed, such as after a move of the cursor. A
    // change of one field does not call for the items to be summed again.
    p.dsDnerob->OnDataChange = [this](TDataSource&, TField* polje) {
        if (!polje) PrikaziUkupno();
    };
    // Ties the head check to Post itself, so no caller can store a head of this table without it.
    // Either Abort or an exception from the check stops the Post.
    uredjivanje_.taDnerob->BeforePost = [this](TDataSet&) {
        if (!ProvjeriGlavu()) Abort();
    };
    uredjivanje_.taTemrob->BeforePost = [this](TDataSet&) { ProvjeriProtustavku(); };
    // The business unit controls are hidden when the switch reads as off. If it cannot be read
    // they stay visible.
    try {
        if (!CitajPrekidac("gk_jedinice", "").AsBoolean())
            for (TControl* c : std::initializer_list<TControl*>{lbJedinica, deJedinica, btJedinica, edJedinica})
                c->SetVisible(false);
    } catch (const std::exception&) {}
    try {
        CitajMetoduZaliha();
        sb->Panels()[2].Text = MetodaZaliha == 0 ? "Aktivna ručna metoda" : "Aktivna metoda prosječnih cijena";
    } catch (const std::exception&) {}
    // Coming back from a picker also lands here, so the chosen value is taken over first. The
    // reread is limited to state 0, since in the other states an entry is under way.
    OnActivate = [this](TObject*) {
        PreuzmiIzabranuVrijednost(this);
        if (stanje_ != 0) return;
        try {
            Glave()->Refresh();
            Stavke()->Refresh();
        } catch (const std::exception&) {}
    };
    // PostaviStanje enables bbIzlaz only in state 0, so the window cannot be closed in the middle
    // of an entry. `zatvoren_` is the way past this for PokreniVrstu when there is no warehouse to
    // work in.
    OnCloseQuery = [this](TObject*, bool& moze) { moze = zatvoren_ || bbIzlaz->Enabled(); };
    OnClose = [](TObject*, TCloseAction& akcija) { akcija = caFree; };
    PageControl->SetActivePage(tsTabela);
    cbTrazi->SetItemIndex(0);
}

Tfm2400100DokumRob::~Tfm2400100DokumRob()
{
    ZaboraviIzborZa(this);
    // The handlers capture this window, so they are taken off before the open edits are cancelled.
    // Otherwise the cancelling could call into a form that is being destroyed.
    for (auto& [polje, e] : polja_) e->OnChange = nullptr;
    for (TData* d : {&pregled_, &uredjivanje_}) {
        d->dsDnerob->OnDataChange = nullptr;
        d->taDnerob->BeforePost = nullptr;
    }
    uredjivanje_.taTemrob->BeforePost = nullptr;
    // Cancelled from the dependent rows up to the head they hang on.
    OdustaniOdUredjivanjaTiho({uredjivanje_.taTemrob, uredjivanje_.taStavrob, uredjivanje_.taDnerob});
}

// --- building ----------------------------------------------------------------

void Tfm2400100DokumRob::NapraviVrh()
{
    NapraviVrhRobe(this, 110, 84, 87, 10, &Tfm2400100DokumRob::bbStorniraj, &Tfm2400100DokumRob::bbStornirajClick);
    paSkladiste = MakeControl<TPanel>(this, paVrh, "paSkladiste", 0, 40, kSirina, 36);
    paSkladiste->SetCaption("");
    auto* lb = MakeControl<TLabel>(this, paSkladiste, "lbSkladiste", 8, 11, 60, 13);
    lb->SetCaption("Skladište");
    cbSkladiste = MakeControl<TComboBox>(this, paSkladiste, "cbSkladiste", 70, 7, 260, 21);
    cbSkladiste->Style = csDropDownList;
    btSkladiste = MakeControl<TButton>(this, paSkladiste, "btSkladiste", 332, 7, 21, 21);
    btSkladiste->SetCaption("...");
    btSkladiste->TabStop = false;
    edDokument = MakeControl<TEdit>(this, paSkladiste, "edDokument", 370, 7, 250, 21);
    edDokument->ReadOnly = true;
    edDokument->TabStop = false;
    const TrazenjeRobe t = NapraviTrazenje(this, paVrh, 80, pregled_.dsDnerob, "broj dokumenta");
    DBNavigator1 = t.navigator;
    lbTrazi = t.lbTrazi;
    edTrazi = t.edTrazi;
    cbTrazi = t.cbTrazi;

    cbSkladiste->OnChange = [this](TObject* s) { cbSkladisteChange(s); };
    btSkladiste->OnClick = [](TObject*) { Pozovi1500500Jedinice("meni"); };
    edTrazi->OnChange = [this](TObject* s) { edTraziChange(s); };
}

void Tfm2400100DokumRob::NapraviGridove()
{
    grdGlava = MakeControl<TDBGrid>(this, tsTabela, "grdGlava", 0, 0, kSirina - 8, 200);
    grdGlava->Align = alTop;
    grdGlava->SetDataSource(pregled_.dsDnerob);
    // The double-click hands a document back only when another window opened this one as a picker.
    // Without a caller it does nothing.
    grdGlava->OnDblClick = [this](TObject* s) {
        if (pozivatelj_) bbPrijenosClick(s);
    };
    auto* paDno = MakeControl<TPanel>(this, tsTabela, "paUkupnoPregled", 0, 440, kSirina - 8, 28);
    paDno->Align = alBottom;
    paDno->SetCaption("");
    auto* lb = MakeControl<TLabel>(this, paDno, "lbUkupnoPregled", 8, 7, 60, 13);
    lb->SetCaption("Ukupno:");
    lbUkupnoDugujePregled = MakeControl<TLabel>(this, paDno, "lbUkupnoDugujePregled", 80, 7, 140, 13);
    lbUkupnoPotrazujePregled = MakeControl<TLabel>(this, paDno, "lbUkupnoPotrazujePregled", 230, 7, 140, 13);
    grdStavke = MakeControl<TDBGrid>(this, tsTabela, "grdStavke", 0, 200, kSirina - 8, 240);
    grdStavke->Align = alClient;
    grdStavke->SetDataSource(pregled_.dsStavrob);
}

// The edit is kept in `polja_` under its field name, and later code reaches it through Polje with
// the same name. PostaviStanje also walks this collection to enable the item fields.
TDBEdit* Tfm2400100DokumRob::DodajPolje(TWinControl* roditelj, const std::string& polje, int lijevo, int vrh,
                                        int sirina)
{
    return polja_.Dodaj(this, roditelj, polje, lijevo, vrh, sirina);
}

TDBEdit* Tfm2400100DokumRob::Polje(const std::string& polje) const
{
    return polja_(polje);
}

void Tfm2400100DokumRob::NapraviGlavu()
{
    paGlava = MakeControl<TPanel>(this, sbEkran, "paGlava", 0, 0, kSirina - 30, 200);
    paGlava->SetCaption("");
    const auto natpis = [&](TWinControl* r, const char* ime, const char* tekst, int x, int y) {
        auto* l = MakeControl<TLabel>(this, r, ime, x, y + 3, 110, 13);
        l->SetCaption(tekst);
        return l;
    };
    btDatum = DodajGodinuBrojDatum(
        this, paGlava, polja_, "lbBroj", [this] { return GlavaUredjivanja()->FieldByName("Datum"); });
    natpis(paGlava, "lbTemeljnica", "Temeljnica", 420, 8);
    DodajPolje(paGlava, "BrojTemeljnice", 490, 8, 50)->ReadOnly = true;
    Polje("BrojTemeljnice")->TabStop = false;
    // Left blank here, because the label depends on the kind; PostaviVrstu writes it.
    lbPartner = natpis(paGlava, "lbPartner", "", 8, 34);
    TDBEdit* partner = DodajPolje(paGlava, "Partner", 120, 34, 60);
    btPartner = MakeControl<TButton>(this, paGlava, "btPartner", 182, 34, 21, 21);
    btPartner->SetCaption("...");
    btPartner->TabStop = false;
    edPartner = MakeControl<TEdit>(this, paGlava, "edPartner", 206, 34, 300, 21);
    edPartner->ReadOnly = true;
    edPartner->TabStop = false;
    // One field serves partners, warehouses and work units. The first callback opens the picker
    // that fits `opis_->protustrana`, the second turns the typed code into a name from the
    // matching table, and both do nothing before the kind is set.
    PoveziPoljeSifre(
        partner,
        btPartner,
        edPartner,
        [this](const std::string& n) {
            if (!opis_) return;
            if (opis_->protustrana == ProtustranaRobe::Partner) Pozovi1500100Partneri(n);
            if (opis_->protustrana == ProtustranaRobe::Skladiste ||
                opis_->protustrana == ProtustranaRobe::RadnaJedinica)
                Pozovi1500500Jedinice(n);
        },
        [this](const std::string& sifra) -> std::string {
            if (!opis_) return "";
            // Text that gives no number comes out as -1, so any negative result is treated as no
            // code and the name stays empty.
            const std::int64_t s = CijeliBroj(sifra, -1);
            if (s < 0) return "";
            TTable* t = opis_->protustrana == ProtustranaRobe::Partner ? pregled_.taPartneri
                        : opis_->protustrana == ProtustranaRobe::Nema  ? nullptr
                                                                       : pregled_.taJedinice;
            return t && NadjiPoIndeksu(t, "", {Variant(s)}) ? t->FieldByName("Naziv")->AsString() : "";
        });
    lbOpis = natpis(paGlava, "lbOpis", "Opis", 8, 60);
    DodajPolje(paGlava, "Opisknj", 120, 60, 400);
    // Builds one linked-document panel: year, number, a button and a read-only title. The three
    // panels share the same height on the head and start hidden; PostaviVrstu shows the one that
    // belongs to the kind.
    const auto veza = [&](TPanel*& panel,
                          const char* ime,
                          int y,
                          const char* godina,
                          const char* broj,
                          TButton*& gumb,
                          const char* natpisGumba,
                          TEdit*& naziv) {
        panel = MakeControl<TPanel>(this, paGlava, ime, 0, y, kSirina - 40, 30);
        panel->SetCaption("");
        DodajPolje(panel, godina, 120, 4, 45);
        DodajPolje(panel, broj, 168, 4, 70);
        gumb = MakeControl<TButton>(this, panel, std::string("bt") + ime, 8, 4, 108, 21);
        gumb->SetCaption(natpisGumba);
        gumb->TabStop = false;
        naziv = MakeControl<TEdit>(this, panel, std::string("ed") + ime, 244, 4, 300, 21);
        naziv->ReadOnly = true;
        naziv->TabStop = false;
        panel->SetVisible(false);
    };
    veza(paGlavaPaKalk, "Kalk", 86, "Godkalk", "BrojKalk", btKalk, "Ulazne kalkulacije", edKalk);
    veza(paGlavaPaRadnal, "Radnal", 86, "GodNal", "BrojNal", btRadnal, "Radni nalozi", edRadnal);
    TEdit* racun = nullptr;
    veza(paGlavaPaRacun, "Racun", 86, "GodRn", "BrojRn", btRn, "Izlazni računi", racun);
    // The key is year and number together, so the title stays empty until both are numbers and a
    // calculation is found. The handler hangs on both edits, as a change of either one can point
    // to another calculation.
    const auto prikaziKalk = [this](TObject*) {
        const std::int64_t g = CijeliBroj(Polje("Godkalk")->Text(), -1), b = CijeliBroj(Polje("BrojKalk")->Text(), -1);
        edKalk->SetText(g >= 0 && b >= 0 && NadjiPoIndeksu(pregled_.taKalk, "god_broj", {Variant(g), Variant(b)})
                            ? pregled_.taKalk->FieldByName("Opis")->AsString()
                            : std::string());
    };
    Polje("BrojKalk")->OnChange = prikaziKalk;
    Polje("Godkalk")->OnChange = prikaziKalk;
    const auto prikaziNalog = [this](TObject*) {
        const std::int64_t g = CijeliBroj(Polje("GodNal")->Text(), -1), b = CijeliBroj(Polje("BrojNal")->Text(), -1);
        edRadnal->SetText(g >= 0 && b >= 0 && NadjiPoIndeksu(pregled_.taRadnal, "god_broj", {Variant(g), Variant(b)})
                              ? pregled_.taRadnal->FieldByName("Predmet")->AsString()
                              : std::string());
    };
    Polje("BrojNal")->OnChange = prikaziNalog;
    Polje("GodNal")->OnChange = prikaziNalog;
    btKalk->OnClick = [this](TObject*) {
        // The number field takes the focus before the picker opens, so it is the active control
        // when the window is activated again.
        Polje("BrojKalk")->SetFocus();
        Pozovi2400500KalkRob("i", int(CijeliBroj(Polje("Partner")->Text())));
    };
    btRadnal->OnClick = [this](TObject*) {
        Polje("BrojNal")->SetFocus();
        Pozovi2400700Radnal("i");
    };
    btRn->OnClick = [](TObject*) {
        PorukaDlg({"Obavijest", ""}, {"OK"}, "Izbornik izlaznih računa još nije ugrađen.");
    };
    bbSpremiGlavu = MakeControl<TBitBtn>(this, paGlava, "bbSpremiGlavu", 660, 8, 80, 25);
    bbSpremiGlavu->SetCaption("&Spremi");
    bbSpremiGlavu->OnClick = [this](TObject* s) { bbSpremiGlavuClick(s); };
    bbOdustani = MakeControl<TBitBtn>(this, paGlava, "bbOdustani", 660, 40, 80, 25);
    bbOdustani->SetCaption("&Odustani");
    bbOdustani->OnClick = [this](TObject* s) { bbOdustaniClick(s); };
    lbUkupno = MakeControl<TLabel>(this, paGlava, "lbUkupno", 560, 70, 180, 13);
    lbUkupno->SetCaption("");
}

void Tfm2400100DokumRob::NapraviStavke()
{
    paStavke = MakeControl<TPanel>(this, sbEkran, "paStavke", 0, 202, kSirina - 30, 330);
    paStavke->SetCaption("");
    const auto natpis = [&](const char* ime, const char* tekst, int x, int y, int w = 110) {
        auto* l = MakeControl<TLabel>(this, paStavke, ime, x, y + 3, w, 13);
        l->SetCaption(tekst);
        return l;
    };
    const RedArtikla artikl = DodajRedArtikla(this, paStavke, polja_, "edSifra", [this] { PrikaziArtikl(); });
    btSifra = artikl.gumb;
    edSifra = artikl.naziv;
    edJedmj = artikl.jedmj;
    natpis("lbKolicina", "Količina", 8, 32);
    deKolicina = MakeControl<TDBEdit>(this, paStavke, "deKolicina", 120, 32, 100, 21);
    deKolicina->OnKeyPress = [this](TObject*, TChar& k) { FiltarIznosa(deKolicina, k, 3); };
    deKolicina->OnChange = [this](TObject*) {
        if (UredjujeStavku() && NegativnaKolicina(vrsta_)) {
            const Currency k = TekstUIznos(deKolicina->Text());
            // Turns a typed 5 into -5 in the field. Zero and negative input are left alone, so if
            // the new text calls this handler again, it finds -5 and stops.
            if (k > Currency::Zero()) {
                TField* f = deKolicina->Field();
                if (f) f->SetAsFloat((Currency::Zero() - k).ToDouble());
            }
        }
        PrikaziIznos();
    };
    lbCijena = natpis("lbCijena", "Cijena", 8, 58);
    TDBEdit* cijena = DodajPolje(paStavke, "Cijena", 120, 58, 100);
    cijena->OnKeyPress = [cijena](TObject*, TChar& k) { FiltarIznosa(cijena, k, 2); };
    cijena->OnChange = [this](TObject*) { PrikaziIznos(); };
    natpis("lbNaslovStanja", "Tekuće stanje", 260, 32);
    lbTekStanje = natpis("lbTekStanje", "", 370, 32);
    natpis("lbNaslovCijene", "Tekuća cijena", 260, 58);
    lbTekCijena = natpis("lbTekCijena", "", 370, 58);
    natpis("lbNaslovIznosa", "Iznos", 500, 58, 40);
    lbIznos = natpis("lbIznos", "", 545, 58, 150);

    NapraviTipkeStavakaRobe(this,
                            paStavke,
                            86,
                            kSirina - 30,
                            bbAutoStavke,
                            "bbAutoStavke",
                            "&Auto upis",
                            &Tfm2400100DokumRob::bbAutoStavkeClick);
    grdStavkeEkran = MakeControl<TDBGrid>(this, paStavke, "grdStavkeEkran", 0, 126, kSirina - 30, 200);
    grdStavkeEkran->SetDataSource(uredjivanje_.dsStavrob);
}

// --- entry, kinds, states --------------------------------------------------------

bool Tfm2400100DokumRob::Ulazna() const
{
    // Also false while the kind is not set. The answer decides which of Ulaz and Izlaz holds the
    // quantity in the entry field, the grids, the totals and the checks, so these have to keep
    // asking the same method.
    return opis_ && opis_->smjer == SmjerRobe::Ulaz;
}

// Shapes the window for one kind and throws when the kind is unknown. It runs before a warehouse
// is chosen, because the range on the heads uses `vrsta_`. It is meant to run once per window:
// warehouses are added to the list without clearing it, so a second call would list them twice.
void Tfm2400100DokumRob::PostaviVrstu(int vrsta)
{
    vrsta_ = vrsta;
    opis_ = VrstaRobe(vrsta);
    if (!opis_) throw Exception("Nepoznata vrsta dokumenta");
    // The kind is padded to two digits between the prefix and the closing zeros: kind 2 gives
    // 240010200 and kind 12 gives 240011200.
    HelpContext = int(CijeliBroj("24001" + std::string(vrsta < 10 ? "0" : "") + std::to_string(vrsta) + "00"));
    try {
        // The opening inventory has no counter-lines whatever the switch says, and a switch that
        // cannot be read counts as off.
        temeljnice_ = vrsta != kPocetnaInventura && CitajPrekidacPar("temeljnice_rob", "").AsBoolean();
    } catch (const std::exception&) {
        temeljnice_ = false;
    }
    sb->Panels()[1].Text = temeljnice_ ? "Temeljnice: Uključene" : "Temeljnice: Isključene";
    paProtustavke->SetVisible(temeljnice_);
    // The button's caption follows the same flag that bbIzlazStavkeClick branches on: with
    // counter-lines it leads on to them, otherwise it leaves the document.
    bbIzlazStavke->SetCaption(temeljnice_ ? "&Protustav." : "I&zlaz");
    SetCaption(std::string(opis_->naslov));
    const bool protustrana = opis_->protustrana != ProtustranaRobe::Nema && vrsta != kStornoRobe;
    lbPartner->SetCaption(std::string(opis_->oznakaProtustrane));
    for (TControl* c : std::initializer_list<TControl*>{lbPartner, Polje("Partner"), btPartner, edPartner})
        c->SetVisible(protustrana);
    // With the counterpart row hidden, the description moves up into its place.
    if (!protustrana) {
        lbOpis->SetTop(lbPartner->Top());
        Polje("Opisknj")->SetTop(Polje("Partner")->Top());
    }
    paGlavaPaKalk->SetVisible(vrsta == 2);
    paGlavaPaRadnal->SetVisible(vrsta == 12);
    paGlavaPaRacun->SetVisible(vrsta == kOtpremnica);
    if (vrsta == kRevalorizacija) lbCijena->SetCaption("NOVA cijena");
    // The quantity edit is bound to the one field this direction uses. The reversal kind gets no
    // binding, as its entry page is hidden below.
    if (vrsta != kStornoRobe) deKolicina->SetDataField(Ulazna() ? "Ulaz" : "Izlaz");
    Polje("Cijena")->ReadOnly = CijenaSaZalihe(vrsta);
    // On a revaluation the quantity is the stock on hand, which PrikaziArtikl writes into Ulaz, so
    // it is not typed.
    deKolicina->ReadOnly = vrsta == kRevalorizacija;
    // A reversal window has no entry, editing or further reversal. Its documents can still be
    // browsed and deleted.
    if (vrsta == kStornoRobe) {
        bbUnos->SetVisible(false);
        bbIzmjena->SetVisible(false);
        bbStorniraj->SetVisible(false);
        tsEkran->TabVisible = false;
    }
    // The built-in name is only the fallback; a row for this kind in the code table replaces it.
    edDokument->SetText(std::string(opis_->naziv));
    if (NadjiPoIndeksu(pregled_.taVri_sif, "", {Variant("dokum_rob"), Variant(vrsta)}))
        edDokument->SetText(pregled_.taVri_sif->FieldByName("Naziv")->AsString());

    // Head grid: the columns the kind keeps, the counterpart's title.
    const char* protuNaslov = vrsta == kMedjuskladisnica   ? "Skladište"
                              : vrsta == 12 || vrsta == 14 ? "Radna jedinica"
                              : vrsta == 11 || vrsta == 13 ? "Kupac"
                              : vrsta == kStornoRobe       ? "Kupac/dobavljač/jedinica"
                                                           : "Dobavljač";
    std::vector<StupacPregleda> stupci;
    if (vrsta != kStornoRobe) stupci.push_back({"cfStorniran", "Storniran", 50});
    stupci.insert(stupci.end(),
                  {{"BrojTemeljnice", "Temeljnica", 60},
                   {"Knjizenje", "Knjiž.", 50},
                   {"Broj", "Broj", 50},
                   {"Godina", "God", 40},
                   {"Datum", "Datum", 70}});
    if (protustrana || vrsta == kStornoRobe) stupci.push_back({"cfPartner", protuNaslov, 200});
    if (vrsta == kOtpremnica) stupci.push_back({"cfRacun", "Izlazni račun", 80});
    stupci.push_back({"Opisknj", "Opis dokumenta", 200});
    if (vrsta == 12) stupci.push_back({"cfNalog", "Radni nalog", 80});
    if (vrsta == 2) stupci.push_back({"cfKalkulacija", "Ulazna kalkulacija", 80});
    Stupci(grdGlava, stupci);
    const std::vector<StupacPregleda> stavke = {{"Redbr", "Rbr", 32},
                                                {"cfSifra", "Artikl", 220},
                                                {"cfJedmj", "Jed.mj.", 45},
                                                {Ulazna() ? "Ulaz" : "Izlaz", "Količina", 80},
                                                {"Cijena", "Cijena", 90},
                                                {"StaraCijena", "Stara cijena", 90},
                                                {"cfIznos", "Iznos", 100}};
    std::vector<StupacPregleda> stupciStavaka;
    for (const StupacPregleda& s : stavke)
        if (vrsta == kRevalorizacija || s.polje != std::string("StaraCijena")) stupciStavaka.push_back(s);
    for (TDBGrid* g : {grdStavke, grdStavkeEkran}) Stupci(g, stupciStavaka);

    // Warehouses: the business units of type 2.
    TTable* j = pregled_.taJedinice;
    // Reread first, so that units added since the table was opened are listed too.
    j->Refresh();
    // Each entry is the code, a space and the name. cbSkladisteChange cuts the code out of this
    // text again, so the code must stay in front and be followed by a space.
    for (j->First(); !j->Eof(); j->Next())
        if (j->FieldByName("Tip")->AsInteger() == 2)
            cbSkladiste->Items().Add(j->FieldByName("Sifra")->AsString() + " " + j->FieldByName("Naziv")->AsString());
}

// Steps in the order they depend on each other: the kind, then a warehouse and with it the range
// on the heads, then the browse state, and last the mode of entry.
void Tfm2400100DokumRob::PokreniVrstu(const Variant& kljuc, const UlazForme& ulaz)
{
    PostaviVrstu(int(kljuc.AsInteger()));
    if (cbSkladiste->Items().Count() == 0) {
        PorukaDlg({"Obavijest"},
                  {"OK"},
                  "Nema otvorenih poslovnih jedinica tipa skladište.\r\nOtvorite nova skladišta u "
                  "šifrarnicima->poslovne jedinice.");
        // Set before Close, because OnCloseQuery asks for it.
        zatvoren_ = true;
        Close();
        return;
    }
    cbSkladiste->SetItemIndex(0);
    // Called directly, so the heads are filtered for the first warehouse without counting on the
    // list to report a change made by code.
    cbSkladisteChange(cbSkladiste);
    PostaviStanje(0);
    if (Screen->Width() < 810) VelicinaForme(this, 3);
    Pokreni(ulaz);
}

void Tfm2400100DokumRob::Pokreni(const UlazForme& ulaz)
{
    UlazDokumenta(*this, ulaz, pozivatelj_, bbPrijenos, edTrazi);
    // The Enter key goes to handing back when the window serves as a picker, and to a new document
    // otherwise.
    bbPrijenos->Default = pozivatelj_ != nullptr;
    bbUnos->Default = pozivatelj_ == nullptr;
}

void Tfm2400100DokumRob::cbSkladisteChange(TObject*)
{
    const std::string t = cbSkladiste->Text();
    // An entry such as "12 Glavno" gives 12; text without a space is converted whole.
    skladiste_ = int(CijeliBroj(Pos(" ", t) > 0 ? Copy(t, 1, Pos(" ", t) - 1) : t));
    TTable* g = Glave();
    // Only the first two parts of the index, warehouse and kind, are fixed. Within them the rows
    // stay ordered by year and number, so Last lands on the highest number of the latest year.
    g->SetRange({Variant(skladiste_), Variant(vrsta_)}, {Variant(skladiste_), Variant(vrsta_)});
    g->Last();
    PrikaziUkupno();
}

// The single place where the state changes. It cancels the edits that have no place in the new
// state, binds the shared controls to the right tables and enables what may be used. States 2, 3,
// 22, 23 cancel nothing, so callers append or open their row first and switch afterwards.
void Tfm2400100DokumRob::PostaviStanje(int stanje)
{
    // The kept totals belong to one document's items, so they are dropped on every return to the
    // browse or head states.
    if (stanje < 21) ukupno_.reset();
    stanje_ = stanje;
    TTable* glava = GlavaUredjivanja();
    TTable* stavka = StavkaUredjivanja();
    TTable* protustavka = ProtustavkaUredjivanja();
    const bool glavaUnos = stanje == 2 || stanje == 3;
    const bool stavke = UStavkama();
    // Dependent rows are cancelled first: counter-line, then item, then head. The remembered old
    // rows go with them, since they describe edits that no longer exist.
    if (stanje == 0 || stanje == 21 || stanje == 31) {
        OdustaniOdUredjivanja(protustavka);
        staraProtustavka_.reset();
    }
    if (stanje == 0) {
        OdustaniOdUredjivanja(stavka);
        OdustaniOdUredjivanja(glava);
        staraStavka_.reset();
    }
    // An item still open is dropped here, so it must be stored before this call. The head is left
    // in edit until state 0 and so stays held while its items are entered.
    if (stanje == 21 || stanje == 31) OdustaniOdUredjivanja(stavka);
    // The detail tables are reread for the head just opened, so rows of the previous one do not
    // remain on the screen.
    if (glavaUnos) {
        stavka->Refresh();
        protustavka->Refresh();
    }
    // The same panels serve both sets: in state 0 they show the browsed document, otherwise the
    // one being edited.
    PostaviIzvorPodataka(stanje == 0 ? pregled_.dsDnerob : uredjivanje_.dsDnerob, paGlava);
    PostaviIzvorPodataka(stanje == 0 ? pregled_.dsStavrob : uredjivanje_.dsStavrob, paStavke);
    PostaviIzvorPodataka(stanje == 0 ? pregled_.dsTemrob : uredjivanje_.dsTemrob, paProtustavke);
    grdStavkeEkran->SetDataSource(stanje == 0 ? pregled_.dsStavrob : uredjivanje_.dsStavrob);
    grdProtustavkeEkran->SetDataSource(stanje == 0 ? pregled_.dsTemrob : uredjivanje_.dsTemrob);
    sb->Panels()[0].Text = NazivStanja(stanje);
    sb->Invalidate();
    paGlava->SetEnabled(glavaUnos);
    bbSpremiGlavu->SetVisible(glavaUnos);
    bbOdustani->SetVisible(glavaUnos);
    paStavke->SetEnabled(stavke || UProtustavkama());
    paTipkeStavke->SetVisible(stavke);
    const bool stavkaUnos = UredjujeStavku();
    for (auto& [polje, e] : polja_)
        if (e->Parent() == paStavke) e->SetEnabled(stavkaUnos);
    // deKolicina is made directly and not through DodajPolje, so the loop above does not reach it.
    deKolicina->SetEnabled(stavkaUnos);
    btSifra->SetEnabled(stavkaUnos);
    for (TControl* c : std::initializer_list<TControl*>{
             bbUnosStavke, bbIzmjenaStavke, bbBrisanjeStavke, bbRenumStavaka, bbAutoStavke})
        c->SetEnabled(stanje == 21);
    for (TControl* c : std::initializer_list<TControl*>{bbSpremiStavke, bbSljedeciStavke, bbOdustaniStavke})
        c->SetEnabled(stavkaUnos);
    grdStavkeEkran->SetEnabled(stanje == 21 || stanje == 31);
    for (TControl* c : std::initializer_list<TControl*>{lbTekStanje, lbTekCijena}) c->SetVisible(stavke);
    // Disabling bbIzlaz has a second effect: OnCloseQuery reads it and refuses to close the
    // window.
    for (TControl* c : std::initializer_list<TControl*>{
             bbUnos, bbIzmjena, bbBrisanje, bbIzlaz, bbStorniraj, bbPrijenos, paSkladiste, bbIspis, bbKartice})
        c->SetEnabled(stanje == 0);
    PostaviStanjeProtustavaka();
    if (stanje == 0) PrikaziGlavu();
    if (stavke) PrikaziArtikl();
    PrikaziUkupno();
}

// --- calculated fields, display ------------------------------------------------

void Tfm2400100DokumRob::IzracunajGlavu(TDataSet& d)
{
    try {
        bool storniran = false;
        // A document is reversed when another head names its Knjizenje in the `knjstornirano`
        // index. The search runs on `provjera_`, so it does not move the table whose row is being
        // calculated.
        if (!d.FieldByName("Knjizenje")->IsNull())
            storniran = PostojiKljuc(provjera_.taDnerob, "knjstornirano", {d.FieldByName("Knjizenje")->Value()});
        d.FieldByName("cfStorniran")->SetAsString(storniran ? "DA" : "");
        const int vrsta = int(d.FieldByName("Dokument")->AsInteger());
        // For these kinds Partner holds a business unit, for the others a partner. When no name is
        // found, the text stays "Partner" and the code.
        const bool jedinica = vrsta == 5 || vrsta == 12 || vrsta == 14;
        const std::string sifra = d.FieldByName("Partner")->AsString();
        std::string tekst = "Partner " + sifra;
        TTable* t = jedinica ? pregled_.taJedinice : pregled_.taPartneri;
        if (!d.FieldByName("Partner")->IsNull() && NadjiPoIndeksu(t, "", {d.FieldByName("Partner")->Value()}))
            tekst = sifra + " " + t->FieldByName("Naziv")->AsString();
        // Mskl01 is 1 on the receiving side, where the other warehouse is the one that gives; on
        // the issuing side the other one receives.
        if (vrsta == kMedjuskladisnica)
            tekst = (d.FieldByName("Mskl01")->AsInteger() == 1 ? "Daje " : "Prima ") + tekst;
        d.FieldByName("cfPartner")->SetAsString(Copy(tekst, 1, 60));
        // The number decides whether anything is shown, not the year: bbUnosClick fills the years
        // in advance, so a year alone means no link.
        const auto broj = [&](const char* godina, const char* broj) {
            return d.FieldByName(broj)->IsNull()
                       ? std::string()
                       : d.FieldByName(godina)->AsString() + "/" + d.FieldByName(broj)->AsString();
        };
        d.FieldByName("cfNalog")->SetAsString(broj("GodNal", "BrojNal"));
        d.FieldByName("cfKalkulacija")->SetAsString(broj("Godkalk", "BrojKalk"));
        d.FieldByName("cfRacun")->SetAsString(broj("GodRn", "BrojRn"));
    } catch (const std::exception&) {}
}

void Tfm2400100DokumRob::IzracunajStavku(TDataSet& d)
{
    IzracunajArtiklStavke(d, pregled_.taRoba, pregled_.taVri_sif, 60);  // the documents' grid shows 60 characters
    const double cijena = d.FieldByName("Cijena")->AsFloat();
    // The old price is taken off on the incoming side, so a revaluation of 10 pieces from 5.00 to
    // 6.00 shows 10.00. Where StaraCijena is zero, the same formula gives quantity times price.
    const double iznos = Ulazna()
                             ? d.FieldByName("Ulaz")->AsFloat() * (cijena - d.FieldByName("StaraCijena")->AsFloat())
                             : d.FieldByName("Izlaz")->AsFloat() * cijena;
    d.FieldByName("cfIznos")->SetAsString(FormatFloat(",0.00", iznos));
}

void Tfm2400100DokumRob::PrikaziGlavu()
{
    // Runs the edits' own change handlers to fill the names beside them. BrojKalk and BrojNal are
    // enough for the linked documents, because their handlers read the year as well.
    for (const char* polje : {"Partner", "BrojKalk", "BrojNal"})
        if (TDBEdit* e = Polje(polje); e && e->OnChange) e->OnChange(e);
}

void Tfm2400100DokumRob::PrikaziUkupno()
{
    // Table events can arrive before the labels have been made.
    if (!sb || !lbUkupno) return;
    TTable* g = stanje_ == 0 ? Glave() : GlavaUredjivanja();
    UkupnoStavaka u;
    try {
        // The first head of an empty table counts as empty while it is being inserted, yet its
        // Knjizenje can already be read.
        if (!g->IsEmpty() || g->State() == dsInsert) {
            const Variant k = g->FieldByName("Knjizenje")->Value();
            const bool stavke = stanje_ >= 21;
            // In the item states the totals are kept and reused, so the items are not read through
            // again on each change of state. They hold only for the document they were summed for.
            if (stavke && ukupno_ && !k.IsNull() && ukupno_->knjizenje == k) {
                u = *ukupno_;
            } else if (!k.IsNull()) {
                // Summed over a separate cursor, so the item shown in the grid stays where it is;
                // the refresh brings in items stored by others.
                TTable* s = provjera_.taStavrob;
                s->SetIndexName("knjizenje_redbr");
                s->Refresh();
                s->SetRange({k}, {k});
                for (s->First(); !s->Eof(); s->Next()) DodajUkupnu(u, KretanjeStavke(*s));
                s->CancelRange();
                u.knjizenje = k;
                if (stavke) ukupno_ = u;
            }
        }
    } catch (const std::exception&) {
        ukupno_.reset();
    }
    const Currency ulaz = u.ulaz, izlaz = u.izlaz;
    lbUkupnoDugujePregled->SetCaption(FormatCurr(",0.00", ulaz));
    lbUkupnoPotrazujePregled->SetCaption(FormatCurr(",0.00", izlaz));
    // A head with DokumTem 55 shows the Ulaz total even in a window whose kind is not incoming.
    const bool ulazni = !g->IsEmpty() && g->FieldByName("DokumTem")->AsInteger() == 55;
    lbUkupno->SetCaption("Ukupno: " + FormatCurr(",0.00#####", ulazni || Ulazna() ? ulaz : izlaz));
    try {
        PrikaziProtustavke(g->IsEmpty() && g->State() != dsInsert ? Variant::Null()
                                                                  : g->FieldByName("Knjizenje")->Value());
    } catch (const std::exception&) {}
}

// Each product is rounded to Currency before it is added. SpremiStavku can therefore add one new
// item to the kept totals and reach the same sum as a full read. A revaluation counts only the
// price difference, as in 10 x (6.00 - 5.00) = 10.00.
void Tfm2400100DokumRob::DodajUkupnu(UkupnoStavaka& u, const KretanjeRobe& r) const
{
    if (vrsta_ == kRevalorizacija) {
        u.ulaz = u.ulaz + Currency::FromDouble(r.ulaz.ToDouble() * (r.cijena - r.staraCijena).ToDouble());
    } else {
        u.ulaz = u.ulaz + Currency::FromDouble(r.ulaz.ToDouble() * r.cijena.ToDouble());
        u.izlaz = u.izlaz + Currency::FromDouble(r.izlaz.ToDouble() * r.cijena.ToDouble());
    }
}

// Shows the article's name, unit, stock and price for the code in the field. While the code itself
// is being entered, it also proposes the price and, for a revaluation, the quantity.
void Tfm2400100DokumRob::PrikaziArtikl()
{
    TDBEdit* e = Polje("Sifra");
    const std::int64_t sifra = CijeliBroj(e->Text(), -1);
    std::string naziv, jedmj;
    try {
        TTable* roba = pregled_.taRoba;
        if (sifra >= 0 && NadjiPoIndeksu(roba, "", {Variant(sifra)})) {
            naziv = roba->FieldByName("Naziv")->AsString();
            if (!roba->FieldByName("Jedmj")->IsNull() &&
                NadjiPoIndeksu(
                    pregled_.taVri_sif, "", {Variant("jedinice_mjera"), roba->FieldByName("Jedmj")->Value()}))
                jedmj = pregled_.taVri_sif->FieldByName("Skr_naziv")->AsString();
        }
    } catch (const std::exception&) {}
    edSifra->SetText(naziv);
    edJedmj->SetText(jedmj);
    TTable* z = pregled_.taZalrob;
    bool ima = false;
    try {
        // Other documents move the stock too, so the levels are reread before each search.
        z->Refresh();
        ima = sifra >= 0 && z->FindKey({Variant(skladiste_), Variant(sifra)});
    } catch (const std::exception&) {}
    const double stanje = ima ? z->FieldByName("Stanje")->AsFloat() : 0.0;
    const double cijena = ima ? z->FieldByName("Cijena")->AsFloat() : 0.0;
    // The third part of the format applies to zero, which is shown as a dash.
    lbTekStanje->SetCaption(FormatFloat(",0.000;;-", stanje));
    lbTekCijena->SetCaption(FormatFloat(",0.00", cijena));
    TTable* s = StavkaUredjivanja();
    // `e` is the article field. Without this test, redisplaying an item or working in another
    // field would overwrite a price already entered.
    if (!UredjujeStavku() || !Otvorena(s) || ActiveControl() != e) return;
    try {
        // Without a stock row the price becomes 0, which ProvjeriStavku refuses until one is
        // entered. With a row, only the kinds priced from stock are overwritten; for the rest the
        // user's price stays.
        if (!ima || CijenaSaZalihe(vrsta_)) s->FieldByName("Cijena")->SetAsFloat(cijena);
        // The whole stock on hand is revalued, so it becomes the quantity.
        if (vrsta_ == kRevalorizacija) s->FieldByName("Ulaz")->SetAsFloat(stanje);
    } catch (const std::exception&) {}
}

void Tfm2400100DokumRob::PrikaziIznos()
{
    const Currency k = TekstUIznos(deKolicina->Text());
    const Currency c = TekstUIznos(Polje("Cijena")->Text());
    // Worked out from the texts, because a data field receives what is typed only later, when the
    // edit hands it over.
    lbIznos->SetCaption(FormatFloat(",0.00####", k.ToDouble() * c.ToDouble()));
}

// Used after writes made past the grids' own cursors. The kept totals go first, since the items
// under them may have changed, and both the browse and the editing tables are reread.
void Tfm2400100DokumRob::Osvjezi()
{
    ukupno_.reset();
    try {
        Glave()->Refresh();
        Stavke()->Refresh();
        StavkaUredjivanja()->Refresh();
        Protustavke()->Refresh();
        ProtustavkaUredjivanja()->Refresh();
    } catch (const std::exception&) {}
    PrikaziUkupno();
}

// --- heads ---------------------------------------------------------------------

void Tfm2400100DokumRob::bbUnosClick(TObject*)
{
    if (vrsta_ == kStornoRobe) return;
    try {
        // With no old values, ProvjeriGlavu checks the number as a new one, and the empty old date
        // tells the save that there are no item dates to carry over.
        staroKnjizenje_.reset();
        staraGodina_.reset();
        stariBroj_.reset();
        stariDatum_ = Variant::Null();
        TTable* g = GlavaUredjivanja();
        // A range left from the start or from an earlier edit would not cover the new head.
        g->CancelRange();
        g->Append();
        PostaviStanje(2);
        const int godina = int(CijeliBroj(TekucaGodina));
        // Only a proposal: no lock is held during entry, so another workstation may take the same
        // number. ProvjeriGlavu checks it again when the head is posted.
        g->FieldByName("Knjizenje")->SetAsInteger(SljedeceKnjizenjeRobe(provjera_.taDnerob));
        g->FieldByName("Skladiste")->SetAsInteger(skladiste_);
        g->FieldByName("Dokument")->SetAsInteger(vrsta_);
        g->FieldByName("Godina")->SetAsInteger(godina);
        // A transfer entered here is the issuing side, marked 0; the receiving side is written
        // later from it.
        if (vrsta_ == kMedjuskladisnica) {
            g->FieldByName("Mskl01")->SetAsInteger(0);
        } else {
            for (const char* polje : {"Godkalk", "GodNal", "GodRn"}) g->FieldByName(polje)->SetAsInteger(godina);
        }
        // Remembered so that ProvjeriGlavu can tell this number from one the user typed.
        predlozeniBroj_ = SljedeciBrojRobe(provjera_.taDnerob, skladiste_, vrsta_, godina);
        g->FieldByName("Broj")->SetAsInteger(*predlozeniBroj_);
        g->FieldByName("Datum")->SetAsDateTime(Date());
        if (vrsta_ == kOtpremnica)
            for (auto [polje, stavka] : {std::pair{"TekstPrije", 1}, std::pair{"TekstIza", 2}})
                if (NadjiPoIndeksu(pregled_.taVri_sif, "", {Variant("tekst_racunivp"), Variant(stavka)}))
                    g->FieldByName(polje)->SetAsString(pregled_.taVri_sif->FieldByName("Tekst")->AsString());
        g->FieldByName("DokumTem")->SetAsInteger(opis_->DokumTem());
        g->FieldByName("BrojTemeljnice")
            ->SetAsInteger(BrojTemeljniceRobe(pregled_.taDneGk, vrsta_, opis_->DokumTem(), godina));
        PrikaziGlavu();
        PageControl->SetActivePage(tsEkran);
        Polje("Broj")->SetFocus();
    } catch (const std::exception&) {
        // Returning to state 0 also cancels the half-filled head.
        PostaviStanje(0);
    }
}

// Asks whether the document's journal is already in the general ledger, matched by DokumTem, year
// and journal number. False means a refusal the user has already been told about. On true, `upit`
// may have grown by a warning, so the caller must show the question only afterwards.
bool Tfm2400100DokumRob::DopustenoMijenjati(std::string& upit)
{
    TTable* g = Glave();
    bool prenesen = false;
    try {
        prenesen = PostojiKljuc(pregled_.taDneGk,
                                "dokument_godina_broj",
                                {g->FieldByName("DokumTem")->Value(),
                                 g->FieldByName("Godina")->Value(),
                                 g->FieldByName("BrojTemeljnice")->Value()});
    } catch (const std::exception&) {}
    if (!prenesen) return true;
    // Starts as forbidden, so a switch that cannot be read does not let a transferred document be
    // changed.
    bool dopusteno = false;
    try {
        dopusteno = CitajPrekidacPar("analitike_brisanje", "").AsBoolean();
    } catch (const std::exception&) {}
    if (!dopusteno) {
        PorukaDlg({"Upozorenje", "upozorenje"},
                  {"Prekid"},
                  "Dokument je prenesen u glavnu knjigu, a brisanje/izmjena takvih dokumenata je isključeno u "
                  "prekidačima!");
        return false;
    }
    upit = "Dokument je već prenesen u glavnu knjigu\r\n" + upit;
    return true;
}

void Tfm2400100DokumRob::bbIzmjenaClick(TObject*)
{
    TTable* b = Glave();
    if (b->IsEmpty() || vrsta_ == kStornoRobe) return;
    // The receiving side is written from the issuing document, so a change made here would be lost
    // at the next rewrite.
    if (vrsta_ == kMedjuskladisnica && b->FieldByName("Mskl01")->AsInteger() == 1) {
        PorukaDlg({"Obavijest"}, {"OK"}, kPrijemSeNeMijenja);
        return;
    }
    std::string upit = "Izmjena tekućeg dokumenta sa stavkama (i protustavkama)?!";
    if (!DopustenoMijenjati(upit)) return;
    // The answer is the button's position counted from 1, so 2 is the confirming one.
    if (PorukaDlg({"Upozorenje", "upozorenje"}, {"&Odustani", "&Izmjena"}, upit) != 2) return;
    TTable* g = GlavaUredjivanja();
    IzmijeniGlavuRobe(this, g, [this, b, g] {
        const Variant k = b->FieldByName("Knjizenje")->Value();
        // The editing table gets the browsed head's warehouse and kind as its range, and the head
        // is then found by Knjizenje. If it has been deleted meanwhile, the exception stops the
        // editing.
        g->SetRange({b->FieldByName("Skladiste")->Value(), Variant(vrsta_)},
                    {b->FieldByName("Skladiste")->Value(), Variant(vrsta_)});
        g->Refresh();
        if (!g->Locate("Knjizenje", {k})) throw Exception("Zapis nije nađen");
        staroKnjizenje_ = int(g->FieldByName("Knjizenje")->AsInteger());
        staraGodina_ = int(g->FieldByName("Godina")->AsInteger());
        stariBroj_ = int(g->FieldByName("Broj")->AsInteger());
        stariDatum_ = g->FieldByName("Datum")->Value();
        // An existing document has no number proposed by the program, so a clash is reported to
        // the user and not settled quietly.
        predlozeniBroj_.reset();
    });
}

// Runs from BeforePost, which on a save means under the goods lock and inside the transaction. The
// check of a number and its storing therefore go together. Some values are corrected on the spot,
// others are refused with the focus on the field at fault.
bool Tfm2400100DokumRob::ProvjeriGlavu()
{
    PageControl->SetActivePage(tsEkran);
    TTable* g = GlavaUredjivanja();
    TTable* l = provjera_.taDnerob;
    l->Refresh();
    TField* knjizenje = g->FieldByName("Knjizenje");
    // The posting number is internal, so one taken meanwhile is replaced without a word. The
    // document's own stored number does not count as taken.
    if ((!staroKnjizenje_ || knjizenje->AsInteger() != *staroKnjizenje_) && PostojiKljuc(l, "", {knjizenje->Value()}))
        knjizenje->SetAsInteger(SljedeceKnjizenjeRobe(l));
    TField* broj = g->FieldByName("Broj");
    const int godina = int(g->FieldByName("Godina")->AsInteger());
    // An unchanged year and number need no search, which also covers saving the same head
    // repeatedly.
    if (!staraGodina_ || !stariBroj_ || godina != *staraGodina_ || broj->AsInteger() != *stariBroj_) {
        // A number is free while every document carrying it has been reversed.
        bool zauzet = false;
        {
            // Restores the index when this block ends, before `l` is used again for the next free
            // number.
            VratiIndeks v(l);
            // Transfers are searched across all warehouses, because the receiving side carries the
            // same number in a different one. Other kinds are numbered within their warehouse.
            if (vrsta_ == kMedjuskladisnica) {
                l->SetIndexName("dok_god_broj");
                l->SetRange({Variant(vrsta_), Variant(godina), broj->Value()},
                            {Variant(vrsta_), Variant(godina), broj->Value()});
            } else {
                l->SetIndexName("skl_dok_god_broj");
                l->SetRange({Variant(skladiste_), Variant(vrsta_), Variant(godina), broj->Value()},
                            {Variant(skladiste_), Variant(vrsta_), Variant(godina), broj->Value()});
            }
            for (l->First(); !l->Eof() && !zauzet; l->Next()) {
                if (staroKnjizenje_ && l->FieldByName("Knjizenje")->AsInteger() == *staroKnjizenje_) continue;
                // Asked on a second cursor, as `l` is in the middle of its walk. If two documents
                // carry number 7 and both are reversed, 7 is free; if one is not, 7 is taken.
                zauzet = !PostojiKljuc(pomocni_.taDnerob, "knjstornirano", {l->FieldByName("Knjizenje")->Value()});
            }
            l->CancelRange();
        }
        if (zauzet) {
            // A number the program proposed is quietly replaced by the next one and the save goes
            // on. One typed by the user is replaced too, but the save is refused so that the
            // change is seen.
            const bool predlozen = predlozeniBroj_ && broj->AsInteger() == *predlozeniBroj_;
            const int sljedeci = SljedeciBrojRobe(l, skladiste_, vrsta_, godina);
            broj->SetAsInteger(sljedeci);
            if (predlozen)
                predlozeniBroj_ = sljedeci;
            else
                OdbijUnosRobe("Broj dokumenta je već evidentiran, stavljam sljedeći veći broj!", Polje("Broj"));
        }
    }
    TField* partner = g->FieldByName("Partner");
    // A successful search leaves the table on the found row, and the type checks below read Tip
    // from it.
    const auto postoji = [&](TTable* t) { return !partner->IsNull() && NadjiPoIndeksu(t, "", {partner->Value()}); };
    if (opis_->protustrana == ProtustranaRobe::Partner && !postoji(pregled_.taPartneri))
        OdbijUnosRobe("Šifra partnera ne postoji!", Polje("Partner"));
    if (opis_->protustrana == ProtustranaRobe::Skladiste || opis_->protustrana == ProtustranaRobe::RadnaJedinica) {
        if (!postoji(pregled_.taJedinice)) OdbijUnosRobe("Šifra poslovne jedinice ne postoji!", Polje("Partner"));
        const int tip = int(pregled_.taJedinice->FieldByName("Tip")->AsInteger());
        if (opis_->protustrana == ProtustranaRobe::RadnaJedinica && tip != 1)
            OdbijUnosRobe("Poslovna jedinica mora biti tipa radna!", Polje("Partner"));
        if (opis_->protustrana == ProtustranaRobe::Skladiste && tip != 2)
            OdbijUnosRobe("Poslovna jedinica mora biti tipa skladište!", Polje("Partner"));
        if (opis_->protustrana == ProtustranaRobe::Skladiste && partner->AsInteger() == skladiste_)
            OdbijUnosRobe("Skladište koje prima robu mora biti drugo skladište!", Polje("Partner"));
    }
    if (vrsta_ == 2) {
        const bool kalkulacija = !g->FieldByName("BrojKalk")->IsNull();
        if (kalkulacija && !NadjiPoIndeksu(pregled_.taKalk,
                                           "god_broj",
                                           {g->FieldByName("Godkalk")->Value(), g->FieldByName("BrojKalk")->Value()}))
            OdbijUnosRobe("Ulazna kalkulacija nabavnih cijena ne postoji!", Polje("BrojKalk"));
        // The button's visibility carries meaning beyond the screen: bbSpremiGlavuClick reads it
        // to decide whether to open the first item by itself.
        bbAutoStavke->SetVisible(kalkulacija);
    } else {
        bbAutoStavke->SetVisible(false);
    }
    if (vrsta_ == 12 && !g->FieldByName("BrojNal")->IsNull() &&
        !NadjiPoIndeksu(
            pregled_.taRadnal, "god_broj", {g->FieldByName("GodNal")->Value(), g->FieldByName("BrojNal")->Value()}))
        OdbijUnosRobe("Radni nalog ne postoji!", Polje("BrojNal"));
    return true;
}

// Stores the head and, when its date changed, the dates of its items in one transaction, then
// opens the items. A failure tells the user after the lock is released.
void Tfm2400100DokumRob::bbSpremiGlavuClick(TObject*)
{
    PorukaGreske = kNijeSpremljeno;
    TTable* brava = pregled_.taLockRob;
    if (!ZakljucajTablice({brava})) return;
    TTable* g = GlavaUredjivanja();
    try {
        // The edit with the focus may still hold text not yet handed to its field, for example
        // when the button was pressed by its shortcut key.
        if (auto* db = dynamic_cast<TDBEdit*>(ActiveControl())) db->UpdateRecord();
        Transakcija t(g);
        // True only for an existing document, since a new one has no old date and no items.
        const bool noviDatum = !stariDatum_.IsNull() && !(g->FieldByName("Datum")->Value() == stariDatum_);
        g->Post();
        if (noviDatum) {
            // Every item carries the head's date.
            TTable* s = pomocni_.taStavrob;
            s->SetIndexName("knjizenje_redbr");
            s->Refresh();
            s->SetRange({g->FieldByName("Knjizenje")->Value()}, {g->FieldByName("Knjizenje")->Value()});
            for (s->First(); !s->Eof(); s->Next()) {
                s->Edit();
                s->FieldByName("Datum")->SetValue(g->FieldByName("Datum")->Value());
                s->Post();
            }
            s->CancelRange();
        }
        t.Potvrdi();
        g->Edit();  // the head stays held while its items are worked on
    } catch (const std::exception&) {
        OtkljucajTablice({brava});
        // A table in browse here means the head is no longer open, so the window returns to
        // browsing. If the Post itself was refused, the head is still in edit and the user can
        // correct it.
        if (g->State() == dsBrowse) PostaviStanje(0);
        PorukaDlg({"Obavijest"}, {"OK"}, PorukaGreske);
        return;
    }
    OtkljucajTablice({brava});
    // The stored values become the old ones, so a later save does not take the document's own
    // number for a clash.
    staroKnjizenje_ = int(g->FieldByName("Knjizenje")->AsInteger());
    staraGodina_ = int(g->FieldByName("Godina")->AsInteger());
    stariBroj_ = int(g->FieldByName("Broj")->AsInteger());
    stariDatum_ = g->FieldByName("Datum")->Value();
    predlozeniBroj_.reset();
    try {
        Glave()->Refresh();
        Glave()->Locate("Knjizenje", {g->FieldByName("Knjizenje")->Value()});
    } catch (const std::exception&) {}
    StavkaUredjivanja()->Refresh();
    // Read before the state changes. A document without items goes straight to its first item,
    // unless it can be filled from a calculation; then the choice is left to the user.
    const bool prazan = StavkaUredjivanja()->IsEmpty();
    PostaviStanje(21);
    if (prazan && !bbAutoStavke->Visible()) {
        bbUnosStavkeClick(nullptr);
        return;
    }
    if (bbUnosStavke->CanFocus()) bbUnosStavke->SetFocus();
}

void Tfm2400100DokumRob::bbOdustaniClick(TObject*)
{
    PostaviStanje(0);
    PageControl->SetActivePage(tsTabela);
}

void Tfm2400100DokumRob::bbBrisanjeClick(TObject*)
{
    TTable* b = Glave();
    if (b->IsEmpty()) return;
    if (vrsta_ == kMedjuskladisnica && b->FieldByName("Mskl01")->AsInteger() == 1) {
        PorukaDlg({"Obavijest"}, {"OK"}, kPrijemSeNeMijenja);
        return;
    }
    std::string upit = "Brisanje tekućeg dokumenta sa stavkama (i protustavkama)?!";
    if (vrsta_ == kStornoRobe)
        upit += "\r\nKod brisanja dokumenta storno međuskladišnice, ručno trebate obrisati i storno međuskladišnice "
                "ulaza i storno međuskladišnice izlaza!";
    if (!DopustenoMijenjati(upit)) return;
    if (PorukaDlg({"Upozorenje", "upozorenje"}, {"&Odustani", "&Briši"}, upit) != 2) return;
    TTable* brava = pregled_.taLockRob;
    if (!ZakljucajTablice({brava})) return;
    std::string poruka;
    bool obrisano = false;
    try {
        // Tries whether the head can be taken at all, since one held elsewhere makes Edit throw.
        // It is let go at once, because the deletion runs through the tables of `pomocni_`, which
        // this hold would stand in the way of.
        b->Edit();  // the head's record lock first
        b->Cancel();
        obrisano = ObrisiDokumentRobe(pomocni_, int(b->FieldByName("Knjizenje")->AsInteger()), poruka);
    } catch (const std::exception&) {
        if (b->State() != dsBrowse) b->Cancel();
        poruka = "Ne može se obrisati zapis!";
    }
    OtkljucajTablice({brava});
    // Done after failure as well, so the grids show the stored state before any message appears.
    Osvjezi();
    if (!obrisano) {
        PorukaDlg({"Upozorenje", "upozorenje"}, {"OK"}, poruka.empty() ? "Ne može se obrisati zapis!" : poruka);
        return;
    }
    PustiZvuk("brisanje_jednog_zapisa");
}

void Tfm2400100DokumRob::edTraziChange(TObject*)
{
    // This search goes by document number, so it runs only while the first choice of the list is
    // selected.
    if (cbTrazi->ItemIndex() > 0 || Glave()->IsEmpty()) return;
    try {
        TTable* k = provjera_.taDnerob;
        // The nearest number in the current year is looked up on a separate cursor, and only then
        // is the grid moved to it. Text that is not a number throws, and the grid does not move.
        NadjiNajblizi(k,
                      "skl_dok_god_broj",
                      {Variant(skladiste_),
                       Variant(vrsta_),
                       Variant(StrToInt(TekucaGodina)),
                       Variant(StrToInt64(Trim(edTrazi->Text())))});
        Glave()->Locate("Knjizenje", {k->FieldByName("Knjizenje")->Value()});
    } catch (const std::exception&) {
        // the grid stays where it was
    }
}

void Tfm2400100DokumRob::bbPrijenosClick(TObject*)
{
    if (!pozivatelj_ || Glave()->IsEmpty()) return;
    // The caller receives the document number, not the internal Knjizenje.
    IzabranaVrijednost = Glave()->FieldByName("Broj")->Value();
    VratiIzIzbornika(this, pozivatelj_);
}

// --- items ---------------------------------------------------------------------

void Tfm2400100DokumRob::bbUnosStavkeClick(TObject*)
{
    TTable* g = GlavaUredjivanja();
    const Variant knjizenje = g->FieldByName("Knjizenje")->Value();
    // Read afresh: another workstation may have added to the same document.
    const int redbr = SljedeciRedniBroj(provjera_.taStavrob, "knjizenje_redbr", {knjizenje}, true);
    // A new item has no old movement, so SpremiStavkuRobe will have nothing to undo.
    staraStavka_.reset();
    TTable* s = StavkaUredjivanja();
    // Appended before the switch to state 22, which binds and enables the item fields for the open
    // row; a disabled edit could not take the focus below.
    s->Append();
    PostaviStanje(22);
    s->FieldByName("Knjizenje")->SetValue(knjizenje);
    s->FieldByName("Datum")->SetValue(g->FieldByName("Datum")->Value());
    s->FieldByName("Skladiste")->SetAsInteger(skladiste_);
    s->FieldByName("Redbr")->SetAsInteger(redbr);
    // Only one of Ulaz and Izlaz is bound to the entry field, so the other gets its zero here.
    for (const char* polje : {"Ulaz", "Izlaz", "Cijena"}) s->FieldByName(polje)->SetAsFloat(0.0);
    PageControl->SetActivePage(tsEkran);
    Polje("Sifra")->SetFocus();
}

void Tfm2400100DokumRob::bbIzmjenaStavkeClick(TObject*)
{
    TTable* s = StavkaUredjivanja();
    if (s->IsEmpty() || !UzmiStavkuRobe(s)) return;
    // Taken before the user can change a field: this is the movement the stock already contains,
    // and the save undoes it before applying the new one.
    staraStavka_ = KretanjeStavke(*s);
    PostaviStanje(23);
    Polje("Sifra")->SetFocus();
}

// Run by SpremiStavku before the stock is touched. Quantity and price are compared after rounding
// to Currency, so a price of 0.00001 counts as zero and is refused.
void Tfm2400100DokumRob::ProvjeriStavku()
{
    PageControl->SetActivePage(tsEkran);
    TTable* t = StavkaUredjivanja();
    if (!PostojiArtiklStavke(t, pregled_.taRoba)) OdbijUnosRobe("Šifra artikla ne postoji!", Polje("Sifra"));
    const Currency kolicina = Currency::FromDouble(t->FieldByName(Ulazna() ? "Ulaz" : "Izlaz")->AsFloat());
    // Written as "not below zero" so that zero is refused too; the next test does the same for the
    // other kinds.
    if (NegativnaKolicina(vrsta_) && !(kolicina < Currency::Zero()))
        OdbijUnosRobe("Obavezan unos količine MANJI od nule!", deKolicina);
    if (!NegativnaKolicina(vrsta_) && !(kolicina > Currency::Zero()))
        OdbijUnosRobe("Obavezan unos količine VEĆI od nule!", deKolicina);
    if (!(Currency::FromDouble(t->FieldByName("Cijena")->AsFloat()) > Currency::Zero()))
        OdbijUnosRobe("Obavezan unos cijene veći od nule!", Polje("Cijena"));
}

// Stores the open item with its stock movement. On true the window is back in state 21. On false
// the state is unchanged, so the user can correct the entry and save again.
bool Tfm2400100DokumRob::SpremiStavku()
{
    PorukaGreske = kNijeSpremljeno;
    TTable* brava = pregled_.taLockRob;
    if (!ZakljucajTablice({brava})) return false;
    TTable* s = StavkaUredjivanja();
    bool spremljeno = false;
    try {
        // The check and the write read the fields, so text still in the focused edit has to reach
        // its field first.
        if (auto* db = dynamic_cast<TDBEdit*>(ActiveControl())) db->UpdateRecord();
        ProvjeriStavku();
        std::string poruka;
        spremljeno = SpremiStavkuRobe(pomocni_, s, vrsta_, skladiste_, staraStavka_, poruka);
        // The reason given by the write, such as the article whose movement was refused, takes the
        // place of the general text.
        if (!poruka.empty()) PorukaGreske = poruka;
        // A new item goes last and adds to the kept totals; an edited one has them read afresh.
        if (spremljeno && ukupno_ && !staraStavka_ && ukupno_->knjizenje == s->FieldByName("Knjizenje")->Value())
            DodajUkupnu(*ukupno_, KretanjeStavke(*s));
        else
            ukupno_.reset();
        if (!spremljeno && !poruka.empty() && Polje("Sifra")->CanFocus()) Polje("Sifra")->SetFocus();
    } catch (const std::exception&) {
        spremljeno = false;
    }
    // Released before the dialog, so other workstations do not wait while the user reads it.
    OtkljucajTablice({brava});
    if (!spremljeno) {
        PorukaDlg({"Obavijest"}, {"OK"}, PorukaGreske);
        return false;
    }
    // Forgotten only after success. After a failed try the old movement is still in the stock, and
    // the next try needs it to undo.
    staraStavka_.reset();
    PostaviStanje(21);
    try {
        Stavke()->Refresh();
    } catch (const std::exception&) {}
    if (bbUnosStavke->CanFocus()) bbUnosStavke->SetFocus();
    return true;
}

void Tfm2400100DokumRob::bbSpremiStavkeClick(TObject*)
{
    SpremiStavku();
}

void Tfm2400100DokumRob::bbSljedeciStavkeClick(TObject* s)
{
    // The helper gets the same steps the buttons use, so moving on to the next item keeps the same
    // lock, checks and stock movement.
    SpremiISljedecuRobe(
        this,
        stanje_,
        StavkaUredjivanja(),
        [this] { return SpremiStavku(); },
        [this, s] { bbUnosStavkeClick(s); },
        [this, s] { bbIzmjenaStavkeClick(s); });
}

void Tfm2400100DokumRob::bbOdustaniStavkeClick(TObject*)
{
    // The stock changes only on a save, so giving up an edit has nothing to undo; state 21 cancels
    // the open row.
    staraStavka_.reset();
    PostaviStanje(21);
    if (bbUnosStavke->CanFocus()) bbUnosStavke->SetFocus();
}

void Tfm2400100DokumRob::bbBrisanjeStavkeClick(TObject*)
{
    // The question comes before the lock, so it is not held while the user decides.
    if (!PotvrdiBrisanjeStavke()) return;
    TTable* s = StavkaUredjivanja();
    if (s->IsEmpty()) return;
    TTable* brava = pregled_.taLockRob;
    if (!ZakljucajTablice({brava})) return;
    std::string poruka;
    const bool obrisano = ObrisiStavkuRobe(pomocni_, s, vrsta_, skladiste_, poruka);
    OtkljucajTablice({brava});
    // Drops the kept totals as well, which still include the deleted item.
    Osvjezi();
    if (!obrisano) PorukaDlg({"Obavijest"}, {"OK"}, poruka);
}

void Tfm2400100DokumRob::bbRenumStavakaClick(TObject*)
{
    TTable* brava = pregled_.taLockRob;
    if (!ZakljucajTablice({brava})) return;
    RenumerirajStavkeRobe(pomocni_, int(GlavaUredjivanja()->FieldByName("Knjizenje")->AsInteger()));
    // The numbers were changed through another cursor, so the grids are reread once the lock is
    // free.
    OtkljucajTablice({brava});
    Osvjezi();
}

void Tfm2400100DokumRob::bbAutoStavkeClick(TObject*)
{
    if (PorukaDlg({"Obavijest"},
                  {"&Prekid", "&Auto upis"},
                  "Automatski upis stavaka iz ulazne kalkulacije nabavnih cijena!?") != 2)
        return;
    TTable* g = GlavaUredjivanja();
    // Stays as the answer when the lock is not taken; otherwise the write puts its own outcome
    // here.
    std::string poruka = "Neuspjeli prijenos stavaka!";
    TTable* brava = pregled_.taLockRob;
    if (ZakljucajTablice({brava})) {
        UpisiStavkeKalkulacije(pomocni_,
                               int(g->FieldByName("Knjizenje")->AsInteger()),
                               skladiste_,
                               g->FieldByName("Datum")->AsDateTime(),
                               g->FieldByName("Godkalk")->Value(),
                               g->FieldByName("BrojKalk")->Value(),
                               poruka);
        OtkljucajTablice({brava});
    }
    PorukaDlg({"Obavijest", "kraj"}, {"OK"}, poruka);
    Osvjezi();
}

void Tfm2400100DokumRob::bbIzlazStavkeClick(TObject*)
{
    TTable* g = GlavaUredjivanja();
    // Read now, because state 0 further down cancels the head's edit and the value is still needed
    // to find the document in the grid.
    const Variant knjizenje = g->FieldByName("Knjizenje")->Value();
    // The receiving side is rewritten each time the items of a transfer are left, so it follows
    // their latest state. If that fails, the user stays in the items and can try again.
    if (vrsta_ == kMedjuskladisnica) {
        TTable* brava = pregled_.taLockRob;
        if (!ZakljucajTablice({brava})) return;
        std::string poruka;
        const bool upisano = UpisiPrijemMedjuskladisnice(pomocni_, int(knjizenje.AsInteger()), poruka);
        OtkljucajTablice({brava});
        if (!upisano) {
            PorukaDlg({"Obavijest"}, {"OK"}, poruka);
            return;
        }
    }
    if (temeljnice_) {
        PostaviStanje(31);
        try {
            Glave()->Refresh();
        } catch (const std::exception&) {}
        ProtustavkaUredjivanja()->Refresh();
        // A document without counter-lines goes straight to entering the first one.
        if (ProtustavkaUredjivanja()->IsEmpty()) {
            bbUnosProtustavkeClick(nullptr);
            return;
        }
        if (bbUnosProtustavke->CanFocus()) bbUnosProtustavke->SetFocus();
        return;
    }
    // Ends the hold on the head that was kept while its items were worked on.
    PostaviStanje(0);
    try {
        Glave()->Refresh();
        Glave()->Locate("Knjizenje", {knjizenje});
    } catch (const std::exception&) {}
    PageControl->SetActivePage(tsTabela);
}

}  // namespace kontaro
