// The printer-ready request of the receipt-print link: "Pripremite štampač" with the printer's name
// and the job, answered "&Spreman" (OK) or "&Zaboravi" (cancel).
#include "brissa/components/PrinterReady.h"

namespace brissa {

namespace {

// AutoSize stays off so the label keeps the given width and taCenter has room to centre the text
// in.
TLabel* MakeLabel(TComponent* owner, TWinControl* parent, const std::string& name, int left, int top, int width)
{
    auto* label = MakeControl<TLabel>(owner, parent, name, left, top, width, 16);
    label->AutoSize = false;
    label->Alignment = taCenter;
    label->SetCaption("");
    return label;
}

}  // namespace

TCheckPrnForm::TCheckPrnForm(TComponent* AOwner) : TForm(AOwner)
{
    SetName("CheckPrnForm");
    SetCaption("Zamolba ...");
    BorderStyle = bsDialog;
    BorderIcons = 0;
    Position = poScreenCenter;
    // The layout is symmetric: 8 + 210 + 8 fills the 226 width, and the buttons span 24 to 104 and
    // 122 to 202, leaving 24 on either side.
    SetBounds(0, 0, 226, 130);

    Label1 = MakeLabel(this, this, "Label1", 8, 6, 210);
    Label1->SetCaption("Pripremite štampač");
    Printer = MakeControl<TPanel>(this, this, "Printer", 8, 24, 210, 22);
    Printer->Color = clRed;
    Printer->Font().Color = clWhite;
    Printer->SetCaption("");
    Panel1 = MakeControl<TPanel>(this, this, "Panel1", 8, 50, 210, 38);
    Panel1->BevelOuter = bvLowered;
    Panel1->SetCaption("");
    // Panel1 is the parent, so positions count from the panel's corner: 4 + 202 + 4 gives its 210
    // width.
    Label2 = MakeLabel(this, Panel1, "Label2", 4, 3, 202);
    Label2->SetCaption("za štampanje");
    Job = MakeLabel(this, Panel1, "Job", 4, 19, 202);
    Job->Font().Style = fsBold;

    SpremanBtn = MakeControl<TBitBtn>(this, this, "SpremanBtn", 24, 95, 80, 28);
    SpremanBtn->SetCaption("&Spreman");
    SpremanBtn->Default = true;
    SpremanBtn->ModalResult = mrOk;
    SpremanBtn->OnClick = [this](TObject*) { SetModalResult(mrOk); };
    ZaboraviBtn = MakeControl<TBitBtn>(this, this, "ZaboraviBtn", 122, 95, 80, 28);
    ZaboraviBtn->SetCaption("&Zaboravi");
    ZaboraviBtn->Cancel = true;
    // SpojiLink gives up only on mrCancel; any other result stores the job as confirmed and goes
    // on to connect.
    ZaboraviBtn->ModalResult = mrCancel;
    ZaboraviBtn->OnClick = [this](TObject*) { SetModalResult(mrCancel); };

    // Focus waits for OnShow because a control cannot take it while its window is still hidden.
    OnShow = [this](TObject*) { SpremanBtn->SetFocus(); };
}

// Built from the live captions, so Printer and Job must be filled before ShowModal. Printer "POS"
// and Job "R1" give "Pripremite štampač POS za štampanje R1".
std::string TCheckPrnForm::ModalText() const
{
    return Label1->Caption() + " " + Printer->Caption() + " " + Label2->Caption() + " " + Job->Caption();
}

}  // namespace brissa
