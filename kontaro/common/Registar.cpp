// The register window: building it, its states, saving, deleting, search,
// order, code fields and both sides of the picker protocol.
#include "kontaro/common/Registar.h"
#include "kontaro/common/NavigatorPregleda.h"
#include "kontaro/common/Transakcija.h"

#include "kontaro/common/_0003000Poruka.h"
#include "platform/base/Errors.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

#include <algorithm>
#include <optional>

namespace kontaro {

namespace {

// "Sifrarnik;Sifra": the field list of a look-up.
std::string JoinFields(const std::vector<std::string>& polja)
{
    // The separator goes in only once `s` holds something, so one field gives just its name and an
    // empty list gives an empty string.
    std::string s;
    for (const std::string& p : polja) s += (s.empty() ? "" : ";") + p;
    return s;
}

}  // namespace

// The steps run in a fixed order: window, handlers, tables, first state. A derived register adds
// its columns and fields after this, in its own constructor. The PostaviStanje at the end
// therefore still reaches the base NakonStanja; an overriding one first runs on a later call, such
// as the one in Pokreni.
TfmRegistar::TfmRegistar(TComponent* AOwner, OpisRegistra opis) : TForm(AOwner), opis_(std::move(opis))
{
    if (opis_.instanci >= 3) {
        treci_ = std::make_unique<TData>();
        trazenje_ = treci_.get();
    } else {
        // With two instances, search and numbering move the browsing cursor itself and change its
        // index, so the grid follows them.
        trazenje_ = &pregled_;
    }
    // The controls must exist before the handlers below are attached, because PostaviStanje writes
    // to the status bar, buttons and entry panel without testing them for null.
    NapraviProzor();

    TTable* p = Tablica(pregled_);
    TTable* u = Tablica(uredjivanje_);
    p->SetIndexName(opis_.indeks);
    u->SetIndexName(opis_.indeks);
    // The click handlers only change the editing cursor's state and leave the buttons and the
    // panel's binding to this handler. That is why bbOdustaniClick can be a bare Cancel.
    Izvor(uredjivanje_)->OnStateChange = [this](TDataSource&) { PostaviStanje(); };
    // The checks hang on the cursor, not on the save button, so a post started elsewhere passes
    // them too. The entry page is shown first because a control on a hidden page cannot take the
    // focus. In the lock-taking style a separate lookup cursor is re-read, so that uniqueness is
    // judged on current rows. An exception from Provjere stops the post.
    u->BeforePost = [this](TDataSet&) {
        PageControl->SetActivePage(tsEkran);
        if (Zakljucava() && trazenje_ != &pregled_) Trazenje()->Refresh();
        Provjere();
    };
    std::vector<TTable*> tablice = {p, u};
    if (treci_) tablice.push_back(Tablica(*treci_));
    for (TTable* t : tablice) OtvoriTablicu(t, opis_.put);
    if (Zakljucava()) OtvoriTablicu(Brava(), opis_.putBrave.empty() ? opis_.put : opis_.putBrave);

    SetCaption(opis_.naslov);
    PageControl->SetActivePage(tsTabela);
    if (cbTrazi->Items().Count() > 0) cbTrazi->SetItemIndex(0);
    if (gbRedoslijed) {
        // Marks the choice whose index the cursors were just given. With choices on "A" and "B"
        // and `indeks` "B" the result is 1; without a match the first choice stays marked.
        int izbor = 0;
        for (std::size_t i = 0; i < opis_.redoslijed.size(); ++i)
            if (opis_.redoslijed[i].second == opis_.indeks) izbor = int(i);
        gbRedoslijed->SetItemIndex(izbor);
    }
    VelicinaForme(this, opis_.velicina);
    RasporediStranice();
    PostaviIzvorPodataka(Izvor(pregled_), sbEkran);
    PostaviStanje();
}

TfmRegistar::~TfmRegistar()
{
    // Members are destroyed after this body, and the TForm base after them, so the edits outlive
    // the data instances. Their handlers capture pointers and callbacks of the register and have
    // to be detached here.
    ZaboraviIzborZa(this);
    // The data instances go after the register's own part: the last change they
    // give the edits must reach no handler of a part that is gone.
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* edit = dynamic_cast<TCustomEdit*>(Components(i))) edit->OnChange = nullptr;
}

void TfmRegistar::NapraviProzor()
{
    HelpContext = opis_.helpContext;
    KeyPreview = true;
    SetBounds(0, 0, 700, 480);

    sb = MakeControl<TStatusBar>(this, this, "sb", 0, 456, 700, 19);
    sb->Align = alBottom;
    sb->Panels().resize(1);
    sb->Panels()[0].Width = 120;

    paTipke = MakeControl<TPanel>(this, this, "paTipke", 0, 420, 700, 34);
    paTipke->Align = alBottom;
    int lijevo = 4;
    // Each button is 62 wide with a gap of 2, so the left edges run 4, 68, 132 and so on up to 516
    // for the ninth, bbPrijenos. The order of the calls below is the order on screen.
    const auto tipka = [this, &lijevo](const char* ime, const char* natpis) {
        auto* t = MakeControl<TBitBtn>(this, paTipke, ime, lijevo, 4, 62, 25);
        t->SetCaption(natpis);
        lijevo += 64;
        return t;
    };
    bbUnos = tipka("bbUnos", "&Unos");
    bbIzmjena = tipka("bbIzmjena", "&Izmjena");
    bbBrisanje = tipka("bbBrisanje", "&Brisanje");
    bbIspis = tipka("bbIspis", "Iz&vještaji");
    bbSpremi = tipka("bbSpremi", "&Spremi");
    bbSpremisljedeci = tipka("bbSpremisljedeci", "S&ljedeći");
    bbOdustani = tipka("bbOdustani", "&Odustani");
    bbIzlaz = tipka("bbIzlaz", "I&zlaz");
    bbPrijenos = tipka("bbPrijenos", "Prijenos");
    // PostaviStanje enables bbSpremisljedeci only while editing and bbPrijenos only while
    // browsing, which lets both be default buttons of one form.
    bbSpremisljedeci->Default = true;
    bbPrijenos->Default = true;
    bbPrijenos->SetVisible(false);

    paVrh = MakeControl<TPanel>(this, this, "paVrh", 0, 0, 700, 46);
    paVrh->Align = alTop;
    DBNavigator1 = NavigatorPregleda(this, paVrh, "DBNavigator1", 8, 10);
    lbTrazi = MakeControl<TLabel>(this, paVrh, "lbTrazi", 144, 15, 40, 13);
    lbTrazi->SetCaption(opis_.trazenjePolje ? "&Traži:" : "&Traži naziv:");
    // Left edge of the search field. With the combo box it is 186 + 114 = 300; without it the
    // longer label needs 214. The field is 160 wide and the order choice starts 170 further on, at
    // 470 or 384.
    int x = opis_.trazenjePolje ? 186 : 214;
    cbTrazi = MakeControl<TComboBox>(this, paVrh, "cbTrazi", 186, 11, 110, 21);
    cbTrazi->Style = csDropDownList;
    for (const auto& [natpis, indeks] : opis_.trazenje) cbTrazi->Items().Add(natpis);
    cbTrazi->SetVisible(opis_.trazenjePolje);
    if (opis_.trazenjePolje) x += 114;
    edTrazi = MakeControl<TEdit>(this, paVrh, opis_.imeTrazenja, x, 11, 160, 21);
    lbTrazi->FocusControl = edTrazi;
    if (!opis_.redoslijed.empty()) {
        // One row of options, each column wide enough for its text whole.
        const int stupaca = std::max<int>(2, int(opis_.redoslijed.size()));
        gbRedoslijed = MakeControl<TRadioGroup>(this, paVrh, opis_.imeRedoslijeda, x + 170, 0, 90 * stupaca, 44);
        gbRedoslijed->SetCaption("&Redoslijed po ");
        gbRedoslijed->Columns = stupaca;
        for (const auto& [natpis, indeks] : opis_.redoslijed) gbRedoslijed->Items().Add(natpis);
        gbRedoslijed->OnClick = [this](TObject* s) { gbRedoslijedClick(s); };
    }

    PageControl = MakeControl<TPageControl>(this, this, "PageControl", 0, 46, 700, 374);
    PageControl->Align = alClient;
    tsTabela = MakeControl<TTabSheet>(this, PageControl, "tsTabela", 0, 0, 696, 348);
    tsTabela->SetCaption("T&abelarni prikaz");
    tsTabela->SetPageControl(PageControl);
    tsEkran = MakeControl<TTabSheet>(this, PageControl, "tsEkran", 0, 0, 696, 348);
    tsEkran->SetCaption("&Ekranski prikaz");
    tsEkran->SetPageControl(PageControl);
    DBGrid1 = MakeControl<TDBGrid>(this, tsTabela, "DBGrid1", 0, 0, 696, 348);
    DBGrid1->Align = alClient;
    // The grid marks whole rows and takes no typing, so values are entered only through the panel,
    // where the editing cursor and its checks apply.
    DBGrid1->Options = (DBGrid1->Options | dgRowSelect) & ~unsigned(dgEditing);
    DBGrid1->SetDataSource(Izvor(pregled_));
    DBNavigator1->SetDataSource(Izvor(pregled_));
    sbEkran = MakeControl<TScrollBox>(this, tsEkran, "sbEkran", 0, 0, 696, 348);
    sbEkran->Align = alClient;

    bbUnos->OnClick = [this](TObject* s) { bbUnosClick(s); };
    bbIzmjena->OnClick = [this](TObject* s) { bbIzmjenaClick(s); };
    bbBrisanje->OnClick = [this](TObject* s) { bbBrisanjeClick(s); };
    bbIspis->OnClick = [this](TObject* s) { bbIspisClick(s); };
    bbSpremi->OnClick = [this](TObject* s) { bbSpremiClick(s); };
    bbSpremisljedeci->OnClick = [this](TObject* s) { bbSpremisljedeciClick(s); };
    bbOdustani->OnClick = [this](TObject* s) { bbOdustaniClick(s); };
    bbPrijenos->OnClick = [this](TObject* s) { bbPrijenosClick(s); };
    bbIzlaz->OnClick = [this](TObject*) { Close(); };
    edTrazi->OnChange = [this](TObject* s) { edTraziChange(s); };
    DBGrid1->OnDblClick = [this](TObject* s) {
        if (pozivatelj_) bbPrijenosClick(s);
    };
    // This runs on each activation, whether or not a code was picked. The hook comes second so
    // that a register refreshes with a received code already in place.
    OnActivate = [this](TObject*) {
        PreuzmiIzabranuVrijednost(this);
        NakonAktiviranja();
    };
    // An edit in progress either blocks closing or, with `zatvaranjeUvijek`, is cancelled here
    // before the window goes. Cancelling first means the form is not destroyed with a record still
    // open for editing.
    OnCloseQuery = [this](TObject*, bool& moze) {
        const TDataSetState s = Stanje();
        const bool uredjuje = s == dsEdit || s == dsInsert;
        if (uredjuje && opis_.zatvaranjeUvijek) Uredjivanje()->Cancel();
        moze = !uredjuje || opis_.zatvaranjeUvijek;
    };
    // Closing destroys the form, so a pointer to it must not be used afterwards.
    OnClose = [](TObject*, TCloseAction& akcija) { akcija = caFree; };
    OnResize = [this](TObject*) { RasporediStranice(); };
}

void TfmRegistar::RasporediStranice()
{
    // The pages and what fills them follow the window's size.
    // The bars along the top and bottom edges (the register's own ones too) take their share.
    int bridovi = 0;
    for (int i = 0; i < ControlCount(); ++i)
        if (TControl* c = Controls(i); c->Visible() && (c->Align == alTop || c->Align == alBottom))
            bridovi += c->Height();
    // With a client area of 700 by 480 and visible bars of 19, 34 and 46, the pages get 692 by 480
    // - 99 - 30 = 351. The floor of 100 keeps the sizes positive in a very small window.
    const int sirina = std::max(100, ClientWidth() - 8);
    const int visina = std::max(100, ClientHeight() - bridovi - 30);
    for (TTabSheet* s : {tsTabela, tsEkran}) s->SetBounds(0, 0, sirina, visina);
    DBGrid1->SetBounds(0, 0, sirina, visina);
    sbEkran->SetBounds(0, 0, sirina, visina);
}

// Finds the table by component name, "ta" plus `tablica`. A wrong name in the description throws
// here, so callers use the result without a null test.
TTable* TfmRegistar::Tablica(const TData& d) const
{
    TTable* t = d.Tablica("ta" + opis_.tablica);
    if (!t) throw Exception("Nema tablice " + opis_.tablica);
    return t;
}

TDataSource* TfmRegistar::Izvor(const TData& d) const
{
    return d.Izvor("ds" + opis_.tablica);
}

TTable* TfmRegistar::Brava() const
{
    // "_lockSkupne" is the component taLockSkupne
    std::string ime = opis_.brava;
    // Drops the underscore and raises the next letter by ASCII arithmetic: 'l' - 'a' + 'A' is 'L'.
    // This holds only for a lowercase ASCII letter after the underscore; a name without one is
    // used as it stands.
    if (ime.size() > 1 && ime[0] == '_') ime = std::string(1, char(ime[1] - 'a' + 'A')) + ime.substr(2);
    TTable* t = pregled_.Tablica("ta" + ime);
    if (!t) throw Exception("Nema tablice " + opis_.brava);
    return t;
}

TDataSetState TfmRegistar::Stanje() const
{
    return Uredjivanje()->State();
}

// The comparison ignores case and the first field added under a name wins. Null is an ordinary
// result, which FokusNa and Odbij accept.
TDBEdit* TfmRegistar::Polje(const std::string& polje) const
{
    for (const auto& [ime, edit] : polja_)
        if (SameText(ime, polje)) return edit;
    return nullptr;
}

TWinControl* TfmRegistar::PoljeNaziva() const
{
    return Polje(opis_.naziv);
}

void TfmRegistar::FokusNa(TWinControl* kontrola)
{
    if (kontrola && kontrola->CanFocus()) kontrola->SetFocus();
}

// The values come in the order of `primarni`, the same order in which JoinFields lists the names.
// Locate pairs the two by position, so both must keep using that one list.
std::vector<Variant> TfmRegistar::KljucZapisa(const TTable* t) const
{
    std::vector<Variant> kljuc;
    for (const std::string& polje : opis_.primarni) kljuc.push_back(t->FieldByName(polje)->Value());
    return kljuc;
}

// The label ends 4 units before the edit: for `lijevo` 140 it covers 16 to 136. The edit starts on
// the browsing source, and PostaviStanje moves it to the editing one and back. It must be entered
// in `polja_`, or Polje, and with it the focus after a failed check, will not find it.
TDBEdit* TfmRegistar::DodajPolje(const std::string& polje, const std::string& natpis, int lijevo, int vrh, int sirina)
{
    if (!natpis.empty()) {
        auto* l = MakeControl<TLabel>(this, sbEkran, "lb" + polje, lijevo - 124, vrh + 3, 120, 13);
        l->SetCaption(natpis);
    }
    auto* edit = MakeControl<TDBEdit>(this, sbEkran, "de" + polje, lijevo, vrh, sirina, 21);
    edit->SetDataField(polje);
    edit->SetDataSource(Izvor(pregled_));
    polja_.emplace_back(polje, edit);
    return edit;
}

TColumn* TfmRegistar::DodajStupac(const std::string& polje, const std::string& naslov)
{
    TColumn* stupac = DBGrid1->Columns().Add();
    stupac->FieldName = polje;
    stupac->Title.SetCaption(naslov);
    // A long text field would open the column as wide as the field holds; the
    // user widens the column when he needs the whole text.
    constexpr int kNajsiriStupac = 200;
    if (stupac->Width() > kNajsiriStupac) stupac->SetWidth(kNajsiriStupac);
    return stupac;
}

// For `lijevo` 140 the code takes 140 to 200, the button 202 to 223 and the name 226 to 466. The
// name is not bound to data; it is filled by the code edit's change handler.
TfmRegistar::PoljeSifre TfmRegistar::DodajPoljeSifre(const std::string& polje, const std::string& natpis, int lijevo,
                                                     int vrh, std::function<void(const std::string&)> otvori,
                                                     std::function<std::string(const std::string&)> naziv)
{
    PoljeSifre p;
    p.sifra = DodajPolje(polje, natpis, lijevo, vrh, 60);
    p.gumb = MakeControl<TButton>(this, sbEkran, "bt" + polje, lijevo + 62, vrh, 21, 21);
    p.gumb->SetCaption("...");
    p.gumb->TabStop = false;
    p.naziv = MakeControl<TEdit>(this, sbEkran, "ed" + polje + "Naziv", lijevo + 86, vrh, 240, 21);
    p.naziv->ReadOnly = true;
    p.naziv->TabStop = false;
    PoveziPoljeSifre(p.sifra, p.gumb, p.naziv, std::move(otvori), std::move(naziv));
    return p;
}

TfmRegistar::PoljeSifre TfmRegistar::DodajSifruPopisa(const std::string& polje, const std::string& natpis, int lijevo,
                                                      int vrh, const std::string& sifrarnik)
{
    // Several code fields can share this table, so only the first one opens it.
    if (!uredjivanje_.taVri_sif->Active()) OtvoriTablicu(uredjivanje_.taVri_sif, PutSkupne);
    TTable* vri = uredjivanje_.taVri_sif;
    return DodajPoljeSifre(
        polje,
        natpis,
        lijevo,
        vrh,
        [sifrarnik](const std::string& nacin) { Pozovi0001700Vri_sif(sifrarnik, nacin); },
        [vri, sifrarnik](const std::string& sifra) -> std::string {
            int broj = 0;
            // The list is keyed by a number, so text such as "12" is looked up as 12, while an
            // empty or non-numeric text gives no name without a search.
            if (sifra.empty() || !TryStrToInt(sifra, broj)) return "";
            if (!NadjiPoIndeksu(vri, "", {Variant(sifrarnik), Variant(broj)})) return "";
            return vri->FieldByName("Naziv")->AsString();
        });
}

void PoveziPoljeSifre(TCustomEdit* sifra, TButton* gumb, TEdit* naziv, std::function<void(const std::string&)> otvori,
                      std::function<std::string(const std::string&)> nazivSifre)
{
    sifra->OnChange = [sifra, naziv, nazivSifre](TObject*) {
        std::string tekst;
        // This runs on each change, including half-typed codes, so a failed look-up must not
        // surface as an error. It clears the name, and the name of the previous code does not stay
        // beside a new one.
        try {
            tekst = nazivSifre(sifra->Text());
        } catch (const std::exception&) {
            tekst.clear();
        }
        naziv->SetText(tekst);
    };
    PoveziIzbornikSifre(sifra, gumb, std::move(otvori));
}

void PoveziIzbornikSifre(TCustomEdit* sifra, TButton* gumb, std::function<void(const std::string&)> otvori)
{
    sifra->OnKeyPress = [otvori](TObject*, TChar& tipka) {
        // The test works on a copy, so a key that opens no picker reaches the edit unchanged. When
        // the copy is 0 after the test, the picker opens with an empty `nacin`.
        TChar t = tipka;
        if (!TipkaOtvaraIzbornik(t)) return;
        std::string nacin;
        if (t != 0) AppendUtf8(nacin, t);
        // The key is dropped before the picker opens, so it does not land in the field even when
        // opening fails.
        tipka = 0;
        otvori(nacin);
    };
    gumb->OnClick = [sifra, otvori](TObject*) {
        if (sifra->CanFocus()) sifra->SetFocus();
        otvori("");
    };
}

// --- entry -----------------------------------------------------------------

void UlazDokumenta(TCustomForm& forma, const UlazForme& ulaz, TCustomForm*& pozivatelj, TControl* prijenos,
                   TCustomEdit* trazi)
{
    const auto fokus = [trazi] {
        if (trazi->CanFocus()) trazi->SetFocus();
    };
    if (ObicnaUporaba(ulaz.nacin)) {
        pozivatelj = nullptr;
        prijenos->SetVisible(false);
        fokus();
        return;
    }
    if (ulaz.pozivatelj != &forma) pozivatelj = ulaz.pozivatelj;
    // The whole caption is searched for the word, so a window entered repeatedly as a picker does
    // not collect prefixes.
    if (forma.Caption().find("Izbornik") == std::string::npos) forma.SetCaption("Izbornik - " + forma.Caption());
    prijenos->SetVisible(true);
    fokus();
    trazi->SelectAll();
}

void TfmRegistar::Pokreni(const UlazForme& ulaz)
{
    if (ObicnaUporaba(ulaz.nacin)) {
        // Forgetting an earlier caller matters beyond hiding the button: the grid's double-click
        // and bbPrijenosClick act on `pozivatelj_` alone.
        pozivatelj_ = nullptr;
        bbPrijenos->SetVisible(false);
        FokusNa(edTrazi);
        PostaviStanje();
        return;
    }
    pozivatelj_ = ulaz.pozivatelj;
    if (Caption().find("Izbornik") == std::string::npos) SetCaption("Izbornik - " + Caption());
    bbPrijenos->SetVisible(true);
    FokusNa(edTrazi);
    if (opis_.odabirSve)
        edTrazi->SelectAll();
    else if (!ulaz.nacin.empty()) {
        // Setting the text fires edTraziChange, so the search for the typed key starts at once.
        // The caret then goes behind the text, counted in characters and not in UTF-8 bytes: "Č"
        // is two bytes but moves it by 1. Further typing continues the search text.
        edTrazi->SetText(ulaz.nacin);
        edTrazi->SetSelStart(int(CharCount(ulaz.nacin)));
    }
    PostaviStanje();
}

// --- states ----------------------------------------------------------------

void TfmRegistar::PostaviStanje()
{
    // Only browse, edit and insert rearrange the window. In other states the controls stay as they
    // were, with just the status text changed when the table is inactive.
    const TDataSetState s = Stanje();
    if (s != dsBrowse && s != dsEdit && s != dsInsert) {
        if (s == dsInactive) sb->Panels()[0].Text = "Neaktivno";
        return;
    }
    const bool uredjuje = s != dsBrowse;
    sb->Panels()[0].Text = s == dsEdit ? "Izmjena" : s == dsInsert ? "Unos" : "Pregled";
    sb->Invalidate();
    // The same edits show the browsed row or write to the edited one, depending on this binding.
    // It must follow the state, or typing would be aimed at the wrong cursor.
    PostaviIzvorPodataka(uredjuje ? Izvor(uredjivanje_) : Izvor(pregled_), sbEkran);
    // Only controls placed directly on `sbEkran` are reached; those inside a nested panel are left
    // to NakonStanja, which runs after the enabling here and can override it.
    for (int i = 0; i < sbEkran->ControlCount(); ++i) {
        TControl* k = sbEkran->Controls(i);
        // Check boxes and radio groups write only while editing; they stay readable.
        if (dynamic_cast<TDBEdit*>(k) || dynamic_cast<TDBMemo*>(k)) k->SetEnabled(uredjuje);
    }
    if (gbRedoslijed) gbRedoslijed->SetEnabled(!uredjuje);
    for (TControl* c : std::initializer_list<TControl*>{bbUnos, bbIzmjena, bbBrisanje, bbIspis, bbIzlaz})
        c->SetEnabled(!uredjuje);
    for (TControl* c : std::initializer_list<TControl*>{bbSpremi, bbSpremisljedeci, bbOdustani})
        c->SetEnabled(uredjuje);
    bbPrijenos->SetEnabled(!uredjuje);
    NakonStanja(uredjuje);
    // Back to browsing, a field that had the focus is disabled or hidden: the
    // search takes it, so the keys (Alt and the buttons' letters) work on.
    if (!uredjuje)
        if (TWinControl* aktivna = ActiveControl(); aktivna && !aktivna->CanFocus()) FokusNa(edTrazi);
}

// --- new, edit, checks, save -------------------------------------------------

Variant TfmRegistar::NoviKljuc()
{
    TTable* t = Trazenje();
    // The primary order makes the last row the one with the highest key, provided the numbered key
    // leads that order: a last key of 41 proposes 42. The number is not reserved, so another
    // workstation can take it before the save; ProvjeriKljuc deals with that.
    t->SetIndexName("");
    t->Refresh();
    if (t->IsEmpty()) return Variant(1);
    t->Last();
    return Variant(t->FieldByName(opis_.kljuc)->AsInteger() + 1);
}

void TfmRegistar::bbUnosClick(TObject*)
{
    // 0 stands for no earlier key, so ProvjeriKljuc takes a proposed key of 1 or more as changed
    // and tests it for uniqueness.
    StaraSifra = Variant(0);
    StariNaziv = Variant(std::string());
    Variant kljuc;
    // Numbering comes before Insert, so an error in it leaves the editing cursor browsing and no
    // half-begun record behind.
    if (opis_.numerira) kljuc = NoviKljuc();
    TTable* u = Uredjivanje();
    u->Insert();
    if (opis_.numerira) u->FieldByName(opis_.kljuc)->SetValue(kljuc);
    Zadano();
    PageControl->SetActivePage(tsEkran);
    FokusNa(PoljeNaziva());
}

void TfmRegistar::bbIzmjenaClick(TObject*)
{
    TTable* p = Pregled();
    if (p->IsEmpty()) return;
    TTable* u = Uredjivanje();
    try {
        // The editing cursor has its own position, so it is re-read and moved to the browsed row
        // by primary key. A row deleted meanwhile is not found and ends in the handler below.
        u->Refresh();
        if (!u->Locate(JoinFields(opis_.primarni), KljucZapisa(p))) throw Exception("Zapis nije nađen");
        StaraSifra = u->FieldByName(opis_.kljuc.empty() ? opis_.primarni.front() : opis_.kljuc)->Value();
        if (!opis_.naziv.empty()) StariNaziv = u->FieldByName(opis_.naziv)->Value();
        // Edit comes last, after the old key and name are remembered, so the checks can later tell
        // a changed value from the stored one.
        u->Edit();
    } catch (const EAbort&) {
        // A silent abort passes through untouched; otherwise it would be reported as a locked
        // record.
        throw;
    } catch (const std::exception&) {
        if (u->State() != dsBrowse) u->Cancel();
        if (opis_.porukaZakljucan.empty()) throw;
        PorukaDlg({"", opis_.vrstaZakljucan}, {"OK"}, opis_.porukaZakljucan);
        return;
    }
    PageControl->SetActivePage(tsEkran);
    FokusNa(PoljeNaziva());
}

void TfmRegistar::Odbij(const std::string& tekst, TWinControl* kontrola, std::vector<std::string> naslov)
{
    // In the lock-taking style the lock is still held here, so the text is only stored; Spremi
    // shows it after releasing the lock. Abort at the end throws, so checks after the failed one
    // do not run.
    if (Zakljucava())
        PorukaGreske = tekst;
    else
        PorukaDlg(naslov, {"OK"}, tekst);
    PageControl->SetActivePage(tsEkran);
    FokusNa(kontrola);
    Abort();
}

void TfmRegistar::ProvjeriKljuc(const std::string& poruka)
{
    TField* kljuc = Uredjivanje()->FieldByName(opis_.kljuc);
    TDBEdit* edit = Polje(opis_.kljuc);
    // The edit's text is tested as well as the field, so a key blanked on screen counts as empty.
    if (kljuc->IsNull() || (edit && Trim(edit->Text()).empty())) Odbij(poruka, edit);
    // An unchanged key would find its own record, so it passes without a search. Editing record 7
    // and keeping 7 returns here; changing it to 9 while 9 exists goes on.
    if (kljuc->Value() == StaraSifra || !PostojiKljuc(Trazenje(), "", {kljuc->Value()})) return;
    if (opis_.zauzetKljuc == ZauzetKljuc::Odbij) Odbij(opis_.porukaZauzetKljuc, Polje(opis_.kljuc));
    TTable* t = Trazenje();
    t->SetIndexName("");
    t->Last();
    // With 41 as the last key, a taken 9 becomes 42. SljedeciTiho then returns and the running
    // post stores 42, whereas SljedeciOdbij aborts and leaves 42 in the record for the next save.
    kljuc->SetAsInteger(int(t->FieldByName(opis_.kljuc)->AsInteger()) + 1);
    if (opis_.zauzetKljuc == ZauzetKljuc::SljedeciOdbij) Odbij(opis_.porukaZauzetKljuc, Polje(opis_.kljuc));
}

void TfmRegistar::PregledNaSpremljeni()
{
    // The key is read from the posted record because the checks may have renumbered it. The
    // browsing cursor must be refreshed before Locate, or it might not see a new row yet.
    const std::vector<Variant> kljuc = KljucZapisa(Uredjivanje());
    TTable* p = Pregled();
    p->Refresh();
    p->Locate(JoinFields(opis_.primarni), kljuc);
}

bool TfmRegistar::Spremi()
{
    TTable* u = Uredjivanje();
    if (Zakljucava()) {
        // This is the text for failures that bring none of their own; Odbij overwrites it when a
        // check fails. It is reset on each save so that an old message is not shown again.
        PorukaGreske = "Neuspjelo spremanje, probajte ponovo spremiti podatke!";
        if (!ZakljucajTablice({Brava()})) return false;
        try {
            // Declared inside the try block, the transaction is gone before the lock is released,
            // both after Potvrdi and when an exception skips it.
            std::optional<Transakcija> transakcija;
            if (opis_.transakcija) transakcija.emplace(u);
            PrijeUpisa();
            u->Post();
            if (transakcija) transakcija->Potvrdi();
        } catch (const std::exception&) {
            // The lock is released before the message, so other workstations do not wait for the
            // user to press OK.
            OtkljucajTablice({Brava()});
            PorukaDlg(opis_.naslovGreskeSpremanja, {"OK"}, PorukaGreske);
            return false;
        }
        OtkljucajTablice({Brava()});
    } else {
        try {
            u->Post();
        } catch (const EAbort&) {
            // An abort means the check has already shown its own message; the general text follows
            // only where the register asks for both.
            if (opis_.porukaSpremanjaNakonProvjere && !opis_.porukaSpremanja.empty())
                PorukaDlg(opis_.naslovPorukeSpremanja, {"OK"}, opis_.porukaSpremanja);
            return false;
        } catch (const std::exception&) {
            if (opis_.porukaSpremanja.empty()) throw;
            PorukaDlg(opis_.naslovPorukeSpremanja, {"OK"}, opis_.porukaSpremanja);
            return false;
        }
    }
    PregledNaSpremljeni();
    return true;
}

void TfmRegistar::bbSpremiClick(TObject*)
{
    Spremi();
}

void TfmRegistar::bbSpremisljedeciClick(TObject* s)
{
    // The state and the focused control are read before the save, because a successful post
    // returns the cursor to browsing and disables the fields.
    const bool izmjena = Stanje() == dsEdit;
    TWinControl* aktivna = ActiveControl();
    if (!Spremi() || Stanje() != dsBrowse) return;
    if (!izmjena) {
        bbUnosClick(s);
        return;
    }
    TTable* p = Pregled();
    // The save left the browsing cursor on the saved row, so Next gives its neighbour in the
    // current order. After the last row the window simply stays in browsing.
    p->Next();
    if (p->Eof()) return;
    bbIzmjenaClick(s);
    // bbIzmjenaClick puts the focus on the name field; this returns it to the field the user was
    // in, so one field can be corrected row after row. It is skipped when the next record could
    // not be edited.
    if (Stanje() == dsEdit) FokusNa(aktivna);
}

void TfmRegistar::bbOdustaniClick(TObject*)
{
    Uredjivanje()->Cancel();
}

// --- delete, search, order, print, hand-back ----------------------------------

void TfmRegistar::bbBrisanjeClick(TObject*)
{
    TTable* p = Pregled();
    if (p->IsEmpty() && !opis_.brisanjePraznogPita) return;
    if (!opis_.odbijanjeNakonPitanja && !p->IsEmpty() && !MozeBrisati()) return;
    // The answer is the button's number counted from 1, so only "&Briši" gives 2. The lock is
    // taken after this question, so it is not held while the user decides.
    if (PorukaDlg({"", opis_.vrstaBrisanja}, {"&Odustani", "&Briši"}, opis_.pitanjeBrisanja) != 2) return;
    if (p->IsEmpty()) return;
    if (opis_.odbijanjeNakonPitanja && !MozeBrisati()) return;
    const bool podBravom = opis_.brisanjePodBravom && Zakljucava();
    if (podBravom && !ZakljucajTablice({Brava()})) return;
    try {
        if (opis_.brisanjeZakljucava) p->Edit();
        p->Delete();
    } catch (const std::exception&) {
        // The record's edit and the table lock are both given up before the message appears.
        if (p->State() != dsBrowse) p->Cancel();
        if (podBravom) OtkljucajTablice({Brava()});
        PorukaDlg({"Upozorenje", "upozorenje"}, {"OK"}, "Ne može se obrisati zapis!");
        return;
    }
    if (podBravom) OtkljucajTablice({Brava()});
    if (opis_.zvukBrisanja) PustiZvuk("brisanje_jednog_zapisa");
}

void TfmRegistar::Trazi(const std::string& tekst)
{
    // No selection (-1) counts as the first choice, and a register without search choices falls
    // back to its own `indeks`.
    const int izbor = std::max(0, cbTrazi->ItemIndex());
    const std::string indeks = izbor < int(opis_.trazenje.size()) ? opis_.trazenje[izbor].second : opis_.indeks;
    TTable* t = Trazenje();
    NadjiNajblizi(t, indeks, {Variant(tekst)});
    // A separate lookup cursor can use the search index without changing the grid's order; the
    // grid is then moved to the found row by primary key.
    if (t != Pregled()) Pregled()->Locate(JoinFields(opis_.primarni), KljucZapisa(t));
}

void TfmRegistar::edTraziChange(TObject*)
{
    if (Pregled()->IsEmpty()) return;
    try {
        Trazi(edTrazi->Text());
    } catch (const std::exception&) {
        // letters in a numeric key, or anything else: the grid stays where it was
    }
}

void TfmRegistar::Redoslijed(int izbor)
{
    // An index of -1, when nothing is chosen, is ignored. The lookup cursor is not touched below,
    // because Trazi and NoviKljuc set its index themselves.
    if (izbor < 0 || izbor >= int(opis_.redoslijed.size())) return;
    Pregled()->SetIndexName(opis_.redoslijed[izbor].second);
    Uredjivanje()->SetIndexName(opis_.redoslijed[izbor].second);
}

void TfmRegistar::gbRedoslijedClick(TObject*)
{
    Redoslijed(gbRedoslijed->ItemIndex());
}

void TfmRegistar::bbIspisClick(TObject*)
{
    Ispis();
}

Variant TfmRegistar::IzabraniKljuc()
{
    return Pregled()->FieldByName(opis_.kljuc.empty() ? opis_.primarni.front() : opis_.kljuc)->Value();
}

void TfmRegistar::bbPrijenosClick(TObject*)
{
    if (!pozivatelj_ || Pregled()->IsEmpty()) return;
    // The key must be stored before control returns to the caller, which takes it from this shared
    // variable.
    IzabranaVrijednost = IzabraniKljuc();
    VratiIzIzbornika(this, pozivatelj_);
}

}  // namespace kontaro
