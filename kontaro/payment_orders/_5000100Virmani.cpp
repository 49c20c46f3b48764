// Payment orders of the current firm.
#include "kontaro/payment_orders/_5000100Virmani.h"

#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0003100IzaberiDatum.h"
#include "kontaro/payment_orders/_5000101VirmaniRepUpit.h"
#include "platform/vcl/Application.h"
#include "platform/base/DateTime.h"
#include "platform/base/NumberFormat.h"
#include "platform/db/Table.h"

namespace kontaro {

namespace {

// Cut to a field's size in letters (UTF-8 aware).
std::string Skrati(const std::string& tekst, std::size_t slova)
{
    // i counts bytes and n counts letters. The first byte of a letter tells its length: for
    // "Šifra" cut to 2 letters, Š moves i to 2 and the next letter to 3, so three bytes are kept.
    std::size_t i = 0, n = 0;
    while (i < tekst.size() && n < slova) {
        // Without the cast a signed char would make bytes from 0x80 up negative, and each would
        // count as a letter of one byte.
        const auto c = static_cast<unsigned char>(tekst[i]);
        i += c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        ++n;
    }
    // A multi-byte letter broken off at the end of the text can carry i past the size, so it is
    // held back here.
    return tekst.substr(0, std::min(i, tekst.size()));
}

}  // namespace

// The proposal is the Record number of the last row plus one: 41 gives V42, and an empty table
// gives V1. The range and index are reset first because PrebrojiOznacene leaves the same search
// table limited to marked orders.
std::string PredloziSifruVirmana(TTable* pregled)
{
    pregled->CancelRange();
    pregled->SetIndexName("");
    pregled->Refresh();
    if (pregled->IsEmpty()) return "V1";
    pregled->Last();
    return "V" + std::to_string(pregled->FieldByName("Record")->AsInteger() + 1);
}

// Fills the payer from the firm's own partner row. If that row is not found, only the date is set
// and the other fields stay as they are. The record must already be in insert or edit, as fields
// are assigned here.
void PostaviZadaneVirmana(TData& d, TTable* partneri, const std::string& firma)
{
    if (NadjiPoIndeksu(partneri, "", {Variant(firma)})) {
        const std::string racun = partneri->FieldByName("Ziro_racun1")->AsString();
        const std::size_t crtica = racun.find('-');
        d.taVirmaniZironateret->SetAsString(racun);
        // The unit is the part of the account before the first hyphen: 123-456 gives 123. An
        // account without a hyphen gives an empty unit.
        d.taVirmaniJedinica->SetAsString(crtica == std::string::npos ? std::string() : racun.substr(0, crtica));
        d.taVirmaniNateret2->SetAsString(partneri->FieldByName("Naziv")->AsString());
        d.taVirmaniNateret3->SetAsString(partneri->FieldByName("Mjesto")->AsString());
        d.taVirmaniMjesto->SetAsString(partneri->FieldByName("Mjesto")->AsString());
    }
    // A new order is dated tomorrow by default.
    d.taVirmaniDatum->SetAsDateTime(Date() + 1);
}

// Runs from OnCalcFields and joins the separate lines into the single texts shown in the grid. The
// joining spaces stay even when a line is empty, and they count towards the 85 or 27 letters
// allowed.
void IzracunajVirman(TData& d)
{
    d.taVirmanicfUkorist->SetAsString(Skrati(d.taVirmaniUkorist1->AsString() + " " + d.taVirmaniUkorist2->AsString() +
                                                 " " + d.taVirmaniUkorist3->AsString(),
                                             85));
    d.taVirmanicfSvrha->SetAsString(Skrati(
        d.taVirmaniSvrha1->AsString() + " " + d.taVirmaniSvrha2->AsString() + " " + d.taVirmaniSvrha3->AsString(), 85));
    d.taVirmanicfPozbrojodo->SetAsString(
        Skrati(d.taVirmaniPozbrojodo1->AsString() + " " + d.taVirmaniPozbrojodo2->AsString(), 27));
}

// Returns the message to show, or an empty text if the code is accepted. An unchanged code is not
// searched for, as it would find the order itself. A new order passes an empty staraSifra, so
// every code already in the table is refused.
std::string ProvjeriVirman(const std::string& sifra, const std::string& staraSifra, TTable* pregled)
{
    if (sifra.empty()) return "Neispravan unos u polje šifra, niste upisali podatak";
    pregled->Refresh();
    if (sifra != staraSifra && PostojiKljuc(pregled, "sifra", {Variant(sifra)})) return "Šifra već postoji...";
    return "";
}

// Changes the index, range and current row of the table it is given and does not restore them;
// later users of that table must set their own.
OznaceniVirmani PrebrojiOznacene(TTable* pregled)
{
    pregled->Refresh();
    // The index is chosen before the range, because the range values apply to the fields of the
    // current index.
    pregled->SetIndexName("oznacen");
    pregled->CancelRange();
    pregled->SetRange({Variant(1)}, {Variant(1)});
    OznaceniVirmani oznaceni;
    for (pregled->First(); !pregled->Eof(); pregled->Next()) {
        ++oznaceni.broj;
        // Each amount is converted before it is added, so the total is built up in Currency and
        // not in double.
        oznaceni.iznos = oznaceni.iznos + Currency::FromDouble(pregled->FieldByName("Iznos")->AsFloat());
    }
    return oznaceni;
}

// Three orders worth 1250.5 in all read as 3, a slash and the total with a thousands separator and
// two decimals.
std::string TekstOznacenih(const OznaceniVirmani& oznaceni)
{
    return std::to_string(oznaceni.broj) + " / " + FormatCurr(",0.00", oznaceni.iznos);
}

// Flips the mark on the current order under the shared lock. False means that nothing was changed,
// either because the lock was not obtained or because the edit failed; only the second case shows
// its message here.
bool PromijeniOznakuVirmana(TTable* virmani, TTable* lockSkupnePar)
{
    if (!ZakljucajTablice({lockSkupnePar})) return false;
    try {
        TField* oznacen = virmani->FieldByName("Oznacen");
        virmani->Edit();
        // Any value other than 0 counts as marked and goes back to 0.
        oznacen->SetAsInteger(oznacen->AsInteger() == 0 ? 1 : 0);
        virmani->Post();
        OtkljucajTablice({lockSkupnePar});
        // Moves on after the mark, so that pressing the button repeatedly marks one order after
        // another.
        virmani->Next();
        return true;
    } catch (const std::exception&) {
        // The unfinished edit is dropped and the lock released before the message, so that neither
        // is held while the box waits for the user.
        if (virmani->State() != dsBrowse) virmani->Cancel();
        OtkljucajTablice({lockSkupnePar});
        PorukaDlg({"Obavijest"},
                  {"OK"},
                  "Neuspjela promjena oznake virmana!\nVjerovatno je zauzet od strane drugog korisnika!");
        return false;
    }
}

// ---------------------------------------------------------------------------
// The window.

namespace {

// The constant exists for its initializer, which registers the form under its class name as the
// program starts.
const bool registrirana = RegistrirajFormu(
    "Tfm5000100Virmani", [](TComponent* vlasnik) -> TCustomForm* { return new Tfm5000100Virmani(vlasnik); });

// The entry panel laid out like the paper form: caption, field, position, width.
struct PoljeUnosa {
    // An empty caption means that no label is made, as for the second and third lines of a block.
    const char* natpis;
    const char* polje;
    int lijevo, vrh, sirina;
    // False leaves the field out of the tab order, though it is still created and bound like the
    // others.
    bool tab;
};
// The order of the rows matters: tab numbers are handed out in this order, and the constructor
// hooks extra controls onto the svrha3 and datum rows by name.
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

namespace {
// A free function, because the description is needed as an argument to the base constructor,
// before any member of the window exists.
OpisRegistra OpisVirmana()
{
    OpisRegistra o;
    o.tablica = "Virmani";
    o.put = PutSkupnePar;
    o.naslov = "Virmani - nalozi za prijenos";
    o.primarni = {"Sifra"};
    o.kljuc = "Sifra";
    o.naziv = "Svrha1";
    o.indeks = "sifra";
    o.trazenje = {{"šifru virmana", "sifra"}};
    o.redoslijed = {{"šifri", "sifra"}};
    o.imeRedoslijeda = "rgRedoslijed";
    o.brava = "_lockSkupnePar";
    o.velicina = 0;
    o.porukaZakljucan = "Zapis je zaključan od strane drugog korisnika, probajte ponovo!";
    o.brisanjeZakljucava = false;
    o.zvukBrisanja = false;
    o.helpContext = 500010000;
    return o;
}
}  // namespace

Tfm5000100Virmani::Tfm5000100Virmani(TComponent* AOwner) : TfmRegistar(AOwner, OpisVirmana())
{
    SetBounds(0, 0, 820, 560);
    rgRedoslijed = gbRedoslijed;
    rgRedoslijed->SetCaption("Redoslijed po");
    OtvoriTablice({pregled_.taVri_sif, pregled_.taPartneri, pregled_.taPrekid}, PutSkupne);
    // Attached before the refresh below, so that rows already read get their joined texts too.
    pregled_.taVirmani->OnCalcFields = [this](TDataSet&) { IzracunajVirman(pregled_); };
    // A deleted order may have been a marked one, so the count and total are worked out again.
    pregled_.taVirmani->AfterDelete = [this](TDataSet&) { PrikaziOznacene(); };
    pregled_.taVirmani->Refresh();

    TWinControl* vrh = edTrazi->Parent();
    lbOznacenoNatpis = MakeControl<TLabel>(this, vrh, "lbOznacenoNatpis", rgRedoslijed->Left() + 190, 15, 60, 13);
    lbOznacenoNatpis->SetCaption("Označeno:");
    lbOznaceno = MakeControl<TLabel>(this, vrh, "lbOznaceno", rgRedoslijed->Left() + 254, 15, 120, 13);
    const int lijevo = bbPrijenos->Left() + 64;
    bbOznaci = MakeControl<TBitBtn>(this, paTipke, "bbOznaci", lijevo, 4, 100, 25);
    bbOznaci->SetCaption("Oz&nači/deoznači");
    bbKoordinate = MakeControl<TBitBtn>(this, paTipke, "bbKoordinate", lijevo + 104, 4, 72, 25);
    bbKoordinate->SetCaption("Koordinate");

    for (auto [polje, naslov] :
         std::initializer_list<std::pair<const char*, const char*>>{{"sifra", "Šifra"},
                                                                    {"cfUkorist", "U korist"},
                                                                    {"cfSvrha", "Svrha"},
                                                                    {"iznos", "Iznos"},
                                                                    {"ziroukorist", "Žiro račun"},
                                                                    {"cfPozbrojodo", "Poziv na broj odobrenja"},
                                                                    {"datum", "Datum"}})
        DodajStupac(polje, naslov);
    // Orders marked for printing show on green.
    DBGrid1->OnDrawColumnCell = [this](TObject*, const TRect& r, int, TColumn* stupac, TGridDrawState stanje) {
        // The brush has to be set before DefaultDrawColumnCell, which paints the cell with it.
        if (pregled_.taVirmaniOznacen->AsInteger() == 1 && DBGrid1->Canvas()) DBGrid1->Canvas()->Brush.Color = clGreen;
        DBGrid1->DefaultDrawColumnCell(r, 0, stupac, stanje);
    };

    // Counts only the fields that take a tab stop, so the numbers have no gaps.
    int redoslijed = 0;
    for (const PoljeUnosa& p : kPoljaUnosa) {
        if (*p.natpis) {
            auto* natpis = new TLabel(this);
            natpis->SetParent(sbEkran);
            // Long captions break into two lines beside their field.
            natpis->WordWrap = true;
            // A field at 110 gets its caption from 6 to 106, four units clear of it.
            natpis->SetBounds(p.lijevo - 104, p.vrh + 3, 100, 28);
            natpis->SetCaption(p.natpis);
        }
        TDBEdit* polje = DodajPolje(p.polje, "", p.lijevo, p.vrh, p.sirina);
        polje->TabStop = p.tab;
        if (p.tab) polje->SetTabOrder(redoslijed++);
        if (std::string(p.polje) == "svrha3") {
            lbSifrapartnera = MakeControl<TLabel>(this, sbEkran, "lbSifrapartnera", 6, 232, 100, 13);
            lbSifrapartnera->SetCaption("Šifra partnera");
            edSifraPartnera = MakeControl<TEdit>(this, sbEkran, "edSifraPartnera", 110, 228, 80, 21);
            edSifraPartnera->TabStop = true;
            edSifraPartnera->SetTabOrder(redoslijed++);
            btSifraPartnera = MakeControl<TButton>(this, sbEkran, "btSifraPartnera", 192, 228, 21, 21);
            btSifraPartnera->SetCaption("...");
            btSifraPartnera->TabStop = false;
        }
        if (std::string(p.polje) == "datum") {
            btDatum = MakeControl<TButton>(this, sbEkran, "btDatum", p.lijevo + p.sirina + 2, p.vrh, 21, 21);
            btDatum->SetCaption("...");
            btDatum->TabStop = false;
        }
    }
    // Comes after the loop, when the entry fields it connects to the data are on sbEkran.
    PostaviIzvorPodataka(Izvor(pregled_), sbEkran);

    // A refused save keeps the entry page open, so that the input can be corrected.
    bbSpremi->OnClick = [this](TObject*) {
        if (Spremi()) PageControl->SetActivePage(tsTabela);
    };
    bbOznaci->OnClick = [this](TObject* s) { bbOznaciClick(s); };
    bbKoordinate->OnClick = [](TObject*) { Pozovi5000200VirmaniKoord(); };
    PoveziIzbornikSifre(
        edSifraPartnera, btSifraPartnera, [](const std::string& nacin) { Pozovi1500100Partneri(nacin); });
    btDatum->OnClick = [this](TObject* s) { btDatumClick(s); };
    edSifraPartnera->OnChange = [this](TObject* s) { edSifraPartneraChange(s); };

    PrikaziOznacene();
    PostaviStanje();
}

Tfm5000100Virmani::~Tfm5000100Virmani() = default;

// While an order is being edited, marking, coordinates, navigation and search are disabled and the
// partner box is shown; otherwise it is the other way round. Controls that are still null are
// passed over. Transfer also needs a caller to pass the order to.
void Tfm5000100Virmani::NakonStanja(bool uredjuje)
{
    for (TControl* c : std::initializer_list<TControl*>{bbOznaci, bbKoordinate, DBNavigator1, edTrazi})
        if (c) c->SetEnabled(!uredjuje);
    for (TControl* c : std::initializer_list<TControl*>{lbSifrapartnera, edSifraPartnera, btSifraPartnera})
        if (c) c->SetVisible(uredjuje);
    if (btDatum) btDatum->SetEnabled(uredjuje);
    bbPrijenos->SetEnabled(!uredjuje && Pozivatelj() != nullptr);
}

bool Tfm5000100Virmani::PrikaziOznacene()
{
    // Cleared first, so that a failed count leaves the label empty instead of showing an outdated
    // total.
    lbOznaceno->SetCaption("");
    try {
        // Counting uses the search table and not Pregled(), because PrebrojiOznacene changes the
        // position and range of what it is given.
        lbOznaceno->SetCaption(TekstOznacenih(PrebrojiOznacene(Trazenje())));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

Variant Tfm5000100Virmani::NoviKljuc()
{
    return Variant(PredloziSifruVirmana(Trazenje()));
}

void Tfm5000100Virmani::Zadano()
{
    // On a new order the payee that edSifraPartneraChange empties has not been entered yet, so
    // nothing is lost by clearing here.
    edSifraPartnera->Clear();
    uredjivanje_.taVirmaniOznacen->SetAsInteger(0);
    PostaviZadaneVirmana(uredjivanje_, pregled_.taPartneri, TekuciPartner);
}

void Tfm5000100Virmani::Provjere()
{
    // Only an existing order has an old code to compare with; the empty text for an insert makes
    // ProvjeriVirman search for every code.
    const std::string stara = Stanje() == dsInsert ? std::string() : StaraSifra.AsString();
    const std::string poruka = ProvjeriVirman(uredjivanje_.taVirmaniSifra->AsString(), stara, Trazenje());
    if (!poruka.empty()) Odbij(poruka, Polje("sifra"));
}

void Tfm5000100Virmani::bbIzmjenaClick(TObject* Sender)
{
    // Cleared before the edit begins: a partner code left from an earlier entry
    // must not empty the payee of the order now edited.
    edSifraPartnera->Clear();
    // The edit begins in this call. Until then the change handler sees neither dsEdit nor dsInsert
    // and returns without touching the payee.
    TfmRegistar::bbIzmjenaClick(Sender);
}

void Tfm5000100Virmani::bbOznaciClick(TObject*)
{
    if (Pregled()->IsEmpty()) return;
    if (!PromijeniOznakuVirmana(Pregled(), Brava())) return;
    // The mark is already stored at this point; a failure here concerns only the count and total
    // beside it.
    if (!PrikaziOznacene()) PorukaDlg({"Obavijest"}, {"OK"}, "Neuspjelo zbrajanje iznosa označenih virmana!");
}

void Tfm5000100Virmani::Ispis()
{
    // Read before the query window opens. With no orders there is no current row, and an empty
    // code is passed on.
    const std::string sifra = Pregled()->IsEmpty() ? std::string() : pregled_.taVirmaniSifra->AsString();
    Pozovi5000101VirmaniRepUpit();
    // The opening call gives no form back, so the query window is found by its type among the open
    // forms; each match receives the code.
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (auto* upit = dynamic_cast<Tfm5000101VirmaniRepUpit*>(Screen->Forms(i))) upit->PostaviSifruVirmana(sifra);
}

void Tfm5000100Virmani::btDatumClick(TObject*)
{
    IzaberiDatum(uredjivanje_.taVirmaniDatum, Polje("datum"));
}

// Runs on every change of the text, so typing 12 first looks up partner 1 and then 12, and the
// last lookup decides what stays.
void Tfm5000100Virmani::edSifraPartneraChange(TObject*)
{
    // A typed partner code fills the payee; a code that does not exist empties it.
    if (Stanje() != dsEdit && Stanje() != dsInsert) return;
    const std::string tekst = edSifraPartnera->Text();
    // Only digits make a code; one too long for a code names no partner.
    int sifra = 0;
    // The empty test is needed because all_of is true for an empty text. Then 12a fails on the
    // letter, and a row of digits too large for an int fails in TryStrToInt.
    const bool broj = !tekst.empty() &&
                      std::all_of(tekst.begin(), tekst.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
                      TryStrToInt(tekst, sifra);
    // A successful lookup leaves the partner table on the row found, and the three assignments
    // below read from it. Without a valid number no lookup is made.
    const bool nadjen = broj && NadjiPoIndeksu(pregled_.taPartneri, "", {Variant(sifra)});
    // All three payee fields are written in either case, so a name never remains beside another
    // partner's account.
    uredjivanje_.taVirmaniUkorist2->SetAsString(nadjen ? pregled_.taPartneriNaziv->AsString() : std::string());
    uredjivanje_.taVirmaniUkorist3->SetAsString(nadjen ? pregled_.taPartneriMjesto->AsString() : std::string());
    uredjivanje_.taVirmaniZiroukorist->SetAsString(nadjen ? pregled_.taPartneriZiro_racun1->AsString() : std::string());
}

}  // namespace kontaro
