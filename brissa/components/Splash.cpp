// The progress window: "Otvaranje baza", "Zapisivanje baza" and "Kreiranje forme ..." while the
// user waits, with a gauge for a counted job (a form's tables being opened).
#include "brissa/components/Splash.h"

#include "brissa/components/MyTable.h"
#include "brissa/components/SchemaHooks.h"
#include "platform/vcl/Application.h"
#include "platform/win/WinWindows.h"

namespace brissa {

// Runs one shared progress window that two independent activities may use at once: an announced
// title (PrikaziSplash to ZavrsiNajavu) and a counted job (DodajNapredak, then one KorakNapretka
// for each step). The announced and counting flags record them, and ending one leaves the window
// up while the other goes on. KreirajSplash makes the window on demand; closing just hides it, so
// the same form is used again. OtvoriSplash shows a title without setting either flag.
TSplash* Splash = nullptr;

namespace {
bool announced = false;  // a title is being announced
bool counting = false;   // a counted job runs
// The gauge shows total - remaining. Adding 4 steps to a job of 5 with 3 left gives 9 and 7, so
// the progress stays at 2.
int total = 0, remaining = 0;
}  // namespace

TSplash::TSplash(TComponent* AOwner) : TForm(AOwner)
{
    SetName("Splash");
    BorderStyle = bsDialog;
    BorderIcons = 0;
    Position = poScreenCenter;
    SetBounds(0, 0, 300, 110);
    MyImage = MakeControl<TImage>(this, this, "MyImage", 8, 8, 32, 32);
    Label1 = MakeControl<TLabel>(this, this, "Label1", 50, 10, 240, 16);
    Label1->SetCaption("Pričekajte trenutak ...");
    Posao = MakeControl<TLabel>(this, this, "Posao", 50, 32, 240, 16);
    Posao->SetCaption("");
    Panel = MakeControl<TPanel>(this, this, "Panel", 8, 56, 284, 26);
    Panel->SetCaption("");
    Panel->BevelOuter = bvLowered;
    Broj = MakeControl<TGauge>(this, Panel, "Broj", 2, 2, 280, 22);
    PrekidBtn = MakeControl<TBitBtn>(this, this, "PrekidBtn", 110, 84, 80, 22);
    PrekidBtn->SetCaption("Prekid");
    PrekidBtn->SetVisible(false);
    // The status hooks may still point at this form's Posao label, so they are detached before it
    // goes, and the global pointer is cleared so that KreirajSplash makes a new window.
    OnDestroy = [this](TObject*) {
        if (Splash == this) Splash = nullptr;
        UsmjeriStatus(nullptr);
    };
}

void KreirajSplash()
{
    if (!Splash) {
        Splash = CreateForm<TSplash>(Application);
        // Shown without being activated, so centred here rather than by Show.
        if (Screen)
            Splash->SetBounds((Screen->Width() - Splash->Width()) / 2,
                              (Screen->Height() - Splash->Height()) / 2,
                              Splash->Width(),
                              Splash->Height());
    }
    Splash->PrekidBtn->SetVisible(false);
}

static void ShowGauge()
{
    Splash->Broj->MaxValue = total;
    Splash->Broj->SetProgress(total - remaining);
    Splash->Panel->SetVisible(true);
}

static void CloseWindow()
{
    if (Splash && Splash->Visible()) Splash->Hide();
}

void PrikaziSplash(const std::string& title)
{
    if (announced && Splash) {
        Splash->SetCaption(title);
        Splash->Posao->SetCaption("");
        Splash->Panel->SetVisible(false);
        Splash->PrekidBtn->SetVisible(false);
        Splash->Invalidate();
        return;
    }
    KreirajSplash();
    Splash->SetCaption(title);
    Splash->Posao->SetCaption("");
    // While a counted job runs, the gauge and the window's visibility belong to it and are left
    // alone.
    if (!counting) {
        Splash->Panel->SetVisible(false);
        if (!Splash->Visible()) Splash->SetVisible(true);
    }
    Splash->Invalidate();
    announced = true;
}

void NajaviKreiranjeForme()
{
    PrikaziSplash("Kreiranje forme ...");
}

void ZavrsiNajavu()
{
    if (!announced) return;
    // A title announced during a counted job may have hidden the gauge, so it is put back while
    // steps remain.
    if (remaining > 0 && Splash) {
        ShowGauge();
        Splash->Invalidate();
    }
    announced = false;
    if (!counting) CloseWindow();
}

void SakrijSplash()
{
    if (!announced && !counting) CloseWindow();
}

void DodajNapredak(int steps, const std::string& title)
{
    // Returning early keeps a job with nothing to do from showing a window that no step would
    // close.
    if (steps == 0) return;
    total += steps;
    remaining += steps;
    KreirajSplash();
    Splash->SetCaption(title);
    Splash->Posao->SetCaption("");
    if (!Splash->Visible()) Splash->SetVisible(true);
    ShowGauge();
    Splash->Invalidate();
    counting = true;
}

void NajaviOtvaranje(int steps)
{
    DodajNapredak(steps, "Otvaranje baza");
    // With 0 steps there may be no window yet, hence the test.
    if (Splash) UsmjeriStatus(Splash->Posao);
}

void KorakNapretka()
{
    if (counting) {
        --remaining;
        if (Splash) {
            Splash->Broj->SetProgress(total - remaining);
            Splash->Invalidate();
        }
        // The last step clears both counters so that the next job starts from 0; the window then
        // closes unless a title is still announced.
        if (remaining <= 0) {
            remaining = total = 0;
            counting = false;
        }
    }
    if (!counting && !announced) {
        CloseWindow();
        if (Splash) Splash->Panel->SetVisible(false);
    }
}

void OtvoriSplash(const std::string& title)
{
    KreirajSplash();
    Splash->SetCaption(title);
    Splash->Panel->SetVisible(false);
    if (!Splash->Visible()) Splash->SetVisible(true);
    Splash->Invalidate();
}

void NajaviZapisivanje()
{
    OtvoriSplash("Zapisivanje baza");
    UsmjeriStatus(Splash->Posao);
}

void ZatvoriSplash()
{
    if (Splash) {
        Splash->Posao->SetCaption("");
        Splash->Panel->SetVisible(false);
    }
    total = remaining = 0;
    CloseWindow();
    counting = false;
}

void PrekiniNapredak()
{
    if (!counting) return;
    MessageBeep(0x10);
    // With the job cleared, a KorakNapretka that still arrives finds nothing to count and cannot
    // take remaining below 0.
    total = remaining = 0;
    counting = false;
    announced = false;
    CloseWindow();
}

bool NajavaTraje()
{
    return announced;
}
bool NapredakTraje()
{
    return counting;
}
int PreostaloKoraka()
{
    return remaining;
}

}  // namespace brissa
