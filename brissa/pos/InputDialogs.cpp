// The four small modal dialogs of the sale screen and the payment form: the article search, the
// code entry, the quantity keypad and the card number.
#include "brissa/pos/InputDialogs.h"

#include "brissa/components/ControlFonts.h"
#include "brissa/components/ModifierKeys.h"
#include "brissa/components/Pitanje.h"
#include "brissa/components/PosFields.h"
#include "brissa/components/TableRoutines.h"
#include "platform/base/NumberFormat.h"
#include "brissa/components/TextUtilities.h"
#include "platform/base/Text.h"
#include "platform/vcl/Application.h"
#include "platform/win/VirtualKeys.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace brissa {

// Makes each dialog on first use and keeps it: an opening function fills it in, runs it with
// ShowModal and turns the outcome into a plain value. Handlers end a dialog through
// SetModalResult, and the text typed stays in the form to be read afterwards. The code entry can
// call the article search, and leaves in ZnakKolicine the quantity sign that ended it. The keypad
// edits its text through Key and Count, and Rezultat works out the quantity from that text and the
// page. Since the forms are reused, each opening function resets what the last use left.
TChar ZnakKolicine = 0;
TTraziArtikl* TraziArtikl = nullptr;
TSifraUnos* SifraUnos = nullptr;
TKolicinaUnos* KolicinaUnos = nullptr;
TBrojKartice* BrojKartice = nullptr;

namespace {

// Forgets a dialog when the application destroys it.
template <class T>
void ForgetOnDestroy(T* form, T*& variable)
{
    // The handler holds a reference to the pointer, so the variable must outlive the form; the
    // globals above do.
    form->OnDestroy = [&variable, form](TObject*) {
        if (variable == form) variable = nullptr;
    };
}

}  // namespace

// ---- article search ----

TTraziArtikl::TTraziArtikl(TComponent* AOwner) : TForm(AOwner)
{
    SetName("TraziArtikl");
    SetCaption("Pretraživanje šifarnika artikli");
    BorderStyle = bsToolWindow;
    Position = poScreenCenter;
    KeyPreview = true;
    SetBounds(0, 0, 474, 154);
    tArtikl = std::make_unique<TMyTable>();
    tArtikl->Name = "tArtikl";
    tArtikl->SetDatabaseName("Lokal");
    tArtikl->SetTableName("ART_RN.DB");
    tArtikl->SetIndexFieldNames("SIFRA");
    // The search only looks articles up, so the table takes no changes, deletions or new records
    // from the grid.
    tArtikl->FreeToModify = tArtikl->FreeToDelete = tArtikl->FreeToInsert = false;
    auto* code = tArtikl->AddField<pos::TIntegerField>("Code");
    code->Visible = false;
    auto* sifra = tArtikl->AddField<pos::TStringField>("Sifra", 40);
    sifra->DisplayWidth = 22;
    sifra->DisplayLabel = "<F2> - Pretraživanje po šifri";
    auto* naziv = tArtikl->AddField<pos::TStringField>("Naziv", 60);
    naziv->DisplayWidth = 38;
    naziv->DisplayLabel = "<F2> - Pretraživanje po nazivu";
    auto* cijena = tArtikl->AddField<pos::TFloatField>("Cijena2");
    cijena->DisplayLabel = "Cijena";
    auto* bar = tArtikl->AddField<pos::TStringField>("BarCode", 13);
    bar->Visible = false;
    sArtikl = std::make_unique<TDataSource>(tArtikl.get());

    Header = MakeControl<THeaderControl>(this, this, "Header", 0, 0, 474, 18);
    // The header's widths must follow the grid's columns: 138 is the 127 of the code column and 11
    // for the indicator, 233 is the name column itself.
    for (auto [text, width] : {std::pair<const char*, int>{"Šifra artikla", 138}, {"Naziv artikla", 233}}) {
        THeaderSection* s = Header->Sections().Add();
        s->SetText(text);
        s->SetWidth(width);
    }
    Header->OnSectionClick = [this](THeaderControl* h, THeaderSection* s) { HeaderSectionClick(h, s); };
    gArtikl = MakeControl<TMyDBGrid>(this, this, "gArtikl", 0, 18, 474, 104);
    gArtikl->FindByName = true;
    gArtikl->Options = dgTitles | dgIndicator | dgColLines | dgRowLines | dgRowSelect;
    for (const char* f : {"Sifra", "Naziv", "Cijena2"}) gArtikl->Columns().Add()->FieldName = f;
    // The code column and the indicator stand under the first header section.
    gArtikl->Columns()[0]->SetWidth(127);
    gArtikl->Columns()[1]->SetWidth(233);
    gArtikl->Columns()[2]->SetWidth(70);
    gArtikl->SetDataSource(sArtikl.get());
    gArtikl->OnDblClick = [this](TObject* s) { gArtiklDblClick(s); };
    gArtikl->OnReturn = [this](TObject* s) { gArtiklReturn(s); };
    ZaboraviBtn = MakeControl<TButton>(this, this, "ZaboraviBtn", 392, 126, 80, 24);
    ZaboraviBtn->SetCaption("Zaboravi");
    ZaboraviBtn->OnClick = [this](TObject* s) { ZaboraviClick(s); };
    OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    SetActiveControl(gArtikl);
    ForgetOnDestroy(this, TraziArtikl);
}

TTraziArtikl::~TTraziArtikl()
{
    // The data source is released with the form's own members, before the base class destroys the
    // controls. The grid must let go of it first, or it would point to a freed object.
    gArtikl->SetDataSource(nullptr);
}

void TTraziArtikl::FormKeyDown(TObject*, WORD& Key, TShiftState Shift)
{
    if (Key == VK_ESCAPE && NoModifier(Shift)) {
        Key = 0;
        SetModalResult(mrCancel);
    }
}

void TTraziArtikl::gArtiklDblClick(TObject*)
{
    // Only ends the dialog; the chosen article is the table's current record, which OdaberiArtikl
    // reads afterwards.
    SetModalResult(mrOk);
}
void TTraziArtikl::gArtiklReturn(TObject*)
{
    SetModalResult(mrOk);
}
void TTraziArtikl::ZaboraviClick(TObject*)
{
    SetModalResult(mrCancel);
}

void TTraziArtikl::Redoslijed(const std::string& field)
{
    // Only the table's side is upper-cased, so `field` must come in capitals, as "SIFRA" or
    // "NAZIV". When the order already fits, nothing is switched.
    if (UpperCase(tArtikl->IndexFieldNames()) != field) gArtikl->PromijeniRedoslijed();
}

void TTraziArtikl::HeaderSectionClick(THeaderControl*, THeaderSection* Section)
{
    Redoslijed(Section->Index() == 0 ? "SIFRA" : "NAZIV");
}

// Returns the Sifra of the chosen article, or an empty text when the user cancels or the table has
// no records.
std::string OdaberiArtikl(bool byName, const std::string& text)
{
    if (!TraziArtikl) TraziArtikl = CreateForm<TTraziArtikl>(Application);
    TTraziArtikl& f = *TraziArtikl;
    AktivirajTablicu(f.tArtikl.get());
    // The order is set before the search, because FindKey and FindNearest look in the current
    // index.
    f.Redoslijed(byName ? "NAZIV" : "SIFRA");
    // A code is searched in capitals, just as the code entry stores it; a name is searched as
    // given.
    std::string wanted = byName ? text : AnsiUpperCase(text);
    // Without an exact match the grid starts at the nearest record, so a typed beginning is
    // enough.
    if (!f.tArtikl->FindKey({Variant(wanted)})) f.tArtikl->FindNearest({Variant(wanted)});
    f.SetActiveControl(f.gArtikl);
    if (f.ShowModal() != mrOk || f.tArtikl->IsEmpty()) return {};
    return f.tArtikl->FieldByName("Sifra")->AsString();
}

// ---- code entry ----

TSifraUnos::TSifraUnos(TComponent* AOwner) : TForm(AOwner)
{
    SetName("SifraUnos");
    SetCaption("Unos šifre");
    BorderStyle = bsNone;
    Position = poScreenCenter;
    KeyPreview = true;
    SetBounds(0, 0, 322, 45);
    Panel = MakeControl<TPanel>(this, this, "Panel", 0, 0, 322, 45);
    Panel->BevelOuter = bvLowered;
    Panel->SetCaption("");
    lUnos = MakeControl<TLabel>(this, Panel, "lUnos", 8, 8, 10, 29);
    lUnos->Font().Size = 18;
    lUnos->Font().Style = fsBold;
    lUnos->SetCaption("");
    Cursor = MakeControl<TShape>(this, Panel, "Cursor", 10, 8, 12, 29);
    Cursor->BrushColor = clBlack;
    OnKeyPress = [this](TObject* s, TChar& k) { FormKeyPress(s, k); };
    OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    ForgetOnDestroy(this, SifraUnos);
}

void TSifraUnos::Pokazi(const std::string& text)
{
    tekst_ = text;
    lUnos->SetCaption(text);
    // The cursor stands just after the text as the label draws it.
    int width = text.empty() ? 0 : MeasureTextBlock(lUnos->Font(), text, DT_SINGLELINE | DT_NOPREFIX).cx;
    // The label stays at least 1 pixel wide. With its left edge at 8, a text 60 pixels wide puts
    // the cursor at 8 + 60 + 2 = 70, and an empty text puts it at 10.
    lUnos->SetBounds(lUnos->Left(), lUnos->Top(), std::max(width, 1), lUnos->Height());
    Cursor->SetBounds(lUnos->Left() + (text.empty() ? 0 : width) + 2, Cursor->Top(), Cursor->Width(), Cursor->Height());
}

void TSifraUnos::FormKeyPress(TObject*, TChar& Key)
{
    // A quantity sign ends the entry instead of joining the code. The caller finds it in
    // ZnakKolicine next to the code typed so far, so these three characters cannot be typed into a
    // code.
    if (Key == U'*' || Key == U',' || Key == U'.') {
        ZnakKolicine = Key;
        Key = 0;
        SetModalResult(mrOk);
        return;
    }
    // Control characters such as Return, Esc and Backspace are left to FormKeyDown; taken here
    // too, they would land in the text.
    if (Key < 32) return;
    Pokazi(tekst_ + AnsiUpperCase(CharText(Key)));
    Key = 0;
}

void TSifraUnos::FormKeyDown(TObject*, WORD& Key, TShiftState Shift)
{
    if (!NoModifier(Shift)) return;
    switch (Key) {
        case VK_RETURN:
            Key = 0;
            SetModalResult(mrOk);
            break;
        case VK_ESCAPE:
            Key = 0;
            SetModalResult(mrCancel);
            break;
        case VK_BACK:
            Key = 0;
            // Backspace with nothing left to delete leaves the entry, like Esc.
            if (tekst_.empty())
                SetModalResult(mrCancel);
            else
                Pokazi(DropLast(tekst_));
            break;
        case VK_DELETE:
            Key = 0;
            Pokazi("");
            break;
        case VK_F1:
        case VK_F2: {
            // Read before Key is cleared, as the test needs the key: F2 searches by name, F1 by
            // code.
            bool byName = Key == VK_F2;
            Key = 0;
            // The entry steps aside while the search is up.
            Hide();
            std::string chosen;
            // The entry must come back whether the search returns or throws; the error then goes
            // on to the caller.
            try {
                chosen = OdaberiArtikl(byName, tekst_);
            } catch (...) {
                Show();
                throw;
            }
            Show();
            // A cancelled search returns an empty text, and the entry goes on with what was typed.
            // A chosen article replaces the text and ends the entry at once.
            if (!chosen.empty()) {
                Pokazi(chosen);
                SetModalResult(mrOk);
            }
            break;
        }
        default: break;
    }
}

// `first` is a character to start the text with; anything below 32 starts it empty. The empty
// result means either a cancelled entry or one accepted without text.
std::string UnesiSifru(TChar first)
{
    if (!SifraUnos) SifraUnos = CreateForm<TSifraUnos>(Application);
    // Cleared before the dialog runs, so a sign from an earlier entry is not taken for this one.
    ZnakKolicine = 0;
    SifraUnos->Pokazi(first >= 32 ? AnsiUpperCase(CharText(first)) : std::string());
    if (SifraUnos->ShowModal() != mrOk) return {};
    return SifraUnos->Tekst();
}

// ---- quantity keypad ----

TKolicinaUnos::TKolicinaUnos(TComponent* AOwner) : TForm(AOwner)
{
    SetName("KolicinaUnos");
    SetCaption("Količina");
    BorderStyle = bsNone;
    KeyPreview = true;
    SetBounds(0, 0, 198, 242);
    Book = MakeControl<TNotebook>(this, this, "Book", 4, 4, 56, 37);
    // The page index is the operation: 0 subtracts, 1 adds, 2 sets, 3 multiplies. Pripremi, Key,
    // EqualBtnClick and Rezultat use these numbers, so the order must not change.
    const char* pages[] = {"Minus", "Plus", "Jednako", "Puta"};
    const char* signs[] = {"-", "+", "=", "x"};
    TSpeedButton** pageButtons[] = {&MinusBtn, &PlusBtn, &EqualBtn, &SpeedButton1};
    const char* names[] = {"MinusBtn", "PlusBtn", "EqualBtn", "SpeedButton1"};
    for (int i = 0; i < 4; ++i) {
        TPage* p = Book->AddPage(pages[i]);
        *pageButtons[i] = MakeControl<TSpeedButton>(this, p, names[i], 0, 0, 56, 37);
        (*pageButtons[i])->SetCaption(signs[i]);
        (*pageButtons[i])->Flat = true;
        (*pageButtons[i])->Font().Size = 16;
        (*pageButtons[i])->Font().Style = fsBold;
        (*pageButtons[i])->OnClick = [this](TObject* s) { EqualBtnClick(s); };
    }
    Unos = MakeControl<TLabel>(this, this, "Unos", 62, 4, 96, 37);
    Unos->AutoSize = false;
    Unos->Alignment = taRightJustify;
    Unos->Font().Size = 18;
    JedMj = MakeControl<TLabel>(this, this, "JedMj", 160, 14, 34, 20);
    auto key = [this](const std::string& name, const std::string& caption, int left, int top) {
        auto* b = MakeControl<TSpeedButton>(this, this, name, left, top, 46, 46);
        b->SetCaption(caption);
        b->Font().Size = 14;
        b->Font().Style = fsBold;
        b->OnClick = [this](TObject* s) { ButonClick(s); };
        return b;
    };
    const int xs[] = {4, 52, 100};
    // Digits stand three to a row, counted from the bottom. For 5 the column is 4 % 3 = 1, so left
    // is 52, and the row is 4 / 3 + 1 = 2, so top is 192 - 96 = 96.
    for (int d = 1; d <= 9; ++d)
        Btn[d] = key("Btn" + std::to_string(d), std::to_string(d), xs[(d - 1) % 3], 192 - 48 * ((d - 1) / 3 + 1));
    Btn[0] = key("Btn0", "0", 4, 192);
    BtnComma = key("BtnComma", ",", 52, 192);
    SpeedButton13 = key("SpeedButton13", "BS", 100, 192);
    OKBtn = key("OKBtn", "OK", 148, 48);
    // Two button heights and the gap between them, 46 + 2 + 46 = 94. The click handler set by
    // `key` is replaced as well, since ButonClick would pass on only the caption's first letter.
    OKBtn->SetBounds(148, 48, 46, 94);
    OKBtn->OnClick = [this](TObject* s) { OKBtnClick(s); };
    CancelBtn = key("CancelBtn", "Esc", 148, 144);
    CancelBtn->SetBounds(148, 144, 46, 94);
    CancelBtn->OnClick = [this](TObject* s) { CancelBtnClick(s); };
    OnKeyPress = [this](TObject* s, TChar& k) { FormKeyPress(s, k); };
    ForgetOnDestroy(this, KolicinaUnos);
}

// Redraws the number. An empty text stands for 1 and is shown so, in line with Rezultat.
void TKolicinaUnos::Show()
{
    Unos->SetCaption(tekst_.empty() ? "1" : tekst_);
}

void TKolicinaUnos::Pripremi(TChar op, const std::string& unit)
{
    // Opened with a comma, the number starts as a fraction: a 5 typed next makes ",5", and the
    // quantity is multiplied by 0,5.
    tekst_ = (op == U',' || op == U'.') ? "," : "";
    Show();
    JedMj->SetCaption(unit);
    int page = 2;
    if (op == U'*' || op == U',' || op == U'.')
        page = 3;
    else if (op == U'+')
        page = 1;
    else if (op == U'-')
        page = 0;
    Book->SetPageIndex(page);
    // Only op 10 shows the whole keypad. Otherwise the form is 45 high and ends above the buttons,
    // which begin at 48, so the number is typed on the keyboard.
    int height = op == 10 ? 242 : 45;
    int sw = Screen ? Screen->Width() : 1024, sh = Screen ? Screen->Height() : 768;
    SetBounds((sw - 198) / 2, (sh - height) / 2, 198, height);
}

void TKolicinaUnos::Count(bool up)
{
    // The text is kept empty for 1, so counting skips over it: up from empty gives "2", up from
    // "0" gives empty, and "12" becomes "13".
    if (up) {
        if (tekst_.empty() || tekst_ == "1")
            tekst_ = "2";
        else if (tekst_ == "0")
            tekst_.clear();
        else
            tekst_ = FloatToStr(StrToFloat(tekst_) + 1);
    } else {
        // Counting down from 1 or 0 leaves the dialog without a change.
        if (tekst_ == "0" || tekst_.empty() || tekst_ == "1") {
            SetModalResult(mrCancel);
            return;
        }
        if (tekst_ == "2")
            tekst_.clear();
        else
            tekst_ = FloatToStr(StrToFloat(tekst_) - 1);
    }
    Show();
}

void TKolicinaUnos::Key(TChar c)
{
    int page = Book->PageIndex();
    // Leading zeros are kept out: a second 0 after "0" is ignored, and another digit replaces the
    // "0".
    if (c == U'0') {
        if (tekst_ != "0") tekst_ += "0";
    } else if (c >= U'1' && c <= U'9') {
        if (tekst_ == "0") tekst_.clear();
        tekst_ += static_cast<char>(c);
    } else if (c == U',' || c == U'.') {
        // A point is stored as a comma, and a second one is ignored.
        if (tekst_.find(',') == std::string::npos) tekst_ += ",";
    } else if (c == U'\b') {
        if (tekst_.empty()) {
            SetModalResult(mrCancel);
            return;
        }
        tekst_ = DropLast(tekst_);
    } else if (c == U'-' || c == U'+') {
        // On the minus page the signs trade places: "-" raises the number to be subtracted and "+"
        // lowers it. Count redraws the number itself, hence the return.
        bool up = page == 0 ? c == U'-' : c == U'+';
        Count(up);
        return;
    } else if (c == U'*') {
        if (page == 3) Count(true);
        return;
    } else if (c == U'\r') {
        OKBtnClick(this);
        return;
    } else if (c == 27) {
        CancelBtnClick(this);
        return;
    } else {
        return;
    }
    Show();
}

void TKolicinaUnos::FormKeyPress(TObject*, TChar& K)
{
    TChar c = K;
    // Every key is used up here, so no control of the form acts on it a second time.
    K = 0;
    Key(c);
}

void TKolicinaUnos::ButonClick(TObject* Sender)
{
    auto* b = static_cast<TSpeedButton*>(Sender);
    std::string cap = b->Caption();
    if (cap == "BS")
        Key(U'\b');
    else if (!cap.empty())
        Key(static_cast<TChar>(static_cast<unsigned char>(cap[0])));
}

void TKolicinaUnos::EqualBtnClick(TObject*)
{
    int page = Book->PageIndex();
    // Steps through minus, plus and equal only. From the times page, (3 + 1) % 3 = 1 leads to
    // plus, and further clicks do not return to times. The typed number stays.
    Book->SetPageIndex((page + 1) % 3);
}

void TKolicinaUnos::OKBtnClick(TObject*)
{
    // "12," becomes "12"; a lone comma becomes the empty text and so counts as 1.
    if (!tekst_.empty() && tekst_.back() == ',') tekst_.pop_back();
    if (Provjera) {
        // The check gets the very quantity that UpitajKolicinu would return. A message keeps the
        // dialog open, with the number still there to correct.
        if (std::string poruka = Provjera(Rezultat(Pocetna)); !poruka.empty()) {
            Show();
            Poruka(poruka);
            return;
        }
    }
    SetModalResult(mrOk);
}

// Applies the page's operation to `quantity` and changes nothing in the form. On the times page
// ",5" turns 3 into 1,5; on the minus page 5 taken from 2 would be -3 and gives 0.
double TKolicinaUnos::Rezultat(double quantity) const
{
    std::string t = tekst_;
    double result;
    int page = Book->PageIndex();
    if (t.empty()) {
        result = page == 0 ? quantity - 1 : page == 1 ? quantity + 1 : page == 3 ? quantity : 1;
    } else {
        std::replace(t.begin(), t.end(), ',', '.');
        double n = std::strtod(t.c_str(), nullptr);
        result = page == 0 ? quantity - n : page == 1 ? quantity + n : page == 3 ? quantity * n : n;
    }
    return result < 0 ? 0 : result;
}

void TKolicinaUnos::CancelBtnClick(TObject*)
{
    SetModalResult(mrCancel);
}

double UpitajKolicinu(TChar op, const std::string& unit, double quantity, std::function<std::string(double)> provjera)
{
    if (!KolicinaUnos) KolicinaUnos = CreateForm<TKolicinaUnos>(Application);
    TKolicinaUnos& f = *KolicinaUnos;
    f.Pripremi(op, unit);
    // Both are set before ShowModal, since OKBtnClick uses them while the dialog is open.
    f.Pocetna = quantity;
    f.Provjera = std::move(provjera);
    const int result = f.ShowModal();
    // The form outlives this call, so the caller's check is dropped and cannot be used after
    // whatever it refers to is gone.
    f.Provjera = nullptr;
    // A cancelled dialog gives back the quantity unchanged, so the caller cannot tell it from an
    // unchanged entry.
    if (result != mrOk) return quantity;
    return f.Rezultat(quantity);
}

// ---- card number ----

TBrojKartice::TBrojKartice(TComponent* AOwner) : TMyFormX(AOwner)
{
    SetName("BrojKartice");
    SetCaption("Kreditna kartica");
    BorderStyle = bsNone;
    Position = poScreenCenter;
    SetBounds(0, 0, 206, 65);
    Panel = MakeControl<TPanel>(this, this, "Panel", 0, 0, 206, 65);
    Panel->BevelOuter = bvLowered;
    Panel->SetCaption("");
    lBroj = MakeControl<TLabel>(this, Panel, "lBroj", 8, 6, 190, 16);
    lBroj->Font().Color = clNavy;
    lBroj->SetCaption("Kreditna kartica");
    eBroj = MakeControl<TEdit>(this, Panel, "eBroj", 8, 28, 190, 24);
    eBroj->MaxLength = 40;
    eBroj->OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { eBrojKeyDown(s, k, sh); };
    // Done at each showing, as the form is kept: the number offered is selected whole, and typing
    // replaces it.
    OnShow = [this](TObject*) {
        eBroj->SetFocus();
        eBroj->SelectAll();
    };
    SetActiveControl(eBroj);
    ZavrsiKreiranje();
    ForgetOnDestroy(this, BrojKartice);
}

void TBrojKartice::eBrojKeyDown(TObject*, WORD& Key, TShiftState Shift)
{
    if (Key == VK_RETURN && NoModifier(Shift)) {
        Key = 0;
        TipkaObradena = true;
        SetModalResult(mrOk);
    }
}

// Title and text are set anew on each call, so the last card's number does not reappear.
// Cancelling and accepting an empty field both return an empty text.
std::string UnesiBrojKartice(const std::string& title, const std::string& initial)
{
    if (!BrojKartice) BrojKartice = CreateForm<TBrojKartice>(Application);
    BrojKartice->lBroj->SetCaption(title);
    BrojKartice->eBroj->SetText(initial);
    if (BrojKartice->ShowModal() != mrOk) return {};
    // The same bound of 40 characters as the field's MaxLength, applied to the text returned.
    return Copy(BrojKartice->eBroj->Text(), 1, 40);
}

}  // namespace brissa
