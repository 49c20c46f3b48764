// The shared question and notice dialog.
#include "brissa/components/Pitanje.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Resources.h"

#include <algorithm>

namespace brissa {

namespace {

TPitanje* theDialog = nullptr;

// The background panel's border (2) and its two bevels (2 each): where the
// controls aligned inside it start.
constexpr int kPanel3Inset = 6;
constexpr int kButtonRowHeight = 35;

TPanel* MakePanel(TComponent* owner, TWinControl* parent, const std::string& name)
{
    TPanel* panel = MakeControl<TPanel>(owner, parent, name, 0, 0, 0, 0);
    panel->BevelOuter = bvNone;
    panel->SetCaption("");
    return panel;
}

TBitBtn* MakeButton(TComponent* owner, TWinControl* parent, const std::string& name, const std::string& caption,
                    int left, int width, int modalResult)
{
    TBitBtn* button = MakeControl<TBitBtn>(owner, parent, name, left, 0, width, 30);
    button->SetCaption(caption);
    button->ModalResult = modalResult;
    button->Font().Color = clBlack;
    return button;
}

// The glyphs right of the captions: a green check mark for yes, a red
// prohibition sign (a circle crossed by a diagonal bar) for no, 24 x 24.
constexpr const char* kDaGlyph = "BRISSA_DA_GLYPH";
constexpr const char* kNeGlyph = "BRISSA_NE_GLYPH";

void RegisterGlyphs()
{
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterBitmapSvg(kDaGlyph,
                      "<svg xmlns='http://www.w3.org/2000/svg' width='24' height='24'>"
                      "<path d='M4 12.5 L9.5 18 L20.5 5.5' fill='none' stroke='#008000' stroke-width='3.5'/></svg>",
                      24,
                      24);
    RegisterBitmapSvg(kNeGlyph,
                      "<svg xmlns='http://www.w3.org/2000/svg' width='24' height='24'>"
                      "<circle cx='12' cy='12' r='9' fill='none' stroke='#FF0000' stroke-width='3'/>"
                      "<line x1='5.6' y1='5.6' x2='18.4' y2='18.4' stroke='#FF0000' stroke-width='3'/></svg>",
                      24,
                      24);
}

}  // namespace

void TOutlineShape::Paint(TCanvas& canvas)
{
    // A frame of the pen's width just inside the control, drawn as four
    // strips so that every pixel of it is where the outline belongs.
    const int p = std::max(PenWidth, 1);
    const int w = Width();
    const int h = Height();
    canvas.Brush.Color = PenColor;
    canvas.Brush.Style = bsSolid;
    canvas.FillRect(Rect(0, 0, w, p));
    canvas.FillRect(Rect(0, h - p, w, h));
    canvas.FillRect(Rect(0, p, p, h - p));
    canvas.FillRect(Rect(w - p, p, w, h - p));
}

TPitanje::TPitanje(TComponent* AOwner) : TForm(AOwner)
{
    SetName("Pitanje");
    SetCaption("Pitanje");
    BorderStyle = bsNone;
    BorderIcons = 0;
    KeyPreview = true;
    SetBounds(0, 0, MinQuestionWidth, 101);

    Panel3 = MakeControl<TPanel>(this, this, "Panel3", 0, 0, 0, 0);
    Panel3->BevelInner = bvLowered;
    Panel3->BevelWidth = 2;
    Panel3->SetCaption("");

    Shape = MakeControl<TOutlineShape>(this, Panel3, "Shape", 0, 0, 181, 100);
    Shape2 = MakeControl<TOutlineShape>(this, Panel3, "Shape2", 4, 4, 173, 93);
    Shape2->PenWidth = 2;
    Shape2->PenColor = clLime;

    Bevel = MakeControl<TBevel>(this, Panel3, "Bevel", 9, 9, 162, 47);
    Bevel->Style = bsRaised;

    Tekst = MakeControl<TLabel>(this, Panel3, "Tekst", 14, 12, 153, 13);
    Tekst->Alignment = taCenter;
    Tekst->Font().Color = clBlack;

    Panel = MakePanel(this, Panel3, "Panel");
    Book = MakeControl<TNotebook>(this, Panel, "Book", 0, 0, 0, 0);
    TPage* daNe = Book->AddPage("Da_Ne");
    TPage* ok = Book->AddPage("OK");

    Panel1 = MakePanel(this, daNe, "Panel1");
    DaButton = MakeButton(this, Panel1, "DaButton", "&Da", 8, 67, 1);
    DaButton->Default = true;
    RegisterGlyphs();
    DaButton->GlyphFile = std::string("res:") + kDaGlyph;
    Panel2 = MakePanel(this, daNe, "Panel2");
    NeButton = MakeButton(this, Panel2, "NeButton", "&Ne", 0, 67, 2);
    NeButton->Cancel = true;
    NeButton->GlyphFile = std::string("res:") + kNeGlyph;
    OKButton = MakeButton(this, ok, "OKButton", "OK", 59, 53, 1);

    DaButton->OnEnter = [this](TObject*) {
        Shape2->PenColor = clLime;
        Shape2->Invalidate();
    };
    NeButton->OnEnter = [this](TObject*) {
        Shape2->PenColor = clRed;
        Shape2->Invalidate();
    };
    OKButton->OnEnter = [this](TObject*) {
        Shape2->PenColor = clBlue;
        Shape2->Invalidate();
    };
    OnShow = [this](TObject* sender) { FormShow(sender); };
    OnKeyPress = [this](TObject* sender, TChar& key) { FormKeyPress(sender, key); };
    LayOutFrames();
}

TPitanje::~TPitanje()
{
    if (theDialog == this) theDialog = nullptr;
}

void TPitanje::LayOutFrames()
{
    // The panels are placed here as the design aligns them: the background
    // fills the form, the button row lies along its bottom inside the
    // background's border and bevels, the notebook fills the row, and the
    // two button panels sit at its left and right ends.
    const int w = Width();
    const int h = Height();
    Panel3->SetBounds(0, 0, w, h);
    const int rowWidth = w - 2 * kPanel3Inset;
    Panel->SetBounds(kPanel3Inset, h - kPanel3Inset - kButtonRowHeight, rowWidth, kButtonRowHeight);
    Book->SetBounds(0, 0, rowWidth, kButtonRowHeight);
    for (int i = 0; i < Book->PageCount(); ++i) Book->Pages(i)->SetBounds(0, 0, rowWidth, kButtonRowHeight);
    Panel1->SetBounds(0, 0, 77, kButtonRowHeight);
    Panel2->SetBounds(rowWidth - 75, 0, 75, kButtonRowHeight);
}

void TPitanje::Prepare(const std::string& text, int page)
{
    Book->SetPageIndex(page);

    // The label fits the text exactly: automatic size on, text, off again.
    // The size is the one the label shows the text in, every line at its
    // font's real line spacing, so no line and no descender is cut off.
    Tekst->AutoSize = true;
    Tekst->SetCaption(text);
    const SIZE fitted = LabelTextExtent(*Tekst);
    Tekst->SetBounds(Tekst->Left(), Tekst->Top(), fitted.cx, fitted.cy);
    Tekst->AutoSize = false;

    const int clientHeight = Tekst->Height() + 2 * Tekst->Top() + Panel->Height() + Panel->Left();
    const int minimum = page == PageDaNe ? MinQuestionWidth : MinNoticeWidth;
    int clientWidth = Tekst->Width() + 2 * Tekst->Left();
    if (clientWidth < minimum) {
        clientWidth = minimum;
        Tekst->SetWidth(clientWidth - 2 * Tekst->Left());  // the centred text stands in the middle
    }
    SetBounds((Screen->Width() - clientWidth) / 2, (Screen->Height() - clientHeight) / 2, clientWidth, clientHeight);
    LayOutFrames();

    Bevel->SetBounds(Bevel->Left(),
                     Bevel->Top(),
                     2 * (Tekst->Left() - Bevel->Left()) + Tekst->Width(),
                     2 * (Tekst->Top() - Bevel->Top()) + Tekst->Height());
    Shape->SetBounds(Shape->Left(), Shape->Top(), Width(), Height());
    Shape2->SetBounds(Shape2->Left(), Shape2->Top(), Width() - 2 * Shape2->Left(), Height() - 2 * Shape2->Top());
    if (page == PageOK) OKButton->SetLeft((Width() - 2 * Panel->Left() - OKButton->Width()) / 2);
}

void TPitanje::FormShow(TObject*)
{
    if (Book->PageIndex() == PageDaNe)
        DaButton->SetFocus();
    else
        OKButton->SetFocus();
}

void TPitanje::FormKeyPress(TObject*, TChar& Key)
{
    if (Key != 27) return;
    Key = 0;
    if (Book->PageIndex() == PageDaNe)
        NeButton->Click();
    else
        OKButton->Click();
}

TPitanje* PitanjeDialog()
{
    if (!theDialog) {
        try {
            theDialog = CreateForm<TPitanje>(Application);
        } catch (const std::exception&) {
            theDialog = nullptr;
        }
    }
    return theDialog;
}

bool PitajDaNe(const std::string& text)
{
    TPitanje* dialog = PitanjeDialog();
    if (!dialog) return false;
    dialog->Prepare(text, TPitanje::PageDaNe);
    return dialog->ShowModal() == 1;
}

void Poruka(const std::string& text)
{
    TPitanje* dialog = PitanjeDialog();
    if (!dialog) return;
    dialog->Prepare(text, TPitanje::PageOK);
    dialog->ShowModal();
}

}  // namespace brissa
