#include "kontaro/payment_orders/_5000100Virmani.h"

#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/payment_orders/_5000101VirmaniRepUpit.h"
#include "platform/vcl/Application.h"
#include "platform/base/DateTime.h"
#include "platform/base/NumberFormat.h"
#include "platform/db/Table.h"

namespace {

// Cut to a field's size in letters (UTF-8 aware).
std::string Skrati(const std::string& tekst, std::size_t slova)
{
    std::size_t i = 0, n = 0;
    while (i < tekst.size() && n < slova) {
        const auto c = static_cast<unsigned char>(tekst[i]);
        i += c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        ++n;
    }
    return tekst.substr(0, std::min(i, tekst.size()));
}

}  // namespace

std::string PredloziSifruVirmana(TTable* pregled)
{
    pregled->CancelRange();
    pregled->SetIndexName("");
    pregled->Refresh();
    if (pregled->IsEmpty())
        return "V1";
    pregled->Last();
    return "V" + std::to_string(pregled->FieldByName("Record")->AsInteger() + 1);
}

void PostaviZadaneVirmana(TData& d, TTable* partneri, const std::string& firma)
{
    if (NadjiPoIndeksu(partneri, "", {Variant(firma)})) {
        const std::string racun = partneri->FieldByName("Ziro_racun1")->AsString();
        const std::size_t crtica = racun.find('-');
        d.taVirmaniZironateret->SetAsString(racun);
        d.taVirmaniJedinica->SetAsString(crtica == std::string::npos ? std::string() : racun.substr(0, crtica));
        d.taVirmaniNateret2->SetAsString(partneri->FieldByName("Naziv")->AsString());
        d.taVirmaniNateret3->SetAsString(partneri->FieldByName("Mjesto")->AsString());
        d.taVirmaniMjesto->SetAsString(partneri->FieldByName("Mjesto")->AsString());
    }
    d.taVirmaniDatum->SetAsDateTime(Date() + 1);
}

void IzracunajVirman(TData& d)
{
    d.taVirmanicfUkorist->SetAsString(Skrati(d.taVirmaniUkorist1->AsString() + " " + d.taVirmaniUkorist2->AsString() +
                                                  " " + d.taVirmaniUkorist3->AsString(),
                                              85));
    d.taVirmanicfSvrha->SetAsString(
        Skrati(d.taVirmaniSvrha1->AsString() + " " + d.taVirmaniSvrha2->AsString() + " " + d.taVirmaniSvrha3->AsString(),
               85));
    d.taVirmanicfPozbrojodo->SetAsString(
        Skrati(d.taVirmaniPozbrojodo1->AsString() + " " + d.taVirmaniPozbrojodo2->AsString(), 27));
}

std::string ProvjeriVirman(const std::string& sifra, const std::string& staraSifra, TTable* pregled)
{
    if (sifra.empty())
        return "Neispravan unos u polje šifra, niste upisali podatak";
    pregled->Refresh();
    if (sifra != staraSifra && PostojiKljuc(pregled, "sifra", {Variant(sifra)}))
        return "Šifra već postoji...";
    return "";
}

OznaceniVirmani PrebrojiOznacene(TTable* pregled)
{
    pregled->Refresh();
    pregled->SetIndexName("oznacen");
    pregled->CancelRange();
    pregled->SetRange({Variant(1)}, {Variant(1)});
    OznaceniVirmani oznaceni;
    for (pregled->First(); !pregled->Eof(); pregled->Next()) {
        ++oznaceni.broj;
        oznaceni.iznos = oznaceni.iznos + Currency::FromDouble(pregled->FieldByName("Iznos")->AsFloat());
    }
    return oznaceni;
}

std::string TekstOznacenih(const OznaceniVirmani& oznaceni)
{
    return std::to_string(oznaceni.broj) + " / " + FormatCurr(",0.00", oznaceni.iznos);
}

bool PromijeniOznakuVirmana(TTable* virmani, TTable* lockSkupnePar)
{
    if (!ZakljucajTablice({lockSkupnePar}))
        return false;
    try {
        TField* oznacen = virmani->FieldByName("Oznacen");
        virmani->Edit();
        oznacen->SetAsInteger(oznacen->AsInteger() == 0 ? 1 : 0);
        virmani->Post();
        OtkljucajTablice({lockSkupnePar});
        virmani->Next();
        return true;
    } catch (const std::exception&) {
        if (virmani->State() != dsBrowse) virmani->Cancel();
        OtkljucajTablice({lockSkupnePar});
        PorukaDlg({"Obavijest"}, {"OK"},
                  "Neuspjela promjena oznake virmana!\nVjerovatno je zauzet od strane drugog korisnika!");
        return false;
    }
}

// ---------------------------------------------------------------------------
// The window.

namespace {

const bool registrirana = RegistrirajFormu("Tfm5000100Virmani", [](TComponent* vlasnik) -> TCustomForm* {
    return new Tfm5000100Virmani(vlasnik);
});

// The entry panel laid out like the paper form: caption, field, position, width.
struct PoljeUnosa {
    const char* natpis;
    const char* polje;
    int lijevo, vrh, sirina;
    bool tab;
};
constexpr PoljeUnosa kPoljaUnosa[] = {
    {"Šifra virmana", "sifra", 110, 8, 160, true},
    {"(jedinica zavoda)", "jedinica", 110, 36, 160, false},
    {"Knjižite na teret našeg računa", "nateret1", 110, 64, 130, false},
    {"", "nateret2", 110, 88, 280, false},
    {"", "nateret3", 110, 112, 280, false},
    {"broj računa", "zironateret", 500, 64, 200, false},
    {"način izvr.", "nacinizvr", 500, 88, 30, false},
    {"poziv na broj zaduž.", "pozbrojzad1", 500, 112, 30, false},
    {"", "pozbrojzad2", 536, 112, 180, false},
    {"šifra", "sif1", 500, 136, 30, false},
    {"", "sif2", 536, 136, 30, false},
    {"", "sif3", 572, 136, 30, false},
    {"Svrha doznake", "svrha1", 110, 150, 200, true},
    {"", "svrha2", 110, 174, 280, true},
    {"", "svrha3", 110, 198, 280, true},
    {"U korist računa", "ukorist1", 110, 258, 200, true},
    {"", "ukorist2", 110, 282, 280, true},
    {"", "ukorist3", 110, 306, 280, true},
    {"kn", "iznos", 500, 174, 150, true},
    {"broj računa", "ziroukorist", 500, 258, 200, true},
    {"poziv na broj odobr.", "pozbrojodo1", 500, 282, 30, true},
    {"", "pozbrojodo2", 536, 282, 180, true},
    {"mjesto", "mjesto", 500, 320, 150, true},
    {"datum", "datum", 500, 344, 100, true},
};

}  // namespace

Tfm5000100Virmani::Tfm5000100Virmani(TComponent* AOwner) : TForm(AOwner)
{
    SetCaption("Virmani - nalozi za prijenos");
    HelpContext = 500010000;
    KeyPreview = true;
    SetBounds(0, 0, 780, 540);

    OtvoriTablice({pregled_.taVri_sif, pregled_.taPartneri, pregled_.taPrekid}, PutSkupne);
    OtvoriTablice({pregled_.taLockSkupnePar, pregled_.taVirmani}, PutSkupnePar);
    OtvoriTablicu(uredjivanje_.taVirmani, PutSkupnePar);
    OtvoriTablicu(trazenje_.taVirmani, PutSkupnePar);
    pregled_.taVirmani->SetIndexName("sifra");
    uredjivanje_.taVirmani->SetIndexName("sifra");
    pregled_.taVirmani->OnCalcFields = [this](TDataSet&) { IzracunajVirman(pregled_); };
    pregled_.taVirmani->Refresh();

    DBNavigator1 = MakeControl<TDBNavigator>(this, this, "DBNavigator1", 8, 4, 150, 25);
    DBNavigator1->SetDataSource(pregled_.dsVirmani);
    DBNavigator1->SetVisibleButtons(NavButton(nbFirst) | NavButton(nbPrior) | NavButton(nbNext) | NavButton(nbLast) |
                                    NavButton(nbRefresh));
    lbTrazi = MakeControl<TLabel>(this, this, "lbTrazi", 170, 9, 40, 13);
    lbTrazi->SetCaption("&Traži:");
    cbTrazi = MakeControl<TComboBox>(this, this, "cbTrazi", 212, 5, 120, 21);
    cbTrazi->Style = csDropDownList;
    cbTrazi->Items().Add("šifru virmana");
    cbTrazi->SetItemIndex(0);
    edTrazi = MakeControl<TEdit>(this, this, "edTrazi", 336, 5, 140, 21);
    edTrazi->TabStop = true;
    lbTrazi->FocusControl = edTrazi;
    lbOznacenoNatpis = MakeControl<TLabel>(this, this, "lbOznacenoNatpis", 486, 9, 60, 13);
    lbOznacenoNatpis->SetCaption("Označeno:");
    lbOznaceno = MakeControl<TLabel>(this, this, "lbOznaceno", 550, 9, 200, 13);
    rgRedoslijed = MakeControl<TRadioGroup>(this, this, "rgRedoslijed", 8, 32, 150, 40);
    rgRedoslijed->SetCaption("Redoslijed po");
    rgRedoslijed->Items().Add("šifri");
    rgRedoslijed->SetItemIndex(0);

    paTipke = MakeControl<TPanel>(this, this, "paTipke", 0, 470, 780, 34);
    paTipke->Align = alBottom;
    const auto tipka = [this](const char* ime, const char* natpis, int lijevo, int sirina = 66) {
        auto* t = MakeControl<TBitBtn>(this, paTipke, ime, lijevo, 4, sirina, 25);
        t->SetCaption(natpis);
        return t;
    };
    bbUnos = tipka("bbUnos", "&Unos", 4);
    bbIzmjena = tipka("bbIzmjena", "&Izmjena", 72);
    bbBrisanje = tipka("bbBrisanje", "&Brisanje", 140);
    bbIspis = tipka("bbIspis", "Iz&vještaji", 208);
    bbSpremi = tipka("bbSpremi", "&Spremi", 276);
    bbSpremisljedeci = tipka("bbSpremisljedeci", "S&ljedeći", 344);
    bbOdustani = tipka("bbOdustani", "&Odustani", 412);
    bbOznaci = tipka("bbOznaci", "Oz&nači/deoznači", 480, 88);
    bbKoordinate = tipka("bbKoordinate", "Koordinate", 570);
    bbPrijenos = tipka("bbPrijenos", "Prijenos", 638);
    bbIzlaz = tipka("bbIzlaz", "I&zlaz", 706);

    PageControl = MakeControl<TPageControl>(this, this, "PageControl", 0, 76, 780, 390);
    tsTabela = MakeControl<TTabSheet>(this, PageControl, "tsTabela", 0, 0, 776, 364);
    tsTabela->SetCaption("T&abelarni prikaz");
    tsTabela->SetPageControl(PageControl);
    tsEkran = MakeControl<TTabSheet>(this, PageControl, "tsEkran", 0, 0, 776, 364);
    tsEkran->SetCaption("&Ekranski prikaz");
    tsEkran->SetPageControl(PageControl);

    DBGrid1 = MakeControl<TDBGrid>(this, tsTabela, "DBGrid1", 0, 0, 776, 364);
    DBGrid1->Options = (DBGrid1->Options | dgRowSelect) & ~unsigned(dgEditing);
    DBGrid1->SetDataSource(pregled_.dsVirmani);
    for (auto [polje, naslov] : std::initializer_list<std::pair<const char*, const char*>>{
             {"sifra", "Šifra"}, {"cfUkorist", "U korist"}, {"cfSvrha", "Svrha"}, {"iznos", "Iznos"},
             {"ziroukorist", "Žiro račun"}, {"cfPozbrojodo", "Poziv na broj odobrenja"}, {"datum", "Datum"}}) {
        TColumn* stupac = DBGrid1->Columns().Add();
        stupac->FieldName = polje;
        stupac->Title.SetCaption(naslov);
    }
    // Orders marked for printing show on green.
    DBGrid1->OnDrawColumnCell = [this](TObject*, const TRect& r, int, TColumn* stupac, TGridDrawState stanje) {
        if (pregled_.taVirmaniOznacen->AsInteger() == 1 && DBGrid1->Canvas()) DBGrid1->Canvas()->Brush.Color = clGreen;
        DBGrid1->DefaultDrawColumnCell(r, 0, stupac, stanje);
    };
    DBGrid1->OnDblClick = [this](TObject* s) {
        if (pozivatelj_) bbPrijenosClick(s);
    };

    sbEkran = MakeControl<TScrollBox>(this, tsEkran, "sbEkran", 0, 0, 776, 364);
    int redoslijed = 0;
    for (const PoljeUnosa& p : kPoljaUnosa) {
        if (*p.natpis) {
            auto* natpis = new TLabel(this);
            natpis->SetParent(sbEkran);
            // Long captions break into two lines beside their field.
            natpis->WordWrap = true;
            natpis->SetBounds(p.lijevo - 104, p.vrh + 3, 100, 28);
            natpis->SetCaption(p.natpis);
        }
        auto* polje = MakeControl<TDBEdit>(this, sbEkran, (std::string("de") + p.polje).c_str(), p.lijevo, p.vrh, p.sirina, 21);
        polje->SetDataField(p.polje);
        polje->TabStop = p.tab;
        polja_[p.polje] = polje;
        if (p.tab) polje->SetTabOrder(redoslijed++);
        if (std::string(p.polje) == "svrha3") {
            lbSifrapartnera = MakeControl<TLabel>(this, sbEkran, "lbSifrapartnera", 6, 232, 100, 13);
            lbSifrapartnera->SetCaption("Šifra partnera");
            edSifraPartnera = MakeControl<TEdit>(this, sbEkran, "edSifraPartnera", 110, 228, 80, 21);
            edSifraPartnera->TabStop = true;
            edSifraPartnera->SetTabOrder(redoslijed++);
            btSifraPartnera = MakeControl<TButton>(this, sbEkran, "btSifraPartnera", 192, 228, 21, 21);
            btSifraPartnera->SetCaption("...");
        }
    }
    Povezi(pregled_.dsVirmani);

    sb = MakeControl<TStatusBar>(this, this, "sb", 0, 506, 780, 19);
    sb->Panels().resize(1);
    sb->Panels()[0].Width = 100;

    bbUnos->OnClick = [this](TObject* s) { bbUnosClick(s); };
    bbIzmjena->OnClick = [this](TObject* s) { bbIzmjenaClick(s); };
    bbBrisanje->OnClick = [this](TObject* s) { bbBrisanjeClick(s); };
    bbSpremi->OnClick = [this](TObject* s) { bbSpremiClick(s); };
    bbSpremisljedeci->OnClick = [this](TObject* s) { bbSpremisljedeciClick(s); };
    bbOdustani->OnClick = [this](TObject* s) { bbOdustaniClick(s); };
    bbOznaci->OnClick = [this](TObject* s) { bbOznaciClick(s); };
    bbIspis->OnClick = [this](TObject* s) { bbIspisClick(s); };
    bbKoordinate->OnClick = [](TObject*) { Pozovi5000200VirmaniKoord(); };
    btSifraPartnera->OnClick = [this](TObject*) {
        edSifraPartnera->SetFocus();
        Pozovi1500100Partneri("");
    };
    // A partner code picked from the partners arrives when the window is active again.
    OnActivate = [this](TObject*) {
        if (!IzabranaVrijednost.IsNull() && ActiveControl() == edSifraPartnera) {
            edSifraPartnera->SetText(IzabranaVrijednost.AsString());
            IzabranaVrijednost = Variant();
        }
    };
    bbPrijenos->OnClick = [this](TObject* s) { bbPrijenosClick(s); };
    bbIzlaz->OnClick = [this](TObject*) { Close(); };
    edTrazi->OnChange = [this](TObject* s) { edTraziChange(s); };
    edSifraPartnera->OnChange = [this](TObject* s) { edSifraPartneraChange(s); };
    rgRedoslijed->OnClick = [this](TObject*) { pregled_.taVirmani->SetIndexName("sifra"); };
    uredjivanje_.dsVirmani->OnStateChange = [this](TDataSource&) { PostaviStanje(); };
    OnCloseQuery = [this](TObject*, bool& moze) { moze = Stanje() != dsEdit && Stanje() != dsInsert; };
    OnClose = [](TObject*, TCloseAction& akcija) { akcija = caFree; };

    PageControl->SetActivePage(tsTabela);
    PrikaziOznacene();
    PostaviStanje();
}

Tfm5000100Virmani::~Tfm5000100Virmani() = default;

TDBEdit* Tfm5000100Virmani::Polje(const std::string& polje) const
{
    const auto it = polja_.find(polje);
    return it == polja_.end() ? nullptr : it->second;
}

void Tfm5000100Virmani::Povezi(TDataSource* izvor)
{
    for (auto& [ime, polje] : polja_) polje->SetDataSource(izvor);
}

void Tfm5000100Virmani::PostaviStanje()
{
    const TDataSetState s = Stanje();
    const bool uredjuje = s == dsEdit || s == dsInsert;
    sb->Panels()[0].Text = s == dsEdit ? "Izmjena" : s == dsInsert ? "Unos" : s == dsBrowse ? "Pregled" : "Neaktivno";
    sb->Invalidate();
    for (TControl* c : std::initializer_list<TControl*>{bbUnos, bbIzmjena, bbBrisanje, bbIspis, bbIzlaz, bbOznaci,
                                                        bbKoordinate, DBNavigator1, edTrazi})
        c->SetEnabled(!uredjuje);
    bbSpremi->SetEnabled(uredjuje);
    bbSpremisljedeci->SetEnabled(uredjuje);
    bbOdustani->SetEnabled(uredjuje);
    bbPrijenos->SetEnabled(!uredjuje && pozivatelj_ != nullptr);
    bbSpremisljedeci->Default = uredjuje;
    bbPrijenos->Default = !uredjuje;
    for (TControl* c : std::initializer_list<TControl*>{lbSifrapartnera, edSifraPartnera, btSifraPartnera})
        c->SetVisible(uredjuje);
}

bool Tfm5000100Virmani::PrikaziOznacene()
{
    lbOznaceno->SetCaption("");
    try {
        lbOznaceno->SetCaption(TekstOznacenih(PrebrojiOznacene(trazenje_.taVirmani)));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void Tfm5000100Virmani::Pokreni(const UlazForme& ulaz)
{
    pozivatelj_ = ulaz.nacin == "meni" ? nullptr : ulaz.pozivatelj;
    if (ulaz.nacin.size() == 1) {
        edTrazi->SetFocus();
        edTrazi->SetText(ulaz.nacin);
        edTrazi->SetSelStart(1);
    }
    PostaviStanje();
}

void Tfm5000100Virmani::bbUnosClick(TObject*)
{
    staraSifra_.clear();
    edSifraPartnera->Clear();
    const std::string sifra = PredloziSifruVirmana(trazenje_.taVirmani);
    TTable* v = uredjivanje_.taVirmani;
    v->Append();
    uredjivanje_.taVirmaniSifra->SetAsString(sifra);
    uredjivanje_.taVirmaniOznacen->SetAsInteger(0);
    PostaviZadaneVirmana(uredjivanje_, pregled_.taPartneri, TekuciPartner);
    Povezi(uredjivanje_.dsVirmani);
    PageControl->SetActivePage(tsEkran);
    if (Polje("svrha1")->CanFocus()) Polje("svrha1")->SetFocus();
}

void Tfm5000100Virmani::bbIzmjenaClick(TObject*)
{
    if (pregled_.taVirmani->IsEmpty()) return;
    const std::string sifra = pregled_.taVirmaniSifra->AsString();
    try {
        uredjivanje_.taVirmani->Refresh();
        if (!NadjiPoIndeksu(uredjivanje_.taVirmani, "sifra", {Variant(sifra)})) return;
        uredjivanje_.taVirmani->Edit();
    } catch (const std::exception&) {
        PorukaDlg({"", "greska"}, {"OK"}, "Zapis je zaključan od strane drugog korisnika, probajte ponovo!");
        edSifraPartnera->Clear();
        return;
    }
    staraSifra_ = sifra;
    edSifraPartnera->Clear();
    Povezi(uredjivanje_.dsVirmani);
    PageControl->SetActivePage(tsEkran);
    if (Polje("svrha1")->CanFocus()) Polje("svrha1")->SetFocus();
}

bool Tfm5000100Virmani::Spremi()
{
    PageControl->SetActivePage(tsEkran);
    for (auto& [ime, polje] : polja_) polje->UpdateRecord();
    const std::string poruka = ProvjeriVirman(uredjivanje_.taVirmaniSifra->AsString(), staraSifra_, trazenje_.taVirmani);
    if (!poruka.empty()) {
        PorukaDlg({"Obavijest"}, {"OK"}, poruka);
        if (Polje("sifra")->CanFocus()) Polje("sifra")->SetFocus();
        return false;
    }
    PorukaGreske = "Neuspjelo spremanje, probajte ponovo spremiti podatke!";
    if (!ZakljucajTablice({pregled_.taLockSkupnePar})) return false;
    std::string sifra = uredjivanje_.taVirmaniSifra->AsString();
    try {
        uredjivanje_.taVirmani->Post();
    } catch (const std::exception&) {
        OtkljucajTablice({pregled_.taLockSkupnePar});
        PorukaDlg({"Obavijest"}, {"OK"}, PorukaGreske);
        return false;
    }
    OtkljucajTablice({pregled_.taLockSkupnePar});
    Povezi(pregled_.dsVirmani);
    pregled_.taVirmani->Refresh();
    NadjiPoIndeksu(pregled_.taVirmani, "sifra", {Variant(sifra)});
    PrikaziOznacene();
    return true;
}

void Tfm5000100Virmani::bbSpremiClick(TObject*)
{
    if (Spremi()) PageControl->SetActivePage(tsTabela);
}

void Tfm5000100Virmani::bbSpremisljedeciClick(TObject* s)
{
    if (Spremi()) bbUnosClick(s);
}

void Tfm5000100Virmani::bbOdustaniClick(TObject*)
{
    uredjivanje_.taVirmani->Cancel();
    Povezi(pregled_.dsVirmani);
    PageControl->SetActivePage(tsTabela);
}

void Tfm5000100Virmani::bbBrisanjeClick(TObject*)
{
    if (pregled_.taVirmani->IsEmpty()) return;
    if (PorukaDlg({"", "obavijest"}, {"&Odustani", "&Briši"}, "Brisanje tekućeg zapisa?!") != 2) return;
    try {
        pregled_.taVirmani->Delete();
    } catch (const std::exception&) {
        PorukaDlg({"Upozorenje", "upozorenje"}, {"OK"}, "Ne može se obrisati zapis!");
    }
    PrikaziOznacene();
}

void Tfm5000100Virmani::bbOznaciClick(TObject*)
{
    if (pregled_.taVirmani->IsEmpty()) return;
    if (!PromijeniOznakuVirmana(pregled_.taVirmani, pregled_.taLockSkupnePar)) return;
    if (!PrikaziOznacene())
        PorukaDlg({"Obavijest"}, {"OK"}, "Neuspjelo zbrajanje iznosa označenih virmana!");
}

void Tfm5000100Virmani::bbIspisClick(TObject*)
{
    const std::string sifra = pregled_.taVirmani->IsEmpty() ? std::string() : pregled_.taVirmaniSifra->AsString();
    Pozovi5000101VirmaniRepUpit();
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (auto* upit = dynamic_cast<Tfm5000101VirmaniRepUpit*>(Screen->Forms(i))) upit->PostaviSifruVirmana(sifra);
}

void Tfm5000100Virmani::bbPrijenosClick(TObject*)
{
    if (!pozivatelj_ || pregled_.taVirmani->IsEmpty()) return;
    IzabranaVrijednost = Variant(pregled_.taVirmaniSifra->AsString());
    VratiIzIzbornika(this, pozivatelj_);
}

void Tfm5000100Virmani::edTraziChange(TObject*)
{
    NadjiNajblizi(pregled_.taVirmani, "sifra", {Variant(edTrazi->Text())});
}

void Tfm5000100Virmani::edSifraPartneraChange(TObject*)
{
    // A typed partner code fills the payee; a code that does not exist empties it.
    const std::string tekst = edSifraPartnera->Text();
    int sifra = 0;
    const bool broj = !tekst.empty() && std::all_of(tekst.begin(), tekst.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (broj) sifra = std::stoi(tekst.substr(0, 9));
    const bool nadjen = broj && NadjiPoIndeksu(pregled_.taPartneri, "", {Variant(sifra)});
    uredjivanje_.taVirmaniUkorist2->SetAsString(nadjen ? pregled_.taPartneriNaziv->AsString() : std::string());
    uredjivanje_.taVirmaniUkorist3->SetAsString(nadjen ? pregled_.taPartneriMjesto->AsString() : std::string());
    uredjivanje_.taVirmaniZiroukorist->SetAsString(nadjen ? pregled_.taPartneriZiro_racun1->AsString() : std::string());
}
