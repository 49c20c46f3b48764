// The sale screen's window: its tables, displays, grid and buttons, the
// keys a cashier works it with, and what happens when it shows and closes.
// The work on heads and lines is in SaleLines.cpp.

#include "brissa/pos/SaleScreen.h"

#include "brissa/components/FormRegistry.h"
#include "brissa/components/ModifierKeys.h"
#include "brissa/components/OpenRegistry.h"
#include "brissa/components/Pitanje.h"
#include "brissa/components/ReceiptLink.h"
#include "brissa/components/TableRoutines.h"
#include "brissa/components/TextUtilities.h"
#include "brissa/pos/FormTables.h"
#include "brissa/pos/InputDialogs.h"
#include "brissa/pos/Konfiguracija.h"
#include "brissa/pos/CurrentUser.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/vcl/Application.h"
#include "platform/win/VirtualKeys.h"
#include "platform/win/WinWindows.h"

namespace brissa {

// The one sale window: OtvoriKasu creates it when there is none, and its destructor clears the
// pointer so that the next opening makes a new one.
TDudeForm* DudeForm = nullptr;

namespace {

void Beep()
{
    MessageBeep(0);
}

std::unique_ptr<TMyTable> Tablica(TDudeForm* form, const char* name, const char* db, const char* table,
                                  const char* index)
{
    return TablicaForme(form, name, db, table, index);
}

// A chain of seven-segment displays, rightmost first; the third carries the decimal comma.
std::array<TDigital*, 8> Lanac(TDudeForm* form, TWinControl* parent, const std::string& name, int right, int top, int w,
                               int h, int count)
{
    std::array<TDigital*, 8> chain{};
    for (int i = 0; i < count; ++i) {
        // For "Plati" the names run Plati, Plati_1, Platix1, Platix2 and so on.
        std::string n = i == 0 ? name : i == 1 ? name + "_1" : name + "x" + std::to_string(i - 1);
        // The chain grows leftwards: with right 578 and width 64 the first display starts at 514,
        // the second at 450 and the eighth at 66.
        auto* d = MakeControl<TDigital>(form, parent, n, right - (i + 1) * w, top, w, h);
        d->SetDigitOn_Fill(clLime);
        d->SetDigitOn_Line(clLime);
        d->SetDigitOff_Fill(clBlack);
        d->SetDigitOff_Line(RGB(0, 40, 0));
        // The digits come without a separator and with two decimals, so the comma belongs to the
        // third display, that of the units.
        if (i == 2) d->SetDigitEnd(dpComma);
        // Each display is linked to its left neighbour, which is why the rest of the code sets
        // digits only on the first one.
        if (i > 0) chain[i - 1]->SetDigitPrevious(d);
        chain[i] = d;
    }
    return chain;
}

TLabel* Oznaka(TDudeForm* form, TWinControl* parent, const char* name, const char* caption, int l, int t, int w, int h,
               int size = 10)
{
    auto* lb = MakeControl<TLabel>(form, parent, name, l, t, w, h);
    lb->SetCaption(caption);
    lb->Font().Size = size;
    return lb;
}

TSpeedButton* Gumb(TDudeForm* form, TWinControl* parent, const char* name, const char* caption, int l, int t, int w,
                   int h, std::function<void()> action)
{
    auto* b = MakeControl<TSpeedButton>(form, parent, name, l, t, w, h);
    b->SetCaption(caption);
    b->OnClick = [action](TObject*) { action(); };
    return b;
}

}  // namespace

// Builds tables, controls and handlers in code. The tables come first, because the data sources
// and the grid are attached to them further down.
TDudeForm::TDudeForm(TComponent* AOwner) : TMyFormX(AOwner)
{
    SetName("DudeForm");
    SetCaption("Blagajna");
    BorderStyle = bsNone;
    Position = poScreenCenter;
    KeyPreview = true;
    SetBounds(0, 0, 648, 507);

    tGlava = Tablica(this, "tGlava", "lokal", "RN.DB", "Broj");
    tGlava->FreeToModify = true;
    // The order by Broj and Stavka is what PoveziStavke sets its range on and what the searches by
    // receipt and line number use.
    tStavke = Tablica(this, "tStavke", "Lokal", "RNS.db", "Broj;Stavka");
    tStavke->FreeToModify = true;
    // The article table is opened three times, once for each way of finding an article: internal
    // code, article code and bar code. Each copy keeps its own order and cursor.
    tArtikl = Tablica(this, "tArtikl", "Lokal", "ART_RN.DB", "Code");
    tArtiklS = Tablica(this, "tArtiklS", "lokal", "ART_RN.DB", "Sifra");
    tArtiklB = Tablica(this, "tArtiklB", "lokal", "ART_RN.DB", "BarCode");
    tUsers = Tablica(this, "tUsers", "lokal", "USERS.DB", "Code");
    tPlacanje = Tablica(this, "tPlacanje", "Global", "PLACANJE.DB", "Code");
    // The sale screen looks things up in these tables, so inserting and deleting are switched off
    // for them.
    for (TMyTable* t : {tArtikl.get(), tArtiklS.get(), tArtiklB.get(), tUsers.get(), tPlacanje.get()})
        t->FreeToInsert = t->FreeToDelete = false;
    tGlava->BeforePost = [this](TDataSet& d) { GlavaBeforePost(&d); };
    tGlava->AfterPost = [this](TDataSet& d) { GlavaAfterPost(&d); };
    tStavke->AfterPost = [this](TDataSet& d) { StavkeAfterPost(&d); };
    // Keeps the last line number in step when the table reports a new last record.
    tStavke->OnNewLastRecord = [this](TDataSet& d) {
        ZadnjaStavka = static_cast<int>(d.FieldByName("Stavka")->AsInteger());
    };
    sGlava = std::make_unique<TDataSource>(tGlava.get());
    sStavke = std::make_unique<TDataSource>(tStavke.get());

    auto* pozadina = MakeControl<TPanel>(this, this, "Pozadina", 0, 0, 648, 507);
    pozadina->SetCaption("");
    pozadina->BevelOuter = bvRaised;

    // The total: eight displays, lime on black, with "Ukupno" and "Kn" beside them.
    auto* pZaslon = MakeControl<TPanel>(this, pozadina, "pZaslon", 8, 8, 632, 96);
    pZaslon->SetCaption("");
    pZaslon->Color = clBlack;
    pZaslon->BevelOuter = bvLowered;
    auto* ukupno = MakeControl<TRotateLabel>(this, pZaslon, "lUkupno", 6, 6, 30, 84);
    ukupno->SetCaption("Ukupno");
    ukupno->SetEscapement(90);
    ukupno->Font().Color = clLime;
    ukupno->Font().Size = 14;
    ukupno->Color = clBlack;
    Ukupno = Lanac(this, pZaslon, "Plati", 578, 8, 64, 80, 8);
    Plati = Ukupno[0];
    auto* kn = MakeControl<TRotateLabel>(this, pZaslon, "lKn", 582, 6, 44, 84);
    kn->SetCaption("Kn");
    kn->SetEscapement(0);
    kn->Font().Color = clLime;
    kn->Font().Size = 18;
    kn->Color = clBlack;

    // The article panel: the notebook of payment and of the current line.
    pArtikl = MakeControl<TPanel>(this, pozadina, "pArtikl", 8, 110, 632, 112);
    pArtikl->SetCaption("");
    pArtikl->BevelOuter = bvLowered;
    Book = MakeControl<TNotebook>(this, pArtikl, "Book", 2, 2, 628, 76);
    TPage* naplata = Book->AddPage("Naplata");
    TPage* pregled = Book->AddPage("Pregled");
    lUplata = Oznaka(this, naplata, "lUplata", "Uplata:", 8, 24, 80, 24, 14);
    // The amount paid and the change, lime on black like the total.
    auto zaslon = [this, naplata](const char* name, int right) {
        // Eight digits of 26 pixels take 208; the panel adds 8 for its edges. For right = 300 it
        // starts at 88.
        auto* p = MakeControl<TPanel>(this, naplata, name, right - 8 * 26 - 4, 4, 8 * 26 + 8, 44);
        p->SetCaption("");
        p->Color = clBlack;
        p->BevelOuter = bvLowered;
        return p;
    };
    Uplaceno = Lanac(this, zaslon("pPlatio", 300), "Platio", 8 * 26 + 4, 2, 26, 40, 8);
    Platio = Uplaceno[0];
    Oznaka(this, naplata, "lPovrat", "Povrat:", 320, 24, 80, 24, 14);
    Povrat = Lanac(this, zaslon("pVrati", 620), "Vrati", 8 * 26 + 4, 2, 26, 40, 8);
    Vrati = Povrat[0];
    lKolicina = Oznaka(this, pregled, "lKolicina", "", 8, 8, 110, 28, 16);
    lKolicina->Alignment = taRightJustify;
    lJedMjere = Oznaka(this, pregled, "lJedMjere", "", 124, 8, 60, 28, 16);
    lVrijednost = Oznaka(this, pregled, "lVrijednost", "", 440, 8, 180, 28, 16);
    lVrijednost->Alignment = taRightJustify;
    lNaziv = Oznaka(this, pregled, "lNaziv", "", 8, 42, 612, 28, 16);
    // Page 1 shows the current line; page 0 comes up during payment in IzvrsiNaplatu.
    Book->SetPageIndex(1);
    Oznaka(this, pArtikl, "lBrojNaslov", "Račun:", 8, 84, 50, 22);
    lBroj = Oznaka(this, pArtikl, "lBroj", "", 58, 84, 70, 22, 11);
    Oznaka(this, pArtikl, "lStavkaNaslov", "Stavka:", 132, 84, 52, 22);
    lStavka = Oznaka(this, pArtikl, "lStavka", "", 186, 84, 40, 22, 11);
    bVrsta = MakeControl<TButton>(this, pArtikl, "bVrsta", 232, 80, 170, 28);
    bVrsta->SetCaption("IZLAZNI RAČUN");
    bVrsta->Font().Style = fsBold;
    bVrsta->Font().Color = clNavy;
    bVrsta->TabStop = false;
    bVrsta->OnClick = [this](TObject* s) { bVrstaClick(s); };
    lUserName = Oznaka(this, pArtikl, "lUserName", "", 410, 84, 216, 22, 11);
    lUserName->Alignment = taRightJustify;

    // The lines of the receipt.
    Grid = MakeControl<TDBGrid>(this, pozadina, "Grid", 8, 228, 632, 210);
    Grid->Options = dgTitles | dgColLines | dgRowLines | dgRowSelect;
    Grid->Font().Size = 12;  // 16 pixels high
    Grid->DefaultRowHeight = 22;
    Grid->TabStop = false;
    struct Stupac {
        const char* field;
        const char* title;
        int width;
        TAlignment align;
    } stupci[] = {{"Stavka", "St.", 36, taRightJustify},
                  {"Opis", "Opis", 300, taLeftJustify},
                  {"Kolicina", "Količina", 76, taRightJustify},
                  {"Cijena", "Cijena", 76, taRightJustify},
                  {"Vrijednost", "Vrijednost", 122, taRightJustify}};
    // The columns take 610 of the grid's 632 pixels.
    for (const Stupac& s : stupci) {
        TColumn* c = Grid->Columns().Add();
        c->FieldName = s.field;
        c->Title.SetCaption(s.title);
        c->SetWidth(s.width);
        c->SetAlignment(s.align);
    }
    Grid->SetDataSource(sStavke.get());
    Grid->OnDblClick = [this](TObject* s) { KolicinaBtnClick(s); };
    // Moving in the grid reaches the labels through this handler, so they follow the cursor
    // without a call from the code that moved it.
    sStavke->OnDataChange = [this](TDataSource&, TField*) { PrikaziPoziciju(); };

    // The footer: every section is a key.
    Footer = MakeControl<THeaderControl>(this, pozadina, "Footer", 8, 444, 632, 24);
    Footer->Align = alNone;  // along the bottom, under the lines
    // The order of the sections must stay that of the key table in FooterSectionClick, which goes
    // by index. The widths add up to the 632 pixels of the control.
    for (auto [text, width] : std::initializer_list<std::pair<const char*, int>>{{"F1 / F2 - Izbor artikla", 112},
                                                                                 {"F4 - Povrat", 66},
                                                                                 {"F5 - Storno", 66},
                                                                                 {"F8 - Izmjena zadnjeg rn.", 128},
                                                                                 {"F9 - NAPLATA", 82},
                                                                                 {"F10 - Ispis rn.", 78},
                                                                                 {"F12 - Novi korisnik", 100}}) {
        THeaderSection* s = Footer->Sections().Add();
        s->SetText(text);
        s->SetWidth(width);
    }
    Footer->OnSectionClick = [this](THeaderControl*, THeaderSection* s) { FooterSectionClick(s); };

    // The buttons along the bottom repeat the keys.
    int y = 472;
    CloseBtn = Gumb(this, pozadina, "CloseBtn", "Izlaz", 8, y, 70, 28, [this] { Close(); });
    MinimizeBtn = Gumb(this, pozadina, "MinimizeBtn", "_", 82, y, 30, 28, [this] { SetWindowState(wsMinimized); });
    bNoviUser = Gumb(this, pozadina, "bNoviUser", "Novi korisnik", 116, y, 100, 28, [this] { NoviUser(); });
    bNoviracun =
        Gumb(this, pozadina, "bNoviracun", "Ispis računa", 220, y, 100, 28, [this] { Funkcija(VK_F10, false); });
    NaplataBtn = Gumb(this, pozadina, "NaplataBtn", "NAPLATA", 324, y, 100, 28, [this] { IzvrsiNaplatu(this); });
    bNaziv = Gumb(this, pozadina, "bNaziv", "Naziv artikla", 428, y, 104, 28, [this] { TraziArtikl(this); });
    bKolicina = Gumb(this, pozadina, "bKolicina", "Količina", 536, y, 104, 28, [this] { KolicinaBtnClick(this); });

    OnShow = [this](TObject* s) { FormShow(s); };
    OnCloseQuery = [this](TObject* s, bool& c) { FormCloseQuery(s, c); };
    OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    OnKeyPress = [this](TObject* s, TChar& k) { FormKeyPress(s, k); };
    // A print job opened for parallel printing must not outlive the window.
    OnClose = [this](TObject*, TCloseAction&) {
        if (IspisOtvoren) ZatvoriIspis();
        IspisOtvoren = false;
    };
    SetActiveControl(Grid);
    ZavrsiKreiranje();
}

TDudeForm::~TDudeForm()
{
    // The grid and the handler are detached before the members go, so that closing the tables
    // cannot call PrikaziPoziciju on labels of a half-destroyed form.
    Grid->SetDataSource(nullptr);
    sStavke->OnDataChange = nullptr;
    if (DudeForm == this) DudeForm = nullptr;
}

// ---- the displays ----

std::string ZnamenkeIznosa(const std::string& text)
{
    std::size_t sep = text.find_first_of(",.");
    if (sep == std::string::npos) return text + "00";
    std::string dec = text.substr(sep + 1, 2);
    while (dec.size() < 2) dec += '0';
    return text.substr(0, sep) + dec;
}

std::string IznosZaZaslon(double amount)
{
    return ZnamenkeIznosa(FloatToStr(amount));
}

void TDudeForm::VrijednostChange()
{
    // Without a head the total shows as zero.
    double v = ImaGlavu() ? tGlava->FieldByName("Vrijednost")->AsFloat() : 0;
    Plati->SetDigits(IznosZaZaslon(v));
}

void TDudeForm::VrstaGlaveChange()
{
    // Once a line is printed, the heading with the receipt's kind is on paper, so the button keeps
    // what it showed.
    if (IspisanoStavki != 0) return;
    // An empty Vrsta counts as an ordinary receipt, not as a return.
    bool povrat = ImaGlavu() && tGlava->FieldByName("Vrsta")->AsString() != "I" &&
                  !tGlava->FieldByName("Vrsta")->AsString().empty();
    bool storno = ImaGlavu() && tGlava->FieldByName("Storno")->AsBoolean();
    if (storno) {
        bVrsta->SetCaption(povrat ? "STORNO POVRAT" : "STORNO RAČUN");
        bVrsta->Font().Color = clRed;
    } else if (povrat) {
        bVrsta->SetCaption("POVRATNICA");
        bVrsta->Font().Color = clFuchsia;
        lUplata->SetCaption("Isplata:");
    } else {
        bVrsta->SetCaption("IZLAZNI RAČUN");
        bVrsta->Font().Color = clNavy;
        lUplata->SetCaption("Uplata:");
    }
    bVrsta->Invalidate();
}

// Refreshes labels, total and kind from the records the tables stand on. It has to bear being
// called at any moment, since data changes start it too, hence the test that both tables are open.
void TDudeForm::PrikaziPoziciju()
{
    if (!tStavke->Active() || !tGlava->Active()) return;
    bool ima = !tStavke->IsEmpty();
    lBroj->SetCaption(ImaGlavu() ? tGlava->FieldByName("Broj")->AsString() : "");
    lStavka->SetCaption(ima ? tStavke->FieldByName("Stavka")->AsString() : "");
    lKolicina->SetCaption(ima ? FloatToStr(tStavke->FieldByName("Kolicina")->AsFloat()) : "");
    lVrijednost->SetCaption(ima ? tStavke->FieldByName("Vrijednost")->AsString() : "");
    lNaziv->SetCaption(ima ? tStavke->FieldByName("Opis")->AsString() : "");
    std::string jm;
    // This search moves tArtikl. Code that needs the article of a line must therefore find it
    // again itself, as PovecajArtikl and UnosKolicine do.
    if (ima && tArtikl->FindKey({Variant(tStavke->FieldByName("Artikl")->AsInteger())}))
        jm = tArtikl->FieldByName("JedMjere")->AsString();
    lJedMjere->SetCaption(jm);
    std::string ime;
    if (ImaGlavu() && tUsers->FindKey({Variant(tGlava->FieldByName("Operater")->AsInteger())}))
        ime = tUsers->FieldByName("UserName")->AsString();
    lUserName->SetCaption(ime);
    VrijednostChange();
    VrstaGlaveChange();
}

// ---- keys ----

bool TDudeForm::Dozvoljeno() const
{
    // With Supervisor off everybody may do it; with it on, authorised users only.
    return Ovlasten || !Supervisor;
}

// Carries out a function key for the keyboard, the footer, the print button and the "/" sequences.
// The last pass tiho, which leaves out the beep for a refused key but not the refusal.
void TDudeForm::Funkcija(WORD key, bool tiho)
{
    switch (key) {
        case VK_F1: TraziArtikl(nullptr); break;
        case VK_F2: TraziArtikl(this); break;
        case VK_F4: Povratnica(); break;
        case VK_F5: Storniranje(); break;
        case VK_F8:
            if (Dozvoljeno())
                Ispravak();
            else if (!tiho)
                Beep();
            break;
        case VK_F9: IzvrsiNaplatu(this); break;
        case VK_F10:
            // The cashier of a receipt whose print failed prints it again before anything else.
            if (NeispisaniRacun != 0 && BrojStavki() == 0) {
                if (!IspisiNeispisani() && !tiho) Beep();
            } else if (Dozvoljeno()) {
                Ispis40();
            } else if (!tiho) {
                Beep();
            }
            break;
        case VK_F12: NoviUser(); break;
    }
}

void TDudeForm::FormKeyDown(TObject*, WORD& Key, TShiftState Shift)
{
    if (NoModifier(Shift)) {
        switch (Key) {
            case VK_F1:
            case VK_F2:
            case VK_F4:
            case VK_F5:
            case VK_F8:
            case VK_F9:
            case VK_F10:
            case VK_F12: {
                // Key is a reference and is cleared to mark the key as used, so its value is
                // copied first.
                WORD k = Key;
                Key = 0;
                TipkaObradena = true;
                Funkcija(k, false);
                return;
            }
            case VK_RETURN:
                Key = 0;
                TipkaObradena = true;
                UnosKolicine(13);
                return;
            default: return;
        }
    }
    // From here on just Ctrl combinations count; a key with other modifiers is left untouched.
    if (!CtrlOnly(Shift)) return;
    if (Key == VK_DELETE) {
        Key = 0;
        TipkaObradena = true;
        BrisiStavku();
        SaveAll();
        return;
    }
    int korak = 0;
    switch (Key) {
        case VK_UP: korak = -1; break;
        case VK_DOWN: korak = 1; break;
        case VK_PRIOR: korak = -10; break;
        case VK_NEXT: korak = 10; break;
        // One million stands for "to the very first" or "to the very last"; Pregledaj compares
        // with exactly these values.
        case VK_HOME: korak = -1000000; break;
        case VK_END: korak = 1000000; break;
        default: return;
    }
    Key = 0;
    TipkaObradena = true;
    // The key is used up for everyone, but browsing other receipts is for authorised users.
    if (Ovlasten) Pregledaj(korak);
}

// Moves through the receipts by korak heads and binds the lines to the one reached. A changed head
// is written first, while a new one not yet stored is given up.
void TDudeForm::Pregledaj(int korak)
{
    if (!tGlava->Active()) return;
    bool umetanje = tGlava->State() == dsInsert;
    if (tGlava->State() == dsEdit) ZapisiGlavu();
    if (umetanje) {
        if (korak > 0) return;  // forward from a new receipt goes nowhere
        tGlava->Cancel();
        tGlava->Last();
        // From a new receipt, one step back is the last stored one, where Last already stands.
        if (korak == -1) {
            PoveziStavke();
            return;
        }
        // Going to the last stored receipt used up one of the ten steps, so nine remain.
        if (korak == -10) korak = -9;
    }
    if (korak == -1000000)
        tGlava->First();
    else if (korak == 1000000)
        tGlava->Last();
    else
        tGlava->MoveBy(korak);
    PoveziStavke();
}

namespace {

bool ZnakSifre(TChar c)
{
    if ((c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z')) return true;
    // The Croatian letters lie outside the ranges A-Z and a-z, so they are compared one by one.
    for (char32_t n : std::u32string(U"ŠŽšžĆČĐćčđ"))
        if (c == n) return true;
    return false;
}

}  // namespace

void TDudeForm::FormKeyPress(TObject*, TChar& Key)
{
    TChar c = Key;
    // The key after "/" stands for a function key. The flag is cleared before the action, so it
    // holds for one key, whether that key is known or not.
    if (Prodaja.ZamjenskaTipka) {
        Key = 0;
        Prodaja.ZamjenskaTipka = false;
        // Small letters are accepted as well: 'a' less 32 is 'A'.
        TChar u = c >= U'a' && c <= U'z' ? c - 32 : c;
        switch (u) {
            case U'1': Funkcija(VK_F1, true); break;
            case U'2': Funkcija(VK_F2, true); break;
            case U'4': Funkcija(VK_F4, true); break;
            case U'5': Funkcija(VK_F5, true); break;
            case U'8': Funkcija(VK_F8, true); break;
            // Beyond 9 the letters count as in hexadecimal: A is 10 for F10, C is 12 for F12.
            case U'A': Funkcija(VK_F10, true); break;
            case U'9': Funkcija(VK_F9, true); break;
            case U'C': Funkcija(VK_F12, true); break;
            case U'D':
                if (tStavke->Active() && !tStavke->Eof()) tStavke->Next();
                break;
            case U'U':
                if (tStavke->Active() && !tStavke->Bof()) tStavke->Prior();
                break;
            case U'E': Close(); break;
            default: Beep();
        }
        return;
    }
    if (c == U'/') {
        Prodaja.ZamjenskaTipka = true;
        Key = 0;
        return;
    }
    if (c == U'*' || c == U'+' || c == U',' || c == U'-' || c == U'.' || c == U'=') {
        // Without lines there is no quantity to change, and the sign is passed on unused.
        if (ImaGlavu() && BrojStavki() > 0) {
            Key = 0;
            UnosKolicine(c);
        }
        return;
    }
    if (c == U' ') {
        Key = 0;
        TraziArtikl(this);
        return;
    }
    if (!ZnakSifre(c)) return;
    Key = 0;
    Prodaja.UnesenaSifra = AnsiUpperCase(CharText(c));
    // With SimpleCodes a single character can be a whole code. It is tried at once, and the entry
    // box opens only when no article has it.
    if (SimpleCodes && DodajPoSifri()) return;
    // The entry box gets the character already typed, so it is not lost from the code.
    Prodaja.UnesenaSifra = UnesiSifru(c);
    bool nadjena = false;
    if (!Prodaja.UnesenaSifra.empty()) {
        nadjena = DodajPoSifri();
        if (!nadjena) {
            Beep();
            // An unknown code opens the article list with that code handed over. Leaving the list
            // without a choice gives an empty code, which DodajPoSifri refuses, hence the second
            // beep.
            Prodaja.UnesenaSifra = OdaberiArtikl(false, Prodaja.UnesenaSifra);
            if (!DodajPoSifri()) Beep();
            return;
        }
    }
    // When the entry has set ZnakKolicine, the quantity keypad follows with that character, for
    // the line just added or, after an empty code, for the current one.
    if (ZnakKolicine != 0) UnosKolicine(ZnakKolicine);
}

// Repeated clicks go through four states: ordinary receipt, return, cancelled receipt, cancelled
// return, and back to the first. Leaving a return toggles the cancellation, and every click
// switches the kind.
void TDudeForm::bVrstaClick(TObject*)
{
    if (ImaGlavu() && tGlava->FieldByName("Vrsta")->AsString() != "I") Storniranje();
    Povratnica();
}

void TDudeForm::KolicinaBtnClick(TObject*)
{
    UnosKolicine(10);
}

void TDudeForm::FooterSectionClick(THeaderSection* Section)
{
    // The first section names F1 and F2, but a click on it acts as F2.
    static const WORD keys[] = {VK_F2, VK_F4, VK_F5, VK_F8, VK_F9, VK_F10, VK_F12};
    int i = Section->Index();
    if (i >= 0 && i < 7) Funkcija(keys[i], false);
}

// ---- showing and closing ----

void TDudeForm::FormShow(TObject*)
{
    PostaviDuzinuStranice(24);
    PostaviBrojacRedova(NovaTraka ? 2 : 2 + Redova + 1);
    // The window object can be shown again after closing, so the state of printing and closing
    // from the last time is reset here.
    IspisanoStavki = 0;
    IspisOtvoren = false;
    Prodaja.ZatvaranjeBezPitanja = false;
    NeispisaniRacun = 0;
    for (TMyTable* t : Tablice()) AktivirajTablicu(t);
    // Another copy of the program working on these receipts keeps its
    // current receipt: only a register alone clears what was left over.
    bool sama = BrojOtvaranja(tGlava.get()) <= 1;
    ZadnjiBroj = 0;
    if (!tGlava->IsEmpty()) {
        tGlava->Last();
        // Going back from the end, receipts without lines are deleted until one with lines is
        // found. The range must be set anew for each, because BrojStavki counts within it.
        if (sama)
            while (!tGlava->IsEmpty()) {
                PoveziStavke();
                if (BrojStavki() > 0) break;
                ObrisiGlavu();
                tGlava->Last();
            }
        ZadnjaGlava();
    }
    bool nastavlja = false;
    // An unpaid last receipt is taken up again, but only when no other copy may be working on it.
    if (!tGlava->IsEmpty() && sama && tGlava->FieldByName("Placanje")->AsInteger() == 0) {
        if (tGlava->FieldByName("Operater")->AsInteger() != TrenutniKorisnik && !Ovlasten) {
            PoveziStavke();
            ObrisiGlavu();
            Poruka("Zadnji račun nije bio naplaćen,\r\na prijavio se drugi korisnik.\r\nTaj je račun obrisan.");
            ZadnjaGlava();
            // After the deletion the receipt before it may be unpaid too; it is then continued
            // instead of starting a new one.
            nastavlja = !tGlava->IsEmpty() && tGlava->FieldByName("Placanje")->AsInteger() == 0;
        } else {
            nastavlja = true;
        }
    }
    if (nastavlja) {
        PoveziStavke();
    } else {
        NovaGlava();
        // A cashier's new receipt is stored at once, which takes its number. For an authorised
        // user it stays pending until the first article.
        if (!Ovlasten) {
            ZapisiGlavu();
            SaveAll();
        }
    }
    Book->SetPageIndex(1);
    SetActiveControl(Grid);
    PrikaziPoziciju();
}

// Brings the window forward again after printer work, but does not open one that is hidden.
void TDudeForm::NaVrh()
{
    if (Visible()) Show();
}

// Goes to the last head and takes its number as it is, not as a maximum. After a deletion the next
// receipt thus continues from what is left, and in an empty table from 1.
void TDudeForm::ZadnjaGlava()
{
    ZadnjiBroj = 0;
    if (tGlava->IsEmpty()) return;
    tGlava->Last();
    ZadnjiBroj = tGlava->FieldByName("Broj")->AsInteger();
}

void TDudeForm::FormCloseQuery(TObject*, bool& CanClose)
{
    // Closing is refused unless one of the branches below allows it.
    CanClose = false;
    // A receipt already partly on paper must be finished first. This stands before the flag, so
    // even a closing without question is held back.
    if (IspisanoStavki > 0) return;
    if (Prodaja.ZatvaranjeBezPitanja) {
        CanClose = true;
        return;
    }
    if (!PitajDaNe("Želite li izaći iz KASE?")) return;
    if (!ImaGlavu()) {
        CanClose = true;
        return;
    }
    // An authorised user may be looking at an older receipt. The checks below concern the last
    // one, so the screen returns to it first.
    if (Ovlasten && tGlava->State() != dsInsert) {
        ZapisiGlavu();
        tGlava->Last();
        PoveziStavke();
    }
    // An empty receipt is not left behind: it is cancelled or deleted, and a failed deletion keeps
    // the window open.
    if (BrojStavki() == 0) {
        if (tGlava->State() == dsInsert)
            tGlava->Cancel();
        else if (!ObrisiGlavu())
            return;
        CanClose = true;
        return;
    }
    // A paid receipt may be left as it is; an unpaid one only by an authorised user.
    if (Ovlasten || tGlava->FieldByName("Placanje")->AsInteger() != 0) {
        ZapisiGlavu();
        CanClose = true;
        return;
    }
    Poruka("Nije izvršena naplata.");
}

// The user signs in before the window is made or shown, because FormShow compares TrenutniKorisnik
// with the cashier of the last receipt. Without a valid sign-in nothing opens.
void OtvoriKasu()
{
    int korisnik = PrijaviKorisnika();
    if (korisnik <= 0) return;
    TrenutniKorisnik = korisnik;
    if (!DudeForm) DudeForm = CreateForm<TDudeForm>(Application);
    PrikaziFormu(DudeForm, nullptr);
}

}  // namespace brissa
