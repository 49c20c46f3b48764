// The report preview window: its controls, keys and opening size.
#include "kontaro/common/_0002000Preview.h"

#include <charconv>

#include "kontaro/common/_0010000Func.h"
#include "platform/report/ReportOutput.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Printers.h"

namespace kontaro {

namespace {

// The arrow keys reach the window from every control of the tool bar.
class TTipkaPregleda : public TBitBtn {
public:
    using TBitBtn::TBitBtn;

protected:
    // Claims the arrows, which would otherwise move the focus from button to button, so that
    // FormKeyDown can scroll the page with them.
    bool WantsKey(WORD key, TShiftState shift) const override
    {
        return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN || TBitBtn::WantsKey(key, shift);
    }
};

// True only when the whole text is a number: "12" passes, while "", "12a" and " 12" do not. For
// "12a" `broj` has already been set to 12, so callers must go by the result and not by `broj`.
bool CijeliBroj(const std::string& tekst, int& broj)
{
    const auto [kraj, greska] = std::from_chars(tekst.data(), tekst.data() + tekst.size(), broj);
    return greska == std::errc() && kraj == tekst.data() + tekst.size();
}

// Also the top edge of the page area, in the constructor and in RasporediKontrole alike.
constexpr int kVisinaTipki = 33;
constexpr int kPomakStrelice = 20;

}  // namespace

// Lays out the controls, notes the state of the active work window and connects the handlers last.
// The window has no pages until PrikaziStranice attaches them.
Tfm0002000Preview::Tfm0002000Preview(TComponent* AOwner) : TForm(AOwner)
{
    // One window per report shown: several may be open, each under a name of its own.
    std::string ime = "fm0002000Preview";
    // Takes the first free name, since names must be unique under one owner: with the plain name
    // and "_1" in use the next window becomes "_2", and a closed window's name can be used again.
    // Without an owner the plain name stands.
    for (int n = 1; AOwner && AOwner->FindComponent(ime); ++n) ime = "fm0002000Preview_" + std::to_string(n);
    SetName(ime);
    SetCaption("Pregled izvještaja");
    HelpContext = 200000;
    // FormKeyDown relies on this: the form sees a key before the focused control does.
    KeyPreview = true;
    ShowHint = true;
    SetBounds(0, 0, 880, 600);

    paTipke = MakeControl<TPanel>(this, this, "paTipke", 0, 0, 880, kVisinaTipki);
    paTipke->Align = alTop;

    lbStranicaNatpis = MakeControl<TLabel>(this, paTipke, "lbStranicaNatpis", 6, 9, 48, 13);
    lbStranicaNatpis->SetCaption("Stranica");
    edStranica = MakeControl<TEdit>(this, paTipke, "edStranica", 56, 6, 40, 21);
    edStranica->TabStop = true;
    spinStranica = MakeControl<TUpDown>(this, paTipke, "spinStranica", 96, 6, 15, 21);
    spinStranica->Min = 1;
    // A provisional limit; StranicaGotova replaces it with the number of finished pages.
    spinStranica->Max = 10000;
    spinStranica->Associate = edStranica;
    spinStranica->SetPosition(1);
    lbStranicaNatpis->FocusControl = edStranica;
    lbStranica = MakeControl<TLabel>(this, paTipke, "lbStranica", 116, 9, 60, 13);
    lbStranica->SetCaption("od ");

    lbUvecanjeNatpis = MakeControl<TLabel>(this, paTipke, "lbUvecanjeNatpis", 180, 9, 52, 13);
    lbUvecanjeNatpis->SetCaption("Uvećanje");
    edUvecanje = MakeControl<TEdit>(this, paTipke, "edUvecanje", 234, 6, 40, 21);
    edUvecanje->TabStop = true;
    spinUvecanje = MakeControl<TUpDown>(this, paTipke, "spinUvecanje", 274, 6, 15, 21);
    spinUvecanje->Min = 1;
    // Narrower than the 1 to 1000 that TQRPreview::SetZoom takes; edUvecanjeChange holds typed
    // values to this range.
    spinUvecanje->Max = 300;
    spinUvecanje->Associate = edUvecanje;
    spinUvecanje->SetPosition(100);
    lbUvecanjeNatpis->FocusControl = edUvecanje;

    // A speed button never takes the focus, so it is not among the tab stops set below.
    sbIspis = MakeControl<TSpeedButton>(this, paTipke, "sbIspis", 296, 4, 70, 25);
    sbIspis->SetCaption("Is&pis");
    sbIspis->SetHint("Ispis na pisač (uređaj)");
    btPrikaziStranicu = MakeControl<TTipkaPregleda>(this, paTipke, "btPrikaziStranicu", 370, 4, 120, 25);
    btPrikaziStranicu->SetCaption("Prikaži &cijelu str.");
    btPrikaziStranicu->SetHint("Cijela stranica");
    btUvecajNaSirinu = MakeControl<TTipkaPregleda>(this, paTipke, "btUvecajNaSirinu", 494, 4, 130, 25);
    btUvecajNaSirinu->SetCaption("Uvećaj na &širinu str.");
    btUvecajNaSirinu->SetHint("Uećanje na širinu stranice");
    bbIzborPisaca = MakeControl<TTipkaPregleda>(this, paTipke, "bbIzborPisaca", 628, 4, 100, 25);
    bbIzborPisaca->SetCaption("Iz&bor pisača");
    bbIzborPisaca->SetHint("Izbor pisača u windowsima");
    bbIzlaz = MakeControl<TTipkaPregleda>(this, paTipke, "bbIzlaz", 732, 4, 80, 25);
    bbIzlaz->SetCaption("I&zlaz");
    bbIzlaz->SetHint("Izlaz iz izvještaja");
    // Enter closes the preview unless the focused control uses the key itself.
    bbIzlaz->Default = true;
    for (TWinControl* tipka : {static_cast<TWinControl*>(btPrikaziStranicu),
                               static_cast<TWinControl*>(btUvecajNaSirinu),
                               static_cast<TWinControl*>(bbIzborPisaca),
                               static_cast<TWinControl*>(bbIzlaz)})
        tipka->TabStop = true;

    QRPreview = MakeControl<TQRPreview>(this, this, "QRPreview", 0, kVisinaTipki, 880, 600 - kVisinaTipki);
    QRPreview->Align = alClient;

    PrinterSetupDialog1 = new TPrinterSetupDialog(this);
    PrinterSetupDialog1->SetName("PrinterSetupDialog1");

    // The state of the work windows now: the preview opens in it and gives
    // it back when it closes.
    if (Application->MainForm())
        if (TCustomForm* aktivni = Application->MainForm()->ActiveMDIChild()) zapamcenoStanje_ = aktivni->WindowState();

    // Connected only now, so the positions 1 and 100 set above do not run the change handlers on a
    // half-built window.
    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    OnResize = [this](TObject* s) { FormResize(s); };
    edStranica->OnChange = [this](TObject* s) { edStranicaChange(s); };
    spinStranica->OnChange = [this](TObject* s) { spinStranicaChange(s); };
    edUvecanje->OnChange = [this](TObject* s) { edUvecanjeChange(s); };
    spinUvecanje->OnChange = [this](TObject* s) { spinUvecanjeChange(s); };
    sbIspis->OnClick = [this](TObject* s) { sbIspisClick(s); };
    btPrikaziStranicu->OnClick = [this](TObject* s) { btPrikaziStranicuClick(s); };
    btUvecajNaSirinu->OnClick = [this](TObject* s) { btUvecajNaSirinuClick(s); };
    bbIzborPisaca->OnClick = [this](TObject* s) { bbIzborPisacaClick(s); };
    bbIzlaz->OnClick = [this](TObject* s) { bbIzlazClick(s); };
}

Tfm0002000Preview::~Tfm0002000Preview()
{
    *ziv_ = false;
}

// Null pages only detach what was shown. Otherwise the listener stays with the pages, which may
// outlive this window, so it holds just a weak reference to the window's flag: the flag is gone
// after destruction and false from FormClose on.
void Tfm0002000Preview::PrikaziStranice(std::shared_ptr<report::TPreparedPages> stranice)
{
    QRPreview->SetQRPrinter(stranice);
    if (!stranice) return;
    std::weak_ptr<bool> ziv = ziv_;
    stranice->OnPageAvailable([this, ziv](int broj) {
        const auto jos = ziv.lock();
        if (!jos || !*jos) return;
        StranicaGotova(broj);
        // Let the window paint what is there; it may be closed meanwhile,
        // so nothing of it is touched after this.
        Application->ProcessMessages();
    });
    // Pages made before the window attached count as announced now.
    if (stranice->PublishedCount() > 0) StranicaGotova(stranice->PublishedCount());
}

// `brojStranica` is the number of pages finished so far, and it becomes the upper limit for
// paging.
void Tfm0002000Preview::StranicaGotova(int brojStranica)
{
    spinStranica->Max = brojStranica;
    lbStranica->SetCaption("od " + std::to_string(brojStranica));
    // The zoom is set with the first page only; later pages leave alone what the user has chosen
    // meanwhile.
    if (brojStranica == 1) {
        spinStranica->Min = 1;
        // The zoom the report asks for (100 unless it says otherwise).
        QRPreview->SetZoom(QRPreview->QRPrinter() ? QRPreview->QRPrinter()->Zoom : 100);
        // Brings the edit in line with the control. The change handler then passes on the zoom
        // already in force, which SetZoom ignores.
        spinUvecanje->SetPosition(QRPreview->Zoom());
    }
    // The page on view may have been painted blank while it was unfinished; other pages need no
    // repaint.
    if (QRPreview->PageNumber() == brojStranica) QRPreview->Invalidate();
}

void Tfm0002000Preview::FormShow(TObject*)
{
    // Only a normal work window lets the switch decide. A maximised or minimised one opens the
    // preview maximised.
    if (zapamcenoStanje_ == wsNormal) {
        int velicina = 0;
        try {
            velicina = int(CitajPrekidac("velicina_prozora_izvjestaja", "broj").AsInteger());
        } catch (const std::exception&) {
            velicina = 0;  // no switches to read: the switch counts as absent
        }
        // With the switch 0 or absent the window gets its fixed size, or VelicinaForme's on a
        // screen narrower than 810; another value maximises it.
        if (velicina == 0) {
            SetWindowState(wsNormal);
            if (Screen->Width() >= 810)
                SetBounds(Left(), Top(), 880, 600);
            else
                VelicinaForme(this, 2);
        } else {
            SetWindowState(wsMaximized);
        }
    } else {
        SetWindowState(wsMaximized);
    }
    // The keyboard starts on the page and not in an edit. CanFocus is asked first because SetFocus
    // raises on a control that cannot take the focus.
    if (QRPreview->CanFocus()) QRPreview->SetFocus();
}

void Tfm0002000Preview::FormResize(TObject*)
{
    RasporediKontrole();
}

void Tfm0002000Preview::RasporediKontrole()
{
    paTipke->SetBounds(0, 0, Width(), kVisinaTipki);
    // A window lower than the tool bar leaves height 0: 20 - 33 would give -13.
    QRPreview->SetBounds(0, kVisinaTipki, Width(), std::max(0, Height() - kVisinaTipki));
}

void Tfm0002000Preview::FormClose(TObject*, TCloseAction& Action)
{
    // The work windows around take back the state they had.
    if (zapamcenoStanje_ != wsMinimized && WindowState() != zapamcenoStanje_) SetWindowState(zapamcenoStanje_);
    *ziv_ = false;
    // Lets go of the pages now, as the form itself is freed only after this handler returns.
    QRPreview->SetQRPrinter(nullptr);
    // The form frees itself, so the pointer from Pozovi0002000Preview must not be used once the
    // window has closed.
    Action = caFree;
}

// Page keys move the up-down and not the page control, so the number shown and the page on view
// change together. The arrows scroll the page even when an edit has the focus.
void Tfm0002000Preview::FormKeyDown(TObject*, WORD& Key, TShiftState)
{
    switch (Key) {
        case VK_PRIOR: spinStranica->SetPosition(spinStranica->Position() - 1); break;
        case VK_NEXT: spinStranica->SetPosition(spinStranica->Position() + 1); break;
        case VK_HOME: spinStranica->SetPosition(1); break;
        case VK_END: spinStranica->SetPosition(spinStranica->Max); break;
        case VK_LEFT: QRPreview->ScrollBy(-kPomakStrelice, 0); break;
        case VK_RIGHT: QRPreview->ScrollBy(kPomakStrelice, 0); break;
        case VK_UP: QRPreview->ScrollBy(0, -kPomakStrelice); break;
        case VK_DOWN: QRPreview->ScrollBy(0, kPomakStrelice); break;
        default: return;
    }
    // Marks the key as handled, so the focused control does not act on it too; the default branch
    // returns earlier and leaves other keys alone.
    Key = 0;
}

// Runs while the user types: text that is no number leaves the page as it is, and a number out of
// range goes to the nearest end, so 12 in a report of 5 pages shows page 5.
void Tfm0002000Preview::edStranicaChange(TObject*)
{
    int broj = 0;
    if (CijeliBroj(edStranica->Text(), broj))
        QRPreview->SetPageNumber(std::clamp(broj, spinStranica->Min, spinStranica->Max));
}

// Edit and up-down may both report one change; the second call does nothing because SetPageNumber
// returns on the current page.
void Tfm0002000Preview::spinStranicaChange(TObject*)
{
    QRPreview->SetPageNumber(spinStranica->Position());
}

// Typing 0 zooms to 1 and 450 to 300; an emptied edit keeps the current zoom.
void Tfm0002000Preview::edUvecanjeChange(TObject*)
{
    int broj = 0;
    if (CijeliBroj(edUvecanje->Text(), broj))
        QRPreview->SetZoom(std::clamp(broj, spinUvecanje->Min, spinUvecanje->Max));
}

void Tfm0002000Preview::spinUvecanjeChange(TObject*)
{
    QRPreview->SetZoom(spinUvecanje->Position());
}

void Tfm0002000Preview::sbIspisClick(TObject*)
{
    const auto& stranice = QRPreview->QRPrinter();
    if (!stranice || stranice->PageCount() == 0) return;
    PrinterChoice izbor = Printer()->Choice();
    // The larger number wins and the two are not multiplied: 2 copies asked by the report and 3
    // set on the printer print 3.
    izbor.copies = std::max(stranice->Copies, izbor.copies);
    std::string greska;
    if (!report::PrintPreparedPages(*stranice, izbor, &greska)) ShowMessage(greska);
}

void Tfm0002000Preview::btPrikaziStranicuClick(TObject*)
{
    // The control works out the percentage from its own size, so the up-down can be set only
    // afterwards.
    QRPreview->ZoomToFit();
    spinUvecanje->SetPosition(QRPreview->Zoom());
}

void Tfm0002000Preview::btUvecajNaSirinuClick(TObject*)
{
    QRPreview->ZoomToWidth();
    spinUvecanje->SetPosition(QRPreview->Zoom());
}

void Tfm0002000Preview::bbIzborPisacaClick(TObject*)
{
    // The result is not needed: sbIspisClick asks the printer for its current choice at each
    // print.
    PrinterSetupDialog1->Execute();
}

void Tfm0002000Preview::bbIzlazClick(TObject*)
{
    // Goes through FormClose, which restores the window state and releases the pages.
    Close();
}

// The pages are attached before the window is shown, so those already finished are there at the
// first paint. The returned window belongs to Application and not to the caller.
Tfm0002000Preview* Pozovi0002000Preview(std::shared_ptr<report::TPreparedPages> stranice, const std::string& naslov)
{
    auto* forma = new Tfm0002000Preview(Application);
    forma->DoCreate();
    forma->SetCaption("Pregled izvještaja - " + naslov);
    forma->PrikaziStranice(std::move(stranice));
    TCustomForm* glavni = Application->MainForm();
    // In an MDI program the change of style already shows the window, hence Show only in the other
    // case.
    if (glavni && glavni->FormStyle() == fsMDIForm)
        forma->SetFormStyle(fsMDIChild);  // shows it
    else
        forma->Show();
    return forma;
}

}  // namespace kontaro
