// The frame of the payroll's long runs: status panel, progress, stop question, notes.
#include "kontaro/payroll/OkvirObracuna.h"

#include "kontaro/common/_0003000Poruka.h"
#include "platform/base/Errors.h"
#include "platform/vcl/Application.h"

#include <limits>

namespace kontaro {

namespace {
constexpr int kOkvir = 36;  // the title bar and the borders around the panels
constexpr int kStatus = 96;

// The user's stop, thrown from the stop check through the run's clean-up.
struct PrekidRada {};
}  // namespace

TfmOkvirObracuna::TfmOkvirObracuna(TComponent* AOwner, int sirina, int kriteriji, int tipke) : TForm(AOwner)
{
    BorderStyle = bsDialog;
    Position = poScreenCenter;
    KeyPreview = true;
    SetBounds(0, 0, sirina, kriteriji + tipke + kStatus + kOkvir);

    ScrollBox1 = MakeControl<TPanel>(this, this, "ScrollBox1", 0, 0, sirina, kriteriji);
    ScrollBox1->Align = alTop;
    ScrollBox1->SetCaption("");
    ScrollBox1->BevelOuter = bvNone;

    paTipke = MakeControl<TPanel>(this, this, "paTipke", 0, kriteriji, sirina, tipke);
    paTipke->Align = alTop;
    paTipke->SetCaption("");

    paStatus = MakeControl<TPanel>(this, this, "paStatus", 0, kriteriji + tipke, sirina, kStatus);
    paStatus->Align = alTop;
    paStatus->SetCaption("");
    lbPoruka = MakeControl<TLabel>(this, paStatus, "lbPoruka", 12, 8, sirina - 30, 16);
    lbPoruka->AutoSize = false;
    lbPoruka->Font().Style |= fsBold;
    lbPoruka2 = MakeControl<TLabel>(this, paStatus, "lbPoruka2", 12, 30, sirina - 30, 16);
    lbPoruka2->AutoSize = false;
    progres = MakeControl<TProgressBar>(this, paStatus, "progres", 12, 60, sirina - 140, 20);
    progres->Step = 1;
    bbPrekidKorisnika = MakeControl<TBitBtn>(this, paStatus, "bbPrekidKorisnika", sirina - 120, 56, 100, 27);
    bbPrekidKorisnika->SetCaption("Pre&kid");
    bbPrekidKorisnika->OnClick = [this](TObject*) { PrekidKorisnika = true; };
    paStatus->SetVisible(false);
    SetHeight(kriteriji + tipke + kOkvir);

    // The run's tables and notes are the window's: it stays until the run is over.
    OnCloseQuery = [this](TObject*, bool& moze) { moze = !uToku_; };
    OnClose = [](TObject*, TCloseAction& akcija) { akcija = caFree; };
}

void TfmOkvirObracuna::Izgled(bool rad)
{
    paTipke->SetVisible(!rad);
    paStatus->SetVisible(rad);
    SetHeight(ScrollBox1->Height() + (rad ? paStatus : paTipke)->Height() + kOkvir);
    ScrollBox1->SetEnabled(!rad);
    Application->ProcessMessages();
}

void TfmOkvirObracuna::DodajZabiljesku(const std::string& tekst)
{
    naCekanju_ += tekst;
    naCekanju_ += "\r\n";
    if (!uToku_ || std::chrono::steady_clock::now() - prikazano_ >= std::chrono::milliseconds(200)) PrikaziZabiljeske();
}

void TfmOkvirObracuna::PrikaziZabiljeske()
{
    prikazano_ = std::chrono::steady_clock::now();
    if (naCekanju_.empty()) return;
    std::string tekst;
    tekst.swap(naCekanju_);
    try {
        if (!edZabiljeske) return;
        edZabiljeske->Lines().SetText(edZabiljeske->Lines().Text() + tekst);
        // The caret after the last line: the memo shows the run's newest line.
        edZabiljeske->SetSelStart(std::numeric_limits<int>::max());
    } catch (const std::exception&) {
        // the notes are a help, never a reason to stop
    }
}

void TfmOkvirObracuna::ProvjeriPrekid(const std::string& pitanje)
{
    Application->ProcessMessages();
    if (!PrekidKorisnika) return;
    PrikaziZabiljeske();
    if (PorukaDlg({"Upozorenje", "upozorenje"}, {"Nastavak", "Prekid"}, pitanje) == 2) throw PrekidRada();
    PrekidKorisnika = false;
}

TfmOkvirObracuna::Ishod TfmOkvirObracuna::Izvedi(const std::function<bool()>& rad)
{
    Ishod ishod;
    PrekidKorisnika = false;
    uToku_ = true;
    Izgled(true);
    try {
        if (rad()) ishod.kraj = Kraj::Zavrseno;
    } catch (const PrekidRada&) {
        ishod.kraj = Kraj::Prekinuto;
    } catch (const EAbort&) {
        // a message was shown already
    } catch (...) {
        ishod.greska = std::current_exception();
    }
    uToku_ = false;
    PrikaziZabiljeske();
    Izgled(false);
    return ishod;
}

}  // namespace kontaro
