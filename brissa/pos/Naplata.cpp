// Payment of the sale screen's current receipt: in cash, or partly in cash and partly by one other
// kind of PLACANJE.DB.
#include "brissa/pos/Naplata.h"

#include "brissa/components/Expression.h"
#include "brissa/components/FocusMovement.h"
#include "brissa/components/ModifierKeys.h"
#include "brissa/components/Pitanje.h"
#include "brissa/components/PosFields.h"
#include "brissa/components/Rounding.h"
#include "brissa/components/TableRoutines.h"
#include "brissa/components/TextUtilities.h"
#include "brissa/pos/Granice.h"
#include "brissa/pos/InputDialogs.h"
#include "brissa/pos/Konfiguracija.h"
#include "brissa/pos/SaleScreen.h"
#include "platform/base/Text.h"
#include "platform/vcl/Application.h"
#include "platform/win/VirtualKeys.h"

#include <cctype>

namespace brissa {

// The one payment dialog, made at the first payment that needs it and reused afterwards; its
// OnDestroy clears this pointer.
TNaplata* Naplata = nullptr;
// The total that both entry steps compare with. Naplati reads it from the head at the start of
// each payment.
double IznosRacuna = 0;
// The last cash amount accepted. It is also what the cash field shows again after an entry that
// cannot be used.
double UplacenoGotovinom = 0;
double UplacenoOstalim = 0;
int VrstaGotovine = 1;
// The amount handed over, which may exceed the total: 100 given for a receipt of 87,50 leaves 100
// here, while the head gets 87,50.
double Uplata = 0;

namespace {

// At 58 only the cash panel shows. At 311 there is room for the other panel, which ends at 258,
// and for the card number below it, which ends at 306.
constexpr int VisinaGotovine = 58, VisinaOstalog = 311;

// Sums and differences of doubles carry tiny errors: 0.3 - 0.1 gives slightly less than 0.2.
// Rounding to two decimals first keeps such an error from deciding whether a receipt is paid.
double Zaokruzi(double v)
{
    return ZaokruziNaDecimale(v, 2);
}
// The text goes into fields that ProcitajIznos reads again, so the two must agree on the format.
std::string Kune(double v)
{
    return FormatirajKune(0, v);
}

// Writes the payment into the head; false (with the screen's message) when it cannot be written.
bool ZapisiPlacanje(TDudeForm& kasa, int vrsta, double gotovina)
{
    TMyTable* glava = kasa.tGlava.get();
    // The head must be ready for editing before its fields are set. On failure nothing is changed
    // and the caller leaves the dialog open.
    if (!ZapisiIUredi(glava)) {
        Poruka("Račun nije moguće zapisati,\r\nnaplata nije izvršena.");
        return false;
    }
    glava->FieldByName("Placanje")->SetAsInteger(vrsta);
    // This is the part of the total covered by cash, not the money handed over.
    glava->FieldByName("Gotovina")->SetAsFloat(gotovina);
    return kasa.ZapisiGlavu();
}

}  // namespace

// Trims the text, turns a typed decimal point into a comma and lets Izracunaj evaluate the result.
// "10+2.50" becomes "10+2,50", while "1.250" stays as it is because three digits follow the stop.
std::optional<double> ProcitajIznos(const std::string& text)
{
    std::string t = Trim(text);
    // A full stop before one or two final digits is the decimal comma typed on a keypad.
    if (t.find(',') == std::string::npos) {
        std::size_t dot = t.rfind('.');
        std::size_t digits = dot == std::string::npos ? 0 : t.size() - dot - 1;
        // Without a full stop, dot is npos and dot + 1 wraps to 0. This flag is then false, so
        // neither the loop nor the replacement below touches the text.
        bool allDigits = digits > 0;
        for (std::size_t i = dot + 1; allDigits && i < t.size(); ++i) allDigits = std::isdigit((unsigned char)t[i]);
        if (allDigits && digits <= 2) t[dot] = ',';
    }
    try {
        return static_cast<double>(Izracunaj(t));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Uses a table of its own because the dialog's tPlacanje filters out kind "01", the very row
// wanted here.
int NadjiVrstuGotovine()
{
    TMyTable t;
    t.SetDatabaseName("Global");
    t.SetTableName("PLACANJE.DB");
    t.SetIndexFieldNames("Sifra");
    AktivirajTablicu(&t);
    if (t.FindKey({Variant("01")})) return static_cast<int>(t.FieldByName("Code")->AsInteger());
    // FindKey searches by the current index, so the index has to change before the search by name.
    t.SetIndexFieldNames("Opis");
    if (t.FindKey({Variant("Gotovina")})) return static_cast<int>(t.FieldByName("Code")->AsInteger());
    return 1;
}

TNaplata::TNaplata(TComponent* AOwner) : TMyFormX(AOwner)
{
    SetName("Naplata");
    SetCaption("Naplata računa");
    BorderStyle = bsToolWindow;
    BorderIcons = biSystemMenu;
    KeyPreview = true;
    SetBounds(0, 0, 223, VisinaOstalog);

    tPlacanje = std::make_unique<TMyTable>();
    tPlacanje->Name = "tPlacanje";
    tPlacanje->SetDatabaseName("Global");
    tPlacanje->SetTableName("PLACANJE.DB");
    tPlacanje->SetIndexFieldNames("Opis");
    // Cash has its own field above the grid, so its kind is not offered among the others.
    tPlacanje->SetFilter("Sifra<>'01'");
    tPlacanje->SetFiltered(true);
    tPlacanje->FreeToInsert = tPlacanje->FreeToDelete = false;
    // Hidden from the cashier, but this is the value that UnosOstalog writes into the head.
    tPlacanje->AddField<pos::TAutoIncField>("Code")->Visible = false;
    auto* sifra = tPlacanje->AddField<pos::TStringField>("Sifra", 2);
    sifra->DisplayLabel = "Šifra";
    sifra->Visible = false;
    // The grid's search gives the column back its field's title.
    auto* opisPolje = tPlacanje->AddField<pos::TStringField>("Opis", 30);
    opisPolje->DisplayLabel = "Način plaćanja";
    opisPolje->DisplayWidth = 19;
    DodajTablicu(tPlacanje.get());
    sPlacanje = std::make_unique<TDataSource>(tPlacanje.get());

    pGotovina = MakeControl<TPanel>(this, this, "pGotovina", 0, 0, 223, VisinaGotovine);
    pGotovina->SetCaption("");
    auto* l1 = MakeControl<TLabel>(this, pGotovina, "lGotovina", 6, 4, 210, 16);
    l1->SetCaption("Iznos uplaćen u gotovini");
    eGotovina = MakeControl<TEdit>(this, pGotovina, "eGotovina", 6, 22, 168, 28);
    eGotovina->MaxLength = 12;
    eGotovina->Font().Size = 12;
    eGotovina->Font().Style = fsBold;
    CheckBtn1 = MakeControl<TButton>(this, pGotovina, "CheckBtn1", 180, 22, 36, 28);
    CheckBtn1->SetCaption("OK");

    pOstalo = MakeControl<TPanel>(this, this, "pOstalo", 0, VisinaGotovine, 223, 200);
    pOstalo->SetCaption("");
    auto* l2 = MakeControl<TLabel>(this, pOstalo, "lOstalo", 6, 4, 210, 16);
    l2->SetCaption("Ostale metode plaćanja");
    gPlacanje = MakeControl<TMyDBGrid>(this, pOstalo, "gPlacanje", 6, 22, 210, 134);
    gPlacanje->FindByName = true;
    // The kind chosen stays marked while the amount is typed beside it.
    gPlacanje->Options = dgTitles | dgColLines | dgRowLines | dgRowSelect | dgAlwaysShowSelection;
    TColumn* opis = gPlacanje->Columns().Add();
    opis->FieldName = "Opis";
    opis->SetWidth(190);
    gPlacanje->SetDataSource(sPlacanje.get());
    eOstalo = MakeControl<TEdit>(this, pOstalo, "eOstalo", 6, 162, 168, 28);
    eOstalo->MaxLength = 12;
    eOstalo->Font().Size = 12;
    eOstalo->Font().Style = fsBold;
    CheckBtn2 = MakeControl<TButton>(this, pOstalo, "CheckBtn2", 180, 162, 36, 28);
    CheckBtn2->SetCaption("OK");

    auto* l3 = MakeControl<TLabel>(this, this, "lKartica", 6, 264, 100, 18);
    l3->SetCaption("<F2> Kartica br.");
    KartaBroj = MakeControl<TButton>(this, this, "KartaBroj", 106, 260, 24, 24);
    KartaBroj->SetCaption("...");
    KartaBroj->TabStop = false;
    // A line of its own, so a whole card number shows.
    lBrojKartice = MakeControl<TLabel>(this, this, "lBrojKartice", 6, 288, 211, 18);
    lBrojKartice->SetCaption("");

    eGotovina->OnEnter = [this](TObject* s) { eGotovinaEnter(s); };
    // Leaving the field is what enters the cash amount. A click on the OK button can therefore run
    // UnosGotovine twice, once for the exit and once for the click.
    eGotovina->OnExit = [this](TObject* s) { UnosGotovine(s); };
    eGotovina->OnKeyDown = [this](TObject*, WORD& k, TShiftState sh) {
        if (k == VK_RETURN && NoModifier(sh)) {
            k = 0;
            TipkaObradena = true;
            // Moving the focus fires OnExit, which runs UnosGotovine, so the handler is not called
            // directly here.
            PrebaciFokus(eGotovina, true);
            // Less than the total brought the other kinds up: Enter goes on
            // to them, past the cash field's own confirm button.
            if (ModalResult() == mrNone && ActiveControl() == CheckBtn1 && Height() == VisinaOstalog)
                PrebaciFokus(CheckBtn1, true);
        }
    };
    CheckBtn1->OnClick = [this](TObject* s) { UnosGotovine(s); };
    eOstalo->OnEnter = [this](TObject* s) { eOstaloEnter(s); };
    gPlacanje->OnEnter = [this](TObject* s) { eOstaloEnter(s); };
    // This field has no OnExit handler: the other amount counts only after Enter or a click on its
    // OK button, and just leaving the field pays nothing.
    eOstalo->OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) {
        if (k == VK_RETURN && NoModifier(sh)) {
            k = 0;
            TipkaObradena = true;
            UnosOstalog(s);
        }
    };
    gPlacanje->OnReturn = [this](TObject*) { PrebaciFokus(gPlacanje, true); };
    CheckBtn2->OnClick = [this](TObject* s) { UnosOstalog(s); };
    KartaBroj->OnClick = [this](TObject* s) { PopuniBrojKartice(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    OnKeyPress = [this](TObject* s, TChar& k) { FormKeyPress(s, k); };
    // Without this, the next payment would use a form that no longer exists instead of making a
    // new one.
    OnDestroy = [this](TObject*) {
        if (Naplata == this) Naplata = nullptr;
    };
    SetActiveControl(eGotovina);
    ZavrsiKreiranje();
}

// The data source and the table are members and are destroyed before the base class, so the grid
// must let go of them first.
TNaplata::~TNaplata()
{
    gPlacanje->SetDataSource(nullptr);
}

// Only the height changes. The key handler of the cash field compares that height to see whether
// more than cash is needed.
void TNaplata::Prosiri(bool ostalo)
{
    SetBounds(Left(), Top(), Width(), ostalo ? VisinaOstalog : VisinaGotovine);
}

void TNaplata::FormShow(TObject*)
{
    AktivirajTablicu(tPlacanje.get());
    SetActiveControl(eGotovina);
    eGotovina->SelectAll();
    // Looked up at each showing, since the payment kinds can be edited between two payments.
    VrstaGotovine = NadjiVrstuGotovine();
    lBrojKartice->SetCaption(Kasa ? Kasa->tGlava->FieldByName("Kartica")->AsString() : "");
}

// With KeyPreview on, F2 reaches the card number from whichever field has the focus.
void TNaplata::FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift)
{
    if (Key == VK_F2 && NoModifier(Shift)) {
        Key = 0;
        TipkaObradena = true;
        PopuniBrojKartice(Sender);
    }
}

void TNaplata::FormKeyPress(TObject*, TChar& Key)
{
    if (Key == 27) {
        Key = 0;
        // Once the result is set, an OnExit of the cash field that follows does nothing, and
        // Naplati returns -1.
        SetModalResult(mrCancel);
    }
}

// Going back to the cash field folds the dialog up again. A readable amount becomes the one to
// restore; an unreadable one leaves the earlier value.
void TNaplata::eGotovinaEnter(TObject*)
{
    Prosiri(false);
    CheckBtn1->SetVisible(true);
    CheckBtn2->SetVisible(false);
    if (auto v = ProcitajIznos(eGotovina->Text())) UplacenoGotovinom = *v;
}

void TNaplata::UnosGotovine(TObject*)
{
    // Stops a second run after the payment is done or cancelled, and a run while no receipt is
    // being paid.
    if (ModalResult() != mrNone || !Kasa) return;
    auto v = ProcitajIznos(eGotovina->Text());
    // ProvjeriUplatu returns a message for an amount it refuses and an empty string otherwise. A
    // refused amount is then treated like an unreadable one.
    if (v && !ProvjeriUplatu(*v).empty()) {
        Poruka(ProvjeriUplatu(*v));
        v.reset();
    }
    if (!v) {
        eGotovina->SetText(Kune(UplacenoGotovinom));
        return;
    }
    UplacenoGotovinom = *v;
    if (Zaokruzi(UplacenoGotovinom) >= IznosRacuna) {
        // The head gets the total even when more was handed over. If the write fails, no result is
        // set and the dialog stays open for another try.
        if (!ZapisiPlacanje(*Kasa, VrstaGotovine, IznosRacuna)) return;
        Uplata = UplacenoGotovinom;
        SetModalResult(mrOk);
        return;
    }
    eGotovina->SetText(Kune(UplacenoGotovinom));
    Prosiri(true);
    // Proposes the rest: with a total of 87,50 and 50 in cash, the field shows 37,50.
    eOstalo->SetText(Kune(Zaokruzi(IznosRacuna - UplacenoGotovinom)));
}

void TNaplata::eOstaloEnter(TObject*)
{
    Prosiri(true);
    CheckBtn1->SetVisible(false);
    CheckBtn2->SetVisible(true);
}

void TNaplata::UnosOstalog(TObject*)
{
    if (ModalResult() != mrNone || !Kasa) return;
    auto v = ProcitajIznos(eOstalo->Text());
    if (v && !ProvjeriUplatu(*v).empty()) {
        Poruka(ProvjeriUplatu(*v));
        v.reset();
    }
    if (!v) {
        eOstalo->SetText(Kune(UplacenoOstalim));
        return;
    }
    UplacenoOstalim = *v;
    // Still short of the total, so the dialog just stays open with the amount remembered.
    if (Zaokruzi(UplacenoGotovinom + UplacenoOstalim) < IznosRacuna) return;
    // This limit keeps the cash part computed below from going negative.
    if (Zaokruzi(UplacenoOstalim) > IznosRacuna) {
        Poruka("Iznos ostalih metoda plaćanja\r\nne može biti veći od iznosa računa.");
        return;
    }
    // The kind is taken from the grid's current row, so an empty list has nothing to book.
    if (!tPlacanje->Active() || tPlacanje->IsEmpty()) {
        Poruka("Odaberite metodu plaćanja.");
        return;
    }
    int vrsta = static_cast<int>(tPlacanje->FieldByName("Code")->AsInteger());
    // Cash covers what the other kind leaves. For a total of 87,50 with 50 in cash and 40 by card,
    // the head gets 47,50 as cash and Uplata becomes 90.
    if (!ZapisiPlacanje(*Kasa, vrsta, Zaokruzi(IznosRacuna - UplacenoOstalim))) return;
    Uplata = Zaokruzi(UplacenoGotovinom + UplacenoOstalim);
    SetModalResult(mrOk);
}

// The number goes into the head at once, apart from the payment itself, so cancelling the payment
// later does not remove it. An empty entry keeps the old number.
void TNaplata::PopuniBrojKartice(TObject*)
{
    if (!Kasa) return;
    std::string naslov = tPlacanje->Active() && !tPlacanje->IsEmpty() ? tPlacanje->FieldByName("Opis")->AsString() : "";
    TMyTable* glava = Kasa->tGlava.get();
    std::string broj = UnesiBrojKartice(naslov, glava->FieldByName("Kartica")->AsString());
    if (broj.empty()) return;
    if (!ZapisiIUredi(glava)) return;
    glava->FieldByName("Kartica")->SetAsString(broj);
    // The label changes only after a successful write, so it does not show a number the head
    // failed to take.
    if (Kasa->ZapisiGlavu()) lBrojKartice->SetCaption(broj);
}

double Naplati()
{
    return DudeForm ? Naplati(*DudeForm) : -1;
}

double Naplati(TDudeForm& kasa)
{
    TMyTable* glava = kasa.tGlava.get();
    IznosRacuna = glava->FieldByName("Vrijednost")->AsFloat();
    UplacenoOstalim = 0;
    if (AutoNaplata) {
        // The exact total in cash, booked under the cash kind of the code list.
        VrstaGotovine = NadjiVrstuGotovine();
        UplacenoGotovinom = IznosRacuna;
        if (!ZapisiPlacanje(kasa, VrstaGotovine, IznosRacuna)) return -1;
        return IznosRacuna;
    }
    // The form outlives a payment, so the lines below reset the amounts, texts, size and result
    // left by the previous one.
    if (!Naplata) Naplata = CreateForm<TNaplata>(Application);
    TNaplata& f = *Naplata;
    f.Kasa = &kasa;
    Uplata = 0;
    UplacenoGotovinom = IznosRacuna;
    f.eGotovina->SetText(Kune(IznosRacuna));
    f.eOstalo->SetText("");
    f.SlobodnaSirina = f.SlobodnaVisina = true;
    f.Prosiri(false);
    // Adds the height of the sale screen's frame to reach its client area, then starts 10 above
    // pArtikl. With a top of 100, a frame of 30 and pArtikl at 300, the dialog opens at 420.
    int top = kasa.Top() + (kasa.Height() - kasa.ClientHeight()) + kasa.pArtikl->Top() - 10;
    f.SetBounds(kasa.Left() + (kasa.Width() - f.Width()) / 2, std::max(0, top), f.Width(), f.Height());
    // A result left from the last payment would make both entry handlers return at once.
    f.SetModalResult(mrNone);
    TModalResult r = f.ShowModal();
    // With no screen attached, the handlers that write to the head return early.
    f.Kasa = nullptr;
    return r == mrOk ? Uplata : -1;
}

}  // namespace brissa
