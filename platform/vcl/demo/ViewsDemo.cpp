// Forms with the common controls, shown on the display to look at: a customer
// form (menus, edits, a group box, a combo, a grid, buttons, a status bar) or,
// with "mdi", the bookkeeping frame with two MDI children. Not a
// test: run it under a display (Xvfb in the layer's checks) and take a picture.

#include <QApplication>

#include <string>

#include "platform/vcl/Application.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

namespace {

// Builds one of two sample forms wholly in code and runs the application on it; the first command
// line argument picks which. The constructors lay out the controls and menus through two small
// helpers, then hang lambdas on the buttons and menu items. Those lambdas capture the form and
// reach its parts when they run, not when they are made. The MDI children come later than the
// rest, when the frame is shown.
template <class T>
T* Put(TForm* form, TWinControl* parent, int left, int top, int width, int height, const char* caption = nullptr)
{
    // The form owns the control whatever its parent is, so callers don't delete it. The parent
    // decides where it appears, and left and top count from the parent's corner.
    auto* control = new T(form);
    control->SetParent(parent);
    control->SetBounds(left, top, width, height);
    if (caption) control->SetCaption(caption);
    return control;
}

// The menu owns the item, while parent says under which entry it appears, after those added before
// it. The item is returned so that the caller can hang a handler or further items on it; a
// shortCut of 0 means none.
TMenuItem* Item(TMenu* menu, TMenuItem* parent, const char* caption, TShortCut shortCut = 0)
{
    auto* item = new TMenuItem(menu);
    item->Caption = caption;
    item->ShortCut = shortCut;
    parent->Add(item);
    return item;
}

class TKupacForm : public TForm {
public:
    explicit TKupacForm(TComponent* owner) : TForm(owner)
    {
        SetName("KupacForm");
        SetCaption("Kupci - unos");
        SetBounds(60, 40, 560, 420);
        KeyPreview = true;
        ShowHint = true;

        auto* menu = new TMainMenu(this);
        Menu = menu;
        TMenuItem* datoteka = Item(menu, menu->Items(), "&Datoteka");
        // The answer is dropped, since the box is here only to be seen.
        Item(menu, datoteka, "&Novi", ShortCut('N', ssCtrl))->OnClick = [](TObject*) {
            MessageDlg("Spremiti promjene kupca?", mtConfirmation, mbYesNoCancel, 0);
        };
        TMenuItem* spremi = Item(menu, datoteka, "&Spremi", ShortCut('S', ssCtrl));
        // Panels count from 0, so this replaces "Uređivanje", the text of the middle one.
        spremi->OnClick = [this](TObject*) { status->Panel(1).Text = "Spremljeno"; };
        // A caption of a single dash makes a separator line.
        Item(menu, datoteka, "-");
        Item(menu, datoteka, "&Izlaz")->OnClick = [this](TObject*) { Close(); };
        // The inner call makes the top-level entry and passes it on as the parent of the item
        // below it. The empty shift state means F1 alone.
        Item(menu, Item(menu, menu->Items(), "&Pomoć"), "&O programu...", ShortCut(VK_F1, TShiftState()))->OnClick =
            [this](TObject*) {
                // The dialog can live on the stack because ShowModal returns only once it is
                // closed. Its controls go with it at the end of the handler.
                TForm about(this);
                about.SetCaption("O programu");
                about.BorderStyle = bsDialog;
                about.SetBounds(Left() + 150, Top() + 120, 260, 110);  // over the form, as dialogs are
                Put<TLabel>(&about, &about, 16, 16, 220, 16, "Kontaro - knjigovodstvo");
                auto* ok = Put<TButton>(&about, &about, 92, 60, 75, 25, "U redu");
                // A button with a modal result closes a modal form with that result, so it needs
                // no OnClick. Closing the dialog in another way gives the "Odustao" text.
                ok->ModalResult = mrOk;
                ok->Default = true;
                status->Panel(2).Text = about.ShowModal() == mrOk ? "OK" : "Odustao";
            };

        auto* nazivLabel = Put<TLabel>(this, this, 12, 16, 80, 16, "&Naziv:");
        auto* naziv = Put<TEdit>(this, this, 100, 12, 250, 21);
        // A label can't take the focus, so its Alt+N goes to the edit named here.
        nazivLabel->FocusControl = naziv;
        naziv->SetText("Dućan Žaba d.o.o.");
        // The part before the bar is the short hint shown at the control, the part after it the
        // long one for Application's hint.
        naziv->SetHint("Naziv kupca|Naziv kupca kako ga pišu računi");
        auto* mjestoLabel = Put<TLabel>(this, this, 12, 44, 80, 16, "&Mjesto:");
        auto* mjesto = Put<TComboBox>(this, this, 100, 40, 180, 21);
        mjestoLabel->FocusControl = mjesto;
        for (const char* grad : {"Osijek", "Čakovec", "Split", "Zagreb"}) mjesto->Items().Add(grad);
        // The items stay in the order they were added, so 1 is Čakovec.
        mjesto->SetItemIndex(1);
        Put<TLabel>(this, this, 12, 72, 80, 16, "&OIB:");
        Put<TEdit>(this, this, 100, 68, 120, 21)->SetText("12345678901");

        auto* placanje = Put<TGroupBox>(this, this, 370, 8, 170, 104, "Plaćanje");
        // The group box is the parent, which makes these two buttons one exclusive set.
        Put<TRadioButton>(this, placanje, 12, 20, 140, 18, "Gotovina")->SetChecked(true);
        Put<TRadioButton>(this, placanje, 12, 42, 140, 18, "Virman");
        Put<TCheckBox>(this, placanje, 12, 70, 140, 18, "Popust 5 %")->SetChecked(true);

        auto* grid = Put<TStringGrid>(this, this, 12, 124, 528, 180);
        grid->SetColCount(4);
        // One title row and four articles fill rows 0 to 4; the other three stay empty.
        grid->SetRowCount(8);
        grid->SetColWidth(0, 40);
        grid->SetColWidth(1, 240);
        const char* rows[][4] = {{"", "Artikl", "Količina", "Cijena"},
                                 {"1", "Kruh polubijeli", "2", "7,50"},
                                 {"2", "Mlijeko 2,8 %", "6", "8,99"},
                                 {"3", "Šećer kristal", "1", "12,40"},
                                 {"4", "Čokolada", "3", "11,00"}};
        // SetCell takes the column first, the table the row first: r = 1, c = 3 puts "7,50" in the
        // last column of the second row.
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 4; ++c) grid->SetCell(c, r, rows[r][c]);
        grid->Options |= goEditing;

        auto* ok = Put<TButton>(this, this, 380, 316, 75, 25, "&U redu");
        // Enter presses the default button and Escape the one marked Cancel.
        ok->Default = true;
        ok->OnClick = [this](TObject*) { Close(); };
        auto* odustani = Put<TButton>(this, this, 465, 316, 75, 25, "&Odustani");
        odustani->Cancel = true;
        odustani->OnClick = [this](TObject*) { Close(); };
        Put<TBitBtn>(this, this, 12, 316, 90, 25)->SetKind(bkHelp);

        status = Put<TStatusBar>(this, this, 0, 0, 0, 20);
        // The alignment sets position and width, so only the height of 20 given above counts.
        status->Align = alBottom;
        // The menu handlers write to panels 1 and 2, so there must be at least three here.
        status->Panels() = {
            {"Kupac 1 od 1", 140, taLeftJustify}, {"Uređivanje", 120, taLeftJustify}, {"", 50, taLeftJustify}};
        naziv->SetFocus();
    }
    // Null until the end of the constructor. The handlers above read it through the form, so they
    // may be set up earlier but must not run before then.
    TStatusBar* status = nullptr;
};

// The bookkeeping frame: a tool bar, the MDI area with two documents, the window menu.
class TGlavnaForm : public TForm {
public:
    explicit TGlavnaForm(TComponent* owner) : TForm(owner)
    {
        SetName("GlavnaForm");
        SetCaption("Kontaro");
        SetBounds(20, 20, 760, 520);
        SetFormStyle(fsMDIForm);
        auto* menu = new TMainMenu(this);
        Menu = menu;
        TMenuItem* datoteka = Item(menu, menu->Items(), "&Datoteka");
        Item(menu, datoteka, "&Kraj", ShortCut('X', ssAlt))->OnClick = [this](TObject*) { Close(); };
        TMenuItem* prozor = Item(menu, menu->Items(), "&Prozor");
        Item(menu, prozor, "&Kaskadno")->OnClick = [this](TObject*) { Cascade(); };
        Item(menu, prozor, "&Popločano")->OnClick = [this](TObject*) { Tile(); };
        // The open MDI children are listed under this entry.
        WindowMenu = prozor;
        auto* alati = Put<TPanel>(this, this, 0, 0, 0, 32);
        alati->Align = alTop;
        for (int i = 0; i < 3; ++i) {
            // Steps of 28 for buttons 24 wide leave gaps of 4: they start at 4, 32 and 60.
            auto* b = Put<TSpeedButton>(this, alati, 4 + i * 28, 4, 24, 24, i == 0 ? "N" : i == 1 ? "S" : "?");
            b->Flat = true;
        }
        auto* status = Put<TStatusBar>(this, this, 0, 0, 0, 20);
        status->Align = alBottom;
        status->SimplePanel = true;
        status->SimpleText = "Tvrtka: Primjer d.o.o.   Godina: 2026";
        OnShow = [this](TObject*) {
            for (const char* caption : {"Kupci", "Računi"}) {
                auto* child = new TForm(this);
                child->SetCaption(caption);
                // The first letter tells the two captions apart: Kupci goes to 10, 10 and Računi
                // to 160, 90, partly over it.
                child->SetBounds(caption[0] == 'K' ? 10 : 160, caption[0] == 'K' ? 10 : 90, 380, 240);
                Put<TLabel>(child, child, 12, 16, 60, 16, "&Traži:");
                Put<TEdit>(child, child, 70, 12, 200, 21);
                child->SetFormStyle(fsMDIChild);
            }
        };
    }
};

}  // namespace

int main(int argc, char** argv)
{
    // Qt needs its application object before any widget is made, so this precedes the forms.
    QApplication app(argc, argv);
    Application->Title = "Kontaro";
    if (argc > 1 && std::string(argv[1]) == "mdi") {
        TGlavnaForm* frame = nullptr;
        // The type of the pointer tells CreateForm which class to make.
        Application->CreateForm(frame);
    } else {
        TKupacForm* form = nullptr;
        Application->CreateForm(form);
    }
    Application->Run();
    return 0;
}
