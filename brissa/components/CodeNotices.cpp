// The notices with which the code edits confirm renaming, creating and deleting a code, or report a
// missing one.
#include "brissa/components/CodeNotices.h"


#include "platform/vcl/Application.h"
#include "platform/win/Windows.h"

namespace brissa {

namespace {

// Builds the four notices about a code on a common base window and runs each through its own free
// function. That function fetches its dialog from Dialog, writes the code or codes into the labels
// and calls ShowModal. The base constructor lays out title and frame; a derived constructor then
// adds its labels in reading order, because ModalText joins them in that order, and its buttons.
// AddButtons has to run before a dialog is shown, since the OnShow handler puts the focus on
// OKBtn.
constexpr int kWidth = 260;
constexpr int kFrameLeft = 8;
constexpr int kFrameTop = 33;
constexpr int kButtonWidth = 110;
constexpr int kButtonHeight = 27;

// One dialog of each kind, made on first use.
template <class T>
T* Dialog(const std::string& caption)
{
    // A static inside a template exists once per T, so every dialog type has its own pointer.
    static T* dialog = nullptr;
    if (!dialog) {
        dialog = CreateForm<T>(Application);
        // When the form is destroyed the pointer is cleared, so the next call makes a new dialog
        // instead of using a dead one.
        dialog->OnDestroy = [](TObject*) { dialog = nullptr; };
    }
    // Set on every call, because a kept dialog still carries the caption of its previous use.
    dialog->SetCaption(caption);
    return dialog;
}

}  // namespace

TCodeNoticeDlg::TCodeNoticeDlg(TComponent* AOwner, const std::string& name, const std::string& title, unsigned beep,
                               int clientHeight)
    : TFormX(AOwner),
      OKBtn(nullptr),
      CancelBtn(nullptr),
      beep_(beep)
{
    SetName(name);
    BorderStyle = bsToolWindow;
    BorderIcons = 0;
    Position = poScreenCenter;
    SetBounds(0, 0, kWidth, clientHeight);

    Naslov = MakeControl<TPanel>(this, this, "Naslov", 0, 0, kWidth, 25);
    Naslov->Color = clRed;
    Naslov->Font().Color = clWhite;
    Naslov->Font().Style = fsBold;
    Naslov->SetCaption(title);

    Okvir = MakeControl<TBevel>(this, this, "Okvir", kFrameLeft, kFrameTop, kWidth - 2 * kFrameLeft, 36);
    Okvir->Style = bsRaised;

    OnShow = [this](TObject*) {
        MessageBeep(beep_);
        OKBtn->SetFocus();
    };
}

TLabel* TCodeNoticeDlg::AddLabel(const std::string& name, int top, bool bold)
{
    // The label spans the inside of the frame with 8 pixels left free on each side: left 16, width
    // 260 - 2 * 16 = 228.
    auto* label = MakeControl<TLabel>(this, this, name, kFrameLeft + 8, top, kWidth - 2 * (kFrameLeft + 8), 16);
    // With automatic sizing off, the label keeps its full width, which taCenter needs to centre
    // the text in the window.
    label->AutoSize = false;
    label->Alignment = taCenter;
    label->SetCaption("");
    if (bold) label->Font().Style = fsBold;
    texts_.push_back(label);
    return label;
}

std::string TCodeNoticeDlg::ModalText() const
{
    std::string text;
    // The line break goes in only once there is text before it, so the result neither starts nor
    // ends with one because of the joining.
    for (const TLabel* label : texts_) text += (text.empty() ? "" : "\n") + label->Caption();
    return text;
}

void TCodeNoticeDlg::AddButtons(int top, const std::string& okCaption, const std::string& cancelCaption)
{
    const bool single = cancelCaption.empty();
    // A single button is centred at (260 - 110) / 2 = 75. In a pair, OKBtn starts at 16 and ends
    // at 126, and CancelBtn starts at 260 - 8 - 8 - 110 = 134, which leaves a gap of 8.
    OKBtn = MakeControl<TBitBtn>(
        this, this, "OKBtn", single ? (kWidth - kButtonWidth) / 2 : kFrameLeft + 8, top, kButtonWidth, kButtonHeight);
    OKBtn->SetCaption(okCaption);
    OKBtn->ModalResult = mrOk;
    OKBtn->Default = true;
    OKBtn->Cancel = single;
    if (single) return;
    CancelBtn = MakeControl<TBitBtn>(
        this, this, "CancelBtn", kWidth - kFrameLeft - 8 - kButtonWidth, top, kButtonWidth, kButtonHeight);
    CancelBtn->SetCaption(cancelCaption);
    CancelBtn->ModalResult = mrCancel;
    CancelBtn->Cancel = true;
}

TStaro_Dlg::TStaro_Dlg(TComponent* AOwner) : TCodeNoticeDlg(AOwner, "Staro_Dlg", "Promjena šifre ?", MB_ICONHAND, 145)
{
    // Three lines of text need a taller frame than the base gives: from 33 it now reaches 101, and
    // the last label ends at 33 + 46 + 16 = 95.
    Okvir->SetHeight(68);
    StaraSifra = AddLabel("StaraSifra", kFrameTop + 6, true);
    NovaSifraText = AddLabel("NovaSifraText", kFrameTop + 26, false);
    NovaSifraText->SetCaption("Nova šifra bi bila:");
    NovaSifra = AddLabel("NovaSifra", kFrameTop + 46, true);
    AddButtons(110, "&Da, promijeni !", "&Ne !");
}

TNovo_Dlg::TNovo_Dlg(TComponent* AOwner)
    : TCodeNoticeDlg(AOwner, "Novo_Dlg", "Kreiranje nove šifre ?", MB_ICONQUESTION, 113)
{
    Sifra = AddLabel("Sifra", kFrameTop + 10, true);
    AddButtons(78, "&Da, kreiraj !", "&Ne !");
}

TBrisi_Dlg::TBrisi_Dlg(TComponent* AOwner)
    : TCodeNoticeDlg(AOwner, "Brisi_Dlg", "Brisanje postojeće šifre ?", MB_ICONEXCLAMATION, 113)
{
    Sifra = AddLabel("Sifra", kFrameTop + 10, true);
    AddButtons(78, "&Da, obriši !", "&Ne brisati !");
}

TNema_Dlg::TNema_Dlg(TComponent* AOwner)
    : TCodeNoticeDlg(AOwner, "Nema_Dlg", "Šifra ne postoji !", MB_ICONQUESTION, 150)
{
    Sifra = AddLabel("Sifra", kFrameTop + 10, true);
    Objasnjenje = AddLabel("Objasnjenje", 76, false);
    Objasnjenje->WordWrap = true;
    // The label gets twice the height of AddLabel's 16 to hold wrapped text; it ends at 76 + 32 =
    // 108, above the button at 115.
    Objasnjenje->SetHeight(32);
    Objasnjenje->SetCaption("Želite li kreirati novu šifru, to ćete morati obaviti iz šifarnika.");
    AddButtons(115, "&U redu", "");
}

bool PitajPromjenuSifre(const std::string& caption, const std::string& oldCode, const std::string& newCode)
{
    auto* dialog = Dialog<TStaro_Dlg>(caption);
    dialog->StaraSifra->SetCaption(oldCode);
    dialog->NovaSifra->SetCaption(newCode);
    return dialog->ShowModal() == mrOk;
}

bool PitajNovuSifru(const std::string& caption, const std::string& code)
{
    auto* dialog = Dialog<TNovo_Dlg>(caption);
    dialog->Sifra->SetCaption(code);
    return dialog->ShowModal() == mrOk;
}

bool PitajBrisanjeSifre(const std::string& caption, const std::string& code)
{
    auto* dialog = Dialog<TBrisi_Dlg>(caption);
    dialog->Sifra->SetCaption(code);
    return dialog->ShowModal() == mrOk;
}

bool JaviNemaSifre(const std::string& caption, const std::string& code)
{
    auto* dialog = Dialog<TNema_Dlg>(caption);
    dialog->Sifra->SetCaption(code);
    dialog->ShowModal();
    return true;
}

}  // namespace brissa
