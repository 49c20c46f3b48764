// The database-check window: a small borderless strip in the top left corner of the screen that
// names the table being opened.
#include "brissa/components/DatabaseCheck.h"

#include "platform/vcl/Application.h"

namespace brissa {

TBazeForm* ProzorProvjere = nullptr;
bool NemaProzora = true;
int DubinaProvjere = 0;
int PrigusenjeProvjere = 0;
int ProvjeraRadi = 0;

namespace {
bool windowDestroyed = false;  // the window is made once; it does not come back after the end
}

TBazeForm::TBazeForm(TComponent* AOwner) : TForm(AOwner)
{
    SetName("BazeForm");
    BorderStyle = bsNone;
    BorderIcons = 0;
    SetBounds(0, 0, 174, 18);

    Unutra = MakeControl<TPanel>(this, this, "Unutra", 0, 0, 174, 18);  // fills the window
    Unutra->BevelOuter = bvRaised;
    Unutra->SetCaption("");

    auto makeLabel = [this](const std::string& name, int left) {
        auto* label = MakeControl<TLabel>(this, Unutra, name, left, 2, 85, 14);
        label->AutoSize = false;
        label->Alignment = taCenter;
        label->SetCaption("");
        return label;
    };
    Posao = makeLabel("Posao", 2);
    Posao->Color = clNavy;
    Posao->Font().Color = clWhite;
    ImeBaze = makeLabel("ImeBaze", 87);
    ImeBaze->Font().Color = clBlack;

    OnCreate = [this](TObject*) {
        NemaProzora = false;
        SetBounds(0, 0, Width(), Height());
    };
    OnDestroy = [this](TObject*) {
        NemaProzora = true;
        ++ProvjeraRadi;
        windowDestroyed = true;
        if (ProzorProvjere == this) ProzorProvjere = nullptr;
    };
}

void PocniProvjeru()
{
    ++DubinaProvjere;
}

void ZavrsiProvjeru()
{
    --DubinaProvjere;
    SakrijProvjeru();
}

void PrikaziProvjeru(const std::string& name)
{
    if (PrigusenjeProvjere != 0) return;
    if (!ProzorProvjere && !windowDestroyed) ProzorProvjere = CreateForm<TBazeForm>(Application);
    if (NemaProzora || !ProzorProvjere) return;
    ProzorProvjere->Posao->SetCaption("Provjera baza");
    ProzorProvjere->ImeBaze->SetCaption(name);
    // Raised while the window is being shown, also when showing it fails.
    struct Running {
        Running() { ++ProvjeraRadi; }
        ~Running() { --ProvjeraRadi; }
    } running;
    // Shown without taking the focus from the form whose tables open.
    if (!ProzorProvjere->Visible()) ProzorProvjere->SetVisible(true);
    ProzorProvjere->Invalidate();
}

void SakrijProvjeru()
{
    if (!NemaProzora && ProzorProvjere && DubinaProvjere == 0 && ProzorProvjere->Visible())
        ProzorProvjere->SetVisible(false);
}

}  // namespace brissa
