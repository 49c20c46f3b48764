// The automatic stock view of one warehouse, and emptying the automatic stock.
#include "kontaro/stock/_2400400ZaliheRob.h"

#include "kontaro/common/ZaliheRobe.h"
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0005500Cekaj.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/vcl/Application.h"

namespace kontaro {

namespace {

const bool registrirana = RegistrirajKlasu<Tfm2400400ZaliheRob>("Tfm2400400ZaliheRob");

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
    pregled_.taZalrob->SetIndexName("skladiste_sifra");
    roba->OnCalcFields = [this](TDataSet& d) { IzracunajPolja(d); };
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

    imaSkladiste_ = NapuniSkladista();
    if (!imaSkladiste_) {
        PorukaDlg({"Obavijest", ""},
                  {"OK"},
                  "Nema otvorenih poslovnih jedinica tipa skladište.\r\nOtvorite nova skladišta u šifrarnicima -> "
                  "poslovne jedinice.");
        OnShow = [this](TObject*) { Hide(); };
        Release();
        return;
    }
    rgRedoslijedGlava->SetItemIndex(1);
    rgRedoslijedGlavaClick(nullptr);

    CitajMetoduZaliha();
    sb->Panel(1).Text = MetodaZaliha == 0 ? "Aktivna ručna metoda" : "Aktivna metoda prosječnih cijena";

    OnShow = [this](TObject*) {
        if (edTrazi->CanFocus()) edTrazi->SetFocus();
    };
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
    auto* lbSkladiste = MakeControl<TLabel>(this, paVrh, "lbSkladiste", 8, 6, 70, 13);
    lbSkladiste->SetCaption("&Skladište:");
    cbSkladiste = MakeControl<TComboBox>(this, paVrh, "cbSkladiste", 8, 22, 230, 21);
    cbSkladiste->Style = csDropDownList;
    lbSkladiste->FocusControl = cbSkladiste;
    btSkladiste = Tipka(this, paVrh, "btSkladiste", "...", 242, 20, 24, "Poslovne jedinice");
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

    auto* paTrazi = MakeControl<TPanel>(this, this, "paTrazi", 0, 64, Width(), 34);
    paTrazi->Align = alTop;
    paTrazi->SetCaption("");
    auto* lbTrazi = MakeControl<TLabel>(this, paTrazi, "lbTrazi", 8, 10, 40, 13);
    lbTrazi->SetCaption("&Traži:");
    edTrazi = MakeControl<TEdit>(this, paTrazi, "edTrazi", 50, 6, 200, 21);
    edTrazi->SetHint("Upisivanjem pojedinih znakova će se pretraživati podaci");
    edTrazi->ShowHint = true;
    lbTrazi->FocusControl = edTrazi;
    cbTrazi = MakeControl<TComboBox>(this, paTrazi, "cbTrazi", 256, 6, 130, 21);
    cbTrazi->Style = csDropDownList;
    cbTrazi->Items().Add("naziv artikla");
    cbTrazi->Items().Add("šifru artikla");
    DBNavigator1 = MakeControl<TDBNavigator>(this, paTrazi, "DBNavigator1", 400, 4, 125, 25);
    DBNavigator1->SetVisibleButtons(NavButton(nbFirst) | NavButton(nbPrior) | NavButton(nbNext) | NavButton(nbLast) |
                                    NavButton(nbRefresh));
    DBNavigator1->SetDataSource(pregled_.dsRoba);

    cbSkladiste->OnChange = [this](TObject* s) { cbSkladisteChange(s); };
    btSkladiste->OnClick = [](TObject*) { Pozovi1500500Jedinice("meni"); };
    rgRedoslijedGlava->OnClick = [this](TObject* s) { rgRedoslijedGlavaClick(s); };
    cbSamoKarticePromet->OnClick = [this](TObject* s) { cbSamoKarticePrometClick(s); };
    edTrazi->OnChange = [this](TObject* s) { edTraziChange(s); };
    bbUskladjivanje->OnClick = [](TObject*) { Pozovi2400401UskladRob(); };
    bbBrisanje->OnClick = [this](TObject* s) { bbBrisanjeClick(s); };
    bbIspis->OnClick = [this](TObject* s) { bbIspisClick(s); };
    bbIzlaz->OnClick = [this](TObject*) { Release(); };
}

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

bool Tfm2400400ZaliheRob::NapuniSkladista()
{
    TTable* j = pregled_.taJedinice;
    for (j->First(); !j->Eof(); j->Next())
        if (j->FieldByName("Tip")->AsInteger() == 2)
            cbSkladiste->Items().Add(j->FieldByName("Sifra")->AsString() + " " + j->FieldByName("Naziv")->AsString());
    if (cbSkladiste->Items().Count() == 0) return false;
    cbSkladiste->SetItemIndex(0);
    cbSkladisteChange(nullptr);
    return true;
}

bool Tfm2400400ZaliheRob::NadjiZalihu(const Variant& sifra) const
{
    return !sifra.IsNull() && pregled_.taZalrob->FindKey({Variant(skladiste_), sifra});
}

void Tfm2400400ZaliheRob::IzracunajPolja(TDataSet& roba)
{
    const std::int64_t tip = roba.FieldByName("Tip")->AsInteger();
    roba.FieldByName("cfTip")->SetAsString(tip == 1 ? "Artikl" : tip == 6 ? "Usluga" : "");
    std::string jedmj;
    if (!roba.FieldByName("Jedmj")->IsNull() &&
        pregled_.taVri_sif->FindKey({Variant("jedinice_mjera"), roba.FieldByName("Jedmj")->Value()}))
        jedmj = pregled_.taVri_sif->FieldByName("Skr_naziv")->AsString();
    roba.FieldByName("cfJedmj")->SetAsString(jedmj);
    std::string porez;
    if (!roba.FieldByName("Porez")->IsNull() && pregled_.taPorPromet->FindKey({roba.FieldByName("Porez")->Value()}))
        porez = pregled_.taPorPromet->FieldByName("Sifra")->AsString() + " " +
                FormatFloat("0.##", pregled_.taPorPromet->FieldByName("Stopa")->AsFloat()) + "%";
    roba.FieldByName("cfPorez")->SetAsString(porez);
    double stanje = 0, cijena = 0;
    if (NadjiZalihu(roba.FieldByName("Sifra")->Value())) {
        stanje = pregled_.taZalrob->FieldByName("Stanje")->AsFloat();
        cijena = pregled_.taZalrob->FieldByName("Cijena")->AsFloat();
    }
    roba.FieldByName("cfStanje")->SetAsFloat(stanje);
    roba.FieldByName("cfCijena")->SetAsFloat(cijena);
}

void Tfm2400400ZaliheRob::PonovoFiltriraj()
{
    TTable* roba = Roba();
    const Variant sifra = roba->IsEmpty() ? Variant::Null() : roba->FieldByName("Sifra")->Value();
    pregled_.taZalrob->Refresh();
    roba->SetFiltered(false);
    roba->SetFiltered(cbSamoKarticePromet->Checked());
    if (sifra.IsNull() || !roba->Locate("Sifra", {sifra})) roba->First();
}

void Tfm2400400ZaliheRob::cbSkladisteChange(TObject*)
{
    if (cbSkladiste->ItemIndex() < 0) return;
    const std::string stavka = cbSkladiste->Items()[cbSkladiste->ItemIndex()];
    skladiste_ = TekstUBroj(stavka.substr(0, stavka.find(' ')));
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
    try {
        TTable* t = trazi_.taRoba;
        if (t->IsEmpty()) return;
        if (cbTrazi->ItemIndex() == 1)
            NadjiNajblizi(t, "", {Variant(TekstUBroj(edTrazi->Text()))});
        else
            NadjiNajblizi(t, "naziv", {Variant(edTrazi->Text())});
        if (!t->Eof()) Roba()->Locate("Sifra", {t->FieldByName("Sifra")->Value()});
    } catch (const std::exception&) {
        // a code that is no number, or an article the filter hides: the grid stays
    }
}

void Tfm2400400ZaliheRob::cbSamoKarticePrometClick(TObject*)
{
    CekajProzor("otvori", {"Filtriranje artikala..."});
    try {
        PonovoFiltriraj();
    } catch (...) {
        CekajProzor("zatvori", {});
        throw;
    }
    CekajProzor("zatvori", {});
}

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
    try {
        pregled_.taZalrob->Refresh();
        PonovoFiltriraj();
    } catch (const std::exception&) {}
    PorukaDlg({"Obavijest", ""}, {"OK"}, PorukaGreske);
}

void Tfm2400400ZaliheRob::bbIspisClick(TObject*)
{
    if (!FormaPostoji("Tfm2401000RobRepUpit")) {
        PorukaDlg({"Obavijest", ""}, {"OK"}, "Izvještaji robnog knjigovodstva još nisu ugrađeni.");
        return;
    }
    Pozovi2401000RobRepUpit(7);
}

}  // namespace kontaro
