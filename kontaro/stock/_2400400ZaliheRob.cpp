// The automatic stock view of one warehouse, and emptying the automatic stock.
#include "kontaro/stock/_2400400ZaliheRob.h"

#include "kontaro/common/ZaliheRobe.h"
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0005500Cekaj.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "kontaro/stock/PregledRobe.h"
#include "kontaro/stock/ProzorRobe.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/vcl/Application.h"

namespace kontaro {

namespace {

// Lists articles with the quantity and price that the automatic stock keeps for one chosen
// warehouse, and can empty that stock. The article table drives the grid; its calculated columns
// and its on-stock filter both look up a row of taZalrob for skladiste_ and the article's code, so
// that table's cursor moves whenever an article is computed or filtered. The look-up tables must
// therefore be open and indexed before the articles. Changing the warehouse, order or filter
// remembers the current article's code first and returns to it afterwards.
const bool registrirana = RegistrirajKlasu<Tfm2400400ZaliheRob>("Tfm2400400ZaliheRob");

// A hint text alone shows nothing; ShowHint has to be switched on for it as well.
TBitBtn* Tipka(TForm* forma, TWinControl* panel, const char* ime, const std::string& natpis, int x, int y, int sirina,
               const std::string& savjet)
{
    auto* t = MakeControl<TBitBtn>(forma, panel, ime, x, y, sirina, 25);
    t->SetCaption(natpis);
    t->SetHint(savjet);
    t->ShowHint = true;
    return t;
}

}  // namespace

// The controls come first because the set-up below reads the check box and fills the combo; the
// handlers on the articles come before the tables open, since opening already runs them.
Tfm2400400ZaliheRob::Tfm2400400ZaliheRob(TComponent* AOwner) : TForm(AOwner)
{
    SetCaption("Robno knjigovodstvo - pregled automatskog stanja zaliha artikala");
    HelpContext = 240040000;
    Font().Name = "Arial CE";
    Font().Size = 8;
    SetBounds(0, 0, 900, 560);
    NapraviVrh();
    NapraviGrid();

    TTable* roba = Roba();
    roba->ReadOnly = true;
    // NadjiZalihu passes the warehouse and then the article code to FindKey, so this index must
    // stay active for the key to match.
    pregled_.taZalrob->SetIndexName("skladiste_sifra");
    roba->OnCalcFields = [this](TDataSet& d) { IzracunajPolja(d); };
    // An article without a stock row is hidden, and so is one at exactly 0; a negative quantity
    // such as -3 is still shown.
    roba->OnFilterRecord = [this](TDataSet& d, bool& prihvati) {
        prihvati =
            NadjiZalihu(d.FieldByName("Sifra")->Value()) && pregled_.taZalrob->FieldByName("Stanje")->AsFloat() != 0;
    };
    // The look-ups of the calculated columns first: opening the articles computes them.
    OtvoriTablice({pregled_.taVri_sif, pregled_.taPartneri, pregled_.taPorPromet}, PutSkupne);
    OtvoriTablice({pregled_.taZalrob, pregled_.taLockRob}, PutGodine);
    OtvoriTablice({pregled_.taJedinice, roba, trazi_.taRoba}, PutSkupnePar);
    roba->SetFiltered(cbSamoKarticePromet->Checked());
    cbTrazi->SetItemIndex(0);

    // Without a warehouse there is nothing to show: the window hides itself as soon as it is
    // shown, and Release frees it later, once the running handlers are done, so the constructor
    // can still return normally.
    imaSkladiste_ = NapuniSkladista(cbSkladiste, pregled_.taJedinice);
    if (!imaSkladiste_) {
        OnShow = [this](TObject*) { Hide(); };
        Release();
        return;
    }
    // Sets skladiste_ from the first selection; until here it is 0 and the columns were computed
    // for warehouse 0.
    cbSkladisteChange(nullptr);
    rgRedoslijedGlava->SetItemIndex(1);
    rgRedoslijedGlavaClick(nullptr);

    // Must run before the status text, which tests the global MetodaZaliha: 0 gives the manual
    // method, other values the average prices.
    CitajMetoduZaliha();
    sb->Panel(1).Text = MetodaZaliha == 0 ? "Aktivna ručna metoda" : "Aktivna metoda prosječnih cijena";

    OnShow = [this](TObject*) {
        if (edTrazi->CanFocus()) edTrazi->SetFocus();
    };
    // The stock rows are refreshed before the articles, whose calculated columns are read from
    // them.
    OnActivate = [this](TObject*) {
        try {
            pregled_.taZalrob->Refresh();
            Roba()->Refresh();
        } catch (const std::exception&) {
            // the grid keeps what it showed
        }
    };
    OnCloseQuery = [this](TObject*, bool& moze) { moze = bbIzlaz->Enabled(); };
    OnClose = [](TObject*, TCloseAction& akcija) { akcija = caFree; };
    if (Screen->Width() < 810) VelicinaForme(this, 3);
}

// The members, with their tables, are destroyed before the base class frees the controls, so the
// grid and the navigator are detached here, and the handlers that capture this are dropped before
// the tables close.
Tfm2400400ZaliheRob::~Tfm2400400ZaliheRob()
{
    grdRoba->SetDataSource(nullptr);
    DBNavigator1->SetDataSource(nullptr);
    Roba()->OnCalcFields = nullptr;
    Roba()->OnFilterRecord = nullptr;
}

void Tfm2400400ZaliheRob::NapraviVrh()
{
    auto* paVrh = MakeControl<TPanel>(this, this, "paVrh", 0, 0, Width(), 64);
    paVrh->Align = alTop;
    paVrh->SetCaption("");
    const IzborSkladista skladiste = NapraviIzborSkladista(this, paVrh);
    cbSkladiste = skladiste.cbSkladiste;
    btSkladiste = skladiste.btSkladiste;
    rgRedoslijedGlava = MakeControl<TRadioGroup>(this, paVrh, "rgRedoslijedGlava", 276, 4, 170, 50);
    rgRedoslijedGlava->SetCaption("Redoslijed artikala po");
    rgRedoslijedGlava->Columns = 2;
    rgRedoslijedGlava->Items().Add("šifri");
    rgRedoslijedGlava->Items().Add("nazivu");
    cbSamoKarticePromet = MakeControl<TCheckBox>(this, paVrh, "cbSamoKarticePromet", 456, 8, 260, 20);
    cbSamoKarticePromet->SetCaption("Prikaz samo artikala koji imaju stanje");
    bbUskladjivanje =
        Tipka(this, paVrh, "bbUskladjivanje", "Usklađivanje stanja", 456, 32, 130, "Usklađivanje stanja sa karticama");
    bbBrisanje = Tipka(
        this, paVrh, "bbBrisanje", "Brisanje evidencije", 590, 32, 130, "Brisanje automatske evidencije stanja zaliha");
    bbIspis = Tipka(this, paVrh, "bbIspis", "Iz&vještaji", 730, 4, 80, "Poziv prozora sa popisom izvještaja");
    bbIzlaz = Tipka(this, paVrh, "bbIzlaz", "I&zlaz", 730, 32, 80, "Prekid rada i izlaz iz prozora");

    // The position in this list is what edTraziChange passes on: 0 searches by name, 1 by code.
    // The order radio group counts the other way, 0 for code and 1 for name.
    const TrakaTrazenja traka = NapraviTrakuTrazenja(this, 64, {"naziv artikla", "šifru artikla"}, pregled_.dsRoba);
    edTrazi = traka.edTrazi;
    cbTrazi = traka.cbTrazi;
    DBNavigator1 = traka.navigator;

    cbSkladiste->OnChange = [this](TObject* s) { cbSkladisteChange(s); };
    rgRedoslijedGlava->OnClick = [this](TObject* s) { rgRedoslijedGlavaClick(s); };
    cbSamoKarticePromet->OnClick = [this](TObject* s) { cbSamoKarticePrometClick(s); };
    edTrazi->OnChange = [this](TObject* s) { edTraziChange(s); };
    bbUskladjivanje->OnClick = [](TObject*) { Pozovi2400401UskladRob(); };
    bbBrisanje->OnClick = [this](TObject* s) { bbBrisanjeClick(s); };
    bbIspis->OnClick = [this](TObject* s) { bbIspisClick(s); };
    // Release rather than delete, because the button whose click is running belongs to this form.
    bbIzlaz->OnClick = [this](TObject*) { Release(); };
}

// cfStanje and cfCijena are filled by IzracunajPolja for the current warehouse.
void Tfm2400400ZaliheRob::NapraviGrid()
{
    sb = MakeControl<TStatusBar>(this, this, "sb", 0, Height() - 19, Width(), 19);
    sb->Align = alBottom;
    sb->Panels().push_back({"", 200, taLeftJustify});
    sb->Panels().push_back({"", 400, taLeftJustify});
    grdRoba = MakeControl<TDBGrid>(this, this, "grdRoba", 0, 98, Width(), Height() - 98 - 19);
    grdRoba->Align = alClient;
    grdRoba->SetDataSource(pregled_.dsRoba);
    StupciPregleda(grdRoba,
                   {{"Sifra", "Šifra", 55},
                    {"Naziv", "Naziv", 220},
                    {"cfJedmj", "JedMj", 45},
                    {"cfStanje", "Stanje", 80},
                    {"cfCijena", "Nabavna cijena", 90},
                    {"cfTip", "Tip", 50},
                    {"Klas", "Klasifikacija", 90},
                    {"Katbroj", "Kataloški broj", 90},
                    {"cfPorez", "Šifra poreza", 80},
                    {"Minz", "Min zalihe", 70},
                    {"Maxz", "Max zalihe", 70}});
}

// On success taZalrob is left standing on the found row, and the callers read its fields directly.
// A null code gives false without a search.
bool Tfm2400400ZaliheRob::NadjiZalihu(const Variant& sifra) const
{
    return !sifra.IsNull() && pregled_.taZalrob->FindKey({Variant(skladiste_), sifra});
}

// An article with no row in this warehouse gets quantity 0 and price 0, not blanks.
void Tfm2400400ZaliheRob::IzracunajPolja(TDataSet& roba)
{
    IzracunajArtikl(roba, pregled_.taVri_sif, pregled_.taPorPromet);
    double stanje = 0, cijena = 0;
    if (NadjiZalihu(roba.FieldByName("Sifra")->Value())) {
        stanje = pregled_.taZalrob->FieldByName("Stanje")->AsFloat();
        cijena = pregled_.taZalrob->FieldByName("Cijena")->AsFloat();
    }
    roba.FieldByName("cfStanje")->SetAsFloat(stanje);
    roba.FieldByName("cfCijena")->SetAsFloat(cijena);
}

// The filter depends on another table, so new stock rows do not re-filter the articles by
// themselves; switching it off and on again does. If the article that was current has dropped out,
// the grid goes to the first one.
void Tfm2400400ZaliheRob::PonovoFiltriraj()
{
    TTable* roba = Roba();
    const Variant sifra = roba->IsEmpty() ? Variant::Null() : roba->FieldByName("Sifra")->Value();
    pregled_.taZalrob->Refresh();
    roba->SetFiltered(false);
    roba->SetFiltered(cbSamoKarticePromet->Checked());
    if (sifra.IsNull() || !roba->Locate("Sifra", {sifra})) roba->First();
}

// With the filter on, another warehouse means another set of articles, so the filter must run
// again; without it the rows stay and a refresh recomputes their columns. No selection keeps the
// previous warehouse.
void Tfm2400400ZaliheRob::cbSkladisteChange(TObject*)
{
    if (cbSkladiste->ItemIndex() < 0) return;
    skladiste_ = OdabranoSkladiste(cbSkladiste);
    TTable* roba = Roba();
    if (!roba->Active()) return;
    if (cbSamoKarticePromet->Checked()) {
        PonovoFiltriraj();
        return;
    }
    // The same article, its columns now of the other warehouse.
    const Variant sifra = roba->IsEmpty() ? Variant::Null() : roba->FieldByName("Sifra")->Value();
    roba->Refresh();
    if (!sifra.IsNull()) roba->Locate("Sifra", {sifra});
}

void Tfm2400400ZaliheRob::rgRedoslijedGlavaClick(TObject*)
{
    TTable* roba = Roba();
    const Variant sifra = roba->IsEmpty() ? Variant::Null() : roba->FieldByName("Sifra")->Value();
    roba->SetIndexName(rgRedoslijedGlava->ItemIndex() == 1 ? "naziv" : "");
    if (!sifra.IsNull()) roba->Locate("Sifra", {sifra});
}

void Tfm2400400ZaliheRob::edTraziChange(TObject*)
{
    TraziArtikl(trazi_.taRoba, Roba(), cbTrazi->ItemIndex(), edTrazi->Text());
}

void Tfm2400400ZaliheRob::cbSamoKarticePrometClick(TObject*)
{
    FiltrirajArtikle([this] { PonovoFiltriraj(); });
}

// The second button is the deletion, hence the test for 2. The failure text is put in PorukaGreske
// beforehand and replaced after EmptyTable returns, so a refused lock and an exception both end in
// the failure message.
void Tfm2400400ZaliheRob::bbBrisanjeClick(TObject*)
{
    if (PorukaDlg({"Brisanje evidencije", ""},
                  {"Prekid", "Brisanje"},
                  "Brisanje podataka o automatskim tekućim cijenama i stanju!\r\nAko imate aktivnu neku automatsku "
                  "metodu nakon brisanja obavezno pokrenite usklađivanje stanja!") != 2)
        return;
    CekajProzor("otvori", {"Pričekajte...", "Brisanje evidencije..."});
    PorukaGreske = "Neuspjelo brisanje podataka o automatskim tekućim cijenama i stanju";
    if (ZakljucajTablice({pregled_.taLockRob})) {
        try {
            pregled_.taZalrob->EmptyTable();
            PorukaGreske = "Brisanje podataka o automatskim tekućim cijenama i stanju je uspješno završeno";
        } catch (const std::exception&) {
            // the pending message tells the failure
        }
    }
    OtkljucajTablice({pregled_.taLockRob});
    // A failed refresh is swallowed so that the outcome is still reported.
    try {
        pregled_.taZalrob->Refresh();
        PonovoFiltriraj();
    } catch (const std::exception&) {}
    PorukaDlg({"Obavijest", ""}, {"OK"}, PorukaGreske);
}

void Tfm2400400ZaliheRob::bbIspisClick(TObject*)
{
    OtvoriIzvjestajeRobe(7);
}

}  // namespace kontaro
