// Field help: the entry points through which the data-aware controls and the form bases show a
// field's title and description beside it.
#include "brissa/components/FieldHelp.h"

namespace brissa {

THintBox* HintBox = nullptr;

namespace {
bool hiddenForAWhile = false;
}

THintBox::THintBox(TComponent* AOwner) : TForm(AOwner)
{
    SetName("HintBox");
    BorderStyle = bsNone;
    BorderIcons = 0;
    SetFormStyle(fsStayOnTop);
    SetBounds(0, 0, 200, 80);

    lNaziv = MakeControl<TPanel>(this, this, "lNaziv", 0, 0, 200, 20);
    lNaziv->SetCaption("");
    pOpis = MakeControl<TPanel>(this, this, "pOpis", 0, 20, 200, 60);
    pOpis->SetCaption("");
    lOpis = MakeControl<TLabel>(this, pOpis, "lOpis", 4, 4, 192, 52);
    lOpis->WordWrap = true;

    ShowTime = new TTimer(this);
    ShowTime->SetName("ShowTime");
    ShowTime->SetEnabled(false);
    ShowTime->SetInterval(1);
    DontMove = new TTimer(this);
    DontMove->SetName("DontMove");
    DontMove->SetEnabled(false);
    DontMove->SetInterval(100);

    OnDestroy = [this](TObject*) {
        if (HintBox == this) HintBox = nullptr;
    };
}

bool PrikaziPomoc(TControl*, const std::string&, const std::string&, const std::string&)
{
    // No help source: there is never a title or a description to show.
    return false;
}

void SakrijPomoc()
{
    if (HintBox) HintBox->Hide();
}

void SakrijPomocPrivremeno()
{
    if (HintBox && HintBox->Visible()) {
        HintBox->Hide();
        hiddenForAWhile = true;
    }
}

void VratiPomoc()
{
    if (HintBox && hiddenForAWhile) {
        hiddenForAWhile = false;
        HintBox->SetVisible(true);
    }
}

}  // namespace brissa
